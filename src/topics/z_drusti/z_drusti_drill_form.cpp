#include "topics/z_drusti/z_drusti_drill_form.h"

#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/drill/drill_tap_input.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "ui_z_drusti_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcDruStiForm, "kd.topics.z_drusti.form")

namespace {

constexpr int SmallBarCount = 3;

} // namespace

TZDruStiDrillForm::TZDruStiDrillForm(TZDruStiDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , mDrill(drill)
    , ui(std::make_unique<Ui::TZDruStiDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(int(std::lround(600 * scale)), int(std::lround(300 * scale)));
    auto *input = new TDrillTapInput(ui->notation, Tapping::tkLeft);
    input->setTwoHands(true);
    connect(input, &TDrillTapInput::tapped, this, &TZDruStiDrillForm::tap);
    mBeats = new TDrillBeatCounter(this);
    ui->instructionsLayout->insertWidget(1, mBeats);
    retranslateUi();
}

TZDruStiDrillForm::~TZDruStiDrillForm() = default;

void TZDruStiDrillForm::retranslateUi()
{
    ui->tappingInstructions1->setText(tr("extra tapping instructions 1 placeholder"));
    ui->tappingInstructions2->setText(tr("extra tapping instructions 2 placeholder"));
    ui->btnHelp->setText(tr("Help"));
}

void TZDruStiDrillForm::showDrill()
{
    if (!mDrill)
        return;
    const QString waves = mTapping.updateTapWaves(*mDrill->tapping);
    if (!waves.isEmpty())
        qCWarning(lcDruStiForm).noquote() << "setTapWaves" << waves;

    TNotation *view = ui->notation;
    view->Reset();
    view->barRestsDraw = false;
    view->defaultClefValue = mDrill->clef;
    view->KeySigSet(mDrill->keySignature);
    view->minimumBelowDefault = 0;
    view->defaultMeter = mDrill->timeSig;
    view->defaultBeatGrouping = mDrill->beatGrouping;
    view->defaultBeamGrouping = mDrill->beamGrouping;
    view->timeSigDraw = mDrill->drawsTimeSig();
    TNotationPart *part = view->PartAdd(-1);
    part->ClefSet(mDrill->clef);
    part->StaffLinesSet(mDrill->staffLines);
    part->PlayNotesLoadMeter(mDrill->oneNotes, mDrill->timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    mDrill->finishScore(*view, TNotationJustifyNS::JustifySingleMiddle, TNotationJustifyNS::JustifyMulti);

    ui->instructions->setText(mDrill->instructions);
    ui->tappingInstructions1->setText(TDrill::tapHintKeyboard());
    ui->tappingInstructions2->setText(TDrill::tapHintTwoHands());

    const int bars = std::max(1, view->BarCount());
    adjustSizeForQuestionType(bars, bars < SmallBarCount, int(std::lround(300 * dpiScaleForWidget(this))));
    setPlayerTempo(mDrill->tempo, mDrill->timeSig, mDrill->beatGrouping);
    retry();
}

void TZDruStiDrillForm::retry()
{
    qCWarning(lcDruStiForm) << "showDrill/retry";
    if (!mDrill)
        return;
    Tapping::Recorder::reset(mTapping, *mDrill->tapping);
    ui->notation->setFocus();
    TDrillFormMidiHub::listenForTaps(tapSettingEnabled(), parentWidget());
    TAudioSystem *audio = TAudioSystem::instance();
    audio->midiPlay()->metroStart(mDrill->metronomeOptions(), mDrill->beatGrouping);
}

void TZDruStiDrillForm::tap(Tapping::TapKey key)
{
    if (mDrill)
        Tapping::Recorder::recordTap(mTapping, *mDrill->tapping, key);
}

void TZDruStiDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    tap(TDrillTapInput::handOfNote(noteName, octave));
}

void TZDruStiDrillForm::metronomeSlot()
{
    if (!mDrill || !active)
        return;
    if (Tapping::Recorder::hasEnded(mTapping, *mDrill->tapping)) {
        TAudioSystem::instance()->midiPlay()->metroStop();
        TDrillForm::submit_clicked();
    }
}

void TZDruStiDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectTapping(this);
}

void TZDruStiDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectTapping(this);
}
