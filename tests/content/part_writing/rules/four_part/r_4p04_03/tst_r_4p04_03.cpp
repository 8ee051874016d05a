/*
 * Runs R_4P04_03, which judges the doubling of the chordal fifth, on one chord at a time in major
 * or minor. Each row fixes the notes, the chord number, the option settings, the status and the
 * voices whose fifths must be named. fifthDoubling sets up a fresh rule, runs it and then checks
 * the status, the named notes, the marks and the voice indexes against the row. initTestCase has
 * to load the harmony data before any of this.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p04_03.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P04_03 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fifthDoubling_data();
    void fifthDoubling();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p04_03")};
};

void tst_R_4P04_03::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P04_03::fifthDoubling_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("status");
    // The voices (1 soprano .. 4 bass) of the fifth notes the finding names.
    QTest::addColumn<QList<int>>("fifths");

    // A fifth that sounds once is still judged and named, so the status is "pass" and not "na".
    // Voice 3 is the tenor's G5.
    QTest::newRow("I, fifth once") << QStringList{"E6", "C6", "G5", "C4"} << 1 << false << QStringList{} << "pass"
                                   << QList{3};
    const QStringList doubledFifth{"G6", "E6", "G5", "C4"};
    QTest::newRow("I, fifth doubled") << doubledFifth << 1 << false << QStringList{} << "pass" << QList{1, 3};
    QTest::newRow("I, fifth doubled, option 1 off") << doubledFifth << 1 << false << QStringList{"1=off"} << "fail"
                                                    << QList{1, 3};
    QTest::newRow("IV6, fifth doubled, option 2 off") << QStringList{"C6", "F5", "C5", "A4"} << 11 << false
                                                      << QStringList{"2=off"} << "fail" << QList{1, 3};
    const QStringList sixFour{"E6", "C6", "C5", "G4"};
    // Option 3a turns the question round for this position: the fifth must be doubled. The single
    // G in the bass now fails, while two Gs pass below; without 3a the single G passes.
    QTest::newRow("I64, fifth once, required") << sixFour << 3 << false << QStringList{"3a=on"} << "fail" << QList{4};
    QTest::newRow("I64, fifth once") << sixFour << 3 << false << QStringList{} << "pass" << QList{4};
    const QStringList sixFourDoubled{"G5", "E5", "C5", "G4"};
    QTest::newRow("I64, fifth doubled, required") << sixFourDoubled << 3 << false << QStringList{"3a=on"} << "pass"
                                                  << QList{1, 4};
    QTest::newRow("I64, fifth doubled, option 3 off") << sixFourDoubled << 3 << false << QStringList{"3=off"}
                                                      << "fail" << QList{1, 4};
    // bVI of C major borrows from the minor; option 1a excludes it.
    const QStringList flatSix{"Eb6", "C6", "Eb5", "Ab3"};
    QTest::newRow("bVI, fifth doubled") << flatSix << 82 << false << QStringList{} << "fail" << QList{1, 3};
    // Option 1a excludes chords, so switching it off is what allows the doubling. That is the
    // opposite sense of option 1, where off forbids it.
    QTest::newRow("bVI, fifth doubled, 1a off") << flatSix << 82 << false << QStringList{"1a=off"} << "pass"
                                                << QList{1, 3};
    // bIII of C major (Eb G Bb), also excluded by option 1a, and by 2a in first inversion.
    QTest::newRow("bIII, fifth doubled") << QStringList{"Bb5", "G5", "Bb4", "Eb4"} << 149 << false << QStringList{}
                                         << "fail" << QList{1, 3};
    QTest::newRow("bIII6, fifth doubled") << QStringList{"Bb5", "Eb5", "Bb4", "G3"} << 150 << false << QStringList{}
                                          << "fail" << QList{1, 3};
    // The exclusion for first inversions is separate: 2a is switched off here, while 1a is the one
    // that frees the root position of bVI.
    QTest::newRow("bIII6, fifth doubled, 2a off") << QStringList{"Bb5", "Eb5", "Bb4", "G3"} << 150 << false
                                                  << QStringList{"2a=off"} << "pass" << QList{1, 3};
    // ii of the melodic minor in A minor: B D F#.
    QTest::newRow("ii of the melodic minor, fifth doubled") << QStringList{"F#5", "D5", "F#4", "B3"} << 50 << true
                                                            << QStringList{} << "fail" << QList{1, 3};
    const QStringList diminished{"F5", "D5", "F4", "B3"};
    QTest::newRow("viio, fifth doubled") << diminished << 19 << false << QStringList{} << "fail" << QList{1, 3};
    // Off by default: the doubled F of B D F passes only once option 4 is on.
    QTest::newRow("viio, fifth doubled, option 4 on") << diminished << 19 << false << QStringList{"4=on"} << "pass"
                                                      << QList{1, 3};
    const QStringList mixtureSupertonic{"Ab5", "F5", "Ab4", "D4"};
    // 4b narrows option 4: with both on, this borrowed chord fails, and with 4 alone it passes in
    // the next row. Both must be set to see the effect, since with 4 off diminished triads fail
    // anyway.
    QTest::newRow("iio in C major, 4 and 4b on") << mixtureSupertonic << 76 << false << QStringList{"4=on", "4b=on"}
                                                 << "fail" << QList{1, 3};
    QTest::newRow("iio in C major, 4 on") << mixtureSupertonic << 76 << false << QStringList{"4=on"} << "pass"
                                          << QList{1, 3};
    const QStringList dominantSeventh{"D6", "F5", "D5", "G3"};
    QTest::newRow("V7, fifth doubled") << dominantSeventh << 30 << false << QStringList{} << "fail" << QList{1, 3};
    QTest::newRow("V7, fifth doubled, option 5 on") << dominantSeventh << 30 << false << QStringList{"5=on"} << "pass"
                                                    << QList{1, 3};
    const QStringList augmented{"G#5", "E5", "G#4", "C4"};
    QTest::newRow("I+, fifth doubled") << augmented << 69 << false << QStringList{} << "fail" << QList{1, 3};
    QTest::newRow("I+, fifth doubled, option 6 on") << augmented << 69 << false << QStringList{"6=on"} << "pass"
                                                    << QList{1, 3};
    // The pattern of option 6 leaves out V+.
    QTest::newRow("V+, fifth doubled, option 6 on") << QStringList{"D#6", "B5", "D#5", "G4"} << 71 << false
                                                    << QStringList{"6=on"} << "fail" << QList{1, 3};
    // Not judged even with 3a on, which would otherwise demand a doubled fifth. The finding names
    // no notes, hence the empty list.
    QTest::newRow("It6") << QStringList{"C6", "F#5", "C5", "Ab3"} << 66 << false << QStringList{"3a=on"} << "na"
                         << QList<int>{};
}

void tst_R_4P04_03::fifthDoubling()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, status);
    QFETCH(QList<int>, fifths);

    const CheckScore answer = checkScore(voices, {chordNumber}, minor);
    QCOMPARE(answer.map->chords.size(), 1);
    R_4P04_03 rule;
    // Pointers into the rule above, so the settings reach it directly. A row can use only the keys
    // listed here; a new option must be added to this map first.
    const QMap<QString, CheckBoxOption *> options{
        {"1", &rule.option1}, {"1a", &rule.option1a}, {"2", &rule.option2}, {"2a", &rule.option2a},
        {"3", &rule.option3}, {"3a", &rule.option3a}, {"3b", &rule.option3b}, {"4", &rule.option4},
        {"4b", &rule.option4b}, {"5", &rule.option5}, {"6", &rule.option6.option}};
    QVERIFY(setOptionValues(options, settings));
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.statusText(), status);

    // The expected notes are the score's own note objects, looked up by voice. The comparison
    // below is by identity and by order, so a row must list its voices in the order in which the
    // rule names them, here from soprano to bass.
    QList<TNotationNote *> notes;
    for (int voice : fifths)
        notes.append(answer.noteOf(0, voice));
    QCOMPARE(chord.notes, notes);
    // Marks are expected only on a fail, one place for each named fifth. A pass names the same
    // notes but must leave the score unmarked.
    QCOMPARE(markPlaces(chord.feedbackItems), status == QLatin1String("fail") ? notePlaces(*answer.map, notes, false)
                                                                             : markPlaces({}));
    // Also protects fifths.at(0) below: the "na" row has an empty list.
    if (chord.status != 0) {
        QCOMPARE(chord.errorType, QStringLiteral("Doubling"));
        QCOMPARE(chord.errorDesc, rule.errorDesc);
        // One or two notes name their voices; voice indexes count from 0.
        QCOMPARE(chord.voice1, fifths.size() <= 2 ? fifths.at(0) - 1 : 4);
        // 4 is past the last voice index and stands for no voice. Voices {1, 3} give 0 and 2, and
        // a single {4} gives 3 and 4.
        QCOMPARE(chord.voice2, fifths.size() == 2 ? fifths.at(1) - 1 : 4);
    }
}

QTEST_MAIN(tst_R_4P04_03)
#include "tst_r_4p04_03.moc"
