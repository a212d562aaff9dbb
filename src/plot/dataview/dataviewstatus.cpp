/*
 * Builds a single grid of readout items and view toggle buttons, then keeps it current from
 * reports pushed into its slots. The slots hold the last report in member state, and the text goes
 * out through the StatusLabel of the item concerned. Mouse points pass through showMouseValue and
 * axis ranges through refreshRange, both of which read the stored state, so it must be set before
 * they run. A click on a view button asks the data view for the change, and the buttons then
 * follow the view's own answer. Resizing decides whether the buttons share the row of the items.
 */
#include "plot/dataview/dataviewstatus.h"

#include "base/util/timespan.h"
#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/axes/axisvaluetextoptions.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/statuslabel.h"
#include "plot/dataview/statuswidget.h"
#include "plot/plot/plottable.h"
#include "plot/types/icons.h"
#include "plot/types/nearlyequal.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Zv::Plot {

namespace {

// The strip's icons, made once and shared by every strip.
const QIcon &stripIcon(const char *name)
{
    // The key is a copy of the characters, so equal names at different addresses find one icon.
    // Map nodes stay put when later icons are added, so a returned reference remains usable.
    static std::map<QByteArray, QIcon> icons;
    const auto it = icons.find(QByteArray(name));
    if (it != icons.end())
        return it->second;
    return icons
            .emplace(QByteArray(name),
                     QIcon(QStringLiteral(":/images/Resources/") + QString::fromLatin1(name)))
            .first->second;
}

// Indexed by the integer value of DataViewViewId: the constructor casts the same index to the id,
// so this order must match the enum and the length must match viewButtonCount.
const char *const viewButtonTexts[] = {"Datasets", "Tags",  "Data",    "View",
                                       "Plots",    "Axes",  "Markers", "Statistics"};

const QString &maximizeModeName()
{
    static const QString name = QStringLiteral("Maximize Update Rate Mode");
    return name;
}

// The size of a width in milliseconds as a count.
quint64 absoluteMilliseconds(double width)
{
    // The sign is dropped here and carried separately by refreshRange, so -1500.4 gives 1500. The
    // negated comparison also catches NaN, and the bound stays below the largest 64-bit signed
    // value (about 9.22e18), beyond which llround has no defined result.
    const double size = std::fabs(width);
    if (!(size < 9.0e18))
        return std::numeric_limits<quint64>::max();
    return quint64(std::llround(size));
}

} // namespace

