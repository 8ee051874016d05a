/*
 * Draws note-reading questions, builds their staff and answer data, and judges the reply.
 * Generating clears the old state, takes type, clef and note from the level, then prepares either
 * six choices or a note to enter. Filling turns that state into a question and, when given an
 * assessor, stores the expected answer there. Judging compares chosenChoice or enteredPitch with
 * the drawn note and sets shownPitch, which the result page reads, so judging has to come before
 * that page is built. Both generating and judging report success as an empty string.
 */
#include "topics/z_notrea/z_notrea_drill.h"

#include "content/music/note_name.h"
#include "content/music/staff_notes.h"
#include "content/music/time_sig.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_notrea/z_notrea_level.h"
#include "topics/z_notrea/z_notrea_staff.h"

#include <QtCore/QVariant>

#include <algorithm>

namespace {

constexpr int NoClef = TClefTypeNS::ctNone;
// Reach used when drawing wrong names; the level's own ledger counts limit just the question note.
constexpr int LedgerReach = 4;
// Draws 0 to 18 may supply a name; if all of them hit names already taken, the wider search takes
// over.
constexpr int FirstDistractorDraws = 19;
constexpr int DistractorDraws = 20;

} // namespace

TZNotReaDrill::TZNotReaDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    // The array has no initializer in the class, so it is filled here before anything can read it.
    choices.fill(TNoteNameNS::nnNone);
}

TZNotReaDrill::~TZNotReaDrill() = default;

// Runs ahead of each draw, so a draw that fails part way leaves no pitch or choices of the
// previous question behind.
void TZNotReaDrill::clearQuestion()
{
    shownPitch = TPitch();
    accidentalOffsets.clear();
    questionType = NameNoteType;
    clef = NoClef;
    instructions.clear();
    lineOrSpaceAsked = false;
    onLine = false;
    questionPitch = TPitch();
    accidentalOffset = 0;
    answerSlot = 0;
    choices.fill(TNoteNameNS::nnNone);
    enteredPitch = TPitch();
    chosenChoice = 0;
}

QString TZNotReaDrill::generateQuestion()
{
    // The cast gives null both for a missing level and for a level of another class; either ends
    // in the error text below.
    const auto *level = qobject_cast<TZNotReaLevel *>(currentLevel());
    clearQuestion();
    if (!level)
        return QStringLiteral("TZNotReaDrill.generateQuestion: No level.");

    // A stored level without any question type would otherwise be drawn from forever.
    const int type = randomEnabledIndexOf3(level->questionTypes, mQuestionTypeGenerator);
    if (type < 0)
        return QStringLiteral("TZNotReaDrill.generateQuestion: Unable to choose question type");
    // Type 2 can be drawn too when the level enables it; it then ends in the default branch as an
    // error.
    questionType = type;

    // A clef given by the instrument wins; the level's clefs are drawn from when there is none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = level->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZNotReaDrill.generateQuestion: Unable to choose clef type");

    switch (questionType) {
    case NameNoteType:
        chooseNote(*level);
        // The right name must be in its slot before fillChoices runs, because choiceTaken searches
        // the whole array and so keeps the wrong names different from it. The other five slots
        // hold nnNone, which marks them as free.
        answerSlot = TRandom::randomInt(ChoiceCount);
        choices.fill(TNoteNameNS::nnNone);
        choices[std::size_t(answerSlot)] = questionPitch.noteName;
        answerText = noteDisplayName(questionPitch.noteName);
        fillChoices(*level);
        instructions = tr("What note is this?");
        return {};
    case EnterNoteType:
        prepareEnterQuestion(*level);
        return {};
    default:
        return QStringLiteral("Question Type Not Implemented Yet");
    }
}

