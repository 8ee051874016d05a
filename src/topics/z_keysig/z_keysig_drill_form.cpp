/*
 * Shows the drill's current question and carries the student's answer back to the drill. showDrill
 * rebuilds the staff from the drill's state and points currentKeySig at the new measure's
 * signature; for the entry question it then makes that signature editable. isAnswerComplete and
 * scrapeDrill branch on the same question type, looking either at the checked button of
 * answerGroup or at the signature on the staff.
 */
#include "topics/z_keysig/z_keysig_drill_form.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_key_sig.h"
#include "notation/symbols/notation_prompt.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "ui_z_keysig_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDebug>

#include <cmath>

namespace {

// These ids arrive in acc_clicked, which compares with FlatId alone, so another id would select
// sharps.
constexpr int FlatId = 2;
constexpr int SharpId = 4;
using ZKeySig::EnterKeyType;
using ZKeySig::SharpKind;
using ZKeySig::FlatKind;
// The space between entered accidentals, in score units.
constexpr int EntryGap = 4;

// Rounds to the nearest whole number instead of truncating: 140 at a scale of 1.12 is 156.8 and
// gives 157.
int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

// A drill of another class makes the cast yield null; the methods that use keySigDrill test for
// that first.
TZKeySigDrillForm::TZKeySigDrillForm(TDrill *drill, QWidget *parent)
    : TSilentDrillForm(drill, parent)
    , accidentalGroup(new TButtonGroup(this))
    , answerGroup(new TButtonGroup(this))
    , keySigDrill(qobject_cast<TZKeySigDrill *>(drill))
    , ui(new Ui::TZKeySigDrillForm)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(500, scale), 0);
    ui->notation->setMinimumSize(scaled(200, scale), scaled(140, scale));

    accidentalGroup->addButton(ui->btnFlat, FlatId);
    accidentalGroup->addButton(ui->btnSharp, SharpId);
    const QList<QRadioButton *> answers{ui->answer0, ui->answer1, ui->answer2, ui->answer3};
    // The button id is the index into the drill's choices, so checkedId can be stored as
    // chosenChoice without conversion.
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);
    connect(accidentalGroup, &QButtonGroup::idClicked, this, &TZKeySigDrillForm::acc_clicked);
}

TZKeySigDrillForm::~TZKeySigDrillForm() = default;

void TZKeySigDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

// Sets the kind on the signature and on the prompt together, so that both show the same
// accidental. It needs a non-null currentKeySig: acc_clicked tests it, and showDrill calls this
// after setting it.
void TZKeySigDrillForm::setEntryKind(bool flats)
{
    currentKeySig->kind = flats ? FlatKind : SharpKind;
    ui->notation->prompt->duration = flats ? TNotationPromptKindNS::PromptKeySigFlat
                                           : TNotationPromptKindNS::PromptKeySigSharp;
}

void TZKeySigDrillForm::acc_clicked(int acc)
{
    if (!currentKeySig)
        return;
    setEntryKind(acc == FlatId);
    ui->notation->Relayout();
}

void TZKeySigDrillForm::showDrill()
{
    if (!keySigDrill)
        return;
    const TZKeySigDrill &d = *keySigDrill;
    ui->instructions->setText(d.instructions);

    TNotation *score = ui->notation;
    score->Reset();
    score->defaultClefValue = d.clef;
    score->barRestsDraw = false;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleLeft;
    score->barLineTypesAuto = d.showBarLineFinal;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(d.clef);
    part->MeasureAdd(0);
    part->KeySigApply(d.questionKey.keySignature, -1);
    score->BarAdd(0)->barLineType = d.showBarLineFinal ? TBarLineTypeNS::blDoubleThickRight : TBarLineTypeNS::blNone;
    score->Relayout();
    // Taken anew for each question, because it points into the measure of the part just added.
    currentKeySig = &part->MeasureAt(0)->keySig;

    const bool entering = d.questionType == EnterKeyType;
    ui->accidentalBox->setVisible(entering);
    ui->answerBox->setVisible(!entering);
    const QList<QRadioButton *> answers{ui->answer0, ui->answer1, ui->answer2, ui->answer3};
    if (!entering) {
        answerGroup->uncheckAll();
        for (int i = 0; i < answers.size(); ++i)
            answers.at(i)->setText(d.choices[std::size_t(i)].name());
    }
    // Runs for the entry question as well; a tick left from the previous question would otherwise
    // count as an answer to the next one.
    answerGroup->uncheckAll();

    switch (d.questionType) {
    case 0:
        score->show();
        ui->answerBox->setFocus();
        break;
    case 1:
    case 2:
        // The staff has been built above but stays hidden: a relative-key question is put by its
        // sentence alone.
        score->hide();
        ui->answerBox->setFocus();
        break;
    case EnterKeyType:
        part->editable = true;
        part->EditableSet(true);
        score->MouseModeSet(TNotationMouseModeNS::EditingKeySig, true);
        currentKeySig->editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
        currentKeySig->gap = EntryGap;
        // KeySigApply above has already put the question key's signature on the staff, which here
        // is the answer, so it must be emptied before the score is shown.
        currentKeySig->Clear();
        score->prompt->active = true;
        ui->btnSharp->setChecked(true);
        // setChecked does not emit idClicked, so the kind has to be set here to agree with the
        // ticked sharp button.
        setEntryKind(false);
        score->Relayout();
        score->show();
        score->setFocus();
        break;
    default:
        qWarning().noquote() << "TfrmZKeySigDrill.showDrill: Unhandled question type" << d.questionType;
        break;
    }
}

// An empty string means the answer can be checked. An entered signature is accepted even without
// accidentals, since that is the right entry for C major or A minor.
QString TZKeySigDrillForm::isAnswerComplete()
{
    const int type = keySigDrill ? keySigDrill->questionType : -1;
    if (type >= 0 && type < EnterKeyType)
        return answerGroup->checkedId() < 0 ? tr("You have not selected an answer!") : QString();
    if (type != EnterKeyType)
        qWarning().noquote() << "TfrmZKeySigDrill.isAnswerComplete: Unhandled question type" << type;
    return {};
}

void TZKeySigDrillForm::scrapeDrill()
{
    if (!keySigDrill)
        return;
    const int type = keySigDrill->questionType;
    if (type >= 0 && type < EnterKeyType) {
        // checkedId is -1 when nothing is ticked, the same value chosenChoice uses for no choice.
        keySigDrill->chosenChoice = answerGroup->checkedId();
    } else if (type == EnterKeyType) {
        if (currentKeySig)
            keySigDrill->enteredSignature.Assign(*currentKeySig);
    } else {
        qWarning().noquote() << "TfrmZKeySigDrill.scrapeDrill: Unhandled question type" << type;
    }
}

// Nothing is taken back: a stray accidental is clicked away.
void TZKeySigDrillForm::retry() {}
