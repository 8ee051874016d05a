/*
 * Tests the chord drill from generating a question through marking an answer to the result page.
 * Each test writes a level, seeds the random generator, calls generateQuestion() and then reads
 * the drill's public fields. The answer tests go on to set the user's choice or notes and call
 * isAnswerCorrect(), which returns an empty text for a right answer and also updates the fields
 * checked afterwards. Chords are mostly compared by shape, the semitones above their first note,
 * so that the checks hold on any starting note. The level object outlives each test, while the
 * drill is made anew by init().
 */
#include "content/theory_reference/chord_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_cho/z_cho_assessor.h"
#include "topics/z_cho/z_cho_drill.h"
#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"
#include <QtWidgets/QLabel>
#include "z_cho_drill_fixture.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace {

// The number of questions generated for each row in the tests that check random choices. A higher
// value covers more combinations at the cost of running time.
constexpr int Seeds = 30;
constexpr int Classical = 124;
constexpr int Jazz = 127;

// Semitones of every sounding note above the first, in order.
QList<int> shapeOf(const TMidiPlayList &notes)
{
    // The numbers 60, 64, 67 and 60, 72, 64 give 0,4,7 and 0,12,4: the order is kept, and nothing
    // is sorted or folded into one octave. A list without sounding notes gives an empty shape.
    QList<int> shape;
    // Note numbers are never negative, so -1 can mark that no sounding note has been met yet.
    int first = -1;
    for (const TMidiPlayNote &note : notes) {
        if (!note.isNote())
            continue;
        if (first < 0)
            first = note.noteNum;
        shape.append(note.noteNum - first);
    }
    return shape;
}

// The expected shape of a chord that isn't voiced, read from the chord's own note text.
QList<int> stackedShape(const TChord &chord)
{
    TMidiPlayList notes;
    notes.setNoteString(chord.notes, true);
    return shapeOf(notes);
}

// The shapes of the chord's enabled voicings, lower part first.
QList<QList<int>> voicedShapes(const TChord &chord)
{
    QList<QList<int>> shapes;
    for (const QSharedPointer<TChordVoicing> &voicing : chord.enabledVoicings()) {
        TMidiPlayList notes;
        // Bass and treble are joined into one text, so the treble offsets are counted from the
        // first bass note. That matches how shapeOf() reads the drill's correctNotes, and parsing
        // the two parts separately would start the treble at 0 again.
        notes.setNoteString(voicing->bassNotes + voicing->trebleNotes, true);
        shapes.append(shapeOf(notes));
    }
    return shapes;
}

// Lowest and highest MIDI note expected for a clef, both included. The index is the clef's
// position in the letters "TBAN" that the levels use, so 0, the treble clef, is the default case.
QPair<int, int> clefRange(int clef)
{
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

// Counts the sounding notes that would fall outside the range after moving all of them by shift
// semitones. The notes themselves aren't changed.
int outside(const TMidiPlayList &notes, QPair<int, int> range, int shift)
{
    return int(std::count_if(notes.cbegin(), notes.cend(), [range, shift](const TMidiPlayNote &note) {
        return note.isNote() && (note.noteNum + shift < range.first || note.noteNum + shift > range.second);
    }));
}

// As many notes in the clef's range as an octave step up or down would leave.
bool nearRange(const TMidiPlayList &notes, QPair<int, int> range)
{
    // A wide chord may not fit the range in any octave, so the test asks for the best octave
    // instead of a perfect fit. For the range 60 to 81, the notes 57, 60, 64 leave one outside,
    // but an octave up they become 69, 72, 76 and leave none, so the check fails. Ties pass,
    // because either octave is then equally good.
    const int here = outside(notes, range, 0);
    return here <= outside(notes, range, 12) && here <= outside(notes, range, -12);
}

QString chordName(int chordNum)
{
    // An unknown number gives an empty name instead of a crash.
    const QSharedPointer<TChord> chord = TChordData::instance()->chords.findChord(chordNum);
    return chord ? chord->name.text() : QString();
}

} // namespace

class TstZChoDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void questions_data();
    void questions();
    void keysMode_data();
    void keysMode();
    void generationErrors_data();
    void generationErrors();
    void identifyAnswers();
    void enterAnswers_data();
    void enterAnswers();
    void filledEnterQuestion();
    void resultPage_data();
    void resultPage();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-chord-drill")};
    // The drill is handed the address of this level, so changes a test makes after init() are what
    // the next question is generated from. It is declared before the drill and therefore destroyed
    // after it.
    TZChoLevel mLevel;
    std::unique_ptr<TZChoDrill> mDrill;
};

// The chord data is a singleton, so one load serves the drill, the helper functions and every test
// here.
void TstZChoDrill::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_cho.debug=false"));
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZChoDrill::init()
{
    // Some tests switch on the fixed start or the key signature, and mLevel keeps such values.
    // Resetting them before each row stops one test from changing the questions of the next.
    mLevel.startNoteRange.fixedStart = false;
    mLevel.showKeySignature = false;
    mLevel.identifyHideNotation = false;
    // A new drill for each row, so no answer, choice or count from an earlier question can satisfy
    // a check.
    mDrill = std::make_unique<TZChoDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZChoDrill::questions_data()
{
    // The column named type is the question type expected, 0 for identify and 1 for enter, while
    // types holds the switches given to the level. The column offered is the expected number of
    // choices.
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<bool>("useVoiced");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("voiced");

    const QString eight = QStringLiteral("17,18,19,20,28,29,30,31");
    // The number offered is the number of chords in the level, up to six: two chords give 2, eight
    // give 6.
    QTest::newRow("classical identify, two chords") << Classical << "10" << "17,18" << "T" << false << 0 << 2 << false;
    QTest::newRow("classical identify, six of eight") << Classical << "10" << eight << "B" << false << 0 << 6 << false;
    // Voicings need three things together: the jazz topic, useVoiced and an identify question.
    // This row lacks only the topic, and the last row lacks only the identify type, so both must
    // stay stacked.
    QTest::newRow("classical never voiced") << Classical << "10" << eight << "A" << true << 0 << 6 << false;
    QTest::newRow("jazz identify, voiced") << Jazz << "10" << eight << "T" << true << 0 << 6 << true;
    QTest::newRow("jazz identify, stacked") << Jazz << "10" << "28,29,30" << "N" << false << 0 << 3 << false;
    QTest::newRow("classical enter, one chord") << Classical << "01" << "29" << "T" << false << 1 << 1 << false;
    QTest::newRow("jazz enter stays stacked") << Jazz << "01" << "28,29,30" << "B" << true << 1 << 3 << false;
}

// Over many seeds: the type asked, the chords offered (sorted by name, the right one among
// them), notes shaped as the chord (stacked, or one of its voicings) inside the clef's
// range, the grand staff of voiced questions and the instruction.
void TstZChoDrill::questions()
{
    QFETCH(int, topic);
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(QString, clefs);
    QFETCH(bool, useVoiced);
    QFETCH(int, type);
    QFETCH(int, offered);
    QFETCH(bool, voiced);

    setUpLevel(mLevel, topic, types, chords, clefs);
    mLevel.useVoiced = useVoiced;
    const QList<int> levelChords = mLevel.chords.chordNumbers();
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        // generateQuestion() returns an error text, so the empty string means a question was made.
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->questionType, type);
        QCOMPARE(mDrill->voiced, voiced);
        QCOMPARE(mDrill->chordStyle, topic == Jazz ? 2 : 1);
        QCOMPARE(int(mDrill->choices.size()), offered);
        // Collects the numbers already offered, since a chord offered twice would give the student
        // two equally right answers.
        QSet<int> seen;
        for (qsizetype i = 0; i < mDrill->choices.size(); ++i) {
            const int number = mDrill->choices.at(i)->chordNum;
            QVERIFY(levelChords.contains(number));
            QVERIFY(!seen.contains(number));
            seen.insert(number);
            if (i > 0) {
                // Neighbours are compared without regard to case, and equal names are accepted, so
                // the order of two chords with the same name is left open.
                QVERIFY(mDrill->choices.at(i - 1)->name.text().compare(mDrill->choices.at(i)->name.text(),
                                                                        Qt::CaseInsensitive) <= 0);
            }
        }
        // Checked before the index is used below, because a failed QVERIFY leaves the function and
        // so keeps at() from being called out of range.
        QVERIFY(mDrill->correctIndex >= 0 && mDrill->correctIndex < offered);
        const TChord &asked = *mDrill->questionChord;
        QCOMPARE(asked.chordNum, mDrill->choices.at(mDrill->correctIndex)->chordNum);

        const QList<int> shape = shapeOf(mDrill->correctNotes);
        // The voicing is picked at random, so any of the chord's enabled voicings is accepted. A
        // stacked chord has just one valid shape.
        if (voiced)
            QVERIFY2(voicedShapes(asked).contains(shape), qPrintable(namesOf(mDrill->correctNotes)));
        else
            QCOMPARE(shape, stackedShape(asked));
        // Voiced questions are measured against the range of index 2, 50 to 71, whichever clef was
        // drawn, because their notes may be spread over two staves.
        QVERIFY2(nearRange(mDrill->correctNotes, clefRange(voiced ? 2 : mDrill->clef)),
                 qPrintable(namesOf(mDrill->correctNotes)));
        // Turns the clef number back into its letter, so 1 becomes B, and checks that the level
        // allowed it.
        QVERIFY(clefs.contains(QStringLiteral("TBAN").at(mDrill->clef)));

        TDrill::Question question;
        TZChoAssessor assessor;
        QVERIFY(mDrill->fillQuestion(question, &assessor));
        QCOMPARE(assessor.questionValue(), asked.chordNum);
        QVERIFY(assessor.notation());
        // Two staves are expected only if both halves have notes. A voicing that lies wholly in
        // one half is still voiced but is shown on a single staff.
        const bool grand = voiced && !mDrill->correctUpper.isEmpty() && !mDrill->correctLower.isEmpty();
        QCOMPARE(assessor.notation()->PartCount(), grand ? 2 : 1);
        if (type == 0) {
            QCOMPARE(mDrill->instruction, QStringLiteral("What chord is this?"));
            QVERIFY(question.choices);
            QCOMPARE(int(question.choices->list.size()), offered);
            QCOMPARE(assessor.choice(), mDrill->correctIndex);
            // The stored index has to point at the right text in the list the student sees, so the
            // list must keep the order of the drill's own choices.
            QCOMPARE(question.choices->list.at(assessor.choice()).text, asked.displayName(mDrill->chordStyle));
        } else {
            const QString name = asked.displayName(mDrill->chordStyle);
            // The jazz topic also has voiced chords, so its instruction must say that a stacked
            // voicing is wanted. The classical text has no such addition.
            QCOMPARE(mDrill->instruction, topic == Jazz ? QStringLiteral("Enter a %1 chord, using a stacked voicing.").arg(name)
                                                        : QStringLiteral("Enter a %1 chord.").arg(name));
            QCOMPARE(mDrill->correctAnswerText, name);
        }
    }
}

