/*
 * Generates, presents and evaluates questions that ask for the name of a note value.
 * generateQuestion fills choices, answerIndex and questionNote, and the other methods read them,
 * so it has to succeed first. fillQuestion hands the same data to a question and its assessor,
 * while isAnswerCorrect and resultForm compare chosenIndex with answerIndex. Both indexes refer to
 * positions in choices, and -1 means none.
 */
#include "topics/z_rhynot/z_rhynot_drill.h"

#include "content/music/clef_type.h"
#include "content/music/key_signature.h"
#include "content/music/note_name.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_rhynot/z_rhynot_assessor.h"
#include "topics/z_rhynot/z_rhynot_level.h"

#include <array>

namespace {

using namespace TNoteNameNS;

constexpr int RestOctave = 5;
// The result page picks treble or bass per score; time signature 42 draws none.
constexpr int ResultClef = 4;
constexpr int ResultMeter = 42;
constexpr std::array<TNoteName, 7> NaturalNames{nnC, nnD, nnE, nnF, nnG, nnA, nnB};

// The note is built through a play list and has no pitch yet; callers set name and octave
// afterwards unless it is a rest.
TMidiPlayNote noteOf(const TDuration &value)
{
    TMidiPlayList list;
    list.addNote(nnNone, RestOctave, value.duration, value.rest, value.dotted);
    return list.first();
}

} // namespace

TZRhyNotDrill::TZRhyNotDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    resetQuestion();
}

TZRhyNotDrill::~TZRhyNotDrill() = default;

TZRhyNotLevel *TZRhyNotDrill::level() const
{
    return qobject_cast<TZRhyNotLevel *>(currentLevel());
}

void TZRhyNotDrill::resetQuestion()
{
    questionNote = TMidiPlayNote();
    americanNames = true;
    choices.clear();
    answerIndex = -1;
    chosenIndex = -1;
}

QString TZRhyNotDrill::generateQuestion()
{
    TZRhyNotLevel *current = level();
    // Resetting before the level is tested means that a failed call leaves no parts of the
    // previous question behind.
    resetQuestion();
    if (!current)
        return QStringLiteral("TZRhyNotDrill.generateQuestion: No level.");
    // The terminology is decided once per question and kept, so the choices, messages and result
    // page all use the same names.
    americanNames = options.chooseRhythmUS();
    // Fills choices with at most six values and gives the position of the one to ask for; a
    // negative result means there is nothing to ask.
    answerIndex = current->chooseDurations(choices, MaxChoices);
    if (answerIndex < 0)
        return tr("The level list has no durations to ask about.");
    questionNote = noteOf(choices.at(answerIndex));
    if (!questionNote.rest) {
        const TNoteName name = NaturalNames[std::size_t(TRandom::randomInt(int(NaturalNames.size())))];
        // C and D go up to octave 6 so that the seven pitches run stepwise from E in octave 5 to D
        // in octave 6. Index 0 thus gives C in octave 6 and index 2 gives E in octave 5.
        questionNote.setNoteNameOctave(name, name == nnC || name == nnD ? 6 : 5);
    }
    return {};
}

QString TZRhyNotDrill::durationName(int index) const
{
    // The check also covers the -1 that both indexes hold when nothing is asked or chosen.
    if (index < 0 || index >= choices.size())
        return {};
    return choices.at(index).toString(americanNames ? TDuration::American : TDuration::British);
}

QSharedPointer<TNotationScore> TZRhyNotDrill::questionScore(const TMidiPlayNote &note)
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->timeSigDraw = false;
    score->barRestsDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    // The part needs its clef, measure and bar before the note is loaded into it, and the layout
    // comes last, when the content is complete.
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(TClefTypeNS::ctTreble);
    part->MeasureAdd(0);
    score->BarAdd(0);
    TMidiPlayList notes;
    notes.append(note);
    part->PlayNotesLoad(notes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    return score;
}

TMidiPlayNote TZRhyNotDrill::shownAnswer(const TDuration &chosen, const TMidiPlayNote &question)
{
    TMidiPlayNote shown = noteOf(chosen);
    if (!shown.rest) {
        if (question.isNote())
            shown.setNoteNameOctave(question.noteName, question.octave);
        else
            shown.setNoteNameOctave(nnE, 5);
    }
    return shown;
}

bool TZRhyNotDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = tr("What type of note is this?");
    const QSharedPointer<TNotationScore> score = questionScore(questionNote);
    question.notation = score;
    auto list = QSharedPointer<TDrill::Choices>::create();
    TMidiPlayList rhythm;
    // Both lists get one entry per choice in the same order. The assessor relies on this: it
    // requires equal sizes and uses one index for names and values.
    for (int i = 0; i < choices.size(); ++i) {
        list->list.append(TDrill::Choice(durationName(i)));
        rhythm.append(noteOf(choices.at(i)));
    }
    question.choices = list;
    // An assessor of another type, or none, is left alone and the question is still filled. The
    // score and the choice list are shared with the question, not copied.
    if (auto *own = qobject_cast<TZRhyNotAssessor *>(assessor)) {
        own->setNotation(score);
        TMidiPlayList asked;
        asked.append(questionNote);
        own->setQuestionMP(asked.toNoteString(false));
        own->setChoice(answerIndex);
        own->setChoices(list);
        own->setChoicesRhythm(rhythm.toRhythmString());
    }
    return true;
}

QString TZRhyNotDrill::isAnswerCorrect()
{
    // An empty result means correct, so a missing choice must return a text of its own before the
    // indexes are compared.
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    if (chosenIndex == answerIndex)
        return {};
    return tr("The correct answer is %1.  You chose %2.").arg(durationName(answerIndex), durationName(chosenIndex));
}

QString TZRhyNotDrill::drillInfo()
{
    return tr("correct answer = %1").arg(durationName(answerIndex));
}

QWidget *TZRhyNotDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    TMidiPlayList upper;
    upper.append(questionNote);
    TMidiPlayList lower;
    // A correct choice is drawn on the lower staff as well; only its caption and the bottom marks
    // are kept for wrong answers.
    if (chosenIndex >= 0 && chosenIndex < choices.size())
        lower.append(shownAnswer(choices.at(chosenIndex), questionNote));
    page->setScoreTwoNotes(upper, lower, TKeySignature(), ResultClef, ResultMeter);
    // Nothing chosen shows no lower note and no lower caption.
    const bool wrong = !lower.isEmpty() && chosenIndex != answerIndex;
    page->setScoreTwoCaptions(tr("Correct answer - %1").arg(durationName(answerIndex)),
                              wrong ? tr("Your answer - %1").arg(durationName(chosenIndex)) : QString());
    page->setScoreTwoBottomMarks(wrong, wrong);
    return page;
}
