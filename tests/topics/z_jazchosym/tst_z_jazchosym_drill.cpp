/*
 * Checks the chord symbol drill from generating a question to showing its result page. Tests set
 * up the shared level, seed the random generator, call generateQuestion and then read the drill's
 * public fields: the choices, the answer's notes, its treble and bass halves and the score. Later
 * stages build on a generated question: answers are put into userChoice or userNotes before
 * isAnswerCorrect, fillQuestion copies the question into a record and an assessor, and resultForm
 * needs an answered drill. Question types appear as the numbers 0 (chord of a symbol), 1 (enter
 * the notes) and 2 (symbol of a chord).
 */
#include "content/theory_reference/chord_context.h"
#include "content/theory_reference/chord_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_jazchosym/z_jazchosym_assessor.h"
#include "z_jazchosym_drill_fixture.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <memory>

namespace {

// One seed shows one random outcome, so properties that must hold for any question are checked
// over this many.
constexpr int Seeds = 25;

// Semitones of every sounding note above the first, in order.
QList<int> shapeOf(const TMidiPlayList &notes)
{
    // Distances from the first note make chords comparable in any transposition: D F# A and C E G
    // both give 0, 4, 7. Entries that are not notes are skipped, and -1 marks that no first note
    // has been met, as note numbers are not negative.
    QList<int> shape;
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

int firstNoteNum(const TMidiPlayList &notes)
{
    // Gives -1 for a list without a sounding note.
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            return note.noteNum;
    }
    return -1;
}

// The stacked notes of the library chord, written from C.
TMidiPlayList stackedNotes(int chordNum)
{
    TMidiPlayList notes;
    // The chord is looked up in the library read by initTestCase and used without a null check, so
    // the number must exist there.
    notes.setNoteString(TChordData::instance()->chords.findChord(chordNum)->notes, true);
    return notes;
}

// The chord's stacked notes with the lowest moved an octave up: the chord from its third.
QString fromThird(const QString &noteString)
{
    // C5 E5 G5 becomes E5 G5 C6. The list must not be empty, since its first note is taken, and
    // the moved note is added last with the value 1 that ends a chord in the fixtures.
    TMidiPlayList notes;
    notes.setNoteString(noteString, true);
    TMidiPlayList turned;
    for (qsizetype i = 1; i < notes.size(); ++i)
        turned.addPitch(notes.at(i).pitch(), 0);
    TPitch lowest = notes.first().pitch();
    lowest.octave += 1;
    turned.addPitch(lowest, 1);
    return turned.toNoteString(false);
}

QString rootOf(const QString &jazzText)
{
    // The bar separates root and quality: "Gb|aug" gives "Gb". A text without a bar is returned
    // whole.
    return jazzText.section(u'|', 0, 0);
}

} // namespace

class TstZJazChoSymDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void questions_data();
    void questions();
    void rootFollowsTransposition_data();
    void rootFollowsTransposition();
    void generationErrors_data();
    void generationErrors();
    void choiceAnswers();
    void enterAnswers_data();
    void enterAnswers();
    void filledQuestion_data();
    void filledQuestion();
    void resultPage_data();
    void resultPage();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-jazchosym-drill")};
    TZJazChoSymLevel mLevel;
    std::unique_ptr<TZJazChoSymDrill> mDrill;
};

void TstZJazChoSymDrill::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_jazchosym.debug=false"));
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZJazChoSymDrill::init()
{
    // The level lasts for the whole run while the drill is made anew, so a start note fixed by an
    // earlier test has to be released here.
    mLevel.startNoteRange.fixedStart = false;
    mDrill = std::make_unique<TZJazChoSymDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    enableAllSymbols(*mDrill);
}

void TstZJazChoSymDrill::questions_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<bool>("useVoiced");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("voiced");
    QTest::addColumn<QString>("instruction");

    const QString six = QStringLiteral("17,18,28,29,30,31");
    const QString pick = QStringLiteral("Select the chord that best represents this chord symbol.");
    const QString enter = QStringLiteral("Enter the notes for this chord.");
    const QString what = QStringLiteral("What type of chord is this?");
    // All the level's chords are offered when there are few, but no more than four: two chords
    // give two choices, six give four.
    QTest::newRow("chord of symbol, two chords") << "100" << "17,18" << "T" << true << 0 << 2 << false << pick;
    QTest::newRow("chord of symbol, four of six") << "100" << six << "B" << true << 0 << 4 << false << pick;
    // An entry question has one choice, the chord to be written. It is not voiced even though the
    // level allows voicing, as the same flag has an effect only in the rows for symbol of chord.
    QTest::newRow("enter, one chord") << "010" << "29" << "A" << true << 1 << 1 << false << enter;
    QTest::newRow("symbol of chord, voiced") << "001" << six << "T" << true << 2 << 4 << true << what;
    QTest::newRow("symbol of chord, stacked") << "001" << "28,29,30" << "N" << false << 2 << 3 << false << what;
}

