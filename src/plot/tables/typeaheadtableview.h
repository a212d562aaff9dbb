#pragma once

#include <QTableView>

namespace Zv::Plot {

class TypeAheadSearch;

// A table view whose type-ahead (TypeAheadSearch) never holds the GUI thread for long, however
// many rows it shows. GUI thread only.
class TypeAheadTableView : public QTableView
{
    Q_OBJECT

public:
    explicit TypeAheadTableView(QWidget *parent = nullptr);
    ~TypeAheadTableView() override;

    void keyboardSearch(const QString &search) override;
    TypeAheadSearch &typeAhead() const { return *m_typeAhead; }

private:
    TypeAheadSearch *m_typeAhead;
};

} // namespace Zv::Plot
