/*
 * Owns the pending calls in a map keyed by their address, because callFinished hands back just a
 * pointer. hold() connects and stores a call; onCallFinished finds and deletes it.
 */
#include "base/util/delayedcallmanager.h"

#include "base/util/log.h"

namespace Zv::Base::Util {

DelayedCallManager::DelayedCallManager(QObject *parent)
    : QObject(parent)
{ }

DelayedCallManager::~DelayedCallManager()
{
    while (!m_calls.empty()) {
        auto node = m_calls.extract(m_calls.begin());
        node.mapped()->cancel();
    }
}

void DelayedCallManager::hold(std::unique_ptr<DelayedCall> call)
{
    // Direct delivery deletes the call inside its own callFinished emission, which is why that
    // emission must stay the last step of onTimeOut.
    connect(call.get(), &DelayedCall::callFinished, this, &DelayedCallManager::onCallFinished,
            Qt::DirectConnection);
    connect(call.get(), &DelayedCall::aboutToBeCalled, this, &DelayedCallManager::onAboutToBeCalled,
            Qt::DirectConnection);
    // Counted before the insertion: with 100 calls held, the next one is logged but still
    // accepted.
    if (m_calls.size() >= static_cast<std::size_t>(manyPendingCallsThreshold))
        appLog().writeLogLine(QStringLiteral("ERROR (NON FATAL): Many pending delayed calls."));
    DelayedCall *key = call.get();
    m_calls.emplace(key, std::move(call));
}

void DelayedCallManager::onAboutToBeCalled(DelayedCall *call)
{
    Q_UNUSED(call)
}

void DelayedCallManager::onCallFinished(DelayedCall *call)
{
    auto it = m_calls.find(call);
    if (it == m_calls.end())
        return;
    // Taken out first so that the map is consistent while the call is deleted.
    std::unique_ptr<DelayedCall> finished = std::move(it->second);
    m_calls.erase(it);
}

} // namespace Zv::Base::Util

#include "moc_delayedcallmanager.cpp"
