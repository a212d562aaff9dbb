#pragma once

#include <QKeySequence>
#include <QString>

namespace Zv::Base::App {

// A command whose key sequence the user may replace, as the shortcut manager sees it: its
// identifier and text, the key sequence it answers to now, and the user's own sequence, which
// the command keeps and turns into its present one. GUI thread only.
class ShortcutHolder
{
public:
    virtual ~ShortcutHolder() = default;

    // The command's program-wide numeric identifier.
    virtual int holderId() const = 0;
    // The text the command shows, mnemonic marks included.
    virtual QString holderText() const = 0;
    // The key sequence the command answers to now.
    virtual QKeySequence presentShortcut() const = 0;
    // The user's own key sequence; empty while the default applies.
    virtual QKeySequence userKeySequence() const = 0;
    // Stores the user's key sequence and refreshes the present one: a non-empty sequence
    // replaces the default, an empty one lets the default apply at once (a command without a
    // default then answers to no key).
    virtual void setUserKeySequence(const QKeySequence &sequence) = 0;

protected:
    ShortcutHolder() = default;
    ShortcutHolder(const ShortcutHolder &) = default;
    ShortcutHolder &operator=(const ShortcutHolder &) = default;
};

} // namespace Zv::Base::App
