// "Configure Shortcuts and Toolbars": giving commands key sequences (refusals, clearing,
// defaults, shared sequences) and exporting the applied shortcuts and tool bars.

#include "configureactionsfixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>

using namespace ConfigureActionsTesting;

// Drives the configuration dialog through its widgets or through editShortcut(), then compares
// what it lists, which windows it opened and what the program's commands answer to. A test builds
// a ProgramFixture on a settings file, opens a dialog on that program, and keeps a ModalAnswers
// alive around the step that opens modal windows. Its handlers stand in the order the windows
// appear, and its seen list records those windows. Edits stay inside the dialog until OK or Apply,
// so the lists are checked first and the commands' own shortcuts afterwards.
class TestConfigureShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void refusedShortcuts_data();
    void refusedShortcuts();
    void clearedSequences_data();
    void clearedSequences();
    void aClearedDefaultIsNotFreeForAnotherCommand();
    void noEditEndsWithTwoCommandsOnOneKey_data();
    void noEditEndsWithTwoCommandsOnOneKey();
    void reassigningASharedSequence();
    void acceptedSequenceIsSelectedInSortedPosition();
    void exportsWriteTheAppliedNodes();

private:
    QString settingsPath(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // Shared by the whole test object and deleted with it. Each test function uses a file name of
    // its own here, while the data rows of one function reuse the same name.
    QTemporaryDir m_dir;
};

void TestConfigureShortcuts::refusedShortcuts_data()
{
    // A value with a slash is a command's path and is picked in the actions view; one without,
    // such as Ctrl+S, is a row of the shortcuts view.
    QTest::addColumn<QString>("selection");
    // Empty means that no key-sequence dialog is expected, so none is answered.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("seen");

    const QString asked = QStringLiteral("Zv::Plot::GetShortcutDialog");
    QTest::newRow("a fixed sequence cannot be changed; no dialog opens")
            << "Edit/Copy" << QString()
            << QStringList{"Error|Shortcut 'Ctrl+C' is fixed and can not be changed."};
    // Here the dialog does open, because the refusal depends on what is typed into it; the error
    // box follows as the second window.
    QTest::newRow("a fixed sequence cannot be given to another command")
            << "File/Close" << "M"
            << QStringList{asked, "Error|Shortcut 'M' can not be assigned to another action."};
    QTest::newRow("a sequence held by one command names it")
            << "File/Close" << "Ctrl+O"
            << QStringList{asked, "Error|Shortcut: 'Ctrl+O' is already used by action: 'Open'"};
    // Save and Store both hold Ctrl+S, so there is no single name to put in the message, unlike in
    // the row before.
    QTest::newRow("a sequence held by several commands")
            << "File/Close" << "Ctrl+S"
            << QStringList{asked, "Error|Shortcut: 'Ctrl+S' is already used by another action"};
    QTest::newRow("a shared row cannot be changed")
            << "Ctrl+S" << QString()
            << QStringList{"Error|This shortcut is used by multiple actions and can not be "
                           "changed."};
}

void TestConfigureShortcuts::refusedShortcuts()
{
    QFETCH(QString, selection);
    QFETCH(QString, typed);
    QFETCH(QStringList, seen);

    ProgramFixture p(settingsPath("refused.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    // Taken before the attempt, so that the comparison at the end shows a refusal left the list as
    // it was.
    const QStringList list = shortcutList(dialog);
    const QString closeSequence = actionSequence(dialog, QStringLiteral("File/Close"));

    std::vector<ModalAnswers::Handler> handlers;
    // The error box gets no handler, yet it is still recorded in seen: typing M needs one handler
    // and gives two entries.
    if (!typed.isEmpty())
        handlers.push_back(typeSequence(typed));
    // The windows open and close during the click, so the answers must be in place before it and
    // can be compared right after it.
    ModalAnswers answers(handlers);
    if (selection.contains(QLatin1Char('/'))) {
        selectRow(*w.actionsView, actionRow(dialog, selection));
        w.actionSetShortcut->click();
    } else {
        selectRow(*w.shortcutsView, shortcutRow(dialog, selection));
        w.shortcutSetShortcut->click();
    }
    QCOMPARE(answers.seen, seen);
    QCOMPARE(shortcutList(dialog), list);
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), closeSequence);
    QVERIFY(!dialog.isModified());
}

