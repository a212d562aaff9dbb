/*
 * Exercises the shortcut manager between its two sides: commands, which show a key sequence and
 * may carry a user's one, and the shortcut group of a settings tree, which holds elements for
 * changed commands. Setting a shortcut changes the command and the tree together; applying a
 * stored element goes the other way, from the tree to a command found by its identifier through a
 * lookup function. The manager also remembers the initial sequence of a changed command, which
 * decides when a change has been undone. The tests share one temporary folder but use separate
 * file names, and saving is enabled only in the first half of the round trip.
 */
#include "base/app/shortcutholder.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <optional>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;
using Result = Zv::Plot::ShortcutManager::ElementResult;
namespace Ids = Zv::Plot::Types::NodeIds;

// Lets the result type be a column of a test data table. The macro specialises a Qt template, so
// it has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Zv::Plot::ShortcutManager::ElementResult)

namespace {

// Portable text does not depend on the platform or the user's language, so the expected strings
// hold everywhere. An empty text gives an empty sequence, which the tests use for "back to the
// default".
QKeySequence keys(const QString &text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

// A command that behaves as the program's actions do: a non-empty user sequence replaces the
// default and an empty one brings the default back. A command that answers a default of its
// own gets it back at once; one that set its sequence on itself when it was built has no
// default but what it shows, so it keeps the user's sequence.
class Command : public Zv::Base::App::ShortcutHolder
{
public:
    Command(int id, const QString &text, const QString &sequence, bool answersDefault)
        : m_id(id)
        , m_text(text)
        , m_present(keys(sequence))
    {
        if (answersDefault)
            m_default = m_present;
    }

    int holderId() const override { return m_id; }
    QString holderText() const override { return m_text; }
    QKeySequence presentShortcut() const override { return m_present; }
    QKeySequence userKeySequence() const override { return m_user; }
    void setUserKeySequence(const QKeySequence &sequence) override
    {
        // Counts calls, not effects, so a test can tell that a command was left alone even where a
        // call would have changed nothing visible.
        ++userChanges;
        m_user = sequence;
        // After Ctrl+L was changed to Ctrl+K, an empty user sequence gives Ctrl+L if the command
        // has a default, and otherwise Ctrl+K, which it already shows.
        const QKeySequence next = m_user.isEmpty() ? m_default.value_or(m_present) : m_user;
        // A default that is itself empty does not wipe the sequence shown.
        if (!next.isEmpty())
            m_present = next;
    }

    QString present() const { return m_present.toString(QKeySequence::PortableText); }

    int userChanges = 0;

private:
    int m_id;
    QString m_text;
    QKeySequence m_present;
    QKeySequence m_user;
    // Left unset for a command without a default of its own, which is different from a default
    // that is an empty sequence.
    std::optional<QKeySequence> m_default;
};

// The program's tree over a settings file in a temporary folder.
struct Project
{
    explicit Project(const QString &path)
        : settings(path)
    {
        ProjectModel::ErrorList errors;
        // A missing file is not read, so the project then starts from a fresh tree whose shortcut
        // group has no elements.
        if (QFile::exists(path))
            settings.read(errors);
        model = std::make_unique<ProjectModel>(settings, 418, &builder);
    }

    ProjectNodeShortcuts &shortcuts() const
    {
        // The cast is not checked, so this needs a tree made with the schema builder; a plain tree
        // has a shortcut group that makes no elements.
        return *dynamic_cast<ProjectNodeShortcuts *>(
                model->rootNode()->findNode(Ids::Shortcuts, true));
    }

    // The stored key sequence of a command, "-" without an element.
    QString stored(int id) const
    {
        const ProjectNode *element = shortcuts().elementByUid(QString::number(id));
        // The marker keeps "no element" apart from an element that stores an empty sequence, which
        // means that the default is wanted.
        if (!element)
            return QStringLiteral("-");
        return element->findNode(Ids::ShortcutKeySequence, false)->value().toString();
    }

    QString storedName(int id) const
    {
        const ProjectNode *element = shortcuts().elementByUid(QString::number(id));
        return element ? element->findNode(Ids::ShortcutActionName, false)->value().toString()
                       : QString();
    }

    bool save()
    {
        ProjectModel::ErrorList errors;
        return model->saveProject(errors, QString(), {});
    }

    // The builder and the settings file are declared before the model that is given both, so they
    // are built before it and destroyed after it.
    SchemaTreeBuilder builder;
    XMLFile settings;
    std::unique_ptr<ProjectModel> model;
};

ShortcutManager::HolderLookup lookupIn(const std::map<quint32, Command *> &commands)
{
    // The map is captured by reference and must outlive the returned function. An identifier
    // missing from the map gives a null pointer, which the manager reports as an unknown holder.
    return [&commands](quint32 id) -> Zv::Base::App::ShortcutHolder * {
        const auto it = commands.find(id);
        return it != commands.end() ? it->second : nullptr;
    };
}

} // namespace

class TestShortcutManager : public QObject
{
    Q_OBJECT

private slots:
    void userSequences_data();
    void userSequences();
    void storedSequencesRoundTrip();
    void storedElements_data();
    void storedElements();
    void clearUserShortcuts_data();
    void clearUserShortcuts();
    void withoutShortcutElements_data();
    void withoutShortcutElements();

private:
    QTemporaryDir m_dir;
};

// Each row gives the sequences to set in turn and the state expected after the last one. In the
// stored column "-" means that no element exists. The last two columns differ when a change is
// undone: the command no longer counts as changed, yet the project was touched on the way.
void TestShortcutManager::userSequences_data()
{
    QTest::addColumn<bool>("answersDefault");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("projectTouched");

    // Every command starts with Ctrl+L.
    QTest::newRow("a new sequence") << true << QStringList{"Ctrl+K"} << "Ctrl+K"
                                    << "Ctrl+K" << true << true;
    // Setting what the command already shows must be a complete no-op, for the command as well as
    // for the project.
    QTest::newRow("the sequence it has") << true << QStringList{"Ctrl+L"} << "Ctrl+L"
                                         << "-" << false << false;
    QTest::newRow("back to the initial one") << true << QStringList{"Ctrl+K", "Ctrl+L"} << "Ctrl+L"
                                             << "-" << false << true;
    // The element is updated in place of a second one being added; the test allows a single child.
    QTest::newRow("a second change") << true << QStringList{"Ctrl+K", "Ctrl+J"} << "Ctrl+J"
                                     << "Ctrl+J" << true << true;
    QTest::newRow("second change, then the initial one")
            << true << QStringList{"Ctrl+K", "Ctrl+J", "Ctrl+L"} << "Ctrl+L"
            << "-" << false << true;
    // Clearing is recorded as a choice of the user even if nothing was set before: an element with
    // an empty text appears and the command counts as changed, although it still shows Ctrl+L.
    QTest::newRow("empty without a user sequence") << true << QStringList{""} << "Ctrl+L"
                                                   << "" << true << true;
    QTest::newRow("empty after a change brings the default back")
            << true << QStringList{"Ctrl+K", ""} << "Ctrl+L"
            << "" << true << true;
    // The tree says "default" but the command has none to return to, so it goes on showing Ctrl+K.
    QTest::newRow("empty after a change, sequence set when built")
            << false << QStringList{"Ctrl+K", ""} << "Ctrl+K"
            << "" << true << true;
    // The comma joins two chords into a single sequence; they are not two alternatives.
    QTest::newRow("two chords") << true << QStringList{"Ctrl+K, Ctrl+D"} << "Ctrl+K, Ctrl+D"
                                << "Ctrl+K, Ctrl+D" << true << true;
}

void TestShortcutManager::userSequences()
{
    QFETCH(bool, answersDefault);
    QFETCH(QStringList, steps);
    QFETCH(QString, present);
    QFETCH(QString, stored);
    QFETCH(bool, changed);
    QFETCH(bool, projectTouched);

    Project project(m_dir.filePath(QStringLiteral("user.cfg")));
    // All rows use the same path, and a file left by one row would be read by the next, so saving
    // is turned off to let each start with an empty group.
    project.model->setSaveDisabled(true);
    ShortcutManager manager(project.model.get());
    // The ampersands put the stored name to the test: all three are dropped, and the pair between
    // the words leaves two spaces, giving "Open  Load".
    Command command(12, QStringLiteral("&Open && Load"), QStringLiteral("Ctrl+L"), answersDefault);
    int nodeChanges = 0;
    // Connected after the tree is built, so only changes made by the steps below are counted.
    QObject::connect(project.model.get(), &ProjectModel::nodeChanged,
                     [&nodeChanges] { ++nodeChanges; });

    for (const QString &step : steps)
        manager.setShortcut(&command, keys(step));

    QCOMPARE(command.present(), present);
    QCOMPARE(project.stored(12), stored);
    QCOMPARE(project.shortcuts().childCount(), stored == QLatin1String("-") ? 0 : 1);
    if (stored != QLatin1String("-"))
        QCOMPARE(project.storedName(12), QStringLiteral("Open  Load"));
    // The manager holds an initial sequence only while the command counts as changed, so this call
    // doubles as the test for "changed".
    QCOMPARE(manager.hasInitialShortcut(&command), changed);
    // Holds for all rows: intermediate steps such as Ctrl+K and then Ctrl+J must not replace the
    // remembered Ctrl+L.
    QCOMPARE(manager.initialShortcut(&command), keys(QStringLiteral("Ctrl+L")));
    QCOMPARE(nodeChanges > 0, projectTouched);
    // Stricter than comparing the sequence shown: the command must not have been called at all.
    if (!projectTouched)
        QCOMPARE(command.userChanges, 0);
}

void TestShortcutManager::storedSequencesRoundTrip()
{
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.cfg"));
    {
        Project project(path);
        ShortcutManager manager(project.model.get());
        Command open(12, QStringLiteral("&Open"), QStringLiteral("Ctrl+L"), true);
        Command save(13, QStringLiteral("&Save"), QStringLiteral("Ctrl+S"), false);
        Command zoom(40, QStringLiteral("Zoom"), QStringLiteral("Ctrl+Right"), true);
        Command report(41, QStringLiteral("Report"), QStringLiteral("Ctrl+P"), true);
        manager.setShortcut(&open, keys(QStringLiteral("Ctrl+Shift+K")));
        manager.setShortcut(&save, keys(QStringLiteral("Ctrl+K, Ctrl+S")));
        // Stores an element with an empty text, so this command still takes part in the next
        // start.
        manager.setShortcut(&zoom, QKeySequence());
        manager.setShortcut(&report, keys(QStringLiteral("Ctrl+Q")));
        // Going back to the initial sequence removes the element again, which is why four elements
        // are expected later and not five.
        manager.setShortcut(&report, keys(QStringLiteral("Ctrl+P")));
        // A command of another program version that this run does not know.
        QVERIFY(project.shortcuts().addChild(
                project.shortcuts().makeElement(QStringLiteral("900"), QStringLiteral("Gone"),
                                                QStringLiteral("Ctrl+G"), State::Applied)));
        QVERIFY(project.save());
    }

    // The next start: every command has its default again until the stored ones are applied.
    Project project(path);
    project.model->setSaveDisabled(true);
    ShortcutManager manager(project.model.get());
    Command open(12, QStringLiteral("&Open"), QStringLiteral("Ctrl+L"), true);
    Command save(13, QStringLiteral("&Save"), QStringLiteral("Ctrl+S"), false);
    Command zoom(40, QStringLiteral("Zoom"), QStringLiteral("Ctrl+Right"), true);
    Command report(41, QStringLiteral("Report"), QStringLiteral("Ctrl+P"), true);
    // Identifier 900 is left out on purpose to play the unknown command, while 41 is known but has
    // no stored element.
    const std::map<quint32, Command *> commands{
            {12, &open}, {13, &save}, {40, &zoom}, {41, &report}};
    ProjectNodeShortcuts &shortcuts = project.shortcuts();
    QCOMPARE(shortcuts.childCount(), 4);
    QMap<QString, Result> results;
    for (int row = 0; row < shortcuts.childCount(); ++row) {
        auto *element = dynamic_cast<ProjectNodeDynamicGroupElement *>(shortcuts.childAt(row));
        // The state an element has after loading is not fixed by this test; it is kept so that an
        // unapplied element can be shown to have stayed as it was.
        const State before = element->applyState();
        const Result result = manager.applyShortcutElement(*element, lookupIn(commands));
        results.insert(element->uniqueId(), result);
        QCOMPARE(static_cast<int>(element->applyState()),
                 static_cast<int>(result == Result::Applied ? State::Applied : before));
    }

    // Results are keyed by identifier, so the row order does not matter. The extra parentheses
    // keep the commas of the initialiser from being taken as separate macro arguments.
    QCOMPARE(results,
             (QMap<QString, Result>{{"12", Result::Applied},
                                    {"13", Result::Applied},
                                    {"40", Result::Applied},
                                    {"900", Result::UnknownHolder}}));
    QCOMPARE(open.present(), QStringLiteral("Ctrl+Shift+K"));
    QCOMPARE(save.present(), QStringLiteral("Ctrl+K, Ctrl+S"));
    // The stored text was empty, so applying it leaves the default in place while still counting
    // as applied.
    QCOMPARE(zoom.present(), QStringLiteral("Ctrl+Right"));
    QCOMPARE(report.present(), QStringLiteral("Ctrl+P"));
    // Applying rewrote nothing: the same four elements with the same sequences.
    QCOMPARE(shortcuts.childCount(), 4);
    QCOMPARE(project.stored(12), QStringLiteral("Ctrl+Shift+K"));
    QCOMPARE(project.stored(40), QString());
    QCOMPARE(project.stored(900), QStringLiteral("Ctrl+G"));
    // The defaults are known again, so the user can go back to them.
    QCOMPARE(manager.initialShortcut(&open), keys(QStringLiteral("Ctrl+L")));
    // Known even though the stored element did not change what the command shows.
    QCOMPARE(manager.initialShortcut(&zoom), keys(QStringLiteral("Ctrl+Right")));
    manager.setShortcut(&open, keys(QStringLiteral("Ctrl+L")));
    // The initial sequence learned while applying is what lets the manager see this as an undo and
    // drop the element instead of storing Ctrl+L.
    QCOMPARE(project.stored(12), QStringLiteral("-"));
    QCOMPARE(open.present(), QStringLiteral("Ctrl+L"));
}

// Each row gives an element's identifier and text, the sequence the command starts with, and what
// is expected of both afterwards. The command under test has identifier 12 in all rows.
void TestShortcutManager::storedElements_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Result>("result");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("stored");

