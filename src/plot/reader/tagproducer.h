#pragma once

#include "base/util/instance.h"
#include "plot/reader/progresstype.h"
#include "plot/reader/tagdata.h"
#include "plot/reader/taginfo.h"
#include "plot/reader/tagproduceinfo.h"
#include "plot/reader/tagproducerresult.h"
#include "plot/types/tagerrorcode.h"

#include <QObject>
#include <QVector>

#include <memory>

class QWidget;

namespace Zv::Plot {

// Everything that produces tag data: readers, the producer worker and the producer thread.
// The notification operations are the receiving end of a producer's signals.
class TagProducer : public Base::Util::InstanceOf<TagProducer>
{
public:
    virtual ~TagProducer();

    // The widget that shows this producer's progress; none by default and none while no
    // status-widget family is installed (the console program). Create it on the GUI thread.
    virtual std::shared_ptr<QWidget> createStatusWidget();
    // Whether errors of that kind are to be suppressed.
    virtual bool isErrorInhibited(TagErrorCode code) const = 0;
    // Runs the production.
    virtual TagProducerResult produce() = 0;
    virtual TagProducerResult lastResult() const = 0;
    virtual void setLastResult(TagProducerResult result) = 0;
    // What is being produced.
    virtual Types::TagProduceInfo produceInfo() const = 0;

    virtual void notifyProduceStarted() = 0;
    virtual void notifyProduceFinished(TagProducerResult result) = 0;
    virtual void deliverTagData(const QVector<TagData> &data) = 0;
    virtual void deliverTagInfo(const QVector<TagInfo> &info) = 0;
    virtual void notifyAboutToProduceNewTagData() = 0;
    virtual void notifyAboutToProduceNewTagInfo() = 0;
    virtual void notifyProduceProgress(ProgressType done, ProgressType total) = 0;
    virtual void notifyProblemsFound(bool found) = 0;
};

} // namespace Zv::Plot

Q_DECLARE_INTERFACE(Zv::Plot::TagProducer, "TagProducer")
