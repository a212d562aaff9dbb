/*
 * Puts together the translated title and text of an unload question, with the singular noun for a
 * count of exactly 1.
 */
#include "plot/mainwindow/unloadprompt.h"

#include <QCoreApplication>

namespace Zv::Plot {

void unloadPromptText(int count, bool all, QString &title, QString &text)
{
    const QString verb = QCoreApplication::translate("Zv::Plot::MainWindow", "Unload");
    const QString noun = count == 1
            ? QCoreApplication::translate("Zv::Plot::MainWindow", "dataset")
            : QCoreApplication::translate("Zv::Plot::MainWindow", "datasets");
    title = QStringLiteral("%1 %2").arg(verb, noun);
    // arg() fills markers in ascending number, so without a %2 the noun goes to %3.
    if (all)
        text = QStringLiteral("%1 all %3").arg(verb.toLower(), noun);
    else
        text = QStringLiteral("%1 %2 %3").arg(verb.toLower(), QString::number(count, 10), noun);
}

} // namespace Zv::Plot
