#pragma once

#include "content/music/key.h"
#include "core/int_text_list.h"
#include "sound/midi/smf.h"
#include "topics/z_cad/drill_cadence.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TZCadLevel;

// The drill of the cadence topic. A question shows one cadence alone (kind 0), a melody
// ending with one (kind 1) or a melody with one cadence inside and one at its end (kind
// 2), in a key of up to three accidentals, and offers the level's cadences by name or by
// chord numbers. The form reads the choices and writes the student's choice positions.
class TZCadDrill : public TDrillCadence
{
    Q_OBJECT

public:
    TZCadDrill(TTopic *topic, QObject *parent);
    ~TZCadDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    // Fills choices with the level's cadences of the naming (for a final cadence also
    // perfect and plagal, and in terminology 1 imperfect authentic), sorted by index;
    // answers the position of correctIndex, -1 when absent.
    static int buildCadenceChoices(const TZCadLevel &level, TIntTextList &choices, int correctIndex, bool byName,
                                   bool final, int tonality);

    QString questionFileName;
    QString instructions;
    TSMF questionSMF;
    QSharedPointer<TNotationScore> questionScore;
    int questionKind = 0;
    TKey questionKey;
    int cadence1 = 0;
    TIntTextList choices1;
    int correctChoice1 = -1;
    int userChoice1 = -1;
    int cadence2 = -1;
    TIntTextList choices2;
    int correctChoice2 = -1;
    int userChoice2 = -1;
    QString correctAnswer;
    QString userAnswer;
    QString answerFileName;
    QSharedPointer<TNotationScore> answerScore;
    TSMF answerSMF;

private:
    void resetQuestion();
    QString choiceText(const TIntTextList &list, int position) const;
    QString answerText(int first, int second) const;
};
