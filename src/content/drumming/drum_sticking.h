#pragma once

#include "database/records/owned_pointer_list.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QSqlDatabase;
class TDuration;
class TMidiPlayList;
class TTaskResult;

// A sticking pattern of C_DRUSTI_PATTERN: strokes "R" (right hand) and "L" (left hand) in
// playing order, all of one note value.
class TDruStiPattern
{
    Q_DECLARE_TR_FUNCTIONS(TDruStiPattern)

public:
    // Note values: 1 eighths, 2 eighth triplets, 3 sixteenths, 4 sixteenth triplets.
    static constexpr int noteValueCount = 4;

    // The stroke of a note value; a whole note for a value outside 1 to 4.
    static TDuration strokeDuration(int noteValue);
    // The name of a note value, British or American as the settings ask; empty outside 1
    // to 4.
    static QString noteValueName(int noteValue);
    // The strokes repeated: channel 10, the left or right note by hand, triplets marked
    // with their positions in the group.
    void playList(TMidiPlayList &list, int repetitions, int leftNote, int rightNote) const;
    // Gives the expected taps (at least repetitions times the pattern's length, in playing
    // order) the key of their hand.
    void setTapKeys(Tapping::TapList &taps, int repetitions) const;

    int number = 0;
    QString pattern;
    QString name;
    int noteValue = 0;
    // A time-signature code; 42 (none) when the pattern has no metre of its own.
    int timeSig = 42;
};

// Sticking patterns of one note value (or all, -1). The set read from the database owns
// its patterns; the lists made from it do not.
class TDrumStickingData : public TOwnedPointerList<TDruStiPattern>
{
public:
    explicit TDrumStickingData(bool ownsItems = false, int noteValue = -1)
        : TOwnedPointerList<TDruStiPattern>(ownsItems)
        , noteValue(noteValue)
    {
    }

    // The patterns read from the database, all note values.
    static TDrumStickingData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    TDruStiPattern *findPattern(int number) const;
    // Fills output (which must not own its patterns) with this list's patterns that start
    // with first and have the note value, unnamed ones first, then by name.
    void patternsStartingWith(TDrumStickingData &output, QChar first, int value) const;
    bool hasOverlongEighthPattern() const;
    // Random patterns of this list's note value, joined until they fill the bars of the
    // time signature exactly; false when that cannot be done.
    bool combinePatterns(TDruStiPattern &output, int timeSigCode, int bars) const;

    int noteValue = -1;
    // Beats per minute of the questions of a level's block.
    int tempo = 60;
};
