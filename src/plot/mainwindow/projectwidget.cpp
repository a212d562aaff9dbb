/*
 * Shows the project's name, modification icon and tool tips from three stored values: path, part
 * note and modified flag. Each setter stores its value and rebuilds what depends on it; updateName
 * ends in updateToolTips, because the tool tips repeat the path and the note.
 */
#include "plot/mainwindow/projectwidget.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace Zv::Plot {

namespace {

// Loaded and scaled at the first call and then shared. A static local is needed here, as a QPixmap
// must not be made before the application object exists.
const QPixmap &modifiedPixmap()
{
    static const QPixmap pixmap
            = QPixmap(QStringLiteral(":/images/Resources/icons8-high-priority-32.png"))
                      .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

const QPixmap &unmodifiedPixmap()
{
    static const QPixmap pixmap
            = QPixmap(QStringLiteral(":/images/Resources/icons8-checkmark-yes-32.png"))
                      .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

} // namespace

ProjectWidget::ProjectWidget(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_name(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon);
    layout->addWidget(m_name);
    // The setters run once so that the labels have text, icon and tool tips from the start.
    setProjectName(QString());
    setModified(false);
}

ProjectWidget::~ProjectWidget() = default;

void ProjectWidget::setProjectName(const QString &path)
{
    m_path = path;
    updateName();
}

void ProjectWidget::setPartNote(const QString &note)
{
    m_partNote = note;
    updateName();
}

void ProjectWidget::updateName()
{
    const QString fileName = QFileInfo(m_path).fileName();
    const bool noProject = fileName.isEmpty();
    QString text = noProject ? tr("<no project>") : fileName;
    if (!m_partNote.isEmpty())
        text += tr(" (opened in part)");
    m_name->setText(text);
    // Without a project the icon is hidden, but setModified still updates it, so it is right when
    // a name arrives.
    m_icon->setVisible(!noProject);
    QFont font = m_name->font();
    font.setItalic(noProject);
    m_name->setFont(font);
    updateToolTips();
}

void ProjectWidget::setModified(bool modified)
{
    m_modified = modified;
    m_icon->setPixmap(modified ? modifiedPixmap() : unmodifiedPixmap());
    updateToolTips();
}

void ProjectWidget::updateToolTips()
{
    QString text;
    if (!m_path.isEmpty()) {
        // Both values go into one arg call, so a "%2" inside the path is left alone; chained calls
        // would replace it.
        text = QStringLiteral("%1\n%2").arg(m_path, m_modified
                                                             ? tr("Project has unsaved modifications")
                                                             : tr("Project has no unsaved modifications"));
    } else {
        text = m_modified ? tr("Unsaved modifications") : tr("No unsaved modifications");
    }
    if (!m_partNote.isEmpty())
        text += QLatin1Char('\n') + tr("Opened in part: %1.").arg(m_partNote);
    m_icon->setToolTip(text);
    m_name->setToolTip(text);
}

} // namespace Zv::Plot

#include "moc_projectwidget.cpp"
