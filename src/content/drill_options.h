#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/grouping_pair.h"
#include "content/solfege/solfege_options.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "database/records/undo_life_token.h"

#include <QtCore/QList>
#include <QtCore/QMultiMap>
#include <QtCore/QPair>

#include <array>
#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlRecord;
class TSqlQuery;
class TTaskResult;

// The presentation and sound choices that a syllabus (and a course, a user or a drill)
// carries: rhythm and cadence terminology, sounds, the solfege do style and syllables, the
// enabled jazz chord symbols and the beat groupings allowed per time signature. Stored in
// G_DRILL_OPTIONS and three child tables keyed by DRILL_OPTIONS_NUM; the editors set the
// change marks so that a save writes only the parts that changed.
class TDrillOptions
{
public:
    // Whether chord progressions are labelled with figured bass (I, I6) rather than letters
    // (I, Ib): a program setting, which the content records cannot reach; the settings
    // install a reader, asked each time chord labels are made. Without one: figured bass.
    using FiguredBassReader = bool (*)();
    static void setFiguredBassReader(FiguredBassReader reader);

    // Where the G_DRILL_OPTIONS columns sit in one result, -1 for a column it lacks.
    struct ColumnIndexes
    {
        int drillOptionsNum = -1;
        int rhythmUS = -1;
        int rhythmUK = -1;
        int solfegeDoStyle = -1;
        int instrumentNumber = -1;
        int randomInstrument = -1;
        int drumNumber = -1;
        int drumNumberTap = -1;
        int drumNumberTapLeft = -1;
        int drumNumberTapRight = -1;
        int metronomeStart = -1;
        int metronomeBeat = -1;
        int metronomeTypeSimple = -1;
        int metronomeTypeComp = -1;
        int metronomeTypeOther = -1;
        int cadenceTerminology = -1;
        int allowPlayPause = -1;
        int mixerAvailable = -1;
        int mixerMinVolume = -1;
        int parwriRulesetNum = -1;
        int parwriMaxChecks = -1;
        int figChordsSystem = -1;
        int coupoiRulesetNum = -1;
        int coupoiMaxChecks = -1;
        int pianoRollOptions = -1;

        void read(const QSqlRecord &record);
    };

    // G_DRILL_SOLFEGE: the block column and the natural, sharp and flat column of each
    // degree (index 0 is degree 1).
    struct SolfegeColumns
    {
        int syllablesMovable = -1;
        std::array<int, 7> base{-1, -1, -1, -1, -1, -1, -1};
        std::array<int, 7> sharp{-1, -1, -1, -1, -1, -1, -1};
        std::array<int, 7> flat{-1, -1, -1, -1, -1, -1, -1};

        void read(const QSqlRecord &record);
    };

    struct SymbolColumns
    {
        int symbolNum = -1;
        int enabled = -1;

        void read(const QSqlRecord &record);
    };

    struct TimeSigColumns
    {
        int timeSigNum = -1;
        int groupingNum = -1;

        void read(const QSqlRecord &record);
    };

    using SymbolEntry = QPair<int, bool>;

    TDrillOptions();

    // The American way of naming rhythms (half, quarter notes) is on.
    bool isRhythmUS() const { return rhythmUS; }
    // The options have no number yet or some part of them changed since the last write.
    bool needsWriting() const;
    void setAllChanged();

    // The rhythm names of one question: the only one allowed, or a coin flip of the options'
    // own decaying generator when both are.
    bool chooseRhythmUS();
    // One grouping number allowed for the time-signature code, drawn uniformly; 0 when the
    // time signature has none.
    int chooseGroupingNum(int timeSigCode) const;
    // The texts of a chosen grouping of the time signature; both empty when it has none.
    TGroupingPair chooseGrouping(int timeSigCode) const;
    // One chosen grouping number for each of the 42 time-signature codes, in code order.
    QList<int> chooseAllGroupings() const;
    // The texts of the grouping that the chosen list holds for the code.
    static TGroupingPair groupingText(const QList<int> &chosen, int timeSigCode);
    // What to add to an internal octave (middle C in octave 5) for the number shown on
    // keyboards and piano rolls.
    int pianoRollOctaveAdjust() const;
    TChordLabelOptions chordSymbolOptions() const;
    int figuredChordsSystem() const { return figChordsSystem == 0 ? 1 : figChordsSystem; }
    int partWritingRulesetNum() const { return parwriRulesetNum <= 0 ? 1 : parwriRulesetNum; }
    int counterpointRulesetNum() const { return coupoiRulesetNum <= 0 ? 1000 : coupoiRulesetNum; }

