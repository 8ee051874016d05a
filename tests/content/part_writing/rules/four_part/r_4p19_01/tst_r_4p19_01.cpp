/*
 * Checks rule 4P19.01, which looks for a scale degree that is altered chromatically between two
 * neighbouring chords. The results form a tree: a chord holds one result for each of its four
 * voices, and each of those holds four more, one for every note of the next chord. The table tests
 * compare the statuses at voice level, while the others look into single leaves for messages,
 * marks and places. Options decide whether a relation that was found passes or fails, so many rows
 * repeat the same notes with one option changed. All scores depend on the harmony data loaded by
 * initTestCase.
 */
#include "../../four_part_check_scores.h"
#include "../../../drill/textbook_answers.h"

#include "content/part_writing/rules/four_part/r_4p19_01.h"

#include <QtCore/QMetaEnum>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// IV6 - V/V: F4 in the alto, F#4 in the tenor of the next chord.
const QStringList altoToTenor{"C6 D6", "F5 A5", "C5 F#5", "A4 D4"};
// IV - V/V: F3 in the bass, F#4 in the alto of the next chord.
const QStringList bassToAlto{"C6 D6", "A5 F#5", "C5 A4", "F4 D4"};
// IV6 - V/V: the alto turns F4 into F#4.
const QStringList sameInnerVoice{"C6 D6", "F5 F#5", "C5 A4", "A4 D4"};
// IV - V65/V: the bass turns F3 into F#3.
const QStringList sameBass{"C6 D6", "A5 A5", "C5 C5", "F4 F#4"};
// IV64 - V65/V: F5 in the soprano, F#3 in the bass of the next chord.
const QStringList sopranoToBass{"F6 D6", "A5 A5", "C5 C5", "C4 F#4"};
// bII6 - V: Db5 in the soprano, D4 in the tenor of the next chord.
const QStringList neapolitanToDominant{"Db6 B5", "Ab5 G5", "F5 D5", "F4 G4"};

} // namespace

// The database is the only state the tests share. Rules are created inside each test, and
// messagesAndMarks relies on that when it switches an option off halfway through.
class tst_R_4P19_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void crossRelations_data();
    void crossRelations();
    void messagesAndMarks();
    void noteResultNamesBothVoices();
    void enharmonicPivotAfter_data();
    void enharmonicPivotAfter();
    void voiceCrossingKeys();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p19_01")};
};

void tst_R_4P19_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// A status string has one word per voice of the first chord, soprano to bass. In "na fail na na"
// the alto has a failing relation with some note of the next chord and the other voices have none.
void tst_R_4P19_01::crossRelations_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    // Soprano, alto, tenor and bass of the first chord, each against every note of the next.
    QTest::addColumn<QString>("noteStatuses");

    QTest::newRow("upper voices") << altoToTenor << QList{11, 501} << false << QStringList{} << "na fail na na";
    QTest::newRow("upper voices, allowed") << altoToTenor << QList{11, 501} << false << QStringList{"1d=on"}
                                           << "na pass na na";
    // The bass F4 and the alto F#5 lie in different octaves and are still related. A pass, unlike
    // na, means that the relation was found and that option 1a, on by default, excuses it.
    QTest::newRow("bass and an inner voice") << bassToAlto << QList{10, 501} << false << QStringList{}
                                             << "na na na pass";
    QTest::newRow("bass and an inner voice, 1a off") << bassToAlto << QList{10, 501} << false
                                                     << QStringList{"1a=off"} << "na na na fail";
    QTest::newRow("same inner voice") << sameInnerVoice << QList{11, 501} << false << QStringList{} << "na pass na na";
    QTest::newRow("same inner voice, 1b off") << sameInnerVoice << QList{11, 501} << false << QStringList{"1b=off"}
                                              << "na fail na na";
    // Option 1 governs its sub-options: 1b is still on here, yet the alto's F5 to F#5 fails once
    // option 1 is off.
    QTest::newRow("same inner voice, option 1 off") << sameInnerVoice << QList{11, 501} << false
                                                    << QStringList{"1=off"} << "na fail na na";
    // A bass moving F4 to F#4 is left out before any option is consulted, which is why both rows
    // expect na and not pass or fail.
    QTest::newRow("same bass") << sameBass << QList{10, 619} << false << QStringList{} << "na na na na";
    QTest::newRow("same bass, option 1 off") << sameBass << QList{10, 619} << false << QStringList{"1=off"}
                                             << "na na na na";
    // Option 1c is off by default, so the outer voices fail until a row turns it on.
    QTest::newRow("outer voices") << sopranoToBass << QList{12, 619} << false << QStringList{} << "fail na na na";
    QTest::newRow("outer voices, allowed") << sopranoToBass << QList{12, 619} << false << QStringList{"1c=on"}
                                           << "pass na na na";
    // Option 2 excuses this progression by itself. The row below still passes with option 1 off,
    // and only turning 2 off makes the soprano's Db6 against the tenor's D5 fail.
    QTest::newRow("bII6 - V") << neapolitanToDominant << QList{61, 13} << false << QStringList{} << "pass na na na";
    QTest::newRow("bII6 - V, option 1 off") << neapolitanToDominant << QList{61, 13} << false
                                            << QStringList{"1=off"} << "pass na na na";
    QTest::newRow("bII6 - V, option 2 off") << neapolitanToDominant << QList{61, 13} << false
                                            << QStringList{"2=off"} << "fail na na na";
    // A minor: III - V, G4 in the soprano and G#4 in the alto of the next chord.
    QTest::newRow("minor, upper voices") << QStringList{"G5 B5", "E5 G#5", "C5 E5", "C4 E4"} << QList{104, 13} << true
                                         << QStringList{} << "fail na na na";
    // A minor: III - V, G4 in the alto turns into G#4.
    QTest::newRow("minor, same inner voice") << QStringList{"C6 B5", "G5 G#5", "E5 E5", "C4 E4"} << QList{104, 13}
                                             << true << QStringList{} << "na pass na na";
    // I - V: no note of V alters a degree of I.
    QTest::newRow("no cross relation") << QStringList{"E6 D6", "C6 B5", "G5 G5", "C4 G4"} << QList{1, 13} << false
                                       << QStringList{} << "na na na na";
}

