/*
 * Checks how content value types turn into JSON and back through the meta-type system. One
 * table-driven test pins the property names and default JSON of the record types, and the other
 * tests cover exact text, enumerations, lists, optionals, nested maps and equality. Nearly all of
 * them go through the same helpers: parse() makes a JSON value from literal text, toJson() wraps a
 * typed value in a QVariant for variantToJson(), and jsonToValue() leads back. The tests share no
 * state, so each can run alone.
 */
#include "content/counterpoint/counterpoint_rule_feedback_item.h"
#include "content/course/course_question_grade.h"
#include "content/media/content_image_properties.h"
#include "content/music/grouping_pair.h"
#include "content/music/key.h"
#include "content/music/metronome_options.h"
#include "content/music/pitch.h"
#include "content/music/pitch_list.h"
#include "content/music/sca_deg.h"
#include "content/music/transposition_interval.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/reference/cadence_filter.h"
#include "content/solfege/solfege_options.h"
#include "content/user_summary.h"
#include "core/json/json_registry.h"
#include "core/json/json_value.h"

#include <QtTest/QtTest>

namespace {

using GradeMap = QMap<int, TCourseQuestionGrade>;
using GradeMap2 = QMap<int, GradeMap>;
using GradeMap3 = QMap<int, GradeMap2>;

// Starts at index 0 rather than at propertyOffset(), so properties inherited from a base would be
// listed too, in declaration order.
QStringList propertyNames(const QMetaObject *metaObject)
{
    QStringList names;
    for (int i = 0; i < metaObject->propertyCount(); ++i)
        names.append(QString::fromLatin1(metaObject->property(i).name()));
    return names;
}

// QJsonDocument takes only an array or an object as its root, so the text is wrapped in brackets
// and element 0 taken out; this lets a bare number or string be parsed too. Malformed text gives
// an empty array and so an undefined value.
QJsonValue parse(const QByteArray &text)
{
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// Wraps the value in an array for the same reason as parse(), then cuts the two brackets off
// again: the number 5 becomes the three bytes [5], and mid(1, 1) leaves 5. This relies on the
// compact form having no trailing newline.
QByteArray compact(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{ value }).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Default-constructs a value of a type known only at run time. The QVariant takes a copy, so the
// created value must be destroyed here or it would leak.
QVariant defaultValue(QMetaType type)
{
    void *value = type.create();
    QVariant variant(type, value);
    type.destroy(value);
    return variant;
}

// The QVariant carries the static type T along, which is what variantToJson() has to go by.
template<class T>
QJsonValue toJson(const T &value)
{
    return variantToJson(QVariant::fromValue(value));
}

// Gives the inside of a JSON array, quotes included but without brackets: a count of 2 gives
// "s0","s1". Numbering the texts lets a test see which slot each one landed in.
QString syllableTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("\"s%1\"").arg(i));
    return texts.join(QLatin1Char(','));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class tst_ContentJsonTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordDefaults_data();
    void recordDefaults();
    void typeNames();
    void imagePropertiesText();
    void pitchListText();
    void enumerationsInRecordsAndLists();
    void solfegeSyllables_data();
    void solfegeSyllables();
    void solfegeRoundTripKeepsDegreeTable();
    void optionalSolfegeRoundTrip();
    void gradeMapsRoundTrip();
    void userSummariesRoundTrip();
    void ruleFeedbackEquality();
    void storedRuleFeedbackRowReadsBack();
};

