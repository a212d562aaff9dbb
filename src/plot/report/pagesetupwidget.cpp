/*
 * Shows the report's page setup as text and offers a button for changing it. The widget edits
 * nothing itself: a click is passed on as updateRequested, and new values appear only when
 * setPageSetup is called. That call fills the three fields and then widens each to fit its text.
 */
#include "plot/report/pagesetupwidget.h"

#include "plot/report/reportpagesetup.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace Zv::Plot {

namespace {

QLineEdit *makeReadOnlyField()
{
    auto *field = new QLineEdit;
    field->setReadOnly(true);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

// Sets the field's minimum width from its current text, so it has to be called again after each
// change of the text.
void fitFieldToText(QLineEdit &field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    const QFontMetrics metrics = field.fontMetrics();
    // Two average characters are added as slack, and the style then adds the frame and padding of
    // a line edit.
    const QSize textSize(metrics.horizontalAdvance(field.text()) + 2 * metrics.averageCharWidth(),
                         field.sizeHint().height());
    field.setMinimumWidth(
            field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, textSize, &field).width());
}

} // namespace

PageSetupWidget::PageSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pageSetupButton
            = new QPushButton(QIcon(QStringLiteral(":/images/Resources/icons8-page-setup-32.png")),
                              tr("Page Setup"));
    pageSetupButton->setToolTip(tr("Configure page layout i.e size, orientation & margins"));
    layout->addWidget(pageSetupButton);
    pageSizeField = makeReadOnlyField();
    layout->addWidget(pageSizeField);
    orientationField = makeReadOnlyField();
    layout->addWidget(orientationField);
    marginsField = makeReadOnlyField();
    layout->addWidget(marginsField, 2);
    layout->addStretch();
    connect(pageSetupButton, &QPushButton::clicked, this, &PageSetupWidget::updateRequested);
}

QString PageSetupWidget::marginsText(const ReportPageSetup &pageSetup)
{
    // Six significant digits without trailing zeros: 20.0 shows as "20" and 12.5 as "12.5". All
    // four values are filled in by one call, in the order of the placeholders.
    return tr("Margins: Left: %1 mm, Top: %2 mm, Right: %3 mm, Bottom: %4 mm")
            .arg(QString::number(pageSetup.marginLeft, 'g', 6),
                 QString::number(pageSetup.marginTop, 'g', 6),
                 QString::number(pageSetup.marginRight, 'g', 6),
                 QString::number(pageSetup.marginBottom, 'g', 6));
}

void PageSetupWidget::setPageSetup(const ReportPageSetup &pageSetup)
{
    // The setup stores the page size as a plain number, which is read here as Qt's page size
    // identifier.
    pageSizeField->setText(QPageSize::name(static_cast<QPageSize::PageSizeId>(pageSetup.pageSize)));
    // Stays empty for a value other than 0 or 1, and the field is then blank.
    QString orientation;
    if (pageSetup.orientation == 0)
        orientation = tr("Portrait");
    else if (pageSetup.orientation == 1)
        orientation = tr("Landscape");
    orientationField->setText(orientation);
    marginsField->setText(marginsText(pageSetup));
    // The fields are read as a whole: each asks for the width of its text, so the dialog's
    // layout never cuts one off.
    for (QLineEdit *field : {pageSizeField, orientationField, marginsField})
        fitFieldToText(*field);
    // Show the start of the text when the field is narrower than it.
    pageSizeField->setCursorPosition(0);
    marginsField->setCursorPosition(0);
}

} // namespace Zv::Plot

#include "moc_pagesetupwidget.cpp"
