/*
 * Runs the window of one progression question. showDrill has the drill fill the score widget, then
 * sets palettes, buttons, size, tempo and mixer, and ends in retry, which starts the sound of
 * aural drills. The score widget is the one store of the student's work: checking, clearing,
 * playing and scraping all act on it. Checking and playing go through putBackHiddenVoices, so that
 * voices the student cannot see are taken from the expected score. isAnswerComplete also leaves
 * its rebuilt score and MIDI file in the drill, where the result page finds them.
 */
#include "topics/chopro/chopro_drill_form.h"

#include "content/music/tonality_data.h"
#include "content/progression/har_progression.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/note_palette.h"
#include "notation/controls/notation_controller.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/chopro/chopro_clear_form.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"
#include "topics/drill/play_controls.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"
#include "widget/sound/midi_mixer_widget.h"

#include "ui_chopro_drill_form.h"

#include <QtWidgets/QCheckBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// The rows from the top staff down, then the chord symbols: the order of the clear dialog.
constexpr std::array<int, 5> RowsInDialogOrder{vrSoprano, vrAlto, vrTenor, vrBass, vrChords};
// The buttons an aural drill's note palette may enable: everything of 0xfff4f but bit 19.
constexpr quint64 AuralEnabledButtons = 0xfff4f & ~(quint64(1) << 19);
// The five accidentals and the two voice buttons.
constexpr quint64 AuralShownButtons = 7960;

// Halves go away from zero, so 450.5 gives 451 where a plain cast would give 450.
int rounded(double value)
{
    return int(std::lround(value));
}

TMidiPlay *player()
{
    return TAudioSystem::instance()->midiPlay();
}

// The list keeps the array's index as the row, 0 for the bass to 4 for the chord symbols.
QList<int> actionsOf(const TChoProDrill &drill)
{
    return QList<int>(drill.voiceActions.begin(), drill.voiceActions.end());
}

} // namespace

// The drill's aural flag is copied once, so it must be set before the form is built; a later
// change in the drill would not reach the palettes or the playback.
TChoProDrillForm::TChoProDrillForm(TChoProDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TChoProDrillForm>())
    , progressionDrill(drill)
    , aural(drill->aural)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->progression->setMinimumSize(0, rounded(300 * scale));
    notationController = new TNotationController(ui->progression, this);
    notationController->setChoProPalettes(ui->chordPalettes);
    notationController->setExactChords(true);
    if (aural) {
        ui->notePalette->setEnabledAndVoice(TNotePaletteFlags(AuralEnabledButtons));
        ui->notePalette->setButtons(TNotePaletteFlags(AuralShownButtons));
        ui->progression->NotePaletteSet(ui->notePalette);
    } else {
        ui->notePalette->hide();
    }

    // The mixer is a child of the form's parent, not of the form, so closing the form does not
    // destroy it; the destructor has to.
    mixerWindow = new TMidiMixerWidget(parent);
    setMixerWidget(mixerWindow);
    if (TMidiPlay *midi = player())
        connect(mixerWindow.data(), &TMidiMixerWidget::changeVolume, midi, &TMidiPlay::setChannelVolume);
    retranslateUi();
}

TChoProDrillForm::~TChoProDrillForm()
{
    // The parent may have destroyed the mixer already; the QPointer is then null and nothing is
    // deleted twice.
    if (mixerWindow)
        mixerWindow->deleteLater();
}

TMidiMixerWidget *TChoProDrillForm::mixer() const
{
    return mixerWindow.data();
}

