/*
 * Checks that texts are read as the expected float and that this float is written back as the
 * expected text. prepare() first builds the whole list: zeros, NaN and infinity spellings,
 * generated texts whose expected value comes from a standard input stream, range limits and
 * malformed texts. runCase() then takes one case through the converter and the exporter and leaves
 * the outcome in the actual text and value, which onFirstFailure() copies so that later cases
 * cannot overwrite them.
 */
#include "plot/selftest/testimportexportfloat.h"

#include "plot/data/csvexportsettings.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/reader/texttofloatingpointconverter.h"

#include <cctype>
#include <cmath>
#include <istream>
#include <limits>
#include <sstream>
#include <streambuf>

namespace Zv::Plot {

namespace {

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

QByteArray referenceText(float value)
{
    return QByteArray::number(static_cast<double>(value), 'g', 9);
}

// Nine significant digits are enough to tell any two floats apart, so reading this text gives back
// the same float; the highest one becomes 3.40282347e+38.
QByteArray streamText(float value)
{
    std::ostringstream stream;
    stream.precision(9);
    stream << value;
    return QByteArray::fromStdString(stream.str());
}

// Reads a float from a byte array as an std::istringstream over a copy of it would, on the
// bytes in place: one stream, made once per thread and pointed at each text in turn, so that
// the half a million texts of a run cost no stream set-up and no copies.
class FloatTextReader
{
public:
    FloatTextReader()
        : m_stream(&m_buffer)
    { }

    // The value the stream extracts; false where the extraction fails.
    bool read(const QByteArray &text, float &value)
    {
        m_buffer.point(text);
        // A read that ran to the end of its text has set the end-of-file flag; without clear() the
        // next extraction would fail at once.
        m_stream.clear();
        m_stream >> value;
        return !m_stream.fail();
    }

private:
    class Buffer : public std::streambuf
    {
    public:
        void point(const QByteArray &text)
        {
            // Only read: the stream never writes through the get area.
            char *begin = const_cast<char *>(text.constData());
            setg(begin, begin, begin + text.size());
        }
    };

    Buffer m_buffer;
    std::istream m_stream;
};

// Every upper/lower case form of a three-letter word, the first letter varying slowest.
std::vector<QByteArray> caseForms(const char *word)
{
    std::vector<QByteArray> forms;
    for (int mask = 0; mask < 8; ++mask) {
        QByteArray form(word);
        for (int i = 0; i < 3; ++i) {
            // Bit 4 stands for the first letter, 2 for the second and 1 for the third: mask 5
            // turns "nan" into "NaN".
            if (mask & (4 >> i))
                form[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(form[i])));
        }
        forms.push_back(form);
    }
    return forms;
}

// The ascending digit run d, d+1, ... of the given length.
QByteArray digits(int base, int count)
{
    // digits(7, 3) gives "789". The sum of base and count must not exceed 10, or characters beyond
    // '9' are appended.
    QByteArray run;
    for (int i = 0; i < count; ++i)
        run.append(static_cast<char>('0' + base + i));
    return run;
}

} // namespace

TestImportExportFloat::TestImportExportFloat(const QString &name, System &system)
    : AbstractUnitTest(name)
    , m_exporter(system.exporter())
{ }

TestImportExportFloat::~TestImportExportFloat() = default;

// Raises the maximum before the copy and the value after it, so the reported value does not pass
// the maximum.
void TestImportExportFloat::appendGroup(const std::vector<Case> &group)
{
    const auto size = static_cast<qint32>(group.size());
    setPrepareMaximum(prepareMaximum() + size);
    reportPrepareProgress(false);
    m_cases.insert(m_cases.end(), group.begin(), group.end());
    setPrepareValue(prepareValue() + size);
    reportPrepareProgress(false);
}

void TestImportExportFloat::appendReferenceCase(const QByteArray &text)
{
    static thread_local FloatTextReader reader;
    float value = 0.0f;
    float expected;
    if (reader.read(text, value)) {
        // Folds -0 into +0, because a zero of either sign is expected back as "0".
        expected = value == 0.0f ? 0.0f : value;
    } else {
        // A failed extraction is taken as a value outside the float range, and the signs decide
        // which end. "-4e456" has a leading minus and none after the e, so it expects -Inf; a
        // minus in the exponent means a value too close to zero, so "-4e-456" expects 0.
        const int exponent = text.indexOf('e') >= 0 ? text.indexOf('e') : text.indexOf('E');
        const bool negativeExponent = exponent >= 0 && text.indexOf('-', exponent) > exponent;
        const bool negativeMantissa = text.startsWith('-');
        expected = negativeExponent ? 0.0f : (negativeMantissa ? -Inf : Inf);
    }
    m_cases.push_back({text, referenceText(expected), expected});
}

