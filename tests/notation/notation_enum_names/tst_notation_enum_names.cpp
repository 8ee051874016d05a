/*
 * Checks the functions that turn notation enum values into names and names back into values.
 * tables() brings the enum types to one form over plain ints, so that names, parse and
 * everyNameReadsBack can pick a table by its key and share their code. Play modes, palette
 * identifiers and Qt alignment have tests of their own, because they work on combined flags or bit
 * numbers instead of a single enum value.
 */
#include "notation/model/notation_enum_names.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// A name function and its parser over plain ints.
struct Table
{
    std::function<QString(int)> name;
    // Returns false when the text is not a name; the tests expect the int to keep its old value
    // then.
    std::function<bool(QStringView, int &)> parse;
};

// Adapts a parser for one enum type to the int signature of Table::parse. E is deduced from the
// function pointer, so a table entry needs no explicit type.
template<class E>
std::function<bool(QStringView, int &)> intParser(bool (*parser)(QStringView, E &))
{
    return [parser](QStringView text, int &value) {
        // The parser writes to a local first, and value is assigned only on success. A failed
        // parse therefore leaves the caller's variable as it was, which parse() relies on.
        E parsed{};
        if (!parser(text, parsed))
            return false;
        value = int(parsed);
        return true;
    };
}

// Builds a new map on each call, so a caller that iterates has to hold the result in a variable.
// The keys are the texts used in the table column of the data functions.
QMap<QString, Table> tables()
{
    return {
        {"clef", {notationClefName, intParser(notationClefParse)}},
        {"bar line", {barLineTypeName, intParser(barLineTypeParse)}},
        {"bar widget type", {barWidgetTypeName, intParser(barWidgetTypeParse)}},
        {"bar widget element", {barWidgetElementName, intParser(barWidgetElementParse)}},
        {"select mode", {selectModeName, intParser(selectModeParse)}},
        {"figured selection", {figuredSelectionTypeName, intParser(figuredSelectionTypeParse)}},
        {"accidental", {accidentalTypeName, intParser(accidentalTypeParse)}},
        {"stem direction", {stemDirectionName, intParser(stemDirectionParse)}},
        {"align", {alignName, intParser(alignParse)}},
        {"vertical align", {vAlignName, intParser(vAlignParse)}},
        {"key signature edit", {keySigEditModeName, intParser(keySigEditModeParse)}},
        {"tuplet position", {tupletPositionName, intParser(tupletPositionParse)}},
        {"text placement", {textPlacementName, intParser(textPlacementParse)}},
        {"justify", {justifyName, intParser(justifyParse)}},
        {"font role", {fontRoleName, fontRoleParse}},
        {"feedback ends", {feedbackEndsName, intParser(feedbackEndsParse)}},
        {"feedback kind", {feedbackKindName, intParser(feedbackKindParse)}},
        {"line style", {lineStyleName, intParser(lineStyleParse)}},
        {"mouse mode", {mouseModeName, intParser(mouseModeParse)}},
    };
}

} // namespace

class tst_NotationEnumNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
    void everyNameReadsBack();
    void parse_data();
    void parse();
    void playMode_data();
    void playMode();
    void qtAlignment();
    void playModeTextOrder();
    void paletteIdentifiers();
};