void TestConfigureShortcuts::clearedSequences_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("shown");

    // The command carries `before` (none when empty) when the dialog opens; Clear, Ok in the
    // key-sequence dialog shows `shown`, which OK gives the command.
    QTest::newRow("a sequence set when built comes back")
            << "File/Open" << "Ctrl+J" << "Ctrl+O";
    QTest::newRow("a sequence answered by the command comes back")
            << "View/Zoom" << "Ctrl+U" << "Ctrl+Z";
    QTest::newRow("a command at its default keeps it") << "File/Open" << "" << "Ctrl+O";
    QTest::newRow("a command without a default answers to no key")
            << "File/Close" << "Ctrl+B" << "";
}

void TestConfigureShortcuts::clearedSequences()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, shown);

    ProgramFixture p(settingsPath("cleared.cfg"));
    QVERIFY(p.exposed);
    Action *action = p.byPath(command);
    QVERIFY(action);
    // Set before the dialog exists, so the dialog opens with it as the applied state.
    if (!before.isEmpty())
        p.shortcuts->setShortcut(action, QKeySequence(before));
    const QKeySequence opening = action->shortcut();

    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    selectRow(*w.actionsView, actionRow(dialog, command));
    {
        // One handler presses both buttons in turn, so the two clicks belong to a single window
        // and seen has one entry.
        ModalAnswers answers({clickSequenceButtons({QDialogButtonBox::Reset, QDialogButtonBox::Ok})});
        w.actionSetShortcut->click();
        QCOMPARE(answers.seen, QStringList{"Zv::Plot::GetShortcutDialog"});
    }
    // The lists show what the command will answer to.
    const QString name = command.section(QLatin1Char('/'), 1);
    QCOMPARE(actionSequence(dialog, command), shown);
    // The pair must be listed exactly when a sequence is shown. For File/Open that is
    // "Ctrl+O=Open"; with an empty shown, a "=Close" entry must not turn up.
    QCOMPARE(shortcutList(dialog).contains(shown + QLatin1Char('=') + name), !shown.isEmpty());
    // The old pair must be gone unless clearing gave the same sequence back. Where before is empty
    // this looks for "=Open", which must not be listed either.
    QVERIFY(!shortcutList(dialog).contains(before + QLatin1Char('=') + name) || before == shown);
    QCOMPARE(selectedPath(*w.shortcutsView), shown.isEmpty() ? QStringLiteral("<0 rows>") : shown);
    // Going from Ctrl+J back to Ctrl+O is a change to apply. The row with an empty before starts
    // and ends at Ctrl+O, so Apply stays disabled.
    QCOMPARE(w.apply->isEnabled(), !before.isEmpty() && before != shown);
    // Nothing reaches the program before OK.
    QCOMPARE(action->shortcut(), opening);
    w.ok->click();
    QCOMPARE(action->shortcut(), QKeySequence(shown));
    // At once: the cleared key fires nothing, the shown one fires the command alone.
    if (!before.isEmpty() && before != shown)
        QCOMPARE(p.firedBy(QKeySequence(before)), QStringList());
    if (!shown.isEmpty())
        QCOMPARE(p.firedBy(QKeySequence(shown)), QStringList{name});
}

