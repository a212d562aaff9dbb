/*
 * Tests which key sequences count as fixed and how the default shortcut texts are written.
 * registerShortcut hands back the text it is given, and isFixedShortcut answers from what has been
 * registered as fixed. Both are free functions, so a registration outlives the test that makes it.
 * The last two tests read the constant tables and leave the registry alone.
 */
#include "base/app/shortcutregistry.h"

#include <QKeySequence>
#include <QTest>

namespace Shortcuts = Zv::Base::App::DefaultShortcuts;
using Zv::Base::App::isFixedShortcut;
using Zv::Base::App::registerShortcut;

class TestShortcutRegistry : public QObject
{
    Q_OBJECT

private slots:
    void fixedSequences_data();
    void fixedSequences();
    void registeringAnswersTheTextUnchanged();
    void defaultSequencesParse();
    void panelSequencesInPanelOrder();
};

void TestShortcutRegistry::fixedSequences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("Del") << "Del" << true;
    // Mixed case on purpose: the lookup ignores case.
    QTest::newRow("ctrl+c, any case") << "ctrl+C" << true;
    QTest::newRow("M") << "M" << true;
    QTest::newRow("shift+m") << "shift+m" << true;
    // The whole sequence has to match. "M" and "shift+m" are fixed, yet a further modifier makes
    // this a different sequence, so a search for a part of the text would fail here.
    QTest::newRow("Ctrl+Shift+M is not") << "Ctrl+Shift+M" << false;
    QTest::newRow("Ctrl+S is not") << "Ctrl+S" << false;
    QTest::newRow("empty") << "" << false;
}

void TestShortcutRegistry::fixedSequences()
{
    QFETCH(QString, text);
    QFETCH(bool, fixed);
    QCOMPARE(isFixedShortcut(text), fixed);
}

void TestShortcutRegistry::registeringAnswersTheTextUnchanged()
{
    // Static, so the characters stay valid after the test returns, even if the registry holds on
    // to the pointer.
    static const char text[] = "Ctrl+Alt+Q";
    QCOMPARE(registerShortcut(text, false), text);
    // Registering alone does not fix a sequence: it was passed with false. The other case used
    // here rules out a miss caused by spelling.
    QVERIFY(!isFixedShortcut(QStringLiteral("ctrl+alt+q")));
    // Registering "Del" once more changes nothing.
    QCOMPARE(QString::fromLatin1(registerShortcut("Del", true)), QStringLiteral("Del"));
    QVERIFY(isFixedShortcut(QStringLiteral("DEL")));
    for (const char *deleteText : Shortcuts::deleteItem)
        QCOMPARE(QString::fromLatin1(deleteText), QStringLiteral("Del"));
}

void TestShortcutRegistry::defaultSequencesParse()
{
    // Every default is a key sequence Qt understands in its portable form.
    const QList<const char *> texts{Shortcuts::exitApplication,   Shortcuts::loadFileCustom,
                                    Shortcuts::toggleViewProject, Shortcuts::focusNextPanel,
                                    Shortcuts::panLeft,           Shortcuts::selectAxes[5],
                                    Shortcuts::lockAxis,          Shortcuts::unlockAxis,
                                    Shortcuts::alignMarkers[2],   Shortcuts::copyTable};
    for (const char *text : texts) {
        // Parsing and printing again must give the same text, so a default has to be in Qt's own
        // spelling: "ctrl+f5" would parse but print as "Ctrl+F5" and fail.
        const QKeySequence sequence(QString::fromLatin1(text), QKeySequence::PortableText);
        QVERIFY2(!sequence.isEmpty(), text);
        QCOMPARE(sequence.toString(QKeySequence::PortableText), QString::fromLatin1(text));
    }
}

void TestShortcutRegistry::panelSequencesInPanelOrder()
{
    // Datasets, Tags, Data, View, Plots, Axes, Markers, Statistics.
    QStringList show;
    QStringList focus;
    for (int panel = 0; panel < 8; ++panel) {
        show.append(QString::fromLatin1(Shortcuts::showPanel[panel]));
        focus.append(QString::fromLatin1(Shortcuts::focusPanel[panel]));
    }
    // Indexes 2 and 3 differ between the tables: Data is shown with Ctrl+F8 but focused with F7,
    // View is shown with Ctrl+F7 but focused with F8. One table cannot be derived from the other
    // by adding Ctrl.
    QCOMPARE(show,
             (QStringList{"Ctrl+F5", "Ctrl+F6", "Ctrl+F8", "Ctrl+F7", "Ctrl+F9", "Ctrl+F10",
                          "Ctrl+F11", "Ctrl+F12"}));
    QCOMPARE(focus, (QStringList{"F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"}));
}

QTEST_GUILESS_MAIN(TestShortcutRegistry)
#include "tst_shortcutregistry.moc"
