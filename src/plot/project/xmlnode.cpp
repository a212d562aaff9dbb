/*
 * Holds a tree of named nodes, each with an optional typed value, and writes it out as XML
 * elements. A parent owns its children by name, so sibling names are unique, while the link from
 * child to parent is a plain pointer, set on adding and cleared on removal. Lookups and changes by
 * path go down one name at a time from the node they are called on, whose own name is not part of
 * the path. Writing starts at a node without a parent and recurses through the children.
 */
#include "plot/project/xmlnode.h"

#include "base/util/log.h"
#include "plot/project/xmlvaluetext.h"

#include <QStringList>
#include <QXmlStreamWriter>

namespace Zv::Plot {

namespace {

void reportWriteError(XMLNode::ErrorList &errors, const QString &text)
{
    Base::Util::appLog().writeLogLine(text);
    errors.push_back(text);
}

} // namespace

XMLNode::XMLNode(const QString &name)
    : m_name(name)
{ }

// Children are destroyed with their parent, one recursion level per tree level, and pointers to
// them dangle afterwards.
XMLNode::~XMLNode() = default;

int XMLNode::valueType() const
{
    // A node that was given an invalid QVariant has m_hasValue set, yet it reports no type.
    if (!m_hasValue || !m_value.isValid())
        return QMetaType::UnknownType;
    return m_value.userType();
}

XMLNode::Path XMLNode::pathList() const
{
    Path path;
    // The topmost name is included, so the result is one name longer than the path findNode()
    // expects at the top node: root/header/version here, header/version there.
    for (const XMLNode *node = this; node; node = node->m_parent)
        path.push_front(node->m_name);
    return path;
}

QString XMLNode::pathText() const
{
    const Path path = pathList();
    return QStringList(path.begin(), path.end()).join(QLatin1Char('/'));
}

XMLNode *XMLNode::addChildAt(const Path &path, std::unique_ptr<XMLNode> node)
{
    if (path.empty())
        return nullptr;
    XMLNode *holder = this;
    // Missing nodes on the way are created and stay, even when the last step then adds nothing.
    for (auto it = path.begin(); std::next(it) != path.end(); ++it)
        holder = holder->findOrCreateChild(*it);
    return holder->addChild(path.back(), std::move(node));
}

XMLNode *XMLNode::addChild(const QString &name, std::unique_ptr<XMLNode> node)
{
    // A refused node is destroyed with the parameter. Lookups go by `name` while write() uses the
    // node's own m_name, so the two must agree for a tree to read back the same.
    if (!node || m_children.count(name) != 0)
        return nullptr;
    XMLNode *added = node.get();
    added->m_parent = this;
    m_children.emplace(name, std::move(node));
    return added;
}

XMLNode *XMLNode::findNode(const Path &path)
{
    return const_cast<XMLNode *>(static_cast<const XMLNode *>(this)->findNode(path));
}

const XMLNode *XMLNode::findNode(const Path &path) const
{
    // An empty path finds nothing here, while findOrCreateNode() and the getValue() with a path
    // take it to mean this node.
    if (path.empty())
        return nullptr;
    const XMLNode *node = this;
    for (const QString &name : path) {
        node = node->findChild(name);
        if (!node)
            return nullptr;
    }
    return node;
}

XMLNode *XMLNode::findChild(const QString &name)
{
    const auto it = m_children.find(name);
    return it == m_children.end() ? nullptr : it->second.get();
}

const XMLNode *XMLNode::findChild(const QString &name) const
{
    const auto it = m_children.find(name);
    return it == m_children.end() ? nullptr : it->second.get();
}

XMLNode *XMLNode::findOrCreateNode(const Path &path)
{
    XMLNode *node = this;
    for (const QString &name : path)
        node = node->findOrCreateChild(name);
    return node;
}

XMLNode *XMLNode::findOrCreateChild(const QString &name)
{
    if (XMLNode *child = findChild(name))
        return child;
    // The name was just found to be free, so addChild() does not refuse it.
    return addChild(name, std::make_unique<XMLNode>(name));
}

std::unique_ptr<XMLNode> XMLNode::removeNode(const Path &path, bool removeEmptyParents)
{
    if (path.empty())
        return nullptr;
    XMLNode *holder = this;
    for (auto it = path.begin(); std::next(it) != path.end(); ++it) {
        // A missing parent ends the removal without a log line, while a missing last name is
        // logged by removeChild().
        holder = holder->findChild(*it);
        if (!holder)
            return nullptr;
    }
    std::unique_ptr<XMLNode> removed = holder->removeChild(path.back());
    if (removed && removeEmptyParents) {
        // Removes the ancestors that have lost their last child, up to but not including this
        // node. Removing header/version from the top node also removes header if version was its
        // only child. Only children count: a value in the ancestor does not keep it.
        while (holder != this && holder->m_children.empty()) {
            // Read before erase() destroys holder.
            XMLNode *above = holder->m_parent;
            for (auto it = above->m_children.begin(); it != above->m_children.end(); ++it) {
                if (it->second.get() == holder) {
                    above->m_children.erase(it); // destroys holder
                    break;
                }
            }
            holder = above;
        }
    }
    return removed;
}

std::unique_ptr<XMLNode> XMLNode::removeChild(const QString &name)
{
    const auto it = m_children.find(name);
    if (it == m_children.end()) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to remove XML node: %1/%2").arg(pathText(), name));
        return nullptr;
    }
    // Moved out first, so that erase() drops only an empty pointer.
    std::unique_ptr<XMLNode> child = std::move(it->second);
    m_children.erase(it);
    // Without a parent the node is written as a document of its own, and its path starts with its
    // own name.
    child->m_parent = nullptr;
    return child;
}

