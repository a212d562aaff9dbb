#include "plot/plot/fpsplot.h"

#include <algorithm>
#include <vector>

namespace Zv::Plot {

namespace {

// A layer whose list of children the surface may set aside while it puts an item on it that
// it knows is not there yet; the chart's own insertion searches the list first.
class ItemLayer : public QCPLayer
{
public:
    ItemLayer(QCustomPlot *surface, const QString &name)
        : QCPLayer(surface, name)
    { }

    // Leaves the layer without children; the list is swapped into `aside`, which must be
    // empty.
    void setChildrenAside(QList<QCPLayerable *> &aside) { aside.swap(mChildren); }
    // Puts the children set aside back, before those added meanwhile.
    void putChildrenBack(QList<QCPLayerable *> &aside)
    {
        aside.append(mChildren);
        mChildren.swap(aside);
        aside.clear();
    }
    // Moves a child (mostly the last one) right after another; nothing when either is not a
    // child.
    void placeAfter(QCPLayerable *child, QCPLayerable *previous)
    {
        const int from = mChildren.lastIndexOf(child);
        if (from < 0)
            return;
        mChildren.removeAt(from);
        const int after = mChildren.indexOf(previous);
        mChildren.insert(after < 0 ? from : after + 1, child);
    }
    // Moves a child (mostly the last one) right before another, searched from the back (a
    // place is mostly used soon after it was put); nothing when either is not a child.
    void placeBefore(QCPLayerable *child, QCPLayerable *next)
    {
        const int from = mChildren.lastIndexOf(child);
        if (from < 0)
            return;
        mChildren.removeAt(from);
        const int before = mChildren.lastIndexOf(next);
        mChildren.insert(before < 0 ? from : before, child);
    }
    void appendChild(QCPLayerable *child) { mChildren.append(child); }
    // Takes a child off as the chart does (the first found from the front).
    void takeChild(QCPLayerable *child) { mChildren.removeOne(child); }
    // Takes a child off, searched from the back.
    void takeChildFromBack(QCPLayerable *child)
    {
        const int at = mChildren.lastIndexOf(child);
        if (at >= 0)
            mChildren.removeAt(at);
    }
    // Leaves out the children found in `sorted` (ascending), in one pass.
    void removeChildren(const std::vector<QCPLayerable *> &sorted)
    {
        QList<QCPLayerable *> kept;
        kept.reserve(mChildren.size());
        for (QCPLayerable *child : qAsConst(mChildren))
            if (!std::binary_search(sorted.begin(), sorted.end(), child))
                kept.append(child);
        mChildren.swap(kept);
    }
};

// The stand-in of items not made yet: a child of an item layer that draws nothing. It is not
// registered with the chart (made without a parent plot, so no layer search), and knows its
// layer only to be moved and taken off it.
class ItemPlace : public QCPLayerable
{
public:
    ItemPlace(QCustomPlot *surface, ItemLayer *layer)
        : QCPLayerable(nullptr)
    {
        mParentPlot = surface;
        mVisible = false;
        mLayer = layer;
        layer->appendChild(this);
    }
    // Off its layer's list already (FPSPlot::deleteItemPlaces), so the base does not search it.
    ~ItemPlace() override { mLayer = nullptr; }

    ItemLayer *itemLayer() const { return static_cast<ItemLayer *>(mLayer); }
    void putOn(ItemLayer *layer)
    {
        QList<QCPLayerable *> aside;
        layer->setChildrenAside(aside);
        mLayer = layer;
        layer->appendChild(this);
        layer->putChildrenBack(aside);
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override { Q_UNUSED(painter) }
    void draw(QCPPainter *painter) override { Q_UNUSED(painter) }
};

// A plain layer that can share the paint buffer of one like it below it, as the chart's set-up
// of the buffers would give it.
class PlainLayer : public QCPLayer
{
public:
    using QCPLayer::QCPLayer;

