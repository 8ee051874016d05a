#pragma once

#include "content/theory_reference/chord.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// One chord offered in a jazz chord symbol question: the chord, its symbol as shown
// ("Eb|m7": the root, a bar, the symbol of the chord's quality), its notes and a note
// string that generation leaves empty; the root and the chord library's symbol it is
// named by ("Cm7", written on C), which a score's chord symbol takes.
class TZJazChoSymChoice
{
    Q_GADGET
    Q_PROPERTY(QString jazzText MEMBER jazzText)
    Q_PROPERTY(QString midiplay MEMBER midiplay)

public:
    QSharedPointer<TChord> chord;
    QString jazzText;
    TMidiPlayList notes;
    QString midiplay;
    TNoteName root = TNoteNameNS::nnNone;
    QString librarySymbol;

    // The symbol as a score shows it: the bar between root and quality removed.
    QString scoreText() const { return QString(jazzText).remove(QLatin1Char('|')); }
};

Q_DECLARE_METATYPE(TZJazChoSymChoice)
