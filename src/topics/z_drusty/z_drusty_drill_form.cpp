/*
 * Runs one attempt at a drum style question, from the first press to the automatic submission.
 * Presses on the button, caught by an event filter, and MIDI notes both end in noteOn, which
 * starts the groove once and records taps after that. The end of playback starts mStopTimer, and
 * its timeout submits the answer. mStarted separates the two roles of a press, and retry puts it
 * back for a new attempt.
 */
#include "topics/z_drusty/z_drusty_drill_form.h"

#include "content/music/time_sig_data.h"
#include "notation/model/notation_enums.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/z_drusty/z_drusty_drill.h"
#include "ui_z_drusty_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcDruStyForm, "kd.topics.z_drusty.form")

namespace {

// Late taps still count during this wait, because mStarted stays set until retry.
constexpr int StopDelayMsecs = 1000;

} // namespace

TZDruStyDrillForm::TZDruStyDrillForm(TZDruStyDrill *drill, QWidget *parent)
    : TTappingDrillForm(drill, drill, parent, lcDruStyForm())
    , mDrill(drill)
    , ui(std::make_unique<Ui::TZDruStyDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(int(std::lround(550 * scale)), int(std::lround(300 * scale)));
    mStopTimer.setSingleShot(true);
    mStopTimer.setInterval(StopDelayMsecs);
    connect(&mStopTimer, &QTimer::timeout, this, &TZDruStyDrillForm::delayedStop);
    mBeats = new TDrillBeatCounter(this);
    ui->instructionsLayout->insertWidget(1, mBeats);
    if (QPushButton *submit = submitButton()) {
        submit->setText(tr("Play"));
        // The filter sees the press itself; a clicked signal would come only on release and make
        // each tap late.
        submit->installEventFilter(this);
    }
    if (QPushButton *replay = replayButton())
        replay->setText(tr("&Preview the Question"));
    // Space is the tapping key here, so the drill is told to treat it as an answer.
    if (mDrill)
        mDrill->spaceIsAnswerKey = true;
    retranslateUi();
}

TZDruStyDrillForm::~TZDruStyDrillForm() = default;

QPushButton *TZDruStyDrillForm::submitButton() const
{
    return ui->drillButtons->button(TDrillButtonBox::Submit);
}

QPushButton *TZDruStyDrillForm::replayButton() const
{
    return ui->drillButtons->button(TDrillButtonBox::Replay);
}

void TZDruStyDrillForm::retranslateUi()
{
    ui->tappingInstructions1->setText(tr("extra tapping instructions 1 placeholder"));
    ui->tappingInstructions2->setText(tr("extra tapping instructions 2 placeholder"));
    ui->btnHelp->setText(tr("Help"));
}

// Loads the question into the window and ends in retry, so a new question and a repeated one start
// from the same state.
void TZDruStyDrillForm::showDrill()
{
    if (!mDrill)
        return;
    updateTapWaves();

    TNotation *view = ui->notation;
    view->Reset();
    mDrill->staff(TNotationJustifyNS::JustifyMulti).load(*view, mDrill->partNotes);
    view->Relayout();
    qCDebug(lcDruStyForm) << "showDrill";
    qCDebug(lcDruStyForm) << "questionTimeSig =" << TTimeSigData::timeSigName(mDrill->timeSig);
    qCDebug(lcDruStyForm) << "questionTempo =" << mDrill->tempo;

    ui->instructions->setText(mDrill->instructions);
    ui->tappingInstructions1->setText(TDrill::tapHint());
    ui->tappingInstructions2->setText(tr("Tap once to start and a count-in will play for one measure."));
    setPlayerTempoFromSMF(mDrill->questionSMF, QString());
    mBeats->setCountInTicks(mDrill->questionSMF.countInTicks());
    setDefaultWidth(0.7);
    retry();
}

