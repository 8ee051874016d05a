// The result page of a metre recognition question: the rhythm with its time signature, the
// time signature over empty bars, or the correctly barred rhythm above the student's bar
// lines, with the verdict's text under it.

#include "topics/z_metrec/z_metrec_drill.h"

#include "content/music/time_sig_data.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"

// Reads the verdict and feedbackText, so the page must be made after the answer is marked. The
// view gets the same clef, key, metre and groupings as the question's score before anything is
// loaded.
QWidget *TZMetRecDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    page->setScoreTwoBottomMarks(false, false);
    page->setScoreTwoCaptionsVisible(false);
    page->setScoreTwoIconsVisible(false);
    TNotation *view = page->scoreTwoTop();
    view->Clear();
    view->defaultMeter = timeSigNum;
    view->playTempo = questionSmf.tempo();
    view->justified = TNotationJustifyNS::JustifySingle;
    view->defaultBeamGrouping = beamGrouping;
    view->defaultBeatGrouping = beatGrouping;
    view->systemLineAuto = false;
    view->systemLineDraw = false;
    view->defaultClefValue = clefKind;
    view->defaultClefKind = clefKind;
    view->KeySigSet(keySig.keySignature);
    TNotationPart *part = view->PartAdd(-1);
    part->ClefSet(clefKind);
    part->KeySigSet(keySig.keySignature);
    // Kept for a wrong answer and for bar lines; a right choice replaces it below with a sentence
    // naming the answer.
    QString message = feedbackText;

    // For a bar-line question the index is -1, and value() then gives an empty string instead of
    // failing.
    const QString right = choiceTexts.value(correctIndex);
    switch (questionType) {
    case TimeSigType:
        part->PlayNotesLoad(rhythmNotes, view, 0, TNotationStemDirectionNS::StemEither, true);
        if (correct)
            message = tr("The correct time signature was %1.").arg(right);
        break;
    case MeterType:
        for (int i = 0; i < TZMetRecDrill::EmptyBars; ++i)
            view->BarAdd(-1);
        if (correct)
            message = tr("The correct answer for time signature %1 is %2.")
                          .arg(TTimeSigData::timeSigName(timeSigNum), right);
        break;
    case BarLineType:
        // A right answer matches the rhythm's own bar lines, so one part loaded from the notes is
        // enough and userPart is not needed.
        if (correct) {
            part->PartGroupSet(1);
            part->PlayNotesLoadMeter(rhythmNotes, timeSigNum, 0, TNotationStemDirectionNS::StemEither, true);
            view->Relayout();
            part->beamAuto = false;
            part->tupletAuto = false;
        } else {
            // The correct bar lines above the student's, both parts named and marked.
            auto compared = QSharedPointer<TNotationScore>::create();
            int expected = 0;
            int incorrect = 0;
            int rightCount = 0;
            // The comparison is run again for its score; the counts are dropped because
            // isAnswerCorrect handles recording them.
            compareBarLines(compared, expected, incorrect, rightCount);
            // The display settings follow the Assign so that they hold whatever it brings in from
            // the compared score. The part added above is not used after this.
            view->Assign(*compared, false, false, true);
            view->justified = TNotationJustifyNS::JustifySingle;
            view->systemLineAuto = false;
            view->systemLineDraw = false;
            view->sizeBarsToEvents = true;
        }
        break;
    default:
        break;
    }
    view->Relayout();
    page->setScoreTwoMessageBottom(message);
    // The metre-type question generated no rhythm, so it gets no play source, and a null view with
    // index -1 for playback.
    if (questionType == TimeSigType || questionType == BarLineType) {
        page->setPlaySources(nullptr, &questionSmf, nullptr, true);
        page->setQuestionPlayback(view, 0);
    } else {
        page->setPlaySources(nullptr, nullptr, nullptr, true);
        page->setQuestionPlayback(nullptr, -1);
    }
    return page;
}
