/*
 * Hands out the program's icons as references to function-local statics, one per function. The
 * first call of a function builds its QIcon from a path in Qt's resource system, and later calls
 * return that same object. Building is delayed to the first call because a QIcon at namespace
 * scope would be constructed before main() has created the GUI application that icons depend on.
 */
#include "plot/types/icons.h"

#include <QIcon>

namespace Zv::Plot::Icons {

const QIcon &csvIcon()
{
    // QIcon reports no error for a path that is not in the resources; the icon merely paints
    // nothing, so a mistyped path shows up only on screen.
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
    // This file and the one of deleteIcon() end in 30, the others in 32, so the suffix cannot be
    // filled in by rule.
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
    // The resource is called "txt", unlike the function, so a search for the function's name does
    // not find the image.
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-txt-32.png"));
    return icon;
}

const QIcon &sigmaIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-sigma-32.png"));
    return icon;
}

const QIcon &triangleIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-triangle-32.png"));
    return icon;
}

const QIcon &tagsIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-tags-32.png"));
    return icon;
}

const QIcon &scheduleIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-schedule-32.png"));
    return icon;
}

const QIcon &lineChartIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-line-chart-32.png"));
    return icon;
}

const QIcon &processIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-process-32.png"));
    return icon;
}

const QIcon &weightIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-weight-32.png"));
    return icon;
}

const QIcon &openDocumentIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-open-document-32.png"));
    return icon;
}

const QIcon &settingsIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-settings-32.png"));
    return icon;
}

const QIcon &exportIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-export-32.png"));
    return icon;
}

const QIcon &eyeIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-eye-32.png"));
    return icon;
}

const QIcon &hideIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-hide-32.png"));
    return icon;
}

const QIcon &lightOffIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-light-off-32.png"));
    return icon;
}

const QIcon &lightOnIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-light-on-32.png"));
    return icon;
}

const QIcon &infoIcon()
{
    // A further icon needs the same three parts: a declaration in icons.h, a static like this one,
    // and the image under the ":/images" resource prefix.
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-info-32.png"));
    return icon;
}

} // namespace Zv::Plot::Icons
