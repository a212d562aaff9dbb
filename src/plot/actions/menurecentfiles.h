#pragma once

#include "base/app/widgets/menurecentfiles.h"
#include "plot/types/projectnodeid.h"

namespace Zv::Plot {

class MainWindow;
class ProjectNode;

// The common base of the program's two recent-file menus (data files and projects): the
// framework's recent-file menu bound to the program's main window, following the settings
// through onOptionChanged, which the concrete menus override to react to the settings that
// concern them. GUI thread only.
class MenuRecentFiles : public Base::App::MenuRecentFiles
{
    Q_OBJECT

public:
    MenuRecentFiles(int id, int fileKind, const QString &title, uint32_t maximumCount,
                    MainWindow *window);

    MainWindow *programWindow() const { return m_window; }

public slots:
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    // A setting changed; nothing here.
    virtual void optionChanged(Types::ProjectNodeID id, ProjectNode &node);

private:
    MainWindow *m_window;
};

} // namespace Zv::Plot
