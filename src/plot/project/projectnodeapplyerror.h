#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

namespace Zv::Plot {

class ProjectNode;

// One failure of an apply run: what went wrong, at which node (and after which), and why.
// The nodes are watched, so an error outlives a node that was removed in the meantime.
struct ProjectNodeApplyError
{
    enum Kind {
        ApplyFailed = 0, // applying the node failed
        ApplyOrderChangeFailed = 1, // the change of apply order before the node failed
        InitializationFailed = 2, // the node's completion signal could not be connected
        FinalizationFailed = 3, // finalizing the node after its completion failed
        DataChanged = 4 // the data no longer is as stored; the reasons say what was done instead
    };

    int kind = ApplyFailed;
    QPointer<ProjectNode> previous;
    QPointer<ProjectNode> node;
    QStringList reasons;

    // The message for the user: the kind's sentence with the key paths ("<unknown>" for a
    // missing node), then one "\nReason: ..." line per reason; for DataChanged the reasons
    // alone, one per line.
    QString toString() const;
};

} // namespace Zv::Plot
