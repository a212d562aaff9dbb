// The report dialog, its page set-up and the project information dialog over the program:
// keys that never close the report, settings kept or saved by the close buttons, the print
// preview, page sizes that come back from the printer, and the project information's tabs,
// empty texts and defaults. With CURVALO_SHOTS_DIR set, the dialogs are saved as pictures.

#include "reportprogram.h"

#include "plot/report/actionswidget.h"
#include "plot/report/createreportdialog.h"
#include "plot/report/pagesetupdialog.h"
#include "plot/report/pagesetupwidget.h"
#include "plot/report/projectinfodialog.h"
#include "plot/report/reportconfigwidget.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace ReportTesting;

namespace {

// Does nothing unless the variable is set. The result of save() is not looked at, so a picture
// that cannot be written fails no test.
void saveShot(QWidget &widget, const QString &name)
{
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty())
        widget.grab().save(shots + QLatin1Char('/') + name);
}

// A null node gives <unread> instead of an empty text, so a check for an empty stored text cannot
// pass just because the node was not found.
QString nodeText(ProjectNode *node, Types::ProjectNodeID id)
{
    QString text = QStringLiteral("<unread>");
    if (node)
        node->getValue<QString>(id, text);
    return text;
}

} // namespace

// All tests share one program and its project, and Qt Test runs the slots in the order declared
// here, not in the order of the definitions further down. Some slots rely on what earlier ones
// left behind, such as data views 1, 2 and 10, so moving a slot or running it alone can make it
// fail.
class TestReportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Has to stay ahead of the slot that opens the first data view.
    void projectInfoWithoutDataViewsHasNoTabs();
    void returnInTheLogoFieldNeverClosesProjectInfo();
    // Loads the data file and opens data view 1, titled Pumps, which the tabs test later expects
    // as its first tab.
    void enterAndReturnNeverCloseTheReport();
    void reportFitsTheScreen();
    void closeButtonsKeepOrSaveTheSettings();
    void printPreviewFollowsThePrintDialog();
    void aSidewaysCustomPageComesBackAsTheStandardPage();
    void pageSetupShowsWholeMillimetres();
    // Opens data views 2 and 10, whose titles the slots after it edit and compare.
    void projectInfoTabsFollowTheTitlesAsText();
    void projectInfoStoresEmptyEditorsAsEmptyTexts();
    void projectInfoOkTakesTheTextEditedInTheHtmlView();
    void restoreDefaultsThenCancelChangesNothing();

private:
    // Made in initTestCase() and not in a constructor, so that a failed start is reported by
    // QVERIFY and Qt Test skips the other slots.
    std::unique_ptr<ReportProgram> m_program;
};

void TestReportDialogs::initTestCase()
{
    m_program = std::make_unique<ReportProgram>();
    QVERIFY(m_program->started);
    // The project information tests look for this title again. The empty logo matters too: the
    // test that types into the logo field expects to find exactly what it typed.
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectTitle,
                                                QStringLiteral("<h1>Pump test</h1>")));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo, QString()));
}

