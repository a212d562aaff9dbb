/*
 * Shows text buttons after a coloured title, and keeps their texts and tooltips in step with their
 * actions. addActionWithLabel() records each action with its label, and onActionChanged() uses
 * that record to restore the label after a change. The title's size policy is set again whenever
 * the title or the orientation changes.
 */
#include "base/app/widgets/toolbar.h"

#include "base/app/widgets/action.h"

#include <QMoveEvent>
#include <QToolButton>

#include <algorithm>

namespace Zv::Base::App {

ToolBar::ToolBar(QWidget *parent, const QString &title, QRgb background, QRgb foreground)
    : QToolBar(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolBar::orientationChanged, this, &ToolBar::onOrientationChanged);
    setAllowedAreas(Qt::AllToolBarAreas);
    setFloatable(false);

    m_titleButton = new QToolButton(this);
    // The title is a label in the shape of a button. Being disabled it is drawn with the Disabled
    // colours, so the palette below has to set that group too.
    m_titleButton->setEnabled(false);
    m_titleButton->setAutoFillBackground(true);
    QPalette palette = m_titleButton->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, m_titleButton->backgroundRole(), QColor(background));
        palette.setColor(group, m_titleButton->foregroundRole(), QColor(foreground));
    }
    m_titleButton->setPalette(palette);
    addWidget(m_titleButton);

    setWindowTitle(title);
    m_titleButton->setText(title);
    updateTitleSizePolicy();
}

void ToolBar::addActionWithLabel(QAction *action, const QString &label)
{
    if (!action)
        return;
    addAction(action);
    // An action that brings its own widget may have no tool button; it then gets an entry but is
    // not followed for changes.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action))) {
        m_buttons.push_back(button);
        connect(action, &QAction::changed, this, &ToolBar::onActionChanged);
    }
    // Recorded before updateButtonText(), which looks the label up in this list and does nothing
    // for an action it cannot find.
    m_entries.emplace_back(label, action);
    updateToolTip(action);
    updateButtonText(action);
}

void ToolBar::setTitle(const QString &title)
{
    setWindowTitle(title);
    m_titleButton->setText(title);
    updateTitleSizePolicy();
}

void ToolBar::setButtonText(int index, const QString &label)
{
    // The index has to be valid in both lists, since the button and the label are read with it.
    if (index < 0 || index >= static_cast<int>(m_buttons.size())
        || index >= static_cast<int>(m_entries.size()))
        return;
    auto &entry = m_entries[static_cast<size_t>(index)];
    entry.first = label;
    // The text falls back from the label to the action's own text, then to a fixed word, so the
    // button is not left blank.
    QString text = label;
    if (text.isEmpty() && entry.second)
        text = textWithoutMnemonic(entry.second->text());
    if (text.isEmpty())
        text = QStringLiteral("NoName");
    m_buttons[static_cast<size_t>(index)]->setText(text);
}

void ToolBar::updateToolTip(QAction *action)
{
    if (!action)
        return;
    // Text "&Open" with shortcut Ctrl+O gives the tooltip "Open (Ctrl+O)".
    QString tip = textWithoutMnemonic(action->QAction::text());
    const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
    if (!shortcut.isEmpty())
        tip += QStringLiteral(" (") + shortcut + QStringLiteral(")");
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action)))
        button->setToolTip(tip);
}

void ToolBar::updateButtonText(QAction *action)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [action](const auto &e) { return e.second == action; });
    if (entry == m_entries.end())
        return;
    auto *button = qobject_cast<QToolButton *>(widgetForAction(action));
    if (!button)
        return;
    // QToolButton takes over its action's text when the action changes, so a label of our own has
    // to be set again each time.
    button->setText(entry->first.isEmpty() ? textWithoutMnemonic(action->QAction::text())
                                           : entry->first);
}

void ToolBar::onOrientationChanged(Qt::Orientation)
{
    updateTitleSizePolicy();
}

void ToolBar::onActionChanged()
{
    // sender() is set only while a signal is calling this slot; a direct call returns here, as
    // does a sender that is not an Action.
    auto *action = qobject_cast<Action *>(sender());
    if (!action)
        return;
    updateToolTip(action);
    updateButtonText(action);
}

void ToolBar::moveEvent(QMoveEvent *event)
{
    QToolBar::moveEvent(event);
    emit posChanged(event->pos());
}

void ToolBar::updateTitleSizePolicy()
{
    // In a horizontal bar the title is at least as wide as its text; in a vertical one it
    // stretches across the bar. Its height stays fixed.
    m_titleButton->setSizePolicy(orientation() == Qt::Horizontal ? QSizePolicy::Minimum
                                                                  : QSizePolicy::Expanding,
                                 QSizePolicy::Fixed);
}

QString ToolBar::textWithoutMnemonic(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return plain;
}

} // namespace Zv::Base::App

#include "moc_toolbar.cpp"
