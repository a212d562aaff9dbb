/*
 * Counts texts through integer bins: binOf() maps a text to an index shared by m_texts and
 * m_counts, and count() raises that bin and updates the best one at once, so bestText() needs no
 * scan.
 */
#include "plot/statistics/modecounter.h"

namespace Zv::Plot {

void ModeCounter::add(const QString &text)
{
    count(binOf(text));
}

int ModeCounter::binOf(const QString &text)
{
    const auto found = m_binOfText.constFind(text);
    if (found != m_binOfText.constEnd())
        return found.value();
    const int bin = int(m_texts.size());
    m_binOfText.insert(text, bin);
    m_texts.push_back(text);
    m_counts.push_back(0);
    return bin;
}

void ModeCounter::count(int bin)
{
    const qint32 occurrences = ++m_counts[std::size_t(bin)];
    // A tie keeps the earlier winner: A, B, B, A ends with B at 2.
    if (occurrences > 1 && occurrences > m_bestCount) {
        m_bestCount = occurrences;
        m_bestBin = bin;
    }
}

QString ModeCounter::bestText() const
{
    return m_bestBin < 0 ? QString() : m_texts[std::size_t(m_bestBin)];
}

void ModeCounter::reset()
{
    m_binOfText = QHash<QString, int>();
    std::vector<QString>().swap(m_texts);
    std::vector<qint32>().swap(m_counts);
    std::unordered_map<quint64, int>().swap(m_binOfValue);
    m_lastBits = 0;
    m_lastBin = -1;
    m_bestBin = -1;
    m_bestCount = 0;
    m_finished = false;
}

} // namespace Zv::Plot
