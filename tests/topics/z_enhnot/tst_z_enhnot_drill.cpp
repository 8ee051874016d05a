/*
 * Tests the question generator and its verdicts. Levels are built from short texts, and the random
 * source is seeded before each question, so every draw can be repeated. Tests of variety collect
 * what many seeds give and compare the set with the expected one, while tests of single questions
 * use one fixed seed. Answers are simulated by setting the drill's chosenChoice or enteredPitch
 * after generation and then asking isAnswerCorrect, which returns an empty text for a right
 * answer.
 */
#include "content/music/note_name.h"
#include "core/random/random.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_enhnot/z_enhnot_assessor.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "z_enhnot_level_text.h"

#include <QtTest/QtTest>

#include <algorithm>

using namespace TNoteNameNS;

namespace {

// Must be large enough for every expected spelling and all six places to turn up at least once.
// With too few seeds the set comparisons in choiceQuestion fail although the drill is right.
constexpr unsigned Seeds = 300;

int pitchClass(TNoteName note)
{
    // The octave is arbitrary, since the remainder drops it. B sharp and C both give 0 and so
    // compare as equal.
    return noteNameToMidi(note, 5) % 12;
}

// Semitones between two pitch classes, 0 to 6.
int classDistance(int a, int b)
{
    // The remainder of a negative number is negative in C++, so 12 is added before the second one.
    // For 0 and 11 this gives -11, then 1, and the distance is 1; for 11 and 0 it gives 11, and
    // the smaller of 11 and 1 is again 1.
    const int d = ((a - b) % 12 + 12) % 12;
    return std::min(d, 12 - d);
}

bool isDouble(TNoteName note)
{
    return noteNameIsDoubleAccidental(note);
}

} // namespace

class TstZEnhNotDrill : public QObject
{
    Q_OBJECT

private slots:
    void choiceQuestion_data();
    void choiceQuestion();
    void instructions_data();
    void instructions();
    void clefs_data();
    void clefs();
    void failures_data();
    void failures();
    void storedQuestion_data();
    void storedQuestion();
    void chosenAnswers();
    void enteredAnswers_data();
    void enteredAnswers();
};

void TstZEnhNotDrill::choiceQuestion_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("doubles");
    // Every right spelling the seeds give.
    QTest::addColumn<QString>("answers");

    // The last column is the union over all seeds. A single question has just one of these
    // spellings as its answer.
    QTest::newRow("C sharp, no double accidentals") << "C#" << "" << "Db";
    QTest::newRow("C sharp, double sharps") << "C#" << "S" << "Db,B##";
    // D can't be respelled without a double accidental, so both kinds are expected although the
    // level allows neither.
    QTest::newRow("D natural, no double accidentals") << "D" << "" << "Ebb,C##";
    QTest::newRow("G natural, no double accidentals") << "G" << "" << "Abb,F##";
    // The level allows only double flats, but A is such a note too, so G double sharp is still
    // expected.
    QTest::newRow("A natural, double flats") << "A" << "F" << "Bbb,G##";
    QTest::newRow("G sharp, every accidental") << "G#" << "FS" << "Ab";
    QTest::newRow("C natural, double flats") << "C" << "F" << "Dbb,B#";
    QTest::newRow("C natural, none") << "C" << "" << "B#";
    QTest::newRow("E double sharp, none") << "E##" << "" << "F#,Gb";
    QTest::newRow("F double flat, every accidental") << "Fbb" << "FS" << "Eb,D#";
}

