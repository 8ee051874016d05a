/*
 * Feeds small JSON documents to TNotationJsonReader and checks that they can be pulled element by
 * element, as with an XML stream. In this form "$" holds an element's name, "zzz" its list of
 * children, "characters" and "CDATA" its text, and the other members are its attributes. The
 * reader keeps a position that the calls share and move, so their order matters. Each test enters
 * the top element with TopElementRead, then steps with NextStartElement, which returns true on
 * entering a child and false on reaching an end; either way it sets the name of the element
 * concerned.
 */
#include "notation/io/notation_json_reader.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

namespace {

// Text that doesn't parse gives an empty object here, so a typo in a test's JSON shows up as a top
// element with the name ''.
QJsonObject parsed(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Gathers the attributes of the element the reader is at. The map sorts by name, so comparing its
// result says nothing about the reader's own order; attributeOrder checks that by index.
QMap<QString, QString> attributes(INotationReader &reader)
{
    QMap<QString, QString> map;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        map.insert(name, value);
    }
    return map;
}

} // namespace

// QtTest runs each slot as a test of its own, and attributeValues once per row of
// attributeValues_data. The tests share no state, as each builds its own readers.
class tst_NotationJsonReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attributeValues_data();
    void attributeValues();
    void attributeOrder();
    void attributesOfNestedElements();
    void topElement();
    void childrenAndSkipping();
    void elementEnd();
    void childlessElementEnds();
    void texts();
};

// The first column is raw JSON spliced into a document, so a string row brings its own quotes. The
// second is the text the reader must give for it.
void tst_NotationJsonReader::attributeValues_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("value");

    QTest::newRow("string") << QByteArray("\"#00ff00\"") << "#00ff00";
    QTest::newRow("true") << QByteArray("true") << "yes";
    QTest::newRow("false") << QByteArray("false") << "no";
    QTest::newRow("small integer") << QByteArray("100000") << "100000";
    // Qt's default number format keeps six significant digits and would turn this into 1e+06, and
    // the next row into 1.23457e+06; 100000 above still fits.
    QTest::newRow("million") << QByteArray("1000000") << "1000000";
    QTest::newRow("seven digits") << QByteArray("1234567") << "1234567";
    QTest::newRow("negative integer") << QByteArray("-2147483648") << "-2147483648";
    QTest::newRow("integral double") << QByteArray("3.0") << "3";
    QTest::newRow("fraction") << QByteArray("2.5") << "2.5";
    QTest::newRow("long fraction") << QByteArray("1234567.25") << "1234567.25";
    // Types with no attribute text yield a message in place of the value, which names the
    // attribute.
    QTest::newRow("null") << QByteArray("null") << "Unexpected JSON type for attribute x";
    QTest::newRow("array") << QByteArray("[1]") << "Unexpected JSON type for attribute x";
    QTest::newRow("object") << QByteArray("{}") << "Unexpected JSON type for attribute x";
}

void tst_NotationJsonReader::attributeValues()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, value);

    TNotationJsonReader reader(QJsonDocument::fromJson("{\"$\": \"e\", \"x\": " + json + "}").object());
    // An empty string means success. The call also makes "e" the current element, whose attributes
    // can then be read.
    QCOMPARE(reader.TopElementRead(QStringLiteral("e")), QString());
    // value() gives an empty string for a missing name. No row expects one, so a dropped attribute
    // fails too.
    QCOMPARE(attributes(reader).value(QStringLiteral("x")), value);
}

void tst_NotationJsonReader::attributeOrder()
{
    // QJsonObject keeps its members sorted by key, so the order in this text is lost: $, CDATA,
    // alpha, characters, mid, zeta, zzz. Taking out the four reserved names leaves three
    // attributes, and index 1 must step over "characters" to reach "mid".
    TNotationJsonReader reader(parsed(R"({"zzz": [], "$": "notation", "zeta": 1, "alpha": "a", "CDATA": "c",
                                          "characters": "t", "mid": true})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("notation")), QString());
    QCOMPARE(reader.AttributeCount(), 3);
    QStringList names;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        names.append(name);
    }
    QCOMPARE(names, (QStringList{"alpha", "mid", "zeta"}));
}

void tst_NotationJsonReader::attributesOfNestedElements()
{
    // Reserved members sit among the attributes and after the children; each element's
    // values stay with their names, and each end reports its own element.
    TNotationJsonReader reader(parsed(R"({"$": "notation", "a": 1, "zz": "last", "zzz": [
        {"$": "part", "CDATA": "x", "b": "two", "characters": "t", "c": false,
         "zzz": [{"$": "measure", "d": 3.5}]}], "zzzz": 7})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("notation")), QString());
    // "zzzz" sorts behind "zzz", so the third attribute comes after the children list and is found
    // only if the index steps over that list.
    const QMap<QString, QString> top{{"a", "1"}, {"zz", "last"}, {"zzzz", "7"}};
    QCOMPARE(attributes(reader), top);
    QString name;
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("part"));
    // Sorted, the part starts with $ and CDATA, so its attribute 0 is the third member.
    const QMap<QString, QString> part{{"b", "two"}, {"c", "no"}};
    QCOMPARE(attributes(reader), part);
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("measure"));
    QCOMPARE(attributes(reader), (QMap<QString, QString>{{"d", "3.5"}}));
    // This takes the end of the measure, so the next two calls report the ends of the part and of
    // the notation.
    QCOMPARE(reader.ElementEndRead(name), QString());
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("part"));
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("notation"));
}