// A cleared command falls back to its default. If clearing Open made Ctrl+O look free within the
// same dialog, Close could take it and OK would leave two commands on one key.
void TestConfigureShortcuts::aClearedDefaultIsNotFreeForAnotherCommand()
{
    ProgramFixture p(settingsPath("held.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    {
        ModalAnswers answers({clickSequenceButtons({QDialogButtonBox::Reset, QDialogButtonBox::Ok})});
        dialog.editShortcut(p.open);
    }
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+O"))});
        dialog.editShortcut(p.close);
        QCOMPARE(answers.seen,
                 (QStringList{"Zv::Plot::GetShortcutDialog",
                              "Error|Shortcut: 'Ctrl+O' is already used by action: 'Open'"}));
    }
    dialog.widgets().ok->click();
    QCOMPARE(p.open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(p.close->shortcut(), QKeySequence());
    QCOMPARE(p.firedBy(QKeySequence(QStringLiteral("Ctrl+O"))), QStringList{"Open"});
}

void TestConfigureShortcuts::noEditEndsWithTwoCommandsOnOneKey_data()
{
    QTest::addColumn<quint32>("seed");

    // Fixed seeds repeat the same edits on every run, so a failure can be replayed from its row
    // name.
    for (const quint32 seed : {7u, 71u, 2024u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestConfigureShortcuts::noEditEndsWithTwoCommandsOnOneKey()
{
    QFETCH(quint32, seed);

    ProgramFixture p(settingsPath("random.cfg"));
    QVERIFY(p.exposed);
    const std::vector<Action *> commands = p.commands();
    // Save and Store share Ctrl+S from the start; edits may take commands off a shared key,
    // never put a second one on a key.
    const auto holders = [&commands] {
        // Commands without a sequence are skipped; gathered under an empty key they would look
        // like holders of one shared key.
        std::map<QString, QStringList> byKey;
        for (Action *command : commands)
            if (!command->shortcut().isEmpty())
                byKey[command->shortcut().toString(QKeySequence::PortableText)]
                        << command->QAction::text().remove(QLatin1Char('&'));
        return byKey;
    };
    // Taken before the first edit, as the record of which commands are allowed to share a key.
    const std::map<QString, QStringList> atStart = holders();
    // The empty entry stands for clearing. The others mix sequences already in use, the fixed
    // Ctrl+C and the free Ctrl+J, so that edits are both accepted and refused.
    const QStringList keys{"", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+1", "Ctrl+2", "Ctrl+C", "Ctrl+J"};

    ConfigureActionsDialog dialog(p.program());
    QRandomGenerator random(seed);
    QStringList edits;
    // A failed QVERIFY2 or QCOMPARE in here returns from the lambda alone, so the caller must ask
    // currentTestFailed() after each call and leave the test itself.
    const auto checkProgram = [&] {
        for (const auto &entry : holders()) {
            if (entry.second.size() < 2)
                continue;
            // A key without holders at the start gives an empty list, so two holders fail at the
            // first name. For Ctrl+S, Save with Store passes, while Save with Close fails at
            // Close.
            const QStringList shared = atStart.count(entry.first) ? atStart.at(entry.first)
                                                                  : QStringList();
            for (const QString &name : entry.second)
                QVERIFY2(shared.contains(name),
                         qPrintable(QStringLiteral("%1 held by %2 after: %3")
                                            .arg(entry.first, entry.second.join(QLatin1Char('+')),
                                                 edits.join(QStringLiteral(", ")))));
        }
        // The program answers to what the dialog shows.
        for (Action *command : commands)
            QCOMPARE(command->shortcut().toString(QKeySequence::PortableText),
                     actionSequence(dialog, p.pathOf(command)));
    };
    for (int step = 0; step < 60; ++step) {
        Action *command = commands[random.bounded(int(commands.size()))];
        const QString key = keys[random.bounded(keys.size())];
        edits << command->QAction::text().remove(QLatin1Char('&')) + QLatin1Char('=') + key;
        {
            std::vector<ModalAnswers::Handler> handlers;
            // Copy's sequence is fixed, so editing it opens an error box instead of the
            // key-sequence dialog, and there is nothing for a handler to answer.
            if (command != p.copy)
                handlers.push_back(key.isEmpty() ? clickSequenceButtons({QDialogButtonBox::Reset,
                                                                         QDialogButtonBox::Ok})
                                                 : typeSequence(key));
            ModalAnswers answers(handlers);
            dialog.editShortcut(command);
        }
        // About one step in five applies. In between, edits pile up in the dialog, so later ones
        // are also judged against sequences the program does not have yet.
        if (random.bounded(5) == 0) {
            dialog.onApplyClicked();
            edits << QStringLiteral("Apply");
            checkProgram();
            if (QTest::currentTestFailed())
                return;
        }
    }
    dialog.widgets().ok->click();
    checkProgram();
    if (QTest::currentTestFailed())
        return;
    // Every key held by one command fires that command alone.
    for (const auto &entry : holders()) {
        // A key with two holders is ambiguous to Qt, which then triggers neither action, so shared
        // keys are left out.
        if (entry.second.size() == 1)
            QCOMPARE(p.firedBy(QKeySequence(entry.first)), entry.second);
    }
}

void TestConfigureShortcuts::reassigningASharedSequence()
{
    ProgramFixture p(settingsPath("shared.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    // Checks the model's signals and indexes while the shared Ctrl+S row turns into separate rows
    // for Save and Store.
    QAbstractItemModelTester tester(&dialog.shortcutsModel(), modelTesterMode);
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+J"))});
        dialog.editShortcut(p.save);
        // One window means that the sequence was accepted; a refusal would add an error box.
        QCOMPARE(answers.seen.size(), 1);
    }
    // Store keeps the sequence it shared with Save.
    QCOMPARE(shortcutList(dialog), (QStringList{"Ctrl+C=Copy", "Ctrl+J=Save", "Ctrl+O=Open",
                                                "Ctrl+S=Store", "Ctrl+Z=Zoom"}));
    QCOMPARE(actionSequence(dialog, QStringLiteral("Edit/Store")), QStringLiteral("Ctrl+S"));
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Save")), QStringLiteral("Ctrl+J"));
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+S"))});
        dialog.editShortcut(p.close);
        // Entry 0 is the key-sequence dialog and entry 1 the error box. If no box came, value()
        // gives an empty string and the comparison fails without reading past the end. With one
        // holder left the message can name it.
        QCOMPARE(answers.seen.value(1),
                 QStringLiteral("Error|Shortcut: 'Ctrl+S' is already used by action: 'Store'"));
    }
    dialog.widgets().ok->click();
    QCOMPARE(p.save->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
    QCOMPARE(p.store->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(p.close->shortcut(), QKeySequence());
}

void TestConfigureShortcuts::acceptedSequenceIsSelectedInSortedPosition()
{
    ProgramFixture p(settingsPath("sorted.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+B"))});
        dialog.editShortcut(p.close);
    }
    // Close had no sequence, so it gains a new row, and Ctrl+B sorts ahead of Ctrl+C.
    QCOMPARE(shortcutList(dialog),
             (QStringList{"Ctrl+B=Close", "Ctrl+C=Copy", "Ctrl+O=Open",
                          "Ctrl+S=<Multiple Actions>", "Ctrl+Z=Zoom"}));
    // With nothing selected, value(0) is an invalid index whose row is -1, so the check fails
    // instead of reading past the list.
    QCOMPARE(w.shortcutsView->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+B"));
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("File/Close"));
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), QStringLiteral("Ctrl+B"));
    // Ok without a change, and Cancel, leave everything as it was.
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        ModalAnswers answers({clickSequenceButtons({button})});
        dialog.editShortcut(p.close);
        // Pressing Ok on the command's own Ctrl+B must not be reported as already in use, so no
        // second window follows.
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), QStringLiteral("Ctrl+B"));
    }
}

