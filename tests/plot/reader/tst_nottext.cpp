// Input that is no text is refused whole, by the share of its first bytes that are not text in
// the chosen encoding; text with a few bytes of another encoding is read.

#include "readerharness.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace ReaderHarness;
using namespace Zv::Plot;

class TestNotText : public QObject
{
    Q_OBJECT

private slots:
    void refusesInputMostlyNotText_data();
    void refusesInputMostlyNotText();
};

void TestNotText::refusesInputMostlyNotText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("refused");

    // 400 bytes: a comment of k bytes that are no UTF-8 (Latin-1 degree signs) or control
    // characters, a header and rows. More than a tenth of them is no text.
    const auto withNonText = [](int count, char byte) -> QByteArray {
        QByteArray body = "A,B\n" + QByteArray("1,2\n").repeated(50);
        QByteArray comment = "$ " + QByteArray(count, byte);
        comment += QByteArray(400 - comment.size() - 1 - body.size(), 'x') + "\n";
        return comment + body;
    };
    const int utf8 = int(Types::TextEncoding::Utf8);
    const int latin1 = int(Types::TextEncoding::Latin1);
    QTest::newRow("a tenth of Latin-1 bytes") << withNonText(40, '\xB0') << utf8 << false;
    QTest::newRow("more than a tenth") << withNonText(41, '\xB0') << utf8 << true;
    QTest::newRow("the same read as Latin-1") << withNonText(41, '\xB0') << latin1 << false;
    QTest::newRow("control characters") << withNonText(41, '\x07') << latin1 << true;
    QTest::newRow("a tenth of control characters") << withNonText(40, '\x07') << utf8 << false;
    QTest::newRow("a short header of Latin-1 characters")
            << QByteArray("T\xB0,\xB0\xB0\n1,2\n") << utf8 << false;
    {
        QByteArray random(4096, '\0');
        QRandomGenerator generator(85);
        for (char &byte : random)
            byte = char(generator.bounded(1, 256));
        QTest::newRow("random bytes without NUL") << random << utf8 << true;
        QTest::newRow("random bytes without NUL read as Latin-1") << random << latin1 << true;
    }
}

void TestNotText::refusesInputMostlyNotText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, encoding);
    QFETCH(bool, refused);

    for (const int blockSize : {524288, 7}) {
        CSVReaderSettings settings = plainSettings();
        settings.textEncoding = Types::TextEncoding(encoding);
        settings.blockSize = blockSize;
        const Result r = readText(text, settings);
        if (refused) {
            QCOMPARE(r.result, TagProducerResult::FatalError);
            QVERIFY(r.tags.isEmpty());
            QVERIFY(r.samples.isEmpty());
            QCOMPARE(r.errors.size(), 1);
            QVERIFY2(r.errors.first().message.startsWith(QLatin1String("The file is not text: ")),
                     qPrintable(r.errors.first().message));
        } else {
            QVERIFY2(r.result != TagProducerResult::FatalError,
                     qPrintable(r.errorTexts().join(QLatin1Char('\n'))));
            QVERIFY(!r.samples.isEmpty());
        }
    }
}

QTEST_GUILESS_MAIN(TestNotText)
#include "tst_nottext.moc"