void TestReportDialogs::enterAndReturnNeverCloseTheReport()
{
    QVERIFY(m_program->load({"alpha", "beta"}));
    QVERIFY(m_program->addDataView(1, QStringLiteral("Pumps"), {1, 2}));
    CreateReportDialog dialog(m_program->window.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Project Report"));
    // QDialog answers Return by clicking its default button, and a focused auto-default button
    // takes that role, so the close buttons may be neither.
    for (QAbstractButton *button : dialog.closeButtons()->buttons()) {
        auto *push = qobject_cast<QPushButton *>(button);
        QVERIFY(push && !push->isDefault() && !push->autoDefault());
    }
    QCOMPARE(dialog.closeButtons()->button(QDialogButtonBox::Ok)->text(),
             QStringLiteral("Close and\nSAVE settings"));
    // Every command button shows its picture (a missing resource gives no pixels).
    const ActionsWidget &actions = *dialog.actionsWidget();
    for (const QPushButton *button :
         {actions.printButton, actions.printPreviewButton, actions.pdfButton, actions.htmlButton,
          actions.saveImagesButton, dialog.pageSetupWidget()->pageSetupButton,
          dialog.configWidget()->regenerateButton})
        QVERIFY2(!button->icon().pixmap(32).isNull(), qPrintable(button->text()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing the dialog is enough to generate the report for the first time, and it does so once
    // only.
    QTRY_COMPARE(dialog.generationCount(), 1);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    // Both checks are needed: result() is Rejected before the dialog ends as well, so only its
    // visibility shows that the keys did not reject it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.editor()->textEdit()->showPageBoundaries());
    QVERIFY(dialog.editor()->textEdit()->document()->pageCount() >= 1);
    // At its first size the page set-up's fields are shown whole, inside the dialog.
    const PageSetupWidget &pageSetup = *dialog.pageSetupWidget();
    QVERIFY(pageSetup.marginsField->text().endsWith(QStringLiteral("mm")));
    for (const QLineEdit *field :
         {pageSetup.pageSizeField, pageSetup.orientationField, pageSetup.marginsField}) {
        // Compares the text's width in pixels with the field's, so a text cut off at the edge
        // fails.
        QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) < field->width(),
                 qPrintable(QStringLiteral("%1: %2 wide").arg(field->text()).arg(field->width())));
        // Maps the field's right edge into the dialog's coordinates, since the field's own
        // position is relative to its parent.
        QVERIFY(field->mapTo(&dialog, QPoint(field->width(), 0)).x() <= dialog.width());
    }
    saveShot(dialog, QStringLiteral("report-dialog-first-size.png"));
    dialog.resize(1300, 900);
    QTRY_COMPARE(dialog.size(), QSize(1300, 900));
    saveShot(dialog, QStringLiteral("report-dialog.png"));
    // Escape, unlike Return and Enter, still closes the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// The report opens with its title bar and close buttons on the screen, however many options
// its left column holds: it is no taller than the available area and stands inside it from its
// top-left corner (the test screen is 800 x 600, lower than the options and commands together;
// the main window is larger than the screen).
void TestReportDialogs::reportFitsTheScreen()
{
    CreateReportDialog dialog(m_program->window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(dialog.generationCount() >= 1);
    const QRect available = dialog.screen()->availableGeometry();
    // The frame includes the title bar, which size() and geometry() leave out.
    const QRect frame = dialog.frameGeometry();
    // The right edge is not checked: the dialog may be wider than the screen as long as it starts
    // inside it.
    QVERIFY2(frame.top() >= available.top() && frame.bottom() <= available.bottom()
                     && frame.left() >= available.left(),
             qPrintable(QStringLiteral("dialog at %1,%2 %3x%4 on %5x%6")
                                .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                .arg(frame.height()).arg(available.width())
                                .arg(available.height())));
    for (QAbstractButton *button : dialog.closeButtons()->buttons()) {
        // A button's position is relative to its parent, so it is mapped to the screen before it
        // is compared with the available area.
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(place.top() >= available.top() && place.bottom() <= available.bottom(),
                 qPrintable(button->text()));
    }
    saveShot(dialog, QStringLiteral("report-dialog-on-a-small-screen.png"));
    dialog.reject();
}

void TestReportDialogs::closeButtonsKeepOrSaveTheSettings()
{
    ProjectModel &model = m_program->model();
    // Changes a check box, a number and the page orientation. The orientation is set on the
    // printer, as a print dialog would do it, and reaches the dialog's own page set-up only
    // through takePageSetupFromPrinter().
    const auto changeEverything = [](CreateReportDialog &dialog) {
        dialog.configWidget()->includeLogo->setChecked(false);
        dialog.configWidget()->maxMarkersPerTable->setValue(9);
        dialog.printer().setPageOrientation(QPageLayout::Landscape);
        dialog.takePageSetupFromPrinter();
    };
    {
        CreateReportDialog dialog(m_program->window.get());
        changeEverything(dialog);
        dialog.reject();
    }
    // Read back from the project and not from the dialog, so the values show what was really
    // stored: after reject() still a logo, 4 markers and orientation 0.
    ReportConfig config;
    config.load(model);
    ReportPageSetup page;
    page.load(model);
    QCOMPARE(config.includeLogo, true);
    QCOMPARE(config.maxMarkersPerTable, 4);
    QCOMPARE(page.orientation, 0);
    {
        CreateReportDialog reopened(m_program->window.get());
        // The rejected changes must not show up in a new dialog either.
        QVERIFY(reopened.configWidget()->includeLogo->isChecked());
        changeEverything(reopened);
        // Clicks the real button, so its connection to saving is tested along with accept(). The
        // project then holds no logo, 9 markers and orientation 1, which is landscape.
        reopened.closeButtons()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(reopened.result(), int(QDialog::Accepted));
    }
    config.load(model);
    page.load(model);
    QCOMPARE(config.includeLogo, false);
    QCOMPARE(config.maxMarkersPerTable, 9);
    QCOMPARE(page.orientation, 1);
    // Back to the defaults for the other tests.
    ReportConfig().save(model);
    ReportPageSetup().save(model);
}

void TestReportDialogs::printPreviewFollowsThePrintDialog()
{
    CreateReportDialog dialog(m_program->window.get());
    QVERIFY(generateReport(dialog));
    QStringList kinds;
    auto accepting = std::make_unique<DialogAnswerer>([&](QWidget &widget) {
        if (auto *print = qobject_cast<QPrintDialog *>(&widget)) {
            kinds << QStringLiteral("print");
            // PDF output lets the print dialog be accepted on a machine without a printer.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->accept();
        } else if (qobject_cast<QPrintPreviewDialog *>(&widget)) {
            // The handler leaves the preview open on purpose: DialogAnswerer rejects it
            // afterwards, and that lets onPrintPreviewClicked() return.
            kinds << QStringLiteral("preview");
            widget.resize(900, 800);
            QTRY_COMPARE(widget.size(), QSize(900, 800));
            saveShot(widget, QStringLiteral("report-print-preview.png"));
        }
    });
    // Blocks while its modal dialogs are open; the answerer's timer runs in their event loop and
    // deals with them one after the other.
    dialog.onPrintPreviewClicked();
    // The first answerer has to go before the second part, or its timer would accept the print
    // dialog that is to be cancelled there.
    accepting.reset();
    QCOMPARE(kinds, (QStringList{"print", "preview"}));
    // The report's page set-up is back on the printer.
    QCOMPARE(int(dialog.printer().pageLayout().pageSize().id()), 0);

    // A cancelled print dialog shows no preview.
    QStringList cancelled;
    DialogAnswerer rejecting([&](QWidget &widget) {
        cancelled << widget.metaObject()->className();
        // The cast cannot give null, since DialogAnswerer hands over dialogs only.
        qobject_cast<QDialog *>(&widget)->reject();
    });
    dialog.onPrintPreviewClicked();
    // One dialog in all, and not a preview: cancelling the print dialog ends the whole action.
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!cancelled.front().contains(QStringLiteral("Preview")));
}

void TestReportDialogs::aSidewaysCustomPageComesBackAsTheStandardPage()
{
    CreateReportDialog dialog(m_program->window.get());
    // A custom page of A4 turned sideways, in landscape.
    dialog.printer().setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter,
                                           QString(), QPageSize::ExactMatch));
    dialog.printer().setPageOrientation(QPageLayout::Landscape);
    // Makes sure of the starting point: 297 x 210 is not matched to a standard size here. If it
    // were, the checks that follow would prove nothing.
    QCOMPARE(int(dialog.printer().pageLayout().pageSize().id()), int(QPageSize::Custom));
    // Has to recognise the sides as swapped: 297 x 210 turned is 210 x 297, which is A4, and the
    // page stays landscape.
    dialog.takePageSetupFromPrinter();
    QCOMPARE(dialog.pageSetup().pageSize, 0);
    QCOMPARE(dialog.pageSetup().orientation, 1);
    QCOMPARE(dialog.pageSetupWidget()->pageSizeField->text(), QStringLiteral("A4"));
    QCOMPARE(dialog.pageSetupWidget()->orientationField->text(), QStringLiteral("Landscape"));
}

