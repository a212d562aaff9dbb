/*
 * Tests the about box, version history and contact dialogs on a working main window. startWindow
 * makes a context in a fresh temporary folder and a ProductWindow on it, and waits until that is
 * initialised; each test calls it before making a dialog, since the dialogs take their names and
 * texts from the window. The about box is built when the event loop turns or when it is shown, so
 * tests wait for isBuilt() before they look at its widgets.
 */
#include "widgettesthelpers.h"

#include "base/app/widgets/aboutdialog.h"
#include "base/app/widgets/contactdialog.h"
#include "base/app/widgets/licenseitem.h"
#include "base/app/widgets/licenseitemqcustomplot.h"
#include "base/app/widgets/versionhistorydialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUrlQuery>

using Zv::Base::App::AboutDialog;
using Zv::Base::App::ContactDialog;
using Zv::Base::App::LicenseItem;
using Zv::Base::App::MainWindow;

namespace {

// Gives the dialogs fixed names to show. floatingPoint is read at each call, so a test can set it
// after the window exists, as long as the about box has not been built yet.
class ProductWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    QString applicationName() const override { return "Curvalo"; }
    QString fullApplicationName() const override { return "Curvalo"; }
    QString floatingPointDescription() const override { return floatingPoint; }
    QString floatingPoint;
};

// Receives the addresses handed to the desktop for "mailto".
class MailHandler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Found by its name through Qt's meta-object system, so it must remain a slot of a Q_OBJECT
    // class and keep this signature.
    void open(const QUrl &url) { urls << url; }
};

// Makes count components numbered from 0 that share one licence resource, so a caller can point
// them at an existing text or a missing one. The caller receives ownership and passes it on to the
// dialog.
std::vector<std::unique_ptr<LicenseItem>> components(int count, const QString &resource)
{
    std::vector<std::unique_ptr<LicenseItem>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<LicenseItem>();
        item->name = QStringLiteral("Component %1").arg(i);
        item->version = "1.0";
        item->licenseShortName = "MIT";
        item->homepage = "https://example.org/" + QString::number(i);
        item->licensePage = "https://example.org/license";
        item->licenseTextResource = resource;
        items.push_back(std::move(item));
    }
    return items;
}

// Collects label texts at every depth below the widget. Callers search the list, so its order does
// not matter.
QStringList labelTexts(const QWidget &widget)
{
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        WidgetTest::useTemporaryRuntimeFolder(m_runtime);
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
    }
    // Releases in reverse order of creation: the window was built on the context, and the context
    // on the folder. Qt Test calls this after a failed test as well.
    void cleanup()
    {
        m_window.reset();
        m_context.reset();
        m_dir.reset();
    }

    void aboutBoxCreditsWhatTheProgramShips();
    void aboutBoxHeader_data();
    void aboutBoxHeader();
    void aboutBoxShownAtOnceIsBuilt();
    void aboutBoxTableShowsThreeRows();
    void missingLicenceTextIsSaid();
    void versionHistoryShowsTheText();
    void contactMessageIsComposedFromTheName();
    void contactMailIsHandedToTheDesktop();
    void contactMailFailureIsReported();

private:
    void startWindow(const QStringList &arguments = {}, const QString &programPath = QString())
    {
        m_context = std::make_unique<WidgetTest::Context>(*m_dir, arguments, programPath);
        m_window = std::make_unique<ProductWindow>(*m_context);
        // Waiting runs the event loop, which the window needs to finish initialising; after 5
        // seconds it counts as failed.
        QVERIFY(QTest::qWaitFor([&] { return m_window->isInitialized(); }, 5000));
    }

    // Serves the whole run, unlike m_dir, which is new for each test. Declared first, so it is
    // destroyed last.
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WidgetTest::Context> m_context;
    std::unique_ptr<ProductWindow> m_window;
};

