/*
 * Lays out an icon, a caption and a StatusLabel in one row. The constructor creates either a
 * button or a plain label for the icon, so exactly one of the two pointers is set, and iconWidget
 * and setIcon choose by testing the button.
 */
#include "plot/dataview/statuswidget.h"

#include "plot/dataview/statuslabel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace Zv::Plot {

namespace {

constexpr int statusIconSize = 20;

} // namespace

StatusWidget::StatusWidget(const QString &caption, const QString &toolTip, const QIcon &icon,
                           bool button, QWidget *parent)
    : QWidget(parent)
    , m_toolTip(toolTip)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (button) {
        m_button = new QToolButton(this);
        m_button->setAutoRaise(true);
        m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_button->setIcon(icon);
        // With a plain icon label nothing here emits iconClicked.
        connect(m_button, &QToolButton::clicked, this, &StatusWidget::iconClicked);
    } else {
        m_iconLabel = new QLabel(this);
        m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_iconLabel->setPixmap(icon.pixmap(statusIconSize, statusIconSize));
    }
    // iconWidget depends on the pointers set just above, so this has to follow the branch.
    iconWidget()->setToolTip(toolTip);
    layout->addWidget(iconWidget());

    m_caption = new QLabel(caption, this);
    // Icon and caption have fixed widths, so when the strip gets narrower the value label gives up
    // the space and shortens its text.
    m_caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_caption->setToolTip(toolTip);
    layout->addWidget(m_caption);

    m_value = new StatusLabel(this);
    m_value->setToolTip(toolTip);
    layout->addWidget(m_value);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget *StatusWidget::iconWidget() const
{
    if (m_button)
        return m_button;
    return m_iconLabel;
}

void StatusWidget::setIcon(const QIcon &icon)
{
    // The label keeps a pixmap, not the icon, so a new one is rendered at the same size as in the
    // constructor.
    if (m_button)
        m_button->setIcon(icon);
    else
        m_iconLabel->setPixmap(icon.pixmap(statusIconSize, statusIconSize));
}

} // namespace Zv::Plot

#include "moc_statuswidget.cpp"
