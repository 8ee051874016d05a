/*
 * Loads a question's starting pitch, count-in, metronome and playback tempo into the controls,
 * keeps dependent controls in step while the user clicks, and writes the result back on closing.
 * showQuestion has to come first, as it sets the question, the editable flag and the playback
 * extract that the handlers read. Clicks on the starting type and on the count-in source both end
 * up in setCountinEnabled, which decides which count-in and metronome controls can be used.
 * Storing reads the controls as they stand, so a button that a handler checks or unchecks by
 * itself is stored like a click.
 */
#include "forms/admin/starting_pitch/question_starting_pitch.h"

#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file_data.h"
#include "content/music/key_lists.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_instrument.h"
#include "database/records/assign_if_different.h"
#include "topics/drill/drill_question.h"
#include "widget/controls/button_group.h"
#include "widget/help/help_system.h"

#include "ui_question_starting_pitch.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>

#include <utility>

// The QtInfoMsg threshold keeps the qCDebug lines of this dialog silent until logging rules enable
// the category.
Q_LOGGING_CATEGORY(lcQuestionStartingPitch, "kd.admin.question_starting_pitch", QtInfoMsg)

namespace {

using U = TQuestionExtract;
using Q = TContentQuestion;

const Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

// Count-in none/bars and the two playback tempo sources.
constexpr int CountinNoneId = 0;
// These two ids serve the button group only. The question stores a number of bars, where 0 means
// no count-in.
constexpr int CountinBarsId = 1;
constexpr int TempoFromPlaybackId = 0;
// Not stored either: the question holds an optional tempo override, and its presence is what
// selects the custom button.
constexpr int TempoCustomId = 1;
// The count-in sources.
constexpr int FromPlayback = 1;
// Unlike the ids above, the source ids are written to the question as countinCopyFrom, so their
// numbers have to stay as they are.
constexpr int FromStarting = 2;
constexpr int FromCustom = 3;

} // namespace

TQuestionStartingPitch::TQuestionStartingPitch(QWidget *parent)
    : TKoldarForm(parent, DialogFlags)
    , ui(std::make_unique<Ui::QuestionStartingPitch>())
{
    updating = true;
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(428, 516);
    setSizeHint(428, 516);
    ui->stackedWidget->setCurrentWidget(ui->pageExtract);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);

    // Fills the lists that startingType_clicked later hands to the tonality combo.
    retranslateLists();

    countinGroup = new TButtonGroup(this);
    countinGroup->addButton(ui->countinNone, CountinNoneId);
    countinGroup->addButton(ui->countinEnabled, CountinBarsId);
    countinFromGroup = new TButtonGroup(this);
    countinFromGroup->addButton(ui->countinFromPlayback, FromPlayback);
    countinFromGroup->addButton(ui->countinFromStarting, FromStarting);
    countinFromGroup->addButton(ui->countinCustom, FromCustom);
    startingTypeGroup = new TButtonGroup(this);
    // The ids are the question's own starting types, so showQuestion can look a button up by the
    // stored type and storeQuestion can store checkedId directly.
    startingTypeGroup->addButton(ui->startingNone, Q::StartingNone);
    startingTypeGroup->addButton(ui->startingNotation, Q::StartingNotation);
    startingTypeGroup->addButton(ui->startingAudio, Q::StartingAudio);
    startingTypeGroup->addButton(ui->startingMidi, Q::StartingMidi);
    startingTypeGroup->addButton(ui->startingNote, Q::StartingNote);
    startingTypeGroup->addButton(ui->startingChord, Q::StartingChord);
    startingTypeGroup->addButton(ui->startingCadence, Q::StartingCadence);
    playbackTempoGroup = new TButtonGroup(this);
    playbackTempoGroup->addButton(ui->tempoFromPlayback, TempoFromPlaybackId);
    playbackTempoGroup->addButton(ui->playbackTempoCustom, TempoCustomId);

    ui->countinTimeSig->setValueList(TTimeSigData::timeSigList());

    // idClicked and clicked report the user's clicks but not setChecked calls. Code that checks a
    // button therefore has to call the handler itself, as showQuestion does, and a handler may
    // check buttons without setting itself off again.
    connect(startingTypeGroup, &QButtonGroup::idClicked, this, &TQuestionStartingPitch::startingType_clicked);
    connect(countinGroup, &QButtonGroup::idClicked, this, &TQuestionStartingPitch::setCountinEnabled);
    connect(countinFromGroup, &QButtonGroup::idClicked, this, &TQuestionStartingPitch::countinFromClicked);
    connect(ui->metronomePlay, &QCheckBox::clicked, this, &TQuestionStartingPitch::setCountinEnabled);
    connect(ui->metronomeRecording, &QCheckBox::clicked, this, &TQuestionStartingPitch::setCountinEnabled);
    connect(playbackTempoGroup, &QButtonGroup::idClicked, this, &TQuestionStartingPitch::tempoFromClicked);
    updating = false;
}

