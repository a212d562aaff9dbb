#pragma once

#include "base/util/instance.h"
#include "plot/selftest/unittestresult.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>

namespace Zv::Plot {

// Base of every self test. `run` drives the fixed sequence: skip check,
// initialisation, preparation of the cases, then the case loop, reporting
// progress (at most every 100 ms unless forced), an estimate of the remaining
// time and the state texts through signals. An abort request is honoured
// between two cases.
class AbstractUnitTest : public QObject, public Base::Util::InstanceOf<AbstractUnitTest>
{
    Q_OBJECT

public:
    explicit AbstractUnitTest(const QString &name);
    ~AbstractUnitTest() override;

    UnitTestResult run(bool fastOnly);

    // Sets the abort flag; may be called from any thread.
    void requestAbort() { m_abort.store(true); }
    bool isAbortRequested() const { return m_abort.load(); }

    const QString &name() const { return m_name; }
    qint32 prepareMaximum() const { return m_prepareMaximum; }
    qint32 prepareValue() const { return m_prepareValue; }
    qint32 runMaximum() const { return m_runMaximum; }
    qint32 runValue() const { return m_runValue; }
    const QString &prepareStateText() const { return m_prepareStateText; }
    const QString &runStateText() const { return m_runStateText; }
    quint64 remainingTime() const { return m_remainingTime; }
    quint64 caseNumber() const { return m_caseNumber; }
    quint64 failureCount() const { return m_failureCount; }
    const QString &firstFailureText() const { return m_firstFailureText; }

    void reportPrepareProgress(bool force);
    void reportRunProgress(bool force);

    virtual bool isSlow() const = 0;
    virtual bool initialize();
    virtual bool prepare() = 0;
    virtual bool runCase() = 0;
    virtual void finish() = 0;
    virtual quint64 caseCount() const = 0;
    virtual void nextCase() = 0;
    virtual bool isLastCase() const = 0;
    virtual QString caseText() const = 0;
    virtual QString prepareText() const = 0;
    virtual QString failureText() const = 0;
    virtual void onFirstFailure() = 0;

signals:
    void testPrepareStarted(const Zv::Plot::AbstractUnitTest &test);
    void testPrepareProgress(const Zv::Plot::AbstractUnitTest &test);
    void testPrepareFinished(const Zv::Plot::AbstractUnitTest &test,
                             Zv::Plot::UnitTestResult result);
    void testRunStarted(const Zv::Plot::AbstractUnitTest &test);
    void testRunProgress(const Zv::Plot::AbstractUnitTest &test);
    void testRunFinished(const Zv::Plot::AbstractUnitTest &test, Zv::Plot::UnitTestResult result);

protected:
    // Preparation progress, raised by derived tests while they build cases.
    void setPrepareMaximum(qint32 maximum) { m_prepareMaximum = maximum; }
    void setPrepareValue(qint32 value) { m_prepareValue = value; }

private:
    quint64 estimateRemaining(qint32 value, qint32 maximum) const;

    QString m_name;
    double m_progressScale = 1.0;
    qint32 m_prepareMaximum = 0;
    qint32 m_prepareValue = 0;
    qint32 m_runMaximum = 0;
    qint32 m_runValue = 0;
    quint64 m_caseNumber = 0;
    quint64 m_failureCount = 0;
    QElapsedTimer m_phaseTimer;
    QElapsedTimer m_reportTimer;
    QString m_firstFailureText;
    QString m_runStateText;
    QString m_prepareStateText;
    std::atomic<bool> m_abort{false};
    quint64 m_remainingTime = 0;
};

} // namespace Zv::Plot
