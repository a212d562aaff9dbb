// A file written beside its target and put in its place when complete: what it leaves behind
// when its writer is killed is removed by the next writer of the same target, and only that; a
// write that the system takes in part is finished or fails with its reason, on a full disk and
// through a stand-in for the system's write alike.

#include "base/platform/replacementfile.h"
#include "common/scratchmount.h"
#include "common/shortwrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using Zv::Base::Platform::ReplacementFile;

namespace {

bool writeReplacementFixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readReplacementFixture(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// A child process that keeps a file open for writing until it is let go, as a live writer
// does.
class OpenFileHolder
{
public:
    explicit OpenFileHolder(const QString &path)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
            const char state = fd >= 0 ? '1' : '0';
            (void)!::write(ready[1], &state, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char state = '0';
        m_open = ::read(ready[0], &state, 1) == 1 && state == '1';
        ::close(ready[0]);
    }
    ~OpenFileHolder()
    {
        if (m_pid <= 0)
            return;
        const char c = 'x';
        (void)!::write(m_release, &c, 1);
        ::close(m_release);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    bool isOpen() const { return m_open; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_open = false;
};

// Child processes that are killed at the latest when the test ends.
struct KilledWriters
{
    std::vector<pid_t> pids;
    ~KilledWriters() { killAll(); }
    void killAll()
    {
        for (const pid_t child : pids) {
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        pids.clear();
    }
};

} // namespace

class TestReplacementFile : public QObject
{
    Q_OBJECT

private slots:
    void temporaryFileNames_data();
    void temporaryFileNames();
    void replacesTheTargetWhole();
    void nextWriterRemovesWhatAKilledOneLeft();
    void everyByteIsWrittenOrTheWriteFails_data();
    void everyByteIsWrittenOrTheWriteFails();
};

void TestReplacementFile::temporaryFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ours");
    QTest::newRow("written by this class") << ".k.zvp.0a1b2c.tmp" << true;
    QTest::newRow("another target's") << ".j.zvp.0a1b2c.tmp" << false;
    QTest::newRow("a longer target name") << ".k.zvp.x.0a1b2c.tmp" << false;
    QTest::newRow("upper-case digits") << ".k.zvp.0A1B2C.tmp" << false;
    QTest::newRow("five digits") << ".k.zvp.0a1b2.tmp" << false;
    QTest::newRow("not hidden") << "k.zvp.0a1b2c.tmp" << false;
    QTest::newRow("another ending") << ".k.zvp.0a1b2c.tmp~" << false;
    QTest::newRow("a user's backup") << "k.zvp.backup" << false;
    QTest::newRow("a temporary name of another library") << "k.zvp.tJSCyn" << false;
}

void TestReplacementFile::temporaryFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, ours);
    QCOMPARE(ReplacementFile::isTemporaryFileName(name, QStringLiteral("k.zvp")), ours);
}

void TestReplacementFile::replacesTheTargetWhole()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("k.zvp");
    QVERIFY(writeReplacementFixture(target, "old"));
    {
        ReplacementFile file(target);
        QVERIFY(file.open());
        file.file().write("new and longer");
        // Until the commit the target keeps its content, and the new one waits beside it.
        QCOMPARE(readReplacementFixture(target), QByteArray("old"));
        QCOMPARE(folderEntries(dir.path()).size(), 2);
        QVERIFY(file.commit());
    }
    QCOMPARE(readReplacementFixture(target), QByteArray("new and longer"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"k.zvp"});
    {
        ReplacementFile dropped(target);
        QVERIFY(dropped.open());
        dropped.file().write("never seen");
    }
    QCOMPARE(readReplacementFixture(target), QByteArray("new and longer"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"k.zvp"});
}

// Writers are killed while they write; the next one removes their temporary files, but not a
// file a live writer holds open, nor any name that is not of this kind.
void TestReplacementFile::nextWriterRemovesWhatAKilledOneLeft()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("k.zvp");
    QVERIFY(writeReplacementFixture(target, "old"));
    // Three writers at once, each in the middle of its file when they are killed together.
    KilledWriters writers;
    for (int killed = 0; killed < 3; ++killed) {
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            ReplacementFile file(target);
            const char state = file.open() && file.file().write("partial") == 7
                            && file.file().flush()
                    ? '1'
                    : '0';
            (void)!::write(ready[1], &state, 1);
            for (;;)
                ::pause();
        }
        writers.pids.push_back(child);
        ::close(ready[1]);
        char state = '0';
        QVERIFY(::read(ready[0], &state, 1) == 1 && state == '1');
        ::close(ready[0]);
    }
    writers.killAll();
    QStringList left = folderEntries(dir.path());
    left.removeOne(QStringLiteral("k.zvp"));
    QCOMPARE(left.size(), 3);
    for (const QString &name : left)
        QVERIFY2(ReplacementFile::isTemporaryFileName(name, QStringLiteral("k.zvp")),
                 qPrintable(name));

    // Beside them: a live writer's file, look-alikes and a link of the same kind of name.
    const QString live = dir.filePath(".k.zvp.00beef.tmp");
    OpenFileHolder holder(live);
    QVERIFY(holder.isOpen());
    const QStringList others{"k.zvp.backup", "k.zvp.tJSCyn", ".j.zvp.0a1b2c.tmp",
                             ".k.zvp.0A1B2C.tmp"};
    for (const QString &name : others)
        QVERIFY(writeReplacementFixture(dir.filePath(name), "keep"));
    QVERIFY(QFile::link(dir.filePath("k.zvp.backup"), dir.filePath(".k.zvp.123456.tmp")));

    ReplacementFile next(target);
    QVERIFY(next.open());
    QVERIFY(next.file().write("whole") == 5);
    QVERIFY(next.commit());
    QCOMPARE(readReplacementFixture(target), QByteArray("whole"));
    QStringList expected = others;
    expected << "k.zvp" << ".k.zvp.00beef.tmp" << ".k.zvp.123456.tmp";
    expected.sort();
    QCOMPARE(folderEntries(dir.path()), expected);
    for (const QString &name : others)
        QCOMPARE(readReplacementFixture(dir.filePath(name)), QByteArray("keep"));
}

