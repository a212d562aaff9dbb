#pragma once

#include <QString>

// The variable markers of the name formats. The settings compose their defaults and
// descriptions from them, and the name functions expand them, so both always agree.
namespace Zv::Plot::Types::DisplayFormatMarkers {

// Tag name, or the number of sources of an axis.
inline const QString name = QStringLiteral("%n");
inline const QString dataset = QStringLiteral("%d");
// Tag index, or the direction of an axis (X or Y).
inline const QString tag = QStringLiteral("%t");
inline const QString horizontal = QStringLiteral("%h");
inline const QString vertical = QStringLiteral("%v");
inline const QString group = QStringLiteral("%g");
inline const QString index = QStringLiteral("%i");
inline const QString plural = QStringLiteral("%s");

} // namespace Zv::Plot::Types::DisplayFormatMarkers
