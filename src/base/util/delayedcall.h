#pragma once

#include "base/util/instance.h"

#include <QObject>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

class QTimer;

namespace Zv::Base::Util {

// One piece of work run when its single-shot timer fires, on a later turn of
// the event loop. Created and deleted by a DelayedCallManager.
class DelayedCall : public QObject, public InstanceOf<DelayedCall>
{
    Q_OBJECT

public:
    // Starts the timer at once.
    explicit DelayedCall(int delayMs);
    ~DelayedCall() override;

    bool isCancelled() const { return m_cancelled; }
    // Stops the timer for good; the work never runs.
    void cancel();

signals:
    void aboutToBeCalled(Zv::Base::Util::DelayedCall *call);
    void callFinished(Zv::Base::Util::DelayedCall *call);

private slots:
    void onTimeOut();

protected:
    virtual void call() = 0;

private:
    bool m_cancelled = false;
    std::unique_ptr<QTimer> m_timer;
};

// Calls a member function of an object with copies of the arguments taken at
// construction. The object is not owned.
template<class T, class... Args>
class DelayedMemberFunctionCall final : public DelayedCall
{
public:
    template<class Member, class... CallArgs>
    DelayedMemberFunctionCall(int delayMs, T *object, Member member, CallArgs &&...args)
        : DelayedCall(delayMs)
        , m_function([object, member,
                      stored = std::tuple<Args...>(std::forward<CallArgs>(args)...)]() mutable {
            std::apply([object, member](auto &...values) { (object->*member)(values...); }, stored);
        })
    { }

protected:
    void call() override { m_function(); }

private:
    std::function<void()> m_function;
};

} // namespace Zv::Base::Util
