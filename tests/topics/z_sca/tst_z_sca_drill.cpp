/*
 * Exercises the scale drill from question generation through answer checking to the result page.
 * The tests adjust a shared level that the drill reads through a pointer, seed the random
 * generator, generate a question and compare the drill's state with spelled-out notes and texts.
 * Level settings must therefore be in place before generateQuestion() runs, and a fixed seed makes
 * a failure repeatable. Answers are written straight into answerList or answerIndex before the
 * check, so no entry widget takes part. The scales are loaded once for the whole run, while the
 * level and the drill are set up again for every data row.
 */
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_question.h"
#include "topics/z_sca/z_sca_assessor.h"
#include "topics/z_sca/z_sca_drill.h"
#include "z_sca_level_text.h"
#include "z_sca_test_scales.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

// How many seeds the sampling loops try. Some tests compare the set of outcomes seen with an exact
// set, so the number has to be large enough for every expected outcome to turn up; a lower value
// can make them fail although the drill is right.
constexpr int Seeds = 60;

QString questionNotes(const TDrill::Question &question)
{
    if (!question.notation || question.notation->PartCount() != 1)
        return QStringLiteral("<none>");
    TMidiPlayList notes;
    question.notation->Part(0)->PlayNotesGet(notes, 0);
    return spelledNotes(notes);
}

// The clef ranges of the question notes, as MIDI numbers.
QPair<int, int> clefRange(int clef)
{
    // Both bounds are inclusive, as the count in writtenScale() treats them. Clef numbers other
    // than 1, 2 and 3 share the default range.
    switch (clef) {
    case 1:
        return {40, 60};
    case 2:
        return {50, 71};
    case 3:
        return {47, 67};
    default:
        return {60, 81};
    }
}

} // namespace

// Qt Test runs the private slots as tests, except that initTestCase() and init() are setup hooks
// and a slot ending in _data supplies the rows of the slot it is named after. A failing QVERIFY or
// QCOMPARE returns from the slot at once, so in a seed loop the first bad seed ends that row.
class TstZScaDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void writtenScale_data();
    void writtenScale();
    void clickInInstructions_data();
    void clickInInstructions();
    void controllersNeverAskUpThenDown();
    void wrongNoteCount_data();
    void wrongNoteCount();
    void wrongNoteSpellings_data();
    void wrongNoteSpellings();
    void offeredScales_data();
    void offeredScales();
    void generationErrors_data();
    void generationErrors();
    void filledQuestion_data();
    void filledQuestion();
    void notationAnswers_data();
    void notationAnswers();
    void identifyAnswers();
    void resultPage_data();
    void resultPage();

private:
    // Generates until a question of the type comes up; false when none did.
    bool generateType(int type);

    // Filled once by initTestCase() and shared by the whole run; the tests pick scales by number
    // through the level and leave the database alone.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-sca-drill")};
    // The drill keeps a pointer to this level, so it must outlive mDrill. Members are destroyed in
    // reverse order of declaration, which makes the order of these two lines matter.
    TZScaLevel mLevel;
    std::unique_ptr<TZScaDrill> mDrill;
};

// When the scales can't be loaded, this fails with the loader's own message and Qt Test runs none
// of the test functions, so a missing database doesn't show up as a string of odd note mismatches.
void TstZScaDrill::initTestCase()
{
    QString problem;
    QVERIFY2(loadPackagedScales(mDatabases, &problem), qPrintable(problem));
}

// Runs before every data row, not just once per test function. It puts back the settings the tests
// change, so a keyboard or a key signature chosen by one row can't leak into the next.
void TstZScaDrill::init()
{
    mLevel.clefs = TLevelClefs();
    mLevel.controllers = TLevelControllers();
    mLevel.identifyHideNotation = false;
    mLevel.keySigs = TLevelKeySigs();
    mLevel.wrongNoteCount = 2;
    // The digits are question types plus one: "3" asks for type 2, identify. Tests that don't call
    // setQuestions() themselves rely on this default.
    setQuestions(mLevel, QStringLiteral("3"));
    setDirections(mLevel.scales, QStringLiteral("U"));
    setScaleNums(mLevel.scales, QStringLiteral("1,2"));
    mDrill = std::make_unique<TZScaDrill>(nullptr, nullptr);
    // The address is handed over once. Tests go on editing mLevel after this call, and the next
    // generateQuestion() works with the edited values without another setSingleLevel().
    mDrill->setSingleLevel(&mLevel, {});
}

