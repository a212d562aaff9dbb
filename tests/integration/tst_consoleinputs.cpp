// The inputs a user really has, through CurvaloCmd one by one with the options each names: each
// loads with its rows, the time of its first row and exit code 0, or is refused with its reason
// and exit code 1; the first message of each says what happened. The same folder goes through
// the GUI program in tst_guiinputs.

#include "common/programrun.h"
#include "integration/inputsfolder.h"

#include "base/platform/filenamecodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

constexpr int inputsRunTimeoutMs = 60000;

// The first message of a run: the text of its first error, else its first error line.
QString firstMessage(const TestCommon::Run &run)
{
    const QString info = QStringLiteral("Additional Info: ");
    for (const QString &line : run.out.split(QLatin1Char('\n'))) {
        const int at = line.indexOf(info);
        if (at >= 0)
            return line.mid(at + info.size());
    }
    const QString both = run.err + QLatin1Char('\n') + run.out;
    for (const QString &line : both.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("ERROR")))
            return line.trimmed();
    }
    return QString();
}

// The lines of an export (the header first), without empty ones at the end.
QList<QByteArray> exportedLines(const QString &path)
{
    QList<QByteArray> lines = TestCommon::readFile(path).split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The time of an export's first row in ms since the epoch: the console writes a date column
// (month, day, year) and a time column in local time; -1 without a row.
qint64 exportedFirstTime(const QList<QByteArray> &lines)
{
    if (lines.size() < 2)
        return -1;
    const QList<QByteArray> fields = lines.at(1).split(',');
    if (fields.size() < 2)
        return -1;
    const QDateTime time = QDateTime::fromString(
            QString::fromLatin1(fields.at(0) + ' ' + fields.at(1)),
            QStringLiteral("MM-dd-yyyy hh:mm:ss.zzz"));
    return time.isValid() ? time.toMSecsSinceEpoch() : -1;
}

// The values of an export's first row, after its date and time columns.
QStringList exportedFirstValues(const QList<QByteArray> &lines)
{
    QStringList values;
    if (lines.size() < 2)
        return values;
    const QList<QByteArray> fields = lines.at(1).split(',');
    for (int i = 2; i < fields.size(); ++i)
        values << QString::fromUtf8(fields.at(i));
    return values;
}

} // namespace

class TestConsoleInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The export's local times are read in the time zone the programs run in.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // The test names the Latin-1 file by its bytes, as a shell does.
        QVERIFY(Zv::Base::Platform::installFileNameCodec());
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("bin")));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("inputs")));
        QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd"), program()));
        m_inputs = InputsFolder::write(m_dir.filePath(QStringLiteral("inputs")), program());
    }

    void eachInputLoadsOrIsRefusedWithItsReason_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_inputs.size(); ++i)
            QTest::newRow(qPrintable(QFileInfo(m_inputs.at(i).name).fileName())) << i;
    }
    void eachInputLoadsOrIsRefusedWithItsReason()
    {
        QFETCH(int, index);
        const InputsFolder::Input &input = m_inputs.at(index);
        if (!input.skip.isEmpty())
            QSKIP(qPrintable(input.skip));

        const QString exportFile = m_dir.filePath(QStringLiteral("export.csv"));
        QFile::remove(exportFile);
        const TestCommon::Run run = TestCommon::runProgram(
                program(), m_dir.filePath(QStringLiteral("inputs")),
                QStringList{QStringLiteral("-c"), input.name, QStringLiteral("-x"), exportFile}
                        + input.options,
                inputsRunTimeoutMs);
        const QString output = run.out + QStringLiteral("\n---\n") + run.err;
        QVERIFY2(run.exitCode == input.exitCode, qPrintable(output));
        QString expected = input.message;
        expected.replace(QLatin1String("%1"), input.name);
        if (expected.isEmpty())
            QVERIFY2(!output.contains(QLatin1String("ERROR")), qPrintable(output));
        else
            QVERIFY2(firstMessage(run).contains(expected), qPrintable(output));
        if (input.rows >= 0) {
            const QList<QByteArray> lines = exportedLines(exportFile);
            QCOMPARE(lines.size() - 1, input.rows);
            if (input.firstTime >= 0)
                QCOMPARE(exportedFirstTime(lines), input.firstTime);
            if (!input.firstValues.isEmpty())
                QCOMPARE(exportedFirstValues(lines), input.firstValues);
        } else {
            // A refused file is not exported, not even as a header.
            QVERIFY(!QFileInfo::exists(exportFile));
        }
    }

    void nameThatCannotBeRepresentedIsNotCalledMissing()
    {
        // A name whose bytes were lost before the program saw it (as a locale without the
        // file-name codec decodes it).
        const TestCommon::Run run = TestCommon::runProgram(
                program(), m_dir.filePath(QStringLiteral("inputs")),
                {QStringLiteral("-c"), QStringLiteral("fichier_\uFFFDt\uFFFD.csv")},
                inputsRunTimeoutMs);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("its name cannot be represented")),
                 qPrintable(run.err));
        QVERIFY(!run.err.contains(QLatin1String("does not exist")));
    }

private:
    QString program() const { return m_dir.filePath(QStringLiteral("bin/CurvaloCmd")); }

    QTemporaryDir m_dir;
    QVector<InputsFolder::Input> m_inputs;
};

QTEST_GUILESS_MAIN(TestConsoleInputs)
#include "tst_consoleinputs.moc"
