/*
 * Runs R_4P05_01, which judges whether a chord lacks its root, third or seventh, on single chords.
 * Unlike the doubling rules it gives each chord three child results, one per member, and
 * omittedMembers walks through them, checking notes, position, marks and description. The expected
 * notes come from the harmony analysis attached to the score, so the harmony data must be loaded
 * by initTestCase first.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/rules/four_part/r_4p05_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P05_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void omittedMembers_data();
    void omittedMembers();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p05_01")};
};

void tst_R_4P05_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// An option set to "on" permits the omission of its member. The seventh of a triad is "na", since
// there is none to omit. The fifth has no column because the rule gives no result for it.
void tst_R_4P05_01::omittedMembers_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    // The on/off values of options 1 (root), 2 (third) and 3 (seventh).
    QTest::addColumn<QStringList>("allowed");
    // Root, third, seventh.
    QTest::addColumn<QString>("memberStatuses");
    // The description of the failed member, empty for none.
    QTest::addColumn<QString>("failure");

    const QStringList defaults{"off", "off", "off"};
    QTest::newRow("complete triad") << QStringList{"E6", "C6", "G5", "C4"} << 1 << defaults << "pass pass na" << "";
    const QStringList noRoot{"G5", "E5", "G4", "E4"};
    // Only G and E sound, so the root C is missing while the third is present: one member fails
    // without affecting the others.
    QTest::newRow("I6 without its root") << noRoot << 2 << defaults << "fail pass na"
                                         << "The chordal root C cannot be omitted from this chord.";
    QTest::newRow("I6 without its root, allowed") << noRoot << 2 << QStringList{"on", "off", "off"} << "pass pass na"
                                                  << "";
    QTest::newRow("I without its third") << QStringList{"G5", "C5", "G4", "C4"} << 1 << defaults << "pass fail na"
                                         << "The chordal third E cannot be omitted from this chord.";
    QTest::newRow("complete V7") << QStringList{"F5", "D5", "B4", "G3"} << 30 << defaults << "pass pass pass" << "";
    const QStringList noSeventh{"G5", "D5", "B4", "G3"};
    QTest::newRow("V7 without its seventh") << noSeventh << 30 << defaults << "pass pass fail"
                                            << "The chordal seventh F cannot be omitted from this chord.";
    // An allowed omission counts as a pass and not as "na", so the member is still reported, with
    // an empty list of notes.
    QTest::newRow("V7 without its seventh, allowed") << noSeventh << 30 << QStringList{"off", "off", "on"}
                                                     << "pass pass pass" << "";
}

void tst_R_4P05_01::omittedMembers()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(QStringList, allowed);
    QFETCH(QString, memberStatuses);
    QFETCH(QString, failure);

    const CheckScore answer = checkScore(voices, {chordNumber});
    R_4P05_01 rule;
    rule.option1.value = allowed.at(0);
    rule.option2.value = allowed.at(1);
    rule.option3.value = allowed.at(2);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), memberStatuses);

    const ChordHarmony &harmony = *answer.chord(0).harmony;
    // The order must match the child results, root, third, seventh, because the loop pairs them by
    // index.
    const QList<TNotationNote *> members[3] = {harmony.rootNotes, harmony.thirdNotes, harmony.seventhNotes};
    QStringList failures;
    for (int m = 0; m < 3; ++m) {
        const RuleResult &member = chord.children.at(m);
        // In these rows this skips the seventh of a triad, which has no finding to compare.
        if (member.status == 0)
            continue;
        // The member's notes (none when missing), one mark over the chord on failure, no voices.
        QCOMPARE(member.notes, members[m]);
        QCOMPARE((QList<int>{member.voice1, member.voice2}), (QList<int>{4, 4}));
        QCOMPARE((QList<int>{member.barIndex1, member.precedingInBar1, member.ordinalInBar1}), (QList<int>{0, 0, 1}));
        QCOMPARE(member.errorType, rule.errorType);
        if (member.status != 2) {
            // A pass carries no marks, and the checks from here on concern failures only.
            QVERIFY(member.feedbackItems.isEmpty());
            continue;
        }
        failures.append(member.errorDesc);
        QCOMPARE(member.feedbackItems.size(), 1);
        QCOMPARE(markLook(member.feedbackItems.at(0)),
                 (QList<int>{TNotationFeedbackKindNS::KindFilledCircleAbove, 54, TNotationLineStyleNS::LineSolid,
                             TNotationFeedbackEndsNS::EndsNone}));
        QCOMPARE(member.feedbackItems.at(0).annotation, QStringLiteral("4P05.01"));
        // A missing member has no note of its own to mark, so the mark must start from the notes
        // of the whole chord.
        QCOMPARE(member.feedbackItems.at(0).start, answer.chord(0).noteIndexes());
    }
    // No row expects more than one failing member, so the joined text is that one description.
    // With no failure it is empty, which also proves that nothing failed unexpectedly.
    QCOMPARE(failures.join(QString()), failure);
}

QTEST_MAIN(tst_R_4P05_01)
#include "tst_r_4p05_01.moc"
