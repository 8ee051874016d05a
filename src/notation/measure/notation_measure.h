#pragma once

#include "content/music/key_signature.h"
#include "notation/measure/notation_repeat.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_key_sig.h"
#include "notation/symbols/notation_clef.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_key_sig.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_symbol_list.h"
#include "notation/system/notation_time_sig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>

class INotationReader;
class INotationWriter;
class TMidiPlayList;
class TMidiPlayParts;
class TNotationBar;
class TNotationEvent;
class TNotationPart;
class TNotationPrompt;
class TNotationScore;
class TNotationDivisionList;
class TNotationVoice;
class TSolfegeOptions;
struct TNotationCursor;
struct TNotationEntryRequest;

// One bar of one part: its voices, the signs at its start and end, its labels and the
// event columns of its voices. The inherited reference list holds what layout collects
// for drawing; the measure owns everything else.
class TNotationMeasure : public TNotationSymbolRefList
{
    Q_DECLARE_TR_FUNCTIONS(TNotationMeasure)

public:
    TNotationMeasure();
    TNotationMeasure(const TNotationMeasure &) = delete;
    TNotationMeasure &operator=(const TNotationMeasure &) = delete;
    ~TNotationMeasure() override;

    // Copies the settings, labels and key signature; background, spacingCopy,
    // barRestDraw and the layout state stay. With copyVoices the voices become clones.
    void Assign(const TNotationMeasure &source, bool copyVoices, bool voiceFlagA, bool voiceFlagB);
    TNotationMeasure *Clone(bool copyVoices, bool voiceFlagA, bool voiceFlagB) const;
    // The events at and after offset move into a new measure, which is returned.
    TNotationMeasure *SplitAt(int offset, bool tidy);

    // Voices. Voice creates missing voices up to n; VoiceAt neither creates nor checks.
    TNotationVoice *Voice(int n);
    TNotationVoice *VoiceAt(int n) const;
    int VoiceCount() const { return voices.Count(); }
    int VoiceAppend(TNotationVoice *voice);
    TNotationVoice *VoiceAdd(int stemDir);
    void VoiceDelete(int n);
    void VoicesClear();
    void StemDirSet(int n, int dir);
    void EventColorSet(int n, const QColor &colour);
    // Voice n becomes the bar of rests, then takes the rhythm and first notes of source.
    void VoiceReset(int n, const TNotationVoice *source = nullptr);
    // Enters the events of source one by one over the events of voice n.
    void VoiceEventsCopy(const TNotationVoice &source, int n, bool chordMode);
    void VoiceMerge(int a, int b, bool chordMode);
    void VoicesMoveTo(TNotationMeasure &other, bool tidy);
    // Rebuilds each voice from its fixed events over a bar of rests; false when an event
    // could not be entered again.
    bool VoicesRebuild(bool all);
    void TiesToNext(TNotationMeasure *next, int x);
    void VoicesDropIfRestOnly();
    void PercussionVoiceKeep(int n);
    bool RestsMerge();
    void VoicesGapsCompute();
    bool HasEvents(int n) const;
    void EventLocate(const TNotationEvent *event, int &voiceIndex, int &eventIndex) const;
    int VoicesEndOffset() const;
    int FilledLength() const;
    int ShortestDuration() const;
    void EditableSet(bool flag);
    void VoiceEditableFlagsSet(int n, bool flag, bool firstOnly);
    // Enables or disables the events of voice n; look greys or restores the signs.
    void VoiceEditableSet(int n, bool enabled, bool look);
    void VoicesEditableNormalise(bool flag);

    // Voices 1 and 2 as a part exposes them: voiceSel 0 is voice 1, 1 voice 2, -1 both;
    // a voice the part does not allow is left out. A null part allows both.
    // Makes events from..to (to < 0: to the end) editable; true when every treated voice
    // changed an event, or when none was treated.
    bool EditableRangeSet(const TNotationPart *part, int voiceSel, int from, int to, bool fixNotes);
    // voiceSel -2 only recomputes the selection states of both voices.
    void SelectionSet(const TNotationPart *part, int voiceSel, int from, int to, bool selected);
    bool IsSelected(const TNotationPart *part, int voiceSel) const;

    // Play lists of one voice; a missing voice plays the bar of rests.
    void PlayNotesGet(TMidiPlayList &list, int n);
    void PlayNotesAppend(TMidiPlayList &list, int n);
    QString PlayStringGet(int n);
    // One play part per voice (at least one), with the part's channel, instrument and
    // name; Get empties the list first and puts the notes on their channels.
    void PlayPartsAppend(TMidiPlayParts &parts, const TNotationPart &part, int partNumber);
    void PlayPartsGet(TMidiPlayParts &parts, const TNotationPart &part, int partNumber);
    void VoicePlayNotesLoad(const TMidiPlayList &list, int n, int stemDir);
    void VoicePlayNotesLoadRange(const TMidiPlayList &list, int first, int last, int n, int stemDir);
    void VoicePlayStringLoad(const QString &text, int n, int stemDir, int channel);

