/*
 * Builds the label grid of a progress panel and gathers text changes so that they show in batches.
 * The constructor only schedules build(); setText() keeps the newest text for a label and asks the
 * throttle for a refresh, which runs showTexts(). Icons and tooltips bypass the throttle and apply
 * at once. The three helpers ignore a null label, which lets updates arrive before the build.
 */
#include "plot/reader/widgets/tagproducerstatus.h"

#include "base/util/updatethrottle.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace Zv::Plot {

TagProducerStatus::TagProducerStatus(QWidget *parent)
    : QWidget(parent)
    , m_refresh(std::make_unique<Base::Util::UpdateThrottle>([this] { showTexts(); }))
{
    // Called directly in the constructor, the virtual buildLabels() would resolve to this class's
    // version; by the delayed call the derived object is complete.
    m_delayedCalls.schedule(0, this, &TagProducerStatus::build);
}

TagProducerStatus::~TagProducerStatus() = default;

QLabel *TagProducerStatus::label(int row, int column) const
{
    // Before the build m_labels is empty, so this test also covers that case.
    if (row < 0 || row >= m_labels.size() || column < 0 || column >= m_labels.at(row).size())
        return nullptr;
    return m_labels.at(row).at(column);
}

void TagProducerStatus::build()
{
    buildLabels();
    // The values stored before the build show with it.
    flushReports();
}

void TagProducerStatus::flushReports()
{
    m_refresh->flush();
}

bool TagProducerStatus::hasPendingReports() const
{
    return m_refresh->isPending();
}

void TagProducerStatus::showTexts()
{
    // Labels are children of this panel: they live as long as their entries.
    for (auto it = m_pendingTexts.cbegin(); it != m_pendingTexts.cend(); ++it)
        it.key()->setText(it.value());
    m_pendingTexts.clear();
}

void TagProducerStatus::buildLabels()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_labels.resize(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        m_labels[row].resize(columnCount());
        for (int column = 0; column < columnCount(); ++column) {
            auto *cell = new QLabel(this);
            cell->setFont(fixed);
            cell->setFixedHeight(20);
            cell->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            // Cells start hidden, and a derived level shows the row it fills.
            cell->hide();
            grid->addWidget(cell, row, column, Qt::AlignRight);
            m_labels[row][column] = cell;
        }
    }
}

void TagProducerStatus::setIcon(QLabel *label, const QIcon &icon)
{
    if (label)
        label->setPixmap(icon.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off));
}

void TagProducerStatus::setToolTip(QLabel *label, const QString &text)
{
    if (label)
        label->setToolTip(text);
}

void TagProducerStatus::setText(QLabel *label, const QString &text)
{
    if (!label)
        return;
    // A later text for the same label replaces the waiting one, so a refresh draws just the latest
    // value.
    m_pendingTexts.insert(label, text);
    m_refresh->request();
}

} // namespace Zv::Plot

#include "moc_tagproducerstatus.cpp"
