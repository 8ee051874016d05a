/*
 * Connects the controls of an admin page to one notation widget, which holds the score being
 * edited. Loading a score fills the bar and part lists, and the chosen indices mBarIndex and
 * mPartIndex decide which bar, part and measure the other controls show and change. Data runs both
 * ways: the fill methods copy the score into the controls with mUpdating set, and the slots copy a
 * user's change back and usually lay out the score again. Because filling a control fires its
 * slot, mUpdating must be true during a fill, or the slots would write half-filled controls into
 * the score. Saving picks its format from the document type and the file name.
 */
#include "forms/admin/notation_window/notation_editor.h"

#include "ui_notation_editor.h"

#include "content/music/time_sig_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "forms/admin/notation_window/compressed_music_xml.h"
#include "forms/admin/notation_window/labels_editor.h"
#include "forms/admin/notation_window/part_midi_files.h"
#include "notation/bar/notation_bar.h"
#include "notation/io/notation_file_kind.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_prompt.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "widget/message/file_chooser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QToolBar>

Q_LOGGING_CATEGORY(lcNotationWindow, "kd.admin.notation_editor")

namespace {

// mDocumentType holds one of these two or another top element name that LoadFile reported. It is
// compared with DocumentMusicXml alone, so other names are saved in the native format.
const QString DocumentNative = QStringLiteral("notation");
const QString DocumentMusicXml = QStringLiteral("score-partwise");
// Index in the clef list. It selects the drum list instead of the instrument list and ties the
// part to PercussionChannel.
constexpr int PercussionClef = 5;
constexpr int PercussionChannel = 10;
constexpr int NoAccidentalsIndex = 7;
// Also the index of the last entry of BarTimeSig: the constructor adds the codes 0 to 41 and then
// "None", which lands on 42. List index and meter code are therefore the same number.
constexpr int NoMeterCode = 42;

// Whether a file written under the name in the kind would open again: the window opens
// ".mid" and ".kar" names as MIDI files and ".mxl" names as compressed MusicXML.
bool opensAgain(const QString &name, bool musicXml)
{
    // For example, "song.mid" is refused in both formats, and "song.mxl" is accepted as MusicXML
    // but refused as a native file.
    const TNotationFileKind kind = notationFileKind(name);
    return kind != TNotationFileKind::Midi && (musicXml || kind != TNotationFileKind::CompressedMusicXml);
}

void stopMidi()
{
    // instance() can return null, in which case there is no playback to stop.
    if (TAudioSystem *audio = TAudioSystem::instance())
        audio->midiPlay()->playStop();
}

bool midiPlaying()
{
    TAudioSystem *audio = TAudioSystem::instance();
    return audio && audio->midiPlay()->isPlaying();
}

// Fills a number list 1..count without reporting the changes.
void numbersFill(QComboBox *combo, int count)
{
    // Clearing the list and adding its first item change the current index, which would run the
    // slot of the list in the middle of the refill. The caller therefore has to select a row and
    // call that slot itself.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int n = 1; n <= count; ++n)
        combo->addItem(QString::number(n));
}

} // namespace

// Builds the page with mUpdating set, since setupUi connects the on_ slots by name and the first
// item added to BarTimeSig already reports a changed index. The guard is dropped before loadFile,
// which opens an untitled score with one part and one bar.
TNotationEditor::TNotationEditor(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent),
      ui(std::make_unique<Ui::NotationEditor>())
{
    mUpdating = true;
    ui->setupUi(this);
    mToolBar = new QToolBar(this);
    mToolBar->addActions({ ui->actionNew, ui->actionOpenXML, ui->actionSaveXML, ui->actionSaveAsXML,
                           ui->actionSaveAsMusicXML, ui->actionSaveAsPartMidis, ui->actionOptionsVisible });
    ui->mainLayout->insertWidget(0, mToolBar);

    // Not exclusive, because the play modes are bits that can be combined.
    mPlayModes = new QButtonGroup(this);
    mPlayModes->setExclusive(false);
    const QList<QCheckBox *> playModeBoxes{ ui->PlayModeAll, ui->PlayModePart, ui->PlayModeBar, ui->PlayModeMeasure,
                                            ui->PlayModeVoice, ui->PlayModeEvent, ui->PlayModeNote, ui->PlayModePitch };
    // The position in the list fixes the bit: PlayModeAll is 1, PlayModePart 2, PlayModeBar 4, up
    // to 128 for PlayModePitch. The id serves directly as a mask for playMode, so reordering the
    // list would change what the stored bits mean.
    for (int i = 0; i < playModeBoxes.size(); ++i)
        mPlayModes->addButton(playModeBoxes.at(i), 1 << i);
    // idClicked reports clicks but not setChecked, so filling the boxes from the score does not
    // come back through this slot.
    connect(mPlayModes, &QButtonGroup::idClicked, this, &TNotationEditor::playModes_buttonClicked);
    connect(ui->PlayCountIn, &QSpinBox::valueChanged, this, &TNotationEditor::playOptions_changed);
    connect(ui->PlayTempo, &QSpinBox::valueChanged, this, &TNotationEditor::playOptions_changed);
    connect(ui->PlayMetronome, &QCheckBox::toggled, this, &TNotationEditor::playOptions_changed);

    // The entries must stay in code order, as the index is stored unchanged in meterCode.
    for (int code = 0; code < NoMeterCode; ++code)
        ui->BarTimeSig->addItem(TTimeSigData::timeSigName(code));
    ui->BarTimeSig->addItem(tr("None"));

    ui->Notation->NotePaletteSet(ui->NotePalette);
    mUpdating = false;
    loadFile(QString());
}

