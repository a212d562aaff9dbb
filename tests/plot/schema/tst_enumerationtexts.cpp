/*
 * Checks that enumeration values and their texts convert both ways: value to label, label back to
 * value, and label as a QVariant. One data row per enumeration carries plain strings and numbers.
 * Its name selects, through a map, the checkEnumTable instantiation for the matching C++ type,
 * which compares the EnumTraits table and the conversion functions with the row. Page sizes are
 * compared with Qt's own names instead. The remaining tests cover individually named conversion
 * functions, the spelling of keywords, default variants and the mapping to QRegExp.
 */
#include "plot/types/axisgridshowmode.h"
#include "plot/types/csvoptiontexts.h"
#include "plot/types/reporttexts.h"
#include "plot/types/settingenums.h"

#include <QRegExp>
#include <QTest>
#include <QVariant>

#include <functional>
#include <map>
#include <type_traits>

using namespace Zv::Plot::Types;

namespace {

// What one enumeration's table must contain. The numeric range may be narrower than the label
// list: labels None, Fill, Line, Samples from first 0 with range 1 to 3 describe a value that has
// a label but is not offered.
struct EnumExpectation
{
    QStringList labels; // every value of the enumeration from `first` on
    // Numeric value of labels[0]; label i stands for first + i, so the list cannot describe an
    // enumeration with gaps.
    int first = 0;
    // Inclusive bounds of the values that enumLabels offers, as enumeration values and not as list
    // indexes.
    int minimum = 0;
    int maximum = 0;
    // Text that toString must give for a value without a label.
    QString outOfRange;
};

// Runs the whole set of checks for one enumeration type. The QtTest macros return from the
// enclosing function on failure, so the first mismatch ends this function but not its caller. The
// caller therefore has nothing left to do after the call.
template<typename E>
void checkEnumTable(const EnumExpectation &expected)
{
    using Traits = EnumTraits<E>;
    QCOMPARE(Traits::minimum, expected.minimum);
    QCOMPARE(Traits::maximum, expected.maximum);
    QCOMPARE(QString::fromLatin1(Traits::outOfRangeWord), expected.outOfRange);

    // Collects the labels while checking the numbering. The list size before each append is the
    // index of the current entry, so the table has to be in ascending order without gaps or
    // duplicates: with first 0, the third entry must have value 2.
    QStringList tableLabels;
    for (const EnumLabel &entry : Traits::labels) {
        QCOMPARE(entry.value, expected.first + tableLabels.size());
        tableLabels.append(QString::fromLatin1(entry.label));
    }
    // Comparing the complete lists also catches a label missing at the end or one too many, which
    // the loop alone would accept.
    QCOMPARE(tableLabels, expected.labels);

    // The node offers exactly the labels of its range, in value order.
    const QStringList offered = expected.labels.mid(expected.minimum - expected.first,
                                                    expected.maximum - expected.minimum + 1);
    // With labels None, Fill, Line, Samples and range 1 to 3, mid(1, 3) leaves Fill, Line,
    // Samples.
    QCOMPARE(enumLabels<E>(), offered);

    // A failed parse must leave the target alone; any valid value serves to check that.
    const int sentinel = expected.first;
    // Qt's unscoped enumerations have no values outside their enumerators to test with.
    constexpr bool hasOutOfRangeValues = !std::is_convertible_v<E, int>;
    // Walks the full label list and not just the offered range, so a label outside the range still
    // has to convert both ways: the highlight state None must parse to 0 although enumLabels
    // leaves it out.
    for (int i = 0; i < expected.labels.size(); ++i) {
        const int value = expected.first + i;
        const QString &label = expected.labels.at(i);
        QCOMPARE(enumLabel<E>(value), label);
        // Algorithm types show the sample-interval family under other names than they are
        // stored with; the statistics tests check those.
        if constexpr (!std::is_same_v<E, StatisticAlgorithmType>)
            QCOMPARE(toString(static_cast<E>(value)), label);
        // Parsing ignores case, so the label as written, in lower case and in upper case must all
        // give the same value.
        for (const QString &text : QStringList{label, label.toLower(), label.toUpper()}) {
            // Starts afresh for each spelling, so that a result from the previous one cannot pass
            // for this one.
            E parsed = static_cast<E>(sentinel);
            QVERIFY2(fromString(text, parsed), qPrintable(text));
            QCOMPARE(static_cast<int>(parsed), value);
        }
        // Only the whole keyword matches: no trimming, no prefixes.
        for (const QString &text : QStringList{QLatin1Char(' ') + label, label + QLatin1Char('x'),
                                               label.left(label.size() - 1)}) {
            // For Auto the three rejected texts are " Auto", "Autox" and "Aut". A new label that
            // equals another one plus a final x or minus its last letter would make this check
            // fail, because the altered text would then be a keyword itself.
            E untouched = static_cast<E>(sentinel);
            QVERIFY2(!fromString(text, untouched), qPrintable(text));
            QCOMPARE(static_cast<int>(untouched), sentinel);
        }
    }
    // A scoped enumeration can hold any value of its underlying type, so casting a number without
    // an enumerator is well defined. For an unscoped one without a fixed underlying type, such a
    // cast may be undefined behaviour.
    if (hasOutOfRangeValues) {
        // The first number after the last label: three labels from 0 give 3. Together with first -
        // 1 below, both edges of the table are covered.
        const int pastLast = expected.first + expected.labels.size();
        QCOMPARE(toString(static_cast<E>(pastLast)), expected.outOfRange);
        QCOMPARE(toString(static_cast<E>(expected.first - 1)), expected.outOfRange);
    }
    E untouched = static_cast<E>(sentinel);
    // A null string is no keyword either, and its failed parse must leave the target as it was.
    QVERIFY(!fromString(QString(), untouched));
    QCOMPARE(static_cast<int>(untouched), sentinel);
}

using Checker = std::function<void(const EnumExpectation &)>;

// Maps an enumeration's name to its instantiation of checkEnumTable. Test data rows can carry
// values but not types, so the type has to be found again by name. An enumeration needs both an
// entry here and a row of the same name in enumerationTables_data; without the row its entry is
// not run.
const std::map<QString, Checker> &checkers()
{
    // Built on the first call and kept for the rest of the run, so iterators from separate calls
    // belong to the same map and may be compared.
    static const std::map<QString, Checker> map = {
            {"WindowState", checkEnumTable<WindowState>},
            {"TabPosition", checkEnumTable<TabPosition>},
            {"ToolbarPositionType", checkEnumTable<ToolbarPositionType>},
            {"DataViewViewId", checkEnumTable<DataViewViewId>},
            {"OnOffAuto", checkEnumTable<OnOffAuto>},
            {"StatisticPopulationOrSampleType", checkEnumTable<StatisticPopulationOrSampleType>},
            {"MarkerHandlePosition_HAxis", checkEnumTable<MarkerHandlePosition_HAxis>},
            {"MarkerHandlePosition_VAxis", checkEnumTable<MarkerHandlePosition_VAxis>},
            {"CompositionMode", checkEnumTable<QPainter::CompositionMode>},
            {"Orientation", checkEnumTable<QPageLayout::Orientation>},
            {"MarkerWindowAddRowAtType", checkEnumTable<MarkerWindowAddRowAtType>},
            {"AutoScaleAfterMovePlotMode", checkEnumTable<AutoScaleAfterMovePlotMode>},
            {"AutoScaleTimeAxisDefaultMode", checkEnumTable<AutoScaleTimeAxisDefaultMode>},
            {"AutoScaleDataAxisDefaultMode", checkEnumTable<AutoScaleDataAxisDefaultMode>},
            {"AutoScaleAfterRemoveSourceMode", checkEnumTable<AutoScaleAfterRemoveSourceMode>},
            {"AutoScaleAfterAddSourceMode", checkEnumTable<AutoScaleAfterAddSourceMode>},
            {"PlottableHighlightState", checkEnumTable<PlottableHighlightState>},
            {"TimestampFormat", checkEnumTable<TimestampFormat>},
            {"CSVColumnDateFormat", checkEnumTable<CSVColumnDateFormat>},
            {"TextEncoding", checkEnumTable<TextEncoding>},
            {"AutoPlotTriggerMoment", checkEnumTable<AutoPlotTriggerMoment>},
            {"FilterPatternSyntax", checkEnumTable<FilterPatternSyntax>},
            {"StatisticAlgorithmType", checkEnumTable<StatisticAlgorithmType>},
            {"DeltaMarkerType", checkEnumTable<DeltaMarkerType>},
            {"AxisGridShowMode", checkEnumTable<AxisGridShowMode>},
    };
    return map;
}

// Splits at every single space and keeps empty parts, so a double space would yield an empty
// label. Where a literal continues on the next source line, each piece but the last must end in a
// space, or two labels would merge into one.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots as test functions; a slot whose name ends in _data is not a test
// itself but supplies the rows for the slot it is named after.
class TestEnumerationTexts : public QObject
{
    Q_OBJECT

private slots:
    void enumerationTables_data();
    void enumerationTables();
    void pageSizeLabelsAreQtNames();
    void labelFunctions_data();
    void labelFunctions();
    void csvOptionTextsParseOnlyWholeKeywords();
    void defaultVariantsHoldLabels();
    void filterSyntaxMapsToRegExpSyntax();
};

// Lists the expected labels independently of the tables under test. Position in the word list is
// the numeric value, so inserting a word in the middle shifts every value after it.
void TestEnumerationTexts::enumerationTables_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("outOfRange");

