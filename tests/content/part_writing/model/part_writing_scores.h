#pragma once

#include "../../../notation/notation_score_rows/score_widgets_fixture.h"

#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QStringList>

// Part-writing scores built through the score API: bars of 4/4, voices written as quarter
// notes, chord symbols in the first row below the staves.

constexpr int kQuarterTicks = 2400;

// Adds count bars of 4/4 to an empty score, and the given number of parts (the second and
// later ones with a bass clef when bassFrom allows).
inline void pwScoreSetUp(TNotationScore &score, int bars, int parts, int bassFrom = 1)
{
    for (int b = 0; b < bars; ++b)
        score.BarAdd(-1)->meterCode = TTimeSigNS::ts44;
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score.PartAdd(-1);
        if (p >= bassFrom)
            part->ClefSet(TClefTypeNS::ctBass);
    }
    score.PartsMeasuresEqualize();
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
}

// Writes the voice of the part in one bar: each blank-separated token one quarter, "r" a
// rest, "C5" a note (untranslated name, octave 5 holding middle C), "C5+E5" a chord of notes;
// a token ending in ":2" is a half note instead.
inline void pwVoiceSet(TNotationScore &score, int part, int voice, int bar, const QString &text)
{
    TNotationVoice *target = score.Part(part)->Measure(bar)->Voice(voice);
    target->Clear();
    for (QString token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto *event = new TNotationEvent;
        event->duration = 4;
        if (token.endsWith(QLatin1String(":2"))) {
            event->duration = 2;
            token.chop(2);
        }
        event->rest = token == QLatin1String("r");
        if (!event->rest) {
            for (const QString &note : token.split(QLatin1Char('+'))) {
                TNoteName name = TNoteNameNS::nnNone;
                noteNameFromText(note.chopped(1), name);
                event->notes.NoteAdd(name, note.right(1).toInt(), false, false);
            }
        }
        target->Append(event);
    }
    target->GapsCompute();
}

// A chord symbol of the harmony chord number below the staves (or above) at the offset.
inline TNotationBarChord *pwChordAdd(TNotationScore &score, int bar, int offset, int number, bool above = false,
                                     int row = 0)
{
    auto *chord = dynamic_cast<TNotationBarChord *>(
        widgetAdd(score, bar, offset, above, row, TNotationBarWidgetTypeNS::bwtChordSymbol));
    chord->chordNum = number;
    return chord;
}

// Lays the score out as a drill window of 1400 by 800 would.
inline void pwLayOut(TNotationScore &score)
{
    score.scaleFactor = 1.0;
    score.zoom = 100;
    score.viewportWidth = 1400;
    score.viewportHeight = 800;
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

// A laid-out answer of bars bars of I IV V I in C major, one chord symbol under every
// quarter, each bar's soprano, alto, tenor and bass the four notes given.
inline void pwCadenceAnswer(TNotationScore &score, int bars, const QString (&voices)[4])
{
    pwScoreSetUp(score, bars, 2);
    const int numbers[4] = {1, 10, 13, 1};
    for (int bar = 0; bar < bars; ++bar) {
        for (int v = 0; v < 4; ++v)
            pwVoiceSet(score, v / 2, v % 2, bar, voices[v]);
        for (int beat = 0; beat < 4; ++beat)
            pwChordAdd(score, bar, beat * kQuarterTicks, numbers[beat]);
    }
    pwLayOut(score);
}

// The same answer written correctly.
inline void pwCadenceScore(TNotationScore &score, int bars)
{
    const QString voices[4] = {QStringLiteral("E6 F6 D6 C6"), QStringLiteral("C6 C6 B5 G5"),
                               QStringLiteral("G5 A5 G5 E5"), QStringLiteral("C4 F4 G4 C4")};
    pwCadenceAnswer(score, bars, voices);
}
