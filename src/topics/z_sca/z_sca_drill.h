#pragma once

#include "content/music/key.h"
#include "content/theory_reference/scale.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TZScaLevel;

// The drill of both scale topics. Its question types are the level's: 0 click in the
// notes of a named scale (its first note is given), 1 fix the wrong notes planted in a
// written scale, 2 identify a written (or only shown on a controller) scale among up to
// six names. The drill form reads the question state from here and writes the student's
// answer back (answerList for notes, answerIndex for a choice); the drill then checks it.
class TZScaDrill : public TDrill
{
    Q_OBJECT

public:
    enum QuestionType {
        NotateQuestion = 0,
        FixQuestion = 1,
        IdentifyQuestion = 2
    };
    // Other scales drawn for an identify question, before the asked one is added.
    static constexpr int OtherChoiceCount = 5;
    static constexpr int MaxWrongNotes = 5;

    TZScaDrill(TTopic *topic, QObject *parent);
    ~TZScaDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // The state of the current question; generateQuestion resets it.
    int questionType = IdentifyQuestion;
    int clef = 0;
    int direction = 0; // 0 up, 1 down, 2 up then down
    // Positions in wrongList of the altered notes, in the order planted.
    QList<qint64> wrongNoteIndexes;
    TKey key;
    TMidiPlayList wrongList;
    QString instructions;
    QSharedPointer<TScale> scale;
    QString scaleName;
    bool showKeySig = false;
    TScaleList choiceScales;
    int correctIndex = -1;
    TMidiPlayList correctList;
    // The answer: the drill form sets answerList (notes) or answerIndex (-1 none); the
    // check of a wrong identify answer rebuilds answerList from the chosen scale.
    int answerIndex = -1;
    TKeySignature answerKey;
    TMidiPlayList answerList;
    QSharedPointer<TScale> chosenScale;
    bool hideNotation = false;
    // The solfege ladder is an allowed controller of the question.
    bool useSolfege = false;

    // Alters count notes of correctList into wrongList (never one spelled as the first note)
    // and sets the instructions; public for the tests of its choices.
    void plantWrongNotes(int count);

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    void resetQuestion();
    QString firstNoteName(const TMidiPlayList &list) const;
    QString checkNotationAnswer();
    QSharedPointer<TNotationScore> questionScore() const;

    Generator mQuestionTypeGenerator;
    TZScaLevel *mLevel = nullptr;
};
