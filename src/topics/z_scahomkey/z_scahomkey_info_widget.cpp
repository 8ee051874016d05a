/*
 * Lets the user pick a mode from a list and shows where it comes from, in words and in notation.
 * The constructor fills the list with scale numbers as values, and the slot uses the current
 * number to find the home-key record again. On each change the slot clears the notation and
 * rebuilds it, with the mode's scale as the first part and the source scale as the second.
 */
#include "topics/z_scahomkey/z_scahomkey_info_widget.h"

#include "content/theory_reference/scale.h"
#include "content/theory_reference/scale_home_key.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_z_scahomkey_info_widget.h"

namespace {

constexpr int WholeNoteCode = 1;
constexpr int UpDirection = 0;

// Appends a part of the scale's notes in whole notes, named, with the note at the index
// highlighted (nothing when the index is outside the notes).
void appendScalePart(TNotation *notation, const TScale &scale, const QString &name, int highlighted)
{
    TMidiPlayList notes;
    scale.toNotation(notes, UpDirection);
    notes.setDuration(WholeNoteCode);
    // Read before the part is added, so the count is the index the new part will have: 0 for the
    // first part after a clear and 1 for the second.
    const int partIndex = notation->PartCount();
    TNotationPart *part = notation->PartAdd(-1);
    part->partName = name;
    part->partNameFont = TNotationFontRoleNS::FontPartLabel;
    // Uses the part's first measure if it already has one, so the notes do not land behind an
    // empty measure.
    TNotationMeasure *measure = part->MeasureCount() > 0 ? part->MeasureAt(0) : part->MeasureAdd(-1);
    measure->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
    notation->HighlightToggleAt(partIndex, 0, 0, highlighted);
}

} // namespace

TZScaHomKeyInfoWidget::TZScaHomKeyInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZScaHomKeyInfoWidget>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    ui->scaleList->setMinimumSize(qRound(200 * scale), 0);
    ui->notation->setMinimumSize(0, qRound(180 * scale));
    TNotation *notation = ui->notation;
    notation->justified = TNotationJustifyNS::JustifySingle;
    notation->timeSigDraw = false;
    notation->PartAdd(-1);
    notation->PartAdd(-1);
    {
        // The guard lasts to the end of this block. The slot returns at once while the list's
        // updates are off, so filling the list and selecting the first row do not redraw the
        // notation each time.
        TWidgetRefreshGuard guard(ui->scaleList);
        ui->scaleList->clear();
        for (const auto &homeKey : *TScaleHomeKeyData::instance()) {
            // Records without a scale are left out, as they have neither a name to show nor a
            // number to find them by.
            if (homeKey->scale)
                ui->scaleList->addValue(homeKey->scale->displayName(), homeKey->scale->scaleNum);
        }
        ui->scaleList->selectRow(0);
    }
    // Called by hand once the guard is gone, to show the first row; inside the block the call
    // would return without doing anything.
    on_scaleList_currentRowChanged();
}

TZScaHomKeyInfoWidget::~TZScaHomKeyInfoWidget() = default;

void TZScaHomKeyInfoWidget::on_scaleList_currentRowChanged()
{
    if (!ui->scaleList->updatesEnabled())
        return;
    const QSharedPointer<TScaleHomeKey> homeKey =
        TScaleHomeKeyData::instance()->findByScale(ui->scaleList->currentValue(0));
    TNotation *notation = ui->notation;
    notation->Clear();
    notation->partNamesDraw = true;
    // Covers both a number without a record and a record whose source scale is not loaded. The
    // notation then stays empty.
    if (homeKey && homeKey->sourceScale) {
        ui->sourceDegree->setText(QString::number(homeKey->degree));
        ui->sourceScale->setText(homeKey->sourceScale->displayName());
        appendScalePart(notation, *homeKey->scale, tr("Scale"), 0);
        // The degree counts from 1 and the highlighted note from 0: a mode on degree 2 highlights
        // the note at index 1 of its source.
        appendScalePart(notation, *homeKey->sourceScale, tr("Source"), homeKey->degree - 1);
    } else {
        ui->sourceDegree->clear();
        ui->sourceScale->setText(tr("Scale not found."));
    }
    // Runs after both branches, so that an emptied notation is laid out again as well.
    notation->Relayout();
}
