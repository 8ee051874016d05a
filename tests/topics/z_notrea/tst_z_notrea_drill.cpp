/*
 * Tests the drill directly: the questions it generates, its instructions and errors, how it judges
 * a chosen or entered note, and what it passes on for display and storage. Each data row starts
 * with a fresh level and drill; most tests then fill the level with applySetup(), seed the shared
 * random generator and call generateQuestion(). The two answer tests skip generation and set the
 * drill's fields by hand. The expected places come from allowedNaturals() and the helpers here,
 * not from the drill.
 */
#include "content/music/note_name.h"
#include "content/reference/instrument.h"
#include "content/reference/instrument_data.h"
#include "content/users/user.h"
#include "content/music/staff_notes.h"
#include "core/random/random.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_notrea/z_notrea_assessor.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_staff.h"
#include "z_notrea_level_setup.h"
#include "z_notrea_staff_positions.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <memory>

using namespace TNoteNameNS;

namespace {

// generatedNotes() demands that each allowed place turns up within these seeds. A smaller number,
// or a setup with many more places, can fail that check with nothing wrong in the drill.
constexpr int SeedCount = 400;

// Spellings that run across the half steps between E and F and between B and C: C and F lowered, E
// and B raised. C flat, for one, sounds as B.
const QList<TNoteName> excludedSpellings = {nnCfl, nnCflfl, nnEsh, nnEshsh, nnFfl, nnFflfl, nnBsh, nnBshsh};

// Accidentals count from 0 for a double flat to 4 for a double sharp, so taking 2 away puts
// naturals at 0: a flat is 1 - 2 = -1 and a double sharp 4 - 2 = 2.
int offsetOf(int noteName)
{
    return noteNameAccidental(noteName) - 2;
}

QSet<int> allowedOffsets(const QString &accidentals)
{
    // 0 is in from the start, because a natural is allowed whatever the text says. The text is
    // split into words so that ## doesn't also count as #: a sharp and a flat give 0, 1 and -1.
    QSet<int> offsets{0};
    const QStringList words = accidentals.split(u' ', Qt::SkipEmptyParts);
    if (words.contains(QStringLiteral("#")))
        offsets.insert(1);
    if (words.contains(QStringLiteral("##")))
        offsets.insert(2);
    if (words.contains(QStringLiteral("b")))
        offsets.insert(-1);
    if (words.contains(QStringLiteral("bb")))
        offsets.insert(-2);
    return offsets;
}

int clefOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'T':
        return TClefTypeNS::ctTreble;
    case u'B':
        return TClefTypeNS::ctBass;
    case u'A':
        return TClefTypeNS::ctAlto;
    // The setups write the tenor clef as N, since T is taken by the treble. Any other letter ends
    // here too, so a slip in a setup gives the tenor clef without an error.
    default:
        return TClefTypeNS::ctTenor;
    }
}

// "clef L E5" for a natural on a line in that clef.
QString placeText(int clef, bool onLine, const QString &natural)
{
    // The clef is part of the text, so the same natural in two clefs counts as two places.
    return QStringLiteral("%1 %2 %3").arg(clef).arg(onLine ? u'L' : u'S').arg(natural);
}

// Part 0 is read without a check, so the score must have one. A staff without notes gives a
// default TPitch.
TPitch firstPitch(const TNotationScore &score)
{
    TMidiPlayList notes;
    score.Part(0)->PlayNotesGet(notes, 0);
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            return note.pitch();
    }
    return TPitch();
}

} // namespace

class TstZNotReaDrill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void generatedNotes_data();
    void generatedNotes();
    void instructions_data();
    void instructions();
    void generationErrors_data();
    void generationErrors();
    void chosenAnswer_data();
    void chosenAnswer();
    void enteredAnswer_data();
    void enteredAnswer();
    void storedQuestion_data();
    void storedQuestion();
    void instrumentClefOverridesTheLevel_data();
    void instrumentClefOverridesTheLevel();

private:
    // Declared before the drill and so destroyed after it, because the drill works with a plain
    // pointer to this level.
    std::unique_ptr<TZNotReaLevel> mLevel;
    std::unique_ptr<TZNotReaDrill> mDrill;
};

