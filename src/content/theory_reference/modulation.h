#pragma once

#include "content/music/direction.h"
#include "content/music/interval_name.h"
#include "content/music/key.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class QSqlDatabase;
class TMidiPlayList;
class TSMF;

// A kind of key change, from a major or minor tonic to a related key, with its example
// MIDI files in C_MODULATION_MIDI (written in C major or C minor, two parts on tracks 1
// and 2).
class TModulation
{
    Q_DECLARE_TR_FUNCTIONS(TModulation)

public:
    static constexpr int count = 9;

    // The nine modulations, made on first use and kept for the run.
    static const QList<TModulation> &modulationNames();

    // The key of the signature (negative: flats) in the modulation's starting tonality.
    TKey startKey(int keySignature) const;
    TKey targetKey(const TKey &start) const;
    // Loads one example file; empty on success, else what failed.
    QString load(TSMF &smf, const QSqlDatabase &database, int fileId) const;
    // The two parts of a loaded example moved from C to the start key and spelled for the
    // target key; the file's own notes move to the start key too.
    void buildPlayLists(TSMF &smf, const TKey &start, const TKey &target, TMidiPlayList &first,
                        TMidiPlayList &second) const;

    int index = 0;
    const char *name = "";
    bool startMajor = true;
    bool targetMajor = true;
    int modulationId = 0;
    TIntervalName interval = TIntervalNameNS::intUnison;
    TDirection direction = TDirectionNS::dirUp;
    int lowestStartKey = 0;
    int highestStartKey = 0;
};
