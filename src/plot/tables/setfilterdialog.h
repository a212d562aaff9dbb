#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Zv::Plot {

class SortFilterProxyModel;

// The modal dialog that edits the tag filter of a tag table: pattern, pattern syntax, the
// column it looks at and whether it is on. Ok applies the choice to the filter model; Cancel
// leaves it. The model is not owned and must outlive the dialog. GUI thread only.
class SetFilterDialog : public QDialog
{
    Q_OBJECT

public:
    SetFilterDialog(SortFilterProxyModel &model, const QString &title, QWidget *parent = nullptr);
    ~SetFilterDialog() override;

    void accept() override;

private:
    SortFilterProxyModel &m_model;
    QLineEdit *m_pattern = nullptr;
    QComboBox *m_syntax = nullptr;
    QComboBox *m_column = nullptr;
    QCheckBox *m_enabled = nullptr;
};

} // namespace Zv::Plot
