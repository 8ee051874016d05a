/*
 * Shows one scale question at a time and carries the student's answer back to the drill. showDrill
 * builds a fresh staff with one bar, lets the question type decide what goes on it and which
 * controls are visible, then calls retry, which sets the expected notes and the focus. In a notate
 * question the staff and the instruments mirror each other: key events rewrite the staff, and
 * clicks on the staff rewrite the pressed keys. scrapeDrill copies the staff or the checked button
 * into the drill, and isAnswerComplete runs it before judging.
 */
#include "topics/z_sca/z_sca_drill_form.h"

#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/widget/notation_widget.h"
#include "sound/instruments/screen_devices.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/drill/drill_form_note_entry.h"
#include "topics/drill/drill_notes.h"
#include "topics/z_sca/z_sca_drill.h"
#include "topics/z_sca/z_sca_scale_notes.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_sca_drill_form.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

Q_LOGGING_CATEGORY(lcZScaDrillForm, "kd.topic.z_sca")

constexpr int WholeNoteButton = 1;

} // namespace

using TDrillNotes::firstMeasure;

TZScaDrillForm::TZScaDrillForm(TZScaDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TZScaDrillForm>())
    , scaleDrill(drill)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumWidth(qRound(780 * scale));
    ui->notation->setMinimumHeight(qRound(200 * scale));

    answerButtons = new TButtonGroup(this);
    answerButtons->setExclusive(true);
    // The buttons are looked up by the names answer1 to answer6 and get the ids 0 to 5. The
    // checked id is thus also the index into the drill's choiceScales, so names and ids must keep
    // the same order.
    for (int i = 0; i < AnswerCount; ++i) {
        answers[i] = findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i + 1));
        answerButtons->addButton(answers[i], i);
    }

    ui->notation->NotePaletteSet(ui->notePalette);
    TDrillNoteEntry::setAccidentalPalette(ui->notePalette);
    connect(ui->notation, &TNotation::Clicked, this, &TZScaDrillForm::notationClicked);
}

TZScaDrillForm::~TZScaDrillForm() = default;

void TZScaDrillForm::showDrill()
{
    TZScaDrill &d = *scaleDrill;
    ui->instructions->setText(d.instructions);

    TNotation *notation = ui->notation;
    // A fix question leaves out the key signature even when the drill asks for one;
    // showAllAccidentals is set for it below, so the accidentals stand at the notes.
    const bool keySig = d.showKeySig && d.questionType != TZScaDrill::FixQuestion;
    notation->Reset();
    TNotationPart *part = TDrillNotes::addStaff(notation, d.clef, keySig, d.key);
    notation->BarAdd(-1);

    QPushButton *clearButton = ui->drillButtons->button(TDrillButtonBox::ClearAnswer);
    switch (d.questionType) {
    case TZScaDrill::NotateQuestion:
        if (clearButton)
            clearButton->show();
        showEntry();
        break;
    case TZScaDrill::FixQuestion:
        if (clearButton)
            clearButton->hide();
        // The altered scale is loaded, not the correct one, and the student's edits on this staff
        // become the answer. With editOptions at 0 neither AllowDelete nor AllowInsert is granted,
        // unlike in showEntry.
        firstMeasure(notation)->VoicePlayNotesLoad(d.wrongList, 0, TNotationStemDirectionNS::StemEither);
        part->editable = true;
        part->EditableSet(true);
        notation->editOptions = 0;
        notation->justified = TNotationJustifyNS::JustifySingle;
        notation->snapToEvents = true;
        notation->spaceLastEvent = false;
        notation->showAllAccidentals = true;
        notation->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        notation->show();
        ui->notePalette->show();
        ui->notePalette->resetSelection(WholeNoteButton);
        ui->answerGroup->hide();
        break;
    case TZScaDrill::IdentifyQuestion:
        if (clearButton)
            clearButton->hide();
        showIdentify();
        break;
    default:
        qCWarning(lcZScaDrillForm) << "TZScaDrillForm.showDrill: Unhandled question type" << d.questionType;
        break;
    }

    notation->Relayout();
    retry();
    adjustSize();
    d.autoFitForm = true;
}