void TstZNotReaDrill::init()
{
    // Qt Test calls init() before each data row. The old drill goes first, so it never points to a
    // deleted level. Later changes to *mLevel reach the new drill through its pointer, which is
    // why tests can call applySetup() afterwards.
    mDrill.reset();
    mLevel = std::make_unique<TZNotReaLevel>();
    mDrill = std::make_unique<TZNotReaDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
}

void TstZNotReaDrill::generatedNotes_data()
{
    QTest::addColumn<TNotReaLevelSetup>("setup");

    const auto row = [](const char *name, const QString &clefs, const QString &places, int above, int below,
                        const QString &accidentals) {
        // Both question types are on in each row, because the test expects to have seen both by
        // the end.
        TNotReaLevelSetup setup{clefs, places, above, below, accidentals, QStringLiteral("01")};
        QTest::newRow(name) << setup;
    };
    row("treble lines, no ledger lines, sharps and flats", "T", "L", 0, 0, "# b");
    row("treble spaces, one ledger place each side, sharps", "T", "S", 1, 1, "#");
    row("bass spaces, one ledger place each side, naturals", "B", "S", 1, 1, "");
    row("alto lines, four above, doubles", "A", "L", 4, 0, "## bb");
    row("tenor lines and spaces, two below, every accidental", "N", "LS", 0, 2, "# ## b bb");
    row("four clefs on lines, three each side, flats", "TABN", "L", 3, 3, "b");
    row("bass lines and spaces, four each side, naturals", "B", "LS", 4, 4, "");
    row("treble and bass spaces, four above, double sharps", "TB", "S", 4, 0, "##");
}

