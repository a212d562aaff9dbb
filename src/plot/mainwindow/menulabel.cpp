/*
 * Hands the caption and parent to QLabel and adds nothing else.
 */
#include "plot/mainwindow/menulabel.h"

namespace Zv::Plot {

MenuLabel::MenuLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{ }

MenuLabel::~MenuLabel() = default;

} // namespace Zv::Plot

#include "moc_menulabel.cpp"
