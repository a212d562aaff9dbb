#pragma once

#include "base/util/instance.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"
#include "plot/data/exportstatus.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <atomic>
#include <memory>
#include <string>

class QByteArray;
class QIODevice;

namespace Zv::Plot {

class ProjectModel;
class TagDataSet;
class TagStorage;
class TextToFloatingPointConverter;

// Writes loaded datasets back out as data files that the reader reads. Runs synchronously on the
// calling thread; progress and outcome travel through the signals. The rows of a dataset are
// formatted in blocks on worker threads and written in order by the calling thread.
class Exporter : public QObject, public Base::Util::InstanceOf<Exporter>
{
    Q_OBJECT

public:
    Exporter(ProjectModel *projectModel, TagStorage *tagStorage, QObject *parent = nullptr);
    ~Exporter() override;

    // Runs every command in turn; always returns true.
    bool runExport(const QList<ExportCommand> &commands, const CSVExportSettings &settings);

    // The text of one value with 9 (or, failing that, 8 down to 5) significant digits; true when
    // the text parses back to the value. Also usable before the first run.
    bool floatToText(float value, const CSVExportSettings &settings, QByteArray &text, int &digits);

    // Rows the dataset writer writes for the command.
    uint32_t countRows(const ExportCommand &command) const;

    const ExportStatus &status() const { return m_status; }
    double progressScale() const { return m_progressScale; }
    bool isAbortRequested() const { return m_abort.load(); }

    // Threads that format rows; 1 formats on the calling thread. By default one per core.
    void setWorkerCount(int count);
    int workerCount() const { return m_workerCount; }

    // "yyyy-MM-dd" etc. for the date order.
    static QString datePartFormat(Types::CSVColumnDateFormat dateOrder);

signals:
    void exportStarted(int maxSteps);
    void exportFinished(Zv::Plot::ExportStatus status, Zv::Plot::ExportResult result);
    void exportStatusChanged(Zv::Plot::ExportStatus status);
    void exportCommandStarted(Zv::Plot::ExportCommand command);
    void exportCommandFinished(Zv::Plot::ExportCommand command, Zv::Plot::ExportResult result);

public slots:
    // Safe to call from any thread (the console calls it on its signal thread); the run stops at
    // the next row.
    void abort();

private:
    class TimeTextCache;
    struct RowBlock;
    class RowFormatter;

    TagDataSet *dataSetAt(uint32_t index) const;
    QString outputPathFor(const ExportCommand &command, int commandNumber, int commandCount,
                          const TagDataSet &dataSet, QString &refusal) const;
    void writeDataSet(QIODevice &file, const ExportCommand &command, const TagDataSet &dataSet,
                      const CSVExportSettings &settings);
    void writeExportHeader(QIODevice &file, const ExportCommand &command, const TagDataSet &dataSet,
                           const CSVExportSettings &settings, std::string &line);
    // Formats and writes the rows first to last (indexes) of the dataset; stops at a write that
    // failed.
    void writeRows(QIODevice &file, uint32_t first, uint32_t last, const TagDataSet &dataSet,
                   const CSVExportSettings &settings);
    // Writes a formatted block and adds its counts to the status; false when the write failed.
    bool writeBlock(QIODevice &file, const RowBlock &block);
    static bool formatValue(float value, const CSVExportSettings &settings,
                            TextToFloatingPointConverter *converter, char *out, int &length,
                            int &digits);
    static std::unique_ptr<TextToFloatingPointConverter> makeConverter(bool infToNan);
    void createConverter(bool infToNan);
    void updateByteCounts(const QIODevice &file);
    void checkStatus();
    void emitStatus();

    ProjectModel *m_projectModel = nullptr;
    TagStorage *m_tagStorage = nullptr;
    ExportStatus m_status;
    std::unique_ptr<TextToFloatingPointConverter> m_converter;
    bool m_converterInfToNan = false;
    QElapsedTimer m_statusTimer;
    // Set from other threads while a run reads it.
    std::atomic<bool> m_abort{false};
    bool m_currentReachedSignalled = false;
    bool m_totalReachedSignalled = false;
    double m_progressScale = 1.0;
    std::vector<uint32_t> m_writtenColumns;
    int m_workerCount = 1;
};

} // namespace Zv::Plot
