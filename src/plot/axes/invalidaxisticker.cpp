/*
 * Supplies two shared QCustomPlot tickers that differ only in their label text.
 */
#include "plot/axes/invalidaxisticker.h"

#include "plot/types/nearlyequal.h"

#include <qcustomplot.h>

namespace Zv::Plot {

// One label, text, at the tick at 0; one tick step as wide as half the placeholder range.
class InvalidAxisTicker : public QCPAxisTicker
{
public:
    explicit InvalidAxisTicker(const QString &labelText)
        : text(labelText)
    { }

protected:
    // Over the placeholder range this step puts ticks at -1e249, 0 and 1e249.
    double getTickStep(const QCPRange &) override { return 1e249; }
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double tick, const QLocale &, QChar, int) override
    {
        return isNearlyEqual(tick, 0.0) ? text : QString();
    }

private:
    const QString text;
};

QSharedPointer<QCPAxisTicker> notAvailableAxisTicker()
{
    // Built on the first call and then handed to every caller, so a change to the ticker shows on
    // all axes using it.
    static const QSharedPointer<QCPAxisTicker> ticker(
            new InvalidAxisTicker(QStringLiteral("n/a")));
    return ticker;
}

QSharedPointer<QCPAxisTicker> infiniteAxisTicker()
{
    static const QSharedPointer<QCPAxisTicker> ticker(
            new InvalidAxisTicker(QStringLiteral("inf")));
    return ticker;
}

} // namespace Zv::Plot
