#pragma once

#include <QTableView>

namespace Zv::Plot {

// The table of key sequences of the configure-actions dialog. It asks for exactly the width
// its two columns need, with the frame and, when shown, the vertical scroll bar.
class ShortcutsView : public QTableView
{
public:
    using QTableView::QTableView;

    QSize sizeHint() const override;
};

} // namespace Zv::Plot
