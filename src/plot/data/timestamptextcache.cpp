#include "plot/data/timestamptextcache.h"

#include <QDateTime>

namespace Zv::Plot {

namespace {

// Stands for a millisecond field in the marked format: a character that is no format letter,
// which the formatter copies as it is.
constexpr QChar millisecondMarker(0xE000);

// Copies the format with each run of 'z' outside quotes replaced by the marker, the runs listed
// in fields. Quotes are read as Qt reads them: '' is a quote, inside quoted text too.
QString markMillisecondFields(const QString &format, QStringList &fields)
{
    const QChar quote(QLatin1Char('\''));
    QString marked;
    int i = 0;
    while (i < format.size()) {
        int end = i + 1;
        if (format.at(i) == quote) {
            if (end < format.size() && format.at(end) == quote) {
                ++end;
            } else {
                while (end < format.size()) {
                    if (format.at(end) == quote) {
                        if (end + 1 < format.size() && format.at(end + 1) == quote) {
                            end += 2;
                            continue;
                        }
                        ++end;
                        break;
                    }
                    ++end;
                }
            }
        } else {
            while (end < format.size() && format.at(end) == format.at(i))
                ++end;
            if (format.at(i) == QLatin1Char('z')) {
                fields.append(format.mid(i, end - i));
                marked += millisecondMarker;
                i = end;
                continue;
            }
        }
        marked += format.midRef(i, end - i);
        i = end;
    }
    return marked;
}

qint64 floorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

} // namespace

TimestampTextCache::TimestampTextCache(Part part, const QString &format)
    : m_part(part)
    , m_format(format)
{
    m_perTimestamp = format.contains(millisecondMarker);
    if (m_perTimestamp)
        return;
    // A date has no milliseconds: its format's 'z' is text.
    if (part == Part::Date)
        m_markedFormat = format;
    else
        m_markedFormat = markMillisecondFields(format, m_millisecondFields);
    m_millisecondTexts.resize(std::size_t(m_millisecondFields.size()));
}

QString TimestampTextCache::formatted(quint64 timestamp, const QString &format) const
{
    const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(qint64(timestamp));
    switch (m_part) {
    case Part::Date:
        return dateTime.date().toString(format);
    case Part::Time:
        return dateTime.time().toString(format);
    case Part::DateTime:
        break;
    }
    return dateTime.toString(format);
}

QString TimestampTextCache::textOf(quint64 timestamp) const
{
    return formatted(timestamp, m_format);
}

const QString &TimestampTextCache::millisecondText(int field, int millisecond)
{
    std::vector<QString> &texts = m_millisecondTexts[std::size_t(field)];
    if (texts.empty())
        texts.resize(1000);
    QString &text = texts[std::size_t(millisecond)];
    if (text.isNull())
        text = QTime(0, 0, 0, millisecond).toString(m_millisecondFields.at(field));
    return text;
}

void TimestampTextCache::append(QString &text, quint64 timestamp)
{
    if (m_perTimestamp) {
        text += textOf(timestamp);
        return;
    }
    const qint64 milliseconds = qint64(timestamp);
    const qint64 second = floorDivide(milliseconds, 1000);
    if (!m_secondValid || second != m_second) {
        m_second = second;
        m_secondValid = true;
        m_secondText = formatted(quint64(second * 1000), m_markedFormat);
        m_pieces.clear();
        for (const QStringRef &piece : m_secondText.splitRef(millisecondMarker))
            m_pieces.push_back(piece.toString());
        // An invalid time writes nothing at all: such seconds are formatted per timestamp.
        m_secondSplit = m_pieces.size() == std::size_t(m_millisecondFields.size()) + 1;
    }
    if (!m_secondSplit) {
        text += textOf(timestamp);
        return;
    }
    const int millisecond = int(milliseconds - second * 1000);
    text += m_pieces.front();
    for (int field = 0; field < m_millisecondFields.size(); ++field) {
        text += millisecondText(field, millisecond);
        text += m_pieces[std::size_t(field) + 1];
    }
}

} // namespace Zv::Plot