// The drill must hold an expectedScore before this is called, because buildNotations fills it
// together with the widget.
void TChoProDrillForm::showDrill()
{
    TChoProDrill &d = *progressionDrill;
    d.buildNotations(*ui->progression, *d.expectedScore);
    ui->chordButtonsgroup->setVisible(d.chordsEnter);
    if (d.chordsEnter)
        setupChordPalettes();
    // An aural question that asks for chord symbols alone has no voice to enter, so the note
    // palette is hidden again here.
    ui->notePalette->setVisible(aural && d.voicesEnter > 0);
    if (aural && d.voicesEnter > 0) {
        const bool voice1 = ui->progression->libraryPalette.test(TNotePaletteFlags::Voice1);
        const bool voice2 = ui->progression->libraryPalette.test(TNotePaletteFlags::Voice2);
        // The last argument is 1 whenever the score offers voice 1, and 2 only when it does not.
        ui->notePalette->setVoices(voice1, voice2, voice1 ? 1 : 2);
    }
    // The two-argument arg fills both places in one pass, so a percent sign in the tonality text
    // cannot be taken for the second place.
    ui->instructions->setText(QStringLiteral("<b>%1</b> %2").arg(d.tonalityText(), d.instructions));
    ui->drillPlayControls->setVisible(aural);
    ui->drillButtons->setDrillButtons(TDrillButtonBox::DrillButtons(
        TDrillButtonBox::Submit | TDrillButtonBox::ClearAnswer | (aural ? TDrillButtonBox::Replay : 0)
        | (d.answerPlayback ? TDrillButtonBox::PlayAnswer : 0)));

    // The size is proposed only while no valid hint is stored. At scale 1 a top window 1200 wide
    // gives 960, while one 900 wide would give 720 and is raised to 760.
    if (!storedSizeHint().isValid()) {
        const double scale = dpiScaleForWidget(this);
        const QWidget *top = parentWidget() ? parentWidget()->window() : window();
        setSizeHint(std::max(rounded(0.8 * top->width()), rounded(760 * scale)), rounded(700 * scale));
    }

    // Both scores take the tempo of the question's MIDI file, so that the question and the
    // expected answer agree in speed.
    if (d.questionSMF) {
        setPlayerTempoFromSMF(*d.questionSMF, QStringLiteral("S"));
        ui->progression->playTempo = d.questionSMF->tempo();
        d.expectedScore->playTempo = d.questionSMF->tempo();
    }
    setReplayEnabled(aural);
    if (d.mixerShown && mixerWindow)
        mixerWindow->setParams(d.mixerParams);
    else
        player()->clearChannelVolumes();
    ui->progression->Relayout();
    // This comes last because it may start the question, which needs the tempo and the channel
    // volumes set above.
    retry();
}

void TChoProDrillForm::setupChordPalettes()
{
    TChoProDrill &d = *progressionDrill;
    // The mouse mode is read before setOptions and put back after it, so that a question with
    // voices to enter keeps the mode it had, whatever setOptions does to it.
    const int mode = ui->progression->mouseMode;
    PrepareFiguredParams options;
    const QList<int> chords = d.paletteChords();
    // Only the list of the key's own mode is filled; the other stays as constructed.
    if (TTonalityData::instance().isMinor(int(d.key.keyTonality)))
        options.minorChords = chords;
    else
        options.majorChords = chords;
    options.firstChordGiven = d.displayFirstChord;
    options.symbolsEdit = true;
    options.clearAnswers = true;
    options.assessInversions = d.assessInversions;
    notationController->setOptions(options);
    if (d.voicesEnter > 0)
        ui->progression->MouseModeSet(mode, true);
    if (d.questionSMF)
        setPlayerTempoFromSMF(*d.questionSMF, QStringLiteral("S"));
}

void TChoProDrillForm::playQuestion()
{
    if (!aural || !progressionDrill->questionSMF)
        return;
    playSMF(*progressionDrill->questionSMF, false, true);
    // isVisible is also false while the window itself is hidden, so the controls turn to playing
    // only when they are on screen.
    if (ui->drillPlayControls->isVisible())
        ui->drillPlayControls->setPlaying(true);
    player()->setNotation(ui->progression);
}

// Serves the first showing as well as a new try. The score is not touched, so the student's
// earlier entries stay.
void TChoProDrillForm::retry()
{
    ui->drillButtons->setFocus();
    if (aural)
        delayPlayQuestion(true);
}

void TChoProDrillForm::scrapeDrill()
{
    // The shared pointer takes ownership of the clone and lets go of the previous answer.
    progressionDrill->answerScore = QSharedPointer<TNotationScore>(ui->progression->Clone(true, false, true));
}

void TChoProDrillForm::playAnswer_clicked()
{
    const TChoProDrill &d = *progressionDrill;
    if (d.voicesEnter == 0 || !d.answerPlayback)
        return;
    // Local pointers are used so that listening to the answer does not replace the putBackScore
    // and answerSMF kept in the drill.
    QSharedPointer<TNotationScore> answer;
    QSharedPointer<TSMF> smf;
    TChoProDrill::putBackHiddenVoices(*ui->progression, actionsOf(d), d.displayFirstNote, *d.expectedScore, answer,
                                      smf);
    playSMF(*smf, false, true);
}

