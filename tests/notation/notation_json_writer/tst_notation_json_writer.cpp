/*
 * Drives TNotationJsonWriter through sequences of calls and compares the object it builds, taken
 * from RootObject after the top element is closed. Attributes go to the element opened last, and
 * each ElementStart needs a matching ElementEnd, whose flag decides whether an element without
 * children still gets an empty "zzz" list. Values equal to their default are left out, and names
 * the format reserves are refused with a critical message.
 */
#include "notation/io/notation_json_writer.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

class tst_NotationJsonWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tree();
    void childrenLists();
    void defaultsLeftOut();
    void integersStayIntegers();
    void attributeWrittenTwice();
};

void tst_NotationJsonWriter::tree()
{
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    writer.ElementStart(QStringLiteral("voice"));
    writer.Attribute(QStringLiteral("midiplay"), QStringLiteral("C4 D4"));
    writer.ElementStart(QStringLiteral("event"));
    // The last argument is the default: true differs from false, so the attribute is written, as a
    // JSON flag and not as "yes".
    writer.AttributeBool(QStringLiteral("rest"), true, false);
    // Passing true gives the event an empty "zzz" list, while the label written by TextElement has
    // none.
    writer.ElementEnd(true);
    writer.TextElement(QStringLiteral("label"), QStringLiteral("Fine"));
    writer.ElementEnd(true);
    writer.DocumentEnd();

    const QJsonObject expected = QJsonDocument::fromJson(R"({"$": "voice", "midiplay": "C4 D4", "zzz": [
        {"$": "event", "rest": true, "zzz": []},
        {"$": "label", "characters": "Fine"}]})").object();
    // Objects compare by their members, so the order in which the writer added them doesn't
    // matter.
    QCOMPARE(writer.RootObject(), expected);
}

void tst_NotationJsonWriter::childrenLists()
{
    TNotationJsonWriter writer;
    writer.ElementStart(QStringLiteral("notation"));
    writer.ElementStart(QStringLiteral("note"));
    writer.ElementEnd(false);
    writer.EmptyElement(QStringLiteral("clef"));
    // Attributes between EmptyElement and EmptyElementEnd belong to the clef, not to the notation
    // around it.
    writer.Attribute(QStringLiteral("type"), QStringLiteral("Bass"));
    writer.EmptyElementEnd();
    writer.ElementStart(QStringLiteral("script"));
    writer.CData(QStringLiteral("x < y"));
    writer.ElementEnd(false);
    writer.ElementEnd(false);

    const QJsonObject root = writer.RootObject();
    // The root always keeps its children list; childless elements closed without one have none.
    QVERIFY(root.contains(QStringLiteral("zzz")));
    const QJsonArray children = root.value(QStringLiteral("zzz")).toArray();
    QCOMPARE(children.size(), 3);
    QVERIFY(!children.at(0).toObject().contains(QStringLiteral("zzz")));
    QCOMPARE(children.at(1).toObject().value(QStringLiteral("type")).toString(), QStringLiteral("Bass"));
    QVERIFY(!children.at(1).toObject().contains(QStringLiteral("zzz")));
    QCOMPARE(children.at(2).toObject().value(QStringLiteral("CDATA")).toString(), QStringLiteral("x < y"));

    TNotationJsonWriter empty;
    empty.ElementStart(QStringLiteral("notation"));
    empty.ElementEnd(false);
    // A missing member would read as undefined, which differs from an empty array, so this proves
    // the list is there although ElementEnd got false.
    QCOMPARE(empty.RootObject().value(QStringLiteral("zzz")), QJsonValue(QJsonArray()));
}

void tst_NotationJsonWriter::defaultsLeftOut()
{
    TNotationJsonWriter writer;
    writer.ElementStart(QStringLiteral("part"));
    writer.AttributeBool(QStringLiteral("editable"), true, true);
    writer.AttributeInt(QStringLiteral("channel"), 1, 1);
    // With its value at the default the whole child element is left out, not just its text.
    writer.TextElementInt(QStringLiteral("count"), 0, 0);
    // Zero is written here because the default is 100: what counts is the difference from the
    // default, not being zero.
    writer.AttributeInt(QStringLiteral("volume"), 0, 100);
    writer.TextElementInt(QStringLiteral("lines"), 1, 5);
    writer.ElementEnd(true);

    // An integer attribute becomes a JSON number, but an integer text becomes a string, "1".
    const QJsonObject expected = QJsonDocument::fromJson(
        R"({"$": "part", "volume": 0, "zzz": [{"$": "lines", "characters": "1"}]})").object();
    QCOMPARE(writer.RootObject(), expected);
}

void tst_NotationJsonWriter::integersStayIntegers()
{
    TNotationJsonWriter writer;
    writer.ElementStart(QStringLiteral("e"));
    writer.AttributeInt(QStringLiteral("big"), 1234567, 0);
    writer.AttributeInt(QStringLiteral("most"), 2147483647, 0);
    // Written as a subtraction because 2147483648 doesn't fit an int, so negating that literal
    // would not give an int.
    writer.AttributeInt(QStringLiteral("least"), -2147483647 - 1, 0);
    writer.ElementEnd(true);

    // The serialised text is checked, since 1.234567e+06 would parse back to the same number and
    // hide a change of form. Compact output has no space after the colon.
    const QByteArray text = QJsonDocument(writer.RootObject()).toJson(QJsonDocument::Compact);
    QVERIFY2(text.contains("\"big\":1234567"), text);
    QVERIFY2(text.contains("\"most\":2147483647"), text);
    QVERIFY2(text.contains("\"least\":-2147483648"), text);
}

void tst_NotationJsonWriter::attributeWrittenTwice()
{
    TNotationJsonWriter writer;
    writer.ElementStart(QStringLiteral("e"));
    writer.Attribute(QStringLiteral("color"), QStringLiteral("#ff0000"));
    // The expected message must be announced before the call that logs it; the test fails if it
    // doesn't come.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Attribute written twice.*color"));
    // The first value stays. 5 differs from the default 0, so the call isn't dropped as a default
    // before it reaches the duplicate check.
    writer.AttributeInt(QStringLiteral("color"), 5, 0);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Reserved name.*zzz"));
    writer.Attribute(QStringLiteral("zzz"), QStringLiteral("x"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Reserved name.*\\$"));
    writer.AttributeBool(QStringLiteral("$"), true, false);
    writer.ElementEnd(false);

    const QJsonObject root = writer.RootObject();
    QCOMPARE(root.value(QStringLiteral("color")).toString(), QStringLiteral("#ff0000"));
    QCOMPARE(root.value(QStringLiteral("$")).toString(), QStringLiteral("e"));
    // The refused attribute has not replaced the children list with "x".
    QCOMPARE(root.value(QStringLiteral("zzz")), QJsonValue(QJsonArray()));
}

QTEST_APPLESS_MAIN(tst_NotationJsonWriter)
#include "tst_notation_json_writer.moc"
