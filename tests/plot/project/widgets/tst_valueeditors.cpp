/*
 * Checks the widget editors that nodes create for their values, using single nodes outside a
 * project tree. makeNode() turns a kind number into a node and makeEditor() has that node build
 * its editor, so the data-driven tests can run the same steps over several kinds. An edit changes
 * the editor and marks it modified, applyToNode() carries it to the node, and loadFromNode() or a
 * change of the node overwrites it. The shutdown test passes in ClosingModelHooks to see whether
 * an editor calls into a model that has already gone. An editor factory has to be installed before
 * a node can make an editor.
 */
#include "plot/project/projectmodelhooks.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodecolor.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivalueenum.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnodeposition.h"
#include "plot/project/projectnoderange.h"
#include "plot/project/projectnoderichstring.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/widgets/projectnodeeditorcolor.h"
#include "plot/project/widgets/projectnodeeditordouble.h"
#include "plot/project/widgets/projectnodeeditorenum.h"
#include "plot/project/widgets/projectnodeeditorint.h"
#include "plot/project/widgets/projectnodeeditormultilinestring.h"
#include "plot/project/widgets/projectnodeeditormultivalue.h"
#include "plot/project/widgets/projectnodeeditorrichstring.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/types/settingenums.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <limits>

using namespace Zv::Plot;

namespace {

// The values travel through the data tables as plain int, which needs no meta type registration. A
// new kind also needs a case in makeNode().
enum Kind {
    Int, Double, Bool, Char, String, MultiLine, Rich, Color, Range, Position, Enum, Strings, Statistics
};

// The nodes stand alone and are never put into one tree, so they can share an id.
constexpr Types::ProjectNodeID nodeId = 300;

// Builds a node of the given kind, by default without a model. The values chosen here are part of
// the tests: roundTrip() needs each one to differ from its edited value, and other tests compare
// with them directly, such as "abc" for the string.
std::unique_ptr<ProjectNode> makeNode(int kind, ProjectModelHooks *model = nullptr)
{
    const ProjectNodeArgument argument;
    switch (kind) {
    case Int:
        // The bounds are 0 and 100, so the numbers written in the tests, such as 42 and 77, have
        // to lie between them.
        return std::make_unique<ProjectNodeInt>(model, nodeId, "N", "S", "L", "k", QVariant(5),
                                                0, 100, argument);
    case Double:
        // There is no lower bound, only an upper one of 10; spinBoxBounds() checks how the widget
        // shows each case.
        return std::make_unique<ProjectNodeDouble>(model, nodeId, "N", "S", "L", "k",
                                                   QVariant(1.5), std::nullopt, 10.0, argument);
    case Bool:
        return std::make_unique<ProjectNodeBool>(model, nodeId, "N", "S", "L", "k",
                                                 QVariant(false), argument);
    case Char:
        return std::make_unique<ProjectNodeChar>(model, nodeId, "N", "S", "L", "k",
                                                 QVariant(QStringLiteral(",")), argument);
    case String:
        return std::make_unique<ProjectNodeString>(model, nodeId, "N", "S", "L", "k",
                                                   QVariant(QStringLiteral("abc")), argument);
    case MultiLine: {
        auto node = std::make_unique<ProjectNodeString>(model, nodeId, "N", "S", "L", "k",
                                                        QVariant(QString()), argument);
        node->setMultiLine();
        // The two lines asked for here are the factor 2 in multiLineHintFixesTheHeight().
        node->setMultiLineEditorHint(2);
        return node;
    }
    case Rich:
        return std::make_unique<ProjectNodeRichString>(model, nodeId, "N", "S", "L", "k",
                                                       QVariant(QString()), argument);
    case Color:
        return std::make_unique<ProjectNodeColor>(model, nodeId, "N", "S", "L", "k",
                                                  QVariant(QColor(Qt::red)), argument);
    case Range:
        return std::make_unique<ProjectNodeRange>(model, nodeId, "N", "S", "L", "k",
                                                  QVariant(QPointF(0, 1)), argument);
    case Position:
        return std::make_unique<ProjectNodePosition>(model, nodeId, "N", "S", "L", "k",
                                                     QVariant(QPointF(2, 3)), argument);
    case Enum:
        return std::make_unique<ProjectNodeEnum<Types::WindowState>>(
                model, nodeId, "N", "S", "L", "k", QStringLiteral("normal"), argument);
    case Strings: {
        const QVariantList entries{QStringLiteral("a")};
        auto node = std::make_unique<ProjectNodeMultiValueString>(
                model, nodeId, "N", "S", "L", "k", entries, QVariant(QStringLiteral("new")),
                argument);
        // The entries are also set as the value, so an editor starts with one row. The shutdown
        // test requires at least one.
        node->setValue(QVariant(entries));
        return node;
    }
    case Statistics: {
        const QVariantList entries{QStringLiteral("RateY"), QStringLiteral("Average")};
        auto node = std::make_unique<ProjectNodeMultiValueEnum<Types::StatisticAlgorithmType>>(
                model, nodeId, "N", "S", "L", "k", entries, QVariant(QStringLiteral("Average")),
                argument);
        node->setValue(QVariant(entries));
        return node;
    }
    }
    // Reached for a number without a case. The callers dereference the result unchecked, so such a
    // number must not appear in a data table.
    return nullptr;
}

// Model hooks that stay readable after the model they stand for has gone: every call made after
// close() is counted, so a node that reaches a destroyed model shows in any build.
class ClosingModelHooks : public ProjectModelHooks
{
public:
    // Marks the moment the model is considered destroyed. The object itself has to live on, so
    // that later calls can still be counted.
    void close() { m_closed = true; }
    int callsAfterClose() const { return m_callsAfterClose; }

