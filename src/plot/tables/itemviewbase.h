#pragma once

#include "base/util/instance.h"

#include <QList>
#include <QModelIndex>

#include <map>
#include <memory>

class QAbstractItemModel;
class QItemSelection;
class QItemSelectionModel;
class QString;
class QWidget;

namespace Zv::Plot {

class SetFilterDialog;

// The section and direction of a header's sort indicator.
struct SortIndicator
{
    int section = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
};

// A header's section order: logical index to visual index and back, for every section whose
// visual index is not negative.
struct SectionOrder
{
    std::map<int, int> logicalToVisual;
    std::map<int, int> visualToLogical;
};

// What a table view and its proxy-model policy know of each other. The view side (model,
// selection model, sort state, header sections) is implemented by ItemView, the policy side
// (the two view notifications and the filter dialog) by the policy; both share this base.
// Orientations other than Qt::Horizontal and Qt::Vertical make the header operations do
// nothing or yield empty values. GUI thread only.
class ItemViewBase : public Base::Util::InstanceOf<ItemViewBase>
{
public:
    virtual ~ItemViewBase();

    virtual QAbstractItemModel *model() const = 0;
    virtual QItemSelectionModel *selectionModel() const = 0;
    virtual void setViewModel(QAbstractItemModel *model) = 0;
    virtual void connectSelectionModel() = 0;
    virtual void disconnectSelectionModel() = 0;
    virtual void onViewCurrentRowChanged(const QModelIndex &current, const QModelIndex &previous) = 0;
    virtual void onViewSelectionChanged(const QItemSelection &selected,
                                        const QItemSelection &deselected) = 0;
    virtual void setSortingEnabled(bool enabled) = 0;
    virtual void setSortIndicator(Qt::Orientation orientation, const SortIndicator &indicator) = 0;
    virtual bool isSortingEnabled() const = 0;
    virtual SortIndicator sortIndicator(Qt::Orientation orientation) const = 0;
    virtual SectionOrder sectionOrder(Qt::Orientation orientation) const = 0;
    virtual void setSectionOrder(Qt::Orientation orientation, const SectionOrder &order) = 0;
    virtual bool sectionsMovable(Qt::Orientation orientation) const = 0;
    virtual void setSectionsMovable(Qt::Orientation orientation, bool movable) = 0;
    virtual QList<int> sectionSizes(Qt::Orientation orientation) const = 0;
    virtual void setSectionSizes(Qt::Orientation orientation, const QList<int> &sizes) = 0;
    virtual bool sectionSizesRestored(Qt::Orientation orientation) const = 0;
    virtual void setSectionSizesRestored(Qt::Orientation orientation, bool restored) = 0;
    virtual std::unique_ptr<SetFilterDialog> createSetFilterDialog(QWidget *parent,
                                                                   const QString &text) = 0;
};

} // namespace Zv::Plot