// Combines digits, signs, zero padding, fractions and exponents. Each integer part is used bare
// and with 3 * 3 * 4 = 36 fractions, and each of these 37 forms comes with 162 exponents and once
// without, which makes 37 * 163 = 6031 texts. Returns false at an abort; prepare() can ignore that
// because run() checks the abort flag right after it.
bool TestImportExportFloat::appendGeneratedTexts()
{
    // 3 digit bases x 3 signs x 3 leading-zero counts x 3 integer lengths x 6031 texts.
    constexpr qint32 GroupSize = 81 * 6031;
    setPrepareMaximum(prepareMaximum() + GroupSize);
    reportPrepareProgress(false);

    const QByteArray signs[] = {"+", "-", ""};
    std::vector<QByteArray> exponents;
    exponents.reserve(162);

    for (const int base : {1, 4, 7}) {
        // The exponents use the same digit base as the mantissa, so the list is rebuilt for each
        // base: 2 letters * 3 signs * 27 digit and zero patterns = 162.
        exponents.clear();
        for (const char letter : {'e', 'E'})
            for (const QByteArray &sign : signs)
                for (int z3 = 0; z3 <= 2; ++z3)
                    for (int n3 = 1; n3 <= 3; ++n3)
                        for (int t3 = 0; t3 <= 2; ++t3)
                            exponents.push_back(QByteArray(1, letter) + sign + QByteArray(z3, '0')
                                                + digits(base, n3) + QByteArray(t3, '0'));

        for (const QByteArray &sign : signs) {
            for (int z1 = 0; z1 <= 2; ++z1) {
                for (int n1 = 1; n1 <= 3; ++n1) {
                    const QByteArray integer = sign + QByteArray(z1, '0') + digits(base, n1);
                    const auto append = [this](const QByteArray &text) {
                        appendReferenceCase(text);
                        setPrepareValue(prepareValue() + 1);
                        reportPrepareProgress(false);
                        return !isAbortRequested();
                    };
                    for (int z2 = 0; z2 <= 2; ++z2) {
                        for (int n2 = 1; n2 <= 3; ++n2) {
                            for (int t2 = 0; t2 <= 3; ++t2) {
                                const QByteArray mantissa = integer + '.' + QByteArray(z2, '0')
                                        + digits(base, n2) + QByteArray(t2, '0');
                                for (const QByteArray &exponent : exponents) {
                                    if (!append(mantissa + exponent))
                                        return false;
                                }
                                if (!append(mantissa))
                                    return false;
                            }
                        }
                    }
                    for (const QByteArray &exponent : exponents) {
                        if (!append(integer + exponent))
                            return false;
                    }
                    if (!append(integer))
                        return false;
                }
            }
        }
    }
    reportPrepareProgress(false);
    return true;
}

