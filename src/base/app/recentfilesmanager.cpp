/*
 * Keeps a bounded most-recently-used list in three maps that must agree: entries by position, and
 * positions by path and by time. The shorter useFile overloads work out a position and hand over
 * to the third, which frees that position, inserts the entry and signals the changes. Positions
 * run from 0 without gaps, so the number of entries is also the first free position.
 */
#include "base/app/recentfilesmanager.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace Zv::Base::App {

namespace {

const int metaTypeId = qRegisterMetaType<RecentFileInfo>("Zv::Base::App::RecentFileInfo");

} // namespace

RecentFilesManager::RecentFilesManager(uint32_t maximumCount, QObject *parent)
    : QObject(parent)
    , m_maximumCount(maximumCount)
{
    Q_UNUSED(metaTypeId)
}

RecentFileInfo RecentFilesManager::entry(uint32_t position) const
{
    const auto it = m_entries.find(position);
    return it == m_entries.end() ? RecentFileInfo() : it->second;
}

void RecentFilesManager::useFile(const QString &path)
{
    useFile(0, QDateTime::currentDateTime(), path);
}

void RecentFilesManager::useFile(const QDateTime &time, const QString &path)
{
    // After every entry used later than `time`.
    uint32_t position = 0;
    // Keys ascend, so this finds the oldest of the later entries. With 12:00, 11:00 and 9:00 at
    // positions 0 to 2, a time of 10:00 finds 11:00 and gives position 2.
    const auto later = m_positionByTime.upper_bound(time);
    if (later != m_positionByTime.end())
        position = later->second + 1;
    useFile(position, time, path);
}

void RecentFilesManager::useFile(uint32_t position, const QDateTime &time, const QString &path)
{
    if (m_maximumCount == 0 || path.isEmpty() || QFileInfo(path).isRelative())
        return;
    const QString absolutePath = QFileInfo(path).absoluteFilePath();

    const auto listed = m_positionByPath.find(absolutePath);
    if (listed != m_positionByPath.end()) {
        // Copied first, since eraseEntry removes the path key that listed points to.
        const uint32_t removed = listed->second;
        eraseEntry(removed);
        // The positions are collected beforehand because moveEntry changes the map being walked.
        std::vector<uint32_t> behind;
        for (auto it = m_entries.upper_bound(removed); it != m_entries.end(); ++it)
            behind.push_back(it->first);
        // Each move fills the gap before it: with 1 removed from 0 to 3, entry 2 goes to 1, then 3
        // to 2.
        for (const uint32_t from : behind) // lowest position first
            moveEntry(from, from - 1);
    } else if (m_entries.size() >= m_maximumCount) {
        // No removal signal is sent, as the freed last position is filled and announced again
        // below.
        eraseEntry(m_entries.rbegin()->first);
    }

    // A position behind the list would leave a gap.
    position = std::min<uint32_t>(position, static_cast<uint32_t>(m_entries.size()));
    if (m_entries.count(position) != 0) {
        std::vector<uint32_t> behind;
        for (auto it = m_entries.lower_bound(position); it != m_entries.end(); ++it)
            behind.push_back(it->first);
        // Going backwards keeps each target free; forwards, the first move would overwrite its
        // neighbour.
        for (auto it = behind.rbegin(); it != behind.rend(); ++it) // highest position first
            moveEntry(*it, *it + 1);
    }
    const RecentFileInfo info{absolutePath, time};
    insertEntry(position, info);
    emit setRecentFile(position, info);
}

void RecentFilesManager::setMaximumCount(uint32_t count)
{
    if (count == m_maximumCount)
        return;
    m_maximumCount = count;
    // Cutting five entries to three drops positions 4 and 3, with one signal for each.
    while (m_entries.size() > m_maximumCount) {
        eraseEntry(m_entries.rbegin()->first);
        emit removeOldestRecentFile();
    }
}

void RecentFilesManager::insertEntry(uint32_t position, const RecentFileInfo &info)
{
    m_entries[position] = info;
    m_positionByPath[info.path] = position;
    m_positionByTime[info.time] = position;
}

void RecentFilesManager::eraseEntry(uint32_t position)
{
    const auto it = m_entries.find(position);
    if (it == m_entries.end())
        return;
    const RecentFileInfo info = it->second;
    m_entries.erase(it);
    m_positionByPath.erase(info.path);
    const auto time = m_positionByTime.find(info.time);
    // With equal times the key may belong to another entry, which must then keep it.
    if (time != m_positionByTime.end() && time->second == position) {
        m_positionByTime.erase(time);
        // Another entry with the same time keeps the key.
        for (const auto &[other, otherInfo] : m_entries) {
            if (otherInfo.time == info.time)
                m_positionByTime[info.time] = other;
        }
    }
}

void RecentFilesManager::moveEntry(uint32_t from, uint32_t to)
{
    const auto it = m_entries.find(from);
    if (it == m_entries.end())
        return;
    const RecentFileInfo info = it->second;
    eraseEntry(from);
    insertEntry(to, info);
    emit setRecentFile(to, info);
}

} // namespace Zv::Base::App

#include "moc_recentfilesmanager.cpp"
