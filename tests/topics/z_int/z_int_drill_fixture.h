#pragma once

#include "content/music/key.h"
#include "content/music/pitch.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_assessor.h"
#include "topics/z_int/z_int_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// "C#4", "Bb3", "F##5": letter, accidentals, octave.
inline TPitch pitchOf(const QString &text)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    int accidental = 0;
    int position = 1;
    for (; position < text.size() && (text.at(position) == u'#' || text.at(position) == u'b'); ++position)
        accidental += text.at(position) == u'#' ? 1 : -1;
    return TPitch(TNoteName(int(letters.indexOf(text.at(0))) * 5 + accidental + 2), text.mid(position).toInt());
}

// The notes as one chord, in the order given.
inline TMidiPlayList chordOf(const QList<TPitch> &pitches)
{
    TMidiPlayList notes;
    for (qsizetype i = 0; i < pitches.size(); ++i)
        notes.addPitch(pitches.at(i), i + 1 == pitches.size() ? 1 : 0);
    return notes;
}

// An interval level on one clef (letters: T treble, A alto, N tenor, B bass) with the
// question types given as three digits ("100" identify only) and the selections as
// "group:interval" words ("4:23 5:44"). Without keys the first note is random, with keys
// ("M+2 m-1": major or minor, sharps or flats, count) it is a key's tonic.
inline void setUpLevel(TZIntLevel &level, const QString &types, const QString &selections,
                       const QString &clefs = QStringLiteral("T"), const QString &keys = QString())
{
    level.identifyQuestion = types.at(0) == u'1';
    level.notateQuestion = types.at(1) == u'1';
    level.inverseQuestion = types.at(2) == u'1';
    level.clefs.treble = clefs.contains(u'T');
    level.clefs.alto = clefs.contains(u'A');
    level.clefs.tenor = clefs.contains(u'N');
    level.clefs.bass = clefs.contains(u'B');
    level.intervals.selections.clear();
    for (const QString &word : selections.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList pair = word.split(u':');
        level.intervals.selections.append({pair.at(0).toInt(), pair.at(1).toInt()});
    }
    level.keys.keys.clear();
    for (const QString &word : keys.split(u' ', Qt::SkipEmptyParts)) {
        const bool minor = word.at(0) == u'm';
        level.keys.keys.append(TKey(minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor, word.mid(2).toInt(),
                                    word.at(1) == u'+'));
    }
    level.startRandom = level.keys.keys.isEmpty();
    level.startTonic = !level.startRandom;
}

// An assessor that only keeps what the drill hands it.
class TKeptQuestionAssessor : public TDrillAssessor
{
public:
    bool assessAnswer(const TDrill::UserAnswer &, TDrill::Feedback &, TTaskResult &) override { return false; }
};
