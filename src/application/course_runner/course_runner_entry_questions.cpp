// Which questions a drill entry asks: the draw of library questions before the entry runs,
// the test generation of what was drawn, and what the runners ask of the drawn questions.

#include "application/course_runner/course_runner_entry.h"

#include "application/course_runner/course_runner_entry_logging_p.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/record_numbers.h"
#include "core/task_result.h"

#include <QtCore/QHash>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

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

// The library questions of an entry as the threaded draw works with them: the pool and the
// chosen list hold positions in the entry's list, and every position knows its thread as a
// small number, so that a pick costs one pass over the pool however many threads there are.
// Thread names are folded once: their case never counts.
class TThreadedLibrary
{
public:
    explicit TThreadedLibrary(const QList<Drill::ContentQuestion> &questions)
    {
        QHash<QString, int> ids;
        numbers.reserve(questions.size());
        threadOf.reserve(questions.size());
        for (qsizetype position = 0; position < questions.size(); ++position) {
            const Drill::ContentQuestion &question = questions.at(position);
            numbers.append(question.questionNum);
            if (question.threadTag.isEmpty()) {
                threadOf.append(NoThread);
                ++unthreaded;
                continue;
            }
            const QString key = question.threadTag.toCaseFolded();
            auto found = ids.constFind(key);
            if (found == ids.cend()) {
                found = ids.insert(key, int(threads.size()));
                threads.append(QList<int>());
                names.append(question.threadTag);
            }
            threadOf.append(*found);
            threads[*found].append(int(position));
        }
    }

    // Positions of the questions whose thread is active, in entry order.
    QList<int> preferred(const QStringList &activeThreads) const
    {
        QList<int> positions;
        for (qsizetype thread = 0; thread < threads.size(); ++thread) {
            if (isActiveThread(activeThreads, names.at(thread)))
                positions.append(threads.at(thread));
        }
        std::sort(positions.begin(), positions.end());
        return positions;
    }

    QList<int> draw(const Drill &drill, const QList<int> &preferredPositions, int &refills) const;

    static constexpr int NoThread = -1;
    // By position.
    QList<int> numbers;
    QList<int> threadOf;
    // The positions of each thread, in entry order, and the name it was first given.
    QList<QList<int>> threads;
    QStringList names;
    int unthreaded = 0;

private:
    // Takes the positions out of the pool and adds them to chosen.
    static void take(const QList<int> &positions, QList<int> &pool, QList<int> &chosen)
    {
        chosen.append(positions);
        pool.removeIf([&positions](int position) { return positions.contains(position); });
    }
};

