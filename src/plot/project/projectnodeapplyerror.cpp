/*
 * Builds the user's text for one apply failure: toString chooses a sentence by kind, fills in the
 * key paths through keyPathOf and appends the reasons.
 */
#include "plot/project/projectnodeapplyerror.h"

#include "plot/project/projectnode.h"

namespace Zv::Plot {

namespace {

// The path is looked up when the text is built, so a node destroyed since the failure yields the
// placeholder.
QString keyPathOf(const ProjectNode *node)
{
    return node ? node->keyPath() : QStringLiteral("<unknown>");
}

} // namespace

QString ProjectNodeApplyError::toString() const
{
    // Leaves before the switch because the reasons are the whole message here; without reasons the
    // text is empty.
    if (kind == DataChanged)
        return reasons.join(QLatin1Char('\n'));
    QString text;
    switch (kind) {
    case ApplyFailed:
        text = QStringLiteral("Failed to apply node: '%1'").arg(keyPathOf(node));
        break;
    case ApplyOrderChangeFailed:
        // The two-argument arg() fills both places in one pass, so a "%2" inside the first path
        // stays as it is.
        text = QStringLiteral("Failed apply order change after applying node: '%1' and before "
                              "applying node: '%2'")
                       .arg(keyPathOf(previous), keyPathOf(node));
        break;
    case InitializationFailed:
        text = QStringLiteral("Failed initializaton before applying node: '%1'")
                       .arg(keyPathOf(node));
        break;
    case FinalizationFailed:
        text = QStringLiteral("Failed finalization after applying node: '%1'").arg(keyPathOf(node));
        break;
    default:
        text = QStringLiteral("Unknown error");
        break;
    }
    for (const QString &reason : reasons)
        text += QStringLiteral("\nReason: %1").arg(reason);
    return text;
}

} // namespace Zv::Plot
