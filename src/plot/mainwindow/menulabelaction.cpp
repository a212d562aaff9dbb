/*
 * Keeps a caption and builds a new styled label from it on each createWidget call.
 */
#include "plot/mainwindow/menulabelaction.h"

#include "plot/mainwindow/menulabel.h"

#include <QPalette>

namespace Zv::Plot {

MenuLabelAction::MenuLabelAction(const QString &caption, QObject *parent)
    : QWidgetAction(parent)
    , m_caption(caption)
{ }

MenuLabelAction::~MenuLabelAction() = default;

QWidget *MenuLabelAction::createWidget(QWidget *parent)
{
    auto *label = new MenuLabel(m_caption, parent);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setMidLineWidth(1);
    // Works on a copy of the palette; the two colours take effect only through setPalette below.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x7A, 0xD9));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // A label leaves its background unpainted by default, so without this the blue would not show.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace Zv::Plot

#include "moc_menulabelaction.cpp"
