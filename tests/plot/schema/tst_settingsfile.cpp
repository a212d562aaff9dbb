/*
 * Checks that typed values written and read by node id through a SettingsFile pass correctly into
 * and out of the nodes of a settings tree. Qt Test runs init() and cleanup() around each test
 * function and data row, so a value stored by one run cannot reach the next. The last test uses a
 * small group of its own in place of that tree. Failed calls are expected to return false and
 * leave the caller's variable as it was.
 */
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodestring.h"
#include "plot/schema/projectnodesettings.h"
#include "plot/schema/settingsfile.h"
#include "plot/schema/settingsoptions.h"

#include <QTest>

#include <memory>

using namespace Zv::Plot;
using namespace Zv::Plot::Types;

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTheDefaults();
    void characterRoundTrip_data();
    void characterRoundTrip();
    void enumerationsRoundTripAsStoredTexts();
    void missingNodesLeaveTheOutputAlone();
    void textsOutsideTheTablesDoNotRead();

private:
    std::unique_ptr<ProjectNodeSettings> m_settings;
};

void TestSettingsFile::init()
{
    // If the QVERIFY below fails, Qt Test skips the test function, so no test runs on a tree that
    // reported a failed build.
    m_settings = std::make_unique<ProjectNodeSettings>(nullptr);
    QVERIFY(m_settings->createChildNodes(nullptr));
}

void TestSettingsFile::cleanup()
{
    m_settings.reset();
}

void TestSettingsFile::readsTheDefaults()
{
    SettingsFile settings(*m_settings);
    // Each output variable holds something other than the expected default before its call, so a
    // getter that returned true without writing would fail the comparison.
    char c = 0;
    QVERIFY(settings.getValue<char>(Types::NodeIds::LoadColSep, c));
    QCOMPARE(c, ',');
    QVERIFY(settings.getValue<char>(Types::NodeIds::ExportDecPt, c));
    QCOMPARE(c, '.');
    CSVColumnDateFormat order = CSVColumnDateFormat::YMD;
    QVERIFY(settings.getValue(Types::NodeIds::LoadDateFmt, order));
    QCOMPARE(static_cast<int>(order), static_cast<int>(CSVColumnDateFormat::MDY));
    TextEncoding encoding = TextEncoding(0);
    QVERIFY(settings.getValue(Types::NodeIds::ExportTextEnc, encoding));
    // Number 2 is the third keyword of ASCII, ANSI, UTF8, counted from 0.
    QCOMPARE(static_cast<int>(encoding), 2);
    TimestampFormat format = TimestampFormat::ISO8601;
    QVERIFY(settings.getValue(Types::NodeIds::LoadTimestampFmt, format));
    QCOMPARE(static_cast<int>(format), static_cast<int>(TimestampFormat::Auto));
    bool flag = false;
    QVERIFY(settings.getValue(Types::NodeIds::LoadInfToNan, flag));
    QVERIFY(flag);
    int count = 0;
    QVERIFY(settings.getValue(Types::NodeIds::MaxErrorTypeCount, count));
    QCOMPARE(count, 10);
}

void TestSettingsFile::characterRoundTrip_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("semicolon") << int(';');
    QTest::newRow("tab") << int('\t');
    QTest::newRow("blank") << int(' ');
    // 0xA7 is 167, which becomes -89 where char is signed. The row shows that a character outside
    // ASCII survives the trip.
    QTest::newRow("section sign (Latin-1)") << 0xA7;
}

void TestSettingsFile::characterRoundTrip()
{
    QFETCH(int, code);
    SettingsFile settings(*m_settings);
    const char written = static_cast<char>(code);
    QVERIFY(settings.setValue<char>(Types::NodeIds::LoadColSep, written));
    char read = 0;
    QVERIFY(settings.getValue<char>(Types::NodeIds::LoadColSep, read));
    QCOMPARE(read, written);
    // A stored value replaces the node's own value and must not count as an override.
    QVERIFY(!m_settings->findNode(Types::NodeIds::LoadColSep, true)->isOverridden());
}

void TestSettingsFile::enumerationsRoundTripAsStoredTexts()
{
    SettingsFile settings(*m_settings);
    QVERIFY(settings.setValue(Types::NodeIds::ExportDateFmt, CSVColumnDateFormat::DYM));
    // The node holds the keyword itself, not the enumerator's number.
    QCOMPARE(m_settings->findNode(Types::NodeIds::ExportDateFmt, true)->value(),
             QVariant(QStringLiteral("DYM")));
    CSVColumnDateFormat order = CSVColumnDateFormat::YMD;
    QVERIFY(settings.getValue(Types::NodeIds::ExportDateFmt, order));
    QCOMPARE(static_cast<int>(order), static_cast<int>(CSVColumnDateFormat::DYM));

    QVERIFY(settings.setValue(Types::NodeIds::LoadTimestampFmt, TimestampFormat::RelativeSec));
    TimestampFormat format = TimestampFormat::Auto;
    QVERIFY(settings.getValue(Types::NodeIds::LoadTimestampFmt, format));
    QCOMPARE(static_cast<int>(format), static_cast<int>(TimestampFormat::RelativeSec));

    // A value outside the enumeration has the text "unknown", which no node accepts.
    QVERIFY(!settings.setValue(Types::NodeIds::LoadTextEnc, TextEncoding(7)));
    // The refused write must not have touched the node: the variable goes from 0 to 2, the
    // default.
    TextEncoding encoding = TextEncoding(0);
    QVERIFY(settings.getValue(Types::NodeIds::LoadTextEnc, encoding));
    QCOMPARE(static_cast<int>(encoding), 2);
}

void TestSettingsFile::missingNodesLeaveTheOutputAlone()
{
    SettingsFile settings(*m_settings);
    char c = 'x';
    // No node has the id 9999, so a caller can preset a fallback such as 'x' and keep it when the
    // read fails.
    QVERIFY(!settings.getValue<char>(9999, c));
    QCOMPARE(c, 'x');
    QVERIFY(!settings.setValue<char>(9999, ';'));
    TextEncoding encoding = TextEncoding(1);
    QVERIFY(!settings.getValue(9999, encoding));
    QCOMPARE(static_cast<int>(encoding), 1);
    QVERIFY(!settings.setValue(9999, TextEncoding(0)));
}

void TestSettingsFile::textsOutsideTheTablesDoNotRead()
{
    // A plain text node under the id of a date format, as an old or edited file may hold it.
    auto group = makeGroupNode(nullptr, 188, "Load", "Load", "Load", "load");
    // The group takes ownership of the node, whose text "unknown" names no date order.
    group->addChild(std::make_unique<ProjectNodeString>(
            nullptr, Types::NodeIds::LoadDateFmt, "Date Format", "d", "d", "load-date-fmt",
            QVariant("unknown"), ProjectNodeArgument()));
    SettingsFile settings(*group);
    CSVColumnDateFormat order = CSVColumnDateFormat::DMY;
    QVERIFY(!settings.getValue(Types::NodeIds::LoadDateFmt, order));
    QCOMPARE(static_cast<int>(order), static_cast<int>(CSVColumnDateFormat::DMY));
    // The bad text does not block the node: a write replaces it and the next read succeeds.
    QVERIFY(settings.setValue(Types::NodeIds::LoadDateFmt, CSVColumnDateFormat::YDM));
    QVERIFY(settings.getValue(Types::NodeIds::LoadDateFmt, order));
    QCOMPARE(static_cast<int>(order), static_cast<int>(CSVColumnDateFormat::YDM));
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSettingsFile)

#include "tst_settingsfile.moc"
