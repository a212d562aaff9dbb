/*
 * Checks XMLFile from bytes on disk to the tree and back: which files it accepts, the wording of
 * its errors, byte-exact writing, texts XML cannot hold, and saves that fail or are not needed.
 * Read fixtures are used in place, while tests that write work on files in a temporary folder.
 * Saves go through writeLocked(), which takes a lock file beside the target and removes it
 * afterwards. LockHolder occupies a lock from a second process, and LogFileScope makes the
 * attempts to take it countable through the application log.
 */
#include "common/logtext.h"
#include "common/scratchmount.h"

#include "base/util/log.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using Zv::Plot::XMLFile;
using Zv::Plot::XMLNode;
using Path = XMLNode::Path;

namespace {

// CURVALO_TEST_DATA_DIR has to be a string literal, since it is joined to the folder name at
// compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(CURVALO_TEST_DATA_DIR "/xml/") + name;
}

// A missing or unreadable file gives the same empty array as an empty one; roundTripIsByteExact
// therefore makes sure first that its fixture has content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly truncates, so old content does not show through, and the file is closed on return,
    // before the caller reads it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList toStringList(const XMLFile::ErrorList &errors)
{
    return QStringList(errors.begin(), errors.end());
}

// Replaces the header values that change with every write by fixed texts.
QByteArray withFixedHeader(QByteArray bytes)
{
    // The pattern takes the text up to the closing quote and puts back the captured opening:
    // value="2024-05-06T14:03:07.123" of the timestamp becomes value="T", and the version becomes
    // V. What remains can be compared byte for byte.
    const QString text
            = QString::fromUtf8(bytes)
                      .replace(QRegularExpression("(<timestamp value=\")[^\"]*\""), "\\1T\"")
                      .replace(QRegularExpression("(<version value=\")[^\"]*\""), "\\1V\"");
    return text.toUtf8();
}

// A child process that holds the lock file until told to let go.
class LockHolder
{
public:
    // Forks a child that takes the lock and holds it. One pipe carries the child's result to the
    // parent, the other the parent's word to let go. The constructor returns after the child has
    // reported, so isLocked() is final from then on. If a pipe fails, m_pid stays -1; if fork()
    // fails, the read below finds no writer and ends at once. Either way isLocked() is false.
    explicit LockHolder(const QString &lockName)
    {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        m_pid = fork();
        // Both sides drop the pipe ends they do not use. Otherwise a read would not end when the
        // other process is gone, because a copy of the writing end would still be open.
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // tryLock(0) tries once without waiting. The answer is sent either way, since the
            // parent blocks until it comes.
            QLockFile lock(lockName);
            const char state = lock.tryLock(0) ? '1' : '0';
            (void)!::write(ready[1], &state, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            // unlock() is called by hand because _exit() runs no destructors. _exit() in turn
            // keeps the child from running the exit handlers and flushing the buffers it copied
            // from the test program.
            lock.unlock();
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char state = '0';
        m_locked = ::read(ready[0], &state, 1) == 1 && state == '1';
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        if (m_pid <= 0)
            return;
        const char c = 'x';
        (void)!::write(m_release, &c, 1);
        ::close(m_release);
        int status = 0;
        // Waits for the child's end, by which time it has unlocked: after the block that holds a
        // LockHolder, the lock file is gone.
        waitpid(m_pid, &status, 0);
    }
    bool isLocked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_locked = false;
};

// Writes the application log into a file of the folder for its lifetime, so that every line
// of a save can be read back.
class LogFileScope
{
public:
    explicit LogFileScope(const QString &folder)
        : m_open(Zv::Base::Util::appLog().openLogFile(folder))
    { }
    ~LogFileScope() { Zv::Base::Util::appLog().closeLogFile(); }
    bool isOpen() const { return m_open; }

    // How often a save tried to take the lock file so far: each attempt is logged.
    static int lockAttempts(const QString &lockName)
    {
        // The search text has to follow the wording of the logged line, or the count is 0. The
        // lock's full path keeps apart the attempts on other files.
        return TestCommon::appLogText().count(
                QStringLiteral("Acquiring lock: '%1' (Attempt").arg(lockName));
    }

private:
    bool m_open;
};

} // namespace

