/*
 * Wraps Qt's integer prompt and shows the allowed range in its label.
 */
#include "base/util/widgets/askintvalue.h"

#include <QInputDialog>

namespace Zv::Base::Util {

bool askIntValue(int value, int minimum, int maximum, const QString &label, int &result,
                 QWidget *parent)
{
    bool accepted = false;
    const int entered = QInputDialog::getInt(
            parent, QStringLiteral("Enter Value"),
            QStringLiteral("%1 [%2,%3]:").arg(label).arg(minimum).arg(maximum), value, minimum,
            maximum, 1, &accepted);
    // A cancelled dialog returns the starting value, so only the flag tells the two outcomes
    // apart.
    if (accepted)
        result = entered;
    return accepted;
}

} // namespace Zv::Base::Util
