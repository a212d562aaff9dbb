#pragma once

// What the integration tests that run the GUI program in process share: the start-up its main
// makes, a settings file removed beside the program, start-up boxes answered, the only view
// found once the program is idle, and a table row deleted as the user deletes it.

#include "plot/data/system.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/tableplotparts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace GuiSession {

// As the program's main sets the GUI up: the editor and reader-status families, the plot parts
// with the tables' models, the range dialog.
inline void installGuiParts()
{
    Zv::Plot::WidgetEditorFactory::install();
    Zv::Plot::WidgetReaderStatusFactory::install();
    Zv::Plot::TablePlotParts::install();
    Zv::Plot::RangeEditDialog::install();
}

// The program keeps its settings beside the executable when that folder is writable: a session
// starts from the default settings and leaves none behind.
inline void removeSettingsBesideTheProgram()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
}

// On a real display the start-up may show information boxes (a new settings file); while the
// application runs, any message box in front is answered like a user who only reads it.
inline void answerMessageBoxes()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            QAbstractButton *button = box->escapeButton();
            if (!button)
                button = box->defaultButton();
            if (button)
                button->click();
            else
                box->close();
        }
    });
    timer->start(50);
}

// The window's only data view once the System has nothing left to load or process; null while
// it is busy, or when the window shows no data view or several.
inline Zv::Plot::DataView *onlyViewWhenIdle(Zv::Plot::MainWindow &window)
{
    if (window.system().isBusyProcessing())
        return nullptr;
    const QList<Zv::Plot::DataView *> views = window.dataViews();
    return views.size() == 1 ? views.front() : nullptr;
}

// What a test's program session starts from: the instance registry in the test's own folder
// (never the user's), the default settings, start-up boxes answered and the GUI parts
// installed.
inline void startSession(const QString &runtimeDir)
{
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    removeSettingsBesideTheProgram();
    answerMessageBoxes();
    installGuiParts();
}

// A row of a table selected with a click, then Del pressed there as the user presses it: in the
// active program window, where the click left the focus.
inline void pressDeleteOnRow(QWidget &window, QAbstractItemView &table, const QModelIndex &row)
{
    table.scrollTo(row);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualRect(row).center());
    QTRY_VERIFY(table.selectionModel()->isSelected(row));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(window.isActiveWindow());
    table.setFocus();
    QTRY_VERIFY(table.hasFocus());
    QTest::keyClick(&table, Qt::Key_Delete);
}

} // namespace GuiSession
