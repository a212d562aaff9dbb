/*
 * Gives a copyable table view the interface through which a model policy drives it, covering the
 * model, selection, sorting and sections. Only the specialisation for CopyableTableView is defined
 * here. It stays abstract: a derived class supplies setModel and reaches the view itself through
 * setViewModel.
 */
#pragma once

#include "plot/tables/copyabletableview.h"
#include "plot/tables/itemviewbase.h"

#include <QMetaObject>

#include <map>

namespace Zv::Plot {

// Declared without a body, so using it with a view type that has no specialisation does not
// compile.
template<typename View>
class ItemView;


// The view side of ItemViewBase on a copyable table view. Every model change goes through the
// policy that a derived class adds, so setModel is abstract here. GUI thread only.
template<>
class ItemView<CopyableTableView> : public CopyableTableView, public virtual ItemViewBase
{
public:
    explicit ItemView(System *system, QWidget *parent = nullptr);
    ~ItemView() override;

    // Pure virtual again although the table view implements it, so that no concrete class can
    // leave out the policy's step.
    void setModel(QAbstractItemModel *model) override = 0;

    QAbstractItemModel *model() const override;
    QItemSelectionModel *selectionModel() const override;
    // Sets the model on the view alone, without going through setModel.
    void setViewModel(QAbstractItemModel *model) override;
    void connectSelectionModel() override;
    void disconnectSelectionModel() override;
    void setSortingEnabled(bool enabled) override;
    void setSortIndicator(Qt::Orientation orientation, const SortIndicator &indicator) override;
    bool isSortingEnabled() const override;
    SortIndicator sortIndicator(Qt::Orientation orientation) const override;
    SectionOrder sectionOrder(Qt::Orientation orientation) const override;
    void setSectionOrder(Qt::Orientation orientation, const SectionOrder &order) override;
    bool sectionsMovable(Qt::Orientation orientation) const override;
    void setSectionsMovable(Qt::Orientation orientation, bool movable) override;
    QList<int> sectionSizes(Qt::Orientation orientation) const override;
    void setSectionSizes(Qt::Orientation orientation, const QList<int> &sizes) override;
    bool sectionSizesRestored(Qt::Orientation orientation) const override;
    void setSectionSizesRestored(Qt::Orientation orientation, bool restored) override;

private:
    QHeaderView *header(Qt::Orientation orientation) const;

    std::map<Qt::Orientation, bool> m_sectionSizesRestored;
    // The handles let disconnectSelectionModel cut just these two connections and leave others on
    // the selection model alone.
    QMetaObject::Connection m_currentRowConnection;
    QMetaObject::Connection m_selectionConnection;
};

} // namespace Zv::Plot
