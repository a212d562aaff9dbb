#pragma once

#include <QString>
#include <QStringList>

namespace Zv::Plot {

// The program-wide display formats: 0 data-source names ("%n" tag name, "%d" dataset index,
// "%t" tag index), 1 time-source names ("%d"), 2 plot names ("%h", "%v", "%g"), then nine
// QDateTime formats: 3 full multi-line, 4 full single-line, 5 to 11 variable length from the
// year down to the milliseconds. Created with the built-in defaults on first use.
QStringList &displayFormats();

// Entry 0 with "%n", "%d" and "%t" replaced in this order: "TAG01 [1.4]" by default.
QString sourceDisplayName(const QString &tagName, unsigned dataSetIndex, unsigned tagIndex);

// Entry 1 with "%d" replaced: "Time [1]" by default.
QString timeSourceDisplayName(unsigned dataSetIndex);

} // namespace Zv::Plot
