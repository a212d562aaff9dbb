/*
 * Makes the value types that producer signals carry known to Qt's meta-type system by name. A
 * queued connection looks up each argument type by the text of the signal's signature, so a type
 * is entered under more than one spelling. This has to run before such a connection is made.
 */
#include "plot/reader/producermetatypes.h"

#include "plot/reader/progresstype.h"
#include "plot/reader/tagdata.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/taginfo.h"
#include "plot/reader/tagproduceinfo.h"
#include "plot/reader/tagproducerresult.h"
#include "plot/types/tagerrorcode.h"

namespace Zv::Plot {

void registerProducerMetaTypes()
{
    // The string form adds the short spelling; the form without an argument registers the name
    // given to Q_DECLARE_METATYPE, here Zv::Plot::ProgressType.
    qRegisterMetaType<ProgressType>("ProgressType");
    qRegisterMetaType<ProgressType>();
    qRegisterMetaType<ByteCountType>("ByteCountType");
    qRegisterMetaType<ByteCountType>();
    qRegisterMetaType<LineCountType>("LineCountType");
    qRegisterMetaType<LineCountType>();
    qRegisterMetaType<ColumnCountType>("ColumnCountType");
    qRegisterMetaType<ColumnCountType>();
    qRegisterMetaType<TagProducerResult>("TagProducerResult");
    qRegisterMetaType<TagProducerResult>();
    qRegisterMetaType<TagErrorCode>("TagErrorCode");
    qRegisterMetaType<TagErrorCode>();
    qRegisterMetaType<TagError>("TagError");
    qRegisterMetaType<TagError>();
    // This type sits in a nested namespace, hence three spellings.
    qRegisterMetaType<Types::TagProduceInfo>("Types::TagProduceInfo");
    qRegisterMetaType<Types::TagProduceInfo>("TagProduceInfo");
    qRegisterMetaType<Types::TagProduceInfo>();
    qRegisterMetaType<TagData>("TagData");
    qRegisterMetaType<TagInfo>("TagInfo");
    qRegisterMetaType<QVector<TagData>>("QVector<TagData>");
    qRegisterMetaType<QVector<TagData>>();
    qRegisterMetaType<QVector<TagInfo>>("QVector<TagInfo>");
    qRegisterMetaType<QVector<TagInfo>>();
}

} // namespace Zv::Plot