// Draws a line or space, then a natural note in such a position, then an accidental for it. Both
// question types use it, and it leaves lineOrSpaceAsked, onLine and accidentalOffset set for the
// later steps.
void TZNotReaDrill::chooseNote(const TZNotReaLevel &level)
{
    accidentalOffset = 0;
    if (level.noteLine && level.noteSpace) {
        lineOrSpaceAsked = false;
        // With both kinds allowed the position is still drawn as one of them, but the student is
        // not held to it.
        onLine = mLineSpaceGenerator.generate(0, 1) == 0;
    } else {
        lineOrSpaceAsked = true;
        onLine = level.noteLine;
    }
    const TPitch natural = randomStaffNote(clef, onLine, level.ledgerAbove ? level.lineAbove : 0,
                                           level.ledgerBelow ? level.lineBelow : 0, &mPositionGenerator);

    // Offsets count semitone alterations of the natural: a level with sharps and flats gives 0, 1
    // and -1. Zero is in the list for every level, so an unaltered note can come up whatever is
    // ticked.
    accidentalOffsets = {0};
    if (level.accSharp)
        accidentalOffsets.append(1);
    if (level.accDoubleSharp)
        accidentalOffsets.append(2);
    if (level.accFlat)
        accidentalOffsets.append(-1);
    if (level.accDoubleFlat)
        accidentalOffsets.append(-2);

    TNoteName candidate;
    // An excluded name causes a new accidental to be drawn for the same natural; the staff
    // position stays as it was.
    do {
        accidentalOffset =
            accidentalOffsets.at(TRandom::randomIndex(int(accidentalOffsets.size()), mAccidentalGenerator));
        candidate = TNoteName(natural.noteName + accidentalOffset);
    } while (excludedNoteNames.contains(candidate));
    // The octave is the natural's, so an accidental does not move the note on the staff: a C
    // lowered by one is still written where that C stands.
    questionPitch = TPitch(candidate, natural.octave);
}

bool TZNotReaDrill::choiceTaken(TNoteName name) const
{
    return std::find(choices.begin(), choices.end(), name) != choices.end();
}

// A quarter of the draws use a double accidental, and sharp or flat is an even chance. It repeats
// until a name is allowed, so at least one of the four alterations must be.
TNoteName TZNotReaDrill::randomAlteration(TNoteName natural) const
{
    TNoteName candidate;
    do {
        int offset = TRandom::randomPercent(25) ? 2 : 1;
        if (TRandom::randomBool())
            offset = -offset;
        candidate = TNoteName(natural + offset);
    } while (candidate == questionPitch.noteName || excludedNoteNames.contains(candidate));
    return candidate;
}

