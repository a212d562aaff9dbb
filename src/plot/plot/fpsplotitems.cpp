#include "plot/plot/fpsplot.h"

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
    return insertLayerAbove(new QCPLayer(this, name), below);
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
