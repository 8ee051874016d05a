/*
 * Shows one question of a TZIntDrill and writes the user's answer back into that drill. showDrill
 * builds the staff and then goes one of two ways: showChoices fills radio buttons, or
 * startNoteEntry prepares the entry of a second note. Entered notes arrive through noteOn and
 * noteOff or through notationClicked; both paths drop the pitch held in lastPitch and end in
 * entryDone, which records the pitch that the next note replaces. scrapeDrill reads the buttons or
 * the notation, so those widgets hold the answer until it is called.
 */
#include "topics/z_int/z_int_drill_form.h"

#include "content/music/interval.h"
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
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_logging.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_int_drill_form.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace {

constexpr int wholeNoteButton = 1;
constexpr int measureSpacing = 80;

bool isTritone(int interval)
{
    return interval == TIntervalNameNS::intTritone || interval == TIntervalNameNS::intCompTritone;
}

} // namespace

using TDrillNotes::firstMeasure;

TZIntDrillForm::TZIntDrillForm(TZIntDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TZIntDrillForm>())
    , intervalDrill(drill)
{
    // setupUi creates the widgets, so it has to run before the findChild calls and before
    // ui->notation is used.
    ui->setupUi(this);
    answerGroup = new TButtonGroup(this);
    // The buttons are found by their object names, answer0 to answer34. showChoices calls hide()
    // on every entry, so a change of AnswerRows or AnswerColumns needs matching buttons in the
    // form.
    for (int i = 0; i < AnswerCount; ++i)
        answers[i] = findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i));

    const double scale = dpiScaleForWidget(this);
    setMinimumWidth(qRound(600 * scale));
    ui->notation->setMinimumSize(qRound(190 * scale), qRound(230 * scale));

    ui->notation->NotePaletteSet(ui->notePalette);
    TDrillNoteEntry::setAccidentalPalette(ui->notePalette);
    connect(ui->notation, &TNotation::Clicked, this, &TZIntDrillForm::notationClicked);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui type to delete
// it.
TZIntDrillForm::~TZIntDrillForm() = default;

// Places count down the columns: row 2 of column 1 is 1 * 7 + 2 = 9. A row or column outside the
// grid gives nullptr.
QRadioButton *TZIntDrillForm::answerButton(int row, int column) const
{
    if (row < 0 || row >= AnswerRows || column < 0 || column >= AnswerColumns)
        return nullptr;
    return answers[column * AnswerRows + row];
}

bool TZIntDrillForm::notateQuestion() const
{
    return intervalDrill->questionType == TZIntDrill::NotateQuestion;
}

TPitch TZIntDrillForm::givenPitch() const
{
    return TDrillNotes::firstPitch(intervalDrill->questionNotes);
}

// --- Showing a question ---------------------------------------------------------------

