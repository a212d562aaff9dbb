/*
 * Shows two durations in a small grid, the total above and the current operation below, beside
 * their icons. setTimes() changes the texts and setDetailsVisible() the widths and visibility, so
 * the two can be called in either order. The constructor starts with zero times and hidden
 * details.
 */
#include "plot/dialogs/tagstoragetimestatus.h"

#include "plot/dialogs/statusicon.h"

#include "plot/types/icons.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace Zv::Plot {

namespace {

// Loaded on the first call and shared from then on, since a Qt icon should not be created before
// the application object exists.
const QIcon &watchIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-watch-32.png"));
    return icon;
}

// Reads the seconds as a moment after the epoch and prints its time of day: 3661 gives "01:01:01"
// and 86400 gives "00:00:00" again. UTC keeps the local time zone's offset out of the result.
QString timeText(qint32 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toUTC().toString(QStringLiteral("hh:mm:ss"));
}

QLabel *makeLabel(QWidget *parent, const QString &toolTip)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(toolTip);
    return label;
}

} // namespace

TagStorageTimeStatus::TagStorageTimeStatus(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString all = tr("Time for all operations");
    const QString current = tr("Time for this operation");
    m_watchIcon = makeLabel(this, tr("Operation time"));
    m_sigmaIcon = makeLabel(this, all);
    m_allTime = makeLabel(this, all);
    m_triangleIcon = makeLabel(this, current);
    m_thisTime = makeLabel(this, current);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The font has to be set before setDetailsVisible() runs below, because that measures the
    // width with the label's font.
    m_allTime->setFont(fixed);
    m_thisTime->setFont(fixed);
    layout->addWidget(m_watchIcon, 0, 0, Qt::AlignRight);
    layout->addWidget(m_sigmaIcon, 0, 1, Qt::AlignRight);
    layout->addWidget(m_allTime, 0, 2, Qt::AlignRight);
    layout->addWidget(makeLabel(this, QString()), 1, 0, Qt::AlignRight);
    layout->addWidget(m_triangleIcon, 1, 1, Qt::AlignRight);
    layout->addWidget(m_thisTime, 1, 2, Qt::AlignRight);
    setTimes(0, 0);
    setDetailsVisible(false);
}

TagStorageTimeStatus::~TagStorageTimeStatus() = default;

void TagStorageTimeStatus::setTimes(qint32 allOperations, qint32 thisOperation)
{
    m_allTime->setText(timeText(allOperations));
    m_thisTime->setText(timeText(thisOperation));
}

void TagStorageTimeStatus::setDetailsVisible(bool visible)
{
    for (QLabel *label : {m_allTime, m_thisTime}) {
        // In a fixed-pitch font the pattern is as wide as any time shown, eight characters, so the
        // row does not shift as the digits change.
        label->setFixedWidth(
                visible ? QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("hh:mm:ss"))
                        : 0);
        label->setVisible(visible);
    }
    showStatusIcon(m_watchIcon, watchIcon(), visible);
    showStatusIcon(m_sigmaIcon, Icons::sigmaIcon(), visible);
    showStatusIcon(m_triangleIcon, Icons::triangleIcon(), visible);
}

} // namespace Zv::Plot

#include "moc_tagstoragetimestatus.cpp"
