/*
 * Runs a modal colour choice for a group of targets and turns each colour pointed at into one
 * signal per target. A choose call stores the targets and their earlier colours, sets the starting
 * colour, connects a preview slot and waits in exec(), during which that slot reads the stored
 * set. After a cancel the earlier colours go out through the same signals, and then the stored
 * sets are cleared. The plot hears these signals only once connectToPlot has run.
 */
#include "plot/plot/colordialog.h"

#include "plot/plot/distinctcolorset.h"
#include "plot/plot/plot.h"

#include <QPointer>

namespace Zv::Plot {

namespace {

// QColorDialog's grid of standard colours has 6 rows of 8 cells.
constexpr int standardColorCells = 48;

} // namespace

void registerColorItemMetaTypes()
{
    // The string has to match the spelling in the signal declarations, because Qt looks up
    // argument types by that name.
    qRegisterMetaType<ColorItemInfo::Plot>("Zv::Plot::ColorItemInfo::Plot");
    qRegisterMetaType<ColorItemInfo::Axis>("Zv::Plot::ColorItemInfo::Axis");
}

ColorDialog::ColorDialog(QWidget *parent)
    : QColorDialog(parent)
{
    // Runs for each dialog; registering the same type under the same name again changes nothing.
    registerColorItemMetaTypes();
    setOption(QColorDialog::ShowAlphaChannel, true);
    // The live preview needs the dialog's own signals, which a native dialog does not give.
    setOption(QColorDialog::DontUseNativeDialog, true);
}

ColorDialog::~ColorDialog() = default;

void ColorDialog::connectToPlot(Plot &plot, const DistinctColorSet &colors)
{
    connect(this, &ColorDialog::plottableColorChanged, &plot, &Plot::setPlottableColor);
    connect(this, &ColorDialog::axisColorChanged, &plot, &Plot::setAxisColor);
    connect(this, &ColorDialog::gridColorChanged, &plot, &Plot::setGridColor);
    connect(this, &ColorDialog::backgroundColorChanged, &plot, &Plot::setBackgroundColor);
    const QVector<QColor> &items = colors.items();
    // With 10 colours only cells 0 to 9 are replaced, and with 60 the last 12 are left out.
    for (int i = 0; i < items.size() && i < standardColorCells; ++i)
        QColorDialog::setStandardColor(i, items.at(i));
}

void ColorDialog::choosePlottableColor(const std::set<ColorItemInfo::Plot> &items,
                                       const std::map<ColorItemInfo::Plot, QColor> &previous)
{
    // The preview slot reads the members, not the parameters, so both are stored before exec().
    m_plotItems = items;
    m_plotPrevious = previous;
    // Set before the preview is connected, so that it previews nothing.
    if (!m_plotPrevious.empty())
        setCurrentColor(m_plotPrevious.begin()->second);
    // The handle is kept because the dialog is reused: a connection left over from this choice
    // would make the next one emit twice per item.
    const QMetaObject::Connection preview = connect(this, &QColorDialog::currentColorChanged, this,
                                                    &ColorDialog::onPlottableColorChanged);
    // The dialog goes with its plot, which may be closed while the dialog runs.
    const QPointer<ColorDialog> self(this);
    const int result = exec();
    if (!self)
        return;
    disconnect(preview);
    // Accepting emits nothing, as the preview has already sent the last colour. Cancelling walks
    // the earlier colours, not the items, so an item without an entry there keeps the previewed
    // colour.
    if (result == QDialog::Rejected) {
        // A copy: a receiver may start another choice, which replaces the members.
        const std::map<ColorItemInfo::Plot, QColor> restore = m_plotPrevious;
        for (const auto &[item, color] : restore)
            emit plottableColorChanged(item, color);
    }
    // With an empty set the public slot emits nothing between choices.
    m_plotItems.clear();
    m_plotPrevious.clear();
}

void ColorDialog::chooseAxisColor(const std::set<ColorItemInfo::Axis> &items,
                                  const std::map<ColorItemInfo::Axis, QColor> &previous)
{
    chooseForAxes(AxisTarget::AxisColor, items, previous);
}

void ColorDialog::chooseGridColor(const std::set<ColorItemInfo::Axis> &items,
                                  const std::map<ColorItemInfo::Axis, QColor> &previous)
{
    chooseForAxes(AxisTarget::GridColor, items, previous);
}

// Follows the same steps as choosePlottableColor; target selects both the preview slot and the
// signal that restores.
void ColorDialog::chooseForAxes(AxisTarget target, const std::set<ColorItemInfo::Axis> &items,
                                const std::map<ColorItemInfo::Axis, QColor> &previous)
{
    m_axisItems = items;
    m_axisPrevious = previous;
    if (!m_axisPrevious.empty())
        setCurrentColor(m_axisPrevious.begin()->second);
    const bool axisColor = target == AxisTarget::AxisColor;
    const QMetaObject::Connection preview = axisColor
            ? connect(this, &QColorDialog::currentColorChanged, this,
                      &ColorDialog::onAxisColorChanged)
            : connect(this, &QColorDialog::currentColorChanged, this,
                      &ColorDialog::onGridColorChanged);
    const QPointer<ColorDialog> self(this);
    const int result = exec();
    if (!self)
        return;
    disconnect(preview);
    if (result == QDialog::Rejected) {
        const std::map<ColorItemInfo::Axis, QColor> restore = m_axisPrevious;
        for (const auto &[item, color] : restore) {
            if (axisColor)
                emit axisColorChanged(item, color);
            else
                emit gridColorChanged(item, color);
        }
    }
    m_axisItems.clear();
    m_axisPrevious.clear();
}

void ColorDialog::onPlottableColorChanged(QColor color)
{
    // The loop walks a copy, since a receiver may replace or clear the member while the signals go
    // out.
    const std::set<ColorItemInfo::Plot> items = m_plotItems;
    for (const ColorItemInfo::Plot &item : items)
        emit plottableColorChanged(item, color);
}

// The background is a single target, so the colour passes straight through without a stored set.
void ColorDialog::onBackgroundColorChanged(QColor color)
{
    emit backgroundColorChanged(color);
}

void ColorDialog::onAxisColorChanged(QColor color)
{
    const std::set<ColorItemInfo::Axis> items = m_axisItems;
    for (const ColorItemInfo::Axis &item : items)
        emit axisColorChanged(item, color);
}

void ColorDialog::onGridColorChanged(QColor color)
{
    const std::set<ColorItemInfo::Axis> items = m_axisItems;
    for (const ColorItemInfo::Axis &item : items)
        emit gridColorChanged(item, color);
}

} // namespace Zv::Plot

#include "moc_colordialog.cpp"
