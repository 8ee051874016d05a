#pragma once

#include "notation/model/notation_enums.h"
#include "notation/model/notation_key_sig.h"
#include "notation/model/notation_stem.h"
#include "notation/symbols/notation_note.h"
#include "notation/symbols/notation_placed_items.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QColor>

class TMidiPlayList;
class TMidiPlayNote;
class TNotationEvent;
class TNotationScore;
struct TNotationCompareContext;
class TCanvas;
class TNotationEventDivision;

namespace TNotationBeamColorNS {
enum TNotationBeamColor {
    BeamNormal = 0,
    BeamPrompt,
    BeamDeleting,
    BeamHighlight
};
} // namespace TNotationBeamColorNS

// Broken is a stub towards its side, Full a beam to the neighbour on that side.
namespace TNotationBeamStyleNS {
enum TNotationBeamStyle {
    BeamNone = 0,
    BeamBroken,
    BeamFull,
    BeamAbove,
    BeamBelow
};
} // namespace TNotationBeamStyleNS

// One beam level of one side of an event.
struct TNotationBeam
{
    qint32 color = TNotationBeamColorNS::BeamNormal;
    qint32 style = TNotationBeamStyleNS::BeamNone;
    TNotationEvent *partner = nullptr;
};

// Side 0 left (towards earlier events), 1 right; level 0 the eighth beam, 1 the
// sixteenth, 2 the thirty-second.
using TNotationBeamSide = TNotationBeam[3];

// Filled by TNotationEvent::BeamCompare.
struct BeamTally
{
    qint32 matched = 0;
    qint32 unexpected = 0;
    qint32 mismatched = 0;
    bool mark = true;
};

// Filled by TNotationEvent::HighlightCompare.
struct HighlightTally
{
    bool perNote = false;
    bool mark = false;
    qint32 expected = 0;
    qint32 extra = 0;
    qint32 missed = 0;
    bool failed = false;
};

// One rhythmic slot of a voice: a chord of notes, or a rest, with its written rhythm,
// tuplet membership, beams and flag. Offsets and lengths are notation ticks.
class TNotationEvent : public TNotationSymbol
{
public:
    TNotationEvent();
    TNotationEvent(const TNotationEvent &) = delete;
    TNotationEvent &operator=(const TNotationEvent &) = delete;
    ~TNotationEvent() override = default;

    // Layout and drawing (notation_event_layout.cpp). LayoutPrepare decides the stem;
    // Layout places heads, ledger lines, stem, flag, rest and the tuplet number.
    void LayoutPrepare(bool oneLine, bool resetBeams, bool resetTupletDisplay, bool beamed);
    void Layout();
    void LayoutAlone(TNotationAccidentalMemory &memory);
    void LedgerLinesBuild();
    void NoteheadsPlace(TNotationNote *lowest, TNotationNote *highest);
    void RestLayout();
    void StemUpLayout(TNotationNote *highest, TNotationNote *lowest);
    void TupletTextBounds();
    void TupletTextPlace(int textY, int fontRole);
    void BoundsUpdate(bool recompute) override;
    void Draw(TCanvas *canvas, int dx, int dy) override;

    // Geometry for the voice, the spacing columns and the prompt.
    TNotationPoint AnchorPoint(bool above, bool tight) const;
    int BottomSpace() const;
    bool CollidesWith(const TNotationEvent &other, const TNotationPoint &offset, TNotationRect &hit,
                      bool withLedgerLines) const;
    bool Intersects(const TNotationRect &r, TNotationRect &hit, bool withLedgerLines) const;
    int LeftEdge(bool allNotes, bool withMinWidth) const;
    void NoteYRangeAdd(TNotationPositionStats &stats) const;
    int RightEdge(bool allNotes, bool withMinWidth) const;
    void ShiftX(int dx);
    int TopSpace() const;
    // Every rectangle that collision tests look at, in their order; stops at the first
    // for which test returns true and returns true then.
    template <typename Test>
    bool CollisionRectsAny(bool withLedgerLines, Test test) const;
    // The colour of stems, ledger lines and ties: the override, black, or inactive grey.
    QColor LineColour() const;
    // True for a rest, no notes or a first note without a pitch.
    bool HasNoHeads() const;
    void BeamDraw(TCanvas *canvas, int dx, int dy, int level, const TNotationEvent *other, const QColor &colour,
                  bool debug) const;
    void BeamStubDraw(TCanvas *canvas, int dx, int dy, int level, bool towardsRight, const QColor &colour,
                      bool debug) const;

