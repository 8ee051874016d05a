/*
 * Drives TZIntDrill with levels set up for each data row and checks the questions it generates,
 * the verdicts it gives and the pages it fills. init hands the drill the address of mLevel; a test
 * then shapes that level, seeds TRandom and calls generateQuestion, which returns an empty string
 * or an error text. The drill's public fields hold the question, and fillQuestion, isAnswerCorrect
 * and resultForm work from them, so generation has to come first. Many checks repeat over a range
 * of fixed seeds, because a single draw shows little about a random choice.
 */
#include "content/music/interval.h"
#include "content/music/interval_inverse.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_question.h"
#include "topics/level_interval/level_interval_group.h"
#include "topics/z_int/z_int_drill.h"
#include "z_int_drill_fixture.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <memory>

using namespace TIntervalNameNS;

namespace {

// Large enough for a random choice to show its variants: tritoneSpellings expects both spellings
// to turn up within seeds 1 to 40.
constexpr int Seeds = 40;

// One selection of a level as group and interval; several are joined with spaces. Groups 4 and 5
// start on a random note, ascending and descending; 6 and 7 start on the tonic of a major key,
// ascending and descending; 8 and 9 belong to minor keys, with 9 descending.
QString sel(int group, int interval)
{
    return QStringLiteral("%1:%2").arg(group).arg(interval);
}

// Staff positions, counted in letters from octave 0.
int letterOf(const TPitch &pitch)
{
    // Note names come in blocks of five per letter, so dividing by five drops the accidental. F4
    // is 4 * 7 + 3 = 31, and F#4 and Fb4 give 31 as well, because they sit at the same place on
    // the staff.
    return pitch.octave * 7 + pitch.noteName / 5;
}

// The lowest and highest written note of the clef a question may use.
QPair<TPitch, TPitch> clefRange(int clef)
{
    // Each range spans 20 letter steps, for example F4 at 31 to E7 at 51. That leaves room for the
    // widest interval asked in these rows, a double octave of 14 steps.
    switch (clef) {
    case 0:
        return {pitchOf(QStringLiteral("F4")), pitchOf(QStringLiteral("E7"))};
    case 1:
        return {pitchOf(QStringLiteral("A2")), pitchOf(QStringLiteral("G5"))};
    case 2:
        return {pitchOf(QStringLiteral("G3")), pitchOf(QStringLiteral("F6"))};
    // Any clef value other than 0, 1 and 2 gets this range.
    default:
        return {pitchOf(QStringLiteral("E3")), pitchOf(QStringLiteral("D6"))};
    }
}

TPitch highest(const TPitchList &pitches)
{
    // The list must not be empty, since the found element is dereferenced at once; the caller
    // checks for two notes first. If two notes sound the same, max_element returns the first of
    // them.
    return *std::max_element(pitches.cbegin(), pitches.cend(),
                             [](const TPitch &a, const TPitch &b) { return a.midiNote() < b.midiNote(); });
}

} // namespace

class TstZIntDrill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void questions_data();
    void questions();
    void tritoneSpellings();
    void startSpelling_data();
    void startSpelling();
    void generationErrors_data();
    void generationErrors();
    void withoutLevel();
    void offeredIntervals_data();
    void offeredIntervals();
    void filledQuestion_data();
    void filledQuestion();
    void controllersAndLadder_data();
    void controllersAndLadder();
    void ladderAloneAsksWhatItHolds_data();
    void ladderAloneAsksWhatItHolds();
    void answers_data();
    void answers();
    void resultPage_data();
    void resultPage();

private:
    // The drill works on this object through the address it was given, so changes made after init
    // count at the next generateQuestion. The level is declared before the drill and therefore
    // destroyed after it.
    TZIntLevel mLevel;
    std::unique_ptr<TZIntDrill> mDrill;
};

void TstZIntDrill::initTestCase()
{
    // The drill's debug lines about every question would drown the test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_int_dd.debug=false"));
}