// A parent that is not a DataView leaves m_dataView null. The strip still works then, but its view
// buttons start unchecked and clicks on them reach no view.
DataViewStatus::DataViewStatus(Plot *plot, QWidget *parent)
    : QFrame(parent)
    , m_plot(plot)
    , m_dataView(qobject_cast<DataView *>(parent))
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QGridLayout(this);
    m_grid = layout;
    layout->setContentsMargins(2, 2, 2, 2);
    // The stretching spacer in column 0 pushes the items to the right and keeps the row at least
    // 20 pixels high. Items therefore start at column 1.
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Fixed), 0, 0);

    struct ItemDefinition
    {
        const char *icon;
        const char *toolTip;
        bool button;
    };
    // The rows follow the Item enum, since the loop index serves as the item. A null icon means
    // the dataset item takes the csv icon, while the update-rate item stays without one until
    // setFPSInfo picks it.
    static const ItemDefinition definitions[itemCount] = {
            {nullptr, "Current Dataset", false},
            {"icons8-marker-32.png", "Data at mouse", false},
            {"icons8-line-chart-32.png", "Graph at mouse", false},
            {"icons8-width-32.png", "Visible X-Axis Range\n(For a single selected/active axis)",
             false},
            {"icons8-height-32.png", "Visible Y-Axis Range\n(For a single selected/active axis)",
             false},
            {"icons8-polyline-32.png", "Show Data Points", false},
            {nullptr,
             "Update Rates\nReplots/s (Marker replots/s, Focussed marker replots/s), Mouse "
             "updates/s",
             true},
    };
    for (int i = 0; i < itemCount; ++i) {
        const ItemDefinition &definition = definitions[i];
        // The empty QIcon makes the whole expression a temporary; binding it to a const reference
        // keeps it alive for this iteration.
        const QIcon &icon = i == CurrentDatasetItem ? Icons::csvIcon()
                : definition.icon                   ? stripIcon(definition.icon)
                                                    : QIcon();
        m_items[i] = new StatusWidget(QString(), QString::fromLatin1(definition.toolTip), icon,
                                      definition.button, this);
        layout->addWidget(m_items[i], 0, i + 1);
    }
    connect(m_items[UpdateRatesItem], &StatusWidget::iconClicked, this,
            &DataViewStatus::fpsIconClicked);

    auto *buttons = new QWidget(this);
    m_buttonRow = buttons;
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    const DataView *view = dataView();
    for (int i = 0; i < viewButtonCount; ++i) {
        const auto id = Types::DataViewViewId(i);
        const QString text = QString::fromLatin1(viewButtonTexts[i]);
        auto *button = new QToolButton(buttons);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(text);
        button->setToolTip(QStringLiteral("Toggle the visibility of the %1 sub-window").arg(text));
        button->setChecked(view && view->isViewVisible(id));
        // Uses clicked rather than toggled because clicked is not emitted by setChecked. The slots
        // can thus correct a button's state without starting another request. The id is captured
        // by value since it ends with the iteration.
        connect(button, &QToolButton::clicked, this,
                [this, id](bool checked) { onViewButtonClicked(id, checked); });
        buttonLayout->addWidget(button);
        m_viewButtons[i] = button;
    }
    // The items fill columns 1 to 7, so the buttons take column 8. arrangeRows returns them to
    // this same cell when one row is enough.
    layout->addWidget(buttons, 0, itemCount + 1);
    if (plot)
        connect(plot, &Plot::plottablesChanged, this, &DataViewStatus::onPlottablesChanged);
}

DataViewStatus::~DataViewStatus() = default;

DataView *DataViewStatus::dataView() const
{
    return m_dataView.data();
}

// Gives null for an id outside 0 to 7, so callers test the result before using it.
QToolButton *DataViewStatus::viewButton(Types::DataViewViewId view) const
{
    const int i = int(view);
    return i >= 0 && i < viewButtonCount ? m_viewButtons[i] : nullptr;
}

// Leaves the caller's mode untouched when it returns false.
bool DataViewStatus::showDataPointsMode(Types::OnOffAuto &mode) const
{
    if (!m_hasShowDataPointsMode)
        return false;
    mode = m_showDataPointsMode;
    return true;
}

// The background colour is painted only while auto fill is on, so the fill flag is switched
// together with the palette.
void DataViewStatus::setAlarm(QWidget &label, bool alarm)
{
    QFont font = label.font();
    font.setBold(alarm);
    label.setFont(font);
    if (alarm) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Window, Qt::red);
        label.setPalette(palette);
    } else {
        label.setPalette(QApplication::palette());
    }
    label.setAutoFillBackground(alarm);
}

// The cached string passed as shown belongs to one item and must change only here, or the
// comparison would skip a needed update. Empty text marks the label invalid instead of showing a
// blank value.
void DataViewStatus::setTextItem(Item item, QString &shown, const QString &text)
{
    if (text == shown)
        return;
    shown = text;
    StatusLabel *label = m_items[item]->valueLabel();
    if (text.isEmpty())
        label->setValid(false);
    else
        label->setValueText(QStringLiteral("%1").arg(text));
}

// ---- ranges ----

void DataViewStatus::setCombinedAxesRangeChanged(Types::AxisDirection direction,
                                                 Plot::CombinedAxes combinedAxes, Range, Range visibleRange,
                                                 Range, Range)
{
    const bool horizontal = int(direction) == 0;
    RangeState &state = m_ranges[horizontal ? 0 : 1];
    // Without hasDirection a first report that matched the default state would be dropped. A
    // skipped report leaves the stored range alone, so a slow drift is measured against the range
    // last shown and gets through once it is large enough.
    if (state.hasDirection && isNearlyEqualRange(visibleRange, state.range)
        && state.direction == direction && state.axisCount == combinedAxes.size())
        return;
    state.range = visibleRange;
    state.hasDirection = true;
    state.direction = direction;
    state.axisCount = combinedAxes.size();
    // An axis is kept only when it is the sole one, as a width has no single unit across several.
    // The QPointer turns null if that axis is deleted.
    state.axis = combinedAxes.size() == 1 ? combinedAxes.begin()->second : QPointer<Axis>();
    refreshRange(horizontal ? HorizontalRangeItem : VerticalRangeItem, state);
}

