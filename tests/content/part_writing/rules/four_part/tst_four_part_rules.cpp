/*
 * Checks the four-part rule classes as plain objects, with no score: their identity, option keys,
 * defaults, stored settings, texts and translation. Every data row carries a pointer to a factory
 * function, and the test builds a fresh rule from it, so no rule object is shared between rows or
 * tests. Settings are compared in their JSON form: options write into a JSON object through
 * toJson, read one through fromJson and go back through reset. The helpers in the unnamed
 * namespace find an option by key, name its class and collect what a whole rule writes.
 */
#include "content/part_writing/rules/four_part/r_4p01_01.h"
#include "content/part_writing/rules/four_part/r_4p01_02.h"
#include "content/part_writing/rules/four_part/r_4p02.h"
#include "content/part_writing/rules/four_part/r_4p03_01.h"
#include "content/part_writing/rules/four_part/r_4p03_02.h"
#include "content/part_writing/rules/four_part/r_4p03_03.h"
#include "content/part_writing/rules/four_part/r_4p04_01.h"
#include "content/part_writing/rules/four_part/r_4p04_02.h"
#include "content/part_writing/rules/four_part/r_4p04_04.h"
#include "content/part_writing/rules/four_part/r_4p05_01.h"
#include "content/part_writing/rules/four_part/r_4p05_02.h"
#include "content/part_writing/rules/four_part/r_4p05_03.h"
#include "content/part_writing/rules/four_part/r_4p05_04.h"
#include "content/part_writing/rules/four_part/r_4p05_05.h"
#include "content/part_writing/rules/four_part/r_4p06_01.h"
#include "content/part_writing/rules/four_part/r_4p10_01.h"
#include "content/part_writing/rules/four_part/r_4p12_01.h"
#include "content/part_writing/rules/four_part/r_4p13_01.h"
#include "content/part_writing/rules/four_part/r_4p14_01.h"
#include "content/part_writing/rules/four_part/r_4p15_01.h"
#include "content/part_writing/rules/four_part/r_4p16_01.h"
#include "content/part_writing/rules/four_part/r_4p17_02.h"
#include "content/part_writing/rules/four_part/r_4p17_03.h"
#include "content/part_writing/rules/four_part/r_4p18_01.h"
#include "content/part_writing/rules/four_part/r_4p19_01.h"
#include "content/part_writing/rules/four_part/r_4p20_01.h"
#include "content/part_writing/rules/four_part/r_4p21_01.h"
#include "content/part_writing/rules/four_part/r_4p22_01.h"
#include "content/part_writing/rules/four_part/r_4p23_01.h"
#include "content/part_writing/rules/four_part/r_4p23_02.h"
#include "content/part_writing/rules/four_part/r_4p23_03.h"
#include "content/part_writing/rules/four_part/r_4p23_04.h"
#include "content/part_writing/rules/four_part/r_4p40_04.h"
#include "content/part_writing/rules/four_part/r_4p40_06.h"
#include "content/part_writing/rules/four_part/r_4p40_08.h"

#include "stub_translator.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

#include <memory>

using namespace TPartWriting;