    // Uses the name twice, as the row's title and as the key for checkers(). The values must be
    // streamed in the order in which the columns were added above.
    auto row = [](const char *name, const QStringList &labels, int minimum, int maximum,
                  const char *outOfRange) {
        QTest::newRow(name) << QString::fromLatin1(name) << labels << minimum << maximum
                            << QString::fromLatin1(outOfRange);
    };
    row("WindowState", words("Normal Minimized Maximized"), 0, 2, "unknown");
    row("TabPosition", words("Above Below Left Right"), 0, 3, "error");
    row("ToolbarPositionType", words("Left Right Top Bottom"), 0, 3, "error");
    row("DataViewViewId", words("Datasets Tags Data View Plots Axes Markers Statistics"), 0, 7,
        "error");
    row("OnOffAuto", words("Off On Auto"), 0, 2, "error");
    row("StatisticPopulationOrSampleType", words("Population Sample"), 0, 1, "error");
    row("MarkerHandlePosition_HAxis", words("Off BottomAboveAxis BottomBelowAxis Top"), 0, 3,
        "error");
    row("MarkerHandlePosition_VAxis", words("Off Left Right"), 0, 2, "error");
    // Stops at value 34, SourceOrNotDestination, the last entry of the label table;
    // labelFunctions_data covers higher numbers through compositionModeToText.
    row("CompositionMode",
        words("SourceOver DestinationOver Clear Source Destination SourceIn DestinationIn "
              "SourceOut DestinationOut SourceAtop DestinationAtop Xor Plus Multiply Screen "
              "Overlay Darken Lighten ColorDodge ColorBurn HardLight SoftLight Difference "
              "Exclusion SourceOrDestination SourceAndDestination SourceXorDestination "
              "NotSourceAndNotDestination NotSourceOrNotDestination NotSourceXorDestination "
              "NotSource NotSourceAndDestination SourceAndNotDestination NotSourceOrDestination "
              "SourceOrNotDestination"),
        0, 34, "error");
    row("Orientation", words("Portrait Landscape"), 0, 1, "error");
    row("MarkerWindowAddRowAtType", words("AtEnd AtBegin"), 0, 1, "error");
    row("AutoScaleAfterMovePlotMode", words("ScaleDefault ScaleBestFit ScaleMatchSource"), 0, 2,
        "error");
    // A single value gives a range of 0 to 0, which still offers one label because both bounds are
    // inclusive.
    row("AutoScaleTimeAxisDefaultMode", words("BestFit"), 0, 0, "error");
    row("AutoScaleDataAxisDefaultMode", words("Exponential Linear"), 0, 1, "error");
    row("AutoScaleAfterRemoveSourceMode",
        words("NoScaling ScaleResetDefault ScaleBestFit ScaleReduceEnsureVisible"), 0, 3, "error");
    row("AutoScaleAfterAddSourceMode",
        words("NoScaling ScaleResetDefault ScaleBestFit ScaleExtendEnsureVisible"), 0, 3, "error");
    // "None" has a label but no node offers or accepts it.
    row("PlottableHighlightState", words("None Fill Line Samples"), 1, 3, "error");
    row("TimestampFormat",
        words("Auto DateTime2Column DateTime1Column TimeDate1Column AbsoluteMs RelativeMs "
              "AbsoluteSec RelativeSec ISO8601"),
        0, 8, "error");
    row("CSVColumnDateFormat", words("YMD YDM MYD MDY DYM DMY"), 0, 5, "unknown");
    row("TextEncoding", words("ASCII ANSI UTF8"), 0, 2, "unknown");
    row("AutoPlotTriggerMoment", words("AfterLoadNoDataViews AfterLoadAlways"), 0, 1, "error");
    row("FilterPatternSyntax", words("Wildcard RegEx FixedString"), 0, 2, "error");
    // The out-of-range word here equals the label of value 0, so an unknown algorithm reads as
    // None and its text, unlike "error" or "unknown" elsewhere, can be parsed again.
    row("StatisticAlgorithmType",
        words("None DeltaX_S DeltaY_S RateX_S RateY_S Average DeltaX DeltaY RateX RateY Minimum "
              "MinimumAt Maximum MaximumAt Range StdDev Median Mode CountSamples CountSteps "
              "SampleRate MedianSampleRate ModeSampleRate MinSampleRate MaxSampleRate "
              "MinSampleRateAt MaxSampleRateAt MedianAbsoluteDeviationSampleRate "
              "SampleRateStability SampleRateHoles Variance Covariance Skewness Kurtosis "
              "GeomMean HarmMean SquaredDev AvgAbsDev MedianAbsDev CoeffVar Trend"),
        0, 40, "None");
    row("DeltaMarkerType", words("DyOnly DxOnly DyDxOnly Full"), 0, 3, "error");
    row("AxisGridShowMode", words("ShowWhenSelected ShowAlways ShowNever"), 0, 2, "error");
}

