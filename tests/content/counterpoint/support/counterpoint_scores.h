#pragma once

#include "content/music/key.h"
#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "test_paths.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// Two-part species exercises built through the score API: a cantus firmus of whole notes
// and a counterpoint above or below it. The counterpoint's part is editable, the cantus
// firmus' part is not, so that a question read from the score finds the counterpoint.
//
// A bar of the counterpoint is written as blank-separated tokens: a pitch ("G5", octave 5
// holding middle C) or "r" for a rest, then ":" and the note value (1 whole, 2 half, 4
// quarter, 8 eighth) with "." for a dot, and "~" at the end for a tie to the next note
// ("A5:2~", "G5:2.").

namespace CounterpointFixture {

// Writes one bar of a voice from its tokens.
inline void voiceSet(TNotationScore &score, int part, int bar, const QString &text)
{
    TNotationVoice *target = score.Part(part)->Measure(bar)->Voice(0);
    target->Clear();
    for (QString token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto *event = new TNotationEvent;
        const bool tied = token.endsWith(QLatin1Char('~'));
        if (tied)
            token.chop(1);
        if (token.endsWith(QLatin1Char('.'))) {
            token.chop(1);
            event->dotCount = 1;
        }
        const qsizetype colon = token.indexOf(QLatin1Char(':'));
        event->duration = colon < 0 ? 1 : token.mid(colon + 1).toInt();
        const QString pitch = colon < 0 ? token : token.left(colon);
        event->rest = pitch == QLatin1String("r");
        if (!event->rest) {
            TNoteName name = TNoteNameNS::nnNone;
            noteNameFromText(pitch.chopped(1), name);
            event->notes.NoteAdd(name, pitch.right(1).toInt(), tied, false);
        }
        target->Append(event);
    }
    target->GapsCompute();
}

// A score of the cantus firmus (one whole note per token) and the counterpoint bars, in
// the time signature, key C major unless given.
inline void exerciseSet(TNotationScore &score, const QString &cantusFirmus, const QStringList &counterpoint,
                        bool cpUpper, int meter = TTimeSigNS::ts44, const TKey &key = TKey())
{
    const QStringList cf = cantusFirmus.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int b = 0; b < cf.size(); ++b)
        score.BarAdd(-1)->meterCode = meter;
    for (int p = 0; p < 2; ++p)
        score.PartAdd(-1);
    score.Part(1)->ClefSet(TClefTypeNS::ctBass);
    score.PartsMeasuresEqualize();
    score.KeySet(key);
    const int cpPart = cpUpper ? 0 : 1;
    const int cfPart = 1 - cpPart;
    score.Part(cpPart)->editable = true;
    score.Part(cfPart)->editable = false;
    for (int b = 0; b < cf.size(); ++b) {
        voiceSet(score, cfPart, b, cf.at(b) + QStringLiteral(":1"));
        voiceSet(score, cpPart, b, b < counterpoint.size() ? counterpoint.at(b) : QStringLiteral("r:1"));
    }
}

// Lays the score out as a drill window of 1400 by 800 would.
inline void layOut(TNotationScore &score)
{
    score.scaleFactor = 1.0;
    score.zoom = 100;
    score.viewportWidth = 1400;
    score.viewportHeight = 800;
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

// The textbook exercises: one cantus firmus in C major (C D F E D C, the last two a
// cadence 2-1), each species above and below it. Bars of 4/4 unless the name says 2/2.
inline const QString &cantusFirmus()
{
    static const QString cf = QStringLiteral("C5 D5 F5 E5 D5 C5");
    return cf;
}

// Upper counterpoint of the first species: consonances only, contrary motion into the
// octave from the major sixth.
inline void firstSpeciesAbove(TNotationScore &score, int meter = TTimeSigNS::ts44)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("G5:1"), QStringLiteral("F5:1"), QStringLiteral("A5:1"), QStringLiteral("G5:1"),
                 QStringLiteral("B5:1"), QStringLiteral("C6:1")},
                true, meter);
}

// Lower counterpoint of the first species, ending 7-1 below the cantus firmus' 2-1.
inline void firstSpeciesBelow(TNotationScore &score)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("C4:1"), QStringLiteral("B3:1"), QStringLiteral("A3:1"), QStringLiteral("C4:1"),
                 QStringLiteral("B3:1"), QStringLiteral("C4:1")},
                false);
}

// Second species above, opening with a half rest: two halves a bar, the last a whole note.
inline void secondSpeciesAbove(TNotationScore &score, int meter = TTimeSigNS::ts44)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("r:2 G5:2"), QStringLiteral("F5:2 A5:2"), QStringLiteral("A5:2 B5:2"),
                 QStringLiteral("C6:2 G5:2"), QStringLiteral("F5:2 B5:2"), QStringLiteral("C6:1")},
                true, meter);
}

// Second species below.
inline void secondSpeciesBelow(TNotationScore &score)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("C4:2 E4:2"), QStringLiteral("B3:2 G3:2"), QStringLiteral("A3:2 C4:2"),
                 QStringLiteral("C4:2 A3:2"), QStringLiteral("B3:2 G3:2"), QStringLiteral("C4:1")},
                false);
}

// Third species above: four quarters a bar, passing and neighbour tones on the weak
// quarters, the last bar a whole note.
inline void thirdSpeciesAbove(TNotationScore &score, int meter = TTimeSigNS::ts44)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("G5:4 A5:4 B5:4 C6:4"), QStringLiteral("D6:4 C6:4 B5:4 A5:4"),
                 QStringLiteral("A5:4 G5:4 F5:4 A5:4"), QStringLiteral("G5:4 A5:4 B5:4 G5:4"),
                 QStringLiteral("F5:4 G5:4 A5:4 B5:4"), QStringLiteral("C6:1")},
                true, meter);
}

// Third species below.
inline void thirdSpeciesBelow(TNotationScore &score)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("C4:4 D4:4 E4:4 F4:4"), QStringLiteral("G4:4 F4:4 E4:4 D4:4"),
                 QStringLiteral("D4:4 E4:4 F4:4 D4:4"), QStringLiteral("C4:4 B3:4 A3:4 B3:4"),
                 QStringLiteral("B3:4 A3:4 G3:4 A3:4"), QStringLiteral("C4:1")},
                false);
}

// Fourth species above: a half rest, then halves tied over every bar line into
// suspensions (7-6 and 4-3) and their resolutions, the last bar a whole note.
inline void fourthSpeciesAbove(TNotationScore &score, int meter = TTimeSigNS::ts44)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("r:2 G5:2~"), QStringLiteral("G5:2 F5:2~"), QStringLiteral("F5:2 A5:2~"),
                 QStringLiteral("A5:2 G5:2~"), QStringLiteral("G5:2 B5:2"), QStringLiteral("C6:1")},
                true, meter);
}

