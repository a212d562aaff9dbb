// Separator and decimal-point detection before a read.

#include "readerharness.h"

#include <QtTest>

using namespace ReaderHarness;

class TestAutoDetect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    void detectsSeparators_data();
    void detectsSeparators();
    void emptyInputKeepsSettings();
    void reportsNothingWhileDetecting();
};

void TestAutoDetect::detectsSeparators_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("columnSeparator");
    QTest::addColumn<char>("decimalPoint");
    QTest::addColumn<char>("headerSeparator");
    QTest::addColumn<QStringList>("samples"); // of the following read

    QTest::newRow("semicolons with decimal comma")
            << QByteArray("Time;Value\n1,5;2,25\n") << ';' << ',' << ';'
            << QStringList{"1500|0|1.5", "1500|1|2.25"};
    QTest::newRow("commas with decimal point") << QByteArray("a,b\n1.5,2.5\n") << ',' << '.' << ','
                                               << QStringList{"1500|0|1.5", "1500|1|2.5"};
    QTest::newRow("tabs") << QByteArray("1.5\t2.5\n3\t4\n") << '\t' << '.' << '\t'
                          << QStringList{"1500|0|1.5", "1500|1|2.5", "3000|0|3", "3000|1|4"};
    QTest::newRow("blanks") << QByteArray("1.5 2.5\n") << ' ' << '.' << ' '
                            << QStringList{"1500|0|1.5", "1500|1|2.5"};
    QTest::newRow("integers only") << QByteArray("1,2,3\n") << ',' << '.' << ','
                                   << QStringList{"1000|0|1", "1000|1|2", "1000|2|3"};
    QTest::newRow("header with tabs, data with semicolons")
            << QByteArray("A\tB\n1;2,5\n") << ';' << ',' << '\t'
            << QStringList{"1000|0|1", "1000|1|2.5"};
    QTest::newRow("date columns and decimal comma")
            << QByteArray("$Date_DMY;$Time;A\n01.02.2021;10:00;1,5\n") << ';' << ',' << ';'
            << QStringList{"L2021-02-01T10:00:00.000|2|1.5"};

    // Common files whose date-time blank or exponent must not decide the separators.
    QTest::newRow("date and time with a blank, decimal point")
            << QByteArray("$DateTime_YMD,A\n2024-01-01 00:00:00.000,1.5\n") << ',' << '.' << ','
            << QStringList{"L2024-01-01T00:00:00.000|1|1.5"};
    QTest::newRow("date and time with a blank, integers")
            << QByteArray("$DateTime_YMD,A,B\n2024-01-01 00:00:00,1,2\n2024-01-01 00:00:01,3,4\n")
            << ',' << '.' << ','
            << QStringList{"L2024-01-01T00:00:00.000|1|1", "L2024-01-01T00:00:00.000|2|2",
                           "L2024-01-01T00:00:01.000|1|3", "L2024-01-01T00:00:01.000|2|4"};
    QTest::newRow("time and date with a blank")
            << QByteArray("$TimeDate_YMD,A\n12:00:00.5 2021-02-01,1\n") << ',' << '.' << ','
            << QStringList{"L2021-02-01T12:00:00.500|1|1"};
    QTest::newRow("date and time with a blank, semicolons")
            << QByteArray("$DateTime_YMD;A\n2021-02-01 12:00:00;1,5\n") << ';' << ',' << ';'
            << QStringList{"L2021-02-01T12:00:00.000|1|1.5"};
    QTest::newRow("exponent in the last field")
            << QByteArray("$AbsoluteMs,A\n1000,1e-3\n2000,2.5\n") << ',' << '.' << ','
            << QStringList{"1000|0|1000", "1000|1|0.00100000005", "2000|0|2000", "2000|1|2.5"};
    QTest::newRow("blanks before the first field")
            << QByteArray(" 1 2 3\n 4 5 6\n") << ' ' << '.' << ' '
            << QStringList{"1000|0|1", "1000|1|2", "1000|2|3", "4000|0|4", "4000|1|5", "4000|2|6"};
    QTest::newRow("blank-separated header and data")
            << QByteArray("a b\n1 2\n") << ' ' << '.' << ' ' << QStringList{"1000|0|1", "1000|1|2"};
}

void TestAutoDetect::detectsSeparators()
{
    QFETCH(QByteArray, text);
    QFETCH(char, columnSeparator);
    QFETCH(char, decimalPoint);
    QFETCH(char, headerSeparator);
    QFETCH(QStringList, samples);

    CSVBufferReaderSettings settings(plainSettings(), text.toStdString());
    settings.autoDetect = true;
    CSVBufferTagReader reader(settings);
    Result r;
    collect(&reader, r);
    reader.produce();
    QCOMPARE(reader.columnSeparator(), columnSeparator);
    QCOMPARE(reader.decimalPoint(), decimalPoint);
    QCOMPARE(reader.headerColumnSeparator(), headerSeparator);
    for (QString &s : samples) {
        if (s.startsWith(QLatin1Char('L')))
            s = QString::number(localMs(s.section(QLatin1Char('|'), 0, 0).mid(1)))
                    + QLatin1Char('|') + s.section(QLatin1Char('|'), 1);
    }
    QCOMPARE(r.sampleTexts(), samples);
    QCOMPARE(r.errorTexts(), QStringList());
}

void TestAutoDetect::emptyInputKeepsSettings()
{
    CSVReaderSettings settings = plainSettings();
    settings.columnSeparator = ';';
    settings.headerColumnSeparator = ',';
    settings.decimalPoint = ',';
    CSVBufferTagReader reader{CSVBufferReaderSettings(settings, std::string("\n\n"))};
    reader.setBuffer("\n\n");
    QVERIFY(reader.autoDetect(1000));
    QCOMPARE(reader.columnSeparator(), ';');
    QCOMPARE(reader.decimalPoint(), ',');
    QCOMPARE(reader.headerColumnSeparator(), ';');
}

void TestAutoDetect::reportsNothingWhileDetecting()
{
    // Detection reads an overlong number; its report is inhibited, the read itself reports.
    CSVReaderSettings settings = plainSettings();
    settings.autoDetect = true;
    const QByteArray text = "1,99999999999999999999999999999\n";
    CSVBufferTagReader reader{CSVBufferReaderSettings(settings, text.toStdString())};
    QStringList detectionErrors;
    auto connection = QObject::connect(&reader, &AbortableTagProducer::produceError,
                                       [&](const TagError &e) { detectionErrors << e.message; });
    reader.setBuffer(text.toStdString());
    QVERIFY(reader.autoDetect(1000));
    QCOMPARE(detectionErrors, QStringList());
    QVERIFY(reader.inhibitAllErrors());
    QObject::disconnect(connection);
    Result r;
    collect(&reader, r);
    reader.produce();
    QVERIFY(!reader.inhibitAllErrors());
    QCOMPARE(r.errorTexts(), QStringList{"19:1:1:Skipping additional digits"});
}

QTEST_GUILESS_MAIN(TestAutoDetect)
#include "tst_autodetect.moc"
