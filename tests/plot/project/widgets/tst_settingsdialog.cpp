/*
 * Drives the settings dialog, its category pages and its item rows against a real ProjectModel
 * that keeps its settings in a temporary directory. TestTreeBuilder supplies a small known tree,
 * so the tests fetch nodes by fixed id and find the matching row through the dialog's editor. An
 * edit is followed from the row to the node and, in one test, on to the saved file. Message boxes
 * and file dialogs block the code that opens them, so their answer has to be scheduled beforehand
 * with answer() or whenModal(). The model, the file and the directory are rebuilt for each test
 * and must be released in that order, because the model saves through the file when it is
 * destroyed.
 */
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/project/widgets/projectnodeeditordialog.h"
#include "plot/project/widgets/projectnodeeditorgroup.h"
#include "plot/project/widgets/projectnodeeditorgrouppage.h"
#include "plot/project/widgets/projectnodeeditorgrouptreeview.h"
#include "plot/project/widgets/projectnodeeditoritemrow.h"
#include "plot/project/widgets/projectnodeeditoroverridelabel.h"
#include "plot/project/widgets/widgeteditorfactory.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Zv::Plot;

namespace {

// The settings group gets this id from the base builder, as nothing here assigns it. The ids below
// are handed to the nodes that TestTreeBuilder adds.
constexpr Types::ProjectNodeID settingsId = 186;
constexpr Types::ProjectNodeID colorsId = 250;
constexpr Types::ProjectNodeID themeId = 251;
constexpr Types::ProjectNodeID gpuId = 252;
constexpr Types::ProjectNodeID filesId = 260;
constexpr Types::ProjectNodeID separatorId = 261;
constexpr Types::ProjectNodeID secretId = 262;

// Settings with two categories: colours (a text and a setting that needs a restart) and files
// (a separator with a command-line option and a setting hidden from the help).
class TestTreeBuilder : public ProjectTreeBuilder
{
public:
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override
    {
        // The base class makes the settings group itself; the two categories are then appended.
        // Their order matters: the dialog is expected to open on the first one, and the tests
        // count exactly two pages.
        std::unique_ptr<ProjectNode> settings = ProjectTreeBuilder::createSettings(model);
        auto colors = makeGroupNode(model, colorsId, "Colors", "Colour settings.",
                                    "Colour settings.", "colors");
        colors->addChild(std::make_unique<ProjectNodeString>(
                model, themeId, "Theme", "The colour theme.", "The colour theme of all windows.",
                "theme", QVariant("light"), ProjectNodeArgument()));
        auto gpu = std::make_unique<ProjectNodeBool>(model, gpuId, "Gpu", "Use the GPU.",
                                                     "Use the GPU.", "gpu", QVariant(false),
                                                     ProjectNodeArgument());
        // This flag is what adds the restart note to the row's texts and brings up the restart
        // question when the dialog closes.
        gpu->setRequiresRestart(true);
        colors->addChild(std::move(gpu));
        settings->addChild(std::move(colors));

        auto files = makeGroupNode(model, filesId, "Files", "File settings", "File settings",
                                   "files");
        // This is the one setting here with a filled ProjectNodeArgument, so its row shows
        // "(--sep)". The Gpu setting has a default argument, and its option label stays empty.
        files->addChild(std::make_unique<ProjectNodeChar>(
                model, separatorId, "Separator", "Column separator.", "Column separator.", "sep",
                QVariant(QStringLiteral(",")),
                ProjectNodeArgument(QStringLiteral("sep"), QString(), QStringLiteral("sep"))));
        auto secret = std::make_unique<ProjectNodeString>(model, secretId, "Secret", "Secret.",
                                                          "Secret.", "secret", QVariant("s"),
                                                          ProjectNodeArgument());
        // The files group therefore has two children but only one row on its page.
        secret->setHiddenOption(true);
        files->addChild(std::move(secret));
        settings->addChild(std::move(files));
        return settings;
    }
};

// Acts on the next modal box or dialog of the given class as soon as it shows.
template<class Box>
void whenModal(std::function<void(Box &)> action)
{
    // The timer has to outlive this call, because the box does not exist yet when the function
    // returns. It polls every 5 ms from the event loop that the modal box runs while its opener is
    // blocked.
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        // With no modal widget, or one of another class, the timer keeps polling, so the action
        // waits for the right kind of box.
        if (!box)
            return;
        // Stopping comes before the action, since the action may run events itself and a further
        // timeout would then act a second time.
        timer->stop();
        timer->deleteLater();
        action(*box);
    });
    timer->start();
}