void TstZChoDrill::keysMode_data()
{
    // A chord is written as its number with the context in brackets, so 17(5) is chord 17 on the
    // degree of context 5. A key is written as 1 for major or 2 for minor, the count of
    // accidentals, then 1 for sharps or 0 for flats: 1:2:1 is D major and 2:3:0 is C minor.
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("root");

    // Major on V of D major; minor on i of E minor; major on the lowered II of C major;
    // a dominant seventh on V of C minor.
    QTest::newRow("V of D major") << "17(5)" << "1:2:1" << "A";
    QTest::newRow("i of E minor") << "18(21)" << "2:1:1" << "E";
    // Db and C# are the same key on the piano, so this row shows that the spelling follows the
    // key.
    QTest::newRow("bII of C major") << "17(8)" << "1:0:1" << "Db";
    // V of a minor key has context 25 here, while V of a major key is 5 in the first row: contexts
    // carry the mode as well as the degree.
    QTest::newRow("V7 of C minor") << "29(25)" << "2:3:0" << "G";
}

// In keys mode the chord stands on its context's degree of the level's key, spelled in
// that key, with the key signature shown when the level asks for it.
void TstZChoDrill::keysMode()
{
    QFETCH(QString, chords);
    QFETCH(QString, keys);
    QFETCH(QString, root);

    setUpLevel(mLevel, Classical, QStringLiteral("01"), chords, QStringLiteral("T"), keys);
    mLevel.showKeySignature = true;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QVERIFY(mDrill->showKeySignature);
        // Each row gives the level just one key, so the first key is the only one the drill can
        // draw.
        QCOMPARE(mDrill->key, mLevel.keys.keys.constFirst());
        const TPitch first = mDrill->correctNotes.pitches().constFirst();
        // The 5 is added only to make a complete pitch for parsing. Just the note names are
        // compared, so the drill may use any octave, but an enharmonic spelling of the root fails.
        QCOMPARE(first.noteName, pitchOf(root + QStringLiteral("5")).noteName);
        QCOMPARE(shapeOf(mDrill->correctNotes), stackedShape(*mDrill->questionChord));
    }
}