namespace {

using RuleFactory = RuleBase *(*)();
using TextOf = QString (*)(const RuleBase &);

// A constructor has no address, so this wraps each one in a function of the same signature. The
// address of makeRule<R_4P02>, for example, is a RuleFactory and fits in a test data column.
template<class Rule>
RuleBase *makeRule()
{
    // The caller owns the new rule; the tests put it into a unique_ptr at once.
    return new Rule;
}

// The kind of an option, by its class name.
QString kindOf(const OptionInterface *option)
{
    // The first cast that succeeds decides the name, and dynamic_cast also succeeds for a class
    // derived from the one asked for. When an option class derives from another one in this chain,
    // it must therefore be asked for before its base, or it would be reported under the base's
    // name.
    if (dynamic_cast<const CheckBoxOption *>(option))
        return QStringLiteral("CheckBoxOption");
    if (dynamic_cast<const CheckBoxAllowChordOption *>(option))
        return QStringLiteral("CheckBoxAllowChordOption");
    if (dynamic_cast<const CheckBoxAllowChordsOption *>(option))
        return QStringLiteral("CheckBoxAllowChordsOption");
    if (dynamic_cast<const CheckBoxChordsOption *>(option))
        return QStringLiteral("CheckBoxChordsOption");
    if (dynamic_cast<const CheckBoxTableOption *>(option))
        return QStringLiteral("CheckBoxTableOption");
    if (dynamic_cast<const NoteStepsOption *>(option))
        return QStringLiteral("NoteStepsOption");
    if (dynamic_cast<const PitchRangesOption *>(option))
        return QStringLiteral("PitchRangesOption");
    if (dynamic_cast<const ComboBoxOption *>(option))
        return QStringLiteral("ComboBoxOption");
    if (dynamic_cast<const ComboOption *>(option))
        return QStringLiteral("ComboOption");
    // Reached for a class not listed above and also for a null pointer, since dynamic_cast of null
    // gives null. A new option class then shows up as a mismatch of names in the test output.
    return QStringLiteral("unknown");
}

// Searches in list order, so the first option wins if two share a key. Only an option's own key is
// matched: "8d" of 4P04.02 is an entry written by option "8" and would not be found here.
const OptionInterface *optionByKey(const RuleBase &rule, const QString &key)
{
    for (const OptionInterface *option : rule.options)
        if (option->key() == key)
            return option;
    // A key that no option has is left to the caller to report; optionDefaults checks for null
    // before it uses the pointer.
    return nullptr;
}

// What the rule's options write into its member of the rule-settings document.
QJsonObject written(const RuleBase &rule)
{
    // All options write into the same object. An option at a default that it does not store leaves
    // no entry, so two results can differ in their keys as well as in their values.
    QJsonObject object;
    for (const OptionInterface *option : rule.options)
        option->toJson(object);
    return object;
}

} // namespace

// Makes the function pointer types known to the meta-type system, which addColumn and QFETCH use
// to store and fetch them. The macro specialises a Qt template and so has to stand outside any
// namespace; the aliases from the unnamed namespace are still visible here.
Q_DECLARE_METATYPE(RuleFactory)
Q_DECLARE_METATYPE(TextOf)

class TestFourPartRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs a test with its rows by name: identity()
    // runs once for each row of identity_data(). Renaming one without the other breaks the pair,
    // and QFETCH then finds no data.
    void identity_data();
    void identity();
    void optionKeys_data();
    void optionKeys();
    void optionDefaults_data();
    void optionDefaults();
    void storedValuesAndReset_data();
    void storedValuesAndReset();
    void texts_data();
    void texts();
    void textsTranslatedInTheRulesContext();
};

