/*
 * Drives TZDiaChoDrill without its form: it generates questions from a level under fixed random
 * seeds, then checks the question, the marking of answers, the record handed to the assessor and
 * the result page. The tests share one level object, which the drill reads through a pointer, and
 * harmony data loaded once for the whole run. Before each test init() puts the keys back to those
 * without accidentals and makes a new drill. A test then calls setUp(), adjusts the level if
 * needed, seeds TRandom and calls generateQuestion(), in that order, since generating is what
 * reads the level.
 */
#include "z_diacho_fixture.h"

#include "content/progression/har_pure_chord_notes.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_diacho/z_diacho_assessor.h"
#include "topics/z_diacho/z_diacho_drill.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

// Number of seeds each row of questions() runs through. There must be enough for every enabled
// question type to come up at least once, because the last comparison of that test counts the
// types seen.
constexpr int Seeds = 40;

// Lowest and highest MIDI note allowed for a clef, both ends included. The codes follow the "TBAN"
// string in questions(): 0 treble, 1 bass, 2 alto, 3 tenor, with treble handled by the default.
// Note 60 is middle C, so the treble range starts where the bass range ends.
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

// Rests are passed over, so a list without notes counts as in range. questions() compares the note
// names before calling this, which is where missing notes show up.
bool inRange(const TMidiPlayList &notes, QPair<int, int> range)
{
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote() && (note.noteNum < range.first || note.noteNum > range.second))
            return false;
    }
    return true;
}

} // namespace

// QTest uses one object for the whole run and calls init() before every test function and every
// data row, so whatever a test changes in the level must be set again by init() or setUp().
class TstZDiaChoDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void questions_data();
    void questions();
    void notateInstructions_data();
    void notateInstructions();
    void generationErrors_data();
    void generationErrors();
    void identifyAnswers();
    void notateAnswers_data();
    void notateAnswers();
    void questionRecord_data();
    void questionRecord();
    void resultPage_data();
    void resultPage();

private:
    // One question of a level with the types ("10" identify), terms ("001" Roman
    // numerals), tonalities as in setTonalities and clefs as letters (T, A, N, B).
    void setUp(const QString &types, const QString &terms, const QString &tonalities, const QString &clefs = "T");

    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-drill")};
    // Outlives the single tests, so a flag changed in one row is still changed in the next unless
    // it is reset. init() resets the key signatures and the first-note option, setUp() the types,
    // namings, clefs and tonalities.
    TZDiaChoLevel mLevel;
    // Holds a pointer to mLevel. Being declared after it, the drill is destroyed first and never
    // outlives the level.
    std::unique_ptr<TZDiaChoDrill> mDrill;
};

// Loads the harmony data once for all tests. loadHarmony() returns an error text that is empty on
// success, and a failure here makes QTest skip the tests, which could not find their chords.
void TstZDiaChoDrill::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_diacho.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QString errors = loadHarmony(mDatabases.open());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstZDiaChoDrill::cleanupTestCase()
{
    THarData::instance().clear();
}

// The index into sharps and flats is the number of accidentals, and index 0 is switched on in both
// lists. That leaves C major and A minor as the possible keys, on which the texts and note names
// expected below depend.
void TstZDiaChoDrill::init()
{
    mLevel.harmony.keySigs.sharps = {true, false, false, false, false, false, false, false};
    mLevel.harmony.keySigs.flats = {true, false, false, false, false, false, false, false};
    mLevel.harmony.keySigs.showKeySignature = true;
    mLevel.displayFirstNote = true;
    mDrill = std::make_unique<TZDiaChoDrill>(nullptr, nullptr);
    // Called before setUp() fills in the rest of the level. This works because the drill keeps the
    // address and looks at the level again in generateQuestion().
    mDrill->setSingleLevel(&mLevel, {});
}

