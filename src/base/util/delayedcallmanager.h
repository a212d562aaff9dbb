#pragma once

#include "base/util/delayedcall.h"
#include "base/util/instance.h"

#include <QObject>

#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace Zv::Base::Util {

// Creates, holds and deletes the delayed calls of one owner. Destroying the
// manager cancels every call it still holds, so no pending work reaches a
// destroyed owner. Main thread only.
class DelayedCallManager : public QObject, public InstanceOf<DelayedCallManager>
{
    Q_OBJECT

public:
    // Holding this many calls when another is scheduled is logged.
    static constexpr int manyPendingCallsThreshold = 100;

    explicit DelayedCallManager(QObject *parent = nullptr);
    ~DelayedCallManager() override;

    // Runs (object->*member)(args...) after delayMs milliseconds on a later
    // turn of the event loop, with copies of args taken now.
    template<class T, class Class, class R, class... Params, class... Args>
    void schedule(int delayMs, T *object, R (Class::*member)(Params...), Args &&...args)
    {
        hold(std::make_unique<DelayedMemberFunctionCall<T, std::decay_t<Params>...>>(
                delayMs, object, member, std::forward<Args>(args)...));
    }

    template<class T, class Class, class R, class... Params, class... Args>
    void schedule(int delayMs, T *object, R (Class::*member)(Params...) const, Args &&...args)
    {
        hold(std::make_unique<DelayedMemberFunctionCall<T, std::decay_t<Params>...>>(
                delayMs, object, member, std::forward<Args>(args)...));
    }

    int pendingCallCount() const { return static_cast<int>(m_calls.size()); }

public slots:
    void onAboutToBeCalled(Zv::Base::Util::DelayedCall *call);
    void onCallFinished(Zv::Base::Util::DelayedCall *call);

private:
    void hold(std::unique_ptr<DelayedCall> call);

    std::map<DelayedCall *, std::unique_ptr<DelayedCall>> m_calls;
};

} // namespace Zv::Base::Util