void TestFourPartRules::identity_data()
{
    // The values of a row are matched to the columns by position, and their types must be the
    // column types. String literals are accepted for QString columns.
    QTest::addColumn<RuleFactory>("factory");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<RuleBase::Type>("type");
    QTest::addColumn<int>("resultAdapter");

    using T = RuleBase::Type;
    QTest::newRow("4P01.02") << &makeRule<R_4P01_02> << "4P01.02" << "Incorrect Inversion"
                             << "Check that the correct pitch is in the bass" << T::Spelling << 2;
    QTest::newRow("4P03.03") << &makeRule<R_4P03_03> << "4P03.03" << "Spacing"
                             << "Do not allow tritones between outer voices (soprano and bass)" << T::Spelling << 3;
    QTest::newRow("4P14.01") << &makeRule<R_4P14_01> << "4P14.01" << "Voice Crossing"
                             << "Voice crossings are not allowed" << T::Spelling << 1;
    QTest::newRow("4P02") << &makeRule<R_4P02> << "4P02" << "Range"
                          << "Check the notes in each voice are within the normal singing range" << T::Spelling << 1;
    QTest::newRow("4P04.01") << &makeRule<R_4P04_01> << "4P04.01" << "Doubling - Root"
                             << "Check doubling of the chordal root" << T::Doubling << 3;
    QTest::newRow("4P05.05") << &makeRule<R_4P05_05> << "4P05.05" << "Doubling - Neapolitan (bII) and Aug6"
                             << "Check Aug6 and bII chords for doublings" << T::Doubling << 1;
    QTest::newRow("4P05.01") << &makeRule<R_4P05_01> << "4P05.01" << "Omitting Pitches - Root, 3rd, 7th"
                             << "Check if chordal root, third or seventh are omitted" << T::Omissions << 1;
    QTest::newRow("4P05.02") << &makeRule<R_4P05_02> << "4P05.02" << "Omitting Pitches - 5th"
                             << "Check if chordal root, third or seventh are omitted" << T::Omissions << 2;
    QTest::newRow("4P05.04") << &makeRule<R_4P05_04> << "4P05.04" << "Omitting pitches - Neapolitan (bII) and Aug6"
                             << "Check Aug6 and bII chords for omissions" << T::Omissions << 1;
    QTest::newRow("4P15.01") << &makeRule<R_4P15_01> << "4P15.01" << "Voice Overlap"
                             << "Voice overlaps are not allowed" << T::Preparation << 1;
    QTest::newRow("4P17.03") << &makeRule<R_4P17_03> << "4P17.03" << "Preparing Cadential 64s"
                             << "The tonic of the key must be prepared by:" << T::Preparation << 2;
    QTest::newRow("4P10.01") << &makeRule<R_4P10_01> << "4P10.01" << "Parallel 5ths"
                             << "Parallel 5ths are forbidden except in certain situations" << T::Resolution << 1;
    // The %1 is expected as it stands: the description is compared as a template, before anything
    // is filled in.
    QTest::newRow("4P22.01") << &makeRule<R_4P22_01> << "4P22.01" << "Cadential 64 resolutions"
                             << "Resolve cadential 64 as 64-53, 864-753 %1" << T::Resolution << 1;
    QTest::newRow("4P40.08") << &makeRule<R_4P40_08> << "4P40.08" << "> 8ve"
                             << "Leaps greater than an octave are not allowed" << T::Resolution << 1;
}

void TestFourPartRules::identity()
{
    QFETCH(RuleFactory, factory);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(RuleBase::Type, type);
    QFETCH(int, resultAdapter);

    // QCOMPARE returns from the function when it fails, so the rule needs an owner that frees it
    // on every way out.
    const std::unique_ptr<RuleBase> rule(factory());
    QCOMPARE(rule->id, id);
    QCOMPARE(rule->name, name);
    QCOMPARE(rule->description, description);
    QCOMPARE(rule->type, type);
    QCOMPARE(rule->resultAdapter, resultAdapter);
}