void tst_R_4P19_01::crossRelations()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, noteStatuses);

    R_4P19_01 rule;
    const QMap<QString, CheckBoxOption *> options{{"1", &rule.option1},   {"1a", &rule.option1a},
                                                  {"1b", &rule.option1b}, {"1c", &rule.option1c},
                                                  {"1d", &rule.option1d}, {"1e", &rule.option1e},
                                                  {"2", &rule.option2}};
    QVERIFY(setOptionValues(options, settings));
    const CheckScore answer = checkScore(voices, chords, minor);
    const RuleResult result = rule.test(*answer.map);
    // Only the first chord has voice results to compare. The second has no chord after it, so it
    // carries just the last chord message.
    QCOMPARE(childStatuses(result.children.at(0)), noteStatuses);
    QCOMPARE(result.children.at(1).message, QStringLiteral("chord 2: last chord"));
}

void tst_R_4P19_01::messagesAndMarks()
{
    // Not const, because option 1 is switched off partway through and stays off for the remaining
    // checks in this test.
    R_4P19_01 rule;
    const CheckScore upper = checkScore(altoToTenor, {11, 501});
    // The alto's F4 against the soprano, alto, tenor and bass of V/V.
    const RuleResult alto = rule.test(*upper.map).children.at(0).children.at(1);
    // One level deeper than the table tests: the alto's F5 against each note of D6, A5, F#5, D4.
    // Only the tenor's F#5 alters the same degree, so the third entry alone fails.
    QCOMPARE(childStatuses(alto), QStringLiteral("na na fail na"));
    const RuleResult &tenor = alto.children.at(2);
    QCOMPARE(tenor.message, QStringLiteral(" option 1d: %1").arg(rule.option1d.label));
    // noteOf counts chords from 0 but voices from 1, so these are the alto of the first chord and
    // the tenor of the second. The children lists count voices from 0, which makes the same tenor
    // index 2.
    QCOMPARE(tenor.notes, (QList<TNotationNote *>{upper.noteOf(0, 2), upper.noteOf(1, 3)}));
    QCOMPARE(tenor.feedbackItems.size(), 1);
    QCOMPARE(markLook(tenor.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 57, TNotationLineStyleNS::LineSolid,
                         TNotationFeedbackEndsNS::EndsEndOnly}));
    QVERIFY(tenor.feedbackItems.at(0).annotation.isEmpty());
    QCOMPARE(tenor.errorType, rule.errorType);

    // With option 1 off the arrow carries the rule's id.
    rule.option1.value = QStringLiteral("off");
    const CheckScore same = checkScore(sameInnerVoice, {11, 501});
    // Alto against alto, F5 to F#5. With option 1 off the message names option 1 itself and not
    // 1b, the sub-option that would otherwise cover a single inner voice.
    const RuleResult held = rule.test(*same.map).children.at(0).children.at(1).children.at(1);
    QCOMPARE(held.status, 2);
    QCOMPARE(held.message, QStringLiteral(" option 1: Allow"));
    QCOMPARE(held.feedbackItems.at(0).annotation, QStringLiteral("4P19.01"));

    // A bass that turns chromatically is ignored, with its reason.
    const CheckScore bass = checkScore(sameBass, {10, 619});
    // Option 1 is still off here, so this also shows that the bass exemption does not depend on
    // it.
    const RuleResult bassNote = rule.test(*bass.map).children.at(0).children.at(3);
    QCOMPARE(bassNote.children.at(3).message, QStringLiteral(" ignore bass crossings"));
    QCOMPARE(bassNote.children.at(3).status, 0);
}

