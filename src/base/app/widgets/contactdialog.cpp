/*
 * Shows a fixed-size dialog with the support contacts and a ready-made message, and passes that
 * message to the desktop as a mailto URL. The constructor takes a first user name from the home
 * folder, builds the widgets and composes the text. A change in the name field reaches
 * onNameChanged(), which stores the name and composes the text again. The send button runs
 * onMailClicked(), which opens what mailtoUrl() builds from the text as it then stands in the
 * editor.
 */
#include "base/app/widgets/contactdialog.h"

#include "base/app/widgets/actionmainwindow.h"
#include "base/app/widgets/mainwindow.h"
#include "base/util/widgets/centeredmessagebox.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QUrlQuery>

namespace Zv::Base::App {

namespace {

// A row of a 32 x 32 picture and a bold, selectable text.
QWidget *contactRow(const QPixmap &picture, const QString &toolTip, const QString &text,
                    QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(row);
    icon->setPixmap(picture);
    icon->setFixedSize(32, 32);
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon->setToolTip(toolTip);
    auto *label = new QLabel(text, row);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Lets the user copy the number or address by mouse or keyboard, for use outside the dialog.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(icon);
    layout->addWidget(label);
    return row;
}

} // namespace

const char *const ContactDialog::supportPhone = "+1 555 0100";
const char *const ContactDialog::supportEmail = "support@curvalo.example.org";

// The name of the home folder serves as the first user name: "/home/user" gives "user". With a
// null mainWindow the company and application names are left empty.
ContactDialog::ContactDialog(MainWindow *mainWindow)
    : CenteredDialog(mainWindow)
    , m_mainWindow(mainWindow)
    , m_userName(QDir::home().dirName())
{
    auto *grid = new QGridLayout(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(tr("Contact %1").arg(mainWindow ? mainWindow->companyName() : QString()));

    m_nameEdit = new QLineEdit(m_userName, this);
    m_nameEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QWidget *phoneRow = contactRow(
            sharedIcon(QStringLiteral(":/image/Resources/icons8-call-32.png")).pixmap(32, 32),
            tr("Call"), QString::fromLatin1(supportPhone), this);
    QWidget *mailRow = contactRow(
            sharedIcon(QStringLiteral(":/image/Resources/icons8-new-post-32.png")).pixmap(32, 32),
            tr("E-mail"), QString::fromLatin1(supportEmail), this);

    m_messageEdit = new QTextEdit(this);
    m_messageEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Pasted text loses its formatting on entry, because mailtoUrl() takes only the plain text.
    m_messageEdit->setAcceptRichText(false);
    composeMessage();

    m_sendButton = new QPushButton(
            sharedIcon(QStringLiteral(":/image/Resources/icons8-send-email-32.png")),
            tr("Send E-Mail"), this);
    auto *officeHours = new QLabel(tr("(Reply during office hours)"), this);
    QFont italic = officeHours->font();
    italic.setItalic(true);
    officeHours->setFont(italic);

    // The grid has eight columns. The editor covers rows 2 to 4, so the contact line is row 5,
    // where phone (4), mail (3) and button (1) fill the eight columns.
    grid->addWidget(new QLabel(tr("Name:"), this), 0, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_nameEdit, 0, 1, 1, 7);
    grid->addWidget(new QLabel(tr("E-Mail: (Please edit as necessary)"), this), 1, 0, 1, 8,
                    Qt::AlignLeft);
    grid->addWidget(m_messageEdit, 2, 0, 3, 8);
    grid->addWidget(phoneRow, 5, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(mailRow, 5, 4, 1, 3, Qt::AlignLeft);
    grid->addWidget(m_sendButton, 5, 7, 1, 1, Qt::AlignRight);
    grid->addWidget(officeHours, 6, 0, 1, 8, Qt::AlignHCenter);

    // Connected after the fields are filled, so onNameChanged() runs only for later changes, when
    // m_messageEdit exists.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &ContactDialog::onNameChanged);
    connect(m_sendButton, &QPushButton::clicked, this, &ContactDialog::onMailClicked);
}

QString ContactDialog::applicationName() const
{
    return m_mainWindow ? m_mainWindow->applicationName() : QString();
}

// Sets the whole text anew, so whatever the editor held is replaced. The two-argument arg() fills
// both places in one pass; a "%2" inside the application name is therefore not taken for the place
// of the user name.
void ContactDialog::composeMessage()
{
    const QString name = m_userName.isEmpty() ? QStringLiteral("<no name>") : m_userName;
    m_messageEdit->setPlainText(
            tr("Hello,\n\nI have a question or remark about %1.\n\nThank you,\n\n%2")
                    .arg(applicationName(), name));
}

void ContactDialog::onNameChanged()
{
    m_userName = m_nameEdit->text();
    composeMessage();
}

QUrl ContactDialog::mailtoUrl() const
{
    // Percent-encode everything but unreserved characters, so "&", "#", "+" and "%" in the
    // message stay part of it.
    const auto encoded = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    QUrlQuery query;
    // The values must already be encoded here, as a raw "&" would end the body early: "50% & more"
    // becomes "50%25%20%26%20more". Line breaks are encoded as "%0A".
    query.setQueryItems({{QStringLiteral("subject"), encoded(tr("%1 Contact").arg(applicationName()))},
                         {QStringLiteral("body"), encoded(m_messageEdit->toPlainText())}});
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QString::fromLatin1(supportEmail));
    url.setQuery(query);
    return url;
}

void ContactDialog::onMailClicked()
{
    // True means that the desktop took the URL, not that a mail was sent. The dialog stays open
    // either way.
    if (QDesktopServices::openUrl(mailtoUrl()))
        return;
    Util::CenteredMessageBox box(QMessageBox::Critical, tr("Launch E-Mail Failed"),
                                 tr("Failed to launch external E-Mail application.\nPlease "
                                    "e-mail or call manually."),
                                 QMessageBox::Ok, m_mainWindow);
    box.setModal(true);
    box.exec();
}

} // namespace Zv::Base::App

#include "moc_contactdialog.cpp"