bool TstZScaDrill::generateType(int type)
{
    for (int i = 0; i < Seeds; ++i) {
        if (!mDrill->generateQuestion().isEmpty())
            return false;
        if (mDrill->questionType == type)
            return true;
    }
    return false;
}

// Key signatures are written as signed counts, sharps positive and flats negative, so "-1" is one
// flat. Directions are U for up, D for down and B for up then down.
void TstZScaDrill::writtenScale_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("keySig");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("tonic");

    QTest::newRow("major in two sharps, up") << 1 << "2" << "U" << "T" << "D5 E5 F#5 G5 A5 B5 C#6 D6" << "D";
    QTest::newRow("natural minor in one flat, down")
        << 2 << "-1" << "D" << "T" << "D6 C6 Bb5 A5 G5 F5 E5 D5" << "D";
    QTest::newRow("major in one flat, bass clef") << 1 << "-1" << "U" << "B" << "F3 G3 A3 Bb3 C4 D4 E4 F4" << "F";
    // The top note is written once, so eight notes up and seven down make 15. Going up the sixth
    // and seventh notes are F#6 and G#6; coming down they are the natural G6 and F6.
    QTest::newRow("melodic minor up then down")
        << 3 << "0" << "B" << "T" << "A5 B5 C6 D6 E6 F#6 G#6 A6 G6 F6 E6 D6 C6 B5 A5" << "A";
    // The tonic column is the tonic of the key, not the first note of the scale: one flat gives F,
    // while the dorian scale begins on G.
    QTest::newRow("dorian in one flat starts on the second degree")
        << 5 << "-1" << "U" << "T" << "G5 A5 Bb5 C6 D6 E6 F6 G6" << "F";
    QTest::newRow("harmonic minor in four sharps, alto clef")
        << 4 << "4" << "U" << "A" << "C#4 D#4 E4 F#4 G#4 A4 B#4 C#5" << "C#";
    // Bbb5 and Bb5 share a letter and differ in the accidental alone, so this row also fixes how
    // the scale is spelled, not merely how it sounds.
    QTest::newRow("blues in three flats up then down")
        << 12 << "-3" << "B" << "T" << "Eb5 Gb5 Ab5 Bbb5 Bb5 Db6 Eb6 Db6 Bb5 Bbb5 Ab5 Gb5 Eb5" << "Eb";
}

// The asked scale in the chosen key signature, tonality and clef, whatever the question type.
void TstZScaDrill::writtenScale()
{
    QFETCH(int, scaleNum);
    QFETCH(QString, keySig);
    QFETCH(QString, direction);
    QFETCH(QString, clef);
    QFETCH(QString, notes);
    QFETCH(QString, tonic);
    setQuestions(mLevel, QStringLiteral("12"));
    setScaleNums(mLevel.scales, QString::number(scaleNum));
    setDirections(mLevel.scales, direction);
    setKeySigs(mLevel.keySigs, keySig);
    setClefs(mLevel.clefs, clef);
    // Two question types are enabled, so the seeds vary the type while the expected notes stay the
    // same. That is why correctList can be compared without looking at questionType.
    for (int seed = 1; seed <= 8; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(spelledNotes(mDrill->correctList), notes);
        QCOMPARE(spelling(mDrill->key.tonicNoteName()), tonic);
        QCOMPARE(mDrill->key.keyTonality, TTonality(mDrill->scale->tonality));
        for (const TMidiPlayNote &note : std::as_const(mDrill->correctList))
            QCOMPARE(note.duration, 1);
        // No octave up or down would leave fewer notes outside the clef's range.
        const auto outside = [this](int shift) {
            const auto [low, high] = clefRange(mDrill->clef);
            int count = 0;
            for (const TMidiPlayNote &note : std::as_const(mDrill->correctList))
                count += note.noteNum + shift < low || note.noteNum + shift > high ? 1 : 0;
            return count;
        };
        // Ties are allowed: a scale may stick out of the range as long as neither neighbouring
        // octave does better. Demanding zero notes outside would be too strict for scales that
        // don't fit the range completely.
        QVERIFY(outside(0) <= outside(12));
        QVERIFY(outside(0) <= outside(-12));
    }
}

