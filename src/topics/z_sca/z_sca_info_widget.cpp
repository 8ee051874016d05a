/*
 * Shows one scale of the library on a staff, with the step between neighbouring notes written
 * below, and plays it on a click. The list is filled from the page's numbers or from the whole
 * library, and each refill ends in update_scale, which also answers a change of row or direction.
 * That method rebuilds the staff from nothing; playing reads the notes back from the staff, so
 * what sounds is the scale on view.
 */
#include "topics/z_sca/z_sca_info_widget.h"

#include "content/theory_reference/scale.h"
#include "core/drill_settings.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "topics/z_sca/z_sca_scale_notes.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_z_sca_info_widget.h"

#include <QtWidgets/QRadioButton>

namespace {

constexpr int BelowStaff = 1;

} // namespace

TZScaInfoWidget::TZScaInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZScaInfoWidget>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->scaleList->setMinimumWidth(qRound(190 * scale));
    ui->notation->setMinimumHeight(qRound(180 * scale));
    ui->notation->justified = TNotationJustifyNS::JustifySingle;
    ui->notation->timeSigDraw = false;
    ui->notation->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);

    mAmerican = TDrillSettings::current().rhythmTerminology == 1;
    ui->keyText->setText(mAmerican ? tr("Key: HS: Half Step.  WS: Step.  A number indicates the number of Half "
                                        "Steps from the previous note.")
                                   : tr("Key: S: Semitone.  T: Tone.  A number indicates the number of Semitones "
                                        "from the previous note."));
    // The terminology must be read before this, as filling the list draws the first scale with its
    // step labels. The signals are connected afterwards, since fillScaleList calls update_scale
    // itself.
    fillScaleList();
    for (QRadioButton *button : {ui->dirAsc, ui->dirDesc, ui->dirAscDesc})
        connect(button, &QRadioButton::clicked, this, &TZScaInfoWidget::update_scale);
    connect(ui->scaleList, &QListWidget::currentRowChanged, this, &TZScaInfoWidget::update_scale);
}

TZScaInfoWidget::~TZScaInfoWidget() = default;

QString TZScaInfoWidget::scaleNumbers() const
{
    QStringList parts;
    for (const int num : mScaleNumbers)
        parts.append(QString::number(num));
    return parts.join(u',');
}

void TZScaInfoWidget::setScaleNumbers(const QString &numbers)
{
    const QSharedPointer<TScaleData> library = TScaleData::instance();
    mScaleNumbers.clear();
    // Spaces around a number are accepted and duplicates kept: if 3 and 5 are known scales, "3,
    // x,5,5" is stored as 3, 5, 5. When no part is usable the list stays empty, and fillScaleList
    // then offers the whole library.
    for (const QString &part : numbers.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int num = part.trimmed().toInt(&ok);
        if (ok && library->findScale(num))
            mScaleNumbers.append(num);
    }
    fillScaleList();
}

QString TZScaInfoWidget::stepLabel(int semitones, bool american)
{
    if (semitones == 1)
        return american ? tr("HS") : tr("S");
    if (semitones == 2)
        return american ? tr("WS") : tr("T");
    return QString::number(semitones);
}

void TZScaInfoWidget::fillScaleList()
{
    const QSharedPointer<TScaleData> library = TScaleData::instance();
    {
        // Row changes during the refill reach update_scale, which returns while the list's updates
        // are off. The guard's block must therefore end before the call at the bottom, which draws
        // the scale.
        TWidgetRefreshGuard guard(ui->scaleList);
        ui->scaleList->clear();
        if (!mScaleNumbers.isEmpty()) {
            for (const int num : std::as_const(mScaleNumbers)) {
                if (const QSharedPointer<TScale> scale = library->findScale(num))
                    ui->scaleList->addValue(scale->displayName(), scale->scaleNum);
            }
        } else {
            for (const QSharedPointer<TScale> &scale : std::as_const(*library))
                ui->scaleList->addValue(scale->displayName(), scale->scaleNum);
        }
        // Row 0 is taken before sorting, so it is the first scale in the order given: for the
        // numbers "7,2" scale 7 is shown even if its name sorts second.
        if (ui->scaleList->count() > 0)
            ui->scaleList->setCurrentRow(0);
    }
    // The item made current stays current, wherever sorting puts it.
    ui->scaleList->sortItems(Qt::AscendingOrder);
    update_scale();
}

void TZScaInfoWidget::update_scale()
{
    if (!ui->scaleList->updatesEnabled())
        return;
    const QSharedPointer<TScale> scale = TScaleData::instance()->findScale(ui->scaleList->currentValue(-1));
    TNotation *notation = ui->notation;
    notation->Clear();
    TNotationPart *part = notation->PartAdd(-1);
    if (scale) {
        ui->description->setPlainText(scale->description.text());
        const int direction = ui->dirDesc->isChecked() ? 1 : ui->dirAscDesc->isChecked() ? 2 : 0;
        TMidiPlayList notes;
        scale->toNotation(notes, direction);
        notes.replaceDurations(ScaleNotes::WholeNoteCode);
        TNotationMeasure *measure = part->MeasureAdd(-1);
        measure->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
        measure->labels[BelowStaff].between = true;
        const TPitchList pitches = notes.pitches();
        // A scale of eight notes gets seven labels. The distance is absolute, so falling from 62
        // to 60 is labelled like rising from 60 to 62, as a step of two.
        for (qsizetype i = 1; i < pitches.size(); ++i) {
            const int distance = qAbs(pitches.at(i).midiNote() - pitches.at(i - 1).midiNote());
            TNotationMeasureLabel *label = measure->LabelAdd(stepLabel(distance, mAmerican), BelowStaff);
            label->align = Qt::AlignHCenter | Qt::AlignTop;
        }
    } else {
        ui->description->setPlainText(tr("Scale not found."));
    }
    notation->Relayout();
}

// No connect call names this slot: setupUi links it by its name, so renaming it or the notation
// widget would break the click.
void TZScaInfoWidget::on_notation_Clicked()
{
    TAudioSystem *audio = TAudioSystem::instance();
    audio->stopAll();
    TNotation *notation = ui->notation;
    if (notation->PartCount() < 1)
        return;
    TMidiPlayList notes;
    notation->Part(0)->PlayNotesGet(notes, 0);
    // Only this local copy is shortened to quarter notes for playing; the staff keeps its whole
    // notes.
    notes.replaceDurations(ScaleNotes::QuarterNoteCode);
    TMidiPlay *player = audio->midiPlay();
    if (!player)
        return;
    player->setNotation(notation);
    player->playList(notes);
}