// Presses the given button in the next message box. Call it before the code that opens the box,
// which would otherwise block the test. The box must contain that button, because the pointer is
// used unchecked, and seenTitle must stay alive until the box has been answered.
void answer(QMessageBox::StandardButton button, QString *seenTitle = nullptr)
{
    whenModal<QMessageBox>([button, seenTitle](QMessageBox &box) {
        if (seenTitle)
            *seenTitle = box.windowTitle();
        box.button(button)->click();
    });
}

// Looks up the page of the node's parent group and compares node addresses there, so the node must
// come from the same tree as the dialog and must have a parent. Returns null when the dialog edits
// a single value, the group has no page or the node has no row, as with a hidden setting.
ProjectNodeEditorItemRow *rowOf(ProjectNodeEditorDialog &dialog, const ProjectNode &node)
{
    auto *group = qobject_cast<ProjectNodeEditorGroup *>(dialog.editor());
    if (!group)
        return nullptr;
    ProjectNodeEditorGroupPage *page = group->pageFor(node.parent()->idPath());
    if (!page)
        return nullptr;
    for (ProjectNodeEditorItemRow *row : page->rows()) {
        if (&row->node() == &node)
            return row;
    }
    return nullptr;
}

QPushButton *boxButton(ProjectNodeEditorDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.buttonBox()->button(which);
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. Rows and dialogs depend on the installed editor factory, so this
    // has to come before the first dialog is built.
    void initTestCase()
    {
        WidgetEditorFactory::install();
        ProjectModelDialogs::install();
    }

    // The path names a file that does not exist yet, so each test starts from the builder's
    // defaults, such as "light" for the theme.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settingsPath = m_dir->filePath(QStringLiteral("Curvalo.cfg"));
        openModel();
    }

    // The model goes first because its destruction writes the settings file through m_file, and
    // the directory goes last because it holds that file.
    void cleanup()
    {
        m_model.reset();
        m_file.reset();
        m_dir.reset();
    }

    void opensOnTheFirstCategoryWithValues()
    {
        ProjectNodeEditorDialog dialog(settings(), false, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
        auto *group = qobject_cast<ProjectNodeEditorGroup *>(dialog.editor());
        QVERIFY(group);
        QCOMPARE(group->pageCount(), 2);
        QCOMPARE(group->currentPage(), group->pageFor(node(colorsId).idPath()));
        // The group's text is "Colour settings."; the page title drops the full stop.
        QCOMPARE(group->currentPage()->title(), QStringLiteral("Colour settings"));
        QCOMPARE(dialog.resetButton()->text(), QStringLiteral("&Reset all to Defaults"));
        QVERIFY(dialog.exportButton());
        QCOMPARE(dialog.exportButton()->text(), QStringLiteral("&Export all"));
        // Nothing has been edited yet, so there is nothing to apply, discard or cancel.
        for (auto which : {QDialogButtonBox::Cancel, QDialogButtonBox::Apply})
            QVERIFY(!boxButton(dialog, which)->isEnabled());
        QVERIFY(!dialog.discardButton()->isEnabled());
        // The setting hidden from the help has no row.
        const ProjectNodeEditorGroupPage *files = group->pageFor(node(filesId).idPath());
        QCOMPARE(int(files->rows().size()), 1);
        QVERIFY(files->resetButton());
        QCOMPARE(files->resetButton()->text(), QStringLiteral("&Reset category to Defaults"));
    }

    void selectingACategoryShowsItsPage()
    {
        ProjectNodeEditorDialog dialog(settings(), false, nullptr);
        auto *group = qobject_cast<ProjectNodeEditorGroup *>(dialog.editor());
        QVERIFY(group->selectNode(node(filesId).idPath()));
        QCOMPARE(group->currentPage(), group->pageFor(node(filesId).idPath()));
        // Clearing the selection must not leave the tree without a current category: one row is
        // still selected afterwards.
        group->treeView()->selectionModel()->clearSelection();
        QCOMPARE(group->treeView()->selectionModel()->selectedRows().size(), 1);
        // A path that matches no node is refused through the return value.
        QVERIFY(!group->selectNode({1, 2, 3}));
    }

    void applyDiscardCancel()
    {
        ProjectNodeEditorDialog dialog(settings(), false, nullptr);
        ProjectNode &theme = node(themeId);
        ProjectNodeEditorItemRow *row = rowOf(dialog, theme);
        QVERIFY(row);

        QVERIFY(row->setValue(QStringLiteral("dark")));
        QVERIFY(boxButton(dialog, QDialogButtonBox::Apply)->isEnabled());
        QVERIFY(dialog.discardButton()->isEnabled());
        // The edit lives in the row only; the node keeps "light" until Apply is pressed.
        QCOMPARE(theme.value(), QVariant(QStringLiteral("light")));
        boxButton(dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(theme.value(), QVariant(QStringLiteral("dark")));
        QVERIFY(!boxButton(dialog, QDialogButtonBox::Apply)->isEnabled());

        // Discard goes back to the node's present value, which is "dark" since the Apply above,
        // and not to the default "light".
        row->setValue(QStringLiteral("blue"));
        dialog.discardButton()->click();
        QCOMPARE(row->value(), QVariant(QStringLiteral("dark")));
        QVERIFY(!dialog.editor()->isModified());

        row->setValue(QStringLiteral("green"));
        // Rejecting with an open edit must not ask anything here: no answer is scheduled, so a
        // message box would block the test.
        dialog.reject();
        QCOMPARE(theme.value(), QVariant(QStringLiteral("dark")));
        QCOMPARE(row->value(), QVariant(QStringLiteral("dark")));
    }

    void restartQuestionAfterARestartSetting()
    {
        ProjectNodeEditorDialog dialog(settings(), false, nullptr);
        ProjectNodeEditorItemRow *row = rowOf(dialog, node(gpuId));
        QVERIFY(row);
        row->setValue(true);
        // Apply must store the value without a question, as the answer is scheduled only
        // afterwards. The question belongs to closing the dialog.
        boxButton(dialog, QDialogButtonBox::Apply)->click();
        QString title;
        answer(QMessageBox::No, &title);
        dialog.reject(); // applied earlier: the question still comes
        QCOMPARE(title, QStringLiteral("Restart Required"));
        // Answering No declines the restart but does not take back the applied value.
        QCOMPARE(node(gpuId).value(), QVariant(true));
    }

    void resetAllAsksAndLoadsDefaults()
    {
        // The value is moved away from its default before the dialog opens, so that a reset has a
        // visible effect.
        QVERIFY(node(themeId).setValue(QStringLiteral("dark")));
        ProjectNodeEditorDialog dialog(settings(), false, nullptr);
        ProjectNodeEditorItemRow *row = rowOf(dialog, node(themeId));

        // First round: No leaves the row at "dark".
        answer(QMessageBox::No);
        dialog.resetButton()->click();
        QCOMPARE(row->value(), QVariant(QStringLiteral("dark")));

        QString title;
        answer(QMessageBox::Yes, &title);
        dialog.resetButton()->click();
        QCOMPARE(title, QStringLiteral("Confirmation"));
        // After Yes the default "light" is in the row as an ordinary unapplied edit, while the
        // node still holds "dark". Only accept() carries it over.
        QCOMPARE(row->value(), QVariant(QStringLiteral("light")));
        QVERIFY(dialog.editor()->isModified());
        QCOMPARE(node(themeId).value(), QVariant(QStringLiteral("dark")));
        dialog.accept();
        QCOMPARE(node(themeId).value(), QVariant(QStringLiteral("light")));
    }

    void singleValueDialog()
    {
        ProjectNodeEditorDialog dialog(node(themeId), true, nullptr);
        QVERIFY(dialog.isSingleValue());
        QCOMPARE(dialog.resetButton()->text(), QStringLiteral("&Reset to Default"));
        QCOMPARE(dialog.exportButton()->text(), QStringLiteral("&Export"));
        // For a single value the dialog's editor is the item row itself, not a group with pages.
        QVERIFY(qobject_cast<ProjectNodeEditorItemRow *>(dialog.editor()));
        // Changing the node while the dialog is open moves the value off its default, so the reset
        // below has something to undo.
        QVERIFY(node(themeId).setValue(QStringLiteral("dark")));
        dialog.resetButton()->click(); // no question for one value
        QCOMPARE(dialog.editor()->value(), QVariant(QStringLiteral("light")));
    }

    void nodeOutsideTheConfigurationHasNoExport()
    {
        ProjectNode *workspace = m_model->root()->childAt(0);
        QVERIFY(workspace);
        // What comes first under the root is up to the base builder. If it belongs to the
        // settings, the case cannot be tested and is skipped instead of failing.
        if (workspace->isDescendantOf(&settings(), true))
            QSKIP("the tree has no group outside the configuration");
        ProjectNodeEditorDialog dialog(*workspace, false, nullptr);
        QVERIFY(!dialog.exportButton());
    }

    void exportedCategoryReadsBack()
    {
        // A value other than the default makes it possible to recognise the exported text when it
        // is read back.
        QVERIFY(node(themeId).setValue(QStringLiteral("sepia")));
        ProjectNodeEditorDialog dialog(settings(), false, nullptr);
        auto *group = qobject_cast<ProjectNodeEditorGroup *>(dialog.editor());
        ProjectNodeEditorGroupPage *page = group->pageFor(node(colorsId).idPath());
        QVERIFY(page->exportButton());
        const QString target = m_dir->filePath(QStringLiteral("colors.cfg"));
        whenModal<QFileDialog>([target](QFileDialog &files) {
            files.selectFile(target);
            // QFileDialog declares accept() as protected, so it is called by name through the meta
            // object.
            QMetaObject::invokeMethod(&files, "accept");
        });
        page->exportButton()->click();
        QVERIFY(QFile::exists(target));

        XMLFile exported(target, true);
        XMLFile::ErrorList errors;
        QVERIFY(exported.read(errors));
        // Puts another value in the node first, so that "sepia" can only come from the exported
        // file.
        node(themeId).setValue(QStringLiteral("light"));
        ProjectNodeLoadOptions options;
        QVERIFY(node(colorsId).loadFromXml(exported, options, errors));
        QCOMPARE(node(themeId).value(), QVariant(QStringLiteral("sepia")));
    }

    void rowTexts()
    {
        ProjectNode &gpu = node(gpuId);
        ProjectNodeEditorItemRow gpuRow(gpu, nullptr);
        QCOMPARE(gpuRow.nameLabel()->text(), QStringLiteral("Gpu [Requires Restart]"));
        const QString help = gpuRow.nameLabel()->whatsThis();
        // The short and the long text of this setting are equal and appear once. The theme's texts
        // differ, so its help below shows both.
        QVERIFY(help.startsWith(QStringLiteral(
                "Use the GPU.\n\nNOTE: This setting requires a RESTART before it is (fully) "
                "applied.\n\nArgument: ")));
        QVERIFY(help.contains(QStringLiteral("\nCurrent: false \nSaved: false\nDefault: false")));
        QCOMPARE(gpuRow.optionLabel()->text(), QString());
        QCOMPARE(gpuRow.optionLabel()->whatsThis(), QString());
        // The unapplied edit appears as the current value, while the saved value stays false.
        gpuRow.setValue(true);
        QVERIFY(gpuRow.nameLabel()->whatsThis().contains(
                QStringLiteral("Current: true (click OK to save) \nSaved: false")));
        QVERIFY(gpuRow.nameLabel()->toolTip().startsWith(QStringLiteral("<qt>Use the GPU.<br>")));

        ProjectNodeEditorItemRow themeRow(node(themeId), nullptr);
        QVERIFY(themeRow.nameLabel()->whatsThis().startsWith(
                QStringLiteral("The colour theme.\n\nThe colour theme of all windows.\n\n")));

        ProjectNodeEditorItemRow separatorRow(node(separatorId), nullptr);
        QCOMPARE(separatorRow.optionLabel()->text(), QStringLiteral("(--sep)"));
        QVERIFY(separatorRow.optionLabel()->font().italic());
        QVERIFY(separatorRow.optionLabel()->whatsThis().startsWith(
                QStringLiteral("Command line argument to override this option.\n\n")));
    }

    void longValuesAreTruncatedInTheHelp()
    {
        // The value has 603 characters, 600 times x and then END. The help keeps the last 500 of
        // them, which are 497 times x followed by END.
        const QString longText = QString(600, QLatin1Char('x')) + QStringLiteral("END");
        QVERIFY(node(themeId).setValue(longText));
        ProjectNodeEditorItemRow row(node(themeId), nullptr);
        const QString help = row.nameLabel()->whatsThis();
        QVERIFY(help.contains(QStringLiteral("Current: (truncated)\n") + QString(497, QLatin1Char('x'))
                              + QStringLiteral("END \n")));
    }

    void overrideLabel()
    {
        ProjectNode &separator = node(separatorId);
        // The override ";" covers the saved value ",", and the label has to name the saved one.
        QVERIFY(separator.setOverride(QVariant(QStringLiteral(";")), QStringLiteral("cmd line")));
        ProjectNodeEditorItemRow row(separator, nullptr);
        const QString shown = QStringLiteral("(cmd line override, saved value: ',')");
        QCOMPARE(row.overrideLabel()->text(), shown);
        QCOMPARE(row.overrideLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(row.overrideLabel()->toolTip(),
                 QStringLiteral("Overridden by cmd line.\nThis value is not saved.\nOriginal "
                                "(saved) value: ','"));
        // An edit in the row replaces the override, so the label empties at once, before anything
        // is applied.
        row.setValue(QStringLiteral("|"));
        QCOMPARE(row.overrideLabel()->text(), QString());

        // The edit above never reached the node, so the override is still in force and a new row
        // shows its text after the read-only prefix.
        separator.setReadOnly(true, false);
        ProjectNodeEditorItemRow readOnlyRow(separator, nullptr);
        QCOMPARE(readOnlyRow.overrideLabel()->text(), QStringLiteral("(read only) ") + shown);
    }

    void appliedEditsReachTheSettingsFileCancelledOnesDoNot()
    {
        {
            // Each dialog has its own block, so it is destroyed before the model whose nodes it
            // edits.
            ProjectNodeEditorDialog dialog(settings(), false, nullptr);
            rowOf(dialog, node(themeId))->setValue(QStringLiteral("applied"));
            dialog.accept();
        }
        {
            ProjectNodeEditorDialog dialog(settings(), false, nullptr);
            rowOf(dialog, node(separatorId))->setValue(QStringLiteral("';'"));
            dialog.reject();
        }
        m_model.reset(); // saves the settings file
        m_file.reset();
        QFile saved(m_settingsPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.contains("applied"));
        // The whole file is searched, so a semicolon from another source, such as an XML entity in
        // some saved text, would fail this check too.
        QVERIFY(!text.contains(";"));
        openModel();
        QCOMPARE(node(themeId).value(), QVariant(QStringLiteral("applied")));
        // The default was given as a string, but a character node returns its value as a QChar.
        QCOMPARE(node(separatorId).value(), QVariant(QChar(',')));
    }

private:
    // Loads the settings file and builds the model on it. An earlier model must already be gone,
    // because replacing m_file destroys the file that model saves through. A file that does not
    // exist yet has to count as read successfully, as it is missing on the first call of each
    // test.
    void openModel()
    {
        m_file = std::make_unique<XMLFile>(m_settingsPath);
        XMLFile::ErrorList errors;
        QVERIFY(m_file->read(errors));
        m_model = std::make_unique<ProjectModel>(*m_file, 418, &m_builder);
    }

    // The id must exist in the tree, since the result of the search is dereferenced unchecked.
    ProjectNode &node(Types::ProjectNodeID id) { return *m_model->root()->findNode(id, true); }
    ProjectNode &settings() { return node(settingsId); }

    // Members are destroyed from the last to the first, so the model goes before its file, the
    // directory and the builder even without cleanup().
    TestTreeBuilder m_builder;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsPath;
    std::unique_ptr<XMLFile> m_file;
    std::unique_ptr<ProjectModel> m_model;
};

// Creates the QApplication that the widgets and the timers in whenModal() need.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
