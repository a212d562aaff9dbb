#pragma once

#include "base/util/instance.h"
#include "plot/types/plottableid.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <QObject>
#include <QVariant>
#include <QtGlobal>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Zv::Plot {

class Plot;

namespace PlotModelNode {

// Tells a node from its siblings: two halves of a 64-bit and a 32-bit word each, compared in
// that order as unsigned numbers. A plot's node uses both halves (its horizontal and vertical
// source); a source's node the first half (data set and tag); the other kinds a small
// identifier in the first word. Unused words are zero.
struct NodeKey
{
    quint64 firstWord = 0;
    quint32 firstIndex = 0;
    quint64 secondWord = 0;
    quint32 secondIndex = 0;

    constexpr NodeKey() = default;
    constexpr NodeKey(quint64 first, quint32 firstIdx = 0, quint64 second = 0,
                      quint32 secondIdx = 0)
        : firstWord(first)
        , firstIndex(firstIdx)
        , secondWord(second)
        , secondIndex(secondIdx)
    { }

    static NodeKey of(const UniqueSourceID &source)
    {
        return NodeKey(quint64(reinterpret_cast<quintptr>(source.dataSet)), source.tag);
    }
    static NodeKey of(const Types::PlottableID &plottable)
    {
        const NodeKey horizontal = of(plottable.horizontal);
        const NodeKey vertical = of(plottable.vertical);
        return NodeKey(horizontal.firstWord, horizontal.firstIndex, vertical.firstWord,
                       vertical.firstIndex);
    }
    static NodeKey of(const SourceType &type)
    {
        return NodeKey(quint64(quint32(type.kind)), quint32(type.variant));
    }

    friend bool operator<(const NodeKey &a, const NodeKey &b)
    {
        return std::tie(a.firstWord, a.firstIndex, a.secondWord, a.secondIndex)
                < std::tie(b.firstWord, b.firstIndex, b.secondWord, b.secondIndex);
    }
    friend bool operator==(const NodeKey &a, const NodeKey &b)
    {
        return std::tie(a.firstWord, a.firstIndex, a.secondWord, a.secondIndex)
                == std::tie(b.firstWord, b.firstIndex, b.secondWord, b.secondIndex);
    }
    friend bool operator!=(const NodeKey &a, const NodeKey &b) { return !(a == b); }
};

// A node of the small tree behind the axis and plot-group models. It names one object of the
// plot (a direction, an axis, a source, a group, a plot) by identifiers only; the texts it shows
// are looked up in the plot whenever a view asks, so a node whose object has gone shows a
// placeholder rather than a dangling pointer. A node owns its children; the child at position i
// has this node as parent and i as row, and the key map finds a child by its key (the last
// child appended with a key wins).
//
// GUI thread only.
class Node : public QObject, public Base::Util::InstanceOf<Node>
{
    Q_OBJECT

public:
    explicit Node(Plot *plot);
    ~Node() override;

    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    Plot *plot() const { return m_plot; }
    // The parent node; null for a root. (Not QObject's parent: nodes have none.)
    Node *parentNode() const { return m_parent; }
    // The position among the parent's children; -1 for a root and a node not yet appended.
    int row() const { return m_row; }
    const NodeKey &key() const { return m_key; }

    // Takes the child, sets its parent, row and key and appends it; the key now finds it.
    void appendChild(std::unique_ptr<Node> child, const NodeKey &key);
    // Destroys the child at row with its subtree; the later children move up one place.
    // Nothing happens for a row outside the children.
    void removeChildAt(int row);
    // The child at row; null outside the children.
    Node *childAt(int row) const;
    // The row of the child with the key; -1 when no child has it.
    int rowOfKey(const NodeKey &key) const;
    // The child with the key when it is of kind T; null otherwise.
    template<class T>
    T *childOfKey(const NodeKey &key) const
    {
        return dynamic_cast<T *>(childAt(rowOfKey(key)));
    }

    virtual int childCount() const;
    virtual int columnCount() const;
    // The model's data of this node's cell (row is the asked index's row, unused by every
    // kind); Node itself shows nothing.
    virtual QVariant data(int row, int column, int role) const;

private:
    Plot *m_plot = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    Node *m_parent = nullptr;
    qint32 m_row = -1;
    NodeKey m_key;
    std::map<NodeKey, qint32> m_keyRows;
};

} // namespace PlotModelNode
} // namespace Zv::Plot
