#pragma once

#include "base/util/instance.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

namespace Zv::Base::App {
class ShortcutHolder;
}

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;
class ProjectNodeShortcuts;

// Gives commands the user's key sequences and keeps them in the project: every command that
// carries a user sequence other than the one it started with has a "shortcut" element in the
// "shortcuts" group (32), keyed by the command's identifier, holding its text without mnemonic
// marks and the sequence in Qt's portable text form. The manager remembers the sequence each
// changed command had before its first change, so the user can go back to it and a reset can
// undo every change.
//
// Commands are not owned; each must outlive the manager or never be given to it. Without a
// model or a "shortcuts" group the commands still change, only nothing is written.
// GUI thread only.
class ShortcutManager : public QObject, public Base::Util::InstanceOf<ShortcutManager>
{
    Q_OBJECT

public:
    using Holder = Base::App::ShortcutHolder;
    // Finds the command with a numeric identifier; null when there is none.
    using HolderLookup = std::function<Holder *(quint32 id)>;

    // What became of a stored "shortcut" element.
    enum class ElementResult {
        Applied, // the command has the stored sequence; the element is marked applied
        UnknownHolder, // no command has the element's identifier; the element is left alone
        Refused // unreadable or fixed sequence; the element is kept and marked failed
    };

    explicit ShortcutManager(ProjectModel *model, QObject *parent = nullptr);
    ~ShortcutManager() override;

    // Gives the command a user key sequence; an empty one returns it to its default.
    void setShortcut(Holder *holder, const QKeySequence &sequence);
    // The sequence the command had before its first change; its present one while unchanged.
    QKeySequence initialShortcut(const Holder *holder) const;
    // Whether the command carries a user sequence that differs from its initial one.
    bool hasInitialShortcut(const Holder *holder) const;
    // Drops every user sequence given through the manager and, with removeNodes, the
    // commands' elements; afterwards no command counts as changed.
    void clearUserShortcuts(bool removeNodes);

    // Applies one "shortcut" element of a loaded project to the command its identifier names.
    // Refuses a sequence Qt cannot read, a fixed sequence for a command that does not start
    // with it, and any change of a command whose initial sequence is fixed.
    ElementResult applyShortcutElement(ProjectNode &element, const HolderLookup &lookup);

private:
    ProjectNodeShortcuts *shortcutsNode() const;
    void writeElement(const Holder &holder, const QKeySequence &sequence);
    void removeElement(const Holder &holder);

    QPointer<ProjectModel> m_model;
    std::map<Holder *, QKeySequence, std::less<>> m_initialShortcuts;
};

} // namespace Zv::Plot
