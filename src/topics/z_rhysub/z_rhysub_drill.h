#pragma once

#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <array>

// The answer counts offered by every rhythm subdivision question, in order; the choice
// index of a question and of an answer is an index into this list.
inline constexpr std::array<int, 10> SUBDIVISION_COUNTS{1, 2, 3, 4, 6, 8, 12, 16, 24, 32};

// The rhythm subdivision drill: one note or rest value of the level is shown and the
// student picks how many of another of its values make it up. The drill form writes the
// chosen index back into chosenIndex.
class TZRhySubDrill : public TDrill
{
    Q_OBJECT

public:
    TZRhySubDrill(TTopic *topic, QObject *parent);
    ~TZRhySubDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    // The shared result page: the displayed value on one staff, the explanation below.
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // The sentence that gives the right count of the named value.
    static QString countSentence(int count, const QString &subName);

    QString instructionText;
    QString subName;
    TMidiPlayList displayNotes;
    int chosenIndex = -1;
    int correctIndex = -1;
    QString explanation;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    void clearQuestion();

    Generator displayRange;
    Generator subRange;
};
