#pragma once

#include "base/app/versioninfo.h"
#include "base/util/instance.h"
#include "plot/data/exportcommand.h"
#include "plot/data/exportstatus.h"
#include "plot/data/tagdatatypes.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/progresstype.h"
#include "plot/reader/tagproduceinfo.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace Zv::Base::App {
class CommandLineArguments;
}

namespace Zv::Plot {

class Config;
class Exporter;
class ProjectModel;
class ProjectNode;
class TagErrorModel;
class TagProducerThread;
class TagStorage;
class SettingsFile;
class UnitTester;
struct CSVReaderSettings;

// The central object of the data store: owns the error model, the tag storage with its datasets,
// the producer thread, the exporter and the self-test registry, wires them together and relays
// their signals, so that the rest of the program follows the data store through one object.
class System : public QObject, public Base::Util::InstanceOf<System>
{
    Q_OBJECT

public:
    // Throws Base::Util::InvalidVersionException ("Invalid version") when the embedded version
    // cannot be read. The project model gives the settings and the project tree; it may be null
    // (built-in defaults, no project tree).
    System(Base::App::CommandLineArguments *arguments, Config *config, ProjectModel *projectModel,
           bool gui);
    ~System() override;

    System(const System &) = delete;
    System &operator=(const System &) = delete;

    Config *config() const { return m_config; }
    ProjectModel *projectModel() const { return m_projectModel; }
    TagErrorModel *tagErrorModel() const { return m_errorModel.get(); }
    TagStorage *tagStorage() const { return m_tagStorage.get(); }
    TagProducerThread *producerThread() const { return m_producerThread.get(); }
    Exporter *exporter() const { return m_exporter.get(); }
    // The self-test registry; null unless a factory was installed before the System was made.
    UnitTester *unitTester() const { return m_unitTester; }
    Base::App::CommandLineArguments *commandLineArguments() const { return m_arguments; }
    const Base::App::VersionInfo &versionInfo() const { return m_version; }
    const QString &applicationName() const { return m_applicationName; }
    // Busy while datasets are produced or consumed, or while the GUI runs the self tests or an
    // export on their threads (both use the exporter): loads, exports and project operations
    // wait.
    bool isBusyProcessing() const { return m_busyProcessing; }
    // Busy producing or consuming datasets: a load runs.
    bool isLoading() const { return m_productionBusy || m_consumptionBusy; }
    bool isSelfTestRunning() const { return m_selfTestRunning; }
    // Set by the GUI's self-test runner for the time of a run.
    void setSelfTestRunning(bool running);
    bool isExportRunning() const { return m_exportRunning; }
    // Set by the GUI's export runner for the time of a run.
    void setExportRunning(bool running);

    void setClearErrorsOnProcessingStart(bool clear) { m_clearErrorsOnProcessingStart = clear; }

    // Makes the self-test registry of a new System, as a child of it, with the tests
    // registered. The self tests build on the data store, so the program's start-up installs
    // the factory; a System made without one has no registry.
    using UnitTesterFactory = UnitTester *(*)(System &system);
    static void setUnitTesterFactory(UnitTesterFactory factory);

    // Overlays the ten load settings ("load-...") on a reader settings record; a field keeps
    // its value when its setting is missing or does not convert.
    static void readLoadSettings(CSVReaderSettings &settings, const SettingsFile &settingsFile);

    // Loads a data file with the load settings (built-in defaults where a setting is missing).
    bool queueFile(const QString &filePath);
    bool queueCsvFile(const CSVReaderSettings &settings, bool start);