    // Rhythm and position.
    bool Contains(int tick) const;
    // With the tuplet ratio applied when asked: multiplication first, integer division.
    int Duration(bool withTuplet) const;
    bool DurationIs(int code, int dots) const;
    double DurationReal(bool withTuplet) const;
    int EndOffset() const;
    int BeamGroup(int beatTicks) const;
    bool IsStemmed() const;
    bool OnBeamGrid() const;
    int XAbsolute() const;

    // Tuplets.
    bool IsTuplet() const;
    void TupletClear();
    bool TupletEqual(const TNotationEvent &other) const;
    bool TupletIs(int base, int left, int right) const;
    // The written length of the whole group: tuplet base × left.
    int TupletLength() const;
    void TupletSet(int left, int right);

    // Copies.
    // Not the normal colour, beams, ties or layout items; a rest gets no notes.
    TNotationEvent *Clone(bool withoutLayoutText) const;
    void NotesCopy(const TNotationEvent &other);

    // Notes.
    int EditableNoteCount() const;
    int FirstEditableNote() const;
    int FirstNoteY() const;
    bool IsEmpty() const;
    bool IsRest() const;
    TNotationNote *Note(int n);
    TNotationNote *NoteAt(int n) const { return notes.Item(n); }
    void NoteAdd(int noteName, int octave);
    int NoteCount() const { return notes.Count(); }
    int NoteCountFor(bool count, int restValue) const;
    int NoteName() const;
    void NoteNameSet(int noteName);
    void NotesEditableSet(bool on);
    void NotesSort();
    int Octave() const;
    void OctaveSet(int octave);

    // Beams and flag.
    bool BeamAny(int side) const;
    QColor BeamColor(const TNotationEvent *other, const QColor &defaultColour) const;
    void BeamColorSet(int side, int level, int colour);
    void BeamsClear(int side);
    void BeamsCopy(int side, const TNotationBeamSide &other);
    bool BeamsEqual(int side, const TNotationBeamSide &other) const;
    bool BeamFullAny(int side) const;
    QPoint BeamPoint(int level, int dx, int dy) const;
    void BeamSet(int side, int level, int style, int colour, TNotationEvent *partner);
    // 1 (right) when the offset lies on an eighth (a sixteenth for a thirty-second or
    // shorter), else 0.
    int StubSide() const;
    void TailDrawUpdate();

    // Colours and highlight.
    void ActiveSet(bool on);
    bool IsHighlighted() const { return highlighted; }
    void SelectHighlightSet(bool on);

    // Ties: links the tied notes to the same pitches of next; a positive span makes the
    // ties run to the end of the row. True when some tie leaves the event.
    bool TiesLink(TNotationEvent *next, int span);

    // Play lists.
    void PlayNotesGet(TMidiPlayList &list) const;
    // Reads entries first..last as one chord; returns the index after them.
    int PlayNotesLoad(const TMidiPlayList &list, int first, int last, int stemWanted);
    TMidiPlayNote PlayNote(int n) const;

    // Assessment: this event is the answer, the argument the correct one.
    bool BeamCompare(const TNotationEvent &correct, const TNotationEvent *previous, BeamTally &tally);
    bool EventCompare(const TNotationEvent &correct, TNotationCompareContext &context);
    bool HighlightCompare(const TNotationEvent &correct, HighlightTally &tally);
    int NotesCompare(const TNotationEvent *correct, TNotationCompareContext &context, bool &ok,
                     bool rhythmMatched);

    // The "event" element. Reading highlights a marked event as the score's document
    // mouse mode asks (without a score: toggled in the background, unlisted). Writing in
    // full gives the rhythm and the notes' pitches; otherwise only what a play string
    // cannot carry. beamsManual adds the beams and the flag marks, tupletsManual the
    // tuplet position of a reduced event.
    QString AttributeRead(INotationReader &reader, TNotationScore *score);
    // Something a play string cannot carry: placement, colours, highlight, editability,
    // a marked flag, or a note with extras.
    bool HasExtras() const;
    QString Read(INotationReader &reader, TNotationScore *score);
    void Write(INotationWriter &writer, bool beamsManual, bool tupletsManual, bool full) const;

    static bool beamColorFromName(const QString &text, int &index);
    static QString beamColorName(int colour);
    static bool beamStyleFromName(const QString &text, int &index);
    static QString beamStyleName(int style);

    // The bounds of the tuplet attributes a document may give: the base, then the left and
    // the right count.
    static constexpr int TupletBaseMax = 32;
    static constexpr int TupletCountMin = 2;
    static constexpr int TupletCountMax = 16;
    static bool TupletCountsValid(int base, int left, int right)
    {
        return base >= 0 && base <= TupletBaseMax && left >= TupletCountMin && left <= TupletCountMax
               && right >= TupletCountMin && right <= TupletCountMax;
    }

