#pragma once

#include "common/argv.h"

#include "base/app/appcontext.h"
#include "base/app/commandlinearguments.h"
#include "base/app/widgets/guiappcontext.h"
#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"
#include "base/util/log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace WidgetTest {

// A program context with a log in a temporary folder, started with the given arguments.
class Context : public Zv::Base::App::CoreAppContext, public Zv::Base::App::GUIAppContext
{
public:
    // programPath: the first argument; the program in dir when empty.
    Context(const QTemporaryDir &dir, const QStringList &arguments,
            const QString &programPath = QString())
        : m_argv(QStringList{programPath.isEmpty() ? dir.filePath("Curvalo") : programPath}
                 + arguments)
    {
        setProgramFolders(Zv::Base::Platform::ProgramFolders(
                dir.path(), QStringLiteral("Curvalo"), dir.filePath("config"), dir.filePath("data")));
        Zv::Base::App::CoreAppContext::init(m_argv.argc(), m_argv.argv(), 0);
    }
    ~Context() override { Zv::Base::App::CoreAppContext::deinit(0, 0); }

private:
    TestCommon::Argv m_argv;
};

// Answers the modal boxes a test provokes: records their titles and texts and presses the
// given button (or closes them), so no test waits on a dialog.
class ModalCloser : public QObject
{
public:
    explicit ModalCloser(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    QStringList titles;
    QStringList texts;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        titles << modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            if (QAbstractButton *button = box->button(m_answer)) {
                button->click();
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// Adds a plain sub-window with a base title and waits until the area has numbered it.
inline Zv::Base::App::MdiSubWindow *addSubWindow(Zv::Base::App::MainWindow &window,
                                                 const QString &title = QString())
{
    auto sub = std::make_unique<Zv::Base::App::MdiSubWindow>(&window);
    sub->setBaseWindowTitle(title);
    Zv::Base::App::MdiSubWindow *raw = sub.get();
    window.mdiArea()->addSubWindow(std::move(sub));
    return raw;
}

// Lets deferred initialisations (window, actions, sub-windows) run.
inline void settle()
{
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
}

// A main window after its first-tick set-up.
inline std::unique_ptr<Zv::Base::App::MainWindow> startedMainWindow(Zv::Base::App::GUIAppContext &context)
{
    auto window = std::make_unique<Zv::Base::App::MainWindow>(context);
    if (!QTest::qWaitFor([&] { return window->isInitialized(); }, 5000))
        return nullptr;
    settle();
    return window;
}

// A folder for the instance registry, so tests never touch the user's.
inline void useTemporaryRuntimeFolder(const QTemporaryDir &dir)
{
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
}

} // namespace WidgetTest