// The folder is shared by the tests and their rows, so a test that writes into it uses a file name
// of its own and overwrites or removes what an earlier row left there.
class TestXmlFile : public QObject
{
    Q_OBJECT

private slots:
    void declarationTest_data();
    void declarationTest();
    void readFixtures_data();
    void readFixtures();
    void missingFileReadsAsEmptyTree();
    void emptyCharValueIsWrittenWithoutAttributes();
    void roundTripIsByteExact();
    void writtenTreesDifferOnlyInTimestamp();
    void textsXmlCannotHoldReadBackExactly_data();
    void textsXmlCannotHoldReadBackExactly();
    void writeIfChangedLeavesOnlyTheSameTreeAlone_data();
    void writeIfChangedLeavesOnlyTheSameTreeAlone();
    void invalidFileIsNeverWritten();
    void failedWriteKeepsPreviousFile();
    void heldLockLeavesFileUntouched();
    void saveErrorsCarryTheSystemsReason_data();
    void saveErrorsCarryTheSystemsReason();
    void deadLockRemoversLeaveNothingBehind();
    void disabledFileTouchesNothing();
    void deeplyNestedFileIsRefused();

private:
    QTemporaryDir m_dir;
};

// The declaration must begin at the first byte and be followed by a line end or the end of the
// file. A byte-order mark or a blank before it, or an element right behind it, is enough to fail.
void TestXmlFile::declarationTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isXml");
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    QTest::newRow("line feed") << decl + "\n<root/>\n" << true;
    QTest::newRow("carriage return and line feed") << decl + "\r\n<root/>\r\n" << true;
    QTest::newRow("only the declaration") << decl << true;
    QTest::newRow("byte-order mark") << "\xef\xbb\xbf" + decl + "\n<root/>\n" << false;
    QTest::newRow("leading blank") << " " + decl + "\n<root/>\n" << false;
    QTest::newRow("element on first line") << decl + "<root/>\n" << false;
    QTest::newRow("no declaration") << QByteArray("<root/>\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestXmlFile::declarationTest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isXml);
    const QString path = m_dir.filePath("declaration.xml");
    QVERIFY(writeAll(path, bytes));
    QCOMPARE(Zv::Plot::isXmlFile(path), isXml);
    QVERIFY(!Zv::Plot::isXmlFile(m_dir.path())); // folders are no XML files
}

// Pairs each fixture with the status and the first errors expected from reading it; %1 stands for
// the fixture's path. The errors are compared from the start, so a row may leave out later ones.
void TestXmlFile::readFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("firstErrors");

    const QString parseFailed = "ERROR: XML: Failed to read XML file: '%1'";
    QTest::newRow("valid") << "valid.xml" << true << int(XMLFile::None) << QStringList();
    QTest::newRow("CR LF line ends") << "crlf.xml" << true << int(XMLFile::None) << QStringList();
    QTest::newRow("byte-order mark")
            << "bom.xml" << false << int(XMLFile::NotXmlFile)
            << QStringList{"File '%1' is not an XML file. Missing XML header e.g. "
                           "'<?xml version=\"1.0\" encoding=\"UTF-8\"?>'"};
    QTest::newRow("leading blank") << "leading_blank.xml" << false << int(XMLFile::NotXmlFile)
                                   << QStringList{"File '%1' is not an XML file. Missing XML "
                                                  "header e.g. '<?xml version=\"1.0\" "
                                                  "encoding=\"UTF-8\"?>'"};
    QTest::newRow("root on declaration line")
            << "root_on_first_line.xml" << false << int(XMLFile::NotXmlFile)
            << QStringList{"File '%1' is not an XML file. Missing XML header e.g. "
                           "'<?xml version=\"1.0\" encoding=\"UTF-8\"?>'"};
    // The parser itself finds nothing wrong here, so the status stays None although the read fails
    // for lack of a header.
    QTest::newRow("empty document element")
            << "empty_root.xml" << false << int(XMLFile::None)
            << QStringList{"ERROR: XML: Failed to read XML header from : '%1'", parseFailed};
    QTest::newRow("header without version")
            << "header_without_version.xml" << false << int(XMLFile::None)
            << QStringList{"ERROR: XML: Failed to read XML header from : '%1'", parseFailed};
    // Siblings must have different names. The second a is refused, so its value 2 has no element
    // to belong to, and a second error follows from the first.
    QTest::newRow("duplicate sibling")
            << "duplicate_sibling.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 10, Col: 29: Failed to create start element: 'a'",
                           "ERROR: XML: Line: 10, Col: 29: Value outside start element: '2'",
                           "ERROR: XML: Line: 10, Col: 29: Failed to parse XML file : '%1'"};
    QTest::newRow("unknown type name")
            << "unknown_type.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 9, Col: 38: root/project/ratio: Unknown type "
                           "name: 'double'"};
    QTest::newRow("bool yes")
            << "bad_bool.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 9, Col: 35: root/project/flag: Failed to convert "
                           "string 'yes' to value of type 'bool'"};
    QTest::newRow("int not a number")
            << "bad_int.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 9, Col: 35: root/project/count: Failed to convert "
                           "string '12a' to value of type 'int'"};
    QTest::newRow("list inside list")
            << "nested_list.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 9, Col: 38: root/project/items: Failed to convert "
                           "string '[[a]]' to value of type 'list'"};
    QTest::newRow("value without type")
            << "missing_type.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 9, Col: 22: root/project/count: Value missing "
                           "type information: '1'"};
    // After the failed parse the header is looked for as well, so five errors add up, ending with
    // the general line that readFixtures() expects last.
    QTest::newRow("wrong document element")
            << "wrong_root.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 2, Col: 10: Invalid root element name: 'settings'",
                           "ERROR: XML: Line: 2, Col: 10: Failed to create start element: "
                           "'settings'",
                           "ERROR: XML: Line: 2, Col: 10: Failed to parse XML file : '%1'",
                           "ERROR: XML: Failed to read XML header from : '%1'", parseFailed};
    // The quoted reason is the parser's own message and would change with it; the rest of the line
    // is XMLFile's.
    QTest::newRow("mismatched end tag")
            << "unclosed.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 5, Col: 12: root/project/a: Syntax error in XML "
                           "file : 'Opening and ending tag mismatch.'"};
    QTest::newRow("truncated")
            << "truncated.xml" << false << int(XMLFile::ParseFailed)
            << QStringList{"ERROR: XML: Line: 4, Col: 0: root/project: Syntax error in XML file "
                           ": 'Premature end of document.'",
                           "ERROR: XML: Line: 4, Col: 0: root/project: Failed to parse XML file "
                           ": '%1'"};
}