// Each list is the complete set of keys in the order of the rule's options, so adding, removing or
// moving an option means changing its row here.
void TestFourPartRules::optionKeys_data()
{
    QTest::addColumn<RuleFactory>("factory");
    QTest::addColumn<QStringList>("keys");

    // A chords option counts once, under its own key. "8" is listed, but the entries "8d", "8e"
    // and "8l" that it also writes are not; optionDefaults reads those through option "8".
    QTest::newRow("4P04.02") << &makeRule<R_4P04_02>
                             << QStringList{"1a", "1b", "1c", "2", "2a", "2b", "2bi", "2bii", "3", "3a", "3b",
                                            "3bi", "4", "5", "5a", "5b", "6", "6a", "7", "8", "9"};
    // The keys do not form a gapless outline: "1fi" and "1fii" are options although there is no
    // "1f", and "1ei" is only an entry of option "1e".
    QTest::newRow("4P05.02") << &makeRule<R_4P05_02>
                             << QStringList{"1", "1a", "1ai", "1aii", "1b", "1bi", "1bii", "1c", "1d", "1e", "1fi",
                                            "1fii", "1g", "1h"};
    // There is no key 1e.
    QTest::newRow("4P13.01") << &makeRule<R_4P13_01>
                             << QStringList{"1", "1a", "1ai", "1b", "1bi", "1c", "1ci", "1d", "1di", "1f", "1fi",
                                            "2", "2a", "2ai", "3"};
    // A key need not be a number with letters; "not_allowed" is used in the settings just as it is
    // written here.
    QTest::newRow("4P05.05") << &makeRule<R_4P05_05>
                             << QStringList{"1a", "1b", "1c", "2a", "3a", "not_allowed"};
    // The tree's root is not an option of the rule: only its choice.
    QTest::newRow("4P03.02") << &makeRule<R_4P03_02> << QStringList{"1"};
    // Chord-pattern members are not options.
    QTest::newRow("4P19.01") << &makeRule<R_4P19_01>
                             << QStringList{"1", "1a", "1b", "1c", "1d", "1e", "2"};
    // An empty list is a real check: the row passes only if the rule has no options at all.
    QTest::newRow("4P01.02") << &makeRule<R_4P01_02> << QStringList();
    QTest::newRow("4P06.01") << &makeRule<R_4P06_01> << QStringList();
    QTest::newRow("4P14.01") << &makeRule<R_4P14_01> << QStringList();
    QTest::newRow("4P15.01") << &makeRule<R_4P15_01> << QStringList();
    QTest::newRow("4P23.01") << &makeRule<R_4P23_01> << QStringList();
    QTest::newRow("4P23.02") << &makeRule<R_4P23_02> << QStringList();
    QTest::newRow("4P23.03") << &makeRule<R_4P23_03> << QStringList();
    QTest::newRow("4P23.04") << &makeRule<R_4P23_04> << QStringList();
}

void TestFourPartRules::optionKeys()
{
    QFETCH(RuleFactory, factory);
    QFETCH(QStringList, keys);

    const std::unique_ptr<RuleBase> rule(factory());
    QStringList actual;
    for (const OptionInterface *option : rule->options)
        actual.append(option->key());
    // Comparing the lists checks length and order too, so a duplicate key or two swapped options
    // fail even when the set of keys is right.
    QCOMPARE(actual, keys);
}

