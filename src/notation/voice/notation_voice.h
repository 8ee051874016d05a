#pragma once

#include "notation/model/notation_compare_context.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_entry_request.h"

#include <QtCore/QList>
#include <QtGui/QColor>

class TCanvas;
class TMidiPlayList;
class TNotationEventDivisionList;
class INotationReader;
class INotationWriter;
class TNotationScore;
// Beaming by hand
class TNotationPrompt;
struct TNotationCursor;

// One entry of a voice's timing list: an event, or a run of rests merged into one.
struct TNotationEventTiming
{
    int index = 0;
    int count = 1;
    double length = 0;
    double offset = 0;
    bool rest = false;
    bool tiedToNext = false;
    bool tiedFromPrevious = false;
    bool counted = true;
    int editableNotes = 0;
    bool matched = false;
    int gap = 0;
};

// What a highlight comparison of voices counts.
struct TNotationHighlightCompareResult
{
    int expected = 0;
    int missed = 0;
    int extra = 0;
    bool compareNotes = false;
    bool markResults = false;
    bool mismatch = false;
};

// What a beam comparison of voices does with the differences.
struct TNotationBeamCompareResult
{
    bool markDifferences = false;
    BeamTally tally;
};

// One rhythmic line of one measure: its events in time order (owned), with the note
// entry, rest filling, beaming, tuplet grouping and tie linking that work on them.
// Offsets and lengths are notation ticks.
class TNotationVoice : public TNotationSymbolList
{
public:
    TNotationVoice() = default;

    TNotationEvent *Event(int n) const { return static_cast<TNotationEvent *>(At(n)); }

    // Copies.
    void Assign(const TNotationVoice &other, bool withEvents, bool withNotes, bool noBeams);
    TNotationVoice *Clone(bool withEvents, bool withNotes, bool noBeams) const;
    // Moves every event at or after offset to the end of target; returns target's end.
    int MoveFrom(int offset, TNotationVoice &target, bool regroupTuplets);
    TNotationVoice *Split(int offset, bool regroupTuplets);

    // Queries.
    int EditableCount() const;
    int EditableNoteCount() const;
    int EndOffset() const;
    int EndOffsetSounding() const;
    bool HasBeams() const;
    // 0 none highlighted, 2 all (and for an empty voice), 1 otherwise.
    int HighlightState() const;
    int ShortestLength() const;

    // Changes.
    void EditableEventsClear(bool restFlag);
    bool EditableRange(int from, int to, bool lockNotes);
    void EditableSet(bool on, bool firstOnly);
    void EditableSetAll(bool on);
    void EventsActiveSet(bool on);
    void HighlightRangeSet(int from, int to, bool on);
    void PercussionSet();
    // Groups the tuplet events anew, each group as long as its nominal length. With
    // keepMarkedGroups (imported files) a group the file brackets, from an event marked
    // Start to the next marked End of the same ratio, stays one group whatever its
    // length, where its events keep their times; the rest is grouped by length.
    void TupletsRenumber(bool keepMarkedGroups = false);

    // Note entry: false, with the voice unchanged, when refused.
    bool EntryApply(const TNotationEntryRequest &request);
    bool EventsReplay(const TNotationEntryRequest &request, TNotationVoice &target, bool all) const;
    void FillWithGroupingRests(int beats, const QString &groupingText, int denominator);
    void FillWithRests(int length, int value);
    // Offsets and gaps of every event; returns the end offset.
    int GapsCompute();
    // Fills position..end with rests inserted at the request's index, which advances.
    void RestsInsert(TNotationEntryRequest &request, int end, int position, bool tupletMember, int groupLength);

    // Comparison and play lists.
    bool BeamCompare(const TNotationVoice *question, TNotationBeamCompareResult &result);
    bool EventCompare(const TNotationVoice *question, TNotationCompareResult &result);
    bool HighlightCompare(const TNotationVoice *question, TNotationHighlightCompareResult &result);
    void PlayNotesGet(TMidiPlayList &list, int minLength) const;
    int PlayNotesLoad(const TMidiPlayList &list, int first, int last, int stemDirection);
    void PlayNotesLoadAll(const TMidiPlayList &list, int stemDirection);
    QString PlayStringGet() const;
    void PlayStringLoad(const QString &text, int stemDirection);
    // The play list of a play string as PlayStringLoad reads it: every entry on channel 1.
    static TMidiPlayList PlayStringList(const QString &text);
    int TimingList(QList<TNotationEventTiming> &list, const TNotationCompareResult &result) const;

