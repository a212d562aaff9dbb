#include "plot/dialogs/tagprogressstatus.h"

#include "base/util/updatethrottle.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace Zv::Plot {

namespace {

constexpr int iconSize = 20;
constexpr int barHeight = 18;
constexpr int barMinimumWidth = 40;
// A bar's text keeps this much of the bar's width free.
constexpr int textSpare = 10;

bool textFits(const QProgressBar &bar, const QString &text)
{
    return QFontMetrics(bar.font()).horizontalAdvance(text) + textSpare < bar.width();
}

const QPixmap &queuePixmap()
{
    static const QPixmap pixmap = QPixmap(QStringLiteral(":/images/Resources/icons8-queue-32.png"))
                                          .scaled(iconSize, iconSize, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
    return pixmap;
}

const QPixmap &joiningQueuePixmap()
{
    static const QPixmap pixmap
            = QPixmap(QStringLiteral(":/images/Resources/icons8-joining-queue-32.png"))
                      .scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

const QPixmap &dataSheetPixmap()
{
    static const QPixmap pixmap
            = QPixmap(QStringLiteral(":/images/Resources/icons8-data-sheet-32.png"))
                      .scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

// A load bar whose style animation (a busy bar's moving block, the pattern some styles move over
// a bar in progress, up to 60 times a second) moves on the ticks of the shared update clock: the
// bar repaints at most ten times a second, in the same pass as the other load widgets.
//
// It is never narrower than its longest percentage, "100%", with the text's spare pixels: squeezed
// to its minimum width in a full status bar, it still shows the whole figure.
class LoadProgressBar : public QProgressBar
{
public:
    explicit LoadProgressBar(QWidget *parent)
        : QProgressBar(parent)
    {
        fitMinimumWidth();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QProgressBar::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitMinimumWidth();
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::StyleAnimationUpdate) {
            // The style draws the animation's frame for the time of the paint.
            if (isVisible())
                m_frame.request();
            event->accept();
            return true;
        }
        return QProgressBar::event(event);
    }

private:
    void fitMinimumWidth()
    {
        const int percent = QFontMetrics(font()).horizontalAdvance(QStringLiteral("100%"));
        setMinimumWidth(std::max(barMinimumWidth, percent + textSpare + 1));
    }

    Base::Util::UpdateThrottle m_frame{[this] { update(); }};
};

QLabel *makeIcon(QWidget *parent, const QPixmap &pixmap, const QString &toolTip)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setToolTip(toolTip);
    label->hide();
    return label;
}

QProgressBar *makeBar(QWidget *parent, const QString &toolTip)
{
    auto *bar = new LoadProgressBar(parent);
    bar->setFixedHeight(barHeight);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->setAlignment(Qt::AlignCenter);
    bar->setRange(0, 0);
    bar->setValue(0);
    bar->setToolTip(toolTip);
    bar->hide();
    return bar;
}

// The bar's text for a format, as the bar would show it.
QString barText(const QProgressBar &bar, QString format)
{
    const qint64 range = qint64(bar.maximum()) - bar.minimum();
    const int percent
            = range > 0 ? int((qint64(bar.value()) - bar.minimum()) * 100 / range) : 0;
    return format.replace(QLatin1String("%p"), QString::number(percent));
}

// The format when its text leaves the bar its spare pixels, else "%p%".
QString fittingFormat(const QProgressBar &bar, const QString &format)
{
    return textFits(bar, barText(bar, format)) ? format : QStringLiteral("%p%");
}

// Progress bars hold int: large counts are scaled down together. A bar repaints at once on a new
// value, in a pass of the window of its own; with its updates held back meanwhile, it is painted
// later in the one pass for all the load widgets.
void setBarRange(QProgressBar &bar, quint64 value, quint64 maximum)
{
    while (maximum > quint64(std::numeric_limits<int>::max())) {
        maximum /= 2;
        value /= 2;
    }
    if (bar.maximum() == int(maximum) && bar.value() == int(std::min(value, maximum)))
        return;
    bar.setUpdatesEnabled(false);
    bar.setMaximum(int(maximum));
    bar.setValue(int(std::min(value, maximum)));
    bar.setUpdatesEnabled(true);
}

} // namespace

TagProgressStatus::TagProgressStatus(QWidget *parent)
    : QWidget(parent)
    , m_refresh(std::make_unique<Base::Util::UpdateThrottle>([this] { refresh(); }))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setHorizontalSpacing(5);
    layout->setVerticalSpacing(0);
    const QString allItems = tr("All items progress");
    const QString currentItem = tr("Current item progress");
    const QString postProcessing = tr("Post-processing progress");
    m_queueIcon = makeIcon(this, queuePixmap(), allItems);
    m_allItemsBar = makeBar(this, allItems);
    m_dataSheetIcon = makeIcon(this, dataSheetPixmap(), postProcessing);
    m_postProcessingBar = makeBar(this, postProcessing);
    m_joiningQueueIcon = makeIcon(this, joiningQueuePixmap(), currentItem);
    m_currentItemBar = makeBar(this, currentItem);
    layout->addWidget(m_queueIcon, 0, 0, Qt::AlignRight);
    layout->addWidget(m_allItemsBar, 0, 1);
    layout->addWidget(m_dataSheetIcon, 0, 2, Qt::AlignRight);
    layout->addWidget(m_postProcessingBar, 0, 3);
    layout->addWidget(m_joiningQueueIcon, 1, 0, Qt::AlignRight);
    layout->addWidget(m_currentItemBar, 1, 1, 1, 3);
    layout->setColumnStretch(1, 5);
    layout->setColumnStretch(3, 1);
    // The texts fit the bars' widths, which the layout sets after this widget's own resize.
    m_allItemsBar->installEventFilter(this);
    m_currentItemBar->installEventFilter(this);
}