void DataViewStatus::refreshRange(Item item, const RangeState &state)
{
    StatusLabel *label = m_items[item]->valueLabel();
    if (!m_plot || !state.range.valid) {
        label->setValid(false);
        return;
    }
    // Text left empty ends as "---": no axis or several, an axis that is gone, or a time bound
    // without a valid source value. An invalid range or a missing plot has already marked the
    // label invalid above.
    QString text;
    if (state.axisCount == 1 && state.axis) {
        const Axis &axis = *state.axis;
        if (axis.isTimeAxis()) {
            const Types::DoubleValue lower = axis.firstSourceValue(state.range.lower);
            const Types::DoubleValue upper = axis.firstSourceValue(state.range.upper);
            if (lower.valid && upper.valid) {
                // A signed difference of the two times: a range reaching before 1970 keeps its
                // width, and a reversed one is negative.
                const double width = upper.value - lower.value;
                // The span takes size and sign apart. Times of 5000 and 2000 give a width of
                // -3000, passed as 3000 with the negative flag set.
                const Base::Util::TimeSpan span(absoluteMilliseconds(width), width < 0.0);
                text = span.toString();
            }
        } else {
            // The width is formatted as though it were a value on the axis: a range from 2 to 5
            // passes 3.
            AxisValueTextOptions options;
            options.axisFormat = true;
            text = axis.firstSourceText(state.range.upper - state.range.lower, options);
        }
    }
    label->setValueText(text.isEmpty() ? QStringLiteral("---") : text);
}

// ---- mouse ----

void DataViewStatus::setClosestMouseInfoInPlot(MouseInfo info, UniquePlottableID plottableId,
                                               bool found)
{
    const Types::PointF &point = info.closestPoint();
    const bool noPoint = info.hasNoInfo() || !point.valid;
    // Reports without a point are all reduced to 0, 0 and invalid, so a run of them compares equal
    // and leaves the label alone.
    const double x = noPoint ? 0.0 : point.x;
    const double y = noPoint ? 0.0 : point.y;
    const bool valid = !noPoint && point.valid;
    Plottable *plottable = nullptr;
    if (!noPoint) {
        // The identifier is looked up in the plot when it was found; otherwise the pointer carried
        // by the record is used. Either may yield null, which clears the graph name below.
        plottable = found && m_plot ? m_plot->findPlottable(plottableId.group, plottableId.plottable)
                                    : info.plottable();
    }

    // Validity is compared as well as position, because a real point at 0, 0 has the same
    // coordinates as no point. The plottable must be stored before showMouseValue, which formats
    // through its sources.
    if (!isNearlyEqual(x, m_mouseX) || !isNearlyEqual(y, m_mouseY) || valid != m_mouseValid) {
        m_mouseX = x;
        m_mouseY = y;
        m_mouseValid = valid;
        m_mousePlottable = plottable;
        showMouseValue();
    }
    // The identifier is kept beside the pointer because onPlottablesChanged must recognise a
    // removed plottable after the object itself is gone.
    m_hasGraphId = plottable != nullptr;
    m_graphId = plottable ? plottable->uniqueId() : UniquePlottableID();
    setTextItem(GraphAtMouseItem, m_graphText, plottable ? plottable->name() : QString());
}

