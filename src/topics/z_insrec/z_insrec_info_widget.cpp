/*
 * Lists instruments, shows the picture of the selected one and plays one of its recordings. The
 * constructor and setInsNumbers both go through fillList, which stores the instrument's number as
 * the value of each row. showPicture and on_btnPlay_clicked look that number up in the catalogue
 * again, so no instrument is kept between calls. An empty mNumbers stands for all instruments with
 * sounds.
 */
#include "topics/z_insrec/z_insrec_info_widget.h"

#include "content/reference/instrument_data.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/knowledge/instrument_numbers.h"
#include "topics/z_insrec/z_insrec_pictures.h"
#include "ui_z_insrec_info_widget.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/list_widget.h"

#include <QtCore/QStringList>

#include <cmath>

TZInsRecInfoWidget::TZInsRecInfoWidget(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TZInsRecInfoWidget>())
{
    ui->setupUi(this);
    ui->instrumentList->setMinimumSize(int(std::lround(190 * dpiScaleForDevice(this))), 0);
    // A click on the picture shares the play button's slot. The slot for a changed list row has no
    // connect here: setupUi joins it by its name, so it must keep matching the object name
    // instrumentList.
    connect(ui->image, &TLabelWidget::clicked, this, &TZInsRecInfoWidget::on_btnPlay_clicked);
    fillList();
}

TZInsRecInfoWidget::~TZInsRecInfoWidget() = default;

TListWidget *TZInsRecInfoWidget::instrumentList() const
{
    return ui->instrumentList;
}

TLabelWidget *TZInsRecInfoWidget::image() const
{
    return ui->image;
}

QString TZInsRecInfoWidget::insNumbers() const
{
    return instrumentNumbersText(mNumbers);
}

void TZInsRecInfoWidget::setInsNumbers(const QString &numbers)
{
    // The list is refilled at once, so the selection goes back to the first row.
    mNumbers = catalogueInstrumentNumbers(numbers);
    fillList();
}

void TZInsRecInfoWidget::fillList()
{
    {
        // The inner block ends the guard's life before a row is selected below.
        TWidgetRefreshGuard guard(ui->instrumentList);
        ui->instrumentList->clear();
        const TInstrumentList &all = TInstrumentData::instance().instruments;
        if (!mNumbers.isEmpty()) {
            for (const int number : std::as_const(mNumbers)) {
                // A number unknown to the catalogue is skipped and the rest keep their order: 5,
                // 99, 2 without a 99 gives the rows 5 and 2.
                if (const auto instrument = all.findByNum(number))
                    ui->instrumentList->addValue(instrument->name.text(), instrument->number);
            }
        } else {
            TInstrumentList withSounds;
            all.withSounds(withSounds);
            for (const auto &instrument : std::as_const(withSounds))
                ui->instrumentList->addValue(instrument->name.text(), instrument->number);
        }
    }
    ui->instrumentList->selectRow(0);
    // Called directly so that the picture also fits the new list when selecting the row brings no
    // change signal.
    showPicture();
}

void TZInsRecInfoWidget::on_instrumentList_currentItemChanged(QListWidgetItem *, QListWidgetItem *)
{
    showPicture();
}

void TZInsRecInfoWidget::showPicture()
{
    const auto instrument = TInstrumentData::instance().instruments.findByNum(ui->instrumentList->currentValue());
    // When the current value names no instrument, the picture shown before stays.
    if (!instrument)
        return;
    if (!instrument->imageName.isEmpty())
        ui->image->setImageName(TZInsRecPictures::folder() + instrument->imageName);
    else
        ui->image->setText(tr("No image available"));
}

void TZInsRecInfoWidget::on_btnPlay_clicked()
{
    TAudioSystem *audio = TAudioSystem::instance();
    // MIDI playback is stopped before the lookup, so it ends even when no instrument is selected.
    audio->midiPlay()->playStop();
    const auto instrument = TInstrumentData::instance().instruments.findByNum(ui->instrumentList->currentValue());
    if (!instrument)
        return;
    const int number = instrument->randomSoundNumber();
    // mSound is a member and is loaded again at each click, with a newly drawn recording. If
    // loading fails, nothing is played and no message appears.
    if (instrument->soundData(number, mSound))
        audio->playBlob(mSound, nullptr, false, 1.0f);
}
