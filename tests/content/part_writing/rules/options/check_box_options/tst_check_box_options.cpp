/*
 * Checks how option declarations written as text are parsed into keys, labels, defaults and chord
 * patterns, and how their values travel to and from JSON. Slots with a matching _data function run
 * once per row of that data, the others once. The table tests share one declared text and the grid
 * expected from it, and each builds its own option, so a changed value can't leak into another
 * test. The helpers flatten patterns and grids into values that QCOMPARE can compare whole.
 */
#include "content/part_writing/rules/options/check_box_chord_options.h"
#include "content/part_writing/rules/options/check_box_table_option.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Selector text of each group of a pattern, joined with "_", so a test can compare what was
// parsed with the text it came from.
QString patternText(const ChordPattern &pattern)
{
    // A pattern with no groups and one with a single empty group both give an empty string, so
    // this text can't tell them apart.
    QStringList pieces;
    for (const ChordPatternGroup &group : pattern.groups)
        pieces.append(group.text);
    return pieces.join(QLatin1Char('_'));
}

// One text per pattern in order, so a comparison with the result also checks the number of
// patterns and their sequence.
QStringList patternTexts(const QList<ChordPattern> &patterns)
{
    QStringList texts;
    for (const ChordPattern &pattern : patterns)
        texts.append(patternText(pattern));
    return texts;
}

// A table as the rules declare it: tabs and blanks line the cells up.
const QString declaredTable = QStringLiteral("1b: Major Root Position Triads\n"
                                             "Selector,  Chord,   V - I,  Other motion\t\n"
                                             "I_!mix,    I,       off,    on\n"
                                             "\n"
                                             "V,         V,       on,     off  \n");

// The cells run row by row, so row r, column c stands at r * columns + c. The counts are taken as
// given and not checked against the number of cells.
CheckBoxGrid grid(const QStringList &cells, int rows, int columns)
{
    CheckBoxGrid result;
    result.cells = cells;
    result.rows = rows;
    result.columns = columns;
    return result;
}

// The heading row counts as row 0, while the key line and the blank line add no row: 3 rows of 4
// columns, 12 trimmed cells.
const CheckBoxGrid declaredGrid = grid({"Selector", "Chord", "V - I", "Other motion", "I_!mix", "I", "off", "on", "V",
                                        "V", "on", "off"},
                                       3, 4);

} // namespace

// Lets QVariant carry the grid, which a QTest column of this type needs. It has to stand outside
// any namespace and ahead of the first use as a column.
Q_DECLARE_METATYPE(TPartWriting::CheckBoxGrid)

class tst_CheckBoxOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allowChord_data();
    void allowChord();
    void chordsOption();
    void tableDeclared();
    void tableFromJson_data();
    void tableFromJson();
    void tableRoundTrip();
    void raggedDeclaredTableStaysInRange();
    void cellOption_data();
    void cellOption();
};

void tst_CheckBoxOptions::allowChord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QStringList>("patterns");

    // The pattern has brackets of its own, so the tag can't end at the first closing bracket:
    // contains[+] must come out whole.
    QTest::newRow("one pattern with brackets")
        << "16: Augmented chords [chord: contains[+]] [default: on]" << "16" << "Augmented chords" << "on"
        << QStringList{"contains[+]"};
    // The comma splits the tag into two patterns, while the underscore only separates groups
    // within the second one.
    QTest::newRow("pattern list")
        << "13ai: 13a followed by iii or applied base vi [chord: iii, applied_contains[/ vi]] [default: on]" << "13ai"
        << "13a followed by iii or applied base vi" << "on" << QStringList{"iii", "applied_contains[/ vi]"};
    QTest::newRow("blanks after the colon")
        << "1civ:  ii half dim7 mixture [chord: iiø_mix_!applied] [default: off]" << "1civ" << "ii half dim7 mixture"
        << "off" << QStringList{"iiø_mix_!applied"};
    // Without a tag there is still one pattern, with empty text, and not an empty list.
    QTest::newRow("no chord tag") << "3: Plain [default: on]" << "3" << "Plain" << "on" << QStringList{""};
}