void tst_R_4P19_01::noteResultNamesBothVoices()
{
    const CheckScore answer = checkScore(sopranoToBass, {12, 619});
    const R_4P19_01 rule;
    // This is the soprano's own result, not one of its leaves. It must take over the notes and the
    // second voice of its single failing leaf, F6 against the bass F#4, so that the finding can be
    // located without going down the tree.
    const RuleResult soprano = rule.test(*answer.map).children.at(0).children.at(0);
    QCOMPARE(soprano.status, 2);
    QCOMPARE(soprano.notes, (QList<TNotationNote *>{answer.noteOf(0, 1), answer.noteOf(1, 4)}));
    QCOMPARE((QList<int>{soprano.voice1, soprano.voice2}), (QList<int>{0, 3}));
    // The places follow the order of the notes: the chord with the soprano note, first in the bar,
    // and then the chord with the bass note, second in the bar.
    QCOMPARE((QList<int>{soprano.barIndex1, soprano.precedingInBar1, soprano.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{soprano.barIndex2, soprano.precedingInBar2, soprano.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE(soprano.errorType, rule.errorType);
    // The definition lists every option in order, whatever its setting. The text for 1c is written
    // out here, while the other labels are read from the rule and follow any change to them.
    QCOMPARE(soprano.definition,
             rule.definition.arg(QStringLiteral(" 1. Allow 1a. %1 1b. %2 1c. If between the outer parts 1d. %3 1e. %4")
                                     .arg(rule.option1a.label, rule.option1b.label, rule.option1d.label,
                                          rule.option1e.label)));
    QVERIFY(soprano.message.startsWith(QStringLiteral("soprano: 1 failure")));
}

void tst_R_4P19_01::enharmonicPivotAfter_data()
{
    QTest::addColumn<bool>("pivot");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("noteStatuses");

    // Three rows separate the two conditions: the relation passes only when the second chord is a
    // pivot and option 1e is on. The plain V7 row has 1e on and still fails.
    QTest::newRow("V7 read as Ger+6") << true << true << "na pass na na";
    QTest::newRow("V7 read as Ger+6, 1e off") << true << false << "na fail na na";
    QTest::newRow("plain V7") << false << true << "na fail na na";
}

void tst_R_4P19_01::enharmonicPivotAfter()
{
    QFETCH(bool, pivot);
    QFETCH(bool, allowed);
    QFETCH(QString, noteStatuses);

    // V/V - V7 in C major: F#4 in the alto, F4 in the tenor of V7, which the pivot reads again as
    // the German sixth of B minor.
    TextbookAnswer written{{{"D6 D6", "F#5 B5", "A4 F5", "D4 G4"}}, {{501, 30}}};
    // Bar and beat count from 0, so beat 1 is the second chord. A key signature of two sharps with
    // keyMinor set gives B minor, whose German sixth G-B-D-E# sounds the same as G-B-D-F.
    if (pivot) {
        written.pivotBar = 0;
        written.pivotBeat = 1;
        written.pivotChord = 65;
        written.keySig = 2;
        written.keyMinor = true;
    }
    const CheckScore answer = textbookScore(written);
    // Makes sure the pivot really reached the score. Without this check the row with 1e off would
    // pass even if the pivot had been lost, since a plain V7 gives the same fail.
    QCOMPARE(answer.chord(1).slot->pair.isPair, pivot);
    R_4P19_01 rule;
    rule.option1e.value = allowed ? QStringLiteral("on") : QStringLiteral("off");
    QCOMPARE(childStatuses(rule.test(*answer.map).children.at(0)), noteStatuses);
}

// Pins the names, order and numbers of the enum as Qt's meta-object system reports them, so that
// renaming, reordering or adding a key breaks this test.
void tst_R_4P19_01::voiceCrossingKeys()
{
    const QMetaEnum kinds = QMetaEnum::fromType<VoiceCrossing::Value>();
    QCOMPARE(QString::fromLatin1(kinds.enumName()), QStringLiteral("Value"));
    QCOMPARE(QString::fromLatin1(kinds.scope()), QStringLiteral("TPartWriting::VoiceCrossing"));
    // Each key is joined with its number, as in "same_voice=3", so that one list comparison covers
    // the names, the values and the number of keys.
    QStringList keys;
    for (int k = 0; k < kinds.keyCount(); ++k)
        keys.append(QStringLiteral("%1=%2").arg(QString::fromLatin1(kinds.key(k))).arg(kinds.value(k)));
    QCOMPARE(keys, (QStringList{"no_crossing=0", "both_bass=1", "bass_and_inner=2", "same_voice=3", "both_outer=4",
                                "both_upper=5", "other=6"}));
}

QTEST_MAIN(tst_R_4P19_01)
#include "tst_r_4p19_01.moc"
