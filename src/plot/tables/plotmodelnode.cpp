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
    // The key map is updated in place rather than built anew for each removal: a plot of
    // thousands of plots removes them one by one.
    const NodeKey key = m_children[std::size_t(row)]->m_key;
    if (const auto found = m_keyRows.find(key); found != m_keyRows.end() && found->second == row) {
        // The key named the removed child: the last earlier child with the same key takes it,
        // as appending that one last would have made it, else the key goes.
        m_keyRows.erase(found);
        for (std::size_t i = std::size_t(row); i-- > 0;) {
            if (m_children[i]->m_key == key) {
                m_keyRows[key] = qint32(i);
                break;
            }
        }
    }
    m_children.erase(m_children.begin() + row);
    for (std::size_t i = std::size_t(row); i < m_children.size(); ++i)
        m_children[i]->m_row = qint32(i);
    for (auto &entry : m_keyRows)
        if (entry.second > row)
            --entry.second;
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
