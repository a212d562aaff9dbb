#pragma once

#include "base/util/widgets/centereddialog.h"
#include "base/util/instance.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QUrl;

namespace Zv::Base::App {

class MainWindow;

// Helps the user write to the maker: shows the support telephone number and e-mail address,
// composes an editable message about the program and hands it to the desktop's mail program
// as a mailto address. It sends nothing itself.
class ContactDialog : public Util::CenteredDialog, public Util::InstanceOf<ContactDialog>
{
    Q_OBJECT

public:
    static const char *const supportPhone;
    static const char *const supportEmail;

    explicit ContactDialog(MainWindow *mainWindow);

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QTextEdit *messageEdit() const { return m_messageEdit; }
    QPushButton *sendButton() const { return m_sendButton; }

    // The mailto address for the current message: subject and body percent-encoded.
    QUrl mailtoUrl() const;

public slots:
    void onNameChanged();
    void onMailClicked();

private:
    void composeMessage();
    QString applicationName() const;

    MainWindow *m_mainWindow;
    QString m_userName;
    QLineEdit *m_nameEdit;
    QTextEdit *m_messageEdit;
    QPushButton *m_sendButton;
};

} // namespace Zv::Base::App
