#pragma once

// Mouse and wheel events sent straight to a widget, a left-button drag, and the wait for a drawing
// surface's planned redraw, for the tests of the plot's mouse handling (shared by the test files of
// this folder, which are compiled together in batches).

#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/interactionmanager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

Q_DECLARE_METATYPE(Zv::Plot::InteractionManager::State)
Q_DECLARE_METATYPE(Qt::CursorShape)

namespace {

void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

void sendWheel(QWidget &widget, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(widget.mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// A left-button drag from `from` to `to` in a few steps.
inline void drag(QWidget &widget, QPoint from, QPoint to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 5, Qt::NoButton,
                  Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Waits until no redraw is planned any more.
bool settle(Zv::Plot::FPSPlot &plot)
{
    return QTest::qWaitFor([&plot]() { return !plot.replotTiming().isPending(); }, 5000);
}

} // namespace
