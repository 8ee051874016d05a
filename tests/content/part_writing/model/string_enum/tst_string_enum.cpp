/*
 * Checks the registry that maps enumeration values to texts, and the name tables for intervals,
 * voices and rule statuses. Start-up tables fill the registry under each type's TypeIndex, and
 * toString and isValid on a value look it up there. The registry is shared by the whole process,
 * so the test that registers a type of its own also removes it. Two small local classes stand for
 * a type without texts and a type whose texts are replaced.
 */
#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/model/interval_name_value.h"
#include "content/part_writing/model/rule_status_names.h"
#include "content/part_writing/model/string_enum.h"
#include "content/part_writing/model/symbol_value.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

// The texts of the enumerations travel into rule results, feedback rows and dumps, and
// voice names into stored feedback; the registered texts are checked exactly.
class tst_StringEnum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredAtStartUp();
    void seTexts_data();
    void seTexts();
    void sTexts_data();
    void sTexts();
    void unregisteredType();
    void registrationReplaces();
    void registryText();
    void intervalNames_data();
    void intervalNames();
    void voiceNames_data();
    void voiceNames();
    void chordNoteVoices();
    void ruleStatusNames();
};

namespace {

// Expected messages are built from the text that TypeIndex itself gives, because names obtained
// through typeid depend on the compiler.
const QString seType = TypeIndex(typeid(SE)).toString();

// Must stay without a registration, since unregisteredType relies on the lookup failing for it.
class Unregistered : public StringEnum
{
public:
    using StringEnum::StringEnum;
};

class Registered : public StringEnum
{
public:
    using StringEnum::StringEnum;
};

} // namespace

void tst_StringEnum::registeredAtStartUp()
{
    // Linked the ordinary way, the start-up tables have filled the registry before main.
    QVERIFY(enumStringRegistry.contains(TypeIndex(typeid(SE))));
    QVERIFY(enumStringRegistry.contains(TypeIndex(typeid(ForwardReverse))));
    // The map has 23 entries numbered from 0, and the reverse direction finds "satb" at 11, its
    // place in the list that seTexts_data walks through.
    const BiMap<int, QString> table = enumStringRegistry.value(TypeIndex(typeid(SE)));
    QCOMPARE(table.forward.size(), 23);
    QCOMPARE(table.reverse.value(QStringLiteral("satb")), 11);
}

void tst_StringEnum::seTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    // The position in the array is the enumeration value, so the order matters as much as the
    // words: "true" is 0 and "leading_tone" is 22.
    const char *const names[] = {"true",         "false",       "invalid",     "upper",   "lower",    "soprano",
                                 "alto",         "tenor",       "bass",        "counterpoint", "cantusfirmus",
                                 "satb",         "instruments", "cpAbove",     "cpBelow", "fourpart", "tonic",
                                 "supertonic",   "mediant",     "sub_dominant", "dominant", "sub_mediant",
                                 "leading_tone"};
    for (int n = 0; n < 23; ++n)
        QTest::addRow("%d", n) << n << QString::fromLatin1(names[n]);
    // A value without a text yields a message with the number and the type, not an empty string.
    // 23 and -1 lie just outside the two ends of the range.
    QTest::newRow("past the end") << 23 << QStringLiteral("invalid enum value 23 for type %1").arg(seType);
    QTest::newRow("negative") << -1 << QStringLiteral("invalid enum value -1 for type %1").arg(seType);
}

void tst_StringEnum::seTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(SE(number).toString(), text);
    QCOMPARE(SE(number).isValid(), number >= 0 && number < 23);
}

void tst_StringEnum::sTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // The same words have other numbers here than in the list above: "invalid" is 0 and "tonic" is
    // 3, where the other list has them at 2 and 16. Values of the two enumerations cannot be
    // exchanged as plain integers.
    const char *const names[] = {"invalid", "true",     "false",       "tonic",        "supertonic", "mediant",
                                 "sub_dominant", "dominant", "sub_mediant", "leading_tone", "undefined"};
    for (int n = 0; n < 11; ++n)
        QTest::addRow("%d", n) << n << QString::fromLatin1(names[n]);
    QTest::newRow("11") << 11 << "S::no mapping defined for enum value 11";
    QTest::newRow("-1") << -1 << "S::no mapping defined for enum value -1";
}

void tst_StringEnum::sTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(S(S::Value(value)).toString(), text);
    // The bare table gives an empty string for an unknown value, while toString gives the message.
    // Code that reads the table directly has to handle the empty case itself.
    QCOMPARE(sValueNames.forwardValue(S::Value(value)), value >= 0 && value <= 10 ? text : QString());
}

void tst_StringEnum::unregisteredType()
{
    const QString type = TypeIndex(typeid(Unregistered)).toString();
    QCOMPARE(Unregistered(5).toString(), QStringLiteral("no strings defined for enum %1").arg(type));
    // Validity depends on a registered text, so no number is valid for a type that has none.
    QVERIFY(!Unregistered(5).isValid());
    const QString bare = TypeIndex(typeid(StringEnum)).toString();
    QCOMPARE(StringEnum(0).toString(), QStringLiteral("no strings defined for enum %1").arg(bare));
    QCOMPARE(S().toString(), QStringLiteral("invalid"));
    // The short form is the first three characters with their case kept: "cpAbove" becomes "cpA".
    QCOMPARE(SE(SE::CpAbove).toShortString(), QStringLiteral("cpA"));
    QCOMPARE(S(S::LeadingTone).toShortString(), QStringLiteral("lea"));
}