    // Reads the options row and the three child tables of the number; true without
    // reading when the number is below 1.
    bool readOptions(TTaskResult &result, const QSqlDatabase &database, int optionsNum);
    void readRow(const TSqlQuery &query, const ColumnIndexes &columns);
    void readSolfegeRow(const TSqlQuery &query, const SolfegeColumns &columns);
    void readSymbolRow(const TSqlQuery &query, const SymbolColumns &columns);
    void readTimeSigRow(const TSqlQuery &query, const TimeSigColumns &columns);

    // Writes the parts whose marks are set, taking a number first when the options have
    // none; the marks clear only when everything was written. The caller holds the
    // transaction; when it rolls back, the marks come back and a number taken in it goes
    // back to 0, so that the next write stores everything again.
    bool writeOptions(TTaskResult &result, TSqlQuery &query);
    bool writeSolfegeSyllables(TTaskResult &result, TSqlQuery &query);
    bool writeSymbols(TTaskResult &result, TSqlQuery &query);
    bool writeTimeSigs(TTaskResult &result, TSqlQuery &query);
    // A fresh number from PROC_NEW_DRILL_OPTIONS.
    static bool getDrillOptionsNum(TTaskResult &result, TSqlQuery &query, int &optionsNum);
    // Takes a number, when the options have none, and marks every part to be written, as
    // writeOptions does first; a rollback gives the number back. A writer of several
    // records takes the numbers before its first write: through the cloud service the
    // read that takes one is sent on its own, ahead of the writes waiting for the commit.
    bool takeNumber(TTaskResult &result, TSqlQuery &query);

    // Sets the flag of the symbol, adding it at its place in symbol order when it is new.
    void setSymbolEnabled(int symbolNum, bool enabled);
    bool isSymbolEnabled(int symbolNum, bool defaultValue) const;

    // Per-question choices; copies of the options share its memory.
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> randomSource;
    int drillOptionsNum = 0;
    bool rhythmUS = true;
    bool rhythmUK = false;
    TSolfegeOptions solfege;
    int instrumentNumber = 1;
    bool randomInstrument = false;
    int drumNumber = 38;
    int drumNumberTap = 39;
    int drumNumberTapLeft = 56;
    int drumNumberTapRight = 39;
    int metronomeTypeSimple = 0;
    int metronomeTypeComp = 0;
    int metronomeTypeOther = 0;
    int metronomeStart = 76;
    int metronomeBeat = 77;
    // A TCadenceTerminologyNS::TCadenceTerminology.
    int cadenceTerminology = 0;
    bool allowPlayPause = true;
    int mixerAvailable = 0;
    int mixerMinVolume = 50;
    int parwriRulesetNum = 1;
    int parwriMaxChecks = 10;
    int coupoiRulesetNum = 1000;
    int coupoiMaxChecks = 10;
    int figChordsSystem = 2;
    int middleCOctaveCode = 0;
    int keyboardLabels = 0;
    int pianoRollLabels = 0;
    // Ascending symbol number, one entry per symbol.
    QList<SymbolEntry> jazzSymbols;
    // Time-signature code to the grouping numbers allowed for it (the table stores the
    // TIME_SIG_NUM of the code).
    QMultiMap<int, int> groupings;

    bool optionsChanged = false;
    bool solfegeChanged = false;
    bool symbolsChanged = false;
    bool groupingsChanged = false;

private:
    void registerUndo(TSqlQuery &query, std::function<void(TDrillOptions &)> action);

    // Tells the undo actions of a write whether these options still exist.
    TUndoLifeToken mLife;
};
