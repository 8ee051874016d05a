/*
 * Checks the HTML text helpers with fixed strings, comparing whole results so that untouched parts
 * of the input are covered too. Apart from plainTextToHtml(), each test takes its rows from the
 * _data() slot of the same name. Several rows have equal input and output: they mark the cases a
 * helper must leave alone.
 */
#include "core/text/html_helpers.h"

#include <QtTest/QtTest>

class THtmlHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainTextToHtml();
    void ensureHtmlLineBreaks_data();
    void ensureHtmlLineBreaks();
    void addTargetBlankToLinks_data();
    void addTargetBlankToLinks();
    void htmlParagraphText_data();
    void htmlParagraphText();
};

void THtmlHelpersTest::plainTextToHtml()
{
    // The ampersand has to be escaped before the other characters, or "&lt;" would turn into
    // "&amp;lt;". \r\n gives one break, not two.
    QCOMPARE(::plainTextToHtml(QStringLiteral("a < b & \"c\" > d\r\nnext\nlast")),
             QStringLiteral("a &lt; b &amp; &quot;c&quot; &gt; d<br/>next<br/>last"));
}

void THtmlHelpersTest::ensureHtmlLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("paragraphs");

    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("plain lines") << QStringLiteral("one\ntwo")
                                 << QStringLiteral("<p>one<br/>two</p>") << false;
    // A br tag is enough to leave the text unwrapped, although it does not count as a paragraph:
    // the expected flag is false.
    QTest::newRow("br tag") << QStringLiteral("one<br />\ntwo") << QStringLiteral("one<br />\ntwo")
                            << false;
    QTest::newRow("closing p with blank") << QStringLiteral("<p>one\ntwo</p >")
                                          << QStringLiteral("<p>one\ntwo</p >") << true;
    QTest::newRow("heading") << QStringLiteral("<h2>Title</h2>\ntext")
                             << QStringLiteral("<h2>Title</h2>\ntext") << true;
    // The tag checks are case-sensitive.
    QTest::newRow("upper-case P") << QStringLiteral("<P>a</P>") << QStringLiteral("<p><P>a</P></p>")
                                  << false;
}

void THtmlHelpersTest::ensureHtmlLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, paragraphs);
    // Asked before the next call, which changes text in place; afterwards "one\ntwo" would already
    // contain a paragraph.
    QCOMPARE(hasHtmlParagraphs(text), paragraphs);
    ::ensureHtmlLineBreaks(text);
    QCOMPARE(text, result);
}

void THtmlHelpersTest::addTargetBlankToLinks_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("result");

    QTest::newRow("no anchors") << QStringLiteral("<p>text</p>") << QStringLiteral("<p>text</p>");
    QTest::newRow("two anchors")
        << QStringLiteral("<a href=\"x\">X</a> and <A href='y'>Y</A>")
        << QStringLiteral("<a href=\"x\" target=\"_blank\">X</a> and "
                          "<A href='y' target=\"_blank\">Y</A>");
    // Each anchor is judged by itself: the first keeps its own target, found despite the capitals
    // and the blanks around the equals sign, and the second still gets one.
    QTest::newRow("anchor with a target kept")
        << QStringLiteral("<a href=\"x\" TARGET = \"_self\">X</a><a href=\"y\">Y</a>")
        << QStringLiteral("<a href=\"x\" TARGET = \"_self\">X</a>"
                          "<a href=\"y\" target=\"_blank\">Y</a>");
    QTest::newRow("tag across lines") << QStringLiteral("< a\nhref=\"x\">X</a>")
                                      << QStringLiteral("< a\nhref=\"x\" target=\"_blank\">X</a>");
    // The tag name must be exactly "a", not merely begin with it.
    QTest::newRow("abbr is no anchor") << QStringLiteral("<abbr title=\"t\">T</abbr>")
                                       << QStringLiteral("<abbr title=\"t\">T</abbr>");
}

void THtmlHelpersTest::addTargetBlankToLinks()
{
    QFETCH(QString, html);
    QFETCH(QString, result);
    QCOMPARE(::addTargetBlankToLinks(html), result);
}

void THtmlHelpersTest::htmlParagraphText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    // The entity stays escaped, so the result is still HTML and not plain text.
    QTest::newRow("one paragraph") << QStringLiteral("<html><p>Hello &amp; bye</p></html>")
                                   << QStringLiteral("Hello &amp; bye");
    // With a tag or a line feed inside the paragraph, the whole input comes back, including its p
    // tags.
    QTest::newRow("tag inside") << QStringLiteral("<p>Hello <b>bold</b></p>")
                                << QStringLiteral("<p>Hello <b>bold</b></p>");
    QTest::newRow("no paragraph") << QStringLiteral("plain") << QStringLiteral("plain");
    QTest::newRow("paragraph across lines") << QStringLiteral("<p>a\nb</p>")
                                            << QStringLiteral("<p>a\nb</p>");
}

void THtmlHelpersTest::htmlParagraphText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(::htmlParagraphText(html), text);
}

QTEST_APPLESS_MAIN(THtmlHelpersTest)
#include "tst_html_helpers.moc"
