/*
 * Runs the lessons course of a topic: loads its entries, shows them one at a time in the viewer
 * and records the time spent on each. loadLessons must succeed before there is anything to move
 * through. The viewer's signals then lead to showLesson or lessonExit, and both call writeStats
 * first, so a lesson is recorded when it is left and not when it is opened. A currentLessonNum of
 * 0 means that no visit is waiting to be recorded.
 */
#include "application/runners/lesson_runner.h"

#include "application/course_runner/activity_status.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/records/course_list.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/lesson_viewer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QWidget>

#include <climits>

Q_LOGGING_CATEGORY(lcLessonRunner, "kd.lesson_runner")

using TCourseTypeEnumNS::TCourseType;

TLessonRunner::TLessonRunner(TAppSession *appSession, QWidget *activityToolBar, QWidget *mainWindow)
    : TCourseRunnerBase(appSession, nullptr, mainWindow, mainWindow, TLtiTaskPtr(), false)
    , activityToolBar(qobject_cast<TActivityToolBar *>(activityToolBar))
{
    rhythmTerminology = TProgramSettings::instance()->mLangRhythm;
    viewer = new TLessonViewer(mainWindow, activityToolBar);
    // Queued, so the slots run from the event loop after the viewer has finished the handler that
    // sent the signal; they may hide it or load another page.
    connect(viewer, &TLessonViewer::finished, this, &TLessonRunner::lessonExit, Qt::QueuedConnection);
    connect(viewer, &TLessonViewer::nextLesson, this, &TLessonRunner::lessonNext, Qt::QueuedConnection);
    connect(viewer, &TLessonViewer::previousLesson, this, &TLessonRunner::lessonPrevious, Qt::QueuedConnection);
    connect(viewer, &TLessonViewer::selectLesson, this, &TLessonRunner::lessonCombo, Qt::QueuedConnection);
}

TLessonRunner::~TLessonRunner()
{
    // The viewer is a window of the main window; it goes with the practice that made it.
    delete viewer.data();
}

bool TLessonRunner::loadLessons(int topicNum, int userNum, const QSqlDatabase &database)
{
    // Must come before the assignments below: the row for the lesson being left needs the old
    // user, topic, database and start time.
    writeStats();
    // Recorded now: showing the first lesson must not record it a second time.
    currentLessonNum = 0;
    lessonStartTime = QDateTime::currentDateTime();
    this->topicNum = topicNum;
    this->userNum = userNum;
    this->database = database;
    taskResult.clear();
    // Nothing of a failed load stays held: the next load reads the course again.
    const auto forget = [this] {
        loading = false;
        entries.clear();
        entryCount = 0;
        curEntryNum = 0;
        currentEntry.reset();
        currentLessonNum = 0;
        // The course is stored before its type and entries are checked. If it stayed after a
        // failure, the next load of the same number would take it as already read and skip those
        // checks.
        course = TCoursePtr::create();
        if (viewer)
            viewer->hide();
        return false;
    };

    // Without a session or a topic manager the topic counts as unknown, and the load fails with
    // that error.
    const QSharedPointer<TTopicManager> manager = appSession ? appSession->topicManager() : nullptr;
    const TTopicPtr topic = manager ? manager->registeredTopics().findTopic(topicNum) : TTopicPtr();
    if (!topic) {
        taskResult.setError(tr("Unknown topic number %1.").arg(topicNum), TErrorTypeNS::etGeneralError);
        return forget();
    }
    // A topic without a lessons course is no error: the load succeeds without opening a lesson or
    // asking for the tool bar.
    const int courseNum = topic->lessonsCourse;
    if (courseNum <= 0)
        return true;
    lessonsTitle = topic->name.text();

    // A course that is already held is not read again; its entries and the viewer's list are
    // reused, and the practice starts over at the first lesson.
    if (course->COURSE_NUM != courseNum) {
        const TCoursePtr read = TCourseList::readOneCourse(taskResult, database, courseNum);
        if (!read) {
            taskResult.wrapError(tr("Unable to read lessons course %1.").arg(courseNum));
            return forget();
        }
        course = read;
        const QString courseName = course->COURSE_NAME.text();
        if (course->COURSE_TYPE != TCourseType::ctLessons) {
            taskResult.setError(tr("Course %1 is not type Lessons.").arg(courseName), TErrorTypeNS::etGeneralError);
            return forget();
        }
        TCourseEntryList courseEntries;
        TSqlQuery query(database);
        if (!courseEntries.readDB(taskResult, query, courseNum, course->TRANSLATE)) {
            taskResult.wrapError(tr("Unable to read entries for lessons %1.").arg(courseName));
            return forget();
        }
        if (courseEntries.isEmpty()) {
            taskResult.setError(tr("Lessons %1 does not have any entries yet.").arg(courseName),
                                TErrorTypeNS::etGeneralError);
            return forget();
        }
        // While this is set, lessonCombo ignores selections, which would refer to a half-built
        // list.
        loading = true;
        entries.clear();
        TIntTextList lessonList;
        for (const TCourseEntryPtr &courseEntry : std::as_const(courseEntries)) {
            const auto entry = TCourseRunnerEntryPtr::create(courseEntry);
            entries.append(entry);
            // One entry without its lesson fails the whole load, so the entries shown later have
            // all passed this step.
            if (!entry->findLesson(taskResult)) {
                taskResult.wrapError(tr("Lessons %1 has invalid entries.").arg(courseName));
                return forget();
            }
            // The number is the size before adding, so the items count 0, 1, 2 and match both the
            // index lessonCombo receives and the one showLesson passes on.
            lessonList.add(int(lessonList.size()), entry->entryKindText(rhythmTerminology));
        }
        entryCount = int(entries.size());
        if (viewer) {
            // Filling the list must not come back as a selection made by the student.
            const QSignalBlocker quiet(viewer.data());
            viewer->setLessonList(lessonList);
        }
        loading = false;
    }

    curEntryNum = 0;
    if (viewer) {
        if (entries.isEmpty())
            lessonExit();
        else
            showLesson(1);
    }
    Q_EMIT showActivityToolBar();
    return true;
}