// Defined here, where ui_notation_editor.h makes Ui::NotationEditor a complete type, which
// deleting it through the unique_ptr needs.
TNotationEditor::~TNotationEditor() = default;

// Shows the selected bar. Without one, mBarIndex is -1, so the title reads "Bar 0" and the box is
// disabled with its old values left in place. The fill methods end by setting mUpdating to false
// rather than restoring it, so calling one inside another would end the outer guard early.
void TNotationEditor::barControlsFill()
{
    const TNotationBar *bar = selectedBar();
    mUpdating = true;
    ui->BarBox->setTitle(tr("Bar %1").arg(mBarIndex + 1));
    ui->BarBox->setEnabled(bar);
    if (bar) {
        ui->BarLineType->setCurrentIndex(bar->barLineType);
        ui->BarCopyPrev->setChecked(bar->timeSigCopyPrev);
        ui->BarTimeSig->setCurrentIndex(bar->meterCode);
        ui->BarBeatGrouping->setText(bar->beatGrouping);
        ui->BarBeamGrouping->setText(bar->beamGrouping);
    }
    ui->BarRemove->setEnabled(ui->Notation->BarCount() > 1);
    mUpdating = false;
}

// Common body of the edit option slots. A partially checked state counts as off.
void TNotationEditor::editOptionSet(int bit, int state)
{
    if (mUpdating)
        return;
    ui->Notation->EditOptionSet(bit, state == Qt::Checked);
    relayout();
}

// Writes through a reference into the notation or a part, so a caller with a part must test the
// pointer before it names the member. The layout runs after the flag is stored, so it sees the new
// value.
void TNotationEditor::flagSet(bool &flag, int state)
{
    if (mUpdating)
        return;
    flag = state == Qt::Checked;
    relayout();
}

// Refilling the list can fire on_PartInstrument_currentIndexChanged, which would overwrite
// playInstrument. Both callers therefore hold mUpdating true around this call, and it does not set
// the guard itself.
void TNotationEditor::instrumentsFill(int clefType)
{
    TNotationPart *part = selectedPart();
    const int value = part ? part->playInstrument : 0;
    const TIntTextList list = clefType == PercussionClef ? TMidiDrumList::instance().values(false)
                                                         : TMidiInstrumentList::instance().values();
    ui->PartInstrument->setValueList(list, value);
}

// Replaces the score and brings the whole page in line with it. An empty name makes a blank score;
// otherwise the kind of the name chooses between the MIDI reader and LoadFile. On failure the
// error is shown and the page becomes untitled, but the controls are still refilled from whatever
// the notation now holds.
void TNotationEditor::loadFile(const QString &name)
{
    TNotation *notation = ui->Notation;
    stopMidi();
    QString error;
    // The default for a blank score and for MIDI input; a top element name from LoadFile replaces
    // it.
    mDocumentType = DocumentNative;
    if (name.isEmpty()) {
        notation->Reset();
        notation->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        TNotationPart *part = notation->PartAdd(-1);
        part->editable = true;
        notation->BarAdd(-1);
        notation->PartsMeasuresEqualize();
        part->EditableSet(true);
    } else {
        const TNotationFileKind kind = notationFileKind(name);
        if (kind == TNotationFileKind::Midi) {
            TSMF smf;
            error = smf.loadFromFile(name, -1);
            // The notation is touched after a successful read, so a MIDI file that fails leaves
            // the previous score on show.
            if (error.isEmpty()) {
                TMidiPlayParts parts;
                smf.toParts(parts);
                notation->SMFLoad(parts);
            }
        } else {
            // Compressed MusicXML too: the score loads as stored, never transposed.
            QString topName;
            error = notation->LoadFile(name, &topName);
            if (!topName.isEmpty())
                mDocumentType = topName;
        }
    }
    if (!error.isEmpty()) {
        warningBox(this, messageTitle(), error);
        // A file that did not load is not the score on show: saving must not replace it.
        mFileName.clear();
        // LoadFile may have filled in topName before it failed, so the type is reset along with
        // the name.
        mDocumentType = DocumentNative;
    } else {
        mFileName = name;
    }
    titleSet();
    notation->Relayout();
    // The old indices belong to the previous score and are dropped before the lists are rebuilt.
    mBarIndex = -1;
    mPartIndex = -1;
    numbersFill(ui->BarNumber, notation->BarCount());
    numbersFill(ui->PartNumber, notation->PartCount());
    optionControlsFill();
    ui->BarNumber->setCurrentIndex(notation->BarCount() > 0 ? 0 : -1);
    // The slot is called by hand because numbersFill already left row 0 current with signals
    // blocked: setting row 0 again changes nothing and emits nothing. No part is selected yet at
    // this point, so the measure controls come up empty here and are filled by the PartNumber call
    // below.
    on_BarNumber_currentIndexChanged(ui->BarNumber->currentIndex());
    ui->PartNumber->setCurrentIndex(notation->PartCount() > 0 ? 0 : -1);
    on_PartNumber_currentIndexChanged(ui->PartNumber->currentIndex());
    {
        // The notation already has this mode. Letting the signal through would set it again and
        // cause a second layout.
        const QSignalBlocker blocker(ui->MouseMode);
        ui->MouseMode->setCurrentIndex(notation->mouseMode);
    }
    paletteAndPromptSet();
}

