#pragma once

#include "content/counterpoint/analysis/position.h"
#include "content/counterpoint/helpers/pitch_interval.h"
#include "content/music/pitch.h"
#include "content/music/sca_deg.h"

#include <QtCore/QString>

class TNotationBarLabel;

namespace TCounterpoint {

struct BarBeat;
class RuleResult;

// One counterpoint event (note or rest) with the cantus-firmus note of its bar, as the
// analysis collects it. For a rest only the positions, bar and beat, the bar flags,
// isBarStart, editable, isRest, labelBelow and the cantus-firmus fields mean anything.
class NoteAnalysis
{
public:
    BarBeat barBeat() const;
    bool isAt(const BarBeat &place) const;
    bool isAtResult(const RuleResult &result) const;

    // The interval label: "A"/"d" for augmented/diminished, the simple number and, for a
    // compound interval, its number in brackets ("5 (12)"); empty for a rest.
    QString intervalLabelText() const;
    // The note's label in the first label row of that side, created with its row when
    // missing; null for a rest or unresolved symbols, or when another widget stands there.
    TNotationBarLabel *intervalLabel(bool below) const;
    void setLabelText(bool below, const QString &text) const;
    void writeIntervalLabel() const;
    // Deletes the whole label row that holds this note's label, then lays the score out.
    void deleteLabelRow(bool below) const;
    void clearIntervalLabel() const;
    bool verticalIn(const QList<TIntervalNameNS::TIntervalName> &intervals) const;

    Position cpPosition;
    Position cfPosition;
    TPitch cpPitch;
    int cpMidi = 0;
    TScaDeg cpDegree;
    bool cpRaised = false;
    TPitch cfPitch;
    int cfMidi = 0;
    TScaDeg cfDegree;
    bool cfRaised = false;
    bool cpUpper = false;
    bool voicesCrossed = false;
    PitchInterval vertical;
    int bar = -1;
    int beat = -1;
    bool isFirstBar = false;
    bool isLastBar = false;
    bool isMiddleBar = false;
    bool isPenultimateBar = false;
    bool isBarStart = false;
    bool isFirstNote = false;
    bool isPenultimateNote = false;
    bool isLastNote = false;
    bool tiedToNext = false;
    int noteIndex = -1;
    int noteNumber = -1;
    bool tiedFromPrevious = false;
    bool editable = true;
    bool isRest = false;
    bool labelBelow = true;
};

// Beat 1: the filter of the downbeat notes.
bool isOnBeatOne(const NoteAnalysis &note);

} // namespace TCounterpoint

// Plain values (the scale degrees' vtable pointer included): a list moves them with their bytes.
Q_DECLARE_TYPEINFO(TCounterpoint::NoteAnalysis, Q_RELOCATABLE_TYPE);