// Each row holds a type, its property names in declaration order separated by single spaces, and
// the JSON of a default-constructed value. A property added, renamed or moved in a type has to be
// followed here.
void tst_ContentJsonTypes::recordDefaults_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QByteArray>("defaultJson");

    // Stores the type as its integer id, from which recordDefaults() builds the QMetaType again.
    auto row = [](const char *name, QMetaType type, const char *properties, const QByteArray &json) {
        QTest::newRow(name) << type.id() << QString::fromLatin1(properties) << json;
    };
    // Shows that a key nests its signature as an object of its own instead of flattening it.
    const QByteArray cMajor = R"({"keySignature":{"accidentals":0,"sharps":true},"keyTonality":"tonMajor"})";

    row("TPitch", QMetaType::fromType<TPitch>(), "noteName octave courtesyAcc",
        R"({"noteName":"nnNone","octave":0,"courtesyAcc":false})");
    row("TKeySignature", QMetaType::fromType<TKeySignature>(), "accidentals sharps", R"({"accidentals":0,"sharps":true})");
    row("TKey", QMetaType::fromType<TKey>(), "keySignature keyTonality", cMajor);
    row("TScaDeg", QMetaType::fromType<TScaDeg>(), "scaleDegree accidental", R"({"scaleDegree":0,"accidental":0})");
    row("TTranspositionInterval", QMetaType::fromType<TTranspositionInterval>(), "interval direction",
        R"({"interval":"intUnison","direction":"dirStationary"})");
    row("TGroupingPair", QMetaType::fromType<TGroupingPair>(), "beam beat", R"({"beam":"","beat":""})");
    row("TMetronomeOptions", QMetaType::fromType<TMetronomeOptions>(), "type_simple type_compound type_other start beat",
        R"({"type_simple":"EachBeat","type_compound":"EachBeat","type_other":"EachBeat","start":0,"beat":0})");
    row("TCadenceFilter", QMetaType::fromType<TCadenceFilter>(), "cadType1 cadType2 terminology useMajor useMelody useNames",
        R"({"cadType1":0,"cadType2":0,"terminology":0,"useMajor":true,"useMelody":false,"useNames":true})");
    row("TContentImageProperties", QMetaType::fromType<TContentImageProperties>(), "useDefaults zoom alignment shrinkToFit",
        R"({"useDefaults":true,"zoom":100,"alignment":1,"shrinkToFit":true})");
    // The syllables are 41 times an empty string with a comma and one without, 42 in all, so the
    // list is written at its full length even when nothing is filled in.
    row("TSolfegeOptions", QMetaType::fromType<TSolfegeOptions>(),
        "degreeBase doNoteName octaveBase octaveCount syllables doStyle visible chordLabelsHorizontal enabled sticky "
        "ascending",
        R"({"degreeBase":1,"doNoteName":"nnC","octaveBase":5,"octaveCount":3,"syllables":[)"
            + QByteArray(R"("",)").repeated(41) + R"(""],"doStyle":"movableDo","visible":false,)"
            R"("chordLabelsHorizontal":false,"enabled":true,"sticky":false,"ascending":false})");
    // The date is among the properties but not in the JSON: a default grade has no date, and the
    // member is then left out rather than written as null. The line breaks inside the literal do
    // no harm, as it is parsed before it is compared.
    row("TCourseQuestionGrade", QMetaType::fromType<TCourseQuestionGrade>(),
        "date user_num answered complex_correct complex_incorrect complex_expected complex_marks grading_num remarks "
        "private_remarks",
        R"({"user_num":0,"answered":false,"complex_correct":0,"complex_incorrect":0,"complex_expected":0,
            "complex_marks":0,"grading_num":0,"remarks":"","private_remarks":""})");
    // As with the grade's date, lastLogin is a property but is missing from the default JSON.
    row("TUserSummary", QMetaType::fromType<TUserSummary>(),
        "id access loginName firstName lastName formattedName email externalId lastLogin classCount",
        R"({"id":0,"access":"Student","loginName":"","firstName":"","lastName":"","formattedName":"","email":"",
            "externalId":"","classCount":0})");
    // The voices default to -1, not 0, while the bar and chord numbers default to 0.
    row("TPartWriting::RuleFeedbackItem", QMetaType::fromType<TPartWriting::RuleFeedbackItem>(),
        "ruleCode errorType errorTypeColor errorDesc errorDetail position barNumber chordInBar1 chordInBar2 voice1 voice2 "
        "pointsDeducted failureId linkedFailureIds",
        R"({"ruleCode":"","errorType":"","errorTypeColor":"#000000","errorDesc":"","errorDetail":"","position":"",
            "barNumber":0,"chordInBar1":0,"chordInBar2":0,"voice1":-1,"voice2":-1,"pointsDeducted":0,"failureId":0,
            "linkedFailureIds":[]})");
    // Differs from the part-writing item in one property: beatNumber stands where that one has
    // chordInBar1.
    row("TCounterpoint::RuleFeedbackItem", QMetaType::fromType<TCounterpoint::RuleFeedbackItem>(),
        "ruleCode errorType errorTypeColor errorDesc errorDetail position barNumber beatNumber chordInBar2 voice1 voice2 "
        "pointsDeducted failureId linkedFailureIds",
        R"({"ruleCode":"","errorType":"","errorTypeColor":"#000000","errorDesc":"","errorDetail":"","position":"",
            "barNumber":0,"beatNumber":0,"chordInBar2":0,"voice1":-1,"voice2":-1,"pointsDeducted":0,"failureId":0,
            "linkedFailureIds":[]})");
}