void TestXmlFile::readFixtures()
{
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QStringList, firstErrors);

    const QString path = fixture(file);
    XMLFile xml(path);
    // Starts with an old entry to show that read() empties the list: otherwise it would be the
    // first error compared, or a second one where exactly one is expected.
    XMLFile::ErrorList errors{"left over"};
    QCOMPARE(xml.read(errors), ok);
    QCOMPARE(xml.isValid(), ok);
    QCOMPARE(int(xml.readStatus()), status);
    const QStringList got = toStringList(errors);
    QVERIFY2(got.size() >= firstErrors.size(), qPrintable(got.join('\n')));
    for (int i = 0; i < firstErrors.size(); ++i)
        QCOMPARE(got.at(i), QString(firstErrors.at(i)).replace("%1", path));
    if (ok) {
        QCOMPARE(xml.applicationName(), QStringLiteral("Curvalo"));
        QCOMPARE(xml.version(), QStringLiteral("1.2.3"));
        QCOMPARE(xml.timestamp(), QStringLiteral("2024-05-06T14:03:07.123"));
        QVariant count;
        QVERIFY(xml.root()->getValue(Path{"project", "settings", "count"}, count));
        QCOMPARE(count, QVariant(7));
    } else if (status == XMLFile::NotXmlFile) {
        // A file without the declaration is turned away with this one message; in the other
        // failures the general line comes last.
        QCOMPARE(got.size(), 1);
    } else {
        QCOMPARE(got.last(), QStringLiteral("ERROR: XML: Failed to read XML file: '%1'").arg(path));
    }
}

void TestXmlFile::missingFileReadsAsEmptyTree()
{
    XMLFile xml(m_dir.filePath("does-not-exist.cfg"));
    XMLFile::ErrorList errors;
    // A missing file is no failure: read() succeeds with an empty tree, and the status alone tells
    // it from a file that was read.
    QVERIFY(xml.read(errors));
    QCOMPARE(xml.readStatus(), XMLFile::FileMissing);
    QVERIFY(errors.empty());
    QCOMPARE(xml.root()->childCount(), 0);

    // Reading again removes what an earlier read left.
    XMLFile other(fixture("valid.xml"));
    QVERIFY(other.read(errors));
    QVERIFY(other.root()->childCount() > 0);
    QVERIFY(other.read(errors));
    QCOMPARE(other.root()->childCount(), 2);
}

