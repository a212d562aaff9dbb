/*
 * Walks from the lowest to the highest finite float, one neighbouring value per case, and sends
 * each through text and back. The base class drives the loop: prepare() builds the converter and
 * sets the start value, runCase() checks the current value, nextCase() steps on and finish()
 * releases the converter. The precisions that the exporter reports for passing cases are gathered
 * for the progress text.
 */
#include "plot/selftest/testexportimportallfloats32.h"

#include "plot/data/csvexportsettings.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/reader/texttofloatingpointconverter.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zv::Plot {

TestExportImportAllFloats32::TestExportImportAllFloats32(const QString &name, System &system)
    : AbstractUnitTest(name)
    , m_exporter(system.exporter())
{ }

TestExportImportAllFloats32::~TestExportImportAllFloats32() = default;

bool TestExportImportAllFloats32::prepare()
{
    CSVBufferReaderSettings settings;
    settings.infToNan = false;
    m_converter = std::make_unique<TextToFloatingPointConverter>(settings);
    m_currentValue = std::numeric_limits<float>::lowest();
    m_lastValue = std::numeric_limits<float>::max();
    // The start values are crossed over so that the first result replaces both. Until then the
    // maximum stays below the minimum, which caseText() detects to show 0 for each.
    m_minimumPrecision = std::numeric_limits<qint32>::max();
    m_maximumPrecision = std::numeric_limits<qint32>::min();
    m_meanPrecision = 0.0;
    return true;
}

bool TestExportImportAllFloats32::runCase()
{
    CSVExportSettings settings;
    QByteArray text;
    int precision = 0;
    if (!m_exporter || !m_exporter->floatToText(m_currentValue, settings, text, precision))
        return false;
    float parsed = 0.0f;
    // The comparison is exact, with no tolerance; -0 and +0 count as equal.
    if (!m_converter->convert(text, parsed) || parsed != m_currentValue)
        return false;

    m_maximumPrecision = std::max(m_maximumPrecision, precision);
    m_minimumPrecision = std::min(m_minimumPrecision, precision);
    const double n = static_cast<double>(caseNumber());
    // Updates the mean without keeping a sum: after 9, a second result of 7 gives (1 * 9 + 7) / 2
    // = 8. Case numbers start at 1, so n is not 0 here.
    m_meanPrecision = ((n - 1.0) * m_meanPrecision + precision) / n;
    return true;
}

void TestExportImportAllFloats32::finish()
{
    m_converter.reset();
}

void TestExportImportAllFloats32::nextCase()
{
    m_currentValue = std::nextafter(m_currentValue, m_lastValue);
}

QString TestExportImportAllFloats32::caseText() const
{
    const bool anyPassed = m_maximumPrecision >= m_minimumPrecision;
    return QStringLiteral("%1 (%2,%3,%4)")
            .arg(QString::number(static_cast<double>(m_currentValue), 'g', 9))
            .arg(anyPassed ? m_minimumPrecision : 0)
            .arg(anyPassed ? m_maximumPrecision : 0)
            .arg(QString::number(m_meanPrecision, 'g', 5));
}

QString TestExportImportAllFloats32::failureText() const
{
    return QStringLiteral("Floating point number '%1' failed")
            .arg(QString::number(static_cast<double>(m_currentValue), 'g', 9));
}

} // namespace Zv::Plot

#include "moc_testexportimportallfloats32.cpp"
