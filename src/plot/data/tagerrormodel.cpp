/*
 * Collects load errors and shows them as table rows. reportTagError() decides at once whether an
 * error is taken, replaced by a note or dropped, and queues what it takes; delayed passes move the
 * queue into the table and send the count signals. The limits count table and queue together, so
 * they hold however far the passes lag behind. Settings are read at construction and then follow
 * the project model's change signal, while clearErrors() can reset the counts and the notes
 * already given.
 */
#include "plot/data/tagerrormodel.h"

#include "base/util/delayedcallmanager.h"
#include "base/util/formatting.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"

#include <QDateTime>
#include <QFontDatabase>

namespace Zv::Plot {

namespace {

// Milliseconds after which a pass hands control back to the event loop. The time is checked after
// each row, so even a slow pass moves at least one.
constexpr int passBudgetMs = 20;

} // namespace

TagErrorModel::TagErrorModel(ProjectModel *projectModel, QObject *parent)
    : QAbstractTableModel(parent)
    , m_projectModel(projectModel)
    , m_delayedCalls(std::make_unique<Base::Util::DelayedCallManager>())
{
    readSettings();
    if (m_projectModel)
        connect(m_projectModel, &ProjectModel::nodeChanged, this,
                &TagErrorModel::onProjectNodeChanged);
}

TagErrorModel::~TagErrorModel() = default;

void TagErrorModel::readSettings()
{
    // Without a project model the built-in limits hold and nothing is disabled.
    if (!m_projectModel || !m_projectModel->rootNode())
        return;
    const ProjectNode &root = *m_projectModel->rootNode();
    int value = 0;
    if (root.getValue<int>(MaxErrorCountId, value)) {
        m_maxErrors = value;
        if (root.getValue<int>(MaxErrorTypeCountId, value))
            m_maxErrorsPerKind = value;
    }
    for (int id = FirstDisableErrorId; id <= LastDisableErrorId; ++id) {
        bool disabled = false;
        // Setting ids and error codes run in parallel, a fixed distance apart;
        // onProjectNodeChanged() relies on the same distance.
        if (root.getValue<bool>(id, disabled) && disabled)
            setErrorKindDisabled(TagErrorCode(id - 244), true);
    }
}

int TagErrorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.size());
}

int TagErrorModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TagErrorModel::errorText(TagErrorCode code)
{
    return Types::tagErrorCodeText(code);
}

QString TagErrorModel::separatorsText(char columnSeparator, char decimalPoint)
{
    return QStringLiteral("%1/%2").arg(Base::Util::quotedTextFromChar(columnSeparator),
                                       Base::Util::quotedTextFromChar(decimalPoint));
}

QVariant TagErrorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_table.size())
        return {};
    const TagError &error = m_table[size_t(index.row())];
    if (role == Qt::FontRole) {
        if (index.column() != 2)
            return {};
        if (!m_messageFont.isValid())
            m_messageFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        return m_messageFont;
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return errorText(error.code);
    case 1:
        return error.source;
    case 2:
        return separatorsText(error.columnSeparator, error.decimalPoint);
    case 3:
        return error.line < 0 ? QVariant() : QVariant(error.line);
    case 4:
        if (error.timestamp == -1)
            return {};
        return QDateTime::fromMSecsSinceEpoch(error.timestamp).toString(Qt::ISODateWithMs);
    case 5:
        return error.column == -1 ? QVariant() : QVariant(error.column);
    case 6:
        return error.name;
    case 7:
        return error.message;
    case 8:
        return Base::Util::formatSiNumber(double(error.skippedBytes));
    case 9:
        if (error.skippedData.isEmpty())
            return {};
        // Both texts go in with one arg() call, so place markers within the skipped data are left
        // alone. The mark appears when fewer bytes were kept than skipped, say 100 of 5000.
        return QStringLiteral("'%1'%2").arg(QString::fromLocal8Bit(error.skippedData),
                                            error.skippedData.size() < error.skippedBytes
                                                    ? QStringLiteral(" (truncated)")
                                                    : QString());
    default:
        return {};
    }
}

QVariant TagErrorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A copy of the table heads its columns with their titles (the copy captions).
    if (role != Qt::DisplayRole && !(role == Qt::UserRole && orientation == Qt::Horizontal))
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char *const titles[ColumnCount]
            = {"Error",  "Source", "Col/Pt", "Line",          "Timestamp",
               "Column", "Name",   "Msg",    "Skipped Bytes", "Skipped Data"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromLatin1(titles[section]);
}

void TagErrorModel::reportTagError(const TagError &error)
{
    // Queued errors count as well, since they will become rows. With a limit of 100 and 99 taken,
    // the next error becomes the note in place 100, and later ones are dropped. A limit of zero or
    // less drops every error.
    const size_t count = m_table.size() + m_queue.size();
    const size_t limit = m_maxErrors > 0 ? size_t(m_maxErrors) : 0;
    // The last free place of the table takes the note that further errors are skipped.
    if (count + 1 == limit) {
        queueNote(TagErrorCode::TooManyErrors, QStringLiteral("Skipping further errors"));
        scheduleProcessing();
        if (!m_tooManyErrors) {
            m_tooManyErrors = true;
            emit tooManyErrorsChanged(true);
        }
        emit abortRecommended();
        return;
    }
    if (count + 1 > limit)
        return;

    // The flag in the map tells whether the kind's note has been given: the first disabled error
    // turns into a note, and the following ones are dropped until the flag is reset.
    const auto disabled = m_disabledKinds.find(error.code);
    if (disabled != m_disabledKinds.end()) {
        if (disabled->second)
            return;
        disabled->second = true;
        queueNote(TagErrorCode::DisabledErrorFound,
                  QStringLiteral("%1 is disabled. See settings.")
                          .arg(Types::tagErrorCodeText(error.code)));
        scheduleProcessing();
        return;
    }

    KindCounts &counts = m_kindCounts[error.code];
    ++counts.pending;
    // The new error is already in pending here. With a limit of 3, two rows shown and one queued,
    // it makes 2 + 2 = 4 and turns into the note, so the kind gets three errors and one note.
    if (int64_t(counts.pending) + counts.inTable > m_maxErrorsPerKind) {
        if (counts.skipping)
            return;
        queueNote(error.code,
                  QStringLiteral("Skipping further '%1' errors")
                          .arg(Types::tagErrorCodeName(error.code)));
        counts.skipping = true;
        if (m_kindsWithTooManyErrors.insert(error.code).second)
            emit tooManyErrorsForTypeChanged(error.code, true);
        scheduleProcessing();
        return;
    }
    m_queue.push_back(error);
    scheduleProcessing();
}