void tst_CheckBoxOptions::allowChord()
{
    QFETCH(QString, text);
    QFETCH(QStringList, patterns);
    const CheckBoxAllowChordsOption many(text);
    QTEST(many.key(), "key");
    QTEST(many.option.label, "label");
    QTEST(many.option.defaultValue, "defaultValue");
    QCOMPARE(patternTexts(many.patterns), patterns);

    // The single-pattern kind takes the whole tag as one pattern.
    const CheckBoxAllowChordOption one(text);
    QTEST(one.option.label, "label");
    // Joining the list with a comma and a blank rebuilds the tag text, for example "iii,
    // applied_contains[/ vi]", which the single kind must hold unsplit.
    QCOMPARE(patternText(one.pattern), patterns.join(QStringLiteral(", ")));
}

// The first line declares the main setting and each later line that isn't blank a sub-setting.
// Patterns and sub-settings share their order: pattern 1 belongs to 8b.
void tst_CheckBoxOptions::chordsOption()
{
    CheckBoxChordsOption option(QStringLiteral("8: 7th chords [default: on]\n"
                                               "8a: V7 (All inv.) [chord: V] [default: off]  \n"
                                               "\n"
                                               "8b: 2nd inversion 7th Chords [chord: inversions[43]_!V] [default: on]\n"));
    QCOMPARE(option.key(), QStringLiteral("8"));
    QCOMPARE(option.option.value, QStringLiteral("on"));
    QCOMPARE(option.subOptions.size(), 2);
    QCOMPARE(option.subOptions.at(0).key(), QStringLiteral("8a"));
    QCOMPARE(option.subOptions.at(1).label, QStringLiteral("2nd inversion 7th Chords"));
    QCOMPARE(patternTexts(option.patterns), (QStringList{"V", "inversions[43]_!V"}));

    // Main and sub-settings side by side in one object.
    QJsonObject written;
    option.toJson(written);
    QCOMPARE(written, QJsonObject({{"8", "on"}, {"8a", "off"}, {"8b", "on"}}));

    // 8b is left out of the object and must still read on afterwards, so a partial object is
    // accepted.
    option.fromJson(QJsonObject{{"8", "off"}, {"8a", "on"}});
    QCOMPARE(option.option.value, QStringLiteral("off"));
    QCOMPARE(option.subOptions.at(0).value, QStringLiteral("on"));
    QCOMPARE(option.subOptions.at(1).value, QStringLiteral("on"));
    // Main and sub-setting both differ from their defaults here, so the reset has to reach both
    // levels.
    option.reset();
    QCOMPARE(option.option.value, QStringLiteral("on"));
    QCOMPARE(option.subOptions.at(0).value, QStringLiteral("off"));
}

void tst_CheckBoxOptions::tableDeclared()
{
    const CheckBoxTableOption table(declaredTable);
    QCOMPARE(table.key(), QStringLiteral("1b"));
    QCOMPARE(table.label, QStringLiteral("Major Root Position Triads"));
    QCOMPARE(table.defaultGrid, declaredGrid);
    QCOMPARE(table.grid, declaredGrid);
    // Selectors come from the first column below the heading row, so three rows give two
    // selectors.
    QCOMPARE(patternTexts(table.selectors), (QStringList{"I_!mix", "V"}));

    // Writing joins cells with a comma and one blank and rows with a line break. The padding, the
    // tab and the blank line of the declaration are gone, and no line break ends the text.
    QJsonObject written;
    table.toJson(written);
    QCOMPARE(written.value(QStringLiteral("1b")).toString(),
             QStringLiteral("Selector, Chord, V - I, Other motion\nI_!mix, I, off, on\nV, V, on, off"));
}

void tst_CheckBoxOptions::tableFromJson_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<CheckBoxGrid>("expected");

    // An undefined value stands for an absent key; the test then leaves the key out of the object.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << declaredGrid;
    QTest::newRow("empty text") << QJsonValue("") << declaredGrid;
    QTest::newRow("only empty lines") << QJsonValue("\n\n  \n") << declaredGrid;
    QTest::newRow("not a text") << QJsonValue(3) << declaredGrid;
    // Rows of unequal length would index past the cells: the declared table comes back.
    QTest::newRow("ragged") << QJsonValue("a, b, c\nd\ne, f, g, h") << declaredGrid;
    QTest::newRow("same size, other cells")
        << QJsonValue("S, C, V - I, Other\nI_!mix, I, on, on\nV, V, off, off")
        << grid({"S", "C", "V - I", "Other", "I_!mix", "I", "on", "on", "V", "V", "off", "off"}, 3, 4);
    QTest::newRow("regular 3 x 4 of another shape replaces unchanged")
        << QJsonValue("h1, h2, h3, h4\na, b, on, off\nc, d, off, on")
        << grid({"h1", "h2", "h3", "h4", "a", "b", "on", "off", "c", "d", "off", "on"}, 3, 4);
    // A stored table needn't have the declared size: any grid with equal rows, even 2 x 2, is
    // expected to replace it.
    QTest::newRow("regular 2 x 2") << QJsonValue("x, y\non, off") << grid({"x", "y", "on", "off"}, 2, 2);
}

