#pragma once

#include "plot/tables/dataviewtablebase.h"

#include <utility>

namespace Zv::Plot {

// A data view table with its proxy-model policy: every model change, through the view's
// setModel as through the policy's, runs the policy's change with its saving and restoring of
// the view state. GUI thread only.
template<typename Policy>
class DataViewTable : public DataViewTableBase, public Policy
{
public:
    template<typename... PolicyArguments>
    explicit DataViewTable(const DataViewTableContext &context, QWidget *parent,
                           PolicyArguments &&...policyArguments)
        : DataViewTableBase(context, parent)
        , Policy(std::forward<PolicyArguments>(policyArguments)...)
    { }

    ~DataViewTable() override
    {
        // The selection hooks of a table that is going away must not run any more, and the
        // view lets go of its model before the policy deletes any.
        ItemView<CopyableTableView>::disconnectSelectionModel();
        ItemView<CopyableTableView>::setViewModel(nullptr);
    }

    void setModel(QAbstractItemModel *model) override { Policy::setModel(model); }

    // The view side is the view's; the policy's names of the same operations are not used.
    using ItemView<CopyableTableView>::model;
    using ItemView<CopyableTableView>::selectionModel;
    using ItemView<CopyableTableView>::setSortingEnabled;
    using ItemView<CopyableTableView>::isSortingEnabled;
    using ItemView<CopyableTableView>::setSortIndicator;
    using ItemView<CopyableTableView>::sortIndicator;
    using Policy::clearSelection;
};

} // namespace Zv::Plot
