#include "plot/dataview/statuslabel.h"

namespace Zv::Plot {

namespace {

const QString &invalidStatusText()
{
    static const QString text = QStringLiteral("---");
    return text;
}

} // namespace

StatusLabel::StatusLabel(QWidget *parent)
    : QLabel(invalidStatusText(), parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setScaledContents(true);
    setMinimumWidth(1);
    setEnabled(false);
}

void StatusLabel::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    setEnabled(valid);
    if (!valid)
        setText(invalidStatusText());
}

void StatusLabel::setValueText(const QString &text)
{
    setText(text);
    setValid(true);
}

} // namespace Zv::Plot

#include "moc_statuslabel.cpp"
