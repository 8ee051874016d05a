/*
 * Shows the drill's question in one notation control and brings the student's answer back to the
 * drill. showDrill rebuilds the score from the drill's state, with the question staff first and
 * then either an entry staff of rests or the answer staffs. A written answer reaches the drill
 * when scrapeDrill copies the entry staff, whereas a choice goes through the pointer that
 * chosenAnswerStaff returns.
 */
#include "topics/z_cletra/z_cletra_drill_form.h"

#include "notation/controls/note_palette.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/voice/notation_voice.h"
#include "notation/measure/notation_measure.h"
#include "topics/z_cletra/z_cletra_compare.h"
#include "topics/z_cletra/z_cletra_drill.h"
#include "ui_z_cletra_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtCore/QDebug>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Rest, dot, double dot, voice 1, tuplet, the five accidentals and the seven durations
// may be used; only the five accidentals are shown.
constexpr int PaletteEnabled = 0xFFF4F;
constexpr int PaletteShown = 0x1F00;
constexpr int QuestionNoteColourRole = 48;
// The entry staff's index in the score. It depends on showDrill adding the question staff first,
// as part 0; isAnswerComplete and scrapeDrill both rely on that order.
constexpr int AnswerPart = 1;

int scaled(double size, double scale)
{
    // Rounds to the nearest pixel, with halves going away from zero: 150 at a scale of 1.25 is
    // 187.5 and gives 188.
    return int(std::lround(size * scale));
}

} // namespace

TZCleTraDrillForm::TZCleTraDrillForm(TDrill *drill, QWidget *parent)
    : TAnswerStaffsDrillForm(drill, TZCleTraDrill::ChoiceCount, parent)
    , cleTraDrill(qobject_cast<TZCleTraDrill *>(drill))
    , ui(new Ui::TZCleTraDrillForm)
{
    ui->setupUi(this);
    setAnswerScore(ui->notation);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(550, scale), scaled(500, scale));
    ui->notation->setMinimumSize(0, scaled(150, scale));
    ui->notation->EditOptionSet(TNotationEditOptionNS::AllowDelete, true);
    ui->notePalette->setEnabledAndVoice(TNotePaletteFlags(PaletteEnabled));
    ui->notePalette->setButtons(TNotePaletteFlags(PaletteShown));
    ui->notation->NotePaletteSet(ui->notePalette);
}

TZCleTraDrillForm::~TZCleTraDrillForm() = default;

void TZCleTraDrillForm::retranslateUi()
{
    ui->btnHelp->setText(tr("Help"));
}

