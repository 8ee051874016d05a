/*
 * Runs R_4P04_02, which judges whether the chordal third may be doubled, on short four-voice
 * scores written as note names and chord numbers. The data slots supply the scores, the key and,
 * where needed, option settings. judgeThirdDoubling builds the score, applies the settings to a
 * fresh rule, runs it and compares one status per chord. motionColumns goes past the verdict and
 * asks the rule directly which motion column the second chord falls in. The harmony database has
 * to be loaded by initTestCase before a score is built.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p04_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// "key=value" settings: on/off options by key, "1b[r,c]" and "4[r,c]" table cells; false for
// a key that names no option or a cell outside its table.
bool applySettings(R_4P04_02 &rule, const QStringList &settings)
{
    // The map holds pointers into the caller's rule, so writing through it changes that rule. The
    // tables 1b and 4 are absent because their settings address single cells and take the bracket
    // branch below.
    QMap<QString, CheckBoxOption *> options{
        {"1a", &rule.option1a.option}, {"1c", &rule.option1c}, {"2", &rule.option2},   {"2a", &rule.option2a},
        {"2b", &rule.option2b},        {"2bi", &rule.option2bi}, {"2bii", &rule.option2bii}, {"3", &rule.option3},
        {"3a", &rule.option3a},        {"3b", &rule.option3b}, {"3bi", &rule.option3bi}, {"5", &rule.option5},
        {"5a", &rule.option5a},        {"5b", &rule.option5b}, {"6", &rule.option6},     {"6a", &rule.option6a},
        {"7", &rule.option7},          {"8", &rule.option8.option}, {"9", &rule.option9.option}};
    // Sub-options register under their own key(), which is how "8c=off" finds its target. The loop
    // variable must stay a reference: the address of a copy would dangle after each pass.
    for (CheckBoxOption &sub : rule.option8.subOptions)
        options.insert(sub.key(), &sub);
    for (const QString &setting : settings) {
        // Splits at the first equals sign only: "1b[1,2]=on" gives the key "1b[1,2]" and the value
        // "on".
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (key.contains(QLatin1Char('['))) {
            CheckBoxTableOption &table = key.startsWith(QLatin1String("1b")) ? rule.option1b : rule.option4;
            // For "1b[1,2]" the part after the bracket is "1,2]"; dropping the last character and
            // splitting at the comma leaves row 1 and column 2.
            const QStringList cell = key.section(QLatin1Char('['), 1).chopped(1).split(QLatin1Char(','));
            if (cell.size() != 2 || !table.grid.contains(cell.at(0).toInt(), cell.at(1).toInt()))
                return false;
            // Cells lie row by row in one flat list, so [1,2] is at index columns + 2. The
            // contains() test above keeps this index inside the list.
            table.grid.cells[cell.at(0).toInt() * table.grid.columns + cell.at(1).toInt()] = value;
        } else if (!setOptionValues(options, {setting})) {
            // The first setting that cannot be applied ends the work, and those before it stay
            // applied. The caller therefore has to stop on false and not go on with a
            // half-configured rule.
            return false;
        }
    }
    return true;
}

} // namespace

class tst_R_4P04_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs initTestCase once before the other slots, and runs each test slot once for every
    // row of the slot with the same name plus _data. Renaming one of a pair without the other cuts
    // the test off from its rows.
    void initTestCase();
    void thirdDoubling_data();
    void thirdDoubling();
    void thirdDoublingInOtherKeys_data();
    void thirdDoublingInOtherKeys();
    void motionColumns_data();
    void motionColumns();

private:
    // A failed check in here returns only from this helper, not from the calling slot. Both
    // callers make the call their last statement, so nothing runs on after a failure.
    static void judgeThirdDoubling(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                   const QStringList &settings, const QString &chordStatuses);
    // A member and not a local of initTestCase, so that it lives until the last test has run.
    TPackagedTestDatabase databases{QStringLiteral("r_4p04_02")};
};

void tst_R_4P04_02::initTestCase()
{
    // An empty list means the load succeeded. If this check fails, QtTest runs none of the test
    // slots, so a load error is reported once with its text and not as a wrong verdict in every
    // row.
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Each string in voices is one voice from soprano to bass, with one note per chord, and
// chordStatuses has one word per chord in the same order. A chord whose third sounds once is
// expected as "na". Empty settings leave the rule at its defaults.
void tst_R_4P04_02::thirdDoubling_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("chordStatuses");

    // V - I with E doubled in I.
    const QStringList dominantTonic{"D6 E6", "G5 G5", "B4 E5", "G3 C4"};
    QTest::newRow("I after V") << dominantTonic << QList{13, 1} << false << QStringList{} << "na fail";
    // motionColumns expects column 0 for V - I, while the cell switched here is column 2: the
    // motion columns start two places into the table. In the same way the other motion, 4 there,
    // is column 6 in "1b[1,6]".
    QTest::newRow("I after V, the V - I cell on") << dominantTonic << QList{13, 1} << false << QStringList{"1b[1,2]=on"}
                                                  << "na pass";
    QTest::newRow("I after V7") << QStringList{"D6 E6", "F5 E5", "B4 C5", "G3 C4"} << QList{30, 1} << false
                                << QStringList{} << "na pass";
    QTest::newRow("I after IV, last") << QStringList{"C6 E6", "A5 G5", "F5 E5", "F4 C4"} << QList{10, 1} << false
                                      << QStringList{} << "na fail";
    QTest::newRow("I after IV, the other-motion cell on") << QStringList{"C6 E6", "A5 G5", "F5 E5", "F4 C4"}
                                                          << QList{10, 1} << false << QStringList{"1b[1,6]=on"}
                                                          << "na pass";
    // VI after V in A minor: a semitone from a major chord.
    const QStringList deceptive{"B5 C6", "G#5 A5", "E5 A4", "E4 F4"};
    QTest::newRow("VI after V in A minor") << deceptive << QList{13, 16} << true << QStringList{} << "na pass";
    // The notes are those of the row before. Only option 1c accepts the doubled A of F major here,
    // so switching it off turns the pass into a fail.
    QTest::newRow("VI after V in A minor, 1c off") << deceptive << QList{13, 16} << true << QStringList{"1c=off"}
                                                   << "na fail";
    // The first chord: only the chord after it can make the motion a semitone.
    QTest::newRow("VI before V in A minor") << QStringList{"C6 B5", "A5 G#5", "A4 E5", "F4 E4"} << QList{16, 13} << true
                                            << QStringList{"1c=off"} << "fail na";
    // In A minor VII (G B D) is selected by no row of table 1b.
    QTest::newRow("VII in A minor") << QStringList{"B5 C6", "G5 A5", "B4 E5", "G3 A3"} << QList{44, 1} << true
                                    << QStringList{} << "pass na";

    // bIII of C major, borrowed from C minor, after I: its own row of table 1b.
    const QStringList mixtureMediant{"C6 Bb5", "G5 G5", "E5 G4", "C4 Eb4"};
    QTest::newRow("bIII after I") << mixtureMediant << QList{1, 149} << false << QStringList{} << "na pass";
    // The same kind of motion as IV - I, but read from row 4 and not row 1. This row's cell allows
    // the doubling by default, hence the switch to off.
    QTest::newRow("bIII after I, its other-motion cell off") << mixtureMediant << QList{1, 149} << false
                                                             << QStringList{"1b[4,6]=off"} << "na fail";
    // The doubled B is the third of V and also the leading note of C major. It fails by default,
    // and option 2a admits it.
    QTest::newRow("V6, third doubled") << QStringList{"D6", "G5", "B4", "B3"} << QList{14} << false << QStringList{}
                                       << "fail";
    QTest::newRow("V6, option 2a on") << QStringList{"D6", "G5", "B4", "B3"} << QList{14} << false
                                      << QStringList{"2a=on"} << "pass";
    const QStringList subdominantSixth{"F6", "C6", "A4", "A3"};
    // A is doubled in tenor and bass, which the defaults accept. With 2bi on, one of the doubled
    // thirds must be in the soprano: F6 on top fails, while A5 on top passes two rows below.
    QTest::newRow("IV6, third doubled") << subdominantSixth << QList{11} << false << QStringList{} << "pass";
    QTest::newRow("IV6, only in the soprano") << subdominantSixth << QList{11} << false << QStringList{"2bi=on"}
                                              << "fail";
    QTest::newRow("IV6, in the soprano") << QStringList{"A5", "F5", "C5", "A3"} << QList{11} << false
                                         << QStringList{"2bi=on"} << "pass";
    QTest::newRow("IV64, option 3 off") << QStringList{"A5", "F5", "A4", "C4"} << QList{12} << false << QStringList{}
                                        << "fail";

    // Minor root-position triads: table 4 (i with C doubled, then iv with F doubled).
    QTest::newRow("iv after i in A minor") << QStringList{"C6 D6", "E5 F5", "C5 F4", "A3 D4"} << QList{1, 10} << true
                                           << QStringList{} << "pass pass";
    // Only the second chord changes its status: the cell [6,6] concerns the motion into iv, and
    // the opening i has no chord before it.
    QTest::newRow("iv after i in A minor, other-motion cell off") << QStringList{"C6 D6", "E5 F5", "C5 F4", "A3 D4"}
                                                                  << QList{1, 10} << true << QStringList{"4[6,6]=off"}
                                                                  << "pass fail";
    QTest::newRow("ii6 in C major, option 5 off") << QStringList{"D6", "A5", "F5", "F4"} << QList{5} << false
                                                  << QStringList{"5=off"} << "fail";
    QTest::newRow("viio, option 7") << QStringList{"D6", "F5", "D5", "B3"} << QList{19} << false << QStringList{}
                                    << "pass";
    QTest::newRow("viio, option 7 off") << QStringList{"D6", "F5", "D5", "B3"} << QList{19} << false
                                        << QStringList{"7=off"} << "fail";

    // Seventh chords by the patterns of option 8.
    QTest::newRow("ii7, 8c") << QStringList{"F5", "C5", "F4", "D4"} << QList{22} << false << QStringList{} << "pass";
    QTest::newRow("ii7, 8c off") << QStringList{"F5", "C5", "F4", "D4"} << QList{22} << false << QStringList{"8c=off"}
                                 << "fail";
    // These are the note names of the ii7 rows (D, F twice, C), now with F in the bass. Pattern
    // 8c, which passes ii7, does not match this position, and 8l has to be switched on to accept
    // it.
    QTest::newRow("ii65, none of 8a to 8k") << QStringList{"C6", "F5", "D5", "F4"} << QList{23} << false
                                            << QStringList{} << "fail";
    QTest::newRow("ii65, 8l on") << QStringList{"C6", "F5", "D5", "F4"} << QList{23} << false << QStringList{"8l=on"}
                                 << "pass";
    // A sub-option counts only while option 8 itself is on: 8a=on still fails here, and passes in
    // the next row where option 8 keeps its default.
    QTest::newRow("V7, option 8 off") << QStringList{"G5", "B4", "B4", "G3"} << QList{30} << false
                                      << QStringList{"8=off", "8a=on"} << "fail";
    QTest::newRow("V7, 8a on") << QStringList{"G5", "B4", "B4", "G3"} << QList{30} << false << QStringList{"8a=on"}
                               << "pass";

    // Augmented triads: option 9 leaves out those on V.
    QTest::newRow("I+") << QStringList{"E6", "C6", "G#5", "E4"} << QList{69} << false << QStringList{} << "pass";
    QTest::newRow("V+") << QStringList{"B5", "G5", "D#5", "B3"} << QList{71} << false << QStringList{} << "fail";
    // C is doubled, yet the expected status is "na" and not "fail" even with option 7 off: this
    // chord is not judged at all.
    QTest::newRow("It6") << QStringList{"C6", "F#5", "C5", "Ab3"} << QList{66} << false << QStringList{"7=off"} << "na";
}

void tst_R_4P04_02::thirdDoubling()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, chordStatuses);
    judgeThirdDoubling(voices, chords, CheckKey(minor), settings, chordStatuses);
}

void tst_R_4P04_02::thirdDoublingInOtherKeys_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // The first argument of CheckKey counts the sharps of the signature, negative for flats, and
    // the second chooses minor. So (4, false) is E major, (-4, false) A flat major, (4, true) C
    // sharp minor and (-4, true) F minor.
    QTest::addColumn<CheckKey>("key");
    QTest::addColumn<QString>("chordStatuses");

    // The doubled leading note of V6 (D sharp in E major, G in A flat major) and the
    // doubled third of I after V; the doubled third of VI after V in the minor keys.
    QTest::newRow("E major, V6 with its leading note doubled") << QStringList{"F#6", "B5", "D#5", "D#4"} << QList{14}
                                                               << CheckKey(4, false) << "fail";
    QTest::newRow("E major, I after V") << QStringList{"F#6 G#6", "B5 B5", "D#5 G#5", "B3 E4"} << QList{13, 1}
                                        << CheckKey(4, false) << "na fail";
    QTest::newRow("A flat major, V6 with its leading note doubled") << QStringList{"Bb5", "Eb5", "G4", "G3"}
                                                                    << QList{14} << CheckKey(-4, false) << "fail";
    QTest::newRow("A flat major, I after V") << QStringList{"Bb5 C6", "Eb5 Eb5", "G4 C5", "Eb3 Ab3"} << QList{13, 1}
                                             << CheckKey(-4, false) << "na fail";
    // VI is A C# E with C# doubled, and its root lies a semitone above the G# of V. Option 1c,
    // left at its default, accepts it as it does in A minor.
    QTest::newRow("VI after V in C sharp minor") << QStringList{"D#6 E6", "B#5 C#6", "G#5 C#5", "G#4 A4"}
                                                 << QList{13, 16} << CheckKey(4, true) << "na pass";
    QTest::newRow("VI after V in F minor") << QStringList{"G5 Ab5", "E5 F5", "C5 F4", "C4 Db4"} << QList{13, 16}
                                           << CheckKey(-4, true) << "na pass";
}

// The chordal third is found in the key of the chord symbols, with sharps or flats.
void tst_R_4P04_02::thirdDoublingInOtherKeys()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(CheckKey, key);
    QFETCH(QString, chordStatuses);
    judgeThirdDoubling(voices, chords, key, QStringList(), chordStatuses);
}

void tst_R_4P04_02::judgeThirdDoubling(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                       const QStringList &settings, const QString &chordStatuses)
{
    const CheckScore answer = checkScore(voices, chords, key);
    // The statuses are compared by position, so the score must hold exactly one chord for each
    // chord number before the verdicts mean anything.
    QCOMPARE(answer.map->chords.size(), chords.size());
    R_4P04_02 rule;
    QVERIFY(applySettings(rule, settings));
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(childStatuses(result), chordStatuses);

    for (const RuleResult &chord : result.children) {
        // Status 0 is "na": such a chord carries no finding to inspect.
        if (chord.status == 0)
            continue;
        // Holds because every judged chord in the rows has its third exactly twice. A row with a
        // tripled third would need another count here.
        QCOMPARE(chord.notes.size(), 2);
        QCOMPARE(chord.errorDesc, QStringLiteral("The chordal 3rd cannot be doubled on this chord."));
        // A pass names its notes and carries the description too, but only a fail (status 2) marks
        // them, one mark for each of the two notes.
        QCOMPARE(chord.feedbackItems.size(), chord.status == 2 ? 2 : 0);
    }
}

void tst_R_4P04_02::motionColumns_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("column");

    QTest::newRow("V - I") << QStringList{"D6 E6", "G5 G5", "B4 E5", "G3 C4"} << QList{13, 1} << false << 0;
    QTest::newRow("V7 - I") << QStringList{"D6 E6", "F5 E5", "B4 C5", "G3 C4"} << QList{30, 1} << false << 1;
    QTest::newRow("viio - I") << QStringList{"D6 C6", "F5 E5", "B4 C5", "B3 C4"} << QList{19, 1} << false << 2;
    QTest::newRow("viiø7 - I") << QStringList{"D6 E6", "A5 G5", "F5 E5", "B3 C4"} << QList{34, 1} << false << 3;
    // The fully diminished seventh shares column 3 with the half-diminished one of the row above.
    QTest::newRow("viio7 - i in A minor") << QStringList{"D6 C6", "F5 E5", "B4 A4", "G#3 A3"} << QList{100, 1} << true
                                          << 3;
    // -1 means that no column applies. The roots E and F are a semitone apart, a motion that
    // thirdDoubling_data shows to be governed by option 1c and not by a table cell.
    QTest::newRow("V - VI in A minor") << QStringList{"B5 C6", "G#5 A5", "E5 A4", "E4 F4"} << QList{13, 16} << true
                                       << -1;
    QTest::newRow("IV - I") << QStringList{"C6 E6", "A5 G5", "F5 E5", "F4 C4"} << QList{10, 1} << false << 4;
}

void tst_R_4P04_02::motionColumns()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(int, column);

    const CheckScore answer = checkScore(voices, chords, minor);
    const R_4P04_02 rule;
    const QList<ChordPosition> positions = listChordPositions(answer.map.get());
    QCOMPARE(positions.size(), 2);
    // Position 1 is asked because a motion belongs to the chord it arrives at.
    QCOMPARE(rule.motionColumn(positions.at(1)), column);
    // The first chord has no previous one: only the next chord can make it -1.
    QVERIFY(!R_4P04_02::fifthBelowPrevious(positions.at(0)));
    QVERIFY(!R_4P04_02::semitoneAbovePrevious(positions.at(0)));
}

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its generated moc code
// has to be included below; without it the program would not link.
QTEST_MAIN(tst_R_4P04_02)
#include "tst_r_4p04_02.moc"