// Over many seeds: every question note is an allowed natural of its clef's staff with an
// allowed accidental, never an excluded spelling; all allowed places come up; the six
// choices are six different names; the stored staff holds the question note.
void TstZNotReaDrill::generatedNotes()
{
    QFETCH(TNotReaLevelSetup, setup);
    applySetup(*mLevel, setup);
    const QSet<int> offsets = allowedOffsets(setup.accidentals);
    const bool lines = setup.places.contains(u'L');
    const bool spaces = setup.places.contains(u'S');

    QSet<QString> allowedPlaces;
    QSet<int> clefs;
    for (const QChar letter : std::as_const(setup.clefs)) {
        const int clef = clefOfLetter(letter);
        clefs.insert(clef);
        // A place the setup leaves out adds nothing: with L, only the line naturals of each clef
        // go in.
        for (const bool onLine : {true, false}) {
            if (onLine ? !lines : !spaces)
                continue;
            for (const QString &natural : allowedNaturals(clef, onLine, setup.above, setup.below))
                allowedPlaces.insert(placeText(clef, onLine, natural));
        }
    }

    QSet<QString> seenPlaces;
    QSet<int> seenTypes;
    for (int seed = 1; seed <= SeedCount; ++seed) {
        TRandom::seed(unsigned(seed));
        const QString error = mDrill->generateQuestion();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const TZNotReaDrill &d = *mDrill;
        const QString context = QStringLiteral("seed %1: %2").arg(seed).arg(d.questionPitch.toString());
        QVERIFY2(clefs.contains(d.clef), qPrintable(context));
        seenTypes.insert(d.questionType);

        // A place is asked for only when the level allows just one of the two, and then onLine
        // must be that one.
        QCOMPARE(d.lineOrSpaceAsked, !(lines && spaces));
        if (d.lineOrSpaceAsked)
            QCOMPARE(d.onLine, lines);
        // The place on the staff depends on letter and octave alone, so the accidental is dropped
        // before the look-up: E flat 5 is checked as E5.
        const TPitch natural(noteNameNatural(d.questionPitch.noteName), d.questionPitch.octave);
        const QString place = placeText(d.clef, d.onLine, natural.toString());
        QVERIFY2(allowedPlaces.contains(place), qPrintable(context + QStringLiteral(" at ") + place));
        QCOMPARE(noteOnLine(natural.noteName, natural.octave), d.onLine);
        seenPlaces.insert(place);
        QVERIFY2(offsets.contains(offsetOf(d.questionPitch.noteName)), qPrintable(context));
        QCOMPARE(d.accidentalOffset, offsetOf(d.questionPitch.noteName));
        QVERIFY2(!excludedSpellings.contains(d.questionPitch.noteName), qPrintable(context));

        TDrill::Question question;
        TZNotReaAssessor assessor;
        QVERIFY(mDrill->fillQuestion(question, &assessor));
        QVERIFY(assessor.notation());
        QCOMPARE(assessor.notation()->Part(0)->clefType, d.clef);
        QCOMPARE(firstPitch(*assessor.notation()), d.questionPitch);

        // The checks below concern the six choices, which belong to the name question.
        if (d.questionType != TZNotReaDrill::NameNoteType)
            continue;
        QVERIFY(d.answerSlot >= 0 && d.answerSlot < TZNotReaDrill::ChoiceCount);
        QCOMPARE(d.choices[std::size_t(d.answerSlot)], d.questionPitch.noteName);
        QSet<int> names;
        int altered = 0;
        int otherAlterations = 0;
        for (std::size_t slot = 0; slot < d.choices.size(); ++slot) {
            const TNoteName name = d.choices[slot];
            QVERIFY2(name != nnNone, qPrintable(context));
            QVERIFY2(!excludedSpellings.contains(name), qPrintable(context));
            names.insert(name);
            // The right answer and naturals are not counted. Among D, F, E flat, G, B and C sharp
            // with E flat as the answer, only C sharp counts: altered is 1, and otherAlterations
            // is 1 too, because 1 is not -1.
            if (int(slot) == d.answerSlot || offsetOf(name) == 0)
                continue;
            ++altered;
            if (offsetOf(name) != d.accidentalOffset)
                ++otherAlterations;
        }
        // Names are compared by spelling and not by sound, so D sharp and E flat would count as
        // two.
        QVERIFY2(names.size() == TZNotReaDrill::ChoiceCount, qPrintable(context));
        // A natural question needs two or three altered names among the wrong ones, even on a
        // level without accidentals, so the choices may go beyond what the level allows for the
        // question. Beside an altered answer there may be up to four, of which at most one is
        // altered differently from it.
        if (d.accidentalOffset == 0) {
            QVERIFY2(altered == 2 || altered == 3, qPrintable(context));
        } else {
            QVERIFY2(altered <= 4, qPrintable(context));
            QVERIFY2(otherAlterations <= 1, qPrintable(context));
        }
    }
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(seenTypes, (QSet<int>{0, 1}));
    // The absent places are collected by text, so a failure tells which clef and natural never
    // came up.
    QStringList missing;
    for (const QString &place : std::as_const(allowedPlaces)) {
        if (!seenPlaces.contains(place))
            missing << place;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TstZNotReaDrill::instructions_data()
{
    QTest::addColumn<TNotReaLevelSetup>("setup");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<QString>("instructions");

    const auto setup = [](const QString &places, const QString &accidentals, const QString &types) {
        return TNotReaLevelSetup{QStringLiteral("T"), places, 0, 0, accidentals, types};
    };
    // One allowed place puts LINE or SPACE in capitals, and both give the plain words. The name
    // question has one fixed text whatever the note.
    QTest::newRow("an E flat on a line") << setup("L", "b", "1") << int(nnEfl) << "Enter an E Flat on a LINE";
    QTest::newRow("an F sharp in a space") << setup("S", "#", "1") << int(nnFsh) << "Enter a F Sharp on a SPACE";
    QTest::newRow("an A on either") << setup("LS", "", "1") << int(nnA) << "Enter an A on a line or space";
    QTest::newRow("a B flat on a line") << setup("L", "b", "1") << int(nnBfl) << "Enter a B Flat on a LINE";
    QTest::newRow("a C in a space") << setup("S", "", "1") << int(nnC) << "Enter a C on a SPACE";
    QTest::newRow("which note") << setup("L", "#", "0") << int(nnGsh) << "What note is this?";
}

// The instruction of the first seeded question that asks the note.
void TstZNotReaDrill::instructions()
{
    QFETCH(TNotReaLevelSetup, setup);
    QFETCH(int, noteName);
    QFETCH(QString, instructions);
    applySetup(*mLevel, setup);
    bool found = false;
    // The loop stops as soon as the note comes up, since another generateQuestion() would replace
    // the instructions to be compared.
    for (int seed = 1; seed <= 3000 && !found; ++seed) {
        TRandom::seed(unsigned(seed));
        QCOMPARE(mDrill->generateQuestion(), QString());
        found = mDrill->questionPitch.noteName == noteName;
    }
    QVERIFY(found);
    QCOMPARE(mDrill->instructions, instructions);
    TDrill::Question question;
    // The assessor may be null: the question record is filled all the same.
    QVERIFY(mDrill->fillQuestion(question, nullptr));
    QCOMPARE(question.instructions, instructions);
}

void TstZNotReaDrill::generationErrors_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "T" << "" << "TZNotReaDrill.generateQuestion: Unable to choose question type";
    QTest::newRow("no clef") << "" << "0" << "TZNotReaDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("only the melody question") << "T" << "2" << "Question Type Not Implemented Yet";
}

void TstZNotReaDrill::generationErrors()
{
    QFETCH(QString, clefs);
    QFETCH(QString, types);
    QFETCH(QString, error);
    TNotReaLevelSetup setup;
    setup.clefs = clefs;
    setup.types = types;
    applySetup(*mLevel, setup);
    // With nothing to choose from, the error must not depend on the random numbers, so it is the
    // same for all 20 seeds.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), error);
    }
}

