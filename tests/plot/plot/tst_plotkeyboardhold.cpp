// The drawing surface's hold of the keyboard: keys of its window go to the surface while the
// pointer is over it, and a key the surface does not take goes on to its parents, once, whichever
// widget has the focus; but a modal dialog, a menu or another active window takes the keyboard at
// once, though no leave event comes, and the hold comes back when the pointer is over the surface
// again in the active window.

#include "plot/plot/fpsplot.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Zv::Plot;

namespace {

// A surface that counts the key presses it is handed; it takes Space, as a surface takes a key
// it uses, and leaves every other key to its parents.
class KeyCountingSurface : public FPSPlot
{
public:
    using FPSPlot::FPSPlot;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++presses;
        FPSPlot::keyPressEvent(event);
        if (event->key() == Qt::Key_Space)
            event->accept();
    }
};

// The surface's parent, as the View panel around a plot: it takes the arrow keys that reach it.
class ArrowPanel : public QWidget
{
public:
    ArrowPanel() { setFocusPolicy(Qt::ClickFocus); }
    int arrows = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            ++arrows;
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// A window with the surface, in its panel, above a text field that has the focus; the pointer
// over the surface.
struct HoldWindow
{
    HoldWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        panel = new ArrowPanel;
        auto *panelLayout = new QVBoxLayout(panel);
        surface = new KeyCountingSurface(nullptr);
        surface->setMinimumSize(300, 200);
        panelLayout->addWidget(surface);
        field = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        field->setFocus();
    }

    bool ready() { return QTest::qWaitForWindowActive(&window) && field->hasFocus(); }

    // The pointer moves onto the surface (the move event also stands for the enter event).
    void pointerOverSurface()
    {
        const QPoint centre = surface->rect().center();
        QCursor::setPos(surface->mapToGlobal(centre));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(surface, &enter);
        QMouseEvent move(QEvent::MouseMove, centre, surface->mapToGlobal(centre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &move);
    }

    // A key typed into the text field: true when the surface took it instead.
    bool surfaceTakesKey(char key)
    {
        const int before = surface->presses;
        const QString text = field->text();
        QTest::keyClick(field, key);
        return surface->presses == before + 1 && field->text() == text;
    }

    QWidget window;
    ArrowPanel *panel = nullptr;
    KeyCountingSurface *surface = nullptr;
    QLineEdit *field = nullptr;
};

} // namespace

class TestPlotKeyboardHold : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotMetaTypes(); }

    void keysFollowThePointer()
    {
        HoldWindow held;
        QVERIFY(held.ready());
        QVERIFY(!held.surfaceTakesKey('a'));
        QCOMPARE(held.field->text(), QStringLiteral("a"));
        held.pointerOverSurface();
        QVERIFY(held.surfaceTakesKey('b'));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(held.surface, &leave);
        QVERIFY(!held.surfaceTakesKey('c'));
        QCOMPARE(held.field->text(), QStringLiteral("ac"));
    }

    void heldKeysGoOnToTheSurfacesParents_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("panelArrows");
        QTest::newRow("arrow, focus in the field") << "field" << int(Qt::Key_Left) << 1;
        QTest::newRow("arrow, focus on the surface") << "surface" << int(Qt::Key_Right) << 1;
        QTest::newRow("arrow, focus on the panel") << "panel" << int(Qt::Key_Left) << 1;
        QTest::newRow("key the surface takes") << "field" << int(Qt::Key_Space) << 0;
        QTest::newRow("key the surface takes, focus on it") << "surface" << int(Qt::Key_Space)
                                                            << 0;
    }

    // A held key reaches the surface once, then, when the surface leaves it, its parents once;
    // the focused widget does not get it besides.
    void heldKeysGoOnToTheSurfacesParents()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, panelArrows);
        HoldWindow held;
        QVERIFY(held.ready());
        QWidget *focused = focus == QLatin1String("surface") ? static_cast<QWidget *>(held.surface)
                : focus == QLatin1String("panel")            ? static_cast<QWidget *>(held.panel)
                                                             : held.field;
        held.surface->setFocusPolicy(Qt::ClickFocus);
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        held.pointerOverSurface();
        QVERIFY(held.surface->holdsKeyboard());

        QTest::keyClick(focused, Qt::Key(key));
        QCOMPARE(held.surface->presses, 1);
        QCOMPARE(held.panel->arrows, panelArrows);
        QVERIFY(held.field->text().isEmpty());
        QCOMPARE(held.field->cursorPosition(), 0);

        // Without the pointer over it, the focused widget has the key and the surface none.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(held.surface, &leave);
        QTest::keyClick(focused, Qt::Key(key));
        const int surfaceGets = focused == held.surface ? 2 : 1;
        QCOMPARE(held.surface->presses, surfaceGets);
    }

    void takenKeyboardEndsTheHold_data()
    {
        QTest::addColumn<QString>("taker");
        QTest::newRow("modal dialog") << "dialog";
        QTest::newRow("menu") << "menu";
        QTest::newRow("another window") << "window";
    }

    // The pointer stays over the surface and no leave event comes: what takes the keyboard gets
    // every key, Escape closes it, and afterwards the surface holds the keys again.
    void takenKeyboardEndsTheHold()
    {
        QFETCH(QString, taker);
        HoldWindow held;
        QVERIFY(held.ready());
        held.pointerOverSurface();
        QVERIFY(held.surfaceTakesKey('a'));

        if (taker == QLatin1String("dialog")) {
            QDialog dialog(&held.window);
            auto *edit = new QLineEdit(&dialog);
            dialog.setModal(true);
            dialog.open();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("xy"));
            QCOMPARE(edit->text(), QStringLiteral("xy"));
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        } else if (taker == QLatin1String("menu")) {
            QMenu menu(&held.window);
            menu.addAction(QStringLiteral("First"));
            QPointer<QAction> second = menu.addAction(QStringLiteral("Second"));
            menu.popup(held.surface->mapToGlobal(held.surface->rect().center()));
            QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Down);
            QCOMPARE(menu.activeAction(), second.data());
            QTest::keyClick(&menu, Qt::Key_Escape);
            QVERIFY(!menu.isVisible());
        } else {
            QWidget other;
            auto *edit = new QLineEdit(&other);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("xy"));
            QCOMPARE(edit->text(), QStringLiteral("xy"));
        }
        QCOMPARE(held.surface->presses, 1);

        // Back in the window (its window manager activates it after the dialog or the other
        // window; a menu leaves it active), with the pointer still over the surface.
        held.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&held.window));
        held.field->setFocus();
        QTRY_VERIFY(held.surface->holdsKeyboard());
        QVERIFY(held.surfaceTakesKey('b'));
        // A pointer that left while the window was inactive comes back with a move.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(held.surface, &leave);
        QVERIFY(!held.surfaceTakesKey('c'));
        held.pointerOverSurface();
        QVERIFY(held.surfaceTakesKey('d'));
    }

    // The pointer entering the surface while a modal dialog runs takes no key from the dialog.
    void enteringDuringADialogTakesNoKeys()
    {
        HoldWindow held;
        QVERIFY(held.ready());
        held.pointerOverSurface();
        auto dialog = std::make_unique<QDialog>(&held.window);
        dialog->setModal(true);
        dialog->open();
        QTRY_VERIFY(QApplication::activeModalWidget() == dialog.get());
        held.pointerOverSurface();
        const int before = held.surface->presses;
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(held.surface->presses, before);
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestPlotKeyboardHold)
#include "tst_plotkeyboardhold.moc"
