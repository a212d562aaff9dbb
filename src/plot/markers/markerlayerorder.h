#pragma once

namespace Zv::Plot {

class Marker;

// Orders markers by the index of their plot layer, highest first (markers without a layer
// last), then by identity: the marker drawn on top comes first.
struct MarkerLayerOrder
{
    bool operator()(const Marker *a, const Marker *b) const;
};

} // namespace Zv::Plot
