#include "plot/dataview/dataviewdisplay.h"

#include "plot/dataview/displaylabel.h"

#include <QDialog>
#include <QFocusEvent>

namespace Zv::Plot {

DataViewDisplay::DataViewDisplay(const QString &title, QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_titleLabel = new DisplayLabel(title, this);
}

DataViewDisplay::~DataViewDisplay() = default;

void DataViewDisplay::setIsCurrent(bool current)
{
    if (current != m_current)
        m_current = current;
    m_titleLabel->setIsCurrent(current);
}

std::unique_ptr<QDialog> DataViewDisplay::createFilterDialog(QWidget *parent, const QString &title)
{
    Q_UNUSED(parent)
    Q_UNUSED(title)
    return nullptr;
}

void DataViewDisplay::onFocusChanged(bool focused)
{
    m_focused = focused;
    m_titleLabel->setFocus(focused);
    emit focusChanged(focused);
}

void DataViewDisplay::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    onFocusChanged(event->type() == QEvent::FocusIn);
}

void DataViewDisplay::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    onFocusChanged(event->type() == QEvent::FocusIn);
}

void DataViewDisplay::passFocusTo(QWidget *table, bool focused)
{
    if (focused && table && !table->hasFocus())
        table->setFocus();
}

QPoint DataViewDisplay::globalPoint(const QPoint &local) const
{
    return mapToGlobal(local);
}

} // namespace Zv::Plot

#include "moc_dataviewdisplay.cpp"
