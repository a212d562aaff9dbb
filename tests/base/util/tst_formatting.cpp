/*
 * Pins down the exact output of the text, number and file helpers, including their edge cases. The
 * formatting, unit and quoting tests are driven by tables: Qt Test runs each test once for every
 * row of its _data function, and the row name tells which case failed. The quoted-character
 * helpers are checked in both directions and then against each other in a round trip. The file
 * tests build what they need in a temporary folder, and there the order of steps matters, because
 * each new file changes the next expected name.
 */
#include "base/util/fileutils.h"
#include "base/util/formatting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Base::Util;

namespace {

// Replaces the file with the contents and reports a failed open or a short write as false. The
// file is closed when the function returns, so callers can read the data back at once.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class FormattingTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsSiNumbers_data();
    void formatsSiNumbers();
    void formatsByteSizes_data();
    void formatsByteSizes();
    void convertsTimeUnits_data();
    void convertsTimeUnits();
    void shortensAndWrapsText();
    void escapesQuotes_data();
    void escapesQuotes();
    void readsQuotedCharacters_data();
    void readsQuotedCharacters();
    void writesQuotedCharactersThatReadBack();
    void findsUniqueFileNames();
    void readsTextFilesAndSumsFolderSizes();
};

// Every result is seven characters wide: six for the number and one for the prefix, which is blank
// below 1000. Whole numbers below 1000 have no decimals and are right-aligned over all seven, so
// 42 gets five leading spaces.
void FormattingTest::formatsSiNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "      0";
    QTest::newRow("whole number") << 42.0 << "     42";
    // Just low enough to round to 999.99; 1000.00 would not fit in the six places.
    QTest::newRow("below prefix") << 999.994 << "999.99 ";
    QTest::newRow("kilo") << 1234.0 << "  1.23k";
    QTest::newRow("negative kilo") << -2500.0 << " -2.50k";
    QTest::newRow("fraction") << 12.5 << " 12.50 ";
    QTest::newRow("mega") << 5.0e6 << "  5.00M";
    // Yotta is 1e24, so 2.5e26 gives 250.00.
    QTest::newRow("yotta") << 2.5e26 << "250.00Y";
    // 1.5e30 would be 1500000 yotta, and with no larger prefix it becomes a centred INF of the
    // same width.
    QTest::newRow("beyond yotta") << 1.5e30 << "  INF  ";
}

void FormattingTest::formatsSiNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatSiNumber(value), text);
}

// Units change at steps of 1024, not 1000: 1536 / 1024 gives 1.50 KB, while 1023 is still shown in
// bytes.
void FormattingTest::formatsByteSizes_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "0.00 Bytes";
    QTest::newRow("below KB") << quint64(1023) << "1023.00 Bytes";
    QTest::newRow("KB") << quint64(1536) << "1.50 KB";
    QTest::newRow("MB") << quint64(1048576) << "1.00 MB";
    // 2^60 bytes are 1024 times 2^50. PB is the last unit, so the number grows instead.
    QTest::newRow("beyond PB stays PB") << (quint64(1) << 60) << "1024.00 PB";
}

void FormattingTest::formatsByteSizes()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(formatByteSize(bytes), text);
}

// The values are rates, so going to a longer unit multiplies: 1.5 per ms is 1.5 * 1000 = 1500 per
// s, and 48 per day is 48 / 24 = 2 per hour. Units run from 1 to 5. Outside that range the value
// comes back unchanged and marked as not valid.
void FormattingTest::convertsTimeUnits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("valid");
    QTest::newRow("per ms to per s") << 1.5 << 1 << 2 << 1500.0 << true;
    QTest::newRow("per s to per ms") << 1.5 << 2 << 1 << 0.0015 << true;
    QTest::newRow("per ms to per day") << 1.0 << 1 << 5 << 86400000.0 << true;
    QTest::newRow("per day to per hour") << 48.0 << 5 << 4 << 2.0 << true;
    QTest::newRow("same unit") << 7.0 << 3 << 3 << 7.0 << true;
    QTest::newRow("unit zero") << 1.0 << 0 << 2 << 1.0 << false;
    QTest::newRow("unit six") << 1.0 << 2 << 6 << 1.0 << false;
    QTest::newRow("negative unit") << 1.0 << -1 << 2 << 1.0 << false;
}