void TestXmlFile::emptyCharValueIsWrittenWithoutAttributes()
{
    XMLFile xml(fixture("char_empty.xml"));
    XMLFile::ErrorList errors;
    QVERIFY(xml.read(errors));
    const XMLNode *sep = xml.root()->findNode(Path{"project", "sep"});
    QVERIFY(sep);
    // The node has a value, but an invalid one: hasValue() alone does not tell that there is
    // something to convert.
    QVERIFY(sep->hasValue());
    QVERIFY(!sep->value().isValid());

    const QString copy = m_dir.filePath("char_empty.xml");
    QFile::remove(copy);
    QVERIFY(QFile::copy(fixture("char_empty.xml"), copy));
    XMLFile out(copy);
    QVERIFY(out.read(errors));
    QVERIFY(out.writeLocked(errors));
    // Neither value nor type is written for it; the four blanks are two levels at two each.
    QVERIFY(readAll(copy).contains("    <sep/>\n"));
}

void TestXmlFile::roundTripIsByteExact()
{
    // The fixture is in the written form: declaration, two-space indent,
    // children sorted by name (upper case first), "value" before "type",
    // markup and line breaks in values escaped.
    const QByteArray original = readAll(fixture("roundtrip.xml"));
    QVERIFY(!original.isEmpty());
    const QString copy = m_dir.filePath("roundtrip.zvp");
    QVERIFY(writeAll(copy, original));

    XMLFile xml(copy);
    XMLFile::ErrorList errors;
    QVERIFY(xml.read(errors));
    QVariant html;
    QVERIFY(xml.root()->getValue(Path{"project", "description"}, html));
    // The fixture holds this text with its markup and line break escaped; reading has to undo
    // exactly that.
    QCOMPARE(html.toString(), QStringLiteral("<p>a &amp; b</p>\n<p>\"c\"</p>"));
    QVariant list;
    QVERIFY(xml.root()->getValue(Path{"project", "tags"}, list));
    // The items include a comma, brackets, a backslash and an empty text, so the list's own
    // escaping is tested beside that of XML.
    QCOMPARE(list.toStringList(), (QStringList{"Flow[m3/h]", "a,b", "", "c\\d"}));

    QVERIFY(xml.writeLocked(errors));
    QVERIFY(errors.empty());
    const QByteArray written = readAll(copy);
    QCOMPARE(withFixedHeader(written), withFixedHeader(original));
    // The version written is that of the running program, whatever the fixture says, and it
    // appears once.
    QCOMPARE(written.count("version value=\"" + Zv::Plot::versionNumberText().toUtf8() + "\""), 1);
    QVERIFY(!QFileInfo::exists(XMLFile::lockFileName(copy)));

    // Reading the written file gives the same tree again.
    XMLFile again(copy);
    QVERIFY(again.read(errors));
    QVERIFY(again.writeLocked(errors));
    QCOMPARE(withFixedHeader(readAll(copy)), withFixedHeader(original));
}

void TestXmlFile::writtenTreesDifferOnlyInTimestamp()
{
    const QString path = m_dir.filePath("twice.cfg");
    XMLFile xml(path);
    xml.root()->setValue(Path{"project", "settings", "a"}, 1);
    xml.root()->setValue(Path{"project", "settings", "B"}, QStringLiteral("x"));
    XMLFile::ErrorList errors;
    QVERIFY(xml.writeLocked(errors));
    const QByteArray first = readAll(path);
    const qint64 firstWritten = QDateTime::currentMSecsSinceEpoch();
    // The time stamp counts milliseconds, so the clock has to move on before the second save; two
    // saves within one millisecond could be equal and fail the check below.
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > firstWritten);
    QVERIFY(xml.writeLocked(errors));
    const QByteArray second = readAll(path);
    QVERIFY(first != second);
    QCOMPARE(withFixedHeader(first), withFixedHeader(second));
    // B comes first although a was set first: names are sorted by character code, and B is 66
    // while a is 97. By the same order header precedes project.
    QVERIFY(first.indexOf("<B ") < first.indexOf("<a "));
    QVERIFY(first.indexOf("<header>") < first.indexOf("<project>"));
}