void TstZNotReaDrill::chosenAnswer_data()
{
    QTest::addColumn<int>("chosen"); // slot offset from the answer slot; -1 none
    QTest::addColumn<bool>("none");
    QTest::addColumn<QString>("message");
    QTest::addColumn<TPitch>("shown");

    // The right answer sits in slot 2, so 1 leads to slot 3, the G, and 2 to slot 4, the B. From E
    // flat 5 the B below is 4 semitones away and the B above 8, so B4 is shown.
    QTest::newRow("the right name") << 0 << false << "" << TPitch(nnEfl, 5);
    QTest::newRow("a G, four semitones up") << 1 << false << "The correct note was E Flat.  You chose G."
                                            << TPitch(nnG, 5);
    QTest::newRow("a B, below") << 2 << false << "The correct note was E Flat.  You chose B." << TPitch(nnB, 4);
    QTest::newRow("nothing ticked") << 0 << true << "Answer not selected." << TPitch();
}

// A question E flat 5 with choices set around it; the shown pitch is the chosen name
// nearest the question note.
void TstZNotReaDrill::chosenAnswer()
{
    QFETCH(int, chosen);
    QFETCH(bool, none);
    QFETCH(QString, message);
    QFETCH(TPitch, shown);
    // The question is cleared first, so the fields set below it are not mixed with older ones.
    mDrill->clearQuestion();
    mDrill->questionType = TZNotReaDrill::NameNoteType;
    mDrill->clef = TClefTypeNS::ctTreble;
    mDrill->questionPitch = TPitch(nnEfl, 5);
    mDrill->choices = {nnD, nnF, nnEfl, nnG, nnB, nnCsh};
    mDrill->answerSlot = 2;
    mDrill->chosenChoice = none ? -1 : mDrill->answerSlot + chosen;
    QCOMPARE(mDrill->isAnswerCorrect(), message);
    QCOMPARE(mDrill->shownPitch, shown);
}

