/*
 * Builds the notice from a count and a lower-cased noun; a count of 0 takes the plural.
 */
#include "plot/tables/filteractivetext.h"

namespace Zv::Plot {

QString filterActiveText(unsigned count, const QString &singular, const QString &plural)
{
    return QStringLiteral("Filter active: %1 %2 hidden")
            .arg(count)
            .arg((count == 1 ? singular : plural).toLower());
}

} // namespace Zv::Plot