void TestXmlFile::textsXmlCannotHoldReadBackExactly_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("written");

    // The file-name codec keeps the Latin-1 byte 0xE9 of a name that is not UTF-8 as U+DCE9.
    const QString latin1Name = QStringLiteral("fichier_") + QChar(0xDCE9) + QStringLiteral(".csv");
    // A lone surrogate cannot be encoded in XML. The readable value shows the replacement
    // character in its place, and value-bytes holds the byte itself as %E9, from which reading
    // restores U+DCE9.
    QTest::newRow("name with a byte that is not UTF-8")
            << QVariant(latin1Name)
            << QByteArray(
                       "<name value=\"fichier_\xEF\xBF\xBD.csv\" value-bytes=\"fichier_%E9.csv\" "
                       "type=\"string\"/>");
    // U+FFFD, as UTF-8, stands in the readable value for what XML cannot hold.
    const QByteArray replacement = "\xEF\xBF\xBD";
    QTest::newRow("control character")
            << QVariant(QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"))
            << "<name value=\"a" + replacement + "b\" value-bytes=\"a%01b\" type=\"string\"/>";
    // Once value-bytes is needed, a percent sign must be escaped too, as %25, or it would read
    // back as the start of a byte. U+FFFE becomes its UTF-8 bytes EF, BF and BE.
    QTest::newRow("non-character U+FFFE and a percent sign")
            << QVariant(QStringLiteral("100%") + QChar(0xFFFE))
            << QByteArray("<name value=\"100%\xEF\xBF\xBD\" value-bytes=\"100%25%EF%BF%BE\" "
                          "type=\"string\"/>");
    // The escaping works inside a list as well: brackets and commas stay as they are in both
    // attributes.
    QTest::newRow("list holding such a name")
            << QVariant(QVariantList{QStringLiteral("/data"), latin1Name})
            << QByteArray("<name value=\"[/data,fichier_\xEF\xBF\xBD.csv]\" "
                          "value-bytes=\"[/data,fichier_%E9.csv]\" type=\"list\"/>");
    // Every text XML holds is written exactly as ever, so files read the same in any version.
    QTest::newRow("UTF-8 name, markup and a character above U+FFFF")
            << QVariant(QStringLiteral("caf\u00e9 <&> \U0001F600.csv"))
            << QByteArray("<name value=\"caf\xC3\xA9 &lt;&amp;&gt; \xF0\x9F\x98\x80.csv\" "
                          "type=\"string\"/>");
}

void TestXmlFile::textsXmlCannotHoldReadBackExactly()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, written);
    const QString path = m_dir.filePath("names.zvp");
    QFile::remove(path);
    XMLFile xml(path);
    QVERIFY(xml.root()->setValue(Path{"project", "name"}, value));
    XMLFile::ErrorList errors;
    QVERIFY2(xml.writeLocked(errors), qPrintable(toStringList(errors).join('\n')));
    QVERIFY(errors.empty());
    const QByteArray bytes = readAll(path);
    QVERIFY2(bytes.contains(written), bytes.constData());

    XMLFile again(path);
    QVERIFY(again.read(errors));
    QVariant read;
    QVERIFY(again.root()->getValue(Path{"project", "name"}, read));
    // Compares the QVariant, so the type has to come back too: a list must not return as text.
    QCOMPARE(read, value);
    // The tree read back writes the same file, so the settings of an unchanged session stay.
    const QDateTime before = QFileInfo(path).lastModified();
    QVERIFY(again.writeLockedIfChanged(errors));
    QCOMPARE(QFileInfo(path).lastModified(), before);
    QCOMPARE(withFixedHeader(readAll(path)), withFixedHeader(bytes));
}

// What happens between the first save and the next one, either to the file or to the tree. The
// number of the value goes into the file name, so rows do not meet in the shared folder.
enum class Edit { None, OtherStampFormat, TreeValue, FileValue, FileVersion, FileCutShort,
                  FileMissing };
Q_DECLARE_METATYPE(Edit)

void TestXmlFile::writeIfChangedLeavesOnlyTheSameTreeAlone_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("written");
    QTest::newRow("same tree") << Edit::None << false;
    // The stamp differs from save to save and is left out of the comparison. The version, also in
    // the header, is not, so a file of another version is written again.
    QTest::newRow("same tree, stamp written otherwise") << Edit::OtherStampFormat << false;
    QTest::newRow("value changed in the tree") << Edit::TreeValue << true;
    QTest::newRow("value changed in the file") << Edit::FileValue << true;
    QTest::newRow("file of another version") << Edit::FileVersion << true;
    QTest::newRow("file cut short") << Edit::FileCutShort << true;
    QTest::newRow("file missing") << Edit::FileMissing << true;
}