// Reads the strings as flags by position, where '1' means on: terms "010" gives {false, true,
// false}, naming by scale degree. types needs two characters and terms three, as at() must not go
// past the end. A clef letter that is absent switches its clef off, so "" leaves no clef at all.
void TstZDiaChoDrill::setUp(const QString &types, const QString &terms, const QString &tonalities,
                             const QString &clefs)
{
    mLevel.questionTypes = {types.at(0) == u'1', types.at(1) == u'1'};
    mLevel.terminologies = {terms.at(0) == u'1', terms.at(1) == u'1', terms.at(2) == u'1'};
    mLevel.clefs.treble = clefs.contains(u'T');
    mLevel.clefs.alto = clefs.contains(u'A');
    mLevel.clefs.tenor = clefs.contains(u'N');
    mLevel.clefs.bass = clefs.contains(u'B');
    setTonalities(mLevel.harmony, tonalities);
}

void TstZDiaChoDrill::questions_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<QString>("clefs");
    // The number of chords a question should offer: all those of the tonality asked, up to six.
    QTest::addColumn<int>("offered");

    QTest::newRow("identify, three chords") << "10" << "100" << "1:1,10,13" << "T" << 3;
    // Both tonalities list nine chords, so six are expected whichever of the two the seed picks.
    QTest::newRow("identify, six of nine, both tonalities")
        << "10" << "111" << "1:1,4,7,10,13,16,19,30,2 2:1,4,104,10,13,16,19,30,3" << "TB" << 6;
    // A single chord is enough for a written question. The level's own check asks for two chords
    // per tonality only when the identify type is enabled.
    QTest::newRow("notate, one chord in minor") << "01" << "010" << "2:13" << "AN" << 1;
    QTest::newRow("both types, inversions") << "11" << "001" << "1:1,2,3,11,14,15" << "TANB" << 6;
}

// Over many seeds: the type and naming asked are enabled ones, the chords offered are
// distinct chords of one tonality sorted by root degree, root accidental and inversion,
// the question chord is among them, its notes are the chord spelled in the key inside the
// clef's range, and the instructions name the key.
void TstZDiaChoDrill::questions()
{
    QFETCH(QString, types);
    QFETCH(QString, terms);
    QFETCH(QString, tonalities);
    QFETCH(QString, clefs);
    QFETCH(int, offered);
    setUp(types, terms, tonalities, clefs);

    QSet<int> typesSeen;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        // Seeding inside the loop ties each question to its own seed instead of to how many random
        // numbers the earlier ones used up.
        TRandom::seed(seed);
        // generateQuestion() returns an error text, and an empty one means that a question was
        // made.
        QCOMPARE(mDrill->generateQuestion(), QString());
        typesSeen.insert(mDrill->questionType);
        // questionType is an index into the two type flags, 0 for identify and 1 for notate, so it
        // can look up its own character in the row's string. The next line does the same with the
        // naming and its three flags.
        QCOMPARE(types.at(mDrill->questionType), u'1');
        QCOMPARE(terms.at(mDrill->labelOptions.labelKind), u'1');
        // Turns the clef code into the letter used in the rows: code 2 takes the third character
        // of "TBAN", which is A for alto.
        const QString clefLetter = QStringLiteral("TBAN").mid(mDrill->clef, 1);
        QVERIFY(clefs.contains(clefLetter));

        // Finds the level's chord list for the tonality of the chosen key. With two tonalities in
        // the level, every offered chord has to come from this one list, not from the two
        // together.
        const TLevelHarmonyTonality *block =
            mLevel.harmony.tonalities().at(size_t(mLevel.harmony.tonalityIndex(int(mDrill->key.keyTonality)))).get();
        QCOMPARE(mDrill->choiceCount(), offered);
        QSet<int> seen;
        for (int i = 0; i < mDrill->choiceCount(); ++i) {
            const THar_DBChord *chord = mDrill->choices.at(i);
            QVERIFY(block->chords.contains(chord->chordNum));
            QVERIFY(!seen.contains(chord->chordNum));
            seen.insert(chord->chordNum);
            // Only a chord that sorts strictly before its predecessor fails, so two chords that
            // compare as equal may stand in either order.
            if (i > 0)
                QVERIFY(!chordLessThan(chord, mDrill->choices.at(i - 1)));
        }
        // Checked before the index is used on the next line, which then compares pointers: the
        // question chord must be the very object offered, not merely one with the same number.
        QVERIFY(mDrill->questionIndex >= 0 && mDrill->questionIndex < offered);
        QCOMPARE(mDrill->questionChord, mDrill->choices.at(mDrill->questionIndex));

        // Spells the chord a second time, directly from the chord and key, as the reference for
        // the drill's own notes.
        TMidiPlayList spelled;
        THarPureChordNotes::pureChordNotes(*mDrill->questionChord, mDrill->key, spelled);
        QStringList expectedNames;
        for (const TMidiPlayNote &note : spelled)
            expectedNames.append(TPitch(note.pitch().noteName, 0).toString());
        // Both lists are rebuilt with octave 0, so this comparison covers the spelling and the
        // order of the notes and leaves out the octave. The octave depends on the clef, and the
        // range check below covers it.
        QStringList names;
        for (const TMidiPlayNote &note : mDrill->questionNotes) {
            if (note.isNote())
                names.append(TPitch(note.pitch().noteName, 0).toString());
        }
        QCOMPARE(names, expectedNames);
        QVERIFY2(inRange(mDrill->questionNotes, clefRange(mDrill->clef)), qPrintable(namesOf(mDrill->questionNotes)));
        QVERIFY(mDrill->instructions.contains(mDrill->key.name()));
    }
    // With the check inside the loop that each type is enabled, equal counts prove that each
    // enabled type came up: a row with "11" must have seen two, a row with "10" one.
    QCOMPARE(typesSeen.size(), int(types.count(u'1')));
}