void TZCleTraDrillForm::showDrill()
{
    // The cast in the constructor gives null for a drill of another type, so the methods that use
    // the drill test it first.
    if (!cleTraDrill)
        return;
    const TZCleTraDrill &d = *cleTraDrill;
    TNotation *score = ui->notation;
    score->Reset();
    score->justified = TNotationJustifyNS::JustifyMulti;
    score->defaultMeter = d.timeSig;
    score->defaultBeatGrouping = d.grouping;
    score->defaultBeamGrouping = d.groupingLabel;
    const TKeySignature shownKey = d.showKeySignature ? d.key.keySignature : TKeySignature();
    score->KeySigSet(shownKey);
    score->EditOptionSet(TNotationEditOptionNS::AllowDelete, true);
    score->defaultClefValue = d.questionClef;
    score->BarAdd(0);
    auto *buttons = ui->drillButtons;
    // Can be null, which is why both branches test it before changing its visibility.
    QPushButton *clear = buttons->button(TDrillButtonBox::ClearAnswer);

    if (d.questionType == TZCleTraDrill::NotateType) {
        score->minimumAboveDefault = 50;
        score->minimumBelowDefault = 50;
        score->measureMarginTop = 10;
        cleTraAddStaff(*score, d.questionClef, d.melody, shownKey);
        TNotationPart *entry = cleTraAddStaff(*score, d.targetClef, cleTraRestsOf(d.melody), shownKey);
        entry->editable = true;
        entry->EditableSet(true);
        score->prompt->active = true;
        score->snapToEvents = true;
        score->promptFollowsDurations = true;
        if (clear)
            clear->setVisible(true);
    } else if (d.questionType == TZCleTraDrill::ChoiceType) {
        score->minimumAboveDefault = 30;
        score->minimumBelowDefault = 30;
        score->measureMarginTop = 0;
        TNotationPart *question = cleTraAddStaff(*score, d.questionClef, d.melody, shownKey);
        question->partName = tr("Question");
        question->partNameFont = TNotationFontRoleNS::FontPartLabel;
        // Colours the question part alone, which sets it apart from the answer staffs added below.
        question->EventColorSet(0, TSkinning::color(QuestionNoteColourRole));
        for (int i = 0; i < TZCleTraDrill::ChoiceCount; ++i) {
            TNotationPart *part = cleTraAddStaff(*score, d.targetClef, d.choices[std::size_t(i)], shownKey);
            part->partName = tr("Answer %1").arg(i + 1);
            part->partNameFont = TNotationFontRoleNS::FontPartLabel;
        }
        if (clear)
            clear->setVisible(false);
    } else {
        // No staff is added in this case, and the code below treats it like a choice question: no
        // editing and no palette.
        qWarning().noquote() << "TfrmZCleTraDrill.showDrill: Unhandled question type" << d.questionType;
    }
    // Comes after all staffs are in place, as cleTraAddStaff does not lay the score out.
    score->Relayout();
    ui->instructions->setText(QStringLiteral("<b>%1</b> %2").arg(d.questionText, d.noteText));

    if (d.questionType == TZCleTraDrill::NotateType) {
        score->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        score->setFocus();
        ui->notePalette->show();
        ui->notePalette->resetSelection(1);
    } else {
        score->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        ui->notePalette->hide();
    }

    if (!storedSizeHint().isValid()) {
        const QSize window = this->window()->size();
        const double scale = dpiScaleForWidget(this);
        // The window width is already an actual size, so its share is only rounded, with a factor
        // of 1.0, while 700 is a design size and needs the scale. At scale 1 a window 1600 wide
        // gives 960, and one 1000 wide gives 700, since 600 is less.
        setSizeHint(std::max(scaled(0.6 * window.width(), 1.0), scaled(700, scale)), 0);
    }
    retry();
}

// An empty string means that nothing is missing; any other result is the message for the student.
// A missing drill also gives an empty string.
QString TZCleTraDrillForm::isAnswerComplete()
{
    if (!cleTraDrill)
        return {};
    if (cleTraDrill->questionType == TZCleTraDrill::ChoiceType)
        return cleTraDrill->chosenChoice >= 0 ? QString() : tr("You have not selected an answer!");
    TNotation *score = ui->notation;
    if (score->PartCount() > AnswerPart) {
        const TNotationPart *entry = score->Part(AnswerPart);
        // A single event in the first voice of one measure is enough, so the student need not fill
        // every bar.
        for (int i = 0; i < entry->MeasureCount(); ++i) {
            const TNotationMeasure *measure = entry->MeasureAt(i);
            if (measure->VoiceCount() > 0 && measure->VoiceAt(0)->Count() > 0)
                return {};
        }
    }
    return tr("You have not entered an answer!");
}

void TZCleTraDrillForm::scrapeDrill()
{
    // A choice needs no copying, because it is stored in the drill's chosenChoice directly.
    if (!cleTraDrill || cleTraDrill->questionType != TZCleTraDrill::NotateType)
        return;
    // The drill gets its own copy, since the next showDrill resets the score that this part
    // belongs to.
    if (ui->notation->PartCount() > AnswerPart)
        cleTraDrill->enteredAnswer.Assign(*ui->notation->Part(AnswerPart), true, true, true);
}

// Gives the address of the drill's own field, so a choice written through it is at once what
// isAnswerComplete and the drill's check read. The pointer must not outlive the drill. Null stands
// for a question without answer staffs to choose from.
int *TZCleTraDrillForm::chosenAnswerStaff()
{
    if (!cleTraDrill || cleTraDrill->questionType != TZCleTraDrill::ChoiceType)
        return nullptr;
    return &cleTraDrill->chosenChoice;
}
