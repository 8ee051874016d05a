/*
 * Shows a drawn note-reading question in a window and carries the student's reply back to the
 * drill. The constructor prepares one staff, palette and button group, which showDrill then sets
 * up again for each question according to its type. The completeness test returns a message or an
 * empty string, and scraping writes the ticked index or the clicked pitch into the drill, where it
 * is judged. Button ids equal the indexes of the drill's choices, and the whole exchange relies on
 * that.
 */
#include "topics/z_notrea/z_notrea_drill_form.h"

#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_prompt.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_form_note_entry.h"
#include "topics/drill/drill_notes.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_staff.h"
#include "ui_z_notrea_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDebug>

#include <cmath>

namespace {

constexpr int wholeNoteButton = 1;

// Rounds to the nearest pixel: 500 at a scale of 1.25 gives 625.
int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

// The button group has the form as parent and is deleted with it. A drill of another class leaves
// noteDrill null, which the methods below test before using it.
TZNotReaDrillForm::TZNotReaDrillForm(TDrill *drill, QWidget *parent)
    : TSilentDrillForm(drill, parent, windowFlagsOfTopics)
    , answerGroup(new TButtonGroup(this))
    , noteDrill(qobject_cast<TZNotReaDrill *>(drill))
    , ui(std::make_unique<Ui::TZNotReaDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(600, scale), scaled(500, scale));

    // The order matters: position i becomes the button's id and later the index into the drill's
    // choices.
    const QList<QRadioButton *> answers{ui->rbMulti1, ui->rbMulti2, ui->rbMulti3,
                                        ui->rbMulti4, ui->rbMulti5, ui->rbMulti6};
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);

    TDrillNoteEntry::setAccidentalPalette(ui->notePalette);
    ui->NotationPiece->NotePaletteSet(ui->notePalette);

    TNotation *staff = ui->NotationPiece;
    staff->timeSigDraw = false;
    staff->barLineTypesAuto = false;
    staff->justified = TNotationJustifyNS::JustifySingleMiddle;
    // Creates the single part and measure that the rest of the form reaches by index 0, so this
    // must precede any showDrill.
    staff->PartAdd(0)->MeasureAdd(0);
    staff->BarAdd(0)->barLineType = TBarLineTypeNS::blNone;
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TZNotReaDrillForm::~TZNotReaDrillForm() = default;

void TZNotReaDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

bool TZNotReaDrillForm::entering() const
{
    return noteDrill && noteDrill->questionType == TZNotReaDrill::EnterNoteType;
}

// Switches the same staff between showing and entering. Clef and cleared voices come first, then
// the first layout, the mouse mode and any note, and last a second layout that takes in these
// changes.
void TZNotReaDrillForm::showDrill()
{
    if (!noteDrill)
        return;
    const TZNotReaDrill &d = *noteDrill;
    const int type = d.questionType;
    // Other types are just logged: both the palette and the choices stay hidden and the staff
    // remains empty.
    if (type != TZNotReaDrill::NameNoteType && type != TZNotReaDrill::EnterNoteType)
        qWarning().noquote() << "TfrmZNotReaDrill.showDrill: Unhandled question type" << type;
    const bool enter = type == TZNotReaDrill::EnterNoteType;
    ui->notePalette->setVisible(enter);
    ui->question1Answer->setVisible(type == TZNotReaDrill::NameNoteType);

    TNotation *staff = ui->NotationPiece;
    TNotationPart *part = staff->Part(0);
    part->editable = enter;
    part->EditableSet(enter);
    staff->prompt->active = enter;
    part->ClefSet(d.clef);
    TNotationMeasure *measure = part->MeasureAt(0);
    measure->VoicesClear();
    // The mouse mode below places the cursor by the laid-out columns, which still name the
    // notes just cleared until the staff is laid out again.
    staff->Relayout();
    if (type == TZNotReaDrill::NameNoteType) {
        staff->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        measure->VoicePlayNotesLoad(wholeNoteOf(d.questionPitch), 0, TNotationStemDirectionNS::StemEither);
        // Clears the tick left from the previous question, which would otherwise count as an
        // answer to this one.
        answerGroup->uncheckAll();
        for (int i = 0; i < TZNotReaDrill::ChoiceCount; ++i)
            answerGroup->button(i)->setText(noteNameWords(d.choices[std::size_t(i)], false));
    } else if (enter) {
        staff->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        ui->notePalette->resetSelection(wholeNoteButton);
    }
    staff->Relayout();
    ui->instructions->setText(d.instructions);
    retry();
}

// An empty string means the answer can be judged, and a missing drill counts as complete.
QString TZNotReaDrillForm::isAnswerComplete()
{
    if (!noteDrill)
        return {};
    if (entering()) {
        if (ui->NotationPiece->Part(0)->NoteCountTotal(true, false) == 0)
            return tr("You have not entered an answer!");
    } else if (noteDrill->questionType == TZNotReaDrill::NameNoteType && answerGroup->checkedId() < 0) {
        return tr("You have not entered an answer!");
    }
    return {};
}

void TZNotReaDrillForm::scrapeDrill()
{
    if (!noteDrill)
        return;
    if (noteDrill->questionType == TZNotReaDrill::NameNoteType) {
        // This is negative when nothing is ticked, a case the drill's judging handles itself.
        noteDrill->chosenChoice = answerGroup->checkedId();
    } else if (entering()) {
        TMidiPlayList notes;
        ui->NotationPiece->Part(0)->PlayNotesGet(notes, 0);
        // Only the first pitch on the staff counts as the answer.
        noteDrill->enteredPitch = TDrillNotes::firstPitch(notes);
    }
}

void TZNotReaDrillForm::retry()
{
    if (entering())
        ui->NotationPiece->setFocus();
    else
        ui->question1Answer->setFocus();
}