void TestFourPartRules::optionDefaults_data()
{
    QTest::addColumn<RuleFactory>("factory");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    // The entry of the rule's settings to read: the option's key, or a sub-key of a chords
    // option.
    QTest::addColumn<QString>("entry");
    // What the rule writes there at its defaults; undefined for no entry.
    QTest::addColumn<QJsonValue>("stored");

    // Check boxes are stored as the strings "on" and "off", not as JSON booleans. The values are
    // built as QJsonValue because a plain string would not have the type of the "stored" column.
    const QJsonValue on(QStringLiteral("on"));
    const QJsonValue off(QStringLiteral("off"));

    QTest::newRow("4P01.01 1") << &makeRule<R_4P01_01> << "1" << "CheckBoxOption" << "1" << on;
    // The four ranges make up one entry, a single string, so a change to one voice changes the
    // whole stored value.
    QTest::newRow("4P02 voice ranges")
        << &makeRule<R_4P02> << "1" << "PitchRangesOption" << "1"
        << QJsonValue(QStringLiteral("soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4"));
    // The stored value is the text of the interval, not a number of steps.
    QTest::newRow("4P03.01 1") << &makeRule<R_4P03_01> << "1" << "NoteStepsOption" << "1"
                               << QJsonValue(QStringLiteral("8ve"));
    QTest::newRow("4P03.01 3") << &makeRule<R_4P03_01> << "3" << "NoteStepsOption" << "3"
                               << QJsonValue(QStringLiteral("2 8ves"));
    // A choice under a tree writes nothing while it is at its default.
    QTest::newRow("4P03.02 1") << &makeRule<R_4P03_02> << "1" << "ComboOption" << "1" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("4P04.01 7a_v2") << &makeRule<R_4P04_01> << "7a_v2" << "CheckBoxAllowChordOption" << "7a_v2" << on;
    QTest::newRow("4P04.01 13ai") << &makeRule<R_4P04_01> << "13ai" << "CheckBoxAllowChordsOption" << "13ai" << on;
    QTest::newRow("4P04.01 15b") << &makeRule<R_4P04_01> << "15b" << "CheckBoxOption" << "15b" << off;
    // The whole table is one string: a header line, then one line per chord. Each line has seven
    // fields separated by commas: the selector, the chord's label and one on/off value for each of
    // the five motions. In the line "I_!mix, I, off, on, on, on, off" the first value belongs to
    // "V - I" and the last to "Other motion". The comparison is exact, so the order of lines and
    // the blanks count.
    QTest::newRow("4P04.02 1b table")
        << &makeRule<R_4P04_02> << "1b" << "CheckBoxTableOption" << "1b"
        << QJsonValue(QStringLiteral(
               "Selector, Chord, V - I, V7 - I, viio - I, viiø7 - I & viio7 - I, Other motion\n"
               "I_!mix, I, off, on, on, on, off\n"
               "I_mix_!applied_![bII]_!contains[Aug|CT|+], I (Mix.), off, on, on, on, off\n"
               "III, III, on, on, on, on, on\n"
               "bIII, bIII, on, on, on, on, on\n"
               "IV_!mix, IV, off, on, on, on, off\n"
               "IV_mix_!applied_![bII]_!contains[Aug|CT|+], IV (Mix.), off, on, on, on, off\n"
               "V, V, off, off, off, off, off\n"
               "VI, VI, on, on, on, on, on\n"
               "bVI, bVI, on, on, on, on, on\n"
               "bVII_!mix, bVII, on, on, on, on, on\n"
               "bVII_mix_!applied_![bII]_!contains[Aug|CT|+], bVII (Mix.), on, on, on, on, on"));
    // One chords option writes several entries. The key column stays "8" in this row and the next
    // three, since that is the option to look up, while the entry column moves from "8" itself to
    // the sub-keys.
    QTest::newRow("4P04.02 8") << &makeRule<R_4P04_02> << "8" << "CheckBoxChordsOption" << "8" << on;
    QTest::newRow("4P04.02 8 sub 8d") << &makeRule<R_4P04_02> << "8" << "CheckBoxChordsOption" << "8d" << off;
    QTest::newRow("4P04.02 8 sub 8e") << &makeRule<R_4P04_02> << "8" << "CheckBoxChordsOption" << "8e" << on;
    QTest::newRow("4P04.02 8 sub 8l") << &makeRule<R_4P04_02> << "8" << "CheckBoxChordsOption" << "8l" << off;
    QTest::newRow("4P05.02 1c sub 1cxii") << &makeRule<R_4P05_02> << "1c" << "CheckBoxChordsOption" << "1cxii" << on;
    QTest::newRow("4P05.02 1e sub 1ei") << &makeRule<R_4P05_02> << "1e" << "CheckBoxChordsOption" << "1ei" << on;
    QTest::newRow("4P05.05 not_allowed") << &makeRule<R_4P05_05> << "not_allowed" << "CheckBoxOption" << "not_allowed" << off;
    // A combo box stores the short mark of its choice, such as "b" here or "iv" below, rather than
    // the text of the choice.
    QTest::newRow("4P10.01 1") << &makeRule<R_4P10_01> << "1" << "ComboBoxOption" << "1" << QJsonValue(QStringLiteral("b"));
    QTest::newRow("4P12.01 1a") << &makeRule<R_4P12_01> << "1a" << "ComboBoxOption" << "1a" << QJsonValue(QStringLiteral("i"));
    QTest::newRow("4P12.01 2b") << &makeRule<R_4P12_01> << "2b" << "ComboBoxOption" << "2b" << QJsonValue(QStringLiteral("iv"));
    QTest::newRow("4P12.01 1c") << &makeRule<R_4P12_01> << "1c" << "ComboBoxOption" << "1c" << QJsonValue(QStringLiteral("iii"));
    QTest::newRow("4P13.01 1ci") << &makeRule<R_4P13_01> << "1ci" << "CheckBoxOption" << "1ci" << off;
    QTest::newRow("4P16.01 3d") << &makeRule<R_4P16_01> << "3d" << "CheckBoxAllowChordOption" << "3d" << on;
    QTest::newRow("4P16.01 5") << &makeRule<R_4P16_01> << "5" << "CheckBoxAllowChordOption" << "5" << off;
    QTest::newRow("4P17.02 1eii") << &makeRule<R_4P17_02> << "1eii" << "CheckBoxOption" << "1eii" << off;
    QTest::newRow("4P18.01 1") << &makeRule<R_4P18_01> << "1" << "ComboBoxOption" << "1" << QJsonValue(QStringLiteral("a"));
    QTest::newRow("4P20.01 1") << &makeRule<R_4P20_01> << "1" << "ComboBoxOption" << "1" << QJsonValue(QStringLiteral("c"));
    QTest::newRow("4P21.01 2b") << &makeRule<R_4P21_01> << "2b" << "ComboBoxOption" << "2b" << QJsonValue(QStringLiteral("iv"));
    QTest::newRow("4P40.04 4a") << &makeRule<R_4P40_04> << "4a" << "CheckBoxOption" << "4a" << off;
    QTest::newRow("4P40.06 1") << &makeRule<R_4P40_06> << "1" << "CheckBoxOption" << "1" << off;
}

