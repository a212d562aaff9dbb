// A GUI session in-process: the real settings tree with the real command line, edited in the
// settings dialog, and a reader panel during a real file load. With CURVALO_SHOT_DIR set the
// test also saves screenshots of what it shows there (run under a real display for that).

#include "integration/guisession.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/xmlfile.h"
#include "plot/project/widgets/projectnodeeditordialog.h"
#include "plot/project/widgets/projectnodeeditorgroup.h"
#include "plot/project/widgets/projectnodeeditorgrouppage.h"
#include "plot/project/widgets/projectnodeeditoritemrow.h"
#include "plot/project/widgets/projectnodeeditoroverridelabel.h"
#include "plot/project/widgets/projectnodeeditorrichstring.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/csvfiletagreader.h"
#include "plot/reader/widgets/csvfiletagreaderstatus.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/schema/config.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <thread>

using namespace Zv::Plot;

namespace {

// Ids of two nodes in the settings tree: the first finds the group the dialog edits, the second
// the node whose value the test changes.
constexpr Types::ProjectNodeID settingsGroupId = 186;
constexpr Types::ProjectNodeID columnSeparatorId = 227;

void shoot(QWidget &widget, const QString &name)
{
    // Without the variable the function returns before the wait, so ordinary runs lose no time
    // here. The result of save is not checked, so a picture never decides whether a test passes.
    const QByteArray folder = qgetenv("CURVALO_SHOT_DIR");
    if (folder.isEmpty())
        return;
    // Let deferred size adjustments and repaints run before the picture is taken.
    QTest::qWait(300);
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The page is found by the id path of the node's parent, since a row lives on the page of its
// group. Gives nullptr when the group has no page or the page no such row, so callers check the
// result first.
ProjectNodeEditorItemRow *rowFor(ProjectNodeEditorGroup &group, const ProjectNode &node)
{
    ProjectNodeEditorGroupPage *page = group.pageFor(node.parent()->idPath());
    if (!page)
        return nullptr;
    for (ProjectNodeEditorItemRow *row : page->rows()) {
        // Rows match by the address of their node, so the node must come from the same tree the
        // dialog was built on.
        if (&row->node() == &node)
            return row;
    }
    return nullptr;
}

} // namespace

class TestGuiSettingsSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home and XDG folders point into the temporary directory before any context exists,
        // so settings looked up through them do not touch the user's own.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral(".local/share")).toLocal8Bit());
        WidgetEditorFactory::install();
        WidgetReaderStatusFactory::install();
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    // Follows one value through its states: ',' is saved, ';' overrides it from the command line,
    // '|' is applied in the dialog and '#' is typed but cancelled. The settings file must then
    // hold '|'.
    void overrideShownAppliedEditSaved()
    {
        // Declared outside the block because the file is read only after the context and its model
        // are gone.
        QString settingsPath;
        {
            GUIAppContext context;
            // The byte arrays own the writable characters that argv points to, so they are
            // declared in the same block as the context and live as long as argv. The count passed
            // is 3; the closing nullptr is not counted.
            QByteArray program("Curvalo");
            QByteArray option("--load-col-sep");
            // The argument is three characters long, with its own single quotes; the setting read
            // back below is the single character ;.
            QByteArray value("';'");
            char *argv[] = {program.data(), option.data(), value.data(), nullptr};
            context.init(3, argv);
            QVERIFY(context.isInitialized());
            ProjectModel &model = context.configuration()->project();
            ProjectNode *settings = model.root()->findNode(settingsGroupId, true);
            ProjectNode *separator = model.root()->findNode(columnSeparatorId, true);
            QVERIFY(settings && separator);
            QVERIFY(separator->isOverridden());

            auto dialog = std::make_unique<ProjectNodeEditorDialog>(*settings, false, nullptr);
            auto *group = qobject_cast<ProjectNodeEditorGroup *>(dialog->editor());
            QVERIFY(group);
            dialog->show();
            // A category without overrides: the one after the separator's in the tree.
            const ProjectNode *other = nullptr;
            const ProjectNode *loadGroup = separator->parent();
            // Walks the siblings from the first child and stops at the first group that is not the
            // separator's own and has a page in this dialog. Groups without a page are passed
            // over, as selectNode and pageFor need one below.
            for (auto it = loadGroup->parent()->childrenBegin();
                 it != loadGroup->parent()->childrenEnd(); ++it) {
                if ((*it)->isGroup() && *it != loadGroup && group->pageFor((*it)->idPath())) {
                    other = *it;
                    break;
                }
            }
            QVERIFY(other);
            QVERIFY(group->selectNode(other->idPath()));
            QCOMPARE(group->currentPage(), group->pageFor(other->idPath()));
            shoot(*dialog, QStringLiteral("settings-other-category.png"));

            QVERIFY(group->selectNode(separator->parent()->idPath()));
            ProjectNodeEditorItemRow *row = rowFor(*group, *separator);
            QVERIFY(row);
            // The label quotes the saved ',' while the row's value is the ';' in force, so both
            // stay visible to the user.
            QCOMPARE(row->overrideLabel()->text(),
                     QStringLiteral("(cmd line override, saved value: ',')"));
            QCOMPARE(row->optionLabel()->text(), QStringLiteral("(--load-col-sep)"));
            QCOMPARE(row->value(), QVariant(QChar(';')));
            shoot(*dialog, QStringLiteral("settings-override-category.png"));

            // An applied edit replaces the override and is saved; the dialog is then cancelled
            // with another edit that must not be saved.
            QVERIFY(row->setValue(QStringLiteral("|")));
            dialog->onApplyClicked();
            // The row was given a one-character string, but the node holds a QChar, hence the type
            // in the comparison.
            QCOMPARE(separator->value(), QVariant(QChar('|')));
            QVERIFY(!separator->isOverridden());
            QVERIFY(row->setValue(QStringLiteral("#")));
            dialog->reject();
            // The '#' reached only the row: reject drops it, and the node keeps the '|' applied
            // before.
            QCOMPARE(separator->value(), QVariant(QChar('|')));
            // A closed dialog is gone before the program tears its settings down.
            dialog.reset();
            settingsPath = model.settingsFile().fileName();
            context.deinit(0);
        }
        // Read after deinit and the end of the context, so the checks see what shutdown leaves on
        // disk.
        QFile saved(settingsPath);
        QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(settingsPath));
        const QByteArray text = saved.readAll();
        QVERIFY2(text.contains("load-col-sep"), text.constData());
        // The match includes both quotes around the value, so a longer value that merely starts
        // with | would not pass.
        QVERIFY(text.contains("<load-col-sep value=\"|\""));
        QVERIFY(!text.contains("<load-col-sep value=\"#\""));
    }

    void richTextEditorWithItsFormattingRow()
    {
        QWidget window;
        window.resize(720, 360);
        auto *layout = new QVBoxLayout(&window);
        // The row comes first because the editor takes it in its constructor. Both are children of
        // the window on the stack and are deleted with it.
        auto *row = new RichTextEditorControlWidget(&window);
        auto *editor = new RichTextEditorWidget(QSize(640, 240), row, &window);
        layout->addWidget(row);
        layout->addWidget(editor);
        editor->setHtml(QStringLiteral(
                "<h1>Pump test 12</h1><p>Flow <b>rose</b> to <i>12.5 m3/h</i> after "
                "<span style=\"color:#c00000;\">the valve change</span>.</p>"
                "<ul><li>Temperature stable</li><li>Level within limits</li></ul>"));
        window.show();
        editor->textEdit()->setFocus();
        QTextCursor cursor = editor->textEdit()->textCursor();
        // At the start the cursor stands in the h1 line, which is why the row must report Heading1
        // and keep its font size box disabled.
        cursor.movePosition(QTextCursor::Start);
        editor->textEdit()->setTextCursor(cursor);
        // The signal is emitted by hand, so the row learns of its editor even where the platform
        // gives the window no focus.
        emit editor->activated(*editor);
        QCOMPARE(row->currentEditor(), editor);
        QCOMPARE(row->style(), RichTextStyle::Heading1);
        QVERIFY(!row->fontSizeBox()->isEnabled());
        shoot(window, QStringLiteral("richtext-editor.png"));
        // Switched on the row but checked on the editor: the mode has to travel from one to the
        // other.
        row->setDisplayAsHtml(true);
        QVERIFY(editor->displayAsHtml());
        shoot(window, QStringLiteral("richtext-editor-html.png"));
    }

    void readerPanelDuringALoad()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.csv"));
        {
            // The inner block closes the file, and so flushes it, before the reader opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("$DateTime_YMD,Temp Outside temperature,Flow Pump flow,Level Tank level\n");
            QByteArray chunk;
            for (int i = 0; i < 1000; ++i)
                chunk += "2024-05-06 08:00:00.000,14.5,12.25,3.5\n";
            // Each chunk has 1000 good rows and one whose first number is not a number. Written
            // 600 times, that makes 600,600 rows with 600 bad values, about 23 MB, so the load
            // lasts long enough to be watched.
            chunk += "2024-05-06 08:00:00.000,bad,12.25,3.5\n";
            for (int i = 0; i < 600; ++i)
                file.write(chunk);
        }
        CSVReaderSettings settings;
        settings.autoDetect = true;
        settings.path = path;
        CSVFileTagReader reader(settings);
        std::shared_ptr<QWidget> panel = reader.createStatusWidget();
        QVERIFY(panel);
        auto *status = qobject_cast<CSVFileTagReaderStatus *>(panel.get());
        QVERIFY(status);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel.get());
        window.show();

        // The panel must be built before the worker starts, so that the load is followed from its
        // beginning.
        QTRY_VERIFY(status->isBuilt());
        // The load runs on its own thread because this one has to keep processing events: the QTRY
        // macros below do so while they poll the labels.
        std::thread worker([&reader] { reader.produce(); });
        QTRY_VERIFY_WITH_TIMEOUT(!status->label(0, 1)->text().trimmed().isEmpty()
                                         && status->label(0, 1)->text().contains(QLatin1Char('/')),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(status->label(1, 1)->text().contains(QLatin1Char(',')), 20000);
        shoot(window, QStringLiteral("reader-status-during-load.png"));
        // After the join produce has returned, so what the panel shows next belongs to a finished
        // load.
        worker.join();
        QTRY_VERIFY(status->label(1, 5)->text().trimmed() != QStringLiteral("0")
                    || status->label(0, 5)->text().isEmpty());
        shoot(window, QStringLiteral("reader-status-after-load.png"));
        // The layout made the panel a child of the window, while the shared pointer owns it too.
        // The window is destroyed first and would delete its children, so the panel is detached
        // here and is deleted once, by the pointer.
        layout->removeWidget(panel.get());
        panel->setParent(nullptr);
    }

private:
    // Lives as long as the test object, so the redirected folders exist for every test, and is
    // removed with it.
    QTemporaryDir m_home;
};

QTEST_MAIN(TestGuiSettingsSession)
#include "tst_guisettingssession.moc"
