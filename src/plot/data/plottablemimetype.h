#pragma once

#include "base/util/instance.h"
#include "plot/types/plottableselection.h"

#include <QMimeData>

namespace Zv::Plot {

// The drag-and-drop payload of plots: per plot group the plottables. The format
// "curvalo/plottable" marks the kind of payload; its bytes stay empty, so the payload means
// something only inside this program.
class PlottableMimeType : public QMimeData, public Base::Util::InstanceOf<PlottableMimeType>
{
public:
    PlottableMimeType();
    ~PlottableMimeType() override;

    static QString format() { return QStringLiteral("curvalo/plottable"); }

    PlottableSelection &selection() { return m_selection; }
    const PlottableSelection &selection() const { return m_selection; }
    // True when the payload holds a group entry and is marked with its format.
    bool hasPlottables() const;

private:
    PlottableSelection m_selection;
};

} // namespace Zv::Plot
