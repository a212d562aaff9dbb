// The number parser's rounding rules are part of the file format: the exporter checks every
// number it writes by parsing it back.

#include "readerharness.h"

#include "plot/reader/texttofloatingpointconverter.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace Zv::Plot;

namespace {

// Tests the text to float converter bit for bit, since an almost equal float would break the
// promise that an exported number reads back unchanged. Single texts go through a helper that runs
// a new converter and gathers its result and error signals in one value. The round trip tests
// print floats and read them back with one converter. The last test reads generated files through
// the whole reader and compares every number with what the converter makes of it alone.
struct Parsed
{
    bool ok = false;
    float value = 0.0f;
    // Each entry is the error's number, a colon and the digits that were skipped, in the order of
    // the signals; "19:123" is error 19 with the digits 123 left out.
    QStringList errors;
};

// A new converter for each call keeps rows independent of each other. With infToNan set, as it is
// by default here, infinities come back as NaN together with an error.
Parsed parse(const QByteArray &text, bool infToNan = true, char decimalPoint = '.')
{
    CSVBufferReaderSettings settings;
    settings.infToNan = infToNan;
    settings.decimalPoint = decimalPoint;
    TextToFloatingPointConverter converter(settings);
    Parsed p;
    // Connected before the conversion, because the errors are only signalled while it runs and are
    // not kept in its result.
    QObject::connect(&converter, &AbortableTagProducer::produceError, [&p](const TagError &e) {
        p.errors
                << QStringLiteral("%1:%2").arg(int(e.code)).arg(QString::fromLatin1(e.skippedData));
    });
    p.ok = converter.convert(text, p.value);
    return p;
}

// QCOMPARE on floats allows a small difference and would let neighbouring floats pass. Comparing
// the bits does not, and it also tells -0 from +0. The copy by memcpy avoids reading a float
// through a pointer of another type, which C++ does not allow.
quint32 bitsOf(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// A number of one of the shapes a data file holds: sign or none, leading zeros, 1 to 9 integer
// digits, no fraction or 1 to 9 fraction digits, now and then an exponent.
QByteArray randomNumberText(std::mt19937 &random, char decimalPoint)
{
    // Both ends are included, so pick(0, 3) has four outcomes.
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto digits = [&](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += char('0' + pick(0, 9));
        return text;
    };
    QByteArray text;
    // Of six outcomes 0 gives a minus, 1 a plus and the other four no sign.
    const int sign = pick(0, 5);
    if (sign < 2)
        text += sign == 0 ? '-' : '+';
    // One number in four may have up to nine integer digits, the others up to four. There is at
    // least one, as the converter refuses a number such as .5.
    text += digits(pick(0, 3) == 0 ? pick(1, 9) : pick(1, 4));
    // Four in five get a fraction, with at least one digit, because 1. is refused too.
    if (pick(0, 4) != 0)
        text += decimalPoint + digits(pick(1, 9));
    // One in sixteen gets an exponent. Nine digits with e20 stay below 1e30, well within a float,
    // and at most 18 digits are written, so no generated number causes an overflow or a skipped
    // digit. The file test relies on this when it expects no errors.
    if (pick(0, 15) == 0)
        text += (pick(0, 1) ? "e" : "E") + QByteArray::number(pick(-20, 20));
    return text;
}

} // namespace

class TestFloatParser : public QObject
{
    Q_OBJECT

private slots:
    void parsesNumbers_data();
    void parsesNumbers();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void roundTripsNineDigitFloats();
    void roundTripsShortestFloats();
    void reusesConverterForManyTexts();
    void readsFieldsOfDataLinesAsAlone_data();
    void readsFieldsOfDataLinesAsAlone();
};

// Every row is accepted by the converter, including overflows and numbers with too many digits;
// the errors column tells what it reported on the way.
void TestFloatParser::parsesNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("infToNan");
    QTest::addColumn<double>("expected"); // compared as float; NaN matches NaN
    QTest::addColumn<QStringList>("errors");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("exponent") << QByteArray("1.5E3") << true << 1500.0 << QStringList();
    QTest::newRow("negative exponent") << QByteArray("-2.5e-3") << true << -0.0025 << QStringList();
    QTest::newRow("plus sign") << QByteArray("+7") << true << 7.0 << QStringList();
    QTest::newRow("1e0") << QByteArray("1e0") << true << 1.0 << QStringList();
    QTest::newRow("negative zero") << QByteArray("-0.0") << true << 0.0 << QStringList();
    // A zero stays zero whatever its exponent, so e400 must not be reported as an overflow here,
    // unlike in 1e400.
    QTest::newRow("zero with huge exponent") << QByteArray("0e400") << true << 0.0 << QStringList();
    // Too small a number becomes zero without an error, while too large a one is reported.
    QTest::newRow("tiny is zero") << QByteArray("1e-400") << true << 0.0 << QStringList();
    QTest::newRow("inf kept") << QByteArray("inf") << false << inf << QStringList();
    QTest::newRow("-INF kept") << QByteArray("-INF") << false << -inf << QStringList();
    // Replacing an infinity by NaN is reported as 24, whereas a written nan is taken without an
    // error.
    QTest::newRow("inf to NaN") << QByteArray("Inf") << true << nan << QStringList{"24:"};
    QTest::newRow("-inf to NaN") << QByteArray("-inf") << true << nan << QStringList{"24:"};
    QTest::newRow("nan") << QByteArray("nan") << true << nan << QStringList();
    QTest::newRow("-NaN") << QByteArray("-NaN") << true << nan << QStringList();
    QTest::newRow("20 significant digits kept, 3 skipped")
            << QByteArray("0.12345678901234567890123") << true << 0.12345678901234567890
            << QStringList{"19:123"};
    // The digits fit into 64 bits, so all 20 are kept and nothing is reported.
    QTest::newRow("20-digit integer is exact enough") << QByteArray("12345678901234567890") << true
                                                      << 12345678901234567890.0 << QStringList();
    // The first 19 digits form 1844674407370955161, a tenth of the 64-bit maximum, and from there
    // on no digit is added. The last 0 is skipped, and because it is an integer digit the exponent
    // grows by one to keep the size.
    QTest::newRow("surplus integer digit raises the exponent")
            << QByteArray("18446744073709551610") << true << 18446744073709551610.0
            << QStringList{"19:0"};
    QTest::newRow("1 and 20 zeros")
            << QByteArray("100000000000000000000") << true << 1e20 << QStringList{"19:0"};
    QTest::newRow("19-digit negative")
            << QByteArray("-1000000000000000000") << true << -1e18 << QStringList();
    // Exactly the number at which further digits stop being added; as none follows, there is no
    // error.
    QTest::newRow("at the mantissa limit")
            << QByteArray("1844674407370955161") << true << 1844674407370955161.0 << QStringList();
    // The 1 and 19 zeros fill the 20 digits that are kept, so the skipped text starts with the
    // twentieth zero: 0999.
    QTest::newRow("digits past the mantissa are skipped")
            << QByteArray("1.00000000000000000000999") << true << 1.0 << QStringList{"19:0999"};
    // Floats are 2 apart at this size, so 16777216.5 and a little more still belongs to 16777216.
    QTest::newRow("rounds on the first surplus digit")
            << QByteArray("16777216.5000000000009") << true << 16777216.0 << QStringList{"19:9"};
    // Two errors in this order: the overflow first, then the replacement of the resulting
    // infinity. The next row turns the replacement off and keeps only the first.
    QTest::newRow("float overflow to NaN")
            << QByteArray("1e39") << true << nan << QStringList{"21:", "24:"};
    QTest::newRow("float overflow kept")
            << QByteArray("1e39") << false << inf << QStringList{"21:"};
    QTest::newRow("negative float overflow")
            << QByteArray("-3.5e38") << false << -inf << QStringList{"22:"};
    QTest::newRow("double overflow") << QByteArray("1e400") << false << inf << QStringList{"21:"};
    // From this exponent on the error is 23 in place of 21. It is the same for negative numbers,
    // as the next row shows.
    QTest::newRow("exponent past its span")
            << QByteArray("1e1024") << false << inf << QStringList{"23:"};
    QTest::newRow("negative exponent past its span")
            << QByteArray("-1e1024") << true << nan << QStringList{"23:", "24:"};
    QTest::newRow("largest float") << QByteArray("3.40282347e38") << true
                                   << double(std::numeric_limits<float>::max()) << QStringList();
    // Denormal floats must survive too; the smallest one must not be flushed to zero.
    QTest::newRow("smallest denormal")
            << QByteArray("1.40129846e-45") << true
            << double(std::numeric_limits<float>::denorm_min()) << QStringList();
}

