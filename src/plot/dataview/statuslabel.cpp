/*
 * Shows a value or the "---" placeholder, and paints text that doesn't fit with an ellipsis.
 * shownText decides what fits, and paintEvent leaves the drawing to QLabel unless the text had to
 * be cut.
 */
#include "plot/dataview/statuslabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace Zv::Plot {

namespace {

const QString &invalidStatusText()
{
    static const QString text = QStringLiteral("---");
    return text;
}

} // namespace

StatusLabel::StatusLabel(QWidget *parent)
    : QLabel(invalidStatusText(), parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setScaledContents(true);
    // m_valid starts as false, so setValid(false) would return early; the constructor sets the
    // matching text and disabled state itself.
    setEnabled(false);
}

void StatusLabel::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    setEnabled(valid);
    if (!valid)
        setText(invalidStatusText());
}

void StatusLabel::setValueText(const QString &text)
{
    setText(text);
    setValid(true);
}

QSize StatusLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // If "0" is 7 pixels wide and the ellipsis 9, a 40 pixel text asks for 16 plus the frame, but
    // a 7 pixel text only for 7.
    const int least = metrics.horizontalAdvance(QLatin1Char('0')) + metrics.horizontalAdvance(QChar(0x2026));
    const int whole = metrics.horizontalAdvance(text());
    const int frame = width() - contentsRect().width() + 2 * margin();
    return QSize(std::min(whole, least) + frame, QLabel::minimumSizeHint().height());
}

QString StatusLabel::shownText() const
{
    const int room = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
}

void StatusLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    // The painter is created after the frame is drawn, because QFrame paints with its own painter
    // and a widget can have only one active at a time.
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}

} // namespace Zv::Plot

#include "moc_statuslabel.cpp"
