#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace Zv::Base::App {

// One entry of a recent-files list: an absolute file path and the time it was last used.
struct RecentFileInfo
{
    QString path;
    QDateTime time;
};

} // namespace Zv::Base::App

Q_DECLARE_METATYPE(Zv::Base::App::RecentFileInfo)