void TestEnumerationTexts::enumerationTables()
{
    QFETCH(QString, enumeration);
    QFETCH(QStringList, labels);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, outOfRange);

    // A row without an entry in checkers() fails at the check below, before the iterator is
    // dereferenced.
    const auto it = checkers().find(enumeration);
    QVERIFY(it != checkers().end());
    // Each row's labels start at value 0, so first is fixed here and the lower out-of-range probe
    // becomes -1.
    it->second(EnumExpectation{labels, 0, minimum, maximum, outOfRange});
}

// Takes the expected names from QPageSize instead of a word list. Ids run from 0 to 118, hence 119
// labels, and index and id coincide.
void TestEnumerationTexts::pageSizeLabelsAreQtNames()
{
    using Traits = EnumTraits<QPagedPaintDevice::PageSize>;
    QCOMPARE(Traits::minimum, 0);
    QCOMPARE(Traits::maximum, 118);
    const QStringList labels = enumLabels<QPagedPaintDevice::PageSize>();
    QCOMPARE(labels.size(), 119);
    for (int id = 0; id <= 118; ++id) {
        QCOMPARE(labels.at(id), QPageSize::name(static_cast<QPageSize::PageSizeId>(id)));
        QCOMPARE(pageSizeToText(id), labels.at(id));
        // Reset to a number that is no page id on every pass, so the parse has to write the result
        // itself.
        int parsed = -1;
        QVERIFY(pageSizeFromText(labels.at(id).toUpper(), parsed));
        QCOMPARE(parsed, id);
    }
    QCOMPARE(labels.first(), QStringLiteral("A4"));
    // Ids just outside either end give an empty text, not a word such as "error".
    QCOMPARE(pageSizeToText(119), QString());
    QCOMPARE(pageSizeToText(-1), QString());
    int untouched = -7;
    // The trailing space alone must make the parse fail, and -7, which is no page id, shows that
    // the target was not written.
    QVERIFY(!pageSizeFromText(QStringLiteral("A4 "), untouched));
    QCOMPARE(untouched, -7);
}

