/*
 * Pins down the text form of a video link in both directions, with tables of rows that Qt Test
 * feeds one at a time to the parsing and the formatting check. A last check chains the two
 * functions and expects the starting value back.
 */
#include "topics/drill/web_video_link.h"

#include <QtTest/QTest>

using TWebVideo::Source;

class TstWebVideoLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void formattedTextParsesBack();
};

void TstWebVideoLink::parse_data()
{
    // Each row must stream its values in this column order, and QFETCH finds them by these names
    // and types.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("id");
    QTest::newRow("youtube") << "youtube:abc" << Source::YouTube << "abc";
    // The kind is matched by case: "YouTube" gives Unknown, yet the value "abc" is still returned.
    QTest::newRow("kind with capitals") << "YouTube:abc" << Source::Unknown << "abc";
    QTest::newRow("other kind keeps its value") << "vimeo:123" << Source::Unknown << "123";
    QTest::newRow("no colon") << "youtube" << Source::Unknown << "";
    QTest::newRow("kind and colon alone") << "youtube:" << Source::YouTube << "";
    QTest::newRow("text before the kind") << "see youtube:abc" << Source::YouTube << "abc";
    QTest::newRow("value up to the line break") << "youtube:abc\ndef" << Source::YouTube << "abc";
    // Only the first colon after the kind separates, so the id here is "a:b".
    QTest::newRow("value with a colon") << "youtube:a:b" << Source::YouTube << "a:b";
    QTest::newRow("empty") << "" << Source::Unknown << "";
}

void TstWebVideoLink::parse()
{
    QFETCH(QString, text);
    QFETCH(Source, source);
    QFETCH(QString, id);
    const TWebVideo::Id parsed = parseMediaLink(text);
    QCOMPARE(parsed.source, source);
    QCOMPARE(parsed.id, id);
}

void TstWebVideoLink::format_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("youtube") << Source::YouTube << "dQw4w9WgXcQ" << "youtube:dQw4w9WgXcQ";
    QTest::newRow("youtube without id") << Source::YouTube << "" << "youtube:";
    // An unknown source formats to empty text and its id is lost, so such a value can't survive a
    // round trip.
    QTest::newRow("unknown source") << Source::Unknown << "abc" << "";
}

void TstWebVideoLink::format()
{
    QFETCH(Source, source);
    QFETCH(QString, id);
    QFETCH(QString, text);
    QCOMPARE(formatMediaLink(TWebVideo::Id{source, id}), text);
}

void TstWebVideoLink::formattedTextParsesBack()
{
    // Mixed case, an underscore, a hyphen and a digit must all come back unchanged.
    const TWebVideo::Id id{Source::YouTube, QStringLiteral("x_Y-9")};
    QCOMPARE(parseMediaLink(formatMediaLink(id)), id);
}

QTEST_GUILESS_MAIN(TstWebVideoLink)
#include "tst_web_video_link.moc"
