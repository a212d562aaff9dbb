/*
 * Tests how dataset nodes store their paths, how ids made of dotted indices are parsed and
 * remapped, and how the recent-file lists are saved. Before each test function and each data row,
 * init() builds a temporary folder, a settings file in it and a project model on top, then looks
 * up the dataset group that many tests work on; cleanup() tears them down in reverse. Functions
 * ending in _data supply the rows for the test of the same name. The tests on recent files that
 * check what is written build their own models, because the shared one has saving turned off.
 */
#include "plot/project/indexpath.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasetrefelement.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnoderecentfile.h"
#include "plot/project/projectnoderecentfiles.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// An element whose id holds dataset indices at positions 1 and 3 ("2.5.0.5.1").
class SourceRef : public ProjectNodeDatasetRefElement
{
public:
    SourceRef(ProjectModelHooks *model, const QString &uid)
        : ProjectNodeDatasetRefElement(model, 47, uid,
                                       Types::ProjectNodeApplyState::ApplyNotRequired, 3, "Source",
                                       "Source", "Source", "source")
    { }
    // Reports no other references, so a dataset found by the tests has to come from the index
    // positions of the id.
    bool referencesDatasetElsewhere(unsigned) const override { return false; }
    // Positions count from 0: in "2.5.0.6.1" they select 5 and 6 and pass over 2, 0 and 1.
    void datasetIndexPositions(std::set<unsigned> &positions) const override { positions = {1, 3}; }
    void onDatasetIndexRemapped(unsigned, unsigned) override { }
};

} // namespace