// The conversion functions are called while the rows are being built; labelFunctions only compares
// the finished strings. Many rows use the number just past the last label, such as 3 for
// WindowState, whose labels end at 2.
void TestEnumerationTexts::labelFunctions_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("windowStateName 2") << windowStateName(WindowState(2)) << "Maximized";
    QTest::newRow("windowStateName 3") << windowStateName(WindowState(3)) << "unknown";
    QTest::newRow("tabPositionName 3") << tabPositionName(TabPosition(3)) << "Right";
    QTest::newRow("sideToText 4") << sideToText(ToolbarPositionType(4)) << "error";
    QTest::newRow("dataViewViewIdToText 7")
            << dataViewViewIdToText(DataViewViewId(7)) << "Statistics";
    QTest::newRow("onOffAutoToText 3") << onOffAutoToText(OnOffAuto(3)) << "error";
    QTest::newRow("filterPatternSyntaxToText 1")
            << filterPatternSyntaxToText(FilterPatternSyntax(1)) << "RegEx";
    // Trend is 40, so 41 is the first number without a label. This row and the next check both
    // sides of the table, and the one after them a label deep inside it.
    QTest::newRow("statisticAlgorithmEnumName 41")
            << statisticAlgorithmEnumName(StatisticAlgorithmType(41)) << "None";
    QTest::newRow("statisticAlgorithmEnumName -1")
            << statisticAlgorithmEnumName(StatisticAlgorithmType(-1)) << "None";
    QTest::newRow("statisticAlgorithmEnumName 27")
            << statisticAlgorithmEnumName(StatisticAlgorithmType(27))
            << "MedianAbsoluteDeviationSampleRate";
    QTest::newRow("toString HAxis 4") << toString(MarkerHandlePosition_HAxis(4)) << "error";
    QTest::newRow("csvColumnDateFormatToText 6")
            << csvColumnDateFormatToText(CSVColumnDateFormat(6)) << "unknown";
    QTest::newRow("csvColumnDateFormatToText 0")
            << csvColumnDateFormatToText(CSVColumnDateFormat(0)) << "YMD";
    QTest::newRow("timestampFormatToText 9")
            << timestampFormatToText(TimestampFormat(9)) << "error";
    QTest::newRow("timestampFormatToText 8")
            << timestampFormatToText(TimestampFormat(8)) << "ISO8601";
    QTest::newRow("textEncodingToText 7") << textEncodingToText(TextEncoding(7)) << "unknown";
    QTest::newRow("textEncodingToText 1") << textEncodingToText(TextEncoding(1)) << "ANSI";
    // Page orientation and composition mode are passed as plain int, so numbers without a label
    // can be tried here, which checkEnumTable skips for Qt's unscoped enumerations.
    QTest::newRow("pageOrientationToText 2") << pageOrientationToText(2) << "error";
    QTest::newRow("compositionModeToText 16") << compositionModeToText(16) << "Darken";
    // Beyond the label table's last value of 34, yet this function must still name it; 38 is where
    // the fallback word starts.
    QTest::newRow("compositionModeToText 37") << compositionModeToText(37) << "NotDestination";
    QTest::newRow("compositionModeToText 38") << compositionModeToText(38) << "error";
}

