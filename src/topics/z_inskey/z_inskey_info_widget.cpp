/*
 * Lets the reader choose an instrument and one of its keys, and draws two scores for that pair.
 * Changes run one way: the instrument numbers fill the instrument list, the chosen instrument
 * fills the key list, and the chosen key decides what draw() puts in the scores. Rebuilding a list
 * selects its first row again, and the key list's signals are blocked meanwhile so that a
 * half-built list is not drawn. draw() clears both scores first, so it can be repeated after any
 * change.
 */
#include "topics/z_inskey/z_inskey_info_widget.h"

#include "content/music/clef_type.h"
#include "content/music/direction.h"
#include "content/music/interval_name.h"
#include "content/music/pitch_list.h"
#include "content/reference/instrument_data.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "topics/knowledge/instrument_numbers.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_inskey_info_widget.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

constexpr int WholeNoteCode = 1;

// Adds a staff of the notes in that clef and the score's key signature, in one measure.
void addStaff(TNotation *notation, const TMidiPlayList &notes, int clef)
{
    TNotationPart *part = notation->PartAdd(-1);
    part->ClefSet(clef);
    // The part copies the score's key signature, so the score's has to be set before this function
    // is called.
    part->KeySigSet(notation->KeySigGet());
    // A part that already has a measure keeps it, so the staff stays one measure long.
    TNotationMeasure *measure = part->MeasureCount() > 0 ? part->MeasureAt(0) : part->MeasureAdd(-1);
    measure->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
}

TMidiPlayList singleNote(const TPitch &pitch)
{
    TMidiPlayList notes;
    TPitchList pitches;
    pitches.append(pitch);
    notes.setPitches(pitches, WholeNoteCode);
    return notes;
}

// Middle C and above on the treble staff, below it on the bass staff.
int clefFor(const TPitch &pitch)
{
    return pitch.midiNote() < 60 ? TClefTypeNS::ctBass : TClefTypeNS::ctTreble;
}

} // namespace

TZInsKeyInfoWidget::TZInsKeyInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZInsKeyInfoWidget>())
{
    // setupUi() also connects the two currentItemChanged slots by their names, so renaming a slot
    // or its list alone would break the connection.
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    ui->instrumentList->setMinimumWidth(int(std::lround(150 * scale)));
    ui->keyList->setMinimumHeight(int(std::lround(60 * scale)));
    for (TNotation *notation : {ui->notationSoundsGeneral, ui->notationWrittenPro}) {
        notation->setMinimumHeight(int(std::lround(200 * scale)));
        notation->justified = TNotationJustifyNS::JustifySingleMiddle;
        notation->timeSigDraw = false;
    }
    fillInstruments();
}

TZInsKeyInfoWidget::~TZInsKeyInfoWidget() = default;

TListWidget *TZInsKeyInfoWidget::instrumentList() const
{
    return ui->instrumentList;
}

TListWidget *TZInsKeyInfoWidget::keyList() const
{
    return ui->keyList;
}

TNotation *TZInsKeyInfoWidget::soundsGeneralView() const
{
    return ui->notationSoundsGeneral;
}

TNotation *TZInsKeyInfoWidget::writtenProView() const
{
    return ui->notationWrittenPro;
}

QString TZInsKeyInfoWidget::insNumbers() const
{
    return instrumentNumbersText(mNumbers);
}

// The rebuild puts the selection back on the first instrument and its first key.
void TZInsKeyInfoWidget::setInsNumbers(const QString &numbers)
{
    mNumbers = catalogueInstrumentNumbers(numbers);
    fillInstruments();
}

void TZInsKeyInfoWidget::setShowRange(bool on)
{
    mShowRange = on;
    ui->lblSoundsGeneral->setText(on ? tr("General") : tr("Sounds"));
    ui->lblWrittenPro->setText(on ? tr("Professional") : tr("Written"));
    draw();
}

