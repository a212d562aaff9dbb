#pragma once

#include "plot/plot/plot.h"
#include "plot/plot/viewselections.h"

#include <QPointer>

#include <optional>
#include <vector>

namespace Zv::Plot {

// The code of a command's trial run on a plot, kept for as long as a new run would find the
// same: while the subjects and the destination axes are the very same selections (a data view
// replaces a selection on every change and never changes one) and the plot has reported no
// change of its axes, groups, sources or plots since. A command re-evaluates its enabled state
// after a change of any of the view's selections; a select-all of thousands of plots changes
// three of them (the plots, their tags and the tags under their axes), and each evaluation would
// run the same trial over every selected plot again.
//
// GUI thread only.
template<class Subjects>
class PlotTrialMemo
{
public:
    PlotTrialMemo() = default;
    ~PlotTrialMemo() { unwatch(); }
    PlotTrialMemo(const PlotTrialMemo &) = delete;
    PlotTrialMemo &operator=(const PlotTrialMemo &) = delete;

    // The kept code of a run on the plot with these selections; none when there is none.
    std::optional<quint32> find(const Plot &plot, const SharedSelection<Subjects> &subjects,
                                const SharedSelection<AxisSelection> &axes) const
    {
        if (!m_kept || m_plot != &plot || !m_subjects.sharesWith(subjects)
            || !m_axes.sharesWith(axes))
            return std::nullopt;
        return m_code;
    }

    void keep(Plot &plot, const SharedSelection<Subjects> &subjects,
              const SharedSelection<AxisSelection> &axes, quint32 code)
    {
        if (m_plot != &plot)
            watch(plot);
        m_subjects = subjects;
        m_axes = axes;
        m_code = code;
        m_kept = true;
    }

private:
    void watch(Plot &plot)
    {
        unwatch();
        m_plot = &plot;
        const auto forget = [this] { m_kept = false; };
        m_connections = {QObject::connect(&plot, &Plot::axesChanged, forget),
                         QObject::connect(&plot, &Plot::groupsChanged, forget),
                         QObject::connect(&plot, &Plot::sourcesChanged, forget),
                         QObject::connect(&plot, &Plot::plottablesChanged, forget)};
    }

    void unwatch()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
        m_connections.clear();
        m_kept = false;
    }

    QPointer<Plot> m_plot;
    std::vector<QMetaObject::Connection> m_connections;
    SharedSelection<Subjects> m_subjects;
    SharedSelection<AxisSelection> m_axes;
    quint32 m_code = 0;
    bool m_kept = false;
};

} // namespace Zv::Plot