// Over many seeds: the type asked, distinct level chords sorted by name with the answer
// among them, every choice named after one root, the choices' notes one after the other,
// the question score of the type and its instruction.
void TstZJazChoSymDrill::questions()
{
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(QString, clefs);
    QFETCH(bool, useVoiced);
    QFETCH(int, type);
    QFETCH(int, offered);
    QFETCH(bool, voiced);
    QFETCH(QString, instruction);

    setUpLevel(mLevel, types, chords, clefs);
    mLevel.useVoiced = useVoiced;
    // These are the chords a question may draw on. Each choice is checked against them, and
    // against the set of those already seen, so no chord is offered twice.
    const QList<int> levelChords = mLevel.chords.chordNumbers();
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->questionType, type);
        QCOMPARE(mDrill->voiced, voiced);
        QCOMPARE(mDrill->instructions, instruction);
        QCOMPARE(int(mDrill->choices.size()), offered);
        QVERIFY(mDrill->answerIndex >= 0 && mDrill->answerIndex < offered);
        QCOMPARE(mDrill->chord, mDrill->choices.at(mDrill->answerIndex).chord);
        // The answer is held twice, as fields of the drill and as an entry of the choices, and the
        // two must agree.
        QCOMPARE(mDrill->choices.at(mDrill->answerIndex).notes, mDrill->answerNotes);
        QSet<int> seen;
        TMidiPlayList together;
        const QString root = rootOf(mDrill->choices.first().jazzText);
        QVERIFY(!root.isEmpty());
        for (qsizetype i = 0; i < mDrill->choices.size(); ++i) {
            const TZJazChoSymChoice &choice = mDrill->choices.at(i);
            QVERIFY(levelChords.contains(choice.chord->chordNum));
            QVERIFY(!seen.contains(choice.chord->chordNum));
            seen.insert(choice.chord->chordNum);
            // Neighbours are compared without regard to case, and equal names are allowed, so two
            // chords of one name do not fail the order.
            if (i > 0)
                QVERIFY(mDrill->choices.at(i - 1).chord->name.text().compare(choice.chord->name.text(),
                                                                             Qt::CaseInsensitive) <= 0);
            QCOMPARE(rootOf(choice.jazzText), root);
            // The quality follows the root: the supplied symbols are written on C ("Caug"),
            // and G flat augmented reads Gb|aug, not Gb|Caug.
            QStringList qualities;
            for (const auto &symbol : std::as_const(choice.chord->symbols)) {
                QVERIFY(symbol->symbol.startsWith(u'C'));
                // Dropping the leading C leaves the quality alone: "Caug" gives "aug", which is
                // what follows the bar in "Gb|aug".
                qualities.append(symbol->symbol.mid(1));
            }
            const QString quality = choice.jazzText.section(u'|', 1);
            // An empty quality is accepted, since a symbol may be just its root.
            QVERIFY2(quality.isEmpty() || qualities.contains(quality), qPrintable(choice.jazzText));
            QVERIFY(choice.midiplay.isEmpty());
            together.append(choice.notes);
            // The wrong choices of an unvoiced question keep the stacked shape of the library
            // chord in whatever transposition. Voiced questions are left out because their notes
            // need not be stacked that way.
            if (!voiced && i != mDrill->answerIndex)
                QCOMPARE(shapeOf(choice.notes), shapeOf(stackedNotes(choice.chord->chordNum)));
        }
        QCOMPARE(mDrill->allChoiceNotes, together);
        QVERIFY(!mDrill->answerNotes.isEmpty());
        // The staves divide at note number 60: 59 goes to the bass and 60 to the treble. Together
        // with the equal counts below, this shows that no note is lost or put on both.
        for (const TMidiPlayNote &note : mDrill->answerTreble)
            QVERIFY(note.noteNum > 59);
        for (const TMidiPlayNote &note : mDrill->answerBass)
            QVERIFY(note.noteNum < 60);
        QCOMPARE(int(mDrill->answerTreble.size() + mDrill->answerBass.size()), int(mDrill->answerNotes.size()));

        // Two parts are expected only when a voiced answer has notes on both sides of the divide.
        // With all notes on one side a single staff is enough.
        const bool grandStaff = voiced && !mDrill->answerTreble.isEmpty() && !mDrill->answerBass.isEmpty();
        QCOMPARE(mDrill->score->PartCount(), grandStaff ? 2 : 1);
        // The chords offered for a symbol stand side by side in one part, one measure for each
        // choice.
        if (type == 0)
            QCOMPARE(mDrill->score->Part(0)->MeasureCount(), offered);
        TMidiPlayList shown;
        mDrill->score->Part(0)->PlayNotesGet(shown, 0);
        // An entry question shows just the first note as a given, while a symbol question shows
        // the whole chord. With two staves part 0 has only the treble notes, so that case is not
        // compared here.
        if (type == 1)
            QCOMPARE(namesOf(shown), mDrill->answerNotes.first().pitch().toString());
        else if (type == 2 && !grandStaff)
            QCOMPARE(namesOf(shown), namesOf(mDrill->answerNotes));
    }
}

