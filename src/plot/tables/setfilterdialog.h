#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/tables/tagfiltermodel.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace Zv::Plot {

class SortFilterProxyModel;

// The modal dialog that edits the whole filter of a table's sort-and-filter proxy: on/off,
// pattern, column, pattern syntax and case sensitivity. With "Auto Apply" on (the default)
// every change goes to the proxy at once; otherwise Apply sends it. OK closes and applies
// nothing more; Cancel (also Escape and the close button) puts pattern, syntax, case
// sensitivity and column back as they were when the dialog opened and applies that. Cancel is
// enabled while one of those four differs from the opening filter. The caller runs the dialog
// with exec and deletes it; the proxy must outlive it.
//
// Threading: GUI thread only.
class SetFilterDialog : public Base::Util::CenteredDialog,
                        public Base::Util::InstanceOf<SetFilterDialog>
{
    Q_OBJECT

public:
    SetFilterDialog(QWidget *parent, const QString &title, SortFilterProxyModel &proxy);
    ~SetFilterDialog() override;

    void accept() override;
    void reject() override;
    // Stores the flag; Apply is enabled exactly while modified.
    void setModified(bool modified);
    bool isModified() const { return m_modified; }
    bool isAutoApply() const { return m_autoApply; }

    QCheckBox *enabledBox() const { return m_enabledBox; }
    QLineEdit *patternEdit() const { return m_pattern; }
    QComboBox *columnBox() const { return m_column; }
    QComboBox *syntaxBox() const { return m_syntax; }
    QCheckBox *caseBox() const { return m_case; }
    QCheckBox *autoApplyBox() const { return m_autoApplyBox; }
    QPushButton *okButton() const;
    QPushButton *applyButton() const;
    QPushButton *cancelButton() const;

public slots:
    void onApplyButtonClicked();
    void onOkButtonClicked();
    void onCancelButtonClicked();
    void onFilterTextChanged(const QString &text);
    void onCaseSensitiveChanged(bool checked);
    void onPatternSyntaxIndexChanged(int index);
    void onColumnIndexChanged(int index);
    void onAutoApplyChanged(bool checked);
    void onFilterEnabledChanged(bool checked);

private:
    void onEdited();
    // True when pattern, case sensitivity, column or syntax differ from the opening filter.
    bool differsFromInitial() const;

    SortFilterProxyModel &m_proxy;
    TagFilterModel m_edited;
    TagFilterModel m_initial;
    QCheckBox *m_enabledBox = nullptr;
    QComboBox *m_column = nullptr;
    QComboBox *m_syntax = nullptr;
    QLineEdit *m_pattern = nullptr;
    QCheckBox *m_case = nullptr;
    QCheckBox *m_autoApplyBox = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    bool m_modified = false;
    bool m_autoApply = true;
};

} // namespace Zv::Plot
