#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/time_sig.h"
#include "topics/level_harmony/level_harmony_tonality.h"
#include "topics/level_keys/level_key_sigs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QSqlDatabase;
class THar_Progression;
class TSqlQuery;
class TTaskResult;
class TTopicLevelBatch;

// The parameters of the harmony levels: the diatonic-chord topic, which asks about single
// chords, and the chord-progression topics, which generate progressions. It keeps how chords
// are labelled, the key signatures a question may use and, per tonality, the chords,
// vocabulary groups and cadence types to draw on; the progression topics add the length,
// tempo, time signature and starting pitch of a generated progression. What is stored
// depends on the level's topic, so every operation takes it.
class TLevelHarmony
{
    Q_DECLARE_TR_FUNCTIONS(TLevelHarmony)

public:
    static constexpr int DiatonicChordTopic = 128;

    TLevelHarmony();
    ~TLevelHarmony();
    // Copies own copies of the tonalities, owned by the copy.
    TLevelHarmony(const TLevelHarmony &other);
    TLevelHarmony &operator=(const TLevelHarmony &other);
    TLevelHarmony(TLevelHarmony &&other) noexcept;
    TLevelHarmony &operator=(TLevelHarmony &&other) noexcept;

    // Topics that generate progressions (lengths, cadences and vocabulary stored); of
    // them the advanced ones select chords, the basic ones vocabulary groups.
    static bool isProgressionTopic(int topic);
    static bool isAdvancedProgressionTopic(int topic);
    static bool isBasicProgressionTopic(int topic);

    void bindValues(TSqlQuery &query, int topic) const;
    void readValues(TSqlQuery &query, int topic);
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum, int topic);
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum, int topic) const;
    // The first problem of the level's settings; empty when valid.
    QString check(int topic) const;

    // The tonality with that number, appended empty when the block has none.
    TLevelHarmonyTonality *tonality(int tonality);
    void appendTonality(std::unique_ptr<TLevelHarmonyTonality> tonality);
    void clearTonalities();
    // Position in the list; -1 when absent.
    int tonalityIndex(int tonality) const;
    const std::vector<std::unique_ptr<TLevelHarmonyTonality>> &tonalities() const { return mTonalities; }
    // The display name of the first tonality with fewer than two chords; empty when none.
    QString tonalityWithTooFewChords() const;
    // A tonality of the block, each as likely; null when there is none.
    TLevelHarmonyTonality *chooseTonalityBlock() const;

    // Sets the generator up for one question: its parameters, then (when the block has a
    // tonality) a random tonality's key, vocabulary and cadences.
    void fillProgressionOptions(THar_Progression &generator, bool thirdFlag, bool advanced, bool clearCount) const;

    // The display options the generator and the drill copy whole; the drill puts the drill
    // options' six-four system in its own copy.
    TChordLabelOptions labelOptions = defaultLabelOptions();
    TLevelKeySigs keySigs;
    int startingPitch = 0;
    bool lengthInBars = true;
    int numberOfBars = 4;
    int numberOfChords = 4;
    int numberOfCadences = 1;
    int tempo = 60;
    // A time-signature code (TTimeSigData), not the table's TIME_SIG_NUM.
    int timeSignature = TTimeSigNS::ts44;

private:
    static TChordLabelOptions defaultLabelOptions();
    void adoptTonalities();

    std::vector<std::unique_ptr<TLevelHarmonyTonality>> mTonalities;
};