// The right spelling sounds like the question note and obeys the level's double
// accidentals; the six choices are distinct, exactly one of them of the question's pitch,
// the five others one or two semitones away; double accidentals among them only where
// allowed or the question note is D, G or A.
void TstZEnhNotDrill::choiceQuestion()
{
    QFETCH(QString, note);
    QFETCH(QString, doubles);
    QFETCH(QString, answers);
    TZEnhNotLevel level;
    setLevel(level, QStringLiteral("1"), QStringLiteral("T"), doubles, note);
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const TNoteName question = spellingOf(note);
    // Lifts the check of the level's double accidentals for all six choices below, not just for
    // the right one.
    const bool anyDouble = noteNameHasOnlyDoubleEnharmonics(question);
    QSet<int> seenAnswers;
    QSet<int> seenSlots;
    bool doubleOffered = false;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.questionType, int(TZEnhNotDrill::ChooseType));
        QCOMPARE(drill.questionNote, question);
        QCOMPARE(drill.questionNotes.size(), 1);
        QCOMPARE(drill.questionNotes.constFirst().noteName, question);
        seenAnswers.insert(drill.answerNote);

        const QList<TNoteName> choices(drill.choiceNotes.begin(), drill.choiceNotes.end());
        // As many different names as there are places means that no choice is repeated.
        QCOMPARE(QSet<TNoteName>(choices.begin(), choices.end()).size(), TZEnhNotDrill::ChoiceCount);
        int samePitch = 0;
        for (int i = 0; i < TZEnhNotDrill::ChoiceCount; ++i) {
            const TNoteName choice = choices.at(i);
            QVERIFY(choice != nnNone && choice != question);
            // Texts and note names are parallel arrays, so the button at place i must show the
            // name at place i.
            QCOMPARE(drill.choiceTexts[std::size_t(i)], noteNameWords(choice, false));
            const int distance = classDistance(pitchClass(choice), pitchClass(question));
            // Any choice of the same pitch would also be right, so it has to be the answer itself.
            // For D, E double flat and C double sharp must therefore not be offered together.
            if (distance == 0) {
                ++samePitch;
                QCOMPARE(choice, drill.answerNote);
                seenSlots.insert(i);
            } else {
                QVERIFY2(distance <= 2, qPrintable(spellingText(choice)));
            }
            if (isDouble(choice)) {
                doubleOffered = true;
                if (!anyDouble) {
                    // Among double accidentals, accidental 0 is taken as the double flat and any
                    // other value as the double sharp.
                    QVERIFY(noteNameAccidental(choice) == 0 ? level.allowDoubleFlat : level.allowDoubleSharp);
                }
            }
        }
        QCOMPARE(samePitch, 1);
    }
    const QList<TNoteName> expected = spellingsOf(answers);
    // The sets must be equal, so an expected spelling that never comes fails just as an unexpected
    // one does.
    QCOMPARE(seenAnswers, QSet<int>(expected.begin(), expected.end()));
    // The right spelling comes at every place.
    QCOMPARE(seenSlots.size(), TZEnhNotDrill::ChoiceCount);
    // Rows without double accidentals need no counterpart here, because one offered there would
    // already have failed inside the loop.
    if (anyDouble || !doubles.isEmpty())
        QVERIFY(doubleOffered);
}

void TstZEnhNotDrill::instructions_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QString>("enter");

    QTest::newRow("C sharp") << "C#" << "What is the enharmonic equivalent of a C Sharp?"
                             << "Enter the enharmonic equivalent of a C Sharp.";
    QTest::newRow("A") << "A" << "What is the enharmonic equivalent of an A?"
                       << "Enter the enharmonic equivalent of an A.";
    QTest::newRow("E flat") << "Eb" << "What is the enharmonic equivalent of an E Flat?"
                            << "Enter the enharmonic equivalent of an E Flat.";
    QTest::newRow("F double sharp") << "F##" << "What is the enharmonic equivalent of an F Double Sharp?"
                                    << "Enter the enharmonic equivalent of an F Double Sharp.";
    QTest::newRow("B double flat") << "Bbb" << "What is the enharmonic equivalent of a B Double Flat?"
                                   << "Enter the enharmonic equivalent of a B Double Flat.";
    QTest::newRow("G") << "G" << "What is the enharmonic equivalent of a G?"
                       << "Enter the enharmonic equivalent of a G.";
}

// "an" before A, E and F (and H in German letters), "a" before the other letters.
void TstZEnhNotDrill::instructions()
{
    QFETCH(QString, note);
    QFETCH(QString, choose);
    QFETCH(QString, enter);
    TZEnhNotDrill drill(nullptr, nullptr);
    // One drill takes both levels in turn: type 1 asks a question and type 2 gives an order. Each
    // level lives for one pass only, so the drill must get the new one before it generates again.
    for (const QString &types : {QStringLiteral("1"), QStringLiteral("2")}) {
        TZEnhNotLevel level;
        setLevel(level, types, QStringLiteral("T"), QStringLiteral("FS"), note);
        drill.setSingleLevel(&level, {});
        // One seed is enough, because the level has a single type, clef and note and the text has
        // nothing left to vary with.
        TRandom::seed(7);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.instructions, types == QLatin1String("1") ? choose : enter);
        QCOMPARE(drill.noteText, noteNameWords(spellingOf(note), false));
    }
}

void TstZEnhNotDrill::clefs_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QList<int>>("expected");
    // A stands for the alto clef and N for the tenor; T and B are treble and bass.
    QTest::newRow("alto only") << "A" << QList<int>{TClefTypeNS::ctAlto};
    QTest::newRow("tenor only") << "N" << QList<int>{TClefTypeNS::ctTenor};
    QTest::newRow("treble and bass") << "TB" << QList<int>{TClefTypeNS::ctTreble, TClefTypeNS::ctBass};
}

