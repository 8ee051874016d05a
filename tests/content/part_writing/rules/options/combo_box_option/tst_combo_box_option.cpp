/*
 * Checks options that pick one entry from a list: the plain choice list, the interval list built
 * on it, and the pitch ranges that combine two lists per voice. Each is built from declaration
 * text, loaded from JSON, then read back or written out again. The recurring rule is that a stored
 * value matching no choice gives the default of that one list, while valid neighbours are still
 * taken. Several tests first move an option off its default so that this fallback becomes visible.
 */
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/note_steps_option.h"
#include "content/part_writing/rules/options/pitch_range_options.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// The marker sits on the third choice, so the default index is 2. The blanks after "Allow" must
// not end up in its label.
const QString unisons = QStringLiteral("1: Allow parallel unisons\n"
                                       "a: Disallow\n"
                                       "b: Allow   \n"
                                       "c: Only if neither voice moves [default]\n"
                                       "d: Only if neither voice moves, and only the inner voices are included\n");

const QString fourRanges =
    QStringLiteral("1: Voices should stay within ranges [default: soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4]");

// Keeps the declared order, so comparing the result also checks the index each choice has.
QStringList keys(const ComboBoxOption &option)
{
    QStringList result;
    for (const auto &choice : option.values)
        result.append(choice.first);
    return result;
}

} // namespace

class tst_ComboBoxOption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void declared_data();
    void declared();
    void fromJson_data();
    void fromJson();
    void withoutChoices();
    void noteSteps_data();
    void noteSteps();
    void pitches();
    void rangeFromJson_data();
    void rangeFromJson();
    void fourRangesFromJson_data();
    void fourRangesFromJson();
};

void tst_ComboBoxOption::declared_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("choiceKeys");
    QTest::addColumn<QStringList>("choiceLabels");
    QTest::addColumn<int>("defaultIndex");

    QTest::newRow("marked default") << unisons << "1" << "Allow parallel unisons" << QStringList{"a", "b", "c", "d"}
                                    << QStringList{"Disallow", "Allow", "Only if neither voice moves",
                                                   "Only if neither voice moves, and only the inner voices are included"}
                                    << 2;
    // Keys may be longer than one letter and the blank after the colon is optional. With no marker
    // the default is index 0.
    QTest::newRow("no marker: first") << "2: Exposed\niii:and the exposed part resolves by step\niv: other\n"
                                      << "2" << "Exposed" << QStringList{"iii", "iv"}
                                      << QStringList{"and the exposed part resolves by step", "other"} << 0;
    // Both choices are marked and the later one counts, giving index 1; the blank line between
    // them adds no choice.
    QTest::newRow("last marker wins") << "3: L\na: A [default]\n\nb: B [default]" << "3" << "L"
                                      << QStringList{"a", "b"} << QStringList{"A", "B"} << 1;
    // An empty list has no valid index, so -1 stands for "nothing selected".
    QTest::newRow("no choices") << "4: Empty\n" << "4" << "Empty" << QStringList{} << QStringList{} << -1;
}

void tst_ComboBoxOption::declared()
{
    QFETCH(QString, text);
    QFETCH(QStringList, choiceLabels);
    QFETCH(int, defaultIndex);
    const ComboBoxOption option(text);
    QTEST(option.key(), "key");
    QTEST(option.label, "label");
    QTEST(keys(option), "choiceKeys");
    QStringList labels;
    for (const auto &choice : option.values)
        labels.append(choice.second);
    QCOMPARE(labels, choiceLabels);
    QCOMPARE(option.defaultIndex, defaultIndex);
    // A new option starts on its default before anything is loaded.
    QCOMPARE(option.currentIndex, defaultIndex);
}

void tst_ComboBoxOption::fromJson_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QString>("valueText");

    QTest::newRow("picked b") << QJsonObject{{"1", "b"}} << "b";
    QTest::newRow("unknown key") << QJsonObject{{"1", "z"}} << "c";
    QTest::newRow("number") << QJsonObject{{"1", 1}} << "c";
    // This kind stores the key of a choice, so the label "Allow" is unknown and the default c
    // results.
    QTest::newRow("label is not a key") << QJsonObject{{"1", "Allow"}} << "c";
    QTest::newRow("missing") << QJsonObject{} << "c";
}