void tst_ContentJsonTypes::recordDefaults()
{
    QFETCH(int, typeId);
    QFETCH(QString, properties);
    QFETCH(QByteArray, defaultJson);

    const QMetaType type(typeId);
    // A type without a meta-object has no properties to list; the check ends the test before the
    // next line would use a null pointer.
    QVERIFY(type.metaObject());
    // Compares the order as well as the names, which the JSON comparison below cannot do because
    // JSON objects compare without regard to member order.
    QCOMPARE(propertyNames(type.metaObject()), properties.split(QLatin1Char(' ')));
    const QJsonValue written = variantToJson(defaultValue(type));
    QCOMPARE(written, parse(defaultJson));

    // Reads back through QVariant::convert(), the route for code that knows the type only at run
    // time; it returns false when no conversion from QJsonValue exists.
    QVariant readBack = QVariant::fromValue(written);
    QVERIFY(readBack.convert(type));
    // Compares the JSON of both values, since no static type is at hand here to compare the values
    // themselves.
    QCOMPARE(variantToJson(readBack), written);
}

// A name that is not registered gives an invalid QMetaType, which does not equal the expected one.
// TPitchList is checked here although it has no row in the defaults table.
void tst_ContentJsonTypes::typeNames()
{
    QCOMPARE(QMetaType::fromName("TKeySignature"), QMetaType::fromType<TKeySignature>());
    QCOMPARE(QMetaType::fromName("TKey"), QMetaType::fromType<TKey>());
    QCOMPARE(QMetaType::fromName("TScaDeg"), QMetaType::fromType<TScaDeg>());
    QCOMPARE(QMetaType::fromName("TPitchList"), QMetaType::fromType<TPitchList>());
}

// The form that content files and library choices store, member for member.
void tst_ContentJsonTypes::imagePropertiesText()
{
    // Compares text, not values, so the spelling of the numbers counts as well. QJsonObject keeps
    // its members sorted by key, hence alignment comes first although useDefaults is declared
    // first.
    QCOMPARE(compact(toJson(TContentImageProperties())),
             QByteArray(R"({"alignment":1,"shrinkToFit":true,"useDefaults":true,"zoom":100})"));
    TContentImageProperties centred;
    // Neither value is the default (1 and 100), so a member lost on the way would show.
    centred.alignment = 4;
    centred.zoom = 150;
    QCOMPARE(jsonToValue<TContentImageProperties>(toJson(centred)), centred);
}

void tst_ContentJsonTypes::pitchListText()
{
    // The second pitch sets the courtesy accidental and the first leaves it out, so both states
    // appear in the text. The list is written as a bare array in its own order, with no object
    // around it.
    const TPitchList pitches({ TPitch(TNoteNameNS::nnCsh, 5), TPitch(TNoteNameNS::nnBfl, 4, true) });
    QCOMPARE(compact(toJson(pitches)),
             QByteArray(R"([{"courtesyAcc":false,"noteName":"nnCsh","octave":5},)"
                        R"({"courtesyAcc":true,"noteName":"nnBfl","octave":4}])"));
    QCOMPARE(jsonToValue<TPitchList>(toJson(pitches)), pitches);
}

