#pragma once

#include "plot/actions/actionmainwindow.h"

#include <cstdint>

namespace Zv::Plot {

// "&Clear Tag Errors" (5279): after a question, clears the System's whole tag error list.
// Enabled while the list holds errors. GUI thread only.
class ActionClearTagErrors : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5279;

    explicit ActionClearTagErrors(MainWindow *window);

    QString text() const override;
    QString description() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

    uint64_t errorCount() const { return m_errorCount; }

public slots:
    void onErrorCountChanged(uint64_t errorCount);

protected:
    void initialize() override;
    void onTriggered() override;

private:
    void refreshErrorCount();

    uint64_t m_errorCount = 0;
};

} // namespace Zv::Plot