void TstZJazChoSymDrill::rootFollowsTransposition_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("turnedRoot");
    QTest::addColumn<QString>("plainRoot");
    QTest::addColumn<QString>("turnedFirst");

    // Chord 17 written from its third (E G C from C): on the start note D it moves down a
    // whole tone, so its root is Bb, where chord 18 from its root is D; on the tonic of G
    // major both are rooted on G, chord 17 beginning on B.
    for (const QString &types : {QStringLiteral("100"), QStringLiteral("010"), QStringLiteral("001")}) {
        QTest::addRow("start note, type %s", qPrintable(types)) << types << QString() << "Bb" << "D" << "D";
        QTest::addRow("keys, type %s", qPrintable(types)) << types << "1:1:1" << "G" << "G" << "B";
    }
}

// A chord whose notes do not begin on its root is still named after its root, and the
// other chords are moved as the answer was, rooted on the same note.
void TstZJazChoSymDrill::rootFollowsTransposition()
{
    QFETCH(QString, types);
    QFETCH(QString, keys);
    QFETCH(QString, turnedRoot);
    QFETCH(QString, plainRoot);
    QFETCH(QString, turnedFirst);

    // The entry type offers a single chord, so chord 17 alone makes sure the turned chord is the
    // one asked. The other types need chord 18 as a second choice to compare roots.
    const QString chords = types == QStringLiteral("010") ? QStringLiteral("17") : QStringLiteral("17,18");
    setUpLevel(mLevel, types, chords, QStringLiteral("T"), keys);
    // In keys mode both chords stand on the tonic of a major key.
    QSharedPointer<TChordContext> majorTonic;
    // The major tonic context is the one with tonality 1 on the first degree without an
    // accidental.
    for (const QSharedPointer<TChordContext> &context : TChordData::instance()->contexts) {
        if (context->tonality == 1 && context->degree.scaleDegree == 1 && context->degree.accidental == 0)
            majorTonic = context;
    }
    QVERIFY(majorTonic);
    // With one context left for each chord, a key can place it only on the tonic. The expected
    // root is then known for any seed.
    for (const QSharedPointer<TChord> &chord : mLevel.chords.chords)
        chord->setSelectedContexts({majorTonic});
    mLevel.useVoiced = false;
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("D5"));
    // The expected roots rest on the library writing chord 17 from C5. If its data changes, the
    // test stops here and not at a puzzling root further down.
    QCOMPARE(namesOf(stackedNotes(17)).left(3), QStringLiteral("C5,"));
    QSharedPointer<TChord> turned = mLevel.chords.chords.findChord(17);
    QVERIFY(turned);
    // The notes are changed through the shared pointer, on the chord the level holds, so the next
    // generated question uses the turned form. The voicings are cleared as they would still
    // describe the chord from its root.
    turned->notes = fromThird(turned->notes);
    turned->voicings.clear();

    // Which chord is asked depends on the seed. Without this flag the loop could pass without
    // having met the turned chord once.
    bool turnedAsked = false;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        const bool turnedAnswer = mDrill->chord->chordNum == 17;
        turnedAsked = turnedAsked || turnedAnswer;
        const QString root = turnedAnswer ? turnedRoot : plainRoot;
        // Chopping the last character removes the octave digit, so "D5" is compared as "D" and the
        // octave is left free.
        QCOMPARE(mDrill->answerNotes.first().pitch().toString().chopped(1),
                 turnedAnswer ? turnedFirst : (keys.isEmpty() ? QStringLiteral("D") : QStringLiteral("G")));
        for (const TZJazChoSymChoice &choice : std::as_const(mDrill->choices)) {
            QCOMPARE(rootOf(choice.jazzText), root);
            // Every chord stands on the root: its notes, taken back to their root, are the
            // library's notes from C.
            TMidiPlayList back = choice.notes;
            QVERIFY(!back.isEmpty());
            // Trace for the turned chord on the start note: the root Bb has pitch class 10, the
            // written chord begins on E (4) and the question on D (2), and 2 - 4 - 10 = -12, a
            // whole octave, so the remainder is 0.
            const int rootPitchClass = pitchOf(root + QStringLiteral("5")).midiNote() % 12;
            // Chord 17 is compared with its turned notes and the others with the library's,
            // because the turned order has another first note and another shape.
            const TMidiPlayList fromC = choice.chord->chordNum == 17 ? [&] {
                TMidiPlayList notes;
                notes.setNoteString(turned->notes, true);
                return notes;
            }() : stackedNotes(choice.chord->chordNum);
            // Adding 1200, a multiple of twelve, keeps the left side positive without changing the
            // remainder. This line checks the root in any octave, and the next one the exact
            // distances between the notes.
            QCOMPARE((firstNoteNum(back) - firstNoteNum(fromC) - rootPitchClass + 1200) % 12, 0);
            QCOMPARE(shapeOf(back), shapeOf(fromC));
        }
        // The start-note key is the root's.
        QCOMPARE(mDrill->key.tonicText(), root);
    }
    // Fails the row if all the seeds happened to ask the plain chord.
    QVERIFY(turnedAsked);
}

