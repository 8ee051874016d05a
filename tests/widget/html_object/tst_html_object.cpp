/*
 * Checks how object elements in a page's HTML are swapped for numbered placeholders such as
 * [[object0]] and turned into a list of parsed objects. Each data row gives the HTML, the text
 * expected back and the expected objects, flattened to strings so that a whole list can be
 * compared at once. The handler is used twice per row, first on an unrelated page, so leftovers
 * from an earlier call would show up. A separate test covers the attribute splitter alone.
 */
#include "widget/lesson/html_object_handler.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

namespace {

// One object as "type|data|widthxheight|name=value,...".
QString describe(const HtmlObject &object)
{
    QStringList attributes;
    // Names and values are parallel lists: entry i of one belongs to entry i of the other. Type,
    // data and size have their own fields, so an object without extra attributes ends in a bare
    // "|", as in "a||3x4|".
    for (qsizetype i = 0; i < object.names.size(); ++i)
        attributes.append(object.names.at(i) + u'=' + object.values.at(i));
    return QStringLiteral("%1|%2|%3x%4|%5")
        .arg(object.type, object.data)
        .arg(object.width)
        .arg(object.height)
        .arg(attributes.join(u','));
}

} // namespace

// replaceObjects() runs once for each row of its _data slot; the splitter test has no rows and
// runs once.
class THtmlObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void replaceObjects_data();
    void replaceObjects();
    void splitKeepsQuotedBlanks();
};

