#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot::Types {

// A strongly typed number. The integer Tag only keeps identifier kinds apart, so that an axis
// identifier cannot be passed where a group identifier is expected. Identifiers order by their
// number and convert explicitly from and to it.
template<int Tag, class T>
class ID1
{
public:
    constexpr ID1() = default;
    constexpr explicit ID1(T number)
        : m_value(number)
    { }

    constexpr T value() const { return m_value; }
    constexpr explicit operator T() const { return m_value; }

    friend constexpr bool operator==(ID1 a, ID1 b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(ID1 a, ID1 b) { return a.m_value != b.m_value; }
    friend constexpr bool operator<(ID1 a, ID1 b) { return a.m_value < b.m_value; }
    friend constexpr bool operator>(ID1 a, ID1 b) { return a.m_value > b.m_value; }
    friend constexpr bool operator<=(ID1 a, ID1 b) { return a.m_value <= b.m_value; }
    friend constexpr bool operator>=(ID1 a, ID1 b) { return a.m_value >= b.m_value; }

private:
    T m_value = 0;
};

// An axis, unique within its direction in one plot.
using AxisID = ID1<0, unsigned int>;
// A plot group, unique within one plot.
using PlottableGroupID = ID1<1, unsigned int>;

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::AxisID)
Q_DECLARE_METATYPE(Zv::Plot::Types::PlottableGroupID)
