/*
 * Puts the drill's current question on the widgets and carries the student's input back into the
 * same drill object. showDrill lays the form out for one of the three question types and ends in
 * retry, which sets the focus. Picked answers reach userChoice at once through the two click
 * slots. Written notes stay in the notation until scrapeDrill collects them, which
 * isAnswerComplete does before it judges completeness.
 */
#include "topics/z_jazchosym/z_jazchosym_drill_form.h"

#include "notation/controls/jazz_chord_frame.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_score.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_form_note_entry.h"
#include "topics/z_jazchosym/z_jazchosym_drill.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_jazchosym_drill_form.h"

#include <cmath>

namespace {

constexpr int FirstDurationButton = 1;

// Rounds to the nearest pixel, halves away from zero: 29 at scale 1.5 is 43.5 and gives 44.
int scaledSize(int value, double scale)
{
    return int(std::lround(value * scale));
}

} // namespace

TZJazChoSymDrillForm::TZJazChoSymDrillForm(TZJazChoSymDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, Qt::WindowFlags(167776515))
    , ui(std::make_unique<Ui::TZJazChoSymDrillForm>())
    , symbolDrill(drill)
{
    ui->setupUi(this);
    // The position in this array is the choice index: frame i shows choices[i], and a click on it
    // stores i in userChoice. Reordering the frames here moves the symbols with them.
    answers = {ui->q3frame_jazzchord1, ui->q3frame_jazzchord2, ui->q3frame_jazzchord3, ui->q3frame_jazzchord4};
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaledSize(500, scale), 0);
    ui->notation->setMinimumSize(0, scaledSize(300, scale));
    ui->frame_jazzchordQ1_2->setMinimumSize(scaledSize(160, scale), 0);
    for (TJazzChordFrame *frame : answers) {
        frame->setMinimumSize(scaledSize(29, scale), scaledSize(24, scale));
        connect(frame, &TJazzChordFrame::clicked, this, &TZJazChoSymDrillForm::chordFrameQ3_clicked);
    }
    TDrillNoteEntry::setAccidentalPalette(ui->notePalette, TNotePaletteFlags::Bit::Note2);
    ui->notation->NotePaletteSet(ui->notePalette);
    ui->notation->timeSigDraw = false;
}

TZJazChoSymDrillForm::~TZJazChoSymDrillForm() = default;

TJazzChordFrame *TZJazChoSymDrillForm::answerFrame(int i) const
{
    return i >= 0 && i < AnswerCount ? answers[i] : nullptr;
}

// Must run after the drill has generated its question, since everything shown is read from the
// drill's fields.
void TZJazChoSymDrillForm::showDrill()
{
    TZJazChoSymDrill &d = *symbolDrill;
    ui->instructions->setText(d.instructions);
    TNotation *notation = ui->notation;
    if (d.score)
        notation->Assign(*d.score, true, false, true);
    // Set again after Assign, so that the time signature stays off whatever the assigned score
    // carried.
    notation->timeSigDraw = false;
    notation->Relayout();

    // Guards the at() call below, which requires a valid index; without an answer the symbol frame
    // gets an empty text.
    const bool hasAnswer = d.answerIndex >= 0 && d.answerIndex < d.choices.size();
    if (d.questionType == TZJazChoSymDrill::SymbolFromChord) {
        ui->notePalette->hide();
        // Frames without a choice are hidden: with three choices the fourth disappears. Clearing
        // the selection keeps the mark of the previous question from showing on the new one.
        for (int i = 0; i < AnswerCount; ++i) {
            answers[i]->setSelected(false);
            answers[i]->setVisible(i < d.choices.size());
            if (i < d.choices.size())
                answers[i]->setChord(d.choices.at(i).jazzText);
        }
        ui->frame_jazzchordQ1_2->hide();
        ui->q3Answers->show();
    } else {
        if (d.questionType == TZJazChoSymDrill::EnterChord) {
            ui->notePalette->show();
            ui->notePalette->resetSelection(FirstDurationButton);
        } else {
            ui->notePalette->hide();
        }
        ui->frame_jazzchordQ1_2->setChord(hasAnswer ? d.choices.at(d.answerIndex).jazzText : QString());
        ui->frame_jazzchordQ1_2->show();
        ui->q3Answers->hide();
    }
    // The size is fitted only after the widgets have been shown or hidden for the question type.
    adjustSize();
    retry();
}

// Moves only the keyboard focus to the widget that takes the answer; the stored choice and the
// highlights stay as they are.
void TZJazChoSymDrillForm::retry()
{
    switch (symbolDrill->questionType) {
    case TZJazChoSymDrill::ChordFromSymbol:
        ui->frame_jazzchordQ1_2->setFocus();
        break;
    case TZJazChoSymDrill::EnterChord:
        ui->notation->setFocus();
        break;
    default:
        ui->q3Answers->setFocus();
        break;
    }
}

// The index of the clicked bar in the first part is the choice index, so a click in the third bar
// stores 2. The name follows Qt's on_object_signal pattern, by which setupUi can connect it; the
// constructor has no connect call for it.
void TZJazChoSymDrillForm::on_notation_Clicked()
{
    TZJazChoSymDrill &d = *symbolDrill;
    if (d.questionType != TZJazChoSymDrill::ChordFromSymbol)
        return;
    TNotation *notation = ui->notation;
    notation->HighlightClear();
    // Cleared before the bar is looked up, so a click that leaves the cursor without a measure
    // also withdraws the earlier choice.
    d.userChoice = -1;
    TNotationMeasure *measure = notation->cursor.measure;
    if (!measure || notation->PartCount() == 0)
        return;
    TNotationPart *part = notation->Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        if (part->MeasureAt(m) == measure) {
            notation->HighlightToggleAt(0, m, 0, 0);
            d.userChoice = m;
            break;
        }
    }
}

// Finds the frame by comparing with sender(), so it works only when called through the clicked
// signal. The loop runs over all frames to deselect the others.
void TZJazChoSymDrillForm::chordFrameQ3_clicked()
{
    TZJazChoSymDrill &d = *symbolDrill;
    if (d.questionType != TZJazChoSymDrill::SymbolFromChord)
        return;
    QObject *source = sender();
    for (int i = 0; i < AnswerCount; ++i) {
        answers[i]->setSelected(answers[i] == source);
        if (answers[i] == source)
            d.userChoice = i;
    }
}

void TZJazChoSymDrillForm::scrapeDrill()
{
    TZJazChoSymDrill &d = *symbolDrill;
    if (d.questionType != TZJazChoSymDrill::EnterChord)
        return;
    // Starts from an empty list, so that notes of an earlier scrape are not kept, and an empty
    // notation yields an empty answer.
    d.userNotes = TMidiPlayList();
    if (ui->notation->PartCount() > 0)
        ui->notation->Part(0)->PlayNotesGet(d.userNotes, 0);
}

// An empty text means complete. A written chord counts as complete even without notes; the other
// two types need a choice of 0 or more.
QString TZJazChoSymDrillForm::isAnswerComplete()
{
    scrapeDrill();
    const TZJazChoSymDrill &d = *symbolDrill;
    if (d.questionType != TZJazChoSymDrill::EnterChord && d.userChoice < 0)
        return tr("You have not selected an answer!");
    return QString();
}

void TZJazChoSymDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated form code can put its own text back into the label, so the question's
    // instructions are set again afterwards.
    if (symbolDrill)
        ui->instructions->setText(symbolDrill->instructions);
}
