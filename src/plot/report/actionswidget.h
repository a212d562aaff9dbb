#pragma once

#include <QWidget>

class QPushButton;

namespace Zv::Plot {

// The "Actions" box of the report dialog: print, preview, PDF, HTML and images. The buttons are
// public so that the dialog can title its message boxes with their texts. GUI thread only.
class ActionsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ActionsWidget(QWidget *parent);

    QPushButton *printButton;
    QPushButton *printPreviewButton;
    QPushButton *pdfButton;
    QPushButton *htmlButton;
    QPushButton *saveImagesButton;

signals:
    void printRequested();
    void printPreviewRequested();
    void exportToPdfRequested();
    void exportToHtmlRequested();
    void saveImagesRequested();
};

} // namespace Zv::Plot
