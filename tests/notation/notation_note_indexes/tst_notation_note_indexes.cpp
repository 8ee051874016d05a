/*
 * Checks how a note address of five indexes is turned to text, ordered, written to XML and read
 * back. The two helpers wrap Write and Parse in a courtesy-acc element, so the tests deal only in
 * whole XML snippets and returned messages. Each write row is also parsed back, which ties the two
 * directions together, while the parse rows cover input that Write would not produce.
 */
#include "../notation_xml_text.h"

#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/model/notation_note_indexes.h"

#include <QtTest/QtTest>

namespace {

QString parseAddress(TNotationNoteIndexes &address, const QByteArray &xml)
{
    // Hands back the parser's message; an empty string means the element was read without error.
    return xmlElementRead(xml, QStringLiteral("courtesy-acc"), [&](TNotationXmlReader &reader) {
        return address.Parse(reader, QStringLiteral("courtesy-acc"), QStringLiteral("courtesy-acc"));
    });
}

QByteArray writeAddress(const TNotationNoteIndexes &address)
{
    return xmlElementWritten("<courtesy-acc", [&](TNotationXmlWriter &writer) {
        address.Write(writer, QStringLiteral("courtesy-acc"));
    });
}

} // namespace

// Lets QtTest keep addresses in its data columns. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TNotationNoteIndexes)

class tst_NotationNoteIndexes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toText();
    // QtTest calls a slot ending in _data first, then runs the slot of the same name once for each
    // row.
    void compare_data();
    void compare();
    void write_data();
    void write();
    void parse_data();
    void parse();
};

void tst_NotationNoteIndexes::toText()
{
    // Five different numbers, one negative, show up a swapped index or a lost sign. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE((TNotationNoteIndexes{1, 22, 3, -4, 5}).ToString(), QStringLiteral("[p1 m22 v3 e-4 n5]"));
}

void tst_NotationNoteIndexes::compare_data()
{
    QTest::addColumn<TNotationNoteIndexes>("a");
    QTest::addColumn<TNotationNoteIndexes>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("equal") << TNotationNoteIndexes{1, 2, 3, 4, 5} << TNotationNoteIndexes{1, 2, 3, 4, 5} << 0;
    QTest::newRow("event decides") << TNotationNoteIndexes{0, 1, 0, 0, 0} << TNotationNoteIndexes{0, 1, 0, 1, 0} << -1;
    // The part index 1 against 0 settles it, although the second address has the higher measure
    // and event.
    QTest::newRow("part before measure") << TNotationNoteIndexes{1, 0, 0, 0, 0} << TNotationNoteIndexes{0, 1, 0, 1, 0}
                                         << 1;
    QTest::newRow("note last") << TNotationNoteIndexes{0, 0, 0, 0, 2} << TNotationNoteIndexes{0, 0, 0, 0, 1} << 1;
    QTest::newRow("voice before event") << TNotationNoteIndexes{0, 0, 1, 0, 0} << TNotationNoteIndexes{0, 0, 0, 9, 9}
                                        << 1;
    // Far-apart indexes must not wrap into the opposite order.
    QTest::newRow("extremes") << TNotationNoteIndexes{INT_MAX, 0, 0, 0, 0} << TNotationNoteIndexes{-5, 0, 0, 0, 0} << 1;
    // Subtracting 5 from INT_MIN would overflow an int, so the order cannot come from a plain
    // difference.
    QTest::newRow("extremes reversed") << TNotationNoteIndexes{INT_MIN, 0, 0, 0, 0}
                                       << TNotationNoteIndexes{5, 0, 0, 0, 0} << -1;
}

void tst_NotationNoteIndexes::compare()
{
    QFETCH(TNotationNoteIndexes, a);
    QFETCH(TNotationNoteIndexes, b);
    QFETCH(int, sign);
    const int forward = a.Compare(b);
    const int backward = b.Compare(a);
    // Only the sign counts: a result of 7 becomes 1 - 0 = 1. Swapping the operands must give the
    // opposite sign.
    QCOMPARE((forward > 0) - (forward < 0), sign);
    QCOMPARE((backward > 0) - (backward < 0), -sign);
}

