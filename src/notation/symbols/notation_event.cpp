/*
 * Keeps the state of one event, a rest or a chord, and works out its ticks, beams, tuplet ratio,
 * ties and colours. Lengths start from the note value and dots and are scaled by tupletRight over
 * tupletLeft in a tuplet; EndOffset and Contains build on that. Beams are stored by side and
 * level, and the tail flag derived from them has to be refreshed after they change. TiesLink joins
 * this event to the next one and writes to both.
 */
#include "notation/symbols/notation_event.h"

#include "content/music/note_name.h"
#include "content/music/note_value_order.h"
#include "notation/model/notation_staff_position.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event_colors.h"

#include <algorithm>

// The members' initial values are those of cleared beams: no beam on either side, and a
// whole note, which draws no tail.
TNotationEvent::TNotationEvent() = default;

void TNotationEvent::ActiveSet(bool on)
{
    // A highlighted event loses its highlight here, even when active keeps its value.
    active = on;
    if (highlighted)
        HighlightSet(false, true, notationSelectColor(), nullptr);
}

bool TNotationEvent::BeamAny(int side) const
{
    return std::any_of(std::begin(beams[side]), std::end(beams[side]),
                       [](const TNotationBeam &beam) { return beam.style != TNotationBeamStyleNS::BeamNone; });
}

QColor TNotationEvent::BeamColor(const TNotationEvent *other, const QColor &defaultColour) const
{
    // The event's own override wins, then the partner's. The default colour needs both ends
    // active, so one inactive end makes the beam inactive.
    if (colorOverride.isValid())
        return colorOverride;
    if (other && other->colorOverride.isValid())
        return other->colorOverride;
    if (active && (!other || other->active))
        return defaultColour;
    return notationInactiveColor();
}

void TNotationEvent::BeamColorSet(int side, int level, int colour)
{
    beams[side][level].color = colour;
}

bool TNotationEvent::BeamFullAny(int side) const
{
    return std::any_of(std::begin(beams[side]), std::end(beams[side]),
                       [](const TNotationBeam &beam) { return beam.style == TNotationBeamStyleNS::BeamFull; });
}

int TNotationEvent::BeamGroup(int beatTicks) const
{
    // With beats of 1200 ticks, offset 1800 falls in group 1. A zero beat length falls back to the
    // stored group, which also avoids dividing by zero.
    return beatTicks != 0 ? offset / beatTicks : beamGroup;
}

QPoint TNotationEvent::BeamPoint(int level, int dx, int dy) const
{
    int px = stemEnd.x + x + dx;
    // Further levels stack from the stem end back towards the notes: levels 0, 1 and 2 lie at +2,
    // +9 and +16 from it for a stem up, and at -2, -9 and -16 otherwise.
    int py = dy + stemEnd.y + y - 2
             + (stemDirection == TNotationStemDirectionNS::StemUp ? 7 * level + 4 : -7 * level);
    if (division) {
        px += division->x;
        py += division->y;
    }
    return QPoint(px, py);
}

void TNotationEvent::BeamsClear(int side)
{
    for (TNotationBeam &beam : beams[side])
        beam = TNotationBeam();
    // Refreshed here because tails depend on beams. BeamSet and BeamsCopy do not do this, so their
    // callers must call TailDrawUpdate.
    TailDrawUpdate();
}

void TNotationEvent::BeamsCopy(int side, const TNotationBeamSide &other)
{
    for (int level = 0; level < 3; ++level)
        beams[side][level] = other[level];
}

// Compares style and colour but not partners, so equal sides may lead to different events.
bool TNotationEvent::BeamsEqual(int side, const TNotationBeamSide &other) const
{
    for (int level = 0; level < 3; ++level) {
        if (beams[side][level].style != other[level].style || beams[side][level].color != other[level].color)
            return false;
    }
    return true;
}

void TNotationEvent::BeamSet(int side, int level, int style, int colour, TNotationEvent *partner)
{
    beams[side][level] = TNotationBeam{colour, style, partner};
}

// The copy gets no offset, beams, tie links, column or tuplet end; these keep their defaults until
// they are set for its new place.
TNotationEvent *TNotationEvent::Clone(bool withoutLayoutText) const
{
    auto *copy = new TNotationEvent;
    copy->backgroundColor = backgroundColor;
    copy->color = color;
    copy->highlighted = highlighted;
    copy->barOffsetMin = barOffsetMin;
    copy->clef = clef;
    copy->dotCount = dotCount;
    copy->duration = duration;
    copy->editable = editable;
    copy->active = active;
    copy->minWidthLeft = minWidthLeft;
    copy->minWidthRight = minWidthRight;
    copy->offsetXSpecial = offsetXSpecial;
    copy->oneLineStaff = oneLineStaff;
    copy->rest = rest;
    copy->colorOverride = colorOverride;
    copy->stemDirection = stemDirection;
    copy->tupletBase = tupletBase;
    copy->tupletLeft = tupletLeft;
    copy->tupletRight = tupletRight;
    copy->tupletPosition = tupletPosition;
    copy->stemDirectionWanted = stemDirectionWanted;
    copy->restStemFromVoice = restStemFromVoice;
    if (!withoutLayoutText) {
        copy->tupletGroup = tupletGroup;
        copy->tupletText = tupletText;
        copy->tupletDisplay = tupletDisplay;
    }
    // Notes still held by an event marked as a rest are not copied.
    if (!rest)
        copy->NotesCopy(*this);
    return copy;
}

