/*
 * Shows the drill's current question and carries the student's answer back to it. showDrill
 * rebuilds the staff and switches between the answer buttons and the note palette; scrapeDrill
 * then writes the checked id or the staff's notes into the drill, which does the judging. Button
 * ids equal the positions in the drill's choices, so no translation between them is needed. The
 * notation widget is shared by both question types and is reset for each question.
 */
#include "topics/z_diacho/z_diacho_drill_form.h"

#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_form_note_entry.h"
#include "topics/drill/drill_notes.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_notes.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_diacho_drill_form.h"

#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

constexpr int wholeNoteButton = 1;

// Rounds to the nearest pixel: 150 at a scale of 1.25 is 187.5 and gives 188, where a plain cast
// would give 187.
int scaled(int value, double scale)
{
    return int(std::lround(value * scale));
}

} // namespace

using namespace TZDiaChoNotes;

TZDiaChoDrillForm::TZDiaChoDrillForm(TZDiaChoDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TZDiaChoDrillForm>())
    , chordDrill(drill)
{
    answerGroup = new TButtonGroup(this);
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumWidth(scaled(560, scale));
    ui->notation->setMinimumHeight(scaled(150, scale));
    for (int i = 0; i < AnswerCount; ++i) {
        // The widgets are found by object name, so setupUi must have run and the form must keep
        // the names answer1 to answer6 and labelAnswer1 to labelAnswer6. Names count from 1, ids
        // from 0: answer1 has id 0 and stands for the drill's first choice.
        answers[size_t(i)] = findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i + 1));
        labels[size_t(i)] = findChild<TLabelWidget *>(QStringLiteral("labelAnswer%1").arg(i + 1));
        answerGroup->addButtonWithLabel(answers[size_t(i)], labels[size_t(i)], i);
    }
    ui->notation->NotePaletteSet(ui->notePalette);
    TDrillNoteEntry::setAccidentalPalette(ui->notePalette);

    // Gives the widget an empty treble bar to show until the first showDrill.
    TNotation *notation = ui->notation;
    notation->timeSigDraw = false;
    notation->justified = TNotationJustifyNS::JustifySingleMiddle;
    notation->PartAdd(-1)->ClefSet(TClefTypeNS::ctTreble);
    notation->BarAdd(-1);
    // Comes after the button lookup, because it clears the texts of the buttons found there.
    retranslateUi();
}

TZDiaChoDrillForm::~TZDiaChoDrillForm() = default;

QRadioButton *TZDiaChoDrillForm::answerButton(int i) const
{
    return i >= 0 && i < AnswerCount ? answers[size_t(i)] : nullptr;
}

TLabelWidget *TZDiaChoDrillForm::answerLabel(int i) const
{
    return i >= 0 && i < AnswerCount ? labels[size_t(i)] : nullptr;
}

// Needs a drill whose question has been generated. Reset comes first, then staff, key and bar,
// then the notes, and the layout is done once at the end when everything is in place.
void TZDiaChoDrillForm::showDrill()
{
    TZDiaChoDrill &d = *chordDrill;
    ui->instructions->setText(d.instructions);

    TNotation *notation = ui->notation;
    notation->Reset();
    TNotationPart *part = TDrillNotes::addStaff(notation, d.clef, d.showKeySignature, d.key);
    notation->justified = TNotationJustifyNS::JustifySingleMiddle;
    // addStaff was given the drill's key; with the signature hidden the notation itself is put
    // back to a default key.
    if (!d.showKeySignature)
        notation->KeySet(TKey());
    notation->BarAdd(-1);

    if (d.questionType == TZDiaChoDrill::IdentifyQuestion) {
        part->PlayNotesLoad(d.questionNotes, notation, 0, TNotationStemDirectionNS::StemEither, true);
        notation->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        ui->notePalette->hide();
        ui->answerBox->show();
        showLabels();
        // Without this the button checked for the previous question would count as an answer to
        // the new one.
        answerGroup->uncheckAll();
    } else {
        // Picks the given note by the same rule as TZDiaChoDrill::fillQuestion; the two must stay
        // in step, or the window and a stored question would differ.
        TMidiPlayList given;
        if (d.displayFirstNote) {
            for (const TMidiPlayNote &note : d.questionNotes) {
                if (note.isNote()) {
                    given.addPitch(note.pitch(), WholeNoteCode);
                    break;
                }
            }
        }
        part->PlayNotesLoad(given, notation, 0, TNotationStemDirectionNS::StemEither, true);
        part->editable = true;
        part->EditableSet(true);
        // An empty list means that no note was given, so there is nothing to mark.
        if (!given.isEmpty())
            TDrillNotes::markFirstNoteGiven(part);
        notation->EditOptionSet(TNotationEditOptionNS::ChordBaseNotes, true);
        notation->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
        ui->notePalette->show();
        ui->notePalette->resetSelection(wholeNoteButton);
        ui->answerBox->hide();
    }
    notation->Relayout();
    retry();
}

// With four choices, buttons 0 to 3 are shown, and 4 and 5 are hidden with their labels emptied,
// so no text of an earlier question remains.
void TZDiaChoDrillForm::showLabels()
{
    const TZDiaChoDrill &d = *chordDrill;
    for (int i = 0; i < AnswerCount; ++i) {
        const bool offered = i < d.choiceCount();
        answers[size_t(i)]->setVisible(offered);
        labels[size_t(i)]->setVisible(offered);
        labels[size_t(i)]->setText(offered ? d.choiceLabel(i, true, true) : QString());
    }
}

// Moves the keyboard focus only; the checked button or the written notes stay for the student to
// correct.
void TZDiaChoDrillForm::retry()
{
    if (chordDrill->questionType == TZDiaChoDrill::NotateQuestion)
        ui->notation->setFocus();
    else
        ui->answerBox->setFocus();
}

void TZDiaChoDrillForm::scrapeDrill()
{
    TZDiaChoDrill &d = *chordDrill;
    if (d.questionType == TZDiaChoDrill::IdentifyQuestion) {
        // With nothing checked the id is negative, which isAnswerCorrect reports as no answer
        // selected.
        d.chosenIndex = answerGroup->checkedId();
    } else {
        // Starts from an empty list so that notes of an earlier attempt cannot remain. Trailing
        // rests are left in, as the drill trims them.
        d.answerNotes = TMidiPlayList();
        if (ui->notation->PartCount() > 0)
            ui->notation->Part(0)->PlayNotesGet(d.answerNotes, 0);
    }
}

// Looks at the widgets and not at the drill, so it can be asked before scrapeDrill. A writing
// question counts as complete even with an empty staff, and the drill then judges it.
QString TZDiaChoDrillForm::isAnswerComplete()
{
    if (chordDrill->questionType == TZDiaChoDrill::IdentifyQuestion && answerGroup->checkedId() < 0)
        return tr("You have not selected an answer!");
    return QString();
}

void TZDiaChoDrillForm::retranslateUi()
{
    // Must come first, as it sets the form file's own texts, which the lines below replace.
    ui->retranslateUi(this);
    ui->answerBox->setTitle(tr("Answers"));
    // The buttons carry no text of their own, since the labels beside them show the choices.
    for (QRadioButton *answer : answers) {
        if (answer)
            answer->setText(QString());
    }
    ui->btnHelp->setText(tr("Help"));
}