// Works in two passes: five distinct names from staff positions go into the free slots, then some
// of them get accidentals so that they resemble the question note. The answer's slot is skipped
// throughout.
void TZNotReaDrill::fillChoices(const TZNotReaLevel &level)
{
    // Tries random slots until one other than the answer's is acceptable. It has no other way out,
    // so the caller must be sure such a slot exists.
    const auto freeSlot = [this](auto &&acceptable) {
        int slot;
        do {
            slot = TRandom::randomInt(ChoiceCount);
        } while (slot == answerSlot || !acceptable(choices[std::size_t(slot)]));
        return slot;
    };

    for (int distractor = 0; distractor < ChoiceCount - 1; ++distractor) {
        const int slot = freeSlot([](TNoteName held) { return held == TNoteNameNS::nnNone; });
        TPitch candidate;
        if (lineOrSpaceAsked) {
            bool found = false;
            // When the question asks for a line or a space, the wrong names come from the same
            // kind of position. Without ledger lines the five staff lines give at most five names,
            // too few for six different choices, hence the limit on draws.
            for (int draw = 0; draw < DistractorDraws; ++draw) {
                int above = 0;
                int below = 0;
                if (level.ledgerAbove && level.ledgerBelow) {
                    (TRandom::randomBool() ? above : below) = LedgerReach;
                } else if (level.ledgerAbove) {
                    above = LedgerReach;
                } else if (level.ledgerBelow) {
                    below = LedgerReach;
                }
                candidate = randomStaffNote(clef, onLine, above, below);
                if (draw < FirstDistractorDraws && !choiceTaken(candidate.noteName)) {
                    found = true;
                    break;
                }
            }
            // The level's ledger positions may not hold five other names: reach further.
            while (!found) {
                int above = 0;
                int below = 0;
                // About a third of these draws go beyond the staff, above or below; the loop ends
                // as soon as a name is free.
                if (TRandom::randomPercent(33))
                    (TRandom::randomBool() ? above : below) = LedgerReach;
                candidate = randomStaffNote(clef, onLine, above, below);
                found = !choiceTaken(candidate.noteName);
            }
        } else {
            do {
                // The six kinds pair line or space with the staff alone, above or below: 3 is a
                // line with reach above, 4 a space with reach below.
                const int kind = TRandom::randomInt(6);
                const bool line = kind % 2 == 1;
                const int above = kind == 2 || kind == 3 ? LedgerReach : 0;
                const int below = kind == 4 || kind == 5 ? LedgerReach : 0;
                candidate = randomStaffNote(clef, line, above, below);
            } while (choiceTaken(candidate.noteName));
        }
        choices[std::size_t(slot)] = candidate.noteName;
    }

    const TNoteName questionNatural = noteNameNatural(questionPitch.noteName);
    if (accidentalOffset != 0) {
        const int count = TRandom::randomRange(3, 4);
        bool altered = false;
        for (int i = 0; i < count; ++i) {
            // The question's own natural is left alone: if F sharp is asked and F is among the
            // choices, raising it would offer F sharp twice. At most one of the five wrong names
            // is that natural, so four remain for up to four rounds.
            const int slot =
                freeSlot([questionNatural](TNoteName held) { return isNatural(held) && held != questionNatural; });
            const TNoteName natural = choices[std::size_t(slot)];
            // At most one wrong name gets a random alteration; the others take the question's own
            // accidental, so the answer does not stand out by it.
            if (!altered && TRandom::randomPercent(25)) {
                altered = true;
                choices[std::size_t(slot)] = randomAlteration(natural);
                continue;
            }
            // If the result is excluded the slot keeps its natural, and the round is used up all
            // the same.
            const TNoteName candidate = TNoteName(natural + accidentalOffset);
            if (!excludedNoteNames.contains(candidate))
                choices[std::size_t(slot)] = candidate;
        }
    } else {
        // The question note is natural here, so two or three of the five wrong names are altered
        // and the rest stay natural beside it.
        const int count = TRandom::randomRange(2, 3);
        for (int i = 0; i < count; ++i) {
            const int slot = freeSlot([](TNoteName held) { return isNatural(held); });
            choices[std::size_t(slot)] = randomAlteration(choices[std::size_t(slot)]);
        }
    }
}

// The wording in answerText serves twice, in the instruction and later in the caption for the
// correct answer.
void TZNotReaDrill::prepareEnterQuestion(const TZNotReaLevel &level)
{
    chooseNote(level);
    const QString name = noteDisplayName(questionPitch.noteName);
    if (level.noteLine && level.noteSpace)
        answerText = tr("%1 on a line or space").arg(name);
    else if (level.noteLine)
        answerText = tr("%1 on a LINE").arg(name);
    else
        answerText = tr("%1 on a SPACE").arg(name);
    // Reading position 0 of an empty string is not allowed, so an empty name yields a null
    // character instead.
    const QChar first = name.isEmpty() ? QChar() : name.at(0).toUpper();
    instructions = first == u'A' || first == u'E' || first == u'H' ? tr("Enter an %1").arg(answerText)
                                                                   : tr("Enter a %1").arg(answerText);
}

