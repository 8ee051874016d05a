#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_harmony/level_harmony.h"

#include <QtCore/QString>

#include <array>

// The answer rows of a chord-progression question, in this order: the four voices from the
// bass up, then the chord symbols written under them.
enum TChoProVoiceRow { vrBass = 0, vrTenor = 1, vrAlto = 2, vrSoprano = 3, vrChords = 4 };

// What a level asks of one answer row: entered by the student, shown, or not shown. Show and
// hide together leave it to chance for each question.
struct TChoProVoiceOptions
{
    bool enter = false;
    bool show = false;
    bool hide = false;
};

// A level of the chord-progression topics (tables Z_CHOPRO and Z_ADVCHOPRO): the harmony
// block with the key signatures, the tonalities and their chords, vocabulary groups and
// cadences, the length, tempo and time signature of a progression; which answer rows are
// entered, shown or hidden; whether the first chord symbol or the first note of each entered
// voice is given and whether the answer may be played back. The three question types are
// stored and checked only. The class also serves the aural and dictation topic numbers that
// this program does not register, whose answer rows a level chooses.
class TChoProLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int BasicTopic = 157;
    static constexpr int AdvancedTopic = 158;
    static constexpr int RowCount = 5;

    explicit TChoProLevel(QObject *parent = nullptr);
    ~TChoProLevel() override;

    // The column stem of a row ("BASS" .. "CHORDS"); empty outside the rows.
    static QString voiceColumnName(int row);
    // Levels of these topic numbers choose their answer rows.
    static bool rowsSelectable(int topic);

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void initDefaults() override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    std::array<bool, 3> questionTypes{true, false, false};
    TLevelHarmony harmony;
    bool answerPlayback = false;
    bool displayFirstChord = false;
    bool displayFirstNote = false;
    std::array<TChoProVoiceOptions, RowCount> voiceOptions{};
    // Not stored: set from the topic number.
    bool voicesSelectable = true;

private:
    void setDefaultRows();
};
