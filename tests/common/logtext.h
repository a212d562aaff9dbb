#pragma once

#include "base/util/log.h"

#include <QFile>
#include <QString>

namespace TestCommon {

// What the application log holds so far: its file, or the lines kept while no file is open.
inline QString appLogText()
{
    Zv::Base::Util::Log &log = Zv::Base::Util::appLog();
    if (log.isEnabled()) {
        QFile file(log.filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QByteArray lines;
    for (const QByteArray &line : log.pendingLines())
        lines += line + '\n';
    return QString::fromUtf8(lines);
}

} // namespace TestCommon
