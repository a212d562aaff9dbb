#pragma once

#include "plot/reader/tagproduceinfo.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Zv::Plot {

class System;
struct TagError;

// Why the System refused a load, in words a user can act on: follows the System's loads from
// its creation and keeps the last refusal, with its cause ("it does not exist", the reader's
// fatal error, "the file is empty").
//
// GUI thread only; the System outlives the watch.
class LoadRefusalWatch : public QObject
{
    Q_OBJECT

public:
    struct Refusal
    {
        QString path;
        // A clause that starts in lower case and ends without a full stop.
        QString cause;
    };

    explicit LoadRefusalWatch(System &system, QObject *parent = nullptr);
    ~LoadRefusalWatch() override;

    // The last refusal since the previous call, if any; forgets it.
    std::optional<Refusal> takeRefusal();

private:
    void onProducerStarted();
    void onProduceError(const Zv::Plot::TagError &error);
    void onLoadRefused(const Zv::Plot::Types::TagProduceInfo &info, const QString &noDataReason);

    // The fatal error the running reader reported, if any.
    QString m_readerError;
    std::optional<Refusal> m_refusal;
};

} // namespace Zv::Plot
