#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"

class QDialogButtonBox;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace Zv::Plot {

// "Self Test": shows a run of the self tests with a bar over the tests of the run, a bar for the
// current test's phase and a log with a line per test and the summary. While a run is in
// progress its button reads "&Abort", and the button, Escape and closing the window only request
// an abort (abortRequested); afterwards they request the dialog's end (closeRequested). The
// dialog never closes itself. GUI thread only.
class UnitTestDialog : public Base::Util::CenteredDialog,
                       public Base::Util::InstanceOf<UnitTestDialog>
{
    Q_OBJECT

public:
    explicit UnitTestDialog(QWidget *parent = nullptr);
    ~UnitTestDialog() override;

    QProgressBar *testsBar() const { return m_testsBar; }
    QProgressBar *testBar() const { return m_testBar; }
    QTextEdit *log() const { return m_log; }
    QPushButton *button() const { return m_button; }
    QString logText() const;

    bool isRunning() const { return m_running; }
    // Also gives the button its text: "&Abort" while running, else "&Ok".
    void setRunning(bool running);

    void setRemainingTime(qint64 milliseconds) { m_remainingTime = milliseconds; }
    void setStateText(const QString &text) { m_stateText = text; }
    void setTitleText(const QString &text) { m_titleText = text; }
    void setDetailText(const QString &text) { m_detailText = text; }
    const QString &titleText() const { return m_titleText; }

    // Appends plain text at the end of the log.
    void appendLog(const QString &text);
    // "%1 [%v/%m (%p%)%2] %3": the state, the estimate and the detail text.
    void updateTestBarFormat();

signals:
    void abortRequested(bool close);
    void closeRequested();

public slots:
    void reject() override;

private:
    void onButtonClicked();

    QProgressBar *m_testsBar;
    QProgressBar *m_testBar;
    QTextEdit *m_log;
    QDialogButtonBox *m_buttonBox;
    QPushButton *m_button;
    bool m_running = false;
    qint64 m_remainingTime = 0;
    QString m_stateText;
    QString m_titleText;
    QString m_detailText;
};

} // namespace Zv::Plot
