#pragma once

#include "plot/reader/tagerror.h"
#include "plot/reader/tagproducer.h"

#include <QElapsedTimer>
#include <QObject>

class QThread;

namespace Zv::Plot {

class TagProducerAborter;
class TagProducerErrorInhibiter;

// A producer as a QObject: turns the producer notifications into signals, asks its aborter and
// error inhibiter, and paces its progress reports.
class AbortableTagProducer : public QObject, public TagProducer
{
    Q_OBJECT
    Q_INTERFACES(Zv::Plot::TagProducer)

public:
    explicit AbortableTagProducer(QObject *parent = nullptr);
    ~AbortableTagProducer() override;

    // TagProducer
    bool isErrorInhibited(TagErrorCode code) const override;
    TagProducerResult lastResult() const override;
    void setLastResult(TagProducerResult result) override;
    Types::TagProduceInfo produceInfo() const override;
    void notifyProduceStarted() override;
    void notifyProduceFinished(TagProducerResult result) override;
    void deliverTagData(const QVector<TagData> &data) override;
    void deliverTagInfo(const QVector<TagInfo> &info) override;
    void notifyAboutToProduceNewTagData() override;
    void notifyAboutToProduceNewTagInfo() override;
    void notifyProduceProgress(ProgressType done, ProgressType total) override;
    void notifyProblemsFound(bool found) override;

    // The aborter's answer; false without an aborter.
    virtual bool isAbortRequested() const;
    virtual void moveProducerToThread(QThread *thread);
    virtual void setAborter(TagProducerAborter *aborter);
    virtual void setErrorInhibiter(TagProducerErrorInhibiter *inhibiter);
    // Reports progressDone and progressTotal.
    virtual void reportProgress();
    // Reports when forced or when at least 100 ms passed since the last report.
    virtual void reportProgressIfDue(bool force);
    virtual ProgressType progressDone() const;
    virtual ProgressType progressTotal() const;

    // While set, every error kind counts as inhibited.
    bool inhibitAllErrors() const { return m_inhibitAllErrors; }
    void setInhibitAllErrors(bool inhibit) { m_inhibitAllErrors = inhibit; }
    bool problemsFound() const { return m_problemsFound; }

    static constexpr qint64 progressReportIntervalMs = 100;

signals:
    void produceStarted();
    void produceFinished(Zv::Plot::TagProducerResult result);
    void produceNewTagData(const QVector<Zv::Plot::TagData> &data);
    void produceNewTagInfo(const QVector<Zv::Plot::TagInfo> &info);
    void produceProgress(Zv::Plot::ProgressType done, Zv::Plot::ProgressType total);
    void problemsFoundChanged(bool found);
    void aboutToProduceNewTagData();
    void aboutToProduceNewTagInfo();
    void produceError(const Zv::Plot::TagError &error);

public slots:
    void onProduceStarted();
    void onProduceFinished(Zv::Plot::TagProducerResult result);
    void onProduceNewTagData(const QVector<Zv::Plot::TagData> &data);
    void onProduceNewTagInfo(const QVector<Zv::Plot::TagInfo> &info);
    void onAboutToProduceNewTagData();
    void onAboutToProduceNewTagInfo();
    void onProduceProgress(Zv::Plot::ProgressType done, Zv::Plot::ProgressType total);
    void onProblemsFound(bool found);
    void onReportProgress();

protected:
    // Stores the flag and signals it when it changed; one call per derived value.
    void setProblemsFound(bool found);

private:
    TagProducerAborter *m_aborter = nullptr;
    TagProducerErrorInhibiter *m_errorInhibiter = nullptr;
    QElapsedTimer m_reportTimer;
    bool m_problemsFound = false;
    bool m_inhibitAllErrors = false;
    TagProducerResult m_lastResult = TagProducerResult::Success;
};

} // namespace Zv::Plot
