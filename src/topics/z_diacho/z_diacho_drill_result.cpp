// The result page of a diatonic chord question.

#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_notes.h"

#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"

namespace {

constexpr int ResultDisplayValue = 8;

} // namespace

using namespace TZDiaChoNotes;

// Builds the two-staff page from working copies of questionNotes and answerNotes, so shifting and
// rearranging them here leaves the drill's own notes as they were.
QWidget *TZDiaChoDrill::resultForm(QWidget *parent)
{
    // With nothing chosen the page shows no chosen chord.
    const bool nothingChosen = questionType == IdentifyQuestion && chosenIndex < 0;
    TMidiPlayList shownQuestion = questionNotes;
    TMidiPlayList shownAnswer = nothingChosen ? TMidiPlayList() : answerNotes;
    // A correct answer is shown with the question's own notes, so both staves agree even where the
    // stored answer differs. A wrong one keeps its notes, and the question moves by octaveOffset
    // octaves instead.
    if (correct)
        shownAnswer = shownQuestion;
    else if (octaveOffset != 0)
        shownQuestion.shiftOctaves(octaveOffset);
    shownQuestion = shownQuestion.toBlockChord();
    shownAnswer = shownAnswer.toBlockChord();

    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    page->setScoreTwoCaptionsSmall(false);
    const QString top = tr("Correct answer - %1").arg(questionLabel());
    if (questionType == IdentifyQuestion && !nothingChosen)
        page->setScoreTwoCaptions(top, tr("Your answer - %1").arg(choiceLabel(chosenIndex, false, false)));
    else
        page->setScoreTwoCaptions(top, tr("Your answer"));

    const TKeySignature signature = showKeySignature ? key.keySignature : TKeySignature();
    page->setScoreTwoNotes(shownQuestion, shownAnswer, signature, clef, ResultDisplayValue);
    for (TNotation *view : {page->scoreTwoTop(), page->scoreTwoBottom()}) {
        view->timeSigDraw = false;
        view->Relayout();
    }
    if (correct)
        page->setScoreTwoBottomMarks(false, false);

    // The play style goes on fresh copies, so the lists shown on the staves stay block chords
    // while the sound is an arpeggio followed by the block.
    TMidiPlayList questionPlay = shownQuestion;
    questionPlay.applyChordPlayStyle(ArpeggioThenBlock);
    TMidiPlayList answerPlay;
    if (!correct) {
        answerPlay = shownAnswer;
        answerPlay.applyChordPlayStyle(ArpeggioThenBlock);
    }
    page->setPlayNotes(&answerPlay, &questionPlay, nullptr);
    page->setQuestionPlayback(page->scoreTwoTop(), -1);
    // The lower staff gets no playback when the answer was correct, since answerPlay is then left
    // empty, or when there are no answer notes to play.
    page->setUserAnswerPlayback(correct || shownAnswer.isEmpty() ? nullptr : page->scoreTwoBottom(), -1);
    return page;
}
