/*
 * Shows a colour by painting it behind a flat button and offers two menu entries that only ask for
 * a change. An entry emits a request signal and leaves the stored colour alone; the owner answers
 * by calling setColor. From there the stored colour drives both the button's text colour and the
 * fill drawn in paintEvent.
 */
#include "plot/tables/axisidaxiscolorwidget.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace Zv::Plot {

namespace {

// setStyleSheet replaces the whole sheet of the button, so setColor has to append this rule again
// or the menu arrow would come back.
const QString noMenuIndicator = QStringLiteral("QToolButton::menu-indicator { image: none; }");

struct ColorEntryTexts
{
    const char *setText;
    const char *setTip;
    const char *resetText;
    const char *resetTip;
};

constexpr ColorEntryTexts axisColorEntries = {
        "Set &Axis Color", "Set the color of the selected axes", "Reset Axis &Color",
        "Reset the color of the selected axes to default"};
constexpr ColorEntryTexts gridColorEntries = {
        "Set &Grid Color", "Set the color of the grid of the selected axes", "Reset Grid &Color",
        "Reset the color of the grid of the selected axes to default"};

} // namespace

AxisIDAxisColorWidget::AxisIDAxisColorWidget(QWidget *parent, const QString &text,
                                             const QColor &initial, bool forAxisColor)
    : QFrame(parent)
{
    m_menu = new QMenu(this);
    const ColorEntryTexts &texts = forAxisColor ? axisColorEntries : gridColorEntries;
    QAction *set = m_menu->addAction(QString::fromLatin1(texts.setText));
    set->setStatusTip(QString::fromLatin1(texts.setTip));
    connect(set, &QAction::triggered, this, &AxisIDAxisColorWidget::colorChangeRequested);
    QAction *reset = m_menu->addAction(QString::fromLatin1(texts.resetText));
    reset->setStatusTip(QString::fromLatin1(texts.resetTip));
    connect(reset, &QAction::triggered, this, &AxisIDAxisColorWidget::colorResetRequested);

    m_button = new QToolButton(this);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setStyleSheet(noMenuIndicator);
    m_button->setAutoRaise(true);
    // The button must not fill its own background, or it would cover the colour painted by the
    // frame.
    m_button->setAutoFillBackground(false);
    m_button->setText(text);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setMenu(m_menu);

    auto *layout = new QHBoxLayout(this);
    // The one pixel margin matches the inset of the rectangle in paintEvent, so the colour sits
    // behind the button.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // An invalid colour equals the default m_color and skips setColor, which would read it as
    // brightness 0 and turn the text white.
    if (initial != m_color)
        setColor(initial);
}

AxisIDAxisColorWidget::~AxisIDAxisColorWidget() = default;

QColor AxisIDAxisColorWidget::textColorOn(const QColor &color)
{
    // The weights add up to 1, so the result lies between 0 and 255. Pure red gives about 54 and
    // white text, pure green about 182 and black text.
    const double brightness = 0.2126 * color.red() + 0.7152 * color.green() + 0.0722 * color.blue();
    return brightness < 140.0 ? QColor(Qt::white) : QColor(Qt::black);
}

void AxisIDAxisColorWidget::setColor(const QColor &color)
{
    m_color = color;
    const QColor text = textColorOn(color);
    m_button->setStyleSheet(QStringLiteral("QToolButton { color: rgb(%1,%2,%3); } %4")
                                    .arg(text.red())
                                    .arg(text.green())
                                    .arg(text.blue())
                                    .arg(noMenuIndicator));
    // The style sheet covers just the button; the frame's fill needs a repaint of its own.
    update();
}

void AxisIDAxisColorWidget::onSetColorClicked()
{
    emit colorChangeRequested();
}

void AxisIDAxisColorWidget::onResetColorClicked()
{
    emit colorResetRequested();
}

void AxisIDAxisColorWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!m_color.isValid())
        return;
    // Qt paints a parent before its children, so the button's text lands on top of this fill.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace Zv::Plot

#include "moc_axisidaxiscolorwidget.cpp"