void TstZNotReaDrill::enteredAnswer_data()
{
    QTest::addColumn<QString>("places");
    QTest::addColumn<TPitch>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<TPitch>("shown");

    const QString wrong = QStringLiteral("You clicked in the wrong note!");
    // The question is E5, on the treble staff's bottom line.
    QTest::newRow("lines: the E on the line") << "L" << TPitch(nnE, 5) << "" << TPitch(nnE, 5);
    // After a wrong entry an E in the asked place is shown. From E6, both E5 and E7 are on lines
    // an octave away, and the one inside the staff is expected.
    QTest::newRow("lines: the E in the top space") << "L" << TPitch(nnE, 6) << wrong << TPitch(nnE, 5);
    QTest::newRow("lines: the E on a high ledger line") << "L" << TPitch(nnE, 7) << "" << TPitch(nnE, 7);
    // The entry equals questionPitch and is still wrong: the verdict goes by onLine, which this
    // row sets to a space, and not by where the question note lies.
    QTest::newRow("spaces: the E on the line") << "S" << TPitch(nnE, 5) << wrong << TPitch(nnE, 6);
    QTest::newRow("either: the E in the top space") << "LS" << TPitch(nnE, 6) << "" << TPitch(nnE, 6);
    QTest::newRow("either: an F beside it") << "LS" << TPitch(nnF, 5) << wrong << TPitch(nnE, 5);
    // Letter, octave and place are right here, but the accidental is not, so the whole name has to
    // match.
    QTest::newRow("lines: an E flat") << "L" << TPitch(nnEfl, 5) << wrong << TPitch(nnE, 5);
    QTest::newRow("nothing entered") << "L" << TPitch() << "Answer not entered." << TPitch();
}

void TstZNotReaDrill::enteredAnswer()
{
    QFETCH(QString, places);
    QFETCH(TPitch, entered);
    QFETCH(QString, message);
    QFETCH(TPitch, shown);
    mDrill->clearQuestion();
    mDrill->questionType = TZNotReaDrill::EnterNoteType;
    mDrill->clef = TClefTypeNS::ctTreble;
    mDrill->questionPitch = TPitch(nnE, 5);
    mDrill->lineOrSpaceAsked = places != QStringLiteral("LS");
    // For LS this is true as well but must have no effect, since lineOrSpaceAsked is false; that
    // is why the E in the top space passes there.
    mDrill->onLine = places != QStringLiteral("S");
    mDrill->enteredPitch = entered;
    QCOMPARE(mDrill->isAnswerCorrect(), message);
    QCOMPARE(mDrill->shownPitch, shown);
}

void TstZNotReaDrill::storedQuestion_data()
{
    QTest::addColumn<TNotReaLevelSetup>("setup");
    QTest::addColumn<int>("type");

    QTest::newRow("which note, bass lines") << TNotReaLevelSetup{"B", "L", 0, 0, "#", "0"} << 0;
    QTest::newRow("click the note, alto spaces") << TNotReaLevelSetup{"A", "S", 2, 2, "b", "1"} << 1;
    QTest::newRow("click the note, tenor, either") << TNotReaLevelSetup{"N", "LS", 1, 0, "", "1"} << 1;
}

