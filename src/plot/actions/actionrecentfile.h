#pragma once

#include "base/app/widgets/actionrecentfile.h"

namespace Zv::Plot {

class MainWindow;

// One entry of the program's recent-file menus: the framework entry (text, status text and the
// rule that it is enabled only while its file exists) with the program's main window, which
// opens the file again. GUI thread only.
class ActionRecentFile : public Base::App::ActionRecentFile
{
    Q_OBJECT

public:
    ActionRecentFile(int fileKind, int index, const Base::App::RecentFileInfo &info,
                     MainWindow *window);

    MainWindow *programWindow() const { return m_window; }

protected:
    // The entry's file as an absolute path when it exists; empty otherwise.
    QString existingFile() const;

private:
    MainWindow *m_window;
};

// An entry of "Recent &Datasets": loads the data file again with the load settings, as
// "&Load Dataset" would; a file with the project extension is opened as a project. A file that
// no longer exists is left alone.
class ActionRecentDataset : public ActionRecentFile
{
    Q_OBJECT

public:
    using ActionRecentFile::ActionRecentFile;

    QString fileKind() const override;

protected:
    void onTriggered() override;
};

// An entry of "Recent &Projects": opens the project file again (with the usual close
// questions, without the open-project configuration dialog). A file that no longer exists is
// left alone.
//
// Disabled, with the reason in its status tip, while no project can be opened (the start-up, a
// project apply or a busy data store); a request that still comes is answered with a box.
class ActionRecentProject : public ActionRecentFile
{
    Q_OBJECT

public:
    ActionRecentProject(int fileKind, int index, const Base::App::RecentFileInfo &info,
                        MainWindow *window);

    QString fileKind() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

protected:
    void onTriggered() override;

private:
    QString openRefusal() const;
};

} // namespace Zv::Plot
