/*
 * Gives MainWindow a factory that makes two commands for the window it is called with and hands
 * their ownership to the caller.
 */
#include "plot/actions/datafileroadactions.h"

#include "plot/actions/actionnewdataview.h"
#include "plot/actions/actionplot.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

void installDataFileRoadActions()
{
    MainWindow::setDataFileRoadActionFactory([](MainWindow &window) {
        Base::App::MenuItems items;
        items.push_back(std::make_unique<ActionNewDataView>(&window));
        auto plot = std::make_unique<ActionPlot>(ActionPlot::idOfKind(0), &window);
        // Must agree with the kind given to idOfKind() above.
        plot->kind = 0;
        items.push_back(std::move(plot));
        return items;
    });
}

} // namespace Zv::Plot
