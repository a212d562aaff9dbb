/*
 * Joins the tag table, its filter bar and a warning line into one panel. The table's filter
 * signals keep the bar up to date, and the rows it reports as filtered out drive the warning line
 * before they are passed on. Focus is tracked separately for table and bar and combined for the
 * title.
 */
#include "plot/dataview/tagdisplay.h"

#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/displaylabel.h"
#include "plot/data/sortfilterproxymodel.h"
#include "plot/tables/filteractivetext.h"
#include "plot/tables/setfilterdialog.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/tagtablefilterwidget.h"

#include <QDialog>
#include <QGridLayout>
#include <QPointer>

namespace Zv::Plot {

TagDisplay::TagDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Tags"), parent)
{
    m_table = new TagTable(context, this);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_table, &DataViewTableBase::focusChanged, this, &TagDisplay::onTableFocusChanged);
    connect(m_table, &DataViewTableBase::currentDataSetChanged, this,
            &TagDisplay::currentDataSetChanged);
    connect(m_table, &TagTable::tagSelectionChanged, this, &TagDisplay::tagSelectionChanged);
    connect(m_table, &TagTable::plotRequested, this, &TagDisplay::plotRequested);
    connect(m_table, &TagTable::filteredSourceRowsUpdated, this,
            &TagDisplay::handleFilteredSourceRowsUpdated);
    connect(m_table, &DataViewTableBase::sectionResized, this, &TagDisplay::sectionResized);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &TagDisplay::onCustomContextMenuRequested);
    // The warning line and the filter bar exist before the panel returns to the event loop, and
    // the slots that use them rely on both pointers being set.
    m_filterLabel = createWarningLabel(*this);
    m_filterBar = new TagTableFilterWidget(m_table, this);
    connect(m_filterBar, &TagTableFilterWidget::focusChanged, this,
            &TagDisplay::onFilterFocusChanged);
    connect(m_table, &TagTable::filterRegExpChanged, m_filterBar,
            &TagTableFilterWidget::setFilterRegExp);
    connect(m_table, &TagTable::filterKeyColumnChanged, m_filterBar,
            &TagTableFilterWidget::setFilterKeyColumn);
    connect(m_filterBar, &TagTableFilterWidget::editFilterRequest, this,
            &TagDisplay::onEditFilterRequest);
    connect(m_table, &TagTable::filterEnabledChanged, m_filterBar,
            &TagTableFilterWidget::setFilterEnabled);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    layout->addWidget(m_filterLabel, 1, 0);
    layout->addWidget(m_table, 2, 0);
    layout->addWidget(m_filterBar, 3, 0);
}

TagDisplay::~TagDisplay()
{
    // The bar was built on the table, so it is deleted before the table. All three are deleted
    // while the panel is still a complete TagDisplay.
    delete m_filterBar;
    delete m_filterLabel;
    delete m_table;
}

std::unique_ptr<QDialog> TagDisplay::createFilterDialog(QWidget *parent, const QString &title)
{
    return m_table->createSetFilterDialog(parent, title);
}

void TagDisplay::setCurrentDataSet(TagDataSet *dataSet)
{
    // Hiding comes first: if the table reports filtered rows while it takes the dataset, the slot
    // can show the line again, and hiding it afterwards would undo that.
    m_filterLabel->hide();
    m_table->setCurrentDataSet(dataSet);
    // The filter model is read only after the table has received the new dataset.
    m_filterBar->fillColumnCombo(dataSet ? m_table->proxyModel() : nullptr);
}

void TagDisplay::setTagSelection(SourceSelection selection)
{
    m_table->setTagSelection(selection);
}

void TagDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    // Without the two flags, focus arriving at the panel would be pulled out of the filter bar and
    // into the table.
    if (hasFocus && !m_filterFocused && !m_tableFocused)
        m_table->setFocus();
}

void TagDisplay::onTableFocusChanged(bool focused)
{
    m_tableFocused = focused;
    updateFocusState();
}

void TagDisplay::onFilterFocusChanged(bool focused)
{
    m_filterFocused = focused;
    updateFocusState();
}

void TagDisplay::updateFocusState()
{
    // When focus moves from the table to the bar, one flag clears and the other sets. Whichever
    // report comes first, the title ends up focused, because one set flag is enough. This goes
    // around onFocusChanged, which would move the focus itself.
    const bool focused = m_tableFocused || m_filterFocused;
    setFocusFlag(focused);
    titleLabel()->setFocus(focused);
}

void TagDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

void TagDisplay::handleFilteredSourceRowsUpdated(QVector<int> rowsFilteredOut)
{
    // An empty list hides the line. With 3 rows filtered out it is shown, and 3 is the count given
    // to the text.
    m_filterLabel->setVisible(!rowsFilteredOut.isEmpty());
    m_filterLabel->setFocus(titleLabel()->isFocused());
    m_filterLabel->setText(filterActiveText(unsigned(rowsFilteredOut.size()), QStringLiteral("Tag"),
                                            QStringLiteral("Tags")));
    emit filteredSourceRowsUpdated(rowsFilteredOut);
}

void TagDisplay::onEditFilterRequest()
{
    std::unique_ptr<QDialog> dialog = createFilterDialog(this, QStringLiteral("Edit Filter"));
    if (!dialog)
        return;
    // The dialog is a child of the panel: should the panel go while the dialog runs, the dialog
    // goes with it and must not be deleted a second time.
    const QPointer<QDialog> alive = dialog.get();
    // exec runs a nested event loop, in which the panel itself can be destroyed. After it returns,
    // only local variables are used.
    dialog->exec();
    // A null QPointer means the dialog is already deleted; release then drops the stale pointer so
    // that the unique_ptr doesn't delete it again. Otherwise the unique_ptr deletes the dialog on
    // return.
    if (!alive)
        dialog.release();
}

} // namespace Zv::Plot

#include "moc_tagdisplay.cpp"
