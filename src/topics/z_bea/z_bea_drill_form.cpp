/*
 * Puts the drill's rhythm on an editable staff and copies the beamed part back into the drill.
 * showDrill reads the fields that generateQuestion filled, so the question must exist first;
 * scrapeDrill must run before judging, because isAnswerCorrect reads userPart. In between, retry
 * and clearAnswer_clicked change the staff's first part in place.
 */
#include "topics/z_bea/z_bea_drill_form.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_bea/z_bea_drill.h"
#include "ui_z_bea_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest whole pixel, halves away from zero: 350 at scale 1.25 is 437.5 and gives
// 438.
int formScaled(double size, double scale)
{
    return int(std::lround(size * scale));
}

// The staff keeps the spacing of its unbeamed notes while the beams are drawn, so that a
// beam moves no note and the next click lands between the stems the student saw: bars of
// a fixed width by time (the rhythm topics' scale from the shortest note), and every note
// keeps the room its flag took, which is what a bar's end is spaced by.
void keepUnbeamedSpacing(TNotation &score, const TNotationPart &part, int timeSigNum)
{
    int shortest = 0;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        // Bars that report 0 are passed over, so bars of 0, 12 and 6 give 6; the result stays 0
        // when no bar has a positive length.
        const int length = part.MeasureAt(m)->ShortestDuration();
        if (length > 0 && (shortest == 0 || length < shortest))
            shortest = length;
    }
    // When the fixed width is refused, barSpacing is set to 0 so that no earlier value stays in
    // force.
    if (!score.BarSpacingSet(float(shortest), float(meterBarTicks(timeSigNum))))
        score.barSpacing = 0;
    // The layout must come before the loop, which reads the bounds of the still unbeamed notes.
    score.Relayout();
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationVoice *voice = part.MeasureAt(m)->VoiceAt(0);
        for (int i = 0; voice && i < voice->Count(); ++i) {
            TNotationEvent *event = voice->Event(i);
            // The width is only ever raised: 3 with a bound of 5 becomes 5, while 7 with a bound
            // of 5 stays 7.
            event->minWidthRight = std::max(event->minWidthRight, event->bounds.x2);
        }
    }
}

} // namespace

// For a drill of another type the cast leaves mDrill null, and showDrill and scrapeDrill then
// return at once.
TZBeaDrillForm::TZBeaDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , mDrill(qobject_cast<TZBeaDrill *>(drill))
    , ui(std::make_unique<Ui::TZBeaDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(formScaled(550, scale), formScaled(350, scale));
    if (QPushButton *clear = ui->drillButtons->button(TDrillButtonBox::ClearAnswer))
        clear->setText(tr("&Clear Beams"));
    ui->instructions->setText(tr("Enter the beams."));
}

TZBeaDrillForm::~TZBeaDrillForm() = default;

TNotation *TZBeaDrillForm::notation() const
{
    return ui->notation;
}

void TZBeaDrillForm::retranslateUi()
{
    ui->btnHelp->setText(tr("Help"));
}

void TZBeaDrillForm::showDrill()
{
    if (!mDrill)
        return;
    TNotation *score = ui->notation;
    // Clearing first makes the part added below the first one, which the other methods reach as
    // Part(0).
    score->Clear();
    score->justified = TNotationJustifyNS::JustifyMulti;
    score->defaultClefValue = mDrill->clefKind;
    score->KeySigSet(mDrill->keySig);
    score->defaultMeter = mDrill->timeSigNum;
    if (!mDrill->answerGroupings.isEmpty()) {
        score->defaultBeatGrouping = mDrill->answerGroupings.constFirst().beat;
        score->defaultBeamGrouping = mDrill->answerGroupings.constFirst().beam;
    }
    if (score->prompt)
        score->prompt->duration = TNotationPromptKindNS::PromptBeam;
    TNotationPart *part = score->PartAdd(-1);
    part->beamAuto = false;
    part->editable = true;
    part->EditableSet(true);
    part->StaffLinesSet(mDrill->staffLines);
    part->PlayNotesLoad(mDrill->rhythmNotes, score, 0, TNotationStemDirectionNS::StemEither, true);
    score->MouseModeSet(TNotationMouseModeNS::EditingBeamingHard, false);
    // Called while no beam is drawn yet, since the widths it keeps are those of flagged notes.
    keepUnbeamedSpacing(*score, *part, mDrill->timeSigNum);

    if (!storedSizeHint().isValid()) {
        const double scale = dpiScaleForWidget(this);
        const QWidget *top = window();
        // Reached only without a valid stored size. At scale 1 a window 1000 wide gives 800, while
        // one 800 wide gives 640 and so takes the minimum of 700. The window's width is already in
        // real pixels, hence the scale of 1.0.
        setSizeHint(std::max(formScaled(0.8 * (top ? top->width() : 0), 1.0), formScaled(700, scale)), 0);
    }
    retry();
}

void TZBeaDrillForm::retry()
{
    TNotation *score = ui->notation;
    if (score->PartCount() > 0)
        score->Part(0)->BeamColorsReset(0);
    score->Relayout();
    score->setFocus();
}

void TZBeaDrillForm::clearAnswer_clicked()
{
    TNotation *score = ui->notation;
    if (score->PartCount() > 0)
        score->Part(0)->BeamsClear(0);
    score->Relayout();
    score->setFocus();
}

void TZBeaDrillForm::scrapeDrill()
{
    if (!mDrill)
        return;
    TNotation *score = ui->notation;
    if (score->prompt)
        score->prompt->Reset();
    // With no part on the staff, userPart keeps what it held before.
    if (score->PartCount() > 0)
        mDrill->userPart.Assign(*score->Part(0), true, true, true);
    // Only the drill's copy is locked; the part on the staff stays editable.
    mDrill->userPart.editable = false;
}
