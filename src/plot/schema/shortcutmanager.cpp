/*
 * Changes the key sequences of shortcut holders and mirrors each deviation from the initial
 * sequence in the shortcuts list of the project tree. The shared state is m_initialShortcuts: it
 * keeps, for a changed holder, the sequence from before the first change, and a missing entry
 * means that the present sequence is the initial one. Stored elements enter through
 * applyShortcutElement, which checks them before it hands over to setShortcut. Without a model or
 * a shortcuts node the holders still change and only the mirroring is dropped.
 */
#include "plot/schema/shortcutmanager.h"

#include "base/app/shortcutholder.h"
#include "base/app/shortcutregistry.h"
#include "base/util/log.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Types::ProjectNodeApplyState;

namespace {

// Portable text does not depend on the user's language or platform, and readKeySequence parses the
// same format.
QString portableText(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::PortableText);
}

// The empty sequence is not fixed, so an action that starts without a shortcut can be given one.
bool isFixed(const QKeySequence &sequence)
{
    return !sequence.isEmpty() && Base::App::isFixedShortcut(portableText(sequence));
}

// Reads a stored key sequence. Qt turns text it does not understand into an unknown key
// rather than into nothing, so such a key makes the text unreadable; blank text is the empty
// sequence.
bool readKeySequence(const QString &text, QKeySequence &sequence)
{
    if (text.trimmed().isEmpty()) {
        sequence = QKeySequence();
        return true;
    }
    const QKeySequence read = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (read.isEmpty())
        return false;
    // One unknown key spoils the whole sequence, even if its other chords are readable. The
    // modifiers are masked off first, since Ctrl with an unknown key would not compare equal to
    // Key_unknown.
    for (int i = 0; i < read.count(); ++i) {
        if ((read[static_cast<uint>(i)] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            return false;
    }
    sequence = read;
    return true;
}

void setChildValue(ProjectNode &element, Types::ProjectNodeID id, const QString &value)
{
    if (ProjectNode *child = element.findNode(id, false))
        child->setValue(QVariant(value));
}

} // namespace

// The model is kept as a plain pointer, is not deleted here and may be null.
ShortcutManager::ShortcutManager(ProjectModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{ }

ShortcutManager::~ShortcutManager() = default;

// Example: a holder starts with Ctrl+P. Setting Ctrl+Q records Ctrl+P as initial and writes an
// element. Setting Ctrl+R next rewrites the element, while the record stays Ctrl+P. Setting Ctrl+P
// again drops both the record and the element, so the tree lists deviations only.
void ShortcutManager::setShortcut(Holder *holder, const QKeySequence &sequence)
{
    if (!holder)
        return;
    const QKeySequence present = holder->presentShortcut();
    if (sequence == present)
        return;
    const QKeySequence initial = initialShortcut(holder);
    if (sequence != initial) {
        m_initialShortcuts.emplace(holder, present); // keeps an entry that exists
        writeElement(*holder, sequence);
    } else {
        m_initialShortcuts.erase(holder);
        removeElement(*holder);
    }
    if (sequence != holder->userKeySequence())
        holder->setUserKeySequence(sequence);
}

QKeySequence ShortcutManager::initialShortcut(const Holder *holder) const
{
    if (!holder)
        return QKeySequence();
    const auto it = m_initialShortcuts.find(holder);
    return it != m_initialShortcuts.end() ? it->second : holder->presentShortcut();
}

bool ShortcutManager::hasInitialShortcut(const Holder *holder) const
{
    return m_initialShortcuts.find(holder) != m_initialShortcuts.end();
}

void ShortcutManager::clearUserShortcuts(bool removeNodes)
{
    // The map is emptied before the holders are touched, so the loop runs over a local copy and
    // initialShortcut no longer reports the old entries meanwhile.
    const auto changed = std::move(m_initialShortcuts);
    m_initialShortcuts.clear();
    for (const auto &entry : changed) {
        Holder *holder = entry.first;
        if (!holder->userKeySequence().isEmpty())
            holder->setUserKeySequence(QKeySequence());
        if (removeNodes)
            removeElement(*holder);
    }
}

ShortcutManager::ElementResult ShortcutManager::applyShortcutElement(ProjectNode &element,
                                                                     const HolderLookup &lookup)
{
    auto *entry = dynamic_cast<ProjectNodeDynamicGroupElement *>(&element);
    if (!entry || !lookup)
        return ElementResult::UnknownHolder;
    // The uid must be the decimal holder id that writeElement stores, such as "42". Text that is
    // no number, or an id the lookup does not know, ends as UnknownHolder with no log line and no
    // change of the apply state.
    bool isNumber = false;
    const quint32 id = entry->uniqueId().toUInt(&isNumber, 10);
    Holder *holder = isNumber ? lookup(id) : nullptr;
    if (!holder)
        return ElementResult::UnknownHolder;

    const ProjectNode *textNode = element.findNode(Ids::ShortcutKeySequence, false);
    const QString text = textNode ? textNode->value().toString() : QString();
    QKeySequence sequence;
    QString refusal;
    if (!readKeySequence(text, sequence)) {
        refusal = QStringLiteral("unreadable key sequence");
    } else {
        const QKeySequence initial = initialShortcut(holder);
        // The empty sequence and the initial one skip the fixed checks. Otherwise the action's own
        // sequence is tested first, so its message wins when both are fixed.
        if (!sequence.isEmpty() && sequence != initial) {
            if (isFixed(initial))
                refusal = QStringLiteral("the action's key sequence %1 is fixed")
                                  .arg(portableText(initial));
            else if (isFixed(sequence))
                refusal = QStringLiteral("the key sequence is fixed");
        }
    }
    // A refusal leaves the holder as it was and keeps the element in the tree, marked as failed.
    if (!refusal.isEmpty()) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Shortcut \"%1\" of action %2 not applied: %3")
                        .arg(text)
                        .arg(id)
                        .arg(refusal));
        element.setApplyState(ProjectNodeApplyState::FailedToApply);
        return ElementResult::Refused;
    }
    setShortcut(holder, sequence);
    element.setApplyState(ProjectNodeApplyState::Applied);
    return ElementResult::Applied;
}

ProjectNodeShortcuts *ShortcutManager::shortcutsNode() const
{
    if (!m_model || !m_model->rootNode())
        return nullptr;
    return dynamic_cast<ProjectNodeShortcuts *>(
            m_model->rootNode()->findNode(Ids::Shortcuts, true));
}

void ShortcutManager::writeElement(const Holder &holder, const QKeySequence &sequence)
{
    ProjectNodeShortcuts *shortcuts = shortcutsNode();
    if (!shortcuts)
        return;
    const QString uid = QString::number(holder.holderId());
    const QString name = holder.holderText().remove(QLatin1Char('&'));
    const QString text = portableText(sequence);
    // An existing element is updated in place, so a holder does not gain a second entry under the
    // same uid.
    if (ProjectNodeDynamicGroupElement *element = shortcuts->elementByUid(uid)) {
        setChildValue(*element, Ids::ShortcutActionName, name);
        setChildValue(*element, Ids::ShortcutKeySequence, text);
        return;
    }
    shortcuts->addChild(shortcuts->makeElement(uid, name, text, ProjectNodeApplyState::Applied));
}

void ShortcutManager::removeElement(const Holder &holder)
{
    if (ProjectNodeShortcuts *shortcuts = shortcutsNode())
        shortcuts->takeElementByUid(QString::number(holder.holderId()));
}

} // namespace Zv::Plot

#include "moc_shortcutmanager.cpp"
