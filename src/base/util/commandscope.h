#pragma once

#include <QString>

namespace Zv::Base::Util {

// The user command that runs while an object of this class lives: error boxes shown meanwhile
// name it in the log. Scopes nest; the innermost names the command. A report that arrives after
// its command returned (the end of an export) opens a scope of its own. GUI thread only.
class CommandScope
{
public:
    explicit CommandScope(const QString &command);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

    // The innermost running command; empty outside every scope.
    static QString current();

private:
    QString m_previous;
};

// Logs an error the user is shown in a box, so that it leaves a trace:
// "ERROR: <command>: <title>: <text> (<details>)", on one line, without the parts that are
// empty and without details that only repeat the text. <command> is CommandScope::current().
void logErrorBox(const QString &title, const QString &text, const QString &details = QString());

} // namespace Zv::Base::Util
