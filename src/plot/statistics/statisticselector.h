#pragma once

#include "base/util/instance.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/statistics/statistictypes.h"
#include "plot/types/plotids.h"

#include <QWidget>

#include <optional>
#include <set>

class QComboBox;
class QToolButton;

namespace Zv::Plot {

class StatisticAlgorithm;

// The widget above one column of the statistics table: a combo box for the column's algorithm,
// below it combo boxes for the start and the stop marker and an eye button that switches the
// column's visualisations on and off. The selector knows only its column: what the user picks
// leaves as a request (algorithmChanged, rangeStartChanged, rangeStopChanged,
// visualizationsEnabledChangeRequest), and the model's answers come back through the slots, so
// the selector always shows what the model holds. Each combo box keeps the widths its item texts
// need and takes the largest as its minimum width.
//
// GUI thread only.
class StatisticSelector : public QWidget, public Base::Util::InstanceOf<StatisticSelector>
{
    Q_OBJECT

public:
    // Item data of the algorithm combo box: whether the algorithm can draw visualisations.
    static constexpr int canVisualizeRole = Qt::UserRole + 1;

    explicit StatisticSelector(int column, QWidget *parent = nullptr);
    ~StatisticSelector() override;

    int column() const { return m_column; }
    QComboBox *algorithmComboBox() const { return m_algorithmCombo; }
    QComboBox *startComboBox() const { return m_startCombo; }
    QComboBox *stopComboBox() const { return m_stopCombo; }
    QToolButton *visualizationButton() const { return m_visualizationButton; }
    bool visualizationsShownEnabled() const { return m_visualizationsEnabled; }

    // Inserts "M<marker>" in ascending identifier order.
    void insertMarkerItem(QComboBox &combo, Types::MarkerID marker);
    // Removes the item of the marker, when there is one.
    void removeMarkerItem(QComboBox &combo, Types::MarkerID marker);
    // Shows the state on the eye button: icon, tool tip and colour.
    void setVisualizationsEnabled(bool enabled);

signals:
    void algorithmChanged(int column, std::optional<quint32> id);
    void rangeStartChanged(int column, std::optional<quint32> marker);
    void rangeStopChanged(int column, std::optional<quint32> marker);
    void sizeOfColumnChanged(int column);
    void visualizationsEnabledChangeRequest(int column, bool enabled);

public slots:
    void addMarker(Zv::Plot::Types::MarkerID marker);
    void removeMarker(Zv::Plot::Types::MarkerID marker);
    void addAlgorithm(Zv::Plot::Types::StatisticAlgorithmID id,
                      Zv::Plot::StatisticAlgorithm &algorithm, bool separatorBefore);
    void refreshAll(const Zv::Plot::StatisticsModel::Algorithms &algorithms);
    void onStatisticsRemoved(int first, int last);
    void onAlgorithmChanged(int column, std::optional<quint32> id,
                            Zv::Plot::StatisticAlgorithm *algorithm);
    void onRangeStartChanged(int column, std::optional<quint32> marker);
    void onRangeStopChanged(int column, std::optional<quint32> marker);
    void onConfigurationChanged(int column, Zv::Plot::Types::StatisticAlgorithmID id,
                                Zv::Plot::StatisticAlgorithm &algorithm);
    void onVisualizationsEnabledChanged(int column, bool enabled);
    void onAlgorithmIndexChanged(int index);
    void onRangeStartIndexChanged(int index);
    void onRangeStopIndexChanged(int index);
    void onVisibilityButtonClicked();

private:
    // Enters (add) or takes out one entry of the width the text needs, then makes the largest
    // width the combo box's minimum width.
    void updateMinimumWidth(const QString &text, QComboBox &combo, std::multiset<int> &widths,
                            bool add);
    void showMarker(QComboBox &combo, const std::optional<quint32> &marker);
    void refreshAlgorithmItem(Types::StatisticAlgorithmID id, const StatisticAlgorithm &algorithm);
    int algorithmItemIndex(Types::StatisticAlgorithmID id) const;
    std::optional<quint32> markerOfItem(const QComboBox &combo, int index) const;

    qint32 m_column;
    std::set<Types::MarkerID> m_markers;
    QComboBox *m_algorithmCombo = nullptr;
    QComboBox *m_startCombo = nullptr;
    QComboBox *m_stopCombo = nullptr;
    QToolButton *m_visualizationButton = nullptr;
    bool m_visualizationsEnabled = false;
    std::multiset<int> m_algorithmWidths;
    std::multiset<int> m_startWidths;
    std::multiset<int> m_stopWidths;
};

} // namespace Zv::Plot
