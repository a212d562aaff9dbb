/*
 * Shows centred text in a sunken frame whose colours follow two flags, focused and current.
 * Setters store their value and call updateLook, which derives both colours from the stored state.
 * The flag setters emit their signal last, so receivers find the new look in place.
 */
#include "plot/dataview/displaylabel.h"

namespace Zv::Plot {

DisplayLabel::DisplayLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setMidLineWidth(1);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor::fromRgba(plainRgb));
    setPalette(look);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignHCenter);
}

void DisplayLabel::setFocusColor(const QColor &color)
{
    if (color != m_focusColor)
        m_focusColor = color;
    updateLook();
}

void DisplayLabel::setFocusTextColor(const QColor &color)
{
    if (color != m_focusTextColor)
        m_focusTextColor = color;
    updateLook();
}

// Focus wins over current, so a label with both flags shows the focus colours. Losing focus falls
// back to the current colour or the plain one.
void DisplayLabel::updateLook()
{
    QPalette look = palette();
    QColor background = QColor::fromRgba(plainRgb);
    if (m_focused)
        background = m_focusColor;
    else if (m_current)
        background = QColor::fromRgba(currentRgb);
    look.setColor(QPalette::Window, background);
    look.setColor(QPalette::WindowText, m_focused ? m_focusTextColor : QColor(Qt::black));
    setPalette(look);
}

// Changes only the look and the flag; keyboard focus does not move.
void DisplayLabel::setFocus(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    updateLook();
    emit focusChanged(focused);
}

void DisplayLabel::setIsCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    updateLook();
    emit isCurrentChanged(current);
}

} // namespace Zv::Plot

#include "moc_displaylabel.cpp"