    // Meter, key and staff.
    int LengthTicks() const;
    // Meter, groupings and irregular length as the bar has them; true when one changed.
    bool MeterFromBar(const TNotationBar &bar);
    QString BeatGroupingGet() const;
    TKeySignature KeySigGet() const;
    void KeySigSet(const TKeySignature &value);
    bool StaffIsSingleLine() const { return staffLines < 2; }
    int StaffTopY() const;
    int StaffBottomY() const;
    void DivisionsBarXSet(int barX);
    TNotationEventDivision *DivisionAt(int offset) const;
    TNotationEventDivision *DivisionCovering(int offset) const;

    // Labels; group 0 is above the staff, 1 below.
    TNotationMeasureLabel *LabelAdd(const QString &text, int group);
    // The label of the event's column; null when the event has no column here.
    TNotationMeasureLabel *LabelForEventSet(const QString &text, int group, const TNotationEvent *event);
    TNotationMeasureLabel *LabelForEventMove(const QString &text, int group, const TNotationEvent *event,
                                             TNotationMeasureLabel *label);
    void LabelClear(TNotationMeasureLabel *label);
    void LabelsTrim(int group);
    // Solfege syllables of the voice's notes as labels below the staff, one per event.
    void SolfegeLabelsBuild(const TNotationVoice &voice, const TSolfegeOptions &solfege);

    // Layout, in the order the part, bar, staff and score run it.
    // The accidental memory carries the key and the accidentals met so far in the part.
    void LayoutPrepare(bool accidentalOption, bool beamAuto, bool tupletAuto,
                       TNotationAccidentalMemory &accidentalState);
    void AutoBeam(bool reset);
    void VoicesLink(bool normalise);
    // A null solfege shows no syllables.
    void LayoutFinish(bool showBeats, const TSolfegeOptions *solfege);
    // Relayout of unchanged measures
    // A key over everything the steps above read of the measure's own content and
    // settings; 0 when what they place depends on more than that (labels, ties into the
    // next measure).
    quint64 LayoutInputKey(bool showBeats, bool showAll) const;
    // Whether the measure can be keyed at all: no tie into the next measure, no label text.
    bool LayoutKeyable() const;
    // Instead of the steps above, for a measure whose key is still that of its last
    // layout: undoes what the bar, staff and score layouts changed since.
    void LayoutKeep();
    // Gathers the signs and event columns to draw and registers them in the bar's
    // spacing columns (when a list is given); the bar has set the show flags.
    virtual void SymbolsCollect(TNotationDivisionList *spacing, int barLength);
    // Aligns the columns' texts above and below at the staff's common top and bottom
    // (between texts centred up to the next column or the bar line's x) and turns the
    // extra spaces on.
    void DivisionsPlace(int bottom, int top, int barEndX);
    // The staff's vertical extent shared by all its measures; both 0: none.
    void FixedExtentSet(int bottom, int top);
    void BoundsUpdate(bool recompute) override;
    void Draw(TCanvas *canvas, int dx, int dy) override;
    // The middle between the signs at the bar start and those at its end (or the width).
    int NoteAreaCentre() const;

    // Pointer and note entry. x is relative to the bar, y to the system row of the
    // measure (the measure's own y is taken off).
    void CursorHitTest(int x, int y, TNotationCursor &cursor);
    void EntryRequestInit(TNotationEntryRequest &request, const TNotationCursor &cursor,
                          const TNotationPrompt &prompt, int options) const;
    // Where the prompt would enter and which pitch; a check-only request also asks the
    // voice. False when the entry is impossible.
    bool EntryLocate(TNotationCursor &cursor, TNotationPrompt &prompt, TNotationEntryRequest &request,
                     bool accidentalOption);
    // The click: true when a note or rest was entered.
    bool EntryApply(TNotationCursor &cursor, TNotationPrompt &prompt, int options, bool accidentalOption);
    // Beaming by hand
    // The hover and the click of the beaming modes on the voice of the prompt; nothing
    // (false) when the measure has no such voice. The click is the hard mode's in
    // EditingBeamingHard, else the easy mode's; true when beams changed.
    void BeamPrompt(int x, int y, TNotationCursor &cursor, TNotationPrompt &prompt);
    bool BeamClick(TNotationCursor &cursor, TNotationPrompt &prompt);
    // The editable event and note under a point given as to CursorHitTest: voice and event
    // index (-1 when none) and the note counted from 1, 0 for a rest.
    void EventNoteAt(int x, int y, int &voiceIndex, int &eventIndex, int &noteNumber) const;

