#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace Zv::Plot {

struct ReportPageSetup;

// The report's page in one row: the "Page Setup" button and three read-only fields (page
// size, orientation, margins). GUI thread only.
class PageSetupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PageSetupWidget(QWidget *parent);

    void setPageSetup(const ReportPageSetup &pageSetup);

    // "Margins: Left: %1 mm, Top: %2 mm, Right: %3 mm, Bottom: %4 mm".
    static QString marginsText(const ReportPageSetup &pageSetup);

    QPushButton *pageSetupButton;
    QLineEdit *pageSizeField;
    QLineEdit *orientationField;
    QLineEdit *marginsField;

signals:
    void updateRequested();
};

} // namespace Zv::Plot
