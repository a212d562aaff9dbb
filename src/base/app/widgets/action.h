#pragma once

#include "base/app/shortcutholder.h"
#include "base/app/widgets/menuitem.h"
#include "base/util/instance.h"

#include <QAction>
#include <QKeySequence>

#include <memory>
#include <set>

namespace Zv::Base::App {

class ActionEnabledChecker;

// A command with a program-wide identifier. The constructor registers the identifier (a
// duplicate is logged and throws Util::DuplicateIdException); on the first turn of the event
// loop initialize() runs, and from then on the overridable operations below decide what the
// QAction shows: text, status tip (with the reason it is enabled or disabled), icon,
// shortcut, checked and enabled state. GUI thread only.
//
// text(), icon(), isCheckable() and isChecked() hide QAction's functions of the same name:
// they answer what the action should show; the QAction holds what it shows.
//
// As a ShortcutHolder the action lets the shortcut manager give it the user's key sequence:
// a non-empty one replaces the default, an empty one brings back what defaultShortcut()
// answers at once. The base defaultShortcut() is the sequence the action showed before the
// user's first one (so an action that set its sequence on itself gets it back, and one that
// had none answers to no key).
class Action : public QAction,
               public MenuItem,
               public ShortcutHolder,
               public Util::InstanceOf<Action>
{
    Q_OBJECT
    Q_INTERFACES(Zv::Base::App::MenuItem)

public:
    Action(int id, const QIcon &icon, const QString &text, QObject *parent);
    ~Action() override;

    bool isAction() const override { return true; }
    bool isMenu() const override { return false; }
    int id() const override { return m_id; }
    bool isItemVisible() const override { return QAction::isVisible(); }
    void setItemVisible(bool visible) override { QAction::setVisible(visible); }

    bool isInitialized() const { return m_initialized; }

    // Adds a checker (once; a null one is ignored) and re-evaluates the enabled state.
    void addEnabledChecker(std::shared_ptr<ActionEnabledChecker> checker);

    // The user's own key sequence; empty for the default. Call refreshShortcut() after
    // changing it.
    QKeySequence userShortcut;

    // ShortcutHolder
    int holderId() const override { return m_id; }
    QString holderText() const override { return QAction::text(); }
    QKeySequence presentShortcut() const override { return shortcut(); }
    QKeySequence userKeySequence() const override { return userShortcut; }
    void setUserKeySequence(const QKeySequence &sequence) override;

    // Whether the user may configure the action (shortcuts, tool bars).
    virtual bool isRegularAction() const;

    virtual void refreshText();
    virtual void refreshDescription();
    virtual void refreshChecked();
    virtual void refreshStatusTip();
    virtual void refreshIcon();
    virtual void refreshShortcut();

    virtual bool checkEnabled();
    virtual bool isChecked() const;
    virtual QString text() const;
    // The status text without any reason.
    virtual QString description() const;
    // Base: the sequence the action showed before the user's first one; until then its
    // present one.
    virtual QKeySequence defaultShortcut() const;
    // The reason appended to the status tip; empty when there is none.
    virtual QString determineEnableOrDisabledReason(bool enabled);
    virtual QIcon icon() const;
    virtual bool isCheckable() const;

    virtual void onMenuAboutToShow();
    virtual void onMenuAboutToHide();

signals:
    // Emitted once, after initialize() has run.
    void initialized();

public slots:
    virtual void handleTriggered();
    // Re-evaluates the enabled state and renews the status tip.
    virtual void handleEnabledCheckerUpdateRequired();

protected:
    // What the command does. Base: nothing.
    virtual void onTriggered();
    // The deferred set-up; derived actions extend it.
    virtual void initialize();

    void timerEvent(QTimerEvent *event) override;

private:
    bool m_initialized = false;
    int m_startupTimerId = 0;
    int m_id;
    QString m_text;
    QString m_description;
    std::set<std::shared_ptr<ActionEnabledChecker>> m_checkers;
    ActionEnabledChecker *m_failingChecker = nullptr;
    // What the action showed before the user's first sequence replaced it.
    QKeySequence m_ownShortcut;
    bool m_ownShortcutKept = false;
};

} // namespace Zv::Base::App