// A record property also takes the number or an alias; a list element only a key name.
void tst_ContentJsonTypes::enumerationsInRecordsAndLists()
{
    // The number 3 stands for nnCsh in a record property; the list below is given the same number
    // and refuses it.
    QCOMPARE(jsonToValue<TPitch>(parse(R"({"noteName":3,"octave":4})")).noteName, TNoteNameNS::nnCsh);
    // The alias tonMinor reads as tonHarmonicMinor.
    QCOMPARE(jsonToValue<TKey>(parse(R"({"keyTonality":"tonMinor"})")).keyTonality, TTonalityNS::tonHarmonicMinor);
    // The text has no keySignature, and a missing member keeps its default.
    QCOMPARE(jsonToValue<TKey>(parse(R"({"keyTonality":"tonMinor"})")).keySignature, TKeySignature());

    // One good key name, a number, and a name in the wrong case. The bad elements are not dropped:
    // the size stays 3 and each reads as -1 in its own place, so later elements do not shift.
    const QList<TNoteNameNS::TNoteName> names = jsonToValue<QList<TNoteNameNS::TNoteName>>(parse(R"(["nnC",3,"nnc"])"));
    QCOMPARE(names.size(), 3);
    QCOMPARE(names.at(0), TNoteNameNS::nnC);
    QCOMPARE(int(names.at(1)), -1);
    QCOMPARE(int(names.at(2)), -1);

    TMetronomeOptions metronome;
    metronome.type_compound = TMetronomeOptions::Type::EachPulse;
    metronome.start = 76;
    // An optional that holds a value is written as the plain record, with nothing around it to
    // mark it as optional.
    const QJsonValue written = toJson(std::optional<TMetronomeOptions>(metronome));
    QCOMPARE(written.toObject().value(QStringLiteral("type_compound")).toString(), QStringLiteral("EachPulse"));
    QCOMPARE(jsonToValue<std::optional<TMetronomeOptions>>(written), std::optional<TMetronomeOptions>(metronome));
}

// The rows cover a list shorter than, equal to and longer than the 42 slots. The column "filled"
// is the number of leading slots expected to hold a text, so 50 given texts still fill 42.
void tst_ContentJsonTypes::solfegeSyllables_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("filled");

    QTest::newRow("one block") << 21 << 21;
    QTest::newRow("all") << 42 << 42;
    QTest::newRow("too many") << 50 << 42;
}

void tst_ContentJsonTypes::solfegeSyllables()
{
    QFETCH(int, given);
    QFETCH(int, filled);

    // The visible member follows the list, so the test also sees whether reading carries on after
    // a list of the wrong length.
    const QByteArray text = "{\"syllables\":[" + syllableTexts(given).toLatin1() + "],\"visible\":true}";
    const TSolfegeOptions options = jsonToValue<TSolfegeOptions>(parse(text));
    // The size is fixed whatever the input held: a short list is padded and a long one cut.
    QCOMPARE(options.syllables().size(), TSolfegeOptions::SyllableCount);
    // With 21 texts given, slots 0 to 20 hold s0 to s20 and slots 21 to 41 stay empty.
    for (int slot = 0; slot < TSolfegeOptions::SyllableCount; ++slot)
        QCOMPARE(options.syllables().at(slot), slot < filled ? QStringLiteral("s%1").arg(slot) : QString());
    // The default is false, so true can only have come from the text.
    QVERIFY(options.visible);
    // Not named in the text, so it has its default.
    QCOMPARE(options.doStyle, TSolfegeEnumNS::movableDo);
}