// Accidentals in the tonic are spelled out as words, so six sharps give "F Sharp Major" and two
// flats give "B Flat Major".
void TstZScaDrill::clickInInstructions_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("keySig");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<bool>("onKeyboardOnly");
    QTest::addColumn<QString>("instructions");

    QTest::newRow("up") << 1 << "2" << "U" << false << "Enter this scale: D Major ASCENDING.";
    QTest::newRow("down") << 2 << "-1" << "D" << false << "Enter this scale: D Natural minor DESCENDING.";
    QTest::newRow("up then down")
        << 1 << "6" << "B" << false << "Enter this scale: F Sharp Major ASCENDING, followed by DESCENDING.";
    QTest::newRow("on the keyboard only")
        << 1 << "-2" << "U" << true << "Enter this scale on the keyboard: B Flat Major ASCENDING.";
}

void TstZScaDrill::clickInInstructions()
{
    QFETCH(int, scaleNum);
    QFETCH(QString, keySig);
    QFETCH(QString, direction);
    QFETCH(bool, onKeyboardOnly);
    QFETCH(QString, instructions);
    setQuestions(mLevel, QStringLiteral("1"));
    setScaleNums(mLevel.scales, QString::number(scaleNum));
    setDirections(mLevel.scales, direction);
    setKeySigs(mLevel.keySigs, keySig);
    // Both settings are needed for the "on the keyboard" wording tested here: the keyboard is
    // switched on and the other ways of entry are switched off.
    if (onKeyboardOnly) {
        mLevel.controllers.controllers[TLevelControllers::Keyboard] = true;
        mLevel.controllers.disableOtherEntry = true;
    }
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->questionType, int(TZScaDrill::NotateQuestion));
    QCOMPARE(mDrill->instructions, instructions);
    // Expected in every row, so entry and sticky keys are on with or without a keyboard in the
    // level.
    QVERIFY(mDrill->controllers.entryEnabled);
    QVERIFY(mDrill->controllers.stickyKeys);
}

// With a controller a click-in question never asks up then down; identify questions still do.
void TstZScaDrill::controllersNeverAskUpThenDown()
{
    setQuestions(mLevel, QStringLiteral("13"));
    setDirections(mLevel.scales, QStringLiteral("UB"));
    // disableOtherEntry stays as init() left it, so choosing a controller is enough to rule out up
    // then down for click-in questions.
    mLevel.controllers.controllers[TLevelControllers::Keyboard] = true;
    QSet<QString> seen;
    for (int seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        if (mDrill->questionType == TZScaDrill::NotateQuestion)
            QCOMPARE(mDrill->direction, 0);
        // Records type and direction as a pair, such as "2/2" for an identify question going up
        // then down.
        seen.insert(QStringLiteral("%1/%2").arg(mDrill->questionType).arg(mDrill->direction));
    }
    // An exact match proves two things at once: "0/2" never came up, and identify questions still
    // came in both directions. A plain check for the forbidden pair would also pass if direction 2
    // had vanished altogether.
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("0/0"), QStringLiteral("2/0"), QStringLiteral("2/2")}));
}

// The count column is what is asked for, altered is what must result: the smallest of the count,
// five, and the number of candidates less one. Candidates are the notes whose name isn't the
// tonic's.
void TstZScaDrill::wrongNoteCount_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("altered");
    QTest::addColumn<QString>("instructions");

    const QString major = QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6");
    QTest::newRow("two of six candidates") << major << 2 << 2 << "Correct the two wrong notes in this C Major scale.";
    QTest::newRow("five of six candidates") << major << 5 << 5 << "Correct the five wrong notes in this C Major scale.";
    QTest::newRow("one") << major << 1 << 1 << "Correct the wrong note in this C Major scale.";
    // D5, E5 and F5 are the candidates, since both Cs are tonics. Three less one leaves two
    // alterations, and the instructions must name the two really made, not the three requested.
    QTest::newRow("three of three candidates")
        << "C5 D5 E5 F5 C6" << 3 << 2 << "Correct the two wrong notes in this C Major scale.";
    // Candidates are places: a note that recurs coming down is a candidate again.
    QTest::newRow("seven places up and down, at most five")
        << "C5 D5 E5 F5 G5 F5 E5 D5 C5" << 7 << 5 << "Correct the five wrong notes in this C Major scale.";
    QTest::newRow("four places up and down") << "C5 D5 E5 F5 G5 F5 E5 D5 C5" << 4 << 4
                                             << "Correct the four wrong notes in this C Major scale.";
    // With D5 as the single candidate the limit is zero, so nothing is altered and the text
    // changes to "any wrong notes" instead of naming a number.
    QTest::newRow("one of one candidate") << "C5 D5 C6" << 1 << 0 << "Correct any wrong notes in this C Major scale.";
}

