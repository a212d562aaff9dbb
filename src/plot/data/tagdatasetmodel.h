#pragma once

#include "plot/data/celltextsource.h"
#include "plot/data/orderedcolumntexts.h"
#include "plot/data/tagdatatypes.h"
#include "plot/data/tagmodelbase.h"
#include "plot/data/timestamptextcache.h"
#include "plot/types/projectnodeid.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;
class TagDataSet;

// The samples of one dataset: one row per timestamp, one column per tag. Every cell is computed
// from the dataset on request, so a dataset of millions of rows costs the model nothing. The
// timestamp texts follow the three data-window date and time settings. Created and owned by its
// dataset.
//
// While the storage loads the dataset, new rows are announced at most four times a second: a
// shown view pays for every insertion (its vertical header, its selection), and announcing each
// batch made a shown load several times slower than a hidden one. The first rows are announced at
// once, and the last when the load ends. Rows added outside a load are announced at once.
//
// A copy asks for the texts of many cells at once (CellTextSource): they are written from block
// reads of the dataset, the numbers without allocating and the time texts made once per second.
// The rows are the dataset's times in order, so a time column whose texts are written from the
// year down (or as numbers of one length) ascends (OrderedColumnTexts) and a typed time is found
// by bisection.
//
// Threading: GUI thread only.
class TagDataSetModel : public TagModelBase, public CellTextSource, public OrderedColumnTexts
{
    Q_OBJECT

public:
    // The project model may be null: the formats then stay empty.
    TagDataSetModel(TagDataSet *dataSet, ProjectModel *projectModel, QObject *parent = nullptr);
    ~TagDataSetModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void appendCellTexts(int firstRow, int lastRow, const std::vector<int> &columns,
                         CellTexts &out) const override;
    void appendRowCaptions(int firstRow, int lastRow, CellTexts &out) const override;
    bool columnTextsAscend(int column) const override;

    const QString &dateTimeFormat() const { return m_dateTimeFormat; }
    const QString &dateFormat() const { return m_dateFormat; }
    const QString &timeFormat() const { return m_timeFormat; }

public slots:
    void addTags(Zv::Plot::Types::DataSetIdxType dataSetId, Zv::Plot::Types::TagIdxType first,
                 Zv::Plot::Types::TagIdxType last);
    void addTimestamps(Zv::Plot::Types::DataSetIdxType dataSetId,
                       Zv::Plot::Types::TimestampIdxType first,
                       Zv::Plot::Types::TimestampIdxType last);
    // Re-reads the formats and resets the model when one of the three format settings changed.
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    // Announces the rows held back during the load when it ends.
    void onBeingProcessedChanged(Zv::Plot::Types::DataSetIdxType dataSetId, bool beingProcessed);

private:
    void readFormats();
    void announcePendingRows();
    // The caption of a row, as the vertical header and a copy show it: "<row>: <date-time>",
    // the row number right-aligned to width characters (rowNumberWidth(), the largest row's).
    int rowNumberWidth() const;
    void appendRowCaption(QString &text, int row, quint64 time, int width) const;

    TagDataSet *m_dataSet;
    ProjectModel *m_projectModel;
    QString m_dateTimeFormat;
    QString m_dateFormat;
    QString m_timeFormat;
    // The time texts of the copies and of the row captions, in the three formats.
    mutable TimestampTextCache m_dateTimeTexts{TimestampTextCache::Part::DateTime, QString()};
    mutable TimestampTextCache m_dateTexts{TimestampTextCache::Part::Date, QString()};
    mutable TimestampTextCache m_timeTexts{TimestampTextCache::Part::Time, QString()};
    // The row captions use the cache of the date-time texts until the next turn of the event
    // loop: the second formatted before that turn is not used again.
    mutable bool m_captionSecondKept = false;
    // The last row added but not announced yet; -1 when none is held back.
    int m_pendingLastRow = -1;
    QElapsedTimer m_sinceRowsAnnounced;
    QTimer m_rowAnnounceTimer;
};

} // namespace Zv::Plot
