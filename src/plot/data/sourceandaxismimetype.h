#pragma once

#include "base/util/instance.h"
#include "plot/types/sourceaxisselection.h"

#include <QMimeData>
#include <QPointer>

namespace Zv::Plot {

// The drag-and-drop payload of sources dragged from the axes they sit on: per source the axes.
// The format "curvalo/source-and-axis" marks the kind of payload; its bytes stay empty, so the
// payload means something only inside this program.
class SourceAndAxisMimeType : public QMimeData, public Base::Util::InstanceOf<SourceAndAxisMimeType>
{
public:
    SourceAndAxisMimeType();
    ~SourceAndAxisMimeType() override;

    static QString format() { return QStringLiteral("curvalo/source-and-axis"); }

    SourceAxisSelection &selection() { return m_selection; }
    const SourceAxisSelection &selection() const { return m_selection; }
    // True when the payload holds a source and is marked with its format.
    bool hasSourcesAndAxes() const;

    // The plot whose axes the sources were dragged from; not owned, null once it is gone.
    // Receivers of another plot take the sources only, never the axes.
    void setOrigin(QObject *plot) { m_origin = plot; }
    QObject *origin() const { return m_origin.data(); }
    bool isFrom(const QObject *plot) const { return plot && m_origin.data() == plot; }

private:
    SourceAxisSelection m_selection;
    QPointer<QObject> m_origin;
};

} // namespace Zv::Plot
