/*
 * Enables the partially checked state, which LinkCheckBoxGroup uses to mark followers.
 */
#include "plot/axes/linkcheckbox.h"

namespace Zv::Plot {

LinkCheckBox::LinkCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    setTristate(true);
}

LinkCheckBox::~LinkCheckBox() = default;

} // namespace Zv::Plot

#include "moc_linkcheckbox.cpp"
