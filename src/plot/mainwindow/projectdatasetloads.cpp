/*
 * Matches the System's end-of-load signals to the project nodes whose files were queued. The
 * signal's own information is not used: each end is credited to the first entry that has not
 * ended, so add must be called in queue order. Each end, and the end of processing, emits
 * progressed, on which a waiting caller can ask isLoaded again and collect the outcome with take.
 */
#include "plot/mainwindow/projectdatasetloads.h"

#include "plot/data/system.h"
#include "plot/data/tagproducerthread.h"
#include "plot/project/projectnode.h"

#include <algorithm>

namespace Zv::Plot {

ProjectDatasetLoads::ProjectDatasetLoads(System &system, QObject *parent)
    : QObject(parent)
    , m_system(system)
    , m_refusals(system)
{
    // The System tells of a refusal before it tells that the load ended.
    connect(&system, &System::queuedProducerFinished, this, &ProjectDatasetLoads::onFileEnded);
    connect(&system, &System::processingStarted, this, [this] { m_processed = false; });
    connect(&system, &System::processingFinished, this, &ProjectDatasetLoads::onProcessingFinished);
}

ProjectDatasetLoads::~ProjectDatasetLoads() = default;

// Clearing m_processed keeps the new last file from counting as loaded on the strength of an
// earlier run.
void ProjectDatasetLoads::add(ProjectNode &node)
{
    Entry entry;
    entry.node = &node;
    m_entries.push_back(entry);
    m_processed = false;
}

const ProjectDatasetLoads::Entry *ProjectDatasetLoads::find(const ProjectNode &node) const
{
    // The entries hold guarded pointers, which turn null when their node is deleted, so such an
    // entry matches no node.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&node](const Entry &e) { return e.node == &node; });
    return entry == m_entries.end() ? nullptr : &*entry;
}

bool ProjectDatasetLoads::contains(const ProjectNode &node) const
{
    return find(node) != nullptr;
}

bool ProjectDatasetLoads::isLoaded(const ProjectNode &node) const
{
    const Entry *entry = find(node);
    if (!entry || !entry->ended)
        return false;
    // With A and B queued and both ended, A is loaded at once, while B waits for the processing to
    // finish.
    return entry != &m_entries.back() || m_processed;
}

bool ProjectDatasetLoads::isLoading(const ProjectNode &node) const
{
    const Entry *entry = find(node);
    return entry && !entry->ended;
}

bool ProjectDatasetLoads::hasUnfinished() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.ended; });
}

std::optional<LoadRefusalWatch::Refusal> ProjectDatasetLoads::take(const ProjectNode &node)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&node](const Entry &e) { return e.node == &node; });
    if (entry == m_entries.end())
        return std::nullopt;
    // Copied out first, because the erase destroys the entry.
    const bool refused = entry->refused;
    const LoadRefusalWatch::Refusal refusal = entry->refusal;
    // The files before it ended first: their entries go too.
    m_entries.erase(m_entries.begin(), std::next(entry));
    if (!refused)
        return std::nullopt;
    return refusal;
}

bool ProjectDatasetLoads::isReading(const ProjectNode &node) const
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [](const Entry &e) { return !e.ended; });
    return entry != m_entries.end() && entry->node == &node;
}

void ProjectDatasetLoads::onFileEnded(const Types::TagProduceInfo &)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [](const Entry &e) { return !e.ended; });
    if (entry == m_entries.end()) {
        // Taken and dropped, so that it is not credited to the next file of the apply.
        m_refusals.takeRefusal(); // a load that is none of these files
        return;
    }
    entry->ended = true;
    if (std::optional<LoadRefusalWatch::Refusal> refusal = m_refusals.takeRefusal()) {
        entry->refused = true;
        entry->refusal = *refusal;
    }
    emit progressed();
}

void ProjectDatasetLoads::onProcessingFinished()
{
    // Set even while files still wait: isLoaded also asks whether the entry has ended, and the
    // next processingStarted clears the flag again.
    m_processed = true;
    // An abort of the running load (the load command's) leaves the files after it queued and
    // ends the run: the apply's files go on loading, as when each node queued its own.
    if (hasUnfinished()) {
        if (TagProducerThread *producer = m_system.producerThread())
            producer->startIfIdle();
    }
    emit progressed();
}

} // namespace Zv::Plot

#include "moc_projectdatasetloads.cpp"