void TstZIntDrill::init()
{
    // Qt Test calls init before every data row, so each row starts with a new drill. The two
    // settings are put back because the level itself lives on from row to row, and
    // controllersAndLadder changes the first of them.
    mLevel.identifyHideNotation = false;
    mLevel.showKeySignature = true;
    mDrill = std::make_unique<TZIntDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZIntDrill::questions_data()
{
    // Three digits switch on identify, notate and inverse, in this order: "010" asks notate
    // questions alone.
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("selections");
    QTest::addColumn<QString>("clef");
    // M or m for major or minor, then the sign and number of accidentals: "M+2" is D major and
    // "m-3" is C minor. An empty text means a random start without a key.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("down"); // as presented
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("shortLabel");

    QTest::newRow("identify, random, ascending")
        << "100" << sel(4, intMaj3) << "T" << "" << int(intMaj3) << false << "What interval is this?"
        << "The interval was Major 3rd." << int(intMaj3) << "";
    // Identify and inverse questions are presented from the lower note upward even if the interval
    // was selected as descending, so down is false here. Only notate questions keep the downward
    // direction.
    QTest::newRow("identify, random, descending shown upward")
        << "100" << sel(5, intPer4) << "B" << "" << int(intPer4) << false << "What interval is this?"
        << "The interval was Perfect 4th." << int(intPer4) << "";
    QTest::newRow("identify, compound, alto")
        << "100" << sel(4, intMaj10) << "A" << "" << int(intMaj10) << false << "What interval is this?"
        << "The interval was Major 10th." << int(intMaj10) << "";
    QTest::newRow("notate, random, ascending")
        << "010" << sel(4, intPer5) << "A" << "" << int(intPer5) << false
        << "Enter this interval: Perfect 5th ASCENDING" << "The interval was Perfect 5th ascending." << int(intPer5)
        << intervalShortName(intPer5) + " ASCENDING";
    QTest::newRow("notate, random, descending")
        << "010" << sel(5, intMin6) << "N" << "" << int(intMin6) << true
        << "Enter this interval: Minor 6th DESCENDING" << "The interval was Minor 6th descending." << int(intMin6)
        << intervalShortName(intMin6) + " DESCENDING";
    // An augmented unison selected as descending is asked upward, and since a unison has no useful
    // direction, question, feedback and short label leave the word out.
    QTest::newRow("notate, descending unison asked upward")
        << "010" << sel(5, intAug1) << "T" << "" << int(intAug1) << false
        << "Enter this interval: " + intervalName(intAug1) << "The interval was " + intervalName(intAug1) + "."
        << int(intAug1) << intervalShortName(intAug1);
    QTest::newRow("notate, double octave in treble")
        << "010" << sel(4, intPer15) << "T" << "" << int(intPer15) << false
        << "Enter this interval: " + intervalName(intPer15) + " ASCENDING"
        << "The interval was " + intervalName(intPer15) + " ascending." << int(intPer15)
        << intervalShortName(intPer15) + " ASCENDING";
    QTest::newRow("inverse, simple")
        << "001" << sel(4, intMaj3) << "T" << "" << int(intMaj3) << false << "What is the INVERSE of this interval?"
        << "The inverse of Major 3rd is Minor 6th." << int(intMin6) << "";
    QTest::newRow("inverse, descending shown upward")
        << "001" << sel(5, intMin2) << "B" << "" << int(intMin2) << false << "What is the INVERSE of this interval?"
        << "The inverse of Minor 2nd is Major 7th." << int(intMaj7) << "";
    // A compound interval inverts as its simple form.
    QTest::newRow("inverse, major 9th")
        << "001" << sel(4, intMaj9) << "T" << "" << int(intMaj9) << false << "What is the INVERSE of this interval?"
        << "The inverse of Major 9th is Minor 7th." << int(intMin7) << "";
    QTest::newRow("inverse, major 10th descending")
        << "001" << sel(5, intMaj10) << "N" << "" << int(intMaj10) << false << "What is the INVERSE of this interval?"
        << "The inverse of Major 10th is Minor 6th." << int(intMin6) << "";
    // The compound tritone loses its octave before it is inverted, and the simple tritone is its
    // own inverse.
    QTest::newRow("inverse, compound tritone")
        << "001" << sel(4, intCompTritone) << "T" << "" << int(intCompTritone) << false
        << "What is the INVERSE of this interval?" << "The inverse of Compound Tritone is Tritone." << int(intTritone)
        << "";
    // One key is selected, so the start note has to be its tonic: D for two sharps.
    QTest::newRow("identify, tonic of D major")
        << "100" << sel(6, intPer5) << "T" << "M+2" << int(intPer5) << false << "What interval is this?"
        << "The interval was Perfect 5th." << int(intPer5) << "";
    QTest::newRow("notate, tonic of C minor, descending")
        << "010" << sel(9, intPer4) << "B" << "m-3" << int(intPer4) << true
        << "Enter this interval: Perfect 4th DESCENDING" << "The interval was Perfect 4th descending."
        << int(intPer4) << intervalShortName(intPer4) + " DESCENDING";
}

// Over many seeds: the question's type, interval, direction and texts, and two notes a
// spelled interval apart that lie in the clef's written range.
void TstZIntDrill::questions()
{
    QFETCH(QString, types);
    QFETCH(QString, selections);
    QFETCH(QString, clef);
    QFETCH(QString, keys);
    QFETCH(int, interval);
    QFETCH(bool, down);
    QFETCH(QString, text);
    QFETCH(QString, feedback);
    QFETCH(int, correct);
    QFETCH(QString, shortLabel);

    setUpLevel(mLevel, types, selections, clef, keys);
    // The position of the 1 equals the drill's number for the type: "100" gives 0, "010" gives 1
    // and "001" gives 2.
    const int type = int(types.indexOf(u'1'));
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->questionType, type);
        QCOMPARE(mDrill->interval, interval);
        QCOMPARE(mDrill->direction, down);
        QCOMPARE(mDrill->questionText, text);
        QCOMPARE(mDrill->questionFeedback, feedback);
        QCOMPARE(mDrill->correctInterval, correct);
        QCOMPARE(mDrill->shortLabel, shortLabel);

        const TPitchList pitches = mDrill->questionNotes.pitches();
        QCOMPARE(pitches.size(), 2);
        // The start pitch is the first note as presented, so for a descending notate question it
        // is the upper one.
        QCOMPARE(mDrill->startPitch, pitches.first());
        // The second note is derived again from the first by the spelled interval, with 1 for down
        // and 0 for up. The spelled interval is used because a tritone is asked as one interval
        // but written as an augmented 4th or a diminished 5th.
        QCOMPARE(spelledPitchAtInterval(pitches.at(0), mDrill->spelledInterval, down ? 1 : 0), pitches.at(1));
        // Equal pitches are allowed, as a unison has no lower note.
        if (type != TZIntDrill::NotateQuestion)
            QVERIFY(pitches.at(0).midiNote() <= pitches.at(1).midiNote());
        const auto range = clefRange(mDrill->clef);
        for (const TPitch &pitch : pitches) {
            // Both ends are compared by staff position, so an accidental on the outermost line or
            // space does not push a note out of the range.
            QVERIFY2(letterOf(pitch) >= letterOf(range.first) && letterOf(pitch) <= letterOf(range.second),
                     qPrintable(pitch.toString()));
        }

        // init leaves showKeySignature on in the level, yet without a key the drill must not show
        // a signature.
        if (keys.isEmpty()) {
            QCOMPARE(mDrill->key.keyTonality, TTonalityNS::tonNone);
            QVERIFY(!mDrill->showKeySignature);
        } else {
            QCOMPARE(mDrill->key, mLevel.keys.keys.first());
            QVERIFY(mDrill->showKeySignature);
            QCOMPARE(mDrill->startPitch.noteName, mDrill->key.tonicNoteName());
        }

        const TPitchList correctPitches = mDrill->correctNotes.pitches();
        QCOMPARE(correctPitches.size(), 2);
        // For an inverse question the correct notes are a new pair that starts on the question's
        // upper note. For the other types they are the question notes themselves.
        if (type == TZIntDrill::InverseQuestion) {
            // Written upward from the question's upper note.
            QCOMPARE(correctPitches.at(0), highest(pitches));
            // The inversion is taken from the spelled interval, so the second correct note also
            // gets the matching letter and not just the right sound.
            QCOMPARE(mDrill->correctSpelledInterval, int(intervalSimpleInversion(mDrill->spelledInterval)));
            QCOMPARE(spelledPitchAtInterval(correctPitches.at(0), mDrill->correctSpelledInterval, 0),
                     correctPitches.at(1));
        } else {
            QCOMPARE(correctPitches, pitches);
        }
        QCOMPARE(mDrill->drillInfo(), QStringLiteral("correctInterval: %1,  correctMP: %2")
                                          .arg(intervalName(correct), mDrill->correctNotes.toNoteString(false)));
    }
}