void TstZJazChoSymDrill::generationErrors_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "000" << "17,18" << "T" << QString()
                                      << "TZJazChoSymDrill.generateQuestion: Unable to choose question type";
    // Each row is valid except for the part it names, so the error can be put down to that part.
    // The messages differ, which shows at which step generation stopped.
    QTest::newRow("no clef") << "100" << "17,18" << "" << QString()
                             << "TZJazChoSymDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("no chord") << "010" << "" << "T" << QString()
                              << "TZJazChoSymDrill.generateQuestion: Unable to choose chord";
    QTest::newRow("minor contexts, major keys") << "010" << "18(21)" << "T" << "1:0:0,1:1:1"
                                                << "TZJazChoSymDrill.generateQuestion: Unable to choose a key";
}

// A failed generation answers its text and leaves the drill reset.
void TstZJazChoSymDrill::generationErrors()
{
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(QString, error);

    setUpLevel(mLevel, types, chords, clefs, keys);
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), error);
    // Choices, notes and score are all checked, so a failed call cannot leave a half-built
    // question to be shown or marked.
    QVERIFY(mDrill->choices.isEmpty());
    QVERIFY(mDrill->answerNotes.isEmpty());
    QCOMPARE(mDrill->score->PartCount(), 0);
}

// A choice is right only at the answer's index; the chosen chord's notes become the
// student's notes.
void TstZJazChoSymDrill::choiceAnswers()
{
    for (const QString &types : {QStringLiteral("100"), QStringLiteral("001")}) {
        setUpLevel(mLevel, types, QStringLiteral("17,18,28,29"));
        for (unsigned seed = 1; seed <= 8; ++seed) {
            TRandom::seed(seed);
            QCOMPARE(mDrill->generateQuestion(), QString());
            // One question is answered with each index in turn, so marking must not change the
            // choices or the answer index.
            for (int i = 0; i < mDrill->choices.size(); ++i) {
                mDrill->userChoice = i;
                QCOMPARE(mDrill->isAnswerCorrect(), i == mDrill->answerIndex ? QString() : QStringLiteral("Incorrect."));
                QCOMPARE(mDrill->userNotes, mDrill->choices.at(i).notes);
                // The student's notes are divided between the staves like the answer's, again
                // without losing one.
                QCOMPARE(int(mDrill->userTreble.size() + mDrill->userBass.size()), int(mDrill->userNotes.size()));
            }
            // Minus one stands for no choice. It must be marked wrong and not be used as an index
            // into the choices.
            mDrill->userChoice = -1;
            QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Incorrect."));
        }
    }
}

