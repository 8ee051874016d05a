// A preview's questions: answer, retry, the count against the entry's questions, the result
// with "Run again" once they are used up, and the toolbar's status.

#include "application/runners/single_drill_runner.h"

#include "application/course_runner/activity_status.h"
#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/drill_answer.h"
#include "application/course_runner/question_runner.h"
#include "application/runners/single_drill_params.h"
#include "application/session/app_session.h"
#include "content/content_settings.h"
#include "content/course/course_enums.h"
#include "content/music/duration.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

using TCourseTypeEnumNS::TCourseEntryType;

// Called through the question runner's signal for each question that ends. It hands over to a
// retry, or counts the question and starts the next. A user who quits, a result that is not
// continued and a question that fails to start each end the preview with taskFinished.
void TSingleDrillRunner::questionEnded(int drillResult)
{
    // A start that failed to create a drill leaves the pointer null.
    if (!drill || !mParams)
        return;
    if (drillResult == TCourseEnumsNS::cdaUserQuit) {
        questionRunner->hideForms();
        Q_EMIT taskFinished();
        return;
    }
    drill->checkAnswer();

    const TCourseEntryDrillPtr settings = mParams->entry().drill();
    const QSharedPointer<TClass> cls = appSession->currentClass();
    bool retryOffered = false;
    // A retry returns before countQuestion, so the question is not counted until no further retry
    // is taken.
    if (DrillAnswer::offerRetry(*drill, cls, *questionRunner, settings, retryOffered))
        return;

    const TResultCounters question = DrillAnswer::countQuestion(*drill, settings);
    // The question is now part of the counters, hence offset 0: after the second of five the
    // toolbar still shows 2 / 5, and 3 / 5 once the next one starts.
    updateStatus(0);

    // With 5 questions and 4 counted, 1 remains and the button says "Continue"; with 5 counted, 0
    // remain and it says "Run again".
    const int remaining = drill->counters.drillQ - drill->counters.att;
    if (!drill->presentation) {
        const QString buttonText = remaining < 1 ? tr("Run again") : tr("Continue");
        if (!questionRunner->showResult(buttonText, !retryOffered, true, true, question.complexScoreText(false),
                                        question.complexPercent())) {
            questionRunner->hideForms();
            Q_EMIT taskFinished();
            return;
        }
    }

    // A given entry starts over with fresh counters. A library drill made for one question keeps
    // its counters, so its score adds up over the repeats while remaining falls further below 1.
    if (mParams->entryGiven() && remaining < 1) {
        drill->counters = TResultCounters();
        // The new counters have lost the question total, which must be put back before the status
        // is updated.
        drill->counters.drillQ = settings ? settings->QUESTIONS : 0;
    }

    if (questionRunner->startQuestion(taskResult)) {
        updateStatus(1);
        return;
    }
    IMessageRoutines::showErrorBox(parentWidget, tr("Drill error"), QString(), taskResult, false);
    Q_EMIT taskFinished();
}

void TSingleDrillRunner::updateStatus(int questionOffset)
{
    if (!activityToolBar || !drill || !mParams)
        return;
    const TCourseEntry &entry = mParams->entry();
    const TCourseEntryDrillPtr settings = entry.drill();
    const TResultCounters &counters = drill->counters;
    // The entry's number decides here, not entryGiven: below 1 there is no question count and the
    // score is shown without the entry's marks.
    const bool singleQuestion = entry.ENTRY_NUM < 1;
    TActivityStatus status;
    if (singleQuestion) {
        status.subtitle = tr("Single question");
        status.scoreText = tr("Score: %1").arg(counters.complexScoreText(false));
    } else {
        status.subtitle = tr("Entry %1 - %2").arg(entry.ENTRY_NUM).arg(entryDisplayTitle());
        status.countText = tr("Question: %1 / %2").arg(counters.att + questionOffset).arg(counters.drillQ);
        status.scoreText = tr("Score: %1").arg(
            counters.markedScoreText(settings ? settings->MARKS_PER_QUESTION : 0, false, true));
    }
    status.setDrillControllers(*drill);
    activityToolBar->setStatus(status);
}

// Builds the title from the entry, a rhythm naming and a topic name. The naming of the content
// settings is the default, and only a level drill with a syllabus number above 0 replaces it. The
// topic name stays empty for other entry types or an unknown topic.
QString TSingleDrillRunner::entryDisplayTitle() const
{
    const TCourseEntry &entry = mParams->entry();
    int terminology = TContentSettings::instance().rhythmNaming();
    QString topicName;
    const TCourseEntryDrillPtr settings = entry.drill();
    if (entry.ENTRY_TYPE == TCourseEntryType::cetDrillLevel && settings) {
        if (const QSharedPointer<TSyllabusList> syllabi = appSession->syllabi(); syllabi && settings->SYLLABUS_NUM > 0)
            terminology = syllabi->rhythmNaming(settings->SYLLABUS_NUM);
        const QSharedPointer<TTopicManager> topics = appSession->topicManager();
        if (const TTopicPtr topic = topics ? topics->allTopics().findTopic(settings->TOPIC_NUM) : TTopicPtr())
            topicName = topic->name.trimmed();
    }
    return entry.displayTitle(terminology, topicName);
}
