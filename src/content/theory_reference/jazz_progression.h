#pragma once

#include "content/music/key.h"
#include "content/theory_reference/jazz_chord.h"
#include "database/records/owned_pointer_list.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;

// A MIDI file of a jazz chord progression with its chords as degrees of C major or A minor.
struct TJazzProgression
{
    QString fileName;
    QByteArray midiFile;
    int group = 0;
    bool hasSlashChords = false;
    TOwnedPointerList<TJazzChord> chords{true};
    QMap<int, QString> qualityOverrides;
    TKey key;
};

// The jazz progressions; read after the chord library, keeping only progressions whose
// chords all have a symbol.
class TJazzProgressionData : public TOwnedPointerList<TJazzProgression>
{
public:
    TJazzProgressionData()
        : TOwnedPointerList<TJazzProgression>(true)
    {
    }

    static QSharedPointer<TJazzProgressionData> instance();

    bool load(TTaskResult &result, const QSqlDatabase &database);
    int count() const { return int(size()); }
};