// A tritone is written as either spelling; a notated one shows both in the result, the
// augmented one first.
void TstZIntDrill::tritoneSpellings()
{
    // Identify and notate share the random spelling but differ in the result: an identify question
    // shows what was written, a notate question shows both forms.
    for (const QString &types : {QStringLiteral("100"), QStringLiteral("010")}) {
        setUpLevel(mLevel, types, sel(4, intTritone));
        QSet<int> spellings;
        for (unsigned seed = 1; seed <= Seeds; ++seed) {
            TRandom::seed(seed);
            QCOMPARE(mDrill->generateQuestion(), QString());
            QCOMPARE(mDrill->correctInterval, int(intTritone));
            spellings.insert(mDrill->spelledInterval);
            // The alternative is whichever of the two spellings was not used.
            QCOMPARE(mDrill->alternativeInterval, mDrill->spelledInterval == intAug4 ? int(intDim5) : int(intAug4));
            const TPitchList shown = mDrill->questionFeedbackNotes.pitches();
            if (types == u"100") {
                QCOMPARE(shown, mDrill->questionNotes.pitches());
                continue;
            }
            // The feedback is two pairs on the same start note. From C4 it reads C4, F#4, C4, Gb4,
            // whichever spelling the question itself used.
            QCOMPARE(shown.size(), 4);
            QCOMPARE(shown.at(0), mDrill->startPitch);
            QCOMPARE(shown.at(2), mDrill->startPitch);
            QCOMPARE(spelledPitchAtInterval(shown.at(0), intAug4, 0), shown.at(1));
            QCOMPARE(spelledPitchAtInterval(shown.at(2), intDim5, 0), shown.at(3));
        }
        // Comparing the whole set shows that both spellings occur and that no third one does.
        QCOMPARE(spellings, (QSet<int>{int(intAug4), int(intDim5)}));
    }
}

void TstZIntDrill::startSpelling_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("doubles"); // some first notes carry a double accidental

    QTest::newRow("perfect") << int(intPer5) << false;
    QTest::newRow("major") << int(intMaj6) << false;
    QTest::newRow("minor") << int(intMin3) << false;
    QTest::newRow("augmented") << int(intAug2) << true;
    QTest::newRow("diminished") << int(intDim7) << true;
}

void TstZIntDrill::startSpelling()
{
    QFETCH(int, interval);
    QFETCH(bool, doubles);

    setUpLevel(mLevel, QStringLiteral("100"), sel(4, interval));
    int count = 0;
    // More seeds than in the other tests, because the diminished and augmented rows depend on a
    // double accidental being drawn at least once.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        // Within a letter's block of five names the natural is at 2, so a remainder of 0 is a
        // double flat and 4 a double sharp. F## has the number 19, and 19 % 5 = 4.
        const int spelling = mDrill->startPitch.noteName % 5;
        if (spelling == 0 || spelling == 4)
            ++count;
    }
    // One comparison covers both claims: the perfect, major and minor rows must give no such start
    // note in 200 draws, the augmented and diminished rows at least one.
    QCOMPARE(count > 0, doubles);
}