void FormattingTest::convertsTimeUnits()
{
    QFETCH(double, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    QFETCH(bool, valid);
    const ConvertedValue result = convertTimeUnit(value, from, to);
    QCOMPARE(result.valid, valid);
    // QCOMPARE allows doubles a small relative difference, so 0.0015 need not match to the last
    // bit.
    QCOMPARE(result.value, expected);
}

void FormattingTest::shortensAndWrapsText()
{
    // Breaks go between full pieces only: six characters at width 3 give one break and none at the
    // end.
    QCOMPARE(wrapText(QStringLiteral("abcdefg"), 3), QStringLiteral("abc\ndef\ng"));
    QCOMPARE(wrapText(QStringLiteral("abcdef"), 3), QStringLiteral("abc\ndef"));
    QCOMPARE(wrapText(QString(), 3), QString());

    // The limit includes the three dots: 6 leaves room for "abc". A limit below 3 still gives all
    // three dots, so the result can be longer than the limit.
    QCOMPARE(elideText(QStringLiteral("abcde"), 2), QStringLiteral("..."));
    QCOMPARE(elideText(QStringLiteral("abcdefgh"), 6), QStringLiteral("abc..."));
    QCOMPARE(elideText(QStringLiteral("abc"), 3), QStringLiteral("abc"));

    // The last argument chooses which part survives: true keeps the start, false keeps the end.
    // The marker counts towards the limit, so 5 - 2 leaves three characters of the text.
    QCOMPARE(truncateText(QStringLiteral("abcdefgh"), 5, QStringLiteral(".."), true),
             QStringLiteral("abc.."));
    QCOMPARE(truncateText(QStringLiteral("abcdefgh"), 5, QStringLiteral(".."), false),
             QStringLiteral("..fgh"));
    // A marker longer than the limit is not cut; it replaces the whole text.
    QCOMPARE(truncateText(QStringLiteral("abcdefgh"), 2, QStringLiteral("[cut]"), true),
             QStringLiteral("[cut]"));
    QCOMPARE(truncateText(QStringLiteral("abc"), 3, QStringLiteral(".."), true),
             QStringLiteral("abc"));
}

// Kind 1 escapes single quotes and kind 2 double quotes; another kind returns the text as it is.
void FormattingTest::escapesQuotes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("single") << QByteArray("it's 'x'") << 1 << QByteArray("it\\'s \\'x\\'");
    // A quote that already has a backslash gets no second one; only the bare quote at the end
    // changes.
    QTest::newRow("single already escaped") << QByteArray("a\\'b'") << 1 << QByteArray("a\\'b\\'");
    QTest::newRow("single leaves double") << QByteArray("\"a\"") << 1 << QByteArray("\"a\"");
    QTest::newRow("double") << QByteArray("\"a\" 'b'") << 2 << QByteArray("\\\"a\\\" 'b'");
    QTest::newRow("other kind") << QByteArray("'\"") << 3 << QByteArray("'\"");
}

void FormattingTest::escapesQuotes()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    QFETCH(QByteArray, escaped);
    QCOMPARE(escapeQuotes(text, kind), escaped);
}

// There are two sorts of failure. Text in quotes that does not hold exactly one character sets the
// result to a comma. Missing quotes, a character above Latin-1 and NUL leave the caller's value
// untouched, which shows as 'z'.
void FormattingTest::readsQuotedCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<char>("character");
    // The character starts as 'z'.
    QTest::newRow("plain") << "'a'" << true << 'a';
    // Tab and space are written by name, so several characters between the quotes are right here.
    QTest::newRow("tab") << "'<tab>'" << true << '\t';
    QTest::newRow("space") << "'<space>'" << true << ' ';
    QTest::newRow("latin-1") << QStringLiteral("'\u00e4'") << true << char(0xe4);
    QTest::newRow("two characters") << "'ab'" << false << ',';
    QTest::newRow("nothing quoted") << "''" << false << ',';
    QTest::newRow("unquoted") << "a" << false << 'z';
    QTest::newRow("empty") << "" << false << 'z';
    QTest::newRow("open quote only") << "'a" << false << 'z';
    QTest::newRow("beyond latin-1") << QStringLiteral("'\u20ac'") << false << 'z';
    QTest::newRow("nul") << QStringLiteral("'") + QChar(0) + QStringLiteral("'") << false << 'z';
}

