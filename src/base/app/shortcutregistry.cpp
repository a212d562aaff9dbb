#include "base/app/shortcutregistry.h"

namespace Zv::Base::App {

ShortcutRegistry &shortcutRegistry()
{
    static ShortcutRegistry registry;
    return registry;
}

QString registerShortcut(const QString &text, bool fixed)
{
    ShortcutRegistry &registry = shortcutRegistry();
    const QString key = text.toLower();
    if (!registry.defaults.insert(key).second)
        registry.duplicated.insert(key);
    if (fixed)
        registry.fixed.insert(key);
    return text;
}

} // namespace Zv::Base::App