void TestFourPartRules::optionDefaults()
{
    QFETCH(RuleFactory, factory);
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(QJsonValue, stored);

    const std::unique_ptr<RuleBase> rule(factory());
    const OptionInterface *option = optionByKey(*rule, key);
    // Ends the row with a failure when the key is wrong; without it the calls below would go
    // through a null pointer.
    QVERIFY(option);
    QCOMPARE(kindOf(option), kind);
    // Only the option under test writes into this object. With the output of the whole rule, an
    // entry written by some other option could satisfy the row.
    QJsonObject object;
    option->toJson(object);
    // value() gives Undefined for a missing key, so a row that expects Undefined passes only if
    // the option wrote no such entry. An empty string or a JSON null there would fail.
    QCOMPARE(object.value(entry), stored);
}

void TestFourPartRules::storedValuesAndReset_data()
{
    QTest::addColumn<RuleFactory>("factory");
    // The rule's member of a rule-settings document, every entry off its default.
    QTest::addColumn<QByteArray>("settings");

    // Only soprano and bass differ from the defaults (C4-G5 becomes D4-A5, E2-D4 becomes F2-D4).
    // That is enough, as the four ranges are compared as one string.
    QTest::newRow("4P02 ranges") << &makeRule<R_4P02>
                                 << QByteArray(R"({"1": "soprano: D4-A5, alto: G3-D5, tenor: C3-G4, bass: F2-D4"})");
    QTest::newRow("4P03.01 steps") << &makeRule<R_4P03_01> << QByteArray(R"({"1": "10th", "3": "8ve"})");
    // At its default this choice writes nothing, so the row also covers an entry that appears on
    // loading and has to disappear again on reset.
    QTest::newRow("4P03.02 tree choice") << &makeRule<R_4P03_02> << QByteArray(R"({"1": "c"})");
    QTest::newRow("4P04.01 chord options")
        << &makeRule<R_4P04_01> << QByteArray(R"({"7a_v2": "off", "13ai": "off", "16": "off", "15b": "on"})");
    // The stored table has one chord line and one motion column, far fewer than the default. It
    // must come back exactly so, which means that loading replaces the default table instead of
    // merging with it. In the raw string, \n is still two characters; the JSON parser turns it
    // into the line break.
    QTest::newRow("4P04.02 table and chords")
        << &makeRule<R_4P04_02>
        << QByteArray(R"({"1a": "on", "1b": "Selector, Chord, V - I\nI_!mix, I, on", "8": "off", "8a": "on", "8e": "off"})");
    // "1cxii" and "1di" are not option keys of this rule but entries written by its chords
    // options, so this row loads sub-keys along with the main key "1c".
    QTest::newRow("4P05.02 chords") << &makeRule<R_4P05_02> << QByteArray(R"({"1c": "off", "1cxii": "off", "1di": "off"})");
    QTest::newRow("4P12.01 choices") << &makeRule<R_4P12_01> << QByteArray(R"({"1": "off", "1b": "v", "2c": "i"})");
    // Choice lines without a blank after the colon.
    QTest::newRow("4P21.01 choice iii") << &makeRule<R_4P21_01> << QByteArray(R"({"1b": "iii", "2b": "iii"})");
    QTest::newRow("4P20.01 choice") << &makeRule<R_4P20_01> << QByteArray(R"({"1": "d"})");
    QTest::newRow("4P40.04 voices") << &makeRule<R_4P40_04> << QByteArray(R"({"5": "on", "6": "on"})");
}

