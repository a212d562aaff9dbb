#pragma once

// The value types of the marker tests' data tables, declared once for the test files of this folder
// (they are compiled together in batches).

#include <QMetaType>

#include <vector>

Q_DECLARE_METATYPE(std::vector<quint32>)
Q_DECLARE_METATYPE(std::vector<double>)