void tst_NotationNoteIndexes::write_data()
{
    QTest::addColumn<TNotationNoteIndexes>("address");
    QTest::addColumn<QByteArray>("xml");
    // Zero indexes are left out of the XML, so an all-zero address is a bare element.
    QTest::newRow("all zero") << TNotationNoteIndexes{} << QByteArray("<courtesy-acc/>");
    QTest::newRow("some") << TNotationNoteIndexes{0, 3, 0, 7, 1} << QByteArray("<courtesy-acc m=\"3\" e=\"7\" n=\"1\"/>");
    QTest::newRow("all") << TNotationNoteIndexes{1, 2, 3, 4, 5}
                         << QByteArray("<courtesy-acc p=\"1\" m=\"2\" v=\"3\" e=\"4\" n=\"5\"/>");
}

void tst_NotationNoteIndexes::write()
{
    QFETCH(TNotationNoteIndexes, address);
    QFETCH(QByteArray, xml);
    QCOMPARE(writeAddress(address), xml);
    // Starts from nines so that an attribute missing from the XML must be reset to zero, not
    // merely left alone.
    TNotationNoteIndexes read{9, 9, 9, 9, 9};
    QCOMPARE(parseAddress(read, xml), QString());
    QCOMPARE(read, address);
}

void tst_NotationNoteIndexes::parse_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::addColumn<TNotationNoteIndexes>("address");
    QTest::newRow("no attributes") << QByteArray("<courtesy-acc/>") << QString() << TNotationNoteIndexes{};
    // Both i and n set the note index, and the later attribute in the text wins: here 4, in the
    // next row 2.
    QTest::newRow("i is the note") << QByteArray("<courtesy-acc n=\"2\" i=\"4\"/>") << QString()
                                   << TNotationNoteIndexes{0, 0, 0, 0, 4};
    QTest::newRow("n after i") << QByteArray("<courtesy-acc i=\"4\" n=\"2\"/>") << QString()
                               << TNotationNoteIndexes{0, 0, 0, 0, 2};
    // Fractions round to the nearest integer, halves away from zero: 1.6 gives 2 and -0.5 gives
    // -1.
    QTest::newRow("rounded, signed") << QByteArray("<courtesy-acc p=\"1.6\" m=\"-2\" v=\"-0.5\"/>") << QString()
                                     << TNotationNoteIndexes{2, -2, -1, 0, 0};
    QTest::newRow("others ignored") << QByteArray("<courtesy-acc x=\"y\" e=\"3\"/>") << QString()
                                    << TNotationNoteIndexes{0, 0, 0, 3, 0};
    QTest::newRow("part") << QByteArray("<courtesy-acc p=\"one\"/>") << "Invalid courtesy-acc partIndex one"
                          << TNotationNoteIndexes{};
    // Attributes are taken in order: p is stored, m fails, and v is never reached, so it stays
    // zero.
    QTest::newRow("measure keeps earlier") << QByteArray("<courtesy-acc p=\"3\" m=\"x\" v=\"2\"/>")
                                           << "Invalid courtesy-acc measureIndex x" << TNotationNoteIndexes{3, 0, 0, 0, 0};
    // An empty value is an error and not a zero; the message then ends in a space.
    QTest::newRow("voice") << QByteArray("<courtesy-acc v=\"\"/>") << "Invalid courtesy-acc voiceIndex "
                           << TNotationNoteIndexes{};
    // This is a valid number but far beyond the range of an int, so it is refused.
    QTest::newRow("event") << QByteArray("<courtesy-acc e=\"1e20\"/>") << "Invalid courtesy-acc eventIndex 1e20"
                           << TNotationNoteIndexes{};
    QTest::newRow("note") << QByteArray("<courtesy-acc i=\"?\"/>") << "Invalid courtesy-acc noteIndex ?"
                          << TNotationNoteIndexes{};
    // The attributes are stored before the child element is met, so the part index survives the
    // error.
    QTest::newRow("child") << QByteArray("<courtesy-acc p=\"1\"><x/></courtesy-acc>")
                           << "Unexpected courtesy-acc sub element name x" << TNotationNoteIndexes{1, 0, 0, 0, 0};
}

void tst_NotationNoteIndexes::parse()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QFETCH(TNotationNoteIndexes, address);
    TNotationNoteIndexes read{7, 7, 7, 7, 7};
    QCOMPARE(parseAddress(read, xml), message);
    QCOMPARE(read, address);
}

QTEST_MAIN(tst_NotationNoteIndexes)
#include "tst_notation_note_indexes.moc"