void TestEnumerationTexts::labelFunctions()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestEnumerationTexts::csvOptionTextsParseOnlyWholeKeywords()
{
    TextEncoding encoding = TextEncoding(0);
    for (const char *text : {"Utf8", "UTF8", "utf8"}) {
        encoding = TextEncoding(0);
        QVERIFY(textEncodingFromText(QString::fromLatin1(text), encoding));
        QCOMPARE(static_cast<int>(encoding), 2);
    }
    // Besides stray spaces and a hyphen, the fallback word "unknown" must be refused, so the text
    // of an invalid value does not turn into a valid encoding.
    for (const char *text : {" utf8", "utf-8", "UTF8 ", "unknown"}) {
        // Starts at 1, ANSI, so that a wrongly accepted UTF8 spelling would show as 2.
        encoding = TextEncoding(1);
        QVERIFY2(!textEncodingFromText(QString::fromLatin1(text), encoding), text);
        QCOMPARE(static_cast<int>(encoding), 1);
    }

    TimestampFormat format = TimestampFormat(0);
    QVERIFY(timestampFormatFromText(QStringLiteral("datetime1column"), format));
    QCOMPARE(static_cast<int>(format), 2);
    QVERIFY(timestampFormatFromText(QStringLiteral("iSo8601"), format));
    QCOMPARE(static_cast<int>(format), 8);
    // "DateTime" begins two of the labels, DateTime2Column and DateTime1Column, but is not a whole
    // keyword. The format must still be 8 from the successful parse before.
    QVERIFY(!timestampFormatFromText(QStringLiteral("DateTime"), format));
    QVERIFY(!timestampFormatFromText(QStringLiteral("error"), format));
    QCOMPARE(static_cast<int>(format), 8);

    CSVColumnDateFormat order = CSVColumnDateFormat(4);
    // Value 6 is past the last order, DMY at 5, so the inner call yields "unknown"; parsing that
    // must fail and leave the 4 in place.
    QVERIFY(!csvColumnDateFormatFromText(csvColumnDateFormatToText(CSVColumnDateFormat(6)), order));
    QCOMPARE(static_cast<int>(order), 4);
    QVERIFY(csvColumnDateFormatFromText(QStringLiteral("dMy"), order));
    QCOMPARE(static_cast<int>(order), 5);

    QCOMPARE(timestampFormatTexts().size(), 9);
    QCOMPARE(timestampFormatTexts().first(), QStringLiteral("Auto"));

    int mode = -1;
    QVERIFY(compositionModeFromText(QStringLiteral("sOURCEoVER"), mode));
    QCOMPARE(mode, 0);
    // An inner space breaks the keyword just as an outer one does, so mode keeps the 0 from the
    // parse above.
    QVERIFY(!compositionModeFromText(QStringLiteral("Source Over"), mode));
    QCOMPARE(mode, 0);
}

