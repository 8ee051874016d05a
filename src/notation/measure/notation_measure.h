#pragma once

#include "content/music/key_signature.h"
#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_clef.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_key_sig.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_symbol_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>

class INotationReader;
class INotationWriter;
class TMidiPlayList;
class TNotationEvent;
class TNotationScore;
class TNotationVoice;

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

    // Play lists of one voice; a missing voice plays the bar of rests.
    void PlayNotesGet(TMidiPlayList &list, int n);
    void PlayNotesAppend(TMidiPlayList &list, int n);
    QString PlayStringGet(int n);
    void VoicePlayNotesLoad(const TMidiPlayList &list, int n, int stemDir);
    void VoicePlayNotesLoadRange(const TMidiPlayList &list, int first, int last, int n, int stemDir);
    void VoicePlayStringLoad(const QString &text, int n, int stemDir, int channel);

    // Meter, key and staff.
    int LengthTicks() const;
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

    // The "measure" element.
    QString AttributesRead(INotationReader &reader);
    QString Read(INotationReader &reader, TNotationScore *context);
    void Write(INotationWriter &writer, bool voiceFlagA, bool voiceFlagB, const TNotationScore *score) const;

    // Owned signs, columns, voices and labels.
    TNotationClef clef;
    TNotationEventDivisionList divisions;
    TNotationKeySig keySig;
    TNotationSymbolList voices;
    TNotationMeasureLabelGroup labels[2];

    // Stored settings.
    QColor barLineColor = Qt::black;
    bool barRestDraw = false;
    bool barRestHighlight = false;
    QColor barRestHighlightColor;
    bool clefCopyPrev = true;
    int clefType = TClefTypeNS::ctTreble;
    int clefShift = 0;
    QColor divisionColor = Qt::black;
    QList<QColor> eventColors;
    int irregularBarLength = 0;
    bool keySigCopyPrev = true;
    int keySigCount = 0;
    int keySigFlats = 2;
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
    int selectionState[2] = {0, 0};

private:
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
