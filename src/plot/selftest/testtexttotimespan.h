/*
 * Keeps each duration text together with its expected and its parsed result, so a failing case can
 * be reported from the table alone.
 */
#pragma once

#include "base/util/timespan.h"
#include "plot/selftest/abstractunittest.h"

#include <vector>

namespace Zv::Plot {

// Checks the duration text parser against 162 texts with known results.
class TestTextToTimeSpan : public AbstractUnitTest
{
    Q_OBJECT

public:
    struct Case
    {
        QString text;
        bool valid = false;
        bool negative = false;
        qint64 days = 0;
        qint64 hours = 0;
        qint64 minutes = 0;
        qint64 seconds = 0;
        qint64 milliseconds = 0;
        // Written by runCase(); default-constructed until then.
        Base::Util::TimeSpan actual;
    };

    using AbstractUnitTest::AbstractUnitTest;

    bool isSlow() const override { return false; }
    bool prepare() override;
    bool runCase() override;
    void finish() override { }
    quint64 caseCount() const override { return m_cases.size(); }
    void nextCase() override { ++m_currentIndex; }
    // Adding to the index instead of subtracting from size() avoids unsigned wrap-around on an
    // empty table, for which this is false.
    bool isLastCase() const override { return m_currentIndex + 1 == m_cases.size(); }
    QString caseText() const override;
    QString prepareText() const override { return {}; }
    QString failureText() const override;
    void onFirstFailure() override { }

    const std::vector<Case> &cases() const { return m_cases; }

private:
    std::vector<Case> m_cases;
    // Reset by prepare(), which has to come before the first runCase().
    quint64 m_currentIndex = 0;
};

} // namespace Zv::Plot
