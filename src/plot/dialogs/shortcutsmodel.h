#pragma once

#include "base/util/instance.h"

#include <QAbstractItemModel>
#include <QKeySequence>
#include <QPersistentModelIndex>

#include <map>
#include <set>
#include <vector>

namespace Zv::Base::App {
class Action;
}

namespace Zv::Plot {

// The key sequences in use, as the configure-actions dialog knows them: one row per distinct
// non-empty key sequence with the commands that answer to it. Columns "Shortcut" (portable
// text) and "Action" (the command's text without mnemonic marks, or "<Multiple Actions>"),
// display role only. Rows keep the order in which the sequences arrived; a view sorts them
// through a proxy. Commands are not owned. GUI thread only.
class ShortcutsModel : public QAbstractItemModel, public Base::Util::InstanceOf<ShortcutsModel>
{
public:
    struct Entry
    {
        QKeySequence keySequence;
        std::set<Base::App::Action *> actions;

        // The command when the entry has exactly one, else null.
        Base::App::Action *singleAction() const
        {
            return actions.size() == 1 ? *actions.begin() : nullptr;
        }
    };

    explicit ShortcutsModel(QObject *parent = nullptr);
    ~ShortcutsModel() override;

    // QAbstractItemModel
    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Adds the command to the sequence's row, appending a row for a new sequence. False for the
    // empty sequence (and when no further row fits).
    bool addShortcut(const QKeySequence &sequence, Base::App::Action *action);
    // Removes the sequence's row with every command in it; false when there is none.
    bool removeShortcut(const QKeySequence &sequence);
    // Takes one command out of the sequence's row; the row goes when it was the last one.
    // False when the row does not hold the command.
    bool removeAction(const QKeySequence &sequence, Base::App::Action *action);

    // The sequence of the first row, in row order, that holds the command; empty for none.
    QKeySequence shortcutOf(const Base::App::Action *action) const;
    // The first row whose sequence equals the argument; -1 for none.
    int rowOf(const QKeySequence &sequence) const;
    // Column 0 of the sequence's row; invalid for none.
    QPersistentModelIndex indexOf(const QKeySequence &sequence) const;
    // The entry of a row; null for a row out of range.
    const Entry *entryAt(int row) const;

private:
    void removeRow(int row);

    std::vector<Entry> m_entries;
    // Always the entry's present row.
    std::map<QKeySequence, int> m_rowByKeySequence;
};

} // namespace Zv::Plot