// Fourth species below: 2-3 suspensions under the cantus firmus.
inline void fourthSpeciesBelow(TNotationScore &score)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("r:2 C4:2~"), QStringLiteral("C4:2 B3:2~"), QStringLiteral("B3:2 A3:2~"),
                 QStringLiteral("A3:2 G3:2~"), QStringLiteral("G3:2 B3:2"), QStringLiteral("C4:1")},
                false);
}

// Fifth species above: halves, quarters, a pair of eighths and a tied suspension mixed.
inline void fifthSpeciesAbove(TNotationScore &score, int meter = TTimeSigNS::ts44)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("r:2 G5:2"), QStringLiteral("F5:4 G5:4 A5:2~"), QStringLiteral("A5:4 G5:8 F5:8 G5:2"),
                 QStringLiteral("C6:2 B5:4 A5:4"), QStringLiteral("B5:2 B5:2"), QStringLiteral("C6:1")},
                true, meter);
}

// Fifth species below.
inline void fifthSpeciesBelow(TNotationScore &score)
{
    exerciseSet(score, cantusFirmus(),
                {QStringLiteral("r:2 C4:2"), QStringLiteral("B3:4 A3:4 G3:2"), QStringLiteral("A3:2 C4:4 B3:4"),
                 QStringLiteral("A3:2 G3:2~"), QStringLiteral("G3:2 B3:2"), QStringLiteral("C4:1")},
                false);
}

// A third-species answer of bars bars (the cantus firmus repeated up and down the C
// major scale), the load of a long exercise.
inline void longThirdSpecies(TNotationScore &score, int bars)
{
    const QStringList steps = {QStringLiteral("C5"), QStringLiteral("D5"), QStringLiteral("E5"), QStringLiteral("F5"),
                               QStringLiteral("E5"), QStringLiteral("D5")};
    QStringList cf;
    QStringList cp;
    for (int b = 0; b < bars - 1; ++b) {
        cf.append(steps.at(b % steps.size()));
        cp.append(QStringLiteral("G5:4 A5:4 B5:4 A5:4"));
    }
    cf.append(QStringLiteral("C5"));
    cp.append(QStringLiteral("C6:1"));
    exerciseSet(score, cf.join(QLatin1Char(' ')), cp, true);
}

// The textbook model answers: the dorian and the major cantus firmus of the old counterpoint
// treatises (D F E D G F A G F E D; C E F G E A G E F E D C) with answers written to the
// rules, each stored by the generator under its name. No dots, and no tie holds a climax or a
// raised 7th.
struct ModelAnswer
{
    const char *name;
    QString cantusFirmus;
    QStringList counterpoint;
    bool cpUpper;
    QString species;
    TKey key;
};

