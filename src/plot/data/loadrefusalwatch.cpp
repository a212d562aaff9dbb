#include "plot/data/loadrefusalwatch.h"

#include "plot/data/loadverdict.h"
#include "plot/data/system.h"
#include "plot/data/tagproducerthread.h"
#include "plot/reader/tagerror.h"

#include <QFileInfo>

#include <utility>

namespace Zv::Plot {

LoadRefusalWatch::LoadRefusalWatch(System &system, QObject *parent)
    : QObject(parent)
{
    connect(&system, &System::queuedProducerStarted, this, &LoadRefusalWatch::onProducerStarted);
    connect(&system, &System::loadRefused, this, &LoadRefusalWatch::onLoadRefused);
    if (TagProducerThread *producer = system.producerThread())
        connect(producer, &TagProducerThread::produceError, this,
                &LoadRefusalWatch::onProduceError);
}

LoadRefusalWatch::~LoadRefusalWatch() = default;

std::optional<LoadRefusalWatch::Refusal> LoadRefusalWatch::takeRefusal()
{
    return std::exchange(m_refusal, std::nullopt);
}

void LoadRefusalWatch::onProducerStarted()
{
    m_readerError.clear();
}

void LoadRefusalWatch::onProduceError(const TagError &error)
{
    if (error.code == TagErrorCode::StreamNotOpen || error.code == TagErrorCode::FatalError)
        m_readerError = error.message;
}

void LoadRefusalWatch::onLoadRefused(const Types::TagProduceInfo &info, const QString &noDataReason)
{
    // The plain facts of the file first: the reader's words for them name the path again.
    const QFileInfo file(info.sourceName);
    QString cause;
    if (!file.exists()) {
        cause = QStringLiteral("it does not exist");
    } else if (file.isDir()) {
        cause = QStringLiteral("it is a folder");
    } else if (!noDataReason.isEmpty()) {
        cause = LoadVerdict::noDataCause(info.sourceName);
    } else if (!m_readerError.isEmpty()) {
        // A sentence of its own ("The file is not text: ...") that follows a colon here.
        cause = m_readerError.left(1).toLower() + m_readerError.mid(1);
    } else {
        // The reader's error was held back (too many of its kind).
        cause = QStringLiteral("it could not be read");
    }
    m_readerError.clear();
    m_refusal = Refusal{info.sourceName, cause};
}

} // namespace Zv::Plot

#include "moc_loadrefusalwatch.cpp"