void TstZIntDrill::generationErrors_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("selections");
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QString>("keys"); // "none": a tonic start without keys
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "000" << sel(4, intMaj3) << "T" << ""
                                      << "TZIntDrill.generateQuestion: Unable to choose question type";
    QTest::newRow("no clef") << "100" << sel(4, intMaj3) << "" << ""
                             << "TZIntDrill.generateQuestion: Unable to choose clef type";
    // Group 6 starts on a tonic, so a level set to a random start finds no interval in it that it
    // could use.
    QTest::newRow("no random interval") << "100" << sel(6, intMaj3) << "T" << ""
                                        << "TZIntTopic.generateQuestion: No start random interval found.";
    // Two notes on one pitch leave nothing to notate, so this interval is left out of the draw. As
    // it is the only one selected, the draw comes up empty.
    QTest::newRow("notate never asks the perfect unison")
        << "010" << sel(4, intUnison) << "T" << "" << "TZIntTopic.generateQuestion: No start random interval found.";
    // The number just past the valid intervals can be selected, but no start note leads to a
    // second note for it. That is reported as an error of its own, after the interval has been
    // chosen.
    QTest::newRow("no note carries the interval")
        << "100" << sel(4, NUM_INTERVALS) << "T" << ""
        << "TZIntTopic.generateQuestion: No start note found for interval " + intervalName(NUM_INTERVALS);
    QTest::newRow("tonic start without keys") << "100" << sel(6, intMaj3) << "T" << "none"
                                              << "TZIntTopic.generateQuestion: No keys selected.";
    // The key's mode has to match the group: the key here is major, with one sharp, while group 8
    // serves minor keys. The next row is the reverse case.
    QTest::newRow("major key, minor intervals only")
        << "100" << sel(8, intMaj3) << "T" << "M+1" << "TZIntTopic.generateQuestion: No major/minor intervals selected.";
    QTest::newRow("minor key, major intervals only")
        << "100" << sel(6, intMaj3) << "T" << "m-1" << "TZIntTopic.generateQuestion: No major/minor intervals selected.";
}

void TstZIntDrill::generationErrors()
{
    QFETCH(QString, types);
    QFETCH(QString, selections);
    QFETCH(QString, clef);
    QFETCH(QString, keys);
    QFETCH(QString, error);

    // "none" is a marker of this table and not a key, so it is replaced by an empty text before
    // the level is set up.
    const bool noKeys = keys == u"none";
    setUpLevel(mLevel, types, selections, clef, noKeys ? QString() : keys);
    if (noKeys) {
        // An empty key text leaves the level on a random start. The flags are switched by hand to
        // get a tonic start that has no keys to draw from.
        mLevel.startRandom = false;
        mLevel.startTonic = true;
    }
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), error);
}

void TstZIntDrill::withoutLevel()
{
    // A drill of its own is needed, since init has already given mDrill a level. The fields must
    // still have their empty values after the failed call: interval -1 and no question notes.
    TZIntDrill drill(nullptr, nullptr);
    QCOMPARE(drill.generateQuestion(), QStringLiteral("TZIntDrill.generateQuestion: No level."));
    QCOMPARE(drill.interval, -1);
    QVERIFY(drill.questionNotes.isEmpty());
}

void TstZIntDrill::offeredIntervals_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("selections");
    QTest::addColumn<QList<int>>("expected"); // empty: more than fit, checked by the rules

    // The major 3rd is selected both ascending and descending but offered once, since a choice
    // names an interval without its direction.
    QTest::newRow("one of each interval") << "100" << sel(4, intMaj3) + " " + sel(4, intPer5) + " " + sel(5, intMaj3)
                                          << QList<int>{intMaj3, intPer5};
    // Each interval brings its inverse along: major 3rd and minor 6th, perfect 5th and perfect
    // 4th, which makes four choices out of two.
    QTest::newRow("inverse adds the inversions")
        << "001" << sel(4, intMaj3) + " " + sel(4, intPer5) << QList<int>{intMaj3, intPer4, intPer5, intMin6};
    // The major 9th brings a minor 7th and the major 10th a minor 6th, so compound and simple
    // intervals stand in one list.
    QTest::newRow("compound inversions are simple") << "001" << sel(4, intMaj9) + " " + sel(4, intMaj10)
                                                    << QList<int>{intMin6, intMin7, intMaj9, intMaj10};
    // The expected order is by size as intervalLess sees it, which a plain comparison of the enum
    // numbers would not guarantee for the tritone.
    QTest::newRow("the tritone sorts among the 4ths and 5ths")
        << "100" << sel(4, intPer5) + " " + sel(4, intTritone) + " " + sel(4, intPer4)
        << QList<int>{intPer4, intTritone, intPer5};
    // Selects the whole run of intervals from intQuadDim2 to intQuadAug6, far more than the drill
    // offers at once. Which ones remain depends on the seed, so the expected list stays empty.
    QString many;
    for (int interval = intQuadDim2; interval <= intQuadAug6; ++interval)
        many += sel(4, interval) + u' ';
    QTest::newRow("cut to the limit") << "100" << many << QList<int>();
    QTest::newRow("cut to the limit, inverse") << "001" << many << QList<int>();
}

