#include <QDir>
#include <QElapsedTimer>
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
    void runningInstancesRegisterEachOther()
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
};

QTEST_MAIN(TestGuiInstances)
#include "tst_guiinstances.moc"
