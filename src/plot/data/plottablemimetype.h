#pragma once

#include "base/util/instance.h"
#include "plot/types/plottableselection.h"

#include <QMimeData>
#include <QPointer>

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

    // The plot whose plots are dragged; not owned, null once it is gone. Receivers of another
    // plot refuse the payload: plottable identifiers name plots of one plot only.
    void setOrigin(QObject *plot) { m_origin = plot; }
    QObject *origin() const { return m_origin.data(); }
    bool isFrom(const QObject *plot) const { return plot && m_origin.data() == plot; }

private:
    PlottableSelection m_selection;
    QPointer<QObject> m_origin;
};

} // namespace Zv::Plot
