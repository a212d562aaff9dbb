/*
 * Judges a finished load by its result code first, and looks at the dataset's content only when
 * that code neither keeps nor refuses the load by itself.
 */
#include "plot/data/loadverdict.h"

#include "plot/data/tagdataset.h"

#include <QFileInfo>

namespace Zv::Plot {

namespace {

// Columns taken as the time of a line are no tags of their own.
bool hasValueTag(const TagDataSet &dataSet)
{
    for (quint32 tag = 0; tag < dataSet.tagCount(); ++tag) {
        // Relies on the order of the enum: a kind placed before Time counts as a value.
        if (int(dataSet.tagColumnType(Types::TagIdxType(tag))) < int(Types::TagColumnKind::Time))
            return true;
    }
    return false;
}

} // namespace

LoadVerdict LoadVerdict::of(const TagDataSet *dataSet, const Types::TagProduceInfo &info)
{
    LoadVerdict verdict;
    switch (info.result) {
    case TagProducerResult::Aborted:
        return verdict;
    case TagProducerResult::FileNotFound:
    case TagProducerResult::FatalError:
        verdict.refused = true;
        return verdict;
    default:
        break;
    }
    // Either is enough: a file that names a value tag but has no data lines is kept.
    if (dataSet && (dataSet->timestampCount() > 0 || hasValueTag(*dataSet)))
        return verdict;
    verdict.refused = true;
    verdict.noDataReason = QStringLiteral("No data in file: '%1' (%2)")
                                   .arg(info.sourceName, noDataCause(info.sourceName));
    return verdict;
}

QString LoadVerdict::noDataCause(const QString &path)
{
    const QFileInfo file(path);
    // QFileInfo gives size 0 for a missing file too, so without exists() a file deleted meanwhile
    // would be called empty.
    return file.exists() && file.size() == 0
            ? QStringLiteral("the file is empty")
            : QStringLiteral("no line of it names a tag or holds data");
}

} // namespace Zv::Plot
