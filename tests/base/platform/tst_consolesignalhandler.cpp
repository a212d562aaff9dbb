/*
 * Raises real signals in the test process and checks that SignalHandler turns them into event bits
 * and passes them to the registered listeners away from the main thread. A Listener is registered
 * exactly as long as it lives, so its scope decides whether it is called. It reports through
 * atomics, which the tests poll because delivery is asynchronous.
 */
#include "base/platform/signalhandler.h"
#include "base/platform/signallistener.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

using Zv::Base::Util::SignalListener;
using Zv::Base::Util::Internal::SignalHandler;

namespace {

class Listener : public SignalListener
{
public:
    Listener() { registerWithSignalHandler(); }
    // Unregisters here, not in a base class, so that onSignal and the atomics still exist until no
    // more calls can come.
    ~Listener() override { unregisterFromSignalHandler(); }

    void onSignal(int bit) override
    {
        // Stored before the count goes up, so a test that has seen the call also sees its bit.
        lastBit.store(bit);
        calls.fetch_add(1);
        onMainThread.store(QThread::currentThread() == QCoreApplication::instance()->thread());
    }

    std::atomic<int> lastBit{0};
    std::atomic<int> calls{0};
    // Starts as true so that the check for another thread cannot pass without a call.
    std::atomic<bool> onMainThread{true};
};

} // namespace

class TestConsoleSignalHandler : public QObject
{
    Q_OBJECT

private slots:
    // Creates the handler before any test raises a signal; by default SIGINT ends the process.
    void initTestCase() { SignalHandler::instance(); }

    void signalsReachListenersOnTheReaderThread_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("bit");
        QTest::newRow("SIGINT is Ctrl-C") << int(SIGINT) << 2;
        QTest::newRow("SIGQUIT is Ctrl-Break") << int(SIGQUIT) << 4;
    }
    void signalsReachListenersOnTheReaderThread()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, bit);
        Listener first;
        Listener second;
        QCOMPARE(SignalHandler::instance().listenerCount(), 2);

        QCOMPARE(::raise(signalNumber), 0); // would end the process without the handler
        QTRY_COMPARE(first.calls.load(), 1);
        QTRY_COMPARE(second.calls.load(), 1);
        QCOMPARE(first.lastBit.load(), bit);
        QCOMPARE(second.lastBit.load(), bit);
        QVERIFY(!first.onMainThread.load());
    }

    void removedListenerIsNotCalled()
    {
        Listener staying;
        {
            Listener leaving;
        }
        QCOMPARE(SignalHandler::instance().listenerCount(), 1);
        ::raise(SIGINT);
        QTRY_COMPARE(staying.calls.load(), 1);
    }

    void onlyHandledBitsAreDispatched_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("handled");
        QTest::newRow("Ctrl-C") << 2 << true;
        QTest::newRow("Ctrl-Break") << 4 << true;
        QTest::newRow("close") << 8 << true;
        QTest::newRow("not a console event") << 0 << false;
        QTest::newRow("bit 1") << 1 << false;
        QTest::newRow("bit 16") << 16 << false;
    }
    void onlyHandledBitsAreDispatched()
    {
        QFETCH(int, bit);
        QFETCH(bool, handled);
        Listener listener;
        // Calls dispatch directly on this thread, so the count can be read at once without
        // polling.
        QCOMPARE(SignalHandler::instance().dispatch(bit), handled);
        QCOMPARE(listener.calls.load(), handled ? 1 : 0);
    }

    void otherSignalsAreNotMapped()
    {
        QCOMPARE(SignalHandler::bitForSignal(SIGTERM), 0);
        QCOMPARE(SignalHandler::bitForSignal(SIGHUP), 0);
    }

    // Listeners come and go on the main thread while signals arrive: no
    // call may reach a listener that has left.
    void listenersComeAndGoWhileSignalsArrive()
    {
        std::atomic<bool> stop{false};
        std::thread raiser([&stop] {
            while (!stop.load()) {
                ::raise(SIGINT);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        for (int i = 0; i < 2000; ++i) {
            auto listener = std::make_unique<Listener>();
            // Every hundredth listener stays at least 300 microseconds, longer than the raiser's
            // pause of 200, so that signals also arrive while one is registered.
            if (i % 100 == 0)
                QThread::usleep(300);
            listener.reset();
        }
        stop.store(true);
        // The thread uses the local stop flag by reference, so it has to end before this function
        // returns.
        raiser.join();
        QCOMPARE(SignalHandler::instance().listenerCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestConsoleSignalHandler)
#include "tst_consolesignalhandler.moc"
