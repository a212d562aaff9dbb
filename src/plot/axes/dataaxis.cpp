/*
 * Implements the numeric axis on top of Axis: it decides which tags fit, builds their sources and
 * supplies the number format, width limits and editors. Adding by id runs from the duplicate check
 * through createSource to insertSource, which hands ownership on to insertSourceShared. Sources
 * made here follow their tag's range changes through a signal connection.
 */
#include "plot/axes/dataaxis.h"

#include "plot/axes/axisdatasource.h"
#include "plot/axes/dataaxislocationeditor.h"
#include "plot/axes/dataaxisrangeeditor.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagnotifier.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <cfloat>

namespace Zv::Plot {

DataAxis::DataAxis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
                   const SourceType &sourceType, Types::AxisDirection direction)
    : Axis(context, axisRect, layers, id, sourceType, direction)
{
    setTickCount(10);
    // QCustomPlot's format code: g switches between fixed and scientific notation, b typesets
    // powers of ten, and c multiplies with a cross.
    impl()->setNumberFormat(QStringLiteral("gbc"));
    impl()->setNumberPrecision(9);
    resetDefaultScaler();
}

DataAxis::~DataAxis() = default;

bool DataAxis::addSource(const UniqueSourceID &id)
{
    if (hasSource(id))
        return false;
    // An id that acceptsSource refuses arrives at insertSource as a null pointer.
    return insertSource(createSource(id));
}

bool DataAxis::insertSource(std::unique_ptr<AxisSource> source)
{
    return insertSourceShared(std::move(source));
}

std::unique_ptr<AxisSource> DataAxis::createSource(const UniqueSourceID &id)
{
    // Also rules out a null dataSet, which the lines below dereference.
    if (!acceptsSource(id))
        return nullptr;
    auto source = std::make_unique<AxisDataSource>(*id.dataSet, id.tag);
    source->setNumberFormat('g', 7);
    // The source is the receiver, so Qt drops the connection when the source is destroyed. A tag
    // without a notifier gets no connection.
    if (TagNotifier *notifier = id.dataSet->tagNotifier(id.tag))
        connect(notifier, &TagNotifier::dataRangeChanged, source.get(),
                &AxisDataSource::onDataRangeChanged);
    return source;
}

bool DataAxis::hasSource(const UniqueSourceID &id) const
{
    return sourceIds().count(id) > 0;
}

QString DataAxis::rangeWidthText(const Range &range) const
{
    if (!range.valid)
        return QStringLiteral("---");
    AxisValueTextOptions options;
    options.axisFormat = true;
    // Writes the width like a value: a range from 2 to 5 is written as 3.
    return firstSourceText(range.upper - range.lower, options);
}

Range DataAxis::rangeWidthLimit() const
{
    return Range(0.0001, DBL_MAX);
}

bool DataAxis::acceptsSource(const UniqueSourceID &id) const
{
    // The null test must stay first, since tagFlag is called through the pointer.
    return id.dataSet && id.tag != Types::timestampTagIdx && id.dataSet->tagFlag(id.tag);
}

bool DataAxis::isBinary() const
{
    // Judged by the bounds of the raw data, and only while detection is on.
    return detectBinary() && isBinaryRange(rawDataRange().lower, rawDataRange().upper);
}

void DataAxis::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    Axis::onOptionChanged(id, node);
    if (id == Types::NodeIds::ScaleDataAxisDefault)
        resetDefaultScaler();
}

std::unique_ptr<AxisLocationEditor> DataAxis::createLocationEditor(QWidget *parent, int mode,
                                                                 const Types::DoubleValue &initial)
{
    // Any mode other than the two range ends falls back to FreeLocation.
    const auto editorMode = mode == AxisLocationEditor::BeginOfVisibleRange
            ? AxisLocationEditor::BeginOfVisibleRange
            : mode == AxisLocationEditor::EndOfVisibleRange ? AxisLocationEditor::EndOfVisibleRange
                                                            : AxisLocationEditor::FreeLocation;
    auto editor = std::make_unique<DataAxisLocationEditor>(*this, editorMode, parent);
    // Called on the finished object, because virtual calls made in a base constructor would not
    // reach the derived editor's overrides.
    editor->initialize(initial);
    return editor;
}

std::unique_ptr<AxisRangeEditor> DataAxis::createRangeEditor(QWidget *parent)
{
    auto editor = std::make_unique<DataAxisRangeEditor>(*this, parent);
    editor->initialize();
    return editor;
}

} // namespace Zv::Plot

#include "moc_dataaxis.cpp"
