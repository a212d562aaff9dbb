#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <map>
#include <set>

class QString;

namespace Zv::Plot {

// The outcome of one self test.
enum class UnitTestResult : qint32 {
    Passed = 0, // every case passed
    Failed = 1, // preparation failed, a case failed or the test threw
    Aborted = 2, // an abort was requested before the test ended
    Skipped = 3, // a fast run skipped a slow test
};

namespace Types {
using UnitTestID = qint32;
using UnitTestIDs = std::set<UnitTestID>;
using UnitTestNames = std::map<UnitTestID, QString>;
} // namespace Types

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::UnitTestResult)
