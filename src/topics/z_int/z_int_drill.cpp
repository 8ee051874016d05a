#include "topics/z_int/z_int_drill.h"

#include "topics/drill/drill_question.h"
#include "topics/z_int/z_int_level.h"

TZIntDrill::TZIntDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZIntDrill::~TZIntDrill() = default;

void TZIntDrill::resetQuestion()
{
    questionType = IdentifyQuestion;
    clef = 0;
    direction = false;
    key = TKey();
    showKeySignature = false;
    interval = -1;
    spelledInterval = -1;
    alternativeInterval = -1;
    questionNotes = TMidiPlayList();
    questionFeedbackNotes = TMidiPlayList();
    startPitch = TPitch();
    questionText.clear();
    shortLabel.clear();
    questionFeedback.clear();
    correctInterval = -1;
    correctSpelledInterval = -1;
    correctNotes = TMidiPlayList();
    choices.clear();
    hideNotation = false;
    compound = false;
    answerDirection = 0;
    answerInterval = -1;
    answerNotes = TMidiPlayList();
}

QString TZIntDrill::generateQuestion()
{
    mLevel = qobject_cast<TZIntLevel *>(currentLevel());
    resetQuestion();
    if (!mLevel)
        return QStringLiteral("TZIntDrill.generateQuestion: No level.");
    return QStringLiteral("TZIntDrill.generateQuestion: Unable to choose question type");
}

QString TZIntDrill::drillInfo()
{
    return {};
}

QString TZIntDrill::isAnswerCorrect()
{
    return {};
}

QWidget *TZIntDrill::resultForm(QWidget *parent)
{
    return TDrill::resultForm(parent);
}

bool TZIntDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    Q_UNUSED(assessor);
    question.instructions = questionText;
    return true;
}