// Notes go straight to the queue, past the limits and the disabled kinds, but become rows and
// count as errors like any other entry.
void TagErrorModel::queueNote(TagErrorCode code, const QString &message)
{
    TagError note(code, QString());
    note.message = message;
    m_queue.push_back(std::move(note));
}

void TagErrorModel::scheduleProcessing()
{
    // One pass is waiting or under way at a time. The flag stays set during a pass, so an error
    // reported from a slot only joins the queue.
    if (m_processingScheduled)
        return;
    m_processingScheduled = true;
    m_delayedCalls->schedule(1, this, &TagErrorModel::processQueueNow);
}

void TagErrorModel::processQueueNow()
{
    QElapsedTimer timer;
    timer.start();
    while (!m_queue.empty()) {
        const int row = int(m_table.size());
        beginInsertRows(QModelIndex(), row, row);
        m_table.push_back(std::move(m_queue.front()));
        m_queue.pop_front();
        const TagError &error = m_table.back();
        // find() creates no entry, so notes whose code was never reported as an error stay out of
        // the kind counts.
        const auto counts = m_kindCounts.find(error.code);
        if (counts != m_kindCounts.end()) {
            // An error queued before clearErrors(true) outlives the reset of its counts, so
            // pending may already be zero.
            if (counts->second.pending > 0)
                --counts->second.pending;
            ++counts->second.inTable;
        }
        endInsertRows();

        ++m_errorCount;
        if (error.warning)
            ++m_warningCount;
        if (!m_errorsAnnounced) {
            m_errorsAnnounced = true;
            emit errorsDetected();
        }
        emit errorCountChanged(m_errorCount);
        const uint64_t skipped = m_skippedBytes + uint64_t(std::max<qint64>(0, error.skippedBytes));
        if (skipped != m_skippedBytes) {
            m_skippedBytes = skipped;
            emit skippedBytesCountChanged(m_skippedBytes);
        }
        if (timer.elapsed() > passBudgetMs)
            break;
    }
    m_processingScheduled = false;
    if (!m_queue.empty())
        scheduleProcessing();
}

// With clearAll false the rows stay, and only errorsDetected() is armed again for the next error.
void TagErrorModel::clearErrors(bool clearAll)
{
    m_errorsAnnounced = false;
    if (!clearAll)
        return;
    beginResetModel();
    m_table.clear();
    m_kindCounts.clear();
    const bool hadErrors = m_errorCount != 0;
    const bool hadSkipped = m_skippedBytes != 0;
    m_errorCount = 0;
    m_warningCount = 0;
    m_skippedBytes = 0;
    if (hadErrors)
        emit errorCountChanged(0);
    if (hadSkipped)
        emit skippedBytesCountChanged(0);
    endResetModel();

    if (m_tooManyErrors) {
        m_tooManyErrors = false;
        emit tooManyErrorsChanged(false);
    }
    while (!m_kindsWithTooManyErrors.empty()) {
        // Each code leaves the set before its signal goes out, so a slot that changes the set
        // cannot break the loop.
        const TagErrorCode code = *m_kindsWithTooManyErrors.begin();
        m_kindsWithTooManyErrors.erase(m_kindsWithTooManyErrors.begin());
        emit tooManyErrorsForTypeChanged(code, false);
    }
    // The kinds stay disabled, but each may give its note once more.
    for (auto &kind : m_disabledKinds)
        kind.second = false;
}

void TagErrorModel::setErrorKindDisabled(TagErrorCode code, bool disabled)
{
    // emplace() leaves an existing entry as it is, so disabling a kind twice does not repeat its
    // note.
    if (disabled)
        m_disabledKinds.emplace(code, false);
    else
        m_disabledKinds.erase(code);
}

void TagErrorModel::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // The changed node carries the new value itself.
    const QVariant value = node.value();
    // A value that is missing or does not convert leaves the old setting in force. A new limit
    // applies from the next report on; rows already there stay.
    if (!value.isValid())
        return;
    bool ok = false;
    if (id == MaxErrorCountId) {
        const int maxErrors = value.toInt(&ok);
        if (ok)
            m_maxErrors = maxErrors;
    } else if (id == MaxErrorTypeCountId) {
        const int maxPerKind = value.toInt(&ok);
        if (ok)
            m_maxErrorsPerKind = maxPerKind;
    } else if (id >= FirstDisableErrorId && id <= LastDisableErrorId) {
        if (value.canConvert<bool>())
            setErrorKindDisabled(TagErrorCode(id - 244), value.toBool());
    }
}

} // namespace Zv::Plot

#include "moc_tagerrormodel.cpp"
