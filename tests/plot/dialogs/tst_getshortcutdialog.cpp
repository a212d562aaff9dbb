// The small dialog that asks for one command's new key sequence.

#include "base/app/widgets/action.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/schema/shortcutmanager.h"

#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QTest>

using namespace Zv::Plot;
using Zv::Base::App::Action;

// Checks the dialog's look, then its answer after button clicks and after typed keys. The answer
// is read with keySequence() once the dialog has closed; the action and the manager serve as
// input.
class TestGetShortcutDialog : public QObject
{
    Q_OBJECT

private slots:
    void layoutAndTexts();
    void buttons_data();
    void buttons();
    void keysInTheEditor_data();
    void keysInTheEditor();
};

void TestGetShortcutDialog::layoutAndTexts()
{
    // Both kinds of ampersand are in this text: the mnemonic one and the doubled one. The label
    // drops them all, so "&Save && Close" becomes "Save  Close" with two spaces left in the
    // middle.
    Action action(8201, QIcon(), QStringLiteral("&Save && Close"), nullptr);
    action.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    ShortcutManager manager(nullptr);
    GetShortcutDialog dialog(&action, action.shortcut(), &manager, nullptr);

    QCOMPARE(dialog.label()->text(), QStringLiteral("Type new shortcut key for action: 'Save  Close':"));
    QCOMPARE(dialog.editor()->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
    // The buttons are standard ones with their own texts: Reset reads "Clear" and Discard reads
    // "Default". Look them up by role, not by text.
    QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::Reset)->text(), QStringLiteral("Clear"));
    QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::Discard)->text(),
             QStringLiteral("Default"));
    QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok));
    QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Cancel));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowTitle().isEmpty());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Focus arrives through events, hence the retry. The editor may pass it to a child widget, so
    // a focused descendant counts too.
    QTRY_VERIFY(dialog.editor()->hasFocus() || dialog.editor()->isAncestorOf(QApplication::focusWidget()));
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    // A picture is written only when the environment variable names a directory; a normal run
    // skips this.
    if (!shots.isEmpty())
        QVERIFY(dialog.grab().save(shots + QStringLiteral("/getshortcutdialog.png")));
}

// Each row is a list of clicks, the dialog result and the sequence the dialog then answers with.
// The last click of a row closes the dialog.
void TestGetShortcutDialog::buttons_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("answer");

    // The command started with Ctrl+S and carries the user's Ctrl+U.
    QTest::newRow("Clear, Ok: the empty sequence is an answer")
            << QStringList{"Clear", "Ok"} << int(QDialog::Accepted) << "";
    QTest::newRow("Clear, Default, Ok: the sequence before the first change")
            << QStringList{"Clear", "Default", "Ok"} << int(QDialog::Accepted) << "Ctrl+S";
    // Before Cancel the editor holds Ctrl+S, yet the answer is Ctrl+U: rejecting undoes the edits,
    // so keySequence() is meaningful after either ending.
    QTest::newRow("Clear, Default, Cancel: the opening sequence is put back")
            << QStringList{"Clear", "Default", "Cancel"} << int(QDialog::Rejected) << "Ctrl+U";
    QTest::newRow("Ok without a change") << QStringList{"Ok"} << int(QDialog::Accepted)
                                         << "Ctrl+U";
}

void TestGetShortcutDialog::buttons()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, result);
    QFETCH(QString, answer);

    Action action(8202, QIcon(), QStringLiteral("&Save"), nullptr);
    // The order matters: Ctrl+S is set directly first, so that it is the sequence the action had
    // before the manager's first change. That is what "Default" has to bring back.
    action.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    ShortcutManager manager(nullptr);
    manager.setShortcut(&action, QKeySequence(QStringLiteral("Ctrl+U")));
    QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));

    GetShortcutDialog dialog(&action, action.shortcut(), &manager, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Translates the names in the rows to button roles. at() throws on an unknown name, so a
    // mistyped row cannot pass unnoticed.
    const std::map<QString, QDialogButtonBox::StandardButton> buttons{
            {"Clear", QDialogButtonBox::Reset},
            {"Default", QDialogButtonBox::Discard},
            {"Ok", QDialogButtonBox::Ok},
            {"Cancel", QDialogButtonBox::Cancel}};
    for (const QString &click : clicks) {
        if (click == QLatin1String("Clear"))
            QVERIFY(dialog.keySequence() != QKeySequence()); // something to clear
        dialog.buttonBox()->button(buttons.at(click))->click();
        if (click == QLatin1String("Clear"))
            QCOMPARE(dialog.keySequence(), QKeySequence());
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    // An empty answer string gives an empty QKeySequence, which is what the "Clear, Ok" row
    // expects.
    QCOMPARE(dialog.keySequence(), QKeySequence(answer));
    // The dialog changes nothing in the program.
    QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
}

// Rows list the keys in typing order. The last key of each row is the one that closes the dialog.
void TestGetShortcutDialog::keysInTheEditor_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("answer");

    // The command carries Ctrl+U when the dialog opens; each key is pressed where the focus is.
    QTest::newRow("Return confirms the typed sequence")
            << QStringList{"Ctrl+K", "Return"} << int(QDialog::Accepted) << "Ctrl+K";
    QTest::newRow("Enter on the keypad confirms")
            << QStringList{"Ctrl+K", "Keypad Enter"} << int(QDialog::Accepted) << "Ctrl+K";
    QTest::newRow("Return at once confirms the opening sequence")
            << QStringList{"Return"} << int(QDialog::Accepted) << "Ctrl+U";
    QTest::newRow("Escape cancels and puts the opening sequence back")
            << QStringList{"Ctrl+K", "Escape"} << int(QDialog::Rejected) << "Ctrl+U";
    // Ctrl+Return is recorded as the new sequence and leaves the dialog open; the plain Return
    // after it confirms.
    QTest::newRow("with a modifier Return is a key like any other")
            << QStringList{"Ctrl+Return", "Return"} << int(QDialog::Accepted) << "Ctrl+Return";
}

void TestGetShortcutDialog::keysInTheEditor()
{
    QFETCH(QStringList, typed);
    QFETCH(int, result);
    QFETCH(QString, answer);

    Action action(8203, QIcon(), QStringLiteral("&Save"), nullptr);
    action.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    ShortcutManager manager(nullptr);
    manager.setShortcut(&action, QKeySequence(QStringLiteral("Ctrl+U")));
    GetShortcutDialog dialog(&action, action.shortcut(), &manager, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The keys below go to the application's focus widget, which exists only while one of its
    // windows is active.
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(QApplication::focusWidget()
                && (QApplication::focusWidget() == dialog.editor()
                    || dialog.editor()->isAncestorOf(QApplication::focusWidget())));

    for (const QString &key : typed) {
        // The dialog must still be open before each key. If Ctrl+Return closed it, that row would
        // stop here at the following Return.
        QVERIFY2(dialog.isVisible(), qPrintable(key));
        // "Keypad Enter" is a name used by the rows alone. The key differs from Return in both its
        // code and its keypad modifier, so it is sent by hand.
        if (key == QLatin1String("Keypad Enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            continue;
        }
        const QKeySequence sequence(key);
        // The first entry of a sequence holds key and modifiers in one number, and the mask splits
        // them: Ctrl+K becomes Key_K with the Control modifier.
        QTest::keyClick(QApplication::focusWidget(),
                        Qt::Key(sequence[0] & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.keySequence(), QKeySequence(answer));
}

QTEST_MAIN(TestGetShortcutDialog)
#include "tst_getshortcutdialog.moc"
