#pragma once

#include "content/music/key_list.h"
#include "content/music/pitch.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_jazchosym/z_jazchosym_drill.h"
#include "topics/z_jazchosym/z_jazchosym_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// "C#4", "Bb3", "F##5": letter, accidentals, octave (octave 5 holds middle C).
inline TPitch pitchOf(const QString &text)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    int accidental = 0;
    int position = 1;
    for (; position < text.size() && (text.at(position) == u'#' || text.at(position) == u'b'); ++position)
        accidental += text.at(position) == u'#' ? 1 : -1;
    return TPitch(TNoteName(int(letters.indexOf(text.at(0))) * 5 + accidental + 2), text.mid(position).toInt());
}

// The notes "C5,E5,G5" as one block chord, in the order given.
inline TMidiPlayList chordOf(const QString &text)
{
    TMidiPlayList notes;
    const QStringList names = text.split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i)
        notes.addPitch(pitchOf(names.at(i)), i + 1 == names.size() ? 1 : 0);
    return notes;
}

// The sounding notes by name, in order: "C5,E5,G5".
inline QString namesOf(const TMidiPlayList &notes)
{
    QStringList names;
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            names.append(note.pitch().toString());
    }
    return names.join(u',');
}

// A level asking the question types given as three digits ("100" type 0 only), the chords
// as "number(context/context)" words (without brackets the chord's default contexts), the clefs as letters (T treble, A alto, N tenor,
// B bass) and, for keys mode, keys as "tonality:accidentals:sharps" words.
inline void setUpLevel(TZJazChoSymLevel &level, const QString &types, const QString &chords,
                       const QString &clefs = QStringLiteral("T"), const QString &keys = QString())
{
    level.topicNum = 134;
    level.initDefaults();
    level.chordFromSymbol = types.at(0) == u'1';
    level.enterChord = types.at(1) == u'1';
    level.symbolFromChord = types.at(2) == u'1';
    level.clefs.treble = clefs.contains(u'T');
    level.clefs.alto = clefs.contains(u'A');
    level.clefs.tenor = clefs.contains(u'N');
    level.clefs.bass = clefs.contains(u'B');
    level.chords.chords.clear();
    for (const QString &item : chords.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype open = item.indexOf(u'(');
        const QSharedPointer<TChord> chord = level.chords.addChord(item.left(open < 0 ? item.size() : open).toInt());
        if (!chord)
            continue;
        if (open < 0) {
            chord->ensureSelectedContexts();
            continue;
        }
        for (const QString &context : item.mid(open + 1).chopped(1).split(u'/', Qt::SkipEmptyParts))
            chord->addSelectedContext(TChordData::instance()->findContext(context.toInt()));
    }
    level.keys.keys.clear();
    for (const QString &item : keys.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        level.keys.keys.appendKey(TTonality(parts.at(0).toInt()), parts.at(1).toInt(), parts.at(2).toInt() != 0);
    }
    level.useKeys = !level.keys.keys.isEmpty();
}

// Every symbol of the library enabled in the drill's options.
inline void enableAllSymbols(TZJazChoSymDrill &drill)
{
    drill.options.jazzSymbols.clear();
    for (const QSharedPointer<TChord> &chord : TChordData::instance()->chords) {
        for (const QSharedPointer<TChordSymbol> &symbol : chord->symbols)
            drill.options.jazzSymbols.append({symbol->symbolNum, true});
    }
    std::sort(drill.options.jazzSymbols.begin(), drill.options.jazzSymbols.end());
}

// The texts of a score's chord symbols above the staff, each as the symbol draws it again
// from the score's key and symbol map.
inline QStringList redrawnSymbols(TNotationScore &score)
{
    QStringList texts;
    for (TNotationBarChord *symbol : score.BarChordList(true, -1)) {
        symbol->EditorUpdate(&score);
        texts.append(symbol->Text());
    }
    return texts;
}
