#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs two copies of the real GUI program side by side (offscreen, from a copy of the build's
// program folder) and checks that each shows its main window and registers as a running
// instance the other can count.
class TestGuiInstances : public QObject
{
    Q_OBJECT

private slots:
    void runningInstancesRegisterEachOther();
    void settingsModifiedMarkerGoesWhenAnInstanceIsAlone();
    void copiesWithSettingsOfTheirOwnAreNotOtherInstances();
};

namespace {

// A temporary program folder with a copy of the GUI program, no splash screen, and per-user
// folders of its own.
struct ProgramFolder
{
    QTemporaryDir dir;
    QString program;
    QProcessEnvironment env;

    bool prepare()
    {
        if (!dir.isValid())
            return false;
        program = dir.filePath("Curvalo");
        if (!QFile::copy(CURVALO_BIN_DIR "/Curvalo", program))
            return false;
        QFile::setPermissions(program, QFile::permissions(CURVALO_BIN_DIR "/Curvalo"));
        if (!QDir(dir.path()).mkpath("home") || !QDir(dir.path()).mkdir("runtime"))
            return false;
        QFile::setPermissions(dir.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile marker(dir.filePath("Curvalo.nosplash"));
        if (!marker.open(QIODevice::WriteOnly))
            return false;
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        env.insert("XDG_DATA_HOME", dir.filePath("home/.local/share"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        return true;
    }
    std::unique_ptr<QProcess> start()
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir.path());
        process->start(program, QStringList());
        return process;
    }
    int registered() const
    {
        return QDir(dir.filePath("runtime/Curvalo-instances"))
                .entryList({"*.lock"}, QDir::Files)
                .size();
    }
    QString log(int index) const
    {
        QStringList logs = QDir(dir.filePath("logs")).entryList({"log_*.log"}, QDir::Files,
                                                                QDir::Name);
        if (index >= logs.size())
            return QString();
        QFile file(dir.filePath("logs/" + logs.at(index)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

void TestGuiInstances::runningInstancesRegisterEachOther()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath("Curvalo");
    QVERIFY(QFile::copy(CURVALO_BIN_DIR "/Curvalo", program));
    QFile::setPermissions(program, QFile::permissions(CURVALO_BIN_DIR "/Curvalo"));
    QVERIFY(QDir(dir.path()).mkpath("home"));
    QVERIFY(QDir(dir.path()).mkdir("runtime"));
    QFile::setPermissions(dir.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No start-up boxes, no splash screen.
    QFile marker(dir.filePath("Curvalo.nosplash"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
    env.insert("XDG_DATA_HOME", dir.filePath("home/.local/share"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));

    std::unique_ptr<QProcess> instances[2];
    for (auto &process : instances) {
        process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir.path());
        process->start(program, QStringList());
        QVERIFY(process->waitForStarted(30000));
    }
    const QDir registry(dir.filePath("runtime/Curvalo-instances"));
    const auto registered = [&] {
        return registry.entryList({"*.lock"}, QDir::Files).size() == 2
                && registry.entryList({"*.title"}, QDir::Files).size() == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(registered(), 30000);
    for (const auto &process : instances) {
        QFile title(registry.filePath(QString::number(process->processId()) + ".title"));
        QVERIFY(title.open(QIODevice::ReadOnly));
        QVERIFY2(title.readAll().startsWith("Curvalo v"), qPrintable(title.fileName()));
    }

    // Instances register before their window shows: both end their start-up before they go.
    const auto startedUp = [&] {
        int done = 0;
        for (const QString &name :
             QDir(dir.filePath("logs")).entryList({"log_*.log"}, QDir::Files)) {
            QFile file(dir.filePath("logs/" + name));
            done += file.open(QIODevice::ReadOnly)
                    && file.readAll().contains("Processing Command-Line Arguments...");
        }
        return done == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(startedUp(), 30000);
    for (auto &process : instances) {
        process->terminate();
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitCode(), 0);
    }
    // Each instance leaves the registry when it ends.
    QCOMPARE(registry.entryList({"*.lock", "*.title"}, QDir::Files), QStringList());

    // The log shows the main window's start-up after the program's own.
    const QStringList logs = QDir(dir.filePath("logs")).entryList({"log_*.log"}, QDir::Files);
    QCOMPARE(logs.size(), 2);
    QFile log(dir.filePath("logs/" + logs.first()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    int at = 0;
    for (const char *line : {"Config File Version = v", "Initializing Main Window...",
                             "Post-Initializing Main Window...",
                             "Processing Command-Line Arguments...",
                             "Exit application with exit code: 0"}) {
        const int next = text.indexOf(line, at);
        QVERIFY2(next >= 0, line);
        at = next;
    }
}

// The marker that an instance leaves after changing settings while others ran is removed by an
// instance that finds itself alone when its window shows, and kept while another instance of the
// same version runs.
void TestGuiInstances::settingsModifiedMarkerGoesWhenAnInstanceIsAlone()
{
    ProgramFolder folder;
    QVERIFY(folder.prepare());
    const QString marker = folder.dir.filePath("Curvalo.cfg_modified");
    const auto createMarker = [&] {
        QFile file(marker);
        return file.open(QIODevice::WriteOnly);
    };

    // Alone: the marker goes once the window is shown.
    QVERIFY(createMarker());
    std::unique_ptr<QProcess> first = folder.start();
    QVERIFY(first->waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(marker), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(folder.registered() == 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(folder.log(0).contains("Removing settings modified file: " + marker),
                             30000);

    // With another instance running, a new instance keeps it.
    QVERIFY(createMarker());
    std::unique_ptr<QProcess> second = folder.start();
    QVERIFY(second->waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(folder.registered() == 2, 30000);
    // The window's shown-handler runs on a turn before the one that ends the start-up, which
    // says so in the log.
    QTRY_VERIFY_WITH_TIMEOUT(folder.log(1).contains("Processing Command-Line Arguments..."),
                             30000);
    QVERIFY(QFileInfo::exists(marker));
    QVERIFY(!folder.log(1).contains("Removing settings modified file"));

    for (auto *process : {second.get(), first.get()}) {
        process->terminate();
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitCode(), 0);
    }
    QVERIFY(QFileInfo::exists(marker));

    // The next instance that starts alone removes it.
    std::unique_ptr<QProcess> third = folder.start();
    QVERIFY(third->waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(marker), 30000);
    third->terminate();
    QVERIFY(third->waitForFinished(30000));
    QCOMPARE(third->exitCode(), 0);
}

// A copy of the program in another folder uses a settings file of its own: it is no other
// instance of this one, though both run and register in the same place. An instance alone with
// its settings file removes its marker when its window shows, whatever else runs.
void TestGuiInstances::copiesWithSettingsOfTheirOwnAreNotOtherInstances()
{
    ProgramFolder first;
    QVERIFY(first.prepare());
    ProgramFolder second;
    QVERIFY(second.prepare());
    // One registry for both, as for one user.
    second.env.insert("XDG_RUNTIME_DIR", first.dir.filePath("runtime"));

    std::unique_ptr<QProcess> one = first.start();
    QVERIFY(one->waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(first.registered() == 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(first.log(0).contains("Post-Initializing Main Window..."), 30000);

    const QString marker = second.dir.filePath("Curvalo.cfg_modified");
    {
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<QProcess> two = second.start();
    QVERIFY(two->waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(first.registered() == 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(second.log(0).contains("Removing settings modified file: " + marker),
                             30000);
    QVERIFY(!QFileInfo::exists(marker));

    for (auto *process : {two.get(), one.get()}) {
        process->terminate();
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitCode(), 0);
    }
}

QTEST_MAIN(TestGuiInstances)
#include "tst_guiinstances.moc"
