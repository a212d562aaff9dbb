// The main window's part of the graphical self-test runner, compiled with the runner's commands.

#include "plot/mainwindow/mainwindow.h"

#include "base/app/widgets/menu.h"
#include "plot/actions/unittestgraphicalui.h"
#include "plot/data/system.h"

namespace Zv::Plot {

void MainWindow::createUnitTestUI()
{
    if (m_unitTestUI || !m_system || !m_system->unitTester())
        return;
    m_unitTestUI = new UnitTestGraphicalUI(m_system, this);
    m_unitTestUI->setParent(this);
}

Base::App::MenuItemPtr MainWindow::createSelfTestMenu()
{
    createUnitTestUI();
    if (!m_unitTestUI)
        return nullptr;
    return Base::App::MenuItemPtr(m_unitTestUI->createMenu());
}

} // namespace Zv::Plot