TQuestionStartingPitch::~TQuestionStartingPitch() = default;

void TQuestionStartingPitch::retranslateLists()
{
    cadenceList = TIntTextList{{Q::StartingCadenceVI, tr("V-I")},
                               {Q::StartingCadenceV7I, tr("V7-I")},
                               {Q::StartingCadenceVi, tr("V-i")},
                               {Q::StartingCadenceV7i, tr("V7-i")}};
    tonalityList = TIntTextList{{1, tr("Major")}, {2, tr("Minor")}};
    TIntTextList tonics;
    tonics.add(-1, tr("Not applicable"));
    tonics.append(noteNameChoiceList());
    // The selection is read before the list is replaced and handed over with the new one, so a
    // change of language keeps it.
    const int tonic = ui->startingTonicNote->currentValue(-1);
    ui->startingTonicNote->setValueList(tonics, tonic, -2);
    const int instrument = ui->startingInstrument->currentValue(0);
    ui->startingInstrument->setValueList(TMidiInstrumentList::instance().values(), instrument);
}

bool TQuestionStartingPitch::isRecordQuestion() const
{
    return question && question->questionType == TDrill::Question::Record;
}

void TQuestionStartingPitch::showQuestion(TAppSession *session, const TContentQuestionPtr &question)
{
    updating = true;
    this->session = session;
    this->question = question;
    editable = question->isEditable();
    ui->startingPitchGroup->setEnabled(editable);
    ui->countinMetronomeGroup->setEnabled(editable);
    ui->playbackTempoGroup->setEnabled(editable);

    // Stays null unless the prompt plays a notation whose extract is found. A null extract hides
    // the tempo group, rules out the playback as a count-in source and turns the playback
    // metronome off.
    playbackExtract.clear();
    if (question->promptPlayType == U::NotationPlay) {
        if (const TQuestionExtractPtr link = question->questionExtract(U::NotationPlay))
            playbackExtract = TContentFileData::instance()->findExtract(link->extractNum);
    }

    ui->playbackTempoGroup->setVisible(playbackExtract != nullptr);
    playbackTempoGroup->setCheckedId(question->playTempoOverride ? TempoCustomId : TempoFromPlaybackId);
    tempoFromClicked();

    const bool record = isRecordQuestion();
    ui->startingAudio->setVisible(!record);
    ui->startingMidi->setVisible(!record);

    // The Audio and MIDI buttons are hidden for a recording question.
    QAbstractButton *starting = startingTypeGroup->button(question->startingType);
    // An id without a button gives null. In that case, and for a hidden button, None is checked,
    // and closing an editable question then stores None as its type.
    if (!starting || (record && (starting == ui->startingAudio || starting == ui->startingMidi)))
        starting = ui->startingNone;
    starting->setChecked(true);
    // Has to run before the combos are set below: it gives the tonality combo the list for this
    // type, and a cadence value can be found only once the cadence list is in place.
    startingType_clicked();

    // A stored value that a list does not hold shows no item and is kept as it is.
    for (const auto &[combo, value] : {std::pair{ui->startingTonality, question->startingTonality},
                                       std::pair{ui->startingTonicNote, question->startingTonic},
                                       std::pair{ui->startingInstrument, question->startingInstrument}}) {
        const int index = combo->indexOfValue(value);
        combo->setCurrentIndex(index);
    }

    const bool video = question->promptPlayType == U::DrillVideo;
    ui->countinMetronomeGroup->setVisible(!video);
    ui->windowCaption->setText(video ? tr("Starting Pitch") : tr("Starting Pitch & Count-in"));

    // Any count above 0 selects the bars button: 2 stored bars check it, 0 checks None.
    countinGroup->setCheckedId(question->countinBars > 0 ? CountinBarsId : CountinNoneId);
    ui->countinBars->setValue(question->countinBars);
    countinFromGroup->setCheckedId(question->countInSource());
    ui->countinTimeSig->setCurrentValue(question->countinTimeSig);
    ui->countinTempo->setTempo(question->countinTimeSig, question->countinTempo);

    ui->metronomePlay->setChecked(question->playMetronome);
    ui->metronomePlay->setText(record ? tr("Play metronome during playback") : tr("Play metronome throughout"));
    const bool recordingMetronome = record && question->recordDrillType != 1;
    ui->metronomeRecording->setVisible(recordingMetronome);
    // Bit 0 of recordOptions holds this choice: 5 & 1 is 1 and checks the box, 4 & 1 is 0 and
    // leaves it clear. Where the box is hidden it is unchecked, so storing clears the bit.
    ui->metronomeRecording->setChecked(recordingMetronome && (question->recordOptions & 1) != 0);

    // Comes last because it reads the count-in and metronome controls set above. When the source
    // is an extract, the extract's time signature and tempo replace the stored ones just shown.
    countinFromClicked();
    updating = false;
}