void TstZChoDrill::generationErrors_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("error");

    // Each of the first three rows empties one setting that the drill must choose from, and the
    // other settings stay usable so that the expected error is the one reached.
    QTest::newRow("no question type") << "00" << "17,18" << "T" << "" << "TZChoDrill.generateQuestion: Unable to choose question type";
    QTest::newRow("no clef") << "10" << "17,18" << "" << "" << "TZChoDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("no chord") << "01" << "" << "T" << "" << "TZChoDrill.generateQuestion: Unable to choose chord";
    // Contexts 21 and 24 belong to minor keys, but both keys begin with 1 and are major, so no key
    // fits although chords and keys are both present.
    QTest::newRow("minor contexts, major keys")
        << "01" << "18(21/24)" << "T" << "1:0:1,1:1:0" << "TZChoDrill.generateQuestion: Unable to choose a key";
}

void TstZChoDrill::generationErrors()
{
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(QString, error);

    setUpLevel(mLevel, Classical, types, chords, clefs, keys);
    TRandom::seed(7);
    // The returned text is compared whole, so a change in the wording of the drill's errors has to
    // be repeated in the rows above.
    QCOMPARE(mDrill->generateQuestion(), error);
}

// A chosen chord is right only at the right index; a wrong choice names the right chord
// first, two blanks, then the chosen one, and the chosen chord's notes start on the
// question's first note.
void TstZChoDrill::identifyAnswers()
{
    setUpLevel(mLevel, Classical, QStringLiteral("10"), QStringLiteral("17,18,19,20"));
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        // An index of -1 stands for no selection and gets its own message, so it isn't reported as
        // a wrong chord.
        mDrill->userChoice = -1;
        QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));
        mDrill->userChoice = mDrill->correctIndex;
        QCOMPARE(mDrill->isAnswerCorrect(), QString());
        // The next index, wrapped round the end: with four chords, index 3 goes to 0. With two or
        // more choices this can never be the right one.
        const int wrong = (mDrill->correctIndex + 1) % int(mDrill->choices.size());
        mDrill->userChoice = wrong;
        QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("The chord was %1.  You chose %2")
                                                .arg(mDrill->questionChord->name.text(),
                                                     mDrill->choices.at(wrong)->name.text()));
        // The test never sets userNotes itself. Marking the wrong choice fills them with the
        // chosen chord, so these checks must follow isAnswerCorrect().
        QCOMPARE(mDrill->userNotes.pitches().constFirst().midiNote(),
                 mDrill->correctNotes.pitches().constFirst().midiNote());
        QCOMPARE(shapeOf(mDrill->userNotes), stackedShape(*mDrill->choices.at(wrong)));
    }
}

void TstZChoDrill::enterAnswers_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("soundsRight");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("correctCount");
    QTest::addColumn<int>("incorrect");

    // The question: a dominant seventh on C5 (C5 E5 G5 Bb5).
    QTest::newRow("right") << "C5,E5,G5,Bb5" << true << false << 3 << 3 << 0;
    // Of the three scored notes E5 and G5 match, while A#5 counts as incorrect despite sounding
    // like Bb5. That gives 2 correct and 1 incorrect.
    QTest::newRow("enharmonic seventh") << "C5,E5,G5,A#5" << false << true << 3 << 2 << 1;
    // Fb5 stands for E5 and A#5 for Bb5, so only G5 is right on paper: 1 correct and 2 incorrect.
    QTest::newRow("enharmonic third and fifth") << "C5,Fb5,G5,A#5" << false << true << 3 << 1 << 2;
    // All three scored notes are right, yet the extra D6 adds an incorrect one. Correct and
    // incorrect can therefore add up to more than expected.
    QTest::newRow("one note too many") << "C5,E5,G5,Bb5,D6" << false << false << 3 << 3 << 1;
    QTest::newRow("a wrong note") << "C5,E5,G5,B5" << false << false << 3 << 2 << 1;
    // Missing notes count as incorrect. The given C5 earns nothing, so all three expected notes
    // are missed.
    QTest::newRow("only the given note") << "C5" << false << false << 3 << 0 << 3;
    // Notes are matched by position: E5 is right, A#5 is compared with G5, and the fourth note is
    // missing, which makes 1 correct and 2 incorrect. A chord that is too short can't sound right,
    // whatever its spelling.
    QTest::newRow("enharmonic but short") << "C5,E5,A#5" << false << false << 3 << 1 << 2;
}

