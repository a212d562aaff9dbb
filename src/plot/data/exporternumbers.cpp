// The exporter's number texts: each value written with the fewest digits that read back to the
// same float, or with the settings' fixed precision.
#include "plot/data/exporter.h"

#include "plot/data/floattextformatter.h"
#include "plot/reader/texttofloatingpointconverter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Zv::Plot {

namespace {

bool parseBack(TextToFloatingPointConverter *converter, const char *text, int length,
               float &value)
{
    return converter && converter->convert(text, size_t(length), value);
}

// Significant digits of a number text ("-0.00125" has 3); 0 for words such as "nan".
int significantDigits(const char *text, int length)
{
    int count = 0;
    bool leading = true;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == 'e' || c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++count;
    }
    return count;
}

} // namespace

bool Exporter::formatValue(float value, const CSVExportSettings &settings,
                           TextToFloatingPointConverter *converter, char *out, int &length,
                           int &digits)
{
    digits = 9;
    length = FloatTextFormatter::formatFloat(value, digits, out);
    bool exact = false;
    float parsed = 0;
    if (converter && std::isfinite(value) && significantDigits(out, length) == 9) {
        // Nine significant digits always read back as the same float.
        exact = true;
    } else if (parseBack(converter, out, length, parsed)) {
        if (parsed == value) {
            exact = true;
        } else if (std::isnan(value) && std::isnan(parsed)) {
            exact = true;
        } else if (std::isinf(value) && settings.infToNan && std::isnan(parsed)) {
            length = FloatTextFormatter::formatG(double(std::numeric_limits<float>::quiet_NaN()), 9,
                                                 out);
            exact = true;
        } else {
            // Fewer digits: a text that parses back to itself, and then to the value, counts.
            char candidate[FloatTextFormatter::BufferSize];
            while (digits >= 6) {
                --digits;
                const int candidateLength
                        = FloatTextFormatter::formatG(double(value), digits, candidate);
                float y = 0;
                if (!parseBack(converter, candidate, candidateLength, y))
                    continue;
                length = FloatTextFormatter::formatG(double(y), digits, out);
                float z = 0;
                if (!parseBack(converter, out, length, z) || z != y)
                    continue;
                // Only a text that reads back as the value itself is exact.
                exact = z == value || (std::isnan(value) && std::isnan(z));
                break;
            }
        }
    }
    if (settings.decimalPoint != '.') {
        for (int i = 0; i < length; ++i) {
            if (out[i] == '.' || out[i] == ',') {
                out[i] = settings.decimalPoint;
                break;
            }
        }
    }
    return exact;
}

std::unique_ptr<TextToFloatingPointConverter> Exporter::makeConverter(bool infToNan)
{
    CSVBufferReaderSettings converterSettings; // the reader's built-in defaults
    converterSettings.decimalPoint = '.';
    converterSettings.infToNan = infToNan;
    return std::make_unique<TextToFloatingPointConverter>(converterSettings);
}

void Exporter::createConverter(bool infToNan)
{
    m_converter = makeConverter(infToNan);
    m_converterInfToNan = infToNan;
}

bool Exporter::floatToText(float value, const CSVExportSettings &settings, QByteArray &text,
                           int &digits)
{
    // Called on its own (the self tests do), the check needs a converter that follows the
    // given settings, also before the first run.
    if (!m_converter || m_converterInfToNan != settings.infToNan)
        createConverter(settings.infToNan);
    char buffer[FloatTextFormatter::BufferSize];
    int length = 0;
    const bool exact = formatValue(value, settings, m_converter.get(), buffer, length, digits);
    text = QByteArray(buffer, length);
    return exact;
}

} // namespace Zv::Plot