void tst_ComboBoxOption::fromJson()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QString, valueText);
    ComboBoxOption option(unisons);
    // Index 3 is d, neither the default nor a stored value, so a result of c proves that unusable
    // input selects the default and doesn't keep the old choice.
    option.currentIndex = 3;
    option.fromJson(stored);
    QCOMPARE(option.valueText(), valueText);
    QJsonObject written;
    option.toJson(written);
    QCOMPARE(written, QJsonObject({{"1", valueText}}));
    // Moves off the default again, since otherwise the reset would have nothing to change.
    option.currentIndex = 0;
    option.reset();
    QCOMPARE(option.valueText(), QStringLiteral("c"));
}

// With no choices, loading a key must leave the index at -1. Reading the value then gives a fixed
// text in place of an entry, and that text is also what gets written.
void tst_ComboBoxOption::withoutChoices()
{
    ComboBoxOption option(QStringLiteral("4: Empty"));
    option.fromJson(QJsonObject{{"4", "a"}});
    QCOMPARE(option.currentIndex, -1);
    QJsonObject written;
    option.toJson(written);
    QCOMPARE(written, QJsonObject({{"4", "bad access!"}}));
}

void tst_ComboBoxOption::noteSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QString>("selectedKey");
    QTest::addColumn<QString>("written");

    // The key of a choice is the number of steps, one less than the interval's name: 8ve is 7,
    // 10th is 9 and two octaves (a 15th) are 14.
    const QString octave = QStringLiteral("2: Alto - Tenor [default: 8ve]");
    QTest::newRow("default 8ve") << octave << QJsonObject{} << "7" << "8ve";
    QTest::newRow("stored label") << octave << QJsonObject{{"2", "10th"}} << "9" << "10th";
    // Stored text is matched against labels here, not keys. "7" is no label, so the declared 8ve
    // applies, whose key happens to be 7.
    QTest::newRow("key is not a label") << octave << QJsonObject{{"2", "7"}} << "7" << "8ve";
    QTest::newRow("two octaves") << "3: Tenor - Bass [default: 2 8ves]" << QJsonObject{} << "14" << "2 8ves";
    // Neither a default tag nor a known stored label: the first choice, the widest interval, is
    // selected.
    QTest::newRow("no default tag: first") << "3: Tenor - Bass" << QJsonObject{{"3", "fifth"}} << "14" << "2 8ves";
}

void tst_ComboBoxOption::noteSteps()
{
    QFETCH(QString, text);
    QFETCH(QJsonObject, stored);
    QFETCH(QString, written);
    NoteStepsOption option(text);
    // The list runs from 14 steps down to 4, which makes 11 entries.
    QCOMPARE(option.option.values.size(), 11);
    QCOMPARE(option.option.values.last(), (ComboBoxOption::Choice{"4", "5th"}));
    option.fromJson(stored);
    QTEST(option.option.valueText(), "selectedKey");
    QJsonObject out;
    option.toJson(out);
    // The label is written, not the step count, so that loading, which looks up labels, finds it
    // again.
    QCOMPARE(out, QJsonObject({{option.key(), written}}));
}

