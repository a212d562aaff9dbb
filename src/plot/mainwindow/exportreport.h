#pragma once

#include "plot/data/exportstatus.h"
#include "plot/mainwindow/messageprompt.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Zv::Plot {

struct ExportCommand;
class TagDataSets;

// The texts the main window shows of an export: the progress dialog's label while it runs and
// the box that sums it up at the end. Plain functions of the exporter's status.
class ExportReport
{
public:
    // "Exporting...\nCurrent output File: <file>\nProgress: Current: <c>%, Total: <t>%", the
    // file "Initializing..." before the first one is opened, the percentages with two decimals
    // (0.00 while a total is 0).
    static QString progressLabel(const ExportStatus &status);
    // The closing box: "Export aborted.", "Export finished with errors." or "Export finished."
    // padded to 100 characters, the files written (directory line and name line each, numbered
    // in two characters) as informative text, after the error count when commands failed, and
    // as details their full paths, followed by the failed commands' files and reasons. No
    // title, one OK button.
    static MessagePrompt resultPrompt(const ExportStatus &status, ExportResult result);
    // Written files as the box lists them ("Exported Files:" ... the note).
    static QString fileList(const ExportStatus &status);
    // "Full output paths:" and one numbered line per written file.
    static QString fullPaths(const ExportStatus &status);
    // "Errors:" and one numbered line per failed command (failureText); empty without one.
    static QString failureList(const ExportStatus &status);
    // A failed command as "<file>: <reason>", or the reason alone when it names no file.
    static QString failureText(const ExportFailure &failure);
    // What the export of the commands' datasets holds less than their files: one line for each
    // dataset whose load was aborted, with the rows it holds. Empty when there is none.
    static QStringList cutDatasetNotes(const QList<ExportCommand> &commands,
                                       const TagDataSets &dataSets);
    // Puts the notes before the files of a closing box that lists written files, and makes it
    // a warning.
    static void addNotes(MessagePrompt &prompt, const ExportStatus &status,
                         const QStringList &notes);
};

} // namespace Zv::Plot