    // Each override here passes its result through touched(), so that no call after close() goes
    // uncounted. An override added later has to do the same.
    ProjectModel *projectModel() override { return touched(nullptr); }
    // Ids count up from 1000, the number firstRuntimeId() reports: the first call returns 1000,
    // the next 1001.
    unsigned allocateRuntimeId() override { return touched(m_nextId++); }
    void releaseRuntimeId(unsigned) override { touched(0); }
    unsigned firstRuntimeId() const override { return touched(1000u); }
    void promptRestartIfRequired(bool, bool, QWidget *) override { touched(0); }
    void beginInsertNodeRows(ProjectNode &, int, int) override { touched(0); }
    void endInsertNodeRows() override { touched(0); }
    void beginRemoveNodeRows(ProjectNode &, int, int) override { touched(0); }
    void endRemoveNodeRows() override { touched(0); }

private:
    // Returns its argument unchanged and counts the call if the hooks are closed. The void hooks
    // pass a 0 that is thrown away.
    template<typename T>
    T touched(T result) const
    {
        if (m_closed)
            ++m_callsAfterClose;
        return result;
    }

    bool m_closed = false;
    // Mutable because firstRuntimeId() is const and its calls have to be counted as well.
    mutable int m_callsAfterClose = 0;
    unsigned m_nextId = 1000;
};

// An editor as a node makes it for the settings dialog: loaded and read-only state applied.
std::unique_ptr<ProjectNodeEditor> makeEditor(ProjectNode &node)
{
    // The row is created without a parent widget, so no other widget deletes it and the unique_ptr
    // can own it.
    return std::unique_ptr<ProjectNodeEditor>(node.createEditorRow(nullptr, false));
}

} // namespace

class TestValueEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WidgetEditorFactory::install(); }

    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("edited");
        QTest::addColumn<QVariant>("expected");

        // The cast to int is needed because QTest wants the streamed type to match the column's
        // type exactly.
        QTest::newRow("int") << int(Int) << QVariant(42) << QVariant(42);
        QTest::newRow("double") << int(Double) << QVariant(-2.25) << QVariant(-2.25);
        QTest::newRow("bool") << int(Bool) << QVariant(true) << QVariant(true);
        // Text goes in and a QChar comes out, hence the separate column for the expected value.
        QTest::newRow("char") << int(Char) << QVariant(QStringLiteral(";"))
                              << QVariant(QChar(';'));
        QTest::newRow("string") << int(String) << QVariant(QStringLiteral("xyz"))
                                << QVariant(QStringLiteral("xyz"));
        // A plain text editor must not interpret the tags: the same characters and the line break
        // have to come back.
        QTest::newRow("multi-line keeps markup as text")
                << int(MultiLine) << QVariant(QStringLiteral("<b>a</b>\nb"))
                << QVariant(QStringLiteral("<b>a</b>\nb"));
        QTest::newRow("colour") << int(Color) << QVariant(QColor(0, 0, 255))
                                << QVariant(QColor(0, 0, 255));
        QTest::newRow("range") << int(Range) << QVariant(QPointF(-1.5, 7))
                               << QVariant(QPointF(-1.5, 7));
        QTest::newRow("position") << int(Position) << QVariant(QPointF(4, 5))
                                  << QVariant(QPointF(4, 5));
        // The label is accepted in lower case but comes back in its own spelling, "Maximized".
        QTest::newRow("enum") << int(Enum) << QVariant(QStringLiteral("maximized"))
                              << QVariant(QStringLiteral("Maximized"));
        QTest::newRow("string list")
                << int(Strings) << QVariant(QVariantList{QStringLiteral("x"), QStringLiteral("y")})
                << QVariant(QVariantList{QStringLiteral("x"), QStringLiteral("y")});
        QTest::newRow("statistics")
                << int(Statistics) << QVariant(QVariantList{QStringLiteral("DeltaY")})
                << QVariant(QVariantList{QStringLiteral("DeltaY")});
    }

    // Takes one kind through a full edit: load, change the editor, check that the node is
    // untouched, then apply.
    void roundTrip()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, edited);
        QFETCH(QVariant, expected);
        std::unique_ptr<ProjectNode> node = makeNode(kind);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        QVERIFY(editor);
        QVERIFY(!editor->isModified());
        QCOMPARE(editor->value(), node->value());

        // The spy is attached after loading, so it records only what the edit emits.
        QSignalSpy changes(editor.get(), &ProjectNodeEditor::valueChanged);
        QVERIFY(editor->setValue(edited));
        QCOMPARE(editor->value(), expected);
        QVERIFY(!changes.isEmpty());
        // The second signal argument is the modified flag. Only the last emission is checked, as
        // one edit may emit several.
        QCOMPARE(changes.last().at(1).toBool(), true);
        QVERIFY(editor->isModified());
        // The node must still hold its old value. This works only while the expected value differs
        // from the one makeNode() sets.
        QVERIFY(node->value() != expected);

        QVERIFY(editor->applyToNode(false));
        QCOMPARE(node->value(), expected);
        QVERIFY(!editor->isModified());
    }

    void refusedValuesLeaveTheWidget_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("refused");
        QTest::newRow("int: invalid") << int(Int) << QVariant();
        QTest::newRow("int: text") << int(Int) << QVariant(QStringLiteral("many"));
        // A number is taken as a character code here, and both 300 and 0 lie outside what the
        // editor accepts.
        QTest::newRow("char: code 300") << int(Char) << QVariant(300);
        QTest::newRow("char: code 0") << int(Char) << QVariant(0);
        QTest::newRow("enum: no label") << int(Enum) << QVariant(QStringLiteral("huge"));
        QTest::newRow("list: no list") << int(Strings) << QVariant();
    }

    // A refused value has to be reported by the return value and must leave no trace: neither the
    // shown value nor the modified flag may change.
    void refusedValuesLeaveTheWidget()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, refused);
        std::unique_ptr<ProjectNode> node = makeNode(kind);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        const QVariant before = editor->value();
        QVERIFY(!editor->setValue(refused));
        QCOMPARE(editor->value(), before);
        QVERIFY(!editor->isModified());
    }

    void nodeChangeReplacesAnUnappliedEdit()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Int);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        editor->setValue(77);
        QVERIFY(editor->isModified());
        // The node's own change reaches the editor directly. The pending 77 is lost, and the
        // editor shows 12 as an unmodified value.
        QVERIFY(node->setValue(12));
        QCOMPARE(editor->value(), QVariant(12));
        QVERIFY(!editor->isModified());
    }

    void resetToAnEqualDefaultIsNotModified()
    {
        std::unique_ptr<ProjectNode> node = makeNode(String);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        // With these arguments the editor loads the default instead of the node's value. Both are
        // "abc" at this point, so there is nothing to apply.
        QVERIFY(editor->loadFromNode(true, true));
        QVERIFY(!editor->isModified());
        QVERIFY(node->setValue(QStringLiteral("other")));
        // Now the node holds "other" and the editor shows the default "abc". That difference
        // counts as an edit, although nobody typed anything.
        QVERIFY(editor->loadFromNode(true, true));
        QVERIFY(editor->isModified());
        QCOMPARE(editor->value(), QVariant(QStringLiteral("abc")));
    }

    void overrideSurvivesAnUneditedApply()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Int);
        // The override 9 covers the saved value 5, and the editor shows the 9.
        QVERIFY(node->setOverride(9, QStringLiteral("cmd line")));
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        QCOMPARE(editor->value(), QVariant(9));
        // Applying without an edit succeeds but must leave the override alone, or a temporary
        // value would become a saved one.
        QVERIFY(editor->applyToNode(true));
        QVERIFY(node->isOverridden());
        // A real edit ends the override, and 11 becomes the saved value.
        editor->setValue(11);
        QVERIFY(editor->applyToNode(false));
        QVERIFY(!node->isOverridden());
        QCOMPARE(node->savedValue(), QVariant(11));
    }

    void spinBoxBounds()
    {
        auto unbounded = std::make_unique<ProjectNodeInt>(nullptr, nodeId, "N", "S", "L", "k",
                                                          QVariant(0), std::nullopt, std::nullopt,
                                                          ProjectNodeArgument());
        std::unique_ptr<ProjectNodeEditor> intEditor = makeEditor(*unbounded);
        // The static_cast relies on the factory making exactly this editor class for an integer
        // node.
        auto *spin = static_cast<ProjectNodeEditorInt *>(intEditor.get())->spinBox();
        // Without bounds the whole int range must be open, since a QSpinBox on its own allows just
        // 0 to 99.
        QCOMPARE(spin->minimum(), std::numeric_limits<int>::min());
        QCOMPARE(spin->maximum(), std::numeric_limits<int>::max());

        std::unique_ptr<ProjectNode> doubleNode = makeNode(Double);
        std::unique_ptr<ProjectNodeEditor> doubleEditor = makeEditor(*doubleNode);
        auto *doubleSpin = static_cast<ProjectNodeEditorDouble *>(doubleEditor.get())->spinBox();
        // The lowest double is -max(); numeric_limits<double>::min() is the smallest positive
        // normal number.
        QCOMPARE(doubleSpin->minimum(), -std::numeric_limits<double>::max());
        QCOMPARE(doubleSpin->maximum(), 10.0);
        // A QDoubleSpinBox rounds its value to its decimals. With Qt's default of two, 0.001 would
        // turn into 0.
        QCOMPARE(doubleSpin->decimals(), 9);
    }

    void invalidColourTextReturnsToTheNodesColour()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Color);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        auto *colorEditor = static_cast<ProjectNodeEditorColor *>(editor.get());
        const QString original = colorEditor->lineEdit()->text();
        colorEditor->lineEdit()->setText(QStringLiteral("nocolour"));
        // While the text names no colour, the editor reports an invalid value rather than the last
        // good one.
        QVERIFY(!colorEditor->value().isValid());
        // setText() does not emit editingFinished, so the test emits it to stand for the user
        // leaving the field.
        emit colorEditor->lineEdit()->editingFinished();
        QCOMPARE(colorEditor->lineEdit()->text(), original);
    }

    void multiLineHintFixesTheHeight()
    {
        std::unique_ptr<ProjectNode> node = makeNode(MultiLine);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        QTextEdit *edit = static_cast<ProjectNodeEditorMultiLineString *>(editor.get())->textEdit();
        // Two text lines plus the document margin above and below plus the widget's own margins.
        // With a line spacing of 15, a document margin of 4 and contents margins of 1, that is 30
        // + 8 + 1 + 1 = 40.
        const int expected = static_cast<int>(edit->fontMetrics().lineSpacing() * 2
                                              + 2 * edit->document()->documentMargin()
                                              + edit->contentsMargins().top()
                                              + edit->contentsMargins().bottom());
        // Equal minimum and maximum heights keep a layout from stretching or squeezing the field.
        QCOMPARE(edit->minimumHeight(), expected);
        QCOMPARE(edit->maximumHeight(), expected);
        QCOMPARE(editor->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void emptyRichTextIsAnEmptyValue()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Rich);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        // Qt produces a complete HTML skeleton even for an empty document, so empty text has to be
        // mapped back to an empty string.
        QCOMPARE(editor->value(), QVariant(QString()));
        QVERIFY(editor->setValue(QStringLiteral("<b>bold</b>")));
        // Only the word is looked for, because a rich text document may write its markup
        // differently from the input.
        QVERIFY(editor->value().toString().contains(QStringLiteral("bold")));
        QCOMPARE(editor->rowStretch(), 1);
    }

    void multiValueAddAndDelWorkOnTheEditorOnly()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Statistics);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        auto *list = static_cast<ProjectNodeEditorMultiValueBase *>(editor.get());
        const QVariantList saved{QStringLiteral("RateY"), QStringLiteral("Average")};
        QCOMPARE(list->rowCount(), 2);

        // The list grows from RateY, Average to RateY, Average, Average. The two presses of the
        // delete button below then remove entries from the end until only RateY is left.
        list->addButton()->click();
        QCOMPARE(list->value(), QVariant(saved + QVariantList{QStringLiteral("Average")}));
        QVERIFY(list->isModified());
        list->delButton()->click();
        list->delButton()->click();
        QCOMPARE(list->value(), QVariant(QVariantList{QStringLiteral("RateY")}));
        // Nothing reached the node yet: a reload brings the entry back.
        QCOMPARE(node->value(), QVariant(saved));
        QVERIFY(list->loadFromNode(false, false));
        QCOMPARE(list->value(), QVariant(saved));

        // Second round, starting from the reloaded two entries: this time the deletion is applied
        // and reaches the node.
        list->delButton()->click();
        QVERIFY(list->applyToNode(false));
        QCOMPARE(node->value(), QVariant(QVariantList{QStringLiteral("RateY")}));
    }

    void multiValueDelOnAnEmptyListReportsTheList()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Strings);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        auto *list = static_cast<ProjectNodeEditorMultiValueBase *>(editor.get());
        // This press removes the only entry, "a". The spy is created afterwards, so it sees
        // nothing but the press on the empty list.
        list->delButton()->click();
        QSignalSpy changes(list, &ProjectNodeEditor::valueChanged);
        list->delButton()->click();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0), QVariant(QVariantList()));
        // The empty list still differs from the node's one entry, so the editor stays modified.
        QCOMPARE(changes.at(0).at(1).toBool(), true);
    }

    // A settings dialog still open when the program shuts down: the tree and its model go
    // first, the editor with its working entries after them.
    void multiValueEditorOutlivesTheModel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("addRow");
        // Rows loaded from the node and rows added by the button are tested separately, because
        // their entries come about in different ways.
        QTest::newRow("string list, loaded rows") << int(Strings) << false;
        QTest::newRow("string list, added row") << int(Strings) << true;
        QTest::newRow("statistics, loaded rows") << int(Statistics) << false;
        QTest::newRow("statistics, added row") << int(Statistics) << true;
    }

    void multiValueEditorOutlivesTheModel()
    {
        QFETCH(int, kind);
        QFETCH(bool, addRow);
        // Declared before the node and the editor, so it is destroyed after both, even if a failed
        // check leaves the function early.
        ClosingModelHooks hooks;
        std::unique_ptr<ProjectNode> node = makeNode(kind, &hooks);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        auto *list = static_cast<ProjectNodeEditorMultiValueBase *>(editor.get());
        QVERIFY(list->rowCount() > 0);
        if (addRow)
            list->addButton()->click();
        const QVariant edited = list->value();

        // The node is destroyed while the hooks are still open, so calls made by its own
        // destructor do not count. Only what the editor does afterwards is measured.
        node.reset();
        hooks.close();
        // The editor has to answer from its own working entries, as the node no longer exists.
        QCOMPARE(list->value(), edited);
        // Destroying the editor also destroys its entries, and this must not call back into the
        // model, for example to release a runtime id.
        editor.reset();
        QCOMPARE(hooks.callsAfterClose(), 0);
    }

    void statisticsItemEditorNeedsAnEntry()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Statistics);
        std::unique_ptr<ProjectNodeEditor> editor = makeEditor(*node);
        using StatisticsEditor =
                ProjectNodeEditorMultiValue<ProjectNodeEnum<Types::StatisticAlgorithmType>,
                                            ProjectNodeEditorEnum>;
        // The dynamic_cast checks that the factory made the editor for this very enum type, which
        // a static_cast would take for granted.
        auto *list = dynamic_cast<StatisticsEditor *>(editor.get());
        QVERIFY(list);
        // Rows count from 0, so rowCount() is one past the last entry and no item editor can be
        // made.
        QVERIFY(!list->createItemEditor(list->rowCount(), QStringLiteral("Average"), nullptr));
        // Entry 0 holds "RateY", but the item editor shows the value passed in.
        auto item = list->createItemEditor(0, QStringLiteral("DeltaY"), nullptr);
        QVERIFY(item);
        QCOMPARE(item->value(), QVariant(QStringLiteral("DeltaY")));
    }

    void withoutTheFamilyNoEditorIsMade()
    {
        std::unique_ptr<ProjectNode> node = makeNode(Int);
        // Removes the factory for the whole program, not just for this node.
        ProjectNodeEditorFactory::install(nullptr);
        QCOMPARE(node->createEditor(nullptr), nullptr);
        // The factory is put back so that editors can be made again. The same node now gets one,
        // which shows that the factory is consulted at each creation and not remembered by the
        // node.
        WidgetEditorFactory::install();
        std::unique_ptr<ProjectNodeEditor> editor(node->createEditor(nullptr));
        QVERIFY(editor);
    }
};

QTEST_MAIN(TestValueEditors)
#include "tst_valueeditors.moc"
