#pragma once

#include "content/music/key.h"
#include "notation/io/notation_xml_writer.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

class TNotationBarChord;
class TNotationEvent;
class TNotationMeasure;
class TNotationNote;
class TNotationPart;
class TNotationScore;

// Writes a score as a MusicXML 2.0 partwise document. Durations are the score's own
// ticks: with 2,400 divisions to the quarter a whole note is 9,600, as in the score.
// A part marked as braced is written with the part after it as one two-staff part.
// The score is read as laid out: displayed accidentals, dot placement, beams and tie
// partners come from the last layout. The chord symbols above the staves are written as
// "harmony" elements in the first part, before the note they stand at.
class TMusicXmlWriter : public TNotationXmlWriter
{
public:
    explicit TMusicXmlWriter(QIODevice *device);

    // The whole document.
    void ScoreWrite(const TNotationScore *value);

    // "score-part" of the MusicXML part whose first staff is part number index (0-based).
    void ScorePartWrite(const TNotationPart *part, int index);
    // "part": the measures of part and, for a braced pair, of secondPart on staff 2.
    void PartWrite(const TNotationPart *part, int index, const TNotationPart *secondPart);
    // One "measure"; m1 and m2 may be null (a part shorter than the other, no second
    // staff), p1 and p2 are the measures before them (null in the first bar).
    void MeasureWrite(int partIndex, const TNotationMeasure *m1, int barIndex, const TNotationMeasure *p1,
                      const TNotationMeasure *m2, const TNotationMeasure *p2);
    // One event of voice voiceIndex (0-based, numbered from 1 in the document) on staff;
    // written adds the event's length.
    void EventWrite(int partIndex, const TNotationMeasure *measure, int staff, const TNotationEvent *event,
                    int voiceIndex, int &written);
    void ClefWrite(int clefType, int clefShift, int staff);
    void StaffDetailsWrite(int lines, int staff);

    // The DOCTYPE of MusicXML 2.0 partwise documents.
    static QString DocType();
    // The "per-minute" text of the metronome mark of a play tempo: quarters per minute,
    // tempo x 4 / beat type, three times that in a compound metre; whole numbers without
    // a fraction.
    static QString PerMinuteText(int tempo, int meterCode);

private:
    // Writes the measure's voices; voiceBase is the number of voices before them (staff 2
    // continues after staff 1). Returns the number of voices written.
    int VoicesWrite(int partIndex, const TNotationMeasure *measure, int staff, int voiceBase, int &written);
    void AttributesWrite(const TNotationMeasure *m1, const TNotationMeasure *p1, const TNotationMeasure *m2,
                         const TNotationMeasure *p2);
    void TempoWrite(int meterCode);
    void RestWrite(const TNotationEvent *event, int length, int voiceIndex, int staff, bool wholeMeasure);
    void NoteWrite(int partIndex, const TNotationMeasure *measure, int staff, const TNotationEvent *event,
                   int voiceIndex, int noteIndex, int length);
    void ForwardWrite(int length, int voiceIndex, int staff);
    void BeamsWrite(const TNotationEvent *event);
    void BackupWrite(int &written);
    // The pending chord symbols that stand before end, written at position (the running
    // total of the measure), each moved to its place by an "offset" where it is elsewhere.
    void HarmoniesWrite(int position, int end);
    void HarmonyWrite(const TNotationBarChord *chord, int position);

    // Fifths and mode alike; the mode of a measure's key, the score's where it has none
    // of its own.
    bool sameKey(const TNotationMeasure *a, const TNotationMeasure *b) const;
    int keyTonality(const TNotationMeasure *measure) const;

    const TNotationScore *score = nullptr;
    // The measures of the part being written -> the mode of their key, 0 for the score's.
    QHash<const TNotationMeasure *, int> measureKeyTonalities;
    // Notes that an earlier tie points at; each writes a tie stop.
    QSet<const TNotationNote *> pendingTies;
    // Part indexes (first staff) whose "score-part" declares an instrument.
    QSet<int> instrumentParts;
    // The chord symbols of the measure being written that are not written yet, by offset.
    QList<const TNotationBarChord *> pendingHarmonies;
    // The chord library's kind map, and the key the chord symbols' degrees are read in.
    QHash<QString, int> kindMap;
    TKey jazzKey;
};
