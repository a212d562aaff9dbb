/*
 * Hands typed keys to a TypeAheadSearch and shows its failures in the main window's status bar.
 * The result comes back through searchFinished, either within keyboardSearch or on a later turn of
 * the event loop.
 */
#include "plot/tables/typeaheadtableview.h"

#include "plot/tables/typeaheadsearch.h"

#include <QMainWindow>
#include <QStatusBar>

namespace Zv::Plot {

namespace {

// As long as the message stays in the status bar, unless another replaces it.
constexpr int notFoundShownMs = 5000;

} // namespace

TypeAheadTableView::TypeAheadTableView(QWidget *parent)
    : QTableView(parent)
    , m_typeAhead(new TypeAheadSearch(*this))
{
    connect(m_typeAhead, &TypeAheadSearch::searchFinished, this,
            &TypeAheadTableView::onSearchFinished);
}

TypeAheadTableView::~TypeAheadTableView() = default;

void TypeAheadTableView::keyboardSearch(const QString &search)
{
    m_typeAhead->search(search);
}

void TypeAheadTableView::onSearchFinished(bool found)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window());
    if (!mainWindow)
        return;
    QStatusBar *bar = mainWindow->statusBar();
    if (found) {
        // Clears only the view's own message; one that has replaced it since stays.
        if (!m_notFoundText.isEmpty() && bar->currentMessage() == m_notFoundText)
            bar->clearMessage();
        m_notFoundText.clear();
        return;
    }
    const QString column = model() ? model()->headerData(m_typeAhead->column(), Qt::Horizontal)
                                             .toString()
                                   : QString();
    m_notFoundText = column.isEmpty()
            ? tr("No cell starts with \"%1\".").arg(m_typeAhead->text())
            : tr("No cell of \"%1\" starts with \"%2\".").arg(column, m_typeAhead->text());
    bar->showMessage(m_notFoundText, notFoundShownMs);
}

} // namespace Zv::Plot

#include "moc_typeaheadtableview.cpp"