void tst_NotationEnumNames::names_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    QTest::newRow("percussion clef") << "clef" << 5 << "Percussion";
    QTest::newRow("double thick right") << "bar line" << 3 << "DoubleThickRight";
    QTest::newRow("figured bass label type") << "bar widget type" << 7 << "LabelFiguredBass";
    QTest::newRow("figured bass label element") << "bar widget element" << 7 << "barLabelFiguredBass";
    QTest::newRow("chord element") << "bar widget element" << 1 << "chord";
    QTest::newRow("highlight parts") << "select mode" << 3 << "HighlightParts";
    QTest::newRow("course selected") << "figured selection" << 6 << "CourseSelected";
    QTest::newRow("double sharp") << "accidental" << 5 << "DoubleSharp";
    QTest::newRow("stem up") << "stem direction" << 2 << "Up";
    QTest::newRow("center") << "align" << 1 << "Center";
    QTest::newRow("bottom") << "vertical align" << 2 << "Bottom";
    QTest::newRow("highlight key signature") << "key signature edit" << 2 << "Highlight";
    QTest::newRow("tuplet end") << "tuplet position" << 4 << "End";
    QTest::newRow("below") << "text placement" << 1 << "Below";
    QTest::newRow("multi") << "justify" << 4 << "Multi";
    QTest::newRow("tuplet stem role") << "font role" << 6 << "TupletStem";
    // User fonts are numbered from 100, so USER0 is 100 and USER12 is 100 + 12 = 112.
    QTest::newRow("first user font") << "font role" << 100 << "USER0";
    QTest::newRow("user font 12") << "font role" << 112 << "USER12";
    QTest::newRow("both ends") << "feedback ends" << 3 << "Both";
    QTest::newRow("label colour") << "feedback kind" << 5 << "LabelColor";
    QTest::newRow("dash dot dot") << "line style" << 4 << "DashDotDot";
    QTest::newRow("figured bass editing") << "mouse mode" << 26 << "EditingFiguredBass";
    QTest::newRow("four-part checking") << "mouse mode" << 21 << "FourPartChecking";
    // A value outside the table gives an empty name, not a neighbour's; everyNameReadsBack uses
    // this to find the end of a table.
    QTest::newRow("feedback kind beyond the table") << "feedback kind" << 6 << "";
    QTest::newRow("feedback ends below the table") << "feedback ends" << -1 << "";
    QTest::newRow("line style beyond the table") << "line style" << 5 << "";
}

void tst_NotationEnumNames::names()
{
    QFETCH(QString, table);
    QFETCH(int, value);
    QFETCH(QString, name);
    // QMap::value returns an empty Table for an unknown key, and calling its empty std::function
    // throws, so a table name in the data has to match a key exactly.
    QCOMPARE(tables().value(table).name(value), name);
}

void tst_NotationEnumNames::everyNameReadsBack()
{
    const QMap<QString, Table> all = tables();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        int count = 0;
        // Walks up from 0 to the first value without a name. Values behind a gap are not visited,
        // so the test covers the unbroken run at the start of each table.
        for (int value = 0; !it->name(value).isEmpty(); ++value) {
            int parsed = -1;
            QVERIFY2(it->parse(it->name(value), parsed), qPrintable(it.key()));
            QCOMPARE(parsed, value);
            ++count;
        }
        // Without a minimum count, a table whose value 0 had no name would pass without a single
        // check.
        QVERIFY2(count >= 2, qPrintable(it.key()));
    }
}

void tst_NotationEnumNames::parse_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    // Empty text is accepted as mode 0 for the mouse mode, whereas the accidental table rejects it
    // in the last row.
    QTest::newRow("mouse mode empty") << "mouse mode" << "" << true << 0;
    // Older names are read as well as current ones and must keep giving the same value.
    QTest::newRow("mouse mode older figured name") << "mouse mode" << "FiguredEdit" << true << 14;
    QTest::newRow("mouse mode older jazz name") << "mouse mode" << "JazzChordEdit" << true << 15;
    QTest::newRow("mouse mode letter case") << "mouse mode" << "editingnotes" << false << -1;
    QTest::newRow("select mode older name") << "select mode" << "DisableNotes" << true << 0;
    QTest::newRow("clef letter case") << "clef" << "treble" << false << -1;
    // The trailing space makes this fail: names are compared whole and are not trimmed.
    QTest::newRow("clef padded") << "clef" << "Bass " << false << -1;
    QTest::newRow("user font 3") << "font role" << "USER3" << true << 103;
    QTest::newRow("user font without number") << "font role" << "USER" << false << -1;
    // The text after USER must be plain digits; a signed number would otherwise give 100 - 1 = 99,
    // below the user fonts.
    QTest::newRow("user font with sign") << "font role" << "USER-1" << false << -1;
    QTest::newRow("user font lower case") << "font role" << "user3" << false << -1;
    QTest::newRow("empty accidental") << "accidental" << "" << false << -1;
}

