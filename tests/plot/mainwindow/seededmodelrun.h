#pragma once

// A seeded model of a user's steps, run as the model-based tests of the data views run it.

#include <QString>
#include <QStringList>
#include <QTest>

namespace SeededModelRun {

// CURVALO_MODEL_STEPS when it is set, otherwise `fallback`.
inline int steps(int fallback)
{
    const int set = qEnvironmentVariableIntValue("CURVALO_MODEL_STEPS");
    return set > 0 ? set : fallback;
}

// Checks the model after its start and after each of `steps` steps; `check` answers what is
// wrong, empty when nothing is. A failure names the seed and the steps done, to be replayed with
// CURVALO_MODEL_SEED; with CURVALO_MODEL_VERBOSE set, a run that passes prints them too.
template<class Model, class Check>
void run(Model &model, quint32 seed, int steps, Check check)
{
    QStringList done;
    const auto replay = [seed, &done] {
        return QStringLiteral("seed %1 (replay with CURVALO_MODEL_SEED=%1); steps:\n  %2")
                .arg(seed)
                .arg(done.join(QStringLiteral("\n  ")));
    };
    QString failure = check(model);
    QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1Char('\n') + replay()));
    for (int i = 0; i < steps; ++i) {
        done << model.step();
        failure = check(model);
        QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1Char('\n') + replay()));
    }
    if (qEnvironmentVariableIsSet("CURVALO_MODEL_VERBOSE"))
        qInfo("%s", qPrintable(replay()));
}

} // namespace SeededModelRun
