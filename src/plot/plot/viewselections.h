#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/types/axisselection.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/markerselection.h"
#include "plot/types/plottableselection.h"
#include "plot/types/sourceaxisselection.h"
#include "plot/types/sourcetype.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace Zv::Plot {

// The selections a data view keeps besides those of plot.h's operations.

// Orders source types by kind, then variant.
struct SourceTypeLess
{
    bool operator()(const SourceType &a, const SourceType &b) const
    {
        return std::pair(a.kind, a.variant) < std::pair(b.kind, b.variant);
    }
};
// Per direction the kinds of axes selected (the "Time Axes" and "Data Axes" rows).
using AxisTypeSelection = std::map<Types::AxisDirection, std::set<SourceType, SourceTypeLess>>;
// Per plot group the axes selected in that group's rows (plot.h's AxisInGroupSelection).
using AxisInGroupSelection = std::map<Types::PlottableGroupID, AxisSelection>;
// Datasets by index (their row in the datasets model).
using DatasetSelection = std::set<int>;
// Statistic columns by index.
using StatisticSelection = std::set<int>;

// A selection that is never changed once made, shared by everyone who keeps a copy of it: the
// data view makes a new one on every change and the commands that follow the view keep
// pointers to it instead of copies, so a large selection is not copied once per command.
template<class T>
class SharedSelection
{
public:
    SharedSelection()
        : m_value(emptyValue())
    { }
    explicit SharedSelection(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    { }

    const T &get() const { return *m_value; }
    operator const T &() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }
    // Whether both hold the very same selection (not merely equal ones).
    bool sharesWith(const SharedSelection &other) const { return m_value == other.m_value; }

private:
    static const std::shared_ptr<const T> &emptyValue()
    {
        static const std::shared_ptr<const T> empty = std::make_shared<const T>();
        return empty;
    }

    std::shared_ptr<const T> m_value;
};

} // namespace Zv::Plot
