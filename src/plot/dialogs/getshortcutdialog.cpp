/*
 * Edits one key sequence with four buttons, of which two close the dialog and two only change the
 * editor. The editor holds the working value that keySequence returns, so cancelling has to write
 * the opening sequence back. Key presses for the editor pass through eventFilter first, which
 * keeps plain Return, Enter and Escape for the dialog and leaves the others to be recorded.
 */
#include "plot/dialogs/getshortcutdialog.h"

#include "base/app/widgets/action.h"
#include "plot/schema/shortcutmanager.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zv::Plot {

GetShortcutDialog::GetShortcutDialog(Base::App::Action *action, const QKeySequence &initial,
                                     ShortcutManager *shortcutManager, QWidget *parent)
    : CenteredDialog(parent)
    , m_shortcutManager(shortcutManager)
    , m_action(action)
    , m_initial(initial)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    // Removes the mnemonic marker, so "&Open" is shown as "Open"; without a command the quotes
    // stay empty.
    const QString text = action ? action->QAction::text().remove(QLatin1Char('&')) : QString();
    m_label = new QLabel(QStringLiteral("Type new shortcut key for action: '%1':").arg(text), this);
    m_editor = new QKeySequenceEdit(initial, this);
    m_editor->installEventFilter(this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                             | QDialogButtonBox::Reset | QDialogButtonBox::Discard,
                                     this);
    m_buttons->button(QDialogButtonBox::Reset)->setText(QStringLiteral("Clear"));
    m_buttons->button(QDialogButtonBox::Discard)->setText(QStringLiteral("Default"));
    layout->addWidget(m_label);
    layout->addWidget(m_editor);
    layout->addWidget(m_buttons);

    // Each button is connected by itself, because Reset and Discard make the button box emit
    // neither accepted nor rejected.
    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &GetShortcutDialog::onOkClicked);
    connect(m_buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &GetShortcutDialog::onCancelClicked);
    connect(m_buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &GetShortcutDialog::onResetClicked);
    connect(m_buttons->button(QDialogButtonBox::Discard), &QPushButton::clicked, this,
            &GetShortcutDialog::onDiscardClicked);
}

GetShortcutDialog::~GetShortcutDialog() = default;

QKeySequence GetShortcutDialog::keySequence() const
{
    return m_editor->keySequence();
}

void GetShortcutDialog::showEvent(QShowEvent *event)
{
    m_editor->setFocus();
    CenteredDialog::showEvent(event);
}

bool GetShortcutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out before the
        // test. Ctrl+Return still has a modifier and goes on to the editor.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                accept();
                return true;
            case Qt::Key_Escape:
                reject();
                return true;
            default:
                break;
            }
        }
    }
    return CenteredDialog::eventFilter(watched, event);
}

void GetShortcutDialog::accept()
{
    QDialog::accept();
}

void GetShortcutDialog::reject()
{
    // Restored before closing, so a caller that reads keySequence after a cancel gets the opening
    // sequence even if "Clear" was pressed.
    m_editor->setKeySequence(m_initial);
    QDialog::reject();
}

void GetShortcutDialog::onOkClicked()
{
    accept();
}

void GetShortcutDialog::onCancelClicked()
{
    reject();
}

void GetShortcutDialog::onResetClicked()
{
    m_editor->clear();
}

void GetShortcutDialog::onDiscardClicked()
{
    // Both guarded pointers become null when their object is destroyed; the editor is then emptied
    // and the manager is not asked.
    m_editor->setKeySequence(m_shortcutManager && m_action
                                     ? m_shortcutManager->initialShortcut(m_action.data())
                                     : QKeySequence());
}

} // namespace Zv::Plot

#include "moc_getshortcutdialog.cpp"