    QTest::newRow("portable text") << "12"
                                   << "Ctrl+L"
                                   << "Ctrl+Shift+K" << Result::Applied << "Ctrl+Shift+K"
                                   << "Ctrl+Shift+K";
    // The one row where the stored text changes: after being applied, "ctrl+shift+k" is rewritten
    // in its normal spelling.
    QTest::newRow("any letter case") << "12"
                                     << "Ctrl+L"
                                     << "ctrl+shift+k" << Result::Applied << "Ctrl+Shift+K"
                                     << "Ctrl+Shift+K";
    QTest::newRow("empty means the default") << "12"
                                             << "Ctrl+L"
                                             << "" << Result::Applied << "Ctrl+L"
                                             << "";
    // A refused text is kept letter for letter, so the user's entry is not lost.
    QTest::newRow("unreadable key") << "12"
                                    << "Ctrl+L"
                                    << "Ctrl+Bogus" << Result::Refused << "Ctrl+L"
                                    << "Ctrl+Bogus";
    // The text is refused as a whole; the readable Ctrl+K at its start is not used on its own.
    QTest::newRow("unreadable separators") << "12"
                                           << "Ctrl+L"
                                           << "Ctrl+K,," << Result::Refused << "Ctrl+L"
                                           << "Ctrl+K,,";
    QTest::newRow("fixed sequence for another command") << "12"
                                                        << "Ctrl+L"
                                                        << "Del" << Result::Refused << "Ctrl+L"
                                                        << "Del";
    // The check for fixed sequences works on the parsed keys, so another letter case does not get
    // past it.
    QTest::newRow("fixed sequence in other letters") << "12"
                                                     << "Ctrl+L"
                                                     << "ctrl+c" << Result::Refused << "Ctrl+L"
                                                     << "ctrl+c";
    // Here the refusal comes from the command's side: its own Shift+M is fixed, so it cannot be
    // moved to another sequence.
    QTest::newRow("command with a fixed sequence changed")
            << "12"
            << "Shift+M"
            << "Ctrl+K" << Result::Refused << "Shift+M"
            << "Ctrl+K";
    // Repeating the fixed sequence asks for no change and is therefore accepted.
    QTest::newRow("command with a fixed sequence keeps it") << "12"
                                                            << "M"
                                                            << "M" << Result::Applied << "M"
                                                            << "M";
    QTest::newRow("command with a fixed sequence, empty") << "12"
                                                          << "Del"
                                                          << "" << Result::Applied << "Del"
                                                          << "";
    QTest::newRow("unknown identifier") << "900"
                                        << "Ctrl+L"
                                        << "Ctrl+K" << Result::UnknownHolder << "Ctrl+L"
                                        << "Ctrl+K";
    // This identifier and the negative one below both contain 12, the known command, so a lenient
    // number conversion would change the wrong command.
    QTest::newRow("identifier not a number") << "x12"
                                             << "Ctrl+L"
                                             << "Ctrl+K" << Result::UnknownHolder << "Ctrl+L"
                                             << "Ctrl+K";
    QTest::newRow("negative identifier") << "-12"
                                         << "Ctrl+L"
                                         << "Ctrl+K" << Result::UnknownHolder << "Ctrl+L"
                                         << "Ctrl+K";
}