QList<int> TThreadedLibrary::draw(const Drill &drill, const QList<int> &preferredPositions, int &refills) const
{
    const int wanted = std::max(drill.QUESTIONS, 0);
    const Drill::ThreadingAction action = drill.THREADING_ACTION;
    const bool removeOthers = action == Drill::RemoveOthers;
    // Enough threads (and loose questions) for one question of each in every pass.
    const bool removeDrawnThreadsOnRefill = removeOthers && threads.size() + unthreaded >= wanted;
    const auto inThread = [this](int thread) {
        return [this, thread](int position) { return threadOf.at(position) == thread; };
    };

    QList<int> all(numbers.size());
    std::iota(all.begin(), all.end(), 0);
    QList<int> pool = preferredPositions.isEmpty() ? all : preferredPositions;
    QList<int> chosen;
    chosen.reserve(wanted);
    refills = 0;
    while (chosen.size() < wanted) {
        std::optional<int> heldBack;
        if (pool.isEmpty()) {
            ++refills;
            pool = all;
            QSet<int> chosenNumbers;
            for (const int position : std::as_const(chosen))
                chosenNumbers.insert(numbers.at(position));
            const auto isChosen = [&](int position) { return chosenNumbers.contains(numbers.at(position)); };
            if (removeDrawnThreadsOnRefill) {
                QSet<int> drawnThreads;
                for (const int position : std::as_const(all)) {
                    if (threadOf.at(position) != NoThread && isChosen(position))
                        drawnThreads.insert(threadOf.at(position));
                }
                pool.removeIf([&](int position) { return drawnThreads.contains(threadOf.at(position)); });
                if (pool.isEmpty())
                    pool = all;
            }
            pool.removeIf(isChosen);
            if (pool.isEmpty())
                pool = all;
            // A refilled pool never repeats the question asked last.
            if (pool.size() > 1 && !chosen.isEmpty()) {
                const int last = numbers.at(chosen.last());
                const auto at = std::find_if(pool.cbegin(), pool.cend(),
                                             [&](int position) { return numbers.at(position) == last; });
                if (at != pool.cend()) {
                    heldBack = *at;
                    pool.erase(at);
                }
            }
        }

        const int picked = pool.takeAt(TRandom::randomInt(int(pool.size())));
        const int thread = threadOf.at(picked);
        if (thread != NoThread && action == Drill::TakeAllFixed) {
            // The whole thread in entry order, the pick among it, as far as the draw goes.
            take(threads.at(thread).mid(0, wanted - chosen.size()), pool, chosen);
        } else if (thread != NoThread && action == Drill::TakeAllRandom) {
            const qsizetype count = std::min<qsizetype>(threads.at(thread).size(), wanted - chosen.size());
            take(TRandom::randomSequence(threads.at(thread), count), pool, chosen);
        } else {
            chosen.append(picked);
        }

        if (heldBack)
            pool.append(*heldBack);
        if (removeOthers && thread != NoThread)
            pool.removeIf(inThread(thread));
    }

    QList<int> chosenNumbers;
    chosenNumbers.reserve(chosen.size());
    for (const int position : std::as_const(chosen))
        chosenNumbers.append(numbers.at(position));
    return chosenNumbers;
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
            const QList<int> numbers = entryQuestionNums();
            if (activeThreads)
                addActiveThreads(*activeThreads, drill.contentQuestions, QSet<int>(numbers.cbegin(), numbers.cend()));
            qCDebug(lcCourseRunnerEntry) << "TCourseRunnerEntry.chooseQuestions: resumed list of library questions"
                                         << numbers << "active threads"
                                         << (activeThreads ? *activeThreads : QStringList());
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

        const TThreadedLibrary library(drill.contentQuestions);
        const int wanted = std::max(drill.QUESTIONS, 0);
        if (library.threads.isEmpty()) {
            if (wanted == 0)
                chosen.clear();
            else if (wanted != library.numbers.size() || drill.CONTENT_QUESTIONS_RANDOM)
                chosen = TRandom::randomSequence(library.numbers, wanted);
            else
                chosen = library.numbers;
        } else {
            const QList<int> preferred = activeThreads ? library.preferred(*activeThreads) : QList<int>();
            int refills = 0;
            chosen = library.draw(drill, preferred, refills);
            if (!preferred.isEmpty() && refills > 0 && drill.THREADING_ACTION != Drill::TakeAllFixed
                && !chosen.isEmpty()) {
                // The active threads came first; mix them with the rest.
                chosen = TRandom::randomSequence(chosen, chosen.size());
            }
        }
        if (activeThreads)
            addActiveThreads(*activeThreads, drill.contentQuestions, QSet<int>(chosen.cbegin(), chosen.cend()));
        qCDebug(lcCourseRunnerEntry) << "TCourseRunnerEntry.chooseQuestions: generated list of library questions"
                                     << chosen << "active threads" << (activeThreads ? *activeThreads : QStringList());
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
        qCDebug(lcCourseRunnerEntry) << "TCourseRunnerEntry.chooseQuestions: generated list of level questions"
                                     << chosen;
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
    // Each question the teacher marks waits for the marks, and so does its entry; a record
    // read back as waiting keeps waiting.
    needsGrading = false;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    for (const TCourseRunnerQuestionPtr &record : std::as_const(questions)) {
        if (record->questionNum == 0)
            continue;
        const TContentQuestionPtr question = library->findQuestion(record->questionNum);
        if (question && question->needsTeacherAssessment()) {
            record->needsGrading = true;
            needsGrading = true;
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
    } else if (courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest && testRunner) {
        numbers = testRunner->gatherUsedQuestions();
    }
    return numbers;
}