// Each row has one tonality with one chord. Chord numbers are those of the harmony data: 13 and 14
// are the dominant triad in root position and first inversion, 30 is the dominant seventh and 16
// the triad on the sixth degree.
void TstZDiaChoDrill::notateInstructions_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<QString>("instructions");

    // This label has no "chord" in it, so the instructions add the word after it.
    QTest::newRow("name and inversion") << "100" << "1:14"
                                        << "<p>Enter the Dominant, 1st Inversion chord in the key of C Major.</p>";
    // "Chord" at the start of the label does not count as the word.
    QTest::newRow("scale degree of a triad")
        << "010" << "2:13" << "<p>Enter the Chord based on scale degree 5, Root Position chord in the key of A Minor.</p>";
    // Here the label already has "chord" inside it, so the sentence goes straight on to "in the
    // key of" without a second one.
    QTest::newRow("scale degree of a seventh chord")
        << "010" << "1:30" << "<p>Enter the Seventh chord based on scale degree 5, Root Position in the key of C Major.</p>";
    // The numeral carries its font in a span, and the comparison is literal, so a change in the
    // markup or in its quotes fails this row as much as a change in the wording.
    QTest::newRow("Roman numeral")
        << "001" << "1:16"
        << "<p>Enter the <span style=\"font-family:'ZenAnalysis';\">vi</span> chord in the key of C Major.</p>";
}

// With one chord in one possible key, the text does not depend on the seed. The naming flag of the
// row is what makes the difference.
void TstZDiaChoDrill::notateInstructions()
{
    QFETCH(QString, terms);
    QFETCH(QString, tonalities);
    QFETCH(QString, instructions);
    setUp(QStringLiteral("01"), terms, tonalities);
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->instructions, instructions);
}

