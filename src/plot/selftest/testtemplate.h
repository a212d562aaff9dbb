#pragma once

#include "plot/selftest/abstractunittest.h"

namespace Zv::Plot {

// A test with one case that always passes: it exercises the framework and is
// the pattern for new tests.
class TestTemplate : public AbstractUnitTest
{
    Q_OBJECT

public:
    using AbstractUnitTest::AbstractUnitTest;

    bool isSlow() const override { return false; }
    bool prepare() override { return true; }
    bool runCase() override { return true; }
    void finish() override { }
    quint64 caseCount() const override { return 1; }
    void nextCase() override { }
    bool isLastCase() const override { return true; }
    QString caseText() const override { return {}; }
    QString prepareText() const override { return {}; }
    QString failureText() const override { return {}; }
    void onFirstFailure() override { }
};

} // namespace Zv::Plot