void TestShortcutManager::storedElements()
{
    QFETCH(QString, uid);
    QFETCH(QString, initial);
    QFETCH(QString, text);
    QFETCH(Result, result);
    QFETCH(QString, present);
    QFETCH(QString, stored);

    Project project(m_dir.filePath(QStringLiteral("elements.cfg")));
    project.model->setSaveDisabled(true);
    ShortcutManager manager(project.model.get());
    Command command(12, QStringLiteral("Open"), initial, true);
    const std::map<quint32, Command *> commands{{12, &command}};
    // The element is put straight into the tree as not yet applied, which spares the row a saved
    // file.
    ProjectNode *element = project.shortcuts().addChild(project.shortcuts().makeElement(
            uid, QStringLiteral("Open"), text, State::NotYetAppliedDynamic));
    QVERIFY(element);

    QCOMPARE(manager.applyShortcutElement(*element, lookupIn(commands)), result);
    QCOMPARE(command.present(), present);
    // A refusal is marked on the element as failed, while an unknown holder leaves the state it
    // was created with.
    const std::map<Result, State> states{{Result::Applied, State::Applied},
                                         {Result::Refused, State::FailedToApply},
                                         {Result::UnknownHolder, State::NotYetAppliedDynamic}};
    QCOMPARE(static_cast<int>(element->applyState()), static_cast<int>(states.at(result)));
    // The element stays in the project whatever became of it; one that was not applied keeps
    // its text as it was read.
    QCOMPARE(project.shortcuts().childCount(), 1);
    QCOMPARE(element->findNode(Ids::ShortcutKeySequence, false)->value().toString(), stored);
}