void TQuestionStartingPitch::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/library_question_starting_pitch.html"), QString());
}

void TQuestionStartingPitch::on_startingExtract_extractSelected()
{
    if (updating)
        return;
    // A new extract affects the time signature and tempo only while the count-in is copied from
    // the starting notation; they are then read afresh from it.
    if (ui->startingNotation->isChecked() && ui->countinFromStarting->isChecked())
        countinFromClicked();
}

void TQuestionStartingPitch::startingType_clicked()
{
    if (!question)
        return;
    const int type = startingTypeGroup->checkedId();
    qCDebug(lcQuestionStartingPitch) << "startingType_clicked" << type << "updating" << updating;
    const auto showExtract = [this](int usage) {
        ui->startingExtract->showQuestion(session, question, usage, 0, nullptr);
        ui->stackedWidget->setCurrentWidget(ui->pageExtract);
    };
    const auto showGenerate = [this](const QString &first, bool firstEnabled, const TIntTextList &list,
                                     const QString &second) {
        ui->lblTonality->setText(first);
        ui->lblTonality->setEnabled(firstEnabled);
        // The present value goes along with the new list, so a change between Note and Chord,
        // which share the tonality list, can keep Major or Minor selected.
        ui->startingTonality->setValueList(list, ui->startingTonality->currentValue(-1), -1);
        ui->startingTonality->setEnabled(firstEnabled);
        ui->lblTonic->setText(second);
        ui->stackedWidget->setCurrentWidget(ui->pageGenerate);
    };
    switch (type) {
    case Q::StartingNotation:
        showExtract(U::NotationStarting);
        break;
    case Q::StartingAudio:
        showExtract(U::AudioStarting);
        break;
    case Q::StartingMidi:
        showExtract(U::MidiStarting);
        break;
    case Q::StartingNote:
        // A single note has no major or minor, so the combo is disabled. storeQuestion still reads
        // its value.
        showGenerate(tr("Chord"), false, tonalityList, tr("Note"));
        break;
    case Q::StartingChord:
        showGenerate(tr("Chord"), true, tonalityList, tr("Tonic"));
        break;
    case Q::StartingCadence:
        showGenerate(tr("Cadence"), true, cadenceList, tr("Tonic"));
        break;
    // Reached for None, which shows the extract page with usage 0.
    default:
        showExtract(0);
        break;
    }
    // The starting type decides both whether a count-in is possible and whether a starting
    // notation can supply its tempo, so the count-in controls are worked out again.
    setCountinEnabled();
}