// The offered intervals, sorted, never more than the limit, always with the answer.
void TstZIntDrill::offeredIntervals()
{
    QFETCH(QString, types);
    QFETCH(QString, selections);
    QFETCH(QList<int>, expected);

    setUpLevel(mLevel, types, selections);
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        const QList<int> &choices = mDrill->choices;
        // An empty expected list means that only the rules below apply, and that the list has to
        // fill the limit exactly.
        if (!expected.isEmpty())
            QCOMPARE(choices, expected);
        else
            QCOMPARE(choices.size(), TZIntDrill::ChoiceLimit);
        QVERIFY(std::is_sorted(choices.cbegin(), choices.cend(), TLevelIntervalGroup::intervalLess));
        // A set drops repeated entries, so equal sizes mean that no interval is offered twice.
        QCOMPARE(QSet<int>(choices.cbegin(), choices.cend()).size(), choices.size());
        // In an inverse question the asked interval and the answer differ, and cutting the list to
        // the limit must keep both. In an identify question they are the same interval.
        QVERIFY(choices.contains(mDrill->interval));
        QVERIFY(choices.contains(mDrill->correctInterval));
    }
}

void TstZIntDrill::filledQuestion_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("selections");
    QTest::addColumn<QString>("keys");
    // True if the level has a tritone, in which case the form is expected to show a second
    // instruction; otherwise that text has to be empty.
    QTest::addColumn<bool>("tritoneNote");

    QTest::newRow("identify") << "100" << sel(4, intMaj3) + " " + sel(4, intMin3) << "" << false;
    QTest::newRow("inverse with a tritone") << "001" << sel(4, intTritone) + " " + sel(4, intMaj3) << "" << true;
    QTest::newRow("notate in a key") << "010" << sel(6, intMaj3) << "M-3" << false;
    QTest::newRow("notate a tritone") << "010" << sel(4, intTritone) << "" << true;
}

// The question the form shows and what the assessor keeps of it.
void TstZIntDrill::filledQuestion()
{
    QFETCH(QString, types);
    QFETCH(QString, selections);
    QFETCH(QString, keys);
    QFETCH(bool, tritoneNote);

    setUpLevel(mLevel, types, selections, QStringLiteral("T"), keys);
    TRandom::seed(11);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TKeptQuestionAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));

    QCOMPARE(question.instructions, mDrill->questionText);
    QCOMPARE(question.instructions2.isEmpty(), !tritoneNote);
    QCOMPARE(assessor.questionType(), mDrill->questionType);
    QVERIFY(assessor.notation());
    // The assessor's score holds both question notes, also for a notate question, where the score
    // shown to the student holds just the first.
    TMidiPlayList stored;
    assessor.notation()->Part(0)->PlayNotesGet(stored, 0);
    QCOMPARE(stored.pitches(), mDrill->questionNotes.pitches());

    // The fields are read by property name, the same names that the assessor's JSON uses, so the
    // check covers what would be stored.
    QCOMPARE(assessor.property("questionClef").toInt(), mDrill->clef);
    QCOMPARE(assessor.property("questionDirection").toInt(), int(mDrill->direction));
    QCOMPARE(assessor.property("questionInterval").toInt(), mDrill->interval);
    QCOMPARE(assessor.property("questionKey").value<TKey>(), mDrill->key);
    QCOMPARE(assessor.property("questionShowKeySig").toBool(), !keys.isEmpty());
    QCOMPARE(assessor.property("correctInterval").toInt(), mDrill->correctInterval);
    TMidiPlayList back;
    back.setNoteString(assessor.property("questionMP").toString(), true);
    QCOMPARE(back.pitches(), mDrill->questionNotes.pitches());
    back.clear();
    back.setNoteString(assessor.property("correctMP").toString(), true);
    QCOMPARE(back.pitches(), mDrill->correctNotes.pitches());
    back.clear();
    back.setNoteString(assessor.property("questionMPFeedback").toString(), true);
    QCOMPARE(back.pitches(), mDrill->questionFeedbackNotes.pitches());

    // A notate question has no choices. It is answered on an editable score with a submit button,
    // and the checks after this block do not apply to it.
    if (mDrill->questionType == TZIntDrill::NotateQuestion) {
        QVERIFY(!question.choices);
        QVERIFY(question.submitEnabled);
        QCOMPARE(question.clearLabel, QStringLiteral("Clear My Answer"));
        QVERIFY(question.notation);
        QCOMPARE(question.notation->PartCount(), 1);
        TNotationPart *part = question.notation->Part(0);
        QVERIFY(part->editable);
        // Only the given first note, which is not part of the answer.
        TMidiPlayList given;
        part->PlayNotesGet(given, 0);
        QCOMPARE(given.pitches(), TPitchList(QList<TPitch>{mDrill->startPitch}));
        // The given note is locked, so the student adds the second note but cannot move the first.
        const TNotationNote *note = part->MeasureAt(0)->VoiceAt(0)->Event(0)->NoteAt(0);
        QVERIFY(!note->editable);
        return;
    }
    // Here the form and the assessor are expected to share one score object and one choices
    // object, since shared pointers compare by address.
    QCOMPARE(question.notation, assessor.notation());
    QVERIFY(question.choices);
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.values(), mDrill->choices);
    QStringList texts;
    for (const TDrill::Choice &choice : question.choices->list)
        texts.append(choice.text);
    QStringList names;
    for (const int interval : std::as_const(mDrill->choices))
        names.append(intervalShortName(interval));
    QCOMPARE(texts, names);
    // The stored choice is an index into the values. Reading it with a default of -1 turns an
    // index out of range into a failed comparison and not an assertion in QList.
    QCOMPARE(assessor.values().value(assessor.choice(), -1), mDrill->correctInterval);
}

