#pragma once

#include "content/music/duration_list.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Random rhythms for the rhythm drills, strung together from the supplied fragments so
// that every beat group of the time signature is filled exactly and a fragment crosses a
// group boundary only where one of its own notes starts. A short-lived value: set the
// fields, generate, read or append the result.
class TRhy_Generator
{
public:
    // A fragment usable with the current settings, its length in beats and, once chosen
    // across group boundaries, how many groups it spans (0 within one group).
    struct PoolEntry
    {
        const TRhy_DBFragment *fragment = nullptr;
        int length = 0;
        int span = 0;
    };

    explicit TRhy_Generator(const TRhy_DBFragmentList &fragments = TRhy_DBFragmentList::instance());

    void appendFragmentNotes(TMidiPlayList &list, int index, int midiNote) const;
    void appendResultNotes(TMidiPlayList &list, int midiNote) const;
    // The generated bars as the MIDI file's play list, in the generator's time signature
    // and with its pickup.
    void renderToPlayList(TSMF &smf, int midiNote) const;
    // The same, with a metronome over the bars and one bar of count-in; emphasis is the
    // metronome emphasis amount of the settings.
    void addToPlayList(TSMF &smf, int midiNote, const TMetronomeOptions &options, const QString &groupingText,
                       int emphasis) const;
    // The tuplet fragments the time signature can use, for the level editor to offer.
    void buildFragmentTable();
    const PoolEntry &fragment(int index) const { return pool.at(index); }
    int fragmentCount() const { return int(pool.size()); }
    bool generate();
    void prepare(bool useSelections);

    int timeSigNum = 8;
    int numBars = 2;
    bool anacrusis = false;
    bool syncopation = false;
    TDurationList durations;
    bool useFragmentSelection = false;
    QList<int> selectedFragments;
    QList<int> selectedTupletFragments;
    QString beatGrouping;

    QList<PoolEntry> pool;
    QList<PoolEntry> tupletPool;
    QList<QList<PoolEntry>> barFragments;
    QList<TMidiPlayList> result;
    int beatsPerBar = 0;
    int beatTicks = 0;
    int anacrusisTicks = 0;
    QString log;

private:
    bool addCandidate(const QList<int> &groups, QList<PoolEntry> &chosen) const;
    bool allowsCrossing(const PoolEntry &entry, const QList<int> &groups, int index, int k) const;
    void clearResult();
    bool timeSigCompound() const;

    const TRhy_DBFragmentList &mFragments;
};
