#pragma once

#include <QMetaType>
#include <QStringList>

#include <map>

namespace Zv::Plot {

// What switching the "Maximize Update Rate" mode changed: per feature kind (0 fill highlight,
// 1 line highlight, 2 sample highlight, 3 data points) one text per plot or setting affected.
struct MaximizeUpdateRateState
{
    std::map<int, QStringList> features;

    void add(int kind, const QString &text) { features[kind].append(text); }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::MaximizeUpdateRateState)
