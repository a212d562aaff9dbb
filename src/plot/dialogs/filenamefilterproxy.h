#pragma once

#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include <vector>

namespace Zv::Plot {

// Applies a file dialog's name filter ("Text files (*.txt)") to the names of its file system
// model, for Qt's own file dialog. The model matches names with regular expressions, which
// never match a name that is not valid text: the file-name codec keeps the bytes of a name that
// are not UTF-8 as lone surrogates, and such a file would not be listed at all. Here a name is
// matched with those characters read as U+FFFD, case-insensitively as the dialog does.
//
// The source model must show the files its own filters do not match (name filters disabling,
// not hiding): this proxy hides what the filter does not take and enables what it does.
// Folders always pass. Sorting is the source model's. GUI thread only.
class FileNameFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FileNameFilterProxy(QObject *parent = nullptr);

    // The patterns of a filter text: the blank-separated ones in its last parentheses, else the
    // whole text's ("*.csv *.txt").
    static QStringList filterPatterns(const QString &filter);
    // Whether a file name is taken by the filter set last (every name before the first).
    bool acceptsFileName(const QString &name) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

public slots:
    void setNameFilter(const QString &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool acceptsSourceIndex(const QModelIndex &index) const;

    std::vector<QRegularExpression> m_patterns;
};

} // namespace Zv::Plot
