#include "topics/z_rhytap/z_rhytap_drill_form.h"

#include "content/drill_metronome.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/drill/drill_tap_input.h"
#include "topics/z_rhytap/z_rhytap_drill.h"
#include "ui_z_rhytap_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcRhyTapForm, "kd.topics.z_rhytap.form")

TZRhyTapDrillForm::TZRhyTapDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , mDrill(qobject_cast<TZRhyTapDrill *>(drill))
    , ui(std::make_unique<Ui::TZRhyTapDrillForm>())
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TZRhyTapDrillForm"));
    setMinimumSize(0, int(std::lround(450 * dpiScaleForWidget(this))));
    if (QPushButton *button = tapButton()) {
        button->setText(tr("Tap"));
        auto *input = new TDrillTapInput(button, Tapping::tkLeft);
        connect(input, &TDrillTapInput::tapped, this, &TZRhyTapDrillForm::noteOn);
    }
    mBeats = new TDrillBeatCounter(this);
    ui->horizontalLayout_2->insertWidget(1, mBeats);
    if (mDrill)
        mDrill->spaceIsAnswerKey = true;
}

TZRhyTapDrillForm::~TZRhyTapDrillForm() = default;

QPushButton *TZRhyTapDrillForm::tapButton() const
{
    return ui->drillButtons->button(TDrillButtonBox::Submit);
}

void TZRhyTapDrillForm::retranslateUi()
{
    ui->btnHelp->setText(tr("Help"));
}

void TZRhyTapDrillForm::showDrill()
{
    if (!mDrill)
        return;
    const QString waves = mTapping.updateTapWaves(*mDrill->tapping);
    if (!waves.isEmpty())
        qCWarning(lcRhyTapForm).noquote() << "setTapWaves" << waves;

    TNotation *view = ui->notation;
    view->Reset();
    view->barRestsDraw = false;
    view->justified = TNotationJustifyNS::JustifyMulti;
    view->defaultClefValue = mDrill->clef;
    view->KeySigSet(mDrill->keySig.keySignature);
    view->defaultMeter = mDrill->timeSig;
    view->defaultBeatGrouping = mDrill->beatGrouping;
    view->defaultBeamGrouping = mDrill->beamGrouping;
    TNotationPart *part = view->PartAdd(-1);
    part->ClefSet(mDrill->clef);
    part->PlayNotesLoadMeter(mDrill->notes, mDrill->timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    part->StaffLinesSet(mDrill->staffLines);
    view->Relayout();

    ui->instructions->setText(QStringLiteral("<b>%1</b> %2").arg(tr("Tap the rhythm."), TDrill::tapHint()));
    setPlayerTempo(mDrill->tempo, mDrill->timeSig, mDrill->beatGrouping);
    if (!storedSizeHint().isValid()) {
        const double scale = dpiScaleForWidget(this);
        const QWidget *top = window();
        const int width = std::max(int(std::lround(700 * scale)), int(std::lround(0.8 * (top ? top->width() : 0))));
        setSizeHint(width, 0);
    }
    retry();
}

void TZRhyTapDrillForm::retry()
{
    qCWarning(lcRhyTapForm) << "showDrill/retry";
    if (!mDrill)
        return;
    Tapping::Recorder::reset(mTapping, *mDrill->tapping);
    // The metronome's first bar is the count-in, counted on screen as such; tapping starts
    // with the bar after it.
    mTapping.ticksCountIn = mDrill->tapping->options.ticksPerBar;
    mBeats->setCountInTicks(mTapping.ticksCountIn);
    if (QPushButton *button = tapButton())
        button->setFocus();
    TDrillFormMidiHub::listenForTaps(tapSettingEnabled(), parentWidget());
    TAudioSystem *audio = TAudioSystem::instance();
    audio->midiPlay()->metroStart(metronomeOptionsOf(mDrill->options), mDrill->beatGrouping);
}

void TZRhyTapDrillForm::noteOn()
{
    if (mDrill)
        Tapping::Recorder::recordTap(mTapping, *mDrill->tapping, Tapping::tkLeft);
}

void TZRhyTapDrillForm::metronomeSlot()
{
    if (!mDrill || !active)
        return;
    if (Tapping::Recorder::hasEnded(mTapping, *mDrill->tapping)) {
        TAudioSystem::instance()->midiPlay()->metroStop();
        TDrillForm::submit_clicked();
    }
}

void TZRhyTapDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectTapping(this);
}

void TZRhyTapDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectTapping(this);
}

// The taps are in the drill's tapping question already; the Tap button only taps.
void TZRhyTapDrillForm::playQuestion() {}
void TZRhyTapDrillForm::scrapeDrill() {}
void TZRhyTapDrillForm::submit_clicked() {}
void TZRhyTapDrillForm::playAnswer_clicked() {}
void TZRhyTapDrillForm::clearAnswer_clicked() {}
void TZRhyTapDrillForm::checkAnswer_clicked() {}
