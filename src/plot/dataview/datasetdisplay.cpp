/*
 * Builds the panel that shows one dataset's samples in a table and warns when tags are filtered
 * out of it. The table drives the panel through its signals: a new current dataset is relayed as
 * it is, while a change of the hidden tags first updates the warning label and is then passed on.
 */
#include "plot/dataview/datasetdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/filteractivetext.h"

#include <QGridLayout>

namespace Zv::Plot {

DisplayLabel *createWarningLabel(DataViewDisplay &panel)
{
    auto *label = new DisplayLabel(QString(), &panel);
    label->hide();
    label->setFocusColor(QColor::fromRgba(DataSetDisplay::warningRgb));
    label->setFocusTextColor(Qt::white);
    label->setFocus(true);
    // The connection carries later changes only, so the label does not take over the title's
    // present state here; onHiddenTagsChanged does that.
    QObject::connect(panel.titleLabel(), &DisplayLabel::focusChanged, label,
                     QOverload<bool>::of(&DisplayLabel::setFocus));
    return label;
}

DataSetDisplay::DataSetDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Data"), parent)
{
    m_table = new DataSetTable(context, this);
    // onFocusChanged is virtual, so naming the base class's method here still runs this class's
    // override.
    connect(m_table, &DataViewTableBase::focusChanged, this, &DataViewDisplay::onFocusChanged);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_table, &DataViewTableBase::currentDataSetChanged, this,
            &DataSetDisplay::currentDataSetChanged);
    connect(m_table, &DataSetTable::hiddenTagsChanged, this, &DataSetDisplay::onHiddenTagsChanged);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &DataSetDisplay::onCustomContextMenuRequested);
    m_hiddenTagsLabel = createWarningLabel(*this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    // A hidden widget takes no room in a grid layout, so row 1 collapses while no tags are hidden.
    layout->addWidget(m_hiddenTagsLabel, 1, 0);
    layout->addWidget(m_table, 2, 0);
}

DataSetDisplay::~DataSetDisplay()
{
    delete m_hiddenTagsLabel;
    delete m_table;
}

void DataSetDisplay::setCurrentDataSet(TagDataSet *dataSet)
{
    m_table->setCurrentDataSet(dataSet);
}

void DataSetDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

void DataSetDisplay::onHiddenTagsChanged(SourceSelection hidden, SourceSelection shown)
{
    // The count is the table's total, not the size of the change in the arguments: with 2 tags
    // hidden and one more going, the text has to say 3. At 0 the label is hidden.
    const unsigned count = m_table->hiddenTagCount();
    m_hiddenTagsLabel->setVisible(count != 0);
    m_hiddenTagsLabel->setFocus(titleLabel()->isFocused());
    m_hiddenTagsLabel->setText(filterActiveText(count, QStringLiteral("Tag"), QStringLiteral("Tags")));
    emit hiddenTagsChanged(hidden, shown);
}

void DataSetDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    passFocusTo(m_table, hasFocus);
}

} // namespace Zv::Plot

#include "moc_datasetdisplay.cpp"