inline const QList<ModelAnswer> &modelAnswers()
{
    static const QString dorianCf = QStringLiteral("D5 F5 E5 D5 G5 F5 A5 G5 F5 E5 D5");
    static const TKey dorian(TTonalityNS::tonDorian, 0, false);
    static const QString ionianCf = QStringLiteral("C5 E5 F5 G5 E5 A5 G5 E5 F5 E5 D5 C5");
    static const QString phrygianCf = QStringLiteral("E5 C5 D5 C5 A4 A5 G5 E5 F5 E5");
    static const TKey phrygian(TTonalityNS::tonPhrygian, 0, false);
    static const QString lydianCf = QStringLiteral("F5 G5 A5 F5 D5 E5 F5 C6 A5 F5 G5 F5");
    static const TKey lydian(TTonalityNS::tonLydian, 0, false);
    static const QString mixolydianCf = QStringLiteral("G4 C5 B4 G4 C5 E5 D5 G5 E5 C5 D5 B4 A4 G4");
    static const TKey mixolydian(TTonalityNS::tonMixolydian, 0, false);
    static const QString aeolianCf = QStringLiteral("A4 C5 B4 D5 C5 E5 F5 E5 D5 C5 B4 A4");
    static const TKey aMinor(TTonalityNS::tonMinor, 0, false);
    static const QList<ModelAnswer> answers = {
        // Contrary motion into the octave from the raised 7th, one leap of a 4th recovered
        // by step, the climax E6 away from the cantus firmus' A.
        {"model_d_first_above.kdml", dorianCf,
         {"A5:1", "D6:1", "C6:1", "B5:1", "B5:1", "A5:1", "C6:1", "E6:1", "D6:1", "C#6:1", "D6:1"}, true,
         QStringLiteral("first"), dorian},
        // Opening on the final below, the 7-1 cadence under the cantus firmus' 2-1.
        {"model_d_first_below.kdml", dorianCf,
         {"D4:1", "A4:1", "G4:1", "B4:1", "G4:1", "A4:1", "F4:1", "C4:1", "D4:1", "C#4:1", "D4:1"}, false,
         QStringLiteral("first"), dorian},
        // The major cantus firmus of the same treatises (C E F G E A G E F E D C). Above: the
        // climax G6 a bar before the cantus firmus' A, each leap of a 4th turned back by step.
        {"model_c_first_above.kdml", ionianCf,
         {"C6:1", "B5:1", "D6:1", "E6:1", "G6:1", "E6:1", "B5:1", "C6:1", "D6:1", "E6:1", "B5:1", "C6:1"}, true,
         QStringLiteral("first"), TKey()},
        // Below: down to the low A3 early, the leap of a 5th up turned back by step, and the
        // 7-1 cadence under the cantus firmus' 2-1.
        {"model_c_first_below.kdml", ionianCf,
         {"C4:1", "A3:1", "D4:1", "C4:1", "G4:1", "F4:1", "E4:1", "G4:1", "A4:1", "C5:1", "B4:1", "C5:1"}, false,
         QStringLiteral("first"), TKey()},
        // Second species above the dorian cantus firmus: passing tones on beat 3 of bars 3 and
        // 4, the climax G6 a bar after the cantus firmus' A, each leap of a 4th turned back by
        // step, and the raised 7th as the last half before the final.
        {"model_d_second_above.kdml", dorianCf,
         {"r:2 D6:2", "C6:2 A5:2", "G5:2 A5:2", "B5:2 C6:2", "D6:2 E6:2", "F6:2 D6:2", "F6:2 E6:2", "G6:2 E6:2",
          "D6:2 A5:2", "B5:2 C#6:2", "D6:1"},
         true, QStringLiteral("second"), dorian},
        // Below: opening on the unison, a leap of a 5th down turned back by step, passing tones
        // in bars 6 and 9 (the second rising through the raised 7th), and a unison at the end.
        {"model_d_second_below.kdml", dorianCf,
         {"D5:2 G4:2", "A4:2 F4:2", "G4:2 E4:2", "F4:2 D4:2", "C4:2 E4:2", "F4:2 E4:2", "D4:2 F4:2", "G4:2 B4:2",
          "A4:2 B4:2", "C#5:1", "D5:1"},
         false, QStringLiteral("second"), dorian},
        // Fourth species above: 7-6 suspensions in bars 3, 4 and at the cadence, 4-3 in bars 7
        // and 8, the climax F6 untied in bar 6.
        {"model_d_fourth_above.kdml", dorianCf,
         {"r:2 A5:2~", "A5:2 D6:2~", "D6:2 C6:2~", "C6:2 B5:2", "D6:2 E6:2", "F6:2 D6:2~", "D6:2 C6:2~", "C6:2 B5:2",
          "A5:2 D6:2~", "D6:2 C#6:2", "D6:1"},
         true, QStringLiteral("fourth"), dorian},
        // Below: a chain of 9-10 suspensions under the falling cantus firmus, the last into the
        // raised 7th.
        {"model_d_fourth_below.kdml", dorianCf,
         {"r:2 D4:2~", "D4:2 A4:2~", "A4:2 G4:2~", "G4:2 F4:2~", "F4:2 E4:2~", "E4:2 D4:2~", "D4:2 F4:2~",
          "F4:2 E4:2~", "E4:2 D4:2~", "D4:2 C#4:2", "D4:1"},
         false, QStringLiteral("fourth"), dorian},
        // Second species above the major cantus firmus: passing tones in bars 5 and 7 on the way
        // up to the climax G6, the leaps of a 5th and a 4th down each turned back by step.
        {"model_c_second_above.kdml", ionianCf,
         {"r:2 C6:2", "B5:2 G5:2", "A5:2 C6:2", "B5:2 D6:2", "C6:2 D6:2", "E6:2 F6:2", "E6:2 F6:2", "G6:2 C6:2",
          "D6:2 A5:2", "B5:2 C6:2", "B5:1", "C6:1"},
         true, QStringLiteral("second"), TKey()},
        // Below: down to A3 early, a lower neighbour in bar 4 and a passing tone in bar 7, each
        // leap up turned back by step, the last into the leading note.
        {"model_c_second_below.kdml", ionianCf,
         {"r:2 C4:2", "A3:2 C4:2", "D4:2 A4:2", "G4:2 F4:2", "G4:2 E4:2", "F4:2 D4:2", "E4:2 F4:2", "G4:2 E4:2",
          "D4:2 A4:2", "G4:2 C5:2", "B4:1", "C5:1"},
         false, QStringLiteral("second"), TKey()},
        // Fourth species above: 7-6 suspensions in bars 3, 8, 10 and 11, the climax F6 untied in
        // bar 6 and left by step.
        {"model_c_fourth_above.kdml", ionianCf,
         {"r:2 C6:2~", "C6:2 E6:2~", "E6:2 D6:2~", "D6:2 E6:2~", "E6:2 C6:2~", "C6:2 F6:2", "E6:2 D6:2~",
          "D6:2 C6:2~", "C6:2 D6:2~", "D6:2 C6:2~", "C6:2 B5:2", "C6:1"},
         true, QStringLiteral("fourth"), TKey()},
        // Below: from the unison a leap of a 4th down turned back by step, then 9-10
        // suspensions in bars 4, 6, 7, 10 and 11.
        {"model_c_fourth_below.kdml", ionianCf,
         {"r:2 C5:2~", "C5:2 G4:2", "A4:2 F4:2~", "F4:2 E4:2~", "E4:2 G4:2~", "G4:2 F4:2~", "F4:2 E4:2~",
          "E4:2 G4:2", "F4:2 D4:2~", "D4:2 C4:2~", "C4:2 B3:2", "C4:1"},
         false, QStringLiteral("fourth"), TKey()},
        // The phrygian cantus firmus (E C D C A a G E F E). Above: the climax G6 a bar after the
        // cantus firmus' high A, the leap of a 5th down turned back by step, and the unraised
        // 7th D6 over F before the final.
        {"model_e_first_above.kdml", phrygianCf,
         {"B5:1", "C6:1", "B5:1", "C6:1", "E6:1", "F6:1", "G6:1", "C6:1", "D6:1", "E6:1"}, true,
         QStringLiteral("first"), phrygian},
        // Below: up a 4th to the high point A4 and back by step, the unraised 7th D4 a 10th under
        // the cantus firmus' F.
        {"model_e_first_below.kdml", phrygianCf,
         {"E4:1", "A4:1", "G4:1", "E4:1", "F4:1", "D4:1", "E4:1", "C4:1", "D4:1", "E4:1"}, false,
         QStringLiteral("first"), phrygian},
        // The lydian cantus firmus (F G A F D E F c A F G F). Above: the climax G6 over the
        // cantus firmus' E, the leap of a 4th down from it turned back by step.
        {"model_f_first_above.kdml", lydianCf,
         {"C6:1", "E6:1", "C6:1", "D6:1", "F6:1", "G6:1", "D6:1", "E6:1", "C6:1", "D6:1", "E6:1", "F6:1"}, true,
         QStringLiteral("first"), lydian},
        // Below the lydian cantus firmus: from the unison down to the low point A4, a leap of a
        // 4th turned back by step, the climb to E5 under the cantus firmus' high C, and the
        // unison again from the leading note E5 (not judged in the lydian mode).
        {"model_f_first_below.kdml", lydianCf,
         {"F5:1", "E5:1", "D5:1", "A4:1", "B4:1", "C5:1", "D5:1", "E5:1", "C5:1", "D5:1", "E5:1", "F5:1"}, false,
         QStringLiteral("first"), lydian},
        // The mixolydian cantus firmus (G c B G c e d g e c d B A G), below: rising by step
        // to the high point A4, the leap of a 5th down from it turned back by step, and the
        // raised 7th F#4 before the unison.
        {"model_g_first_below.kdml", mixolydianCf,
         {"G3:1", "A3:1", "B3:1", "C4:1", "A3:1", "C4:1", "D4:1", "E4:1", "G4:1", "A4:1", "D4:1", "E4:1", "F#4:1",
          "G4:1"},
         false, QStringLiteral("first"), mixolydian},
        // Above the mixolydian cantus firmus: contrary motion wherever it leaps, the climax E6
        // in bar 10 left by a leap of a 5th down that is turned back by step, and the raised
        // 7th F#5 a 6th over the cantus firmus' A before the octave.
        {"model_g_first_above.kdml", mixolydianCf,
         {"G5:1", "A5:1", "G5:1", "B5:1", "A5:1", "C6:1", "D6:1", "B5:1", "C6:1", "E6:1", "A5:1", "B5:1", "F#5:1",
          "G5:1"},
         true, QStringLiteral("first"), mixolydian},
        // The aeolian cantus firmus (A c B d c e f e d c B A) in A minor, below: from the unison
        // down to A3 and up again, the raised 7th G#4 before the unison.
        {"model_a_first_below.kdml", aeolianCf,
         {"A4:1", "F4:1", "G4:1", "F4:1", "E4:1", "C4:1", "D4:1", "A3:1", "B3:1", "E4:1", "G#4:1", "A4:1"}, false,
         QStringLiteral("first"), aMinor},
        // Third species, four quarters a bar: dissonances on beat 3 only as passing or
        // neighbour tones. Above the dorian cantus firmus: the climax G6 on beat 3 of bar 8,
        // the leap of a 4th up in bar 1 turned back by step, the raised 7th last before the
        // final.
        {"model_d_third_above.kdml", dorianCf,
         {"A5:4 B5:4 A5:4 D6:4", "C6:4 B5:4 A5:4 F5:4", "G5:4 A5:4 B5:4 C6:4", "B5:4 C6:4 D6:4 E6:4",
          "D6:4 C6:4 B5:4 A5:4", "C6:4 D6:4 E6:4 F6:4", "E6:4 D6:4 C6:4 D6:4", "E6:4 F6:4 G6:4 E6:4",
          "D6:4 C6:4 A5:4 B5:4", "C6:4 D6:4 B5:4 C#6:4", "D6:1"},
         true, QStringLiteral("third"), dorian},
        // Below: leaps of a 5th and a 4th up, each turned back by step, the high point D5 in
        // bar 9, and the 7th raised on the last quarter of bar 10.
        {"model_d_third_below.kdml", dorianCf,
         {"D4:4 A4:4 G4:4 F4:4", "A4:4 G4:4 F4:4 E4:4", "C4:4 D4:4 E4:4 F4:4", "G4:4 F4:4 E4:4 D4:4",
          "C4:4 E4:4 G4:4 F4:4", "D4:4 E4:4 D4:4 G4:4", "F4:4 E4:4 D4:4 E4:4", "G4:4 A4:4 B4:4 C5:4",
          "D5:4 C5:4 A4:4 B4:4", "G4:4 F4:4 E4:4 C#4:4", "D4:1"},
         false, QStringLiteral("third"), dorian},
        // Above the major cantus firmus: the climax G6 in bar 7, the leaps of a 4th up in bars 5
        // and 9 turned back by step, and a rising close into the leading note.
        {"model_c_third_above.kdml", ionianCf,
         {"C6:4 D6:4 E6:4 D6:4", "C6:4 B5:4 A5:4 B5:4", "D6:4 E6:4 F6:4 E6:4", "D6:4 C6:4 B5:4 A5:4",
          "B5:4 E6:4 D6:4 E6:4", "C6:4 B5:4 C6:4 D6:4", "E6:4 F6:4 G6:4 F6:4", "E6:4 D6:4 C6:4 B5:4",
          "A5:4 D6:4 C6:4 B5:4", "C6:4 B5:4 A5:4 G5:4", "F5:4 G5:4 A5:4 B5:4", "C6:1"},
         true, QStringLiteral("third"), TKey()},
        // Below: the leap of a 5th up in bar 1 and down from the high point D5 in bar 8, each
        // turned back by step, and the same close into the leading note B3 twice.
        {"model_c_third_below.kdml", ionianCf,
         {"C4:4 G4:4 F4:4 E4:4", "C4:4 D4:4 E4:4 F4:4", "A4:4 G4:4 F4:4 E4:4", "C4:4 D4:4 E4:4 G4:4",
          "A4:4 G4:4 A4:4 B4:4", "C5:4 B4:4 A4:4 G4:4", "E4:4 F4:4 G4:4 A4:4", "C5:4 D5:4 G4:4 A4:4",
          "F4:4 E4:4 D4:4 B3:4", "C4:4 D4:4 E4:4 G4:4", "F4:4 E4:4 D4:4 B3:4", "C4:1"},
         false, QStringLiteral("third"), TKey()},
        // Second species over the phrygian, lydian and mixolydian cantus firmi: two halves a bar,
        // dissonances on beat 3 only as passing tones, leaps across a bar line no wider than a 3rd.
        // Above the phrygian one: the leap of a 6th up in bar 3 and of a 5th down from the climax
        // G6 in bar 8, each turned back by step, and the unraised 7th D6 as a whole note.
        {"model_e_second_above.kdml", phrygianCf,
         {"r:2 B5:2", "C6:2 B5:2", "A5:2 F6:2", "E6:2 D6:2", "C6:2 A5:2", "C6:2 D6:2", "E6:2 F6:2", "G6:2 C6:2",
          "D6:1", "E6:1"},
         true, QStringLiteral("second"), phrygian},
        // Below the phrygian one: passing tones in bars 3 to 5, the leap of a 5th down to the
        // single low C4 in bar 8 turned back by step, and the unraised 7th D4 as a whole note.
        {"model_e_second_below.kdml", phrygianCf,
         {"r:2 E4:2", "F4:2 A4:2", "F4:2 G4:2", "A4:2 G4:2", "F4:2 E4:2", "D4:2 F4:2", "G4:2 E4:2", "G4:2 C4:2",
          "D4:1", "E4:1"},
         false, QStringLiteral("second"), phrygian},
        // Above the lydian one: passing tones in bars 3, 8 and 9, the climax G6 in bar 6, and
        // the leading note E6 as a whole note.
        {"model_f_second_above.kdml", lydianCf,
         {"r:2 F6:2", "D6:2 E6:2", "C6:2 B5:2", "A5:2 C6:2", "D6:2 F6:2", "G6:2 E6:2", "D6:2 F6:2", "E6:2 D6:2",
          "C6:2 B5:2", "A5:2 F6:2", "E6:1", "F6:1"},
         true, QStringLiteral("second"), lydian},
        // Below the lydian one: the high C5 twice, so that the single low C4 in bar 6 is the
        // climax, and the leaps of a 5th up in bars 2 and 6 each turned back by step.
        {"model_f_second_below.kdml", lydianCf,
         {"r:2 F4:2", "E4:2 B4:2", "A4:2 C5:2", "A4:2 G4:2", "F4:2 D4:2", "C4:2 G4:2", "F4:2 G4:2", "A4:2 B4:2",
          "C5:2 B4:2", "A4:2 D4:2", "E4:1", "F4:1"},
         false, QStringLiteral("second"), lydian},
        // Above the mixolydian one: from the 5th D5 up through passing tones on beat 3, the climax
        // E6 in bar 10 left by a leap of a 5th turned back by step, and the raised 7th F#5 as a
        // whole note.
        {"model_g_second_above.kdml", mixolydianCf,
         {"r:2 D5:2", "E5:2 F5:2", "G5:2 A5:2", "B5:2 A5:2", "G5:2 E5:2", "G5:2 A5:2", "B5:2 C6:2", "D6:2 B5:2",
          "C6:2 D6:2", "E6:2 A5:2", "B5:2 A5:2", "B5:2 G5:2", "F#5:1", "G5:1"},
         true, QStringLiteral("second"), mixolydian},
        // Below the mixolydian one: rising to the high E4 in bar 5, the single low E3 on beat 3 of
        // bar 12, and the raised 7th F#3 as a whole note before the octave.
        {"model_g_second_below.kdml", mixolydianCf,
         {"r:2 G3:2", "F3:2 A3:2", "G3:2 B3:2", "C4:2 D4:2", "E4:2 D4:2", "C4:2 A3:2", "B3:2 D4:2", "C4:2 D4:2",
          "E4:2 C4:2", "E4:2 A3:2", "B3:2 A3:2", "G3:2 E3:2", "F#3:1", "G3:1"},
         false, QStringLiteral("second"), mixolydian},
        // Fourth species above the phrygian cantus firmus: 7-6 suspensions in bars 2, 4 and 8,
        // the climax F6 struck untied in bar 6, and the unraised 7th D6 struck after the 5th
        // over the cantus firmus' F.
        {"model_e_fourth_above.kdml", phrygianCf,
         {"r:2 B5:2~", "B5:2 A5:2~", "A5:2 B5:2~", "B5:2 A5:2~", "A5:2 C6:2~", "C6:2 F6:2", "E6:2 D6:2~",
          "D6:2 C6:2~", "C6:2 D6:2", "E6:1"},
         true, QStringLiteral("fourth"), phrygian},
        // Fourth species above the lydian cantus firmus: 4-3 suspensions in bars 2 and 8 (the
        // second over the cantus firmus' high C), 7-6 in bar 4 and at the cadence, ties broken
        // before bars 3, 6 and 7 so that the climax G6 sounds once, untied.
        {"model_f_fourth_above.kdml", lydianCf,
         {"r:2 C6:2~", "C6:2 B5:2", "C6:2 E6:2~", "E6:2 D6:2~", "D6:2 F6:2", "G6:2 C6:2", "D6:2 F6:2~", "F6:2 E6:2~",
          "E6:2 C6:2~", "C6:2 F6:2~", "F6:2 E6:2", "F6:1"},
         true, QStringLiteral("fourth"), lydian},
        // Above the mixolydian cantus firmus: 4-3 suspensions in bars 3 and 6, 7-6 in bars 5, 9,
        // 11 and 13 (the last into the raised 7th F#5), ties broken before bars 4, 7 and 10, the
        // climax E6 struck untied in bar 10.
        {"model_g_fourth_above.kdml", mixolydianCf,
         {"r:2 G5:2~", "G5:2 E5:2~", "E5:2 D5:2", "E5:2 B5:2~", "B5:2 A5:2~", "A5:2 G5:2", "A5:2 B5:2~", "B5:2 D6:2~",
          "D6:2 C6:2", "E6:2 C6:2~", "C6:2 B5:2~", "B5:2 G5:2~", "G5:2 F#5:2", "G5:1"},
         true, QStringLiteral("fourth"), mixolydian},
        // Fourth species over the aeolian cantus firmus. Above: 4-3 suspensions (11-10) in bars 3
        // and 5, a tie broken after the climax G6 so that it sounds once, then a chain of 7-6
        // suspensions down to the raised 7th G#5.
        {"model_a_fourth_above.kdml", aeolianCf,
         {"r:2 A5:2~", "A5:2 E6:2~", "E6:2 D6:2~", "D6:2 F6:2~", "F6:2 E6:2~", "E6:2 G6:2", "F6:2 D6:2~",
          "D6:2 C6:2~", "C6:2 B5:2~", "B5:2 A5:2~", "A5:2 G#5:2", "A5:1"},
         true, QStringLiteral("fourth"), aMinor},
        // Below: 9-10 suspensions in bar 5 and in bars 7 to 11, the last into
        // the raised 7th G#3, the lowest note, which sounds once.
        {"model_a_fourth_below.kdml", aeolianCf,
         {"r:2 A3:2~", "A3:2 E4:2~", "E4:2 D4:2~", "D4:2 B3:2~", "B3:2 A3:2~", "A3:2 E4:2~", "E4:2 D4:2~",
          "D4:2 C4:2~", "C4:2 B3:2~", "B3:2 A3:2~", "A3:2 G#3:2", "A3:1"},
         false, QStringLiteral("fourth"), aMinor},
        // Third species over the phrygian cantus firmus. Above: the climax G6 on the first beat
        // of bar 2, passing and neighbour tones on the weak quarters, and the close rising by step
        // through the unraised 7th D6.
        {"model_e_third_above.kdml", phrygianCf,
         {"E6:4 F6:4 E6:4 F6:4", "G6:4 C6:4 D6:4 E6:4", "D6:4 B5:4 A5:4 B5:4", "A5:4 G5:4 C6:4 B5:4",
          "C6:4 D6:4 E6:4 D6:4", "C6:4 B5:4 C6:4 D6:4", "E6:4 D6:4 C6:4 B5:4", "G5:4 A5:4 B5:4 C6:4",
          "A5:4 B5:4 C6:4 D6:4", "E6:1"},
         true, QStringLiteral("third"), phrygian},
        // Below: down to the low A3 in bar 4 and up to the single high A4 in bar 8, the leap of a
        // 5th down in that bar turned back by step, and the close F4 D4 E4 through the unraised
        // 7th D4.
        {"model_e_third_below.kdml", phrygianCf,
         {"E4:4 F4:4 G4:4 F4:4", "E4:4 D4:4 C4:4 E4:4", "D4:4 C4:4 B3:4 D4:4", "E4:4 C4:4 B3:4 A3:4",
          "C4:4 D4:4 E4:4 F4:4", "D4:4 E4:4 F4:4 D4:4", "E4:4 C4:4 D4:4 E4:4", "G4:4 A4:4 G4:4 C4:4",
          "D4:4 E4:4 F4:4 D4:4", "E4:1"},
         false, QStringLiteral("third"), phrygian},
        // Above the lydian cantus firmus: within the octave A5 to A6, the climax A6 on beat 3 of
        // bar 10 left by a leap of a 5th turned back by step, and the leading note E6 last before
        // the octave.
        {"model_f_third_above.kdml", lydianCf,
         {"C6:4 D6:4 E6:4 D6:4", "E6:4 F6:4 G6:4 F6:4", "E6:4 D6:4 C6:4 B5:4", "A5:4 B5:4 A5:4 C6:4",
          "D6:4 E6:4 D6:4 C6:4", "B5:4 A5:4 B5:4 C6:4", "D6:4 E6:4 D6:4 C6:4", "E6:4 F6:4 G6:4 F6:4",
          "E6:4 D6:4 C6:4 E6:4", "F6:4 G6:4 A6:4 D6:4", "E6:4 F6:4 G6:4 E6:4", "F6:1"},
         true, QStringLiteral("third"), lydian},
        // Below the lydian cantus firmus: mostly between D4 and A4, the single low C4 in bar 2,
        // each leap of a 5th turned back by step, and the leading note E4 last before the octave.
        {"model_f_third_below.kdml", lydianCf,
         {"F4:4 G4:4 A4:4 F4:4", "E4:4 D4:4 C4:4 G4:4", "F4:4 E4:4 D4:4 E4:4", "F4:4 G4:4 A4:4 G4:4",
          "F4:4 E4:4 D4:4 F4:4", "G4:4 A4:4 G4:4 A4:4", "F4:4 E4:4 F4:4 G4:4", "A4:4 G4:4 F4:4 A4:4",
          "F4:4 E4:4 D4:4 E4:4", "F4:4 G4:4 A4:4 D4:4", "E4:4 F4:4 G4:4 E4:4", "F4:1"},
         false, QStringLiteral("third"), lydian},
        // Fifth species, halves, quarters and tied suspensions mixed. Above the dorian cantus
        // firmus: 7-6 suspensions in bars 3 and 10 and 4-3 in bars 7 and 8, each resolving
        // down by step at once, and the climax F6 untied in bar 6.
        {"model_d_fifth_above.kdml", dorianCf,
         {"r:2 A5:2~", "A5:2 D6:2~", "D6:2 C6:4 B5:4", "A5:2 B5:4 C6:4", "D6:2 E6:2", "F6:2 D6:2~", "D6:2 C6:2~",
          "C6:2 B5:2", "A5:2 D6:2~", "D6:2 C#6:2", "D6:1"},
         true, QStringLiteral("fifth"), dorian},
        // Above the major cantus firmus: a 4-3 suspension resolving on the second quarter of
        // bar 4, passing tones in bars 2, 5 and 7, the climax G6 in bar 8, and the 7-6
        // suspension into the leading note.
        {"model_c_fifth_above.kdml", ionianCf,
         {"r:2 C6:2", "B5:4 A5:4 G5:2", "A5:2 C6:2~", "C6:4 B5:4 D6:2", "C6:2 D6:2", "E6:2 F6:2", "E6:2 F6:2",
          "G6:2 C6:2", "D6:2 A5:2", "B5:2 C6:2~", "C6:2 B5:2", "C6:1"},
         true, QStringLiteral("fifth"), TKey()},
        // Below the dorian cantus firmus: the chain of 9-10 suspensions broken by a bar of
        // quarters (a leap of a 5th up turned back through a passing tone) in bar 7.
        {"model_d_fifth_below.kdml", dorianCf,
         {"r:2 D4:2~", "D4:2 A4:2~", "A4:2 G4:2~", "G4:2 F4:2~", "F4:2 E4:2~", "E4:2 D4:2~", "D4:4 A4:4 G4:4 F4:4~",
          "F4:2 E4:2~", "E4:2 D4:2~", "D4:2 C#4:2", "D4:1"},
         false, QStringLiteral("fifth"), dorian},
        // Below the major cantus firmus: 9-10 suspensions in bars 4, 6, 7, 10 and 11, and
        // quarters in bar 8.
        {"model_c_fifth_below.kdml", ionianCf,
         {"r:2 C5:2~", "C5:2 G4:2", "A4:2 F4:2~", "F4:2 E4:2~", "E4:2 G4:2~", "G4:2 F4:2~", "F4:2 E4:2~",
          "E4:2 C4:4 D4:4", "F4:2 D4:2~", "D4:2 C4:2~", "C4:2 B3:2", "C4:1"},
         false, QStringLiteral("fifth"), TKey()},
        // Below the aeolian cantus firmus: quarters in bars 4 and 6, each through a passing
        // 9th, and 9-10 suspensions in bar 5 and in bars 7 to 11, the last into the raised 7th
        // G#3, the lowest note, which sounds once.
        {"model_a_fifth_below.kdml", aeolianCf,
         {"r:2 A3:2~", "A3:2 E4:2~", "E4:2 D4:2~", "D4:4 C4:4 B3:2~", "B3:2 A3:2", "C4:4 D4:4 E4:2~", "E4:2 D4:2~",
          "D4:2 C4:2~", "C4:2 B3:2~", "B3:2 A3:2~", "A3:2 G#3:2", "A3:1"},
         false, QStringLiteral("fifth"), aMinor},
        // Third species above the mixolydian cantus firmus: passing tones on the weak quarters,
        // the climax E6 once on the last quarter of bar 8, and the raised 7th F#5 reached by a
        // 3rd down from the octave in the bar before the final.
        {"model_g_third_above.kdml", mixolydianCf,
         {"G5:4 A5:4 B5:4 G5:4", "E5:4 F5:4 G5:4 A5:4", "B5:4 A5:4 G5:4 F5:4", "E5:4 D5:4 E5:4 F5:4",
          "G5:4 A5:4 B5:4 C6:4", "B5:4 A5:4 G5:4 C6:4", "B5:4 C6:4 D6:4 A5:4", "B5:4 C6:4 D6:4 E6:4",
          "C6:4 B5:4 A5:4 G5:4", "A5:4 G5:4 F5:4 E5:4", "F5:4 G5:4 A5:4 B5:4", "D6:4 C6:4 B5:4 D6:4",
          "C6:4 B5:4 A5:4 F#5:4", "G5:1"},
         true, QStringLiteral("third"), mixolydian},
        // Fifth species above the phrygian cantus firmus: a 7-6 suspension in bar 2, passing
        // tones in bars 3, 4 and 6, the climax G6 once in bar 8, left by a 5th down that is
        // turned back by step, and the unraised 7th D6 last before the final.
        {"model_e_fifth_above.kdml", phrygianCf,
         {"r:2 B5:2~", "B5:2 A5:4 G5:4", "A5:4 B5:4 C6:4 D6:4", "E6:2 D6:2", "C6:2 A5:2", "C6:4 D6:4 E6:4 F6:4",
          "D6:2 E6:2", "G6:2 C6:2~", "C6:2 D6:2", "E6:1"},
         true, QStringLiteral("fifth"), phrygian},
        // Below the phrygian cantus firmus: 9-10 suspensions in bars 3, 4 and 7, a lower
        // neighbour in bar 5 after the leap of a 5th up from the single low F3, and the
        // unraised 7th D4 as a whole note.
        {"model_e_fifth_below.kdml", phrygianCf,
         {"r:2 E4:2~", "E4:2 C4:2~", "C4:2 B3:2~", "B3:2 A3:2", "F3:4 C4:4 B3:4 C4:4", "D4:2 F4:2~", "F4:2 E4:2",
          "C4:4 B3:4 A3:4 C4:4", "D4:1", "E4:1"},
         false, QStringLiteral("fifth"), phrygian},
        // Above the aeolian cantus firmus: 4-3 (11-10) suspensions in bars 3 and 5, the climax
        // G6 once on the last quarter of bar 6 and left by step, then a chain of 7-6
        // suspensions down to the raised 7th G#5.
        {"model_a_fifth_above.kdml", aeolianCf,
         {"r:2 A5:2~", "A5:2 E6:2~", "E6:2 D6:2~", "D6:2 F6:2~", "F6:2 E6:4 D6:4", "C6:4 B5:4 C6:4 G6:4",
          "F6:2 D6:2~", "D6:2 C6:2~", "C6:2 B5:2~", "B5:2 A5:2~", "A5:2 G#5:2", "A5:1"},
         true, QStringLiteral("fifth"), aMinor},
        // Above the lydian cantus firmus: 4-3 suspensions in bars 2 and 8 and 7-6 in bar 4, a
        // leap of a 4th up in bar 6 turned back by step, the climax A6 once in bar 10, and the
        // leading note E6 last before the octave.
        {"model_f_fifth_above.kdml", lydianCf,
         {"r:2 C6:2~", "C6:2 B5:2", "C6:2 E6:2~", "E6:2 D6:2", "B5:2 A5:2", "G5:4 C6:4 B5:4 C6:4", "D6:2 F6:2~",
          "F6:2 E6:2", "C6:4 D6:4 E6:4 F6:4", "A6:4 G6:4 F6:4 E6:4", "D6:2 E6:2", "F6:1"},
         true, QStringLiteral("fifth"), lydian},
        // Third species above the aeolian cantus firmus: passing tones on the weak quarters, two
        // leaps of a 5th up each turned back by step, the climax G6 once on the last quarter of
        // bar 8, and the raised 7th G#5 reached by a 3rd down in the bar before the final.
        {"model_a_third_above.kdml", aeolianCf,
         {"A5:4 B5:4 C6:4 D6:4", "E6:4 C6:4 B5:4 A5:4", "G5:4 A5:4 B5:4 C6:4", "D6:4 B5:4 C6:4 D6:4",
          "E6:4 C6:4 D6:4 E6:4", "C6:4 B5:4 A5:4 G5:4", "A5:4 B5:4 C6:4 D6:4", "E6:4 B5:4 C6:4 G6:4",
          "F6:4 E6:4 D6:4 B5:4", "A5:4 G5:4 A5:4 E6:4", "D6:4 C6:4 B5:4 G#5:4", "A5:1"},
         true, QStringLiteral("third"), aMinor},
        // Below: from the unison, passing and neighbour tones on the weak quarters, each leap of
        // a 4th down turned back by step, and the raised 7th G#3, the lowest note, once before
        // the final.
        {"model_a_third_below.kdml", aeolianCf,
         {"A4:4 G4:4 F4:4 G4:4", "A4:4 F4:4 E4:4 D4:4", "E4:4 B3:4 C4:4 D4:4", "F4:4 E4:4 D4:4 E4:4",
          "F4:4 A4:4 G4:4 F4:4", "G4:4 E4:4 D4:4 C4:4", "D4:4 E4:4 F4:4 G4:4", "A4:4 E4:4 F4:4 G4:4",
          "F4:4 E4:4 D4:4 E4:4", "F4:4 G4:4 F4:4 E4:4", "D4:4 C4:4 B3:4 G#3:4", "A3:1"},
         false, QStringLiteral("third"), aMinor},
        // Second species below the aeolian cantus firmus: from the unison, passing tones in
        // bars 1 and 5, the leaps of a 5th up and down in bars 7 and 8 each turned back by step,
        // and the raised 7th G#4 as a whole note before the final.
        {"model_a_second_below.kdml", aeolianCf,
         {"A4:2 G4:2", "F4:2 A4:2", "G4:2 E4:2", "D4:2 B3:2", "A3:2 B3:2", "C4:2 E4:2", "D4:2 A4:2", "G4:2 C4:2",
          "D4:2 E4:2", "F4:2 E4:2", "G#4:1", "A4:1"},
         false, QStringLiteral("second"), aMinor},
        // Third species below the mixolydian cantus firmus: from the unison, passing and
        // neighbour tones on the weak quarters, the low G3 once in bar 3, each leap of a 5th
        // turned back by step, and the raised 7th F#4 reached by a 3rd before the final.
        {"model_g_third_below.kdml", mixolydianCf,
         {"G4:4 F4:4 E4:4 D4:4", "E4:4 C4:4 B3:4 A3:4", "G3:4 D4:4 C4:4 B3:4", "C4:4 D4:4 E4:4 D4:4",
          "C4:4 B3:4 A3:4 B3:4", "C4:4 D4:4 E4:4 F4:4", "G4:4 A4:4 G4:4 F4:4", "E4:4 C4:4 D4:4 E4:4",
          "G4:4 C4:4 D4:4 E4:4", "F4:4 G4:4 A4:4 G4:4", "F4:4 E4:4 D4:4 C4:4", "D4:4 E4:4 F4:4 G4:4",
          "F4:4 E4:4 D4:4 F#4:4", "G4:1"},
         false, QStringLiteral("third"), mixolydian},
        // Fifth species above the mixolydian cantus firmus: a 4-3 suspension in bar 3 and 7-6
        // in bars 5 and 13, each resolving down by step at once, a neighbour quarter in bar 6,
        // the climax E6 once on a passing quarter in bar 9, and the raised 7th F#5 untied
        // before the final.
        {"model_g_fifth_above.kdml", mixolydianCf,
         {"r:2 G5:2~", "G5:2 E5:2~", "E5:2 D5:2", "E5:2 B5:2~", "B5:2 A5:2", "G5:4 A5:4 G5:4 C6:4", "B5:2 D6:2~",
          "D6:2 B5:2", "C6:4 D6:4 E6:4 B5:4", "C6:2 A5:2~", "A5:2 B5:2~", "B5:2 G5:2~", "G5:2 F#5:2", "G5:1"},
         true, QStringLiteral("fifth"), mixolydian},
        // Fifth species below the lydian cantus firmus: 9-10 suspensions in bars 3, 6 and 11, each
        // prepared by an octave, a leap of a 5th up in bar 7 turned back by passing quarters, the
        // low C4 once in bar 6, and the leading note E4 last before the octave.
        {"model_f_fifth_below.kdml", lydianCf,
         {"r:2 F4:2", "E4:2 G4:2~", "G4:2 F4:2~", "F4:2 A4:4 G4:4", "F4:2 D4:2~", "D4:2 C4:2", "D4:4 A4:4 G4:4 F4:4",
          "A4:4 B4:4 C5:4 A4:4", "F4:2 G4:2", "A4:4 G4:4 F4:2~", "F4:2 E4:2", "F4:1"},
         false, QStringLiteral("fifth"), lydian},
        // Fourth species below the lydian cantus firmus: 2-3 suspensions in bars 2, 7 and 11, the
        // last into the leading note E5, consonant ties in bars 5, 9 and 10, ties broken before bars
        // 3, 4, 6 and 8 (the share of tied bar lines stays above the minimum), and the low E4 once in
        // bar 6, left by an octave turned back by step.
        {"model_f_fourth_below.kdml", lydianCf,
         {"r:2 F5:2~", "F5:2 E5:2", "D5:2 C5:2", "A4:2 F4:2~", "F4:2 G4:2", "E4:2 E5:2~", "E5:2 D5:2", "E5:2 C5:2~",
          "C5:2 D5:2~", "D5:2 F5:2~", "F5:2 E5:2", "F5:1"},
         false, QStringLiteral("fourth"), lydian},
        // Fourth species below the mixolydian cantus firmus: 9-10 suspensions in bars 3, 5 and 8 and
        // at the cadence into the raised 7th F#4, consonant ties between them, ties broken before
        // bars 2, 7 and 10, the low F3 once in bar 2, and a leap of a 4th up in bar 12 turned back
        // by the step of the resolution.
        {"model_g_fourth_below.kdml", mixolydianCf,
         {"r:2 G3:2", "F3:2 A3:2~", "A3:2 G3:2~", "G3:2 B3:2~", "B3:2 A3:2~", "A3:2 C4:2", "D4:2 F4:2~", "F4:2 E4:2~",
          "E4:2 G4:2", "E4:2 F4:2~", "F4:2 D4:2~", "D4:2 G4:2~", "G4:2 F#4:2", "G4:1"},
         false, QStringLiteral("fourth"), mixolydian},
        // Fifth species below the mixolydian cantus firmus: from the unison down to the low G3 in
        // bar 12, 9-10 suspensions in bars 8 and 11 and at the cadence into the raised 7th F#4,
        // passing tones in bars 6, 9 and 11, the leap of a 4th in bar 3 turned back by step, and
        // the octave up in bar 12 turned back by the step of the resolution.
        {"model_g_fifth_below.kdml", mixolydianCf,
         {"r:2 G4:2", "F4:4 A4:4 F4:2", "G4:2 D4:2", "E4:2 C4:2~", "C4:2 A3:2~", "A3:2 B3:4 C4:4", "D4:2 F4:2~",
          "F4:2 E4:2", "C4:2 D4:2", "E4:2 C4:2~", "C4:2 B3:4 A3:4", "G3:2 G4:2~", "G4:2 F#4:2", "G4:1"},
         false, QStringLiteral("fifth"), mixolydian},
        // Second species above the aeolian cantus firmus: passing tones on beat 3 of bars 3, 4 and
        // 7, the climax G6 once in bar 8 after a leap of a 5th turned back by step, an octave down
        // in bar 9 turned back by step, and the raised 7th G#5 as a whole note before the final.
        {"model_a_second_above.kdml", aeolianCf,
         {"A5:2 F5:2", "E5:2 C5:2", "D5:2 E5:2", "F5:2 G5:2", "A5:2 C6:2", "B5:2 G5:2", "A5:2 B5:2", "C6:2 G6:2",
          "F6:2 F5:2", "G5:2 A5:2", "G#5:1", "A5:1"},
         true, QStringLiteral("second"), aMinor},
    };
    return answers;
}

