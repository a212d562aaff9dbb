#pragma once

#include "base/util/instance.h"

#include <QRgb>
#include <QToolBar>

#include <utility>
#include <vector>

class QToolButton;

namespace Zv::Base::App {

// A tool bar whose buttons show text only. Its first item is a coloured, disabled button
// with the tool bar's title; the buttons of added actions may carry labels of their own,
// which then stay whatever the action's text becomes. Reports every move with posChanged.
class ToolBar : public QToolBar, public Util::InstanceOf<ToolBar>
{
    Q_OBJECT

public:
    ToolBar(QWidget *parent, const QString &title, QRgb background, QRgb foreground);

    // Adds action with a label; an empty label shows the action's text.
    void addActionWithLabel(QAction *action, const QString &label);
    void setTitle(const QString &title);
    // A new label for the entry at index; nothing when the index is out of range.
    void setButtonText(int index, const QString &label);
    void updateToolTip(QAction *action);
    void updateButtonText(QAction *action);

    QToolButton *titleButton() const { return m_titleButton; }
    const std::vector<QToolButton *> &buttons() const { return m_buttons; }
    // The added actions in order, each with its label (empty: the action's text).
    const std::vector<std::pair<QString, QAction *>> &entries() const { return m_entries; }

signals:
    void posChanged(const QPoint &position);

public slots:
    void onOrientationChanged(Qt::Orientation orientation);
    void onActionChanged();

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    void updateTitleSizePolicy();
    static QString textWithoutMnemonic(const QString &text);

    QToolButton *m_titleButton;
    std::vector<std::pair<QString, QAction *>> m_entries;
    std::vector<QToolButton *> m_buttons;
};

} // namespace Zv::Base::App