// New content written in one piece (larger than any buffer) or in many small ones, through a
// write the system takes in part or onto a disk without room for it: either every byte reaches
// the target, or the commit fails with the system's reason and the target keeps what it held.
// No temporary file is left either way.
void TestReplacementFile::everyByteIsWrittenOrTheWriteFails_data()
{
    QTest::addColumn<QString>("disk"); // "full", or a kind of ShortWrite
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<QString>("reason"); // empty: the write succeeds

    const QString noSpace = QStringLiteral("No space left on device");
    for (const int pieceSize : {256 * 1024, 100}) {
        const QString pieces
                = pieceSize > 1000 ? QStringLiteral("one piece") : QStringLiteral("small pieces");
        QTest::addRow("%s, a full disk", qPrintable(pieces)) << "full" << pieceSize << noSpace;
        QTest::addRow("%s, a short write and then no space", qPrintable(pieces))
                << "no space" << pieceSize << noSpace;
        QTest::addRow("%s, a short write and then the rest", qPrintable(pieces))
                << "resumed" << pieceSize << QString();
        QTest::addRow("%s, an interrupted write", qPrintable(pieces))
                << "interrupted" << pieceSize << QString();
        QTest::addRow("%s, a short write and then nothing taken", qPrintable(pieces))
                << "stalled" << pieceSize << QStringLiteral("Input/output error");
    }
}

void TestReplacementFile::everyByteIsWrittenOrTheWriteFails()
{
    QFETCH(QString, disk);
    QFETCH(int, pieceSize);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<TestCommon::ScratchMount> mount;
    if (disk == QLatin1String("full")) {
        // 32 pages: the old file and a little more, not the new content.
        mount = std::make_unique<TestCommon::ScratchMount>(folder, 32);
        if (!mount->isMounted())
            QSKIP(qPrintable(
                    QStringLiteral("No file system can be mounted here: %1").arg(mount->reason())));
    }
    const QString target = QDir(folder).filePath(QStringLiteral("k.zvp"));
    QVERIFY(writeReplacementFixture(target, "old"));
    if (mount)
        QVERIFY2(mount->fill(2), qPrintable(mount->reason()));
    const QStringList before = folderEntries(folder);

    QByteArray content(256 * 1024, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 23);
    const std::map<QString, TestCommon::ShortWrite::Kind> kinds{
            {QStringLiteral("no space"), TestCommon::ShortWrite::NoSpace},
            {QStringLiteral("resumed"), TestCommon::ShortWrite::Resumed},
            {QStringLiteral("interrupted"), TestCommon::ShortWrite::Interrupted},
            {QStringLiteral("stalled"), TestCommon::ShortWrite::Stalled}};
    bool committed = false;
    QString error;
    {
        std::unique_ptr<TestCommon::ShortWrite> standIn;
        if (kinds.count(disk))
            standIn = std::make_unique<TestCommon::ShortWrite>(kinds.at(disk));
        ReplacementFile file(target);
        QVERIFY(file.open());
        // The counts the writes return are not looked at: the file keeps what went wrong, as
        // it must for writers that never look (a stream writer, an export's blocks).
        for (int at = 0; at < content.size(); at += pieceSize)
            file.file().write(content.constData() + at, std::min(pieceSize, content.size() - at));
        committed = file.commit();
        error = file.errorString();
        if (standIn)
            QVERIFY(standIn->happened());
    }
    QCOMPARE(error, reason);
    QCOMPARE(committed, reason.isEmpty());
    QCOMPARE(readReplacementFixture(target), reason.isEmpty() ? content : QByteArray("old"));
    QCOMPARE(folderEntries(folder), before);
}

QTEST_GUILESS_MAIN(TestReplacementFile)
#include "tst_replacementfile.moc"