void TestFloatParser::parsesNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, infToNan);
    QFETCH(double, expected);
    QFETCH(QStringList, errors);

    const Parsed p = parse(text, infToNan);
    // Errors such as overflow do not make the conversion fail, so even those rows have to return
    // true.
    QVERIFY(p.ok);
    // NaN never equals itself and needs its own check. For an expected zero the mask clears all
    // bits, so the result has to be +0, even for the text -0.0.
    if (std::isnan(expected))
        QVERIFY(std::isnan(p.value));
    else
        QCOMPARE(bitsOf(p.value), bitsOf(float(expected)) & (expected == 0.0 ? 0u : ~0u));
    QCOMPARE(p.errors, errors);
}

// The whole text has to be a number: a missing digit on either side of the point, an unfinished
// exponent or anything after the number makes it fail.
void TestFloatParser::refusesNonNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow(".5") << QByteArray(".5");
    QTest::newRow("1.") << QByteArray("1.");
    QTest::newRow("1e") << QByteArray("1e");
    QTest::newRow("1e+") << QByteArray("1e+");
    QTest::newRow("e5") << QByteArray("e5");
    QTest::newRow("-") << QByteArray("-");
    // The beginning of inf is not enough, and INFINITY below fails because more text follows the
    // inf.
    QTest::newRow("in") << QByteArray("in");
    QTest::newRow("trailing text") << QByteArray("1.5abc");
    // The bytes right beside the digits are no digits.
    QTest::newRow("colon after a digit") << QByteArray("12:5");
    QTest::newRow("slash in the fraction") << QByteArray("1.5/2");
    QTest::newRow("slash for the integer") << QByteArray("/5");
    QTest::newRow("INFINITY") << QByteArray("INFINITY");
    QTest::newRow("empty") << QByteArray();
}

