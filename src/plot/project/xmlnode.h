#pragma once

#include "base/util/instance.h"

#include <QString>
#include <QVariant>

#include <list>
#include <map>
#include <memory>

class QXmlStreamWriter;

namespace Zv::Plot {

// One element of a settings or project file: a name, at most one value and
// children addressed by name. Children are kept in name order (QString
// comparison), which is also the order in which they are written.
class XMLNode final : public Base::Util::InstanceOf<XMLNode>
{
public:
    using Path = std::list<QString>;
    using ErrorList = std::list<QString>;
    using ChildMap = std::map<QString, std::unique_ptr<XMLNode>>;
    using iterator = ChildMap::iterator;
    using const_iterator = ChildMap::const_iterator;

    explicit XMLNode(const QString &name);
    ~XMLNode();

    XMLNode(const XMLNode &) = delete;
    XMLNode &operator=(const XMLNode &) = delete;

    XMLNode *parent() { return m_parent; }
    const XMLNode *parent() const { return m_parent; }
    void setParent(XMLNode *parent) { m_parent = parent; }

    const QString &name() const { return m_name; }
    bool hasValue() const { return m_hasValue; }
    // The QVariant type id of the value; QMetaType::UnknownType without a
    // valid value.
    int valueType() const;
    const QVariant &value() const { return m_value; }

    // Names from the document node down to this node, both included.
    Path pathList() const;
    // The same names joined by "/", e.g. "root/project/settings".
    QString pathText() const;

    int childCount() const { return static_cast<int>(m_children.size()); }

    // Creates the missing nodes on the way and adds node under the last name.
    // The node is destroyed when it cannot be added.
    XMLNode *addChildAt(const Path &path, std::unique_ptr<XMLNode> node);
    // Adds node under name unless a child of that name exists; otherwise the
    // node is destroyed and nullptr returned.
    XMLNode *addChild(const QString &name, std::unique_ptr<XMLNode> node);

    XMLNode *findNode(const Path &path);
    const XMLNode *findNode(const Path &path) const;
    XMLNode *findChild(const QString &name);
    const XMLNode *findChild(const QString &name) const;
    // The empty path gives this node.
    XMLNode *findOrCreateNode(const Path &path);
    XMLNode *findOrCreateChild(const QString &name);

    // Takes the node at path out of the tree. With removeEmptyParents, every
    // ancestor below this node that is left without children goes as well.
    std::unique_ptr<XMLNode> removeNode(const Path &path, bool removeEmptyParents);
    std::unique_ptr<XMLNode> removeChild(const QString &name);
    int removeAllChildren();

    bool setValue(const QVariant &value);
    bool setValue(const Path &path, const QVariant &value);
    bool getValue(QVariant &value) const;
    bool getValue(const Path &path, QVariant &value) const;

    iterator begin() { return m_children.begin(); }
    iterator end() { return m_children.end(); }
    const_iterator begin() const { return m_children.begin(); }
    const_iterator end() const { return m_children.end(); }

    // Writes this node and its sub-tree. A document node (no parent) also
    // writes the XML declaration. Every node is written; false when a value
    // could not be written.
    bool write(QXmlStreamWriter &writer, ErrorList &errors) const;

    static bool valueToText(const QVariant &value, QString &text);
    static bool textToValue(const QString &text, int typeId, QVariant &value);

private:
    XMLNode *m_parent = nullptr;
    const QString m_name;
    bool m_hasValue = false;
    QVariant m_value;
    ChildMap m_children;
};

} // namespace Zv::Plot