// The tonic's spelling is never altered; the count stays below the number of candidates.
void TstZScaDrill::wrongNoteCount()
{
    QFETCH(QString, notes);
    QFETCH(int, count);
    QFETCH(int, altered);
    QFETCH(QString, instructions);
    // A normal question is generated first so that the drill is in a usable state; its name, key
    // and notes are then replaced by hand, which lets the rows use short lists that no packaged
    // scale has to match.
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mDrill->scaleName = QStringLiteral("Major");
    mDrill->key = TKey(TTonalityNS::tonMajor, 0, true);
    mDrill->correctList = notesOfText(notes);
    for (int seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        // Called again and again on the same drill. The size checks below therefore also prove
        // that a call starts from a fresh list of indexes and doesn't add to the previous one.
        mDrill->plantWrongNotes(count);
        QCOMPARE(mDrill->wrongNoteIndexes.size(), qsizetype(altered));
        // Turning the indexes into a set drops duplicates, so equal sizes mean that no place was
        // picked twice.
        QCOMPARE(QSet<qint64>(mDrill->wrongNoteIndexes.cbegin(), mDrill->wrongNoteIndexes.cend()).size(),
                 qsizetype(altered));
        QCOMPARE(mDrill->instructions, instructions);
        for (int i = 0; i < mDrill->correctList.size(); ++i) {
            const TMidiPlayNote &right = mDrill->correctList.at(i);
            const TMidiPlayNote &shown = mDrill->wrongList.at(i);
            // A note name holds five spellings per letter: dividing by 5 gives the letter, and the
            // remainder gives the accidental, with 2 for natural. Letter and octave must survive,
            // so a planted mistake changes nothing but the accidental.
            QCOMPARE(shown.noteName / 5, right.noteName / 5);
            QCOMPARE(shown.octave, right.octave);
            // Checks both directions: a listed place must differ from the right note, and an
            // unlisted one must not.
            QCOMPARE(shown.noteName != right.noteName, mDrill->wrongNoteIndexes.contains(i));
            // Tonics are recognised by name without the octave, so the C6 at the top is protected
            // as well as the C5 at the start.
            if (right.noteName == mDrill->correctList.constFirst().noteName)
                QCOMPARE(shown.noteName, right.noteName);
        }
    }
}

void TstZScaDrill::wrongNoteSpellings_data()
{
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<QString>("naturalMoves"); // how naturals move: "up", "down" or "both"
    QTest::addColumn<bool>("doubles");         // double accidentals come up

    QTest::newRow("no accidentals") << 0 << true << "both" << false;
    QTest::newRow("two sharps") << 2 << true << "up" << false;
    QTest::newRow("two flats") << 2 << false << "down" << false;
    QTest::newRow("four sharps") << 4 << true << "up" << true;
    QTest::newRow("five flats") << 5 << false << "down" << true;
}

// Over many seeds: naturals move by the key's side, and double accidentals come up only in
// keys of three or more accidentals.
void TstZScaDrill::wrongNoteSpellings()
{
    QFETCH(int, accidentals);
    QFETCH(bool, sharps);
    QFETCH(QString, naturalMoves);
    QFETCH(bool, doubles);
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // Only the key changes between rows; the list below is the same for all of them and isn't a
    // scale of the key. Any difference in how the notes move thus comes from the key.
    mDrill->key = TKey(TTonalityNS::tonMajor, accidentals, sharps);
    // Naturals, flats and sharps besides the tonic.
    mDrill->correctList = notesOfText(QStringLiteral("C5 D5 E5 Fb5 F#5 Gb5 G#5 A5 Bb5 B5 C6"));
    // These flags gather what happened over all seeds, because a single draw of five places shows
    // too little. They are compared after the loop: a false flag means that no seed produced that
    // movement.
    bool up = false;
    bool down = false;
    bool doubleSeen = false;
    for (int seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        mDrill->plantWrongNotes(5);
        for (const qint64 index : std::as_const(mDrill->wrongNoteIndexes)) {
            const int before = mDrill->correctList.at(index).noteName;
            const int after = mDrill->wrongList.at(index).noteName;
            // Remainders 0 and 4 are the double flat and the double sharp. The list itself
            // contains neither, so one seen here must have been made by plantWrongNotes().
            const int accidental = after % 5;
            doubleSeen = doubleSeen || accidental == 0 || accidental == 4;
            // Only notes that were natural tell which way naturals move. As the letter stays the
            // same, a larger name is a sharper one: 2 becoming 3 counts as up, 2 becoming 1 as
            // down.
            if (before % 5 == 2) {
                up = up || after > before;
                down = down || after < before;
            }
        }
    }
    QCOMPARE(doubleSeen, doubles);
    // "both" passes the two comparisons as true. For "up" the first expects true and the second
    // false, so a natural lowered even once fails the row.
    QCOMPARE(up, naturalMoves != QLatin1String("down"));
    QCOMPARE(down, naturalMoves != QLatin1String("up"));
}

