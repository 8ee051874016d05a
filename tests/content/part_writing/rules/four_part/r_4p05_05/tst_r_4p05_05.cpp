/*
 * Checks which chord members R_4P05_05 lets two voices share on the Neapolitan and augmented sixth
 * chords. Each row gives the voices, the chord and the option settings, together with the member
 * statuses and, for a failure, the two texts expected. The test compares the statuses first, then
 * collects the failed leaves of the result tree and checks the single failure's texts, notes,
 * marks and voices.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p05_05.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P05_05 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void specialChordDoubling_data();
    void specialChordDoubling();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p05_05")};
};

void tst_R_4P05_05::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P05_05::specialChordDoubling_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("memberStatuses");
    // The failure's description and definition; empty without a failure.
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("allowedList");

    QTest::newRow("not a special chord") << QStringList{"C6", "E5", "C5", "C4"} << 1 << false << QStringList{} << ""
                                         << "" << "";
    // bII6 in A minor: Bb D F over D.
    QTest::newRow("bII6 with its third doubled") << QStringList{"F5", "Bb4", "D4", "D4"} << 58 << true << QStringList{}
                                                 << "pass pass pass" << "" << "";
    QTest::newRow("bII6 with its root doubled") << QStringList{"Bb5", "F5", "Bb4", "D4"} << 58 << true << QStringList{}
                                                << "pass pass pass" << "" << "";
    // F, the fifth of Bb D F, is in soprano and tenor. The default options allow only the root and
    // the third to be doubled, which is the list the definition has to give.
    const QStringList neapolitanFifth{"F5", "Bb4", "F4", "D4"};
    QTest::newRow("bII6 with its fifth doubled") << neapolitanFifth << 58 << true << QStringList{} << "pass pass fail"
                                                 << "The chordal fifth cannot be doubled on this chord."
                                                 << "root, 3rd";
    // Switching 1a off takes "root" out of the list while the verdict on the fifth stays the same,
    // so this row tests the text and not the status.
    QTest::newRow("bII6 with its fifth doubled, 1a off") << neapolitanFifth << 58 << true << QStringList{"1a=off"}
                                                         << "pass pass fail"
                                                         << "The chordal fifth cannot be doubled on this chord."
                                                         << "3rd";
    // With 1c on, the fifth's doubling passes. No leaf fails any more, so both expected texts are
    // empty.
    QTest::newRow("bII6 with its fifth doubled, 1c on") << neapolitanFifth << 58 << true << QStringList{"1c=on"}
                                                        << "pass pass pass" << "" << "";
    // It6 in C major: Ab C F#; its voicing doubles C.
    QTest::newRow("It6 with its third doubled") << QStringList{"C6", "F#5", "C5", "Ab3"} << 66 << false
                                                << QStringList{} << "pass pass pass pass" << "" << "";
    // C in soprano and tenor is the third above Ab, the second status. It passes by default and
    // fails with 2a off, so 2a is what permits this doubling.
    QTest::newRow("It6 with its third doubled, 2a off") << QStringList{"C6", "F#5", "C5", "Ab3"} << 66 << false
                                                        << QStringList{"2a=off"} << "pass fail pass pass"
                                                        << "This doubling is not allowed on this chord." << "none";
    QTest::newRow("It6 with its root doubled") << QStringList{"Ab5", "F#5", "C5", "Ab3"} << 66 << false
                                               << QStringList{} << "fail pass pass pass"
                                               << "This doubling is not allowed on this chord." << "none";
    // Ger65 in C major, Ab C Eb F#, with C doubled and Eb left out.
    const QStringList germanDoubled{"C6", "F#5", "C5", "Ab3"};
    // Only the doubled C fails. The Eb left out still gives "pass" in third place, because a
    // missing tone is not what this rule judges.
    QTest::newRow("Ger65 with a doubled member") << germanDoubled << 68 << false << QStringList{}
                                                 << "pass fail pass pass"
                                                 << "This doubling is not allowed on this chord." << "none";
    // 3a works the other way round from 1a, 1c and 2a: on, it forbids the doubling, and off, it
    // lets it pass.
    QTest::newRow("Ger65 with a doubled member, 3a off") << germanDoubled << 68 << false << QStringList{"3a=off"}
                                                         << "pass pass pass pass" << "" << "";
    // The members run Ab C D F#, so the doubled D is the third status and not the second as in the
    // German sixth above.
    QTest::newRow("Fr43 with a doubled member") << QStringList{"D6", "F#5", "D5", "Ab3"} << 67 << false
                                                << QStringList{} << "pass pass fail pass"
                                                << "This doubling is not allowed on this chord." << "none";
}

void tst_R_4P05_05::specialChordDoubling()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, memberStatuses);
    QFETCH(QString, description);
    QFETCH(QString, allowedList);

    const CheckScore answer = checkScore(voices, {chordNumber}, minor);
    QCOMPARE(answer.map->chords.size(), 1);
    R_4P05_05 rule;
    // The pointers lead into rule, so applying a row's settings through this map changes the
    // options that rule.test reads.
    const QMap<QString, CheckBoxOption *> options{{"1a", &rule.option1a}, {"1b", &rule.option1b},
                                                  {"1c", &rule.option1c}, {"2a", &rule.option2a},
                                                  {"3a", &rule.option3a}};
    QVERIFY(setOptionValues(options, settings));
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), memberStatuses);

    const QList<RuleResult> failures = failedLeaves(result);
    // The description column also tells how many failures to expect: none when it is empty,
    // otherwise exactly one in the whole tree.
    QCOMPARE(failures.size(), description.isEmpty() ? 0 : 1);
    if (failures.isEmpty())
        return;
    // The reference points into the failures list, which has to stay alive and unchanged until the
    // end of the test. The return above keeps first() from being called on an empty list.
    const RuleResult &failure = failures.first();
    QCOMPARE(failure.errorDesc, description);
    // The sentence is fixed and only its tail varies, so rows give just the tail, such as "root,
    // 3rd" or "none".
    QCOMPARE(failure.definition, QStringLiteral("The following chord tone doublings are allowed: ") + allowedList);
    // Two notes of the doubled member, both coloured and both named as voices.
    QCOMPARE(failure.notes.size(), 2);
    QCOMPARE(markPlaces(failure.feedbackItems), notePlaces(*answer.map, failure.notes, false));
    // 4 stands for no single voice in these results, so this asks for two real voices, one for
    // each note of the doubling.
    QVERIFY(failure.voice1 != 4 && failure.voice2 != 4);
}

QTEST_MAIN(tst_R_4P05_05)
#include "tst_r_4p05_05.moc"