void TQuestionStartingPitch::setCountinEnabled()
{
    if (!question)
        return;
    const bool record = isRecordQuestion();
    // An audio starting pitch rules out a count-in, and so does a recording question whose
    // recordDrillType is 0. None is then checked, which storeQuestion writes as 0 bars.
    const bool countinPossible = !ui->startingAudio->isChecked() && !(record && question->recordDrillType == 0);
    ui->countinGroup->setEnabled(countinPossible);
    if (!countinPossible)
        ui->countinNone->setChecked(true);

    const bool startingUsable = ui->startingNotation->isChecked() && ui->startingExtract->selectedExtract();
    // Read only now, because the lines above may just have checked None.
    const bool bars = ui->countinEnabled->isChecked();
    const bool recording = ui->metronomeRecording->isChecked();
    // The recording metronome needs a time signature and tempo too, so it opens the sources even
    // without a count-in.
    const bool sources = bars || recording;
    ui->countinCustom->setEnabled(sources);
    ui->countinFromPlayback->setEnabled(sources && playbackExtract);
    ui->countinFromStarting->setEnabled(sources && startingUsable);

    // With neither a playback extract nor a usable starting notation, custom is the only source
    // left and is selected. The playback metronome depends on the playback extract, so it is
    // unchecked as well and stored as off.
    if (!playbackExtract) {
        if (!startingUsable)
            ui->countinCustom->setChecked(true);
        ui->metronomePlay->setEnabled(false);
        ui->metronomePlay->setChecked(false);
    } else {
        ui->metronomePlay->setEnabled(true);
    }

    // The recording metronome opens the time signature and tempo whatever the source is. With bars
    // alone they open only for the custom source: bars copied from the playback leave them
    // disabled.
    const bool custom = (bars && ui->countinCustom->isChecked()) || recording;
    ui->countinTimeSig->setEnabled(custom);
    ui->countinTempo->setEnabled(custom);
    ui->countinTimeSigLabel->setEnabled(custom);
    ui->countinTempoLabel->setEnabled(custom);
}

void TQuestionStartingPitch::countinFromClicked()
{
    // Comes before the source is read, since it may switch the source to custom.
    setCountinEnabled();
    if (!question)
        return;
    QSharedPointer<TContentExtract> source;
    if (ui->countinFromPlayback->isChecked())
        source = playbackExtract;
    else if (ui->countinFromStarting->isChecked() && ui->startingNotation->isChecked())
        source = question->extract(U::NotationStarting);
    // For the custom source, or when the extract is not found, the time signature and tempo on
    // show are left alone.
    if (source) {
        ui->countinTimeSig->setCurrentValue(source->startTimeSig);
        ui->countinTempo->setTempo(source->startTimeSig, source->startTempo);
    }
}

void TQuestionStartingPitch::tempoFromClicked()
{
    if (!playbackExtract)
        return;
    const bool custom = ui->playbackTempoCustom->isChecked();
    // With an override of 90 and an extract tempo of 120, custom shows 90 and the playback choice
    // shows 120; custom without an override starts from 120. The question is written only on
    // closing, so a tempo typed but not yet stored is replaced when the user clicks between the
    // two choices.
    const int tempo = custom && question->playTempoOverride ? *question->playTempoOverride : playbackExtract->startTempo;
    ui->playbackTempo->setTempo(playbackExtract->startTimeSig, tempo);
    ui->playbackTempo->setEnabled(editable && custom);
}