void TestDialogs::aboutBoxCreditsWhatTheProgramShips()
{
    startWindow();
    std::unique_ptr<AboutDialog> about = m_window->createAboutDialog();
    QTRY_VERIFY(about->isBuilt());
    QCOMPARE(about->windowTitle(), QStringLiteral("About Curvalo"));
    auto *table = about->versionsTable();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Qt"));
    // qVersion() names the Qt library in use at run time, not the one compiled against.
    QCOMPARE(table->item(0, 1)->text(), QString::fromLatin1(qVersion()));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("LGPLv3"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("Public Domain"));
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    // The first row is selected: its licence text and links are shown.
    QVERIFY(about->licenseTextBox()->toPlainText().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    QCOMPARE(about->homepageLinkLabel()->text(),
             QStringLiteral("Homepage: <a href=\"https://www.qt.io\">https://www.qt.io</a>"));
    // Selecting another row has to replace the licence text shown for the first.
    table->selectRow(1);
    QVERIFY(about->licenseTextBox()->toPlainText().contains("Public Domain"));
    QVERIFY(labelTexts(*about).contains("Third-party licenses used in Curvalo:"));

    // The plotting library is credited with the version and licence the program links.
    Zv::Base::App::LicenseItemQCustomPlot plot;
    QCOMPARE(plot.version, QStringLiteral("2.1.0"));
    QFile licence(plot.licenseTextResource);
    QVERIFY(licence.open(QIODevice::ReadOnly));
    QVERIFY(licence.readAll().contains("GNU GENERAL PUBLIC LICENSE"));
}

void TestDialogs::aboutBoxHeader_data()
{
    QTest::addColumn<int>("pathLength");
    QTest::addColumn<QString>("floatingPoint");
    QTest::addColumn<bool>("pathShortened");
    QTest::addColumn<QString>("architecture");
    // The limit is 80 characters: a path of 80 is shown whole, while one of 81 becomes "..." and
    // its last 77 characters, again 80. An empty floating point text leaves that part out of the
    // brackets.
    QTest::newRow("short path") << 80 << "" << false << "(64-bit)";
    QTest::newRow("long path") << 81 << "32-bit IEC 559/IEEE 754" << true
                               << "(64-bit, Floating Point: 32-bit IEC 559/IEEE 754)";
}

void TestDialogs::aboutBoxHeader()
{
    QFETCH(int, pathLength);
    QFETCH(QString, floatingPoint);
    QFETCH(bool, pathShortened);
    QFETCH(QString, architecture);
    const QString folder = m_dir->path() + "/";
    // Fills the path up to the exact length; "/Curvalo" takes 8 characters. With a folder of 20
    // and a length of 80, 52 letters are added: 20 + 52 + 8 = 80. A folder too long for this fails
    // the length check below.
    const QString program
            = folder + QString(pathLength - int(folder.size()) - 8, 'p') + "/Curvalo";
    QCOMPARE(program.size(), pathLength);
    startWindow({}, program);
    m_window->floatingPoint = floatingPoint;
    AboutDialog about(m_window.get(), {});
    QTRY_VERIFY(about.isBuilt());
    const QStringList texts = labelTexts(about);
    const QString shown = pathShortened ? "..." + program.right(77) : program;
    QVERIFY2(texts.contains("Curvalo (" + shown + ")"), qPrintable(texts.join('|')));
    // The framework window reads no version resources: empty version parts.
    QVERIFY2(texts.contains("Version .. " + architecture), qPrintable(texts.join('|')));
    QVERIFY(texts.contains("Copyright © 2019 Curvalo Project. All rights reserved."));
    QVERIFY(texts.contains("<a href=\"https://curvalo.example.org\">https://curvalo.example.org</a>"));
}

void TestDialogs::aboutBoxShownAtOnceIsBuilt()
{
    startWindow();
    AboutDialog about(m_window.get(), components(1, ":/license/Licenses/License_Qt.txt"));
    about.show(); // before the event loop has turned
    // Checked without waiting, on purpose: show() itself has to build the box if the event loop
    // has not done so yet.
    QVERIFY(about.isBuilt());
    QCOMPARE(about.versionsTable()->rowCount(), 1);
    QVERIFY(about.width() >= about.height());
}

void TestDialogs::aboutBoxTableShowsThreeRows()
{
    startWindow();
    AboutDialog about(m_window.get(), components(5, ":/license/Licenses/License_Qt.txt"));
    QTRY_VERIFY(about.isBuilt());
    auto *table = about.versionsTable();
    int threeRows = 0;
    for (int row = 0; row < 3; ++row)
        threeRows += table->rowHeight(row);
    // The hint leaves room for three rows plus something extra, but less than a fourth row. With
    // rows of 30 pixels it must be at least 90 and below 120.
    QVERIFY(table->sizeHint().height() < threeRows + table->rowHeight(3));
    QVERIFY(table->sizeHint().height() >= threeRows);
    const int width = table->sizeHint().width();
    // Fewer rows could need less width, but the hint must keep the width it had.
    table->setRowCount(1); // never asks to become narrower
    QCOMPARE(table->sizeHint().width(), width);
}

void TestDialogs::missingLicenceTextIsSaid()
{
    startWindow();
    // A missing resource must not cost the component its row; the text box says that the file was
    // not found.
    AboutDialog about(m_window.get(), components(1, ":/license/Licenses/missing.txt"));
    QTRY_VERIFY(about.isBuilt());
    QCOMPARE(about.versionsTable()->rowCount(), 1);
    QCOMPARE(about.licenseTextBox()->toPlainText(), QStringLiteral("<License file not found>"));
}

void TestDialogs::versionHistoryShowsTheText()
{
    startWindow();
    auto dialog = m_window->createVersionHistoryDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Curvalo Version History"));
    // ProductWindow overrides nothing concerning a history, so the placeholder text appears.
    QCOMPARE(dialog->textBox()->toPlainText(), QStringLiteral("No version history."));
    QVERIFY(dialog->textBox()->isReadOnly());
}

void TestDialogs::contactMessageIsComposedFromTheName()
{
    startWindow();
    ContactDialog dialog(m_window.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Contact Curvalo Project"));
    // The name starts as the last part of the home folder's path, for example "ada" for /home/ada.
    QCOMPARE(dialog.nameEdit()->text(), QDir::home().dirName());
    // Changing the name composes the whole message anew, so words typed before it are replaced.
    dialog.messageEdit()->setPlainText("my own words");
    dialog.nameEdit()->setText("Ada");
    QCOMPARE(dialog.messageEdit()->toPlainText(),
             QStringLiteral("Hello,\n\nI have a question or remark about Curvalo.\n\nThank you,\n\nAda"));
    // An empty name is signed as "<no name>".
    dialog.nameEdit()->clear();
    QVERIFY(dialog.messageEdit()->toPlainText().endsWith("Thank you,\n\n<no name>"));
}

void TestDialogs::contactMailIsHandedToTheDesktop()
{
    startWindow();
    MailHandler handler;
    QDesktopServices::setUrlHandler("mailto", &handler, "open");
    ContactDialog dialog(m_window.get());
    // Each of these characters means something in a URL: unescaped, & would begin another query
    // item and # would end the query. The line break has to survive as well.
    const QString body = "Sums: 1+1 & 50% #3\nline 2";
    dialog.messageEdit()->setPlainText(body);
    dialog.sendButton()->click();
    // Removed before the first check, because a failing check leaves the test at once and the
    // handler is a local object.
    QDesktopServices::unsetUrlHandler("mailto");

    QCOMPARE(handler.urls.size(), 1);
    const QUrl url = handler.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QString::fromLatin1(ContactDialog::supportEmail));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Curvalo Contact"));
    QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), body);
    // QUrlQuery leaves a plus sign as it is, so the decoded comparison cannot tell a raw one from
    // an escaped one. Mail programs may read a raw plus as a blank, hence the look at the encoded
    // bytes.
    const QByteArray encoded = url.toEncoded();
    for (const char *escape : {"%2B", "%26", "%25", "%23"})
        QVERIFY2(encoded.contains(escape), encoded.constData());
}

void TestDialogs::contactMailFailureIsReported()
{
    startWindow();
    ContactDialog dialog(m_window.get());
    dialog.nameEdit()->setText("Ada");
    const QString message = dialog.messageEdit()->toPlainText();
    // No mail program on this platform: the desktop refuses the address.
    QDesktopServices::setUrlHandler("mailto", nullptr, nullptr);
    // Must exist before the click: the failure message is modal, and click() does not return until
    // it has been closed. The closer also records the title and text.
    WidgetTest::ModalCloser closer;
    dialog.show();
    dialog.sendButton()->click();
    // No message box means that the desktop took the address, so the failure cannot be tested
    // here.
    if (closer.titles.isEmpty())
        QSKIP("This platform accepted the mailto address.");
    QCOMPARE(closer.titles, QStringList{"Launch E-Mail Failed"});
    QCOMPARE(closer.texts, QStringList{"Failed to launch external E-Mail application.\nPlease e-mail or call manually."});
    // The dialog stays open with the message intact, so the user can still copy the text into a
    // mail.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.messageEdit()->toPlainText(), message);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
