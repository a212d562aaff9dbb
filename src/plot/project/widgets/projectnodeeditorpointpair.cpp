/*
 * Edits a point through two spin boxes and provides the reading, writing and read-only handling.
 * Nothing is connected here: a subclass connects the boxes to its own slots, which call
 * reportPair().
 */
#include "plot/project/widgets/projectnodeeditorpointpair.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPointF>

#include <limits>

namespace Zv::Plot {

namespace {

QDoubleSpinBox *makeSpinBox(QWidget *parent)
{
    auto *spinBox = new QDoubleSpinBox(parent);
    // QDoubleSpinBox starts with the range 0 to 99.99 and would clamp everything outside it.
    spinBox->setMinimum(-std::numeric_limits<double>::max());
    spinBox->setMaximum(std::numeric_limits<double>::max());
    spinBox->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    // Values are rounded to this precision, so 0.1234567891 becomes 0.123456789.
    spinBox->setDecimals(9);
    return spinBox;
}

} // namespace

ProjectNodeEditorPointPair::ProjectNodeEditorPointPair(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_first(makeSpinBox(this))
    , m_second(makeSpinBox(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_first);
    layout->addWidget(m_second);
    setLayout(layout);
}

QVariant ProjectNodeEditorPointPair::value() const
{
    return QVariant(QPointF(m_first->value(), m_second->value()));
}

bool ProjectNodeEditorPointPair::setValue(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QPointF>())
        return false;
    const QPointF point = value.toPointF();
    // The boxes signal separately: going from (1, 2) to (3, 4), a subclass connected to both
    // reports (3, 2) and then (3, 4).
    m_first->setValue(point.x());
    m_second->setValue(point.y());
    return true;
}

void ProjectNodeEditorPointPair::applyReadOnly(bool readOnly)
{
    m_first->setReadOnly(readOnly);
    m_second->setReadOnly(readOnly);
}

void ProjectNodeEditorPointPair::reportPair()
{
    onWidgetValueChanged(value());
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorpointpair.cpp"