// The counts are compared as a set, so a listed count that never comes up fails the test just as
// an unlisted one does.
void TstZScaDrill::offeredScales_data()
{
    QTest::addColumn<QString>("scales");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QList<int>>("counts"); // the numbers of names offered that came up

    QTest::newRow("two scales") << "1,2" << "U" << QList<int>{2};
    QTest::newRow("eight scales") << "1,2,3,4,5,6,7,8" << "U" << QList<int>{5, 6};
    QTest::newRow("three scales") << "1,2,4" << "U" << QList<int>{3};
    // Scale 3 is the melodic minor. It drops out of a descending question, which leaves two names
    // from the three scales in the level.
    QTest::newRow("descending with the melodic minor") << "1,2,3" << "D" << QList<int>{2};
}

// Identify questions offer the asked scale among at most six, sorted by name; a descending
// question never offers the melodic minor.
void TstZScaDrill::offeredScales()
{
    QFETCH(QString, scales);
    QFETCH(QString, direction);
    QFETCH(QList<int>, counts);
    setScaleNums(mLevel.scales, scales);
    setDirections(mLevel.scales, direction);
    QSet<int> seenCounts;
    for (int seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        const TScaleList &offered = mDrill->choiceScales;
        seenCounts.insert(int(offered.size()));
        // The range is checked before correctIndex is used, since at() asserts on an index outside
        // the list.
        QVERIFY(mDrill->correctIndex >= 0 && mDrill->correctIndex < offered.size());
        QCOMPARE(offered.at(mDrill->correctIndex)->scaleNum, mDrill->scale->scaleNum);
        QCOMPARE(mDrill->instructions, QStringLiteral("Identify this scale."));
        QStringList names;
        QSet<int> nums;
        for (const auto &scale : offered) {
            // Lowercased before comparing, so the expected order ignores case. Sorting the raw
            // names would put capitals ahead of small letters.
            names.append(scale->displayName().toLower());
            nums.insert(scale->scaleNum);
            if (mDrill->direction == 1)
                QVERIFY(scale->scaleNum != TScale::MelodicMinorNum);
        }
        // Scale numbers collected in a set; equal sizes mean that no scale is offered twice.
        QCOMPARE(nums.size(), offered.size());
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
    }
    QCOMPARE(seenCounts, QSet<int>(counts.cbegin(), counts.cend()));
}

// Each row leaves out one thing, so the tests don't fix which message wins when several settings
// are empty at once.
void TstZScaDrill::generationErrors_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("scales");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "" << "T" << "1,2" << "U"
                                      << "TZScaTopic.generateQuestion: No question types selected.";
    QTest::newRow("no clef") << "3" << "" << "1,2" << "U" << "TZScaTopic.generateQuestion: No clefs selected.";
    QTest::newRow("no scale") << "1" << "T" << "" << "U" << "TZScaTopic.generateQuestion: No scale selected.";
    // A scale is selected here, but a descending question can't use it. The drill must report this
    // like an empty selection instead of asking the melodic minor anyway.
    QTest::newRow("only the melodic minor, descending")
        << "1" << "T" << "3" << "D" << "TZScaTopic.generateQuestion: No scale selected.";
}

void TstZScaDrill::generationErrors()
{
    QFETCH(QString, questions);
    QFETCH(QString, clefs);
    QFETCH(QString, scales);
    QFETCH(QString, directions);
    QFETCH(QString, error);
    setQuestions(mLevel, questions);
    setClefs(mLevel.clefs, clefs);
    setScaleNums(mLevel.scales, scales);
    setDirections(mLevel.scales, directions);
    QCOMPARE(mDrill->generateQuestion(), error);
    // A failed generation must leave no scale behind that later code could take for a question.
    QVERIFY(!mDrill->scale);
}

