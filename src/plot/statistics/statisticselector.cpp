/*
 * Lets the user choose the algorithm, the two markers and the visualisation state of one
 * statistics column, and reports each choice as a signal. The slots that take a column number set
 * the same combo boxes from outside and ignore other columns. Their changes run through the index
 * slots too and are signalled again, but setting what is already shown emits nothing, which ends
 * the circle. Items are recognised by the identifier in their UserRole, not by row. Each combo box
 * has a multiset of item widths that must change along with its items, as the largest entry is the
 * box's minimum width.
 */
#include "plot/statistics/statisticselector.h"

#include "plot/statistics/statisticalgorithm.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QIcon>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

namespace Zv::Plot {

namespace {

// The function-local static is made on the first call, when a widget and thus the application
// object already exist, and is then shared by all selectors.
const QIcon &visibleIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-eye-32.png"));
    return icon;
}

const QIcon &hiddenIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-hide-32.png"));
    return icon;
}

// The alpha bits are left at zero, which does no harm: QColor ignores them when built from a QRgb
// and gives an opaque colour.
constexpr QRgb enabledColor = 0x77DD77;
constexpr QRgb disabledColor = 0xFF6961;
// Room beside the arrow and the text of a combo box.
constexpr int widthPadding = 15;

} // namespace