bool TNotationEvent::Contains(int tick) const
{
    // The end is exclusive: an event at 1200 lasting 600 ticks contains 1200 but not 1800, so
    // adjacent events never share a tick.
    return offset <= tick && tick < EndOffset();
}

int TNotationEvent::Duration(bool withTuplet) const
{
    const int ticks = durationToTicks(duration, dotCount, NotationWholeTicks);
    if (withTuplet && IsTuplet())
        return ticks * tupletRight / tupletLeft;
    return ticks;
}

bool TNotationEvent::DurationIs(int code, int dots) const
{
    return duration == code && dotCount == dots && !IsTuplet();
}

// Like Duration but without cutting off fractions, so 500 ticks at 3 to 2 stay 333.33.
double TNotationEvent::DurationReal(bool withTuplet) const
{
    const double ticks = durationToTicks(duration, dotCount, NotationWholeTicks);
    if (withTuplet && IsTuplet())
        return ticks * tupletRight / tupletLeft;
    return ticks;
}

int TNotationEvent::EditableNoteCount() const
{
    int count = 0;
    for (int i = 0; i < notes.Count(); ++i) {
        if (notes.Item(i)->editable)
            ++count;
    }
    return count;
}

int TNotationEvent::EndOffset() const
{
    return offset + Duration(true);
}

int TNotationEvent::FirstEditableNote() const
{
    for (int i = 0; i < notes.Count(); ++i) {
        if (notes.Item(i)->editable)
            return i;
    }
    return -1;
}

int TNotationEvent::FirstNoteY() const
{
    // IsRest also covers an event without notes, so Item(0) below exists. Such an event gives 0
    // unless it is marked as a rest.
    if (IsRest())
        return rest ? restGlyph.y : 0;
    if (notes.Item(0)->noteName == TNoteNameNS::nnNone)
        return 0;
    return notes.Item(0)->staffPosition;
}

bool TNotationEvent::IsEmpty() const
{
    return !rest && notes.IsEmpty();
}

bool TNotationEvent::IsRest() const
{
    // An event with no notes counts as a rest even when not marked as one, whereas IsEmpty is true
    // just for the unmarked case.
    return rest || notes.IsEmpty();
}

bool TNotationEvent::IsStemmed() const
{
    return duration != 1 && duration != 5;
}

bool TNotationEvent::IsTuplet() const
{
    // A base of -1 marks the absence of a tuplet, as TupletClear leaves it.
    return tupletLeft != 0 && tupletRight != 0 && tupletBase != -1;
}

TNotationNote *TNotationEvent::Note(int n)
{
    return notes.Note(n);
}

void TNotationEvent::NoteAdd(int noteName, int octave)
{
    // A pitch already in the chord is not added twice. The qualified name selects the lookup by
    // name and octave; TNotationAccidentalList has an IndexOf by staff position and accidental
    // that also takes two ints.
    if (notes.TNotationPitchList::IndexOf(noteName, octave) < 0)
        notes.NoteAdd(noteName, octave, false, false);
}

int TNotationEvent::NoteCountFor(bool count, int restValue) const
{
    if (IsRest())
        return restValue;
    return count ? notes.Count() : 0;
}

int TNotationEvent::NoteName() const
{
    return notes.IsEmpty() ? int(TNoteNameNS::nnC) : notes.Item(0)->noteName;
}

void TNotationEvent::NoteNameSet(int noteName)
{
    // An event without notes gains one in octave 5, the octave that Octave reports for it. In a
    // chord just the first note changes, and the notes are not sorted again.
    if (notes.IsEmpty())
        notes.NoteAdd(noteName, 5, false, false);
    else
        notes.Item(0)->noteName = noteName;
}

void TNotationEvent::NotesCopy(const TNotationEvent &other)
{
    // The other event must not be this one, since its notes would be gone before they are copied.
    notes.Clear();
    for (int i = 0; i < other.notes.Count(); ++i)
        notes.Append(other.notes.Item(i)->Clone());
}

void TNotationEvent::NotesEditableSet(bool on)
{
    for (int i = 0; i < notes.Count(); ++i)
        notes.Item(i)->editable = on;
}

void TNotationEvent::NotesSort()
{
    notes.Sort([](const TNotationSymbol *a, const TNotationSymbol *b) {
        const auto *na = static_cast<const TNotationNote *>(a);
        const auto *nb = static_cast<const TNotationNote *>(b);
        // The step decides before the accidental, so C sharp sorts below D flat, and C flat, C and
        // C sharp follow one another.
        if (na->DiatonicStep() != nb->DiatonicStep())
            return na->DiatonicStep() < nb->DiatonicStep() ? -1 : 1;
        const int aa = noteNameAccidentalOffset(na->noteName);
        const int ab = noteNameAccidentalOffset(nb->noteName);
        return aa < ab ? -1 : (aa > ab ? 1 : 0);
    });
}

