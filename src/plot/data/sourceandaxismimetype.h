#pragma once

#include "base/util/instance.h"
#include "plot/types/sourceaxisselection.h"

#include <QMimeData>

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

private:
    SourceAxisSelection m_selection;
};

} // namespace Zv::Plot