// Each row takes away one thing and leaves the rest usable, so the message can be traced to that
// one cause. The rows therefore say nothing about which error wins when several things are absent.
void TstZDiaChoDrill::generationErrors_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "00" << "100" << "1:1" << "T"
                                      << "TZDiaChoDrill.generateQuestion: Unable to choose question type";
    QTest::newRow("no terminology") << "10" << "000" << "1:1" << "T"
                                    << "TZDiaChoDrill.generateQuestion: Unable to choose chord terminology";
    QTest::newRow("no clef") << "10" << "100" << "1:1" << ""
                             << "TZDiaChoDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("no tonality") << "10" << "100" << "" << "T"
                                 << "TZDiaChoDrill.generateQuestion: Unable to choose tonality";
    // The tonality is there and lists a chord, but no chord with that number is in the harmony
    // data, so there is nothing left to ask.
    QTest::newRow("no chord the data holds") << "10" << "100" << "1:99999" << "T"
                                             << "TZDiaChoDrill.generateQuestion: Unable to choose chord";
}

void TstZDiaChoDrill::generationErrors()
{
    QFETCH(QString, types);
    QFETCH(QString, terms);
    QFETCH(QString, tonalities);
    QFETCH(QString, clefs);
    QFETCH(QString, error);
    setUp(types, terms, tonalities, clefs);
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), error);
    // init() has just made the drill, so this shows that a failed generation leaves no half-filled
    // list of choices behind.
    QCOMPARE(mDrill->choiceCount(), 0);
}

// Nothing chosen, the right chord and another one; the chosen chord's notes are spelled in
// the question's key.
void TstZDiaChoDrill::identifyAnswers()
{
    setUp(QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("2:1,13"));
    TRandom::seed(7);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->instructions, QStringLiteral("In the key of A Minor, what chord is this?"));
    // Choices are sorted by root degree, so the tonic is at 0 and the dominant at 1 whichever of
    // them is the question. The fixed indexes here and below rely on that.
    QCOMPARE(mDrill->choiceLabel(0, false, true), QStringLiteral("Tonic, Root Position"));
    QCOMPARE(mDrill->choiceLabel(1, false, true), QStringLiteral("Dominant, Root Position"));

    // An index of -1 stands for no choice, and it gets its own message instead of being marked as
    // a wrong chord.
    mDrill->chosenIndex = -1;
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));
    mDrill->chosenIndex = mDrill->questionIndex;
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    QCOMPARE(namesOf(mDrill->answerNotes), namesOf(mDrill->questionNotes));
    // There are two choices, so 1 minus the question's index is always the other one: 1 when the
    // question is 0, and 0 when it is 1.
    mDrill->chosenIndex = 1 - mDrill->questionIndex;
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("The chord was %1.  You chose %2")
                                            .arg(mDrill->choiceLabel(mDrill->questionIndex, false, false),
                                                 mDrill->choiceLabel(mDrill->chosenIndex, false, false)));
    // Which chord is the wrong one depends on the question drawn, so the expected notes follow
    // chosenIndex and no particular question has to be forced.
    QCOMPARE(namesOf(mDrill->answerNotes), mDrill->chosenIndex == 1 ? QStringLiteral("E5,G#5,B5")
                                                                     : QStringLiteral("A5,C6,E6"));
}

