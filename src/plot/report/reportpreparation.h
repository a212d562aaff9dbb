#pragma once

#include "plot/report/reportconfig.h"
#include "plot/report/reportmaterial.h"

#include <QDir>
#include <QList>
#include <QPointer>
#include <QSizeF>

namespace Zv::Plot {

class DataView;
class MainWindow;

// Prepares the material of a report step by step: the first step reads the logo and the
// project's texts, each further step one data view (the picture of its plot, its texts and the
// rows of its plots). A step takes about as long as one plot's picture, so that a caller that
// runs the steps from queued calls keeps the window responsive and can stop between any two.
// The data views are those of the main window when the preparation is made; one that is gone by
// its step is left out.
//
// A picture is fitted into the page less twice the margin, or scaled to the page's width, as the
// configuration says. It is named by its path in the picture folder and saved as a PNG file of
// that name into the staging folder (none when empty), where it waits until the material is
// taken into use; a failed save is ignored (the document holds the picture itself). GUI thread
// only.
class ReportPreparation
{
public:
    // project: the project's texts so far, kept where they cannot be read.
    ReportPreparation(MainWindow *mainWindow, const ReportConfig &config, const QSizeF &pageSize,
                      double pageMargin, const QDir &pictureFolder, const QString &stagingFolder,
                      const ReportSection &project);

    int stepCount() const { return int(m_dataViews.size()) + 1; }
    int stepsDone() const { return m_stepsDone; }
    bool isDone() const { return m_stepsDone >= stepCount(); }
    // Runs the next step; nothing once done.
    void runNextStep();
    // The material; complete once done.
    const ReportMaterial &material() const { return m_material; }
    ReportMaterial takeMaterial() { return std::move(m_material); }

private:
    void prepareLogoAndProject();
    void prepareDataView(DataView &view);
    QImage pictureOf(DataView &view) const;
    QString programDirectory() const;
    QString resolveLogoPath(QString path) const;

    MainWindow *m_mainWindow;
    ReportConfig m_config;
    QSizeF m_pageSize;
    double m_pageMargin;
    QDir m_pictureFolder;
    QString m_stagingFolder;
    QList<QPointer<DataView>> m_dataViews;
    ReportMaterial m_material;
    int m_stepsDone = 0;
};

} // namespace Zv::Plot
