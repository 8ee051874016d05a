/*
 * A notation staff cut down to one bar serves as a picker for a single note. setNote() loads a
 * note and chooses the clef; after that the staff itself holds the note, and currentPitch() copies
 * it back into the range before a check or a signal uses it. The accidental buttons act on the
 * entry prompt, so they affect the next note entered and not the one already on the staff.
 */
#include "topics/level_editor/select_note_widget.h"

#include "content/music/clef_type.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_properties.h"

#include "ui_select_note_widget.h"

#include <QtWidgets/QStyle>

using namespace TNotationMouseModeNS;
using namespace TNotationEditOptionNS;

namespace {

constexpr int WholeNote = 1;
constexpr int NaturalAccidentalIndex = 2;
constexpr int FirstTrebleOctave = 5;

// Octave 0, which noPitch() carries, does not count as low, so a missing note never pulls the
// staff into the bass clef.
bool isLowOctave(int octave)
{
    return octave >= 1 && octave <= 4;
}

// The entry prompt's code of a spelled note: its accidental index + 1, a natural being 0.
int accidentalCodeOf(int noteName)
{
    // A flat has index 1 and gives 2 (AccFlat); a sharp has index 3 and gives 4 (AccSharp). A
    // natural would give 3, which has no code of its own, so it becomes AccNone.
    const int accidental = noteNameAccidental(noteName);
    return accidental == NaturalAccidentalIndex ? TSelectNoteWidget::AccNone : accidental + 1;
}

TPitch noPitch()
{
    return TPitch(TNoteNameNS::nnNone, 0);
}

} // namespace

TSelectNoteWidget::TSelectNoteWidget(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::selectNoteWidget>())
    , mAccidentals(new TButtonGroup(this))
{
    ui->setupUi(this);
    addButtonImages(this);
    mAccidentals->addButton(ui->btnFlat, AccFlat);
    mAccidentals->addButton(ui->btnNatural, AccNone);
    mAccidentals->addButton(ui->btnSharp, AccSharp);
    connect(mAccidentals, &QButtonGroup::idClicked, this, &TSelectNoteWidget::acc_clicked);

    TNotation *staff = ui->note;
    staff->Clear();
    staff->barRestsDraw = false;
    staff->timeSigDraw = false;
    staff->editOptions = CheckBarLength;
    staff->justified = TNotationJustifyNS::JustifySingleMiddle;
    staff->snapToEvents = true;
    staff->prompt->duration = WholeNote;
    staff->MouseModeSet(EditingNotes, false);
    newPart();
    mPart->MeasureAdd(-1);
    staff->MouseModeSet(EditingNotes, false);
    staff->EditOptionSet(AllowDelete, false);
    staff->EditOptionSet(ChordBaseNotes, false);
}

TSelectNoteWidget::~TSelectNoteWidget() = default;

TNotation *TSelectNoteWidget::notation() const
{
    return ui->note;
}

void TSelectNoteWidget::newPart()
{
    // Runs after each Clear() of the staff, so that mPart points to the part just added and not to
    // one from before the clearing.
    mPart = ui->note->PartAdd(-1);
    mPart->editable = true;
}

TNotationVoice *TSelectNoteWidget::firstVoice() const
{
    // Null stands for a missing part, measure or voice; callers test for it before touching
    // events.
    if (!mPart || mPart->MeasureCount() == 0)
        return nullptr;
    const TNotationMeasure *measure = mPart->MeasureAt(0);
    return measure->VoiceCount() > 0 ? measure->VoiceAt(0) : nullptr;
}