void TestXmlFile::writeIfChangedLeavesOnlyTheSameTreeAlone()
{
    QFETCH(Edit, edit);
    QFETCH(bool, written);
    const QString path = m_dir.filePath(QStringLiteral("ifchanged_%1.cfg").arg(int(edit)));
    XMLFile xml(path);
    xml.root()->setValue(Path{"project", "settings", "a"}, 1);
    xml.root()->setValue(Path{"project", "settings", "text"}, QStringLiteral("x \"y\" z"));
    XMLFile::ErrorList errors;
    QVERIFY(xml.writeLocked(errors));
    const QByteArray first = readAll(path);

    QByteArray onDisk = first;
    switch (edit) {
    case Edit::None:
    case Edit::TreeValue:
        break;
    case Edit::OtherStampFormat:
        // Takes the whole stamp as found in the first save and puts another format in its place,
        // so a comparison that recognises just its own format would fail.
        onDisk.replace(QRegularExpression("(<timestamp value=\")[^\"]*\"")
                               .match(QString::fromUtf8(first))
                               .captured(0)
                               .toUtf8(),
                       "<timestamp value=\"2001-02-03T04:05:06+01:00 (by hand)\"");
        break;
    case Edit::FileValue:
        onDisk.replace("<a value=\"1\"", "<a value=\"2\"");
        break;
    case Edit::FileVersion:
        onDisk = QString::fromUtf8(onDisk)
                         .replace(QRegularExpression("(<version value=\")[^\"]*\""), "\\1V\"")
                         .toUtf8();
        break;
    case Edit::FileCutShort:
        onDisk.chop(2);
        break;
    case Edit::FileMissing:
        // An empty array stands for the missing file, the same value readAll() gives for one.
        onDisk.clear();
        break;
    }
    // replace() does nothing when its text is not found; this stops a row whose edit did not take
    // effect.
    QVERIFY(onDisk != first || edit == Edit::None || edit == Edit::TreeValue);
    if (edit == Edit::FileMissing)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(writeAll(path, onDisk));
    if (edit == Edit::TreeValue)
        xml.root()->setValue(Path{"project", "settings", "a"}, 3);

    // Any save now stamps another time.
    const qint64 firstWritten = QDateTime::currentMSecsSinceEpoch();
    // With another stamp due, even a needless rewrite changes the bytes and cannot go unnoticed.
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > firstWritten);
    QVERIFY(xml.writeLockedIfChanged(errors));
    QVERIFY(errors.empty());
    const QByteArray after = readAll(path);
    if (!written) {
        QCOMPARE(after, onDisk);
    } else {
        QVERIFY(after != onDisk);
        // The tree wins over what was done to the file: apart from the header values the result is
        // the first save again, with 3 for 1 where the tree changed.
        QByteArray expected = first;
        if (edit == Edit::TreeValue)
            expected.replace("<a value=\"1\"", "<a value=\"3\"");
        QCOMPARE(withFixedHeader(after), withFixedHeader(expected));
    }
    QVERIFY(!QFileInfo::exists(XMLFile::lockFileName(path)));

    // A second save of the same tree leaves the file as the first left it.
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > firstWritten + 1);
    QVERIFY(xml.writeLockedIfChanged(errors));
    QCOMPARE(readAll(path), after);
}

void TestXmlFile::invalidFileIsNeverWritten()
{
    const QString path = m_dir.filePath("invalid.cfg");
    const QByteArray original = readAll(fixture("bad_bool.xml"));
    QVERIFY(writeAll(path, original));
    XMLFile xml(path);
    XMLFile::ErrorList errors;
    QVERIFY(!xml.read(errors));
    // The tree of a failed read is incomplete; writing it would replace a file that could still be
    // repaired by the part that was understood.
    QVERIFY(!xml.writeLocked(errors));
    QCOMPARE(toStringList(errors).last(),
             QStringLiteral("ERROR: Can't write invalid XML structure to file: '%1'").arg(path));
    QCOMPARE(readAll(path), original);
}

void TestXmlFile::failedWriteKeepsPreviousFile()
{
    const QString path = m_dir.filePath("keep.cfg");
    const QByteArray original = readAll(fixture("valid.xml"));
    QVERIFY(writeAll(path, original));
    XMLFile xml(path);
    XMLFile::ErrorList errors;
    QVERIFY(xml.read(errors));
    // The tree accepts a QSize, but there is no text form for it, so the error arises during the
    // save and not before.
    xml.root()->setValue(Path{"project", "size"}, QVariant(QSize(3, 4)));
    QVERIFY(!xml.writeLocked(errors));
    QCOMPARE(toStringList(errors),
             (QStringList{"ERROR: Failed to write XML value: 'root/project/size'. Could not "
                          "convert to string.",
                          QStringLiteral("ERROR: Failed to write XML file: '%1'").arg(path)}));
    QCOMPARE(readAll(path), original);
    QVERIFY(!QFileInfo::exists(XMLFile::lockFileName(path)));
}

