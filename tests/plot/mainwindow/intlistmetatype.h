#pragma once

// Lists of numbers in the data tables of this folder's tests, declared once for the test files
// (they are compiled together in batches).

#include <QList>
#include <QMetaType>

Q_DECLARE_METATYPE(QList<int>)
