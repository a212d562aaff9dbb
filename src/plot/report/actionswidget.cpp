/*
 * Builds a box of report buttons and turns each click into a signal of the widget. No report work
 * is done here; the receiver of the signals does it. The buttons come from one helper that
 * completes the icon path, sets the tooltip and appends to the layout, so the order of the calls
 * is the order from top to bottom.
 */
#include "plot/report/actionswidget.h"

#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

QPushButton *addReportActionButton(QVBoxLayout *layout, const char *icon, const QString &text,
                                   const QString &tip)
{
    // Made without a parent: the layout is already installed on the group box, so addWidget()
    // makes the button a child of that box, which then deletes it.
    auto *button = new QPushButton(
            QIcon(QStringLiteral(":/images/Resources/%1").arg(QLatin1String(icon))), text);
    button->setToolTip(tip);
    layout->addWidget(button);
    return button;
}

} // namespace

ActionsWidget::ActionsWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Actions"));
    outer->addWidget(group);
    // Installed on the group before the buttons are added, as their ownership depends on it.
    auto *layout = new QVBoxLayout(group);
    printButton = addReportActionButton(layout, "icons8-print-32.png", tr("Print"),
                                        tr("Print Report"));
    printPreviewButton = addReportActionButton(layout, "icons8-file-preview-32.png",
                                               tr("Print Preview"),
                                               tr("Show a Print Preview of the Report"));
    pdfButton = addReportActionButton(layout, "icons8-pdf-32.png", tr("Save as PDF"),
                                      tr("Save the Report to PDF"));
    htmlButton = addReportActionButton(
            layout, "icons8-html-32.png", tr("Save as HTML"),
            tr("Save the Report to HTML\n(including images in seperate directory)"));
    saveImagesButton = addReportActionButton(layout, "icons8-png-32.png", tr("Save Images"),
                                             tr("Save all images to a directory as PNG"));
    // clicked() carries a checked flag; the signals connected here take no argument, so Qt drops
    // it.
    connect(printButton, &QPushButton::clicked, this, &ActionsWidget::printRequested);
    connect(printPreviewButton, &QPushButton::clicked, this, &ActionsWidget::printPreviewRequested);
    connect(pdfButton, &QPushButton::clicked, this, &ActionsWidget::exportToPdfRequested);
    connect(htmlButton, &QPushButton::clicked, this, &ActionsWidget::exportToHtmlRequested);
    connect(saveImagesButton, &QPushButton::clicked, this, &ActionsWidget::saveImagesRequested);
}

} // namespace Zv::Plot

#include "moc_actionswidget.cpp"
