#include "plot/actions/menurecentfiles.h"

#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"

namespace Zv::Plot {

MenuRecentFiles::MenuRecentFiles(int id, int fileKind, const QString &title,
                                 uint32_t maximumCount, MainWindow *window)
    : Base::App::MenuRecentFiles(id, fileKind, title, maximumCount, window)
    , m_window(window)
{
    if (m_window)
        connect(&m_window->projectModel(), &ProjectModel::nodeChanged, this,
                &MenuRecentFiles::onOptionChanged);
}

void MenuRecentFiles::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    optionChanged(id, node);
}

void MenuRecentFiles::optionChanged(Types::ProjectNodeID, ProjectNode &) { }

} // namespace Zv::Plot
