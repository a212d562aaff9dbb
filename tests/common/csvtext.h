#pragma once

// Reads separated text as a spreadsheet would (RFC 4180): fields in double quotes may hold the
// separator, line breaks and doubled quotes. For tests that check copied tables.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

namespace TestCommon {

// The records of the text, each a list of fields. Lines end with a line feed (a carriage
// return before it is dropped outside quotes); a text without a final line feed still ends its
// last record. A quote inside an unquoted field is kept as it stands.
inline QVector<QStringList> parseSeparatedText(const QString &text, QChar separator = QLatin1Char(','))
{
    QVector<QStringList> records;
    if (text.isEmpty())
        return records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n')) {
            if (field.endsWith(QLatin1Char('\r')))
                field.chop(1);
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (!text.endsWith(QLatin1Char('\n'))) {
        record << field;
        records << record;
    }
    return records;
}

} // namespace TestCommon
