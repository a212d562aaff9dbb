/*
 * Builds note and delta markers on the base fixture's surface and reads back what the project tree
 * holds for them. The factories only construct a marker and return it; handing it to the manager
 * is left to the test. Reading goes through the data view's node tree instead of the manager, so a
 * test can compare the two.
 */
#pragma once

#include "markerfixture.h"

#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/deltayxmarker.h"
#include "plot/markers/notemarker.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/nodeids.h"

#include <memory>

// A settled graph with plottable markers on it and a connected-marker manager over the data
// view of the fixture's project, ready for notes and delta markers.
struct ConnectedFixture : MarkerFixture
{
    // The base is complete before this initializer runs, so dataViewId() can already read dataView
    // here.
    ConnectedFixture()
        : manager(Zv::Plot::DataViewNodeRef(dataViewId(), &surface.config))
    { }

    // Yields 0 when the node is no dynamic group element or its id is not a number.
    Zv::Plot::Types::DataViewID dataViewId() const
    {
        auto *element = dynamic_cast<Zv::Plot::ProjectNodeDynamicGroupElement *>(dataView);
        return element ? element->uniqueId().toUInt() : 0;
    }

    // The marker must already sit on a plottable, since the pointer is dereferenced unchecked.
    static Zv::Plot::UniqueMarkerID uid(const Zv::Plot::PlottableMarker &m)
    {
        return Zv::Plot::UniqueMarkerID{m.plottable()->uniqueId(), m.markerId()};
    }

    std::shared_ptr<Zv::Plot::NoteMarker>
    note(Zv::Plot::PlottableMarker &m,
         std::optional<Zv::Plot::Types::ConnectedMarkerID> id = std::nullopt)
    {
        return std::make_shared<Zv::Plot::NoteMarker>(settings(), surface.layers, m, uid(m), id);
    }

    std::shared_ptr<Zv::Plot::DeltaYXMarker>
    delta(Zv::Plot::PlottableMarker &a, Zv::Plot::PlottableMarker &b,
          Zv::Plot::Types::DeltaMarkerType type = Zv::Plot::Types::DeltaMarkerType::Full,
          std::optional<Zv::Plot::Types::ConnectedMarkerID> id = std::nullopt)
    {
        return std::make_shared<Zv::Plot::DeltaYXMarker>(settings(), surface.layers, a, b, uid(a),
                                                         uid(b), type, id);
    }

    // The element of a note or delta marker in the data view; null without one.
    Zv::Plot::ProjectNode *element(Zv::Plot::Types::ProjectNodeID group, quint32 id)
    {
        // The cast also turns a group that was not found into null.
        auto *markers = dynamic_cast<Zv::Plot::ProjectNodeDynamicGroup *>(
                dataView->findNode(group, true));
        // Elements are keyed by decimal text, so id 7 is looked up as "7".
        return markers ? markers->elementByUid(QString::number(id)) : nullptr;
    }

    // Without an element the result is T{}, such as 0 for an int; check element() first where that
    // value is also a valid one.
    template<typename T>
    T elementValue(Zv::Plot::Types::ProjectNodeID group, quint32 id,
                   Zv::Plot::Types::ProjectNodeID node)
    {
        T value{};
        if (Zv::Plot::ProjectNode *e = element(group, id))
            e->getValue(node, value);
        return value;
    }

    // Destroyed before the base, whose surface.config it was given by address.
    Zv::Plot::ConnectedMarkerManager manager;
};
