// File names are bytes: with the file-name codec installed, a name that is not UTF-8 becomes
// text and back without losing a byte, so Qt opens, lists and names the file; valid UTF-8 reads
// as before, and stateful conversions of text stay plain UTF-8.

#include "base/platform/filenamecodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUrl>
#include <QtTest>

using namespace Zv::Base::Platform;

class FileNameCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // LC_ALL takes precedence over LANG and the single categories. Both are set before the
        // codec is installed, so the user's own locale does not decide the result.
        qputenv("LANG", "C.UTF-8");
        qputenv("LC_ALL", "C.UTF-8");
        QVERIFY(installFileNameCodec());
        QVERIFY(localeIsUtf8());
    }

    void namesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // empty: not checked

        QTest::newRow("ASCII") << QByteArray("data.csv") << QStringLiteral("data.csv");
        QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9.csv") << QStringLiteral("\u00E9t\u00E9.csv");
        QTest::newRow("four-byte UTF-8")
                << QByteArray("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80");
        // A byte that is not part of valid UTF-8 becomes the lone low surrogate 0xDC00 plus the
        // byte: 0xE9 gives U+DCE9. Valid UTF-8 never decodes to a lone surrogate, so the way back
        // is unambiguous.
        QTest::newRow("Latin-1 bytes")
                << QByteArray("fichier_\xE9t\xE9.csv")
                << QStringLiteral("fichier_") + QChar(0xDCE9) + QLatin1Char('t') + QChar(0xDCE9)
                        + QStringLiteral(".csv");
        QTest::newRow("sequence cut short") << QByteArray("a\xC3") << QString();
        // A lax decoder would read these two bytes as "/", which changes the path and encodes back
        // to one byte.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString();
        // These bytes would spell U+D800, which UTF-8 does not allow, so each has to be kept as a
        // stray byte.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QString();
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QString();
        QTest::newRow("valid character next to a stray byte")
                << QByteArray("\xF0\x90\x82\x80\x80") << QString();
        QByteArray every;
        // Starts at 1 because a NUL byte ends a file name.
        for (int b = 1; b < 256; ++b)
            every.append(char(b));
        QTest::newRow("every byte but NUL") << every << QString();
    }
    void namesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);

        const QString decoded = QFile::decodeName(bytes);
        if (!text.isEmpty())
            QCOMPARE(decoded, text);
        QVERIFY(!fileNameLostBytes(decoded));
        QCOMPARE(QFile::encodeName(decoded), bytes);
        // The codec's own functions must agree with the route through QFile, which callers may
        // mix.
        QCOMPARE(decodeFileNameBytes(bytes), decoded);
        QCOMPARE(encodeFileNameText(decoded), bytes);
    }

    void validTextConvertsAsPlainUtf8()
    {
        const QString text = QStringLiteral("Temperatur \u00B0C, \u20AC ") + QChar(0xD83D)
                + QChar(0xDE00);
        // 106 is the registered MIB number of UTF-8, so this is Qt's own codec to compare with.
        QTextCodec *utf8 = QTextCodec::codecForMib(106);
        QCOMPARE(text.toLocal8Bit(), utf8->fromUnicode(text));
        QCOMPARE(QString::fromLocal8Bit(text.toUtf8()), text);
    }

    void streamsKeepTheBytesToo()
    {
        // Qt asks with a state whether a directory entry's name can be decoded.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QString name = QTextCodec::codecForLocale()->toUnicode("caf\xE9", 4, &state);
        QCOMPARE(state.invalidChars, 0);
        // 0xE9 opens a three-byte sequence in UTF-8, so a decoder with a state could hold it back
        // as unfinished. Zero here means that it was turned into text at once.
        QCOMPARE(state.remainingChars, 0);
        QCOMPARE(QFile::encodeName(name), QByteArray("caf\xE9"));

        QTextDecoder decoder(QTextCodec::codecForLocale());
        // The byte order mark at the start must vanish from the result. The literals are split
        // because a "b" right after \xE9 would be read as another hex digit.
        const QString text = decoder.toUnicode(QByteArray("\xEF\xBB\xBF" "a\xE9" "b"))
                + decoder.toUnicode(QByteArray("\xC3\xA9"));
        QCOMPARE(text, QStringLiteral("a") + QChar(0xDCE9) + QStringLiteral("b\u00E9"));
        QTextEncoder encoder(QTextCodec::codecForLocale(), QTextCodec::IgnoreHeader);
        // A surrogate pair split between two pieces stays one character.
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        // left(1) is only the high surrogate, so the encoder has to hold it until the next call
        // brings the other half.
        const QByteArray first = encoder.fromUnicode(text + smiley.left(1));
        const QByteArray second = encoder.fromUnicode(smiley.mid(1));
        QCOMPARE(first + second,
                 QByteArray("a\xE9" "b\xC3\xA9\xF0\x9F\x98\x80"));
    }

    void fileWithALatin1NameOpens()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder's path is encoded, but the name is joined as raw bytes, so the codec has no
        // part in creating the file.
        const QByteArray raw = QFile::encodeName(dir.path()) + "/fichier_\xE9t\xE9.csv";
        {
            // Made by its bytes, as another program would.
            FILE *file = std::fopen(raw.constData(), "w");
            QVERIFY(file);
            std::fputs("A,B\n1,2\n", file);
            std::fclose(file);
        }
        const QString name = QFile::decodeName(raw);
        QVERIFY(QFileInfo::exists(name));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("A,B\n1,2\n"));
        // Listed by the folder under the same name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QFileInfo(name).fileName()});
        // Dropped on a window: the URL's bytes name it as well.
        const QUrl url = QUrl::fromEncoded("file://" + raw.toPercentEncoding("/"));
        // The byte 0xE9 travels as %E9 in the URL and must come out as the same text that
        // decodeName gives.
        QCOMPARE(localFileOfUrl(url), name);
        QVERIFY(localFileOfUrl(QUrl(QStringLiteral("https://example.org/a.csv"))).isEmpty());
    }

    void lostBytesAreTold()
    {
        // U+FFFD is what a decoder puts in place of bytes it cannot read, so the original name
        // cannot be recovered from it.
        QVERIFY(fileNameLostBytes(QStringLiteral("fichier_\uFFFDt\uFFFD.csv")));
        QVERIFY(!fileNameLostBytes(QStringLiteral("fichier.csv")));
    }

    // cutEnd says that the bytes may stop in the middle of a character, as they do after reading
    // up to a length limit.
    void textValidity_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cutEnd");
        QTest::addColumn<bool>("valid");

        QTest::newRow("ASCII") << QByteArray("Temp") << false << true;
        QTest::newRow("UTF-8") << QByteArray("Temp\xC2\xB0") << false << true;
        QTest::newRow("Latin-1") << QByteArray("Temp\xB0") << false << false;
        // E2 82 are the first two of the three bytes of the euro sign: wrong for a complete text,
        // acceptable when the end was cut.
        QTest::newRow("cut character") << QByteArray("Temp\xE2\x82") << false << false;
        QTest::newRow("cut character after a length limit")
                << QByteArray("Temp\xE2\x82") << true << true;
        QTest::newRow("stray byte before a cut end") << QByteArray("\xB0Temp\xE2") << true << false;
        // After E0 the second byte must be A0 to BF, so E0 80 cannot begin any character and
        // cutEnd does not excuse it.
        QTest::newRow("wrong second byte at a cut end") << QByteArray("Temp\xE0\x80") << true << false;
    }
    void textValidity()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cutEnd);
        QFETCH(bool, valid);
        QCOMPARE(isUtf8(bytes, cutEnd), valid);
    }
};

QTEST_GUILESS_MAIN(FileNameCodecTest)
#include "tst_filenamecodec.moc"