void tst_NotationJsonReader::topElement()
{
    TNotationJsonReader reader(parsed(R"({"$": "score-partwise"})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("notation")),
             QStringLiteral("Top element is not notation, but 'score-partwise'"));
    // Without a "$" member the name counts as empty, and the mismatch is reported like any other.
    TNotationJsonReader unnamed(QJsonObject{});
    QCOMPARE(unnamed.TopElementRead(QStringLiteral("notation")), QStringLiteral("Top element is not notation, but ''"));
}

void tst_NotationJsonReader::childrenAndSkipping()
{
    TNotationJsonReader reader(parsed(R"({"$": "notation", "zzz": [
        {"$": "part", "zzz": [{"$": "measure"}, {"$": "measure"}]},
        {"$": "unknown", "zzz": [{"$": "deep", "zzz": [{"$": "deeper"}]}]},
        "not an element",
        {"$": "bars", "zzz": []},
        {"$": "after"}]})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("notation")), QString());
    QString name;
    QStringList seen;
    // The loop ends when the notation itself ends, which leaves its name in the variable for the
    // check below.
    while (reader.NextStartElement(name)) {
        seen.append(name);
        if (name == QLatin1String("part")) {
            // Children are read in order and the end of the part is reported once.
            QString child;
            QVERIFY(reader.NextStartElement(child));
            QCOMPARE(child, QStringLiteral("measure"));
            QCOMPARE(reader.ElementEndRead(child), QString());
            QVERIFY(reader.NextStartElement(child));
            QCOMPARE(reader.ElementEndRead(child), QString());
            // The false result uses up the part's end, so the outer loop goes on with the next
            // sibling.
            QVERIFY(!reader.NextStartElement(child));
            QCOMPARE(child, QStringLiteral("part"));
        } else if (name == QLatin1String("bars")) {
            // An empty children list ends like an element without children.
            QCOMPARE(reader.ElementEndRead(name), QString());
        } else {
            // Skipping passes over the whole subtree: "deep" and "deeper" must not turn up in the
            // list of seen names.
            reader.SkipElement();
        }
    }
    // The plain string in the list is reported as an element with an empty name, so five list
    // items give five names.
    QCOMPARE(seen, (QStringList{"part", "unknown", "", "bars", "after"}));
    QCOMPARE(name, QStringLiteral("notation"));
    // After the top element has ended, further calls go on returning false.
    QVERIFY(!reader.NextStartElement(name));
}

void tst_NotationJsonReader::elementEnd()
{
    TNotationJsonReader reader(parsed(R"({"$": "a", "zzz": [{"$": "note", "zzz": [{"$": "accidental"}]}]})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("a")), QString());
    QString name;
    QVERIFY(reader.NextStartElement(name));
    // ElementEndRead expects the end of the note but meets a child; the error names both parent
    // and child.
    QCOMPARE(reader.ElementEndRead(name), QStringLiteral("Unexpected note sub element name accidental"));
}

void tst_NotationJsonReader::childlessElementEnds()
{
    // An element without a children member has no children, as an empty XML element: the
    // loop over its children ends at once and its parent's next child stays the parent's.
    TNotationJsonReader reader(parsed(R"({"$": "notation", "zzz": [
        {"$": "rows"}, {"$": "bars", "zzz": [{"$": "bar"}]}, {"$": "last"}]})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("notation")), QString());
    QString name;
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("rows"));
    // This false is the end of "rows", not of the notation, so the next call can still return
    // "bars".
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("rows"));
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("bars"));
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("bar"));
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("bar"));
    // Two ends in a row: first the bar's, which has no list, then that of the "bars" around it.
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("bars"));
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("last"));
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("last"));
    QVERIFY(!reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("notation"));
    QVERIFY(!reader.NextStartElement(name));
}

void tst_NotationJsonReader::texts()
{
    TNotationJsonReader reader(parsed(R"({"$": "a", "zzz": [
        {"$": "text", "characters": "plain"},
        {"$": "script", "CDATA": "one <two>", "zzz": []},
        {"$": "odd", "characters": 5, "CDATA": null},
        {"$": "last"}]})"));
    QCOMPARE(reader.TopElementRead(QStringLiteral("a")), QString());
    QString name;
    QVERIFY(reader.NextStartElement(name));
    // Reading the text also finishes the element, as the next call must enter "script" without an
    // end in between. CDataRead does the same, even where an empty children list is present.
    QCOMPARE(reader.ElementText(), QStringLiteral("plain"));
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(reader.CDataRead(), QStringLiteral("one <two>"));
    QVERIFY(reader.NextStartElement(name));
    // A number or null in place of a string reads as empty text. Both reads are made at the same
    // element, and the second must not swallow the sibling "last".
    QCOMPARE(reader.ElementText(), QString());
    QCOMPARE(reader.CDataRead(), QString());
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("last"));
    QVERIFY(!reader.NextStartElement(name));
}

// No application object is created; the reader is tested on in-memory data alone.
QTEST_APPLESS_MAIN(tst_NotationJsonReader)
#include "tst_notation_json_reader.moc"
