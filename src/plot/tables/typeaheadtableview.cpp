#include "plot/tables/typeaheadtableview.h"

#include "plot/tables/typeaheadsearch.h"

namespace Zv::Plot {

TypeAheadTableView::TypeAheadTableView(QWidget *parent)
    : QTableView(parent)
    , m_typeAhead(new TypeAheadSearch(*this))
{ }

TypeAheadTableView::~TypeAheadTableView() = default;

void TypeAheadTableView::keyboardSearch(const QString &search)
{
    m_typeAhead->search(search);
}

} // namespace Zv::Plot

#include "moc_typeaheadtableview.cpp"
