// The two boxes that report plot operations: the operation error box and the box that tells
// what "Maximize Update Rate" mode switched off or on.

#include "plot/dialogs/maximizeupdateratemessagebox.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/maximizeupdateratestate.h"
#include "plot/plot/operationerrors.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;

namespace {

using Changes = std::map<int, QStringList>;

// The boxes' details are compared as a whole, so the order of these lines counts, and so does the
// missing line break at the end.
const QString featureList = QStringLiteral("Plot Fill Highlight\nPlot Line Highlight\n"
                                           "Plot Sample Highlight\nShow Data Points Always");

// With CURVALO_SHOTS_DIR set, the box as a user sees it, details open, for a look by eye.
void saveShot(QMessageBox &box, const QString &name)
{
    // An unset variable reads as an empty string, so an ordinary run returns here and writes no
    // pictures.
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    box.show();
    // A failed QVERIFY leaves only this helper; it marks the test as failed, but the caller goes
    // on with its next line.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The details button is no standard button, so it is found by its role. "Undo" is a Reset
    // button with another role and is not pressed, and the details button does not close the box.
    for (QAbstractButton *button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            button->click(); // "Show Details..."
    QVERIFY(box.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    box.hide();
}

} // namespace

// The declaration lets the type stand in a column of the test table and be read back with QFETCH.
// It needs the alias, since the comma in the map's own type would split the macro's argument in
// two.
Q_DECLARE_METATYPE(Changes)

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void operationErrorBox_data();
    void operationErrorBox();
    void maximizeUpdateRateBox_data();
    void maximizeUpdateRateBox();
    void maximizeUpdateRateBoxButtons();
};

void TestMessageBoxes::operationErrorBox_data()
{
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QString>("detailed");

    const QString one = QStringLiteral("An error occured during the operation.");
    // Without any message the box still says something, "Unknown error", but gets no details at
    // all.
    QTest::newRow("no message") << QStringList() << one << "Unknown error" << QString();
    QTest::newRow("one message") << QStringList{"Axis 3 not found"} << one << "Axis 3 not found"
                                 << "Axis 3 not found";
    // From two messages on, the informative text names only the first, under its own heading,
    // while the details have all of them, one to a line and with no line break at the end.
    QTest::newRow("three messages, one with non-ASCII text")
            << QStringList{"Already plotted: Temp °C", "No (new) destinations.", "Third"}
            << "Multiple errors occurred during the operation."
            << "First error:\nAlready plotted: Temp °C"
            << "Already plotted: Temp °C\nNo (new) destinations.\nThird";
}

void TestMessageBoxes::operationErrorBox()
{
    QFETCH(QStringList, errors);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(QString, detailed);

    QWidget parent;
    // The checks stand inside the presenter. Should it never be called, none of them would run and
    // the test would pass, so the calls are counted.
    int shown = 0;
    // The presenter receives the finished box in place of a user, so nobody has to close it. A
    // failed comparison returns only from the lambda, yet still marks the test as failed.
    setOperationErrorsPresenter([&](QMessageBox &box) {
        ++shown;
        QCOMPARE(box.parentWidget(), &parent);
        QCOMPARE(box.windowTitle(), QStringLiteral("Create Marker Failed"));
        QCOMPARE(box.text(), text);
        QCOMPARE(box.informativeText(), informative);
        QCOMPARE(box.detailedText(), detailed);
        QCOMPARE(box.icon(), QMessageBox::Information);
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::Ok));
        saveShot(box, QStringLiteral("operation-errors-") + QTest::currentDataTag());
    });
    showOperationErrors(&parent, QStringLiteral("Create Marker Failed"),
                        std::list<QString>(errors.begin(), errors.end()));
    // The presenter stays set beyond this call and refers to local variables of this function. It
    // has to go before they do, or the next box would reach into variables that no longer exist.
    setOperationErrorsPresenter({});
    QCOMPARE(shown, 1);
    // The box is gone once the call returns.
    QVERIFY(parent.findChildren<QMessageBox *>().isEmpty());
}