class TestDatasetNode : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<XMLFile>(m_dir->filePath("Curvalo.cfg"));
        m_model = std::make_unique<ProjectModel>(*m_settings, 418);
        // Saving stays off in the shared model; a test that needs a file on disk turns it on just
        // around its own save.
        m_model->setSaveDisabled(true);
        // The cast gives null if node 4 is missing or of another type. The check then fails in
        // init(), and Qt Test does not run the test function.
        m_datasets = dynamic_cast<ProjectNodeDatasets *>(m_model->rootNode()->findNode(4, true));
        QVERIFY(m_datasets);
    }

    void cleanup()
    {
        // The model was built on the settings object, so it goes before it. The folder goes last
        // because its destructor deletes the files inside.
        m_model.reset();
        m_settings.reset();
        m_dir.reset();
    }

    void storedPathRelativeToProject_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("stored");
        QTest::newRow("below the project") << "/p/proj.zvp"
                                           << "/p/data/x.csv"
                                           << "data/x.csv";
        QTest::newRow("beside the project") << "/p/proj.zvp"
                                            << "/p/x.csv"
                                            << "x.csv";
        // A dataset outside the project's folder keeps its absolute path.
        QTest::newRow("elsewhere") << "/p/proj.zvp"
                                   << "/y/x.csv"
                                   << "/y/x.csv";
        // Reaching /p/r from /p/q would take a "..", so the absolute path is expected here too.
        QTest::newRow("sibling folder") << "/p/q/proj.zvp"
                                        << "/p/r/x.csv"
                                        << "/p/r/x.csv";
        // A path that is already relative passes through unchanged.
        QTest::newRow("relative dataset") << "/p/proj.zvp"
                                          << "sub/x.csv"
                                          << "sub/x.csv";
        // "/p/a/../data/x.csv" has to be cleaned to "/p/data/x.csv" before the folders are
        // compared; what follows "/p/" is then "data/x.csv".
        QTest::newRow("dots cleaned") << "/p/proj.zvp"
                                      << "/p/a/../data/x.csv"
                                      << "data/x.csv";
    }

    void storedPathRelativeToProject()
    {
        QFETCH(QString, project);
        QFETCH(QString, dataset);
        QFETCH(QString, stored);
        QCOMPARE(relativeToProject(QFileInfo(project), QFileInfo(dataset)), stored);
    }

    void followsTheProjectFile()
    {
        // No project file is set yet, so both datasets start out with absolute paths.
        auto dataset
                = m_datasets->createDataset(m_datasets->nextUniqueId(), QFileInfo("/p/data/x.csv"),
                                            Types::ProjectNodeApplyState::Applied);
        QVERIFY(m_datasets->addChild(std::move(dataset)));
        auto beside = m_datasets->createDataset(m_datasets->nextUniqueId(), QFileInfo("/p/y.csv"),
                                                Types::ProjectNodeApplyState::Applied);
        QVERIFY(m_datasets->addChild(std::move(beside)));
        ProjectNodeDataset *first = m_datasets->datasetAt(0);
        ProjectNodeDataset *second = m_datasets->datasetAt(1);
        QCOMPARE(first->storedFileInfo().filePath(), QStringLiteral("/p/data/x.csv"));

        // Setting the project file rewrites the paths of the datasets already in the group.
        // "/p/data/x.csv" splits into the path "data" and the file name "x.csv"; "/p/y.csv" lies
        // beside the project and gets "." as its path, not an empty text.
        m_model->setProjectFile("/p/proj.zvp");
        QCOMPARE(first->findNode(ProjectNodeDataset::pathNodeId, false)->valueText(),
                 QStringLiteral("data"));
        QCOMPARE(first->findNode(ProjectNodeDataset::fileNameNodeId, false)->valueText(),
                 QStringLiteral("x.csv"));
        QCOMPARE(second->findNode(ProjectNodeDataset::pathNodeId, false)->valueText(),
                 QStringLiteral("."));

        // The project moved: the relative path resolves in its new folder.
        QCOMPARE(first->absoluteFilePath("/q/proj.zvp"), QStringLiteral("/q/data/x.csv"));
        QCOMPARE(second->absoluteFilePath("/q/proj.zvp"), QStringLiteral("/q/y.csv"));

        // Without a project the path becomes absolute in the old project's folder.
        m_model->setProjectFile(QString());
        QCOMPARE(first->storedFileInfo().filePath(), QStringLiteral("/p/data/x.csv"));
        QCOMPARE(second->storedFileInfo().filePath(), QStringLiteral("/p/y.csv"));
    }

    // Saved with a project and loaded from it again, a dataset keeps its relative path.
    void roundTripsThroughAProjectFile()
    {
        const QString folder = m_dir->path();
        const QString project = folder + "/proj.zvp";
        m_model->setProjectFile(project);
        // The dataset joins the group after the project file was set, and with an absolute path.
        QVERIFY(m_datasets->addChild(m_datasets->createDataset(
                "0", QFileInfo(folder + "/data/x.csv"), Types::ProjectNodeApplyState::Applied)));
        // Rebasing from no project to this one turns the absolute path into a relative one, which
        // the stored value "data" confirms further down.
        m_datasets->rebaseDatasetPaths(QString(), project);
        m_model->setSaveDisabled(false);
        XMLFile::ErrorList errors;
        QVERIFY(m_model->saveProject(errors, project, ProjectNodeSaveOptions()));
        m_model->setSaveDisabled(true);

        // A second file object reads what was really written, independent of the state the model
        // still holds.
        XMLFile file(project);
        QVERIFY(file.read(errors));
        QVariant stored;
        QVERIFY(file.root()->getValue(
                {"project", "workspace", "datasets", "dataset_0000000000", "path"}, stored));
        QCOMPARE(stored.toString(), QStringLiteral("data"));

        // The group is emptied first, so the one child counted after loading can only come from
        // the file.
        m_datasets->removeAllChildren();
        QVERIFY(m_model->loadProject(errors, project, ProjectNodeLoadOptions()));
        QCOMPARE(m_datasets->childCount(), 1);
        const ProjectNodeDataset *loaded = m_datasets->datasetAt(0);
        QCOMPARE(loaded->uniqueId(), QStringLiteral("0"));
        QCOMPARE(loaded->absoluteFilePath(project), folder + "/data/x.csv");
        // The state Applied is not restored: a loaded dataset waits to be applied again.
        QCOMPARE(loaded->applyState(), Types::ProjectNodeApplyState::NotYetAppliedDynamic);
    }

    void datasetWithoutChildrenFailsToLoad()
    {
        // The node is built directly by its constructor and not by createDataset(). The file
        // object was never read or filled, so loading must return false, and asking for the path
        // must still work and give an empty one.
        ProjectNodeDataset bare(m_model.get(), "0", Types::ProjectNodeApplyState::ApplyNotRequired);
        XMLFile file(m_dir->filePath("empty.zvp"));
        XMLFile::ErrorList errors;
        QVERIFY(!bare.loadFromXml(file, ProjectNodeLoadOptions(), errors));
        QCOMPARE(bare.storedFileInfo().filePath(), QString());
    }

    void remapsDatasetIndices_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<QString>("expected");
        // Both 5s stand at index positions 1 and 3 and become 4.
        QTest::newRow("both positions") << "2.5.0.5.1" << 5u << 4u << "2.4.0.4.1";
        // The 5s stand at positions 0 and 2, which hold no dataset index. Positions 1 and 3 hold 1
        // and 2, so nothing matches.
        QTest::newRow("other positions untouched") << "5.1.5.2" << 5u << 9u << "5.1.5.2";
        // The "-" at position 1 means no index and does not match 5; position 3 does not exist in
        // this id.
        QTest::newRow("no index") << "2.-.0" << 5u << 4u << "2.-.0";
        // Position 3 lies past the end of the id and is passed over, while position 1 is still
        // remapped.
        QTest::newRow("short id") << "7.5" << 5u << 6u << "7.6";
    }

    void remapsDatasetIndices()
    {
        QFETCH(QString, uid);
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(QString, expected);
        SourceRef element(m_model.get(), uid);
        QString remapped;
        // The return value tells whether the id could be read, not whether something changed: it
        // is true for the rows whose id stays the same as well.
        QVERIFY(element.remapDatasetIndex(from, to, remapped));
        QCOMPARE(remapped, expected);
    }

    void followsReferencedDatasetsThroughIdChanges()
    {
        SourceRef element(m_model.get(), "2.5.0.6.1");
        QVERIFY(element.referencesDataset(5));
        QVERIFY(element.referencesDataset(6));
        // The 2 is part of the id, but at position 0, so it does not count as a reference.
        QVERIFY(!element.referencesDataset(2));
        // The references follow the new id at once: 5 is gone and 4 takes its place.
        QVERIFY(element.changeUniqueId("2.4.0.6.1"));
        QVERIFY(!element.referencesDataset(5));
        QVERIFY(element.referencesDataset(4));
        // Setting the id the element already has counts as no change and returns false.
        QVERIFY(!element.changeUniqueId("2.4.0.6.1"));
        QString remapped;
        // "a.b" is no index path, so there is nothing to remap and the call fails.
        SourceRef broken(m_model.get(), "a.b");
        QVERIFY(!broken.remapDatasetIndex(1, 2, remapped));
        const ProjectNode *marker
                = element.findNode(ProjectNodeDatasetRefElement::referencesDatasetNodeId, false);
        QVERIFY(marker);
        // With an empty key the marker has no name under which it could be stored in a file.
        QVERIFY(marker->key().isEmpty());
    }

    void parsesIndexPaths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVector<uint>>("numbers");
        QTest::addColumn<QString>("roundTrip");
        // The value that stands for "no index"; it is written as "-".
        const uint none = 0xFFFFFFFFu;
        QTest::newRow("numbers") << "2.5.0" << true << QVector<uint>{2, 5, 0} << "2.5.0";
        QTest::newRow("no index") << "-.3" << true << QVector<uint>{none, 3} << "-.3";
        QTest::newRow("no index last") << "1.4.-" << true << QVector<uint>{1, 4, none} << "1.4.-";
        QTest::newRow("dash alone") << "-" << true << QVector<uint>{none} << "-";
        // The largest 32-bit number is the same value as "no index", so it is accepted as digits
        // but written back as "-".
        QTest::newRow("largest") << "4294967295" << true << QVector<uint>{none} << "-";
        QTest::newRow("zero") << "0" << true << QVector<uint>{0} << "0";
        // A failed parse leaves the numbers read before the bad part.
        QTest::newRow("too large") << "4294967296" << false << QVector<uint>{} << "";
        // The 1 is read before the empty part stops the parsing, so it stays in the result.
        QTest::newRow("empty part") << "1..2" << false << QVector<uint>{1} << "";
        QTest::newRow("word after numbers") << "3.7.x" << false << QVector<uint>{3, 7} << "";
        QTest::newRow("word") << "x" << false << QVector<uint>{} << "";
        // The dot announces another part; as that part is empty, the parse fails with 5 already
        // read.
        QTest::newRow("trailing dot") << "5." << false << QVector<uint>{5} << "";
        QTest::newRow("empty") << "" << false << QVector<uint>{} << "";
    }

    void parsesIndexPaths()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QVector<uint>, numbers);
        QFETCH(QString, roundTrip);
        // The vector starts with a stray 99 to show that parsing drops earlier content even when
        // it fails at the first part.
        std::vector<unsigned> indices{99};
        QCOMPARE(parseIndexPath(text, indices), ok);
        QCOMPARE(QVector<uint>(indices.begin(), indices.end()), numbers);
        // A failed parse leaves only part of the numbers, so the text is rebuilt for valid input
        // alone; the empty roundTrip of the failing rows is not looked at.
        if (ok)
            QCOMPARE(indexPathToText(indices), roundTrip);
    }

    void emptyIndexPathReadsBackAsZero()
    {
        // An empty path does not survive the round trip: it is written as "0", which reads back as
        // a path with the single index 0.
        const QString text = indexPathToText({});
        QCOMPARE(text, QStringLiteral("0"));
        std::vector<unsigned> indices;
        QVERIFY(parseIndexPath(text, indices));
        QCOMPARE(indices, std::vector<unsigned>{0});
    }

    void recentFileInfoRoundTrip()
    {
        auto *recent = dynamic_cast<ProjectNodeRecentDatasets *>(
                m_model->rootNode()->findNode(39, true));
        QVERIFY(recent);
        // The 250 milliseconds make sure that the timestamp is kept finer than whole seconds.
        const QDateTime when(QDate(2024, 3, 1), QTime(12, 30, 15, 250));
        auto element = recent->makeElement("0", {"/data/run.csv", when});
        QCOMPARE(element->recentFileInfo().path, QStringLiteral("/data/run.csv"));
        QCOMPARE(element->recentFileInfo().time, when);
        // A timestamp that is no date gives an invalid time, and the element can still be added to
        // the list.
        element->findNode(ProjectNodeRecentFile::timestampNodeId, false)
                ->setValue(QVariant("soon"));
        QVERIFY(!element->recentFileInfo().time.isValid());
        QVERIFY(recent->addChild(std::move(element)));
        QCOMPARE(recent->childAt(0)->key(), QStringLiteral("recent-dataset_0000000000"));
    }

    // The lists live in "<file>.recent"; instances that save one after the other merge them.
    void recentFilesLiveInACompanionFile()
    {
        const QString path = m_dir->filePath("shared.cfg");
        const QDateTime early(QDate(2024, 3, 1), QTime(8, 0));
        // Each call plays one program instance. It never calls save, so the lists have to be
        // written by the time the model and file are destroyed at the end of the lambda; the file
        // is declared first and thus outlives the model.
        const auto saveWith = [&](const QList<Zv::Base::App::RecentFileInfo> &entries) {
            XMLFile file(path);
            ProjectModel model(file, 418);
            auto *recent = dynamic_cast<ProjectNodeRecentDatasets *>(
                    model.rootNode()->findNode(39, true));
            for (const auto &entry : entries)
                recent->addChild(recent->makeElement(recent->nextUniqueId(), entry));
        };
        saveWith({{"/data/a.csv", early}, {"/data/b.csv", early.addSecs(60)}});
        // "/other/c.csv" is new and gets added. "/old/a.csv" shares its file name with
        // "/data/a.csv" but was used 60 seconds earlier, so it must not replace that entry.
        saveWith({{"/other/c.csv", early.addSecs(120)}, {"/old/a.csv", early.addSecs(-60)}});
        QVERIFY(QFile::exists(path + ".recent"));

        XMLFile file(path);
        XMLFile::ErrorList errors;
        QVERIFY(file.read(errors));
        // The main settings file must not contain the lists as well.
        QVERIFY(!file.root()->findNode({"project", "other", "recent-files", "recent-datasets"}));
        ProjectModel model(file, 418);
        // This model is only there to read the lists and must not write them again.
        model.setSaveDisabled(true);
        auto *recent
                = dynamic_cast<ProjectNodeRecentDatasets *>(model.rootNode()->findNode(39, true));
        // QMap sorts its keys, so the comparison below does not depend on the order of the rows.
        QMap<QString, QDateTime> loaded;
        for (int row = 0; row < recent->childCount(); ++row) {
            const auto info
                    = static_cast<ProjectNodeRecentFile *>(recent->childAt(row))->recentFileInfo();
            loaded.insert(info.path, info.time);
        }
        // a.csv keeps the newer of the two uses (same file name, one entry).
        QCOMPARE(loaded.keys(), QStringList({"/data/a.csv", "/data/b.csv", "/other/c.csv"}));
        QCOMPARE(loaded.value("/data/a.csv"), early);
    }

    void recentListsAreTrimmed()
    {
        const QString path = m_dir->filePath("trim.cfg");
        {
            // The block ends the life of the model and the file, so that the list is on disk
            // before the companion file is opened.
            XMLFile file(path);
            ProjectModel model(file, 418);
            auto *recent = dynamic_cast<ProjectNodeRecentProjects *>(
                    model.rootNode()->findNode(40, true));
            const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
            // Twelve projects, one day apart, with 0.zvp the oldest. With ten kept, 0.zvp and
            // 1.zvp drop out and 2.zvp to 11.zvp remain.
            for (int i = 0; i < 12; ++i)
                recent->addChild(recent->makeElement(
                        recent->nextUniqueId(), {QString("/p/%1.zvp").arg(i), start.addDays(i)}));
        }
        QSettings companion(path + ".recent", QSettings::IniFormat);
        // The entries of this group are keyed by file name, without the folder.
        companion.beginGroup("project/other/recent-files/recent-projects");
        QStringList keys = companion.childKeys();
        keys.sort();
        QCOMPARE(keys.size(), 10); // the default maximum of recent projects
        QVERIFY(!keys.contains("0.zvp"));
        QVERIFY(!keys.contains("1.zvp"));
        QVERIFY(keys.contains("11.zvp"));
    }

private:
    // Declared in the order of creation, so that destroying the test object also takes the model
    // down before the settings and the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<XMLFile> m_settings;
    std::unique_ptr<ProjectModel> m_model;
    // Points into the tree owned by the model; it dangles after cleanup() until init() looks it up
    // again.
    ProjectNodeDatasets *m_datasets = nullptr;
};

// No window is needed, so a QCoreApplication is enough. The .moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDatasetNode)
#include "tst_datasetnode.moc"