void tst_ContentJsonTypes::solfegeRoundTripKeepsDegreeTable()
{
    TSolfegeOptions options;
    options.doStyle = TSolfegeEnumNS::fixedDo;
    options.doNoteName = TNoteNameNS::nnG;
    options.syllableTexts[0] = QStringLiteral("Do");
    // Set to something other than nnNone, so that its loss on the way through JSON can be seen.
    options.degreeTable[0] = TNoteNameNS::nnG;

    const TSolfegeOptions readBack = jsonToValue<TSolfegeOptions>(toJson(options));
    QCOMPARE(readBack.doStyle, TSolfegeEnumNS::fixedDo);
    QCOMPARE(readBack.doNoteName, TNoteNameNS::nnG);
    QCOMPARE(readBack.syllables(), options.syllables());
    // The degree table is worked out from a key, never stored.
    QCOMPARE(readBack.degreeTable[0], TNoteNameNS::nnNone);
    // The expected value is the original with only its table emptied; comparing whole values then
    // covers the members not looked at one by one.
    TSolfegeOptions expected = options;
    expected.degreeTable.fill(TNoteNameNS::nnNone);
    QCOMPARE(readBack, expected);
}

// Null is no options; anything else that is no object reads as the defaults.
void tst_ContentJsonTypes::optionalSolfegeRoundTrip()
{
    TSolfegeOptions options;
    TSolfegeOptions::syllableChoices(options.syllableTexts);
    options.doStyle = TSolfegeEnumNS::movableDoLa;
    options.octaveCount = 2;
    const QJsonValue written = toJson(std::optional<TSolfegeOptions>(options));
    QCOMPARE(written.toObject().value(QStringLiteral("doStyle")).toString(), QStringLiteral("movableDoLa"));
    QCOMPARE(jsonToValue<std::optional<TSolfegeOptions>>(written), std::optional<TSolfegeOptions>(options));
    QCOMPARE(jsonToValue<std::optional<TSolfegeOptions>>(QJsonValue(QJsonValue::Null)), std::nullopt);
    // A value of the wrong kind gives an optional that holds default options, which is not the
    // same as the empty optional that null gives.
    QCOMPARE(jsonToValue<std::optional<TSolfegeOptions>>(QJsonValue(5)), std::optional<TSolfegeOptions>(TSolfegeOptions()));
    // An empty optional is written as null, the counterpart of reading null above.
    QCOMPARE(toJson(std::optional<TSolfegeOptions>()), QJsonValue(QJsonValue::Null));
}

// Covers maps nested three deep with integer keys, a negative one among them, and with both a
// filled and a default grade as leaves.
void tst_ContentJsonTypes::gradeMapsRoundTrip()
{
    TCourseQuestionGrade grade;
    grade.date = QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC);
    grade.user_num = 1000042;
    grade.answered = true;
    grade.complex_correct = 3;
    grade.remarks = QStringLiteral("Well done");

    GradeMap3 grades;
    // QMap's operator[] creates the missing inner maps on the way down.
    grades[7][2][10] = grade;
    // A grade with nothing in it is still an entry and has to come back as one.
    grades[7][2][9] = TCourseQuestionGrade();
    grades[-3][0][2] = grade;

    const QJsonValue written = toJson(grades);
    // Keys as decimal text, in the object's text order.
    QCOMPARE(written.toObject().keys(), QStringList({ "-3", "7" }));
    // As text "10" sorts before "9". Reading back into a map keyed by int restores the numeric
    // order, so the order in the JSON carries no meaning.
    QCOMPARE(written[QStringLiteral("7")][QStringLiteral("2")].toObject().keys(), QStringList({ "10", "9" }));
    // Dates are written in UTC with milliseconds and a closing Z.
    QCOMPARE(written[QStringLiteral("7")][QStringLiteral("2")][QStringLiteral("10")][QStringLiteral("date")].toString(),
             QStringLiteral("2024-03-05T14:30:00.000Z"));

    const GradeMap3 readBack = jsonToValue<GradeMap3>(written);
    QCOMPARE(readBack, grades);
}