void TstZJazChoSymDrill::enterAnswers_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("text");

    const QString sounds = QStringLiteral(
        "The chord you clicked in would sound correct, but the notes on the staff weren't correct.");
    // The question: chord 17 on D5, D F# A.
    QTest::newRow("right") << "D5,F#5,A5" << QString();
    // Gb5 and F#5 are the same key, so the sound is right and the spelling is not.
    QTest::newRow("enharmonic third") << "D5,Gb5,A5" << sounds;
    QTest::newRow("wrong note") << "D5,F5,A5" << "Incorrect.";
    QTest::newRow("extra note") << "D5,F#5,A5,C6" << "Incorrect.";
    QTest::newRow("missing note") << "D5,F#5" << "Incorrect.";
    // The note names match but A4 lies an octave too low, so comparing names without octaves would
    // not be enough.
    QTest::newRow("wrong octave") << "D5,F#5,A4" << "Incorrect.";
}

void TstZJazChoSymDrill::enterAnswers()
{
    QFETCH(QString, entered);
    QFETCH(QString, text);

    setUpLevel(mLevel, QStringLiteral("010"), QStringLiteral("17"));
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("D5"));
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The rows are written for D5, F#5, A5. This confirms the question before any entry is marked
    // against it.
    QCOMPARE(namesOf(mDrill->answerNotes), QStringLiteral("D5,F#5,A5"));
    QCOMPARE(rootOf(mDrill->choices.first().jazzText), QStringLiteral("D"));
    mDrill->userNotes = chordOf(entered);
    QCOMPARE(mDrill->isAnswerCorrect(), text);
}

void TstZJazChoSymDrill::filledQuestion_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("assessed");

    QTest::newRow("chord of symbol") << "100" << 2 << 4;
    // An entry question has no choices, so its first number is not compared. Its assessor still
    // holds one entry, the chord to be written.
    QTest::newRow("enter") << "010" << 0 << 1;
    QTest::newRow("symbol of chord") << "001" << 4 << 4;
}

// The question record and the assessor's data of each type.
void TstZJazChoSymDrill::filledQuestion()
{
    QFETCH(QString, types);
    QFETCH(int, fixed);
    QFETCH(int, assessed);

    setUpLevel(mLevel, types, QStringLiteral("17,18,28,29"));
    TRandom::seed(11);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TZJazChoSymAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(assessor.questionType(), mDrill->questionType);
    QCOMPARE(question.instructions, mDrill->instructions);
    QVERIFY(question.submitEnabled);
    const QString symbol = mDrill->choices.at(mDrill->answerIndex).scoreText();
    QVERIFY(question.notationShow);
    if (mDrill->questionType == 2) {
        // Shared pointers compare by address, so the record must hand on the drill's own score and
        // not an equal copy.
        QCOMPARE(question.notationShow, mDrill->score);
        QCOMPARE(int(question.choices->list.size()), 4);
        // Here the choices are symbols, shown without the separating bar: "Gb|aug" reads "Gbaug".
        for (int i = 0; i < 4; ++i)
            QCOMPARE(question.choices->list.at(i).notation->jazzSymbolSingle,
                     QString(mDrill->choices.at(i).jazzText).remove(u'|'));
    } else {
        // The other two types show the symbol as the question, set off by four spaces.
        QCOMPARE(question.notationShow->jazzSymbolSingle, QStringLiteral("    ") + symbol);
    }
    if (mDrill->questionType == 1) {
        QCOMPARE(question.notation, mDrill->score);
        QVERIFY(!question.choices);
    } else {
        QCOMPARE(int(question.choices->fixed), fixed);
        QCOMPARE(assessor.choice(), mDrill->answerIndex);
    }
    // When chords are offered for a symbol, each choice shows its notes and carries no text.
    if (mDrill->questionType == 0) {
        for (int i = 0; i < 4; ++i) {
            TMidiPlayList shown;
            question.choices->list.at(i).notation->Part(0)->PlayNotesGet(shown, 0);
            QCOMPARE(namesOf(shown), namesOf(mDrill->choices.at(i).notes));
            QVERIFY(question.choices->list.at(i).text.isEmpty());
        }
    }
    QCOMPARE(int(assessor.choices()->list.size()), assessed);
    for (int i = 0; i < assessed; ++i) {
        const TDrill::Choice &stored = assessor.choices()->list.at(i);
        // With four stored entries the indexes run alike. With one, entry 0 is the answer's chord,
        // wherever it stands in the drill's choices.
        const TZJazChoSymChoice &choice = mDrill->choices.at(assessed == 1 ? mDrill->answerIndex : i);
        // The assessor's entries carry both a score and a sound, also for choices that were shown
        // to the student as text only.
        QVERIFY(stored.notation && stored.smf);
        TMidiPlayList shown;
        stored.notation->Part(0)->PlayNotesGet(shown, 0);
        QCOMPARE(namesOf(shown), namesOf(choice.notes));
        // The symbol the score draws is the root with the library symbol's quality.
        QCOMPARE(stored.notation->jazzSymbolMap.value(choice.chord->chordNum), choice.librarySymbol);
        // The symbol is read back as drawn, which also shows that the score holds exactly one.
        QCOMPARE(redrawnSymbols(*stored.notation), QStringList{choice.scoreText()});
    }
}

