/*
 * Extends a QTextEdit with a focus signal and blue page guides painted over the text. Both scroll
 * bars are wired to slots that repaint the viewport, and each paint event lets the base class draw
 * first, then adds the guides if they are switched on. The guides are computed afresh from the
 * document's page size in every paint.
 */
#include "plot/richtext/texteditwidget.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace Zv::Plot {

TextEditWidget::TextEditWidget(QWidget *parent)
    : QTextEdit(parent)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TextEditWidget::onVerticalScroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TextEditWidget::onHorizontalScroll);
}

void TextEditWidget::setShowPageBoundaries(bool on)
{
    if (on == m_showPageBoundaries)
        return;
    m_showPageBoundaries = on;
    viewport()->update();
}

void TextEditWidget::onVerticalScroll()
{
    // Scrolling can shift pixels already on screen, so the whole viewport is redrawn to put the
    // guides where the new scroll value needs them.
    viewport()->update();
}

void TextEditWidget::onHorizontalScroll()
{
    viewport()->update();
}

void TextEditWidget::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    emit focusReceived();
}

void TextEditWidget::paintEvent(QPaintEvent *event)
{
    // The base class draws first; in the other order the text would be painted over the guides.
    QTextEdit::paintEvent(event);
    if (m_showPageBoundaries)
        paintPageBoundaries();
}

void TextEditWidget::paintPageBoundaries()
{
    const QSizeF pageSize = document()->pageSize();
    const double pageWidth = pageSize.width();
    const double pageHeight = pageSize.height();
    const int viewWidth = viewport()->width();
    const int viewHeight = viewport()->height();
    const int scrolled = verticalScrollBar()->value();
    const int pageStep = verticalScrollBar()->pageStep();
    // Without a positive page size and page step the break loop below would never end.
    if (!(pageWidth > 0.0) || !(pageHeight > 0.0) || pageStep <= 0)
        return;

    QPainter painter(viewport());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    const int right = static_cast<int>(pageWidth);
    painter.drawRect(right, 0, viewWidth - right, viewHeight);
    painter.setPen(Qt::blue);
    painter.drawLine(right, 0, right, viewHeight - 1);

    const double lastPageEnd = document()->pageCount() * pageHeight;
    // First page break in viewport coordinates: with page height 1000, view height and page step
    // 400 and scroll value 700, y is 300, and the next break at 1300 ends the loop.
    double y = pageHeight - (static_cast<double>(viewHeight) / pageStep) * scrolled;
    while (y < viewHeight) {
        painter.setPen(Qt::blue);
        painter.drawLine(0, static_cast<int>(y), static_cast<int>(pageWidth - 1),
                         static_cast<int>(y));
        if (y >= lastPageEnd) {
            painter.setPen(Qt::lightGray);
            painter.setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
            painter.drawRect(0, static_cast<int>(y + 1), viewWidth - 1, viewHeight - 1);
        }
        y += pageHeight;
    }
}

} // namespace Zv::Plot

#include "moc_texteditwidget.cpp"