bool TZNotReaDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    if (assessor) {
        // These two are set by property name because the base assessor type does not declare them.
        // The strings must match the Q_PROPERTY names exactly: a misspelt one still compiles and
        // merely creates a dynamic property.
        assessor->setProperty("questionCareLineSpace", lineOrSpaceAsked);
        assessor->setProperty("questionNoteLine", onLine);
        assessor->setQuestionType(questionType);
        assessor->setQuestionValue(questionPitch.noteName);
    }
    question.instructions = instructions;

    const QSharedPointer<TNotationScore> score = noteStaff(clef, questionPitch);
    if (assessor)
        assessor->setNotation(score);

    if (questionType == EnterNoteType) {
        // The entry staff is a copy, so clearing its voices removes the answer from view while the
        // score given to the assessor keeps the note.
        QSharedPointer<TNotationScore> entry(score->Clone(false, false, true));
        TNotationPart *part = entry->Part(0);
        part->MeasureAt(0)->VoicesClear();
        part->editable = true;
        part->EditableSet(true);
        entry->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        entry->Relayout();
        question.notation = entry;
        question.submitEnabled = true;
    } else if (questionType == NameNoteType) {
        question.notation = score;
        auto list = QSharedPointer<TDrill::Choices>::create();
        QList<int> values;
        // Texts and values are appended in step, so one index, including answerSlot, refers to the
        // same choice in both lists.
        for (const TNoteName name : choices) {
            list->list.append(TDrill::Choice(noteDisplayName(name)));
            values.append(name);
        }
        question.choices = list;
        if (assessor) {
            assessor->setChoice(answerSlot);
            assessor->setChoices(list);
            assessor->setValues(values);
        }
    }
    return true;
}

QString TZNotReaDrill::isAnswerCorrect()
{
    switch (questionType) {
    case NameNoteType: {
        // No ticked choice arrives as -1; the range test also protects the array access below.
        if (chosenChoice < 0 || chosenChoice >= ChoiceCount)
            return tr("Answer not selected.");
        const TNoteName chosen = choices[std::size_t(chosenChoice)];
        // Places the chosen name close to the question note for the result page, for right answers
        // as well.
        shownPitch = TPitch::nearestWithName(questionPitch, chosen);
        if (chosenChoice == answerSlot)
            return {};
        return tr("The correct note was %1.  You chose %2.")
            .arg(noteDisplayName(questionPitch.noteName), noteDisplayName(chosen));
    }
    case EnterNoteType: {
        if (enteredPitch.isNone())
            return tr("Answer not entered.");
        // The octave does not count, but the accidental does, as it is part of the name. If lines
        // are asked for in treble clef, E on the bottom line passes while E in the top space
        // fails.
        bool right = enteredPitch.noteName == questionPitch.noteName;
        if (right && lineOrSpaceAsked)
            right = onLine ? noteOnLine(enteredPitch.noteName, enteredPitch.octave)
                           : noteOnSpace(enteredPitch.noteName, enteredPitch.octave);
        // The correct note is placed near the student's click, so the two can be compared in the
        // same region of the staff.
        shownPitch = lineOrSpaceAsked
            ? pitchOnLineOrSpaceNear(enteredPitch, questionPitch.noteName, onLine, false, clef)
            : TPitch::nearestWithName(enteredPitch, questionPitch.noteName);
        return right ? QString() : tr("You clicked in the wrong note!");
    }
    default:
        return {};
    }
}

// shownPitch changes its role with the type: for a choice it is the student's answer, for an entry
// the correct note. A correctly entered note is shown above exactly as it was clicked, whatever
// its octave.
QWidget *TZNotReaDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    const bool enter = questionType == EnterNoteType;
    const TMidiPlayList upper = wholeNoteOf(enter ? (correct ? enteredPitch : shownPitch) : questionPitch);
    const TMidiPlayList lower = wholeNoteOf(enter ? enteredPitch : shownPitch);
    page->setScoreTwoNotes(upper, lower, TKeySignature(), clef, TTimeSigNS::tsNone);

    const TPitch answered = enter ? enteredPitch : shownPitch;
    page->setScoreTwoCaptions(tr("Correct answer - %1").arg(answerText),
                              correct ? QString() : tr("Your answer - %1").arg(noteDisplayName(answered.noteName)));
    page->setScoreTwoBottomMarks(!correct, !correct);
    // After a right answer there is no second note to compare, so null takes the place of the
    // student's.
    page->setPlayNotes(correct ? nullptr : &lower, &upper, nullptr);
    page->setQuestionPlayback(page->scoreTwoTop(), -1);
    page->setUserAnswerPlayback(correct ? nullptr : page->scoreTwoBottom(), -1);
    return page;
}