int TNotationEvent::Octave() const
{
    return notes.IsEmpty() ? 5 : notes.Item(0)->octave;
}

void TNotationEvent::OctaveSet(int octave)
{
    if (notes.IsEmpty())
        notes.NoteAdd(TNoteNameNS::nnC, octave, false, false);
    else
        notes.Item(0)->octave = octave;
}

bool TNotationEvent::OnBeamGrid() const
{
    // Short values use the finer grid: offset 1800 is on the grid of 600 but off that of 1200.
    const int grid = noteValueAtMost(duration, 32) ? 600 : 1200;
    return offset % grid == 0;
}

void TNotationEvent::SelectHighlightSet(bool on)
{
    if (on != highlighted)
        HighlightSet(on, true, notationSelectColor(), nullptr);
}

int TNotationEvent::StubSide() const
{
    // Must be the same grid as in OnBeamGrid: an event on it gets side 1, one off it side 0.
    const int grid = noteValueAtMost(duration, 32) ? 600 : 1200;
    return offset % grid == 0 ? 1 : 0;
}

void TNotationEvent::TailDrawUpdate()
{
    // A beam on either side replaces the tail, so this has to run after the beams are final.
    tailDraw = duration > 0 && noteValueAtMost(duration, 8) && !BeamAny(0) && !BeamAny(1);
}

bool TNotationEvent::TiesLink(TNotationEvent *next, int span)
{
    // Clears this event's own links from an earlier run. The incoming flags on the next event are
    // set below but not cleared, so they must be reset elsewhere before relinking.
    tieOut = false;
    tieSpan = 0;
    tiePartner = nullptr;
    for (int i = 0; i < notes.Count(); ++i) {
        TNotationNote *note = notes.Item(i);
        note->tiePartner = nullptr;
        if (note->tieState == 0 || note->tieState == 3)
            continue;
        if (note->noteName == TNoteNameNS::nnNone) {
            note->tieState = 0;
            continue;
        }
        // With no next event the tie still counts as going out, but has no partner.
        if (!next) {
            tieOut = true;
            continue;
        }
        const int index = next->notes.TNotationPitchList::IndexOf(note->noteName, note->octave);
        // A note whose pitch is missing from the next event keeps its tieState but gets no partner
        // and does not set tieOut.
        if (index < 0)
            continue;
        TNotationNote *partner = next->notes.Item(index);
        note->tiePartner = partner;
        // A positive span gives state 2, marks the partner as receiving the tie and is stored;
        // otherwise the state is 1. Both cases link the partner.
        if (span <= 0) {
            note->tieState = 1;
        } else {
            note->tieState = 2;
            partner->tieIncoming = true;
            tieSpan = span;
        }
        tieOut = true;
        tiePartner = next;
        next->tieIn = true;
    }
    return tieOut;
}

void TNotationEvent::TupletClear()
{
    tupletBase = -1;
    tupletLeft = 0;
    tupletRight = 0;
    tupletPosition = TNotationTupletPositionNS::TupletNone;
    tupletGroup = 0;
    tupletDisplay = 0;
    tupletEnd = nullptr;
}

bool TNotationEvent::TupletEqual(const TNotationEvent &other) const
{
    return TupletIs(other.tupletBase, other.tupletLeft, other.tupletRight);
}

bool TNotationEvent::TupletIs(int base, int left, int right) const
{
    // Bases of 0 and below all mean no base, so a cleared event with -1 matches a request with 0.
    const bool basesMatch = tupletBase == base || (tupletBase <= 0 && base <= 0);
    return basesMatch && tupletLeft == left && tupletRight == right;
}

int TNotationEvent::TupletLength() const
{
    if (!IsTuplet())
        return 0;
    // The written length before scaling: three notes of 600 ticks give 1800, which at 3 to 2 sound
    // for 1200.
    return durationToTicks(tupletBase, 0, NotationWholeTicks) * tupletLeft;
}

void TNotationEvent::TupletSet(int left, int right)
{
    // A ratio that is not positive on both sides removes the tuplet, which keeps zero and negative
    // divisors out of Duration.
    if (left <= 0 || right <= 0) {
        TupletClear();
        return;
    }
    // The base is the note value without its dots, so duration has to be set first.
    tupletBase = duration;
    tupletLeft = left;
    tupletRight = right;
    tupletGroup = 1;
    tupletPosition = TNotationTupletPositionNS::TupletOnly;
}

int TNotationEvent::XAbsolute() const
{
    return division ? x + division->x : x;
}

bool eventsHaveEditable(const QList<TNotationEvent *> &events)
{
    return std::any_of(events.begin(), events.end(), [](const TNotationEvent *event) {
        // A marked rest needs just its own flag, while a chord also needs an editable note. An
        // unmarked event without notes never qualifies.
        return event->editable && (event->rest || event->FirstEditableNote() >= 0);
    });
}
