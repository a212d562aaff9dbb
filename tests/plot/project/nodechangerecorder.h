/*
 * Connects a lambda to a node's signal and appends the id and node address of each emission to a
 * vector, which tests then query or clear.
 */
#pragma once

#include "plot/project/projectnode.h"

#include <QObject>

#include <utility>
#include <vector>

// Records the nodeChanged emissions of one node (QSignalSpy cannot hold the node reference).
class NodeChangeRecorder
{
public:
    explicit NodeChangeRecorder(Zv::Plot::ProjectNode &node)
    {
        // The lambda captures this and the connection has no context object, so the destructor has
        // to cut it if the node outlives the recorder.
        m_connection = QObject::connect(
                &node, &Zv::Plot::ProjectNode::nodeChanged,
                [this](Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &changed) {
                    m_changes.emplace_back(id, &changed);
                });
    }
    ~NodeChangeRecorder() { QObject::disconnect(m_connection); }

    int count() const { return static_cast<int>(m_changes.size()); }
    // Needs at least one recorded change, as back() on an empty vector is undefined; the same
    // holds for lastNode().
    Zv::Plot::Types::ProjectNodeID lastId() const { return m_changes.back().first; }
    Zv::Plot::ProjectNode *lastNode() const { return m_changes.back().second; }
    void clear() { m_changes.clear(); }

private:
    QMetaObject::Connection m_connection;
    std::vector<std::pair<Zv::Plot::Types::ProjectNodeID, Zv::Plot::ProjectNode *>> m_changes;
};
