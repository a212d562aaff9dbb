#pragma once

#include "base/util/widgets/centereddialog.h"

#include <QKeySequence>
#include <QPointer>

class QDialogButtonBox;
class QKeySequenceEdit;
class QLabel;

namespace Zv::Base::App {
class Action;
}

namespace Zv::Plot {

class ShortcutManager;

// Asks for one command's new key sequence. "Clear" empties the editor (an empty sequence is a
// valid answer), "Default" shows the sequence the command had before the user first changed it;
// Cancel puts the opening sequence back before closing. Return and Enter confirm and Escape
// cancels, also in the editor: none of them is ever recorded as a key (with a modifier they are
// keys like any other). The dialog refuses nothing: the caller checks the answer. Created on the
// stack for one question. GUI thread only.
class GetShortcutDialog : public Base::Util::CenteredDialog
{
    Q_OBJECT

public:
    // The manager and the command are not owned and must outlive the dialog.
    GetShortcutDialog(Base::App::Action *action, const QKeySequence &initial,
                      ShortcutManager *shortcutManager, QWidget *parent = nullptr);
    ~GetShortcutDialog() override;

    QKeySequence keySequence() const;

    QLabel *label() const { return m_label; }
    QKeySequenceEdit *editor() const { return m_editor; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

public slots:
    void accept() override;
    void reject() override;
    void onOkClicked();
    void onCancelClicked();
    void onResetClicked();
    void onDiscardClicked();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ShortcutManager> m_shortcutManager;
    QPointer<Base::App::Action> m_action;
    QKeySequence m_initial;
    QLabel *m_label;
    QKeySequenceEdit *m_editor;
    QDialogButtonBox *m_buttons;
};

} // namespace Zv::Plot
