// Header normalisation: foreign header lines rewritten into the reader's header syntax.

#include "readerharness.h"

#include "plot/reader/headernormalization.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ReaderHarness;

namespace {

// Each of these strings starts a field and stays part of it, so "x $a #b" splits into "$a " and
// "#b". The output separator, a comma in these tests, is a different thing and stands between
// fields.
const SeparatorStrings dollarHash = {"$", "#"};

// A file that cannot be opened gives an empty array, so a comparison with expected bytes fails for
// a missing copy as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests go from the inside out: splitting a line, rewriting it, taking one field apart, then
// whole files, whose copy is also fed to the reader. Qt Test runs a slot once per row of the _data
// slot that carries its name.
class TestNormalizeHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    void splitsAtSeparatorStrings_data();
    void splitsAtSeparatorStrings();
    void rewritesHeaderLines_data();
    void rewritesHeaderLines();
    void splitsNameAndDescription_data();
    void splitsNameAndDescription();
    void writesNumberedCopies();
    void copyReadsBackToSameTags();
    void reportsFailures();
};

void TestNormalizeHeader::splitsAtSeparatorStrings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("text before the first separator belongs to no field")
            << "x $a #b" << QStringList{"$a ", "#b"};
    QTest::newRow("no separator") << "plain" << QStringList();
    // A separator string directly followed by another one still makes a field, which then holds
    // nothing but itself.
    QTest::newRow("adjacent separators") << "$#a" << QStringList{"$", "#a"};
}

void TestNormalizeHeader::splitsAtSeparatorStrings()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QStringList out;
    for (const std::string &f : splitAtSeparators(line.toStdString(), dollarHash))
        out << QString::fromStdString(f);
    QCOMPARE(out, fields);
    // At one position the separator string last in ascending order wins.
    const auto longer = splitAtSeparators("a##b#c", SeparatorStrings{"#", "##"});
    QCOMPARE(longer, (std::vector<std::string>{"##b", "#c"}));
}

// A field is written as its name, one blank and its description. Without a description the blank
// remains, which is why "#Pressure" comes out as "#Pressure ".
void TestNormalizeHeader::rewritesHeaderLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fields keep their separator string") << "$Time #Temp Outside temp #Pressure"
                                                        << "$Time ,#Temp Outside temp,#Pressure ";
    // The comma inside the name would otherwise end the field. The single quotes mark where the
    // name ends, the double quotes hold the whole field together.
    QTest::newRow("name with the output separator is quoted")
            << "#Inlet,east Inlet temperature"
            << "\"'#Inlet,east' Inlet temperature\"";
    // The field taken from the line is "#, A desc ,". Its last comma would add an empty column
    // once the fields are joined with commas, while the comma in the name stays and calls for
    // quotes.
    QTest::newRow("output separator at the end is cut") << "#, A desc ,#B"
                                                        << "\"'#,' A desc\",#B ";
    QTest::newRow("quotes are escaped") << "#A\"b c'd"
                                        << "#A\\\"b c\\'d";
    QTest::newRow("no separator gives an empty line") << "just text"
                                                      << "";
}

void TestNormalizeHeader::rewritesHeaderLines()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // The line is rewritten in place, so this string is both input and result.
    std::string text = line.toStdString();
    const bool changed = normalizeHeaderLine(text, dollarHash, ",");
    QCOMPARE(QString::fromStdString(text), expected);
    QCOMPARE(changed, line != expected);
}

void TestNormalizeHeader::splitsNameAndDescription_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("single quotes dropped") << "'Temp'"
                                           << "Temp"
                                           << "";
    // Only the first run of white space after the name splits. The blanks at both ends go, the two
    // blanks inside "long  text" stay.
    QTest::newRow("first white space splits") << "  A  long  text "
                                              << "A"
                                              << "long  text";
    QTest::newRow("double quoted description") << "A \"x y\""
                                               << "A"
                                               << "x y";
}

void TestNormalizeHeader::splitsNameAndDescription()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, description);
    const auto [n, d] = Zv::Plot::splitNameAndDescription(field.toStdString());
    QCOMPARE(QString::fromStdString(n), name);
    QCOMPARE(QString::fromStdString(d), description);
}