// "counts" holds the notes expected, right and wrong. A given first note is left out of all three,
// so the three-note chord counts as three notes on an empty staff and as two when its first note
// is shown.
void TstZDiaChoDrill::notateAnswers_data()
{
    QTest::addColumn<bool>("firstNote");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("soundsRight");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("counts");

    // The question: the dominant of A minor, E5 G#5 B5 in the treble clef.
    QTest::newRow("right") << false << "E5,G#5,B5" << true << false << 0 << "3 3 0";
    QTest::newRow("right, an octave higher") << false << "E6,G#6,B6" << true << false << 1 << "3 3 0";
    QTest::newRow("right, an octave lower") << false << "E4,G#4,B4" << true << false << -1 << "3 3 0";
    // The chord may move by octaves only as a whole. B6 above E5 and G#5 fits no single shift, so
    // two notes are right, one is wrong and the offset stays 0.
    QTest::newRow("one note in another octave") << false << "E5,G#5,B6" << false << false << 0 << "3 2 1";
    // Ab5 is the same key on the piano as G#5 but another staff place. The answer is wrong, with
    // the extra remark that it would sound right.
    QTest::newRow("enharmonic third") << false << "E5,Ab5,B5" << false << true << 0 << "3 2 1";
    // All three expected notes are found, yet D6 counts as wrong. A right verdict thus needs no
    // wrong notes as well as no absent ones.
    QTest::newRow("extra note") << false << "E5,G#5,B5,D6" << false << false << 0 << "3 3 1";
    // Notes that were not written count as wrong, so an empty answer gives three wrong and not
    // zero.
    QTest::newRow("nothing written") << false << "" << false << false << 0 << "3 0 3";
    QTest::newRow("first note given, right") << true << "E5,G#5,B5" << true << false << 0 << "2 2 0";
    // The given E5 fixes the octave, so the other two notes an octave up are both wrong and no
    // offset is tried.
    QTest::newRow("first note given, chord an octave higher is wrong")
        << true << "E5,G#6,B6" << false << false << 0 << "2 0 2";
    QTest::newRow("first note given, minor third") << true << "E5,G5,B5" << false << false << 0 << "2 1 1";
}

// Written chords marked with and without the given first note: the verdict, the text,
// the octave kept for the result page and the counts (expected, right, wrong).
void TstZDiaChoDrill::notateAnswers()
{
    QFETCH(bool, firstNote);
    QFETCH(QString, written);
    QFETCH(bool, right);
    QFETCH(bool, soundsRight);
    QFETCH(int, offset);
    QFETCH(QString, counts);
    // One type, one naming and one chord leave nothing open, so every row marks an answer to the
    // same question.
    setUp(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("2:13"));
    mLevel.displayFirstNote = firstNote;
    TRandom::seed(9);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The rows are written for exactly these pitches. If the drill placed the chord in another
    // octave, this would fail first and explain the wrong offsets that follow.
    QCOMPARE(namesOf(mDrill->questionNotes), QStringLiteral("E5,G#5,B5"));

    TMidiPlayList answer = chordOf(written);
    // Trailing rests are not marked.
    answer.addNote(TNoteNameNS::nnC, 5, 1, true);
    // Sets directly what the form's scrapeDrill() would read from the staff, so marking is tested
    // without a widget. When the first note is given, the written list still has to include it.
    mDrill->answerNotes = answer;
    // Besides returning the text, this call works out wouldSoundCorrect, octaveOffset and the
    // three counts, so they can be compared only after it.
    const QString text = mDrill->isAnswerCorrect();
    QCOMPARE(text.isEmpty(), right);
    if (!right) {
        QString expected = QStringLiteral("The chord was Dominant, Root Position.");
        if (soundsRight)
            expected += QStringLiteral("\nYour answer would sound correct, but the notes on the staff weren't correct.");
        QCOMPARE(text, expected);
    }
    QCOMPARE(mDrill->wouldSoundCorrect, soundsRight);
    QCOMPARE(mDrill->octaveOffset, offset);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(mDrill->complexExpected).arg(mDrill->complexCorrect).arg(mDrill->complexIncorrect),
             counts);
}

// The first-note flag matters in the two notate rows only, as the identify branch of the test does
// not look at it.
void TstZDiaChoDrill::questionRecord_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<bool>("firstNote");
    QTest::addColumn<bool>("keySignature");

    QTest::newRow("identify by Roman numeral") << "10" << "001" << true << true;
    QTest::newRow("identify by name, no key signature") << "10" << "100" << true << false;
    QTest::newRow("notate with the first note") << "01" << "100" << true << true;
    QTest::newRow("notate without the first note") << "01" << "001" << false << false;
}