void TLessonRunner::languageChanged()
{
    TCourseRunnerBase::languageChanged();
    if (viewer) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(viewer, &change);
    }
}

void TLessonRunner::activateEntryWindow()
{
    if (viewer) {
        viewer->raise();
        viewer->activateWindow();
    }
}

// The index counts from 0 and positions count from 1, so index 2 opens lesson 3. An index of -1,
// meaning no selection, is ignored.
void TLessonRunner::lessonCombo(int index)
{
    if (loading || index < 0 || index >= entries.size())
        return;
    // The lesson already open is neither reloaded nor recorded as another visit.
    if (index + 1 == curEntryNum)
        return;
    showLesson(index + 1);
}

void TLessonRunner::lessonNext()
{
    if (!viewer)
        return;
    // Going on from the last lesson ends the practice: at lesson 5 of 5, position 6 does not exist
    // and lessonExit runs.
    if (curEntryNum + 1 <= entries.size())
        showLesson(curEntryNum + 1);
    else
        lessonExit();
}

void TLessonRunner::lessonPrevious()
{
    if (viewer && curEntryNum > 1)
        showLesson(curEntryNum - 1);
}

void TLessonRunner::lessonExit()
{
    writeStats();
    // Cleared after the write, so the next load or lesson doesn't record the same visit again with
    // a longer time.
    currentLessonNum = 0;
    if (viewer)
        viewer->hide();
    Q_EMIT taskFinished();
}

void TLessonRunner::showLesson(int position)
{
    if (position < 1 || position > entries.size())
        return;
    // Has to run before the fields below change, because it records the lesson being left from
    // currentLessonNum and lessonStartTime.
    writeStats();
    curEntryNum = position;
    lessonStartTime = QDateTime::currentDateTime();
    currentEntry = entries.at(position - 1);
    currentLessonNum = currentEntry->courseEntry->LESSON_NUM;
    lessonTitle = currentEntry->entryKindText(rhythmTerminology);
    const QString url = currentEntry->entryPageUrl();
    qCDebug(lcLessonRunner) << "showLesson" << position << currentLessonNum << url;
    if (viewer) {
        // The list follows the lesson shown; that move is no choice of the student's.
        const QSignalBlocker quiet(viewer.data());
        // The two conditions tell whether a next and a previous lesson exist. Position 1 of 5
        // passes true, false and list index 0; position 5 passes false, true and 4.
        viewer->showCourseLesson(lessonTitle, url, currentEntry->courseEntry->DISPLAY_DESC,
                                 position < entries.size(), position > 1, position - 1, rhythmTerminology);
    }
    updateStatus();
}

void TLessonRunner::updateStatus()
{
    // The cast in the constructor gives null when the widget is not a TActivityToolBar; the
    // lessons then run without a status.
    if (!activityToolBar)
        return;
    TActivityStatus status;
    status.title = lessonsTitle;
    status.subtitle = QStringLiteral("%1 (%2 / %3)").arg(lessonTitle).arg(curEntryNum).arg(entries.size());
    activityToolBar->setStatus(status);
}

void TLessonRunner::writeStats()
{
    // Nothing is recorded without a user, an open lesson or a start time, which lets the callers
    // call this freely.
    if (userNum == 0 || currentLessonNum == 0 || lessonStartTime.isNull())
        return;
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 elapsed = lessonStartTime.msecsTo(now);
    // A result of its own: a failed write is only logged and neither stops the lessons nor
    // replaces the error that loadLessons reports.
    TTaskResult result;
    if (!query.prepareInsert(result, QStringLiteral("G_LESSON_STATS")))
        return;
    query.bindInt(QStringLiteral(":LESSON_NUM"), currentLessonNum);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindDateTime(QStringLiteral(":FINISHED_TIME"), now);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum, TSqlQuery::nmEmptyIsNull, 0);
    // A clock set back during the lesson gives a negative time, stored as 0. The upper bound keeps
    // the value within an int, which holds a little under 25 days of milliseconds.
    query.bindInt(QStringLiteral(":TIME_SPENT_MSECS"), elapsed < 1 ? 0 : int(qMin<qint64>(elapsed, INT_MAX)));
    if (!query.exec(result) || !transaction.commit(result)) {
        qCWarning(lcLessonRunner) << "lesson statistics not written:" << result.fullMessage();
        return;
    }
    taskResult.clear();
}
