/*
 * Decides which files are listed by matching their names against wildcard patterns. setNameFilter
 * turns the filter text into regular expressions and has the rows tested again. filterAcceptsRow
 * and flags both ask acceptsSourceIndex, so a file that is listed is also enabled.
 */
#include "plot/dialogs/filenamefilterproxy.h"

#include <QFileSystemModel>

namespace Zv::Plot {

namespace {

// A name with every character that is no valid text (a lone surrogate) as U+FFFD.
QString matchableFileName(const QString &name)
{
    QString text = name;
    // Works from left to right on the changed text: in high, high, low the first becomes U+FFFD
    // and the other two stay as a pair.
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        const bool paired = c.isHighSurrogate()
                ? at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
                : at > 0 && text.at(at - 1).isHighSurrogate();
        if (c.isSurrogate() && !paired)
            text[at] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

FileNameFilterProxy::FileNameFilterProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

QStringList FileNameFilterProxy::filterPatterns(const QString &filter)
{
    QString patterns = filter.trimmed();
    const int close = patterns.lastIndexOf(QLatin1Char(')'));
    const int open = close < 0 ? -1 : patterns.lastIndexOf(QLatin1Char('('), close);
    // "Data (*.csv *.txt)" gives "*.csv" and "*.txt". Parentheses count only when they end the
    // text, so "Data (old) *.csv" is split as a whole into three parts.
    if (open >= 0 && close == patterns.size() - 1)
        patterns = patterns.mid(open + 1, close - open - 1);
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void FileNameFilterProxy::setNameFilter(const QString &filter)
{
    m_patterns.clear();
    // The converted expressions are anchored: "*.txt" takes "A.TXT" but not "a.txt.bak".
    for (const QString &pattern : filterPatterns(filter))
        m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    invalidateFilter();
}

bool FileNameFilterProxy::acceptsFileName(const QString &name) const
{
    if (m_patterns.empty())
        return true;
    const QString text = matchableFileName(name);
    for (const QRegularExpression &pattern : m_patterns) {
        if (pattern.match(text).hasMatch())
            return true;
    }
    return false;
}

bool FileNameFilterProxy::acceptsSourceIndex(const QModelIndex &index) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Folders pass so that the user can still open them; with another kind of source model nothing
    // is filtered.
    if (!files || !index.isValid() || files->isDir(index))
        return true;
    return acceptsFileName(files->fileName(index));
}

bool FileNameFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return acceptsSourceIndex(sourceModel()->index(sourceRow, 0, sourceParent));
}

Qt::ItemFlags FileNameFilterProxy::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QSortFilterProxyModel::flags(index);
    // The file system model does not enable files its own name filters reject, so the flag is put
    // back for those taken here. Column 0 gives all cells of a row the same answer.
    if (index.isValid() && acceptsSourceIndex(mapToSource(index).siblingAtColumn(0)))
        result |= Qt::ItemIsEnabled;
    return result;
}

void FileNameFilterProxy::sort(int column, Qt::SortOrder order)
{
    // The file system model sorts folders first and sizes and dates by value.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

} // namespace Zv::Plot

#include "moc_filenamefilterproxy.cpp"