void TSelectNoteWidget::setNote(const TStartNoteRange &range, int clef)
{
    mRange = range;
    TNotation *staff = ui->note;
    staff->Clear();
    newPart();
    int code = AccNone;
    if (mRange.startNote.noteName == TNoteNameNS::nnNone) {
        mPart->MeasureAdd(-1);
    } else {
        TMidiPlayList notes;
        notes.addPitch(mRange.startNote, WholeNote, 0);
        mPart->PlayNotesLoad(notes, staff, 0, TNotationStemDirectionNS::StemEither, true);
        TNotationVoice *voice = firstVoice();
        if (voice && voice->Count() > 0) {
            TNotationEvent *event = voice->Event(0);
            // Whatever rhythm the loading produced, the note is forced to a plain whole note
            // without dots or tuplet.
            event->duration = WholeNote;
            event->dotCount = 0;
            event->TupletClear();
        }
        code = accidentalCodeOf(mRange.startNote.noteName);
    }
    // No button stands for a double accidental: then none stays checked.
    mAccidentals->setCheckedId(code);
    // The buttons are wired to idClicked, which reports user clicks, so the prompt has to be set
    // here as well. Double accidentals reach it too, although no button shows them.
    setPromptAccidental(code);
    staff->CursorRefresh();

    // A given clef is used as it is. Otherwise a range from octave 5 up takes treble, and one that
    // starts lower takes bass if its top or start note lies in octaves 1 to 4. With bottom 3 and
    // top 6, a start note in octave 4 gives bass and one in octave 5 gives treble.
    if (clef == TClefTypeNS::ctNone) {
        if (mRange.bottom.octave >= FirstTrebleOctave)
            clef = TClefTypeNS::ctTreble;
        else if (isLowOctave(mRange.top.octave) || isLowOctave(mRange.startNote.octave))
            clef = TClefTypeNS::ctBass;
        else
            clef = TClefTypeNS::ctTreble;
    }
    // The measures must exist by now, since the clef is written into each of them; refreshNote()
    // then lays out the result.
    setStaffClef(clef);
    refreshNote();
}

// The clef is written straight into the staff and its measures; the line count stays.
void TSelectNoteWidget::setStaffClef(int clef)
{
    if (!mPart)
        return;
    mPart->clefType = clef;
    for (int m = 0; m < mPart->MeasureCount(); ++m)
        mPart->MeasureAt(m)->clefType = clef;
}

int TSelectNoteWidget::clef() const
{
    return mPart ? mPart->clefType : TClefTypeNS::ctNone;
}

// The prompt carries its accidental as a courtesy accidental of its first note, which
// entry then spells the note with; code 0 leaves the staff place's own note.
void TSelectNoteWidget::setPromptAccidental(int code)
{
    TNotationPrompt &prompt = *ui->note->prompt;
    // Code 0 and codes beyond 1 to 5 only drop the courtesy mark; the prompt note keeps its name,
    // but accidentalCode() then reports AccNone.
    if (code < AccDoubleFlat || code > AccDoubleSharp) {
        if (!prompt.notes.IsEmpty())
            prompt.Note(0)->courtesy = false;
        return;
    }
    // An empty prompt has no note to carry the accidental, so a C is added as its carrier.
    if (prompt.notes.IsEmpty())
        prompt.NoteAdd(TNoteNameNS::nnC, FirstTrebleOctave);
    TNotationNote *note = prompt.Note(0);
    // Codes are one above the accidental index: AccSharp, 4, sets index 3.
    note->noteName = noteNameWithAccidental(note->noteName, code - 1);
    note->courtesy = true;
}

int TSelectNoteWidget::accidentalCode() const
{
    const TNotationPrompt &prompt = *ui->note->prompt;
    if (prompt.notes.IsEmpty() || !prompt.NoteAt(0)->courtesy)
        return AccNone;
    return noteNameAccidentalOffset(prompt.NoteAt(0)->noteName) + 1;
}

void TSelectNoteWidget::acc_clicked(int acc)
{
    setPromptAccidental(acc);
    ui->note->CursorRefresh();
}

TPitch TSelectNoteWidget::currentPitch()
{
    TPitch pitch = noPitch();
    const TNotationVoice *voice = firstVoice();
    // Only the first note of the first event counts, so further notes of a chord affect neither
    // the returned pitch nor the range check. An empty staff makes the range's start note "none".
    if (voice && voice->Count() > 0)
        pitch = voice->Event(0)->PlayNote(0).pitch();
    mRange.startNote = pitch;
    return pitch;
}

QString TSelectNoteWidget::startNoteText()
{
    // Called for its side effect: the check below reads mRange.startNote, which may be older than
    // the note on the staff.
    currentPitch();
    return mRange.checkStartNote();
}

