#include "plot/mainwindow/titlewidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace Zv::Plot {

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
{
    // The header keeps its height; the table or text below takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_icon->setFixedSize(40, 40);
    QFont font = m_text->font();
    font.setPixelSize(14);
    m_text->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_icon);
    layout->addWidget(m_text, 1);
}

void TitleWidget::setIcon(const QPixmap &icon)
{
    m_icon->setPixmap(icon);
}

void TitleWidget::setText(const QString &text)
{
    m_text->setText(text);
}

} // namespace Zv::Plot
