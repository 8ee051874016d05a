#pragma once

#include "content/harmony/har_db_chord.h"
#include "content/harmony/har_db_phrase.h"
#include "content/harmony/har_db_sequence.h"
#include "content/harmony/har_db_vocab.h"
#include "content/music/key.h"
#include "content/progression/har_bar_list.h"
#include "content/progression/har_progression_log.h"
#include "content/progression/har_progression_params.h"
#include "content/progression/har_voice_rules.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>

#include <array>
#include <memory>
#include <vector>

class THarData;
class TMidiPlayList;
class TMidiPlayParts;

// Writes four-part chord progressions: phrases of the harmony data set laid end to end
// with their cadences, chords chosen by group and harmonic rules, and, when asked, voices
// that obey the voice-leading rules. Reads the harmony data set, never writes it.
class THar_Progression
{
    Q_DECLARE_TR_FUNCTIONS(THar_Progression)

public:
    // Pairs of a slot's item list and an id, so that an insertion can be undone.
    using VLList = QList<std::pair<QList<THar_VLItem *> *, int>>;
    using PositionList = QList<THar_Position>;

    explicit THar_Progression(const THarData &data);

    // Set-up.
    void reset();
    void setParameters(const THar_ProgressionParams &params);
    const THar_ProgressionParams &parameters() const { return mParams; }
    void setKey(const TKey &key) { mKey = key; }
    const TKey &key() const { return mKey; }
    void setVocab(const THar_DBVocab *vocab, const QList<int> &chordNums);
    void setCadences(const QList<int> &internalNums, const QList<int> &finalNums);
    bool checkParameters(THar_ProgressionLog &log) const;
    void dumpParameters(THar_ProgressionLog &log) const;
    void dumpSequences(THar_ProgressionLog &log) const;
    void setSequences(THar_ProgressionLog &log);
    bool setPhrases(THar_ProgressionLog &log);

    bool generate(THar_ProgressionLog &log);
    // The drills' generation: generate, and on a failure again, up to the attempts in all
    // (each attempt draws afresh from the random source); true at the first success.
    static constexpr int DrillAttempts = 10;
    bool generateAttempts(THar_ProgressionLog &log, int attempts = DrillAttempts);

    // Phrases and cadences.
    bool generateGrammar(THar_ProgressionLog &log);
    bool layoutPhrasesByBars();
    bool layoutPhrasesByChords();
    bool insertCadences(THar_ProgressionLog &log);
    bool cadenceFits(const THar_PlacedPhrase &phrase, const THar_DBSequence &cadence) const;
    int cadencePhraseCount() const;
    static int maxCadences(int length, bool inBars);

    // Chords.
    bool chooseChords(THar_ProgressionLog &log);
    bool chooseFirstChord();
    bool chooseChord(THar_ProgressionLog &log, int phraseIndex);
    int chooseChordGroup(THar_ProgressionLog &log, const THar_ChordSlot *previous, bool advancedDraw);
    std::array<double, 5> groupPercentages(THar_ProgressionLog &log, const THar_DBChord *chord, int group) const;
    bool canPlaceChord(THar_ProgressionLog &log, const THar_Position &position, const THar_DBChord *chord, int group) const;
    bool seventhRulesOk(const THar_ChordSlot *previous, const THar_DBChord *chord) const;

    // Sequences.
    const THar_DBSequence *chooseSequence(int chordNum, int remaining, int group, const THar_Position &position,
                                          int previousStrength, int strength) const;
    bool insertAndCheckSequence(THar_ProgressionLog &log, const THar_Position &position, const THar_DBSequence &sequence,
                                int group, PositionList &positions, bool fixed, bool last, VLList &vlList);
    bool overlayVoiceLeading(THar_ProgressionLog &log, const THar_DBSequence &sequence, const THar_Position &position,
                             VLList &vlList, bool dropAfter);
    void undoPlacements(PositionList &positions, VLList &vlList, int positionsMark, int vlMark);
    void filterValidConstructions(THar_ProgressionLog &log);