// Type is the drill's own number, counted from 0; the test adds one when it sets the level. The
// shownNotation column tells whether the question carries a score at all.
void TstZScaDrill::filledQuestion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("controller");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<int>("mouseMode");
    QTest::addColumn<int>("justified");
    QTest::addColumn<bool>("shownNotation");

    using namespace TNotationMouseModeNS;
    using namespace TNotationJustifyNS;
    QTest::newRow("click in") << 0 << false << false << int(EditingNotes) << int(JustifySingleLeft) << true;
    QTest::newRow("click in on the keyboard only") << 0 << true << false << int(Nothing) << int(JustifySingle) << true;
    QTest::newRow("fix") << 1 << false << false << int(EditingNotes) << int(JustifySingle) << true;
    QTest::newRow("identify") << 2 << false << false << int(TNotationMouseModeNS::Nothing) << int(JustifySingle)
                              << true;
    // Hiding removes the question's notation, while the assessor still has to hold the scale for
    // marking, as the checks on its own notation require.
    QTest::newRow("identify on the keyboard, hidden")
        << 2 << true << true << int(TNotationMouseModeNS::Nothing) << int(JustifySingle) << false;
}

// The question record and the assessor as the drill fills them.
void TstZScaDrill::filledQuestion()
{
    QFETCH(int, type);
    QFETCH(bool, controller);
    QFETCH(bool, hide);
    QFETCH(int, mouseMode);
    QFETCH(int, justified);
    QFETCH(bool, shownNotation);
    setQuestions(mLevel, QString::number(type + 1));
    setKeySigs(mLevel.keySigs, QStringLiteral("2"));
    mLevel.identifyHideNotation = hide;
    if (controller) {
        mLevel.controllers.controllers[TLevelControllers::Keyboard] = true;
        mLevel.controllers.disableOtherEntry = true;
    }
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TZScaAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));

    QCOMPARE(assessor.questionType(), type);
    QCOMPARE(assessor.questionValue(), mDrill->scale->scaleNum);
    QCOMPARE(assessor.questionDirection(), mDrill->direction);
    QCOMPARE(assessor.questionShowKeySig(), true);
    QVERIFY(assessor.notation());
    // Read from the assessor, not from the question: it must keep the right notes even where the
    // user sees one note, altered notes or no score.
    TMidiPlayList stored;
    assessor.notation()->Part(0)->PlayNotesGet(stored, 0);
    QCOMPARE(spelledNotes(stored), spelledNotes(mDrill->correctList));
    // The level asks for two sharps. The stored score of a fix question nevertheless carries an
    // empty key signature, while the other two types keep the two accidentals.
    QCOMPARE(assessor.notation()->Part(0)->KeySigGet().accidentals, type == 1 ? 0 : 2);
    QCOMPARE(question.instructions, mDrill->instructions);
    QCOMPARE(question.clearLabel, QStringLiteral("Clear My Answer"));
    QVERIFY(question.submitEnabled);
    QCOMPARE(question.controllerParams.has_value(), controller);

    // Tested before the notation is used, because mouseMode and justified can't be read when the
    // score is hidden.
    QCOMPARE(bool(question.notation), shownNotation);
    if (question.notation) {
        QCOMPARE(question.notation->mouseMode, mouseMode);
        QCOMPARE(question.notation->justified, justified);
    }
    // The text up to the first space, which is the starting note. A click-in question shows it as
    // a given and leaves the rest to the user.
    const QString first = spelledNotes(mDrill->correctList).section(u' ', 0, 0);
    switch (type) {
    case 0:
        QCOMPARE(questionNotes(question), first);
        // Without a controller there are no parameters, so the left side is false and matches;
        // with one, the parameters must exist and hide the notation.
        QCOMPARE(question.controllerParams && question.controllerParams->hideNotation, controller);
        break;
    case 1:
        QCOMPARE(questionNotes(question), spelledNotes(mDrill->wrongList));
        // Guards against a fix question that shows the right scale, which the comparison with
        // wrongList alone wouldn't notice.
        QVERIFY(questionNotes(question) != spelledNotes(mDrill->correctList));
        break;
    default: {
        QVERIFY(question.choices);
        QStringList texts;
        for (const TDrill::Choice &choice : std::as_const(question.choices->list))
            texts.append(choice.text);
        // The texts, the assessor's scale numbers and its choice have to line up: position 0 is
        // Major with number 1, position 1 is Natural minor with number 2, and the choice is an
        // index into both lists, not a scale number.
        QCOMPARE(texts, (QStringList{QStringLiteral("Major"), QStringLiteral("Natural minor")}));
        QCOMPARE(assessor.values(), (QList<int>{1, 2}));
        QCOMPARE(assessor.choice(), mDrill->correctIndex);
        if (shownNotation)
            QCOMPARE(questionNotes(question), spelledNotes(mDrill->correctList));
        break;
    }
    }
}