void TZScaDrillForm::showEntry()
{
    TZScaDrill &d = *scaleDrill;
    const TPitch first = ScaleNotes::firstPitch(d.correctList);
    TNotation *notation = ui->notation;
    if (TNotationMeasure *measure = firstMeasure(notation)) {
        TMidiPlayList given;
        given.addPitch(first, ScaleNotes::WholeNoteCode);
        measure->VoicesClear();
        measure->VoicePlayNotesLoad(given, 0, TNotationStemDirectionNS::StemEither);
    }
    TDrillNoteEntry::pressGivenNote(screenDevices, first);

    const TLevelControllers &controllers = d.controllers;
    // With controllers enabled and other entry disabled, notes come from the instruments alone.
    // Otherwise the staff can be edited with the mouse, even while controllers are enabled as
    // well.
    if (controllers.enabled && controllers.disableOtherEntry) {
        notation->justified = TNotationJustifyNS::JustifySingle;
        TDrillNoteEntry::enterFromInstrumentsOnly(notation, screenDevices, ui->notePalette);
    } else {
        notation->Part(0)->editable = true;
        notation->Part(0)->EditableSet(true);
        notation->editOptions = TNotationEditOptionNS::AllowDelete | TNotationEditOptionNS::AllowInsert;
        notation->justified = TNotationJustifyNS::JustifySingleLeft;
        notation->snapToEvents = true;
        notation->spaceLastEvent = true;
        notation->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        notation->show();
        ui->notePalette->show();
        ui->notePalette->resetSelection(WholeNoteButton);
    }
    ui->answerGroup->hide();
}

void TZScaDrillForm::showIdentify()
{
    TZScaDrill &d = *scaleDrill;
    TNotation *notation = ui->notation;
    if (d.controllers.enabled && screenDevices)
        screenDevices->setPressedNotes(d.correctList.pitches(), false);
    // The staff is hidden only while the controllers are enabled, since they then show the pressed
    // scale. Without them hideNotation is ignored, or there would be nothing to identify.
    if (d.controllers.enabled && d.hideNotation) {
        notation->hide();
    } else {
        firstMeasure(notation)->VoicePlayNotesLoad(d.correctList, 0, TNotationStemDirectionNS::StemEither);
        notation->justified = TNotationJustifyNS::JustifySingle;
        notation->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        notation->show();
    }
    ui->notePalette->hide();
    // Without this a choice made in an earlier question could stay checked and count as an answer
    // to this one.
    answerButtons->uncheckAll();
    for (int i = 0; i < AnswerCount; ++i) {
        // With four names offered, the buttons at 4 and 5 are hidden; a later question with six
        // names shows them again.
        const bool offered = i < d.choiceScales.size();
        if (offered)
            answers[i]->setText(d.choiceScales.at(i)->displayName());
        answers[i]->setVisible(offered);
    }
    ui->answerGroup->show();
}

void TZScaDrillForm::retry()
{
    TZScaDrill &d = *scaleDrill;
    const bool notate = d.questionType == TZScaDrill::NotateQuestion;
    TDrillNoteEntry::expectNotes(d.correctList, d.key.prefersSharps(),
                                 notate && d.controllers.controllers[TLevelControllers::MidiDevice], parentWidget());
    TDrillNoteEntry::focusAnswer(notate, ui->answerGroup, ui->notation, ui->drillButtons);
}

void TZScaDrillForm::scrapeDrill()
{
    TZScaDrill &d = *scaleDrill;
    if (d.questionType == TZScaDrill::IdentifyQuestion) {
        d.answerIndex = answerButtons->checkedId();
        return;
    }
    // Emptied first, so that without a measure the drill gets an empty answer, not the one scraped
    // before.
    d.answerList.clear();
    if (TNotationMeasure *measure = firstMeasure(ui->notation))
        measure->PlayNotesGet(d.answerList, 0);
}