void TestReportDialogs::pageSetupShowsWholeMillimetres()
{
    // Stored before the dialog is made, because the dialog takes its page set-up from the
    // project's settings.
    QVERIFY(m_program->root().setValue<int>(Ids::ReportGenMarginRight, 150));
    CreateReportDialog dialog(m_program->window.get());
    // QMarginsF takes left, top, right, bottom, so 12.7 is the left margin.
    dialog.printer().setPageMargins(QMarginsF(12.7, 10, 10, 10), QPageLayout::Millimeter);
    // The right margin the settings gave (150 mm) does not fit the page; the printer keeps it
    // as it can, and the dialog's boxes show whole millimetres up to 99.
    dialog.takePageSetupFromPrinter();
    // Compared with a tolerance, as the value has been through the printer's page layout and need
    // not come back exactly.
    QVERIFY(qAbs(dialog.pageSetup().marginLeft - 12.7) < 0.01);
    // Starts at a value the margin boxes are not expected to give, so the checks fail if the page
    // set-up dialog never comes up.
    int left = -1;
    int right = -1;
    DialogAnswerer answerer([&](QWidget &widget) {
        auto *setup = qobject_cast<PageSetupDialog *>(&widget);
        if (!setup)
            return;
        // Read inside the handler because the dialog exists only while onPageSetupClicked() runs.
        // 12.7 mm shows as 12: the fraction is cut off, not rounded up to 13.
        left = setup->marginLeft->value();
        // The box limits what it is given, so 150 comes back as its maximum of 99.
        setup->marginRight->setValue(150);
        right = setup->marginRight->value();
        saveShot(widget, QStringLiteral("report-page-setup.png"));
        setup->reject();
    });
    dialog.onPageSetupClicked();
    QCOMPARE(left, 12);
    QCOMPARE(right, 99);
    // The project is shared, so the margin goes back to 10 for the tests that follow.
    QVERIFY(m_program->root().setValue<int>(Ids::ReportGenMarginRight, 10));
}

