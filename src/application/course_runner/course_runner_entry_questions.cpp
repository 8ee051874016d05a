// Which questions a drill entry asks: the draw of library questions before the entry runs,
// the test generation of what was drawn, and what the runners ask of the drawn questions.

#include "application/course_runner/course_runner_entry.h"

#include "application/session/app_session.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/record_numbers.h"
#include "core/task_result.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcEntryQuestions, "kd.course_runner_entry")

using TCourseTypeEnumNS::TCourseEntryType;
using Drill = TCourseEntryDrill;

bool isActiveThread(const QStringList &activeThreads, const QString &tag)
{
    return activeThreads.contains(tag, Qt::CaseInsensitive);
}

// Appends, in the entry's order, the thread of every question in used that the active
// threads do not hold yet, so that later entries of a test draw from those threads first.
void addActiveThreads(QStringList &activeThreads, const QList<Drill::ContentQuestion> &questions,
                      const QSet<int> &used)
{
    for (const Drill::ContentQuestion &question : questions) {
        if (question.threadTag.isEmpty() || !used.contains(question.questionNum))
            continue;
        if (!isActiveThread(activeThreads, question.threadTag))
            activeThreads.append(question.threadTag);
    }
}

// The pool after a refill under RemoveOthers: every thread that a chosen question belongs
// to leaves the pool. The scan runs from the end and starts again after each removal.
void removeChosenThreads(const Drill &drill, QList<int> &pool, const QSet<int> &chosen)
{
    qsizetype i = pool.size() - 1;
    while (i >= 0) {
        const int number = pool.at(i);
        if (chosen.contains(number)) {
            const qsizetype before = pool.size();
            drill.removeThreadQuestions(number, pool);
            if (pool.size() != before) {
                i = pool.size() - 1;
                continue;
            }
        }
        --i;
    }
}

// The draw of a library drill whose questions carry threads; preferred are the questions of
// the active threads, the first pool when there are any.
QList<int> drawThreaded(const Drill &drill, const QList<int> &all, const QList<int> &preferred, int threadCount,
                        int unthreaded, int &refills)
{
    const int wanted = drill.QUESTIONS;
    const Drill::ThreadingAction action = drill.THREADING_ACTION;
    const bool removeOthers = action == Drill::RemoveOthers;
    // Enough distinct threads (and loose questions) for one question of each per draw.
    const bool removeChosenThreadsOnRefill = removeOthers && threadCount + unthreaded >= wanted;

    QList<int> pool = preferred.isEmpty() ? all : preferred;
    QList<int> chosen;
    chosen.reserve(wanted);
    refills = 0;
    while (chosen.size() < wanted) {
        std::optional<int> heldBack;
        if (pool.isEmpty()) {
            ++refills;
            pool = all;
            const QSet<int> chosenSet(chosen.cbegin(), chosen.cend());
            if (removeChosenThreadsOnRefill) {
                removeChosenThreads(drill, pool, chosenSet);
                if (pool.isEmpty())
                    pool = all;
            }
            pool.removeIf([&chosenSet](int number) { return chosenSet.contains(number); });
            if (pool.isEmpty())
                pool = all;
            // A refilled pool never repeats the question asked last.
            if (pool.size() > 1 && !chosen.isEmpty() && pool.contains(chosen.last())) {
                heldBack = chosen.last();
                pool.removeOne(*heldBack);
            }
        }

        const int picked = pool.takeAt(TRandom::randomInt(int(pool.size())));
        bool tookThread = false;
        if (action == Drill::TakeAllFixed)
            tookThread = drill.takeThreadQuestions(picked, pool, chosen);
        else if (action == Drill::TakeAllRandom)
            tookThread = drill.takeThreadQuestionsRandom(picked, pool, chosen);
        if (!tookThread)
            chosen.append(picked);

        if (heldBack)
            pool.append(*heldBack);
        if (removeOthers)
            drill.removeThreadQuestions(picked, pool);
    }
    return chosen;
}

} // namespace