void TQuestionStartingPitch::storeQuestion()
{
    if (!question || !editable)
        return;
    bool changed = false;
    // The |= form runs each assignment even after an earlier field has differed; a
    // short-circuiting || would skip the rest.
    changed |= assignIfDifferent(question->startingType, startingTypeGroup->checkedId());
    // Without a selected item the stored value is returned, so a value the list does not hold
    // survives opening and closing the dialog.
    const auto comboValue = [](const TComboBox *combo, int stored) {
        return combo->currentIndex() >= 0 ? combo->currentValue(stored) : stored;
    };
    changed |= assignIfDifferent(question->startingTonality,
                                 comboValue(ui->startingTonality, question->startingTonality));
    changed |= assignIfDifferent(question->startingTonic, comboValue(ui->startingTonicNote, question->startingTonic));
    changed |= assignIfDifferent(question->startingInstrument,
                                 comboValue(ui->startingInstrument, question->startingInstrument));
    // No count-in is stored as 0 bars whatever number the bars box still shows, which matches the
    // test in showQuestion.
    changed |= assignIfDifferent(question->countinBars, ui->countinEnabled->isChecked() ? ui->countinBars->value() : 0);
    changed |= assignIfDifferent(question->countinCopyFrom, countinFromGroup->checkedId());
    changed |= assignIfDifferent(question->countinTimeSig, ui->countinTimeSig->currentValue(0));
    changed |= assignIfDifferent(question->countinTempo, ui->countinTempo->value());
    changed |= assignIfDifferent(question->playMetronome, ui->metronomePlay->isChecked());
    // Changes bit 0 and keeps the other bits: 4 becomes 5 when the box is checked, and 5 becomes 4
    // when it is not.
    const int recordOptions = ui->metronomeRecording->isChecked() ? question->recordOptions | 1 : question->recordOptions & ~1;
    changed |= assignIfDifferent(question->recordOptions, recordOptions);
    // Without a played notation the tempo input never showed a value: a stored override
    // is kept as it is.
    if (playbackExtract) {
        // Choosing the playback tempo removes the override: a stored 90 becomes an empty optional,
        // not 0.
        const std::optional<int> tempo = ui->playbackTempoCustom->isChecked()
            ? std::optional<int>(ui->playbackTempo->value())
            : std::nullopt;
        changed |= assignIfDifferent(question->playTempoOverride, tempo);
    }
    // Opening and closing without a difference leaves the question unmarked.
    if (changed)
        question->setModified(true);
}

// Each close event stores the controls before the base class handles it; this class has no path
// that discards the edits.
void TQuestionStartingPitch::closeEvent(QCloseEvent *event)
{
    qCDebug(lcQuestionStartingPitch) << "Question Starting Pitch btnOK_clicked";
    storeQuestion();
    TKoldarForm::closeEvent(event);
}

void TQuestionStartingPitch::retranslateUi()
{
    // The caption depends on the question shown, so it is put back after the form's own texts have
    // been reloaded.
    const QString caption = ui->windowCaption->text();
    // The earlier value is restored at the end instead of false, so a call made while the flag is
    // already up does not lower it too soon.
    const bool wasUpdating = updating;
    updating = true;
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(caption);
    // Rebuilds the cadence and tonality lists first, because the cases below hand them to the
    // combo.
    retranslateLists();
    if (question) {
        // This text depends on whether the question is a recording one, so the form's own text
        // cannot stand for both.
        ui->metronomePlay->setText(isRecordQuestion() ? tr("Play metronome during playback")
                                                      : tr("Play metronome throughout"));
        // Taken before the list is replaced, so that the new texts can show the same choice.
        const int tonality = ui->startingTonality->currentValue(-1);
        // Only the generated types use these labels and this list; the other types show the
        // extract page.
        switch (startingTypeGroup->checkedId()) {
        case Q::StartingNote:
            ui->lblTonality->setText(tr("Chord"));
            ui->lblTonic->setText(tr("Note"));
            ui->startingTonality->setValueList(tonalityList, tonality, -1);
            break;
        case Q::StartingChord:
            ui->lblTonality->setText(tr("Chord"));
            ui->startingTonality->setValueList(tonalityList, tonality, -1);
            break;
        case Q::StartingCadence:
            ui->lblTonality->setText(tr("Cadence"));
            ui->startingTonality->setValueList(cadenceList, tonality, -1);
            break;
        default:
            break;
        }
    }
    updating = wasUpdating;
}
