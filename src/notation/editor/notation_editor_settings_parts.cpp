/*
 * Keeps the part list, the part panel and the score's parts in step. Selecting a row first saves
 * the panel into the part at currentPart, then loads the new one; adding, copying and moving also
 * save before they change the score, while deleting drops the panel's values. The updating flag
 * mutes handlers while code changes the controls, and a currentPart of -1 turns a save into a
 * no-op, which matters once row numbers have shifted.
 */
#include "notation/editor/notation_editor_settings.h"

#include "content/reference/instrument_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "core/drill_settings.h"
#include "core/text/thread_collator.h"
#include "notation/model/notation_logging.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/controls/button_group.h"

#include "ui_notation_editor_settings.h"

#include <QtCore/QSignalBlocker>

#include <algorithm>

namespace {

constexpr int PartsLimit = 64;
constexpr int PartPercussionClef = 5;
constexpr int PartDrumChannel = 10;
constexpr int SnareDrum = 38;
constexpr int PercussionInstrument = 59;
constexpr int PianoProgram = 1;
constexpr int UnpitchedKind = 1;
constexpr int PitchedKind = 2;

// Refills the box keeping its value when the new list has it, else on its first entry,
// without change signals.
void partBoxRefill(TComboBox *box, const TIntTextList &list)
{
    const QSignalBlocker blocker(box);
    const int value = box->currentValue(-1);
    box->setValueList(list);
    box->setCurrentIndex(box->indexOfValueOrFirst(value));
}

// Lets change signals through, unlike partBoxRefill, so a caller must set updating or block the
// box itself where the instrument handler should not run.
void partBoxSelect(TComboBox *box, int value)
{
    box->setCurrentIndex(box->indexOfValue(value));
}

// The General MIDI drum sounds in number order.
TIntTextList drumSounds()
{
    QList<QSharedPointer<TMidiDrum>> drums(TMidiDrumList::instance().cbegin(), TMidiDrumList::instance().cend());
    std::stable_sort(drums.begin(), drums.end(), [](const auto &a, const auto &b) { return a->number < b->number; });
    TIntTextList list;
    for (const auto &drum : std::as_const(drums))
        list.add(drum->number, drum->name.text());
    return list;
}

// The list in the order of its texts; entries with one text keep their catalogue order.
TIntTextList byText(TIntTextList list)
{
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&collator](const TIntText &a, const TIntText &b) {
        return collator.compare(a.text, b.text) < 0;
    });
    return list;
}

// Shows a line break as the two characters \n, so that a two-line name fits a one-line edit;
// partSave turns them back.
QString nameForEditing(QString name)
{
    return name.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

} // namespace

// Null means no score widget, no selection (-1) or a row beyond the parts. A non-null result also
// proves that notation is alive, and callers then use it without a check of their own.
TNotationPart *TNotationEditorSettings::part(int n) const
{
    if (!notation || n < 0 || n >= notation->PartCount())
        return nullptr;
    return notation->Part(n);
}

// Reads percussionMode, so callers set it first. A value missing from the new list falls back to
// the first entry: channel 10 of a drum part becomes 1 when the part turns pitched. The enabling
// here looks only at restriction; partShow narrows it afterwards for the part at hand.
void TNotationEditorSettings::partListsFill()
{
    const TInstrumentData &catalogue = TInstrumentData::instance();
    if (percussionMode == UnpitchedKind) {
        partBoxRefill(ui->PartInstrument, byText(catalogue.unpitchedValues()));
        partBoxRefill(ui->PartClefType, TIntTextList{{PartPercussionClef, tr("Percussion")}});
        ui->PartClefType->setEnabled(false);
        ui->PartHasBraceToNext->setChecked(false);
        ui->PartHasBraceToNext->setEnabled(false);
        partBoxRefill(ui->PartMidiInstrument, drumSounds());
        ui->PartMidiInstrumentLabel->setText(tr("Percussion"));
        partBoxRefill(ui->PartMidiChannel, TIntTextList{{PartDrumChannel, QStringLiteral("10")}});
        ui->PartMidiChannel->setEnabled(false);
        return;
    }
    partBoxRefill(ui->PartInstrument, byText(catalogue.keyRangeValues()));
    partBoxRefill(ui->PartClefType,
           TIntTextList{{0, tr("Treble")}, {1, tr("Bass")}, {2, tr("Alto")}, {3, tr("Tenor")}});
    const bool free = restriction == 0;
    ui->PartClefType->setEnabled(free);
    ui->PartHasBraceToNext->setEnabled(free);
    ui->PartMidiChannel->setEnabled(free);
    partBoxRefill(ui->PartMidiInstrument, TMidiInstrumentList::instance().values());
    ui->PartMidiInstrumentLabel->setText(tr("Program"));
    TIntTextList channels;
    for (int channel = 1; channel <= 16; ++channel) {
        // General MIDI keeps channel 10 for drums, so a pitched part chooses from 1 to 9 and 11 to
        // 16.
        if (channel != PartDrumChannel)
            channels.add(channel, QString::number(channel));
    }
    partBoxRefill(ui->PartMidiChannel, channels);
}

