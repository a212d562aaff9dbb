// The shortcut manager on the program's own commands: the user's key sequences reach the
// actions and the project's "shortcuts" group.

#include "base/app/widgets/action.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Zv::Base::App::Action;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// Runs ShortcutManager on real actions and a project model, and after each change compares the
// sequence on the action, the element in the project's shortcuts group and the manager's own
// answer. Two action classes cover the two ways to have a default: answering it from
// defaultShortcut(), or setting it in the constructor. Each test builds the Project first, then
// the manager on its model, then the actions, and waits for initialized() before it touches a
// sequence. Sequences are written and compared as portable text, which does not vary with platform
// or language.
QKeySequence keys(const QString &text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

QString text(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::PortableText);
}

// A command that answers its default from defaultShortcut(), as the data-view commands do.
class AnsweringAction : public Action
{
public:
    AnsweringAction(int id, const QString &sequence)
        : Action(id, QIcon(), QStringLiteral("Zoom &In"), nullptr)
        , m_default(keys(sequence))
    { }
    // Stays the same whatever setShortcut() later puts on the action, so the default can be asked
    // for at any time.
    QKeySequence defaultShortcut() const override { return m_default; }

private:
    QKeySequence m_default;
};

// A command that set its sequence on itself when it was built, as the file commands do.
class BuiltAction : public Action
{
public:
    BuiltAction(int id, const QString &sequence)
        : Action(id, QIcon(), QStringLiteral("&Open File"), nullptr)
    {
        // defaultShortcut() is not overridden here, so the sequence in place at this point is the
        // only trace of the default.
        setShortcut(keys(sequence));
    }
};

// Member order matters: the model is constructed with the builder and the settings, so both are
// declared before it and destroyed after it.
struct Project
{
    explicit Project(const QString &path)
        : settings(path)
        , model(std::make_unique<ProjectModel>(settings, 418, &builder))
    {
        // The tests read the nodes from the model in memory, so nothing has to reach the settings
        // file.
        model->setSaveDisabled(true);
    }
    ProjectNodeShortcuts &shortcuts() const
    {
        return *dynamic_cast<ProjectNodeShortcuts *>(
                model->rootNode()->findNode(Ids::Shortcuts, true));
    }
    // The stored sequence of a command, "-" without an element.
    QString stored(int id) const
    {
        // Elements are keyed by the decimal text of the action's id: 7001 is looked up as "7001".
        const ProjectNode *element = shortcuts().elementByUid(QString::number(id));
        // An element holding an empty sequence gives "", which differs from "-": the first is a
        // stored user choice, the second no choice at all.
        return element ? element->findNode(Ids::ShortcutKeySequence, false)->value().toString()
                       : QStringLiteral("-");
    }

    SchemaTreeBuilder builder;
    XMLFile settings;
    std::unique_ptr<ProjectModel> model;
};

// Polls while qWaitFor() processes events, and gives false if an action is still not initialized
// when its default timeout ends.
bool initialized(const std::initializer_list<Action *> &actions)
{
    return QTest::qWaitFor([&] {
        for (const Action *action : actions)
            if (!action->isInitialized())
                return false;
        return true;
    });
}

} // namespace

class TestActionShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void userSequencesOnActions_data();
    void userSequencesOnActions();
    void clearUserShortcutsRestoresDefaults();
    void withoutADefaultAClearedCommandAnswersToNoKey();

private:
    // Shared by the tests, which keep apart by using a file name of their own.
    QTemporaryDir m_dir;
};

void TestActionShortcuts::userSequencesOnActions_data()
{
    QTest::addColumn<bool>("answersDefault");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // Compared with hasInitialShortcut(). In this table it is true exactly where an element
    // remains, even one with an empty sequence.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("projectTouched");

    // Every command starts with Ctrl+Right.
    for (const bool answers : {true, false}) {
        const QByteArray kind = answers ? "default answered: " : "set when built: ";
        QTest::newRow(QByteArray(kind + "a new sequence").constData())
                << answers << QStringList{"Ctrl+K"} << "Ctrl+K"
                << "Ctrl+K" << true << true;
        // The first step adds an element and the second takes it away, so nothing is stored
        // although the project was touched.
        QTest::newRow(QByteArray(kind + "a new sequence, then the initial one").constData())
                << answers << QStringList{"Ctrl+K", "Ctrl+Right"} << "Ctrl+Right"
                << "-" << false << true;
        QTest::newRow(QByteArray(kind + "the sequence it has").constData())
                << answers << QStringList{"Ctrl+Right"} << "Ctrl+Right"
                << "-" << false << false;
        // The action goes on showing Ctrl+Right, yet an element with an empty sequence is stored
        // and the command counts as changed.
        QTest::newRow(QByteArray(kind + "empty without a user sequence").constData())
                << answers << QStringList{""} << "Ctrl+Right"
                << "" << true << true;
    }
    // Empty after a change brings the default back at once, whichever way the command has it.
    QTest::newRow("default answered: empty after a change brings the default back")
            << true << QStringList{"Ctrl+K", ""} << "Ctrl+Right"
            << "" << true << true;
    QTest::newRow("set when built: empty after a change brings the built one back")
            << false << QStringList{"Ctrl+K", ""} << "Ctrl+Right"
            << "" << true << true;
}