void tst_ContentJsonTypes::userSummariesRoundTrip()
{
    TUserSummary teacher;
    teacher.id = 1000007;
    teacher.access = TUserAccessLevel::Teacher;
    teacher.loginName = QStringLiteral("jsmith");
    teacher.lastLogin = QDateTime(QDate(2025, 1, 31), QTime(8, 0), Qt::UTC);
    teacher.classCount = 2;
    // The default summary beside the filled one covers a user without a login date.
    const QList<TUserSummary> users{ teacher, TUserSummary() };

    const QJsonValue written = toJson(users);
    QCOMPARE(written.toArray().at(0).toObject().value(QStringLiteral("access")).toString(), QStringLiteral("Teacher"));
    // Without a date the member is absent, not null; reading its absence gives an equal summary
    // again, as the next comparison shows.
    QVERIFY(!written.toArray().at(1).toObject().contains(QStringLiteral("lastLogin")));
    QCOMPARE(jsonToValue<QList<TUserSummary>>(written), users);
}

// Equality of feedback items leaves out the colour and the failure id: two items that differ only
// in these are equal, while a difference in the points deducted counts.
void tst_ContentJsonTypes::ruleFeedbackEquality()
{
    TPartWriting::RuleFeedbackItem first;
    first.ruleCode = QStringLiteral("4P10.01");
    first.barNumber = 3;
    TPartWriting::RuleFeedbackItem second = first;
    second.errorTypeColor = QColor(Qt::blue);
    second.failureId = 9;
    QCOMPARE(second, first);
    second.pointsDeducted = 1;
    QVERIFY(!(second == first));

    first.linkedFailureIds = { 4, 5 };
    first.errorTypeColor = QColor(Qt::red);
    // The colour is checked by itself because equality would not notice its loss; the linked ids
    // are checked alongside it.
    const TPartWriting::RuleFeedbackItem readBack = jsonToValue<TPartWriting::RuleFeedbackItem>(toJson(first));
    QCOMPARE(readBack.linkedFailureIds, first.linkedFailureIds);
    QCOMPARE(readBack.errorTypeColor, QColor(Qt::red));
}

void tst_ContentJsonTypes::storedRuleFeedbackRowReadsBack()
{
    // A row as the results already hold it: every member comes back, and writing it again
    // gives the same object.
    const QByteArray stored =
        R"({"ruleCode":"4P02","errorType":"Range","errorTypeColor":"#c80000","errorDesc":"Keep each voice in its range",)"
        R"("errorDetail":"The soprano is above G5","position":"Chord 3, soprano","barNumber":2,"chordInBar1":3,)"
        R"("chordInBar2":0,"voice1":1,"voice2":-1,"pointsDeducted":1,"failureId":14,"linkedFailureIds":[15,21]})";
    const TPartWriting::RuleFeedbackItem row = jsonToValue<TPartWriting::RuleFeedbackItem>(parse(stored));

    // The flag test is no property of the item, so the JSON does not carry it and it keeps its
    // default.
    QVERIFY(!row.test);
    QCOMPARE(row.ruleCode, QStringLiteral("4P02"));
    QCOMPARE(row.errorType, QStringLiteral("Range"));
    // The text #c80000 is red 200 with no green or blue.
    QCOMPARE(row.errorTypeColor, QColor(0xc8, 0, 0));
    QCOMPARE(row.errorDesc, QStringLiteral("Keep each voice in its range"));
    QCOMPARE(row.errorDetail, QStringLiteral("The soprano is above G5"));
    QCOMPARE(row.position, QStringLiteral("Chord 3, soprano"));
    QCOMPARE(row.barNumber, 2);
    QCOMPARE(row.chordInBar1, 3);
    QCOMPARE(row.chordInBar2, 0);
    QCOMPARE(row.voice1, 1);
    // Both the stored number and the default, unlike voice1, whose 1 must have been read.
    QCOMPARE(row.voice2, -1);
    QCOMPARE(row.pointsDeducted, 1);
    QCOMPARE(row.failureId, 14);
    QCOMPARE(row.linkedFailureIds, (QList<int>{ 15, 21 }));
    // Holds although the stored row is not in key order, since objects compare by members.
    QCOMPARE(toJson(row), parse(stored));
}

QTEST_GUILESS_MAIN(tst_ContentJsonTypes)
#include "tst_content_json_types.moc"