bool TCourseRunnerEntry::chooseQuestions(TTaskResult &result, QStringList *activeThreads, bool allowEmpty)
{
    const TCourseEntryDrillPtr settings = courseEntry ? courseEntry->drill() : TCourseEntryDrillPtr();
    if (!settings)
        return true;
    const Drill &drill = *settings;
    QList<int> chosen;

    if (courseEntry->ENTRY_TYPE == TCourseEntryType::cetDrillLibrary) {
        // A resumed entry keeps what it drew before, even when the settings changed since.
        if (!questions.isEmpty() && questions.first()->questionNum != 0) {
            if (activeThreads) {
                const QList<int> numbers = entryQuestionNums();
                addActiveThreads(*activeThreads, drill.contentQuestions, QSet<int>(numbers.cbegin(), numbers.cend()));
                qCDebug(lcEntryQuestions) << "TCourseRunnerEntry.chooseQuestions: resumed list of library questions"
                                          << numbers << "active threads" << *activeThreads;
            } else {
                qCDebug(lcEntryQuestions) << "TCourseRunnerEntry.chooseQuestions: resumed list of library questions"
                                          << entryQuestionNums();
            }
            return true;
        }

        if (drill.contentQuestions.isEmpty()) {
            if (allowEmpty)
                return true;
            result.setError(tr("No library questions selected for entry number %1.").arg(courseEntry->ENTRY_NUM),
                            isBuiltInNum(courseEntry->COURSE_NUM) ? TErrorTypeNS::etInvalidContent
                                                                  : TErrorTypeNS::etInvalidUserContent);
            return false;
        }

        QList<int> all;
        QList<int> preferred;
        QSet<QString> threads;
        int unthreaded = 0;
        all.reserve(drill.contentQuestions.size());
        for (const Drill::ContentQuestion &question : drill.contentQuestions) {
            all.append(question.questionNum);
            if (question.threadTag.isEmpty()) {
                ++unthreaded;
                continue;
            }
            threads.insert(question.threadTag.toCaseFolded());
            if (activeThreads && isActiveThread(*activeThreads, question.threadTag))
                preferred.append(question.questionNum);
        }

        const int wanted = std::max(drill.QUESTIONS, 0);
        if (threads.isEmpty()) {
            if (wanted == 0)
                chosen.clear();
            else if (wanted != all.size() || drill.CONTENT_QUESTIONS_RANDOM)
                chosen = TRandom::randomSequence(all, wanted);
            else
                chosen = all;
        } else {
            int refills = 0;
            chosen = drawThreaded(drill, all, preferred, int(threads.size()), unthreaded, refills);
            if (activeThreads && !preferred.isEmpty() && refills > 0 && drill.THREADING_ACTION != Drill::TakeAllFixed
                && !chosen.isEmpty()) {
                // The active threads came first; mix them with the rest.
                chosen = TRandom::randomSequence(chosen, chosen.size());
            }
        }
        if (activeThreads)
            addActiveThreads(*activeThreads, drill.contentQuestions, QSet<int>(chosen.cbegin(), chosen.cend()));
        qCDebug(lcEntryQuestions) << "TCourseRunnerEntry.chooseQuestions: generated list of library questions" << chosen
                                  << "active threads" << (activeThreads ? *activeThreads : QStringList());
    } else if (courseEntry->ENTRY_TYPE == TCourseEntryType::cetDrillLevel) {
        if (!level || level->contentQuestions.isEmpty())
            return true;
        const int wanted = std::max(drill.QUESTIONS, 0);
        const int fromLibrary = std::clamp(level->useContentPercentage, 0, 100) * wanted / 100;
        if (fromLibrary > 0)
            chosen = TRandom::randomSequence(level->contentQuestions, fromLibrary);
        // The generated questions fall anywhere among the library ones.
        while (chosen.size() < wanted)
            chosen.insert(TRandom::randomInt(int(chosen.size()) + 1), 0);
        qCDebug(lcEntryQuestions) << "TCourseRunnerEntry.chooseQuestions: generated list of level questions" << chosen;
    } else {
        return true;
    }

    for (qsizetype i = 0; i < questions.size() && i < chosen.size(); ++i)
        questions.at(i)->questionNum = chosen.at(i);
    return true;
}

bool TCourseRunnerEntry::validateQuestions(TTaskResult &result, TAppSession *appSession, int entryNum)
{
    if (!appSession) {
        result.setError(QStringLiteral("TCourseRunnerEntry.validateQuestions: no session."),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    bool failed = false;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const int questionNum = questions.at(i)->questionNum;
        if (questionNum == 0)
            continue;
        TTaskResult generation;
        if (TGenericDrill::testGenerate(generation, *appSession, questionNum))
            continue;
        generation.wrapError(tr("Entry %1, question index %2").arg(entryNum).arg(i + 1));
        if (!failed) {
            result = generation;
            failed = true;
        } else {
            result = TTaskResult(result.message() + QLatin1Char('\n') + generation.fullMessage(), result.errorType(),
                                 result.detail(), result.code());
        }
    }
    return result.isOk();
}

void TCourseRunnerEntry::checkNeedsGrading()
{
    needsGrading = false;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    for (const TCourseRunnerQuestionPtr &record : std::as_const(questions)) {
        if (record->questionNum == 0)
            continue;
        const TContentQuestionPtr question = library->findQuestion(record->questionNum);
        if (question && question->needsTeacherAssessment()) {
            needsGrading = true;
            return;
        }
    }
}

QList<int> TCourseRunnerEntry::entryQuestionNums() const
{
    QList<int> numbers;
    if (!courseEntry || !courseEntry->isDrill())
        return numbers;
    numbers.reserve(questions.size());
    for (const TCourseRunnerQuestionPtr &record : questions)
        numbers.append(record->questionNum);
    return numbers;
}

QSet<int> TCourseRunnerEntry::entryQuestionNumSet() const
{
    QSet<int> numbers;
    if (!courseEntry)
        return numbers;
    if (courseEntry->isDrill() && courseEntry->usesLibraryQuestions()) {
        for (const TCourseRunnerQuestionPtr &record : questions) {
            if (record->questionNum > 0)
                numbers.insert(record->questionNum);
        }
    }
    return numbers;
}
