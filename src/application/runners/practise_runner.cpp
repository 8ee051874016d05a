// Construction and the start of a practice: the topic's drill, made ready for the current
// user and class, and the first level run when a level is given.

#include "application/runners/practise_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/question_runner.h"
#include "application/runners/lesson_runner.h"
#include "application/session/app_session.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "topics/drill/drill.h"
#include "widget/message/message_routines.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

Q_LOGGING_CATEGORY(lcPractiseRunner, "kd.app.practise_runner")

TPractiseRunner::TPractiseRunner(TAppSession *session, QWidget *parent, QWidget *resultWidget,
                                 TLessonRunner *lessonRunner, TActivityToolBar *toolBar, bool previewMode,
                                 bool showTranspose)
    : TAsyncTask(parent)
    , parentWidget(parent)
    , appSession(session)
    , mPreviewMode(previewMode)
    , mShowTranspose(showTranspose)
    , lessonRunner(lessonRunner)
    , activityToolBar(toolBar)
{
    questionRunner = new TQuestionRunner(session, parent, resultWidget, this);
    connect(questionRunner, &TQuestionRunner::questionEnded, this, &TPractiseRunner::questionEnded);
    if (toolBar) {
        toolBar->setQuestionRunner(questionRunner);
        connect(toolBar, &TActivityToolBar::nextLevel, this, &TPractiseRunner::nextLevel);
        connect(toolBar, &TActivityToolBar::previousLevel, this, &TPractiseRunner::previousLevel);
    }
}

TPractiseRunner::~TPractiseRunner() = default;

bool TPractiseRunner::startPractice(int syllabusNum, int topicNum, int levelDefNum)
{
    taskResult.clear();
    if (syllabusNum <= 0 || topicNum <= 0) {
        taskResult.setError(tr("There is no topic to practise."), TErrorTypeNS::etClientLogic);
        return false;
    }
    mSyllabusNum = syllabusNum;
    mTopicNum = topicNum;
    mLevelDefNum = levelDefNum;
    if (levelDefNum < 0) {
        // The level chooser is not part of this program yet: practice without a given
        // level ends from the event loop.
        Q_EMIT showActivityToolBar();
        QMetaObject::invokeMethod(this, &TPractiseRunner::taskFinished, Qt::QueuedConnection);
        return true;
    }

    const QSharedPointer<TTopicManager> topics = appSession->topicManager();
    drill = topics ? topics->createTopicDrill(topicNum, this) : nullptr;
    if (!drill) {
        taskResult.setError(tr("Unimplemented drill for topic %1").arg(topicNum), TErrorTypeNS::etGeneralError);
        qCDebug(lcPractiseRunner) << taskResult.message();
        return false;
    }
    qCDebug(lcPractiseRunner) << QString(55, QLatin1Char('-'));
    qCDebug(lcPractiseRunner) << "Starting practice drill" << (drill->topic ? drill->topic->displayName() : QString());

    drill->database = appSession->database();
    drill->databaseVersion = appSession->dbVersion();
    drill->setUser(appSession->currentUser());
    drill->setClassTopic(appSession->currentClass());
    drill->tempoAdjustable = true;
    drill->playAutomatically = true;
    questionRunner->setDrill(drill);

    const QString title = mPreviewMode ? tr("Preview Level") : tr("Practice");
    const QSharedPointer<TSyllabusList> syllabi = appSession->syllabi();
    const QSharedPointer<TSyllabus> syllabus = syllabi ? syllabi->findSyllabus(syllabusNum) : nullptr;
    if (syllabus) {
        drill->setSyllabus(syllabus);
        const QSharedPointer<TSyllabusTopic> entry = topics ? syllabus->topicLevels(topicNum, *topics) : nullptr;
        drill->setLevels(entry ? entry->levels : QList<QSharedPointer<TLevel>>());
    }
    TTaskResult readResult;
    if (!drill->readTopicLevel(readResult, appSession->database())) {
        IMessageRoutines::showErrorBox(parentWidget, title, tr("Unable to read topic levels."), readResult, false);
        return false;
    }
    drill->selectLevel(levelDefNum);
    TTopicLevel *level = drill->currentLevel();
    const QString problem = level ? level->levelError() : tr("There is no level.");
    if (!problem.isEmpty()) {
        IMessageRoutines::showErrorBox(
            parentWidget, title,
            tr("The level you have chosen has been created, but does not contain enough content.\n\nIt is most "
               "likely that the level hasn't yet had its content added.  It is also possible that customisable "
               "content (such as chords and scales) that has been added to this level, might have been deleted "
               "using one of the editors.") +
                QStringLiteral("\n\n") + problem,
            TTaskResult(), false);
        return false;
    }
    levelStart();
    return true;
}

void TPractiseRunner::levelStart()
{
    drill->previewMode = mPreviewMode;
    if (prepareLevel() && askQuestion())
        Q_EMIT showActivityToolBar();
}
