#pragma once

#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/markers/markermanager.h"
#include "plot/plot/plot.h"
#include "plot/statistics/statisticsmodel.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMessageBox>

// What the marker and statistic commands share: the parts of the current data view's plot they
// act on, the boxes they report with and the texts of their variant tables. GUI thread only.
namespace Zv::Plot::MarkerCommands {

// One variant of a command: identifier, text, status text and default key sequence (null for
// none).
struct Variant
{
    int id;
    const char *text;
    const char *description;
    const char *shortcut;
};

inline QString translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

inline QKeySequence sequence(const char *shortcut)
{
    return shortcut ? QKeySequence(QString::fromLatin1(shortcut)) : QKeySequence();
}

inline Plot *plotOf(DataView *view)
{
    return view ? view->plot() : nullptr;
}

inline MarkerManager *markerManagerOf(DataView *view)
{
    Plot *plot = plotOf(view);
    return plot ? qobject_cast<MarkerManager *>(plot->parts().markerManager()) : nullptr;
}

inline StatisticsModel *statisticsModelOf(DataView *view)
{
    Plot *plot = plotOf(view);
    return plot ? qobject_cast<StatisticsModel *>(plot->statisticsModel()) : nullptr;
}

// A centred box over the main window (through its prompt handler).
inline int ask(MainWindow *window, QMessageBox::Icon icon, const QString &title,
               const QString &text,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    if (!window)
        return QMessageBox::NoButton;
    return window->prompt({icon, title, text, buttons, {}, false});
}

} // namespace Zv::Plot::MarkerCommands
