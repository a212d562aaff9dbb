/*
 * Feeds a text to a CSVBufferTagReader and turns what its signals deliver into strings that a test
 * can compare. readText() is the short path: it creates the reader, attaches a Result through
 * collect(), calls produce() and returns the Result. Settings start from plainSettings(), and
 * settingsFrom() changes them by a line of options. Expected local times are converted by
 * localMs() and resolveLocal(), so setTimeZone() has to run before them.
 */
#pragma once

// Runs a reader on a text and collects what it produces: the tags (last declaration per index
// wins), the samples and the errors, in order.

#include "plot/reader/csvbuffertagreader.h"
#include "plot/reader/csvfiletagreader.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace ReaderHarness {

using namespace Zv::Plot;

inline void setTimeZone(const char *tz)
{
    // The C library may keep using the former zone until tzset() reads TZ again, so the two calls
    // belong together.
    qputenv("TZ", tz);
    tzset();
}

struct Result
{
    // Starts as Success, so this value alone does not prove that a read ended; finishedCount does,
    // being 0 until produceFinished arrives.
    TagProducerResult result = TagProducerResult::Success;
    int finishedCount = 0;
    // Sorted by index, so tagTexts() lists the tags by index whatever the order of their
    // declarations.
    QMap<quint32, TagInfo> tags;
    QVector<TagInfo> tagInfos; // every declaration in order
    QVector<TagData> samples;
    QVector<TagError> errors;

    QStringList tagTexts() const
    {
        QStringList out;
        for (auto it = tags.cbegin(); it != tags.cend(); ++it)
            // One substitution pass: names may hold "%1".
            out << QStringLiteral("%1:%2:%3:%4")
                            .arg(QString::number(it.key()), it->name,
                                 QString::number(int(it->columnKind)), it->description);
        return out;
    }
    // A value of 1.5 for tag 0 at 1500 ms becomes "1500|0|1.5". Nine significant digits tell any
    // two floats apart, which is why 1e-3 shows as 0.00100000005.
    QStringList sampleTexts() const
    {
        QStringList out;
        for (const TagData &d : samples) {
            const QString ts = d.timestamp == TagData::invalidTimestamp
                    ? QStringLiteral("none")
                    : QString::number(d.timestamp);
            out << QStringLiteral("%1|%2|%3")
                            .arg(ts)
                            .arg(d.tagIndex)
                            .arg(std::isnan(d.value) ? QStringLiteral("nan")
                                                     : QString::number(double(d.value), 'g', 9));
        }
        return out;
    }
    QStringList errorTexts() const
    {
        QStringList out;
        for (const TagError &e : errors)
            out << QStringLiteral("%1:%2:%3:%4")
                            .arg(int(e.code))
                            .arg(e.line)
                            .arg(e.column)
                            .arg(e.message);
        return out;
    }
};

// Connect before produce(), or the early signals are lost. The lambdas keep a reference to r,
// which must stay alive while the reader can emit. A second call with the same pair would record
// each sample and error twice.
inline void collect(AbortableTagProducer *reader, Result &r)
{
    QObject::connect(reader, &AbortableTagProducer::produceNewTagInfo,
                     [&r](const QVector<TagInfo> &infos) {
                         for (const TagInfo &i : infos) {
                             r.tags[i.tagIndex] = i;
                             r.tagInfos.append(i);
                         }
                     });
    QObject::connect(reader, &AbortableTagProducer::produceNewTagData,
                     [&r](const QVector<TagData> &data) { r.samples += data; });
    QObject::connect(reader, &AbortableTagProducer::produceError,
                     [&r](const TagError &e) { r.errors.append(e); });
    QObject::connect(reader, &AbortableTagProducer::produceFinished, [&r](TagProducerResult res) {
        r.result = res;
        ++r.finishedCount;
    });
}

inline CSVReaderSettings plainSettings()
{
    CSVReaderSettings s;
    // With detection off, the reader uses the characters in the settings, so a test that wants
    // detection has to switch it on.
    s.autoDetect = false;
    return s;
}

