#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

namespace Zv::Plot {

// Holds a running producer where it asks whether to stop (and before it hands data over), for
// as long as somebody holds the pause: a load waits there while the user decides whether to
// abort it. Holds nest. A stop request lets the producer go at once, so that it can end.
//
// hold, release and wake on any thread; waitWhileHeld on the producer's thread.
class ProducerPause
{
public:
    ProducerPause() = default;
    ProducerPause(const ProducerPause &) = delete;
    ProducerPause &operator=(const ProducerPause &) = delete;

    void hold();
    void release();
    bool isHeld() const { return m_holds.load() > 0; }
    // Whether a producer waits in waitWhileHeld now: the load stands still where it is.
    bool hasWaitingProducer() const { return m_waiting.load() > 0; }
    // Returns at once while nothing holds the pause or stop is set; otherwise blocks until the
    // last hold is released or stop is set (and wake called).
    void waitWhileHeld(const std::atomic<bool> &stop);
    // Lets a waiting producer look at its stop flag again.
    void wake();

    // Holds the pause for its own lifetime; a null pause holds nothing.
    class Scope
    {
    public:
        explicit Scope(ProducerPause *pause);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ProducerPause *m_pause;
    };

private:
    std::atomic<int> m_holds{0};
    std::atomic<int> m_waiting{0};
    QMutex m_mutex;
    QWaitCondition m_changed;
};

} // namespace Zv::Plot
