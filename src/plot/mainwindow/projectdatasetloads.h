#pragma once

#include "plot/data/loadrefusalwatch.h"
#include "plot/reader/tagproduceinfo.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <optional>

namespace Zv::Plot {

class ProjectNode;
class System;

// The data files a project apply has queued ahead of their nodes, in queue order, and what
// became of each. The System loads them one after the other; the apply waits for each dataset
// node's file in turn and reads here whether it is in and why the System refused it.
//
// A file counts as loaded when its load has ended and, for the last one queued, when the
// System's processing of the run (its indexing) has ended too: the nodes after the datasets find
// them as they found them when the files were loaded one at a time. A run that an abort of the
// running load stopped with files of the apply still waiting goes on with them.
//
// GUI thread only; the System outlives this object.
class ProjectDatasetLoads : public QObject
{
    Q_OBJECT

public:
    explicit ProjectDatasetLoads(System &system, QObject *parent = nullptr);
    ~ProjectDatasetLoads() override;

    // Notes the file just queued for node, after those noted before.
    void add(ProjectNode &node);
    bool contains(const ProjectNode &node) const;
    // Whether node's file is loaded (see above); false for a node not noted.
    bool isLoaded(const ProjectNode &node) const;
    // Whether node's file still loads or waits for its turn.
    bool isLoading(const ProjectNode &node) const;
    // Whether a file noted here has not ended yet.
    bool hasUnfinished() const;
    // Forgets node's entry and the entries before it; returns why the System refused its file.
    std::optional<LoadRefusalWatch::Refusal> take(const ProjectNode &node);
    // Whether node's file is the one the System loads now: the first one noted that has not
    // ended.
    bool isReading(const ProjectNode &node) const;

signals:
    // A file noted here ended, or the processing of the run did.
    void progressed();

private:
    struct Entry
    {
        QPointer<ProjectNode> node;
        bool ended = false;
        // Why the System refused the file, when it did.
        bool refused = false;
        LoadRefusalWatch::Refusal refusal;
    };
    const Entry *find(const ProjectNode &node) const;
    void onFileEnded(const Zv::Plot::Types::TagProduceInfo &info);
    void onProcessingFinished();

    System &m_system;
    LoadRefusalWatch m_refusals;
    std::deque<Entry> m_entries;
    // The System's processing ended after the last file noted here was queued.
    bool m_processed = true;
};

} // namespace Zv::Plot