QString TZScaDrillForm::isAnswerComplete()
{
    scrapeDrill();
    TZScaDrill &d = *scaleDrill;
    switch (d.questionType) {
    case TZScaDrill::NotateQuestion:
        // The given first note already counts as one, so the staff as first shown gives 1 and is
        // refused, while one more note gives 2 and passes. Whether the scale has all its notes is
        // not tested here.
        return d.answerList.countAbove(0) > 1 ? QString() : tr("You have not entered any notes!");
    case TZScaDrill::FixQuestion:
        return {};
    case TZScaDrill::IdentifyQuestion:
        return d.answerIndex >= 0 ? QString() : tr("You have not selected an answer!");
    default:
        return tr("TZScaTopic.isAnswerComplete: Unhandled question type %1.").arg(d.questionType);
    }
}

void TZScaDrillForm::clearAnswer_clicked()
{
    if (scaleDrill->questionType != TZScaDrill::NotateQuestion)
        return;
    if (ui->notation->PartCount() > 0)
        ui->notation->Part(0)->VoicesClearAll();
    // The order matters: the voices are emptied, showEntry puts the given note back and presses it
    // again, and the layout follows here because showEntry does none.
    showEntry();
    ui->notation->Relayout();
}

// The note passed in is only logged. The answer is rebuilt from all pressed keys, read from the
// hub if its last note-on came from MIDI input, otherwise from the on-screen instrument.
void TZScaDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcZScaDrillForm) << "TZScaDrillForm.noteOn" << TPitch(noteName, octave);
    const TMidiHub *hub = TDrillFormMidiHub::hub();
    updateAnswerFromInput(hub && hub->lastNoteOnSource == TMidiHub::SourceMidiInput);
}

void TZScaDrillForm::noteOff(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcZScaDrillForm) << "TZScaDrillForm.noteOff" << TPitch(noteName, octave);
    const TMidiHub *hub = TDrillFormMidiHub::hub();
    updateAnswerFromInput(hub && hub->lastNoteOffSource == TMidiHub::SourceMidiInput);
}

void TZScaDrillForm::updateAnswerFromInput(bool fromHub)
{
    if (!scaleDrill->controllers.enabled || scaleDrill->questionType != TZScaDrill::NotateQuestion)
        return;
    TMidiHub *hub = TDrillFormMidiHub::hub();
    const TPitchList pitches = TDrillNoteEntry::pressedNotes(fromHub, screenDevices);
    TMidiPlayList notes;
    for (const TPitch &pitch : std::as_const(pitches))
        notes.addPitch(pitch, ScaleNotes::WholeNoteCode);
    if (TNotationMeasure *measure = firstMeasure(ui->notation)) {
        // The measure is replaced as a whole, so a released key takes its note off the staff just
        // as a pressed one adds it.
        measure->VoicesClear();
        measure->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
    }
    ui->notation->Relayout();
    // The index follows the number of pressed pitches: with three held it is 3, and releasing one
    // brings it back to 2.
    if (hub)
        hub->setExpectedIndex(int(pitches.size()));
}

// The way back from the staff to the instruments: the notes on the staff are set as the pressed
// keys of the on-screen instrument and the hub. The next key event, which rewrites the whole
// measure, then starts from these notes instead of losing them.
void TZScaDrillForm::notationClicked()
{
    if (!scaleDrill->controllers.enabled || scaleDrill->questionType != TZScaDrill::NotateQuestion)
        return;
    TMidiPlayList notes;
    if (TNotationMeasure *measure = firstMeasure(ui->notation))
        measure->PlayNotesGet(notes, 0);
    const TPitchList pitches = notes.pitches();
    if (screenDevices)
        screenDevices->setPressedNotes(pitches, true);
    if (TMidiHub *hub = TDrillFormMidiHub::hub()) {
        hub->setPressedNotes(pitches, true);
        hub->setExpectedIndex(int(pitches.size()));
    }
}

void TZScaDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    if (!scaleDrill)
        return;
    // The call above may set texts from the form, so the question's own texts are written after
    // it.
    ui->instructions->setText(scaleDrill->instructions);
    for (int i = 0; i < AnswerCount && i < scaleDrill->choiceScales.size(); ++i)
        answers[i]->setText(scaleDrill->choiceScales.at(i)->displayName());
}

void TZScaDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectNotes(this);
}

void TZScaDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectNotes(this);
}