void TestFourPartRules::storedValuesAndReset()
{
    QFETCH(RuleFactory, factory);
    QFETCH(QByteArray, settings);

    // Text that does not parse gives a null document, and its object is empty.
    const QJsonObject stored = QJsonDocument::fromJson(settings).object();
    // With an empty object the loop below would have nothing to compare, and a row with a typing
    // error in its JSON could pass.
    QVERIFY(!stored.isEmpty());
    const std::unique_ptr<RuleBase> rule(factory());
    // Taken before anything is loaded, because it serves twice: to show that the stored values
    // differ from the defaults, and as the state that reset must bring back.
    const QJsonObject defaults = written(*rule);

    // Every option gets the whole settings object, not just the value under its key, since a
    // chords option also has to read its sub-keys.
    for (OptionInterface *option : rule->options)
        option->fromJson(stored);
    const QJsonObject loaded = written(*rule);
    // Only the entries named in the row are compared. The rule may write many more, which the row
    // says nothing about.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // The message names the entry, as a row can hold several and the bare condition would not
        // tell which one failed.
        QVERIFY2(loaded.value(it.key()) == it.value(), qPrintable(it.key()));
        // Checks the row itself. If a stored value equalled the default, the check above would
        // pass even when fromJson did nothing. For 4P04.01, "15b" is off by default, so the row
        // stores "on".
        QVERIFY2(defaults.value(it.key()) != it.value(), qPrintable(it.key()));
    }

    for (OptionInterface *option : rule->options)
        option->reset();
    // Compares the whole objects, so reset must restore changed values and also remove entries
    // that are not written at the defaults.
    QCOMPARE(written(*rule), defaults);
}