// The flag decides only what happens to the tree; the commands are expected to be reset in the
// same way in both rows.
void TestShortcutManager::clearUserShortcuts_data()
{
    QTest::addColumn<bool>("removeNodes");
    QTest::addColumn<QStringList>("remaining");

    // Removal covers the elements of commands the manager knows as changed. Element 900 belongs to
    // no such command and stays.
    QTest::newRow("nodes removed") << true << QStringList{"900"};
    QTest::newRow("nodes kept") << false << QStringList{"12", "13", "14", "900"};
}

void TestShortcutManager::clearUserShortcuts()
{
    QFETCH(bool, removeNodes);
    QFETCH(QStringList, remaining);

    Project project(m_dir.filePath(QStringLiteral("clear.cfg")));
    project.model->setSaveDisabled(true);
    ShortcutManager manager(project.model.get());
    Command pan(12, QStringLiteral("Pan"), QStringLiteral("Alt+Left"), true);
    Command save(13, QStringLiteral("Save"), QStringLiteral("Ctrl+S"), false);
    Command report(14, QStringLiteral("Report"), QStringLiteral("Ctrl+P"), true);
    Command info(15, QStringLiteral("Info"), QStringLiteral("Ctrl+I"), true);
    // Added directly to the group and not through the manager, so the manager has no command for
    // it.
    QVERIFY(project.shortcuts().addChild(project.shortcuts().makeElement(
            QStringLiteral("900"), QStringLiteral("Gone"), QStringLiteral("Ctrl+G"),
            State::NotYetAppliedDynamic)));
    manager.setShortcut(&pan, keys(QStringLiteral("Ctrl+Alt+Left")));
    manager.setShortcut(&save, keys(QStringLiteral("Ctrl+Shift+W")));
    manager.setShortcut(&report, QKeySequence());

    manager.clearUserShortcuts(removeNodes);

    // A command that answers its default has it back at once; one whose sequence was set when
    // it was built keeps the user's until the next start.
    QCOMPARE(pan.present(), QStringLiteral("Alt+Left"));
    QCOMPARE(save.present(), QStringLiteral("Ctrl+Shift+W"));
    QCOMPARE(report.present(), QStringLiteral("Ctrl+P"));
    // Command 15 was never changed, and clearing must not call it at all.
    QCOMPARE(info.userChanges, 0);
    for (const Command *command : {&pan, &save, &report, &info}) {
        // Holds for the save command too, although it still shows the sequence the user gave it.
        QVERIFY(command->userKeySequence().isEmpty());
        QVERIFY(!manager.hasInitialShortcut(command));
    }
    QStringList uids;
    for (int row = 0; row < project.shortcuts().childCount(); ++row)
        uids.append(dynamic_cast<ProjectNodeDynamicGroupElement *>(project.shortcuts().childAt(row))
                            ->uniqueId());
    // The order in the tree is not part of the check. Sorting as text puts "12", "13" and "14"
    // before "900".
    uids.sort();
    QCOMPARE(uids, remaining);

    // A later change starts from the sequence the command shows now.
    manager.setShortcut(&save, keys(QStringLiteral("Ctrl+S")));
    // Clearing made the manager forget Ctrl+S, so setting it now is a new change away from
    // Ctrl+Shift+W. It is therefore stored, not treated as a return to the initial sequence.
    QCOMPARE(manager.initialShortcut(&save), keys(QStringLiteral("Ctrl+Shift+W")));
    QCOMPARE(project.stored(13), QStringLiteral("Ctrl+S"));
}

