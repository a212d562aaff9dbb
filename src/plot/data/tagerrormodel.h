#pragma once

#include "base/util/instance.h"
#include "plot/reader/tagerror.h"
#include "plot/types/nodeids.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QVariant>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;

// Collects the problems found while data files are read and consumed and shows them as a table.
// Reports are queued and moved into the table in short passes on later turns of the event loop;
// a total limit, a limit per kind and the kinds disabled in the settings keep the table small.
class TagErrorModel : public QAbstractTableModel, public Base::Util::InstanceOf<TagErrorModel>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 10;
    static constexpr int DefaultMaxErrors = 1024;
    static constexpr int DefaultMaxErrorsPerKind = 10;
    // Settings read by the model.
    static constexpr int MaxErrorCountId = Types::NodeIds::MaxErrorCount;
    static constexpr int MaxErrorTypeCountId = Types::NodeIds::MaxErrorTypeCount;
    static constexpr int FirstDisableErrorId = Types::NodeIds::FirstDisableError; // kind k: 244 + k
    static constexpr int LastDisableErrorId = Types::NodeIds::LastDisableError;

    // The project model may be null (no settings: the built-in limits apply).
    explicit TagErrorModel(ProjectModel *projectModel, QObject *parent = nullptr);
    ~TagErrorModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void clearErrors(bool clearAll);

    const TagError &errorAt(int row) const { return m_table[size_t(row)]; }
    uint64_t errorCount() const { return m_errorCount; }
    // Of the rows counted by errorCount, those that only tell how the input was read
    // (TagError::warning).
    uint64_t warningCount() const { return m_warningCount; }
    uint64_t skippedBytesCount() const { return m_skippedBytes; }
    int queuedCount() const { return int(m_queue.size()); }
    bool tooManyErrors() const { return m_tooManyErrors; }
    bool tooManyErrorsForType(TagErrorCode code) const
    {
        return m_kindsWithTooManyErrors.count(code) > 0;
    }
    int maxErrors() const { return m_maxErrors; }
    int maxErrorsPerKind() const { return m_maxErrorsPerKind; }
    bool isErrorKindDisabled(TagErrorCode code) const { return m_disabledKinds.count(code) > 0; }

    // The settings the model follows; onProjectNodeChanged ends in these.
    void setMaxErrors(int maxErrors) { m_maxErrors = maxErrors; }
    void setMaxErrorsPerKind(int maxErrorsPerKind) { m_maxErrorsPerKind = maxErrorsPerKind; }
    void setErrorKindDisabled(TagErrorCode code, bool disabled);

    // Display texts of columns 0 and 2.
    static QString errorText(TagErrorCode code);
    static QString separatorsText(char columnSeparator, char decimalPoint);

signals:
    void errorsDetected();
    void errorCountChanged(uint64_t errorCount);
    void skippedBytesCountChanged(uint64_t skippedBytes);
    void abortRecommended();
    void tooManyErrorsChanged(bool tooManyErrors);
    void tooManyErrorsForTypeChanged(Zv::Plot::TagErrorCode code, bool tooManyErrors);

public slots:
    void reportTagError(const Zv::Plot::TagError &error);
    void processQueueNow();
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    struct KindCounts
    {
        int32_t inTable = 0;
        int32_t pending = 0;
        bool skipping = false;
    };

    void readSettings();
    void queueNote(TagErrorCode code, const QString &message);
    void scheduleProcessing();

    ProjectModel *m_projectModel = nullptr;
    std::vector<TagError> m_table;
    std::deque<TagError> m_queue;
    std::map<TagErrorCode, KindCounts> m_kindCounts;
    bool m_processingScheduled = false;
    uint64_t m_errorCount = 0;
    uint64_t m_warningCount = 0;
    uint64_t m_skippedBytes = 0;
    bool m_tooManyErrors = false;
    std::set<TagErrorCode> m_kindsWithTooManyErrors;
    std::map<TagErrorCode, bool> m_disabledKinds; // kind -> note queued
    int32_t m_maxErrors = DefaultMaxErrors;
    int32_t m_maxErrorsPerKind = DefaultMaxErrorsPerKind;
    bool m_errorsAnnounced = false;
    std::unique_ptr<Base::Util::DelayedCallManager> m_delayedCalls;
    // The fixed-width font of the message column, looked up on its first use: a view that
    // sizes its columns asks for it once per row.
    mutable QVariant m_messageFont;
};

} // namespace Zv::Plot
