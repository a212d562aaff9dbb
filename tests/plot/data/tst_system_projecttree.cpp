/*
 * Checks that a System built on a project tree takes its error limits and load settings from that
 * tree, and that the tree's dataset group follows the System's own dataset list. Each test makes a
 * ProjectModel with the shared builder, which adds the setting nodes, and passes the model to a
 * System. The model is declared before the System that uses it, so it is destroyed after it. One
 * test also loads two CSV files through the event loop and then removes one dataset.
 */
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/xmlfile.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/types/csvoptiontexts.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// An upper bound, not a delay: QSignalSpy::wait returns as soon as the signal arrives.
constexpr int treeLoadTimeoutMs = 20000;

// The settings the data store reads: the error limits and one disabled error kind.
class ErrorSettingsBuilder : public ProjectTreeBuilder
{
public:
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override
    {
        // The base builder's node is extended rather than replaced, so the settings it makes stay
        // beside the ones added here.
        std::unique_ptr<ProjectNode> settings = ProjectTreeBuilder::createSettings(model);
        settings->addChild(makeIntNode(model, TagErrorModel::MaxErrorCountId, "Max", "Max", "Max",
                                       "max-error-count", 3));
        settings->addChild(makeIntNode(model, TagErrorModel::MaxErrorTypeCountId, "Per kind",
                                       "Per kind", "Per kind", "max-error-type-count", 2));
        // Kind 5, "Invalid Column", is switched off by setting 244 + 5.
        settings->addChild(makeBoolNode(model, 249, "E06", "E06", "E06", "disable-error-6", true));
        // Load settings that differ from the reader's built-in defaults.
        settings->addChild(makeCharNode(model, 227, "Sep", "Sep", "Sep", "load-col-sep", ';'));
        settings->addChild(makeCharNode(model, 229, "Dec", "Dec", "Dec", "load-dec-pt", ','));
        // Enumerations are given by their text. "ASCII" comes back as Latin1 in
        // loadSettingsOverlayTheDefaults, while the default is Utf8.
        settings->addChild(makeEnumNode<Types::TextEncoding>(model, 230, "Enc", "Enc", "Enc",
                                                             "load-text-enc", "ASCII"));
        settings->addChild(makeEnumNode<Types::CSVColumnDateFormat>(
                model, 231, "Date", "Date", "Date", "load-date-fmt", "DMY"));
        settings->addChild(makeBoolNode(model, 233, "Inf", "Inf", "Inf", "load-inf-to-nan", false));
        return settings;
    }
};

// The QFile destructor closes and flushes the file on return, so the text is complete before a
// load is queued.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

class TestSystemProjectTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void errorModelFollowsSettings();
    void datasetElementsFollowDatasetList();
    void loadSettingsOverlayTheDefaults();

private:
    // Held by pointer so that init() can make a new directory for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The models are locals of the test functions and get this builder's address; as a member it
    // outlives them.
    ErrorSettingsBuilder m_builder;
};

void TestSystemProjectTree::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSystemProjectTree::cleanup()
{
    // Destroying the QTemporaryDir deletes the directory with its files. The locals of the test
    // function are already gone by then.
    m_dir.reset();
}

void TestSystemProjectTree::errorModelFollowsSettings()
{
    XMLFile settingsFile(m_dir->filePath("Curvalo.cfg"));
    ProjectModel model(settingsFile, 418, &m_builder);
    model.setSaveDisabled(true);
    System system(nullptr, nullptr, &model, false);
    TagErrorModel *errors = system.tagErrorModel();
    QCOMPARE(errors->maxErrors(), 3);
    QCOMPARE(errors->maxErrorsPerKind(), 2);
    QVERIFY(errors->isErrorKindDisabled(TagErrorCode::InvalidColumn));
    QVERIFY(!errors->isErrorKindDisabled(TagErrorCode::InvalidData));

    // Changes made after the System was built must reach the error model too: the limit goes from
    // 3 to 500, and the disabled kind comes back.
    QVERIFY(model.rootNode()->setValue<int>(TagErrorModel::MaxErrorCountId, 500));
    QCOMPARE(errors->maxErrors(), 500);
    QVERIFY(model.rootNode()->setValue<bool>(249, false));
    QVERIFY(!errors->isErrorKindDisabled(TagErrorCode::InvalidColumn));
}

