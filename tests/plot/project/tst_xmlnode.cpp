/*
 * Checks the XML node tree from outside: building and looking up nodes by path, removing them,
 * writing them as XML, and converting single values to and from text. Each test builds its own
 * small tree or values, so the one thing shared between tests is the application log, which tests
 * read by remembering where it stood. The value tests work as a pair: one fixes the text written
 * for a value, the other the value read from a text, and the round trip then joins both directions
 * for lists. Expected error texts are compared in full, so rewording a message means changing it
 * here too.
 */
#include "base/util/log.h"
#include "plot/project/xmlnode.h"
#include "plot/project/xmlvaluetext.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <QtTest>

using Zv::Plot::XMLNode;
using Path = XMLNode::Path;

namespace {

// Texts logged since the last call (the log is not opened in tests, so lines
// stay in memory).
class LogWatch
{
public:
    // Remembers how many lines are already pending, so messages from earlier tests don't count.
    // This relies on the pending list only growing while the watch is alive.
    LogWatch() { m_start = Zv::Base::Util::appLog().pendingLines().size(); }
    // The start mark never moves, so a second call on the same watch returns the earlier lines
    // again together with any new ones.
    QStringList lines() const
    {
        QStringList result;
        const auto all = Zv::Base::Util::appLog().pendingLines();
        for (int i = m_start; i < all.size(); ++i) {
            const QString line = QString::fromUtf8(all.at(i));
            // Keeps just the message by cutting everything up to and including the first
            // four-character "] : " mark, so the comparisons don't depend on what the log puts in
            // front.
            result << line.mid(line.indexOf(QLatin1String("] : ")) + 4);
        }
        return result;
    }

private:
    int m_start = 0;
};

// Returns whatever was written even when write() fails. The error list is dropped here, so a test
// that cares about messages has to call write() itself.
QString writeToText(const XMLNode &node, bool *ok = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    XMLNode::ErrorList errors;
    const bool result = node.write(writer, errors);
    if (ok)
        *ok = result;
    return QString::fromUtf8(bytes);
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot ending in _data first,
// to fill the table for the slot of the same name. Renaming one of such a pair separates them.
class TestXmlNode : public QObject
{
    Q_OBJECT

private slots:
    void addingExistingNameKeepsFirstChild();
    void valuesByPath();
    void removeNodeWithEmptyParents_data();
    void removeNodeWithEmptyParents();
    void removingMissingChildIsLogged();
    void childrenAreWrittenInNameOrder();
    void pathTextFromDocumentNode();
    void writeReportsValuesWithoutTextForm();
    void valueText_data();
    void valueText();
    void readValueText_data();
    void readValueText();
    void listItemsRoundTrip_data();
    void listItemsRoundTrip();
};

void TestXmlNode::addingExistingNameKeepsFirstChild()
{
    XMLNode root(QStringLiteral("root"));
    XMLNode *first = root.addChild(QStringLiteral("a"), std::make_unique<XMLNode>("a"));
    QVERIFY(first);
    // Marks the first child with a value below it, so the checks further down would notice if the
    // refused node had replaced it or emptied it.
    first->setValue(Path{"x"}, 1);
    QCOMPARE(root.addChild(QStringLiteral("a"), std::make_unique<XMLNode>("a")), nullptr);
    QCOMPARE(root.childCount(), 1);
    QCOMPARE(root.findChild("a"), first);
    QVariant v;
    QVERIFY(root.getValue(Path{"a", "x"}, v));
    QCOMPARE(v.toInt(), 1);
    QCOMPARE(first->parent(), &root);

    // addChildAt creates the nodes on the way, and refuses an existing name.
    XMLNode *deep = root.addChildAt(Path{"b", "c", "d"}, std::make_unique<XMLNode>("d"));
    QVERIFY(deep);
    QCOMPARE(deep->pathText(), QStringLiteral("root/b/c/d"));
    QCOMPARE(root.addChildAt(Path{"b", "c", "d"}, std::make_unique<XMLNode>("d")), nullptr);
    // An empty path gives no name to add under, so it is refused as well.
    QCOMPARE(root.addChildAt(Path{}, std::make_unique<XMLNode>("e")), nullptr);
}

void TestXmlNode::valuesByPath()
{
    XMLNode root(QStringLiteral("root"));
    // Neither node exists yet; setting the value creates "header" as a plain holder and "version"
    // below it. The checks below use that holder as a node without a value.
    QVERIFY(root.setValue(Path{"header", "version"}, QStringLiteral("1.2.3")));
    QVariant v;
    QVERIFY(root.getValue(Path{"header", "version"}, v));
    QCOMPARE(v.toString(), QStringLiteral("1.2.3"));

    {
        // A node that isn't there is an ordinary outcome for the caller and leaves the log alone,
        // while a node that is there but has no value is logged as an error.
        LogWatch watch;
        QVERIFY(!root.getValue(Path{"header", "missing"}, v));
        QVERIFY(watch.lines().isEmpty());
    }
    {
        LogWatch watch;
        QVERIFY(!root.getValue(Path{"header"}, v));
        QCOMPARE(watch.lines(), QStringList{"ERROR: Failed to get XML value: root/header"});
    }
    // The two lookups treat an empty path differently: findOrCreateNode gives the node itself,
    // findNode gives null.
    QCOMPARE(root.findOrCreateNode(Path{}), &root);
    QCOMPARE(root.findNode(Path{}), nullptr);

    // An invalid value is present but has no type.
    XMLNode *node = root.findOrCreateNode(Path{"c"});
    node->setValue(QVariant());
    QVERIFY(node->hasValue());
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(node->valueType(), int(QMetaType::UnknownType));
    node->setValue(QVariant(2.5));
    QCOMPARE(node->valueType(), int(QMetaType::Double));
}

void TestXmlNode::removeNodeWithEmptyParents_data()
{
    QTest::addColumn<bool>("siblingOfA");
    QTest::addColumn<bool>("removeEmptyParents");
    QTest::addColumn<QString>("expected");
    // Once "c" is gone, "b" is empty and goes, then "a" is empty and goes too. The climb stops at
    // the node the call was made on, which stays even when empty.
    QTest::newRow("all empty parents go") << false << true << "<root/>";
    QTest::newRow("parent with sibling stays") << true << true << "<root><a><s/></a></root>";
    QTest::newRow("parents kept when not asked") << false << false << "<root><a><b/></a></root>";
}

void TestXmlNode::removeNodeWithEmptyParents()
{
    QFETCH(bool, siblingOfA);
    QFETCH(bool, removeEmptyParents);
    QFETCH(QString, expected);

    XMLNode root(QStringLiteral("root"));
    root.findOrCreateNode(Path{"a", "b", "c"})->setValue(1);
    // The sibling has neither value nor children; being there is enough to keep "a", while "b"
    // still goes.
    if (siblingOfA)
        root.findOrCreateNode(Path{"a", "s"});
    std::unique_ptr<XMLNode> removed = root.removeNode(Path{"a", "b", "c"}, removeEmptyParents);
    QVERIFY(removed);
    QCOMPARE(removed->name(), QStringLiteral("c"));
    // The removed node now belongs to the caller and must no longer point into the tree it came
    // from.
    QCOMPARE(removed->parent(), nullptr);

    QString text = writeToText(root);
    // Strips the declaration and all whitespace so that the rows list bare elements. It would also
    // glue attributes to element names, so the trees compared here must have no values left in
    // them.
    text.remove(QRegularExpression("\\s|<\\?xml[^>]*>"));
    QCOMPARE(text, expected);
}

void TestXmlNode::removingMissingChildIsLogged()
{
    XMLNode root(QStringLiteral("root"));
    root.findOrCreateNode(Path{"a"});
    LogWatch watch;
    // The holder "a" exists but "x" does not, so this is logged. Nothing was removed, so "a" must
    // survive although it is empty and removal of empty parents was asked for.
    QVERIFY(!root.removeNode(Path{"a", "x"}, true));
    QCOMPARE(watch.lines(), QStringList{"ERROR: Failed to remove XML node: root/a/x"});
    QVERIFY(!root.removeNode(Path{"q", "x"}, true)); // missing holder: silent
    QCOMPARE(watch.lines().size(), 1);
    QVERIFY(root.findChild("a"));

    root.findOrCreateNode(Path{"b"});
    QCOMPARE(root.removeAllChildren(), 2);
    QCOMPARE(root.childCount(), 0);
}

void TestXmlNode::childrenAreWrittenInNameOrder()
{
    XMLNode root(QStringLiteral("root"));
    // Added out of order on purpose. The expected order goes by character code, so capital "B"
    // (66) comes before "a" (97).
    for (const char *name : {"z", "b", "a", "B"})
        root.findOrCreateChild(QString::fromLatin1(name));
    const QString text = writeToText(root);
    // The helper's writer has no formatting turned on, so the declaration, the two-space indent
    // and the final newline all come from write().
    QCOMPARE(text,
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <B/>\n  <a/>\n"
                            "  <b/>\n  <z/>\n</root>\n"));
    QStringList order;
    for (const auto &child : root)
        order << child.first;
    QCOMPARE(order, (QStringList{"B", "a", "b", "z"}));
}

void TestXmlNode::pathTextFromDocumentNode()
{
    XMLNode root(QStringLiteral("root"));
    const XMLNode *settings = root.findOrCreateNode(Path{"project", "settings"});
    // Paths passed to a node start below it, but pathText() and pathList() begin with the root's
    // own name. A listed path therefore can't be handed back to the root unchanged.
    QCOMPARE(settings->pathText(), QStringLiteral("root/project/settings"));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(settings->pathList(), (Path{"root", "project", "settings"}));
    QCOMPARE(root.pathList(), Path{"root"});
}

void TestXmlNode::writeReportsValuesWithoutTextForm()
{
    XMLNode root(QStringLiteral("root"));
    root.setValue(Path{"a"}, QVariant(QSize(1, 2))); // no text form
    root.setValue(Path{"b"}, QVariant(QDate(2024, 1, 2))); // text, but no type name
    root.setValue(Path{"c"}, 5);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    XMLNode::ErrorList errors;
    // One failing value makes the whole result false, yet writing goes on; the errors come in the
    // order the nodes are written, "a" before "b".
    QVERIFY(!root.write(writer, errors));
    QCOMPARE(
            QStringList(errors.begin(), errors.end()),
            (QStringList{"ERROR: Failed to write XML value: 'root/a'. Could not convert to string.",
                         "ERROR: Failed to write XML type for: 'root/b'. Unknown type: 'QDate'."}));
    // The rest of the document is still written.
    QVERIFY(bytes.contains("<a/>"));
    QVERIFY(bytes.contains("<c value=\"5\" type=\"int\"/>"));
    QVERIFY(bytes.endsWith("</root>\n"));
}

// The type name is looked up apart from the conversion, so a value can have text but no name, or a
// name but no text.
void TestXmlNode::valueText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("string") << QVariant(QStringLiteral("a b")) << true << "a b"
                            << "string";
    QTest::newRow("int") << QVariant(-42) << true << "-42"
                         << "int";
    QTest::newRow("float shortest") << QVariant(0.1) << true << "0.1"
                                    << "float";
    QTest::newRow("float large") << QVariant(1e300) << true << "1e+300"
                                 << "float";
    QTest::newRow("bool") << QVariant(false) << true << "false"
                          << "bool";
    QTest::newRow("char") << QVariant(QChar(';')) << true << ";"
                          << "char";
    // Code 0x20AC lies above 0xFF, the last Latin-1 code, so the character is refused rather than
    // replaced.
    QTest::newRow("char above Latin-1") << QVariant(QChar(0x20AC)) << false << ""
                                        << "char";
    QTest::newRow("char zero") << QVariant(QChar(0)) << false << ""
                               << "char";
    QTest::newRow("list") << QVariant(QVariantList{"a", 2, true}) << true << "[a,2,true]"
                          << "list";
    QTest::newRow("empty list") << QVariant(QVariantList{}) << true << "[]"
                                << "list";
    // Brackets, commas and backslashes inside an item each get a backslash in front. In the C++
    // literals every backslash is doubled, so the item c\d is written as c\\d.
    QTest::newRow("list escapes") << QVariant(QVariantList{"Flow[m3/h]", "a,b", "c\\d"}) << true
                                  << "[Flow\\[m3/h\\],a\\,b,c\\\\d]"
                                  << "list";
    // An empty last item needs a comma of its own: "[a,]" reads back as the single item "a", so
    // the text has to be "[a,,]". By the same rule one empty item gives "[,]", which keeps it
    // apart from the empty list "[]".
    QTest::newRow("list with empty last item") << QVariant(QVariantList{"a", ""}) << true << "[a,,]"
                                               << "list";
    QTest::newRow("list of one empty item") << QVariant(QVariantList{""}) << true << "[,]"
                                            << "list";
    // The item without a text form leaves an empty place, so "b" keeps its position; the result is
    // still false.
    QTest::newRow("list with unwritable item")
            << QVariant(QVariantList{"a", QSize(1, 1), "b"}) << false << "[a,,b]"
            << "list";
    QTest::newRow("no text form") << QVariant(QSize(1, 1)) << false << ""
                                  << "";
    QTest::newRow("long long has no type name") << QVariant(qint64(5)) << true << "5"
                                                << "";
}