// The variants must contain the label text and not the number of the enumeration value.
void TestEnumerationTexts::defaultVariantsHoldLabels()
{
    // Shared by all conversions below. Each expected text differs from the one before it, so a
    // function that returned true without writing would be caught by the stale value.
    QVariant v;
    QVERIFY(textEncodingToVariant(TextEncoding(2), v));
    QCOMPARE(v, QVariant(QStringLiteral("UTF8")));
    QVERIFY(csvColumnDateFormatToVariant(CSVColumnDateFormat(3), v));
    QCOMPARE(v, QVariant(QStringLiteral("MDY")));
    QVERIFY(timestampFormatToVariant(TimestampFormat(0), v));
    QCOMPARE(v, QVariant(QStringLiteral("Auto")));
    QVERIFY(toVariant(PlottableHighlightState::Samples, v));
    QCOMPARE(v, QVariant(QStringLiteral("Samples")));
    QVERIFY(toVariant(AutoScaleAfterAddSourceMode::ScaleExtendEnsureVisible, v));
    QCOMPARE(v, QVariant(QStringLiteral("ScaleExtendEnsureVisible")));
    QVERIFY(filterPatternSyntaxToVariant(FilterPatternSyntax::FixedString, v));
    QCOMPARE(v, QVariant(QStringLiteral("FixedString")));
    QVERIFY(compositionModeToVariant(16, v));
    QCOMPARE(v, QVariant(QStringLiteral("Darken")));
    QVERIFY(pageSizeToVariant(0, v));
    QCOMPARE(v, QVariant(QStringLiteral("A4")));
    QVERIFY(pageOrientationToVariant(0, v));
    QCOMPARE(v, QVariant(QStringLiteral("Portrait")));
}

void TestEnumerationTexts::filterSyntaxMapsToRegExpSyntax()
{
    // The two enumerations number RegEx and Wildcard differently.
    QCOMPARE(toRegExpPatternSyntax(FilterPatternSyntax::RegEx), QRegExp::RegExp);
    // FilterPatternSyntax has Wildcard 0 and RegEx 1, while QRegExp has RegExp 0 and Wildcard 1. A
    // plain cast would swap the two; only FixedString is 2 in both.
    QCOMPARE(int(toRegExpPatternSyntax(FilterPatternSyntax::RegEx)), 0);
    QCOMPARE(toRegExpPatternSyntax(FilterPatternSyntax::Wildcard), QRegExp::Wildcard);
    QCOMPARE(int(toRegExpPatternSyntax(FilterPatternSyntax::Wildcard)), 1);
    QCOMPARE(toRegExpPatternSyntax(FilterPatternSyntax::FixedString), QRegExp::FixedString);
    // A number outside the enumeration falls back to Wildcard.
    QCOMPARE(toRegExpPatternSyntax(FilterPatternSyntax(9)), QRegExp::Wildcard);
}

// Creates a QCoreApplication instead of a GUI application, so the test runs without a display. The
// moc output is included after it because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestEnumerationTexts)

#include "tst_enumerationtexts.moc"
