#pragma once

#include "base/util/instance.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class QCPAbstractItem;
class QCPLayer;
class QCPLayerable;
class QMouseEvent;

namespace Zv::Plot {

class FPSPlot;
class Plottable;

// One visualisation of a statistic on the plot (a value line, a delta arrow, ...): owns the
// chart items that draw it once it is attached to a plottable. Attaching creates them on the
// plottable's plot, detaching deletes them through the plot. While clickable and attached it
// follows the plot's item clicks: a click on one of its own chart items lifts the item (and the
// clicked object) above the other statistic items and reports clicked.
//
// Created without parent and detached; owned by the plottable's statistic item manager or by
// a compound item. GUI thread only.
class PlottableStatisticItem : public QObject, public Base::Util::InstanceOf<PlottableStatisticItem>
{
    Q_OBJECT

public:
    PlottableStatisticItem();
    ~PlottableStatisticItem() override;

    PlottableStatisticItem(const PlottableStatisticItem &) = delete;
    PlottableStatisticItem &operator=(const PlottableStatisticItem &) = delete;

    Plottable *plottable() const { return m_plottable; }
    bool isClickable() const { return m_clickable; }

    // Creates the chart items on the plottable's plot (removing them from a former plottable
    // first), follows its clicks while clickable and makes the items unselectable.
    void attachToPlottable(Plottable &plottable);
    // Removes the chart items from the plot; nothing when detached.
    void detachFromPlottable();

    // Moves one chart object to the top of the plot's "items" layer.
    virtual void bringItemToFront(QCPLayerable *layerable);
    virtual void setLayer(QCPLayer *layer) = 0;
    virtual void setSelectable(bool selectable) = 0;
    virtual void setColor(const QColor &color) = 0;
    virtual void setVisible(bool visible) = 0;
    // Whether the chart item is one of this item's own.
    virtual bool ownsItem(const QCPAbstractItem *item) const;
    // Stores the flag; an item that stops being clickable no longer follows clicks.
    virtual void setClickable(bool clickable);

signals:
    void clicked(Zv::Plot::PlottableStatisticItem &item);
    void aboutToBeBroughtToFront(Zv::Plot::PlottableStatisticItem &item);
    void redrawRequested();

public slots:
    // Lifts every chart item of this item above the other statistic items.
    void bringToFront();
    void onItemClicked(QCPAbstractItem *item, QMouseEvent *event);

protected:
    virtual void addToPlot(Plottable &plottable) = 0;
    // Removes the chart items through their own plot; must not use the plottable, which may be
    // in its destructor.
    virtual void removeFromPlot(Plottable &plottable) = 0;

    // The drawing surface of the attached plottable; null when detached.
    FPSPlot *surface() const;

private:
    void connectClicks(FPSPlot &surface);
    void disconnectClicks();

    // Raw: the plottable owns (through its item manager) every item attached to it, and while it
    // is being destroyed a guarded pointer would already read null.
    Plottable *m_plottable = nullptr;
    QPointer<FPSPlot> m_clickSurface;
    bool m_clickable = true;
};

} // namespace Zv::Plot
