/*
 * Shows one chord question and carries the student's answer back to the drill. showDrill rebuilds
 * the notation from the drill's question state, lets the naming or writing setup fill it, lays it
 * out and ends with retry, which sets the expected notes and the focus. When an answer is checked,
 * isAnswerComplete first has scrapeDrill copy the checked button or the staff's notes into the
 * drill, so it judges current values. During writing questions with controllers enabled, note
 * events and notation clicks meet in syncEnteredNotes, which takes one side as the source and
 * brings the others in line.
 */
#include "topics/z_cho/z_cho_drill_form.h"

#include "content/music/pitch_list.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/instruments/screen_devices.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/drill/drill_form_note_entry.h"
#include "topics/drill/drill_notes.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_logging.h"
#include "topics/z_cho/z_cho_notes.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_cho_drill_form.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>

using namespace TZChoNotes;

namespace {

constexpr int wholeNoteButton = 1;

// Rounds to the nearest pixel, where a plain cast would cut the fraction off: at scale 1.25 the
// notation's minimum of 580 by 300 becomes 725 by 375.
int scaled(int value, double scale)
{
    return int(std::lround(value * scale));
}

} // namespace

TZChoDrillForm::TZChoDrillForm(TZChoDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TZChoDrillForm>())
    , chordDrill(drill)
{
    answerGroup = new TButtonGroup(this);
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(scaled(580, scale), scaled(300, scale));
    // The widgets answer1 to answer6 get the ids 0 to 5. Those ids are also the indexes into the
    // drill's choices, so a checked id can be stored as userChoice unchanged. The lookup needs
    // setupUi to have created the buttons.
    for (int i = 0; i < AnswerCount; ++i) {
        answers[i] = findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i + 1));
        answerGroup->addButton(answers[i], i);
    }
    TDrillNoteEntry::setAccidentalPalette(ui->notePalette);
    ui->notation->NotePaletteSet(ui->notePalette);
    connect(ui->notation, &TNotation::Clicked, this, &TZChoDrillForm::notationClicked);
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TZChoDrillForm::~TZChoDrillForm() = default;

QRadioButton *TZChoDrillForm::answerButton(int i) const
{
    return i >= 0 && i < AnswerCount ? answers[i] : nullptr;
}

// --- Showing a question ---------------------------------------------------------------

void TZChoDrillForm::showDrill()
{
    TZChoDrill &d = *chordDrill;
    ui->instructions->setText(d.instruction);

    TNotation *notation = ui->notation;
    notation->Reset();
    TNotationPart *first = TDrillNotes::addStaff(notation, d.clef, d.showKeySignature, d.key);
    notation->justified = TNotationJustifyNS::JustifySingleMiddle;
    // A voicing gets two staffs only if it has notes on both sides of the split. MIDI 48, 64 and
    // 67 give a lower part of 48 and an upper part of 64 and 67; with 60, 64 and 67 the lower part
    // is empty and one staff in the question's clef is enough.
    const bool grandStaff = d.voiced && !d.correctUpper.isEmpty() && !d.correctLower.isEmpty();
    if (grandStaff) {
        // This replaces the question's clef, which addStaff has just set on the first staff.
        first->ClefSet(TClefTypeNS::ctTreble);
        first->hasBrace = true;
        TNotationPart *second = notation->PartAdd(-1);
        second->ClefSet(TClefTypeNS::ctBass);
        second->MeasureAdd(-1);
        // addStaff took care of the key signature for the first staff only; the second is built by
        // hand and needs its own.
        if (d.showKeySignature)
            second->KeySigApply(d.key.keySignature, -1);
    }
    notation->BarAdd(-1);

    if (d.questionType == TZChoDrill::IdentifyQuestion)
        showIdentifyQuestion();
    else
        showEnterQuestion();
    // Layout comes after either setup, since both load notes into the staffs.
    notation->Relayout();

    retry();
    adjustSize();
    d.autoFitForm = true;
}

