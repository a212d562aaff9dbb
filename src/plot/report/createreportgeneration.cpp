// The report's generation: its material prepared one step per turn of the event loop behind a
// progress dialog, the document built from it, and the folder of the pictures the document
// shows.

#include "plot/report/createreportdialog.h"

#include "base/util/delayedcallmanager.h"
#include "plot/report/reportconfigwidget.h"
#include "plot/report/reporthtml.h"
#include "plot/report/reportpreparation.h"
#include "plot/report/reportprogressdialog.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace Zv::Plot {

namespace {

const QString stagingFolderName = QStringLiteral("preparing");
// How long one turn of the generation may keep the window from answering.
constexpr qint64 generationTurnMs = 80;

} // namespace

ReportProgressDialog *CreateReportDialog::progressDialog() const
{
    return m_progress.data();
}

QString CreateReportDialog::pictureFolder() const
{
    return m_pictureFolder && m_pictureFolder->isValid() ? m_pictureFolder->path() : QString();
}

QString CreateReportDialog::freshStagingFolder()
{
    if (!m_pictureFolder)
        m_pictureFolder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(
                QCoreApplication::applicationName() + QStringLiteral("-report-XXXXXX")));
    if (!m_pictureFolder->isValid())
        return QString();
    removeStagingFolder();
    QDir folder(m_pictureFolder->path());
    if (!folder.mkdir(stagingFolderName))
        return QString();
    return folder.filePath(stagingFolderName);
}

void CreateReportDialog::removeStagingFolder()
{
    if (m_pictureFolder && m_pictureFolder->isValid())
        QDir(QDir(m_pictureFolder->path()).filePath(stagingFolderName)).removeRecursively();
}

std::unique_ptr<ReportPreparation> CreateReportDialog::makePreparation()
{
    const QString staging = freshStagingFolder();
    // Without a folder of its own the pictures are named as if they were there; the document
    // holds them itself.
    const QString pictures = staging.isEmpty()
            ? QDir::temp().filePath(QCoreApplication::applicationName() + QStringLiteral("-report"))
            : m_pictureFolder->path();
    const QTextDocument *document = m_editor->textEdit()->document();
    return std::make_unique<ReportPreparation>(m_mainWindow, m_config, document->pageSize(),
                                               document->documentMargin(), QDir(pictures), staging,
                                               m_material.project);
}

void CreateReportDialog::prepareContents()
{
    const std::unique_ptr<ReportPreparation> preparation = makePreparation();
    while (!preparation->isDone())
        preparation->runNextStep();
    useMaterial(preparation->takeMaterial());
    removeStagingFolder();
}

void CreateReportDialog::useMaterial(ReportMaterial material)
{
    m_material = std::move(material);
    QTextDocument *document = m_editor->textEdit()->document();
    const QString staging = QDir(pictureFolder()).filePath(stagingFolderName);
    for (const auto &[title, section] : m_material.sections) {
        if (section.screenshot.isNull())
            continue;
        if (!pictureFolder().isEmpty()) {
            QFile::remove(section.imagePath);
            QFile::rename(QDir(staging).filePath(section.imageFileName), section.imagePath);
        }
        document->addResource(QTextDocument::ImageResource, QUrl(section.imagePath),
                              section.screenshot);
    }
}

void CreateReportDialog::generateContentsNow()
{
    generate(true);
}

void CreateReportDialog::refreshContentsNow()
{
    generate(false);
}

void CreateReportDialog::generate(bool regenerate)
{
    // A request that comes in while a generation runs is answered by the running one, which
    // builds from the current state.
    if (m_preparation)
        return;
    m_configWidget->readConfig(m_config);
    m_regenerating = regenerate;
    applyPageLayout();
    m_preparation = makePreparation();
    // One step more for building the document.
    m_progress = new ReportProgressDialog(m_preparation->stepCount() + 1, this);
    m_delayedCalls->schedule(0, this, &CreateReportDialog::runGenerationStep);
}

void CreateReportDialog::runGenerationStep()
{
    if (!m_preparation)
        return;
    const auto abortRequested = [this] { return m_progress && m_progress->isAbortRequested(); };
    if (abortRequested()) {
        endGeneration(false);
        return;
    }
    if (!m_preparation->isDone()) {
        // Steps run on in one turn while the next one, taking as long as the last, still fits
        // into the turn's time: every turn of the event loop costs the repainting of the
        // windows, which would otherwise add up to much of the generation's time for small
        // steps. The document is built in a turn of its own.
        QElapsedTimer turn;
        turn.start();
        qint64 lastStepMs = 0;
        do {
            const qint64 stepStart = turn.elapsed();
            m_preparation->runNextStep();
            lastStepMs = turn.elapsed() - stepStart;
            if (m_progress)
                m_progress->setStepsDone(m_preparation->stepsDone());
        } while (!m_preparation->isDone() && !abortRequested()
                 && turn.elapsed() + lastStepMs <= generationTurnMs);
        m_delayedCalls->schedule(0, this, &CreateReportDialog::runGenerationStep);
        return;
    }
    completeGeneration();
    endGeneration(true);
}

void CreateReportDialog::completeGeneration()
{
    if (m_editor->displayAsHtml())
        m_controls->setDisplayAsHtml(false);
    const QString kept = m_editor->html();
    m_editor->textEdit()->clear();
    m_editor->setHtml(QString());
    applyPageLayout();
    useMaterial(m_preparation->takeMaterial());
    if (m_regenerating) {
        buildDocument();
        QTextCursor cursor = m_editor->textEdit()->textCursor();
        cursor.movePosition(QTextCursor::Start);
        m_editor->textEdit()->setTextCursor(cursor);
    } else {
        QString html = kept;
        if (m_material.logo.isNull())
            removeImageTags(html, m_material.logoPath);
        for (const auto &[title, section] : m_material.sections) {
            if (section.screenshot.isNull())
                continue;
            html.replace(imageTagPattern(section.imagePath),
                         imageTag(section.imagePath, section.screenshot.width(),
                                  section.screenshot.height()));
        }
        m_editor->setHtml(html);
    }
    applyPageLayout();
    m_editor->textEdit()->setShowPageBoundaries(true);
    m_editor->textEdit()->viewport()->update();
    ++m_generationCount;
}

void CreateReportDialog::endGeneration(bool completed)
{
    m_preparation.reset();
    removeStagingFolder();
    if (ReportProgressDialog *progress = m_progress.data()) {
        progress->hide();
        progress->deleteLater();
    }
    m_progress.clear();
    emit generationFinished(completed);
}

void CreateReportDialog::done(int result)
{
    if (m_preparation)
        endGeneration(false);
    CenteredDialog::done(result);
    m_pictureFolder.reset();
}

} // namespace Zv::Plot