void tst_StringEnum::registrationReplaces()
{
    registerEnumStrings<Registered>({{1, QStringLiteral("one")}, {2, QStringLiteral("two")}});
    QCOMPARE(Registered(2).toString(), QStringLiteral("two"));
    // A second registration replaces the whole table and does not merge with it. Value 2 changes
    // to "deux", and value 1, absent from the new table, stops being valid.
    registerEnumStrings<Registered>({{2, QStringLiteral("deux")}});
    QCOMPARE(Registered(2).toString(), QStringLiteral("deux"));
    QVERIFY(!Registered(1).isValid());
    // Takes the entry out again so that later tests see the registry as start-up left it.
    enumStringRegistry.remove(TypeIndex(typeid(Registered)));
}

void tst_StringEnum::registryText()
{
    const QString text = enumStringRegistry.toString();
    QVERIFY(text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')));
    // Each type prints its sizes in both directions before its pairs. The checks look for pieces
    // of the text, so they do not depend on the order in which the types are listed.
    QVERIFY2(text.contains(seType + QStringLiteral(": {bimap size , f: 23, r: 23, 0 <-> true, 1 <-> false, ")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("22 <-> leading_tone}")));
    QVERIFY(text.contains(TypeIndex(typeid(ForwardReverse)).toString()
                          + QStringLiteral(": {bimap size , f: 2, r: 2, 0 <-> forward, 1 <-> reverse}")));
}

void tst_StringEnum::intervalNames_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << int(TIntervalNameNS::intNone) << "None";
    QTest::newRow("unison") << int(TIntervalNameNS::intUnison) << "Unison";
    QTest::newRow("major third") << int(TIntervalNameNS::intMaj3) << "Maj3";
    QTest::newRow("perfect fifth") << int(TIntervalNameNS::intPer5) << "Per5";
    QTest::newRow("compound tritone") << int(TIntervalNameNS::intCompTritone) << "CompTritone";
}

void tst_StringEnum::intervalNames()
{
    QFETCH(int, interval);
    QFETCH(QString, text);
    QCOMPARE(IntervalName(TIntervalNameNS::TIntervalName(interval)).toString(), text);
}

void tst_StringEnum::voiceNames_data()
{
    QTest::addColumn<int>("voice");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << 0 << "unknown";
    QTest::newRow("1") << 1 << "soprano";
    QTest::newRow("2") << 2 << "alto";
    QTest::newRow("3") << 3 << "tenor";
    QTest::newRow("4") << 4 << "bass";
    QTest::newRow("5") << 5 << "counterpoint";
    QTest::newRow("6") << 6 << "cantusfirmus";
    // 0 has the text "unknown", but a number past the table gives an empty string, so the two
    // cases can be told apart.
    QTest::newRow("7 has none") << 7 << "";
}

void tst_StringEnum::voiceNames()
{
    QFETCH(int, voice);
    QFETCH(QString, name);
    QCOMPARE(TPartWriting::voiceNames.value(voice), name);
}

void tst_StringEnum::chordNoteVoices()
{
    // The fifth note of a chord has no voice: 0, "unknown".
    QCOMPARE(TPartWriting::chordNoteVoices, (QMap<int, int>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    // Chord notes count from 0 and voices from 1, so note 2 is voice 3 and the reverse lookup
    // turns 3 back into 2. The fifth note, index 4, is not in the map and takes the default.
    QCOMPARE(TPartWriting::chordNoteVoices.value(4, 0), 0);
    QCOMPARE(voiceChordNotes.value(3), 2);
    QCOMPARE(voicePositions.values(),
             (QList<VoicePosition>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    QCOMPARE(positionVoices.value({1, 0}), 3);
    // Row 0 places two voices in each of two parts, and rows 1 and 2 both give each voice a part
    // of its own. Under the first layout, position {1, 0} is voice 3.
    QCOMPARE(voicePositionRows.size(), 3);
    QCOMPARE(voicePositionRows.at(0), voicePositions.values());
    QCOMPARE(voicePositionRows.at(1), (QList<VoicePosition>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    QCOMPARE(voicePositionRows.at(2), voicePositionRows.at(1));
}

void tst_StringEnum::ruleStatusNames()
{
    QCOMPARE(TPartWriting::ruleStatusNames.value(0), QStringLiteral("na"));
    QCOMPARE(TPartWriting::ruleStatusNames.value(1), QStringLiteral("pass"));
    QCOMPARE(TPartWriting::ruleStatusNames.value(2), QStringLiteral("fail"));
    // A status past the three known ones gives an empty string and not "na".
    QCOMPARE(TPartWriting::ruleStatusNames.value(3), QString());
}

// No application object is created, since the tables and texts are used without an event loop.
QTEST_APPLESS_MAIN(tst_StringEnum)
#include "tst_string_enum.moc"