// What the question record and the assessor hold: the question staff, the choices and
// their note names, an empty staff in the clef for clicking into.
void TstZNotReaDrill::storedQuestion()
{
    QFETCH(TNotReaLevelSetup, setup);
    QFETCH(int, type);
    applySetup(*mLevel, setup);
    // One seed is enough: each setup allows a single question type, and the expected values are
    // read from the drill, not from a fixed note.
    TRandom::seed(7);
    QCOMPARE(mDrill->generateQuestion(), QString());
    const TZNotReaDrill &d = *mDrill;
    TDrill::Question question;
    TZNotReaAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));

    QCOMPARE(assessor.questionType(), type);
    QCOMPARE(assessor.questionValue(), int(d.questionPitch.noteName));
    QCOMPARE(assessor.questionCareLineSpace(), setup.places != QStringLiteral("LS"));
    QCOMPARE(assessor.questionNoteLine(), d.onLine);
    QCOMPARE(question.instructions, d.instructions);
    const TNotationScore &staff = *assessor.notation();
    QCOMPARE(staff.PartCount(), 1);
    QCOMPARE(staff.timeSigDraw, false);
    QCOMPARE(staff.justified, int(TNotationJustifyNS::JustifySingleMiddle));
    QCOMPARE(firstPitch(staff), d.questionPitch);
    QVERIFY(question.notation);
    QCOMPARE(question.notation->Part(0)->clefType, d.clef);

    if (type == TZNotReaDrill::NameNoteType) {
        // The name question shows the stored staff itself, so both pointers must be the same.
        QCOMPARE(question.notation, assessor.notation());
        QVERIFY(assessor.choices());
        QCOMPARE(question.choices, assessor.choices());
        QCOMPARE(assessor.choice(), d.answerSlot);
        QList<int> names;
        QStringList texts;
        // Names and texts must follow the slot order, because the stored choice is a slot number:
        // slot 2 has to mean the third entry in both lists.
        for (const TNoteName name : d.choices) {
            names << name;
            texts << noteNameWords(name, false);
        }
        QCOMPARE(assessor.values(), names);
        QStringList shownTexts;
        for (const TDrill::Choice &choice : std::as_const(assessor.choices()->list))
            shownTexts << choice.text;
        QCOMPARE(shownTexts, texts);
    } else {
        // The click question needs a staff of its own. The stored one holds the answer, so handing
        // it out would show the note and let the student edit it.
        QVERIFY(question.notation != assessor.notation());
        const TNotationPart *part = question.notation->Part(0);
        QCOMPARE(part->MeasureCount(), 1);
        QCOMPARE(part->NoteCountTotal(true, false), 0);
        QVERIFY(part->editable);
        QCOMPARE(question.notation->mouseMode, int(TNotationMouseModeNS::EditingNotes));
        QVERIFY(question.submitEnabled);
        QVERIFY(!assessor.choices());
    }
}

void TstZNotReaDrill::instrumentClefOverridesTheLevel_data()
{
    QTest::addColumn<bool>("useInstrument");
    QTest::addColumn<int>("expectedClef"); // none: the level's treble and bass
    QTest::newRow("the student's instrument in the tenor clef") << true << int(TClefTypeNS::ctTenor);
    QTest::newRow("instrument clefs not asked for") << false << int(TClefTypeNS::ctNone);
}

// A student who asks for the clef of an instrument read in the tenor clef gets tenor-clef
// questions on a level of treble and bass.
void TstZNotReaDrill::instrumentClefOverridesTheLevel()
{
    QFETCH(bool, useInstrument);
    QFETCH(int, expectedClef);
    constexpr int RangeNum = 9001;
    auto range = QSharedPointer<TInstrumentKeyRange>::create();
    range->number = RangeNum;
    range->clefTenor = true;
    // The instrument data is one instance shared by the whole program, so the entry is taken out
    // again after the loop; later tests would find it otherwise.
    TInstrumentData::instance().keyRanges.insert(RangeNum, range);
    auto user = QSharedPointer<TUser>::create();
    user->useInstrumentForDrills = useInstrument;
    user->instrumentKeyRangeNum = RangeNum;
    mDrill->user = user;

    applySetup(*mLevel, {"TB", "L", 0, 0, "", "01"});
    QSet<int> clefs;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        clefs.insert(mDrill->clef);
        const TPitch natural(noteNameNatural(mDrill->questionPitch.noteName), mDrill->questionPitch.octave);
        // The naturals are looked up for the clef the drill reports, so a new clef with notes
        // still chosen for the old one fails here. The arguments match the setup: lines, no ledger
        // places.
        QVERIFY2(allowedNaturals(mDrill->clef, true, 0, 0).contains(natural.toString()), qPrintable(natural.toString()));
    }
    TInstrumentData::instance().keyRanges.remove(RangeNum);
    mDrill->user.reset();
    // ctNone stands for the level's own clefs. The sets must be equal, so without the instrument
    // both treble and bass have to come up within the 40 seeds, and with it nothing but the tenor
    // clef.
    const QSet<int> expected = expectedClef == TClefTypeNS::ctNone
        ? QSet<int>{TClefTypeNS::ctTreble, TClefTypeNS::ctBass}
        : QSet<int>{expectedClef};
    QCOMPARE(clefs, expected);
}

QTEST_MAIN(TstZNotReaDrill)
#include "tst_z_notrea_drill.moc"