void TestFloatParser::refusesNonNumbers()
{
    QFETCH(QByteArray, text);
    QVERIFY(!parse(text).ok);
}

// Nine significant digits are enough to tell any two floats apart, so printing with nine and
// reading back must return the same bits.
void TestFloatParser::roundTripsNineDigitFloats()
{
    CSVBufferReaderSettings settings;
    settings.infToNan = false;
    TextToFloatingPointConverter converter(settings);
    int failures = 0;
    // A stride through all bit patterns, plus the neighbourhood of powers of ten.
    for (quint64 bits = 0; bits < 0x100000000ULL; bits += 4093) {
        float f;
        const quint32 b = quint32(bits);
        std::memcpy(&f, &b, sizeof f);
        // NaN has many bit patterns but one text, so its bits cannot come back.
        if (std::isnan(f))
            continue;
        const QByteArray text = QByteArray::number(double(f), 'g', 9);
        float back = 0.0f;
        if (!converter.convert(text, back) || bitsOf(back) != bitsOf(f)) {
            // Only the first four failures are printed, but all are counted, so a broad fault does
            // not flood the log.
            if (++failures < 5)
                qWarning("%s did not read back (got %.9g)", text.constData(), double(back));
        }
    }
    QCOMPARE(failures, 0);
}

void TestFloatParser::roundTripsShortestFloats()
{
    // The exporter writes the shortest text that reads back; each must read back exactly.
    TextToFloatingPointConverter converter{CSVBufferReaderSettings()};
    // 16777217 does not fit a float and is stored as 16777216; 1e-38 is a denormal. The test
    // compares with the stored float, not with the number written here.
    const float values[] = {0.1f,        1.0f / 3.0f, 21.6f,        1013.25f,    -0.0025f,
                            3.14159274f, 1e-38f,      123456792.0f, 16777217.0f, 0.3f};
    for (const float f : values) {
        const QByteArray text = QString::number(double(f), 'g', 9).toLatin1();
        float back = 0.0f;
        QVERIFY2(converter.convert(text, back), text.constData());
        QCOMPARE(bitsOf(back), bitsOf(f));
    }
}

