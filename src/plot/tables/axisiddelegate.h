#pragma once

#include "base/util/instance.h"

#include <QStyledItemDelegate>

namespace Zv::Plot {

class AxisModel;

// The delegate of column 1 of the axis table: an axis row gets an AxisIDWidget as its
// (persistent) editor, every other row none. The widgets never write into the model.
// GUI thread only.
class AxisIDDelegate : public QStyledItemDelegate, public Base::Util::InstanceOf<AxisIDDelegate>
{
    Q_OBJECT

public:
    explicit AxisIDDelegate(AxisModel *model);
    ~AxisIDDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    AxisModel *m_model = nullptr;
};

} // namespace Zv::Plot