    // The "voice" element: the events as a play string where they fit one, with "event"
    // children for what the string cannot carry, else as full "event" children. The
    // flags are the part's manual beaming and manual tuplets (not "beam-auto", not
    // "tuplet-auto"); either one writes the events as children.
    QString AttributeRead(INotationReader &reader, QString &midiplay);
    // Every event a rest or with pitched notes, no gap before a placed event, and every
    // tuplet a complete Start ... End group.
    bool PlayStringFits() const;
    QString Read(INotationReader &reader, TNotationScore *score);
    void Write(INotationWriter &writer, bool beamsManual, bool tupletsManual) const;

    // Beaming.
    void BeamAuto(int meter, int mode, const QList<int> &grouping);
    void BeamColoursClear();
    void BeamManual(const QList<TNotationEvent *> &events);
    void BeamsClear();
    // Beaming by hand
    // The hover of the beaming modes at (x, y) in score units: the prompt takes hold of
    // the events left and right of the pointer and their facing beam slots show what a
    // click would do; without such a preview the prompt lets go. True when previewed.
    bool BeamPrompt(int x, int y, TNotationCursor &cursor, TNotationPrompt &prompt);
    // Commit the preview of the hard (one level at a time) and the easy (whole groups,
    // after the cursor's reference voice) mode; true when beams changed.
    bool BeamClickHard(TNotationPrompt &prompt);
    bool BeamClickEasy(const TNotationCursor &cursor, TNotationPrompt &prompt);
    // The beam level (0..2) of a pointer height relative to the event's stem end, -1 when
    // outside the three zones or without an event. y is relative to the measure.
    int BeamZone(int y, const TNotationEvent *event) const;

    // Layout.
    // Puts every event into the measure's column at its offset; a gap before an event
    // opens a column where the gap begins.
    void ColumnsRegister(TNotationEventDivisionList &columns, int index);
    void BeamsDraw(TCanvas *canvas, int dx, int dy) const;
    void LayoutPrepare(int clefType, const QList<int> &beatGrouping, const QList<int> &beamGrouping, int mode,
                       int beatTicks, bool singleLine, bool beamAuto, bool tupletAuto);
    void TiesResolve();
    void TiesToNext(TNotationVoice *nextVoice, int endX);
    void TupletBracketsPlace();
    void TupletsNumber();

    QColor eventColor = QColorConstants::Black;
    bool lastEventNotEditable = false;
    bool percussive = false;
    int stemDirection = TNotationStemDirectionNS::StemEither;
    int voiceIndex = 0;
    bool tiesRunOn = false;
    int beamingMode = 1;
    // In eighths (sixteenths in beaming mode 3).
    QList<int> beamGrouping;
    int timeSigNum = 8;

private:
    // The last event of the group the file brackets from the event first (marked Start) to
    // the next one marked End, all of one ratio; -1 when there is no such group or it
    // would move its events. Gives the members a common base where they lack one.
    int MarkedTupletGroupLast(int first);
    // A run of events from first to beam at value's level: its last event, and where the
    // walk stopped.
    bool BeamRunFind(int first, int last, int value, int unit, int &runEnd, int &stop) const;
    bool BeamRunIsRegular(int level, int value, int first, int last) const;
    void BeamRunApply(int level, int first, int last, int value);
    void BeamLevel3Apply(int first, int last);
    void BeamGroupStems(int first, int last);
    void BeamSubRuns(int level, int first, int last, int value, int unit);
    // Beaming by hand
    // The nearest events whose stems lie left and right of x (relative to the measure);
    // rests and notes that take no beam in the mode are passed over.
    void BeamEventsAround(int x, bool easy, TNotationEvent *&left, TNotationEvent *&right) const;
    bool BeamPromptHard(int x, int y, TNotationPrompt &prompt);
    bool BeamPromptEasy(int x, int y, const TNotationCursor &cursor, TNotationPrompt &prompt);
    // The sixteenth and thirty-second beams of every level-1 run again, after the
    // reference voice where it splits sixteenths.
    void BeamSubLevelsRebuild(const TNotationVoice &reference);
    void BeamSubLevelsRebuildRun(const TNotationVoice &reference, int first, int last);
    // The group number of the last group made.
    int TupletSplit(int first, int last, int groupNumber);
};

// One tuplet group's events, for placing its bracket.
class TNotationEventGroup : public QList<TNotationEvent *>
{
public:
    void TupletBracketPlace(int stemDirection);
};

// A grouping that holds no positive number is replaced by the time signature's default:
// the walks over a grouping must always advance.
QList<int> notationGroupingOrDefault(const QList<int> &grouping, int timeSigNum, bool beams);
