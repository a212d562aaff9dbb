/*
 * Builds one counter group as a grid of two rows by five columns: icons in columns 0, 1 and 3,
 * numbers in columns 2 and 4. The index given at construction decides the name, the icon and
 * whether the buffer labels can show. The setters store the raw values, write the formatted ones
 * into the labels and rebuild the tool tips, while setDetailsVisible() decides which cells are
 * seen. Values set while a cell is hidden are there when it is shown.
 */
#include "plot/dialogs/tagstoragestatuspart.h"

#include "plot/dialogs/statusicon.h"

#include "base/util/formatting.h"
#include "plot/types/icons.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

#include <algorithm>

namespace Zv::Plot {

namespace {

// In the order of the part index; name() uses the first entry for an index outside 0 to 3.
const char *const partNames[] = {"Number of tags", "Number of timestamps",
                                 "Number of data points", "Number of processed data points"};

const QIcon &partIcon(int index)
{
    switch (index) {
    case 0:
        return Icons::tagsIcon();
    case 1:
        return Icons::scheduleIcon();
    case 2:
        return Icons::lineChartIcon();
    default:
        return Icons::processIcon();
    }
}

void showNumber(QLabel *label, bool shown)
{
    // Seven blanks of the fixed-pitch font. Where the system has no fixed-pitch font to give,
    // blanks are narrower than digits: seven digits then, so that no count is cut off.
    const QFontMetrics metrics(label->font());
    // With a fixed-pitch font of 8 pixels a character both texts measure 56, so the width is the
    // same for blanks and digits.
    const int width = std::max(metrics.horizontalAdvance(QString(7, QLatin1Char(' '))),
                               metrics.horizontalAdvance(QString(7, QLatin1Char('0'))));
    label->setFixedWidth(shown ? width : 0);
    label->setVisible(shown);
}

} // namespace

template<typename T>
TagStorageStatusPart<T>::TagStorageStatusPart(int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto *label = new QLabel(this);
            label->setFont(fixed);
            label->setFixedHeight(20);
            label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Stored row by row: row 1, column 2 lands at 1 * 5 + 2 = 7, the same formula label()
            // uses to find it.
            m_labels[size_t(row * 5 + column)] = label;
            layout->addWidget(label, row, column, Qt::AlignRight);
        }
    }
    // The calls from here on write to the labels, so the grid must be filled first. The empty
    // group gives the labels a text before the first report.
    setCounters(Group());
    updateToolTips();
    setDetailsVisible(false);
}

template<typename T>
TagStorageStatusPart<T>::~TagStorageStatusPart() = default;

template<typename T>
QString TagStorageStatusPart<T>::name() const
{
    return QString::fromLatin1(partNames[m_index < 0 || m_index > 3 ? 0 : m_index]);
}

template<typename T>
void TagStorageStatusPart<T>::setCounters(const Group &counters)
{
    m_total = counters.total.value;
    m_new = counters.current.value;
    // The rate per second counts when it is marked valid; otherwise the recent count stands in for
    // it.
    m_rate = counters.perSecond.valid ? counters.perSecond.value : counters.recent.value;
    label(0, 2)->setText(Base::Util::formatSiNumber(double(m_total)));
    label(1, 2)->setText(Base::Util::formatSiNumber(double(m_new)));
    label(1, 4)->setText(Base::Util::formatSiNumber(double(m_rate)));
    updateToolTips();
}

// Any part accepts the buffer, but setDetailsVisible() shows its label for index 3 alone. For 3
// and 10 the text is "3(10)".
template<typename T>
void TagStorageStatusPart<T>::setProcessingBuffer(qint32 first, qint32 second)
{
    m_buffer[0] = first;
    m_buffer[1] = second;
    label(0, 4)->setText(QStringLiteral("%1(%2)").arg(first).arg(second));
    updateToolTips();
}

template<typename T>
void TagStorageStatusPart<T>::setDetailsVisible(bool visible)
{
    // Parts other than the processed one keep their icon and total without details; the processed
    // part then shows nothing at all.
    const bool processed = m_index == 3;
    showStatusIcon(label(0, 0), partIcon(m_index), processed ? visible : true);
    showStatusIcon(label(0, 1), Icons::sigmaIcon(), visible);
    showNumber(label(0, 2), processed ? visible : true);
    showStatusIcon(label(0, 3), Icons::weightIcon(), processed && visible);
    showNumber(label(0, 4), processed && visible);
    if (processed)
        label(0, 4)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cell below the part's icon has no content of its own and stays hidden in both modes.
    label(1, 0)->hide();
    showStatusIcon(label(1, 1), Icons::triangleIcon(), visible);
    showNumber(label(1, 2), visible);
    showStatusIcon(label(1, 3), Icons::speedIcon(), visible);
    showNumber(label(1, 4), visible);
}

template<typename T>
void TagStorageStatusPart<T>::updateToolTips()
{
    const QString partName = name();
    // Tool tips give the stored counts digit by digit, where the labels show them through
    // formatSiNumber().
    const QString total = QStringLiteral("%1\n%2").arg(partName).arg(m_total);
    for (int column = 0; column < 3; ++column)
        label(0, column)->setToolTip(total);
    const QString newCount = QStringLiteral("New %1\n%2").arg(partName.toLower()).arg(m_new);
    label(1, 1)->setToolTip(newCount);
    label(1, 2)->setToolTip(newCount);
    const QString rate
            = QStringLiteral("New %1 per second\n%2/second").arg(partName.toLower()).arg(m_rate);
    label(1, 3)->setToolTip(rate);
    label(1, 4)->setToolTip(rate);
    const QString buffer = QStringLiteral("Processing Buffer: %1(%2)").arg(m_buffer[0]).arg(m_buffer[1]);
    label(0, 3)->setToolTip(buffer);
    label(0, 4)->setToolTip(buffer);
    label(1, 0)->setToolTip(QString());
}

// The member definitions are in this source file and the header declares these two as extern, so a
// part for another number type needs its own line here and in the header.
template class TagStorageStatusPart<qint32>;
template class TagStorageStatusPart<qint64>;

} // namespace Zv::Plot
