// Saving a node tree into a settings file and loading it back.

#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Zv::Plot;
using Zv::Plot::Types::AxisGridShowMode;

namespace {

// Writes small node trees to an XML file in a temporary directory, loads them back and compares
// the values, the stored XML and the reported errors. makeDemoTree builds a tree at its defaults
// and setDemoValues moves it away from them. save and load each take two steps: the tree fills or
// reads an XMLFile, and that object writes or reads the disk. Two trees are compared by node id,
// while the keys decide where a value stands in the file. init gives a test a fresh directory, and
// cleanup removes it and checks that no node is left over.
enum NodeId : Types::ProjectNodeID {
    SettingsId = 186,
    CountId = 1,
    FlagId,
    SeparatorId,
    ScaleId,
    ColorId,
    PositionId,
    RangeId,
    NameId,
    GridId,
    TagsId,
    KeylessId,
    ApplyStateId,
    KeepId,
    SkippedId
};

// A settings tree with one node of every stored kind, all at their defaults.
std::unique_ptr<ProjectNodeRoot> makeDemoTree()
{
    const QString none;
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    // addChild takes the ownership and answers a plain pointer, which stays usable for as long as
    // the root lives.
    ProjectNode *settings = root->addChild(
            std::make_unique<ProjectNodeGroup>(nullptr, SettingsId, QStringLiteral("Settings"),
                                               none, none, QStringLiteral("settings")));
    // The limits 0 to 100 matter later: 100 is a legal value here, but not in a reading tree whose
    // node ends at 10.
    settings->addChild(
            makeIntNode(nullptr, CountId, none, none, none, QStringLiteral("count"), 5, 0, 100));
    settings->addChild(
            makeBoolNode(nullptr, FlagId, none, none, none, QStringLiteral("flag"), false));
    settings->addChild(makeCharNode(nullptr, SeparatorId, none, none, none,
                                    QStringLiteral("col-sep"), QLatin1Char(';')));
    settings->addChild(
            makeDoubleNode(nullptr, ScaleId, none, none, none, QStringLiteral("scale"), 1.5));
    settings->addChild(makeColorNode(nullptr, ColorId, none, none, none, QStringLiteral("color"),
                                     QColor(Qt::red)));
    settings->addChild(makePositionNode(nullptr, PositionId, none, none, none,
                                        QStringLiteral("pos"), QPointF(1, 2)));
    settings->addChild(makeRangeNode(nullptr, RangeId, none, none, none, QStringLiteral("range"),
                                     QPointF(0, 10)));
    settings->addChild(std::make_unique<ProjectNodeString>(
            nullptr, NameId, none, none, none, QStringLiteral("name"),
            QVariant(QStringLiteral("demo")), ProjectNodeArgument()));
    settings->addChild(makeAxisGridShowModeNode(nullptr, GridId, QStringLiteral("showalways")));
    settings->addChild(makeMultiValueStringNode(nullptr, TagsId, none, none, none,
                                                QStringLiteral("tags"), {QStringLiteral("T1")}));
    // Without a key the node has no place in the file, so its value is neither written nor read
    // back.
    settings->addChild(makeIntNode(nullptr, KeylessId, none, none, none, QString(), 1));
    settings->addChild(
            makeApplyStateNode(nullptr, ApplyStateId, QStringLiteral("notyetapplieddynamic")));
    // The node is held in a local first because its flag is set before the ownership moves into
    // the tree; afterwards the local is null.
    auto keep = makeIntNode(nullptr, KeepId, none, none, none, QStringLiteral("keep"), 0);
    keep->setLoadFlag(ProjectNode::LoadFlagKeepWhenMissing, true, false);
    settings->addChild(std::move(keep));
    auto skipped = makeIntNode(nullptr, SkippedId, none, none, none, QStringLiteral("skipped"), 0);
    skipped->setSaveFlags(ProjectNode::SaveFlagSkip, false);
    settings->addChild(std::move(skipped));

    // A new tree holds its defaults once it was loaded from an empty file; the multi-value
    // node only fills its entries then.
    XMLFile empty(QString(), false);
    ProjectNodeErrorList errors;
    // The file object has neither a path nor permission to use one, so the load finds nothing
    // stored and the nodes fall back to their defaults.
    root->loadFromXml(empty, ProjectNodeLoadOptions(), errors);
    return root;
}

// The values differ from the defaults in makeDemoTree, for example 42 against 5. A node that was
// not loaded therefore shows up as a difference.
void setDemoValues(ProjectNode &root)
{
    root.setValue(CountId, 42);
    root.setValue(FlagId, true);
    root.findNode(SeparatorId, true)->setValue(QVariant(QChar(QLatin1Char('\t'))));
    root.findNode(ScaleId, true)->setValue(QVariant(-0.25));
    root.setValue(ColorId, QColor(0, 128, 255, 64));
    // 1e-9 would turn into 0 in a fixed notation with fewer than nine decimals.
    root.findNode(PositionId, true)->setValue(QVariant(QPointF(-1.5, 1e-9)));
    // The range runs downwards on purpose: its ends must come back in this order, not sorted.
    root.findNode(RangeId, true)->setValue(QVariant(QPointF(10, -10)));
    // Angle brackets, quotes and a line break have a meaning in XML or may be altered by it, so
    // they test the escaping.
    root.setValue(NameId, QStringLiteral("<b>a \"b\"</b>\nline"));
    root.setValue(GridId, AxisGridShowMode::ShowNever);
    // The comma in the second entry must not split it in two when the list is read back.
    root.findNode(TagsId, true)
            ->setValue(QVariant(QVariantList{QStringLiteral("Flow[m3/h]"), QStringLiteral("a,b")}));
    root.setValue(KeylessId, 7);
    root.setValue(KeepId, 3);
    root.setValue(SkippedId, 4);
}

bool save(ProjectNode &root, const QString &path, ProjectNodeErrorList &errors)
{
    XMLFile file(path, true);
    // writeLocked is reached only when the tree was stored completely; both steps add to the same
    // error list.
    return root.saveToXml(file, ProjectNodeSaveOptions(), errors) && file.writeLocked(errors);
}

bool load(ProjectNode &root, const QString &path, ProjectNodeErrorList &errors,
          const ProjectNodeLoadOptions &options = {})
{
    XMLFile file(path, true);
    std::list<QString> readErrors;
    if (!file.read(readErrors)) {
        // Read errors are appended, so messages from earlier calls with the same list stay in it.
        errors.insert(errors.end(), readErrors.begin(), readErrors.end());
        return false;
    }
    // False means that at least one node refused its value; nodes with good values have been
    // loaded all the same.
    return root.loadFromXml(file, options, errors);
}

QString readText(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty text, so a search for expected content fails in the
    // calling test.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt Test runs init before and cleanup after each test slot, so the slots share no files and can
// run alone or in a different order.
class TestNodePersistence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripsEveryKind();
    void writesSavedValuesOnly();
    void resetsMissingNodesToDefaults();
    void keepsMissingNodesWhenAsked();
    void keepsOverrideWhileLoading();
    void reportsValuesItCannotTake();
    void usesDefaultsWithoutFile();

private:
    // Owns the directory; destroying the object deletes it together with the files inside.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestNodePersistence::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // This only forms the path. The file itself appears with the first save, which
    // usesDefaultsWithoutFile relies on.
    m_path = m_dir->filePath(QStringLiteral("demo.cfg"));
}

void TestNodePersistence::cleanup()
{
    // The directory goes first, so it is removed even if the node count below is wrong.
    m_dir.reset();
    QCOMPARE(ProjectNode::instanceCount().load(), 0);
}

void TestNodePersistence::roundTripsEveryKind()
{
    auto original = makeDemoTree();
    setDemoValues(*original);
    ProjectNodeErrorList errors;
    QVERIFY(save(*original, m_path, errors));
    QVERIFY(errors.empty());

    // The second tree starts at the defaults, so values equal to the original's can only have come
    // from the file.
    auto copy = makeDemoTree();
    QVERIFY(load(*copy, m_path, errors));
    QVERIFY2(errors.empty(), qPrintable(errors.empty() ? QString() : errors.front()));
    // The key-less, skipped and apply-state nodes are left out, as their values do not travel
    // through the file.
    for (const Types::ProjectNodeID id : {CountId, FlagId, SeparatorId, ScaleId, ColorId,
                                          PositionId, RangeId, NameId, GridId, TagsId, KeepId}) {
        const ProjectNode *expected = original->findNode(id, true);
        const ProjectNode *actual = copy->findNode(id, true);
        QVERIFY2(actual->value() == expected->value(),
                 qPrintable(QStringLiteral("node %1: %2 != %3")
                                    .arg(id)
                                    .arg(actual->valueText(), expected->valueText())));
    }
    QVERIFY(std::signbit(copy->findNode(ScaleId, true)->value().toDouble()));
    // Nodes without a stored place keep what they had.
    QCOMPARE(copy->findNode(KeylessId, true)->value(), QVariant(1));
    // The original held 4, but the skip flag kept it out of the file, so the 0 from makeDemoTree
    // stands.
    QCOMPARE(copy->findNode(SkippedId, true)->value(), QVariant(0));
}

void TestNodePersistence::writesSavedValuesOnly()
{
    auto tree = makeDemoTree();
    setDemoValues(*tree);
    // The override makes value() answer 99, while the saved value underneath remains 42.
    tree->findNode(CountId, true)->setOverride(QVariant(99), QStringLiteral("cmd line"));
    ProjectNodeErrorList errors;
    QVERIFY(save(*tree, m_path, errors));

    // The file is read as plain XML here, without nodes, to see the stored form itself.
    XMLFile file(m_path, true);
    std::list<QString> readErrors;
    QVERIFY(file.read(readErrors));
    const XMLNode *settings = file.root()->findNode({"project", "settings"});
    QVERIFY(settings);
    QVariant stored;
    QVERIFY(settings->getValue({"count"}, stored));
    QCOMPARE(stored, QVariant(42)); // the saved value, not the override
    // The key was not passed to the factory in makeDemoTree; the node brings its own.
    QVERIFY(settings->getValue({"axis-grid-show-mode"}, stored));
    QCOMPARE(stored, QVariant(QStringLiteral("shownever"))); // the keyword
    QVERIFY(settings->getValue({"color"}, stored));
    // The digits are alpha, red, green, blue: 64 is 40, 0 is 00, 128 is 80 and 255 is FF.
    QCOMPARE(stored, QVariant(QStringLiteral("0x400080FF")));
    QVERIFY(settings->getValue({"range"}, stored));
    QCOMPARE(stored, QVariant(QStringLiteral("10.000000000...-10.000000000")));
    QVERIFY(!settings->findChild(QStringLiteral("skipped")));
    // makeDemoTree adds 14 children, and three of them are not stored.
    QCOMPARE(settings->childCount(), 11); // no key-less, apply-state or skipped node

    const QString text = readText(m_path);
    QVERIFY(text.contains(QStringLiteral("type=\"float\"")));
}

void TestNodePersistence::resetsMissingNodesToDefaults()
{
    auto source = makeDemoTree();
    // takeChild hands the node over and reset destroys it, so the saved file has no entry for it.
    source->findNode(SettingsId, false)->takeChild(CountId).reset();
    source->findNode(SettingsId, false)->takeChild(GridId).reset();
    ProjectNodeErrorList errors;
    QVERIFY(save(*source, m_path, errors));

    auto tree = makeDemoTree();
    setDemoValues(*tree);
    QVERIFY(load(*tree, m_path, errors));
    QVERIFY(errors.empty());
    QCOMPARE(tree->findNode(CountId, true)->value(), QVariant(5));
    // The default was given as "showalways"; value() answers the type's own spelling.
    QCOMPARE(tree->findNode(GridId, true)->value(), QVariant(QStringLiteral("ShowAlways")));
    // The keep-when-missing flag holds the current value.
    QCOMPARE(tree->findNode(KeepId, true)->value(), QVariant(0)); // present in the file
    // Second pass: the same file is written again, now without the flagged node.
    source->findNode(SettingsId, false)->takeChild(KeepId).reset();
    QVERIFY(save(*source, m_path, errors));
    // The first load brought the node to 0, so it needs a value that differs from its default
    // again.
    tree->setValue(KeepId, 3);
    QVERIFY(load(*tree, m_path, errors));
    QCOMPARE(tree->findNode(KeepId, true)->value(), QVariant(3));
}

void TestNodePersistence::keepsMissingNodesWhenAsked()
{
    auto source = makeDemoTree();
    source->findNode(SettingsId, false)->takeChild(CountId).reset();
    ProjectNodeErrorList errors;
    QVERIFY(save(*source, m_path, errors));

    auto tree = makeDemoTree();
    setDemoValues(*tree);
    ProjectNodeLoadOptions options;
    // Does for the whole load what LoadFlagKeepWhenMissing does for a single node.
    options.keepMissing = true;
    QVERIFY(load(*tree, m_path, errors, options));
    QCOMPARE(tree->findNode(CountId, true)->value(), QVariant(42));
    QCOMPARE(tree->findNode(FlagId, true)->value(), QVariant(false)); // present: loaded
}

void TestNodePersistence::keepsOverrideWhileLoading()
{
    auto source = makeDemoTree();
    setDemoValues(*source);
    ProjectNodeErrorList errors;
    QVERIFY(save(*source, m_path, errors));

    auto tree = makeDemoTree();
    ProjectNode *count = tree->findNode(CountId, true);
    count->setOverride(QVariant(77), QStringLiteral("cmd line"));
    QVERIFY(load(*tree, m_path, errors));
    // The load changes the saved value beneath the override, which goes on hiding it.
    QCOMPARE(count->value(), QVariant(77));
    QCOMPARE(count->savedValue(), QVariant(42));
}

void TestNodePersistence::reportsValuesItCannotTake()
{
    auto source = makeDemoTree();
    source->setValue(CountId, 100);
    ProjectNodeErrorList errors;
    QVERIFY(save(*source, m_path, errors));

    // The same key holds a bounded node in the reading tree: 100 lies above its maximum.
    auto tree = makeDemoTree();
    ProjectNode *settings = tree->findNode(SettingsId, false);
    // The old node has to leave first, because addChild refuses a second child with the same id.
    settings->takeChild(CountId).reset();
    settings->addChild(makeIntNode(nullptr, CountId, QString(), QString(), QString(),
                                   QStringLiteral("count"), 5, 0, 10));
    QVERIFY(!load(*tree, m_path, errors));
    QCOMPARE(errors,
             ProjectNodeErrorList(
                     {QStringLiteral("ERROR: Failed to read project node '/project/settings/count' "
                                     "(id = 1) from settings.")}));
    // The refused 100 is neither stored nor cut down to the maximum of 10; the node stays at 5.
    QCOMPARE(tree->findNode(CountId, true)->value(), QVariant(5));
    // The other nodes were still read.
    QCOMPARE(tree->findNode(NameId, true)->value(), QVariant(QStringLiteral("demo")));
}

void TestNodePersistence::usesDefaultsWithoutFile()
{
    auto tree = makeDemoTree();
    setDemoValues(*tree);
    // With false the object does not touch the disk: saving succeeds without a file, and loading
    // behaves as if nothing was stored.
    XMLFile disabled(m_path, false);
    ProjectNodeErrorList errors;
    QVERIFY(tree->saveToXml(disabled, ProjectNodeSaveOptions(), errors));
    QVERIFY(tree->loadFromXml(disabled, ProjectNodeLoadOptions(), errors));
    QVERIFY(errors.empty());
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(tree->findNode(CountId, true)->value(), QVariant(5));
    QCOMPARE(tree->findNode(TagsId, true)->value(), QVariant(QVariantList{QStringLiteral("T1")}));
    QCOMPARE(tree->findNode(KeepId, true)->value(), QVariant(3)); // keep-when-missing
}

QTEST_GUILESS_MAIN(TestNodePersistence)
#include "tst_nodepersistence.moc"