// The expected count is one below the length of the scale: eight notes give 7, the thirteen of the
// chromatic scale give 12.
void TstZScaDrill::notationAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("counts"); // expected, correct, incorrect

    const QString major = QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6");
    const QString wrong = QStringLiteral("The scale was Major.");
    const QString spelledOtherwise = wrong + QStringLiteral("\nThe scale you clicked in would sound correct, but the "
                                                            "notes on the staff weren't correct.");
    QTest::newRow("click in, right") << 0 << 1 << major << "" << QList<int>{7, 7, 0};
    QTest::newRow("click in, one wrong") << 0 << 1 << "C5 D5 E5 F5 G5 A5 Bb5 C6" << wrong << QList<int>{7, 6, 1};
    QTest::newRow("click in, one missing") << 0 << 1 << "C5 D5 E5 F5 G5 A5 B5" << wrong << QList<int>{7, 6, 1};
    // An extra note adds to the incorrect count without taking from the correct one, so the two
    // can sum to more than expected: 7 correct and 1 incorrect out of 7.
    QTest::newRow("click in, one extra") << 0 << 1 << major + " D6" << wrong << QList<int>{7, 7, 1};
    QTest::newRow("click in, spelled otherwise")
        << 0 << 1 << "C5 D5 E5 E#5 G5 A5 B5 C6" << spelledOtherwise << QList<int>{7, 6, 1};
    QTest::newRow("fix, right") << 1 << 1 << major << "" << QList<int>{7, 7, 0};
    QTest::newRow("fix, an octave off") << 1 << 1 << "C5 D5 E5 F5 G5 A5 B5 C5" << wrong << QList<int>{7, 6, 1};
    const QString chromatic = QStringLiteral("C5 C#5 D5 D#5 E5 F5 F#5 G5 G#5 A5 A#5 B5 C6");
    // The chromatic scale is marked by sound, so Db5 is accepted for C#5. Other scales are marked
    // by spelling: E#5 for F5 counts as wrong and only adds a second sentence to the message.
    QTest::newRow("chromatic, spelled with flats")
        << 0 << 13 << "C5 Db5 D5 Eb5 E5 F5 Gb5 G5 Ab5 A5 Bb5 B5 C6" << "" << QList<int>{12, 12, 0};
    QTest::newRow("chromatic, one wrong")
        << 0 << 13 << "C5 Db5 D5 Eb5 E5 F5 Gb5 G5 Ab5 A5 B5 B5 C6" << "The scale was Chromatic." << QList<int>{12, 11, 1};
    QTest::newRow("chromatic as written") << 0 << 13 << chromatic << "" << QList<int>{12, 12, 0};
}

// The drill's own check of entered and corrected notes, with the counts of the result.
void TstZScaDrill::notationAnswers()
{
    QFETCH(int, type);
    QFETCH(int, scaleNum);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QList<int>, counts);
    setQuestions(mLevel, QString::number(type + 1));
    setScaleNums(mLevel.scales, QString::number(scaleNum));
    setKeySigs(mLevel.keySigs, QStringLiteral("0"));
    TRandom::seed(2);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The answers in the rows are written for a scale starting on C5. Checking this first
    // separates a change in generation from a fault in the marking.
    QCOMPARE(spelledNotes(mDrill->correctList).section(u' ', 0, 0), QStringLiteral("C5"));
    mDrill->answerList = notesOfText(answer);
    QCOMPARE(mDrill->isAnswerCorrect(), message);
    // The counts are read after isAnswerCorrect() because that call fills them in.
    QCOMPARE((QList<int>{mDrill->complexExpected, mDrill->complexCorrect, mDrill->complexIncorrect}), counts);
}

