#pragma once

#include "plot/reader/tagproducerresult.h"

#include <QMetaType>
#include <QString>

namespace Zv::Plot::Types {

// Description of a producer: what it reads and how its last run ended.
struct TagProduceInfo
{
    // Flag bit: the source is a file.
    static constexpr quint32 SourceIsFile = 0x1;
    // Flag bit: the load keeps its dataset's place even when the file gives nothing (a dataset
    // of a project, which later parts of the project refer to by position).
    static constexpr quint32 KeepsPlace = 0x2;

    QString sourceName; // file path, "Memory Buffer", or empty
    quint32 flags = 0;
    TagProducerResult result = TagProducerResult::Success;

    TagProduceInfo() = default;
    TagProduceInfo(const QString &source, quint32 sourceFlags,
                   TagProducerResult lastResult = TagProducerResult::Success)
        : sourceName(source)
        , flags(sourceFlags)
        , result(lastResult)
    { }

    bool isFile() const { return (flags & SourceIsFile) != 0; }
    bool keepsPlace() const { return (flags & KeepsPlace) != 0; }
};

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::TagProduceInfo)
