#pragma once

#include "base/util/instance.h"
#include "plot/reader/tagdata.h"
#include "plot/reader/taginfo.h"

#include <QObject>
#include <QVector>

namespace Zv::Plot {

// The receiving end of tag production: batches of tags and samples, and the start and end of a
// production run.
class TagConsumer : public Base::Util::InstanceOf<TagConsumer>
{
public:
    virtual ~TagConsumer();

    virtual void consumeNewTagData(const QVector<TagData> &data) = 0;
    virtual void consumeNewTagInfo(const QVector<TagInfo> &info) = 0;
    virtual void prepareConsumeNewTagData() = 0;
    virtual void prepareConsumeNewTagInfo() = 0;
    virtual void startConsume();
    virtual void finishConsume();

protected:
    virtual void doStartConsume() = 0;
    virtual void doFinishConsume() = 0;
};

} // namespace Zv::Plot

Q_DECLARE_INTERFACE(Zv::Plot::TagConsumer, "TagConsumer")
