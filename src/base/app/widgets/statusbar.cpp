/*
 * Passes the parent to QStatusBar and adds no behaviour.
 */
#include "base/app/widgets/statusbar.h"

namespace Zv::Base::App {

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{ }

} // namespace Zv::Base::App

#include "moc_statusbar.cpp"
