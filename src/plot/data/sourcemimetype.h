#pragma once

#include "base/util/instance.h"
#include "plot/data/source.h"

#include <QMimeData>

#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

// The drag-and-drop payload of sources (tags): each source at most once, in the order added.
// The format "curvalo/source", set at construction, marks the kind of payload; its bytes stay
// empty, so the payload means something only inside this program. Receivers cast the dropped
// data to this class and ask hasSources; tags may be dropped on any data view.
class SourceMimeType : public QMimeData, public Base::Util::InstanceOf<SourceMimeType>
{
public:
    SourceMimeType();
    ~SourceMimeType() override;

    static QString format() { return QStringLiteral("curvalo/source"); }

    // Appends the source unless it is held already.
    void addSource(const Source &source);
    const std::vector<Source> &sources() const { return m_sources; }
    // True when the payload holds a source and is marked with the source format.
    bool hasSources() const;

private:
    std::vector<Source> m_sources;
    // The sources held, for the once-only test of large drags.
    std::set<std::pair<const TagDataSet *, Types::TagIdxType>> m_held;
};

} // namespace Zv::Plot
