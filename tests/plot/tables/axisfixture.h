#pragma once

#include "../plot/plotfixture.h"

#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/plot.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/sourceaxisselection.h"
#include "plot/types/sourcetype.h"
#include "plot/plot/viewselections.h"

#include <QByteArray>
#include <QtTest>

#include <memory>

// Failure texts of QCOMPARE for the axis identifiers and selections; without them the call
// would be ambiguous with the enumeration texts of Zv::Plot::Types.
namespace Zv::Plot::Types {

inline QByteArray axisFixtureText(const AxisSelection &axes)
{
    QByteArray text("{");
    for (const auto &[direction, ids] : axes) {
        text += direction == AxisDirection::Horizontal ? "X:" : "Y:";
        for (const AxisID id : ids)
            text += QByteArray::number(id.value()) + ' ';
    }
    return text + '}';
}
inline char *toString(AxisDirection direction)
{
    return qstrdup(direction == AxisDirection::Horizontal ? "horizontal" : "vertical");
}
inline char *toString(const AxisID &id)
{
    return qstrdup(QByteArray::number(id.value()).constData());
}
inline char *toString(AxisGridShowMode mode)
{
    return qstrdup(QByteArray::number(int(mode)).constData());
}
inline char *toString(const AxisSelection &axes)
{
    return qstrdup(axisFixtureText(axes).constData());
}
inline char *toString(const SourceAxisSelection &selection)
{
    QByteArray text;
    for (const auto &[source, axes] : selection)
        text += QByteArray::number(source.tag) + axisFixtureText(axes) + ' ';
    return qstrdup(text.constData());
}
inline char *toString(const AxisTypeSelection &selection)
{
    QByteArray text;
    for (const auto &[direction, types] : selection)
        text += QByteArray::number(int(direction)) + ':' + QByteArray::number(int(types.size()))
                + ' ';
    return qstrdup(text.constData());
}

} // namespace Zv::Plot::Types

// A plot of data view "0" over the default settings, made with the parts of the GUI program
// (with axis model) or, for the model's own tests, without parts; then the tests drive a model
// of their own. Two datasets of two tags each give the sources.
struct AxisPlotFixture
{
    explicit AxisPlotFixture(bool withParts = true)
        : first(1, {1000, 2000, 3000}, {1, 2, 3}, {4, 5, 6})
        , second(2, {1000, 2000, 3000}, {7, 8, 9}, {1, 0, 1})
    {
        using namespace Zv::Plot;
        if (withParts)
            TablePlotParts::install();
        else
            Plot::setPartsFactory({});
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        plot = std::make_unique<Plot>(context);
        plot->resize(900, 600);
        Plot::setPartsFactory({});
    }

    // The plot's own axis model (null without parts).
    Zv::Plot::AxisModel *model() const
    {
        return dynamic_cast<Zv::Plot::AxisModel *>(plot->axisModel());
    }

    // A new axis of the type under the requested identifier; null when the plot refused it.
    Zv::Plot::Axis *addAxis(Zv::Plot::Types::AxisDirection direction, unsigned id,
                            const Zv::Plot::SourceType &type)
    {
        const auto result = plot->addAxis(Zv::Plot::Types::AxisID(id), type, direction);
        return result.first ? plot->findAxis(result.second, direction) : nullptr;
    }
    Zv::Plot::Axis *addDataAxis(Zv::Plot::Types::AxisDirection direction, unsigned id)
    {
        return addAxis(direction, id, Zv::Plot::SourceType::tagValues());
    }
    Zv::Plot::Axis *addTimeAxis(Zv::Plot::Types::AxisDirection direction, unsigned id)
    {
        return addAxis(direction, id, Zv::Plot::SourceType::time());
    }

    ProjectFixture project;
    TwoTagDataSet first;
    TwoTagDataSet second;
    std::unique_ptr<Zv::Plot::Plot> plot;
};
