#pragma once

#include "content/music/key.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <memory>

class TNotationPart;
class TNotationScore;

// The drill of the metre recognition topic. Type 0 plays and shows a rhythm without its
// time signature and offers the level's time signatures; type 1 shows a time signature
// over four empty bars and offers metre types; type 2 shows a rhythm in one long bar, into
// which the student clicks the bar lines. The form writes the chosen index or a copy of
// the barred part back.
class TZMetRecDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int TimeSigType = 0;
    static constexpr int MeterType = 1;
    static constexpr int BarLineType = 2;
    static constexpr int WrongChoiceCount = 5;
    // The empty bars under the time signature of a metre-type question.
    static constexpr int EmptyBars = 4;
    // The rhythm's notes sound and are written at G above middle C.
    static constexpr int RhythmNote = 67;

    TZMetRecDrill(TTopic *topic, QObject *parent);
    ~TZMetRecDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;

    void reset();
    // A score with the question's clef, key, metre and groupings and one part; the rhythm
    // is not in it.
    QSharedPointer<TNotationScore> emptyScore() const;
    // The rhythm in bars of the question's time signature: the correct bar lines.
    QSharedPointer<TNotationScore> barredScore() const;
    // Puts the whole rhythm into the first measure of the part.
    void loadUnbarred(TNotationPart &part) const;

    int numBars = 0;
    int clefKind = 4;
    TKey keySig;
    TMidiPlayList rhythmNotes;
    QString instructionText;
    TSMF questionSmf;
    int timeSigNum = 42;
    QString beamGrouping;
    QString beatGrouping;
    int questionType = 0;
    QStringList choiceTexts;
    int correctIndex = -1;
    std::unique_ptr<TNotationPart> correctPart;
    int chosenIndex = -1;
    // Written by the form for type 2.
    std::unique_ptr<TNotationPart> userPart;

private:
    // The bar lines of the user's part against the rhythm's, in a score of the two; the
    // counts of expected, wrong and right bar lines are set.
    QString compareBarLines(const QSharedPointer<TNotationScore> &compareScore, int &expected, int &incorrect,
                            int &correct) const;
};
