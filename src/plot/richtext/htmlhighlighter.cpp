/*
 * Colours HTML source line by line, in passes that paint over one another: tags and quoted values,
 * then known tag names, then comments. The order decides the result, as a later pass replaces the
 * format of the characters it touches. What is still open at a line's end is left as the block
 * state, which the next line reads to carry on from its first column.
 */
#include "plot/richtext/htmlhighlighter.h"

#include <QBrush>
#include <QColor>

namespace Zv::Plot {

namespace {

// A name here yields an opening and a closing rule. The order does not matter, since the rules
// match whole words.
const char *const tagNames[] = {
        "a",        "abbr",     "acronym",  "address",    "applet",   "area",     "article",
        "aside",    "audio",    "b",        "base",       "basefont", "bdi",      "bdo",
        "bgsound",  "blockquote", "big",    "body",       "blink",    "br",       "button",
        "canvas",   "caption",  "center",   "cite",       "code",     "col",      "colgroup",
        "command",  "comment",  "data",     "datalist",   "dd",       "del",      "details",
        "dfn",      "dialog",   "dir",      "div",        "dl",       "dt",       "em",
        "embed",    "fieldset", "figcaption", "figure",   "font",     "footer",   "form",
        "frame",    "frameset", "h1",       "h2",         "h3",       "h4",       "h5",
        "h6",       "head",     "header",   "hgroup",     "hr",       "html",     "i",
        "iframe",   "img",      "input",    "ins",        "isindex",  "kbd",      "keygen",
        "label",    "legend",   "li",       "link",       "listing",  "main",     "map",
        "marquee",  "mark",     "menu",     "menuitem",   "meta",     "meter",    "multicol",
        "nav",      "nobr",     "noembed",  "noindex",    "noframes", "noscript", "object",
        "ol",       "optgroup", "option",   "output",     "p",        "param",    "picture",
        "plaintext", "pre",     "progress", "q",          "rp",       "rt",       "rtc",
        "ruby",     "s",        "samp",     "script",     "section",  "select",   "small",
        "source",   "spacer",   "span",     "strike",     "strong",   "style",    "sub",
        "summary",  "sup",      "table",    "tbody",      "td",       "template", "textarea",
        "tfoot",    "th",       "thead",    "time",       "title",    "tr",       "track",
        "tt",       "u",        "ul",       "var",        "video",    "wbr",      "xmp"};

// Matching is case-sensitive, so a listed tag name written in capitals gets the look of the tag's
// interior, not that of a name.
QRegExp expression(const QString &pattern)
{
    return QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp);
}

} // namespace

HtmlHighLighter::HtmlHighLighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_tagStart(expression(QStringLiteral("<")))
    , m_tagEnd(expression(QStringLiteral(">")))
    , m_commentStart(expression(QStringLiteral("<!--")))
    , m_commentEnd(expression(QStringLiteral("-->")))
    , m_quote(expression(QStringLiteral("\"")))
{
    m_delimiterFormat.setForeground(QBrush(QColor(QStringLiteral("#32a9dd"))));
    m_tagInteriorFormat.setForeground(QBrush(Qt::blue));
    m_tagInteriorFormat.setFontWeight(75);
    m_commentFormat.setForeground(QBrush(Qt::darkGray));
    m_quotedValueFormat.setForeground(QBrush(Qt::darkGreen));
    m_tagNameFormat.setForeground(QBrush(Qt::darkBlue));
    m_tagNameFormat.setFontWeight(75);

    // DOCTYPE stands with the closing tags because it too has a two-character lead: "<!" is split
    // like "</".
    m_closeTagRules.append(Rule{expression(QStringLiteral("<!\\bDOCTYPE\\b")), m_tagNameFormat});
    for (const char *name : tagNames) {
        const QString tag = QLatin1String(name);
        // The word boundaries keep the rule for b from matching the start of br.
        m_openTagRules.append(Rule{expression(QStringLiteral("<\\b") + tag + QStringLiteral("\\b")),
                                   m_tagNameFormat});
        m_closeTagRules.append(Rule{expression(QStringLiteral("</\\b") + tag
                                               + QStringLiteral("\\b")),
                                    m_tagNameFormat});
    }
}

