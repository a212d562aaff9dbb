/*
 * Keeps a QAction in step with what the overridable operations answer: the refresh functions ask
 * them and write the results into the QAction. The constructor claims the identifier and starts a
 * zero timer; its first event runs initialize(), so overrides of a finished derived object take
 * part. Enabling goes through checkEnabled(), which remembers the checker that refused. The status
 * tip is renewed after that, because its reason is read from that checker.
 */
#include "base/app/widgets/action.h"

#include "base/app/widgets/actionenabledchecker.h"
#include "base/util/commandscope.h"
#include "base/util/exception.h"
#include "base/util/log.h"

#include <QTimerEvent>

namespace Zv::Base::App {

namespace {

std::set<int> &usedActionIds()
{
    static std::set<int> ids;
    return ids;
}

} // namespace

Action::Action(int id, const QIcon &icon, const QString &text, QObject *parent)
    : QAction(icon, text, parent)
    , m_id(id)
{
    setShortcutVisibleInContextMenu(true);
    // insert() answers false in second when the identifier is already held. The throw leaves the
    // constructor, so ~Action() does not run and the first holder's entry stays registered.
    if (!usedActionIds().insert(id).second) {
        Util::appLog().writeLogLine(
                QStringLiteral("FATAL ERROR: Action '%1': Duplicate ID: %2").arg(text).arg(id));
        throw Util::DuplicateIdException(id);
    }
    m_text = QAction::text();
    m_description = statusTip();
    connect(this, &QAction::triggered, this, &Action::handleTriggered);
    m_startupTimerId = startTimer(0);
}

Action::~Action()
{
    disconnect(this, &QAction::triggered, this, &Action::handleTriggered);
    usedActionIds().erase(m_id);
}

void Action::addEnabledChecker(std::shared_ptr<ActionEnabledChecker> checker)
{
    if (!checker)
        return;
    // Taken before the move, which empties checker. The connection is made only for a newly
    // inserted checker, so adding one twice does not double its updates.
    ActionEnabledChecker *raw = checker.get();
    if (m_checkers.insert(std::move(checker)).second) {
        connect(raw, &ActionEnabledChecker::updateRequired, this,
                &Action::handleEnabledCheckerUpdateRequired);
    }
    handleEnabledCheckerUpdateRequired();
}

void Action::setUserKeySequence(const QKeySequence &sequence)
{
    userShortcut = sequence;
    refreshShortcut();
}

bool Action::isRegularAction() const
{
    return !isSeparator();
}

void Action::handleTriggered()
{
    // Error boxes the command shows name it in the log.
    const Util::CommandScope command(QAction::text().remove(QLatin1Char('&')));
    onTriggered();
}

void Action::refreshText()
{
    m_text = text();
    QAction::setText(m_text);
}

void Action::refreshDescription()
{
    m_description = description();
    refreshStatusTip();
}

void Action::handleEnabledCheckerUpdateRequired()
{
    setEnabled(checkEnabled());
    refreshStatusTip();
}

void Action::refreshChecked()
{
    setChecked(isChecked());
}

void Action::refreshStatusTip()
{
    // A description "Close sub-window" with the reason "No active sub-window" gives "Close
    // sub-window [Disabled: No active sub-window]" on a disabled action.
    const QString reason = determineEnableOrDisabledReason(isEnabled());
    if (reason.isEmpty())
        setStatusTip(m_description);
    else if (isEnabled())
        setStatusTip(QStringLiteral("%1 [%2]").arg(m_description, reason));
    else
        setStatusTip(QStringLiteral("%1 [Disabled: %2]").arg(m_description, reason));
}

void Action::refreshIcon()
{
    setIcon(icon());
}

void Action::refreshShortcut()
{
    // The first user sequence replaces what the action showed until then: that is the default
    // it goes back to.
    if (!userShortcut.isEmpty() && !m_ownShortcutKept) {
        // With Ctrl+K shown, a user sequence Ctrl+J stores Ctrl+K here. A later Ctrl+L finds the
        // flag set and leaves it, so the base default is still Ctrl+K.
        m_ownShortcut = shortcut();
        m_ownShortcutKept = true;
    }
    const QKeySequence sequence = userShortcut.isEmpty() ? defaultShortcut() : userShortcut;
    // Once the user has given a sequence, an empty default means no key at all; before that an
    // empty default leaves a sequence set elsewhere alone.
    if (!sequence.isEmpty() || m_ownShortcutKept)
        setShortcut(sequence);
}

void Action::onTriggered() { }

void Action::initialize()
{
    // Read again, since the text or status tip may have been set after construction.
    m_text = QAction::text();
    m_description = statusTip();
    refreshText();
    refreshDescription();
    refreshShortcut();
    handleEnabledCheckerUpdateRequired();
    setCheckable(isCheckable());
    // The base isChecked() answers false, so a checkable action that does not override it ends up
    // unchecked.
    if (QAction::isCheckable())
        refreshChecked();
    refreshIcon();
}

bool Action::isCheckable() const
{
    return QAction::isCheckable();
}

bool Action::checkEnabled()
{
    // Cleared first, so that a reason from an earlier refusal does not linger. The search stops at
    // the first refusal, and only that checker supplies the reason.
    m_failingChecker = nullptr;
    for (const auto &checker : m_checkers) {
        if (!checker->check()) {
            m_failingChecker = checker.get();
            return false;
        }
    }
    return true;
}

bool Action::isChecked() const
{
    return false;
}

QString Action::text() const
{
    return m_text;
}

QString Action::description() const
{
    return m_description;
}

QKeySequence Action::defaultShortcut() const
{
    return m_ownShortcutKept ? m_ownShortcut : shortcut();
}

QString Action::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled || !m_failingChecker)
        return QString();
    return m_failingChecker->reason(false);
}

QIcon Action::icon() const
{
    return QAction::icon();
}

void Action::onMenuAboutToShow() { }

void Action::onMenuAboutToHide() { }

void Action::timerEvent(QTimerEvent *event)
{
    QAction::timerEvent(event);
    if (event->timerId() != m_startupTimerId || m_initialized)
        return;
    // The timer would repeat, and an initialize() that processes events could enter here again, so
    // it is stopped before the set-up runs.
    killTimer(m_startupTimerId);
    m_startupTimerId = 0;
    initialize();
    m_initialized = true;
    emit initialized();
}

} // namespace Zv::Base::App

#include "moc_action.cpp"
