// The key-signature drill's result page: the correct key's staff above, the student's
// answer below.

#include "topics/z_keysig/z_keysig_drill.h"

#include "content/music/time_sig.h"
#include "forms/results/result_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"

namespace {

using ZKeySig::WhichKeyType;
using ZKeySig::RelativeMajorType;
using ZKeySig::RelativeMinorType;
using ZKeySig::EnterKeyType;
// Captions above, taller staffs: the stretch of the two views for long captions.
constexpr int CaptionsAboveLayout = 1;

// An empty one-bar view, closed as the question staff was.
void prepareView(TNotation &view, bool showBarLineFinal)
{
    view.barRestsDraw = false;
    view.Clear();
    view.defaultMeter = TTimeSigNS::tsNone;
    view.justified = TNotationJustifyNS::JustifySingleLeft;
    view.barLineTypesAuto = showBarLineFinal;
    view.BarAdd(0)->barLineType = showBarLineFinal ? TBarLineTypeNS::blDoubleThickRight : TBarLineTypeNS::blNone;
}

// A staff below the others in the clef with the key's signature; a named staff shows the
// key's name beside it.
TNotationPart *addStaff(TNotation &view, int clef, const TKey &key, bool named)
{
    // Each call appends, so the order of the calls is the order of the staffs from top to bottom.
    TNotationPart *part = view.PartAdd(-1);
    part->ClefSet(clef);
    if (named)
        part->partName = key.name();
    // The drill form calls MeasureAdd at this point; here equalizing takes that place, so it comes
    // before the signature is applied and before a caller asks the part for its first measure.
    view.PartsMeasuresEqualize();
    part->KeySigApply(key.keySignature, -1);
    return part;
}

} // namespace

// Reads the question and answer state from the drill's members, so it has to run after the answer
// was checked and before generateQuestion resets them for the next question.
QWidget *TZKeySigDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    page->setScoreTwoCaptionsSmall(false);
    TNotation &upper = *page->scoreTwoTop();
    TNotation &lower = *page->scoreTwoBottom();
    for (TNotation *view : {&upper, &lower})
        prepareView(*view, showBarLineFinal);

    const bool wrong = !correct;
    // False when the answer stands for no key, for example an entered signature that belongs to
    // none; no staff or name is then taken from chosenKey where this is tested.
    const bool hasChosenKey = chosenKey.keyTonality != TTonalityNS::tonNone;
    switch (questionType) {
    case WhichKeyType: {
        addStaff(upper, clef, answerKey, false);
        QString lowerCaption;
        // After a right answer the lower view gets neither staff nor caption, as it would repeat
        // the upper one.
        if (wrong) {
            lowerCaption = tr("Your answer - %1").arg(chosenKey.name());
            if (hasChosenKey)
                addStaff(lower, clef, chosenKey, false);
        }
        page->setScoreTwoCaptions(tr("Correct answer - %1").arg(answerKey.name()), lowerCaption);
        break;
    }
    case RelativeMajorType:
    case RelativeMinorType: {
        // The question key goes in first and so stands above its relative: for a wrong answer
        // about A minor, the upper view shows A minor and then C major.
        if (wrong)
            addStaff(upper, clef, questionKey, true);
        addStaff(upper, clef, answerKey, true);
        // The question key's tonality decides the wording: G major asks for its relative minor, E
        // minor, and E minor for its relative major, G major.
        const QString format = questionKey.keyTonality == TTonalityNS::tonMajor ? tr("The relative minor of %1 is %2")
                                                                                : tr("The relative major of %1 is %2");
        page->setScoreTwoCaptions(format.arg(questionKey.name(), answerKey.name()), tr("Your answer"));
        if (hasChosenKey)
            addStaff(lower, clef, chosenKey, true);
        // The upper view now holds two staffs instead of one, so both views are zoomed out alike
        // and the captions change to the small layout.
        if (wrong) {
            page->setScoreTwoCaptionsSmall(true);
            page->setScoreTwoStretch(CaptionsAboveLayout);
            upper.ZoomOut();
            lower.ZoomOut();
        }
        break;
    }
    case EnterKeyType: {
        addStaff(upper, clef, answerKey, false);
        if (wrong) {
            // The question key's signature is a placeholder here: the call supplies a part with
            // clef and measure, and Assign then puts the student's entry in its place.
            TNotationPart *part = addStaff(lower, clef, questionKey, false);
            TNotationKeySig &shown = part->MeasureAt(0)->keySig;
            shown.Assign(enteredSignature);
            // The form spaces the signature by EntryGap while it is being entered. Setting the gap
            // after Assign makes sure that a copied spacing does not remain.
            shown.gap = 0;
        }
        const QString lowerCaption =
            wrong && hasChosenKey ? tr("Your answer - %1").arg(chosenKey.name()) : tr("Your answer");
        page->setScoreTwoCaptions(tr("Correct answer - %1").arg(answerKey.name()), lowerCaption);
        break;
    }
    default:
        break;
    }
    page->setScoreTwoBottomMarks(wrong, wrong);
    // Laid out last, when staffs, signatures and zoom are settled.
    upper.Relayout();
    lower.Relayout();
    return page;
}
