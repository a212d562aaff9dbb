#pragma once

namespace Zv::Base::Util {

namespace Internal {
class SignalHandler;
}

// Receives the console control events that the signal handler passes on.
// onSignal runs on the handler's own thread, never on the main thread.
class SignalListener
{
public:
    // Console control event bits.
    static constexpr int CtrlC = 2;
    static constexpr int CtrlBreak = 4;
    static constexpr int Close = 8;

    virtual ~SignalListener();

    virtual void onSignal(int bit) = 0;

protected:
    SignalListener() = default;

    // Registers with the process-wide handler (creating it on first use).
    void registerWithSignalHandler();
    // Leaves the handler; after this returns, onSignal is not running and
    // will not be called again. Idempotent.
    void unregisterFromSignalHandler();

private:
    Internal::SignalHandler *m_handler = nullptr;
};

} // namespace Zv::Base::Util