QColor TSelectNoteWidget::noteColor() const
{
    const TNotationVoice *voice = firstVoice();
    return voice ? voice->eventColor : QColor();
}

void TSelectNoteWidget::refreshNote()
{
    if (!mPart)
        return;
    TNotation *staff = ui->note;
    // With automatic colouring, an empty check text means black and any other text red. The clef
    // button is enabled only for a range that crosses from octave 4 into 5: 4 to 5 enables it, 5
    // to 6 does not. Without automatic colouring, the colour and the button stay as they were and
    // the prompt's range limits are reset to no note.
    if (mAutoColor) {
        currentPitch();
        const QColor colour = mRange.checkStartNote().isEmpty() ? QColor(Qt::black) : QColor(Qt::red);
        if (TNotationVoice *voice = firstVoice())
            voice->eventColor = colour;
        ui->btnClef->setEnabled(mRange.bottom.octave <= 4 && mRange.top.octave >= FirstTrebleOctave);
    } else {
        staff->prompt->rangeHigh = noPitch();
        staff->prompt->rangeLow = noPitch();
    }
    staff->Relayout();
}

void TSelectNoteWidget::setNoteColor(const QColor &colour)
{
    TNotationVoice *voice = firstVoice();
    if (!voice)
        return;
    // This colour lasts only until the next refreshNote() while automatic colouring is on.
    voice->eventColor = colour;
    ui->note->Relayout();
}

void TSelectNoteWidget::setRangeBottom(const TPitch &pitch)
{
    // An unchanged bound returns early and spares the check and the layout.
    if (pitch.noteName == mRange.bottom.noteName && pitch.octave == mRange.bottom.octave)
        return;
    mRange.bottom = pitch;
    refreshNote();
}

void TSelectNoteWidget::setRangeTop(const TPitch &pitch)
{
    if (pitch.noteName == mRange.top.noteName && pitch.octave == mRange.top.octave)
        return;
    mRange.top = pitch;
    refreshNote();
}

void TSelectNoteWidget::setAutoColor(bool on)
{
    mAutoColor = on;
    refreshNote();
}

void TSelectNoteWidget::setAllowClefChange(bool allow)
{
    mAllowClefChange = allow;
    // Only visibility changes here; whether the button is enabled is decided in refreshNote().
    ui->btnClef->setHidden(!allow);
}

bool TSelectNoteWidget::allowChords() const
{
    // The staff's mouse mode is the only record of this setting, so there is no separate flag to
    // keep in step.
    return ui->note->mouseMode == EditingChords;
}

void TSelectNoteWidget::setAllowChords(bool on)
{
    TNotation *staff = ui->note;
    // Mode and both options change together; switching off restores the single-note setup of the
    // constructor.
    staff->MouseModeSet(on ? EditingChords : EditingNotes, false);
    staff->EditOptionSet(AllowDelete, on);
    staff->EditOptionSet(ChordBaseNotes, on);
}

void TSelectNoteWidget::setMobileStyle(bool on)
{
    if (on == mMobileStyle)
        return;
    mMobileStyle = on;
    if (on) {
        ui->btnClef->setProperty("style", QStringLiteral("btn"));
        layout()->setContentsMargins(0, 0, 0, 0);
    } else {
        ui->btnClef->setProperty("style", QVariant());
    }
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, so the button is
    // unpolished and polished again to pick up the new "style" value.
    ui->btnClef->style()->unpolish(ui->btnClef);
    ui->btnClef->style()->polish(ui->btnClef);
}

void TSelectNoteWidget::on_note_Clicked()
{
    refreshNote();
    // Read again because refreshNote() skips this when automatic colouring is off; the range's
    // start note is thus current before listeners hear of the click.
    const TPitch pitch = currentPitch();
    Q_EMIT noteClicked(pitch.noteName, pitch.octave);
}

void TSelectNoteWidget::on_btnClef_clicked()
{
    // Any clef other than bass switches to bass, so repeated clicks alternate between the two.
    setStaffClef(clef() == TClefTypeNS::ctBass ? TClefTypeNS::ctTreble : TClefTypeNS::ctBass);
    ui->note->Relayout();
}