void TestFourPartRules::texts_data()
{
    QTest::addColumn<RuleFactory>("factory");
    // A function that picks the text to compare, so that one test can read any member, including
    // those that only a derived rule class has.
    QTest::addColumn<TextOf>("text");
    QTest::addColumn<QString>("expected");

    // The lambda captures nothing and so converts to a function pointer. The explicit TextOf is
    // needed because the row would otherwise take the lambda's own type, which is not the type of
    // the column.
    QTest::newRow("4P01.01 empty errorDesc")
        << &makeRule<R_4P01_01> << TextOf([](const RuleBase &r) { return r.errorDesc; }) << QString();
    // The expected text keeps its %1 to %3, since the rule holds the template and not a finished
    // sentence.
    QTest::newRow("4P02 definition")
        << &makeRule<R_4P02> << TextOf([](const RuleBase &r) { return r.definition; })
        << "The standard range of the %1 voice = %2 to %3";
    QTest::newRow("4P04.04 errorTip")
        << &makeRule<R_4P04_04> << TextOf([](const RuleBase &r) { return r.errorTip; })
        << "As a tendency tone, doubling the chordal 7th will commonly result in parallel 8ves with the proceeding chord.";
    // finalChordText is not a member of RuleBase, hence the cast. static_cast checks nothing at
    // run time, so the class in the cast must be the one given to makeRule in the same row. The
    // blank at the start belongs to the expected text.
    QTest::newRow("4P05.03 finalChordText")
        << &makeRule<R_4P05_03>
        << TextOf([](const RuleBase &r) { return static_cast<const R_4P05_03 &>(r).finalChordText; })
        << " and only on the final chord";
    QTest::newRow("4P05.05 memberNotAllowedText")
        << &makeRule<R_4P05_05>
        << TextOf([](const RuleBase &r) { return static_cast<const R_4P05_05 &>(r).memberNotAllowedText; })
        << "The chordal %1 cannot be doubled on this chord.";
    QTest::newRow("4P10.01 afterGerInnerText")
        << &makeRule<R_4P10_01>
        << TextOf([](const RuleBase &r) { return static_cast<const R_4P10_01 &>(r).afterGerInnerText; })
        << " They are allowed following a Ger+6 if they include at least one inner voice";
    // Adjacent literals are joined without a separator, so the blanks at the ends of the pieces
    // matter, as do the two blanks before "If moving to V7".
    QTest::newRow("4P22.01 definition")
        << &makeRule<R_4P22_01> << TextOf([](const RuleBase &r) { return r.definition; })
        << "Cadential 64s need to be resolved in a particular manner. Scale degree 3 should fall to 2, and scale "
           "degree 1 should fall to 7.  If moving to V7, then scale degree 5 should fall to 4.";
    // Line breaks are compared too: the headings for V7 and I64 follow a single \n, while "Moving
    // to V:" has an empty line before it.
    QTest::newRow("4P23.01 definition")
        << &makeRule<R_4P23_01> << TextOf([](const RuleBase &r) { return r.definition; })
        << "It+6 chords need to be resolved in a particular manner.\n\nThe bass resolves down to scale degree 5.\n\n"
           "Moving to V:\n\nScale degree #4: resolves up to 5\nScale degree 1 (Doubled): one note resolves up to 2, "
           "the other resolves down to 7\nMoving to V7:\n\nScale degree #4: resolves down to 4\nScale degree 1 "
           "(Doubled): one note resolves up to 2, the other resolves down to 7\nMoving to I64:\n\nScale degree #4: "
           "resolves up to 5\nScale degree 1 (Doubled): one note resolves up to 3, the other stays on 1";
    // The first character is the flat sign, not the letter b used in rule names such as
    // "Neapolitan (bII) and Aug6".
    QTest::newRow("4P23.04 errorType")
        << &makeRule<R_4P23_04> << TextOf([](const RuleBase &r) { return r.errorType; })
        << QStringLiteral("♭II6 Resolution");
}

void TestFourPartRules::texts()
{
    QFETCH(RuleFactory, factory);
    QFETCH(TextOf, text);
    QFETCH(QString, expected);

    const std::unique_ptr<RuleBase> rule(factory());
    QCOMPARE(text(*rule), expected);
}

void TestFourPartRules::textsTranslatedInTheRulesContext()
{
    // Each entry is found by context and source text together. The "Spacing" entry is a decoy: it
    // belongs to R_4P03_01, while the rule built below is R_4P03_02, which has the same source
    // text in another context.
    TStubTranslator translator({
        {{"R_4P02", "Range"}, QStringLiteral("Tessitura")},
        {{"R_4P02", "The standard range of the %1 voice = %2 to %3"}, QStringLiteral("Ambitus %1: %2 - %3")},
        {{"R_4P03_01", "Spacing"}, QStringLiteral("Lage")},
    });
    // Must come before the rules are built, because they fetch their translated texts during
    // construction.
    QCoreApplication::installTranslator(&translator);
    const R_4P02 range;
    const R_4P03_02 spacing;
    // The translator is gone before the comparisons, so the translated texts expected below can
    // only come from what the rules stored when they were built.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(range.errorType, QStringLiteral("Tessitura"));
    // The translation keeps the placeholders, and they must still be unfilled in the rule's
    // member.
    QCOMPARE(range.definition, QStringLiteral("Ambitus %1: %2 - %3"));
    // The name is not translated, although it has the same text as the error type.
    QCOMPARE(range.name, QStringLiteral("Range"));
    // Another rule's context does not reach this rule.
    QCOMPARE(spacing.errorType, QStringLiteral("Spacing"));
}

// Creates a QCoreApplication without a GUI, which is enough here: the tests open no window, and
// installing a translator needs an application object.
QTEST_GUILESS_MAIN(TestFourPartRules)
#include "tst_four_part_rules.moc"