void TZInsKeyInfoWidget::fillInstruments()
{
    {
        const QSignalBlocker keyBlocker(ui->keyList);
        ui->keyList->clear();
        fillInstrumentList(*ui->instrumentList, mNumbers, &TInstrumentList::withKeyRanges);
    }
    ui->instrumentList->selectRow(0);
    // Called by hand because no selection signal comes when the current item stays the same, as
    // with an empty list. A second run after a signal only repeats the work, since the slot
    // rebuilds the key list from nothing.
    on_instrumentList_currentItemChanged(ui->instrumentList->currentItem(), nullptr);
}

void TZInsKeyInfoWidget::on_instrumentList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    {
        const QSignalBlocker blocker(ui->keyList);
        ui->keyList->clear();
        const auto instrument =
            current ? TInstrumentData::instance().instruments.findByNum(ui->instrumentList->itemValue(current)) : nullptr;
        if (instrument) {
            const auto common = instrument->commonKeyRange();
            // Rows follow the order of keyRanges because draw() uses the current row as an index
            // into it. With no common range, common is null and no row gets the suffix.
            for (int row = 0; row < int(instrument->keyRanges.size()); ++row) {
                const auto &range = instrument->keyRanges.at(row);
                ui->keyList->addValue(range->key.name() + (range == common ? tr(" (Common)") : QString()), row);
            }
        }
        ui->keyList->selectRow(0);
    }
    // The key list's signals were blocked above, so the drawing has to be asked for here.
    draw();
}

void TZInsKeyInfoWidget::on_keyList_currentItemChanged(QListWidgetItem *, QListWidgetItem *)
{
    draw();
}

void TZInsKeyInfoWidget::draw()
{
    TNotation *general = ui->notationSoundsGeneral;
    TNotation *professional = ui->notationWrittenPro;
    general->Clear();
    professional->Clear();
    const QListWidgetItem *item = ui->instrumentList->currentItem();
    const auto instrument =
        item ? TInstrumentData::instance().instruments.findByNum(ui->instrumentList->itemValue(item)) : nullptr;
    const int row = ui->keyList->currentRow();
    // Null when nothing is selected, the instrument is not found or the row is out of range; both
    // scores then stay empty.
    const QSharedPointer<TInstrumentKeyRange> range =
        instrument && row >= 0 && row < instrument->keyRanges.size() ? instrument->keyRanges.at(row) : nullptr;
    if (range && mShowRange) {
        const TPitch regularStart = range->rangePitch(false, true);
        const TPitch regularFinish = range->rangePitch(false, false);
        general->KeySigSet(TKeySignature());
        addStaff(general, singleNote(regularFinish), clefFor(regularFinish));
        addStaff(general, singleNote(regularStart), clefFor(regularStart));
        // The professional notes keep the regular range's clefs.
        professional->KeySigSet(TKeySignature());
        // A regular start at 60 gives a treble staff, and a professional start at 57 is still
        // drawn in treble, so the two scores match staff by staff.
        addStaff(professional, singleNote(range->rangePitch(true, false)), clefFor(regularFinish));
        addStaff(professional, singleNote(range->rangePitch(true, true)), clefFor(regularStart));
    } else if (range) {
        TMidiPlayList notes;
        notes.setNoteString(range->lessonSoundsNote, true);
        notes.replaceDurations(WholeNoteCode);
        const int clef = range->defaultClef();
        general->KeySigSet(TKeySignature());
        // The sounding staff has to be added before the notes are transposed in place below.
        addStaff(general, notes, clef);
        professional->KeySigSet(range->transposeKey(TKey()).keySignature);
        // With a major second as the interval, a sounding 60 becomes 62 before the octave shift.
        // The written staff keeps the clef of the sounding one.
        notes.transposeByInterval(TIntervalName(range->transposeInterval), TDirectionNS::dirUp);
        notes.shiftOctaves(range->octave);
        addStaff(professional, notes, clef);
    }
    general->Relayout();
    professional->Relayout();
}