void TestNormalizeHeader::writesNumberedCopies()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("data.csv");
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("  $Time #A\n  +1 2  \n-3 4\n12 5\r\n\nnothing here\n");
    // Closing writes the buffered bytes out before the file is opened again by its name.
    file.close();
    QVERIFY(normalizeFileHeader(QFile::encodeName(input), dollarHash, ","));
    // The first copy exists by now and must not be overwritten, so this call takes the next
    // number.
    QVERIFY(normalizeFileHeader(QFile::encodeName(input), dollarHash, ","));
    // Six lines go in and six come out, so line numbers still match the input. Data lines lose
    // outer blanks and the CR but keep the blank between their values; "nothing here" has no
    // separator string and leaves an empty line.
    QCOMPARE(readAll(dir.filePath("data-hdr-normalized.csv")),
             QByteArray("$Time ,#A \n+1 2\n-3 4\n12 5\n\n\n"));
    // The first copy has just been compared with literal bytes, so two unreadable files cannot
    // pass as equal here.
    QCOMPARE(readAll(dir.filePath("data-hdr-normalized-2.csv")),
             readAll(dir.filePath("data-hdr-normalized.csv")));
}

void TestNormalizeHeader::copyReadsBackToSameTags()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("rec.log");
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("$AbsoluteMs #Inlet,east Inlet temp #'Flow' m3/h #Level\n"
               "1000,1,2,3\n");
    file.close();
    QVERIFY(normalizeFileHeader(QFile::encodeName(input), dollarHash, ","));

    CSVReaderSettings settings = plainSettings();
    settings.path = dir.filePath("rec-hdr-normalized.log");
    CSVFileTagReader reader(settings);
    Result r;
    // This has to come before produce(), so that the result is in place when the reader starts to
    // deliver.
    collect(&reader, r);
    reader.produce();
    QCOMPARE(r.errorTexts(), QStringList());
    // The comma in "#Inlet,east" does not split the column, thanks to the quotes in the copy. The
    // timestamp column is a tag too, with index 0 and samples of its own.
    QCOMPARE(r.tagTexts(),
             (QStringList{"0:$AbsoluteMs:6:MetaTag Timestamp Absolute Ms",
                          "1:#Inlet,east:1:Inlet temp", "2:#'Flow':1:m3/h", "3:#Level:1:"}));
    QCOMPARE(r.sampleTexts(), (QStringList{"1000|0|1000", "1000|1|1", "1000|2|2", "1000|3|3"}));
}

void TestNormalizeHeader::reportsFailures()
{
    QTemporaryDir dir;
    QVERIFY(!normalizeFileHeader(QFile::encodeName(dir.filePath("missing.csv")), dollarHash, ","));

    // A folder that cannot be written: the copy fails and nothing is left behind.
    const QString sub = dir.filePath("ro");
    QVERIFY(QDir().mkdir(sub));
    const QString input = sub + "/data.csv";
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("$Time #A\n1 2\n");
    file.close();
    // The owner can still enter the folder and read the input, but can create no file in it.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root may write whatever the mode bits say, so the folder cannot make the copy fail for that
    // user.
    if (QFileInfo(sub).isWritable()) {
        // Folder permissions do not bind this user; a file system without new files does.
        QFile::setPermissions(
                sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!QFileInfo::exists("/proc/version"))
            QSKIP("no read-only file system to write into");
        // This file can be read, but its folder takes no new files, not even from root.
        QVERIFY(!normalizeFileHeader("/proc/version", dollarHash, ","));
        return;
    }
    QVERIFY(!normalizeFileHeader(QFile::encodeName(input), dollarHash, ","));
    // Without write permission QTemporaryDir could not delete the input when it goes out of scope.
    QFile::setPermissions(sub,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(QDir(sub).entryList(QDir::Files), QStringList{"data.csv"});
}

QTEST_GUILESS_MAIN(TestNormalizeHeader)
#include "tst_normalizeheader.moc"
