#pragma once

#include <QRegExp>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

namespace Zv::Plot {

// Colours HTML source text: tag delimiters, tag interiors, known tag names, quoted attribute
// values and comments, also where they continue over several lines. It changes only how the
// text looks, never the text. GUI thread only.
class HtmlHighLighter : public QSyntaxHighlighter
{
public:
    // Block states at the end of a line.
    enum State { StateNone = 0, StateInTag = 1, StateInComment = 2, StateInQuote = 3 };

    explicit HtmlHighLighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Rule
    {
        QRegExp pattern;
        QTextCharFormat format;
    };

    void highlightTags(const QString &text, int previous);
    void highlightRules(const QString &text, const QVector<Rule> &rules, bool closing);
    void highlightComments(const QString &text, int previous);

    QVector<Rule> m_openTagRules;
    QVector<Rule> m_closeTagRules;
    QRegExp m_tagStart;
    QRegExp m_tagEnd;
    QTextCharFormat m_delimiterFormat;
    QTextCharFormat m_tagInteriorFormat;
    QRegExp m_commentStart;
    QRegExp m_commentEnd;
    QTextCharFormat m_commentFormat;
    QRegExp m_quote;
    QTextCharFormat m_quotedValueFormat;
    QTextCharFormat m_tagNameFormat;
};

} // namespace Zv::Plot
