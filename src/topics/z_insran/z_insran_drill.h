#pragma once

#include "content/music/pitch_range.h"
#include "content/reference/instrument.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <array>

class TMidiPlayList;
class TNotationPart;
class TNotationScore;
class TSMF;

// The drill of the instrument ranges topic: four bars, each a pitch range with its highest
// note on the upper staff ("Top") and its lowest on the lower one ("Bottom"); one of them
// is the comfortable or the professional range of a named instrument in its key, the other
// three move one or both ends by a perfect fourth, fifth or octave. The drill form writes
// the chosen bar into answerIndex.
class TZInsRanDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 4;
    // How often one distractor position is drawn again before generation gives up.
    static constexpr int MaxDistractorTries = 200;

    TZInsRanDrill(TTopic *topic, QObject *parent);
    ~TZInsRanDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;

    // No instrument, key range or texts, comfortable, correct index -1, four ranges of no
    // note and no answer.
    void resetQuestion();
    // The three other bars around the correct one; false when a position found no valid
    // range that differs from the others within MaxDistractorTries draws.
    bool chooseDistractors();

    // One bar of a range: its note, in the bass clef below middle C, as a whole note.
    static void addRangeBar(TNotationPart &part, const TPitch &pitch);
    // The high end in the upper part and the low end in the lower part, in one bar.
    static void addRange(TNotationScore &score, const TPitchRange &range);
    // An empty score of the two labelled parts, one centred system, no time signature.
    static void setUpRangeScore(TNotationScore &score);
    // The low note and then the high one, each a half note.
    static QSharedPointer<TSMF> rangeSMF(const TPitchRange &range);

    QSharedPointer<TInstrument> instrument;
    QSharedPointer<TInstrumentKeyRange> keyRange;
    QString questionText;
    QString rangeLabel;
    bool professional = false;
    int correctIndex = -1;
    std::array<TPitchRange, ChoiceCount> choices;
    int answerIndex = -1;
};
