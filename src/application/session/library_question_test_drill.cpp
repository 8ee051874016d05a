// The test drill of one library question, made from the session for the question editors:
// the setting checks and the test generation each run on a throw-away drill. They live here
// because the library engine's area sits below the session's.

#include "application/session/app_session.h"
#include "content/library/content_question.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/syllabus.h"
#include "core/task_result.h"
#include "topics/drill/drill_question.h"

namespace {

using Q = TDrill::Question;

TGenericDrillInfo *engineOf(TDrill &drill)
{
    return dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.get());
}

// The steps both checks start with: the drill's level, and the question with its extracts
// loaded as generation loads them but without the compare check. An empty text when the
// engine is ready for the checks.
QString loadForCheck(TDrill &drill, const QString &missingLevel)
{
    TTopicLevel *level = drill.currentLevel();
    TGenericDrillInfo *engine = engineOf(drill);
    if (!level || !engine)
        return missingLevel;
    return engine->loadQuestionExtracts(*level, true);
}

} // namespace

TGenericDrill *TGenericDrill::forQuestion(TAppSession &session, int questionNum)
{
    auto *drill = new TGenericDrill(nullptr, nullptr);
    drill->database = session.database();
    drill->databaseVersion = session.dbVersion();
    drill->setUser(session.currentUser());
    const QSharedPointer<TClass> schoolClass = session.currentClass();
    drill->setClassTopic(schoolClass);
    drill->setSyllabus(session.syllabusOrDefault(drill->syllabusNum, schoolClass ? schoolClass->classNum : 0));
    drill->setQuestionList({questionNum});
    drill->useLibraryQuestion();
    return drill;
}

bool TGenericDrill::testGenerate(TTaskResult &result, TAppSession &session, int questionNum)
{
    TGenericDrill *drill = forQuestion(session, questionNum);
    const bool generated = drill->newQuestion(result);
    drill->deleteLater();
    return generated;
}

QString TGenericDrillInfo::validateCorrect(TAppSession &session, int questionNum, bool requireQuestionNotation)
{
    TGenericDrill *drill = TGenericDrill::forQuestion(session, questionNum);
    QString text = loadForCheck(*drill, QStringLiteral("validateCorrect: current level missing."));
    if (text.isEmpty()) {
        TGenericDrillInfo &engine = *engineOf(*drill);
        const TContentQuestion &question = *engine.state.question;
        const int type = question.questionType;
        if (type == Q::Tap)
            text = engine.validateCorrectTap();
        else if (question.assessType != TContentQuestion::AssessCompareNotation)
            text.clear();
        else if (type == Q::HighlightNotation || type == Q::EnterBeaming || type == Q::EnterBarLines)
            text = QStringLiteral("validateCorrect: Unexpected question type %1 with compare notation.").arg(type);
        else
            text = engine.validateCompareNotation(requireQuestionNotation);
    }
    drill->deleteLater();
    return text;
}

QString TGenericDrillInfo::validateUpdate(TAppSession &session, int questionNum, bool strict)
{
    TGenericDrill *drill = TGenericDrill::forQuestion(session, questionNum);
    QString text = loadForCheck(*drill, QStringLiteral("validateUpdate: current level missing."));
    if (text.isEmpty())
        text = engineOf(*drill)->validateQuestionNotation(strict);
    drill->deleteLater();
    return text;
}