    // Voices.
    bool allocateVoices(THar_ProgressionLog &log);
    // Two voicing passes of the given number of searches, each search after a fresh voice
    // allocation; true at the first search that succeeds.
    bool searchVoicings(THar_ProgressionLog &log, int tries);
    bool searchVoiceLeading(THar_ProgressionLog &log, int tryNumber);
    // The nearest slot before the position that still has a voicing or a construction to
    // try; the first position when none before it has.
    THar_Position previousWithAlternatives(const THar_Position &position) const;
    int placeChordAt(THar_ProgressionLog &log, const THar_Position &position);
    int placeFirstChord(THar_ProgressionLog &log);
    // The slot's voicing moves in fifths or octaves beside a prescribed line, which the rules
    // let pass: takes a voicing of another remaining construction that does not, when one
    // passes, else leaves the slot as it was. Returns the constructions tried.
    int preferConstructionWithoutParallels(THar_ChordSlot &slot, THar_DBConstruction &held,
                                           const THar_PreviousSlots &previous);
    // When no construction avoids them either: voices the slot before again with one of its
    // untried voicings that pass (at most MaxReVoicings of them), so that a voicing of this
    // slot without them passes; else leaves both slots as they were. Returns the constructions tried.
    int reVoicePreviousAgainstParallels(THar_ChordSlot &slot, THar_DBConstruction &held, const THar_Position &position);
    static constexpr int MaxReVoicings = 24;

    // Output.
    void outputVoices(TMidiPlayParts &out, int emphasis) const;
    void appendVoiceNotes(TMidiPlayList &notes, int voice) const;
    void chordSlots(QList<THar_ChordSlot *> &out) const;
    QString chordNamesText(const TChordLabelOptions &options, bool barLines) const;
    static bool hasChord3Then13Or30(const QList<THar_ChordSlot *> &list);
    static QString voiceName(int row);

    // State, read by the output and by tests.
    THar_BarList &bars() { return mBars; }
    const THar_BarList &bars() const { return mBars; }
    const std::vector<std::unique_ptr<THar_PlacedPhrase>> &placedPhrases() const { return mPlaced; }
    THar_VoiceRules &voiceRules() { return mRules; }
    const std::array<bool, 5> &chordGroups() const { return mChordGroups; }
    const THar_DBChordList &workingChords() const { return mWorkingChords; }
    const THar_DBChordList &groupList(int group) const { return mGroupLists.at(size_t(group - 1)); }
    const THar_DBChordList &advancedGroupList(int group) const { return mAdvancedGroupLists.at(size_t(group - 1)); }
    const THar_DBSequenceList &sequenceList() const { return mSequences; }
    const THar_DBSequenceList &internalCadences() const { return mInternalCadences; }
    const THar_DBSequenceList &finalCadences() const { return mFinalCadences; }
    const THar_DBPhraseList &standalonePhrases() const { return mStandalonePhrases; }
    const THar_DBPhraseList &startingPhrases() const { return mStartingPhrases; }
    const THar_DBPhraseList &internalPhrases() const { return mInternalPhrases; }
    qint64 elapsedMilliseconds() const { return mElapsed; }

private:
    void computeBarPositions();
    bool layoutPhrases(bool inBars);
    void placePhrases(const QList<const THar_DBPhrase *> &phrases);
    THar_PreviousSlots previousSlotsOf(const THar_Position &position) const;
    int tonality() const { return int(mKey.keyTonality); }
    QString chordNames(const THar_DBChordList &chords) const;
    QString sequenceLines(const THar_DBSequenceList &list, const QString &heading, const QString &line, const QString &none) const;
    THar_Position moved(THar_Position position, int steps) const;

    const THarData &mData;
    THar_ProgressionParams mParams;
    THar_VoiceRules mRules;
    TKey mKey;
    const THar_DBVocab *mVocab = nullptr;
    THar_DBChordList mVocabChords;
    THar_DBChordList mAdvancedChords;
    THar_DBChordList mWorkingChords;
    std::array<bool, 5> mChordGroups{};
    std::array<THar_DBChordList, 5> mGroupLists;
    std::array<THar_DBChordList, 5> mAdvancedGroupLists;
    THar_DBSequenceList mSequences;
    THar_DBSequenceList mInternalCadences;
    THar_DBSequenceList mFinalCadences;
    THar_DBPhraseList mStandalonePhrases;
    THar_DBPhraseList mStartingPhrases;
    THar_DBPhraseList mInternalPhrases;
    std::vector<std::unique_ptr<THar_PlacedPhrase>> mPlaced;
    THar_BarList mBars;
    int mVLCounter = 0;
    qint64 mElapsed = 0;
};

// How an answer row is presented: 0 entered, 1 shown, 2 hidden.
int voiceRowMode(bool enter, bool show, bool hide);
int voiceRowFlagCount(bool enter, bool show, bool hide);
void clearVoiceRowFlags(bool &enter, bool &show, bool &hide);
