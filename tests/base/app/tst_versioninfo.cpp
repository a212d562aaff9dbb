/*
 * Tests the parsing of version texts such as "v2.7-3-g0a1b2c3d", the reading of the embedded
 * version resources, and exceptions that carry a message and a value. parseVersionText fills the
 * caller's record and answers whether the text was well formed, and versionNumber joins the first
 * three parts with dots. The two parsing tests get their rows from the _data methods, which Qt
 * Test runs first, and begin each row with a new record.
 */
#include "base/app/versioninfo.h"
#include "base/util/exception.h"

#include <QFile>
#include <QtTest>

#include <stdexcept>

using Zv::Base::App::VersionInfo;

class VersionInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void parsesVersionTexts_data();
    void parsesVersionTexts();
    void refusesMalformedTextsAndKeepsRecord_data();
    void refusesMalformedTextsAndKeepsRecord();
    void readsEmbeddedResources();
    void exceptionsCarryMessagesAndFields();
};

void VersionInfoTest::parsesVersionTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("number");
    QTest::newRow("description") << "v2.7-3-g0a1b2c3d" << QStringList{"2", "7", "3", "0a1b2c3d"}
                                 << "2.7.3";
    // The build is the last part of the text, so a line end left from reading a file must not
    // become part of it.
    QTest::newRow("line end after") << "v2.7-3-g0a1b2c3d\n"
                                    << QStringList{"2", "7", "3", "0a1b2c3d"} << "2.7.3";
    QTest::newRow("multi digit") << "v10.20-300-gabc" << QStringList{"10", "20", "300", "abc"}
                                 << "10.20.300";
    // The first g after the dash is the marker and the rest is the build: "ggg" gives "gg".
    QTest::newRow("g in build") << "v1.0-0-ggg" << QStringList{"1", "0", "0", "gg"} << "1.0.0";
}

void VersionInfoTest::parsesVersionTexts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QFETCH(QString, number);
    VersionInfo info;
    QVERIFY(VersionInfo::parseVersionText(text, info));
    QCOMPARE((QStringList{info.major, info.minor, info.patch, info.build}), parts);
    QCOMPARE(info.versionNumber(), number);
}

void VersionInfoTest::refusesMalformedTextsAndKeepsRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "<?>";
    QTest::newRow("major and minor only") << "v2.7";
    QTest::newRow("g missing") << "v2.7-3-0a1b2c3d";
    // Both separators are present but in the wrong order, so finding them is not enough.
    QTest::newRow("dot after dash") << "v2-7.3-g0a1b";
    QTest::newRow("no v") << "2.7-3-g0a1b";
    QTest::newRow("empty major") << "v.7-3-gabc";
    QTest::newRow("empty patch") << "v2.7--gabc";
    // Blanks after the g do not count as a build.
    QTest::newRow("empty build") << "v2.7-3-g  ";
}

void VersionInfoTest::refusesMalformedTextsAndKeepsRecord()
{
    QFETCH(QString, text);
    VersionInfo info;
    // A value set beforehand shows whether a refused text touches the record. In "v2.7" major and
    // minor can be read before the text turns out to be incomplete, so nothing may be stored until
    // all of it has matched.
    info.major = QStringLiteral("9");
    QVERIFY(!VersionInfo::parseVersionText(text, info));
    QCOMPARE(info.major, QStringLiteral("9"));
    QVERIFY(info.minor.isEmpty());
    // A record that was never filled prints a question mark for each part instead of bare dots.
    QCOMPARE(VersionInfo().versionNumber(), QStringLiteral("?.?.?"));
}

void VersionInfoTest::readsEmbeddedResources()
{
    // Read here independently of readFromResources, to have something to compare its result with.
    QFile versionFile(QStringLiteral(":/version/version.txt"));
    QVERIFY(versionFile.open(QIODevice::ReadOnly));
    const QString versionText = QString::fromUtf8(versionFile.readAll()).trimmed();

    VersionInfo info;
    QVERIFY(info.readFromResources());
    QCOMPARE(info.fullText, versionText);
    QVERIFY(!info.commitHash.isEmpty());
    // Puts the start of the text together again from the parsed parts, which ties the separate
    // fields to the full text.
    QVERIFY(versionText.startsWith(QStringLiteral("v") + info.major + QLatin1Char('.') + info.minor
                                   + QLatin1Char('-') + info.patch + QStringLiteral("-g")));
}

void VersionInfoTest::exceptionsCarryMessagesAndFields()
{
    try {
        throw Zv::Base::Util::DuplicateIdException(44);
    } catch (const std::runtime_error &e) {
        // The message does not contain the number; 44 is available through id() alone, hence the
        // cast back from the base class.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Duplicate ID"));
        const auto *duplicate = dynamic_cast<const Zv::Base::Util::DuplicateIdException *>(&e);
        QVERIFY(duplicate);
        QCOMPARE(duplicate->id(), 44);
    }

    VersionInfo info;
    info.major = QStringLiteral("3");
    const Zv::Base::Util::InvalidVersionException invalid(info);
    // Changing the source afterwards shows that the exception holds its own copy of the record.
    info.major = QStringLiteral("4");
    QCOMPARE(QString::fromUtf8(invalid.what()), QStringLiteral("Invalid version"));
    QCOMPARE(invalid.version().major, QStringLiteral("3"));
    // The version must survive copying too, since a thrown exception may be copied on its way to
    // the handler.
    const Zv::Base::Util::InvalidVersionException copy = invalid;
    QCOMPARE(copy.version().major, QStringLiteral("3"));

    // A letter outside ASCII shows that what() delivers UTF-8: as Latin-1 bytes it would not
    // decode to the same text.
    const Zv::Base::Util::InvalidOperationException operation(QStringLiteral("Not now \u00e4"));
    QCOMPARE(QString::fromUtf8(operation.what()), QStringLiteral("Not now \u00e4"));
    const Zv::Base::Util::Exception &base = operation;
    QCOMPARE(QString::fromUtf8(base.what()), QStringLiteral("Not now \u00e4"));
}

QTEST_GUILESS_MAIN(VersionInfoTest)
#include "tst_versioninfo.moc"
