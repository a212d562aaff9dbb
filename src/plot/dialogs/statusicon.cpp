/*
 * Sets a label's pixmap, width and visibility together, so a hidden icon leaves an empty pixmap
 * and zero width behind.
 */
#include "plot/dialogs/statusicon.h"

#include <QIcon>
#include <QLabel>

namespace Zv::Plot {

namespace {
constexpr int statusIconSize = 20;
}

void showStatusIcon(QLabel *label, const QIcon &icon, bool shown)
{
    label->setPixmap(shown ? icon.pixmap(statusIconSize, statusIconSize) : QPixmap());
    label->setFixedWidth(shown ? statusIconSize : 0);
    label->setVisible(shown);
}

} // namespace Zv::Plot
