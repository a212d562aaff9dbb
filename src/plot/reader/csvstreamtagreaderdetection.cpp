#include "plot/reader/csvstreamtagreader.h"

#include <QElapsedTimer>

#include <string>

namespace Zv::Plot {

// ---------------------------------------------------------------------------------------------
// Separator detection

bool CSVStreamTagReader::autoDetect(qint32 budgetMs)
{
    setInhibitAllErrors(true);
    QElapsedTimer budget;
    budget.start();
    skipByteOrderMark();

    std::string separators = ",; \t";
    std::string decimals = ".,";
    const auto contains = [](const std::string &set, unsigned char c) {
        return set.find(char(c)) != std::string::npos;
    };
    const auto remove = [](std::string &set, unsigned char c) {
        const auto pos = set.find(char(c));
        if (pos != std::string::npos)
            set.erase(pos, 1);
    };
    unsigned char firstDecimal = 0xFF;
    unsigned char lastSeparator = static_cast<unsigned char>(m_columnSeparator);
    unsigned char lastDecimal = static_cast<unsigned char>(m_decimalPoint);
    unsigned char headerSeparator = 0;
    bool headerSeparatorFound = false;
    bool previousNumber = true;
    const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    const auto isDigit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    // Whether a blank may separate fields as far as the header lines tell: they named no
    // separator, or this one.
    const auto headerAllowsBlank = [&](unsigned char blank) {
        return !headerSeparatorFound || blank == headerSeparator;
    };
    // Skips an exponent (e or E, an optional sign, digits) when one follows; true when it did.
    const auto skipExponent = [&]() {
        if (current() != 'e' && current() != 'E')
            return false;
        step();
        if (current() == '+' || current() == '-')
            step();
        while (currentIsDigit())
            step();
        return true;
    };
    // Skips blanks; the first of them, or 0 when there was none.
    const auto skipBlanks = [&]() -> unsigned char {
        unsigned char first = 0;
        while (isBlank(current())) {
            if (first == 0)
                first = current();
            step();
        }
        return first;
    };
    // A field in double quotes is read as its content: its closing quote separates nothing.
    const auto skipClosingQuote = [&]() {
        if (current() == '"')
            step();
    };
    const auto expired = [&]() {
        refreshAbortIfDue();
        return abortPending() || budget.elapsed() >= budgetMs;
    };

    // A field that holds no number ("nan", "-inf", text or nothing), reached after a number
    // and its separator: it says nothing about the characters, so it is skipped up to the next
    // separator candidate, and the number after it still narrows.
    const auto skipTextField = [&]() {
        int n = 0;
        while (!atLineEnd() && !contains(separators, current())) {
            step();
            if ((++n & 0xFF) == 0 && expired())
                return;
        }
        if (!atLineEnd())
            step();
    };

    enum class Token { Failed, Number, Text };
    // One number token; narrowing only while the previous token was a number.
    const auto analyse = [&]() -> Token {
        const bool narrowing = previousNumber;
        const bool signedToken = current() == '+' || current() == '-';
        if (signedToken)
            step();
        // "-nan" or "+inf" after a separator is a field without a number.
        if (signedToken && narrowing && !currentIsDigit() && !atLineEnd())
            return Token::Text;
        quint64 value = 0;
        if (!readUnsigned(value))
            return Token::Failed;
        const unsigned char b = current();
        if (!contains(decimals, b) || atEnd()) {
            skipExponent();
            skipClosingQuote();
            const unsigned char firstBlank = skipBlanks();
            const bool blanks = firstBlank != 0;
            const unsigned char ch = current();
            if (!atEnd() && contains(separators, ch)) {
                step();
                if (narrowing) {
                    separators = std::string(1, char(ch));
                    remove(decimals, ch);
                }
                lastSeparator = ch;
                return Token::Number;
            }
            // Blanks before the next field: the first blank separates the fields when it is a
            // candidate and either this token began a field or the header did not name another
            // separator (after a failed token, a date and time may have a blank between them).
            if (blanks && !atLineEnd() && contains(separators, firstBlank)
                && (narrowing || headerAllowsBlank(firstBlank))) {
                if (narrowing) {
                    separators = std::string(1, char(firstBlank));
                    remove(decimals, firstBlank);
                }
                lastSeparator = firstBlank;
                return Token::Number;
            }
            return atLineEnd() ? Token::Number : Token::Failed;
        }
        step();
        if (narrowing && firstDecimal == 0xFF) {
            firstDecimal = b;
            if (separators.size() == 1 && static_cast<unsigned char>(separators[0]) != b)
                decimals = std::string(1, char(b));
        }
        const auto decide = [&](unsigned char sep) {
            if (!narrowing)
                return;
            separators = std::string(1, char(sep));
            if (b == sep)
                remove(decimals, sep);
            else
                decimals = std::string(1, char(b));
        };
        if (currentIsDigit()) {
            readUnsigned(value);
            // "1000,1e-3" under a comma-separated header is two fields, not 1000.1e-3.
            if (skipExponent() && narrowing && !(headerSeparatorFound && b == headerSeparator))
                decimals = std::string(1, char(b));
            skipClosingQuote();
            const unsigned char firstBlank = skipBlanks();
            const bool blanks = firstBlank != 0;
            const unsigned char ch = current();
            if (!atEnd() && contains(separators, ch)) {
                step();
                decide(ch);
                lastSeparator = ch;
            } else if (blanks && !atLineEnd() && contains(separators, firstBlank)
                       && (narrowing || headerAllowsBlank(firstBlank))) {
                decide(firstBlank);
                lastSeparator = firstBlank;
            } else if (!atLineEnd()) {
                return Token::Failed;
            }
        } else {
            while (isBlank(current()))
                step();
            if (!currentIsDigit() || !contains(separators, b))
                return Token::Failed;
            if (narrowing)
                separators = std::string(1, char(b));
        }
        // A fraction inside a date or a time (the milliseconds) says nothing about the
        // decimal point of the values.
        if (narrowing && contains(decimals, b))
            lastDecimal = b;
        return Token::Number;
    };

    // The length of an ISO date-time at the position (0: none).
    const auto leadingDateTimeLength = [&]() -> qint64 {
        char text[40];
        return isoDateTimeLength(text, peekInput(text, qint64(sizeof text)));
    };

    // Whether the position is at the start of a line: text there is a header line, text after a
    // number is a field.
    bool lineStart = true;
    while (!expired() && !atEnd()) {
        while (isBlank(current()))
            step();
        if (current() == '"') {
            // A quoted number or date-time is read as one without its quotes.
            char quoted[2];
            if (peekInput(quoted, 2) == 2
                && (isDigit(static_cast<unsigned char>(quoted[1])) || quoted[1] == '+'
                    || quoted[1] == '-'))
                step();
        }
        const unsigned char c = current();
        if (c == '\n' || atEnd()) {
            if (!atEnd())
                step();
            lineStart = true;
        } else if (!lineStart && previousNumber && !isDigit(c) && c != '+' && c != '-') {
            skipTextField();
        } else if (!isDigit(c) && c != '+' && c != '-') {
            int counts[3] = {0, 0, 0};
            int maximum = 0;
            unsigned char leader = ',';
            int n = 0;
            bool stop = false;
            // Separators inside double quotes belong to a name.
            bool quoted = false;
            while (!atLineEnd()) {
                const unsigned char b = current();
                quoted = quoted != (b == '"');
                const int i = quoted ? -1 : b == ',' ? 0 : b == ';' ? 1 : b == '\t' ? 2 : -1;
                if (i >= 0 && ++counts[i] > maximum) {
                    maximum = counts[i];
                    leader = b;
                }
                step();
                if ((++n & 0xFF) == 0 && expired()) {
                    stop = true;
                    break;
                }
            }
            if (maximum > 0) {
                headerSeparator = leader;
                headerSeparatorFound = true;
            }
            if (stop)
                break;
        } else if (const qint64 dateTime = leadingDateTimeLength(); dateTime > 0) {
            // A date-time such as 2024-05-06 08:00:00.5 is one field: its dashes, blank and
            // colons separate nothing, and its fraction says nothing about the decimal point.
            lineStart = false;
            for (qint64 i = 0; i < dateTime; ++i)
                step();
            skipClosingQuote();
            const unsigned char firstBlank = skipBlanks();
            unsigned char separator = 0;
            if (!atEnd() && contains(separators, current())) {
                separator = current();
                step();
            } else if (firstBlank != 0 && !atLineEnd() && contains(separators, firstBlank)
                       && (previousNumber || headerAllowsBlank(firstBlank))) {
                separator = firstBlank;
            }
            if (separator != 0) {
                if (previousNumber) {
                    separators = std::string(1, char(separator));
                    remove(decimals, separator);
                }
                lastSeparator = separator;
            }
            previousNumber = true;
        } else {
            lineStart = false;
            const Token token = analyse();
            if (token == Token::Text) {
                skipTextField();
            } else if (token == Token::Number) {
                previousNumber = true;
            } else {
                previousNumber = false;
                int n = 0;
                while (!atEnd() && !currentIsDigit()) {
                    step();
                    if ((++n & 0xFF) == 0 && expired())
                        break;
                }
            }
        }
        if (decimals.size() == 1)
            remove(separators, static_cast<unsigned char>(decimals[0]));
        if (separators.size() == 1)
            remove(decimals, static_cast<unsigned char>(separators[0]));
        if (separators.size() == 1 && decimals.size() == 1)
            break;
    }

    if (!(separators.size() == 1 && decimals.size() == 1)) {
        // What the data left open never contradicts the header: its separator wins while the
        // data still allows it.
        if (separators.size() == 1)
            ;
        else if (headerSeparatorFound && contains(separators, headerSeparator))
            separators = std::string(1, char(headerSeparator));
        else if (decimals == ",")
            separators = ";";
        else
            separators = std::string(1, char(lastSeparator));
        const unsigned char sep = static_cast<unsigned char>(separators[0]);
        if (sep == ';')
            decimals = std::string(1, lastDecimal == ';' ? ',' : char(lastDecimal));
        else if (sep == lastDecimal)
            decimals = ".";
        else
            decimals = std::string(1, char(lastDecimal));
    }
    const char columnSeparator = separators[0];
    setSeparators(columnSeparator, headerSeparatorFound ? char(headerSeparator) : columnSeparator,
                  decimals[0]);
    return true;
}

} // namespace Zv::Plot