void TestXmlFile::heldLockLeavesFileUntouched()
{
    const QString path = m_dir.filePath("locked.cfg");
    const QByteArray original = readAll(fixture("valid.xml"));
    QVERIFY(writeAll(path, original));
    XMLFile xml(path);
    XMLFile::ErrorList errors;
    QVERIFY(xml.read(errors));
    xml.root()->setValue(Path{"project", "settings", "count"}, 8);

    const QString lockName = XMLFile::lockFileName(path);
    {
        // Held elsewhere: the save tries for it as often as it may before it gives up.
        QTemporaryDir logs;
        const LogFileScope log(logs.path());
        QVERIFY(log.isOpen());
        // Declared after the log scope, so it is destroyed first, and the lock is free once the
        // block ends.
        LockHolder holder(lockName);
        QVERIFY(holder.isLocked());
        QVERIFY(!xml.writeLocked(errors));
        // The full number of attempts is used up, as a living holder may let go in the meantime. A
        // lock held by someone else is no system error, so the reason reads Unknown.
        QCOMPARE(LogFileScope::lockAttempts(lockName), XMLFile::lockAttempts);
        QCOMPARE(toStringList(errors),
                 (QStringList{QStringLiteral("ERROR: Save failed. Unable to acquire lock: '%1'")
                                      .arg(lockName),
                              "ERROR: Lock file error: 'Unknown'"}));
        QCOMPARE(readAll(path), original);
    }
    // Once the other process has let go, the save goes through.
    errors.clear();
    QVERIFY(xml.writeLocked(errors));
    QVERIFY(readAll(path).contains("<count value=\"8\" type=\"int\"/>"));
}

// Each case makes the save fail for a reason of the system; the errors name it, the file on
// disk stays as it was and nothing is left beside it. "<file>" and "<lock>" stand for the
// paths of the file and its lock.
void TestXmlFile::saveErrorsCarryTheSystemsReason_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("expected");
    const QString writeFailed = QStringLiteral("ERROR: Failed to write XML file: '<file>': %1");
    const QStringList lockFailed{QStringLiteral("ERROR: Save failed. Unable to acquire lock: "
                                                "'<lock>': %1"),
                                 QStringLiteral("ERROR: Lock file error: '%1'")};
    QTest::newRow("a folder in the file's place")
            << "folder" << QStringList{writeFailed.arg("Is a directory")};
    QTest::newRow("a link to a device that is always full")
            << "devfull" << QStringList{writeFailed.arg("No space left on device")};
    // The two full-disk rows differ in the room that is left: here the lock can still be made and
    // writing the file fails, while in the next row the lock itself fails.
    QTest::newRow("a full disk with room for the lock only")
            << "full" << QStringList{writeFailed.arg("No space left on device")};
    QTest::newRow("a full disk")
            << "full without lock"
            << QStringList{lockFailed[0].arg("No space left on device"),
                           lockFailed[1].arg("No space left on device")};
    QTest::newRow("a read-only file system")
            << "read-only"
            << QStringList{lockFailed[0].arg("Read-only file system"),
                           lockFailed[1].arg("Read-only file system")};
}

void TestXmlFile::saveErrorsCarryTheSystemsReason()
{
    QFETCH(QString, place);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString folder = dir.filePath("disk");
    QVERIFY(QDir().mkpath(folder));
    const bool mounted = place.startsWith("full") || place == "read-only";
    // 16 pages: room for a file or two.
    std::unique_ptr<TestCommon::ScratchMount> disk;
    if (mounted) {
        // A file system of its own can be filled or made read-only without touching the rest of
        // the machine. Declared after dir, disk is destroyed before the folder it is mounted in.
        // Where mounting is not possible the row is skipped.
        disk = std::make_unique<TestCommon::ScratchMount>(folder, 16);
        if (!disk->isMounted())
            QSKIP(qPrintable(QStringLiteral("No file system can be mounted here: %1")
                                     .arg(disk->reason())));
    }
    QString path = QDir(folder).filePath("k.zvp");
    const QByteArray original = readAll(fixture("valid.xml"));
    if (place == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (place == "devfull") {
        QVERIFY(QFile::link("/dev/full", path));
    } else {
        QVERIFY(writeAll(path, original));
    }
    // The file system is filled or made read-only last, since the original has to be written to it
    // first.
    if (place == "full")
        QVERIFY2(disk->fill(1), qPrintable(disk->reason()));
    else if (place == "full without lock")
        QVERIFY2(disk->fill(0), qPrintable(disk->reason()));
    else if (place == "read-only")
        QVERIFY2(disk->makeReadOnly(), qPrintable(disk->reason()));
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                      | QDir::NoDotAndDotDot);

    XMLFile xml(path);
    // Long enough not to fit into the room that fill(1) leaves for the lock.
    xml.root()->setValue(Path{"project", "description"}, QString(20000, QLatin1Char('x')));
    XMLFile::ErrorList errors;
    QTemporaryDir logs;
    const LogFileScope log(logs.path());
    QVERIFY(log.isOpen());
    QVERIFY(!xml.writeLocked(errors));
    // A lock file that cannot be made is not tried for again and again.
    QVERIFY(LogFileScope::lockAttempts(XMLFile::lockFileName(path)) <= 1);
    for (QString &line : expected)
        line.replace("<file>", path).replace("<lock>", XMLFile::lockFileName(path));
    QCOMPARE(toStringList(errors), expected);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    // A folder has no bytes to read, and /dev/full delivers zeros without end, so readAll() on it
    // would not return.
    if (place != "folder" && place != "devfull")
        QCOMPARE(readAll(path), original);
}

