#pragma once

#include "plot/actions/actionmainwindow.h"

#include <QStringList>

namespace Zv::Plot {

struct CSVReaderSettings;

// "&Load Dataset" (5162) and "Load Dataset &Custom..." (5163): builds the reader settings from
// the load settings, lets the custom variant change them for this load in the load dialog
// (automatic separator detection off unless ticked there), asks for files and queues each with
// its own copy of the settings. Files the System refuses are logged and named in one warning
// box; the others still load. Always enabled by the framework rule. GUI thread only.
class ActionOpenFile : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int plainId = 5162;
    static constexpr int customId = 5163;

    ActionOpenFile(bool custom, MainWindow *window);

    bool isCustom() const { return m_custom; }

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

    // Queues the files, each with a copy of settings whose path is the file; answers the files
    // the System refused (also logged and shown).
    QStringList queueFiles(const QStringList &files, const CSVReaderSettings &settings);

protected:
    void onTriggered() override;

private:
    bool m_custom;
};

} // namespace Zv::Plot
