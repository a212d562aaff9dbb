/*
 * Checks where a program keeps its settings, logs and companion GUI program. Everything goes
 * beside the executable if that folder can be written; otherwise settings and logs move to the
 * user's folders. File names come from a base name that the GUI and console programs share.
 * Temporary folders stand for both places, and the last test looks at the object for the running
 * program itself.
 */
#include "base/platform/programfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zv::Base::Platform::ProgramFolders;

class ProgramFoldersTest : public QObject
{
    Q_OBJECT

private slots:
    void derivesSharedBaseName_data();
    void derivesSharedBaseName();
    void writableProgramFolderHoldsEverything();
    void unwritableProgramFolderFallsBackToUserFolders();
    void runningProgramUsesItsOwnFolder();
};

// The folder is dropped first, then a "Cmd" at the very end, matched with its case. A name that is
// nothing but "Cmd" stays, since removing it would leave an empty base name.
void ProgramFoldersTest::derivesSharedBaseName_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("gui") << "Curvalo"
                         << "Curvalo";
    QTest::newRow("console") << "CurvaloCmd"
                             << "Curvalo";
    QTest::newRow("with folder") << "/opt/x/CurvaloCmd"
                                 << "Curvalo";
    QTest::newRow("only trailing Cmd") << "CmdTool"
                                       << "CmdTool";
    QTest::newRow("lower case kept") << "Curvalocmd"
                                     << "Curvalocmd";
    QTest::newRow("Cmd alone kept") << "Cmd"
                                    << "Cmd";
}

void ProgramFoldersTest::derivesSharedBaseName()
{
    QFETCH(QString, executable);
    QFETCH(QString, baseName);
    QCOMPARE(ProgramFolders::sharedBaseNameOf(executable), baseName);
}

void ProgramFoldersTest::writableProgramFolderHoldsEverything()
{
    QTemporaryDir program;
    QTemporaryDir user;
    QVERIFY(program.isValid() && user.isValid());
    // Built with the console program's name, so the expected "Curvalo.cfg" and GUI path "Curvalo"
    // also show that "Cmd" is taken off before names are formed.
    const ProgramFolders folders(program.path(), QStringLiteral("CurvaloCmd"),
                                 user.filePath(QStringLiteral("cfg")),
                                 user.filePath(QStringLiteral("data")));
    QVERIFY(folders.isProgramDirectoryWritable());
    QCOMPARE(folders.configFilePath(QStringLiteral(".cfg")),
             program.filePath(QStringLiteral("Curvalo.cfg")));
    QCOMPARE(folders.configFilePath(QStringLiteral(".nosplash")),
             program.filePath(QStringLiteral("Curvalo.nosplash")));
    // Only the path is asked for. The empty listing at the end of this test shows that the call
    // doesn't create the logs folder.
    QCOMPARE(folders.logDirectory(), program.filePath(QStringLiteral("logs")));
    QCOMPARE(folders.guiProgramPath(), program.filePath(QStringLiteral("Curvalo")));
    // The probe leaves nothing behind.
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void ProgramFoldersTest::unwritableProgramFolderFallsBackToUserFolders()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // A path below a plain file can never be written, whoever runs the test.
    const QString blocker = base.filePath(QStringLiteral("file"));
    {
        // Opening for writing is enough to create the empty file.
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString config = base.filePath(QStringLiteral("user/config"));
    const QString data = base.filePath(QStringLiteral("user/data"));
    // "file/bin" can't be created because its parent is no folder. Removed write permission
    // wouldn't do here, since root can write regardless.
    const ProgramFolders folders(blocker + QStringLiteral("/bin"), QStringLiteral("Curvalo"),
                                 config, data);
    QVERIFY(!folders.isProgramDirectoryWritable());
    QCOMPARE(folders.configFilePath(QStringLiteral(".cfg")),
             config + QStringLiteral("/Curvalo.cfg"));
    QCOMPARE(folders.logDirectory(), data + QStringLiteral("/logs"));
    // Neither "user" nor "config" existed before, so the fallback has to create the whole path for
    // the settings to be writable there.
    QVERIFY(QFileInfo(config).isDir());
    // The GUI program is still looked for beside this one.
    QCOMPARE(folders.guiProgramPath(), blocker + QStringLiteral("/bin/Curvalo"));
}

void ProgramFoldersTest::runningProgramUsesItsOwnFolder()
{
    const ProgramFolders &folders = Zv::Base::Platform::programFolders();
    QCOMPARE(folders.programDirectory(), QCoreApplication::applicationDirPath());
    // Compares addresses, not content: each call has to hand out the same object.
    QCOMPARE(&folders, &Zv::Base::Platform::programFolders());
}

// Supplies the QCoreApplication that applicationDirPath needs, without requiring a display.
QTEST_GUILESS_MAIN(ProgramFoldersTest)
#include "tst_programfolders.moc"
