#pragma once

#include <QObject>

class QAbstractItemView;
class QKeyEvent;

namespace Zv::Base::Util {

// Keeps the platform's standard keys with a focused item view, as Qt's text fields keep theirs:
// Select All, and Copy where the view copies, are taken by the view before any window-wide
// command with the same key sees them. Elsewhere those keys keep their commands. The filter is
// a child of the view it watches. GUI thread only.
class ItemViewStandardKeys : public QObject
{
    Q_OBJECT

public:
    enum class Copy { LeftToOthers, ByView };

    // Watches the view; a second call for the same view changes nothing.
    static void install(QAbstractItemView &view, Copy copy);
    // Whether a focused view that copies (or not) takes the key as its own.
    static bool isStandardViewKey(const QKeyEvent &event, Copy copy);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ItemViewStandardKeys(QAbstractItemView &view, Copy copy);

    Copy m_copy;
};

} // namespace Zv::Base::Util
