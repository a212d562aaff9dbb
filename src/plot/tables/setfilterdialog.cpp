#include "plot/tables/setfilterdialog.h"

#include "plot/data/sortfilterproxymodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

const QRegExp::PatternSyntax syntaxes[] = {QRegExp::Wildcard, QRegExp::RegExp,
                                           QRegExp::FixedString};

} // namespace

SetFilterDialog::SetFilterDialog(SortFilterProxyModel &model, const QString &title,
                                 QWidget *parent)
    : QDialog(parent)
    , m_model(model)
{
    setWindowTitle(title);
    setModal(true);
    m_pattern = new QLineEdit(model.filterExpression().pattern(), this);
    m_syntax = new QComboBox(this);
    m_syntax->addItems({QStringLiteral("Wildcard"), QStringLiteral("RegEx"),
                        QStringLiteral("FixedString")});
    for (int i = 0; i < 3; ++i)
        if (syntaxes[i] == model.filterExpression().patternSyntax())
            m_syntax->setCurrentIndex(i);
    m_column = new QComboBox(this);
    m_column->addItem(QStringLiteral("All Columns"));
    for (int c = 0; c < model.columnCount(); ++c)
        m_column->addItem(model.headerData(c, Qt::Horizontal).toString());
    m_column->setCurrentIndex(qBound(0, model.filterKeyColumn() + 1, m_column->count() - 1));
    m_enabled = new QCheckBox(QStringLiteral("Enabled"), this);
    m_enabled->setChecked(model.isFilterEnabled());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Pattern"), m_pattern);
    form->addRow(QStringLiteral("Syntax"), m_syntax);
    form->addRow(QStringLiteral("Column"), m_column);
    form->addRow(QString(), m_enabled);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

SetFilterDialog::~SetFilterDialog() = default;

void SetFilterDialog::accept()
{
    const QRegExp expression(m_pattern->text(), Qt::CaseInsensitive,
                             syntaxes[qBound(0, m_syntax->currentIndex(), 2)]);
    m_model.setFilter(m_enabled->isChecked(), expression, m_column->currentIndex() - 1);
    QDialog::accept();
}

} // namespace Zv::Plot