// The kind is settled first because it decides which lists the boxes hold, and a value can be
// selected only once its list is in place. updating stays set meanwhile, so selecting the
// instrument does not replace the stored clef, name and sound with defaults.
void TNotationEditorSettings::partShow()
{
    updating = true;
    currentPart = ui->Parts->currentRow();
    TNotationPart *shown = part(currentPart);
    if (!shown) {
        currentPart = -1;
        updating = false;
        return;
    }
    const int count = notation->PartCount();
    const bool bracedFromAbove = currentPart > 0 && part(currentPart - 1)->hasBrace;

    // A percussion clef marks an unpitched part also on five lines (as MusicXML drum staves are).
    percussionMode =
        shown->StaffIsSingleLine() || shown->clefType == PartPercussionClef ? UnpitchedKind : PitchedKind;
    pitchedGroup->setCheckedId(percussionMode);
    partListsFill();
    const bool kindFree = restriction == 0 && !clefChanges && !keyChanges;
    ui->Pitched->setEnabled(kindFree);
    ui->Unpitched->setEnabled(kindFree);

    bool grandStaff = false;
    if (percussionMode == UnpitchedKind) {
        partBoxSelect(ui->PartInstrument, shown->instrumentNum);
    } else {
        partBoxSelect(ui->PartInstrument, shown->instrumentKeyRangeNum);
        const auto range = TInstrumentData::instance().findKeyRange(shown->instrumentKeyRangeNum);
        const auto instrument = range->instrument.lock();
        grandStaff = instrument && instrument->usesGrandStaff;
    }
    partBoxSelect(ui->PartClefType, shown->clefType);
    ui->PartClefType->setEnabled(restriction == 0 && !clefChanges && percussionMode == PitchedKind);

    // A brace needs a grand-staff instrument, a part below to join, and no brace arriving from
    // above. With three piano parts and the first braced, row 1 is refused as the lower half and
    // row 2 as the last.
    const bool mayBrace = grandStaff && !bracedFromAbove && currentPart < count - 1;
    ui->PartHasBraceToNext->setEnabled(mayBrace && restriction == 0);
    ui->PartHasBraceToNext->setChecked(mayBrace && shown->hasBrace);

    ui->PartName->setText(nameForEditing(shown->partName));
    ui->PartNameDraw->setChecked(shown->partNameDraw && !bracedFromAbove);
    ui->PartNameDraw->setEnabled(!bracedFromAbove && restriction == 0);

    partBoxSelect(ui->PartMidiInstrument, shown->playInstrument);
    partBoxSelect(ui->PartMidiChannel, shown->playChannel);
    if (shown->playChannel > 0 && shown->playChannelVolume < 0)
        shown->playChannelVolume = TDrillSettings::current().midiVolume;
    ui->PartMidiVolume->setValue(shown->playChannelVolume);
    partBoxSelect(ui->PartVoice1StemDir, shown->VoiceOptions(0).stemDir);
    partBoxSelect(ui->PartVoice2StemDir, shown->VoiceOptions(1).stemDir);

    partButtonsUpdate();
    updating = false;
}

