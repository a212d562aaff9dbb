#pragma once

#include <QWidgetAction>

namespace Zv::Plot {

// A coloured caption line in a menu: white text centred on blue, in a sunken frame. Each menu
// that shows it gets a MenuLabel of its own. GUI thread only.
class MenuLabelAction : public QWidgetAction
{
    Q_OBJECT

public:
    MenuLabelAction(const QString &caption, QObject *parent);
    ~MenuLabelAction() override;

    const QString &caption() const { return m_caption; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QString m_caption;
};

} // namespace Zv::Plot
