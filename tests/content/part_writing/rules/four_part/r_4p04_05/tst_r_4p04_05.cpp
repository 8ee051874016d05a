/*
 * Runs R_4P04_05, which limits how many different notes of a triad may be doubled at once, on
 * single chords. doublingOccurrences switches the rule's one option, then compares the status, the
 * doubled notes, the number of marks and the voice indexes.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p04_05.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P04_05 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void doublingOccurrences_data();
    void doublingOccurrences();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p04_05")};
};

void tst_R_4P04_05::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P04_05::doublingOccurrences_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("status");
    // The voices of the notes named: those of the lower note name first.
    QTest::addColumn<QList<int>>("doubled");

    // Root and fifth both doubled, no third: the Cs (alto, bass), then the Gs (soprano, tenor).
    const QStringList open{"G5", "C5", "G4", "C4"};
    // With the option on, one doubled note name is the limit, and C and G together exceed it. With
    // it off, the same chord passes and still names all four notes.
    QTest::newRow("two doublings, one allowed") << open << 1 << true << "fail" << QList{2, 4, 1, 3};
    QTest::newRow("two doublings allowed") << open << 1 << false << "pass" << QList{2, 4, 1, 3};
    QTest::newRow("one doubling") << QStringList{"E6", "C6", "G5", "C4"} << 1 << true << "na" << QList<int>{};
    // G and D are both doubled, yet the status is "na": seventh chords are outside this rule.
    QTest::newRow("a seventh chord") << QStringList{"G5", "G5", "D5", "D4"} << 30 << true << "na" << QList<int>{};
}

void tst_R_4P04_05::doublingOccurrences()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, single);
    QFETCH(QString, status);
    QFETCH(QList<int>, doubled);

    const CheckScore answer = checkScore(voices, {chordNumber});
    R_4P04_05 rule;
    rule.option1.value = single ? QStringLiteral("on") : QStringLiteral("off");
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.statusText(), status);
    QList<TNotationNote *> notes;
    for (int voice : doubled)
        notes.append(answer.noteOf(0, voice));
    // The order counts: notes are grouped by name, not listed from soprano to bass. The open chord
    // gives C5, C4, G5, G4, hence voices 2, 4, 1, 3.
    QCOMPARE(chord.notes, notes);
    QCOMPARE(chord.feedbackItems.size(), chord.status == 2 ? notes.size() : 0);
    if (chord.status != 0) {
        QCOMPARE(chord.errorDesc, rule.errorDesc);
        // Four notes name no voices.
        QCOMPARE((QList<int>{chord.voice1, chord.voice2}), (QList<int>{4, 4}));
    }
}

QTEST_MAIN(tst_R_4P04_05)
#include "tst_r_4p04_05.moc"