void THtmlObjectTest::replaceObjects_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("objects");

    // Numbers follow the order in the page, starting at 0, and match positions in the object list.
    // The missing data attribute gives an empty field: "chord_info||1x2|".
    QTest::newRow("two objects, first is 0")
        << QStringLiteral("<p>a<object type=\"notation\" data=\"x.kdml\" width=\"10\" height=\"5\"></object>b"
                          "<object type=\"chord_info\" width=\"1\" height=\"2\"></object></p>")
        << QStringLiteral("<p>a[[object0]]b[[object1]]</p>")
        << QStringList{QStringLiteral("notation|x.kdml|10x5|"), QStringLiteral("chord_info||1x2|")};
    // The tag name must be followed by a space. With a tab there the HTML comes back unchanged,
    // while line breaks further along, as in the next row, do no harm.
    QTest::newRow("a tab after the tag name is no object")
        << QStringLiteral("<object\ttype=\"notation\"\n   width=\"10\"\n height=\"5\" >\n</object>")
        << QStringLiteral("<object\ttype=\"notation\"\n   width=\"10\"\n height=\"5\" >\n</object>") << QStringList();
    QTest::newRow("blank runs simplified")
        << QStringLiteral("<object type=\"notation\"\n   width=\"10\"\n height=\"5\" >\n</object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("notation||10x5|")};
    QTest::newRow("no closing tag ends the search")
        << QStringLiteral("<object type=\"a\" width=\"1\" height=\"1\"><p>rest")
        << QStringLiteral("<object type=\"a\" width=\"1\" height=\"1\"><p>rest") << QStringList();
    QTest::newRow("objects before an unclosed one are kept")
        << QStringLiteral("<object type=\"a\" width=\"1\" height=\"1\"></object><object type=\"b\">")
        << QStringLiteral("[[object0]]<object type=\"b\">") << QStringList{QStringLiteral("a||1x1|")};
    // The removed element takes no number, so the object after it is still 0.
    QTest::newRow("empty attribute text removes the element")
        << QStringLiteral("x<object </object>y<object type=\"a\" width=\"2\" height=\"3\"></object>")
        << QStringLiteral("xy[[object0]]") << QStringList{QStringLiteral("a||2x3|")};
    // Width 17 is replaced for this type alone, and the height stays 17. The next two rows pin
    // both conditions: width 16 stays, and so does 17 on another type.
    QTest::newRow("play blob of width 17 gets 40")
        << QStringLiteral("<object type=\"play_blob\" width=\"17\" height=\"17\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("play_blob||40x17|")};
    QTest::newRow("play blob of width 16 stays")
        << QStringLiteral("<object type=\"play_blob\" width=\"16\" height=\"17\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("play_blob||16x17|")};
    QTest::newRow("other type of width 17 stays")
        << QStringLiteral("<object type=\"notation\" width=\"17\" height=\"17\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("notation||17x17|")};
    // Double quotes are stripped from values, but single quotes remain part of the type.
    QTest::newRow("single quotes are kept")
        << QStringLiteral("<object type='notation' width=\"3\" height=\"4\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("'notation'||3x4|")};
    // The blank inside the quotes does not split the attribute either, so data keeps the whole
    // text x=1 y=2.
    QTest::newRow("value split at the first equals sign")
        << QStringLiteral("<object type=\"a\" data=\"x=1 y=2\" width=\"3\" height=\"4\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a|x=1 y=2|3x4|")};
    // The second width is dropped altogether: it neither overwrites the 3 nor turns up among the
    // extra attributes.
    QTest::newRow("the first of a repeated size wins")
        << QStringLiteral("<object type=\"a\" width=\"3\" width=\"9\" height=\"4\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a||3x4|")};
    // The word flag has no equals sign and leaves no entry. Code that reads the extra attributes
    // must expect the last one written to come first.
    QTest::newRow("extra attributes in reverse order, class dropped")
        << QStringLiteral("<object class=\"c\" type=\"a\" first=\"1\" second=\"2\" flag width=\"3\" height=\"4\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a||3x4|second=2,first=1")};
    QTest::newRow("sizes that are no numbers are 0")
        << QStringLiteral("<object type=\"a\" width=\"wide\" height=\"4\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a||0x4|")};
    // Both numbers fit in a 32-bit int, so the row tests the limit of 10000 and not a failed
    // conversion.
    QTest::newRow("sizes above the largest are cut to it")
        << QStringLiteral("<object type=\"a\" width=\"10001\" height=\"2000000000\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a||10000x10000|")};
    QTest::newRow("the largest size stays")
        << QStringLiteral("<object type=\"a\" width=\"10000\" height=\"9999\"></object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a||10000x9999|")};
    // The name is still split off at the equals sign, but the value keeps its quotes and
    // everything up to the closing tag: "n">text.
    QTest::newRow("content inside the element ends in the last attribute")
        << QStringLiteral("<object type=\"a\" width=\"3\" height=\"4\" name=\"n\">text</object>")
        << QStringLiteral("[[object0]]") << QStringList{QStringLiteral("a||3x4|name=\"n\">text")};
    QTest::newRow("upper-case tag is not an object")
        << QStringLiteral("<OBJECT type=\"a\" width=\"3\" height=\"4\"></OBJECT>")
        << QStringLiteral("<OBJECT type=\"a\" width=\"3\" height=\"4\"></OBJECT>") << QStringList();
}

void THtmlObjectTest::replaceObjects()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QFETCH(QStringList, objects);

    // Declared before the handler that is given its address, so it is destroyed after it.
    QTextEdit edit;
    HtmlObjectHandler handler(&edit);
    // A previous page's objects never carry over.
    handler.replaceObjects(QStringLiteral("<object type=\"old\" width=\"1\" height=\"1\"></object>"));

    // Numbering starts at 0 again on this second call. In rows that expect no objects, the list
    // must have been emptied even though nothing was found.
    QCOMPARE(handler.replaceObjects(html), expected);
    QStringList described;
    for (const HtmlObject &object : handler.objects())
        described.append(describe(object));
    QCOMPARE(described, objects);
}

void THtmlObjectTest::splitKeepsQuotedBlanks()
{
    // Quotes stay in the parts, and leading, trailing or doubled blanks yield no empty ones. The
    // parentheses around the list are needed because QCOMPARE is a macro and would take the commas
    // inside the braces as argument separators.
    QCOMPARE(splitObjectAttributes(QStringLiteral("  a=\"b c\"  d=e \"f g\" ")),
             (QStringList{QStringLiteral("a=\"b c\""), QStringLiteral("d=e"), QStringLiteral("\"f g\"")}));
}

// The QTextEdit in the test needs the QApplication that this macro creates.
QTEST_MAIN(THtmlObjectTest)
#include "tst_html_object.moc"