StatisticSelector::StatisticSelector(int column, QWidget *parent)
    : QWidget(parent)
    , m_column(column)
    , m_algorithmCombo(new QComboBox(this))
    , m_startCombo(new QComboBox(this))
    , m_stopCombo(new QComboBox(this))
    , m_visualizationButton(new QToolButton(this))
{
    // The combo boxes size by the minimum widths kept below, not by their contents (the
    // policy with icon is the non-deprecated form; the items have no icons).
    for (QComboBox *combo : {m_algorithmCombo, m_startCombo, m_stopCombo}) {
        combo->setMinimumWidth(1);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    m_startCombo->setToolTip(QStringLiteral(
            "Algorithms are executed between markers.\nThis is the start marker."));
    m_stopCombo->setToolTip(QStringLiteral(
            "Algorithms are executed between markers.\nThis is the stop marker."));

    m_visualizationButton->hide();
    m_visualizationButton->setFocusPolicy(Qt::ClickFocus);
    m_visualizationButton->setAutoRaise(true);
    // Auto-raise leaves out the button's panel at rest, so the colour from
    // setVisualizationsEnabled needs a filled background to show.
    m_visualizationButton->setAutoFillBackground(true);
    // Gives the button its first icon, tool tip and colour.
    setVisualizationsEnabled(false);

    connect(m_startCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StatisticSelector::onRangeStartIndexChanged);
    connect(m_stopCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StatisticSelector::onRangeStopIndexChanged);
    connect(m_algorithmCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StatisticSelector::onAlgorithmIndexChanged);
    connect(m_visualizationButton, &QToolButton::clicked, this,
            &StatisticSelector::onVisibilityButtonClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_algorithmCombo);
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    // The stretch factors 2, 2 and 1 divide 100 pixels into about 40, 40 and 20 where the minimum
    // widths allow it; while the button is hidden, the two boxes share the row equally.
    rowLayout->addWidget(m_startCombo, 2);
    rowLayout->addWidget(m_stopCombo, 2);
    rowLayout->addWidget(m_visualizationButton, 1);
    layout->addWidget(row);
}

StatisticSelector::~StatisticSelector() = default;

// ---- markers ----

std::optional<quint32> StatisticSelector::markerOfItem(const QComboBox &combo, int index) const
{
    // Qt uses -1 for no selection, which here means no marker.
    if (index < 0)
        return std::nullopt;
    bool ok = false;
    const uint marker = combo.itemData(index, Qt::UserRole).toUInt(&ok);
    return ok ? std::optional<quint32>(marker) : std::nullopt;
}

// Keeps the items in ascending marker order: with M1, M3 and M7 present, M5 stops at M7 and takes
// index 2, while M9 finds no larger marker and goes to the end.
void StatisticSelector::insertMarkerItem(QComboBox &combo, Types::MarkerID marker)
{
    int position = combo.count();
    for (int i = 0; i < combo.count(); ++i) {
        const std::optional<quint32> existing = markerOfItem(combo, i);
        if (existing && *existing > marker) {
            position = i;
            break;
        }
    }
    const QString text = QStringLiteral("M%1").arg(marker);
    // Qt can make the first item of an empty box current at once, so this line may already run the
    // index slot.
    combo.insertItem(position, text, QVariant(uint(marker)));
    updateMinimumWidth(text, combo, &combo == m_startCombo ? m_startWidths : m_stopWidths, true);
}

void StatisticSelector::removeMarkerItem(QComboBox &combo, Types::MarkerID marker)
{
    const int index = combo.findData(QVariant(uint(marker)), Qt::UserRole);
    if (index < 0)
        return;
    // Read before the item goes, because the width to take out of the set is worked out from this
    // text.
    const QString text = combo.itemText(index);
    // When the current item is removed, Qt moves the selection, so the index slot may report
    // another marker from here.
    combo.removeItem(index);
    updateMinimumWidth(text, combo, &combo == m_startCombo ? m_startWidths : m_stopWidths, false);
}

// m_markers decides for both boxes: adding a known marker or removing an unknown one returns
// before either is touched, so the two lists stay equal and free of duplicates.
void StatisticSelector::addMarker(Types::MarkerID marker)
{
    if (!m_markers.insert(marker).second)
        return;
    insertMarkerItem(*m_startCombo, marker);
    insertMarkerItem(*m_stopCombo, marker);
}

void StatisticSelector::removeMarker(Types::MarkerID marker)
{
    if (!m_markers.erase(marker))
        return;
    removeMarkerItem(*m_startCombo, marker);
    removeMarkerItem(*m_stopCombo, marker);
}

// Compares markers, not rows, and leaves the box alone when it already shows the right one. A
// marker without an item makes findData return -1, which clears the selection just as an empty
// marker does.
void StatisticSelector::showMarker(QComboBox &combo, const std::optional<quint32> &marker)
{
    if (!marker) {
        combo.setCurrentIndex(-1);
        return;
    }
    if (markerOfItem(combo, combo.currentIndex()) != marker)
        combo.setCurrentIndex(combo.findData(QVariant(uint(*marker)), Qt::UserRole));
}

void StatisticSelector::onRangeStartChanged(int column, std::optional<quint32> marker)
{
    if (column == m_column)
        showMarker(*m_startCombo, marker);
}

void StatisticSelector::onRangeStopChanged(int column, std::optional<quint32> marker)
{
    if (column == m_column)
        showMarker(*m_stopCombo, marker);
}

void StatisticSelector::onRangeStartIndexChanged(int index)
{
    // A cleared selection arrives as index -1 and is passed on as an empty marker.
    const std::optional<quint32> marker = markerOfItem(*m_startCombo, index);
    emit sizeOfColumnChanged(m_column);
    emit rangeStartChanged(m_column, marker);
}

void StatisticSelector::onRangeStopIndexChanged(int index)
{
    const std::optional<quint32> marker = markerOfItem(*m_stopCombo, index);
    emit sizeOfColumnChanged(m_column);
    emit rangeStopChanged(m_column, marker);
}

// ---- algorithms ----

int StatisticSelector::algorithmItemIndex(Types::StatisticAlgorithmID id) const
{
    return m_algorithmCombo->findData(QVariant(uint(id)), Qt::UserRole);
}

void StatisticSelector::addAlgorithm(Types::StatisticAlgorithmID id, StatisticAlgorithm &algorithm,
                                     bool separatorBefore)
{
    const QString title = algorithm.title();
    // The item gets all its data before it is added, so that an item that becomes current at
    // once already tells the index slot its identifier, tool tip and visualisation ability.
    auto *item = new QStandardItem(title);
    item->setData(uint(id), Qt::UserRole);
    item->setData(algorithm.toolTip(), Qt::ToolTipRole);
    item->setData((algorithm.features() & StatisticAlgorithm::canVisualize) != 0, canVisualizeRole);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    auto *items = qobject_cast<QStandardItemModel *>(m_algorithmCombo->model());
    // The item belongs to this function until appendRow hands it to the model, so the early return
    // has to delete it.
    if (!items) {
        delete item;
        return;
    }
    items->appendRow(item);
    const int index = m_algorithmCombo->count() - 1;
    if (m_algorithmCombo->currentIndex() == index)
        m_algorithmCombo->setToolTip(algorithm.toolTip());
    // The separator takes the new item's row and pushes the item down by one: an item appended at
    // index 3 then sits at 4, and index no longer points to it.
    if (separatorBefore)
        m_algorithmCombo->insertSeparator(index);
    updateMinimumWidth(title, *m_algorithmCombo, m_algorithmWidths, true);
}

void StatisticSelector::refreshAlgorithmItem(Types::StatisticAlgorithmID id,
                                             const StatisticAlgorithm &algorithm)
{
    const int index = algorithmItemIndex(id);
    if (index < 0)
        return;
    m_algorithmCombo->setItemData(index, algorithm.toolTip(), Qt::ToolTipRole);
    if (index == m_algorithmCombo->currentIndex())
        m_algorithmCombo->setToolTip(algorithm.toolTip());
    // The old title's width has to leave the set before the text changes. Afterwards the old text
    // could no longer be measured, and its width would stay behind and keep the box too wide.
    updateMinimumWidth(m_algorithmCombo->itemText(index), *m_algorithmCombo, m_algorithmWidths,
                       false);
    const QString title = algorithm.title();
    m_algorithmCombo->setItemText(index, title);
    updateMinimumWidth(title, *m_algorithmCombo, m_algorithmWidths, true);
}

void StatisticSelector::refreshAll(const StatisticsModel::Algorithms &algorithms)
{
    for (int i = 0; i < m_algorithmCombo->count(); ++i) {
        bool ok = false;
        const uint id = m_algorithmCombo->itemData(i, Qt::UserRole).toUInt(&ok);
        // Separators carry no identifier and fail the conversion, so they are passed over.
        if (!ok)
            continue;
        const auto found = algorithms.find(id);
        if (found != algorithms.end() && found->second)
            refreshAlgorithmItem(id, *found->second);
    }
}

void StatisticSelector::onConfigurationChanged(int column, Types::StatisticAlgorithmID id,
                                               StatisticAlgorithm &algorithm)
{
    if (column == m_column)
        refreshAlgorithmItem(id, algorithm);
}

void StatisticSelector::onAlgorithmChanged(int column, std::optional<quint32> id,
                                           StatisticAlgorithm *algorithm)
{
    if (column != m_column)
        return;
    if (!id) {
        m_algorithmCombo->setCurrentIndex(-1);
        return;
    }
    const int current = m_algorithmCombo->currentIndex();
    bool ok = false;
    const uint currentId = m_algorithmCombo->itemData(current, Qt::UserRole).toUInt(&ok);
    // An identifier without an item gives index -1, which clears the selection and hides the
    // button below.
    if (current < 0 || !ok || currentId != *id)
        m_algorithmCombo->setCurrentIndex(algorithmItemIndex(*id));
    const int shown = m_algorithmCombo->currentIndex();
    // Repeated here because the index slot does not run when the right item was current already.
    m_visualizationButton->setVisible(
            shown >= 0 && m_algorithmCombo->itemData(shown, canVisualizeRole).toBool());
    // Without an algorithm object the button keeps the state it last showed.
    if (algorithm)
        setVisualizationsEnabled((algorithm->features() & StatisticAlgorithm::canVisualize) != 0
                                 && algorithm->visualizationsEnabled());
}

// Runs for the user's choice and for changes made in code alike. The id stays empty for a cleared
// selection and for an item without an identifier.
void StatisticSelector::onAlgorithmIndexChanged(int index)
{
    std::optional<quint32> id;
    if (index < 0) {
        m_algorithmCombo->setToolTip(QString());
        m_visualizationButton->hide();
    } else {
        bool ok = false;
        const uint value = m_algorithmCombo->itemData(index, Qt::UserRole).toUInt(&ok);
        if (ok)
            id = value;
        m_algorithmCombo->setToolTip(m_algorithmCombo->itemData(index, Qt::ToolTipRole).toString());
        m_visualizationButton->setVisible(
                m_algorithmCombo->itemData(index, canVisualizeRole).toBool());
    }
    emit sizeOfColumnChanged(m_column);
    emit algorithmChanged(m_column, id);
}

// ---- columns and visualisations ----

void StatisticSelector::onStatisticsRemoved(int first, int last)
{
    // Only columns removed entirely to the left shift this one: with column 5, first 1 and last 2,
    // it becomes 5 - (2 - 1 + 1) = 3. For other ranges the number stays as it is.
    if (last < m_column)
        m_column -= last - first + 1;
}

void StatisticSelector::onVisualizationsEnabledChanged(int column, bool enabled)
{
    if (column == m_column)
        setVisualizationsEnabled(enabled);
}

void StatisticSelector::onVisibilityButtonClicked()
{
    // Only asks for the opposite state; the flag and the icon change when setVisualizationsEnabled
    // is called in answer.
    emit visualizationsEnabledChangeRequest(m_column, !m_visualizationsEnabled);
}

void StatisticSelector::setVisualizationsEnabled(bool enabled)
{
    m_visualizationsEnabled = enabled;
    m_visualizationButton->setIcon(enabled ? visibleIcon() : hiddenIcon());
    m_visualizationButton->setToolTip(
            QStringLiteral("This algorithm supports statistic visualizations.\n"
                           "Visualizations are currently %1.\nClick to %2 visualizations.")
                    .arg(enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                         enabled ? QStringLiteral("disable") : QStringLiteral("enable")));
    QPalette palette = m_visualizationButton->palette();
    palette.setColor(QPalette::Button, QColor(enabled ? enabledColor : disabledColor));
    m_visualizationButton->setPalette(palette);
}

// An item's width is the arrow's extent plus the text plus the padding: 17 and 60 pixels give 17 +
// 60 + 15 = 92. Adding and removing have to pass the same text, so that the removal finds the
// width that was added.
void StatisticSelector::updateMinimumWidth(const QString &text, QComboBox &combo,
                                           std::multiset<int> &widths, bool add)
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    const QRect arrow
            = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const int width = arrow.right() - arrow.left()
            + combo.view()->fontMetrics().horizontalAdvance(text) + widthPadding;
    if (add) {
        widths.insert(width);
    } else {
        const auto found = widths.find(width);
        // Erasing by iterator takes out a single entry. Erasing by value would also drop the
        // widths of other items that happen to be equally wide, and the box could become too
        // narrow for them.
        if (found != widths.end())
            widths.erase(found);
    }
    // The multiset is sorted, so its last entry is the widest item; with 40, 92 and 92, removing
    // one 92 still leaves a minimum of 92.
    combo.setMinimumWidth(widths.empty() ? 0 : *widths.rbegin());
    adjustSize();
    updateGeometry();
    emit sizeOfColumnChanged(m_column);
}

} // namespace Zv::Plot

#include "moc_statisticselector.cpp"