// The selected measure is where the current bar and part cross, so this has to run whenever either
// index changes. Without a measure the box is disabled and shows transparent, which is recognised
// by an alpha of 0.
void TNotationEditor::measureControlsFill()
{
    const TNotationMeasure *measure = selectedMeasure();
    mUpdating = true;
    ui->MeasureBox->setEnabled(measure);
    const QColor colour = measure ? measure->backgroundColor : QColor(Qt::transparent);
    ui->MeasureTransparent->setChecked(colour.alpha() == 0);
    setBackground(ui->MeasureColour, colour);
    mUpdating = false;
}

// The side indexes measure->labels: 0 for the labels above and 1 for those below.
void TNotationEditor::measureLabelsEdit(int side)
{
    TNotationMeasure *measure = selectedMeasure();
    if (!measure)
        return;
    // exec runs its own event loop, in which the dialog can be destroyed together with its parent.
    // The QPointer then turns null, so the dialog is tested again before its labels are read and
    // before it is deleted.
    QPointer<TLabelsEditor> editor = new TLabelsEditor(this);
    editor->showLabels(measure->labels[side]);
    if (editor->exec() == QDialog::Accepted && editor) {
        // The dialog ran modally: the measure is still the one it was opened on.
        if (TNotationMeasure *still = selectedMeasure(); still == measure)
            editor->scrapeLabels(measure->labels[side]);
    }
    if (editor)
        editor->deleteLater();
    relayout();
}

TNotation *TNotationEditor::notation() const
{
    return ui->Notation;
}

void TNotationEditor::on_actionNew_triggered()
{
    loadFile(QString());
}

void TNotationEditor::on_actionOpenXML_triggered()
{
    const QString name = TFileChooser::openFileName(
        this, tr("Open notation xml file"), mFileName,
        tr("Notation files (*.kolml);;XML files (*.musicxml *.xml *.mxl);;All files (*.*)"));
    if (!name.isEmpty())
        loadFile(name);
}

void TNotationEditor::on_actionOptionsVisible_triggered(bool checked)
{
    ui->OptionsPanel->setVisible(checked);
}

void TNotationEditor::on_actionSaveAsMusicXML_triggered()
{
    const QString name = TFileChooser::saveFileName(this, tr("Save as music xml file"), mFileName,
                                                    tr("XML files (*.musicxml *.mxl *.xml);;All files (*.*)"));
    if (name.isEmpty())
        return;
    // write has already told the user about a failure, so returning is enough. The current name
    // and type stay as they were, and Save keeps going to the old file.
    if (!write(name, true))
        return;
    // The current file is now a MusicXML file: Save writes MusicXML to it again.
    mDocumentType = DocumentMusicXml;
    mFileName = name;
    titleSet();
}

// An export: mFileName and mDocumentType are left alone, so a later Save still writes the score to
// its own file.
void TNotationEditor::on_actionSaveAsPartMidis_triggered()
{
    const QString start = mFileName.isEmpty() ? QString() : withFileSuffix(mFileName, QStringLiteral("mid"));
    const QString name = TFileChooser::saveFileName(this, tr("Save as MIDI part files"), start,
                                                    tr("MIDI files (*.mid *.kar);;All files (*.*)"));
    if (name.isEmpty())
        return;
    TTaskResult result;
    if (!TPartMidiFiles::write(result, *ui->Notation, name))
        errorResult(result.message(), result);
}

void TNotationEditor::on_actionSaveAsXML_triggered()
{
    // A name that would not open again as notation is offered as a native file.
    const QString start = mFileName.isEmpty() || opensAgain(mFileName, false)
        ? mFileName
        : withFileSuffix(mFileName, QStringLiteral("kolml"));
    const QString name = TFileChooser::saveFileName(this, tr("Save as notation xml file"), start,
                                                    tr("XML files (*.xml);;All files (*.*)"));
    if (name.isEmpty())
        return;
    if (!write(name, false))
        return;
    mDocumentType = DocumentNative;
    mFileName = name;
    titleSet();
}

// Writes back to the current file in the format it was opened or last saved in. An untitled score
// goes to Save As, and so does one opened from "song.mid"; "song.mxl" opened as MusicXML passes
// opensAgain and is written in place.
void TNotationEditor::on_actionSaveXML_triggered()
{
    // A score read from a MIDI file has no native file to go back to: it is saved under a
    // name of its own.
    if (mFileName.isEmpty() || !opensAgain(mFileName, mDocumentType == DocumentMusicXml))
        on_actionSaveAsXML_triggered();
    else
        saveTo(mFileName);
}

void TNotationEditor::on_AllowDelete_stateChanged(int state)
{
    editOptionSet(TNotationEditOptionNS::AllowDelete, state);
}

void TNotationEditor::on_AllowInsert_stateChanged(int state)
{
    editOptionSet(TNotationEditOptionNS::AllowInsert, state);
}

void TNotationEditor::on_AllowTupletsDotted_stateChanged(int state)
{
    editOptionSet(TNotationEditOptionNS::AllowTupletsDotted, state);
}

void TNotationEditor::on_AllowTupletsMixed_stateChanged(int state)
{
    editOptionSet(TNotationEditOptionNS::AllowTupletsMixed, state);
}