void HtmlHighLighter::highlightBlock(const QString &text)
{
    const int previous = previousBlockState();
    // Reset first, since the passes set a state only when something stays open. The comment pass
    // runs last and so has the last word: an unclosed "<!--" first counts as an open tag, then as
    // an open comment.
    setCurrentBlockState(StateNone);
    highlightTags(text, previous);
    highlightRules(text, m_openTagRules, false);
    highlightRules(text, m_closeTagRules, true);
    highlightComments(text, previous);
}

void HtmlHighLighter::highlightTags(const QString &text, int previous)
{
    const int length = text.length();
    int start = (previous == StateInTag || previous == StateInQuote) ? 0 : m_tagStart.indexIn(text);
    // Set back after the first piece of a continued tag, so that later tags on the line get their
    // own "<" coloured.
    int carry = previous;
    while (start >= 0) {
        int end = m_tagEnd.indexIn(text, start);
        int tagLength = 0;
        if (end < 0) {
            end = -1;
            setCurrentBlockState(StateInTag);
            // An open tag takes the rest of the line: in "abc <img" the length is 8 and the start
            // 4, which leaves 4 characters.
            tagLength = length - start;
        } else {
            tagLength = end - start + 1;
        }
        if (carry == StateInTag) {
            // The line continues a tag of the line before.
            setFormat(start, tagLength, m_tagInteriorFormat);
            carry = StateNone;
        } else {
            setFormat(start, 1, m_delimiterFormat);
            // This run includes the ">", which gets the delimiter colour below: for "<b>" columns
            // 1 and 2 turn interior, then 2 turns delimiter.
            setFormat(start + 1, tagLength - 1, m_tagInteriorFormat);
        }
        if (end >= 0)
            setFormat(end, 1, m_delimiterFormat);

        int quote = previous == StateInQuote ? 0 : m_quote.indexIn(text, start);
        if (previous == StateInQuote || quote >= 0) {
            // An end of -1 means the tag is open to the line's end, so quotes are followed without
            // a limit.
            while (quote < end || end == -1) {
                const int closing = m_quote.indexIn(text, quote + 1);
                int quoteLength = 0;
                if (closing < 0) {
                    // Replaces StateInTag, so that the next line starts inside the value.
                    setCurrentBlockState(StateInQuote);
                    quoteLength = length - quote;
                } else {
                    quoteLength = closing - quote + 1;
                }
                // A value whose closing quote lies at or beyond the tag's end is not coloured.
                if (end != -1 && closing >= end)
                    break;
                setFormat(quote, quoteLength, m_quotedValueFormat);
                // In <a x="1" y="2"> the quote at 5 closes at 7; the search goes on at 8 and finds
                // 11.
                quote = m_quote.indexIn(text, quote + quoteLength);
                if (quote < 0)
                    break;
            }
        }
        start = m_tagStart.indexIn(text, start + tagLength);
    }
}

void HtmlHighLighter::highlightRules(const QString &text, const QVector<Rule> &rules, bool closing)
{
    for (const Rule &rule : rules) {
        QRegExp pattern = rule.pattern;
        int index = pattern.indexIn(text);
        while (index >= 0) {
            // Belongs to the pattern's latest search, so it is read before the next indexIn.
            const int matched = pattern.matchedLength();
            if (closing) {
                // For "</p" matched at 0, column 1 is the slash and column 2 the name; the "<"
                // keeps its colour from the tag pass.
                setFormat(index + 1, 1, m_delimiterFormat);
                setFormat(index + 2, matched - 2, rule.format);
            } else {
                setFormat(index + 1, matched - 1, rule.format);
            }
            index = pattern.indexIn(text, index + matched);
        }
    }
}

void HtmlHighLighter::highlightComments(const QString &text, int previous)
{
    int start = previous == StateInComment ? 0 : m_commentStart.indexIn(text);
    while (start >= 0) {
        const int end = m_commentEnd.indexIn(text, start);
        int commentLength = 0;
        if (end < 0) {
            setCurrentBlockState(StateInComment);
            commentLength = text.length() - start;
        } else {
            // The 3 takes in the "-->" itself: in "<!--a-->" end is 5 and the length 8.
            commentLength = end - start + 3;
        }
        setFormat(start, commentLength, m_commentFormat);
        start = m_commentStart.indexIn(text, start + commentLength);
    }
}

} // namespace Zv::Plot
