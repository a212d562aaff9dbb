/*
 * Gathers a report's material in steps: the logo and the project's texts first, then one data view
 * per step. The logo has to come first because later steps draw it onto the pictures. The steps
 * fill one shared material, where a data view's section is keyed by its window title. Taking a
 * picture may let events run, so data views are held by guarded pointers and checked again
 * afterwards.
 */
#include "plot/report/reportpreparation.h"

#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotimagerequest.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/report/reportfiles.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ReportPreparation::ReportPreparation(MainWindow *mainWindow, const ReportConfig &config,
                                     const QSizeF &pageSize, double pageMargin,
                                     const QDir &pictureFolder, const QString &stagingFolder,
                                     const ReportSection &project)
    : m_mainWindow(mainWindow)
    , m_config(config)
    , m_pageSize(pageSize)
    , m_pageMargin(pageMargin)
    , m_pictureFolder(pictureFolder)
    , m_stagingFolder(stagingFolder)
{
    m_material.project = project;
    if (m_mainWindow)
        for (DataView *view : m_mainWindow->dataViews())
            m_dataViews.append(view);
}

void ReportPreparation::runNextStep()
{
    if (isDone())
        return;
    // Step 0 has no data view, so step n belongs to entry n - 1; an entry whose view is gone is
    // null.
    if (m_stepsDone == 0)
        prepareLogoAndProject();
    else if (DataView *view = m_dataViews.at(m_stepsDone - 1))
        prepareDataView(*view);
    // Counted for a vanished view too, or the preparation would stay at it.
    ++m_stepsDone;
}

QString ReportPreparation::programDirectory() const
{
    const QString programPath = m_mainWindow ? m_mainWindow->programPath() : QString();
    if (programPath.isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).absolutePath();
    return QFileInfo(programPath).absolutePath();
}

// Replaces both placeholders in a copy of the path: with the program in /opt/zv, logo.png behind
// the exe_dir placeholder and a slash becomes /opt/zv/logo.png.
QString ReportPreparation::resolveLogoPath(QString path) const
{
    const QString programFolder = programDirectory();
    path.replace(QStringLiteral("<exe_dir>"), programFolder);
    // The project's folder, else the last loaded dataset's, else the program's.
    QString projectDirectory;
    QString baseName;
    // An empty directory counts as a failure, since the path would otherwise begin at the file
    // system's root.
    if (!m_mainWindow || !m_mainWindow->defaultOutputLocation(projectDirectory, baseName)
        || projectDirectory.isEmpty())
        projectDirectory = programFolder;
    path.replace(QStringLiteral("<project_dir>"), projectDirectory);
    return path;
}

void ReportPreparation::prepareLogoAndProject()
{
    ProjectNode *root = m_mainWindow ? m_mainWindow->projectModel().rootNode() : nullptr;
    QString logoPath;
    if (root && root->getValue<QString>(Ids::ProjectLogo, logoPath))
        m_material.logoPath = resolveLogoPath(logoPath);
    QImage &logo = m_material.logo;
    if (!m_material.logoPath.isEmpty() && logo.load(m_material.logoPath)) {
        m_material.logoWidth = logo.width();
        m_material.logoHeight = logo.height();
    }
    // A 200 by 100 logo at 0.5 becomes 100 by 50. Sizes are cut to whole pixels, and a width cut
    // to 0 drops the image.
    if (!logo.isNull() && !isNearlyEqual(m_config.logoScale, 1.0)) {
        const int width = int(m_material.logoWidth * m_config.logoScale);
        const int height = int(m_material.logoHeight * m_config.logoScale);
        logo = width > 0 ? logo.scaledToWidth(width, Qt::SmoothTransformation) : QImage();
        m_material.logoWidth = width;
        m_material.logoHeight = height;
    }

    // The description is read only after the title was; without a readable title both keep the
    // texts given to the constructor.
    if (root && root->getValue<QString>(Ids::ProjectTitle, m_material.project.title))
        root->getValue<QString>(Ids::ProjectDescription, m_material.project.description);
}

QImage ReportPreparation::pictureOf(DataView &view) const
{
    Plot *plot = view.plot();
    if (!plot)
        return QImage();
    if (m_config.resizePlots) {
        PlotImageRequest request;
        request.fit = true;
        request.fitWidth = m_pageSize.width() - 2 * m_pageMargin;
        request.fitHeight = m_pageSize.height() - 2 * m_pageMargin;
        return plot->grabImage(plot, request);
    }
    // The margin plays no part here: the picture gets the full page width and its height follows
    // in proportion. A null image is passed on unscaled.
    const QImage image = plot->grabImage(plot, PlotImageRequest());
    return image.isNull() ? image
                          : image.scaledToWidth(int(m_pageSize.width()), Qt::SmoothTransformation);
}

void ReportPreparation::prepareDataView(DataView &view)
{
    // Read before the picture is taken, as the view may not exist afterwards.
    const QString title = view.windowTitle();
    const QPointer<DataView> alive(&view);
    QImage picture = pictureOf(view);
    // Taking the picture lets pending events run: the data view may have gone meanwhile.
    if (!alive)
        return;
    // Data views with equal window titles share one section: the last one fills it.
    ReportSection &section = m_material.sections[title];
    // Clears what an earlier view of the same title left, so that pictures, texts and plot rows of
    // two views do not mix.
    section = ReportSection();
    section.screenshot = std::move(picture);

    const QImage &logo = m_material.logo;
    if (m_config.addLogoToScreenshots && !section.screenshot.isNull() && !logo.isNull()) {
        // Scaling works on a copy, so the material's logo keeps its size. That logo already
        // carries logoScale, so the factors multiply: 400 pixels at 0.5 and again at 0.5 end at
        // 100.
        QImage scaled = logo;
        if (!isNearlyEqual(m_config.screenshotLogoScale, 1.0))
            scaled = scaled.scaledToWidth(int(scaled.width() * m_config.screenshotLogoScale),
                                          Qt::SmoothTransformation);
        QPainter painter(&section.screenshot);
        painter.setCompositionMode(
                static_cast<QPainter::CompositionMode>(m_config.compositionMode));
        // Top right corner: a 100 wide logo on a 1000 wide picture starts at 900.
        painter.drawImage(section.screenshot.width() - scaled.width(), 0, scaled);
    }
    section.imageFileName = QStringLiteral("image_%1.png").arg(view.id());
    section.imagePath = m_pictureFolder.absoluteFilePath(section.imageFileName);
    if (!section.screenshot.isNull() && !m_stagingFolder.isEmpty())
        saveReportImage(QDir(m_stagingFolder).absoluteFilePath(section.imageFileName),
                        section.screenshot, "PNG", nullptr);

    // Texts: a data view without a readable element keeps empty texts; the others go on.
    ProjectNode *root = m_mainWindow ? m_mainWindow->projectModel().rootNode() : nullptr;
    // A null at one stage is handed on to the next, so the single test below covers a missing
    // root, list or element.
    auto *views = root ? qobject_cast<ProjectNodeDataViews *>(root->findNode(Ids::DataViews, true))
                       : nullptr;
    ProjectNode *element = views ? views->elementByUid(QString::number(view.id())) : nullptr;
    // Both texts or neither: a title already read is dropped when the description fails.
    if (!element || !element->getValue<QString>(Ids::DataViewTitle, section.title)
        || !element->getValue<QString>(Ids::DataViewDescription, section.description)) {
        section.title.clear();
        section.description.clear();
    }
    if (Plot *plot = view.plot())
        plot->statisticsReportTable(section.plots);
}

} // namespace Zv::Plot