void TstZJazChoSymDrill::resultPage_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<bool>("right");

    QTest::newRow("chord of symbol, right") << "100" << true;
    QTest::newRow("chord of symbol, wrong") << "100" << false;
    QTest::newRow("enter, wrong") << "010" << false;
    QTest::newRow("symbol of chord, wrong") << "001" << false;
}

// The correct chord with its symbol above; the student's chord below only when wrong.
void TstZJazChoSymDrill::resultPage()
{
    QFETCH(QString, types);
    QFETCH(bool, right);

    setUpLevel(mLevel, types, QStringLiteral("17,18,28"));
    mLevel.useVoiced = false;
    TRandom::seed(7);
    QCOMPARE(mDrill->generateQuestion(), QString());
    if (mDrill->questionType == 1) {
        mDrill->userNotes = chordOf(QStringLiteral("C5,E5"));
        // Moving the two notes to the answer's first pitch makes a wrong entry that still begins
        // on the given note: for D F# A it is D F#, one note short.
        mDrill->userNotes.transposeToStartPitch(mDrill->answerNotes.first().pitch());
    } else {
        // The next choice is wrong for sure, and the remainder wraps around: with three choices,
        // answer index 2 gives 0.
        mDrill->userChoice = right ? mDrill->answerIndex : (mDrill->answerIndex + 1) % int(mDrill->choices.size());
    }
    const QString text = mDrill->isAnswerCorrect();
    // Confirms that the prepared answer is right or wrong as the row says before the page is
    // judged by it.
    QCOMPARE(text.isEmpty(), right);
    // The verdict is set by hand, as isAnswerCorrect only returns its text here, and it has to be
    // in place before resultForm builds the page.
    mDrill->correct = right;

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(&host));
    QVERIFY(page);
    QCOMPARE(page->minimumHeight(), 0);
    // Shown, the symbol above the chord keeps its text.
    page->show();
    // Showing only asks for the window, which appears while events are handled. The symbols are
    // read after that, so a redraw that changed them would be noticed.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    TNotation *top = page->scoreTwoTop();
    TNotation *bottom = page->scoreTwoBottom();
    TMidiPlayList shown;
    top->Part(0)->PlayNotesGet(shown, 0);
    QCOMPARE(namesOf(shown), namesOf(mDrill->answerNotes));
    const QList<TNotationBarChord *> symbols = top->BarChordList(true, -1);
    QCOMPARE(symbols.size(), qsizetype(1));
    QCOMPARE(symbols.first()->chordNum, mDrill->chord->chordNum);
    // The symbol is checked in three ways: the text of the bar chord, the library symbol kept in
    // the map and what the score redraws.
    QCOMPARE(symbols.first()->Text(), mDrill->choices.at(mDrill->answerIndex).scoreText());
    QCOMPARE(top->jazzSymbolMap.value(mDrill->chord->chordNum), mDrill->choices.at(mDrill->answerIndex).librarySymbol);
    QCOMPARE(redrawnSymbols(*top), QStringList{mDrill->choices.at(mDrill->answerIndex).scoreText()});
    if (right) {
        // After a right answer the lower score has no part at all, so its part 0 may be read only
        // in the other branch.
        QCOMPARE(bottom->PartCount(), 0);
    } else {
        TMidiPlayList answered;
        bottom->Part(0)->PlayNotesGet(answered, 0);
        QCOMPARE(namesOf(answered), namesOf(mDrill->userNotes));
        // Entered notes have no symbol, so none is expected below them. The choice index is looked
        // up only for the types that set it.
        const QStringList chosen = mDrill->questionType == 1 ? QStringList()
                                                             : QStringList{mDrill->choices.at(mDrill->userChoice).scoreText()};
        QCOMPARE(redrawnSymbols(*bottom), chosen);
    }
}

QTEST_MAIN(TstZJazChoSymDrill)
#include "tst_z_jazchosym_drill.moc"
