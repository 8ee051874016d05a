/*
 * Adjusts HTML fragments by pattern matching, without parsing them, so tags are recognised by
 * their spelling alone. The expressions are function-local statics, compiled on first use and
 * shared by later calls.
 */
#include "core/text/html_helpers.h"

#include <QtCore/QRegularExpression>

namespace {

const QRegularExpression &paragraphOrHeading()
{
    static const QRegularExpression re(QStringLiteral("</p\\s*>|<h\\d"));
    return re;
}

} // namespace

QString addTargetBlankToLinks(const QString &html)
{
    // A start tag may span lines, hence dot-matches-everything.
    static const QRegularExpression anchor(QStringLiteral("<\\s*[aA]\\b.*?>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression target(QStringLiteral("\\s+target\\s*="),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QString targetBlank = QStringLiteral(" target=\"_blank\"");

    QString result = html;
    qsizetype shift = 0;
    for (auto it = anchor.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedView().contains(target))
            continue;
        // Match positions refer to html, not to the growing result, so shift adds what was
        // inserted before: 16 characters for each earlier link changed. The 1 taken off puts the
        // attribute before the closing angle bracket.
        result.insert(match.capturedEnd() - 1 + shift, targetBlank);
        shift += targetBlank.size();
    }
    return result;
}

void ensureHtmlLineBreaks(QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?\\s*>"));
    // One such tag marks the text as HTML already, where line feeds are mere white space and must
    // not become breaks.
    if (text.isEmpty() || text.contains(paragraphOrHeading()) || text.contains(lineBreak))
        return;
    text.replace(u'\n', QStringLiteral("<br/>"));
    text = QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

bool hasHtmlParagraphs(const QString &text)
{
    return text.contains(paragraphOrHeading());
}

QString htmlParagraphText(const QString &html)
{
    // The greedy group runs to the last closing tag on the line, so two paragraphs on one line
    // leave a tag inside the capture and the input comes back whole. The dot stops at line feeds,
    // so a paragraph spanning lines does not match.
    static const QRegularExpression paragraph(QStringLiteral("<p>(.*)</p>"));
    static const QRegularExpression innerTag(QStringLiteral("<[A-Za-z].*>"));
    const QRegularExpressionMatch match = paragraph.match(html);
    if (!match.hasMatch())
        return html;
    const QString inner = match.captured(1);
    return inner.contains(innerTag) ? html : inner;
}

QString plainTextToHtml(const QString &text)
{
    // Escaping comes first; done later, it would turn the inserted break tags into visible text.
    QString html = text.toHtmlEscaped();
    html.remove(u'\r');
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}
