#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Starts the real GUI program on an X display and looks at what its first windows (the splash
// screen, the box about a new settings file) made it load. The program paints with the raster
// engine only: an OpenGL driver set up for its windows (with a software one, a compiler library
// of a hundred megabytes) is start-up time for nothing.
class TestGuiWindowStart : public QObject
{
    Q_OBJECT

private slots:
    void firstWindowsLoadNoOpenGlDriver();
};

namespace {

// The shared objects of a running process, one path per mapping.
QStringList windowStartMappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0)
            files << QString::fromLocal8Bit(line.mid(slash));
    }
    files.removeDuplicates();
    return files;
}

QString windowStartLog(const QDir &folder)
{
    const QStringList logs = folder.entryList({QStringLiteral("log_*.log")}, QDir::Files);
    if (logs.isEmpty())
        return QString();
    QFile file(folder.filePath(logs.first()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void TestGuiWindowStart::firstWindowsLoadNoOpenGlDriver()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (runs as integration/tst_guiwindowstart_xvfb)");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("Curvalo"));
    QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/Curvalo"), program));
    QFile::setPermissions(program, QFile::permissions(QStringLiteral(CURVALO_BIN_DIR "/Curvalo")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("runtime")));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // What the program does by itself, not what a user or this test's runner chose.
    env.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(program, QStringList());
    QVERIFY(process.waitForStarted(30000));
    // Without a settings file the program tells so in a box, after the splash screen showed.
    const QDir logs(dir.filePath(QStringLiteral("logs")));
    QTRY_VERIFY_WITH_TIMEOUT(
            windowStartLog(logs).contains(QStringLiteral("will create a default configuration file")),
            60000);
    const QStringList files = windowStartMappedFiles(process.processId());
    QVERIFY(!files.isEmpty());
    QVERIFY2(files.filter(QStringLiteral("libQt5Gui")).size() == 1, qPrintable(files.join('\n')));
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        // A GL vendor library of the dispatcher, a DRI driver, or the compiler a software
        // driver brings.
        QVERIFY2(!name.startsWith(QLatin1String("libGLX_")) && !name.contains(QLatin1String("_dri"))
                         && !name.startsWith(QLatin1String("libLLVM")),
                 qPrintable(file));
    }
    process.terminate();
    QVERIFY(process.waitForFinished(30000));
}

QTEST_MAIN(TestGuiWindowStart)
#include "tst_guiwindowstart.moc"
