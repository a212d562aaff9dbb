#include "plot/tables/plotmodelnode.h"

namespace Zv::Plot::PlotModelNode {

Node::Node(Plot *plot)
    : m_plot(plot)
{ }

Node::~Node() = default;

void Node::appendChild(std::unique_ptr<Node> child, const NodeKey &key)
{
    if (!child)
        return;
    const auto row = qint32(m_children.size());
    child->m_parent = this;
    child->m_row = row;
    child->m_key = key;
    m_children.push_back(std::move(child));
    m_keyRows[key] = row;
}

void Node::removeChildAt(int row)
{
    if (row < 0 || std::size_t(row) >= m_children.size())
        return;
    m_children.erase(m_children.begin() + row);
    m_keyRows.clear();
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node &child = *m_children[i];
        child.m_row = qint32(i);
        m_keyRows[child.m_key] = qint32(i);
    }
}

Node *Node::childAt(int row) const
{
    if (row < 0 || std::size_t(row) >= m_children.size())
        return nullptr;
    return m_children[std::size_t(row)].get();
}

int Node::rowOfKey(const NodeKey &key) const
{
    const auto found = m_keyRows.find(key);
    return found == m_keyRows.end() ? -1 : found->second;
}

int Node::childCount() const
{
    return int(m_children.size());
}

int Node::columnCount() const
{
    return 2;
}

QVariant Node::data(int row, int column, int role) const
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    Q_UNUSED(role)
    return QVariant();
}

} // namespace Zv::Plot::PlotModelNode

#include "moc_plotmodelnode.cpp"