void TestReportDialogs::projectInfoWithoutDataViewsHasNoTabs()
{
    // States the precondition: with a data view already open, the tab count of 0 could not hold.
    QVERIFY(m_program->window->dataViews().isEmpty());
    ProjectInfoDialog dialog(m_program->window.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Project Info"));
    QCOMPARE(dialog.dataViewTabs()->count(), 0);
    QVERIFY(dialog.logoEdit()->toolTip().contains(QStringLiteral("<exe_dir>")));
}

void TestReportDialogs::returnInTheLogoFieldNeverClosesProjectInfo()
{
    ProjectNode &root = m_program->root();
    // The stored logo is compared with this twice: while the dialog is still open, to show that
    // the keys stored nothing, and again after reject().
    const QString logo = nodeText(&root, Ids::ProjectLogo);
    ProjectInfoDialog dialog(m_program->window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A widget has the keyboard focus only in the active window; without this the wait for
    // focusWidget() could run out.
    QApplication::setActiveWindow(&dialog);
    dialog.logoEdit()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.logoEdit()));
    QTest::keyClicks(dialog.logoEdit(), QStringLiteral("<project_dir>/lo"));
    // Half typed: Return and Enter in the field keep the dialog open and store nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The keypad's Enter is a key of its own, so it is sent as well, with the modifier a real
    // keypad adds. Both keys go to whatever holds the focus, as they would from a keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.logoEdit()->text(), QStringLiteral("<project_dir>/lo"));
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
        QVERIFY(!dialog.buttonBox()->button(which)->isDefault());
    QCOMPARE(nodeText(&root, Ids::ProjectLogo), logo);
    dialog.reject();
    QCOMPARE(nodeText(&root, Ids::ProjectLogo), logo);
}

