#pragma once

#include "base/app/recentfileinfo.h"

#include <QObject>

#include <cstdint>
#include <map>

namespace Zv::Base::App {

// A bounded list of recently used files ordered by position, 0 being the most recent. Every
// change of a position is announced with setRecentFile; shrinking the maximum announces each
// dropped entry with removeOldestRecentFile. Main thread only.
class RecentFilesManager : public QObject
{
    Q_OBJECT

public:
    explicit RecentFilesManager(uint32_t maximumCount, QObject *parent = nullptr);

    void setMaximumCount(uint32_t count);
    uint32_t maximumCount() const { return m_maximumCount; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The entry at a position; an empty record when there is none.
    RecentFileInfo entry(uint32_t position) const;

signals:
    void setRecentFile(uint32_t position, const Zv::Base::App::RecentFileInfo &info);
    void removeOldestRecentFile();

public slots:
    // Records path as used now, at position 0.
    void useFile(const QString &path);
    // Records path at the position that keeps the list ordered by time of use.
    void useFile(const QDateTime &time, const QString &path);
    // Records path with its time at position. Empty or relative paths are ignored.
    void useFile(uint32_t position, const QDateTime &time, const QString &path);

private:
    void insertEntry(uint32_t position, const RecentFileInfo &info);
    void eraseEntry(uint32_t position);
    // Moves the entry at `from` to `to` (a free position) and announces it.
    void moveEntry(uint32_t from, uint32_t to);

    std::map<uint32_t, RecentFileInfo> m_entries;
    std::map<QString, uint32_t> m_positionByPath;
    std::map<QDateTime, uint32_t> m_positionByTime;
    uint32_t m_maximumCount;
};

} // namespace Zv::Base::App
