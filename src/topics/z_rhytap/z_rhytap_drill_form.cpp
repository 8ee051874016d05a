#include "topics/z_rhytap/z_rhytap_drill_form.h"

#include "content/drill_metronome.h"
#include "notation/model/notation_enums.h"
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
    : TTappingDrillForm(drill, qobject_cast<TZRhyTapDrill *>(drill), parent, lcRhyTapForm())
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
    updateTapWaves();

    TNotation *view = ui->notation;
    view->Reset();
    mDrill->staff(TNotationJustifyNS::JustifyMulti).load(*view, mDrill->notes);
    view->Relayout();

    ui->instructions->setText(QStringLiteral("<b>%1</b> %2").arg(tr("Tap the rhythm."), TDrill::tapHint()));
    setPlayerTempo(mDrill->tempo, mDrill->timeSig, mDrill->beatGrouping);
    setDefaultWidth(0.8);
    retry();
}

void TZRhyTapDrillForm::retry()
{
    if (!resetRecorder())
        return;
    // The metronome's first bar is the count-in, counted on screen as such; tapping starts
    // with the bar after it.
    mTapping.ticksCountIn = mDrill->tapping->options.ticksPerBar;
    mBeats->setCountInTicks(mTapping.ticksCountIn);
    if (QPushButton *button = tapButton())
        button->setFocus();
    startTapping(metronomeOptionsOf(mDrill->options), mDrill->beatGrouping, false);
}

void TZRhyTapDrillForm::noteOn()
{
    tap(Tapping::tkLeft);
}

// Every MIDI key goes to this form's own noteOn: one hand taps here.
void TZRhyTapDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectTapping(this);
}

void TZRhyTapDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectTapping(this);
}

// The Tap button only taps.
void TZRhyTapDrillForm::submit_clicked() {}
