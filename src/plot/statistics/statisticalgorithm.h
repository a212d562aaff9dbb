#pragma once

#include "base/util/instance.h"
#include "plot/statistics/statisticvalue.h"
#include "plot/types/plotids.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniquemarkerid.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace Zv::Plot {

class Plot;
class Plottable;
class PlottableMarker;

// One statistic of one plottable between two of its markers. A statistic column owns a clone of
// its model's prototype and drives it cell by cell: setRange binds it to a plottable and two
// marker numbers (and resolves them on the plot), then calculateStep is called until it returns
// a value. Every step does a bounded piece of work, as a rule one sample position, so the caller
// can cut the calculation into short slices of the event loop. After a value the algorithm is
// unprepared again and the next calculation starts with setRange, which sees marker moves and
// new data.
//
// Concrete classes fix the type from their construction parameters, set their texts, and
// implement clone and calculate (and usually prepare and finish). While visualisations are
// active (the class can draw, the user enabled them and the plottable's statistic item manager
// accepted the registration) calculate may hand items to the plottable.
//
// Created without parent. GUI thread only, with one exception: dataStep may run on another thread
// while the GUI thread waits for it (Statistic calculates the cells of a column side by side that
// way, each with a clone of its own). Never used by two threads at once.
class StatisticAlgorithm : public QObject, public Base::Util::InstanceOf<StatisticAlgorithm>
{
    Q_OBJECT

public:
    // Bit 0 of the features word: the algorithm can draw visualisations on the plot.
    static constexpr quint32 canVisualize = 0x1;

    ~StatisticAlgorithm() override;

    StatisticAlgorithm(const StatisticAlgorithm &) = delete;
    StatisticAlgorithm &operator=(const StatisticAlgorithm &) = delete;

    // A fresh instance of the same class: same plot, class parameters, name and features; no
    // range, flags or accumulators of this one.
    virtual std::unique_ptr<StatisticAlgorithm> clone() const = 0;
    // The column header and selector text; the name unless a class says otherwise.
    virtual QString title() const;

    Types::StatisticAlgorithmType type() const { return m_type; }
    Plot *plot() const;
    const QString &name() const { return m_name; }
    const QString &shortName() const { return m_shortName; }
    const QString &toolTip() const { return m_toolTip; }
    const QString &description() const { return m_description; }
    quint32 features() const { return m_features; }
    bool visualizationsEnabled() const { return m_visualizationsEnabled; }
    bool visualizationsRegistered() const { return m_visualizationsRegistered; }
    bool visualizationsActive() const { return m_visualizationsActive; }
    bool isPrepared() const { return m_prepared; }
    // The resolved plottable and markers of the last setRange; null when missing (or deleted
    // since).
    Plottable *plottable() const;
    PlottableMarker *startMarker() const;
    PlottableMarker *stopMarker() const;
    const UniqueMarkerID &rangeStart() const { return m_rangeStart; }
    const UniqueMarkerID &rangeStop() const { return m_rangeStop; }

    // Binds the algorithm to the plottable and its markers start and stop, registers its
    // visualisations with the plottable, and prepares the run; returns the prepared state.
    bool setRange(const UniquePlottableID &plottable, Types::MarkerID start, Types::MarkerID stop);
    // One step: empty while not finished; the final value otherwise ("no_value" when the
    // plottable or a marker is missing, "error" when unprepared), with its reason when it is
    // none.
    std::optional<StatisticValue> calculateStep();
    // The user's switch; a class that cannot draw stays disabled.
    void setVisualizationsEnabled(bool on);
    // The next calculation starts over with setRange.
    void clearPrepared() { m_prepared = false; }

    // One step of a prepared calculation that only reads the plottable's samples and adds them
    // up, the same as the calculateStep it stands for: true when it took one; false when the
    // next step needs calculateStep (it ends a pass or the calculation, makes texts or items,
    // or the class has no such steps). It touches no object of the GUI thread beyond reading the
    // data and may run on a worker thread while the GUI thread waits for it.
    bool dataStep();
    // Whether the class has steps that dataStep takes.
    virtual bool hasDataSteps() const { return false; }
    // A clone with this instance's settings that calculates cells on its behalf: its
    // visualisations are registered and handed over under this instance's name (registrant),
    // and enabled as this instance's are.
    std::unique_ptr<StatisticAlgorithm> cloneToCalculateFor() const;
    // The algorithm whose name the visualisations of this instance go under: this one, or the
    // column algorithm it calculates for.
    const StatisticAlgorithm &registrant() const { return m_registrant ? *m_registrant : *this; }

signals:
    // Something of this instance that affects its value or title changed.
    void configurationChanged(Zv::Plot::StatisticAlgorithm &algorithm);
    // An application option that affects every instance of the class changed.
    void globalConfigurationChanged();
    // The effective state (can draw and enabled) changed.
    void visualizationsEnabledChanged(bool enabled);

protected:
    StatisticAlgorithm(Plot *plot, Types::StatisticAlgorithmType type, QString name,
                       quint32 features);

    // Called by setRange once the range is resolved: true when the run can start. The base
    // answers whether the plottable was found.
    virtual bool prepare();
    // Called once right after calculate produced a final value: releases per-run state.
    virtual void finish();
    // clone, with the settings a class lets each instance change besides.
    virtual std::unique_ptr<StatisticAlgorithm> cloneWithSettings() const { return clone(); }
    // The data step of dataStep, called only while the calculation is prepared and its
    // plottable and markers exist. The base takes none.
    virtual bool takeDataStep() { return false; }
    // One step; empty when not finished. The base answers "error".
    virtual std::optional<StatisticValue> calculate();

    // Why the prepare that runs now fails, when the markers' places on the data do not say
    // it (they are looked at otherwise).
    void setPrepareFailure(const QString &reason) { m_prepareFailure = reason; }

    void setShortName(const QString &text) { m_shortName = text; }
    void setToolTip(const QString &text) { m_toolTip = text; }
    void setDescription(const QString &text) { m_description = text; }

private:
    bool canDraw() const { return (m_features & canVisualize) != 0; }
    void registerVisualizations();
    // Why the run could not be prepared: the reason prepare gave, else the place of the first
    // marker that is not on the data.
    QString unpreparedReason() const;
    QString placementFailure(Types::MarkerID marker) const;

    Types::StatisticAlgorithmType m_type;
    QPointer<Plot> m_plot;
    QString m_name;
    QString m_shortName;
    QString m_toolTip;
    QString m_description;
    bool m_prepared = false;
    QString m_prepareFailure;
    UniqueMarkerID m_rangeStart;
    UniqueMarkerID m_rangeStop;
    QPointer<PlottableMarker> m_startMarker;
    QPointer<PlottableMarker> m_stopMarker;
    QPointer<Plottable> m_plottable;
    bool m_visualizationsEnabled = false;
    bool m_visualizationsRegistered = false;
    bool m_visualizationsActive = false;
    quint32 m_features;
    const StatisticAlgorithm *m_registrant = nullptr;
};

} // namespace Zv::Plot