// Expects the staffs that showDrill has just added and fills them with the chord.
void TZChoDrillForm::showIdentifyQuestion()
{
    TZChoDrill &d = *chordDrill;
    if (QPushButton *clear = ui->drillButtons->button(TDrillButtonBox::ClearAnswer))
        clear->hide();
    const bool controllers = d.controllers.enabled;
    if (controllers && screenDevices)
        screenDevices->setPressedNotes(d.correctNotes.pitches(), false);

    TNotation *notation = ui->notation;
    // Hiding the staff is honoured only with controllers enabled, because the on-screen instrument
    // then shows the chord instead.
    if (controllers && d.hideNotation) {
        notation->hide();
    } else {
        // showDrill adds a second part only for a grand staff, so the part count tells which note
        // lists to load.
        const bool grandStaff = notation->PartCount() == 2;
        if (grandStaff) {
            notation->Part(0)->PlayNotesLoad(d.correctUpper, notation, 0, TNotationStemDirectionNS::StemEither, true);
            notation->Part(1)->PlayNotesLoad(d.correctLower, notation, 0, TNotationStemDirectionNS::StemEither, true);
        } else {
            notation->Part(0)->PlayNotesLoad(d.correctNotes, notation, 0, TNotationStemDirectionNS::StemEither, true);
        }
        notation->show();
    }
    // Besides blocking edits, this mode makes notationClicked ignore clicks.
    notation->MouseModeSet(TNotationMouseModeNS::Nothing, true);

    ui->notePalette->hide();
    answerGroup->uncheckAll();
    for (int i = 0; i < AnswerCount; ++i) {
        // Buttons beyond the offered chords are hidden: with four choices, buttons 0 to 3 show and
        // 4 and 5 do not.
        const bool offered = i < d.choices.size();
        answers[i]->setVisible(offered);
        if (offered)
            answers[i]->setText(d.choiceText(i));
    }
    ui->answerBox->show();
}

// Also run by clearAnswer_clicked, so it has to restore the complete starting state: the given
// note on the staff and on the instrument, and the way of entry.
void TZChoDrillForm::showEnterQuestion()
{
    TZChoDrill &d = *chordDrill;
    if (QPushButton *clear = ui->drillButtons->button(TDrillButtonBox::ClearAnswer))
        clear->show();
    const TPitch given = firstPitch(d.correctNotes);
    TNotation *notation = ui->notation;
    TMidiPlayList first;
    first.addPitch(given, WholeNoteCode);
    notation->Part(0)->PlayNotesLoad(first, notation, 0, TNotationStemDirectionNS::StemEither, true);
    // The mark goes on after loading, because PlayNotesLoad puts in the notes that it applies to.
    markFirstNoteGiven(notation->Part(0));
    TDrillNoteEntry::pressGivenNote(screenDevices, given);

    const TLevelControllers &controllers = d.controllers;
    // If the level allows entry from instruments only, the notation is not opened for editing and
    // the palette is not offered.
    if (controllers.enabled && controllers.disableOtherEntry) {
        TDrillNoteEntry::enterFromInstrumentsOnly(notation, screenDevices, ui->notePalette);
    } else {
        notation->Part(0)->editable = true;
        notation->Part(0)->EditableSet(true);
        notation->EditOptionSet(TNotationEditOptionNS::ChordBaseNotes, true);
        notation->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
        notation->show();
        ui->notePalette->show();
        ui->notePalette->resetSelection(wholeNoteButton);
    }
    ui->answerBox->hide();
}

// Called at the end of showDrill too, so a first showing and a retry prepare the answer in the
// same way.
void TZChoDrillForm::retry()
{
    TZChoDrill &d = *chordDrill;
    const bool enter = d.questionType == TZChoDrill::EnterQuestion;
    // MIDI input is expected only in writing questions whose level allows the MIDI device; for
    // naming questions the flag is false.
    TDrillNoteEntry::expectNotes(d.correctNotes, d.key.keySignature.sharps,
                                 enter && d.controllers.controllers[TLevelControllers::MidiDevice], parentWidget());
    TDrillNoteEntry::focusAnswer(enter, ui->answerBox, ui->notation, ui->drillButtons);
}

// --- The answer -----------------------------------------------------------------------

void TZChoDrillForm::scrapeDrill()
{
    TZChoDrill &d = *chordDrill;
    if (d.questionType == TZChoDrill::IdentifyQuestion) {
        d.userChoice = answerGroup->checkedId();
    } else {
        // Starting from an empty list means that a notation without parts yields no notes, not
        // those of an earlier answer.
        d.userNotes = TMidiPlayList();
        if (ui->notation->PartCount() > 0)
            ui->notation->Part(0)->PlayNotesGet(d.userNotes, 0);
    }
}

