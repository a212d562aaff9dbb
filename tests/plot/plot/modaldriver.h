#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Drives the modal dialogs a test provokes: each dialog that becomes modal is handed once to the
// action, which answers it (accept or reject); a dialog the action leaves open is rejected, so
// no test waits on a dialog.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QDialog &dialog)>;

    explicit ModalDriver(Action action)
        : m_action(std::move(action))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    int seen() const { return m_seen; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++m_seen;
        m_action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    }

    Action m_action;
    QTimer m_timer;
    int m_seen = 0;
};
