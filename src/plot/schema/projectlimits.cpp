/*
 * Counts the data views and plots that a project would open and turns an excess over the bounds
 * into a translated sentence. The two tree overloads, one for the XML tree of a file and one for
 * the node tree of the model, only gather counts and hand them to the overload that takes numbers,
 * so the comparison and the wording exist once. An empty string is the answer for "within the
 * bounds", so callers test for emptiness.
 */
#include "plot/schema/projectlimits.h"

#include "plot/project/projectnode.h"
#include "plot/project/xmlnode.h"
#include "plot/types/nodeids.h"

#include <QCoreApplication>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// Elements of a dynamic group are stored as "<prefix>_<index>".
bool isElementOf(const QString &name, const QString &prefix)
{
    // The size test demands at least one character after the underscore and keeps at() in range:
    // "plot_3" has 6 characters against 4 + 1 and passes, "plots" and "plot_" have 5 and fail.
    // What follows the underscore is not examined, so "plot_x" counts as well.
    return name.size() > prefix.size() + 1 && name.startsWith(prefix)
            && name.at(prefix.size()) == QLatin1Char('_');
}

} // namespace

QString ProjectLimits::refusal(qint64 dataViews, qint64 plots)
{
    // The bounds are inclusive: 100 data views pass, 101 do not. Data views are tested first, so a
    // project that exceeds both bounds gets only this sentence.
    if (dataViews > maxDataViews)
        return QCoreApplication::translate("ProjectLimits",
                                           "The project asks for %1 data views; at most %2 can "
                                           "be opened.")
                .arg(dataViews)
                .arg(maxDataViews);
    if (plots > maxPlots)
        return QCoreApplication::translate("ProjectLimits",
                                           "The project asks for %1 plots; at most %2 can be "
                                           "shown.")
                .arg(plots)
                .arg(maxPlots);
    return QString();
}

QString ProjectLimits::refusal(const XMLNode &documentRoot)
{
    const XMLNode *views = documentRoot.findNode(
            {QStringLiteral("project"), QStringLiteral("workspace"), QStringLiteral("dataviews")});
    // A tree without this path asks for no data views and therefore gives no refusal.
    if (!views)
        return QString();
    const QString viewPrefix = QStringLiteral("dataview");
    const QString plotPrefix = QStringLiteral("plot");
    qint64 viewCount = 0;
    qint64 plotCount = 0;
    for (auto view = views->begin(); view != views->end(); ++view) {
        if (!isElementOf(view->first, viewPrefix))
            continue;
        ++viewCount;
        if (const XMLNode *plots = view->second->findChild(QStringLiteral("plots"))) {
            // Plots are summed over all views, because the bound holds for the whole project: two
            // views with 6000 plots each give 12000 and are refused.
            for (auto plot = plots->begin(); plot != plots->end(); ++plot)
                plotCount += isElementOf(plot->first, plotPrefix) ? 1 : 0;
        }
    }
    return refusal(viewCount, plotCount);
}

QString ProjectLimits::refusal(const ProjectNode &projectRoot)
{
    const ProjectNode *views = projectRoot.findNode(Ids::DataViews, true);
    if (!views)
        return QString();
    // Unlike the XML overload, this one takes the child counts as they are, without a filter on
    // names.
    const qint64 viewCount = views->childCount();
    qint64 plotCount = 0;
    for (int i = 0; i < views->childCount(); ++i) {
        if (const ProjectNode *plots = views->childAt(i)->findNode(Ids::DataViewPlots, false))
            plotCount += plots->childCount();
    }
    return refusal(viewCount, plotCount);
}

} // namespace Zv::Plot
