/*
 * Runs the command-line program as a separate process and judges it from outside: by its exit
 * code, its two output streams and the files it leaves behind. Each test function and each data
 * row gets a fresh temporary folder with its own copy of the program, so no settings, input or
 * export carries over to the next. Inputs are written or copied into that folder, the program runs
 * there, and its exports are compared as data lines or as whole bytes. Exported times are local
 * times of Berlin, so the expected texts hold in that zone only. The tests that interrupt an
 * export use large inputs, since the signal has to arrive while the file is still being written.
 */
#include "common/programrun.h"
#include "common/scratchmount.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

// Loads and exports through CurvaloCmd as a user runs them: common files read without
// configuration, an unreadable input or an unwritable output fails with its reason and exit
// code 1, an export never leaves a truncated file under the target's name, and what an export
// writes reads back to the same export.

namespace {

// Milliseconds. The limit is handed to every run started through runCmd, and it also bounds each
// wait of the killed exports, which start their process themselves.
constexpr int safetyRunTimeoutMs = 60000;

using TestCommon::Run;

// A file that cannot be opened gives a marker text, so a comparison tells it from an empty file.
// Passed on to dataLines, the marker counts as a header alone and yields no data line, which fails
// against any expected count of one or more.
QByteArray readFileOrMissing(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// WriteOnly empties an existing file first. The buffer is flushed when the QFile goes out of scope
// at the return, so the program started afterwards finds the bytes in the file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The data lines of an export (every line after the header).
QList<QByteArray> dataLines(const QByteArray &exported)
{
    // "h\n1\n2\n" splits into "h", "1", "2" and an empty piece. Without the header and that last
    // piece two lines remain.
    QList<QByteArray> lines = exported.split('\n');
    if (!lines.isEmpty())
        lines.removeFirst();
    // Only one empty piece is dropped, the one after the final line break. Any further empty line
    // still counts as a row and upsets the expected number.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The test functions share nothing but m_dir, which init fills anew and cleanup deletes, so they
// can run alone or in any order.
class TestLoadExportSafety : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every row of a data-driven one. If
    // a check here fails, that test's body does not run.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // QFile::copy keeps the permissions, so the copy can be executed. The settings file turns
        // up in this same folder, which is why a copy is run and not the built program in its
        // place.
        QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd"), program()));
    }
    // Deletes the folder with everything in it. A file without read permission goes too, because
    // removing a file depends on the rights of its folder.
    void cleanup() { m_dir.reset(); }

    // Each row describes one run: a file to create, a target to export to, and what must be seen
    // afterwards. Names in angle brackets are placeholders that loadAndExport replaces, and names
    // starting with a slash are files of the system, used as they are.
    void loadAndExport_data()
    {
        QTest::addColumn<QString>("input"); // file name, or "<folder>" for a folder
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("target"); // "<link>": a hard link to the input
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // must appear on standard output
        QTest::addColumn<QString>("err"); // must appear on standard error
        QTest::addColumn<int>("rows"); // data rows exported; -1: no file
        QTest::addColumn<QStringList>("exported"); // lines the export holds

        // Common files under the default detection.
        QTest::newRow("date and time with a blank, decimal point")
                << "a.csv" << QByteArray("$DateTime_YMD,A\n2024-01-01 00:00:00.000,1.5\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"01-01-2024,00:00:00.000,1.5"};
        // The input has the time before the date, while the export writes the date first, as
        // month, day and year, and always gives milliseconds.
        QTest::newRow("time and date with a blank, integers")
                << "a.csv" << QByteArray("$TimeDate_YMD,A,B\n00:00:01 2024-01-01,2,3\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"01-01-2024,00:00:01.000,2,3"};
        // The value 0.001 comes back as 0.00100000005 because that is the nearest single-precision
        // number written with nine significant digits. The time 1000 ms after the epoch reads
        // 01:00:01, as Berlin was one hour ahead of UTC.
        QTest::newRow("exponent in the last field")
                << "a.csv" << QByteArray("$AbsoluteMs,A\n1000,1e-3\n2000,2\n") << "out.csv" << 0
                << "Done. (" << "" << 2
                << QStringList{"01-01-1970,01:00:01.000,0.00100000005",
                               "01-01-1970,01:00:02.000,2"};
        // The leading blank must not open an empty first column. Of the three numbers the first is
        // taken as the time, which leaves two values, and without a header these are named Tag1
        // and Tag2.
        QTest::newRow("blanks before the first field")
                << "a.csv" << QByteArray(" 1 2 3\n 4 5 6\n") << "out.csv" << 0 << "Done. (" << ""
                << 2 << QStringList{"$Date_MDY,$Time,Tag1,Tag2"};
        // 02-03-2024 is the second of March in day-month order, so the export, which puts the
        // month first, has to read 03-02-2024. Read in the wrong order, the two numbers would come
        // out unswapped.
        QTest::newRow("date order in a meta tag's description")
                << "a.csv" << QByteArray("$DateTime (local)_DMY,A\n02-03-2024 10:00:00,1\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"03-02-2024,10:00:00.000,1"};
        // 02:15 occurs twice, with the values 2 and 4, and the second one follows 02:45. Both must
        // survive as separate rows with the same time text, and all six lines must be exported.
        QTest::newRow("repeated hour when the clocks go back")
                << "a.csv"
                << QByteArray("$DateTime_YMD,A\n2024-10-27 01:45:00,1\n2024-10-27 02:15:00,2\n"
                              "2024-10-27 02:45:00,3\n2024-10-27 02:15:00,4\n"
                              "2024-10-27 02:45:00,5\n2024-10-27 03:15:00,6\n")
                << "out.csv" << 0 << "Done. (" << "" << 6
                << QStringList{"10-27-2024,02:15:00.000,2", "10-27-2024,02:15:00.000,4"};
        // Every line lies after year 9999: not one can be stored, and the file is refused.
        QTest::newRow("microseconds in a millisecond column")
                << "a.csv"
                << QByteArray("$AbsoluteMs,A\n1700000000000000,1\n1700000000001000,2\n"
                              "1700000000002000,3\n")
                << "out.csv" << 1 << "Latest valid timestamp is 9999-12-31T23:59:59.999"
                << "No line of the file can be stored" << -1 << QStringList();
        // The second of two equal names gets the suffix .2. The name is itself "%1", the form
        // QString::arg replaces, so this row fails if a name is ever used as a format text.
        QTest::newRow("duplicate names holding a placeholder")
                << "a.csv" << QByteArray("$AbsoluteMs,%1,%1\n5,1,2\n") << "out.csv" << 0
                << "Done. (" << "" << 1 << QStringList{"$Date_MDY,$Time,\"%1\",\"%1.2\""};
        QTest::newRow("timestamps only, as date and time")
                << "a.csv"
                << QByteArray("$Date_MDY,$Time\n01-01-1970,01:00:01.000\n"
                              "01-01-1970,01:00:02.000\n")
                << "out.csv" << 0 << "Done. (" << "" << 2
                << QStringList{"$Date_MDY,$Time", "01-01-1970,01:00:01.000",
                               "01-01-1970,01:00:02.000"};
        // The line with "x" is reported as one error but still counts as a row, hence two data
        // rows. An error in the data alone does not make the run fail.
        QTest::newRow("data errors keep the exit code")
                << "a.csv" << QByteArray("$AbsoluteMs,A\n1,x\n2,3\n") << "out.csv" << 0
                << "Done with Errors (1)" << "" << 2 << QStringList{"01-01-1970,01:00:00.002,3"};
        // The open quote swallows the commas after it, so the rest of the header becomes the
        // single name "Operators,B,C", and the data line's one value belongs to it.
        QTest::newRow("quote left open in the header")
                << "a.csv" << QByteArray("$AbsoluteMs,Operator's,B,C\n1,2\n") << "out.csv" << 0
                << "Additional Info: Header line 1: quote not closed" << "" << 1
                << QStringList{"$Date_MDY,$Time,\"Operators,B,C\"", "01-01-1970,01:00:00.001,2"};

        // Detection decides from the following values, lines and the header when the first
        // values leave it open.
        QTest::newRow("nan before the first decimal comma")
                << "a.csv" << QByteArray("$AbsoluteMs;A;B\n1000;nan;1,5\n") << "out.csv" << 0
                << "Done. (" << "" << 1 << QStringList{"01-01-1970,01:00:01.000,nan,1.5"};
        // With semicolons between the columns, the comma in "1,5" can only be the decimal sign.
        // Taken for a separator it would give two values in place of 1.5.
        QTest::newRow("date and time, one value with a decimal comma")
                << "a.csv" << QByteArray("$DateTime_YMD;A\n2024-01-01 00:00:00.000;1,5\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"01-01-2024,00:00:00.000,1.5"};
        QTest::newRow("date and time, one value with a decimal point, semicolons")
                << "a.csv" << QByteArray("$DateTime_YMD;A\n2024-01-01 00:00:00.000;1.5\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"01-01-2024,00:00:00.000,1.5"};
        QTest::newRow("date and time, one value, tabs")
                << "a.csv" << QByteArray("$DateTime_YMD\tA\n2024-01-01 00:00:00\t1.5\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"01-01-2024,00:00:00.000,1.5"};
        // The first data line holds only nan and says nothing about the decimal sign, so the
        // answer has to come from "0,5" on the second. 1000 seconds are 16 minutes and 40 seconds,
        // plus the hour Berlin was ahead.
        QTest::newRow("nan first, decimal comma on the next line, tabs")
                << "a.csv" << QByteArray("$AbsoluteSec\tA\n1000\tnan\n1001\t0,5\n") << "out.csv"
                << 0 << "Done. (" << "" << 2
                << QStringList{"01-01-1970,01:16:40.000,nan", "01-01-1970,01:16:41.000,0.5"};
        // A fraction of one digit counts as tenths of a second: 10:00:00.5 is exported as
        // 10:00:00.500, not as 5 ms.
        QTest::newRow("date and time columns, one value, tabs")
                << "a.csv" << QByteArray("$Date_YMD\t$Time\tA\n2024-01-01\t10:00:00.5\t1\n")
                << "out.csv" << 0 << "Done. (" << "" << 1
                << QStringList{"01-01-2024,10:00:00.500,1"};
        QTest::newRow("blank-separated tags with nan")
                << "a.csv" << QByteArray("$AbsoluteMs A B\n1000 nan 1.5\n") << "out.csv" << 0
                << "Done. (" << "" << 1
                << QStringList{"$Date_MDY,$Time,A,B", "01-01-1970,01:00:01.000,nan,1.5"};

        // No tag read: a failure, and no export.
        QTest::newRow("empty file") << "a.csv" << QByteArray() << "out.csv" << 1 << ""
                                    << "ERROR: No data in file: 'a.csv' (the file is empty).\n"
                                    << -1 << QStringList();
        // The length of 20 is given because the data contains NUL bytes, and QByteArray would
        // otherwise end at the first one. The literal is split after \x7f because the E that
        // follows is a hex digit and would be read as part of the escape.
        QTest::newRow("binary file")
                << "a.bin" << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20)
                << "out.csv" << 1 << ""
                << "ERROR: Unable to read file: 'a.bin'. The file is not text: it holds NUL "
                   "bytes (binary data, or text in UTF-16)\n"
                << -1 << QStringList();
        QTest::newRow("text without a tag")
                << "a.txt" << QByteArray("Notes of the night shift\n") << "out.csv" << 1 << ""
                << "ERROR: No data in file: 'a.txt' (no line of it names a tag or holds "
                   "data).\n"
                << -1 << QStringList();

        // Outputs that cannot take the export.
        QTest::newRow("device with no space")
                << "a.csv" << QByteArray("$AbsoluteMs,A\n1,2\n") << "/dev/full" << 1
                << "Exporting file: /dev/full... IOError.\n"
                << "ERROR: Cannot write '/dev/full': No space left on device.\n" << -1
                << QStringList();
        // The program has to report the missing folder and must not create it, as the check for
        // the target's absence shows.
        QTest::newRow("missing folder")
                << "a.csv" << QByteArray("$AbsoluteMs,A\n1,2\n") << "none/out.csv" << 1
                << "IOError.\n" << "No such file or directory" << -1 << QStringList();
        // A hard link is a second name of the same file, so comparing paths would not reveal that
        // the export goes onto its own input.
        QTest::newRow("hard link to the input")
                << "a.csv" << QByteArray("$AbsoluteMs,A\n1,2\n") << "<link>" << 1 << "IOError.\n"
                << "ERROR: Export refused: 'link.csv' is the input file of the dataset.\n" << -1
                << QStringList();

        // Inputs that cannot be read: no export at all.
        QTest::newRow("a folder") << "<folder>" << QByteArray() << "out.csv" << 1 << ""
                                  << "(it is a folder)" << -1 << QStringList();
        // Byte order mark FF FE, then "$" and "A" with their low byte first. The length is needed
        // here too, because every second byte is NUL.
        QTest::newRow("UTF-16, little endian")
                << "u.csv" << QByteArray("\xFF\xFE$\0A\0", 6) << "out.csv" << 1 << ""
                << "the text encoding UTF-16 is not supported" << -1 << QStringList();
        // The same two characters with the high byte first, after the mark FE FF.
        QTest::newRow("UTF-16, big endian")
                << "u.csv" << QByteArray("\xFE\xFF\0$\0A", 6) << "out.csv" << 1 << ""
                << "the text encoding UTF-16 is not supported" << -1 << QStringList();
        // This file of the Linux kernel can be opened, but reading it from the start fails, which
        // tests an error that comes after a successful open.
        QTest::newRow("read error") << "/proc/self/mem" << QByteArray() << "out.csv" << 1 << ""
                                    << "Read error" << -1 << QStringList();
        QTest::newRow("no permission")
                << "<unreadable>" << QByteArray("$AbsoluteMs,A\n1,2\n") << "out.csv" << 1 << ""
                << "Permission denied" << -1 << QStringList();
    }
    // Replaces the row's placeholders, creates the input, runs the program once, then checks the
    // messages, the exit code and the target, in that order. A failed message check therefore
    // shows the program's own output before the bare exit code is compared.
    void loadAndExport()
    {
        // QFETCH declares ordinary local variables, so input and target can be overwritten below
        // with the real names.
        QFETCH(QString, input);
        QFETCH(QByteArray, content);
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, rows);
        QFETCH(QStringList, exported);

        if (input == QLatin1String("<folder>")) {
            input = QStringLiteral("folder.csv");
            QVERIFY(QDir(m_dir->path()).mkdir(input));
        } else if (input == QLatin1String("<unreadable>")) {
            // Root reads a file whatever its permissions say, so the expected "Permission denied"
            // would never come.
            if (::geteuid() == 0)
                QSKIP("permissions do not stop the superuser");
            input = QStringLiteral("locked.csv");
            QVERIFY(writeFile(m_dir->filePath(input), content));
            // The content is written first and the right to read taken away afterwards. With only
            // the owner's write permission left, the program can find the file but not open it for
            // reading.
            QVERIFY(QFile::setPermissions(m_dir->filePath(input), QFileDevice::WriteOwner));
        } else if (!input.startsWith(QLatin1Char('/'))) {
            QVERIFY(writeFile(m_dir->filePath(input), content));
        }
        if (target == QLatin1String("<link>")) {
            target = QStringLiteral("link.csv");
            // The input has to exist by now, as a hard link can only be made to an existing file.
            // The call returns 0 on success.
            QVERIFY(::link(QFile::encodeName(m_dir->filePath(input)).constData(),
                           QFile::encodeName(m_dir->filePath(target)).constData())
                    == 0);
        }

        const Run run = runCmd({"-c", input, "-x", target});
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // The prefix must appear once only. A message that already carries it must not get it
        // again on its way to the output.
        QVERIFY2(!run.err.contains(QStringLiteral("ERROR: ERROR:")), qPrintable(run.err));
        QCOMPARE(run.exitCode, exitCode);
        // With endsWith the export's success has to be the last thing printed. Failed runs are
        // covered by the row's own expected text.
        if (exitCode == 0)
            QVERIFY(run.out.endsWith(QStringLiteral("Exporting file: %1... Done.\n").arg(target)));

        const QString targetPath
                = target.startsWith(QLatin1Char('/')) ? target : m_dir->filePath(target);
        // Three outcomes are told apart: an export with a known number of rows, a link that must
        // still show the input's content, and a target that must not exist. An absolute target
        // such as /dev/full belongs to none of them, since it exists before and after the run.
        if (rows >= 0) {
            const QByteArray written = readFileOrMissing(targetPath);
            QCOMPARE(dataLines(written).size(), rows);
            // Compares whole lines, not parts of them, so "…,1.5" does not match "…,1.55". The
            // header is among the lines searched, though it is not counted in rows.
            for (const QString &line : qAsConst(exported))
                QVERIFY2(written.split('\n').contains(line.toUtf8()), written.constData());
        } else if (target == QLatin1String("link.csv")) {
            QCOMPARE(readFileOrMissing(targetPath), content);
        } else if (!target.startsWith(QLatin1Char('/'))) {
            QVERIFY(!QFileInfo::exists(targetPath));
        }
        // No temporary file stays behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
                 QStringList());
    }

    // An export target that is any input of the run, under any name, is refused and keeps its
    // content; the other exports of the run are written, and the run fails.
    void exportNeverOverwritesAnInputOfTheRun_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refused"); // the target refused
        QTest::addColumn<QStringList>("written"); // targets written

        // The refused target comes first here, so c.csv shows that the run goes on after a
        // refusal.
        QTest::newRow("the next input")
                << QStringList{"-c", "a.csv", "b.csv", "-x", "b.csv", "-x", "c.csv"} << "b.csv"
                << QStringList{"c.csv"};
        // The refused target comes last here, and the export written before it must stay.
        QTest::newRow("an earlier input")
                << QStringList{"-c", "a.csv", "b.csv", "-x", "c.csv", "-x", "a.csv"} << "a.csv"
                << QStringList{"c.csv"};
        QTest::newRow("an input only loaded")
                << QStringList{"-c", "a.csv", "b.csv", "-x", "b.csv"} << "b.csv" << QStringList();
        // The link has another name and path than the input, so the refusal has to follow it to
        // the file it points to. The message still uses the name given on the command line.
        QTest::newRow("a symbolic link to another input")
                << QStringList{"-c", "a.csv", "b.csv", "-x", "to-b.csv", "-x", "c.csv"}
                << "to-b.csv" << QStringList{"c.csv"};
    }
    void exportNeverOverwritesAnInputOfTheRun()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        QFETCH(QStringList, written);

        // The two inputs differ in tag, time and value, so one written over the other cannot go
        // unnoticed.
        const QByteArray a("$AbsoluteMs,A\n1000,1\n");
        const QByteArray b("$AbsoluteMs,B\n2000,2\n");
        QVERIFY(writeFile(m_dir->filePath("a.csv"), a));
        QVERIFY(writeFile(m_dir->filePath("b.csv"), b));
        // The link's text is the bare name b.csv, which the system resolves from the folder the
        // link lies in. It is made for every row, also for those that do not use it.
        QVERIFY(QFile::link("b.csv", m_dir->filePath("to-b.csv")));

        const Run run = runCmd(arguments);
        // One refused export is enough for exit code 1, even if another target was written.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.contains(QStringLiteral("Exporting file: %1... IOError.\n").arg(refused)),
                 qPrintable(run.out));
        QVERIFY2(run.err.contains(
                         QStringLiteral("ERROR: Export refused: '%1' is the input file of the "
                                        "dataset.\n")
                                 .arg(refused)),
                 qPrintable(run.err));
        QCOMPARE(readFileOrMissing(m_dir->filePath("a.csv")), a);
        QCOMPARE(readFileOrMissing(m_dir->filePath("b.csv")), b);
        for (const QString &target : qAsConst(written)) {
            QVERIFY2(run.out.contains(QStringLiteral("Exporting file: %1... Done.\n").arg(target)),
                     qPrintable(run.out));
            // Either input holds a single data line, so one line is right whichever dataset went
            // into the target.
            QCOMPARE(dataLines(readFileOrMissing(m_dir->filePath(target))).size(), 1);
        }
    }

    // Data across the autumn clock change, exported as local time (the repeated hour written
    // twice as the same text), reloads with every row in order and exports the same bytes.
    void foldHourSurvivesExportAndReload_data()
    {
        QTest::addColumn<int>("stepSeconds");
        // Steps below an hour make the local time jump back: every 1800 s gives 02:00, 02:30,
        // 02:00, 02:30. A step of 3600 s gives 02:00 twice in a row. With 5400 and 7200 s the
        // repeated hour is hit once only and nothing jumps. 59 s does not divide the hour, so the
        // two passes fall on different seconds.
        for (const int step : {1, 59, 600, 1800, 3600, 5400, 7200})
            QTest::newRow(qPrintable(QStringLiteral("every %1 s").arg(step))) << step;
    }
    void foldHourSurvivesExportAndReload()
    {
        QFETCH(int, stepSeconds);
        // 2024-10-27 01:00 UTC: the clocks in Berlin go back from 03:00 to 02:00.
        const qint64 change = 1729990800000LL;
        QByteArray text("$AbsoluteMs,Row\n");
        int rows = 0;
        // Covers three hours on either side of the change, both ends included if the step meets
        // them: 3600 s gives 7 rows, 59 s gives 367. The second column numbers the rows from 0, so
        // a lost or swapped row changes the exported bytes.
        for (qint64 ms = change - 3 * 3600000LL; ms <= change + 3 * 3600000LL;
             ms += qint64(stepSeconds) * 1000, ++rows)
            text += QByteArray::number(ms) + ',' + QByteArray::number(rows) + '\n';
        QVERIFY(writeFile(m_dir->filePath("utc.csv"), text));

        // The first input counts milliseconds since the epoch and is therefore unambiguous. Only
        // its export, in local time, contains the doubtful hour that the second run has to read.
        const Run load = runCmd({"-c", "utc.csv", "-x", "local.csv"});
        QCOMPARE(load.exitCode, 0);
        const QByteArray local = readFileOrMissing(m_dir->filePath("local.csv"));
        QCOMPARE(dataLines(local).size(), rows);
        const Run reload = runCmd({"-c", "local.csv", "-x", "again.csv"});
        // Data errors leave the exit code at 0, so the output is searched for them as well.
        QVERIFY2(reload.exitCode == 0 && !reload.out.contains(QStringLiteral("ERROR")),
                 qPrintable(reload.out + reload.err));
        QCOMPARE(readFileOrMissing(m_dir->filePath("again.csv")), local);
    }

    // Ctrl-Break in an export ends the run at once and leaves neither the target nor the
    // temporary file it was writing.
    void ctrlBreakDuringAnExportLeavesNoFile()
    {
        // 1.5 million rows keep the export busy long enough for the signal to find it unfinished.
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir->filePath("big.csv"), 1500000));
        const Run run = runCmd({"-c", "-p", "-V", "3", "big.csv", "-x", "big-out.csv"},
                               "Exporting file: big-out.csv... (", SIGQUIT);
        QCOMPARE(run.exitCode, 1);
        // Nothing may be printed after this word, so the run has to stop without finishing the
        // export or reporting it.
        QVERIFY2(run.out.endsWith(QStringLiteral("\nTerminated.\n")), qPrintable(run.out.right(300)));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("big-out.csv")));
        // Hidden files are asked for explicitly, as entryList leaves out names with a leading dot
        // and a temporary file of that kind would be missed.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
                 QStringList());
    }

    // The example file exported onto a disk with 8 KiB left, less than the export needs: the
    // export fails with the system's reason and exit code 1, and the file of that name keeps
    // what it held.
    void anExportOntoAFullDiskKeepsTheFile()
    {
        const QString folder = m_dir->filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        TestCommon::ScratchMount disk(folder, 256);
        // Mounting may be forbidden on the machine, for instance for lack of rights. The test is
        // then skipped with the reason and not counted as failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(
                    QStringLiteral("No file system can be mounted here: %1").arg(disk.reason())));
        const QString target = QDir(folder).filePath(QStringLiteral("t.csv"));
        // The earlier export has to be written before the disk is filled, while there is still
        // room for it.
        QVERIFY(writeFile(target, "an earlier export\n"));
        QVERIFY2(disk.fill(2), qPrintable(disk.reason()));

        const Run run = runCmd(
                {"-c", QStringLiteral(CURVALO_SOURCE_DIR "/examples/example.csv"), "-x", target});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.endsWith(QStringLiteral("Exporting file: %1... IOError.\n").arg(target)),
                 qPrintable(run.out));
        QVERIFY2(run.err.contains(QStringLiteral("ERROR: Cannot write '%1': No space left on "
                                                 "device.\n")
                                          .arg(target)),
                 qPrintable(run.err));
        QCOMPARE(readFileOrMissing(target), QByteArray("an earlier export\n"));
        // Besides the filler only the old export may remain, so a half-written temporary file
        // under any name would be noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{".filler", "t.csv"}));
    }

    // Load, export, load the export and export again: the two exports are the same bytes, for
    // the test fixtures and the fuzz seeds that load without a data error.
    void exportsReadBackToTheSameExport()
    {
        QStringList sources;
        for (const char *folder : {"/tests/integration/data", "/tests/plot/data/data",
                                   "/tests/fuzz/seeds/data"}) {
            // Takes the *.csv files lying directly in each folder, not in subfolders. A file added
            // there joins this test by itself and must read back without a message on standard
            // error.
            QDirIterator it(QStringLiteral(CURVALO_SOURCE_DIR) + QLatin1String(folder),
                            {"*.csv"}, QDir::Files);
            while (it.hasNext())
                sources << it.next();
        }
        // Guards against a folder that was moved or emptied: with no sources the loop would
        // compare nothing and pass.
        QVERIFY(sources.size() >= 5);
        int compared = 0;
        for (const QString &source : qAsConst(sources)) {
            const QString name = QFileInfo(source).fileName();
            const QString input = m_dir->filePath("in-" + name);
            // Two of the folders may hold files of the same name, and QFile::copy does not
            // overwrite an existing file.
            QFile::remove(input);
            QVERIFY(QFile::copy(source, input));
            const QString first = "first-" + name;
            const QString second = "second-" + name;
            const Run load = runCmd({"-c", "-V", "0", input, "-x", first});
            QCOMPARE(load.exitCode, 0);
            const Run reload = runCmd({"-c", "-V", "1", first, "-x", second});
            QVERIFY2(reload.exitCode == 0 && reload.err.isEmpty(),
                     qPrintable(name + ": " + reload.out + reload.err));
            const QByteArray a = readFileOrMissing(m_dir->filePath(first));
            // Two missing files would both read as the marker text and compare equal. The exit
            // codes checked before rule that out.
            QVERIFY2(a == readFileOrMissing(m_dir->filePath(second)), qPrintable(name));
            ++compared;
        }
        QCOMPARE(compared, sources.size());
    }

    // kill -9 at random moments of an export onto an earlier complete export of the same data:
    // the target always holds that complete export.
    void killedExportsLeaveTheEarlierExportWhole()
    {
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir->filePath("big.csv"), 300000));
        const Run complete = runCmd({"-c", "big.csv", "-x", "out.csv"});
        QCOMPARE(complete.exitCode, 0);
        const QByteArray whole = readFileOrMissing(m_dir->filePath("out.csv"));
        QCOMPARE(dataLines(whole).size(), 300000);

        // Every round exports the same data, so the target must hold the same bytes whether the
        // kill comes before, during or after the replacement, or the process ends first. No round
        // needs to restore the file.
        for (int round = 0; round < 6; ++round) {
            QProcess process;
            // The reference export came from runCmd, and the bytes contain local times, so this
            // process needs the same time zone to match it.
            process.setProcessEnvironment(environment());
            process.setWorkingDirectory(m_dir->path());
            process.start(program(), {"-c", "big.csv", "-x", "out.csv"});
            QVERIFY(process.waitForStarted(safetyRunTimeoutMs));
            QByteArray out;
            QElapsedTimer timer;
            timer.start();
            // Output is gathered piece by piece, since the text may arrive split over several
            // reads. The loop also ends when the time is up or the process has finished.
            while (!out.contains("Exporting file") && timer.elapsed() < safetyRunTimeoutMs
                   && process.state() == QProcess::Running) {
                process.waitForReadyRead(20);
                out += process.readAllStandardOutput();
            }
            // Waits 0 to 399 ms, so the rounds hit different stages of the export.
            QTest::qWait(int(QRandomGenerator::global()->bounded(0, 400)));
            // A finished process has no id; kill(0) would hit this test's own group.
            const qint64 pid = process.processId();
            // SIGKILL cannot be caught, so the program gets no chance to clean up. A temporary
            // file may stay behind, and for that reason only the target is checked.
            if (pid > 0 && process.state() == QProcess::Running)
                ::kill(pid_t(pid), SIGKILL);
            process.waitForFinished(safetyRunTimeoutMs);
            QVERIFY2(readFileOrMissing(m_dir->filePath("out.csv")) == whole,
                     qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // Ctrl-C during an export: the note comes before the word, and nothing is left.
    void ctrlCDuringAnExportLeavesNoFile()
    {
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir->filePath("big.csv"), 1500000));
        const Run run = runCmd({"-c", "-p", "-V", "3", "big.csv", "-x", "big-out.csv"},
                               "Exporting file: big-out.csv... ", SIGINT);
        QCOMPARE(run.exitCode, 1);
        // The last occurrence of each word is taken, and their positions prove the order. A
        // missing word gives -1 and fails the check.
        const int aborting = run.out.lastIndexOf(QStringLiteral("Aborting..."));
        const int aborted = run.out.lastIndexOf(QStringLiteral("Aborted."));
        QVERIFY2(aborting >= 0 && aborted > aborting, qPrintable(run.out.right(300)));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("big-out.csv")));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
                 QStringList());
    }

    // A character its setting cannot hold names the setting and the value; the file stays.
    void settingValueOutOfRangeIsNamed()
    {
        // The first run creates the settings file with its default values, which the test then
        // alters.
        QCOMPARE(runCmd({"-c"}).exitCode, 0);
        const QString settings = m_dir->filePath("Curvalo.cfg");
        QByteArray text = readFileOrMissing(settings);
        const QByteArray original("<load-col-sep value=\",\" type=\"char\"/>");
        // If the default were written differently, replace would change nothing and the next run
        // would succeed. This check fails first and shows where.
        QVERIFY(text.contains(original));
        // The three bytes are the euro sign in UTF-8: one character to the reader, but more than a
        // setting of type char can hold.
        text.replace(original, QByteArray("<load-col-sep value=\"\xE2\x82\xAC\" type=\"char\"/>"));
        QVERIFY(writeFile(settings, text));
        const Run run = runCmd({"-c"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral(
                         "the value '\u20AC' of "
                         "'root/project/global/settings/file-format/load/load-col-sep' is not a "
                         "valid 'char'.")),
                 qPrintable(run.err));
        // The file is still well-formed, so the complaint has to be about the value and not about
        // the syntax.
        QVERIFY(!run.err.contains(QStringLiteral("syntax errors")));
        // The program must not replace the rejected file with defaults, which would lose the
        // user's other settings.
        QCOMPARE(readFileOrMissing(settings), text);
    }

private:
    // Depends on m_dir, so it can be called only between init and cleanup.
    QString program() const { return m_dir->filePath("CurvaloCmd"); }

    // Used directly by the killed exports only. runCmd passes no environment on, yet both kinds of
    // run must produce the same local times.
    static QProcessEnvironment environment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TZ", "Europe/Berlin");
        environment.insert("LANG", "C.UTF-8");
        environment.insert("LC_ALL", "C.UTF-8");
        return environment;
    }

    // Runs the program in the test's folder, so relative names in the arguments refer to files
    // there. The trigger and the signal belong together: a test that interrupts a run gives both,
    // the others neither.
    Run runCmd(const QStringList &arguments, const char *trigger = nullptr, int signal = 0)
    {
        return TestCommon::runProgram(program(), m_dir->path(), arguments, safetyRunTimeoutMs,
                                      trigger, signal);
    }

    // Held by pointer because a QTemporaryDir keeps one folder for its whole life, and every test
    // needs a new one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Creates a QCoreApplication without a window system, so these tests need no display.
QTEST_GUILESS_MAIN(TestLoadExportSafety)
#include "tst_loadexportsafety.moc"
