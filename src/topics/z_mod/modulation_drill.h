#pragma once

#include "content/music/key.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <random>

class TLevelModulation;
class TModulation;
class TNotationScore;

// The key-change drill: a stored two-part passage of one of the level's modulations,
// moved into a random starting key within the level's sharps and flats, and the question
// which kind of modulation it makes or, given the starting key, which key it reaches.
// The passage is either shown as notation or only played; the drill form reads the
// question from here and writes the student's choice back.
class TDrillModulation : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ModulationTypeQuestion = 0;
    static constexpr int FinalKeyQuestion = 1;

    // The zoom of a question's score of barCount bars: a score of more than four bars is
    // shown smaller.
    static int scoreZoom(int barCount);

    TDrillModulation(bool played, TTopic *topic, QObject *parent);
    ~TDrillModulation() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    bool played() const { return mPlayed; }

    // The state of the current question; generateQuestion resets it.
    int questionType = ModulationTypeQuestion;
    TKey startKey;
    TKey finalKey;
    const TModulation *modulation = nullptr;
    int startKeyCount = 0;
    int fileNumber = 0;
    TSMF questionSMF;
    TMidiPlayList upperNotes;
    TMidiPlayList lowerNotes;
    int timeSig = 8;
    QString beamGrouping;
    QString beatGrouping;
    QString correctAnswerMessage;
    QString instructions;
    QStringList choiceTexts;
    int correctChoice = -1;
    // The student's choice, written by the drill form; -1 none.
    int studentChoice = -1;

private:
    void reset();
    // The two staves of the passage in the start key's signature, laid out.
    void fillScore(TNotationScore &score, int justification) const;

    bool mPlayed = false;
    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mQuestionTypeGenerator;
    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mModulationGenerator;
};