// Must run while currentPart still matches what the panel shows, or the values land in another
// part; with -1 it does nothing.
void TNotationEditorSettings::partSave()
{
    TNotationPart *saved = part(currentPart);
    if (!saved)
        return;
    const TInstrumentData &catalogue = TInstrumentData::instance();
    if (ui->Unpitched->isChecked()) {
        saved->instrumentNum = ui->PartInstrument->currentValue(0);
        saved->instrumentKeyRangeNum = 0;
        saved->playChannel = PartDrumChannel;
    } else {
        const int rangeNum = ui->PartInstrument->currentValue(0);
        saved->instrumentKeyRangeNum = rangeNum;
        saved->instrumentNum = rangeNum == 0 ? 0 : catalogue.findKeyRange(rangeNum)->instrumentNum;
        saved->playChannel = ui->PartMidiChannel->currentValue(0);
    }
    if (!clefChanges) {
        // A percussion part that stays one keeps its staff lines, one or five.
        const int clef = ui->PartClefType->currentValue(0);
        // Only 5 over 5 skips the call; 0 over 5 or 5 over 0 changes the clef.
        if (clef != PartPercussionClef || saved->clefType != PartPercussionClef)
            saved->ClefSet(clef);
    }

    saved->hasBrace = ui->PartHasBraceToNext->isChecked();
    // The placeholder typed as a name counts as no name. The test comes before \n is turned into a
    // line break, so it sees the text as edited.
    QString name = ui->PartName->text().trimmed();
    if (name == noNameText)
        name.clear();
    saved->partName = name.replace(QLatin1String("\\n"), QLatin1String("\n"));
    saved->partNameDraw = ui->PartNameDraw->isChecked();
    saved->playChannelVolume = ui->PartMidiVolume->value();
    saved->playInstrument = ui->PartMidiInstrument->currentValue(0);
    saved->VoiceOptions(0).stemDir = ui->PartVoice1StemDir->currentValue(0);
    saved->VoiceOptions(1).stemDir = ui->PartVoice2StemDir->currentValue(0);
    notation->Relayout();
}

void TNotationEditorSettings::partButtonsUpdate()
{
    if (restriction != 0)
        return;
    const int count = ui->Parts->count();
    ui->btnAddPart->setEnabled(count < PartsLimit);
    ui->btnCopyPart->setEnabled(count >= 1 && count < PartsLimit && currentPart >= 0);
    ui->btnDeletePart->setEnabled(count > 1);
    ui->btnUpPart->setEnabled(currentPart > 0);
    ui->btnDownPart->setEnabled(currentPart < count - 1);
}

void TNotationEditorSettings::partRowAppend(const QString &name)
{
    const QString text = name.isEmpty() ? noNameText : name;
    auto *item = new QListWidgetItem(text);
    item->setToolTip(text);
    ui->Parts->addItem(item);
}

// Selecting the row that is already current sends no signal, so the panel is loaded directly;
// otherwise on_Parts_currentRowChanged saves and loads.
void TNotationEditorSettings::partRowShow(int row)
{
    if (ui->Parts->currentRow() == row)
        partShow();
    else
        ui->Parts->setCurrentRow(row);
}

void TNotationEditorSettings::on_Parts_currentRowChanged()
{
    if (updating)
        return;
    // The order matters: currentPart still names the row being left, and partShow moves it on and
    // overwrites the controls.
    partSave();
    partShow();
}

void TNotationEditorSettings::on_PartName_textEdited(const QString &text)
{
    partNameEdited(text);
}

// Writes each edit to the list row and the part at once. The text is stored as typed; trimming and
// the conversion of \n wait for partSave.
void TNotationEditorSettings::partNameEdited(const QString &text)
{
    TNotationPart *edited = part(currentPart);
    if (!edited)
        return;
    if (QListWidgetItem *item = ui->Parts->item(currentPart)) {
        item->setText(text);
        item->setToolTip(text);
    }
    edited->partName = text;
    notation->Relayout();
}

// Fills in the chosen instrument's defaults: name, sound and, for a pitched part, clef. The name
// is replaced only while it is set to be drawn, so a hidden custom name survives.
void TNotationEditorSettings::on_PartInstrument_currentIndexChanged(int)
{
    if (updating)
        return;
    const TInstrumentData &catalogue = TInstrumentData::instance();
    const int value = ui->PartInstrument->currentValue(0);
    const bool unpitched = ui->Unpitched->isChecked();
    QSharedPointer<TInstrument> instrument;
    QString nameText;
    if (unpitched) {
        instrument = catalogue.instruments.findByNum(value);
        if (instrument)
            nameText = instrument->name.text();
    } else {
        const auto range = catalogue.findKeyRange(value);
        partBoxSelect(ui->PartClefType, range->defaultClef());
        instrument = range->instrument.lock();
        if (instrument)
            nameText = instrument->keyRangeNameKeyFirst(range);
    }
    if (!instrument)
        return;
    if (ui->PartNameDraw->isChecked()) {
        ui->PartName->setText(nameText);
        // setText does not emit textEdited, so the list row and the part are updated by hand.
        partNameEdited(nameText);
    }
    partBoxSelect(ui->PartMidiInstrument, unpitched ? instrument->midiDrumNumber : instrument->midiNumber);
}

