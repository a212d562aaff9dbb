#pragma once

#include <QtGlobal>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace Zv::Plot {

// The parent, row and owned children of a node of an item-model tree; Node is the family's base
// class, which derives from TreeModelNode<Node>. A child's row always equals its place in its
// parent's list, so a model can build its indexes from it. A family's base declares the virtual
// destructor; the children are destroyed with their parent.
template<class Node>
class TreeModelNode
{
public:
    TreeModelNode(const TreeModelNode &) = delete;
    TreeModelNode &operator=(const TreeModelNode &) = delete;

    Node *parent() const { return m_parent; }
    int row() const { return m_row; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Node *childAt(int row) const
    {
        return row >= 0 && row < childCount() ? m_children[static_cast<size_t>(row)].get()
                                              : nullptr;
    }

    // Appends the child; null (the child destroyed) when there are INT_MAX children already.
    Node *appendChild(std::unique_ptr<Node> child)
    {
        return insertChild(std::move(child), childCount());
    }

    // Puts the child at row, appending it when the row is at or past the end; the later
    // children move down. Null (the child destroyed) for a negative row or when there are
    // INT_MAX children already.
    Node *insertChild(std::unique_ptr<Node> child, int row)
    {
        if (!child || row < 0 || m_children.size() >= static_cast<size_t>(INT_MAX))
            return nullptr;
        row = qMin(row, childCount());
        Node *raw = child.get();
        raw->m_parent = static_cast<Node *>(this);
        m_children.insert(m_children.begin() + row, std::move(child));
        renumber(row);
        return raw;
    }

    // Removes the child at row and hands it over; null for a row out of range.
    std::unique_ptr<Node> takeChild(int row)
    {
        if (row < 0 || row >= childCount())
            return nullptr;
        std::unique_ptr<Node> child = std::move(m_children[static_cast<size_t>(row)]);
        m_children.erase(m_children.begin() + row);
        child->m_parent = nullptr;
        child->m_row = 0;
        renumber(row);
        return child;
    }

    // Moves the child at from so that it lands at row to. False when either row is out of range.
    bool moveChild(int from, int to)
    {
        if (from < 0 || from >= childCount() || to < 0 || to >= childCount())
            return false;
        if (from == to)
            return true;
        insertChild(takeChild(from), to);
        return true;
    }

protected:
    TreeModelNode() = default;
    ~TreeModelNode() = default;

private:
    void renumber(int from)
    {
        for (int row = from; row < childCount(); ++row)
            m_children[static_cast<size_t>(row)]->m_row = row;
    }

    Node *m_parent = nullptr;
    int m_row = 0;
    std::vector<std::unique_ptr<Node>> m_children;
};

} // namespace Zv::Plot