// Questions come in the level's clefs, the question note moved by octaves into the
// clef's range.
void TstZEnhNotDrill::clefs()
{
    QFETCH(QString, clefs);
    QFETCH(QList<int>, expected);
    TZEnhNotLevel level;
    setLevel(level, QStringLiteral("12"), clefs, QString(), QStringLiteral("C,E#,Bb"));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<int> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QVERIFY(expected.contains(drill.clef));
        seen.insert(drill.clef);
        // A copy is fitted, because fitToClef may move the notes. A result of 0 and an unchanged
        // octave show that the drill's note was already in range.
        TMidiPlayList fitted = drill.questionNotes;
        QCOMPARE(fitted.fitToClef(drill.clef), 0);
        QCOMPARE(fitted.constFirst().octave, drill.questionNotes.constFirst().octave);
    }
    // Each clef seen was expected, so equal sizes mean that every expected clef came up, both of
    // them in the last row.
    QCOMPARE(seen.size(), expected.size());
}

void TstZEnhNotDrill::failures_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("error");

    // Each row leaves one part of the level empty, and the text names the part that stopped
    // generation.
    QTest::newRow("no question type") << "" << "T" << "C#"
                                      << "TZEnhNotDrill.generateQuestion: Unable to choose question type";
    QTest::newRow("no note, choosing") << "1" << "T" << "" << "TZEnhNotDrill.generateQuestion: No notes selected.";
    QTest::newRow("no note, entering") << "2" << "B" << "" << "TZEnhNotDrill.generateQuestion: No notes selected.";
    QTest::newRow("no clef") << "12" << "" << "C#" << "TZEnhNotDrill.generateQuestion: Unable to choose clef type";
}

// A level stored without its check ends generation with an error text at once.
void TstZEnhNotDrill::failures()
{
    QFETCH(QString, questions);
    QFETCH(QString, clefs);
    QFETCH(QString, notes);
    QFETCH(QString, error);
    TZEnhNotLevel level;
    setLevel(level, questions, clefs, QString(), notes);
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Several seeds must give the same text, which shows that the failure doesn't depend on the
    // draw.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), error);
    }
    // A drill that never got a level must also return an error text, and not touch the missing
    // level.
    TZEnhNotDrill noLevel(nullptr, nullptr);
    QCOMPARE(noLevel.generateQuestion(), QStringLiteral("TZEnhNotDrill.generateQuestion: No level."));
}

void TstZEnhNotDrill::storedQuestion_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("choose") << 1;
    QTest::newRow("enter") << 2;
}

// What the question record and the assessor receive.
void TstZEnhNotDrill::storedQuestion()
{
    QFETCH(int, type);
    TZEnhNotLevel level;
    // Only double flats are allowed, so the two flags differ and a mix-up between them would show
    // in the checks below.
    setLevel(level, QString::number(type), QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("Gb"));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(11);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZEnhNotAssessor assessor;
    // One call fills both objects: the record with what the student sees and the assessor with
    // what is needed for marking.
    QVERIFY(drill.fillQuestion(question, &assessor));

    QCOMPARE(question.instructions, drill.instructions);
    QCOMPARE(assessor.questionType(), type);
    QCOMPARE(assessor.questionNote(), drill.questionNotes.constFirst().pitch());
    // The spelling has to survive, not just the pitch: F sharp would sound the same but ask a
    // different question.
    QCOMPARE(assessor.questionNote().noteName, nnGfl);
    QCOMPARE(assessor.questionClef(), TClefTypeNS::ctBass);
    QVERIFY(assessor.allowDoubleFlat());
    QVERIFY(!assessor.allowDoubleSharp());
    QVERIFY(question.notation);
    QCOMPARE(question.notation->PartCount(), 1);
    QCOMPARE(question.notation->Part(0)->clefType, int(TClefTypeNS::ctBass));
    QVERIFY(assessor.notation());
    QCOMPARE(assessor.notation()->PartCount(), 1);
    // What the student's staff shows at the start: the question note when choosing, and no note
    // when one is to be entered.
    TMidiPlayList shown;
    question.notation->Part(0)->PlayNotesGet(shown, 0);
    if (type == 1) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().pitch(), drill.questionNotes.constFirst().pitch());
        QVERIFY(question.choices);
        QCOMPARE(question.choices->list.size(), TZEnhNotDrill::ChoiceCount);
        QList<int> values;
        for (int i = 0; i < TZEnhNotDrill::ChoiceCount; ++i) {
            QCOMPARE(question.choices->list.at(i).text, drill.choiceTexts[std::size_t(i)]);
            // The stored values are note names as numbers, in the order of the choices shown.
            values.append(drill.choiceNotes[std::size_t(i)]);
        }
        QCOMPARE(assessor.values(), values);
        QCOMPARE(assessor.choices(), question.choices);
        // The stored choice is a place in the list and not a note name, so it is looked up in the
        // values.
        QCOMPARE(values.at(assessor.choice()), int(drill.answerNote));
        QVERIFY(!question.submitEnabled);
    } else {
        // The bar may hold rests, so the check looks for notes instead of expecting an empty list.
        QVERIFY(std::none_of(shown.begin(), shown.end(), [](const TMidiPlayNote &note) { return note.isNote(); }));
        QVERIFY(!question.choices);
        // An entered answer can be submitted from the start, while a choice question begins with
        // submitting disabled.
        QVERIFY(question.submitEnabled);
        QVERIFY(question.notation->Part(0)->editable);
        QCOMPARE(question.notation->Part(0)->MeasureCount(), 1);
        QVERIFY(assessor.values().isEmpty());
    }
}