bool TestImportExportFloat::prepare()
{
    CSVBufferReaderSettings settings;
    settings.infToNan = false;
    m_converter = std::make_unique<TextToFloatingPointConverter>(settings);
    // finish() keeps the cases, so a repeated run has to start from an empty list.
    m_cases.clear();
    // Room for 488511 generated texts, 12 zeros, 8 NaN forms, 16 infinities, 13 limits and 16
    // malformed texts, so the vector does not reallocate while it is filled.
    m_cases.reserve(488576);

    std::vector<Case> zeros;
    for (const char *text : {"-0", "-0.0", "-0E+0", "-0E-0", "+0", "+0.0", "+0E+0", "+0E-0", "0",
                             "0.0", "0E+0", "0E-0"})
        zeros.push_back({text, "0", 0.0f});
    appendGroup(zeros);

    std::vector<Case> nans;
    for (const QByteArray &form : caseForms("nan"))
        nans.push_back({form, "nan", Nan});
    appendGroup(nans);

    std::vector<Case> infinities;
    for (const QByteArray &form : caseForms("inf")) {
        infinities.push_back({form, "inf", Inf});
        infinities.push_back({'-' + form, "-inf", -Inf});
    }
    appendGroup(infinities);

    // Generation stops at an abort; the remaining groups are still appended.
    appendGeneratedTexts();

    const float lowest = std::numeric_limits<float>::lowest();
    const float highest = std::numeric_limits<float>::max();
    const float smallestNormal = std::numeric_limits<float>::min();
    // The first three must come back in the very form they were given. The others lie outside the
    // range: 3.402826E38 is above the highest float, and 1.0e-127 is far below the smallest
    // positive one, about 1.4e-45.
    appendGroup({
            {streamText(lowest), streamText(lowest), lowest},
            {streamText(highest), streamText(highest), highest},
            {streamText(smallestNormal), streamText(smallestNormal), smallestNormal},
            {"3.402826E38", "inf", Inf},
            {"+3.402826E38", "inf", Inf},
            {"-3.40286E38", "-inf", -Inf},
            {"1.0e-127", "0", 0.0f},
            {"-1.0e-127", "0", 0.0f},
            {"1.0e-99999999999999999999999999999999999999999", "0", 0.0f},
            {"-1.0e-9999999999999999999999999999999999999999", "0", 0.0f},
            {"99999999999999999999999999999999999.9999999999999999999999E38", "inf", Inf},
            {"+99999999999999999999999999999999999.9999999999999999E38", "inf", Inf},
            {"-99999999999999999999999999999999999.9999999999999999E38", "-inf", -Inf},
    });

    std::vector<Case> malformed;
    for (const char *text : {".", "-", "+", "0.", "0.0e", "0.0e-", "0.0e+", "0e", "0e-", "0e+",
                             "0.0e.", "0.0e-.", "0.0e+.", "0e.", "0e-.", "0e+."})
        malformed.push_back({text, "<error>", Nan});
    appendGroup(malformed);

    m_currentIndex = 0;
    return !m_cases.empty();
}

bool TestImportExportFloat::runCase()
{
    const Case &c = m_cases[m_currentIndex];
    // Preset so that a case that stops early reports an error, not the result of the case before
    // it. A text that cannot be converted passes when NaN is expected, which is how malformed
    // texts pass.
    m_actualText = QByteArrayLiteral("<error>");
    m_actualValue = Nan;

    float parsed = 0.0f;
    if (!m_converter->convert(c.input, parsed))
        return std::isnan(c.expectedValue);
    m_actualValue = parsed;

    CSVExportSettings settings;
    int digitsUsed = 0;
    QByteArray text;
    if (!m_exporter || !m_exporter->floatToText(m_actualValue, settings, text, digitsUsed))
        return false;
    m_actualText = text;

    // NaN does not equal itself, so it needs its own check; its text is not compared.
    if (std::isnan(c.expectedValue) && std::isnan(m_actualValue))
        return true;
    return c.expectedValue == m_actualValue && c.expectedText == m_actualText;
}

void TestImportExportFloat::finish()
{
    // Only the converter is released; the cases stay available to caseText() and failureText().
    m_converter.reset();
}

QString TestImportExportFloat::caseText() const
{
    return m_currentIndex < m_cases.size() ? QString::fromUtf8(m_cases[m_currentIndex].input)
                                           : QString();
}

QString TestImportExportFloat::prepareText() const
{
    return m_cases.empty() ? QString() : QString::fromUtf8(m_cases.back().input);
}

QString TestImportExportFloat::failureText() const
{
    if (m_currentIndex >= m_cases.size())
        return {};
    const Case &c = m_cases[m_currentIndex];
    // The input comes from the current index but the actual result from the saved copy, so both
    // describe the same case only until nextCase(). run() asks for the text right after
    // onFirstFailure(), while that still holds.
    return QStringLiteral("Input: \"%1\", Expected Output: {\"%2\",%3}, Actual Output: {\"%4\",%5}")
            .arg(QString::fromUtf8(c.input), QString::fromUtf8(c.expectedText))
            .arg(static_cast<double>(c.expectedValue))
            .arg(QString::fromUtf8(m_firstFailureText))
            .arg(static_cast<double>(m_firstFailureValue));
}

void TestImportExportFloat::onFirstFailure()
{
    m_firstFailureText = m_actualText;
    m_firstFailureValue = m_actualValue;
}

} // namespace Zv::Plot

#include "moc_testimportexportfloat.cpp"