// An empty text means complete. Missing chord symbols are reported first and alone; after that
// each incomplete voice adds a line. putBackScore and answerSMF are renewed only if the chord test
// passes and there are voices to enter.
QString TChoProDrillForm::isAnswerComplete()
{
    TChoProDrill &d = *progressionDrill;
    if (d.chordsEnter) {
        for (const TNotationBarChord *chord : ui->progression->BarChordList(false, -1)) {
            // Chords that cannot be edited are passed over, so one given by the question never
            // counts as missing.
            if (chord->editable && chord->ChordNum() == 0)
                return tr("You haven't clicked in enough chords!");
        }
    }
    if (d.voicesEnter == 0)
        return QString();

    TChoProDrill::putBackHiddenVoices(*ui->progression, actionsOf(d), d.displayFirstNote, *d.expectedScore,
                                      d.putBackScore, d.answerSMF);
    QStringList messages;
    for (const int row : RowsInDialogOrder) {
        if (row == vrChords || d.voiceActions[size_t(row)] != vaEnter)
            continue;
        const TChoProDrill::StaffPosition place = TChoProDrill::voiceStaffPosition(row);
        // On a copy with a single staff, staff 1 is brought down to part 0, where both staves'
        // voices then lie.
        const TNotationPart *part = d.putBackScore->Part(std::min(place.staff, d.putBackScore->PartCount() - 1));
        TMidiPlayList notes;
        if (part)
            part->PlayNotesGet(notes, place.voice);
        // Pitch 0 marks a place not yet filled, as clearVoice writes it, so only pitches above 0
        // count. With 8 chords and one place left empty, entered is 7 and the voice is reported.
        const int entered = notes.countAbove(0);
        if (entered != d.chordCount) {
            messages.append(tr("You have only clicked in %1 out of %2 notes for voice %3.")
                                .arg(entered)
                                .arg(d.chordCount)
                                .arg(THar_Progression::voiceName(row)));
        }
    }
    return messages.join(QLatin1Char('\n'));
}

QList<int> TChoProDrillForm::chooseElementsToClear(const QList<int> &clearable)
{
    auto dialog = std::make_unique<TfrmChoProClear>(this);
    for (const int row : RowsInDialogOrder) {
        QCheckBox *box = dialog->rowBox(row);
        // A row that cannot be cleared is unticked as well as disabled, because the last loop
        // looks at the ticks alone.
        box->setEnabled(clearable.contains(row));
        box->setChecked(clearable.contains(row));
    }
    // The lambda works with a plain pointer; the unique_ptr stays the owner and keeps the dialog
    // alive until its boxes have been read.
    TfrmChoProClear *shown = dialog.get();
    const int outcome = TScriptedAnswers::runDialog(
        {QStringLiteral("TfrmChoProClear"), dialog->windowTitle(), QString(), QString()}, [shown] { return shown->exec(); });
    QList<int> chosen;
    if (outcome != QDialog::Accepted)
        return chosen;
    for (const int row : RowsInDialogOrder) {
        if (dialog->rowBox(row)->isChecked())
            chosen.append(row);
    }
    return chosen;
}

// Takes the row's notes from the generator, sets their pitches to 0 and loads them over the voice,
// so that the rhythm stays and the student's pitches go.
void TChoProDrillForm::clearVoice(int row)
{
    const TChoProDrill &d = *progressionDrill;
    TNotationScore &score = *ui->progression;
    const TChoProDrill::StaffPosition place = TChoProDrill::voiceStaffPosition(row);
    TNotationPart *part = score.Part(score.PartCount() == 1 ? 0 : place.staff);
    if (!part)
        return;
    TMidiPlayList rhythm;
    d.generator.appendVoiceNotes(rhythm, row);
    for (qsizetype i = 0; i < rhythm.size(); ++i) {
        // Rests are left as they are. The given first note is entry 0 of the list and keeps its
        // pitch.
        if (rhythm.at(i).isNote() && !(d.displayFirstNote && i == 0))
            rhythm[i].setNoteNum(0, true);
    }
    part->PlayNotesLoadMeter(rhythm, d.playParts.timeSig, place.voice, place.stemDir, false);
    // Stem direction and colour follow the load so that they reach the events just loaded.
    part->StemDirSet(place.voice, place.stemDir);
    part->EventColorSet(place.voice, part->VoiceOptions(place.voice).eventColor);
    // The given note must be locked again after the reload, or the student could change it.
    if (d.displayFirstNote && part->MeasureCount() > 0) {
        TNotationMeasure *measure = part->MeasureAt(0);
        TNotationVoice *voice = place.voice < measure->VoiceCount() ? measure->VoiceAt(place.voice) : nullptr;
        if (voice && voice->Count() > 0)
            voice->Event(0)->editable = false;
    }
}

void TChoProDrillForm::clearAnswer_clicked()
{
    const TChoProDrill &d = *progressionDrill;
    QList<int> rows;
    for (int row = vrBass; row <= vrChords; ++row) {
        if (d.voiceActions[size_t(row)] == vaEnter)
            rows.append(row);
    }
    // A single entered row is cleared without asking. With two or more the dialog decides, and
    // cancelling it returns an empty list, so nothing is cleared.
    if (rows.size() > 1)
        rows = chooseElementsToClear(rows);
    for (const int row : std::as_const(rows)) {
        if (row == vrChords)
            notationController->clearChords();
        else
            clearVoice(row);
    }
    ui->progression->Relayout();
}

void TChoProDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    // This follows the generated call so that its text is the one that stays.
    ui->btnHelp->setText(tr("Help"));
}