// A chosen answer is right only at the right spelling's place; no choice is wrong.
void TstZEnhNotDrill::chosenAnswers()
{
    TZEnhNotLevel level;
    setLevel(level, QStringLiteral("1"), QStringLiteral("T"), QString(), QStringLiteral("Db,E,B#"));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        // Starts at -1, the state with no choice made, so each question is judged seven times.
        for (int chosen = -1; chosen < TZEnhNotDrill::ChoiceCount; ++chosen) {
            drill.chosenChoice = chosen;
            // The test for 0 or more must come first, because it keeps -1 from being used as an
            // index.
            const bool right = chosen >= 0 && drill.choiceNotes[std::size_t(chosen)] == drill.answerNote;
            QCOMPARE(drill.isAnswerCorrect(), right ? QString() : QStringLiteral("Incorrect."));
        }
    }
}

void TstZEnhNotDrill::enteredAnswers_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("octaveShift");
    QTest::addColumn<bool>("right");

    QTest::newRow("E sharp, F in its octave") << "E#" << "F" << 0 << true;
    QTest::newRow("E sharp, F an octave up") << "E#" << "F" << 1 << true;
    // The shift is added to the octave nearest the question: for E sharp 5 the nearest F is F5,
    // and -2 makes it F3, still right.
    QTest::newRow("E sharp, F two octaves down") << "E#" << "F" << -2 << true;
    // The level allows no double accidentals, but that limits only what the drill offers. A
    // student may still write one and be right.
    QTest::newRow("E sharp, G double flat") << "E#" << "Gbb" << 0 << true;
    QTest::newRow("E sharp, the same note") << "E#" << "E#" << 0 << false;
    QTest::newRow("E sharp, E") << "E#" << "E" << 0 << false;
    QTest::newRow("C, B sharp") << "C" << "B#" << 0 << true;
    QTest::newRow("C, D double flat") << "C" << "Dbb" << 0 << true;
    QTest::newRow("C, C sharp") << "C" << "C#" << 0 << false;
    // An empty name stands for a student who wrote nothing.
    QTest::newRow("nothing entered") << "C" << "" << 0 << false;
}

// A written note is right when it sounds like the question note in any octave and is
// spelled otherwise.
void TstZEnhNotDrill::enteredAnswers()
{
    QFETCH(QString, question);
    QFETCH(QString, entered);
    QFETCH(int, octaveShift);
    QFETCH(bool, right);
    TZEnhNotLevel level;
    setLevel(level, QStringLiteral("2"), QStringLiteral("T"), QString(), question);
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The level fixes type, clef and note. The octave is read back from the drill below, so the
    // rows don't depend on this seed.
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.questionType, int(TZEnhNotDrill::EnterType));
    const TPitch asked = drill.questionNotes.constFirst().pitch();
    // The nearest octave matters at the B to C border: for C6 the matching B sharp is B sharp 5.
    // With nothing entered the pitch keeps its default value, and the shift of 0 in that row
    // leaves it so.
    drill.enteredPitch = entered.isEmpty() ? TPitch() : TPitch::nearestWithName(asked, spellingOf(entered));
    drill.enteredPitch.octave += octaveShift;
    QCOMPARE(drill.isAnswerCorrect(), right ? QString() : QStringLiteral("Incorrect."));
}

QTEST_GUILESS_MAIN(TstZEnhNotDrill)
#include "tst_z_enhnot_drill.moc"