void DataViewStatus::showMouseValue()
{
    StatusLabel *label = m_items[DataAtMouseItem]->valueLabel();
    const Plottable *plottable = m_mousePlottable.data();
    const AxisSource *horizontal = plottable ? plottable->horizontalSource() : nullptr;
    const AxisSource *vertical = plottable ? plottable->verticalSource() : nullptr;
    if (!m_mouseValid || !horizontal || !vertical) {
        label->setValid(false);
        return;
    }
    const AxisValueTextOptions options;
    // Both texts go into one arg call, which fills the places in a single pass, so a percent sign
    // in the first text is not taken for a placeholder.
    label->setValueText(QStringLiteral("%1, %2").arg(horizontal->valueText(m_mouseX, options),
                                                    vertical->valueText(m_mouseY, options)));
}

void DataViewStatus::onPlottablesChanged(Types::PlottableGroupID group, PlottableIDSet,
                                         PlottableIDSet removed, PlottableIDSet)
{
    // The value's plottable is deleted before the plot reports it removed.
    const bool valueGone = m_mouseValid && !m_mousePlottable;
    // Identifiers are matched within their group only, so the same plottable number removed from
    // another group leaves the readout alone.
    const bool graphGone
            = m_hasGraphId && m_graphId.group == group && removed.count(m_graphId.plottable) > 0;
    if (!valueGone && !graphGone)
        return;
    // Clearing goes through the normal mouse path with an empty record, so the value, the graph
    // name and the stored identifier are reset together.
    MouseInfo none;
    none.setNoInfo(true);
    setClosestMouseInfoInPlot(none);
}

// ---- update rates ----

QString DataViewStatus::rateText(qint32 rate, bool tooLow)
{
    if (rate == -1)
        return QStringLiteral("--");
    // The width of two is a minimum: 5 gets a leading space, while 144 is written in full.
    return QStringLiteral("%1%2%3")
            .arg(rate == 1 ? QStringLiteral("<") : QString())
            .arg(rate, 2, 10, QLatin1Char(' '))
            .arg(tooLow ? QStringLiteral("!") : QString());
}

QString DataViewStatus::ratesText(const FPSInfo &info)
{
    return QStringLiteral("%1(%2,%3),%4")
            .arg(rateText(info.plotRate, info.plotTooLow),
                 rateText(info.markerRate, info.markerTooLow),
                 rateText(info.focusedMarkerRate, info.focusedMarkerTooLow),
                 rateText(info.mouseRate, info.mouseTooLow));
}

void DataViewStatus::setFPSInfo(FPSInfo info)
{
    StatusWidget *item = m_items[UpdateRatesItem];
    // m_hasFps lets the first report through even when it equals a default FPSInfo.
    if (!m_hasFps || info != m_fps) {
        m_hasFps = true;
        m_fps = info;
        StatusLabel *label = item->valueLabel();
        if (!info.hasReport) {
            label->setValid(false);
        } else {
            label->setValueText(ratesText(info));
            setAlarm(*label, info.tooLow);
        }
    }
    // The icon and tooltip are set on every call. Maximize mode is tested first, so it hides the
    // too-low warning icon while it is on. Each tooltip keeps a %1 for the mode name.
    const char *icon = "icons8-ok-32.png";
    QString toolTip = QStringLiteral("Update rates are OK.\nClick to enable %1");
    if (info.maximizeMode) {
        icon = "icons8-box-important-48.png";
        toolTip = QStringLiteral("%1 has been enabled. Click to disable.");
    } else if (info.tooLow) {
        icon = "icons8-cancel-48.png";
        toolTip = QStringLiteral("Update rates are below minimum desired update rates.\nClick to "
                                 "enable %1");
    }
    item->setIcon(stripIcon(icon));
    item->iconWidget()->setToolTip(toolTip.arg(maximizeModeName()));
}

void DataViewStatus::onFPSIconClicked()
{
    emit fpsIconClicked();
}

// ---- show data points ----

void DataViewStatus::setShowDataPointsMode(Types::OnOffAuto mode)
{
    // The stored mode starts as Auto, so without the flag a first report of Auto would be ignored
    // and the item would never get its text.
    if (m_hasShowDataPointsMode && m_showDataPointsMode == mode)
        return;
    m_hasShowDataPointsMode = true;
    m_showDataPointsMode = mode;
    QString text;
    switch (mode) {
    case Types::OnOffAuto::Off:
        text = QStringLiteral("Never");
        break;
    case Types::OnOffAuto::On:
        text = QStringLiteral("Always");
        break;
    case Types::OnOffAuto::Auto:
        text = QStringLiteral("Auto");
        break;
    default:
        text = QStringLiteral("Invalid");
        break;
    }
    StatusLabel *label = m_items[ShowDataPointsItem]->valueLabel();
    label->setValueText(text);
    // Any mode other than Auto is highlighted, including a value outside the enum, which shows as
    // "Invalid".
    setAlarm(*label, mode != Types::OnOffAuto::Auto);
}