// A wrong choice names both scales and rebuilds the chosen one on the asked scale's first note.
void TstZScaDrill::identifyAnswers()
{
    // Exactly two scales are put in the level, so the choices have the indexes 0 and 1 and the
    // other one can be reached as one minus the right one.
    setKeySigs(mLevel.keySigs, QStringLiteral("0"));
    setScaleNums(mLevel.scales, QStringLiteral("1,2"));
    for (int seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        // -1 stands for no selection. The check then returns a request to choose, whereas an empty
        // string means that the answer is right.
        mDrill->answerIndex = -1;
        QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));
        mDrill->answerIndex = mDrill->correctIndex;
        QCOMPARE(mDrill->isAnswerCorrect(), QString());
        mDrill->answerIndex = 1 - mDrill->correctIndex;
        const bool major = mDrill->scale->scaleNum == 1;
        QCOMPARE(mDrill->isAnswerCorrect(), major
                     ? QStringLiteral("The correct scale was Major.  You chose Natural minor")
                     : QStringLiteral("The correct scale was Natural minor.  You chose Major"));
        QCOMPARE(mDrill->chosenScale->scaleNum, major ? 2 : 1);
        // Major on C5 answered as natural minor: C minor on C5; natural minor on A5 answered
        // as major: A major on the same A.
        QCOMPARE(spelledNotes(mDrill->answerList), major ? QStringLiteral("C5 D5 Eb5 F5 G5 Ab5 Bb5 C6")
                                                         : QStringLiteral("A5 B5 C#6 D6 E6 F#6 G#6 A6"));
        // The signature follows the scale that was chosen, not the one asked, and is given as a
        // count and a sharps flag: C minor has three flats, A major three sharps.
        QCOMPARE(mDrill->answerKey, major ? TKeySignature(3, false) : TKeySignature(3, true));
        // The rebuilt scale uses duration 4, unlike the duration 1 of the asked scale that
        // writtenScale() expects.
        QCOMPARE(mDrill->answerList.constFirst().duration, 4);
    }
}

void TstZScaDrill::resultPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer"); // notes, or the index of the choice ("right" or "wrong")
    QTest::addColumn<QString>("topCaption");
    QTest::addColumn<QString>("bottomCaption");
    QTest::addColumn<QString>("bottomNotes");

    QTest::newRow("click in, right") << 0 << "C5 D5 E5 F5 G5 A5 B5 C6" << "Correct answer - C Major" << "Your Answer"
                                     << "C5 D5 E5 F5 G5 A5 B5 C6";
    QTest::newRow("click in, wrong") << 0 << "C5 D5 E5" << "Correct answer - C Major" << "Your Answer"
                                     << "C5 D5 E5";
    QTest::newRow("identify, wrong") << 2 << "wrong" << "Correct answer - C Major"
                                     << "Your answer - C Natural minor" << "C5 D5 Eb5 F5 G5 Ab5 Bb5 C6";
}

void TstZScaDrill::resultPage()
{
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(QString, topCaption);
    QFETCH(QString, bottomCaption);
    QFETCH(QString, bottomNotes);
    setQuestions(mLevel, QString::number(type + 1));
    setKeySigs(mLevel.keySigs, QStringLiteral("0"));
    setScaleNums(mLevel.scales, type == 2 ? QStringLiteral("1,2") : QStringLiteral("1"));
    bool asked = false;
    // The captions are written for C Major, but an identify row has two scales in the level, so
    // seeds are tried until the major one is asked. Click-in rows have scale 1 alone and stop at
    // the first seed.
    for (int seed = 1; seed <= Seeds && !asked; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        asked = mDrill->scale->scaleNum == 1;
    }
    QVERIFY(asked);
    if (type == 2)
        mDrill->answerIndex = answer == QLatin1String("right") ? mDrill->correctIndex : 1 - mDrill->correctIndex;
    else
        mDrill->answerList = notesOfText(answer);
    // The check has to come before the result page, since a wrong choice is turned into notes by
    // the check and the page shows those notes in its lower score.
    mDrill->checkAnswer();
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    // The cast gives null for a form of another class, and the check after it stops the test
    // before the pointer is used.
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(parent.get()));
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->text(), topCaption);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoBottomCaption"))->text(), bottomCaption);
    // The upper score must show the asked scale in full, whatever was answered. The lower one
    // shows the answer as it is, so three entered notes stay three.
    TMidiPlayList top;
    TMidiPlayList bottom;
    page->scoreTwoTop()->Part(0)->PlayNotesGet(top, 0);
    page->scoreTwoBottom()->Part(0)->PlayNotesGet(bottom, 0);
    QCOMPARE(spelledNotes(top), QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6"));
    QCOMPARE(spelledNotes(bottom), bottomNotes);
}

// The result page needs real widgets, so the generated main() has to create an application object
// before the tests run. The moc file is included because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TstZScaDrill)
#include "tst_z_sca_drill.moc"
