/*
 * Reads the embedded version texts into a record, splits the version text into its parts, and
 * defines the exception that carries a rejected version. readFromResources relies on
 * parseVersionText for the four parts and adds the commit hash and the full text itself.
 */
#include "base/app/versioninfo.h"

#include "base/util/exception.h"
#include "base/util/fileutils.h"

namespace Zv::Base::App {

bool VersionInfo::readFromResources()
{
    const QString commitText = Util::readTextFile(QStringLiteral(":/version/commit_hash.txt"));
    const QString versionText = Util::readTextFile(QStringLiteral(":/version/version.txt"));
    if (!parseVersionText(versionText, *this))
        return false;
    commitHash = commitText.trimmed();
    fullText = versionText.trimmed();
    // A blank commit text gives false here although the parsed parts are already stored, so a
    // false result does not mean an untouched record.
    return !major.isEmpty() && !minor.isEmpty() && !patch.isEmpty() && !build.isEmpty()
            && !commitHash.isEmpty() && !fullText.isEmpty();
}

QString VersionInfo::versionNumber() const
{
    if (major.isEmpty() || minor.isEmpty() || patch.isEmpty())
        return QStringLiteral("?.?.?");
    return QStringLiteral("%1.%2.%3").arg(major, minor, patch);
}

bool VersionInfo::parseVersionText(const QString &text, VersionInfo &record)
{
    if (text.isEmpty() || !text.startsWith(QLatin1Char('v')))
        return false;
    // For "v1.4-27-gabc123" the dot is at 2, the dashes at 4 and 7 and the g at 8, which gives
    // major 1, minor 4, patch 27 and build abc123.
    const int dot = text.indexOf(QLatin1Char('.'));
    const int firstDash = text.indexOf(QLatin1Char('-'));
    if (dot < 0 || firstDash < 0 || !(0 < dot && dot < firstDash))
        return false;
    const int secondDash = text.indexOf(QLatin1Char('-'), firstDash + 1);
    if (secondDash < 0)
        return false;
    const int g = text.indexOf(QLatin1Char('g'), secondDash + 1);
    if (g < 0)
        return false;

    const QString majorText = text.mid(1, dot - 1).trimmed();
    const QString minorText = text.mid(dot + 1, firstDash - dot - 1).trimmed();
    const QString patchText = text.mid(firstDash + 1, secondDash - firstDash - 1).trimmed();
    const QString buildText = text.mid(g + 1).trimmed();
    if (majorText.isEmpty() || minorText.isEmpty() || patchText.isEmpty() || buildText.isEmpty())
        return false;
    // Stored only after every part has passed, so a failed parse changes nothing.
    record.major = majorText;
    record.minor = minorText;
    record.patch = patchText;
    record.build = buildText;
    return true;
}

} // namespace Zv::Base::App

namespace Zv::Base::Util {

// The version is held through a shared pointer, so copies of the exception share one record.
InvalidVersionException::InvalidVersionException(const App::VersionInfo &version)
    : Exception("Invalid version")
    , m_version(std::make_shared<const App::VersionInfo>(version))
{ }

const App::VersionInfo &InvalidVersionException::version() const
{
    return *m_version;
}

} // namespace Zv::Base::Util