void TstZIntDrill::controllersAndLadder_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("selections"); // on the tonic of D major
    QTest::addColumn<QString>("controllers"); // K keyboard, S solfege ladder
    QTest::addColumn<bool>("disableOther");
    QTest::addColumn<bool>("hideSetting");
    QTest::addColumn<int>("doStyle");
    QTest::addColumn<QString>("text");
    // For an identify question this means that no score is handed over. A notate question still
    // has its score, and the controller parameters ask the form to hide it.
    QTest::addColumn<bool>("hidden"); // the question shows no notation
    // Compared for notate questions only; the identify rows carry -1 as a filler.
    QTest::addColumn<int>("mouseMode"); // of a notate question's staff
    QTest::addColumn<int>("doNote");
    // Relative to the octave of the start pitch, which varies with the draw: -1 begins the ladder
    // one octave below it, as the descending row needs.
    QTest::addColumn<int>("octaveFromStart");
    QTest::addColumn<int>("octaveCount");

    // With other entry disabled and the ladder as the one controller, the question text names the
    // ladder and the staff takes no mouse input.
    QTest::newRow("ladder only, movable do on the tonic, descending")
        << "010" << sel(7, intPer5) << "S" << true << false << int(TSolfegeEnumNS::movableDoLa)
        << "Enter this interval on the solfege ladder: Perfect 5th DESCENDING" << true
        << int(TNotationMouseModeNS::Nothing) << int(TNoteNameNS::nnD) << -1 << 2;
    QTest::newRow("keyboard beside the staff, compound")
        << "010" << sel(6, intMaj10) << "K" << false << false << int(TSolfegeEnumNS::movableDo)
        << "Enter this interval: Major 10th ASCENDING" << false << int(TNotationMouseModeNS::EditingChords)
        << int(TNoteNameNS::nnD) << 0 << 3;
    // With fixed do the ladder starts on C although the key is D major; the rows with movable do
    // expect D.
    QTest::newRow("identify on the keyboard only, fixed do")
        << "100" << sel(6, intMaj3) + " " + sel(6, intPer5) << "K" << false << true << int(TSolfegeEnumNS::fixedDo)
        << "What interval is this?" << true << -1 << int(TNoteNameNS::nnC) << 0 << 2;
    // Without a controller the student would have nothing to answer from, so the level's setting
    // to hide the notation has no effect.
    QTest::newRow("hiding needs a controller")
        << "100" << sel(6, intMaj3) + " " + sel(6, intPer5) << "" << false << true << int(TSolfegeEnumNS::movableDo)
        << "What interval is this?" << false << -1 << int(TNoteNameNS::nnD) << 0 << 2;
}

// The controllers, the shown staff and the solfege ladder follow the level's controllers.
void TstZIntDrill::controllersAndLadder()
{
    QFETCH(QString, types);
    QFETCH(QString, selections);
    QFETCH(QString, controllers);
    QFETCH(bool, disableOther);
    QFETCH(bool, hideSetting);
    QFETCH(int, doStyle);
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    QFETCH(int, mouseMode);
    QFETCH(int, doNote);
    QFETCH(int, octaveFromStart);
    QFETCH(int, octaveCount);

    setUpLevel(mLevel, types, selections, QStringLiteral("T"), QStringLiteral("M+2"));
    // Five switches, of which these rows use the first for the keyboard and the third for the
    // solfege ladder.
    mLevel.controllers.controllers = {controllers.contains(u'K'), false, controllers.contains(u'S'), false, false};
    mLevel.controllers.defaultIndex = -1;
    mLevel.controllers.disableOtherEntry = disableOther;
    mLevel.identifyHideNotation = hideSetting;
    // Has to be set before the question is generated, because generateQuestion works out the do
    // note and the extent of the ladder from it.
    mDrill->options.solfege.doStyle = TSolfegeDoStyle(doStyle);
    TRandom::seed(7);
    QCOMPARE(mDrill->generateQuestion(), QString());

    const bool notate = types == u"010";
    QCOMPARE(mDrill->questionText, text);
    // Notes can be entered on the controllers in a notate question; elsewhere they serve just for
    // listening and looking, so sticky keys are off as well.
    QCOMPARE(mDrill->controllers.entryEnabled, notate);
    QCOMPARE(mDrill->controllers.stickyKeys, notate);
    QCOMPARE(mDrill->hideNotation, hidden && !notate);
    const TSolfegeOptions &ladder = mDrill->options.solfege;
    QCOMPARE(ladder.visible, controllers.contains(u'S'));
    // In a major key the la-based style resolves to plain movable do. The other styles are kept as
    // they were set.
    QCOMPARE(int(ladder.doStyle), doStyle == TSolfegeEnumNS::movableDoLa ? int(TSolfegeEnumNS::movableDo) : doStyle);
    QCOMPARE(int(ladder.doNoteName), doNote);
    QCOMPARE(ladder.octaveBase, mDrill->startPitch.octave + octaveFromStart);
    QCOMPARE(ladder.octaveCount, octaveCount);
    QCOMPARE(ladder.ascending, !mDrill->direction);

    TDrill::Question question;
    TKeptQuestionAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    // Controller parameters exist just when the level has a controller, so the row without one
    // expects an empty optional.
    QCOMPARE(question.controllerParams.has_value(), !controllers.isEmpty());
    QCOMPARE(question.notation.isNull(), hidden && !notate);
    if (question.controllerParams) {
        QCOMPARE(question.controllerParams->duplicates, TDrill::ControllerParams::Duplicates::CheckFirst);
        QCOMPARE(question.controllerParams->hideNotation, hidden && notate);
    }
    if (notate) {
        QCOMPARE(question.notation->mouseMode, mouseMode);
        // A staff that takes mouse input also limits a chord to single notes and reserves 60 above
        // the staff. The staff that is hidden behind the ladder has neither.
        const bool byMouse = mouseMode != TNotationMouseModeNS::Nothing;
        QCOMPARE(question.notation->EditOption(TNotationEditOptionNS::ChordSingleNote), byMouse);
        QCOMPARE(question.notation->minimumAboveDefault == 60, byMouse);
    }
}