// ---- current dataset ----

void DataViewStatus::setCurrentDataset(const TagDataSet *dataset)
{
    if (!dataset) {
        setTextItem(CurrentDatasetItem, m_datasetText, QStringLiteral("---"));
        return;
    }
    const QString path = dataset->sourceName();
    setTextItem(CurrentDatasetItem, m_datasetText, QFileInfo(path).fileName());
    StatusWidget *item = m_items[CurrentDatasetItem];
    // Set even when the shown name is unchanged, since files in different folders can share a
    // name: "a/run.csv" and "b/run.csv" both show "run.csv", and only the tooltip tells them
    // apart.
    item->valueLabel()->setToolTip(item->itemToolTip() + QLatin1Char('\n') + path);
}

// ---- view buttons ----

void DataViewStatus::onViewVisibilityChanged(Types::DataViewViewId viewId, bool visible)
{
    if (QToolButton *button = viewButton(viewId))
        button->setChecked(visible);
    // All buttons are enabled first to undo an earlier lock; only then is the sole visible view's
    // button disabled. With two or more views visible, none stays locked.
    for (QToolButton *button : m_viewButtons)
        button->setEnabled(true);
    const DataView *view = dataView();
    if (!view || view->visibleViewCount() != 1)
        return;
    for (int i = 0; i < viewButtonCount; ++i) {
        if (view->isViewVisible(Types::DataViewViewId(i)))
            m_viewButtons[i]->setEnabled(false);
    }
}

void DataViewStatus::onViewButtonClicked(Types::DataViewViewId viewId, bool checked)
{
    DataView *view = dataView();
    if (!view)
        return;
    if (view->canSetViewVisible(viewId, checked))
        view->applyViewVisible(viewId, checked, false);
    // The button has already flipped by the time clicked arrives. Reading the state back from the
    // view undoes the flip if the change was refused and confirms it if it was applied.
    if (QToolButton *button = viewButton(viewId))
        button->setChecked(view->isViewVisible(viewId));
}

// ---- rows ----

void DataViewStatus::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    arrangeRows(width());
}

void DataViewStatus::arrangeRows(int width)
{
    if (!m_grid || !m_buttonRow)
        return;
    const QMargins margins = m_grid->contentsMargins();
    // The layout can report a negative spacing when it has no single value, which would otherwise
    // shrink the sum.
    const int spacing = std::max(m_grid->horizontalSpacing(), 0);
    const int edges = margins.left() + margins.right() + 2 * frameWidth();
    int items = 0;
    for (const StatusWidget *item : m_items)
        items += item->minimumSizeHint().width() + spacing;
    const int buttons = m_buttonRow->minimumSizeHint().width();
    // The strip itself may be as narrow as the wider of its two rows.
    setMinimumWidth(std::max(items, buttons) + edges);
    // With items needing 400, buttons 300 and edges 6, the minimum width is 406 and any width
    // below 706 gives two rows.
    const bool twoRows = width < items + buttons + edges;
    // The grid is touched only when the row count changes, so ordinary resizing does not rearrange
    // it.
    if (twoRows == m_twoRows)
        return;
    m_twoRows = twoRows;
    m_grid->removeWidget(m_buttonRow);
    // The second row spans all nine columns, 0 to 8, so the buttons align with the strip's right
    // edge and do not widen one column.
    if (twoRows)
        m_grid->addWidget(m_buttonRow, 1, 0, 1, itemCount + 2, Qt::AlignRight);
    else
        m_grid->addWidget(m_buttonRow, 0, itemCount + 1);
}

} // namespace Zv::Plot

#include "moc_dataviewstatus.cpp"