void tst_CheckBoxOptions::tableFromJson()
{
    QFETCH(QJsonValue, stored);
    QFETCH(CheckBoxGrid, expected);
    CheckBoxTableOption table(declaredTable);
    // Starts from a grid that matches no expected result, so a fallback must actively restore the
    // declared grid; merely leaving the old one in place would fail.
    table.grid = grid({"stale"}, 1, 1);
    QJsonObject object;
    if (!stored.isUndefined())
        object.insert(QStringLiteral("1b"), stored);
    table.fromJson(object);
    QCOMPARE(table.grid, expected);
    // Selectors stay those of the declared table.
    QCOMPARE(table.selectors.size(), 2);
    table.reset();
    QCOMPARE(table.grid, declaredGrid);
}

void tst_CheckBoxOptions::tableRoundTrip()
{
    CheckBoxTableOption table(declaredTable);
    // This has 12 cells like the declared table but as 4 x 3, so the row and column counts must be
    // recovered from the text itself.
    table.grid = grid({"h1", "h2", "h3", "a", "on", "off", "b", "off", "on", "c", "on", "on"}, 4, 3);
    QJsonObject written;
    table.toJson(written);
    CheckBoxTableOption other(declaredTable);
    other.fromJson(written);
    QCOMPARE(other.grid, table.grid);
}

void tst_CheckBoxOptions::raggedDeclaredTableStaysInRange()
{
    // A ragged declared table: the last row sets the column count, the cell list is short.
    CheckBoxTableOption table(QStringLiteral("t: Ragged\nh1, h2\nsel, a, on, off\n"));
    // Two cells in the heading and four in the last row make 6, although 2 rows of 4 columns would
    // need 8.
    QCOMPARE(table.grid.rows, 2);
    QCOMPARE(table.grid.columns, 4);
    QCOMPARE(table.grid.cells.size(), 6);
    QJsonObject written;
    table.toJson(written);
    // Rows are cut from the flat list by the column count: cells 0 to 3 fill the first line, and
    // the second gets just the remaining cells 4 and 5.
    QCOMPARE(written.value(QStringLiteral("t")).toString(), QStringLiteral("h1, h2, sel, a\non, off"));
    // Row 1, column 3 lies within the stated counts but maps to 1 * 4 + 3 = 7, past the 6 cells,
    // so the length of the list must be checked too. Row 1, column 1 maps to 5, the last cell.
    QCOMPARE(table.cellOption(1, 3).key(), QStringLiteral("t[1,3]_bad_index"));
    QCOMPARE(table.cellOption(1, 1).value, QStringLiteral("off"));
    QCOMPARE(table.cellOption(1, 1).key(), QStringLiteral("t[1,1]"));
}

void tst_CheckBoxOptions::cellOption_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Row 1, column 3 is cell 1 * 4 + 3 = 7, the "on" under "Other motion".
    QTest::newRow("on cell") << 1 << 3 << "1b[1,3]" << "on";
    QTest::newRow("off cell") << 2 << 3 << "1b[2,3]" << "off";
    QTest::newRow("row past the grid") << 3 << 2 << "1b[3,2]_bad_index" << "off";
    // As a flat index this would be 1 * 4 + 4 = 8, an existing cell of the next row ("V"), so the
    // column has to be checked by itself.
    QTest::newRow("column past the grid") << 1 << 4 << "1b[1,4]_bad_index" << "off";
    QTest::newRow("negative") << -1 << 0 << "1b[-1,0]_bad_index" << "off";
}

// A bad position still yields an option: it reads off, carries the table's label, and shows the
// requested row and column in its key.
void tst_CheckBoxOptions::cellOption()
{
    QFETCH(int, row);
    QFETCH(int, column);
    const CheckBoxTableOption table(declaredTable);
    const CheckBoxOption cell = table.cellOption(row, column);
    QTEST(cell.key(), "key");
    QTEST(cell.value, "value");
    QCOMPARE(cell.label, table.label);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_CheckBoxOptions)
#include "tst_check_box_options.moc"
