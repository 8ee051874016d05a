/*
 * Resolves what an entry refers to before it runs: the topic, syllabus and level of a level drill,
 * or the lesson of a lesson entry. Levels take two passes around a shared batch: the first creates
 * the level object and registers it, the second reads its content through the batch and checks it.
 * Entry types that a method does not handle return true, so all entries of a course can go through
 * the same calls. A failure returns false with its message in the result.
 */
#include "application/course_runner/course_runner_entry.h"

#include "content/topics/level.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"

using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// Problems of supplied courses are the program's content; those of a school's own courses
// are the school's to mend.
bool failContent(TTaskResult &result, const TCourseEntry &entry, const QString &message)
{
    result.setError(message, isBuiltInNum(entry.COURSE_NUM) ? TErrorTypeNS::etInvalidContent
                                                            : TErrorTypeNS::etInvalidUserContent);
    return false;
}

} // namespace

bool TCourseRunnerEntry::createDrill(TTaskResult &result, TTopicLevelBatch &batch,
                                     const QSharedPointer<TSyllabusList> &syllabusList,
                                     const QSharedPointer<TTopicManager> &topicManager, bool *needsMicrophone)
{
    // Done before the type test, so entries of other types get their question count reset too.
    resetQuestionCount();
    if (courseEntry->ENTRY_TYPE != TCourseEntryType::cetDrillLevel)
        return true;

    const TCourseEntryDrillPtr settings = courseEntry->drill();
    if (!settings || settings->LEVEL_DEF_NUM < 1)
        return failContent(result, *courseEntry, tr("Invalid level."));
    topic = topicManager ? topicManager->allTopics().findTopic(settings->TOPIC_NUM) : TTopicPtr();
    if (!topic)
        return failContent(result, *courseEntry, tr("Unknown topic number %1.").arg(settings->TOPIC_NUM));
    // The flag is only ever raised here, so one singing topic among many entries is enough. The
    // caller has to start it at false.
    if (topic->singing && needsMicrophone)
        *needsMicrophone = true;
    syllabus = syllabusList ? syllabusList->findSyllabus(settings->SYLLABUS_NUM) : TSyllabusPtr();
    if (!syllabus)
        return failContent(result, *courseEntry, tr("Unknown syllabus number %1.").arg(settings->SYLLABUS_NUM));

    // A second call on the same entry replaces the level, which this object owns. If none can be
    // created, the pointer is left null and not dangling.
    delete level;
    level = topicManager->createLevel(topic->topicNum);
    if (!level)
        return failContent(result, *courseEntry, tr("Topic %1 level is not implemented.").arg(topic->name.trimmed()));
    level->levelNum = settings->LEVEL_DEF_NUM;
    // A level number that the syllabus does not hold is no error here; the level then goes on with
    // its number alone.
    if (const TLevelPtr record = syllabus->findTopicLevel(topic->topicNum, settings->LEVEL_DEF_NUM))
        level->setLevel(record);
    // Registered last, so an entry that failed a check above adds nothing to the batch.
    batch.addLevel(level->levelNum, topic->topicNum, topic->databaseName);
    return true;
}

// Needs the level and topic that createDrill set, and the batch it registered them with. An entry
// without them passes unchecked.
bool TCourseRunnerEntry::checkLevelContent(TTaskResult &result, TTopicLevelBatch &batch,
                                           const TPitchRange &vocalRange)
{
    if (courseEntry->ENTRY_TYPE != TCourseEntryType::cetDrillLevel || !level || !topic)
        return true;
    if (!level->readDB(result, batch, topic->databaseName, vocalRange, false))
        return false;
    // levelError is asked only after the read, and an empty text means that the content is usable.
    const QString problem = level->levelError();
    if (!problem.isEmpty())
        return failContent(result, *courseEntry, problem);
    return true;
}

bool TCourseRunnerEntry::findLesson(TTaskResult &result)
{
    resetQuestionCount();
    if (courseEntry->ENTRY_TYPE != TCourseEntryType::cetLesson)
        return true;
    // Dropped before the search, so a failed lookup does not leave an earlier lesson in place.
    lesson.reset();
    const QSharedPointer<TLessonData> lessons = TLessonData::instance();
    // A missing lesson list and an unknown number both end in the error below.
    if (lessons) {
        for (const TLessonPtr &candidate : std::as_const(lessons->lessons)) {
            if (candidate->lessonNum == courseEntry->LESSON_NUM) {
                lesson = candidate;
                return true;
            }
        }
    }
    result.setError(tr("Unable to find lesson with number %1.").arg(courseEntry->LESSON_NUM),
                    TErrorTypeNS::etGeneralError);
    return false;
}