void TstZIntDrill::ladderAloneAsksWhatItHolds_data()
{
    QTest::addColumn<QString>("selections");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("doStyle");
    QTest::addColumn<bool>("refused");

    const int movable = int(TSolfegeEnumNS::movableDo);
    const int fixed = int(TSolfegeEnumNS::fixedDo);
    // Most augmented 3rds and diminished 4ths have no rung on a ladder whose do is the
    // start note: beside plainer intervals another question is drawn.
    QTest::newRow("augmented 3rd beside a major 3rd") << sel(4, intAug3) + " " + sel(4, intMaj3) << "" << movable
                                                      << false;
    // The perfect 5th has a rung from any start note here, so the level can always ask something,
    // and no error is expected for any seed.
    QTest::newRow("diminished 4th down beside a 5th")
        << sel(5, intDim4) + " " + sel(5, intPer5) << "" << movable << false;
    // Fixed do: C flat, F flat, E sharp, B sharp and double accidentals have no rung.
    QTest::newRow("fixed do, random notes") << sel(4, intMaj3) + " " + sel(4, intAug2) << "" << fixed << false;
    // C flat major starts on a note that has no rung. G flat major needs G flat with B flat or D
    // flat, which the ladder holds, so a question can still be found by drawing again.
    QTest::newRow("fixed do, C flat major and G flat major") << sel(6, intMaj3) + " " + sel(6, intPer5)
                                                              << "M-7 M-6" << fixed << false;
    // The tonic of the only key is C flat, so no draw can succeed and the level is refused for
    // every seed.
    QTest::newRow("fixed do, C flat major alone") << sel(6, intPer5) << "M-7" << fixed << true;
}

// With the solfege ladder as the only input, every note a notate question asks for has a
// rung: a question the ladder cannot answer is drawn again, and a level that asks nothing
// else is refused with a message.
void TstZIntDrill::ladderAloneAsksWhatItHolds()
{
    QFETCH(QString, selections);
    QFETCH(QString, keys);
    QFETCH(int, doStyle);
    QFETCH(bool, refused);

    setUpLevel(mLevel, QStringLiteral("010"), selections, QStringLiteral("T"), keys);
    mLevel.controllers.controllers = {false, false, true, false, false};
    mLevel.controllers.defaultIndex = -1;
    // This switch makes the ladder the only input. The rung rule depends on it together with the
    // controller list above.
    mLevel.controllers.disableOtherEntry = true;
    mDrill->options.solfege.doStyle = TSolfegeDoStyle(doStyle);
    for (int seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(unsigned(seed));
        const QString error = mDrill->generateQuestion();
        if (refused) {
            QCOMPARE(error, QStringLiteral("TZIntTopic.generateQuestion: The solfege ladder, the only input of this "
                                           "level, has no rung for the notes of its intervals."));
            continue;
        }
        QCOMPARE(error, QString());
        // The table is rebuilt with the question, so it is read after generation. A note counts as
        // held if its name is in the table; its octave is not compared here.
        const auto &table = mDrill->options.solfege.degreeTable;
        for (const TPitch &pitch : mDrill->correctNotes.pitches())
            QVERIFY2(std::find(table.cbegin(), table.cend(), pitch.noteName) != table.cend(), qPrintable(pitch.toString()));
    }
    // Beside the keyboard the ladder is not alone: such a question is asked.
    if (refused) {
        // Only the keyboard is added and everything else stays as it was, so the refusal must come
        // from the ladder being alone and not from the key.
        mLevel.controllers.controllers = {true, false, true, false, false};
        TRandom::seed(1);
        QCOMPARE(mDrill->generateQuestion(), QString());
    }
}