void TestShortcutManager::withoutShortcutElements_data()
{
    QTest::addColumn<bool>("withModel");

    QTest::newRow("no project") << false;
    QTest::newRow("shortcut group without element kind") << true;
}

// Without a place to store elements the manager must still change commands and remember their
// initial sequences; only the storing falls away.
void TestShortcutManager::withoutShortcutElements()
{
    QFETCH(bool, withModel);

    XMLFile settings(m_dir.filePath(QStringLiteral("plain.cfg")));
    ProjectModel model(settings, 418); // the least tree, its shortcut group makes no elements
    model.setSaveDisabled(true);
    // The model is built in both rows but handed over in only one, so the same checks on its group
    // can run either way.
    ShortcutManager manager(withModel ? &model : nullptr);
    Command command(12, QStringLiteral("Open"), QStringLiteral("Ctrl+L"), true);

    manager.setShortcut(&command, keys(QStringLiteral("Ctrl+K")));
    QCOMPARE(command.present(), QStringLiteral("Ctrl+K"));
    QVERIFY(manager.hasInitialShortcut(&command));
    // Nothing was added to the group, although the command did change.
    QCOMPARE(model.rootNode()->findNode(Ids::Shortcuts, true)->childCount(), 0);
    // Asks for nodes to be removed where there are none; the command must still get its default
    // back.
    manager.clearUserShortcuts(true);
    QCOMPARE(command.present(), QStringLiteral("Ctrl+L"));
    QVERIFY(!manager.hasInitialShortcut(&command));

    // No command at all.
    manager.setShortcut(nullptr, keys(QStringLiteral("Ctrl+K")));
    // A null command is accepted throughout: setting does nothing, and the two queries answer with
    // an empty sequence and false.
    QVERIFY(manager.initialShortcut(nullptr).isEmpty());
    QVERIFY(!manager.hasInitialShortcut(nullptr));
}

QTEST_GUILESS_MAIN(TestShortcutManager)
#include "tst_shortcutmanager.moc"