// Runs on Return or when the field loses focus, so the score is laid out once per edit and not at
// each key.
void TNotationEditor::on_BarBeamGrouping_editingFinished()
{
    TNotationBar *bar = selectedBar();
    if (mUpdating || !bar)
        return;
    bar->beamGrouping = ui->BarBeamGrouping->text();
    // The first bar also sets the default of the score; the beat grouping and meter slots follow
    // the same rule.
    if (mBarIndex == 0)
        ui->Notation->defaultBeamGrouping = bar->beamGrouping;
    relayout();
}

void TNotationEditor::on_BarBeatGrouping_editingFinished()
{
    TNotationBar *bar = selectedBar();
    if (mUpdating || !bar)
        return;
    bar->beatGrouping = ui->BarBeatGrouping->text();
    if (mBarIndex == 0)
        ui->Notation->defaultBeatGrouping = bar->beatGrouping;
    relayout();
}

void TNotationEditor::on_BarCopyPrev_clicked(bool checked)
{
    TNotationBar *bar = selectedBar();
    if (mUpdating || !bar)
        return;
    // Checked: the bar follows the previous bar; unchecked: it has settings of its own.
    bar->timeSigCopyPrev = checked;
    relayout();
}

// The bar must be in the notation before the list grows, since selecting the new row runs
// on_BarNumber_currentIndexChanged, which checks the index against BarCount. With four bars, the
// new one gets the text "5" and index 4.
void TNotationEditor::on_BarInsert_clicked()
{
    TNotation *notation = ui->Notation;
    notation->BarAdd(-1);
    notation->PartsMeasuresEqualize();
    relayout();
    ui->BarNumber->addItem(QString::number(notation->BarCount()));
    ui->BarNumber->setCurrentIndex(notation->BarCount() - 1);
}

void TNotationEditor::on_BarLineType_currentIndexChanged(int index)
{
    TNotationBar *bar = selectedBar();
    if (mUpdating || !bar)
        return;
    // An index of -1, meaning no selection, is stored as 0.
    bar->barLineType = std::max(index, 0);
    relayout();
}

void TNotationEditor::on_BarLineTypesAuto_stateChanged(int state)
{
    flagSet(ui->Notation->barLineTypesAuto, state);
}

// Makes a bar current. An index outside the score becomes -1, which selectedBar and
// selectedMeasure answer with null.
void TNotationEditor::on_BarNumber_currentIndexChanged(int index)
{
    qCDebug(lcNotationWindow) << "BarNumber from index" << mBarIndex << "to" << index;
    mBarIndex = index >= 0 && index < ui->Notation->BarCount() ? index : -1;
    barControlsFill();
    measureControlsFill();
}

// Removes the current bar, but keeps the last one. Of four bars, removing index 3 selects index 2;
// removing index 1 keeps index 1 selected, which is now the former third bar.
void TNotationEditor::on_BarRemove_clicked()
{
    TNotation *notation = ui->Notation;
    const int index = mBarIndex;
    if (index < 0 || notation->BarCount() <= 1)
        return;
    qCDebug(lcNotationWindow) << "BarRemove at index" << index;
    notation->BarDelete(index);
    relayout();
    const int target = std::min(index, notation->BarCount() - 1);
    {
        // Signals are blocked while list and score are out of step. The slot is called afterwards
        // by hand, because the index can stay the same while a different bar now stands behind it.
        const QSignalBlocker blocker(ui->BarNumber);
        ui->BarNumber->removeItem(index);
        // The rows after the removed one move up, so their texts are renumbered: "3" at index 1
        // becomes "2".
        for (int i = index; i < ui->BarNumber->count(); ++i)
            ui->BarNumber->setItemText(i, QString::number(i + 1));
        ui->BarNumber->setCurrentIndex(target);
    }
    on_BarNumber_currentIndexChanged(target);
}

void TNotationEditor::on_BarRestsDraw_stateChanged(int state)
{
    flagSet(ui->Notation->barRestsDraw, state);
}

void TNotationEditor::on_BarTimeSig_currentIndexChanged(int index)
{
    TNotationBar *bar = selectedBar();
    if (mUpdating || !bar || index < 0)
        return;
    bar->meterCode = index;
    if (mBarIndex == 0)
        ui->Notation->defaultMeter = index;
    relayout();
}

void TNotationEditor::on_CheckBarLength_stateChanged(int state)
{
    editOptionSet(TNotationEditOptionNS::CheckBarLength, state);
}

void TNotationEditor::on_ClefDraw_stateChanged(int state)
{
    flagSet(ui->Notation->clefDraw, state);
}

void TNotationEditor::on_Description_textChanged()
{
    if (mUpdating)
        return;
    // Stored without a layout, unlike the drawing options.
    ui->Notation->description = ui->Description->toPlainText();
}

void TNotationEditor::on_FillEmptyWithRests_stateChanged(int state)
{
    editOptionSet(TNotationEditOptionNS::FillEmptyWithRests, state);
}

void TNotationEditor::on_Justified_currentIndexChanged(int index)
{
    if (mUpdating)
        return;
    ui->Notation->justified = std::max(index, 0);
    relayout();
}

void TNotationEditor::on_KeySigDraw_stateChanged(int state)
{
    flagSet(ui->Notation->keySigDraw, state);
}

void TNotationEditor::on_MeasureLabelsAbove_clicked()
{
    measureLabelsEdit(0);
}

void TNotationEditor::on_MeasureLabelsBelow_clicked()
{
    measureLabelsEdit(1);
}