void TstZIntDrill::answers_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("group");
    // A chosen interval, or for a notate answer the notes from the first note: "up" and
    // "down" by the question's interval, "one" the first note alone.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");

    QTest::newRow("identify, right") << "100" << int(intMaj3) << 4 << int(intMaj3) << "" << "";
    QTest::newRow("identify, wrong") << "100" << int(intMaj3) << 4 << int(intMin3) << ""
                                     << "The interval was Major 3rd.  You chose Minor 3rd.";
    // Choosing nothing gives a message of its own, not the text about a wrong interval.
    QTest::newRow("identify, nothing chosen") << "100" << int(intMaj3) << 4 << int(intNone) << ""
                                              << "Answer not selected.";
    QTest::newRow("notate, right") << "010" << int(intPer5) << 5 << int(intNone) << "down" << "";
    // A perfect 5th is entered upward for a descending question. The size is right and the
    // direction wrong, and the message says just that.
    QTest::newRow("notate, other direction")
        << "010" << int(intPer5) << 5 << int(intNone) << "up"
        << "The interval was Perfect 5th descending.  You entered the correct interval but in the opposite direction.";
    QTest::newRow("notate, one note") << "010" << int(intPer5) << 4 << int(intNone) << "one"
                                      << "Your interval must have two notes!";
    QTest::newRow("inverse of a compound, right") << "001" << int(intMaj9) << 4 << int(intMin7) << "" << "";
    // The major 2nd is the simple form of the major 9th. It is a tempting answer, but the inverse
    // is the minor 7th.
    QTest::newRow("inverse of a compound, its simple form")
        << "001" << int(intMaj9) << 4 << int(intMaj2) << "" << "The inverse of Major 9th is Minor 7th.  You chose Major 2nd.";
}

void TstZIntDrill::answers()
{
    QFETCH(QString, types);
    QFETCH(int, interval);
    QFETCH(int, group);
    QFETCH(int, chosen);
    QFETCH(QString, notes);
    QFETCH(QString, message);

    setUpLevel(mLevel, types, sel(group, interval));
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // For a notate answer this is intNone to begin with; isAnswerCorrect then has to find the
    // interval from the notes.
    mDrill->answerInterval = chosen;
    const TPitch start = mDrill->startPitch;
    if (notes == u"one")
        mDrill->answerNotes = chordOf({start});
    else if (!notes.isEmpty())
        mDrill->answerNotes = chordOf({start, spelledPitchAtInterval(start, interval, notes == u"down" ? 1 : 0)});
    QCOMPARE(mDrill->isAnswerCorrect(), message);
    // Rows with a choice and no message are the right answers, so the chosen interval must be the
    // correct one and must not have been altered by the check.
    if (message.isEmpty() && notes.isEmpty())
        QCOMPARE(mDrill->answerInterval, mDrill->correctInterval);
    // The interval read from the notes replaces intNone even if the direction was wrong, since the
    // entered size is what the message and the result page need.
    if (!notes.isEmpty() && notes != u"one")
        QCOMPARE(mDrill->answerInterval, interval);
}

void TstZIntDrill::resultPage_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("topCaption");
    QTest::addColumn<QString>("bottomCaption");
    // An inverse question shows four notes on the top score, the asked interval and its inverse;
    // an identify question shows two.
    QTest::addColumn<int>("topNotes");
    QTest::addColumn<bool>("bottomShown");

    QTest::newRow("identify, wrong") << "100" << int(intMaj3) << int(intMin3) << "Correct answer - Major 3rd"
                                     << "Your answer - Minor 3rd" << 2 << true;
    QTest::newRow("identify, right") << "100" << int(intMaj3) << int(intMaj3) << "Correct answer - Major 3rd"
                                     << "Your answer - Major 3rd" << 2 << false;
    QTest::newRow("inverse, wrong") << "001" << int(intMaj9) << int(intMaj2) << "Major 9th & Minor 7th (inverse)"
                                    << "Your answer - Major 2nd" << 4 << true;
}

void TstZIntDrill::resultPage()
{
    QFETCH(QString, types);
    QFETCH(int, interval);
    QFETCH(int, chosen);
    QFETCH(QString, topCaption);
    QFETCH(QString, bottomCaption);
    QFETCH(int, topNotes);
    QFETCH(bool, bottomShown);

    setUpLevel(mLevel, types, sel(4, interval));
    TRandom::seed(9);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The answer and its verdict are set before the page is made, because the form is filled from
    // the drill's state: the flag decides whether the lower score appears.
    mDrill->answerInterval = chosen;
    mDrill->correct = mDrill->isAnswerCorrect().isEmpty();

    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(nullptr));
    QVERIFY(page);
    // The captions are found by object name, so these two names are part of what the form must
    // keep.
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->text(), topCaption);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoBottomCaption"))->text(), bottomCaption);
    TMidiPlayList shown;
    page->scoreTwoTop()->Part(0)->PlayNotesGet(shown, 0);
    QCOMPARE(shown.pitches().size(), topNotes);
    // isHidden reports whether the widget itself was hidden. The page is never shown in this test,
    // so isVisible would be false in every row.
    QCOMPARE(!page->scoreTwoBottom()->isHidden(), bottomShown);
    TMidiPlayList answer;
    page->scoreTwoBottom()->Part(0)->PlayNotesGet(answer, 0);
    // The lower score is filled with the answer even when it stays hidden after a right answer.
    QCOMPARE(answer.pitches(), mDrill->answerNotes.pitches());
}

// The result page is made of widgets, so the test needs the application object that this macro
// creates before the first test runs.
QTEST_MAIN(TstZIntDrill)
#include "tst_z_int_drill.moc"
