#pragma once

#include "base/app/widgets/actionmainwindow.h"

#include <QTabWidget>

namespace Zv::Base::App {

// Draws the MDI area's tabs on one side. Four of these make an exclusive choice by their
// enabling rule alone: the one for the current side is checked and disabled.
class ActionTabPosition : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionTabPosition(int id, MainWindow *mainWindow, QTabWidget::TabPosition position);

    QTabWidget::TabPosition position() const { return m_position; }

    bool isCheckable() const override { return true; }
    bool isChecked() const override;
    bool checkEnabled() override;
    QString text() const override;
    QString description() const override;
    QString determineEnableOrDisabledReason(bool enabled) override;

public slots:
    virtual void onTabPositionChanged(QTabWidget::TabPosition position);
    virtual QTabWidget::TabPosition determineTabPosition();

protected:
    virtual void updateTabPosition();
    void initialize() override;
    void onTriggered() override;

private:
    QTabWidget::TabPosition m_position;
    QTabWidget::TabPosition m_currentPosition;
};

} // namespace Zv::Base::App
