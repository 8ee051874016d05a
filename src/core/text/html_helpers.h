#pragma once

#include <QtCore/QString>

// Fix-ups for the HTML of question and lesson texts.

// Escaped for HTML, carriage returns dropped, line feeds as "<br/>".
QString plainTextToHtml(const QString &text);

// Text written as plain lines (no paragraphs, headings or line-break tags) becomes one
// paragraph with "<br/>" at each line feed, so that its line breaks show.
void ensureHtmlLineBreaks(QString &text);

// The text holds a closing paragraph tag or a heading.
bool hasHtmlParagraphs(const QString &text);

// Links open outside the text viewer: every anchor without a target gets target="_blank".
QString addTargetBlankToLinks(const QString &html);

// The inside of a single paragraph without further tags; otherwise the input unchanged.
QString htmlParagraphText(const QString &html);