    // The reader settings for a file: the built-in defaults overlaid with the load settings.
    CSVReaderSettings loadSettingsFor(const QString &filePath) const;

public slots:
    // Aborts the running load; files queued after it stay queued and load when processing
    // next starts. False when the load did not stop in time.
    bool abortDatasetLoad();
    // Aborts the running load, if any, and drops the files that wait in the queue (also those an
    // earlier abort left there): nothing of the loads asked for so far comes in afterwards.
    bool abortAllDatasetLoads();

signals:
    void isBusyProcessingChanged(bool busy);
    void abortDatasetLoadStarted();
    void abortDatasetLoadCompleted(bool result);
    void dataSetBeingProcessedChanged(Zv::Plot::Types::DataSetIdxType dataSetIdx,
                                      bool beingProcessed);
    void errorsDetected();
    void errorCountChanged(uint64_t errorCount);
    void exportStarted(int maxSteps);
    void exportFinished(Zv::Plot::ExportStatus status, Zv::Plot::ExportResult result);
    void exportStatusChanged(Zv::Plot::ExportStatus status);
    void exportCommandStarted(Zv::Plot::ExportCommand command);
    void exportCommandFinished(Zv::Plot::ExportCommand command, Zv::Plot::ExportResult result);
    void postProcessingProgress(qulonglong value, qulonglong max);
    void processingAboutToStart();
    void processingStarted();
    void processingFinished();
    void statisticsChanged(Zv::Plot::TagStorageStatistics stats);
    void storageHasBeenPostProcessedChanged(bool indexed);
    void produceProgress(qulonglong value, qulonglong max);
    void queuedProducerAboutToStart(std::shared_ptr<QWidget> statusWidget);
    void queuedProducerProgress(Zv::Plot::ProgressType value, Zv::Plot::ProgressType max);
    void queuedProducerStarted(Zv::Plot::Types::TagProduceInfo info);
    void queuedProducerFinished(Zv::Plot::Types::TagProduceInfo info);
    void queueProgress(int value, int max);
    void produceThreadAbortFailed();
    void produceThreadTerminateFailed();
    void subConsumeStarted(Zv::Plot::Types::TagProduceInfo info);
    void subConsumeFinished();
    // A finished load left no dataset (the file could not be read or held no data).
    void loadRefused(Zv::Plot::Types::TagProduceInfo info, QString noDataReason);
    void datasetsAdded(Zv::Plot::Types::DataSetIdxType first, Zv::Plot::Types::DataSetIdxType last);
    void aboutToRemoveDatasets(Zv::Plot::Types::DataSetIdxType first,
                               Zv::Plot::Types::DataSetIdxType last);

protected slots:
    void onProcessingAboutToStart();
    void onProductionBusyChanged(bool busy);
    void onConsumptionBusyChanged(bool busy);
    void onSubConsumeStarted(const Zv::Plot::Types::TagProduceInfo &info);
    void onDataSetsAdded(Zv::Plot::Types::DataSetIdxType first,
                         Zv::Plot::Types::DataSetIdxType last);
    void onAboutToRemoveDatasets(Zv::Plot::Types::DataSetIdxType first,
                                 Zv::Plot::Types::DataSetIdxType last);
    void onDatasetIndexChanged(int index, int oldIndex);
    void onDataSetsRemoved(Zv::Plot::Types::DataSetIdxType first,
                           Zv::Plot::Types::DataSetIdxType last);

private:
    void updateBusyProcessing();
    ProjectNode *findProjectNode(int id) const;

    Config *m_config = nullptr;
    ProjectModel *m_projectModel = nullptr;
    QString m_applicationName;
    Base::App::CommandLineArguments *m_arguments = nullptr;
    Base::App::VersionInfo m_version;
    std::unique_ptr<TagErrorModel> m_errorModel;
    std::unique_ptr<TagStorage> m_tagStorage;
    std::unique_ptr<TagProducerThread> m_producerThread;
    std::unique_ptr<Exporter> m_exporter;
    UnitTester *m_unitTester = nullptr; // a child of this object
    bool m_productionBusy = false;
    bool m_consumptionBusy = false;
    bool m_selfTestRunning = false;
    bool m_exportRunning = false;
    bool m_busyProcessing = false;
    bool m_clearErrorsOnProcessingStart = true;
};

} // namespace Zv::Plot