void TZDruStyDrillForm::retry()
{
    qCWarning(lcDruStyForm) << "showDrill/retry";
    if (!mDrill)
        return;
    // A submission still pending from the last attempt must not fire into the new one.
    mStopTimer.stop();
    Tapping::Recorder::reset(mTapping, *mDrill->tapping);
    mStarted = false;
    if (QPushButton *replay = replayButton())
        replay->setEnabled(true);
    if (QPushButton *submit = submitButton()) {
        submit->setText(tr("Play"));
        // Key presses reach the event filter only while the button has the focus.
        submit->setFocus();
    }
    if (TMidiHub *hub = TAudioSystem::instance()->midiHub())
        hub->setMidiInListening(false);
    TDrillFormMidiHub::listenForTaps(tapSettingEnabled(), parentWidget());
}

void TZDruStyDrillForm::playQuestion()
{
    if (mDrill)
        playSMF(mDrill->questionSMF, true, true);
}

// The first call starts playback and is not recorded as a tap; each later one is. Without a drill
// it does nothing.
void TZDruStyDrillForm::noteOn()
{
    if (!mDrill)
        return;
    if (mStarted) {
        Tapping::Recorder::recordTap(mTapping, *mDrill->tapping, Tapping::tkLeft);
        return;
    }
    // Set before playback begins, so that the next press is taken as a tap and does not start the
    // groove again.
    mStarted = true;
    if (QPushButton *submit = submitButton())
        submit->setText(tr("Tap"));
    if (QPushButton *replay = replayButton())
        replay->setEnabled(false);
    TAudioSystem *audio = TAudioSystem::instance();
    // An aborted playback leaves this connection in place. The unique flag keeps a second start
    // from adding another, which would run midiPlayStopped twice for one ending.
    connect(audio->midiPlay(), &TMidiPlay::MidiPlayStopped, this, &TZDruStyDrillForm::midiPlayStopped,
            Qt::UniqueConnection);
    qCWarning(lcDruStyForm) << "startTempo =" << audio->midiPlay()->tempo();
    if (TMidiHub *hub = audio->midiHub())
        hub->setMidiInListening(true);
    qCDebug(lcDruStyForm).noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) << "Started";
    playQuestion();
}

void TZDruStyDrillForm::midiPlayStopped(bool aborted)
{
    // A playback that was cut short is not an answer, so no submission is scheduled.
    if (aborted)
        return;
    // Once a run has ended normally, the end of a later playback such as a preview must not
    // schedule another submission.
    disconnect(TAudioSystem::instance()->midiPlay(), &TMidiPlay::MidiPlayStopped, this,
               &TZDruStyDrillForm::midiPlayStopped);
    mStopTimer.start();
}

void TZDruStyDrillForm::delayedStop()
{
    mStopTimer.stop();
    // The base version is named explicitly because this class overrides submit_clicked with an
    // empty body.
    TDrillForm::submit_clicked();
}

bool TZDruStyDrillForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == submitButton()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt delivers the second of two quick presses as a double click instead of a press;
        // without this case, fast taps would be lost.
        case QEvent::MouseButtonDblClick:
            noteOn();
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Holding the bar down starts or taps once.
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
                noteOn();
            break;
        }
        default:
            break;
        }
    }
    // The event is passed on after the tap, so the button still reacts to it in the usual way.
    return TDrillForm::eventFilter(watched, event);
}

void TZDruStyDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::keepTimeWithoutSound(true);
    if (TMidiHub *hub = TAudioSystem::instance()->midiHub()) {
        // A lambda connection cannot be made unique by flag, so the old one is removed first; two
        // would turn each MIDI note into two taps.
        disconnect(hub, &TMidiHub::noteOn, this, nullptr);
        connect(hub, &TMidiHub::noteOn, this, [this] { noteOn(); });
    }
}

void TZDruStyDrillForm::disconnectMidiHub()
{
    if (TMidiHub *hub = TAudioSystem::instance()->midiHub())
        disconnect(hub, &TMidiHub::noteOn, this, nullptr);
    TDrillFormMidiHub::keepTimeWithoutSound(false);
}

void TZDruStyDrillForm::replay_clicked()
{
    TDrillForm::replay_clicked();
    // The click on the replay button took the focus; giving it back lets Space start the groove.
    if (QPushButton *submit = submitButton())
        submit->setFocus();
}

// The Play and Tap button only starts the groove and taps.
void TZDruStyDrillForm::submit_clicked() {}
