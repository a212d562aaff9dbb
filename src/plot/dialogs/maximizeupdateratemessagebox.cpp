/*
 * Composes the texts of a modeless box that reports a switch of the update rate mode, and sees to
 * it that one such box at most stays on screen. The constructor turns the two input records into a
 * main text, an informative line and a details list, then lets go of them. showEvent uses a
 * pointer shared by all boxes to reject the one shown before.
 */
#include "plot/dialogs/maximizeupdateratemessagebox.h"

#include "plot/plot/fpsinfo.h"
#include "plot/plot/maximizeupdateratestate.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace Zv::Plot {

namespace {

const QString modeName = QStringLiteral("Maximize Update Rate Mode");
// The title of the main window's File menu, named in the text without its mnemonic mark.
const QString fileMenuTitle = QStringLiteral("&File");

// Switching off gives one fixed sentence. Switching on builds the text in pieces, and a rate that
// is too low adds both a first line and the advice to simplify the plots.
QString messageText(const FPSInfo &info)
{
    if (!info.maximizeMode)
        return modeName + QStringLiteral(" has been disabled. Disabled features are re-enabled.");
    QString text;
    if (info.tooLow)
        text += QStringLiteral("The update rate is below the desired minimum.\n\n");
    text += QStringLiteral("Certain features have been disabled to attempt to increase the "
                           "update rate.");
    if (info.tooLow)
        text += QStringLiteral("\nPlease reduce the complexity or size of the plots.");
    // remove() edits its string in place, so it works on a copy of the constant: "&File" reads
    // "File" here.
    return text + QStringLiteral("\n\n") + modeName + QStringLiteral(" can be disabled from the ")
            + QString(fileMenuTitle).remove(QLatin1Char('&'))
            + QStringLiteral(" menu or the status bar.");
}

// The upper list is fixed text in both cases; only the lower one comes from the state, with "None"
// standing for an empty one.
QString featureDetails(const FPSInfo &info, const MaximizeUpdateRateState &state)
{
    QString text = info.maximizeMode ? QStringLiteral("Disabled") : QStringLiteral("Enabled");
    text += QStringLiteral(" features:\nPlot Fill Highlight\nPlot Line Highlight\n"
                           "Plot Sample Highlight\nShow Data Points Always\n\nCurrent changes:\n");
    if (state.features.empty())
        return text + QStringLiteral("None");
    QStringList changes;
    for (const auto &feature : state.features)
        changes += feature.second;
    return text + changes.join(QLatin1Char('\n'));
}

// The box on screen, whichever data view showed it.
QPointer<MaximizeUpdateRateMessageBox> &rateBoxOnScreen()
{
    // A QPointer turns null when its box is deleted, so a box that is gone is never touched.
    static QPointer<MaximizeUpdateRateMessageBox> box;
    return box;
}

} // namespace

MaximizeUpdateRateMessageBox::MaximizeUpdateRateMessageBox(const QString &title,
                                                           const FPSInfo &info,
                                                           const MaximizeUpdateRateState &state,
                                                           QWidget *parent)
    : CenteredMessageBox(parent)
{
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(title);
    setIcon(Warning);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setText(messageText(info));
    setInformativeText(
            QStringLiteral(
                    "See details for a list of %1 features and changes to the current plots.")
                    .arg(info.maximizeMode ? QStringLiteral("disabled")
                                           : QStringLiteral("re-enabled")));
    setDetailedText(featureDetails(info, state));
    setStandardButtons(Ok | Reset);
    setDefaultButton(Ok);
    // The buttons exist only after setStandardButtons, so their texts come last.
    button(Reset)->setText(QStringLiteral("Undo"));
    button(Ok)->setText(QStringLiteral("Ok"));
}

void MaximizeUpdateRateMessageBox::showEvent(QShowEvent *event)
{
    // Rejecting releases the other box through its data view, as a newer report of that view
    // would.
    QPointer<MaximizeUpdateRateMessageBox> &shown = rateBoxOnScreen();
    // Showing the same box again must not reject it, and a hidden box that still exists needs no
    // rejecting.
    if (shown && shown != this && shown->isVisible())
        shown->reject();
    shown = this;
    CenteredMessageBox::showEvent(event);
}

} // namespace Zv::Plot

#include "moc_maximizeupdateratemessagebox.cpp"