// Switches the panel to the other kind and its default instrument. Choosing the kind already shown
// does nothing, so it cannot reset the panel. The part takes the new kind at the next partSave;
// only a drawn name reaches it at once, through partNameEdited.
void TNotationEditorSettings::PitchedGroup_clicked()
{
    if (updating)
        return;
    const int kind = ui->Unpitched->isChecked() ? UnpitchedKind : PitchedKind;
    if (kind == percussionMode)
        return;
    percussionMode = kind;
    partListsFill();
    const bool unpitched = kind == UnpitchedKind;
    {
        // The handler is blocked here and called by hand below, so it runs exactly once even if
        // the box already stands on that entry.
        const QSignalBlocker blocker(ui->PartInstrument);
        partBoxSelect(ui->PartInstrument,
                    unpitched ? PercussionInstrument : TInstrumentData::PianoKeyRangeNum);
    }
    on_PartInstrument_currentIndexChanged(ui->PartInstrument->currentIndex());
    if (unpitched) {
        partBoxSelect(ui->PartClefType, PartPercussionClef);
        ui->PartClefType->setEnabled(false);
        partBoxSelect(ui->PartMidiInstrument, SnareDrum);
        partBoxSelect(ui->PartMidiChannel, PartDrumChannel);
    } else {
        partBoxSelect(ui->PartClefType, 0);
        ui->PartClefType->setEnabled(restriction == 0 && !clefChanges);
        partBoxSelect(ui->PartMidiInstrument, PianoProgram);
        partBoxSelect(ui->PartMidiChannel, 1);
    }
}

void TNotationEditorSettings::on_btnAddPart_clicked()
{
    qCDebug(lcNotationEditor) << "btnAddPart";
    if (!notation)
        return;
    partSave();
    const int count = notation->PartCount();
    // Asked before PartAdd, so the new part's own channel cannot count as taken; 0 leaves the
    // channel PartAdd gave.
    const int channel = notation->PlayChannelFree();
    TNotationPart *added = notation->PartAdd(count);
    added->editable = true;
    added->partNameDraw = ui->PartNameDraw->isChecked();
    if (added->partNameDraw)
        added->partName = tr("Piano");
    added->playChannelVolume = TDrillSettings::current().midiVolume;
    if (channel != 0)
        added->playChannel = channel;
    notation->Relayout();
    partRowAppend(added->partName);
    partRowShow(ui->Parts->count() - 1);
    ui->PartInstrument->setFocus();
}

void TNotationEditorSettings::on_btnCopyPart_clicked()
{
    qCDebug(lcNotationEditor) << "btnCopyPart";
    // Saved first so that the clone carries the edits still in the panel.
    partSave();
    const TNotationPart *source = part(currentPart);
    if (!source)
        return;
    TNotationPart *copy = source->Clone(true, false, true);
    copy->editable = true;
    if (!copy->partName.isEmpty())
        copy->partName += QLatin1Char(' ') + tr("Copied");
    notation->PartAppend(copy);
    notation->Relayout();
    partRowAppend(copy->partName);
    partRowShow(ui->Parts->count() - 1);
    ui->PartInstrument->setFocus();
}

void TNotationEditorSettings::on_btnDeletePart_clicked()
{
    qCDebug(lcNotationEditor) << "PartRemove at index" << currentPart;
    const int row = currentPart;
    if (!part(row))
        return;
    notation->PartDelete(row);
    notation->Relayout();
    // takeItem may change the current row. updating keeps that from saving or loading, and -1
    // keeps the deleted part's values from being saved into the part that took its index.
    updating = true;
    currentPart = -1;
    delete ui->Parts->takeItem(row);
    updating = false;
    // Deleting row 2 of three leaves two rows, so min(2, 1) selects row 1; deleting row 0 stays at
    // 0.
    partRowShow(std::min(row, ui->Parts->count() - 1));
}

void TNotationEditorSettings::on_btnDownPart_clicked()
{
    qCDebug(lcNotationEditor) << "PartDown at index" << currentPart;
    partMove(1);
}

void TNotationEditorSettings::on_btnUpPart_clicked()
{
    qCDebug(lcNotationEditor) << "PartUp at index" << currentPart;
    partMove(-1);
}

// Does nothing at either end: moving row 0 up gives -1, for which part returns null.
void TNotationEditorSettings::partMove(int delta)
{
    const int from = currentPart;
    const int to = from + delta;
    if (!part(from) || !part(to))
        return;
    partSave();
    notation->PartMove(from, to);
    notation->Relayout();
    updating = true;
    ui->Parts->moveRow(from, to);
    updating = false;
    // The panel is already saved and the old index now names another part, so -1 stops the row
    // change from saving there.
    currentPart = -1;
    partRowShow(to);
}
