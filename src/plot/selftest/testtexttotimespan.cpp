/*
 * Builds a table of duration texts with their expected parts and checks the parser against one
 * entry per call. prepare() must run first: it fills m_cases through the small case builders,
 * doubles the table with negated copies and sets m_currentIndex to the start. runCase() then
 * parses the current entry and keeps the result in it, so failureText() can show expected and
 * actual values without parsing again.
 */
#include "plot/selftest/testtexttotimespan.h"

#include <QStringList>

namespace Zv::Plot {

namespace {

using Case = TestTextToTimeSpan::Case;

// The parts are the normalized result, not the numbers in the text: "1000s" is passed with m = 16
// and s = 40.
Case validCase(const QString &text, qint64 d, qint64 h, qint64 m, qint64 s, qint64 ms)
{
    Case c;
    c.text = text;
    c.valid = true;
    c.days = d;
    c.hours = h;
    c.minutes = m;
    c.seconds = s;
    c.milliseconds = ms;
    return c;
}

// Keeps the defaults of Case, so a rejected text must also yield zero parts and no sign; runCase()
// compares those too.
Case invalidCase(const QString &text)
{
    Case c;
    c.text = text;
    return c;
}

// The nine unit sequences, each unit given as `n`, joined by `separator`.
void appendUnitSequences(std::vector<Case> &cases, int n, const QString &separator)
{
    const QString v = QString::number(n);
    const QStringList ascending{v + QLatin1String("ms"), v + QLatin1String("s"),
                                v + QLatin1String("m"), v + QLatin1String("h"),
                                v + QLatin1String("d")};
    // Descending from the largest unit given down to milliseconds.
    for (int units = 1; units <= 5; ++units) {
        QStringList parts;
        // Counts down because the list starts with the smallest unit: units = 3 with n = 12 and a
        // comma gives "12m,12s,12ms".
        for (int i = units - 1; i >= 0; --i)
            parts << ascending.at(i);
        const qint64 d = units >= 5 ? n : 0, h = units >= 4 ? n : 0, m = units >= 3 ? n : 0,
                     s = units >= 2 ? n : 0;
        cases.push_back(validCase(parts.join(separator), d, h, m, s, n));
    }
    // Ascending from milliseconds up to the largest unit given.
    for (int units = 2; units <= 5; ++units) {
        // One unit alone would repeat the descending text, so this loop starts at 2 and a call
        // adds 5 + 4 = 9 cases.
        QString text = ascending.mid(0, units).join(separator);
        // The one-space form with five units and the number 1 has ", " before the days.
        if (units == 5 && n == 1 && separator == QLatin1String(" "))
            text = ascending.mid(0, 4).join(separator) + QLatin1String(", ") + ascending.at(4);
        const qint64 d = units >= 5 ? n : 0, h = units >= 4 ? n : 0, m = units >= 3 ? n : 0;
        cases.push_back(validCase(text, d, h, m, n, n));
    }
}

} // namespace

bool TestTextToTimeSpan::prepare()
{
    m_cases.clear();
    const QStringList separators{QStringLiteral(","), QStringLiteral(" "), QString()};
    for (const int n : {1, 12}) {
        for (const QString &separator : separators)
            appendUnitSequences(m_cases, n, separator);
    }

    // Blanks around numbers and units.
    for (const char *text : {"1 ms", " 1 ms", " 1 ms ", "1  ms", "  1  ms  ", "  1  ms  "})
        m_cases.push_back(validCase(QString::fromLatin1(text), 0, 0, 0, 0, 1));
    for (const char *text : {"1s,1 ms", "1 s , 1 ms", " 1s,  1 ms "})
        m_cases.push_back(validCase(QString::fromLatin1(text), 0, 0, 0, 1, 1));
    // A unit without a number invalidates the whole text, even after a well-formed part.
    m_cases.push_back(invalidCase(QStringLiteral(" 1  s  ,  ms  ")));
    for (const char *text : {"1s  1  ms  ", "  1  s   ,  1  ms  "})
        m_cases.push_back(validCase(QString::fromLatin1(text), 0, 0, 0, 1, 1));

    // Malformed texts.
    for (const char *text : {"", "1", "1, 1ms,", "1s, 1ms,", "1ms, 1ms"})
        m_cases.push_back(invalidCase(QString::fromLatin1(text)));

    // Values beyond a unit's range carry into larger units.
    m_cases.push_back(validCase(QStringLiteral("1000ms"), 0, 0, 0, 1, 0));
    m_cases.push_back(validCase(QStringLiteral("1001ms"), 0, 0, 0, 1, 1));
    m_cases.push_back(validCase(QStringLiteral("1000s"), 0, 0, 16, 40, 0));
    m_cases.push_back(validCase(QStringLiteral("1000s 13ms"), 0, 0, 16, 40, 13));
    m_cases.push_back(validCase(QStringLiteral("1000m"), 0, 16, 40, 0, 0));
    // Carries add up: 1000m is 16h 40m and 1000s is 16m 40s, together 16h 56m 40s.
    m_cases.push_back(validCase(QStringLiteral("1000m,1000s"), 0, 16, 56, 40, 0));
    m_cases.push_back(validCase(QStringLiteral("1000m,1000s,13ms"), 0, 16, 56, 40, 13));
    m_cases.push_back(validCase(QStringLiteral("1000m,1000s,1013ms"), 0, 16, 56, 41, 13));
    m_cases.push_back(validCase(QStringLiteral("1000h"), 41, 16, 0, 0, 0));
    m_cases.push_back(validCase(QStringLiteral("1000h,5023ms"), 41, 16, 0, 5, 23));

    // Every case again with a leading "-": negative exactly when it is valid.
    const std::size_t literalCount = m_cases.size();
    // The bound is fixed beforehand because each pass appends to m_cases. The entry is copied,
    // since push_back may reallocate and invalidate a reference into the vector.
    for (std::size_t i = 0; i < literalCount; ++i) {
        Case negated = m_cases[i];
        negated.text.prepend(QLatin1Char('-'));
        // The parts stay positive; only this flag carries the sign. The empty text becomes a lone
        // "-", which stays invalid and therefore not negative.
        negated.negative = negated.valid;
        m_cases.push_back(negated);
    }

    m_currentIndex = 0;
    return !m_cases.empty();
}

bool TestTextToTimeSpan::runCase()
{
    // Not const, because the parsed result is stored in the case. The index is not checked here
    // and must be below m_cases.size().
    Case &c = m_cases[m_currentIndex];
    c.actual = Base::Util::TimeSpan::fromString(c.text);
    const Base::Util::TimeSpan &a = c.actual;
    return a.isValid() == c.valid && a.isNegative() == c.negative
            && static_cast<qint64>(a.days()) == c.days && a.hours() == c.hours
            && a.minutes() == c.minutes && a.seconds() == c.seconds
            && a.milliseconds() == c.milliseconds;
}

QString TestTextToTimeSpan::caseText() const
{
    // nextCase() advances without a bound and the table is empty before prepare(), so the index
    // can lie past the end.
    return m_currentIndex < m_cases.size() ? m_cases[m_currentIndex].text : QString();
}

QString TestTextToTimeSpan::failureText() const
{
    if (m_currentIndex >= m_cases.size())
        return {};
    const Case &c = m_cases[m_currentIndex];
    const auto flag = [](bool b) { return QString::number(b ? 1 : 0); };
    // The first arg() call fills %1 to %9 in one pass and leaves %10 and %11 to the second. Qt
    // reads up to two digits after the percent sign, so %10 is not mistaken for %1.
    return QStringLiteral("Input: \"%1\", Expected Output: \"valid=%2, neg=%3, %4d, %5h, %6m, %7s, "
                          "%8ms\", Actual Output: {\"valid=%9, neg=%10, %11\"}")
            .arg(c.text, flag(c.valid), flag(c.negative), QString::number(c.days),
                 QString::number(c.hours), QString::number(c.minutes), QString::number(c.seconds),
                 QString::number(c.milliseconds), flag(c.actual.isValid()))
            .arg(flag(c.actual.isNegative()), c.actual.toString());
}

} // namespace Zv::Plot

#include "moc_testtexttotimespan.cpp"
