// The instrument ranges drill's result page: the correct range as one bar above and, after
// a wrong answer, the chosen one below, each played low note first.

#include "topics/z_insran/z_insran_drill.h"

#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"

namespace {

constexpr int ResultHalfNoteCode = 2;
constexpr bool ResultPreferSharps = true;
// The least space above and below the middle of each of the range's two staves, as a score
// keeps by default (ten units a staff space, twenty from the middle to the outer lines):
// the result page packs its views' parts tight, which left the grand staff's lines touching.
constexpr int ResultStaffGap = 40;

// One bar of the range in two unnamed parts, high end above.
void showRange(TNotation *view, const TPitchRange &range)
{
    view->Clear();
    view->timeSigDraw = false;
    view->justified = TNotationJustifyNS::JustifySingleMiddle;
    view->minimumAboveDefault = ResultStaffGap;
    view->minimumBelowDefault = ResultStaffGap;
    view->PartAdd(-1);
    view->PartAdd(-1);
    TZInsRanDrill::addRange(*view, range);
    view->Relayout();
}

// The low part's notes and then the high part's, played one after the other.
TMidiPlayList rangeNotes(const TNotation *view)
{
    TMidiPlayList notes;
    if (view->PartCount() >= 2) {
        notes.appendNoteString(view->Part(1)->PlayStringGet(0), ResultPreferSharps);
        notes.appendNoteString(view->Part(0)->PlayStringGet(0), ResultPreferSharps);
    }
    notes.setPlayStyle(true, true, ResultHalfNoteCode);
    return notes;
}

} // namespace

QWidget *TZInsRanDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    page->setScoreTwoCaptionsSmall(true);
    const bool wrong = answerIndex != correctIndex;

    TNotation *top = page->scoreTwoTop();
    if (correctIndex >= 0)
        showRange(top, choices[std::size_t(correctIndex)]);
    const TMidiPlayList correctNotes = rangeNotes(top);
    page->setQuestionPlayback(top, -1);
    // The label holds escaped record texts: the caption is always rich text.
    page->setScoreTwoCaptions(QStringLiteral("<qt>%1</qt>").arg(tr("Correct - %1").arg(rangeLabel)),
                              tr("Your answer"));

    TNotation *bottom = page->scoreTwoBottom();
    TMidiPlayList chosenNotes;
    if (wrong && answerIndex >= 0 && answerIndex < ChoiceCount) {
        showRange(bottom, choices[std::size_t(answerIndex)]);
        chosenNotes = rangeNotes(bottom);
        page->setUserAnswerPlayback(bottom, -1);
    } else {
        bottom->Clear();
        page->setUserAnswerPlayback(nullptr, -1);
    }
    page->setPlayNotes(wrong ? &chosenNotes : nullptr, &correctNotes, nullptr);
    page->setScoreTwoBottomMarks(wrong, false);
    return page;
}
