#pragma once

#include "plot/types/csvtypes.h"

#include <QMap>
#include <QPainter>
#include <QString>

namespace Zv::Plot::Types {

// Names of the date orders as the CSV dialogs list them: "Date YMD" .. "Date DMY";
// "Error" for any other value. (The stored keywords are csvColumnDateFormatToText's.)
QString csvColumnDateFormatName(CSVColumnDateFormat format);

// Page-size name -> id for the ids 0..118, named by QPageSize::name; a later id wins a
// shared name.
const QMap<QString, int> &pageSizesByName();
// Page-size id -> name, built from pageSizesByName (an id whose name a later id took is absent).
const QMap<int, QString> &pageSizeNames();

// Composition mode -> name (Qt's enumerator names without their prefixes), modes 0..37.
const QMap<QPainter::CompositionMode, QString> &compositionModeNames();
// Lower-case name -> composition mode.
const QMap<QString, QPainter::CompositionMode> &compositionModesByName();

} // namespace Zv::Plot::Types
