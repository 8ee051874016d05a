/*
 * Runs R_4P04_04, which judges the doubling of the chordal seventh, on single chords with its one
 * option on or off. seventhDoubling compares the status and the named notes, and on a fail also
 * the marks and the description. The harmony data is loaded first, in initTestCase.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p04_04.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P04_04 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void seventhDoubling_data();
    void seventhDoubling();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p04_04")};
};

void tst_R_4P04_04::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P04_04::seventhDoubling_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("status");
    // The voices of the seventh notes the finding names.
    QTest::addColumn<QList<int>>("sevenths");

    const QStringList doubled{"F6", "F5", "B4", "G3"};
    QTest::newRow("V7, seventh doubled") << doubled << 30 << false << "fail" << QList{1, 2};
    QTest::newRow("V7, seventh doubled, allowed") << doubled << 30 << true << "pass" << QList{1, 2};
    // Unlike a single fifth under R_4P04_03, a single seventh leaves nothing to judge: the status
    // is "na" and no note is named.
    QTest::newRow("V7, seventh once") << QStringList{"F6", "D6", "B5", "G4"} << 30 << false << "na" << QList<int>{};
    // The seventh of D F A C is C, here in soprano and tenor, so the check does not depend on V7
    // or on root position.
    QTest::newRow("ii65, seventh doubled") << QStringList{"C6", "A5", "C5", "F4"} << 23 << false << "fail"
                                           << QList{1, 3};
    QTest::newRow("a triad") << QStringList{"G5", "G5", "D5", "G4"} << 13 << false << "na" << QList<int>{};
}

void tst_R_4P04_04::seventhDoubling()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, allowed);
    QFETCH(QString, status);
    QFETCH(QList<int>, sevenths);

    const CheckScore answer = checkScore(voices, {chordNumber});
    R_4P04_04 rule;
    // "on" permits the doubling: the same F6 and F5 change from fail to pass.
    rule.option1.value = allowed ? QStringLiteral("on") : QStringLiteral("off");
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.statusText(), status);
    QList<TNotationNote *> notes;
    for (int voice : sevenths)
        notes.append(answer.noteOf(0, voice));
    QCOMPARE(chord.notes, notes);
    if (chord.status == 2) {
        QCOMPARE(markPlaces(chord.feedbackItems), notePlaces(*answer.map, notes, false));
        // The first entry of markLook is the kind of mark. Every mark must colour a note, not draw
        // a sign beside it.
        for (const TNotationFeedbackItem &mark : chord.feedbackItems)
            QCOMPARE(markLook(mark).at(0), int(TNotationFeedbackKindNS::KindNoteColor));
        QCOMPARE(chord.errorDesc, rule.errorDesc);
        QVERIFY(!chord.errorDesc.isEmpty());
    } else {
        // Holds for "pass" as well as "na": an allowed doubling is named but not marked.
        QVERIFY(chord.feedbackItems.isEmpty());
    }
}

QTEST_MAIN(tst_R_4P04_04)
#include "tst_r_4p04_04.moc"
