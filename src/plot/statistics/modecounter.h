#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace Zv::Plot {

// Counts values by the text they are shown as and keeps the most frequent one: the text that
// first reached the highest count. A text seen only once is never the most frequent.
//
// Formatting is the expensive part of counting millions of values, so addValue() remembers the
// bin of each distinct double it has formatted (the memory is bounded; past its limit it starts
// afresh) and formats a value only on its first appearance.
// Threading: a plain value, used by one thread at a time.
class ModeCounter
{
public:
    // Adds one occurrence of text.
    void add(const QString &text);

    // Adds one occurrence of value, shown as format(value). NaN values are not counted.
    template<typename Format>
    void addValue(double value, Format &&format)
    {
        if (value != value)
            return;
        const quint64 bits = bitsOf(value);
        if (m_lastBin >= 0 && bits == m_lastBits) {
            count(m_lastBin);
            return;
        }
        m_lastBits = bits;
        const auto cached = m_binOfValue.find(bits);
        if (cached != m_binOfValue.end()) {
            m_lastBin = cached->second;
            count(m_lastBin);
            return;
        }
        const int bin = binOf(format(value));
        m_lastBin = bin;
        if (m_binOfValue.size() >= MaxRememberedValues)
            m_binOfValue.clear();
        m_binOfValue.emplace(bits, bin);
        count(bin);
    }

    QString bestText() const;
    // 0 while no text occurred twice.
    qint32 bestCount() const { return m_bestCount; }

    bool isFinished() const { return m_finished; }
    void setFinished() { m_finished = true; }

    // Forgets every count and frees the memory.
    void reset();

private:
    static constexpr std::size_t MaxRememberedValues = 1u << 16;

    // Remembered by bit pattern, so that 0 and -0 keep texts of their own.
    static quint64 bitsOf(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    int binOf(const QString &text);
    void count(int bin);

    QHash<QString, int> m_binOfText;
    std::vector<QString> m_texts;
    std::vector<qint32> m_counts;
    std::unordered_map<quint64, int> m_binOfValue;
    // The bin of the value added last: runs of one value skip the lookup.
    quint64 m_lastBits = 0;
    int m_lastBin = -1;
    int m_bestBin = -1;
    qint32 m_bestCount = 0;
    bool m_finished = false;
};

} // namespace Zv::Plot