// Entered notes are compared in order with the chord's notes: spelled otherwise they would
// sound right and the feedback says so; the given first note is not scored.
void TstZChoDrill::enterAnswers()
{
    QFETCH(QString, entered);
    QFETCH(bool, right);
    QFETCH(bool, soundsRight);
    QFETCH(int, expected);
    QFETCH(int, correctCount);
    QFETCH(int, incorrect);

    setUpLevel(mLevel, Classical, QStringLiteral("01"), QStringLiteral("29"));
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("C5"));
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The rows are written for exactly this chord, so the question is confirmed first. If the
    // fixed start or the chord changed, the test would stop here instead of failing on the counts.
    QCOMPARE(namesOf(mDrill->correctNotes), namesOf(chordOf(QStringLiteral("C5,E5,G5,Bb5"))));

    mDrill->userNotes = chordOf(entered);
    const QString text = mDrill->isAnswerCorrect();
    const QString wrongText = QStringLiteral("The chord was Dominant seventh.");
    const QString soundLine = QStringLiteral(
        "\nThe chord you clicked in would sound correct, but the notes on the staff weren't correct.");
    // The extra line about the sound follows the normal wrong-answer text and doesn't replace it,
    // so an enharmonic answer is still marked wrong.
    QCOMPARE(text, right ? QString() : soundsRight ? wrongText + soundLine : wrongText);
    QCOMPARE(mDrill->wouldSoundCorrect, soundsRight);
    QCOMPARE(mDrill->complexExpected, expected);
    QCOMPARE(mDrill->complexCorrect, correctCount);
    QCOMPARE(mDrill->complexIncorrect, incorrect);
}

// The enter question's staff holds only the chord's first note, not editable, in an
// entry mode; the rest is the student's to add.
void TstZChoDrill::filledEnterQuestion()
{
    setUpLevel(mLevel, Jazz, QStringLiteral("01"), QStringLiteral("28"), QStringLiteral("B"));
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("F4"));
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TZChoAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QVERIFY(question.notation);
    QCOMPARE(question.notation->PartCount(), 1);
    // Reads back what is really on the staff, so a chord note given away to the student by mistake
    // would appear in the comparison.
    TMidiPlayList given;
    question.notation->Part(0)->PlayNotesGet(given, 0);
    // F4 starts a chord that the bass clef takes an octave lower.
    QCOMPARE(namesOf(given), QStringLiteral("F3"));
    QCOMPARE(question.notation->mouseMode, int(TNotationMouseModeNS::EditingChords));
    QVERIFY(question.submitEnabled);
    QCOMPARE(question.clearLabel, QStringLiteral("Clear My Answer"));
    QVERIFY(!question.choices);
    // The assessor must hold the whole chord, since the staff shows only its first note. All of
    // its notes lie in the octave chosen for the clef, F3,A3,C4,E4, and not in that of the level's
    // fixed start F4.
    TMidiPlayList stored;
    stored.setNoteString(assessor.correctMPNotes(), true);
    QCOMPARE(namesOf(stored), namesOf(chordOf(QStringLiteral("F3,A3,C4,E4"))));
    QCOMPARE(mDrill->instruction, QStringLiteral("Enter a %1 chord, using a stacked voicing.").arg(chordName(28)));
}