    // True when both draw into the buffers of the layers around them (logical) and `below` has
    // its buffer: this layer then draws into it, which is marked to be drawn again.
    bool shareBufferBelow(QCPLayer *below)
    {
        auto *plain = dynamic_cast<PlainLayer *>(below);
        if (!plain || mode() != lmLogical || plain->mode() != lmLogical)
            return false;
        const QSharedPointer<QCPAbstractPaintBuffer> buffer = plain->mPaintBuffer.toStrongRef();
        if (!buffer)
            return false;
        mPaintBuffer = buffer.toWeakRef();
        buffer->setInvalidated();
        return true;
    }
};

} // namespace

QCPLayer *FPSPlot::addItemLayer(const QString &name, QCPLayer *below)
{
    if (!below || mLayers.value(below->index()) != below || layer(name))
        return nullptr;
    return insertLayerAbove(new ItemLayer(this, name), below);
}

QCPLayer *FPSPlot::addLayerWithNewName(const QString &name, QCPLayer *below)
{
    if (!below || mLayers.value(below->index()) != below)
        return nullptr;
    Q_ASSERT(!layer(name));
    auto *added = new PlainLayer(this, name);
    if (!added->shareBufferBelow(below))
        return insertLayerAbove(added, below);
    // Right above a plain layer of the same buffer: no other layer's buffer changes, and the
    // chart's set-up of all buffers (for each of thousands of plottable layers) is not needed.
    mLayers.insert(below->index() + 1, added);
    updateLayerIndices();
    return added;
}

QCPLayer *FPSPlot::insertLayerAbove(QCPLayer *added, QCPLayer *below)
{
    // As the chart's addLayer: listed, numbered, and given its paint buffer.
    mLayers.insert(below->index() + 1, added);
    updateLayerIndices();
    setupPaintBuffers();
    return added;
}

void FPSPlot::moveChartItem(QCPAbstractItem *item, QCPLayer *layer)
{
    if (!item || item->layer() == layer)
        return;
    // An item is among the children of its own layer only.
    auto *own = dynamic_cast<ItemLayer *>(layer);
    if (!own) {
        item->setLayer(layer);
        return;
    }
    QList<QCPLayerable *> aside;
    own->setChildrenAside(aside);
    item->setLayer(layer);
    own->putChildrenBack(aside);
}

void FPSPlot::placeChartItemAfter(QCPAbstractItem &item, QCPAbstractItem &previous)
{
    if (item.layer() != previous.layer())
        return;
    if (auto *own = dynamic_cast<ItemLayer *>(item.layer()))
        own->placeAfter(&item, &previous);
}

void FPSPlot::placeChartItemBefore(QCPAbstractItem &item, QCPLayerable &next)
{
    if (item.layer() != next.layer())
        return;
    if (auto *own = dynamic_cast<ItemLayer *>(item.layer()))
        own->placeBefore(&item, &next);
}

QCPLayerable *FPSPlot::addItemPlace(QCPLayer *layer)
{
    auto *own = dynamic_cast<ItemLayer *>(layer);
    return own && own->parentPlot() == this ? new ItemPlace(this, own) : nullptr;
}

void FPSPlot::moveItemPlace(QCPLayerable *place, QCPLayer *layer)
{
    auto *own = dynamic_cast<ItemLayer *>(layer);
    if (!place || !own || place->layer() == layer)
        return;
    auto *standIn = static_cast<ItemPlace *>(place);
    standIn->itemLayer()->takeChild(place);
    standIn->putOn(own);
}

void FPSPlot::removeItemPlace(QCPLayerable *place)
{
    if (!place)
        return;
    if (m_itemRemovalHolds > 0) {
        m_heldPlaces.push_back(place);
        return;
    }
    auto *standIn = static_cast<ItemPlace *>(place);
    if (ItemLayer *layer = standIn->itemLayer())
        layer->takeChildFromBack(place);
    delete standIn;
}

void FPSPlot::deleteItemPlaces(std::vector<QCPLayerable *> &places)
{
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    std::vector<ItemLayer *> layers;
    for (QCPLayerable *place : places)
        if (ItemLayer *layer = static_cast<ItemPlace *>(place)->itemLayer())
            layers.push_back(layer);
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    for (ItemLayer *layer : layers)
        layer->removeChildren(places);
    for (QCPLayerable *place : places)
        delete static_cast<ItemPlace *>(place);
    places.clear();
}

FPSPlot::NewItemLists::NewItemLists(FPSPlot &surface, QCPLayer *layer)
    : m_surface(surface)
    , m_currentLayer(surface.mCurrentLayer)
    , m_layer(layer)
{
    // A new item registers itself with the chart and goes to the chart's current layer.
    m_items.swap(surface.mItems);
    if (m_layer)
        surface.mCurrentLayer = m_layer;
    if (auto *own = dynamic_cast<ItemLayer *>(m_layer))
        own->setChildrenAside(m_children);
}

FPSPlot::NewItemLists::~NewItemLists()
{
    m_items.append(m_surface.mItems);
    m_surface.mItems.swap(m_items);
    m_surface.mCurrentLayer = m_currentLayer;
    if (auto *own = dynamic_cast<ItemLayer *>(m_layer))
        own->putChildrenBack(m_children);
}

} // namespace Zv::Plot