void TestReportDialogs::projectInfoTabsFollowTheTitlesAsText()
{
    QVERIFY(m_program->addDataView(2, QStringLiteral("View 2"), {}));
    QVERIFY(m_program->addDataView(10, QStringLiteral("View 10"), {}));
    ProjectNode *element = m_program->element(10);
    QVERIFY(element);
    // Sets the project's title text of view 10, which differs from its window title. The tabs are
    // checked against the window title, the editor against this one.
    QVERIFY(element->setValue<QString>(Ids::DataViewTitle, QStringLiteral("<h2>Ten</h2>")));
    ProjectInfoDialog dialog(m_program->window.get());
    QStringList tabs;
    for (int i = 0; i < dialog.dataViewTabs()->count(); ++i)
        tabs << dialog.dataViewTabs()->tabText(i);
    // Data view 1 from the earlier test plus the two opened here. They are sorted as text: View 10
    // comes before View 2 because the character 1 sorts before 2, whereas numeric order would turn
    // them round.
    QCOMPARE(tabs.size(), 3);
    QVERIFY(tabs.at(0).startsWith(QStringLiteral("Pumps")));
    QVERIFY(tabs.at(1).startsWith(QStringLiteral("View 10")));
    QVERIFY(tabs.at(2).startsWith(QStringLiteral("View 2")));
    QVERIFY(dialog.dataViewEditors(10).first->html().contains(QStringLiteral("Ten")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(900, 800);
    dialog.dataViewTabs()->setCurrentIndex(1);
    QTRY_COMPARE(dialog.size(), QSize(900, 800));
    saveShot(dialog, QStringLiteral("project-info.png"));
    dialog.reject();
}

void TestReportDialogs::projectInfoStoresEmptyEditorsAsEmptyTexts()
{
    ProjectNode &root = m_program->root();
    ProjectInfoDialog dialog(m_program->window.get());
    QVERIFY(dialog.projectTitleEditor()->html().contains(QStringLiteral("Pump test")));
    dialog.projectTitleEditor()->setHtml(QString());
    dialog.projectDescriptionEditor()->setHtml(QStringLiteral("<p>Described</p>"));
    dialog.logoEdit()->setText(QStringLiteral("<project_dir>/logo.png"));
    dialog.dataViewEditors(2).first->setHtml(QStringLiteral("<p>Two</p>"));
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    // An empty QTextDocument still gives a whole HTML page from toHtml(), so the dialog must
    // notice the empty editor and store an empty text. The other texts are checked with
    // contains(), since the editor may wrap them in markup.
    QCOMPARE(nodeText(&root, Ids::ProjectTitle), QString());
    QVERIFY(nodeText(&root, Ids::ProjectDescription).contains(QStringLiteral("Described")));
    QCOMPARE(nodeText(&root, Ids::ProjectLogo), QStringLiteral("<project_dir>/logo.png"));
    QVERIFY(nodeText(m_program->element(2), Ids::DataViewTitle).contains(QStringLiteral("Two")));
    // Only the title is put back; the description, the logo and the title of view 2 stay changed
    // for the slots that follow.
    QVERIFY(root.setValue<QString>(Ids::ProjectTitle, QStringLiteral("<h1>Pump test</h1>")));
}

// Typed in the rich view, then edited in the HTML view of the shared row, and OK pressed
// without switching back: the project keeps the edit.
void TestReportDialogs::projectInfoOkTakesTheTextEditedInTheHtmlView()
{
    ProjectInfoDialog dialog(m_program->window.get());
    // Found by type: the editors share one row of buttons, and it acts on the current editor.
    auto *row = dialog.findChild<RichTextEditorControlWidget *>();
    QVERIFY(row);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    RichTextEditorWidget *editor = dialog.projectDescriptionEditor();
    editor->setHtml(QString());
    editor->textEdit()->setFocus();
    // The row takes over the editor that gets the focus. Clicking its button before that could
    // switch some other editor to HTML.
    QTRY_COMPARE(row->currentEditor(), editor);
    QTest::keyClicks(editor->textEdit(), QStringLiteral("Typed first"));

    // Position of the button in row->buttons(). If the order of the buttons changes, the
    // displayAsHtml() check after the click is the one to fail.
    constexpr std::size_t toggleHtmlButton = 16;
    row->buttons().at(toggleHtmlButton)->click();
    QVERIFY(editor->displayAsHtml());
    QTextCursor word = editor->htmlEdit()->document()->find(QStringLiteral("Typed first"));
    QVERIFY(!word.isNull());
    // find() returns a cursor with the match selected, so the keys typed next replace Typed first
    // instead of adding to it.
    editor->htmlEdit()->setTextCursor(word);
    QTest::keyClicks(editor->htmlEdit(), QStringLiteral("Typed in source"));

    // Pressed while the HTML view is still showing, so the dialog itself has to take over the
    // edited source.
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    const QString stored = nodeText(&m_program->root(), Ids::ProjectDescription);
    QVERIFY2(stored.contains(QStringLiteral("Typed in source")), qPrintable(stored));
    // The word stood only in the replaced text, so finding it would mean that the older rich text
    // was stored.
    QVERIFY(!stored.contains(QStringLiteral("first")));
}

void TestReportDialogs::restoreDefaultsThenCancelChangesNothing()
{
    ProjectNode &root = m_program->root();
    // The default texts differ from the current titles, so the editors show plainly whether the
    // defaults were taken over.
    QVERIFY(root.setValue<QString>(Ids::DefaultProjectInfoTitle, QStringLiteral("<p>DEF T</p>")));
    QVERIFY(root.setValue<QString>(Ids::DefaultProjectInfoDvTitle, QStringLiteral("<p>DEF V</p>")));
    const QString title = nodeText(&root, Ids::ProjectTitle);
    const QString viewTitle = nodeText(m_program->element(10), Ids::DataViewTitle);
    ProjectInfoDialog dialog(m_program->window.get());
    QStringList asked;
    DialogAnswerer answerer([&](QWidget &widget) {
        auto *box = qobject_cast<QMessageBox *>(&widget);
        // Any other dialog is left open here and then rejected by DialogAnswerer; it also leaves
        // no entry in asked.
        if (!box)
            return;
        asked << box->windowTitle() + QLatin1Char(':') + box->text();
        box->button(QMessageBox::Yes)->click();
    });
    // Returns only after the confirmation has been answered with Yes by the handler. Comparing the
    // whole list then shows that one question was asked for all items, not one for each.
    dialog.onRestoreDefaultsClicked();
    QCOMPARE(asked, QStringList{QStringLiteral("Confirmation:Restore ALL items to default?")});
    QVERIFY(dialog.projectTitleEditor()->html().contains(QStringLiteral("DEF T")));
    QVERIFY(dialog.dataViewEditors(10).first->html().contains(QStringLiteral("DEF V")));
    // Restoring fills the editors only. Cancel drops them, so the project's own title and that of
    // view 10 must read as they did before the dialog.
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(nodeText(&root, Ids::ProjectTitle), title);
    QCOMPARE(nodeText(m_program->element(10), Ids::DataViewTitle), viewTitle);
}

QTEST_MAIN(TestReportDialogs)
#include "tst_reportdialogs.moc"