void TestMessageBoxes::maximizeUpdateRateBox_data()
{
    QTest::addColumn<bool>("modeOn");
    QTest::addColumn<bool>("tooLow");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QString>("detailed");

    // The sentence starts with its own blank line, so it can be joined directly to either text for
    // the mode being on; the texts for the mode being off do not have it.
    const QString menuSentence = QStringLiteral(
            "\n\nMaximize Update Rate Mode can be disabled from the File menu or the status bar.");
    const QString disabledDetails = "Disabled features:\n" + featureList + "\n\nCurrent changes:\n";
    const QString enabledDetails = "Enabled features:\n" + featureList + "\n\nCurrent changes:\n";
    const QString seeDisabled = QStringLiteral(
            "See details for a list of disabled features and changes to the current plots.");
    // Key 2 is written before key 0 on purpose: the map sorts its keys, so the details must have
    // the two lines of key 0 first and the line of key 2 last, as changeLines has them.
    const Changes changes{{2, {"Plot Sample Highlight: Disabled for Plot 'Temp'"}},
                          {0,
                           {"Plot Fill Highlight: Disabled for Plot 'Temp'",
                            "Plot Fill Highlight: Disabled for Plot 'Flow'"}}};
    const QString changeLines = QStringLiteral("Plot Fill Highlight: Disabled for Plot 'Temp'\n"
                                               "Plot Fill Highlight: Disabled for Plot 'Flow'\n"
                                               "Plot Sample Highlight: Disabled for Plot 'Temp'");

    QTest::newRow("on, rate fine, changes in key order")
            << true << false << changes
            << "Certain features have been disabled to attempt to increase the update rate."
                    + menuSentence
            << seeDisabled << disabledDetails + changeLines;
    QTest::newRow("on, rate too low")
            << true << true << changes
            << "The update rate is below the desired minimum.\n\nCertain features have been "
               "disabled to attempt to increase the update rate.\nPlease reduce the complexity or "
               "size of the plots."
                    + menuSentence
            << seeDisabled << disabledDetails + changeLines;
    // The rate is marked as too low here, but the text does not mention it: that flag counts only
    // while the mode is on.
    QTest::newRow("off, nothing changed")
            << false << true << Changes()
            << "Maximize Update Rate Mode has been disabled. Disabled features are re-enabled."
            << "See details for a list of re-enabled features and changes to the current plots."
            << enabledDetails + "None";
    // The map has keys but no texts. It is not empty, so "None" does not appear, and the details
    // end right after the heading.
    QTest::newRow("keys without texts")
            << false << false << Changes{{1, {}}, {3, {}}}
            << "Maximize Update Rate Mode has been disabled. Disabled features are re-enabled."
            << "See details for a list of re-enabled features and changes to the current plots."
            << enabledDetails;
}

void TestMessageBoxes::maximizeUpdateRateBox()
{
    QFETCH(bool, modeOn);
    QFETCH(bool, tooLow);
    QFETCH(Changes, changes);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(QString, detailed);

    FPSInfo info;
    info.maximizeMode = modeOn;
    info.tooLow = tooLow;
    MaximizeUpdateRateState state;
    state.features = changes;
    // The parent is declared before the box, so the box is destroyed first and takes itself off
    // the parent's list. The other way round the parent would delete a child that lives on the
    // stack.
    QWidget parent;
    MaximizeUpdateRateMessageBox box(QStringLiteral("Data View (#1): Maximize Update Rate Mode "
                                                    "Enabled"),
                                     info, state, &parent);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.informativeText(), informative);
    QCOMPARE(box.detailedText(), detailed);
    QCOMPARE(box.icon(), QMessageBox::Warning);
    QCOMPARE(box.windowModality(), Qt::NonModal);
    QVERIFY(!box.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(box.windowTitle(),
             QStringLiteral("Data View (#1): Maximize Update Rate Mode Enabled"));
    // The row's tag becomes part of the file name, so a tag must not contain a slash.
    saveShot(box, QStringLiteral("maximize-update-rate-") + QTest::currentDataTag());
}

void TestMessageBoxes::maximizeUpdateRateBoxButtons()
{
    FPSInfo info;
    info.maximizeMode = true;
    QWidget parent;

    // Each label is paired with the result that pressing it must give: "Undo" ends the box with
    // the code of the Reset button.
    for (const auto &[label, code] : {std::pair{QStringLiteral("Undo"), QMessageBox::Reset},
                                      std::pair{QStringLiteral("Ok"), QMessageBox::Ok}}) {
        // The box is deleted at the end of the loop, so it must not delete itself when it closes.
        // If a check fails before that, the parent deletes it.
        auto *box = new MaximizeUpdateRateMessageBox(QStringLiteral("Mode"), info, {}, &parent);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->button(QMessageBox::Reset)->text(), QStringLiteral("Undo"));
        QSignalSpy finished(box, &QDialog::finished);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Buttons are found by their labels, as a user finds them.
        QAbstractButton *pressed = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (button->text() == label)
                pressed = button;
        // A changed label ends the test here rather than in a click on a null pointer.
        QVERIFY(pressed);
        pressed->click();
        QCOMPARE(finished.count(), 1);
        // A message box finishes with the code of the standard button pressed, not with the
        // accepted or rejected value of other dialogs.
        QCOMPARE(finished.front().front().toInt(), int(code));
        delete box;
    }
}

// The slots need a running QApplication for their boxes, which this macro provides.
QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
