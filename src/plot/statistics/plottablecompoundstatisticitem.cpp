/*
 * Passes calls down to the children and their signals back up. Each child attaches itself and
 * follows the plot's clicks on its own; the compound overrides no ownsItem(), so it learns of a
 * click only through the signals connected in addChild(). A clicked child first announces its
 * lift, which raises the whole compound, and reports the click afterwards.
 */
#include "plot/statistics/plottablecompoundstatisticitem.h"

namespace Zv::Plot {

PlottableCompoundStatisticItem::PlottableCompoundStatisticItem() = default;

PlottableCompoundStatisticItem::~PlottableCompoundStatisticItem() = default;

void PlottableCompoundStatisticItem::addChild(std::unique_ptr<PlottableStatisticItem> child)
{
    if (!child)
        return;
    if (isClickable()) {
        connect(child.get(), &PlottableStatisticItem::clicked, this,
                &PlottableCompoundStatisticItem::onChildClicked);
        connect(child.get(), &PlottableStatisticItem::redrawRequested, this,
                &PlottableStatisticItem::redrawRequested);
        // The child emits this before it lifts itself, so its siblings go up first and the clicked
        // child still ends on top of them.
        connect(child.get(), &PlottableStatisticItem::aboutToBeBroughtToFront, this,
                &PlottableCompoundStatisticItem::onChildAboutToBeBroughtToFront);
    }
    m_children.push_back(std::move(child));
}

std::vector<PlottableStatisticItem *> PlottableCompoundStatisticItem::children() const
{
    std::vector<PlottableStatisticItem *> result;
    for (const auto &child : m_children)
        result.push_back(child.get());
    return result;
}

void PlottableCompoundStatisticItem::addToPlot(Plottable &plottable)
{
    // The full attach, not just addToPlot(): each child must know its plottable to find the
    // surface, connect its clicks and later detach.
    for (auto &child : m_children)
        child->attachToPlottable(plottable);
}

void PlottableCompoundStatisticItem::removeFromPlot(Plottable &plottable)
{
    Q_UNUSED(plottable)
    for (auto &child : m_children)
        child->detachFromPlottable();
}

void PlottableCompoundStatisticItem::setLayer(QCPLayer *layer)
{
    for (auto &child : m_children)
        child->setLayer(layer);
}

void PlottableCompoundStatisticItem::setSelectable(bool selectable)
{
    for (auto &child : m_children)
        child->setSelectable(selectable);
}

void PlottableCompoundStatisticItem::setColor(const QColor &color)
{
    for (auto &child : m_children)
        child->setColor(color);
}

void PlottableCompoundStatisticItem::setVisible(bool visible)
{
    for (auto &child : m_children)
        child->setVisible(visible);
}

void PlottableCompoundStatisticItem::setClickable(bool clickable)
{
    PlottableStatisticItem::setClickable(clickable);
    if (clickable)
        return;
    for (auto &child : m_children) {
        // Drops every link from the child to the compound at once, the forwarding of redraw
        // requests included.
        disconnect(child.get(), nullptr, this, nullptr);
        child->setClickable(false);
    }
}

void PlottableCompoundStatisticItem::onChildClicked(PlottableStatisticItem &child)
{
    // Listeners get the compound as the clicked item; which child was hit is not passed on.
    Q_UNUSED(child)
    emit clicked(*this);
}

void PlottableCompoundStatisticItem::onChildAboutToBeBroughtToFront(PlottableStatisticItem &child)
{
    Q_UNUSED(child)
    bringToFront();
}

} // namespace Zv::Plot

#include "moc_plottablecompoundstatisticitem.cpp"
