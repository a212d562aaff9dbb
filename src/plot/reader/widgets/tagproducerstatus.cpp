#include "plot/reader/widgets/tagproducerstatus.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace Zv::Plot {

TagProducerStatus::TagProducerStatus(QWidget *parent)
    : QWidget(parent)
{
    m_delayedCalls.schedule(0, this, &TagProducerStatus::buildLabels);
}

TagProducerStatus::~TagProducerStatus() = default;

QLabel *TagProducerStatus::label(int row, int column) const
{
    if (row < 0 || row >= m_labels.size() || column < 0 || column >= m_labels.at(row).size())
        return nullptr;
    return m_labels.at(row).at(column);
}

void TagProducerStatus::buildLabels()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_labels.resize(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        m_labels[row].resize(columnCount());
        for (int column = 0; column < columnCount(); ++column) {
            auto *cell = new QLabel(this);
            cell->setFont(fixed);
            cell->setFixedHeight(20);
            cell->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            cell->hide();
            grid->addWidget(cell, row, column, Qt::AlignRight);
            m_labels[row][column] = cell;
        }
    }
}

void TagProducerStatus::setIcon(QLabel *label, const QIcon &icon)
{
    if (label)
        label->setPixmap(icon.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off));
}

void TagProducerStatus::setToolTip(QLabel *label, const QString &text)
{
    if (label)
        label->setToolTip(text);
}

void TagProducerStatus::setText(QLabel *label, const QString &text)
{
    if (label)
        label->setText(text);
}

} // namespace Zv::Plot