void TZIntDrillForm::showDrill()
{
    TZIntDrill &d = *intervalDrill;
    // A pitch left from the question before would be taken out of the first notes entered for this
    // one.
    lastPitch = TPitch();
    ui->instructions->setText(d.questionText);

    TNotation *notation = ui->notation;
    notation->Reset();
    TDrillNotes::addStaff(notation, d.clef, d.showKeySignature, d.key);
    notation->justified = TNotationJustifyNS::JustifySingleMiddle;
    notation->minimumAboveDefault = measureSpacing;
    notation->minimumBelowDefault = measureSpacing;
    // Both branches below load notes into the first measure, so the bar has to be added before
    // them; loadEnteredPitches does nothing when there is no measure.
    notation->BarAdd(-1);

    const TLevelControllers &controllers = d.controllers;
    QPushButton *clearButton = ui->drillButtons->button(TDrillButtonBox::ClearAnswer);
    if (!notateQuestion()) {
        if (clearButton)
            clearButton->hide();
        if (controllers.enabled && screenDevices)
            screenDevices->setPressedNotes(d.questionNotes.pitches(), false);
        notation->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        // Hiding the notation needs enabled controllers, since the interval is then shown on the
        // on-screen instruments only. With controllers off, the notation is shown even if
        // hideNotation is set.
        if (controllers.enabled && d.hideNotation) {
            notation->hide();
        } else {
            firstMeasure(notation)->VoicePlayNotesLoad(d.questionNotes, 0, TNotationStemDirectionNS::StemEither);
            notation->show();
        }
        ui->notePalette->hide();
        showChoices();
        ui->grpBoxInterval->show();
        // For a choice question one tritone among the offered names is enough to show the message;
        // a notate question looks at its correct interval alone.
        ui->tritoneMessage->setVisible(std::any_of(d.choices.cbegin(), d.choices.cend(), isTritone));
    } else {
        if (clearButton)
            clearButton->show();
        startNoteEntry();
        ui->grpBoxInterval->hide();
        ui->tritoneMessage->setVisible(isTritone(d.correctInterval));
    }

    // Neither branch lays the notation out itself, so this comes after the notes are loaded.
    // adjustSize follows once the parts of this question type are shown or hidden.
    notation->Relayout();
    retry();
    adjustSize();
    // The runner fits the adjusted form to its host again.
    d.autoFitForm = true;
}

// Assigns the drill's intervals to the fixed set of buttons. Each button's id in the group is its
// interval number, which scrapeDrill reads back as the answer and retranslateUi turns into a name
// again.
void TZIntDrillForm::showChoices()
{
    // Buttons of the former question leave the group first, so that a hidden one can't supply an
    // answer or be given a text.
    answerGroup->removeAllButtons();
    for (QRadioButton *button : answers)
        button->hide();

    int place = 0;
    bool compoundSeen = false;
    for (const int interval : std::as_const(intervalDrill->choices)) {
        // The compound intervals start a column of their own, after the simple ones.
        if (!compoundSeen && intervalIsCompound(interval)) {
            // Rounds place up to the next column, once only. After five simple intervals place is
            // 5, and 7 - 5 = 2 is added, so the first compound one gets place 7, the top of column
            // 1. A place already at 0, 7 or 14 stays.
            compoundSeen = true;
            if (place % AnswerRows != 0)
                place += AnswerRows - place % AnswerRows;
        }
        // Rounding up uses places too, so the 35 buttons can run out with fewer than 35 choices.
        // The intervals that are left get no button, only the warning.
        if (place >= AnswerCount) {
            qCWarning(lcZIntDrill) << "TZIntDrillForm.showDrill: no answer button left for interval" << interval;
            break;
        }
        QRadioButton *button = answers[place++];
        button->setText(intervalShortName(interval));
        answerGroup->addButton(button, interval);
        button->show();
    }
    answerGroup->uncheckAll();
}

// Also serves as the reset for clearAnswer_clicked, so it must bring every holder of the entered
// notes back to the given one: lastPitch, the notation, the on-screen instruments and the hub.
void TZIntDrillForm::startNoteEntry()
{
    TZIntDrill &d = *intervalDrill;
    lastPitch = TPitch();
    const TPitch given = givenPitch();
    loadEnteredPitches(TPitchList({given}));

    if (screenDevices) {
        screenDevices->clearAll();
        screenDevices->pressNote(given, false);
    }
    // Not TDrillNoteEntry::pressGivenNote: the hub is given the answer's first note, and no
    // note while the answer holds none.
    if (TMidiHub *hub = TDrillFormMidiHub::hub()) {
        hub->setMuteScreenInstruments(true);
        hub->clearPressedNotes();
        // Only the first entry that is a note is pressed; entries before it that are not notes are
        // skipped.
        for (const TMidiPlayNote &note : std::as_const(d.correctNotes)) {
            if (note.isNote()) {
                hub->addPressedNote(note.pitch(), false);
                break;
            }
        }
        // The given note takes index 0, so the note expected next has index 1.
        hub->setExpectedIndex(1);
    }

    TNotation *notation = ui->notation;
    const TLevelControllers &controllers = d.controllers;
    // The drill can restrict entry to the instruments. Otherwise the notation is made editable and
    // the palette shown, and notationClicked takes part in the entry.
    if (controllers.enabled && controllers.disableOtherEntry) {
        TDrillNoteEntry::enterFromInstrumentsOnly(notation, screenDevices, ui->notePalette);
    } else {
        notation->Part(0)->editable = true;
        notation->EditOptionSet(TNotationEditOptionNS::ChordSingleNote, true);
        notation->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
        notation->show();
        ui->notePalette->show();
        ui->notePalette->resetSelection(wholeNoteButton);
    }
}