void TestXmlNode::valueText()
{
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(QString, typeName);
    QString written;
    QCOMPARE(XMLNode::valueToText(value, written), ok);
    // For a failing row the text is compared only if the row gives one, as the list with an
    // unwritable item does.
    if (ok || !text.isEmpty())
        QCOMPARE(written, text);
    QCOMPARE(Zv::Base::Util::xmlTypeName(value.userType()), typeName);
}

// The expected value is used only in rows marked ok; an ok row with an invalid value means the
// text is accepted but yields no value.
void TestXmlNode::readValueText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("int") << "17"
                         << "int" << true << QVariant(17);
    QTest::newRow("int not a number") << "1x"
                                      << "int" << false << QVariant();
    QTest::newRow("int hex refused") << "0x10"
                                     << "int" << false << QVariant();
    QTest::newRow("float") << "2.5e-3"
                           << "float" << true << QVariant(0.0025);
    QTest::newRow("float not a number") << "abc"
                                        << "float" << false << QVariant();
    QTest::newRow("bool on") << "on"
                             << "bool" << true << QVariant(true);
    QTest::newRow("bool 0") << "0"
                            << "bool" << true << QVariant(false);
    QTest::newRow("bool yes") << "yes"
                              << "bool" << false << QVariant();
    // The words are case-sensitive.
    QTest::newRow("bool upper case") << "True"
                                     << "bool" << false << QVariant();
    QTest::newRow("char") << ";"
                          << "char" << true << QVariant(QChar(';'));
    QTest::newRow("char Latin-1") << QString(QChar(0xE9)) << "char" << true
                                  << QVariant(QChar(0xE9));
    QTest::newRow("char above Latin-1") << QString(QChar(0x20AC)) << "char" << false << QVariant();
    // No character and too many characters are both accepted and give an invalid value, unlike a
    // character outside Latin-1, which is a failure.
    QTest::newRow("char empty") << ""
                                << "char" << true << QVariant();
    QTest::newRow("char two") << "ab"
                              << "char" << true << QVariant();
    QTest::newRow("string") << " x "
                            << "string" << true << QVariant(QStringLiteral(" x "));
    QTest::newRow("list three items") << "[a,,b]"
                                      << "list" << true << QVariant(QVariantList{"a", "", "b"});
    // A comma ends an item instead of starting the next, so nothing follows "a" here, while
    // "[a,,b]" has an empty item in the middle.
    QTest::newRow("list trailing comma") << "[a,]"
                                         << "list" << true << QVariant(QVariantList{"a"});
    QTest::newRow("list empty") << "[]"
                                << "list" << true << QVariant(QVariantList{});
    QTest::newRow("list not closed") << "[a,b"
                                     << "list" << false << QVariant();
    // An opening bracket inside a list must be escaped; lists don't nest.
    QTest::newRow("list in list") << "[[a]]"
                                  << "list" << false << QVariant();
    QTest::newRow("list text after bracket") << "[a]b"
                                             << "list" << false << QVariant();
    QTest::newRow("list without bracket is a string")
            << "plain"
            << "list" << true << QVariant(QStringLiteral("plain"));
    QTest::newRow("list empty text") << ""
                                     << "list" << true << QVariant();
    // A backslash before a character that needs no escaping stands for itself, so the path
    // C:\dir\x comes through unchanged.
    QTest::newRow("list old backslash kept")
            << "[C:\\dir\\x]"
            << "list" << true << QVariant(QVariantList{"C:\\dir\\x"});
}