void tst_NotationEnumNames::parse()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // -1 marks "not written". The failing rows expect it back, which proves that a rejected text
    // leaves the output alone.
    int parsed = -1;
    QCOMPARE(tables().value(table).parse(text, parsed), ok);
    QCOMPARE(parsed, value);
}

void tst_NotationEnumNames::playMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("mode");

    // Each word adds its bit: Bar is 4 and Note is 64, so the mode is 68. The doubled space must
    // not count as an empty, unknown word.
    QTest::newRow("bar and note, two spaces") << "Bar  Note" << true << 4 + 64;
    QTest::newRow("all and pitch") << "All Pitch" << true << 1 + 128;
    QTest::newRow("leading and trailing spaces") << " Voice Event " << true << 16 + 32;
    QTest::newRow("empty") << "" << true << 0;
    // Bar alone would be valid, but one unknown word rejects the whole text and no partial mode is
    // written.
    QTest::newRow("unknown word") << "Bar Chord" << false << -1;
    QTest::newRow("letter case") << "bar" << false << -1;
}

void tst_NotationEnumNames::playMode()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, mode);

    int parsed = -1;
    QCOMPARE(playModeParse(text, parsed), ok);
    QCOMPARE(parsed, mode);
    if (ok) {
        // Written back in bit order with single spaces, and read again the same.
        int again = -1;
        // The text may differ from the input in spacing and word order, so the round trip compares
        // the modes and not the strings.
        QVERIFY(playModeParse(playModeText(parsed), again));
        QCOMPARE(again, parsed);
        QVERIFY(!playModeText(parsed).contains(QLatin1String("  ")));
    }
}

void tst_NotationEnumNames::qtAlignment()
{
    QCOMPARE(alignQtFlags(TNotationAlignNS::AlignLeft, Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(alignQtFlags(TNotationAlignNS::AlignCenter, Qt::AlignBottom), Qt::AlignHCenter | Qt::AlignBottom);
    // Without a vertical flag the result holds the horizontal one alone; no default is added.
    QCOMPARE(alignQtFlags(TNotationAlignNS::AlignRight, {}), Qt::Alignment(Qt::AlignRight));
}

void tst_NotationEnumNames::playModeTextOrder()
{
    // The bits are given from high to low, yet the words come out from low to high: 1 is All, 4 is
    // Bar, 64 is Note.
    QCOMPARE(playModeText(64 + 4 + 1), QStringLiteral("All Bar Note"));
    QCOMPARE(playModeText(0), QString());
}

void tst_NotationEnumNames::paletteIdentifiers()
{
    int bit = -1;
    QVERIFY(notePaletteIdentifierParse(u"empty", bit));
    // The parser yields a bit number and not a mask. Number 32 does not fit a 32-bit mask, so code
    // that shifts by it needs a 64-bit type.
    QCOMPARE(bit, 32);
    QVERIFY(notePaletteIdentifierParse(u"note-5", bit));
    QCOMPARE(bit, 13);
    QVERIFY(notePaletteIdentifierParse(u"rest-32", bit));
    QCOMPARE(bit, 30);
    QCOMPARE(notePaletteIdentifierName(22), QStringLiteral("eraser"));
    // Number 31 lies inside the range but has no identifier, which is why the loop below skips
    // empty names instead of stopping at them.
    QCOMPARE(notePaletteIdentifierName(31), QString());
    QVERIFY(!notePaletteIdentifierParse(u"note-64", bit));
    // Every bit that has an identifier reads back to itself.
    for (int b = 0; b <= 32; ++b) {
        const QString name = notePaletteIdentifierName(b);
        if (name.isEmpty())
            continue;
        // Reset on each pass, so that a value left from the previous bit cannot pass for a result.
        int parsed = -1;
        QVERIFY(notePaletteIdentifierParse(name, parsed));
        QCOMPARE(parsed, b);
    }
}

// No application object is created; the functions under test work on plain values and strings and
// need no event loop or widgets.
QTEST_APPLESS_MAIN(tst_NotationEnumNames)
#include "tst_notation_enum_names.moc"