// Rewrites the whole measure from the list instead of adding a note, so a replaced pitch can't
// stay behind. A list without the given pitch is loaded too, but then no note is marked as given.
void TZIntDrillForm::loadEnteredPitches(const TPitchList &pitches)
{
    TNotationMeasure *measure = firstMeasure(ui->notation);
    if (!measure)
        return;
    // The given note goes first, so that it is the one marked.
    const TPitch given = givenPitch();
    // The parameter is const, so the reordering is done on a copy.
    TPitchList ordered = pitches;
    const bool holdsGiven = ordered.removePitch(given);
    if (holdsGiven)
        ordered.prepend(given);
    TMidiPlayList chord;
    chord.setChord(ordered, 1);
    measure->VoicesClear();
    measure->VoicePlayNotesLoad(chord, 0, TNotationStemDirectionNS::StemEither);
    if (holdsGiven)
        TDrillNotes::markFirstNoteGiven(measure);
}

// Sets up the expected notes and the focus for an attempt at the question. showDrill calls it
// last, when the answer widgets are ready to take the focus. A MIDI device is asked for only if
// the question is a notate one and the level's controllers include it.
void TZIntDrillForm::retry()
{
    TZIntDrill &d = *intervalDrill;
    TDrillNoteEntry::expectNotes(d.questionNotes, d.key.keySignature.sharps,
                                 notateQuestion() && d.controllers.controllers[TLevelControllers::MidiDevice],
                                 parentWidget());
    TDrillNoteEntry::focusAnswer(notateQuestion(), ui->grpBoxInterval, ui->notation, ui->drillButtons);
}

// --- The answer -----------------------------------------------------------------------

void TZIntDrillForm::scrapeDrill()
{
    TZIntDrill &d = *intervalDrill;
    if (notateQuestion()) {
        // Starts from an empty list, so that a notation without a part leaves no earlier answer in
        // the drill.
        d.answerNotes = TMidiPlayList();
        if (ui->notation->PartCount() > 0)
            ui->notation->Part(0)->PlayNotesGet(d.answerNotes, 0);
    } else {
        d.answerInterval = answerGroup->checkedId();
    }
}

QString TZIntDrillForm::isAnswerComplete()
{
    // The drill's answer fields are refreshed first, so the tests below judge what the form holds
    // now.
    scrapeDrill();
    if (notateQuestion()) {
        // The given note counts as one of the two, so a notation with just that note is not
        // complete.
        if (intervalDrill->answerNotes.countAbove(0) != 2)
            return tr("Your interval must have two notes!");
        return QString();
    }
    if (intervalDrill->answerInterval < 0)
        return tr("You have not selected an answer!");
    return QString();
}

void TZIntDrillForm::clearAnswer_clicked()
{
    if (!notateQuestion())
        return;
    // Clears all voices of the part, as loadEnteredPitches clears only the first measure.
    // startNoteEntry then puts the given note back.
    if (ui->notation->PartCount() > 0)
        ui->notation->Part(0)->VoicesClearAll();
    startNoteEntry();
    ui->notation->Relayout();
}

// --- Entry from the instruments and the notation --------------------------------------

void TZIntDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcZIntDrill) << "TZIntDrillForm.noteOn" << TPitch(noteName, octave);
    if (!intervalDrill->controllers.enabled)
        return;
    const TMidiHub *hub = TDrillFormMidiHub::hub();
    // The name and octave only go to the log: the update reads the whole set of pressed notes. The
    // source recorded by the hub decides whether that set comes from the hub or from the on-screen
    // instruments.
    updateFromInstrument(hub && hub->lastNoteOnSource == TMidiHub::SourceMidiInput);
}

void TZIntDrillForm::noteOff(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcZIntDrill) << "TZIntDrillForm.noteOff" << TPitch(noteName, octave);
    if (!intervalDrill->controllers.enabled)
        return;
    const TMidiHub *hub = TDrillFormMidiHub::hub();
    updateFromInstrument(hub && hub->lastNoteOffSource == TMidiHub::SourceMidiInput);
}

// Keeps one entered note beside the given one. With C4 given and E4 in lastPitch, pressing G4
// yields C4, E4 and G4; E4 is removed, the source is set to C4 and G4, the notation is loaded with
// both, and entryDone makes G4 the new lastPitch.
void TZIntDrillForm::updateFromInstrument(bool fromHub)
{
    if (!notateQuestion())
        return;
    TMidiHub *hub = TDrillFormMidiHub::hub();
    TPitchList pitches = TDrillNoteEntry::pressedNotes(fromHub, screenDevices);
    if (!lastPitch.isNone() && pitches.removePitch(lastPitch)) {
        // The shortened list goes back to the source it was read from; otherwise the removed pitch
        // would be read again with the next note.
        if (fromHub && hub)
            hub->setPressedNotes(pitches, false);
        else if (!fromHub && screenDevices)
            screenDevices->setPressedNotes(pitches, false);
    }
    loadEnteredPitches(pitches);
    ui->notation->Relayout();
    entryDone(pitches);
}

// The reverse direction of updateFromInstrument: the notation already has the notes, so they are
// collected from its first voice and passed to the on-screen instruments and the hub.
void TZIntDrillForm::notationClicked()
{
    if (!intervalDrill->controllers.enabled || !notateQuestion())
        return;
    TPitchList pitches;
    if (const TNotationMeasure *measure = firstMeasure(ui->notation)) {
        const TNotationVoice *voice = measure->VoiceCount() > 0 ? measure->VoiceAt(0) : nullptr;
        // Testing voice in the condition lets a measure without voices give an empty list. Rests
        // are passed over, as they have no pitch to add.
        for (int e = 0; voice && e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            for (int n = 0; !event->rest && n < event->NoteCount(); ++n)
                pitches.append(event->NoteAt(n)->Pitch());
        }
    }
    if (!lastPitch.isNone())
        pitches.removePitch(lastPitch);
    if (screenDevices)
        screenDevices->setPressedNotes(pitches, false);
    if (TMidiHub *hub = TDrillFormMidiHub::hub())
        hub->setPressedNotes(pitches, false);
    entryDone(pitches);
}

// The list is taken by value, so removing the given pitch leaves the caller's list alone.
void TZIntDrillForm::entryDone(TPitchList pitches)
{
    // The size is taken while the given pitch is still in the list: C4 and G4 give index 2, C4
    // alone gives 1.
    if (TMidiHub *hub = TDrillFormMidiHub::hub())
        hub->setExpectedIndex(int(pitches.size()));
    pitches.removePitch(givenPitch());
    lastPitch = pitches.isEmpty() ? TPitch() : pitches.constFirst();
}

// --- The form -------------------------------------------------------------------------

void TZIntDrillForm::retranslateUi()
{
    // This puts the form's own texts back into the widgets, so the question text and the interval
    // names have to be set again after it.
    ui->retranslateUi(this);
    // The texts of the question shown stay.
    if (!intervalDrill || !answerGroup)
        return;
    ui->instructions->setText(intervalDrill->questionText);
    for (QAbstractButton *button : answerGroup->buttons())
        button->setText(intervalShortName(answerGroup->id(button)));
}

void TZIntDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectNotes(this);
}

void TZIntDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectNotes(this);
}
