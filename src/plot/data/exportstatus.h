#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

namespace Zv::Plot {

// Outcome of one export command or of a whole run.
enum class ExportResult : int32_t {
    Success = 0, // every number parsed back exactly
    Failed = 1, // no dataset, no output path or inexact numbers
    Aborted = 2, // the run was aborted
    OpenFailed = 3 // the output could not be opened or was refused
};

// Progress of one export block: the command being written, or the whole run.
struct ExportProgress
{
    int32_t progressValue = 0;
    int32_t progressMax = 0;
    uint64_t bytesWritten = 0;
    uint64_t rowsDone = 0;
    uint64_t rowsTotal = 0;
    uint64_t valuesDone = 0;
    uint64_t valuesTotal = 0;
    uint64_t exactValues = 0;
    uint64_t inexactValues = 0;
    double fewestDigits = 0;
    double mostDigits = 0;
    double meanDigits = 0;
    QString statusText;
    QString outputFileName;
    QString errorText; // why the command failed, in words for the user; empty otherwise

    void reset() { *this = ExportProgress(); }
};

// A command of a run that did not succeed: the file it concerns (the output file, or the input
// file when no output name could be derived from it; empty without either) and why, in words
// for the user.
struct ExportFailure
{
    QString file;
    QString reason;
};

// The progress of a run as its signals carry it.
struct ExportStatus
{
    ExportProgress current;
    ExportProgress total;
    std::set<QString> outputFiles; // full paths chosen by the run, also those not opened
    std::set<QString> writtenFiles; // full paths of the files put in place, ascending
    std::vector<ExportFailure> failures; // commands that failed, in run order (not aborted ones)

    // Commands of the run that did not succeed so far.
    uint64_t errorCount() const { return failures.size(); }
};

namespace Types {
// The running mean after the n-th value: ((n - 1) / n) * mean + value / n.
double meanUpdate(double mean, uint64_t n, double value);
} // namespace Types

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::ExportResult)
Q_DECLARE_METATYPE(Zv::Plot::ExportStatus)
