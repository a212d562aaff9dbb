#pragma once

#include <QString>

#include <set>

namespace Zv::Base::App {

// The program-wide record of default shortcut texts, filled by static initialisers before the
// program starts. Texts are kept in lower case.
struct ShortcutRegistry
{
    std::set<QString> defaults;
    std::set<QString> duplicated; // texts entered more than once
    std::set<QString> fixed; // texts the user may not reassign
};

ShortcutRegistry &shortcutRegistry();

// Enters text into the registry (and into the fixed set when fixed) and hands it back
// unchanged, so a static default shortcut can be written as
// `const QString text = registerShortcut("Ctrl+F4", false);`.
QString registerShortcut(const QString &text, bool fixed);

} // namespace Zv::Base::App