// What the question record and the assessor get: the choices (bare symbols on the form, a
// stored Roman numeral followed by the word), the chord numbers, the key, the score of the
// question and, for written chords, an editable staff holding the given first note only.
void TstZDiaChoDrill::questionRecord()
{
    QFETCH(QString, types);
    QFETCH(QString, terms);
    QFETCH(bool, firstNote);
    QFETCH(bool, keySignature);
    setUp(types, terms, QStringLiteral("2:1,4,10,13"));
    mLevel.displayFirstNote = firstNote;
    // Two sharps become the only key signature enabled, and index 0 has to be cleared in both
    // lists because init() set it. With a minor tonality that leaves B minor.
    mLevel.harmony.keySigs.sharps[2] = true;
    mLevel.harmony.keySigs.sharps[0] = mLevel.harmony.keySigs.flats[0] = false;
    mLevel.harmony.keySigs.showKeySignature = keySignature;
    TRandom::seed(13);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->key.name(), QStringLiteral("B Minor"));

    TDrill::Question question;
    TZDiaChoAssessor assessor;
    // One call fills both objects: the question is what the form shows, the assessor what is kept
    // for the result. The checks below compare the two with the drill and with each other.
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, mDrill->instructions);
    QCOMPARE(assessor.questionType(), mDrill->questionType);
    QCOMPARE(assessor.questionValue(), mDrill->questionChord->chordNum);
    QCOMPARE(assessor.questionChord(), mDrill->questionLabel());
    QCOMPARE(TKey::fromCode(assessor.keyNum()).name(), QStringLiteral("B Minor"));
    QVERIFY(assessor.notation());
    TMidiPlayList scored;
    assessor.notation()->Part(0)->PlayNotesGet(scored, 0);
    QCOMPARE(namesOf(scored), namesOf(mDrill->questionNotes));
    // Hiding the signature takes the two sharps off the staff but must not change the notes, whose
    // names were compared just above.
    QCOMPARE(assessor.notation()->Part(0)->KeySigGet().accidentals, keySignature ? 2 : 0);

    if (mDrill->questionType == TZDiaChoDrill::IdentifyQuestion) {
        QCOMPARE(question.notation, assessor.notation());
        QCOMPARE(assessor.choice(), mDrill->questionIndex);
        QCOMPARE(int(assessor.values().size()), mDrill->choiceCount());
        QVERIFY(question.choices && assessor.choices());
        const bool roman = terms == QLatin1String("001");
        // The two share one list of choices as long as the texts agree. Roman numerals need two
        // lists, because the stored text has " chord" after the numeral and the text on the form
        // does not.
        QCOMPARE(question.choices == assessor.choices(), !roman);
        for (int i = 0; i < mDrill->choiceCount(); ++i) {
            // values() runs parallel to the choices, so the index stored as the answer also leads
            // to a chord number.
            QCOMPARE(assessor.values().at(i), mDrill->choices.at(i)->chordNum);
            const QString bare = mDrill->choiceLabel(i, false, true);
            QCOMPARE(question.choices->list.at(i).text, bare);
            QCOMPARE(assessor.choices()->list.at(i).text, roman ? bare + QStringLiteral(" chord") : bare);
        }
    } else {
        QVERIFY(question.submitEnabled);
        QCOMPARE(assessor.questionDisplayFirstNote(), firstNote);
        // The staff the student writes on must be a different object from the stored score, or the
        // writing would change the score of the question.
        QVERIFY(question.notation && question.notation != assessor.notation());
        TMidiPlayList given;
        question.notation->Part(0)->PlayNotesGet(given, 0);
        // section() cuts out the first name, so "E5,G#5,B5" would give "E5".
        QCOMPARE(namesOf(given), firstNote ? namesOf(mDrill->questionNotes).section(u',', 0, 0) : QString());
        // The part as a whole can be edited while the given note in it cannot: the student adds
        // notes but is not able to move or remove the first one.
        QVERIFY(question.notation->Part(0)->editable);
        if (firstNote)
            QVERIFY(!question.notation->Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0)->Note(0)->editable);
    }
}