// Checking makes the measure transparent but leaves the button's colour alone, so unchecking can
// bring it back: a measure coloured #ff0000 is transparent while checked and #ff0000 again
// afterwards.
void TNotationEditor::on_MeasureTransparent_clicked(bool checked)
{
    TNotationMeasure *measure = selectedMeasure();
    if (mUpdating || !measure)
        return;
    if (checked) {
        measure->backgroundColor = QColor(Qt::transparent);
    } else {
        const QString named = ui->MeasureColour->property("KoldarBG").toString();
        measure->backgroundColor = named.isEmpty() || named == QLatin1String("transparent") ? QColor(Qt::transparent)
                                                                                            : QColor(named);
        setBackground(ui->MeasureColour, measure->backgroundColor);
    }
    relayout();
}

void TNotationEditor::on_MouseMode_currentIndexChanged(int index)
{
    if (mUpdating)
        return;
    ui->Notation->MouseModeSet(std::max(index, 0), true);
    // Must follow MouseModeSet, as it reads the mode back from the notation.
    paletteAndPromptSet();
    relayout();
}

void TNotationEditor::on_Notation_MouseMoved()
{
}

void TNotationEditor::on_PartBeamAuto_stateChanged(int state)
{
    // The part is tested here and not left to flagSet, because naming part->beamAuto already needs
    // a valid pointer. The other flag slots of a part do the same.
    if (TNotationPart *part = selectedPart(); part && !mUpdating)
        flagSet(part->beamAuto, state);
}

void TNotationEditor::on_PartChannel_valueChanged(int value)
{
    if (TNotationPart *part = selectedPart(); part && !mUpdating)
        part->playChannel = value;
}

void TNotationEditor::on_PartClefDraw_stateChanged(int state)
{
    if (TNotationPart *part = selectedPart(); part && !mUpdating)
        flagSet(part->clefDraw, state);
}

// The shift is copied into the measures of the part as well, replacing a shift that a measure had
// of its own.
void TNotationEditor::on_PartClefOctave_valueChanged(int value)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part)
        return;
    part->clefShift = value;
    for (int m = 0; m < part->MeasureCount(); ++m)
        part->MeasureAt(m)->clefShift = value;
    relayout();
}

void TNotationEditor::on_PartClefType_currentIndexChanged(int index)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part || index < 0)
        return;
    // Comes first, because the loop below copies the clef, shift and staff lines from the part
    // into its measures.
    part->ClefSet(index);
    // Choosing percussion moves the part to channel 10, the General MIDI drum channel. Leaving it
    // puts a part on channel 10 back on 1, while a part on channel 3, say, stays there.
    if (index == PercussionClef)
        part->playChannel = PercussionChannel;
    else if (part->playChannel == PercussionChannel)
        part->playChannel = 1;
    // A clef of the part holds for all of it, as the score settings apply a part's clef.
    for (int m = 0; m < part->MeasureCount(); ++m) {
        TNotationMeasure *measure = part->MeasureAt(m);
        measure->clefType = part->clefType;
        measure->clefShift = part->clefShift;
        measure->staffLines = part->staffLines;
        // The first measure carries the clef and the later ones follow the measure before them.
        measure->clefCopyPrev = m > 0;
    }
    // The new clef can change instrument list, channel and staff lines at once. The guard keeps
    // their slots from writing the values back one by one, each time from a partly updated page.
    mUpdating = true;
    instrumentsFill(index);
    ui->PartChannel->setValue(part->playChannel);
    ui->PartStaffLines->setCurrentIndex(part->staffLines >= 5 ? 2 : part->staffLines);
    mUpdating = false;
    relayout();
}

void TNotationEditor::on_PartEditable_clicked(bool checked)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part)
        return;
    part->editable = checked;
    part->EditableSet(checked);
    relayout();
}

void TNotationEditor::on_PartGroup_valueChanged(int value)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part)
        return;
    part->PartGroupSet(value);
    relayout();
}

void TNotationEditor::on_PartHasBraceToNext_stateChanged(int state)
{
    if (TNotationPart *part = selectedPart(); part && !mUpdating)
        flagSet(part->hasBrace, state);
}

// Follows the steps loadFile uses for its first part. The list entry comes last, since selecting
// it runs the slot that checks the index against PartCount.
void TNotationEditor::on_PartInsert_clicked()
{
    qCDebug(lcNotationWindow) << "PartInsert";
    TNotation *notation = ui->Notation;
    TNotationPart *part = notation->PartAdd(-1);
    part->editable = true;
    notation->PartsMeasuresEqualize();
    part->EditableSet(true);
    relayout();
    ui->PartNumber->addItem(QString::number(notation->PartCount()));
    ui->PartNumber->setCurrentIndex(notation->PartCount() - 1);
}

void TNotationEditor::on_PartInstrument_currentIndexChanged(int index)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part || index < 0)
        return;
    // The row is not the instrument number; valueAt translates it through the list that
    // instrumentsFill set.
    part->playInstrument = ui->PartInstrument->valueAt(index, part->playInstrument);
}

// Index 5 gives 7 - 5 = 2, two sharps; index 10 gives -3, three flats. partControlsFill does the
// reverse, so both must use the same middle index.
void TNotationEditor::on_PartKeySig_currentIndexChanged(int index)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part || index < 0)
        return;
    // Index 7 has no accidentals; 7 - n has n sharps and 7 + n n flats.
    part->KeySigFromSigned(NoAccidentalsIndex - index);
    part->KeySigApply(part->KeySigGet(), -1);
    relayout();
}

