#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Zv::Plot {

// The texts of timestamps (milliseconds since the epoch, in local time) in one Qt date-time,
// date or time format, exactly as QDateTime::toString, QDate::toString or QTime::toString write
// them, for loops over many timestamps: the format is applied once per second, and only the
// millisecond fields ("z", "zzz") are filled in for each timestamp. Not thread-safe.
class TimestampTextCache
{
public:
    enum class Part { DateTime, Date, Time };

    TimestampTextCache(Part part, const QString &format);

    // Appends the text of the timestamp to text.
    void append(QString &text, quint64 timestamp);
    // The text of the timestamp, formatted without the cache.
    QString textOf(quint64 timestamp) const;
    // Forgets the second formatted last, so that the next text sees today's time zone rules.
    void forgetSecond() { m_secondValid = false; }

private:
    QString formatted(quint64 timestamp, const QString &format) const;
    const QString &millisecondText(int field, int millisecond);

    Part m_part;
    QString m_format;
    // Every timestamp is formatted on its own: the format holds the marker itself.
    bool m_perTimestamp = false;
    // The format with each millisecond field replaced by the marker.
    QString m_markedFormat;
    QStringList m_millisecondFields;
    // Per field the texts of the 1000 milliseconds, made when first needed.
    std::vector<std::vector<QString>> m_millisecondTexts;
    // The second formatted last, split at the markers: one piece more than fields.
    bool m_secondValid = false;
    qint64 m_second = 0;
    bool m_secondSplit = false;
    QString m_secondText;
    std::vector<QString> m_pieces;
};

} // namespace Zv::Plot
