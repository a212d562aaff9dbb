#pragma once

#include "base/util/instance.h"
#include "plot/types/axisselection.h"

#include <QMimeData>
#include <QPointer>

namespace Zv::Plot {

// The drag-and-drop payload of axes: per direction the identifiers of the dragged axes, and
// the plot whose models made it. The format "curvalo/axis" marks the kind of payload; its bytes
// stay empty, so the payload means something only inside this program. Axis identifiers name
// axes of one plot only: receivers of another plot refuse the payload (isFrom).
class AxisMimeType : public QMimeData, public Base::Util::InstanceOf<AxisMimeType>
{
public:
    AxisMimeType();
    ~AxisMimeType() override;

    static QString format() { return QStringLiteral("curvalo/axis"); }

    AxisSelection &selection() { return m_selection; }
    const AxisSelection &selection() const { return m_selection; }
    // True when the horizontal or the vertical set holds an axis and the payload is marked
    // with its format.
    bool hasAxes() const;

    // The plot whose axes are dragged; not owned, null once it is gone.
    void setOrigin(QObject *plot) { m_origin = plot; }
    QObject *origin() const { return m_origin.data(); }
    bool isFrom(const QObject *plot) const { return plot && m_origin.data() == plot; }

private:
    AxisSelection m_selection;
    QPointer<QObject> m_origin;
};

} // namespace Zv::Plot
