/*
 * Makes a copy of a text data file with its header lines rewritten into one uniform syntax. The
 * copy is built line by line: each line is trimmed, passed through unchanged if it is empty or
 * starts like a number, and otherwise cut into fields at the separator strings. A field loses its
 * surrounding output separator, is split into name and description, and both are escaped, quoted
 * where necessary and joined again. The input is only read; the result goes to a separate output
 * that is committed after the last line, so an early failure returns before the commit.
 */
#include "plot/reader/headernormalization.h"

#include "base/platform/replacementfile.h"
#include "base/util/fileutils.h"
#include "base/util/formatting.h"
#include "base/util/log.h"

#include <QFile>

#include <cctype>
#include <cerrno>
#include <exception>
#include <fstream>

namespace Zv::Plot {

namespace {

// The cast matters for bytes above 127, as in UTF-8 text: where char is signed they are negative,
// and std::isspace is undefined for such values other than EOF.
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Removes at most one pair of each kind, single quotes first: '"a"' loses both pairs, while "'a'"
// keeps its single quotes. The size check keeps a lone quote character from counting as its own
// partner.
void unquote(std::string &text)
{
    for (const char quote : {'\'', '"'}) {
        if (text.size() >= 2 && text.front() == quote && text.back() == quote)
            text = text.substr(1, text.size() - 2);
    }
}

std::string escaped(const std::string &text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes = Base::Util::escapeQuotes(bytes, 2);
    bytes = Base::Util::escapeQuotes(bytes, 1);
    return bytes.toStdString();
}

// Looks at the first character only, so the caller has to trim leading white space beforehand.
bool isDataLine(const std::string &line)
{
    if (line.empty())
        return false;
    const char c = line.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

} // namespace

// With the separators # and ##, the line "a ## t # x" gives "## t " and "# x"; the leading "a " is
// dropped.
std::vector<std::string> splitAtSeparators(const std::string &line,
                                           const SeparatorStrings &separators)
{
    std::vector<std::string> fields;
    size_t search = 0;
    bool open = false;
    size_t fieldStart = 0;
    for (;;) {
        size_t best = std::string::npos;
        size_t bestLength = 0;
        for (const std::string &separator : separators) {
            // An empty string would be found at the search position with length 0, and the loop
            // would never advance.
            if (separator.empty())
                continue;
            const size_t pos = line.find(separator, search);
            // Ascending order: a later separator string at the same position wins.
            if (pos != std::string::npos && (best == std::string::npos || pos <= best)) {
                // Of two strings matching at one position, the shorter is a prefix of the longer
                // and sorts before it, so the longest match is kept.
                best = pos;
                bestLength = separator.size();
            }
        }
        if (best == std::string::npos)
            break;
        if (open)
            fields.push_back(line.substr(fieldStart, best - fieldStart));
        open = true;
        fieldStart = best;
        // Searching resumes behind the whole separator, so that no part of it opens another field.
        search = best + bestLength;
    }
    if (open)
        fields.push_back(line.substr(fieldStart));
    return fields;
}

std::pair<std::string, std::string> splitNameAndDescription(const std::string &field)
{
    const std::string text = trimmed(field);
    size_t space = 0;
    while (space < text.size() && !isSpace(text[space]))
        ++space;
    std::string name = trimmed(text.substr(0, space));
    std::string description = space < text.size() ? trimmed(text.substr(space)) : std::string();
    unquote(name);
    unquote(description);
    return {name, description};
}

// With # as both separator and output separator, "# t time # x pos" becomes "t time#x pos". A line
// without any separator string has no fields and becomes empty.
bool normalizeHeaderLine(std::string &line, const SeparatorStrings &separators,
                         const std::string &outputSeparator)
{
    const std::vector<std::string> fields = splitAtSeparators(line, separators);
    std::string result;
    bool first = true;
    for (std::string field : fields) {
        // The empty case is excluded here and below because an empty string is found in every
        // text, which would put quotes around each name and description.
        if (!outputSeparator.empty()) {
            size_t start = 0;
            while (start < field.size() && isSpace(field[start]))
                ++start;
            if (field.compare(start, outputSeparator.size(), outputSeparator) == 0)
                field.erase(0, start + outputSeparator.size());
            // A trailing output separator is cut only if nothing but white space follows it; one
            // inside the text stays and leads to quoting below.
            const size_t last = field.rfind(outputSeparator);
            if (last != std::string::npos) {
                size_t after = last + outputSeparator.size();
                while (after < field.size() && isSpace(field[after]))
                    ++after;
                if (after == field.size())
                    field.erase(last);
            }
        }
        auto [name, description] = splitNameAndDescription(field);
        name = escaped(name);
        description = escaped(description);
        bool quoted = false;
        // Quotes are added after escaping, so they stay unescaped themselves. With a comma as
        // output separator, name x and description a,b give "x 'a,b'", including the outer double
        // quotes.
        if (!outputSeparator.empty() && name.find(outputSeparator) != std::string::npos) {
            name = '\'' + name + '\'';
            quoted = true;
        }
        if (!outputSeparator.empty() && description.find(outputSeparator) != std::string::npos) {
            description = '\'' + description + '\'';
            quoted = true;
        }
        std::string entry = name + ' ' + description;
        if (quoted)
            entry = '"' + entry + '"';
        if (!first)
            result += outputSeparator;
        result += entry;
        first = false;
    }
    const bool changed = result != line;
    line = result;
    return changed;
}

bool normalizeFileHeader(const QByteArray &inputPath, const SeparatorStrings &separators,
                         const std::string &outputSeparator, QString *failure)
{
    // Decoded outside the try block because the exception handler names the file too.
    const QString decodedInput = QFile::decodeName(inputPath);
    const auto fail = [failure](const QString &logLine, const QString &reason) {
        Base::Util::appLog().writeLogLine(QStringLiteral("ERROR: %1: %2").arg(logLine, reason));
        if (failure)
            *failure = reason;
        return false;
    };
    try {
        std::ifstream input(inputPath.toStdString(), std::ios::in | std::ios::binary);
        if (!input.is_open())
            return fail(QStringLiteral("Cannot read %1").arg(decodedInput),
                        Base::Platform::systemErrorText(errno));
        const QString outputPath = QFile::decodeName(
                Base::Util::uniqueFileName(decodedInput, QStringLiteral("-hdr-normalized")));
        Base::Platform::ReplacementFile output(outputPath);
        if (!output.open())
            return fail(QStringLiteral("Cannot write %1").arg(outputPath), output.errorString());
        std::string line;
        while (std::getline(input, line)) {
            // The file is read in binary mode, so a carriage return before the line feed is still
            // there and goes with the trimming.
            line = trimmed(line);
            if (!line.empty() && !isDataLine(line))
                normalizeHeaderLine(line, separators, outputSeparator);
            // The last line gets a line feed even if the input had none.
            line += '\n';
            if (output.file().write(line.data(), qint64(line.size())) != qint64(line.size()))
                return fail(QStringLiteral("Cannot write %1").arg(outputPath),
                            output.errorString());
        }
        // The loop ends at the end of the file as well as on a read error; only bad() tells them
        // apart, and it must be checked before the commit.
        if (input.bad())
            return fail(QStringLiteral("Cannot read %1").arg(decodedInput),
                        Base::Platform::systemErrorText(errno));
        if (!output.commit())
            return fail(QStringLiteral("Cannot write %1").arg(outputPath), output.errorString());
        return true;
    } catch (const std::exception &e) {
        return fail(QStringLiteral("Normalizing %1 failed").arg(decodedInput),
                    QString::fromLocal8Bit(e.what()));
    }
}

} // namespace Zv::Plot
