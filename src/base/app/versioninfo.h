#pragma once

#include <QString>

namespace Zv::Base::App {

// The program's version as embedded at build time: the version text
// "v<major>.<minor>-<patch>-g<build>" and the commit identifier.
class VersionInfo
{
public:
    QString major;
    QString minor;
    QString patch;
    QString build;
    QString commitHash;
    QString fullText;

    // Fills the record from ":/version/version.txt" and
    // ":/version/commit_hash.txt". True only when every field is non-empty.
    bool readFromResources();

    // "%1.%2.%3" of major, minor and patch; "?.?.?" while any is empty.
    QString versionNumber() const;

    // Splits a version text into major, minor, patch and build of record;
    // leaves record unchanged and returns false when the text does not parse.
    static bool parseVersionText(const QString &text, VersionInfo &record);
};

} // namespace Zv::Base::App