inline void modelAnswerSet(TNotationScore &score, const ModelAnswer &answer)
{
    exerciseSet(score, answer.cantusFirmus, answer.counterpoint, answer.cpUpper, TTimeSigNS::ts44, answer.key);
}

// A fifth-species answer of bars bars over the same rising and falling cantus firmus:
// halves, quarters and a tied suspension over every other bar line.
inline void longFifthSpecies(TNotationScore &score, int bars)
{
    const QStringList steps = {QStringLiteral("C5"), QStringLiteral("D5"), QStringLiteral("E5"), QStringLiteral("F5"),
                               QStringLiteral("E5"), QStringLiteral("D5")};
    QStringList cf;
    QStringList cp;
    for (int b = 0; b < bars - 1; ++b) {
        cf.append(steps.at(b % steps.size()));
        cp.append(b == 0 ? QStringLiteral("r:2 G5:2")
                         : b % 2 ? QStringLiteral("A5:4 B5:4 C6:2~") : QStringLiteral("C6:2 B5:4 A5:4"));
    }
    cf.append(QStringLiteral("C5"));
    cp.append(QStringLiteral("C6:1"));
    exerciseSet(score, cf.join(QLatin1Char(' ')), cp, true);
}

#ifdef KD_CP_FIXTURES
// A stored exercise of the fixtures folder, laid out unless asked not to; null when it
// cannot be read.
inline std::unique_ptr<TNotationScore> load(const QString &name, bool laidOut = true)
{
    auto score = std::make_unique<TNotationScore>();
    const QString error = score->LoadFile(kdTestPath(KD_CP_FIXTURES "/") + name);
    if (!error.isEmpty()) {
        qWarning("%s: %s", qPrintable(name), qPrintable(error));
        return nullptr;
    }
    if (laidOut)
        layOut(*score);
    return score;
}
#endif

} // namespace CounterpointFixture
