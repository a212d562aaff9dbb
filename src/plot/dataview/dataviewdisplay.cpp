/*
 * Gives a data view panel its raised frame, its title label and the focused and current states the
 * label shows. Both focus handlers run the Qt handling first and then the virtual onFocusChanged,
 * which stores the state, passes it to the label and emits the signal. The minimum size is worked
 * out from the label and the layout, so it changes once a layout is installed.
 */
#include "plot/dataview/dataviewdisplay.h"

#include "plot/dataview/displaylabel.h"

#include <algorithm>

#include <QDialog>
#include <QFocusEvent>
#include <QLayout>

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

QSize DataViewDisplay::minimumSizeHint() const
{
    const QSize laidOut = QFrame::minimumSizeHint();
    const QLayout *grid = layout();
    if (!grid)
        return laidOut;
    // The title, and below it room for about two lines of the table, which scrolls: the
    // splitters then let side panels give way well before a window is too small for them.
    const QMargins margins = grid->contentsMargins();
    const int frame = 2 * frameWidth();
    const QSize title = m_titleLabel->minimumSizeHint();
    // With a title hint of 80x20, margins of 4, spacing 6, a frame of 1 and a font height of 15,
    // this gives 90x66. A grid whose two spacings differ reports -1, which counts as 0.
    const QSize compact(title.width() + margins.left() + margins.right() + frame,
                        title.height() + std::max(grid->spacing(), 0) + 2 * fontMetrics().height()
                                + margins.top() + margins.bottom() + frame);
    // Takes the smaller value in each dimension, so a panel with little content never asks for
    // more than its layout does.
    return compact.boundedTo(laidOut);
}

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
