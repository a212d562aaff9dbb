#pragma once

#include "plot/project/settingsfileerror.h"

#include <QRegularExpression>

namespace Zv::Plot {

// The settings file exists but could not be read (not XML, syntax errors, not readable).
class ParseSettingsFileError : public SettingsFileError
{
public:
    ParseSettingsFileError(const QString &fileName, const std::list<QString> &errors)
        : SettingsFileError("Open SettingsFile Error", fileName, errors)
    { }

    // When the file is well-formed but a value does not fit its node's type (a character
    // above U+00FF for a one-byte character, text for a number), the sentence that names
    // the node and the value; empty for a syntax error.
    QString invalidValueText() const
    {
        static const QRegularExpression pattern(QStringLiteral(
                "Line: (\\d+), Col: \\d+: (.+): Failed to convert string '(.*)' to value "
                "of type '(.+)'$"));
        for (const QString &error : errors()) {
            const QRegularExpressionMatch match = pattern.match(error);
            if (match.hasMatch())
                return QStringLiteral("Line %1: the value '%2' of '%3' is not a valid '%4'.")
                        .arg(match.captured(1), match.captured(3), match.captured(2),
                             match.captured(4));
        }
        return QString();
    }
};

} // namespace Zv::Plot