QString TZChoDrillForm::isAnswerComplete()
{
    scrapeDrill();
    const TZChoDrill &d = *chordDrill;
    switch (d.questionType) {
    case TZChoDrill::IdentifyQuestion:
        return d.userChoice < 0 ? tr("You have not selected an answer!") : QString();
    case TZChoDrill::EnterQuestion:
        // The given first note is on the staff as well, so a count of 1 means that the student has
        // added nothing; an answer needs at least 2.
        return d.userNotes.countAbove(0) > 1 ? QString() : tr("You have not entered any notes!");
    default:
        return tr("TZChoTopic.isAnswerComplete: Unhandled question type %1.").arg(d.questionType);
    }
}

void TZChoDrillForm::clearAnswer_clicked()
{
    if (chordDrill->questionType != TZChoDrill::EnterQuestion)
        return;
    // Clearing removes the given note too; showEnterQuestion then puts it back. That method does
    // no layout itself, hence the call after it.
    if (ui->notation->PartCount() > 0)
        ui->notation->Part(0)->VoicesClearAll();
    showEnterQuestion();
    ui->notation->Relayout();
}

// --- Entry from the instruments and the notation --------------------------------------

void TZChoDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcZChoDrill) << "TZChoDrillForm.noteOn" << TPitch(noteName, octave).toString();
    const TMidiHub *hub = TDrillFormMidiHub::hub();
    // The event's own pitch is only logged. The chord is read anew from the pressed notes, and the
    // source decides whether those of the MIDI keyboard or the on-screen instrument count. Without
    // a hub it is the on-screen instrument.
    syncEnteredNotes(true, hub && hub->lastNoteOnSource == TMidiHub::SourceMidiInput);
}

void TZChoDrillForm::noteOff(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcZChoDrill) << "TZChoDrillForm.noteOff" << TPitch(noteName, octave).toString();
    const TMidiHub *hub = TDrillFormMidiHub::hub();
    // A release has its own source field, as the last press may have come from the other
    // instrument.
    syncEnteredNotes(true, hub && hub->lastNoteOffSource == TMidiHub::SourceMidiInput);
}

void TZChoDrillForm::notationClicked()
{
    if (ui->notation->mouseMode != TNotationMouseModeNS::Nothing)
        syncEnteredNotes(false, false);
}

void TZChoDrillForm::syncEnteredNotes(bool fromInput, bool fromMidi)
{
    TZChoDrill &d = *chordDrill;
    // Without controllers the notation alone holds the answer and nothing needs to be matched.
    if (!d.controllers.enabled || d.questionType != TZChoDrill::EnterQuestion)
        return;
    TMidiHub *hub = TDrillFormMidiHub::hub();
    TNotation *notation = ui->notation;
    TPitchList pitches;
    if (fromInput) {
        pitches = TDrillNoteEntry::pressedNotes(fromMidi, screenDevices);
        TMidiPlayList chord;
        chord.setChord(pitches, WholeNoteCode);
        notation->Part(0)->PlayNotesLoad(chord, notation, 0, TNotationStemDirectionNS::StemEither, true);
        // With no notes pressed the staff is empty and has no first note to mark.
        if (!pitches.isEmpty())
            markFirstNoteGiven(notation->Part(0));
        notation->Relayout();
    } else {
        // A click in the notation goes the other way: the staff is read and its pitches are passed
        // to the instrument and the hub.
        TMidiPlayList entered;
        notation->Part(0)->PlayNotesGet(entered, 0);
        pitches = entered.pitches();
        if (screenDevices)
            screenDevices->setPressedNotes(pitches, false);
        if (hub)
            hub->setPressedNotes(pitches, false);
    }
    // The index follows the number of notes entered: with the given note and one more in place it
    // becomes 2.
    if (hub)
        hub->setExpectedIndex(int(pitches.size()));
}

// --- The form -------------------------------------------------------------------------

void TZChoDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    if (!chordDrill || !answerGroup)
        return;
    // The generated retranslateUi resets texts to those of the form design, so the question's own
    // instruction and chord names are put back. The loop stops at the shorter of buttons and
    // choices.
    ui->instructions->setText(chordDrill->instruction);
    for (int i = 0; i < AnswerCount && i < chordDrill->choices.size(); ++i)
        answers[i]->setText(chordDrill->choiceText(i));
}

void TZChoDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectNotes(this);
}

void TZChoDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectNotes(this);
}