void tst_ComboBoxOption::pitches()
{
    const PitchRangesOption ranges(fourRanges);
    // A range set holds a range per voice, and a range holds a low and a high end, each with its
    // own choice list. The keys grow along that path: 1, then 1_sop, then 1_sop_low.
    const ComboBoxOption &low = ranges.soprano.low.option;
    QCOMPARE(low.key(), QStringLiteral("1_sop_low"));
    QCOMPARE(low.label, QStringLiteral("Voices should stay within ranges sop low"));
    // The choices reach seven semitones to either side of the default: F3 to G4 around C4 gives 7
    // + 1 + 7 = 15, with C4 at index 7.
    QCOMPARE(low.values.size(), 15);
    QCOMPARE(low.valueText(), QStringLiteral("C4"));
    QCOMPARE(low.defaultIndex, 7);
    QCOMPARE(low.values.first().first, QStringLiteral("F3"));
    QCOMPARE(low.values.last().first, QStringLiteral("G4"));
    // A flat spelling shows the sharp spelling first.
    QCOMPARE(low.values.at(low.indexOfKey(QStringLiteral("Db4"))).second, QStringLiteral("C#4/Db4"));
    QCOMPARE(low.values.at(low.indexOfKey(QStringLiteral("D4"))).second, QStringLiteral("D4"));
    QCOMPARE(ranges.soprano.high.option.valueText(), QStringLiteral("G5"));
    QCOMPARE(ranges.bass.key(), QStringLiteral("1_bas"));
    QCOMPARE(ranges.rangesText(), QStringLiteral("soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4"));

    // Text that isn't a pitch leaves nothing to build the choices around, so the list stays empty
    // and reading it gives the fixed text.
    const PitchesOption noPitch(QStringLiteral("p: P [default: nothing]"));
    QVERIFY(noPitch.option.values.isEmpty());
    QCOMPARE(noPitch.option.valueText(), QStringLiteral("bad access!"));
}

void tst_ComboBoxOption::rangeFromJson_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("range");

    QTest::newRow("both ends among the choices") << "D4-F5" << "D4-F5";
    // Each end is judged alone: C2 lies below F3, the lowest choice, so the low end returns to C4
    // while F5 is kept.
    QTest::newRow("low end outside") << "C2-F5" << "C4-F5";
    // Text without a hyphen counts as the low end; the missing high end takes its default G5.
    QTest::newRow("no hyphen") << "D4" << "D4-G5";
    QTest::newRow("empty") << "" << "C4-G5";
}

void tst_ComboBoxOption::rangeFromJson()
{
    QFETCH(QString, stored);
    PitchRangeOption range(QStringLiteral("1_sop: Range sop [default: C4-G5]"));
    range.fromJson(QJsonObject{{"1_sop", stored}});
    QTEST(range.rangeText(), "range");
    range.reset();
    QCOMPARE(range.rangeText(), QStringLiteral("C4-G5"));
}

void tst_ComboBoxOption::fourRangesFromJson_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("ranges");

    QTest::newRow("all four moved") << QJsonValue("soprano: D4-A5, alto: A3-E5, tenor: D3-A4, bass: F2-E4")
                                    << "soprano: D4-A5, alto: A3-E5, tenor: D3-A4, bass: F2-E4";
    // C1 is 16 semitones below the default E2, beyond the seven on offer, so only the low end of
    // the bass falls back.
    QTest::newRow("one end out of reach")
        << QJsonValue("soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: C1-D4")
        << "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4";
    // A bare range is read as the soprano's, and the other three voices take their defaults.
    QTest::newRow("not a four-voice list goes to the soprano")
        << QJsonValue("D4-A5") << "soprano: D4-A5, alto: G3-D5, tenor: C3-G4, bass: E2-D4";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined)
                             << "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4";
}

void tst_ComboBoxOption::fourRangesFromJson()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QString, ranges);
    PitchRangesOption option(fourRanges);
    // Moves the alto off its default first. Rows that store nothing for the alto must still end at
    // G3-D5, so loading has to reset voices that the text doesn't mention.
    option.alto.setRangeText(QStringLiteral("A3-E5"));
    QJsonObject object;
    if (!stored.isUndefined())
        object.insert(QStringLiteral("1"), stored);
    option.fromJson(object);
    QCOMPARE(option.rangesText(), ranges);
    QJsonObject written;
    option.toJson(written);
    // All four ranges go out as one text under the main key, in the form of the declaration's
    // default tag.
    QCOMPARE(written, QJsonObject({{"1", ranges}}));
}

QTEST_GUILESS_MAIN(tst_ComboBoxOption)
#include "tst_combo_box_option.moc"
