#include "plot/markers/sharedtextmeasures.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>

#include <vector>

namespace Zv::Plot {

namespace {

// The measures of all items' texts. A measure is kept per font,
// resolution, flags and text, for as long as the fonts stay few and the texts within a bound;
// past either the store starts over. Fonts are told apart by QFont's own comparison, which
// weighs every attribute of the font (its description string leaves some out). The store is
// made once and never destroyed: the fonts in it must not outlive the application.
class SharedTextMeasures
{
public:
    QRect rect(const QFont &font, const QFontMetrics &metrics, int dpiX, int dpiY, int flags,
               const QString &text)
    {
        const Key key{fontIndex(font), dpiX, dpiY, flags, text};
        const auto found = m_rects.constFind(key);
        if (found != m_rects.constEnd())
            return *found;
        if (m_rects.size() >= maxTexts)
            m_rects.clear();
        const QRect rect = metrics.boundingRect(0, 0, 0, 0, flags, text);
        m_rects.insert(key, rect);
        return rect;
    }

private:
    static constexpr int maxFonts = 16;
    static constexpr int maxTexts = 4096;

    struct Key
    {
        int font;
        int dpiX;
        int dpiY;
        int flags;
        QString text;
        bool operator==(const Key &other) const
        {
            return font == other.font && dpiX == other.dpiX && dpiY == other.dpiY
                    && flags == other.flags && text == other.text;
        }
    };
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(key.text, seed) ^ uint(key.font * 0x9E3779B1u) ^ uint(key.flags)
                ^ (uint(key.dpiX) << 8) ^ (uint(key.dpiY) << 20);
    }

    int fontIndex(const QFont &font)
    {
        // The font asked for last first: an item's measures come in runs of one font.
        if (m_last < int(m_fonts.size()) && m_fonts[std::size_t(m_last)] == font)
            return m_last;
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i] == font) {
                m_last = int(i);
                return m_last;
            }
        }
        if (int(m_fonts.size()) >= maxFonts) {
            m_fonts.clear();
            m_rects.clear();
        }
        m_fonts.push_back(font);
        m_last = int(m_fonts.size()) - 1;
        return m_last;
    }

    std::vector<QFont> m_fonts;
    int m_last = 0;
    QHash<Key, QRect> m_rects;
};

} // namespace

QRect sharedTextRect(const QFont &font, const QFontMetrics &metrics, int dpiX, int dpiY, int flags,
                     const QString &text)
{
    static SharedTextMeasures &measures = *new SharedTextMeasures;
    return measures.rect(font, metrics, dpiX, dpiY, flags, text);
}

} // namespace Zv::Plot
