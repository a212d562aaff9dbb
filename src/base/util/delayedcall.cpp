/*
 * Runs call() once from a single-shot timer. An exception from it is logged and goes no further,
 * so callFinished follows a failed call too and the holder can still delete it.
 */
#include "base/util/delayedcall.h"

#include "base/util/log.h"

#include <QTimer>

#include <exception>

namespace Zv::Base::Util {

DelayedCall::DelayedCall(int delayMs)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(delayMs);
    connect(m_timer.get(), &QTimer::timeout, this, &DelayedCall::onTimeOut);
    // The timeout needs a turn of the event loop, so the derived object is fully built before
    // call() is reached.
    m_timer->start();
}

DelayedCall::~DelayedCall() = default;

void DelayedCall::cancel()
{
    m_cancelled = true;
    m_timer.reset();
}

void DelayedCall::onTimeOut()
{
    if (m_cancelled)
        return;
    emit aboutToBeCalled(this);
    try {
        call();
    } catch (const std::exception &e) {
        appLog().writeLogLine(
                QStringLiteral("ERROR: Delayed call failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        appLog().writeLogLine(
                QStringLiteral("ERROR: Delayed call failed with an unknown exception."));
    }
    // The receiver may delete this call; nothing of it is touched afterwards.
    emit callFinished(this);
}

} // namespace Zv::Base::Util

#include "moc_delayedcall.cpp"