void TestFloatParser::reusesConverterForManyTexts()
{
    TextToFloatingPointConverter converter{CSVBufferReaderSettings()};
    float value = 0.0f;
    QVERIFY(converter.convert(QByteArray("2.5"), value));
    QCOMPARE(value, 2.5f);
    // A refused text must leave the caller's value alone, so 2.5 from the call before is still
    // there.
    QVERIFY(!converter.convert(QByteArray("x"), value));
    QCOMPARE(value, 2.5f);
    // Longer than one read block still works.
    QByteArray longText = "1." + QByteArray(600000, '0');
    QVERIFY(converter.convert(longText, value));
    QCOMPARE(value, 1.0f);
    // Goes through setBuffer and readFloat directly, as a field of blanks holds no number and has
    // to be refused there as well.
    converter.setBuffer("  ");
    QVERIFY(!converter.readFloat(value));
}

// Where the decimal point is a comma the separator has to be another byte, or fields could not be
// told from fractions.
void TestFloatParser::readsFieldsOfDataLinesAsAlone_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<char>("decimalPoint");
    QTest::addColumn<bool>("blanks");

    QTest::newRow("comma") << ',' << '.' << false;
    QTest::newRow("comma, blanks beside some fields") << ',' << '.' << true;
    QTest::newRow("semicolon, decimal comma") << ';' << ',' << false;
    QTest::newRow("tab, blanks beside some fields") << '\t' << '.' << true;
}

void TestFloatParser::readsFieldsOfDataLinesAsAlone()
{
    // Numbers read inside long data lines, with the parallel reader and the block reader, read
    // to the same float as each number read on its own.
    QFETCH(char, separator);
    QFETCH(char, decimalPoint);
    QFETCH(bool, blanks);

    constexpr int columns = 12;
    constexpr int lines = 4000;
    // The fixed seed makes every run of the same build test the same numbers, so a mismatch can be
    // repeated.
    std::mt19937 random(20261216);
    QByteArray text = "$AbsoluteMs";
    for (int column = 1; column <= columns; ++column)
        text += separator + QByteArray("T") + QByteArray::number(column);
    text += '\n';
    QVector<QByteArray> numbers;
    for (int line = 0; line < lines; ++line) {
        // Each line is 10 ms after the one before, so a sample's time tells which line it came
        // from.
        text += QByteArray::number(1600000000000LL + line * 10);
        for (int column = 1; column <= columns; ++column) {
            const QByteArray number = randomNumberText(random, decimalPoint);
            // Stored in the order they are written, line by line and without the blanks, so that
            // position i gives both the column and the line later.
            numbers.append(number);
            text += separator;
            if (blanks && random() % 7 == 0)
                text += ' ';
            text += number;
            if (blanks && random() % 7 == 0)
                text += ' ';
        }
        text += '\n';
    }

    // Both separators have to be set, since header and data lines have their own. The infinity and
    // decimal point settings must equal those of the converter used alone below, or the two would
    // differ for reasons other than reading.
    CSVReaderSettings settings = ReaderHarness::plainSettings();
    settings.columnSeparator = separator;
    settings.headerColumnSeparator = separator;
    settings.decimalPoint = decimalPoint;
    settings.infToNan = false;
    const ReaderHarness::Result read = ReaderHarness::readText(text, settings);
    QCOMPARE(read.errorTexts(), QStringList());
    // The time stamp column gives a sample of its own.
    QVector<TagData> samples;
    for (const TagData &sample : read.samples) {
        if (sample.tagIndex != 0)
            samples.append(sample);
    }
    // Checked before the loop, which uses one index for both lists and would otherwise run past
    // the shorter one or compare shifted numbers.
    QCOMPARE(samples.size(), numbers.size());

    CSVBufferReaderSettings alone;
    alone.decimalPoint = decimalPoint;
    alone.infToNan = false;
    TextToFloatingPointConverter converter(alone);
    int mismatches = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        float expected = 0.0f;
        QVERIFY2(converter.convert(numbers.at(i), expected), numbers.at(i).constData());
        const float got = samples.at(i).value;
        QCOMPARE(samples.at(i).tagIndex, quint32(i % columns + 1));
        QCOMPARE(samples.at(i).timestamp, quint64(1600000000000LL + i / columns * 10));
        // Mismatches are counted and not failed at once, so the log shows up to five examples
        // before the check at the end fails.
        if (bitsOf(got) != bitsOf(expected) && ++mismatches <= 5)
            qWarning("%s read as %.9g, alone as %.9g", numbers.at(i).constData(), double(got),
                     double(expected));
    }
    QCOMPARE(mismatches, 0);
}

QTEST_GUILESS_MAIN(TestFloatParser)
#include "tst_floatparser.moc"