void TNotationEditor::on_PartKeySigDraw_stateChanged(int state)
{
    if (TNotationPart *part = selectedPart(); part && !mUpdating)
        flagSet(part->keySigDraw, state);
}

void TNotationEditor::on_PartName_textChanged(const QString &text)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part)
        return;
    // A backslash followed by n, typed in the one-line field, becomes a line break in the name.
    // partControlsFill turns it back into those two characters for display.
    part->partName = text.trimmed().replace(QLatin1String("\\n"), QLatin1String("\n"));
    relayout();
}

void TNotationEditor::on_PartNamesDraw_stateChanged(int state)
{
    flagSet(ui->Notation->partNamesDraw, state);
}

// Makes a part current. The measure controls depend on the part too, and in some mouse modes the
// prompt is active just while a part is selected, so both are refreshed here.
void TNotationEditor::on_PartNumber_currentIndexChanged(int index)
{
    qCDebug(lcNotationWindow) << "PartNumber from index" << mPartIndex << "to" << index;
    mPartIndex = index >= 0 && index < ui->Notation->PartCount() ? index : -1;
    partControlsFill();
    measureControlsFill();
    paletteAndPromptSet();
}

// Works as a toggle: a click while something is playing stops it and starts nothing.
void TNotationEditor::on_PartPlay_clicked()
{
    if (midiPlaying()) {
        stopMidi();
        return;
    }
    if (mPartIndex >= 0)
        ui->Notation->PlayOnePart(mPartIndex);
}

// Same procedure as on_BarRemove_clicked, and the last part is kept. Of three parts, removing
// index 2 selects index 1.
void TNotationEditor::on_PartRemove_clicked()
{
    TNotation *notation = ui->Notation;
    const int index = mPartIndex;
    if (index < 0 || notation->PartCount() <= 1)
        return;
    qCDebug(lcNotationWindow) << "PartRemove at index" << index;
    notation->PartDelete(index);
    relayout();
    const int target = std::min(index, notation->PartCount() - 1);
    {
        const QSignalBlocker blocker(ui->PartNumber);
        ui->PartNumber->removeItem(index);
        for (int i = index; i < ui->PartNumber->count(); ++i)
            ui->PartNumber->setItemText(i, QString::number(i + 1));
        ui->PartNumber->setCurrentIndex(target);
    }
    on_PartNumber_currentIndexChanged(target);
}

void TNotationEditor::on_PartStaffLines_currentIndexChanged(int index)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part || index < 0)
        return;
    // List index to number of lines: 0, 1 and 2 give 0, 1 and 5. The fill code uses the inverse,
    // where 5 or more lines show as index 2.
    static constexpr int Lines[] = { 0, 1, 5 };
    part->StaffLinesSet(Lines[std::min(index, 2)], -1);
    relayout();
}

void TNotationEditor::on_PartTimeSigDraw_stateChanged(int state)
{
    if (TNotationPart *part = selectedPart(); part && !mUpdating)
        flagSet(part->timeSigDraw, state);
}

void TNotationEditor::on_PartVoice1StemDir_currentIndexChanged(int index)
{
    partStemDirSet(0, index);
}

void TNotationEditor::on_PartVoice2StemDir_currentIndexChanged(int index)
{
    partStemDirSet(1, index);
}

void TNotationEditor::on_PartVoice3StemDir_currentIndexChanged(int index)
{
    partStemDirSet(2, index);
}

void TNotationEditor::on_PartVoice4StemDir_currentIndexChanged(int index)
{
    partStemDirSet(3, index);
}

void TNotationEditor::on_PlayAll_clicked()
{
    if (mPartIndex >= 0)
        ui->Notation->Play();
}

void TNotationEditor::on_ShowAllAccidentals_stateChanged(int state)
{
    flagSet(ui->Notation->showAllAccidentals, state);
}

void TNotationEditor::on_SnapToEvents_stateChanged(int state)
{
    flagSet(ui->Notation->snapToEvents, state);
}

void TNotationEditor::on_SpaceLastEvent_stateChanged(int state)
{
    flagSet(ui->Notation->spaceLastEvent, state);
}

void TNotationEditor::on_SystemLineDraw_stateChanged(int state)
{
    // A line chosen here stays: the layout no longer decides it by the number of parts.
    if (!mUpdating)
        ui->Notation->systemLineAuto = false;
    // Comes after systemLineAuto is cleared, because flagSet lays out the score and that layout
    // must already respect the choice.
    flagSet(ui->Notation->systemLineDraw, state);
}

void TNotationEditor::on_TimeSigDraw_stateChanged(int state)
{
    flagSet(ui->Notation->timeSigDraw, state);
}

void TNotationEditor::on_Zoom_valueChanged(int value)
{
    // Done before the guard, so the number beside the slider also follows a value set by code.
    ui->ZoomValue->setText(QString::number(value));
    if (mUpdating)
        return;
    ui->Notation->ZoomSet(value);
}