    // The "measure" element.
    QString AttributesRead(INotationReader &reader);
    QString Read(INotationReader &reader, TNotationScore *context);
    void Write(INotationWriter &writer, bool voiceFlagA, bool voiceFlagB, const TNotationScore *score) const;

    // Owned signs, columns, voices and labels.
    TNotationClef clef;
    TNotationEventDivisionList divisions;
    TNotationKeySig keySig;
    TNotationRepeat repeatStart;
    TNotationRepeat repeatEnd;
    TNotationTimeSig timeSig;
    TNotationSymbolList voices;
    TNotationMeasureLabelGroup labels[2];

    // Stored settings.
    QColor barLineColor = QColorConstants::Black;
    bool barRestDraw = false;
    bool barRestHighlight = false;
    QColor barRestHighlightColor;
    bool clefCopyPrev = true;
    int clefType = TClefTypeNS::ctTreble;
    int clefShift = 0;
    QColor divisionColor = QColorConstants::Black;
    QList<QColor> eventColors;
    int irregularBarLength = 0;
    bool keySigCopyPrev = true;
    int keySigCount = 0;
    int keySigFlats = 2;
    // The tonality (mode) of the key this measure starts, where it starts one; 0 when it
    // is the score's.
    int keyTonality = 0;
    int minimumAbove = 0;
    int minimumBelow = 0;
    int partGroup = 0;
    bool repeatLeft = false;
    bool repeatRight = false;
    bool spacingCopy = true;
    int staffLines = 5;
    bool timeSigCopyBar = true;
    QString beamGrouping;
    QString beatGrouping;
    int meterCode = 8;
    std::array<int, 4> stemDirs = {0, 0, 0, 0};

    // Layout state.
    bool ExtraSpace = true;
    int fixedTop = 0;
    int fixedBottom = 0;
    int spaceBelowExtra = 0;
    int spaceAboveExtra = 0;
    int width = 0;
    int barRestX = 0;
    bool showClef = true;
    bool enabledLook = true;
    bool showKeySig = true;
    bool showTimeSig = false;
    int contentAbove = 0;
    int contentBelow = 0;
    bool labelsBelowSpace = false;
    bool tieOut = false;
    // Relayout of unchanged measures: the input key of the last layout, 0 for none.
    quint64 layoutKey = 0;
    // Set by a relayout that found the measure unchanged and left it as its last layout
    // placed it: LayoutKeep is due before its bar is laid out again.
    bool layoutKeepPending = false;
    // The score's edit-mark generation when an edit last marked the measure (0: never).
    quint32 editMark = 0;
    // What the bar's layout reads of the voices, as the measure's last layout found them
    // (their content does not change without the measure laid out again): the shortest
    // duration (ShortestDuration) and the end of the last event (VoicesEndOffset); until
    // the first layout, the bar reads the voices.
    bool voicesLaidOut = false;
    qint32 laidOutShortest = 0;
    qint32 laidOutEnd = 0;
    int selectionState[2] = {0, 0};
    // Added for the content options: the selections made this measure a blank the student
    // fills.
    bool blank = false;
    // x of the last pointer hit test, relative to the bar; note entry starts from it.
    int hitX = 0;

private:
    // The accidental offset (0 double flat .. 4 double sharp) in force for the cursor's
    // letter and octave before event eventLimit of the voice: the part replays its
    // measures; a measure outside a part starts from its own key signature.
    int AccidentalInForce(const TNotationCursor &cursor, int voiceIndex, int eventLimit) const;
    // Lays out every event, with the bounds the tuplet brackets of normalise (automatic
    // tuplets) or of the part read.
    void EventsLayout(bool normalise);
    void LabelsAttach();
    // The extents and extra-space flag every layout of the measure starts from.
    void LayoutExtentsReset();
    int UnitClass() const;
    bool VoiceAllowed(const TNotationPart *part, int n) const;
    QString LabelsRead(INotationReader &reader);
    QString LabelRead(INotationReader &reader, TNotationMeasureLabel &label);
    int LabelIndexForEvent(const TNotationEvent *event) const;
    void RestBarFill(TNotationVoice &voice) const;
    int RestUnit() const;
    void VoiceDefaultsApply(TNotationVoice &voice, int index) const;
};

// Longest bar and widest staff margin a document may ask for; larger values are clamped
// so that a crafted file cannot blow up layout or rest filling.
constexpr int NotationMaxBarTicks = 4 * 9600;
constexpr int NotationMaxStaffSpace = 2000;
constexpr int NotationMaxPartGroup = 1000;
