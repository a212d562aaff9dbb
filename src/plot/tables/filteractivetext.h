#pragma once

#include <QString>

namespace Zv::Plot {

// "Filter active: <count> <noun> hidden", the singular in lower case for a count of 1, else the
// plural in lower case: (3, "Tag", "Tags") gives "Filter active: 3 tags hidden".
QString filterActiveText(unsigned count, const QString &singular, const QString &plural);

} // namespace Zv::Plot
