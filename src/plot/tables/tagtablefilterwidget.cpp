#include "plot/tables/tagtablefilterwidget.h"

#include "plot/data/sortfilterproxymodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace Zv::Plot {

TagTableFilterWidget::TagTableFilterWidget(TagTable *table, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(table)
    m_pattern = new QLineEdit(this);
    m_pattern->setPlaceholderText(QStringLiteral("Filter"));
    m_pattern->setClearButtonEnabled(true);
    m_column = new QComboBox(this);
    m_enabled = new QCheckBox(QStringLiteral("On"), this);
    m_edit = new QToolButton(this);
    m_edit->setText(QStringLiteral("Edit..."));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pattern, 1);
    layout->addWidget(m_column);
    layout->addWidget(m_enabled);
    layout->addWidget(m_edit);
    for (QWidget *child : {static_cast<QWidget *>(m_pattern), static_cast<QWidget *>(m_column),
                           static_cast<QWidget *>(m_enabled), static_cast<QWidget *>(m_edit)})
        child->installEventFilter(this);

    connect(m_pattern, &QLineEdit::textEdited, this,
            [this](const QString &text) { applyFilter(!text.isEmpty()); });
    connect(m_column, QOverload<int>::of(&QComboBox::activated), this,
            [this] { applyFilter(m_enabled->isChecked()); });
    connect(m_enabled, &QCheckBox::clicked, this, [this](bool on) { applyFilter(on); });
    connect(m_edit, &QToolButton::clicked, this, &TagTableFilterWidget::editFilterRequest);
    fillColumnCombo(nullptr);
}

TagTableFilterWidget::~TagTableFilterWidget() = default;

void TagTableFilterWidget::fillColumnCombo(SortFilterProxyModel *model)
{
    m_model = model;
    for (QWidget *field : {static_cast<QWidget *>(m_pattern), static_cast<QWidget *>(m_column),
                           static_cast<QWidget *>(m_enabled), static_cast<QWidget *>(m_edit)})
        field->setEnabled(model != nullptr);
    const QSignalBlocker block(m_column);
    m_column->clear();
    m_column->addItem(QStringLiteral("All Columns"));
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c)
        m_column->addItem(model->headerData(c, Qt::Horizontal).toString());
    setFilterKeyColumn(model->filterKeyColumn());
    setFilterRegExp(model->filterExpression());
    setFilterEnabled(model->isFilterEnabled());
}

void TagTableFilterWidget::setFilterRegExp(QRegExp expression)
{
    if (m_pattern->text() != expression.pattern())
        m_pattern->setText(expression.pattern());
}

void TagTableFilterWidget::setFilterKeyColumn(int column)
{
    const QSignalBlocker block(m_column);
    m_column->setCurrentIndex(qBound(0, column + 1, m_column->count() - 1));
}

void TagTableFilterWidget::setFilterEnabled(bool enabled)
{
    const QSignalBlocker block(m_enabled);
    m_enabled->setChecked(enabled);
}

void TagTableFilterWidget::applyFilter(bool enabled)
{
    if (!m_model)
        return;
    QRegExp expression = m_model->filterExpression();
    expression.setPattern(m_pattern->text());
    if (expression.patternSyntax() == QRegExp::RegExp2)
        expression.setPatternSyntax(QRegExp::Wildcard);
    expression.setCaseSensitivity(Qt::CaseInsensitive);
    m_model->setFilter(enabled, expression, m_column->currentIndex() - 1);
}

bool TagTableFilterWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool focused = m_pattern->hasFocus() || m_column->hasFocus()
                || m_enabled->hasFocus() || m_edit->hasFocus();
        if (focused != m_hasFocus) {
            m_hasFocus = focused;
            emit focusChanged(focused);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Zv::Plot
