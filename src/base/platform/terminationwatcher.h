#pragma once

#include <QObject>

class QSocketNotifier;

namespace Zv::Plot {

// Turns SIGTERM and SIGHUP (session end, `kill`) into a normal quit of the event loop, so the
// GUI program shuts down in order and keeps its settings instead of dying mid-run.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace Zv::Plot
