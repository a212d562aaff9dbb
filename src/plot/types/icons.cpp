#include "plot/types/icons.h"

#include <QIcon>

namespace Zv::Plot::Icons {

const QIcon &csvIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-csv-32.png"));
    return icon;
}

const QIcon &errorIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-error-32.png"));
    return icon;
}

const QIcon &okIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-ok-32.png"));
    return icon;
}

const QIcon &speedIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-speed-32.png"));
    return icon;
}

const QIcon &colorWheelIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-color-wheel-30.png"));
    return icon;
}

const QIcon &deleteIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-delete-30.png"));
    return icon;
}

const QIcon &binaryFileIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-binary-file-32.png"));
    return icon;
}

const QIcon &textFileIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-txt-32.png"));
    return icon;
}

} // namespace Zv::Plot::Icons