// Plays the steps of one row on a fresh project, manager and action, then checks the action, the
// stored element and the model's signals.
void TestActionShortcuts::userSequencesOnActions()
{
    QFETCH(bool, answersDefault);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(bool, changed);
    QFETCH(bool, projectTouched);

    Project project(m_dir.filePath(QStringLiteral("steps.cfg")));
    ShortcutManager manager(project.model.get());
    std::unique_ptr<Action> action;
    if (answersDefault)
        action = std::make_unique<AnsweringAction>(7001, QStringLiteral("Ctrl+Right"));
    else
        action = std::make_unique<BuiltAction>(7001, QStringLiteral("Ctrl+Right"));
    QVERIFY(initialized({action.get()}));
    QCOMPARE(text(action->shortcut()), QStringLiteral("Ctrl+Right"));
    // Counting starts after initialization, so only the steps below can add to it.
    int nodeChanges = 0;
    QObject::connect(project.model.get(), &ProjectModel::nodeChanged,
                     [&nodeChanges] { ++nodeChanges; });
    QSignalSpy inserted(project.model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(project.model.get(), &QAbstractItemModel::rowsRemoved);

    for (const QString &step : steps)
        manager.setShortcut(action.get(), keys(step));

    QCOMPARE(text(action->shortcut()), shown);
    QCOMPARE(project.stored(7001), stored);
    QCOMPARE(manager.hasInitialShortcut(action.get()), changed);
    // Only whether the model signalled anything is fixed, not how often. For Ctrl+K followed by
    // Ctrl+Right the sum is above 0; for Ctrl+Right alone it must be 0.
    QCOMPARE(nodeChanges + inserted.count() + removed.count() > 0, projectTouched);
    if (stored != QLatin1String("-")) {
        const ProjectNode *element = project.shortcuts().elementByUid(QStringLiteral("7001"));
        // The name is stored without the mnemonic mark: "Zoom &In" becomes "Zoom In".
        QCOMPARE(element->findNode(Ids::ShortcutActionName, false)->value().toString(),
                 answersDefault ? QStringLiteral("Zoom In") : QStringLiteral("Open File"));
    }
}

void TestActionShortcuts::clearUserShortcutsRestoresDefaults()
{
    Project project(m_dir.filePath(QStringLiteral("clear.cfg")));
    ShortcutManager manager(project.model.get());
    AnsweringAction zoom(7101, QStringLiteral("Ctrl+Right"));
    BuiltAction open(7102, QStringLiteral("Ctrl+L"));
    // Never gets a user sequence, to show that clearing leaves such a command as it was.
    AnsweringAction untouched(7103, QStringLiteral("Ctrl+Up"));
    QVERIFY(initialized({&zoom, &open, &untouched}));

    manager.setShortcut(&zoom, keys(QStringLiteral("Ctrl+1")));
    manager.setShortcut(&open, keys(QStringLiteral("Ctrl+2")));
    QCOMPARE(text(zoom.shortcut()), QStringLiteral("Ctrl+1"));
    // One element for each changed command; the untouched one has none.
    QCOMPARE(project.shortcuts().childCount(), 2);

    manager.clearUserShortcuts(true);
    // Both kinds of command show their default at once.
    QCOMPARE(text(zoom.shortcut()), QStringLiteral("Ctrl+Right"));
    QCOMPARE(text(open.shortcut()), QStringLiteral("Ctrl+L"));
    QVERIFY(zoom.userShortcut.isEmpty() && open.userShortcut.isEmpty());
    QCOMPARE(text(untouched.shortcut()), QStringLiteral("Ctrl+Up"));
    QCOMPARE(project.shortcuts().childCount(), 0);
    QVERIFY(!manager.hasInitialShortcut(&zoom) && !manager.hasInitialShortcut(&open));

    // Without removing the nodes the elements stay for the next start.
    manager.setShortcut(&zoom, keys(QStringLiteral("Ctrl+3")));
    manager.clearUserShortcuts(false);
    QCOMPARE(text(zoom.shortcut()), QStringLiteral("Ctrl+Right"));
    // Action and project now differ on purpose: the action shows Ctrl+Right while its element
    // still holds Ctrl+3.
    QCOMPARE(project.stored(7101), QStringLiteral("Ctrl+3"));
}

// Clearing a command that has no default leaves it without a sequence and not counted as changed,
// unlike the commands with a default above, where an empty sequence counts as a change.
void TestActionShortcuts::withoutADefaultAClearedCommandAnswersToNoKey()
{
    Project project(m_dir.filePath(QStringLiteral("nodefault.cfg")));
    ShortcutManager manager(project.model.get());
    // An empty text parses to an empty sequence, so this command answers a default that holds no
    // key.
    AnsweringAction answers(7201, QString());
    Action plain(7202, QIcon(), QStringLiteral("&About"), nullptr);
    QVERIFY(initialized({&answers, &plain}));
    // The elements of a braced list must share one type; the cast makes both plain Action
    // pointers.
    for (Action *action : {static_cast<Action *>(&answers), &plain}) {
        QVERIFY(action->shortcut().isEmpty());
        manager.setShortcut(action, keys(QStringLiteral("Ctrl+K")));
        QCOMPARE(text(action->shortcut()), QStringLiteral("Ctrl+K"));
        manager.setShortcut(action, QKeySequence());
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(text(action->shortcut())));
        QVERIFY(!manager.hasInitialShortcut(action));
    }
}

QTEST_MAIN(TestActionShortcuts)
#include "tst_actionshortcuts.moc"
