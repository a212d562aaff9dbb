// The node tree behind the axis and plot-group models and the item model over it: keys, rows,
// removal and Qt's index contract.

#include "plot/tables/plotmodel.h"
#include "plot/tables/plotmodelnode.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using PlotModelNode::Node;
using PlotModelNode::NodeKey;

namespace {

// A node that shows its label in column 0.
class LabelNode : public Node
{
public:
    explicit LabelNode(QString label)
        : Node(nullptr)
        , m_label(std::move(label))
    { }

    // Answers only for column 0 and the display role; other cells give an invalid QVariant, which
    // the tests on column 1 look for.
    QVariant data(int row, int column, int role) const override
    {
        Q_UNUSED(row)
        return column == 0 && role == Qt::DisplayRole ? QVariant(m_label) : QVariant();
    }

private:
    QString m_label;
};

// A second kind with no behaviour of its own, so that a lookup typed for LabelNode can meet a
// child of the wrong class.
class OtherNode : public Node
{
public:
    OtherNode()
        : Node(nullptr)
    { }
};

class TreeModel : public PlotModel
{
public:
    TreeModel()
        : PlotModel(nullptr)
        , m_root(nullptr)
    { }

    // Const, yet it hands out a pointer through which the tests modify the tree, which is why
    // m_root is mutable.
    Node *rootNode() const override { return &m_root; }

    // Appends a label node under parent (the root when null) and returns it.
    LabelNode *add(Node *parent, const QString &label, quint64 key)
    {
        Node *to = parent ? parent : &m_root;
        auto node = std::make_unique<LabelNode>(label);
        // The raw pointer must be taken before the move, which leaves node null. The tree owns the
        // child from then on, so the result dangles once that child or a node above it is removed.
        LabelNode *added = node.get();
        to->appendChild(std::move(node), NodeKey(key));
        return added;
    }

private:
    mutable Node m_root;
};

QStringList labelsOf(const Node &node)
{
    QStringList labels;
    for (int row = 0; row < node.childCount(); ++row)
        labels << node.childAt(row)->data(row, 0, Qt::DisplayRole).toString();
    return labels;
}

} // namespace

class TestPlotModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyTreeHasNoRowsAndTwoColumns()
    {
        TreeModel model;
        // The tester runs its checks as soon as it is constructed and, in this mode, reports a
        // breach as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 2);
        QVERIFY(!model.index(0, 0).isValid());
        QVERIFY(!model.hasChildren());
    }

    void indexesMapRowsColumnsAndParents()
    {
        TreeModel model;
        model.add(nullptr, QStringLiteral("a"), 1);
        Node *b = model.add(nullptr, QStringLiteral("b"), 2);
        model.add(b, QStringLiteral("b0"), 7);
        Node *b1 = model.add(b, QStringLiteral("b1"), 8);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        const QModelIndex bIndex = model.index(1, 0);
        QCOMPARE(model.data(bIndex).toString(), QStringLiteral("b"));
        QVERIFY(!model.parent(bIndex).isValid()); // the root is never an index's node
        QCOMPARE(model.rowCount(bIndex), 2);
        // An index in column 1 must lead to the same node as column 0, while its parent is still
        // bIndex, which lies in column 0.
        const QModelIndex b1Index = model.index(1, 1, bIndex);
        QCOMPARE(PlotModel::nodeOf(b1Index), b1);
        QVERIFY(!model.data(b1Index).isValid()); // column 1 shows nothing for this kind
        QCOMPARE(model.data(model.index(1, 0, bIndex)).toString(), QStringLiteral("b1"));
        QCOMPARE(model.parent(b1Index), bIndex);
        QCOMPARE(model.indexOf(b1, 1), b1Index);
        QVERIFY(!model.indexOf(model.rootNode()).isValid());
        // Only column 0 has children.
        QCOMPARE(model.rowCount(model.index(1, 1)), 0);
        QVERIFY(!model.index(0, 0, model.index(1, 1)).isValid());
    }

    void indexOutsideTheChildrenIsInvalid_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // The parent has rows 0 and 1 and columns 0 and 1, so 2 is the first value past the end in
        // either direction and -1 the nearest one below the start.
        QTest::newRow("row beyond the children") << 2 << 0;
        QTest::newRow("negative row") << -1 << 0;
        QTest::newRow("column beyond the columns") << 0 << 2;
        QTest::newRow("negative column") << 0 << -1;
    }
    void indexOutsideTheChildrenIsInvalid()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        TreeModel model;
        Node *a = model.add(nullptr, QStringLiteral("a"), 1);
        // a0 shares key 1 with its parent a: keys are looked up among the children of one node, so
        // levels may reuse them.
        model.add(a, QStringLiteral("a0"), 1);
        model.add(a, QStringLiteral("a1"), 2);
        const QModelIndex aIndex = model.index(0, 0);

        const QModelIndex index = model.index(row, column, aIndex);
        QVERIFY(!index.isValid());
        QVERIFY(!model.data(index).isValid());
        QVERIFY(!model.parent(index).isValid());
        // An invalid index stands for the root.
        QCOMPARE(model.rowCount(index), 1);
    }

    void removeChildAtOutsideTheChildrenChangesNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("negative") << -1;
        QTest::newRow("the child count") << 3;
        QTest::newRow("far beyond") << 1000;
    }
    void removeChildAtOutsideTheChildrenChangesNothing()
    {
        QFETCH(int, row);
        TreeModel model;
        for (int i = 0; i < 3; ++i)
            model.add(nullptr, QString::number(i), quint64(i));
        model.rootNode()->removeChildAt(row);
        QCOMPARE(labelsOf(*model.rootNode()), QStringList({"0", "1", "2"}));
        // The keys are checked as well as the labels, since the key lookup could go wrong while
        // the rows stay intact.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(model.rootNode()->rowOfKey(NodeKey(quint64(i))), i);
    }

    void removingTheMiddleChildRenumbersRowsAndKeys()
    {
        TreeModel model;
        Node *first = model.add(nullptr, QStringLiteral("first"), 10);
        // A QPointer turns null when its object is destroyed, so it can tell later that the nodes
        // were deleted and not merely taken out of the list.
        QPointer<Node> middle = model.add(nullptr, QStringLiteral("middle"), 20);
        QPointer<Node> grandChild = model.add(middle, QStringLiteral("below"), 1);
        Node *last = model.add(nullptr, QStringLiteral("last"), 30);
        Node *root = model.rootNode();

        root->removeChildAt(1);

        QVERIFY(middle.isNull());
        QVERIFY(grandChild.isNull()); // the subtree goes with it
        QCOMPARE(root->childCount(), 2);
        QCOMPARE(first->row(), 0);
        QCOMPARE(last->row(), 1);
        QCOMPARE(last->parentNode(), root);
        // Key 30 stays with its child while the row it gives drops from 2 to 1; the removed key 20
        // gives -1 and a null child.
        QCOMPARE(root->rowOfKey(NodeKey(30)), 1);
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(30)), last);
        QCOMPARE(root->rowOfKey(NodeKey(20)), -1);
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(20)), nullptr);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("last"));
    }

    void aDuplicateKeyFindsTheLaterChild()
    {
        TreeModel model;
        Node *older = model.add(nullptr, QStringLiteral("older"), 5);
        Node *newer = model.add(nullptr, QStringLiteral("newer"), 5);
        Node *root = model.rootNode();
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(5)), newer);

        // A rebuilt key map keeps the tie rule: the later child in row order wins.
        model.add(nullptr, QStringLiteral("front"), 1);
        // The rows are older, newer, front; taking out the last leaves both holders of key 5 in
        // place, so the answer must not change.
        root->removeChildAt(2);
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(5)), newer);
        // With newer gone from row 1, key 5 falls back to older instead of being lost.
        root->removeChildAt(1);
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(5)), older);

        // Removing the child before the one a key names moves the key with its child.
        Node *again = model.add(nullptr, QStringLiteral("again"), 5);
        root->removeChildAt(0);
        QCOMPARE(root->rowOfKey(NodeKey(5)), 0);
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(5)), again);
    }

    void lookupByKeyChecksTheKind()
    {
        TreeModel model;
        model.rootNode()->appendChild(std::make_unique<OtherNode>(), NodeKey(3, 4, 5, 6));
        Node *root = model.rootNode();
        // rowOfKey goes by the key alone, whereas childOfKey also wants the child to be of the
        // requested class and gives null if it is not.
        QCOMPARE(root->rowOfKey(NodeKey(3, 4, 5, 6)), 0);
        QVERIFY(root->childOfKey<OtherNode>(NodeKey(3, 4, 5, 6)));
        QCOMPARE(root->childOfKey<LabelNode>(NodeKey(3, 4, 5, 6)), nullptr);
        // Every word of the key counts.
        QCOMPARE(root->rowOfKey(NodeKey(3, 4, 5, 7)), -1);
        QCOMPARE(root->rowOfKey(NodeKey(3)), -1);
    }

    void keysOrderWordByWordAsUnsignedNumbers()
    {
        // The first word that differs decides: 1 is below 2, so the nines after it carry no
        // weight.
        QVERIFY(NodeKey(1, 9, 9, 9) < NodeKey(2));
        QVERIFY(NodeKey(1, 1, 9, 9) < NodeKey(1, 2));
        QVERIFY(NodeKey(1, 1, 1, 9) < NodeKey(1, 1, 2));
        QVERIFY(NodeKey(1, 1, 1, 1) < NodeKey(1, 1, 1, 2));
        // All bits set is the largest quint64; compared as a signed number it would be -1 and come
        // before 1.
        QVERIFY(NodeKey(1) < NodeKey(~quint64(0)));
        // A key is not less than itself, as the strict ordering of sorted containers demands.
        QVERIFY(!(NodeKey(4, 4, 4, 4) < NodeKey(4, 4, 4, 4)));
        // The time-source tag (all bits set) sorts after every tag of its data set.
        QVERIFY(NodeKey::of(UniqueSourceID(nullptr, 3)) < NodeKey::of(UniqueSourceID()));
        QCOMPARE(NodeKey::of(SourceType::time()), NodeKey(1, 1));
        QCOMPARE(NodeKey::of(SourceType::tagValues()), NodeKey());
    }

    void notifyRowChangedCoversTheRow()
    {
        TreeModel model;
        Node *a = model.add(nullptr, QStringLiteral("a"), 1);
        Node *a1 = model.add(a, QStringLiteral("a1"), 1);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The index passed is in column 1, but the signal must span the row from column 0 to
        // column 1.
        model.notifyRowChanged(model.indexOf(a1, 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toModelIndex(), model.indexOf(a1, 0));
        QCOMPARE(changed[0][1].toModelIndex(), model.indexOf(a1, 1));
        // An empty role list is Qt's way of saying that any role may have changed.
        QVERIFY(changed[0][2].value<QVector<int>>().isEmpty());
        // An invalid index names no row, so no further signal comes and the count stays at 1.
        model.notifyRowChanged(QModelIndex());
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPlotModel)
#include "tst_plotmodel.moc"
