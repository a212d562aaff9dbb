#include "base/util/commandscope.h"

#include "base/util/log.h"

#include <QRegularExpression>
#include <QStringList>

namespace Zv::Base::Util {

namespace {

QString &currentCommandName()
{
    static QString name;
    return name;
}

// A log line is one line: the lines of a box's text are joined by the separator.
QString oneLine(const QString &text, const QString &separator)
{
    QStringList lines;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines.join(separator);
}

} // namespace

CommandScope::CommandScope(const QString &command)
    : m_previous(currentCommandName())
{
    currentCommandName() = command;
}

CommandScope::~CommandScope()
{
    currentCommandName() = m_previous;
}

QString CommandScope::current()
{
    return currentCommandName();
}

void logErrorBox(const QString &title, const QString &text, const QString &details)
{
    QStringList parts;
    for (const QString &part : {CommandScope::current(), title, text}) {
        const QString line = oneLine(part, QStringLiteral(" "));
        if (!line.isEmpty())
            parts << line;
    }
    QString entry = QStringLiteral("ERROR: ") + parts.join(QStringLiteral(": "));
    // Details that only repeat the text (a single error shown as both) are left out.
    const QString more = oneLine(details, QStringLiteral("; "));
    if (!more.isEmpty() && !entry.contains(oneLine(details, QStringLiteral(" "))))
        entry += QStringLiteral(" (%1)").arg(more);
    appLog().writeLogLine(entry);
}

} // namespace Zv::Base::Util