// A program that died while it removed a stale lock leaves the lock's removal lock behind; the
// next save removes it when its process is gone, and keeps it while it lives.
void TestXmlFile::deadLockRemoversLeaveNothingBehind()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("k.zvp");
    // QLockFile takes a lock of this name while it removes a stale lock file.
    const QString removalLock = XMLFile::lockFileName(path) + QStringLiteral(".rmlock");
    XMLFile xml(path);
    xml.root()->setValue(Path{"project", "settings", "count"}, 1);
    XMLFile::ErrorList errors;
    {
        LockHolder live(removalLock);
        QVERIFY(live.isLocked());
        // The save works although the removal lock is held: with no stale lock in its way it does
        // not need it, and it must leave alone what a living process owns.
        QVERIFY(xml.writeLocked(errors));
        QVERIFY(QFileInfo::exists(removalLock));
    }
    QVERIFY(!QFileInfo::exists(removalLock));
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QLockFile lock(removalLock);
        // _exit() skips the QLockFile destructor, which would remove the file. The exit code tells
        // the parent whether the lock was taken.
        _exit(lock.tryLock(0) ? 0 : 1); // dies holding it: the file stays
    }
    int status = 0;
    // The child has to be collected before the save: until then its process id still exists, and
    // its lock would not look abandoned.
    QVERIFY(waitpid(child, &status, 0) == child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFileInfo::exists(removalLock));
    QVERIFY(xml.writeLocked(errors));
    QVERIFY(errors.empty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"k.zvp"});
}

void TestXmlFile::disabledFileTouchesNothing()
{
    const QString path = m_dir.filePath("disabled.cfg");
    // Disabled by the second argument: there is no tree, so root() is null and must not be used,
    // while reading and writing report success without touching the disk.
    XMLFile xml(path, false);
    QCOMPARE(xml.root(), nullptr);
    XMLFile::ErrorList errors;
    QVERIFY(xml.read(errors));
    QCOMPARE(xml.readStatus(), XMLFile::None);
    QVERIFY(xml.writeLocked(errors));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(errors.empty());
}

void TestXmlFile::deeplyNestedFileIsRefused()
{
    // A hostile file must not exhaust the stack when its tree is built,
    // written or freed.
    const int depth = 200000;
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>";
    // A level takes 3 bytes to open and 4 to close, so 8 for each plus 100 covers all 200000
    // levels and the lines around them without growing the array.
    bytes.reserve(depth * 8 + 100);
    for (int i = 0; i < depth; ++i)
        bytes += "<a>";
    for (int i = 0; i < depth; ++i)
        bytes += "</a>";
    bytes += "</root>\n";
    const QString path = m_dir.filePath("deep.zvp");
    QVERIFY(writeAll(path, bytes));

    XMLFile xml(path);
    XMLFile::ErrorList errors;
    QVERIFY(!xml.read(errors));
    QCOMPARE(xml.readStatus(), XMLFile::ParseFailed);
    // The refusal is the first error; endsWith() leaves out the position in front of it, since the
    // allowed depth is not fixed by this test.
    QVERIFY2(errors.front().endsWith("Elements nested too deeply: 'a'"),
             qPrintable(errors.front()));
}

QTEST_GUILESS_MAIN(TestXmlFile)
#include "tst_xmlfile.moc"