void TestXmlNode::readValueText()
{
    QFETCH(QString, text);
    QFETCH(QString, typeName);
    QFETCH(bool, ok);
    QFETCH(QVariant, expected);
    const int type = Zv::Base::Util::xmlTypeFromName(typeName);
    QVERIFY(type != QMetaType::UnknownType);
    // Starts with a valid value, so rows expecting an invalid one prove that the call really
    // cleared it.
    QVariant value(QStringLiteral("untouched"));
    QCOMPARE(XMLNode::textToValue(text, type, value), ok);
    if (ok) {
        QCOMPARE(value.isValid(), expected.isValid());
        QCOMPARE(value, expected);
    }
}

void TestXmlNode::listItemsRoundTrip_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("brackets and commas") << QStringList{"Flow[m3/h]", "a,b", "]", "[x"};
    // The hardest case for escaping, as backslashes sit right before special characters. The three
    // items are written as [\\,a\\\,,\\\]\\\[] and must split again at the two unescaped commas
    // only.
    QTest::newRow("backslashes") << QStringList{"\\", "a\\,", "\\]\\["};
    QTest::newRow("plain") << QStringList{"one", "two words"};
    QTest::newRow("empty last item") << QStringList{"a", ""};
    // Written as "[,,]": two commas, each ending one empty item.
    QTest::newRow("only empty items") << QStringList{"", ""};
    QTest::newRow("one empty item") << QStringList{""};
    QTest::newRow("no items") << QStringList{};
}

void TestXmlNode::listItemsRoundTrip()
{
    QFETCH(QStringList, items);
    QVariantList list;
    for (const QString &item : items)
        list << item;
    QString text;
    QVERIFY(XMLNode::valueToText(QVariant(list), text));
    QVariant back;
    QVERIFY(XMLNode::textToValue(text, QMetaType::QVariantList, back));
    // List text carries no item types, so the items come back as strings and are compared as such.
    QCOMPARE(back.toStringList(), items);
}

// Runs the tests with a core application, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXmlNode)
#include "tst_xmlnode.moc"