// Copies the score's options into the controls. Under the guard the many setChecked calls cause no
// write-back and no layout.
void TNotationEditor::optionControlsFill()
{
    const TNotation *n = ui->Notation;
    mUpdating = true;
    ui->AllowDelete->setChecked(n->EditOption(TNotationEditOptionNS::AllowDelete));
    ui->AllowInsert->setChecked(n->EditOption(TNotationEditOptionNS::AllowInsert));
    ui->AllowTupletsDotted->setChecked(n->EditOption(TNotationEditOptionNS::AllowTupletsDotted));
    ui->AllowTupletsMixed->setChecked(n->EditOption(TNotationEditOptionNS::AllowTupletsMixed));
    ui->CheckBarLength->setChecked(n->EditOption(TNotationEditOptionNS::CheckBarLength));
    ui->FillEmptyWithRests->setChecked(n->EditOption(TNotationEditOptionNS::FillEmptyWithRests));
    ui->BarLineTypesAuto->setChecked(n->barLineTypesAuto);
    ui->BarRestsDraw->setChecked(n->barRestsDraw);
    ui->ClefDraw->setChecked(n->clefDraw);
    ui->KeySigDraw->setChecked(n->keySigDraw);
    ui->PartNamesDraw->setChecked(n->partNamesDraw);
    ui->SystemLineDraw->setChecked(n->systemLineDraw);
    ui->TimeSigDraw->setChecked(n->timeSigDraw);
    ui->SnapToEvents->setChecked(n->snapToEvents);
    ui->ShowAllAccidentals->setChecked(n->showAllAccidentals);
    ui->SpaceLastEvent->setChecked(n->spaceLastEvent);
    ui->Description->setPlainText(n->description);
    ui->Justified->setCurrentIndex(n->justified);
    ui->Zoom->setValue(n->ZoomPercent());
    // Set directly as well, because setValue emits nothing when the zoom is unchanged and the slot
    // would then not fill the text.
    ui->ZoomValue->setText(QString::number(n->ZoomPercent()));
    for (QAbstractButton *button : mPlayModes->buttons())
        button->setChecked(n->playMode & mPlayModes->id(button));
    // Without the guard this would run playOptions_changed, which stores three controls at once
    // and would overwrite the score's tempo and metronome with the old contents of the next two.
    ui->PlayCountIn->setValue(n->playCountIn);
    ui->PlayTempo->setValue(n->playTempo);
    ui->PlayMetronome->setChecked(n->playMetronome);
    mUpdating = false;
}

// Derives palette and prompt from the mouse mode: note and chord editing show the palette with an
// active prompt, and the other modes hide it.
void TNotationEditor::paletteAndPromptSet()
{
    TNotation *notation = ui->Notation;
    const int mode = notation->mouseMode;
    using namespace TNotationMouseModeNS;
    if (mode == EditingNotes || mode == EditingChords) {
        ui->NotePalette->show();
        notation->prompt->active = true;
    } else if ((mode >= EditingBarLines && mode <= EditingBeamingEasy) || mode == SelectToPlay) {
        ui->NotePalette->hide();
        notation->prompt->active = mPartIndex >= 0;
        if (mode == EditingKeySig || mode == SelectToPlay)
            notation->prompt->duration = TNotationPromptKindNS::PromptMarker;
    } else {
        ui->NotePalette->hide();
        notation->prompt->active = false;
    }
}

// Shows the selected part, or disables the box without one. The guard matters here because
// on_PartClefType_currentIndexChanged, if let through, would overwrite the clefs of the measures
// and possibly the channel.
void TNotationEditor::partControlsFill()
{
    const TNotationPart *part = selectedPart();
    mUpdating = true;
    ui->PartBox->setTitle(tr("Part %1").arg(mPartIndex + 1));
    ui->PartBox->setEnabled(part);
    ui->PartRemove->setEnabled(ui->Notation->PartCount() > 1);
    if (part) {
        ui->PartName->setText(QString(part->partName).replace(QLatin1Char('\n'), QLatin1String("\\n")));
        instrumentsFill(part->clefType);
        ui->PartChannel->setValue(part->playChannel);
        ui->PartClefType->setCurrentIndex(part->clefType);
        ui->PartClefOctave->setValue(part->clefShift);
        ui->PartClefDraw->setChecked(part->clefDraw);
        ui->PartKeySigDraw->setChecked(part->keySigDraw);
        ui->PartTimeSigDraw->setChecked(part->timeSigDraw);
        ui->PartHasBraceToNext->setChecked(part->hasBrace);
        ui->PartBeamAuto->setChecked(part->beamAuto);
        ui->PartEditable->setChecked(part->editable);
        ui->PartGroup->setValue(part->partGroup);
        // A keySigFlats of 2 counts as no accidentals, 0 as sharps and other values as flats.
        // Three flats give -3 and so index 10, two sharps give index 5, and no accidentals give 7.
        const int count = part->keySigFlats == 2 ? 0 : part->keySigCount;
        const int signedCount = part->keySigFlats == 0 ? count : -count;
        ui->PartKeySig->setCurrentIndex(NoAccidentalsIndex - signedCount);
        ui->PartStaffLines->setCurrentIndex(part->staffLines >= 5 ? 2 : part->staffLines);
        const QList<QComboBox *> stems{ ui->PartVoice1StemDir, ui->PartVoice2StemDir, ui->PartVoice3StemDir,
                                        ui->PartVoice4StemDir };
        const QList<QToolButton *> colours{ ui->PartVoice1Colour, ui->PartVoice2Colour, ui->PartVoice3Colour,
                                            ui->PartVoice4Colour };
        const TNotationMeasure *first = part->MeasureCount() > 0 ? part->MeasureAt(0) : nullptr;
        for (int v = 0; v < 4; ++v) {
            // The first two voices read their stem direction from the part, the last two from its
            // first measure. A part without measures shows 0 for those.
            const int direction = v < 2 ? part->voiceOptions[v].stemDir : (first ? first->stemDirs[v] : 0);
            stems.at(v)->setCurrentIndex(direction);
            setBackground(colours.at(v), part->EventColorGet(v));
        }
    }
    mUpdating = false;
}