inline Result readText(const QByteArray &text, const CSVReaderSettings &settings = plainSettings(),
                       QDate today = QDate(2025, 6, 15))
{
    CSVBufferReaderSettings bs(settings, text.toStdString());
    CSVBufferTagReader reader(bs);
    // A fixed date keeps results independent of the day on which the test runs.
    reader.setTodayFunction([today] { return today; });
    Result r;
    collect(&reader, r);
    reader.produce();
    return r;
}

// Milliseconds since the epoch of a local date-time text "yyyy-MM-ddThh:mm:ss.zzz".
inline qint64 localMs(const QString &text)
{
    // The milliseconds are required: a text without ".zzz" does not parse and gives no usable
    // number. The result depends on the zone in force at the call.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"))
            .toMSecsSinceEpoch();
}

// "sep=;" "hsep=;" "dp=," "order=5" "tsfmt=1" "nokeep" "combine" "enc=0" "inf=0" "maxname=5"
// "maxdesc=3" "prefix=#", separated by blanks; "<tab>" and "<space>" stand for those bytes.
inline CSVReaderSettings settingsFrom(const QString &options)
{
    CSVReaderSettings s = plainSettings();
    const auto ch = [](const QString &v) {
        if (v == QLatin1String("<tab>"))
            return '\t';
        if (v == QLatin1String("<space>"))
            return ' ';
        // Takes the first character of the value, so a character option needs one after its "=".
        return v.at(0).toLatin1();
    };
    // Options apply from left to right. Because "sep" sets the header separator too, "hsep" has to
    // come after it: "sep=, hsep=;" keeps the semicolon for the header, the reverse order loses
    // it.
    for (const QString &option : options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = option.section(QLatin1Char('='), 0, 0);
        // Everything after the first "=" belongs to the value, so "sep==" selects "=" as the
        // separator.
        const QString value = option.section(QLatin1Char('='), 1);
        if (key == QLatin1String("sep"))
            s.columnSeparator = s.headerColumnSeparator = ch(value);
        else if (key == QLatin1String("hsep"))
            s.headerColumnSeparator = ch(value);
        else if (key == QLatin1String("ndsep"))
            s.nameDescriptionSeparator = ch(value);
        else if (key == QLatin1String("dp"))
            s.decimalPoint = ch(value);
        else if (key == QLatin1String("order"))
            s.dateOrder = Types::CSVColumnDateFormat(value.toInt());
        else if (key == QLatin1String("tsfmt"))
            s.timestampFormat = Types::TimestampFormat(value.toInt());
        else if (key == QLatin1String("nokeep"))
            s.keepDescriptions = false;
        else if (key == QLatin1String("combine"))
            s.combineNameAndDescription = true;
        else if (key == QLatin1String("enc"))
            s.textEncoding = Types::TextEncoding(value.toInt());
        else if (key == QLatin1String("inf"))
            s.infToNan = value.toInt() != 0;
        else if (key == QLatin1String("maxname"))
            s.maxNameLength = value.toInt();
        else if (key == QLatin1String("maxdesc"))
            s.maxDescriptionLength = value.toInt();
        else if (key == QLatin1String("prefix"))
            s.metaPrefix = ch(value);
        else
            qFatal("unknown option %s", qPrintable(option));
    }
    return s;
}

// Sample texts "L<local date-time>|col|value" get the local time in ms.
inline QStringList resolveLocal(const QStringList &samples)
{
    QStringList out;
    for (const QString &s : samples) {
        if (s.startsWith(QLatin1Char('L'))) {
            // mid(1) drops the "L". One hour ahead of UTC, "L2021-02-01T10:00:00.000|2|1.5"
            // becomes "1612170000000|2|1.5".
            const QString ts = s.section(QLatin1Char('|'), 0, 0).mid(1);
            out << QString::number(localMs(ts)) + QLatin1Char('|') + s.section(QLatin1Char('|'), 1);
        } else {
            out << s;
        }
    }
    return out;
}

} // namespace ReaderHarness
