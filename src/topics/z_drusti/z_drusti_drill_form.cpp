#include "topics/z_drusti/z_drusti_drill_form.h"

#include "content/music/pitch.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "ui_z_drusti_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

#include <cmath>

Q_LOGGING_CATEGORY(lcDruStiForm, "kd.topics.z_drusti.form")

namespace {

constexpr int MiddleC = 60;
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
    ui->notation->installEventFilter(this);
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
    TAudioSystem *audio = TAudioSystem::instance();
    if (tapSettingEnabled()) {
        audio->openMidiInput(parentWidget());
        if (TMidiHub *hub = audio->midiHub()) {
            hub->setMidiThru(false);
            hub->setMidiInListening(true);
        }
    }
    audio->midiPlay()->metroStart(mDrill->metronomeOptions(), mDrill->beatGrouping);
}

void TZDruStiDrillForm::tap(Tapping::TapKey key)
{
    if (mDrill)
        Tapping::Recorder::recordTap(mTapping, *mDrill->tapping, key);
}

void TZDruStiDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    tap(TPitch(noteName, octave).midiNote() >= MiddleC ? Tapping::tkRight : Tapping::tkLeft);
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

bool TZDruStiDrillForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->notation) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                tap(Tapping::tkLeft);
            else if (mouse->button() == Qt::RightButton)
                tap(Tapping::tkRight);
            break;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Holding a key down is one tap.
            if (!key->isAutoRepeat()) {
                if (key->key() == Qt::Key_F)
                    tap(Tapping::tkLeft);
                else if (key->key() == Qt::Key_J)
                    tap(Tapping::tkRight);
            }
            break;
        }
        default:
            break;
        }
    }
    return TDrillForm::eventFilter(watched, event);
}

void TZDruStiDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectTapping(this);
}

void TZDruStiDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectTapping(this);
}
