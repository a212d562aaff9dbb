#pragma once

#include <QTableView>

namespace Zv::Plot {

class TypeAheadSearch;

// A table view whose type-ahead (TypeAheadSearch) never holds the GUI thread for long, however
// many rows it shows. A typed text that no cell of the column starts with is told in the status
// bar of the main window the table lies in, until a later key finds a cell. GUI thread only.
class TypeAheadTableView : public QTableView
{
    Q_OBJECT

public:
    explicit TypeAheadTableView(QWidget *parent = nullptr);
    ~TypeAheadTableView() override;

    void keyboardSearch(const QString &search) override;
    TypeAheadSearch &typeAhead() const { return *m_typeAhead; }

private:
    void onSearchFinished(bool found);

    TypeAheadSearch *m_typeAhead;
    // The status bar's text of the last search that found nothing.
    QString m_notFoundText;
};

} // namespace Zv::Plot