// The voice counts from 0, so the control for voice 1 passes 0.
void TNotationEditor::partStemDirSet(int voice, int index)
{
    TNotationPart *part = selectedPart();
    if (mUpdating || !part || index < 0)
        return;
    part->StemDirSet(voice, index);
    relayout();
}

// The id is the bit of the clicked box, whose checked state has already changed. With playMode at
// 4, ticking PlayModeNote (64) gives 68, and unticking it gives 4 again. Playback and selection
// are ended first, before the mode changes.
void TNotationEditor::playModes_buttonClicked(int id)
{
    if (mUpdating)
        return;
    stopMidi();
    TNotation *notation = ui->Notation;
    notation->SelectionClear();
    QAbstractButton *button = mPlayModes->button(id);
    if (button && button->isChecked())
        notation->playMode |= id;
    else
        notation->playMode &= ~id;
}

void TNotationEditor::playOptions_changed()
{
    if (mUpdating)
        return;
    TNotation *notation = ui->Notation;
    notation->playCountIn = ui->PlayCountIn->value();
    notation->playTempo = ui->PlayTempo->value();
    notation->playMetronome = ui->PlayMetronome->isChecked();
}

// Refills the controls from the score for the current indices. The number lists are not rebuilt,
// so code that changes the number of bars or parts must update them itself.
void TNotationEditor::refreshPage()
{
    optionControlsFill();
    barControlsFill();
    partControlsFill();
    measureControlsFill();
}

void TNotationEditor::relayout()
{
    ui->Notation->Relayout();
}

// The name becomes the current file after a successful write; on failure the old name and title
// stay.
bool TNotationEditor::saveTo(const QString &name)
{
    if (!write(name, mDocumentType == DocumentMusicXml))
        return false;
    mFileName = name;
    titleSet();
    return true;
}

// There is nothing to collect, since the slots store changes in the score as they are made.
bool TNotationEditor::scrapePage()
{
    return true;
}

// Looks the bar up afresh and checks the index against the current count, so a caller should not
// keep the pointer across an insertion, removal or load.
TNotationBar *TNotationEditor::selectedBar() const
{
    return mBarIndex >= 0 && mBarIndex < ui->Notation->BarCount() ? ui->Notation->BarAt(mBarIndex) : nullptr;
}

// Checked against the part's own measure count and not the bar count, so a part with fewer
// measures yields null.
TNotationMeasure *TNotationEditor::selectedMeasure() const
{
    TNotationPart *part = selectedPart();
    if (!part || mBarIndex < 0 || mBarIndex >= part->MeasureCount())
        return nullptr;
    return part->MeasureAt(mBarIndex);
}

TNotationPart *TNotationEditor::selectedPart() const
{
    return mPartIndex >= 0 && mPartIndex < ui->Notation->PartCount() ? ui->Notation->Part(mPartIndex) : nullptr;
}

// The name is kept in a property as well as in the style sheet, so that
// on_MeasureTransparent_clicked can read the colour back without parsing the style.
void TNotationEditor::setBackground(QWidget *widget, const QColor &colour)
{
    const QString name = colour.alpha() == 0 ? QStringLiteral("transparent") : colour.name();
    widget->setStyleSheet(QStringLiteral("background-color: %1;").arg(name));
    widget->setProperty("KoldarBG", name);
}

// Writes the score and reports a failure itself, so callers just test the result. An unsuitable
// name is refused before anything is written, which leaves an existing file of that name intact.
// As MusicXML, an ".mxl" name gets compressed data and other names plain text; as native, the kind
// Xml goes to SaveXmlFile and the rest to SaveFile.
bool TNotationEditor::write(const QString &name, bool musicXml)
{
    TNotation *notation = ui->Notation;
    QString error;
    if (!opensAgain(name, musicXml)) {
        error = tr("%1 would not open again: names ending in .mid or .kar open as MIDI files and names ending in "
                   ".mxl as compressed MusicXML.")
                    .arg(QDir::toNativeSeparators(name));
    } else if (musicXml && notationFileKind(name) == TNotationFileKind::CompressedMusicXml) {
        error = compressedMusicXmlWrite(name, notation->MusicXmlData());
    } else if (musicXml) {
        if (!notation->MusicXmlSave(name))
            error = tr("Unable to write %1.").arg(QDir::toNativeSeparators(name));
    } else {
        error = notationFileKind(name) == TNotationFileKind::Xml ? notation->SaveXmlFile(name) : notation->SaveFile(name);
    }
    // The writers return an error text, where empty means success; MusicXmlSave returns a bool, so
    // its text is made above.
    if (error.isEmpty())
        return true;
    errorResult(tr("Unable to save notation."),
                TTaskResult(tr("Unable to save notation."), TErrorTypeNS::etGeneralError, error));
    return false;
}

void TNotationEditor::titleSet()
{
    Q_EMIT setFormTitle(windowTitleText(), true);
    setWindowTitle(windowTitleText());
}

// Shows the file name without its folder, such as "song.kolml - Notation editor", or "(Untitled)"
// when there is no current file.
QString TNotationEditor::windowTitleText() const
{
    const QString file = mFileName.isEmpty() ? tr("(Untitled)") : QFileInfo(mFileName).fileName();
    return file + tr(" - Notation editor");
}