int XMLNode::removeAllChildren()
{
    int count = 0;
    while (!m_children.empty()) {
        m_children.erase(m_children.begin());
        ++count;
    }
    return count;
}

bool XMLNode::setValue(const QVariant &value)
{
    m_value = value;
    m_hasValue = true;
    return true;
}

bool XMLNode::setValue(const Path &path, const QVariant &value)
{
    return findOrCreateNode(path)->setValue(value);
}

bool XMLNode::getValue(QVariant &value) const
{
    // On failure the caller's value is left untouched.
    if (!m_hasValue) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to get XML value: %1").arg(pathText()));
        return false;
    }
    value = m_value;
    return true;
}

bool XMLNode::getValue(const Path &path, QVariant &value) const
{
    if (path.empty())
        return getValue(value);
    // A missing node gives false without a log line, which readHeader() relies on; a node without
    // a value is logged by the inner call.
    const XMLNode *node = findNode(path);
    return node && node->getValue(value);
}

// Goes on after a problem so that one pass lists them all; the false result makes
// XMLFile::writeFile() discard the output. The same tree must give the same bytes each time,
// because XMLFile compares them with the file on disk.
bool XMLNode::write(QXmlStreamWriter &writer, ErrorList &errors) const
{
    bool ok = true;
    if (!m_parent) {
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        writer.writeStartDocument();
    }
    writer.writeStartElement(m_name);
    // A node without a usable value becomes an element without attributes, which reads back as
    // having no value.
    if (m_hasValue && m_value.isValid()) {
        QString text;
        if (valueToText(m_value, text)) {
            // A text XML cannot hold (a file name with bytes that are not UTF-8) is written
            // readable, with U+FFFD in place of what XML refuses, and exactly beside it: a name
            // never makes a save fail, and it reads back as the same bytes.
            if (Base::Util::isXmlText(text)) {
                writer.writeAttribute(QStringLiteral("value"), text);
            } else {
                writer.writeAttribute(QStringLiteral("value"), Base::Util::xmlReadableText(text));
                writer.writeAttribute(QStringLiteral("value-bytes"),
                                      Base::Util::exactTextForm(text));
            }
            // Reading needs the type: XMLFile::parse() refuses a value that has none.
            const QString typeName = Base::Util::xmlTypeName(m_value.userType());
            if (!typeName.isEmpty()) {
                writer.writeAttribute(QStringLiteral("type"), typeName);
            } else {
                reportWriteError(
                        errors,
                        QStringLiteral(
                                "ERROR: Failed to write XML type for: '%1'. Unknown type: '%2'.")
                                .arg(pathText(), QString::fromLatin1(m_value.typeName())));
                ok = false;
            }
        } else {
            reportWriteError(errors,
                             QStringLiteral("ERROR: Failed to write XML value: '%1'. Could not "
                                            "convert to string.")
                                     .arg(pathText()));
            ok = false;
        }
    }
    for (const auto &child : m_children) {
        if (!child.second->write(writer, errors))
            ok = false;
    }
    writer.writeEndElement();
    if (!m_parent)
        writer.writeEndDocument();
    return ok;
}

bool XMLNode::valueToText(const QVariant &value, QString &text)
{
    return Base::Util::variantToText(value, text);
}

// XMLFile::parse() calls the Base::Util function directly, so a change of the conversion made only
// here would not reach the reading of files.
bool XMLNode::textToValue(const QString &text, int typeId, QVariant &value)
{
    return Base::Util::textToVariant(text, typeId, value);
}

} // namespace Zv::Plot