void FormattingTest::readsQuotedCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(char, character);
    // A start value that no successful row expects, so an untouched result can be told from a
    // written one.
    char value = 'z';
    QCOMPARE(charFromQuotedText(text, value), ok);
    QCOMPARE(value, character);
}

void FormattingTest::writesQuotedCharactersThatReadBack()
{
    QCOMPARE(quotedTextFromChar('a'), QStringLiteral("'a'"));
    QCOMPARE(quotedTextFromChar('\t'), QStringLiteral("'<tab>'"));
    QCOMPARE(quotedTextFromChar(' '), QStringLiteral("'<space>'"));
    // Starts at 1 because NUL is refused when read. The counter is an int, since a char could not
    // reach the end value 256.
    for (int code = 1; code < 256; ++code) {
        const char c = static_cast<char>(code);
        char back = 0;
        QVERIFY2(charFromQuotedText(quotedTextFromChar(c), back),
                 qPrintable(QString::number(code)));
        // Plain char may be signed, and then code 228 would compare as -28; the cast brings it
        // back to 0..255.
        QCOMPARE(int(static_cast<unsigned char>(back)), code);
    }
}

void FormattingTest::findsUniqueFileNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the name is needed: data.csv itself is never created. An empty tag stands for "-out",
    // and numbering starts at 2 once the plain name is taken.
    const QString data = dir.filePath(QStringLiteral("data.csv"));
    // The function returns the name as encoded bytes, which decodeName turns back into a QString
    // for comparing.
    QCOMPARE(QFile::decodeName(uniqueFileName(data, QString())),
             dir.filePath(QStringLiteral("data-out.csv")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("data-out.csv")), "x"));
    QCOMPARE(QFile::decodeName(uniqueFileName(data, QString())),
             dir.filePath(QStringLiteral("data-out-2.csv")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("data-out-2.csv")), "x"));
    QCOMPARE(QFile::decodeName(uniqueFileName(data, QString())),
             dir.filePath(QStringLiteral("data-out-3.csv")));

    // Own tag, several suffixes, no suffix (no dangling dot), non-ASCII names.
    QCOMPARE(QFile::decodeName(uniqueFileName(dir.filePath(QStringLiteral("a.tar.gz")),
                                              QStringLiteral("-norm"))),
             dir.filePath(QStringLiteral("a.tar-norm.gz")));
    // Without a suffix the tag simply ends the name.
    QCOMPARE(QFile::decodeName(uniqueFileName(dir.filePath(QStringLiteral("run")),
                                              QStringLiteral("-export"))),
             dir.filePath(QStringLiteral("run-export")));
    QCOMPARE(QFile::decodeName(
                     uniqueFileName(dir.filePath(QStringLiteral("Messung_\u00e4.csv")), QString())),
             dir.filePath(QStringLiteral("Messung_\u00e4-out.csv")));
    // Relative paths are resolved against the current folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    // The two files written above are in this folder, so the relative name also ends up at number
    // 3.
    QCOMPARE(QFile::decodeName(uniqueFileName(QStringLiteral("data.csv"), QString())),
             dir.filePath(QStringLiteral("data-out-3.csv")));
}

void FormattingTest::readsTextFilesAndSumsFolderSizes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The bytes c3 a4 are the UTF-8 form of U+00E4, so reading them as Latin-1 would give two
    // characters.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("notes.txt")), "v1.0\n\xc3\xa4nderung"));
    QCOMPARE(readTextFile(dir.filePath(QStringLiteral("notes.txt"))),
             QStringLiteral("v1.0\n\u00e4nderung"));
    // A file that cannot be read gives this marker, which keeps it apart from an empty file.
    QCOMPARE(readTextFile(dir.filePath(QStringLiteral("missing.txt"))), QStringLiteral("<?>"));

    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    // The sizes 100 and 1000 differ so that the sum tells what was counted: 1100 needs both the
    // nested folder and the hidden file. notes.txt lies outside "a" and adds nothing.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a/one")), QByteArray(100, 'x')));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a/b/.hidden")), QByteArray(1000, 'x')));
    QCOMPARE(directorySize(dir.filePath(QStringLiteral("a"))), quint64(1100));
    QCOMPARE(directorySize(dir.filePath(QStringLiteral("nothing-here"))), quint64(0));
}

QTEST_GUILESS_MAIN(FormattingTest)
#include "tst_formatting.moc"