void TstZDiaChoDrill::resultPage_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("answer"); // a choice index, or written notes
    QTest::addColumn<QString>("bottomCaption");
    QTest::addColumn<QString>("topNotes");
    QTest::addColumn<QString>("bottomNotes");

    // The question: the dominant of A minor, asked by name among the tonic and dominant.
    QTest::newRow("identify, right") << "10" << "1" << "Your answer - Dominant, Root Position" << "E5,G#5,B5"
                                     << "E5,G#5,B5";
    QTest::newRow("identify, wrong") << "10" << "0" << "Your answer - Tonic, Root Position" << "E5,G#5,B5"
                                     << "A5,C6,E6";
    // Without a choice there is no chord to name or draw, so the caption stops after "Your answer"
    // and the lower staff is empty.
    QTest::newRow("identify, nothing chosen") << "10" << "-1" << "Your answer" << "E5,G#5,B5" << "";
    // A right answer written an octave up is shown back in the question's octave, so both staves
    // agree: E6 is drawn as E5.
    QTest::newRow("notate, right an octave higher") << "01" << "E6,G#6,B6" << "Your answer" << "E5,G#5,B5"
                                                    << "E5,G#5,B5";
    // The correct chord is shown in the octave the student wrote in.
    QTest::newRow("notate, wrong an octave higher") << "01" << "E6,G6,B6" << "Your answer" << "E6,G#6,B6"
                                                    << "E6,G6,B6";
}

void TstZDiaChoDrill::resultPage()
{
    QFETCH(QString, types);
    QFETCH(QString, answer);
    QFETCH(QString, bottomCaption);
    QFETCH(QString, topNotes);
    QFETCH(QString, bottomNotes);
    setUp(types, QStringLiteral("100"), QStringLiteral("2:1,13"));
    // Lets the whole chord be written in another octave, which the two notate rows need. With a
    // given first note the octave would be fixed.
    mLevel.displayFirstNote = false;
    bool found = false;
    // The level needs two chords so that there is a wrong one to choose. Seeds are therefore tried
    // until the dominant, chord 13, is the question, and the check after the loop fails if none of
    // them asks it.
    for (unsigned seed = 1; seed < 200 && !found; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        found = mDrill->questionChord->chordNum == 13;
    }
    QVERIFY(found);
    // In an identify row the answer text is a choice index, otherwise it is a list of notes for
    // chordOf().
    if (mDrill->questionType == TZDiaChoDrill::IdentifyQuestion)
        mDrill->chosenIndex = answer.toInt();
    else
        mDrill->answerNotes = chordOf(answer);
    // The answer has to be marked before the result page is made, since the page shows the outcome
    // of the marking, such as the octave.
    mDrill->checkAnswer();

    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(&parent));
    QVERIFY(page);
    const auto caption = [page](const char *name) { return page->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(caption("scoreTwoTopCaption"), QStringLiteral("Correct answer - Dominant, Root Position"));
    QCOMPARE(caption("scoreTwoBottomCaption"), bottomCaption);
    // A view without parts gives an empty text, which is what the row with nothing chosen expects
    // of the lower staff.
    const auto shown = [](TNotation *view) {
        TMidiPlayList notes;
        if (view->PartCount() > 0)
            view->Part(0)->PlayNotesGet(notes, 0);
        return namesOf(notes);
    };
    QCOMPARE(shown(page->scoreTwoTop()), topNotes);
    QCOMPARE(shown(page->scoreTwoBottom()), bottomNotes);
    QVERIFY(!page->scoreTwoTop()->timeSigDraw);
}

// The result page is made of widgets, so this test needs the full application object. The test
// class is declared in a .cpp file, which is why the moc output is included after it.
QTEST_MAIN(TstZDiaChoDrill)
#include "tst_z_diacho_drill.moc"
