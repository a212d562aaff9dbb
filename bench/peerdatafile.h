#pragma once

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTime>

#include <cstdio>
#include <random>
#include <string>

namespace Bench {

// The data file the load benchmarks share with the peers (other tools timed on the same data,
// such as a data-frame library or a desktop plotting tool): rows of 20 tags (or as many as
// asked) with 6 to 9 significant digits, 10 ms apart, with a numeric time stamp in ms
// ("$AbsoluteMs", a plain numeric file any CSV reader takes) or a "yyyy-MM-dd hh:mm:ss.zzz"
// column.
constexpr int peerFileTags = 20;

enum class PeerFileKind { Numeric, DateTime };

// "<dir>/curvalo-load-numeric-<rows>.csv" (or "-datetime-"): where bench_load leaves it; with
// another number of tags, "-<rows>x<tags>.csv".
inline QString peerDataFilePath(const QString &dir, PeerFileKind kind, qint64 rows,
                                int tags = peerFileTags)
{
    QString name = QStringLiteral("curvalo-load-%1-%2")
                           .arg(kind == PeerFileKind::Numeric ? QLatin1String("numeric")
                                                              : QLatin1String("datetime"))
                           .arg(rows);
    if (tags != peerFileTags)
        name += QStringLiteral("x%1").arg(tags);
    return QDir(dir).filePath(name + QStringLiteral(".csv"));
}

// Writes the file; a file generated earlier with the same parameters is reused.
inline bool writePeerDataFile(const QString &path, PeerFileKind kind, qint64 rows,
                              int tags = peerFileTags)
{
    QFile file(path);
    if (file.exists() && file.size() > 0)
        return true;
    const QString partial = path + QStringLiteral(".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::string block = kind == PeerFileKind::DateTime ? "$DateTime_YMD" : "$AbsoluteMs";
    for (int tag = 0; tag < tags; ++tag)
        block += ",T" + std::to_string(tag);
    block += '\n';
    std::mt19937 random(42);
    std::uniform_real_distribution<float> values(-1000.0f, 1000.0f);
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime);
    const qint64 startMs = start.toMSecsSinceEpoch();
    char number[64];
    for (qint64 row = 0; row < rows; ++row) {
        if (kind == PeerFileKind::DateTime) {
            block += QDateTime::fromMSecsSinceEpoch(startMs + row * 10, Qt::LocalTime)
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                             .toStdString();
        } else {
            block += std::to_string(1600000000000LL + row * 10);
        }
        for (int tag = 0; tag < tags; ++tag) {
            const int digits = 6 + (tag % 4);
            const int n = std::snprintf(number, sizeof number, ",%.*g", digits,
                                        double(values(random)));
            block.append(number, size_t(n));
        }
        block += '\n';
        if (block.size() > (1u << 20)) {
            if (out.write(block.data(), qint64(block.size())) != qint64(block.size()))
                return false;
            block.clear();
        }
    }
    if (out.write(block.data(), qint64(block.size())) != qint64(block.size()))
        return false;
    out.close();
    return QFile::rename(partial, path);
}

} // namespace Bench