void TestSystemProjectTree::datasetElementsFollowDatasetList()
{
    XMLFile settingsFile(m_dir->filePath("Curvalo.cfg"));
    ProjectModel model(settingsFile, 418, &m_builder);
    model.setSaveDisabled(true);
    System system(nullptr, nullptr, &model, false);
    // The cast gives null for a missing node as well as for one of another type, so one check
    // covers both.
    auto *group = dynamic_cast<ProjectNodeDatasets *>(
            model.rootNode()->findNode(ProjectNodeDatasets::nodeId, true));
    QVERIFY(group);

    const QString first = m_dir->filePath("first.csv");
    const QString second = m_dir->filePath("second.csv");
    // The text uses commas although the builder sets ';' as the column separator; the load
    // settings also have autoDetect on, as the last test checks.
    writeFile(first, "$AbsoluteMs,A\n1000,1\n");
    writeFile(second, "$AbsoluteMs,B\n1000,2\n");
    // Both spies must exist before the files are queued, or early signals would be missed.
    QSignalSpy added(&system, &System::datasetsAdded);
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(first), false));
    QVERIFY(system.queueCsvFile(system.loadSettingsFor(second), true));
    // Runs the event loop until processingFinished arrives. The counts below therefore require
    // both files to be loaded by that signal.
    QVERIFY(finished.wait(treeLoadTimeoutMs));
    QCOMPARE(added.count(), 2);
    QCOMPARE(group->childCount(), 2);
    QVERIFY(group->elementByUid(QStringLiteral("0")));
    QVERIFY(group->elementByUid(QStringLiteral("1")));

    QSignalSpy aboutToRemove(&system, &System::aboutToRemoveDatasets);
    system.tagStorage()->dataSets().removeDataSets({0});
    QCOMPARE(aboutToRemove.count(), 1);
    QCOMPARE(group->childCount(), 1);
    // The remaining dataset has moved from index 1 to index 0.
    QCOMPARE(system.tagStorage()->dataSets().dataSet(0)->sourceName(), second);
}

void TestSystemProjectTree::loadSettingsOverlayTheDefaults()
{
    XMLFile settingsFile(m_dir->filePath("Curvalo.cfg"));
    ProjectModel model(settingsFile, 418, &m_builder);
    model.setSaveDisabled(true);
    System system(nullptr, nullptr, &model, false);
    const CSVReaderSettings settings = system.loadSettingsFor(QStringLiteral("/data/run.csv"));
    QCOMPARE(settings.path, QStringLiteral("/data/run.csv"));
    QCOMPARE(settings.columnSeparator, ';');
    QCOMPARE(settings.decimalPoint, ',');
    QCOMPARE(settings.headerColumnSeparator, ','); // no setting: the built-in default
    QCOMPARE(static_cast<int>(settings.textEncoding),
             static_cast<int>(Types::TextEncoding::Latin1));
    QCOMPARE(static_cast<int>(settings.dateOrder),
             static_cast<int>(Types::CSVColumnDateFormat::DMY));
    QCOMPARE(settings.infToNan, false);
    // The builder adds no setting for autoDetect or blockSize.
    QCOMPARE(settings.autoDetect, true);
    QCOMPARE(settings.blockSize, 524288);

    // Without a model there is nothing to overlay. The values checked here differ from the ones
    // above, which shows that those came from the tree.
    System withoutSettings(nullptr, nullptr, nullptr, false);
    const CSVReaderSettings defaults = withoutSettings.loadSettingsFor(QStringLiteral("x.csv"));
    QCOMPARE(defaults.columnSeparator, ',');
    QCOMPARE(static_cast<int>(defaults.dateOrder),
             static_cast<int>(Types::CSVColumnDateFormat::MDY));
    QCOMPARE(static_cast<int>(defaults.textEncoding), static_cast<int>(Types::TextEncoding::Utf8));
    QCOMPARE(defaults.infToNan, true);
}

QTEST_GUILESS_MAIN(TestSystemProjectTree)
#include "tst_system_projecttree.moc"
