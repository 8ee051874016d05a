/*
 * Shows an enharmonic question and carries the student's answer back to the drill. The constructor
 * builds a staff with one part and one bar, which showDrill reuses for each question by switching
 * between a fixed note with answer buttons and an empty, editable bar. isAnswerComplete returns a
 * message while the answer cannot be submitted, and scrapeDrill copies the ticked index or entered
 * pitch into the drill. The drill pointer comes from a cast and can be null, so the methods test
 * it before use.
 */
#include "topics/z_enhnot/z_enhnot_drill_form.h"

#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_prompt.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_form_note_entry.h"
#include "topics/drill/drill_notes.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "ui_z_enhnot_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDebug>

#include <cmath>

namespace {

constexpr int WholeNoteButton = 1;
constexpr int CommonTime = 8;
constexpr int StaffWidth = 550;
constexpr int StaffHeight = 160;

int scaled(int size, double scale)
{
    // Rounds to the nearest pixel, with halves going away from zero: 550 at a scale of 1.25 is
    // 687.5 and becomes 688.
    return int(std::lround(size * scale));
}

// The first sounding note of part 0; no note when the part holds none.
TPitch firstEntered(const TNotation &staff)
{
    TMidiPlayList notes;
    if (staff.PartCount() > 0)
        staff.Part(0)->PlayNotesGet(notes, 0);
    return TDrillNotes::firstPitch(notes);
}

} // namespace

TZEnhNotDrillForm::TZEnhNotDrillForm(TDrill *drill, QWidget *parent)
    : TSilentDrillForm(drill, parent, windowFlagsOfTopics)
    , enharmonicDrill(qobject_cast<TZEnhNotDrill *>(drill))
    , ui(std::make_unique<Ui::TZEnhNotDrillForm>())
    , answerGroup(new TButtonGroup(this))
{
    // The widgets used from here on exist only after this call.
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->NotationPiece->setMinimumSize(scaled(StaffWidth, scale), scaled(StaffHeight, scale));

    const QList<QRadioButton *> answers{ui->answer1, ui->answer2, ui->answer3,
                                        ui->answer4, ui->answer5, ui->answer6};
    // Each button's id is its choice index, 0 to 5. showDrill sets the texts by it and scrapeDrill
    // passes the checked id on as chosenChoice, so the order of this list has to stay that of
    // choiceTexts.
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);

    TDrillNoteEntry::setAccidentalPalette(ui->notePalette);
    ui->NotationPiece->NotePaletteSet(ui->notePalette);

    TNotation *staff = ui->NotationPiece;
    // showDrill takes part 0 for granted, so the part has to be added here.
    staff->PartAdd(0);
    staff->BarAdd(0);
    staff->Part(0)->Measure(0);
    staff->timeSigDraw = false;
    staff->defaultMeter = CommonTime;
    staff->justified = TNotationJustifyNS::JustifySingleMiddle;
}

TZEnhNotDrillForm::~TZEnhNotDrillForm() = default;

void TZEnhNotDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

bool TZEnhNotDrillForm::entering() const
{
    // A null drill counts as not entering, so retry then sends the focus to the answer box.
    return enharmonicDrill && enharmonicDrill->questionType == TZEnhNotDrill::EnterType;
}

void TZEnhNotDrillForm::showDrill()
{
    if (!enharmonicDrill)
        return;
    const TZEnhNotDrill &d = *enharmonicDrill;
    const int type = d.questionType;
    // An unknown type is only logged. Palette and answer box each appear for their own type, so
    // both stay hidden and the bar is left empty.
    if (type != TZEnhNotDrill::ChooseType && type != TZEnhNotDrill::EnterType)
        qWarning().noquote() << "TfrmZEnhNotDrill.showDrill: Unhandled question type" << type;
    const bool enter = type == TZEnhNotDrill::EnterType;
    ui->notePalette->setVisible(enter);
    ui->answerBox->setVisible(type == TZEnhNotDrill::ChooseType);

    TNotation *staff = ui->NotationPiece;
    if (enter) {
        staff->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        ui->notePalette->resetSelection(WholeNoteButton);
    } else {
        // The question note is only there to be read, so clicks on the staff must not change it.
        staff->MouseModeSet(TNotationMouseModeNS::Nothing, true);
    }
    TNotationPart *part = staff->Part(0);
    part->ClefSet(d.clef);
    part->editable = enter;
    part->EditableSet(enter);
    staff->prompt->active = enter;
    ui->instructions->setText(d.instructions);

    if (type == TZEnhNotDrill::ChooseType) {
        for (int i = 0; i < TZEnhNotDrill::ChoiceCount; ++i)
            answerGroup->button(i)->setText(d.choiceTexts[std::size_t(i)]);
        // Without this, a tick left from the question before would pass as an answer to this one.
        answerGroup->uncheckAll();
        part->PlayStringLoad(d.questionNotes.toNoteString(false), staff, 0, TNotationStemDirectionNS::StemEither,
                             true);
    } else {
        // Removes the note left from an earlier question, which would otherwise be read as the
        // student's entry.
        part->Clear();
        part->Measure(0);
    }
    // The layout is computed once the clef and the notes are in place.
    staff->Relayout();
    // Called here only for its choice of keyboard focus.
    retry();
}

QString TZEnhNotDrillForm::isAnswerComplete()
{
    if (!enharmonicDrill)
        return {};
    if (enharmonicDrill->questionType == TZEnhNotDrill::ChooseType) {
        if (answerGroup->checkedId() < 0)
            return tr("You have not selected an answer!");
    } else if (entering()) {
        const TPitch entered = firstEntered(*ui->NotationPiece);
        if (entered.isNone())
            return tr("You have not entered a note!");
        // The same name is reported as incomplete in any octave, so the student is told before the
        // answer is marked. A wrong pitch is not mentioned here; isAnswerCorrect finds it.
        if (entered.noteName == enharmonicDrill->questionNote)
            return tr("You have entered the same note!");
    }
    return {};
}

void TZEnhNotDrillForm::scrapeDrill()
{
    if (!enharmonicDrill)
        return;
    // The id is -1 when nothing is ticked, which the drill counts as wrong.
    if (enharmonicDrill->questionType == TZEnhNotDrill::ChooseType)
        enharmonicDrill->chosenChoice = answerGroup->checkedId();
    else if (entering())
        enharmonicDrill->enteredPitch = firstEntered(*ui->NotationPiece);
}

void TZEnhNotDrillForm::retry()
{
    if (entering())
        ui->NotationPiece->setFocus();
    else
        ui->answerBox->setFocus();
}