void TstZChoDrill::resultPage_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("types");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("parts");

    QTest::newRow("classical naming, wrong") << 124 << "10" << false << 1;
    // Only the voiced jazz rows expect two staves. The level allows voicings in all the rows, so
    // the others show that the classical topic keeps to one.
    QTest::newRow("jazz voiced naming, wrong") << 127 << "10" << false << 2;
    QTest::newRow("jazz voiced naming, right") << 127 << "10" << true << 2;
    QTest::newRow("writing, right") << 124 << "01" << true << 1;
}

// The result page shows the correct chord above and the student's below, each on a grand
// staff with its brace for voiced chords, with the captions naming both chords.
void TstZChoDrill::resultPage()
{
    QFETCH(int, topic);
    QFETCH(QString, types);
    QFETCH(bool, right);
    QFETCH(int, parts);
    setUpLevel(mLevel, topic, types, QStringLiteral("28,29,30"));
    mLevel.useVoiced = true;
    TRandom::seed(11);
    QCOMPARE(mDrill->generateQuestion(), QString());
    const QString correctName = mDrill->questionChord->displayName(mDrill->chordStyle);
    QString chosenName;
    if (mDrill->questionType == TZChoDrill::IdentifyQuestion) {
        // The level has three chords and all are offered, so the next index modulo 3 is a wrong
        // choice that always exists.
        mDrill->userChoice = right ? mDrill->correctIndex : (mDrill->correctIndex + 1) % 3;
        chosenName = mDrill->choiceText(mDrill->userChoice);
    } else {
        // For a writing question the correct notes are copied in as the answer, which makes it
        // right. The rows have no wrong writing answer.
        mDrill->userNotes = mDrill->correctNotes;
    }
    // The page is built from the drill's state, so the verdict is stored in the drill before
    // resultForm() is called.
    mDrill->correct = mDrill->isAnswerCorrect().isEmpty();
    QCOMPARE(mDrill->correct, right);
    QWidget parent;
    // The cast gives null if the drill returns some other kind of widget, and the check below then
    // ends the test before the page is used.
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(&parent));
    QVERIFY(page);
    // Labels are found by their object names, so the names passed in must stay the same as those
    // set in the result form.
    const auto caption = [page](const char *name) { return page->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(caption("scoreTwoTopCaption"), QStringLiteral("Correct answer - ") + correctName);
    // A written chord has no name chosen by the student, so its caption ends after "Your answer".
    QCOMPARE(caption("scoreTwoBottomCaption"), mDrill->questionType == TZChoDrill::EnterQuestion
                                                   ? QStringLiteral("Your answer")
                                                   : QStringLiteral("Your answer - ") + chosenName);
    // Both staves are held to the same layout, so a voiced question may not be answered by a
    // one-staff picture below it. The brace is looked for on the first part and must be absent
    // when there is only one.
    for (TNotation *view : {page->scoreTwoTop(), page->scoreTwoBottom()}) {
        QCOMPARE(view->PartCount(), parts);
        QCOMPARE(view->Part(0)->hasBrace, parts == 2);
        QVERIFY(!view->timeSigDraw);
    }
    TMidiPlayList shown;
    // The notes are gathered from every part, because a voiced chord is divided between the two
    // staves.
    for (int p = 0; p < page->scoreTwoTop()->PartCount(); ++p) {
        TMidiPlayList notes;
        page->scoreTwoTop()->Part(p)->PlayNotesGet(notes, 0);
        shown.appendList(notes);
    }
    QList<int> shownNumbers;
    for (const TPitch &pitch : shown.pitches())
        shownNumbers.append(pitch.midiNote());
    QList<int> correctNumbers;
    for (const TPitch &pitch : mDrill->correctNotes.pitches())
        correctNumbers.append(pitch.midiNote());
    // The parts are read from first to last, which needn't be the order of correctNotes. Sorting
    // both lists removes that difference but keeps duplicates, so a lost or doubled note is still
    // found.
    std::sort(shownNumbers.begin(), shownNumbers.end());
    std::sort(correctNumbers.begin(), correctNumbers.end());
    QCOMPARE(shownNumbers, correctNumbers);
}

// The result page is made of widgets, which need a QApplication. With Qt Widgets in the build,
// this macro creates one before running the tests.
QTEST_MAIN(TstZChoDrill)
#include "tst_z_cho_drill.moc"