void TestConfigureShortcuts::exportsWriteTheAppliedNodes()
{
    ProgramFixture p(settingsPath("export.cfg"));
    QVERIFY(p.exposed);
    // This tool bar and the sequence below are given to the program before the dialog opens, which
    // makes them the applied state that the exports are measured against.
    p.toolbars->addToolbar(QStringLiteral("Applied"), Top, true, false, {{QString(), p.open}});
    p.shortcuts->setShortcut(p.close, QKeySequence(QStringLiteral("Ctrl+B")));
    p.settle();
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Nothing unapplied: no question.
    const QString shortcutsFile = m_dir.filePath(QStringLiteral("shortcuts.cfg"));
    {
        ModalAnswers answers({chooseFile(shortcutsFile)});
        w.exportShortcuts->click();
        QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    }
    QVERIFY(readFile(shortcutsFile).contains(QStringLiteral("Ctrl+B")));

    // An unapplied name: the export asks first and writes the applied one.
    selectRow(*w.toolbarsView, dialog.toolbarsModel().index(0, 0));
    // Typing a name edits the selected tool bar, so the row has to be selected first.
    w.toolbarName->setText(QStringLiteral("Pending"));
    QVERIFY(dialog.isModified());
    const QString toolbarsFile = m_dir.filePath(QStringLiteral("toolbars.cfg"));
    {
        // The order counts: the question about unapplied settings comes before the file dialog.
        ModalAnswers answers(
                {pressBoxButton(QMessageBox::Yes), chooseFile(toolbarsFile)});
        w.exportToolbars->click();
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(answers.seen[0].startsWith(QStringLiteral("Settings not Applied|")));
    }
    const QString written = readFile(toolbarsFile);
    QVERIFY(written.contains(QStringLiteral("Applied")));
    QVERIFY(!written.contains(QStringLiteral("Pending")));

    // A target that cannot be written: the "ERROR" box, and no file.
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/toolbars.cfg"));
    {
        // The folder "missing" is not created, so the file cannot be opened for writing. The
        // question comes again because the rename is still pending.
        ModalAnswers answers({pressBoxButton(QMessageBox::Yes), chooseFile(unwritable)});
        w.exportToolbars->click();
        // Question, file dialog and error box make at least three windows; the last one is the one
        // compared.
        QVERIFY2(answers.seen.size() >= 3, qPrintable(answers.seen.join(QLatin1Char('\n'))));
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("ERROR|One or more errors occurred while exporting toolbars to "
                                "file:\n'%1'")
                         .arg(unwritable));
    }
    QVERIFY(!QFile::exists(unwritable));
    // The dialog stays as it was.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isModified());
    // The program keeps the tool bar under its applied name, so exporting did not apply the
    // pending one on the way.
    QCOMPARE(p.toolbarSummary(), QStringList{"Applied 2 shown [:Open]"});
}

QTEST_MAIN(TestConfigureShortcuts)
#include "tst_configureshortcuts.moc"
