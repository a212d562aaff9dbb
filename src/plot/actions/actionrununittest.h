#pragma once

#include "plot/actions/actionmainwindow.h"
#include "plot/selftest/unittestresult.h"

#include <QString>

namespace Zv::Plot {

class UnitTestGraphicalUI;

// "Test %1: %2": runs a set of self tests, fast or complete, through the graphical front end
// ("All Tests", "All Fast Tests" and one command per registered test in the "Self &Test"
// menu). The run goes on after the command returns; its dialog follows it. Disabled, with the
// reason in its status tip, while the data store is busy (a load, an export or a run of the
// self tests). GUI thread only.
class ActionRunUnitTest : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionRunUnitTest(int id, const QString &name, int index, bool fastOnly,
                      const Types::UnitTestNames &tests, UnitTestGraphicalUI *ui);

    bool isFastOnly() const { return m_fastOnly; }
    const Types::UnitTestNames &tests() const { return m_tests; }
    const QString &name() const { return m_name; }
    int index() const { return m_index; }

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

protected:
    void initialize() override;
    void onTriggered() override;

private:
    UnitTestGraphicalUI *m_ui;
    bool m_fastOnly;
    Types::UnitTestNames m_tests;
    QString m_name;
    int m_index;
};

} // namespace Zv::Plot