TagProgressStatus::~TagProgressStatus() = default;

void TagProgressStatus::setDisplayMode(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::Hidden:
    case DisplayMode::Compact: {
        m_countsAlwaysShown = false;
        m_countsShown = m_moreThanOneItem;
        const bool compact = mode == DisplayMode::Compact;
        m_allItemsBar->setVisible(compact);
        m_postProcessingBar->setVisible(compact);
        m_currentItemBar->hide();
        m_queueIcon->hide();
        m_joiningQueueIcon->hide();
        m_dataSheetIcon->hide();
        break;
    }
    case DisplayMode::Detailed:
        m_countsAlwaysShown = true;
        m_countsShown = true;
        for (QWidget *part : {static_cast<QWidget *>(m_allItemsBar),
                              static_cast<QWidget *>(m_postProcessingBar),
                              static_cast<QWidget *>(m_currentItemBar),
                              static_cast<QWidget *>(m_queueIcon),
                              static_cast<QWidget *>(m_joiningQueueIcon),
                              static_cast<QWidget *>(m_dataSheetIcon)})
            part->show();
        break;
    }
    updateText();
    updateCurrentItemText();
}

void TagProgressStatus::onProduceProgress(qulonglong done, qulonglong total)
{
    if (done == m_done && total == m_total)
        return;
    m_done = done;
    m_total = total;
    m_allItemsRange = {done, total, true};
    m_textPending = true;
    requestRefresh();
}

void TagProgressStatus::onQueudProducerProgress(ProgressType done, ProgressType total)
{
    m_currentItemRange = {done.valid ? done.count : 0, total.valid ? total.count : 0, true};
    m_currentItemTextPending = true;
    requestRefresh();
}

void TagProgressStatus::onPostProcessingProgress(qulonglong done, qulonglong total)
{
    m_postProcessingRange = {done, total, true};
    requestRefresh();
}

void TagProgressStatus::onQueueProgress(int current, int count)
{
    if (current == m_queueCurrent && count == m_queueCount)
        return;
    m_queueCurrent = current;
    m_queueCount = count;
    m_moreThanOneItem = count > 1;
    m_countsShown = m_countsAlwaysShown || count > 1;
    m_textPending = true;
    requestRefresh();
}

void TagProgressStatus::setQueuedProducerInformation(Types::TagProduceInfo info)
{
    const QString name = QFileInfo(info.sourceName).fileName();
    if (name == m_fileName)
        return;
    m_fileName = name;
    m_currentItemTextPending = true;
    requestRefresh();
}

void TagProgressStatus::flushReports()
{
    m_refresh->flush();
}

bool TagProgressStatus::hasPendingReports() const
{
    return m_refresh->isPending();
}

void TagProgressStatus::requestRefresh()
{
    m_refresh->request();
}

void TagProgressStatus::refresh()
{
    const auto apply = [](QProgressBar &bar, PendingRange &range) {
        if (range.pending)
            setBarRange(bar, range.done, range.total);
        range.pending = false;
    };
    apply(*m_allItemsBar, m_allItemsRange);
    apply(*m_currentItemBar, m_currentItemRange);
    apply(*m_postProcessingBar, m_postProcessingRange);
    if (m_textPending)
        updateText();
    if (m_currentItemTextPending)
        updateCurrentItemText();
    m_textPending = false;
    m_currentItemTextPending = false;
}

void TagProgressStatus::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateText();
    updateCurrentItemText();
}

bool TagProgressStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_allItemsBar)
            updateText();
        else if (watched == m_currentItemBar)
            updateCurrentItemText();
    }
    return QWidget::eventFilter(watched, event);
}

void TagProgressStatus::updateText()
{
    const QString format = m_countsShown
            ? QStringLiteral("%p% (%1/%2)").arg(m_queueCurrent).arg(m_queueCount)
            : QStringLiteral("%p%");
    m_allItemsBar->setFormat(fittingFormat(*m_allItemsBar, format));
}

void TagProgressStatus::updateCurrentItemText()
{
    const QString format = QStringLiteral("%1: %p%").arg(m_fileName);
    m_currentItemBar->setFormat(fittingFormat(*m_currentItemBar, format));
}

} // namespace Zv::Plot

#include "moc_tagprogressstatus.cpp"