    // Written fields.
    qint32 duration = 1;
    qint32 dotCount = 0;
    bool rest = false;
    qint32 tupletBase = -1;
    qint32 tupletLeft = 0;
    qint32 tupletRight = 0;
    qint32 tupletPosition = TNotationTupletPositionNS::TupletNone;
    qint32 barOffsetMin = 0;
    bool editable = true;
    qint32 minWidthLeft = 0;
    qint32 minWidthRight = 0;
    qint32 offsetXSpecial = 0;
    bool tailDraw = false;
    bool tailHighlight = false;
    TNotationBeam beams[2][3];
    TNotationNoteList notes;

    // Layout and run-time fields.
    bool active = true;
    QColor colorOverride;
    qint32 clef = 0;
    bool oneLineStaff = false;
    qint32 stemDirectionWanted = TNotationStemDirectionNS::StemEither;
    qint32 stemDirection = TNotationStemDirectionNS::StemEither;
    bool restStemFromVoice = true;
    qint32 gapBefore = 0;
    qint32 voiceIndex = 0;
    qint32 beamGroup = 0;
    qint32 beatNumber = 0;
    qint32 beatGroup = 0;
    qint32 tupletGroup = 0;
    TNotationEvent *tupletEnd = nullptr;
    // 0 no marking, 1 a group of one, 2 beamed (at the stem end), 3 a bracket over or
    // under the notes.
    qint32 tupletDisplay = 0;
    // Where the group's bracket goes: its y and alignment (4 above, 5 below).
    qint32 tupletBracketY = 0;
    qint32 tupletBracketAlign = 0;
    // Set whenever note entry rewrote the event.
    bool entered = false;
    bool tieOut = false;
    bool tieIn = false;
    TNotationEvent *tiePartner = nullptr;
    qint32 tieSpan = 0;
    // The spacing column that holds the event; not owned.
    TNotationSymbol *division = nullptr;
    bool promptSide[2] = {false, false};
    qint32 stemLength = 0;
    TNotationPoint stemEnd;
    qint32 flagShift = 0;
    // Glyph 0 with a rectangle is a block rest (whole, half, breve).
    TNotationGlyphItem restGlyph;
    TNotationPoint restDotsAnchor;
    TNotationTextItem tupletText;
    TNotationLineItem stemLine;
    TNotationGlyphItem flagGlyph;
    // Ledger-line counts of each side, and how many of them also span shifted heads.
    qint32 ledgerAbove = 0;
    qint32 ledgerBelow = 0;
    qint32 ledgerWideAbove = 0;
    qint32 ledgerWideBelow = 0;
    QList<TNotationLineItem> ledgerLinesAbove;
    QList<TNotationLineItem> ledgerLinesBelow;
};

template <typename Test>
bool TNotationEvent::CollisionRectsAny(bool withLedgerLines, Test test) const
{
    if (rest) {
        if (test(restGlyph.rect))
            return true;
        if (dotCount > 0 && test(dotsRect(dotCount, restDotsAnchor.x, restDotsAnchor.y)))
            return true;
    } else {
        for (int i = 0; i < notes.Count(); ++i) {
            const TNotationNote *note = notes.Item(i);
            if (test(note->HeadRect()))
                return true;
            if (note->glyph.glyph != 0 && test(note->glyph.rect))
                return true;
            if (note->dotCount > 0 && test(note->dotsRect))
                return true;
        }
    }
    if (stemLength > 0 && test(stemLine.rect))
        return true;
    if (tailDraw && test(flagGlyph.rect))
        return true;
    if (tupletDisplay != 0 && test(tupletText.rect))
        return true;
    if (withLedgerLines) {
        for (const TNotationLineItem &line : ledgerLinesAbove)
            if (test(line.rect))
                return true;
        for (const TNotationLineItem &line : ledgerLinesBelow)
            if (test(line.rect))
                return true;
    }
    return false;
}

// Some event is editable and a rest, or editable with an editable note.
bool eventsHaveEditable(const QList<TNotationEvent *> &events);

// Where marks attach to a group of events: the highest point above (lowest below), plus
// the list's own position.
TNotationPoint eventsAnchorPoint(const QList<TNotationEvent *> &events, bool above, bool tight, int listX,
                                 int listY);
// The editable event and note under (x, y), relative to the list's position; note number
// 0 for a rest, note index + 1 otherwise. eventIndex -1 when none is hit.
void eventsNoteAt(const QList<TNotationEvent *> &events, int listX, int listY, int x, int y, int &eventIndex,
                  int &noteNumber);
// The nearest space up (down) the staff from y.
int staffSpaceAbove(int y);
int staffSpaceBelow(int y);
