/*
 * Exercises how TCourseRunnerEntry draws, keeps, validates and grades its questions, using course
 * entries built in memory. A slot ending in _data fills a table whose rows carry settings and
 * often a rule as a lambda; the slot of the same name builds a run from the row, calls it and
 * checks the numbers read back through entryQuestionNums. Draws are repeated with TRandom seeded
 * from 1 upwards, so a failing seed can be replayed. The fixture and session are filled once in
 * initTestCase and shared by the validation and grading tests, while the draw tests only work with
 * numbers and thread tags.
 */
#include "../../../content/topics/support/library_fixture.h"

#include "application/course_runner/course_runner_entry.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/library/content_question.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

using Drill = TCourseEntryDrill;
using TCourseTypeEnumNS::TCourseEntryType;
using Questions = QList<Drill::ContentQuestion>;
// Empty when a draw keeps the rules of its row, else what it broke.
using Rule = std::function<QString(const QList<int> &chosen)>;
// As Rule, for a draw made after an earlier entry left activeKey (a thread, folded) active.
using ActiveRule = std::function<QString(const QList<int> &chosen, const QString &activeKey)>;

// Qt Test keeps each table cell as a QVariant, so the custom column types must be declared as
// metatypes before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Questions)
Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(ActiveRule)
Q_DECLARE_METATYPE(TCourseEntryPtr)

namespace {

// Each rule holds for every one of these seeds.
constexpr unsigned Seeds = 300;

// The order of the pairs is kept and is what the rules below call entry order. An empty tag puts
// the question in no thread.
Questions threaded(const QList<std::pair<int, QString>> &pairs)
{
    Questions questions;
    for (const auto &[number, thread] : pairs)
        questions.append({number, thread});
    return questions;
}

// A: 1-3, B: 4-5.
const Questions TwoThreads = threaded({{1, "A"}, {2, "A"}, {3, "A"}, {4, "B"}, {5, "B"}});
// A: 1-3, B: 4-5, C: 6-9.
const Questions ThreeThreads =
    threaded({{1, "A"}, {2, "A"}, {3, "A"}, {4, "B"}, {5, "B"}, {6, "C"}, {7, "C"}, {8, "C"}, {9, "C"}});
// A: 1-3, B: 4-5, and 6 and 7 in no thread.
const Questions ThreadsAndLoose = threaded({{1, "A"}, {2, "A"}, {3, "A"}, {4, "B"}, {5, "B"}, {6, ""}, {7, ""}});
// Thread one is 1-3, thread two 4-5, spelt in several cases.
const Questions MixedCase = threaded({{1, "Alpha"}, {2, "ALPHA"}, {3, "alpha"}, {4, "Beta"}, {5, "BETA"}});
// With no tags at all, each question stands for itself, so these rows test the draw without any
// effect of threads.
const Questions Loose = threaded({{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}});

// The count is independent of the size of the list: 7 places may be asked of 5 questions, which
// forces a refill. The action is an int because the test tables hold it as one, and it is cast
// back to the enum here. The course number decides the error type in libraryWithoutQuestions, and
// the entry number appears in its message.
TCourseEntryPtr libraryEntry(const Questions &questions, int count, int action = Drill::LeaveOthers,
                             bool random = false, int courseNum = 12, int entryNum = 3)
{
    auto entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = courseNum;
    entry->ENTRY_NUM = entryNum;
    entry->setEntryType(TCourseEntryType::cetDrillLibrary);
    const TCourseEntryDrillPtr drill = entry->drill();
    drill->QUESTIONS = count;
    drill->THREADING_ACTION = Drill::ThreadingAction(action);
    drill->CONTENT_QUESTIONS_RANDOM = random;
    drill->contentQuestions = questions;
    return entry;
}

// Carries no questions of its own. A test that draws from it must also attach a TTopicLevel to the
// run, as levelLibraryShare does.
TCourseEntryPtr levelEntry(int count, int contentPercentage)
{
    auto entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = 12;
    entry->ENTRY_NUM = 2;
    entry->setEntryType(TCourseEntryType::cetDrillLevel);
    entry->drill()->QUESTIONS = count;
    entry->drill()->USE_CONTENT_PERCENTAGE = contentPercentage;
    return entry;
}

// Fills the records a run already has, as if an earlier draw had chosen these numbers. It stops at
// the shorter of the two lists, so surplus numbers are dropped and surplus records keep what they
// had. Callers therefore size the entry to the list.
void setNumbers(TCourseRunnerEntry &run, const QList<int> &numbers)
{
    for (qsizetype i = 0; i < run.questions.size() && i < numbers.size(); ++i)
        run.questions.at(i)->questionNum = numbers.at(i);
}

// Folding the case makes "Alpha" and "ALPHA" the same key, "alpha". An empty result means either a
// loose question or a number that is not in the list.
QString threadKey(const Questions &questions, int number)
{
    for (const Drill::ContentQuestion &question : questions) {
        if (question.questionNum == number)
            return question.threadTag.toCaseFolded();
    }
    return QString();
}

// Besides giving readable failures, the text identifies a draw when libraryDraw counts different
// ones. The space matters there: 1 23 and 12 3 must not become the same string.
QString show(const QList<int> &numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(QLatin1Char(' '));
}

// A set drops repeats, so it is smaller than the list as soon as one number occurs twice.
bool allDistinct(const QList<int> &numbers)
{
    return QSet<int>(numbers.cbegin(), numbers.cend()).size() == numbers.size();
}

// Each of the numbers exactly once, in any order.
bool isPermutation(QList<int> numbers, const Questions &questions)
{
    // Both lists are sorted and compared whole, so a missing, extra or repeated number fails: 1 1
    // 2 does not match 1 2 3. The argument is taken by value, which leaves the caller's draw in
    // its order.
    QList<int> all;
    for (const Drill::ContentQuestion &question : questions)
        all.append(question.questionNum);
    std::sort(numbers.begin(), numbers.end());
    std::sort(all.begin(), all.end());
    return numbers == all;
}

// The threads of the numbers, each thread once; loose questions count as threads of one.
QStringList threadsOf(const Questions &questions, const QList<int> &numbers)
{
    // Gives one key per number, at the same position and with repeats kept: 1 2 6 from
    // ThreadsAndLoose becomes a, a, #6. The callers depend on this, one to count repeats and the
    // other to look at neighbours.
    QStringList keys;
    for (const int number : numbers) {
        const QString key = threadKey(questions, number);
        // Loose questions all have an empty key and would look like one common thread; the number
        // makes each key its own.
        keys.append(key.isEmpty() ? QStringLiteral("#%1").arg(number) : key);
    }
    return keys;
}

// Checks only that no thread occurs twice. That no thread is missing follows from the count of the
// row, such as 3 places for 3 threads.
bool oneOfEachThread(const Questions &questions, const QList<int> &numbers)
{
    const QStringList keys = threadsOf(questions, numbers);
    return QSet<QString>(keys.cbegin(), keys.cend()).size() == keys.size();
}

// The questions of one thread follow each other.
bool threadsContiguous(const Questions &questions, const QList<int> &numbers)
{
    const QStringList keys = threadsOf(questions, numbers);
    // A thread is closed once the next key differs from it, and meeting a closed one again means
    // it was split. For a a b a, the second a closes a, b closes b, and the last a is found
    // closed.
    QSet<QString> closed;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (closed.contains(keys.at(i)))
            return false;
        if (i + 1 < keys.size() && keys.at(i + 1) != keys.at(i))
            closed.insert(keys.at(i));
    }
    return true;
}

// The empty string is the sign of success for every Rule, so the text is handed on only when the
// rule is broken.
QString failIf(bool broken, const QString &rule)
{
    return broken ? rule : QString();
}

// A draw of count from questions: a pass over all of them, then a new pass that does not open
// with the question that closed the first one.
Rule passThenRefill(const Questions &questions, int firstPass)
{
    // The questions are captured by value because the rule is stored in a table row and runs long
    // after this function has returned. With 7 drawn from 5, the first five must be a permutation
    // and the other two must differ from each other. The second part must not be longer than one
    // pass, since it may not repeat a question.
    return [questions, firstPass](const QList<int> &chosen) {
        const QList<int> first = chosen.mid(0, firstPass);
        const QList<int> rest = chosen.mid(firstPass);
        if (!isPermutation(first, questions))
            return QStringLiteral("the first pass does not hold every question once");
        if (!allDistinct(rest))
            return QStringLiteral("the refilled pool repeats a question");
        // When the count equals the first pass, nothing is left over; testing for that first keeps
        // first() from being called on an empty list.
        return failIf(!rest.isEmpty() && rest.first() == first.last(), QStringLiteral("a question follows itself"));
    };
}

} // namespace

// The draw of an entry's questions before it runs, its test generation, and what the runners
// ask of the drawn questions. The draw is random: its rules are checked over many seeds.
class TstCourseRunnerEntryQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once before the tests and cleanupTestCase once after them. If the
    // first one fails, no test is run.
    void initTestCase();
    void cleanupTestCase();

    void libraryDraw_data();
    void libraryDraw();
    void activeThreadsCarryAcrossEntries_data();
    void activeThreadsCarryAcrossEntries();
    void resumedEntryKeepsItsNumbers();
    void libraryWithoutQuestions_data();
    void libraryWithoutQuestions();
    void levelLibraryShare_data();
    void levelLibraryShare();

    void validateQuestions_data();
    void validateQuestions();
    void checkNeedsGrading_data();
    void checkNeedsGrading();
    void waitingRecordKeepsWaiting();
    void entryQuestionNumbers_data();
    void entryQuestionNumbers();
    void testEntryUsesItsTestsQuestions();

private:
    // The session is given this fixture's database. Members are destroyed in reverse order, so
    // declaring the fixture first lets it outlive the session.
    TLibraryFixture mFixture;
    TAppSession mSession;
};

// Opens the fixture before its database goes to the session, then adds the syllabus and the
// questions the later slots refer to by number. Numbers such as 398 and 399 are not added here,
// and those slots use them as questions that cannot be found.
void TstCourseRunnerEntryQuestions::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mSession.setDatabase(mFixture.database());
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    // The syllabus carries the default number and a full set of jazz symbols, so the session has
    // one to work with when validateQuestions generates questions.
    mSession.syllabi()->append(syllabus);

    using Q = TDrill::Question;
    using U = TQuestionExtract;
    // 300 generates; 301 is a single-line text question without the text to compare with.
    TContentQuestionPtr choices = mFixture.addQuestion(300, Q::MultipleChoice);
    TLibraryFixture::addChoice(choices, QStringLiteral("Yes"), true);
    TLibraryFixture::addChoice(choices, QStringLiteral("No"), false);
    TNotationContentOptions textOptions;
    textOptions.textSingleLine = true;
    TContentQuestionPtr text = mFixture.addQuestion(301, Q::EnterText, {{U::NotationBlank, 0}});
    // Stores the single-line option without adding any text to compare with, which is the fault
    // that validateQuestions expects to be reported for 301.
    text->questionExtract(U::NotationBlank)->optionsText = textOptions.toString();
    // Graded by the teacher: a text question so marked, and every recording.
    mFixture.addQuestion(310, Q::EnterText)->assessType = TContentQuestion::AssessTeacher;
    mFixture.addQuestion(311, Q::Record);
}

void TstCourseRunnerEntryQuestions::cleanupTestCase()
{
    mFixture.clear();
}

// The last two columns guard against a draw that obeys its rule but is stuck on a few results, or
// varies where it should be fixed. Where the possible draws are few, the maximum is their exact
// number.
void TstCourseRunnerEntryQuestions::libraryDraw_data()
{
    QTest::addColumn<Questions>("library");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("random");
    QTest::addColumn<Rule>("rule");
    // How many different draws the seeds give at least and at most.
    QTest::addColumn<int>("minDraws");
    QTest::addColumn<int>("maxDraws");

    // Each seed gives one draw, so there can never be more different draws than seeds. Rows with
    // this maximum in effect have no upper limit.
    const int many = int(Seeds);
    const Rule inOrder = [](const QList<int> &chosen) {
        return failIf(chosen != QList<int>{1, 2, 3, 4, 5}, QStringLiteral("not in entry order"));
    };
    const Rule each = [](const QList<int> &chosen) {
        return failIf(!isPermutation(chosen, Loose), QStringLiteral("not every question once"));
    };
    // Used when fewer questions are drawn than there are: which ones come is open, only a repeat
    // is wrong.
    const Rule some = [](const QList<int> &chosen) {
        return failIf(!allDistinct(chosen), QStringLiteral("a question twice"));
    };
    // The only row that must give the same draw for every seed: no threads, the random option off,
    // and a count equal to the number of questions.
    QTest::newRow("no threads: all, in entry order")
        << Loose << 5 << int(Drill::LeaveOthers) << false << inOrder << 1 << 1;
    QTest::newRow("no threads: all, at random") << Loose << 5 << int(Drill::LeaveOthers) << true << each << 20 << many;
    // The random option is off here too, yet at least 20 different draws are required: the fixed
    // order is not expected once the count differs from the size of the list.
    QTest::newRow("no threads: more than the library") << Loose << 7 << int(Drill::LeaveOthers) << false
                                                       << passThenRefill(Loose, 5) << 20 << many;
    QTest::newRow("no threads: fewer than the library") << Loose << 3 << int(Drill::LeaveOthers) << false << some << 20
                                                        << many;

    // The count equals the number of questions and the random option is off, as in the first row,
    // but with threads present the draw must still vary.
    QTest::newRow("LeaveOthers: every question once")
        << ThreadsAndLoose << 7 << int(Drill::LeaveOthers) << false << passThenRefill(ThreadsAndLoose, 7) << 20 << many;
    // Ten places over seven questions make one full pass and three more. If the seventh question
    // is 4, the eighth may be any but 4.
    QTest::newRow("LeaveOthers: a refill never repeats the last question")
        << ThreadsAndLoose << 10 << int(Drill::LeaveOthers) << true << passThenRefill(ThreadsAndLoose, 7) << 20 << many;

    // Three places and three threads: if none occurs twice, each occurs exactly once.
    QTest::newRow("RemoveOthers: one question of each thread")
        << ThreeThreads << 3 << int(Drill::RemoveOthers) << false << Rule([](const QList<int> &chosen) {
               return failIf(!oneOfEachThread(ThreeThreads, chosen), QStringLiteral("a thread twice"));
           }) << 20 << many;
    // Once each thread has given a question, the pool is refilled with the questions not yet
    // chosen, and the thread rule starts again. After 2 5 7, the pair 1 9 is accepted, while 1 3
    // fails because both belong to A.
    QTest::newRow("RemoveOthers: after one of each thread, the other questions")
        << ThreeThreads << 5 << int(Drill::RemoveOthers) << false << Rule([](const QList<int> &chosen) {
               if (!oneOfEachThread(ThreeThreads, chosen.mid(0, 3)))
                   return QStringLiteral("the first three are not one of each thread");
               if (!allDistinct(chosen))
                   return QStringLiteral("a chosen question came back");
               return failIf(threadKey(ThreeThreads, chosen.at(3)) == threadKey(ThreeThreads, chosen.at(4)),
                             QStringLiteral("the refilled pool kept the thread just drawn"));
           }) << 20 << many;
    // A, B, 6 and 7 count as four threads for four places. With 6 and 7 present and no key twice,
    // the other two places must hold one of A and one of B.
    QTest::newRow("RemoveOthers: loose questions stand alone")
        << ThreadsAndLoose << 4 << int(Drill::RemoveOthers) << false << Rule([](const QList<int> &chosen) {
               return failIf(!oneOfEachThread(ThreadsAndLoose, chosen) || !chosen.contains(6) || !chosen.contains(7),
                             QStringLiteral("not one of A, one of B, 6 and 7"));
           }) << 20 << many;
    // Three questions of one thread, two of the other and two orders give 3 x 2 x 2 = 12 possible
    // draws, hence the maximum. If case mattered, 1 and 2 could be drawn together.
    QTest::newRow("RemoveOthers: threads named without regard to case")
        << MixedCase << 2 << int(Drill::RemoveOthers) << false << Rule([](const QList<int> &chosen) {
               return failIf(!oneOfEachThread(MixedCase, chosen), QStringLiteral("one thread twice"));
           }) << 6 << 12;

    // Four places cannot hold both threads of three and two, so the second thread is cut off. A
    // first gives 1 2 3 4 and B first gives 4 5 1 2; both must turn up over the seeds, so the rows
    // below ask for exactly two draws.
    const Rule wholeInOrder = [](const QList<int> &chosen) {
        return failIf(chosen != QList<int>{1, 2, 3, 4} && chosen != QList<int>{4, 5, 1, 2},
                      QStringLiteral("not whole threads in entry order"));
    };
    QTest::newRow("TakeAllFixed: whole threads in entry order")
        << TwoThreads << 4 << int(Drill::TakeAllFixed) << false << wholeInOrder << 2 << 2;
    QTest::newRow("TakeAllFixed: threads named without regard to case")
        << MixedCase << 4 << int(Drill::TakeAllFixed) << false << wholeInOrder << 2 << 2;
    // The blocks A, B, 6 and 7 can be arranged in 4! = 24 ways, of which at least 10 must be seen.
    // The permutation is tested first, so 1 and 4 are known to be present when their positions are
    // used.
    QTest::newRow("TakeAllFixed: loose questions one at a time")
        << ThreadsAndLoose << 7 << int(Drill::TakeAllFixed) << false << Rule([](const QList<int> &chosen) {
               const qsizetype a = chosen.indexOf(1);
               const qsizetype b = chosen.indexOf(4);
               return failIf(!isPermutation(chosen, ThreadsAndLoose) || chosen.mid(a, 3) != QList<int>{1, 2, 3}
                                 || chosen.mid(b, 2) != QList<int>{4, 5},
                             QStringLiteral("a thread is not whole and in entry order"));
           }) << 10 << many;

    // A first gives 3! orders times 2 choices for the last place, 12 draws; B first gives 2!
    // orders times 3 x 2 for the other two places, again 12. That makes the maximum of 24.
    QTest::newRow("TakeAllRandom: whole threads at random")
        << TwoThreads << 4 << int(Drill::TakeAllRandom) << false << Rule([](const QList<int> &chosen) {
               const QString first = threadKey(TwoThreads, chosen.first());
               // The thread of the first question tells how long its block must be, three for A
               // and two for B. Every place inside the block must belong to that thread and every
               // place after it must not: 2 3 1 5 and 5 4 2 1 pass, 2 3 5 1 fails.
               const qsizetype block = first == QLatin1String("a") ? 3 : 2;
               for (qsizetype i = 0; i < chosen.size(); ++i) {
                   if ((threadKey(TwoThreads, chosen.at(i)) == first) != (i < block))
                       return QStringLiteral("the first thread drawn is not whole, or the second not cut short");
               }
               return failIf(!allDistinct(chosen), QStringLiteral("a question twice"));
           }) << 12 << 24;
    // Only the blocks must stay together; the order inside them is free, which allows 24 x 3! x 2!
    // = 288 draws.
    QTest::newRow("TakeAllRandom: loose questions one at a time")
        << ThreadsAndLoose << 7 << int(Drill::TakeAllRandom) << false << Rule([](const QList<int> &chosen) {
               return failIf(!isPermutation(chosen, ThreadsAndLoose) || !threadsContiguous(ThreadsAndLoose, chosen),
                             QStringLiteral("a thread is not drawn as a whole"));
           }) << 20 << many;
}

void TstCourseRunnerEntryQuestions::libraryDraw()
{
    QFETCH(Questions, library);
    QFETCH(int, count);
    QFETCH(int, action);
    QFETCH(bool, random);
    QFETCH(Rule, rule);
    QFETCH(int, minDraws);
    QFETCH(int, maxDraws);

    // One run serves all the seeds, so each round also shows that a reset entry can be drawn
    // again.
    TCourseRunnerEntry run(libraryEntry(library, count, action, random));
    QSet<QString> draws;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        // Without the reset the numbers of the previous seed would be kept, as
        // resumedEntryKeepsItsNumbers shows, and only one draw would ever be seen.
        run.resetQuestions();
        TTaskResult result;
        // No list of active threads is passed, so each draw starts without regard to earlier
        // entries.
        QVERIFY2(run.chooseQuestions(result, nullptr, false), qPrintable(result.fullMessage()));
        const QList<int> chosen = run.entryQuestionNums();
        // Comes before the rule because some rules read fixed positions, such as the fourth and
        // fifth number, without checking the length.
        QCOMPARE(chosen.size(), count);
        const QString broken = rule(chosen);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1: %2: %3").arg(seed).arg(broken, show(chosen))));
        draws.insert(show(chosen));
    }
    // Runs after all the seeds, since the spread is a property of the whole series and not of one
    // draw.
    QVERIFY2(draws.size() >= minDraws && draws.size() <= maxDraws,
             qPrintable(QStringLiteral("%1 different draws").arg(draws.size())));
}

void TstCourseRunnerEntryQuestions::activeThreadsCarryAcrossEntries_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("count");
    QTest::addColumn<ActiveRule>("rule");
    // The first question always belongs to the active thread: there was nothing to mix.
    QTest::addColumn<bool>("activeAlwaysFirst");

    // The second entry's threads: a is 11-12, b 13-14, c 15-16.
    const auto key = [](int number) { return QString(QChar(u'a' + (number - 11) / 2)); };
    // The key is worked out from the number alone: 13 gives (13 - 11) / 2 = 1, which is b. Two
    // places fit into the active thread of two, so no other thread may be touched.
    QTest::newRow("LeaveOthers: the active thread is the first pool")
        << int(Drill::LeaveOthers) << 2 << ActiveRule([key](const QList<int> &chosen, const QString &active) {
               return failIf(key(chosen.at(0)) != active || key(chosen.at(1)) != active,
                             QStringLiteral("a question outside the active thread"));
           }) << true;
    // The active thread supplies two of the four places and the other threads the rest. All four
    // are then mixed, so the active thread need not open the draw.
    QTest::newRow("LeaveOthers: beyond the active thread the draw is mixed")
        << int(Drill::LeaveOthers) << 4 << ActiveRule([key](const QList<int> &chosen, const QString &active) {
               const qsizetype inActive =
                   std::count_if(chosen.cbegin(), chosen.cend(), [&](int n) { return key(n) == active; });
               return failIf(!allDistinct(chosen) || inActive != 2,
                             QStringLiteral("not both questions of the active thread and two others"));
           }) << false;
    // Mixing would break up the threads, so here the active one keeps the first two places in
    // ascending order. The other two must share a thread.
    QTest::newRow("TakeAllFixed: the active thread stays first")
        << int(Drill::TakeAllFixed) << 4 << ActiveRule([key](const QList<int> &chosen, const QString &active) {
               return failIf(key(chosen.at(0)) != active || key(chosen.at(1)) != active || chosen.at(0) > chosen.at(1)
                                 || key(chosen.at(2)) != key(chosen.at(3)),
                             QStringLiteral("not the active thread in order, then another whole thread"));
           }) << true;
    // Three places for three threads, one of them already active. The active thread must still
    // give one question, though not necessarily the first.
    QTest::newRow("RemoveOthers: a refill leaves out the threads drawn")
        << int(Drill::RemoveOthers) << 3 << ActiveRule([key](const QList<int> &chosen, const QString &active) {
               QSet<QString> keys;
               for (const int number : chosen)
                   keys.insert(key(number));
               return failIf(keys.size() != 3 || !keys.contains(active), QStringLiteral("not one of each thread"));
           }) << false;
}

void TstCourseRunnerEntryQuestions::activeThreadsCarryAcrossEntries()
{
    QFETCH(int, action);
    QFETCH(int, count);
    QFETCH(ActiveRule, rule);
    QFETCH(bool, activeAlwaysFirst);

    const Questions first = threaded({{1, "A"}, {2, "A"}, {3, "B"}, {4, "B"}, {5, "C"}, {6, "C"}});
    // The same threads, spelt otherwise by the second entry.
    const Questions second = threaded({{11, "a"}, {12, "a"}, {13, "b"}, {14, "b"}, {15, "c"}, {16, "c"}});
    // The earlier entry draws a single question, so exactly one thread is active when the later
    // entry starts.
    TCourseRunnerEntry earlier(libraryEntry(first, 1));
    TCourseRunnerEntry later(libraryEntry(second, count, action));
    bool someOtherFirst = false;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        earlier.resetQuestions();
        later.resetQuestions();
        QStringList activeThreads;
        TTaskResult result;
        QVERIFY(earlier.chooseQuestions(result, &activeThreads, false));
        const QString activeKey = threadKey(first, earlier.entryQuestionNums().at(0));
        // The list receives the tag as the entry spells it, in upper case here, while activeKey is
        // folded. If 3 was drawn, activeKey is b and the list must hold B.
        QCOMPARE(activeThreads, QStringList{activeKey.toUpper()});

        // Passing the same list again is what connects the two entries: the later draw reads the
        // active thread from it and adds its own threads to it.
        QVERIFY(later.chooseQuestions(result, &activeThreads, false));
        const QList<int> chosen = later.entryQuestionNums();
        QCOMPARE(chosen.size(), count);
        const QString broken = rule(chosen, activeKey);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1: %2: %3").arg(seed).arg(broken, show(chosen))));
        if (threadKey(second, chosen.first()) != activeKey)
            someOtherFirst = true;
        // Every thread drawn is active afterwards, each once whatever its case.
        QStringList expected{activeKey.toUpper()};
        // New threads are expected in the order of the entry's list, not in the order drawn. With
        // b active and a draw of c before a, the result must be B, A, C.
        for (const Drill::ContentQuestion &question : second) {
            const QString upper = question.threadTag.toUpper();
            if (chosen.contains(question.questionNum) && !expected.contains(upper))
                expected.append(upper);
        }
        // The later entry adds its tags in lower case, so both sides are raised to upper case
        // before they are compared.
        QStringList active;
        for (const QString &thread : std::as_const(activeThreads))
            active.append(thread.toUpper());
        QCOMPARE(active, expected);
    }
    // Works in both directions: where the active thread must lead, no seed may start with another
    // one, and where the draw is mixed, at least one seed must.
    QCOMPARE(someOtherFirst, !activeAlwaysFirst);
}

void TstCourseRunnerEntryQuestions::resumedEntryKeepsItsNumbers()
{
    const Questions settings = threaded({{1, "A"}, {2, "Beta"}, {3, ""}, {4, "A"}});
    // With these settings a fresh draw would be random and thin out threads, so any new draw in
    // place of the stored numbers would show up.
    TCourseRunnerEntry run(libraryEntry(settings, 3, Drill::RemoveOthers, true));
    // Drawn before the settings changed: 5 and 7 are no longer in the entry.
    setNumbers(run, {5, 2, 7});
    // There is deliberately no resetQuestions in this loop, as it would discard the numbers that
    // the test wants to see kept.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        TTaskResult result;
        QVERIFY(run.chooseQuestions(result, nullptr, false));
        QCOMPARE(run.entryQuestionNums(), (QList<int>{5, 2, 7}));
    }

    // A kept draw still marks its threads as active. Question 2 belongs to Beta, which is already
    // in the list as BETA, so nothing may be added; 5 and 7 are not in the settings and bring no
    // thread.
    QStringList activeThreads{QStringLiteral("x"), QStringLiteral("BETA")};
    TTaskResult result;
    QVERIFY(run.chooseQuestions(result, &activeThreads, false));
    QCOMPARE(run.entryQuestionNums(), (QList<int>{5, 2, 7}));
    QCOMPARE(activeThreads, (QStringList{QStringLiteral("x"), QStringLiteral("BETA")}));
    // Now Beta is missing and must be appended, spelt as in the entry and after what the list
    // already held.
    activeThreads = QStringList{QStringLiteral("x")};
    QVERIFY(run.chooseQuestions(result, &activeThreads, false));
    QCOMPARE(activeThreads, (QStringList{QStringLiteral("x"), QStringLiteral("Beta")}));
}

// The same empty entry is reported with a different error type depending on the course number, and
// a preview reports no error at all.
void TstCourseRunnerEntryQuestions::libraryWithoutQuestions_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("errorType");

    QTest::newRow("supplied course") << 12 << false << int(TErrorTypeNS::etInvalidContent);
    QTest::newRow("school's course") << 1000012 << false << int(TErrorTypeNS::etInvalidUserContent);
    QTest::newRow("preview") << 1000012 << true << int(TErrorTypeNS::etNoError);
}

void TstCourseRunnerEntryQuestions::libraryWithoutQuestions()
{
    QFETCH(int, courseNum);
    QFETCH(bool, preview);
    QFETCH(int, errorType);

    TCourseRunnerEntry run(libraryEntry({}, 3, Drill::LeaveOthers, true, courseNum, 7));
    TTaskResult result;
    // Success is expected exactly when previewing, so the preview flag doubles as the expected
    // return value.
    QCOMPARE(run.chooseQuestions(result, nullptr, preview), preview);
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(result.message(),
             preview ? QString() : QStringLiteral("No library questions selected for entry number 7."));
    // The three records exist in every case and keep 0, the number that stands for no library
    // question.
    QCOMPARE(run.entryQuestionNums(), (QList<int>{0, 0, 0}));
}

void TstCourseRunnerEntryQuestions::levelLibraryShare_data()
{
    QTest::addColumn<int>("levelQuestions");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fromLibrary");

    // The share is a whole number rounded down: 25 % of 7 is 1.75 and gives 1, 5 % of 10 is 0.5
    // and gives 0.
    QTest::newRow("30 % of 10") << 10 << 30 << 10 << 3;
    QTest::newRow("5 % of 10 rounds down to none") << 10 << 5 << 10 << 0;
    QTest::newRow("25 % of 7 rounds down") << 10 << 25 << 7 << 1;
    // Six library questions are wanted from a level that has four, so some must come twice.
    QTest::newRow("all, more than the level has") << 4 << 100 << 6 << 6;
    // The 30 % would ask for three, but an empty level leaves every place to generated questions
    // and is no error.
    QTest::newRow("level without library questions") << 0 << 30 << 10 << 0;
}

void TstCourseRunnerEntryQuestions::levelLibraryShare()
{
    QFETCH(int, levelQuestions);
    QFETCH(int, percentage);
    QFETCH(int, count);
    QFETCH(int, fromLibrary);

    TCourseRunnerEntry run(levelEntry(count, percentage));
    run.level = new TTopicLevel;
    // The percentage is set on the entry and on its level alike, so the two never disagree in this
    // test.
    run.level->useContentPercentage = percentage;
    for (int i = 0; i < levelQuestions; ++i)
        run.level->contentQuestions.append(101 + i);
    // The level's numbers start at 101, so none of them can be confused with the 0 of a generated
    // question.
    const QSet<int> levelSet(run.level->contentQuestions.cbegin(), run.level->contentQuestions.cend());

    // Counts, for each place in the entry, how many seeds put a library question there.
    QList<int> libraryAt(count, 0);
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        run.resetQuestions();
        TTaskResult result;
        QVERIFY(run.chooseQuestions(result, nullptr, false));
        const QList<int> chosen = run.entryQuestionNums();
        QCOMPARE(chosen.size(), count);
        QList<int> library;
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            if (chosen.at(i) == 0)
                continue;
            QVERIFY2(levelSet.contains(chosen.at(i)), qPrintable(show(chosen)));
            library.append(chosen.at(i));
            ++libraryAt[i];
        }
        QCOMPARE(library.size(), fromLibrary);
        // Repeats are ruled out only while the level has enough questions; six out of four cannot
        // be distinct.
        if (fromLibrary <= levelQuestions)
            QVERIFY2(allDistinct(library), qPrintable(show(chosen)));
    }
    // The generated questions fall anywhere: every place holds a library question now and then.
    if (fromLibrary > 0 && fromLibrary < count)
        QVERIFY2(!libraryAt.contains(0), qPrintable(show(libraryAt)));
}

// The last column names the question whose own error must end up in the detail; 0 marks a row that
// passes.
void TstCourseRunnerEntryQuestions::validateQuestions_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("detailOf");

    const QString noAnswer = QStringLiteral("You have selected single line of text entry with automatic assesssment, "
                                            "but have not entered the text to compare to. (question id 301)");
    QTest::newRow("all generate") << QList<int>{300, 0, 300} << QString() << 0;
    // A single failure puts only its position in the message, counted from 1: question 301 is
    // third in the list, hence index 3. Its own error goes to the detail.
    QTest::newRow("one fails") << QList<int>{300, 0, 301}
                               << QStringLiteral("Entry 4, question index 3") << 301;
    // With two failures the message lists both positions, then a blank line and the error text of
    // the second one. The text of the first, 399, is left for the detail.
    QTest::newRow("each failure listed") << QList<int>{399, 300, 301}
                                         << QStringLiteral("Entry 4, question index 1\nEntry 4, question index 3\n\n")
            + noAnswer << 399;
}

void TstCourseRunnerEntryQuestions::validateQuestions()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, message);
    QFETCH(int, detailOf);

    // The questions in the settings play no part, because setNumbers replaces the draw. Only the
    // count matters, giving one record for each number.
    TCourseRunnerEntry run(libraryEntry(Loose, int(numbers.size())));
    setNumbers(run, numbers);
    TTaskResult result;
    // The 4 is the entry number used in the messages; the entry itself was built with number 3.
    QCOMPARE(run.validateQuestions(result, &mSession, 4), message.isEmpty());
    QCOMPARE(result.message(), message);
    if (detailOf == 0)
        return;
    // The first failure keeps its own error in the detail, and its type and code.
    TTaskResult generation;
    // Generating the same question on its own yields the expected error, so the comparison below
    // needs no copy of its text.
    QVERIFY(!TGenericDrill::testGenerate(generation, mSession, detailOf));
    QVERIFY(!generation.message().isEmpty());
    // Message and detail are joined by a line break, but only if there is a detail; otherwise the
    // message stands alone.
    QCOMPARE(result.detail(), generation.detail().isEmpty()
                                  ? generation.message()
                                  : generation.message() + QLatin1Char('\n') + generation.detail());
    QCOMPARE(result.errorType(), generation.errorType());
    QCOMPARE(result.code(), generation.code());
}

void TstCourseRunnerEntryQuestions::checkNeedsGrading_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("needsGrading");
    // The questions, by position, whose records wait for the teacher's marks (stored with
    // AUTO_GRADED 0, which puts the attempt on the grading page).
    QTest::addColumn<QList<bool>>("waiting");

    // Generated questions, with number 0, never wait for a teacher, and neither do library
    // questions that can be marked automatically.
    QTest::newRow("marked automatically") << QList<int>{300, 0, 301} << false << QList<bool>{false, false, false};
    QTest::newRow("a question marked by the teacher")
        << QList<int>{0, 300, 310} << true << QList<bool>{false, false, true};
    QTest::newRow("a recording") << QList<int>{311} << true << QList<bool>{true};
    QTest::newRow("generated questions only") << QList<int>{0, 0} << false << QList<bool>{false, false};
    // A number that cannot be found counts as not needing the teacher and does not stop the check.
    QTest::newRow("a question not in the library") << QList<int>{398, 300} << false << QList<bool>{false, false};
}

void TstCourseRunnerEntryQuestions::checkNeedsGrading()
{
    QFETCH(QList<int>, numbers);
    QFETCH(bool, needsGrading);
    QFETCH(QList<bool>, waiting);

    TCourseRunnerEntry run(libraryEntry(Loose, int(numbers.size())));
    setNumbers(run, numbers);
    // Starts from the opposite of the expected value, so the call has to set the flag in some rows
    // and clear it in others.
    run.needsGrading = !needsGrading;
    run.checkNeedsGrading();
    QCOMPARE(run.needsGrading, needsGrading);
    QList<bool> records;
    // The flags are also compared by position, because a correct flag on the entry would not show
    // which record caused it.
    for (const TCourseRunnerQuestionPtr &record : std::as_const(run.questions))
        records.append(record->needsGrading);
    QCOMPARE(records, waiting);
}

// A record read back as waiting for the teacher keeps waiting, whatever its question is now.
void TstCourseRunnerEntryQuestions::waitingRecordKeepsWaiting()
{
    // Neither number would ask for a teacher now: 300 is marked automatically and 398 is not in
    // the library. The flag of a record may thus be set by checkNeedsGrading but not cleared,
    // unlike the flag of the entry.
    TCourseRunnerEntry run(libraryEntry(Loose, 2));
    setNumbers(run, {300, 398});
    run.questions.at(0)->needsGrading = true;
    run.questions.at(1)->needsGrading = true;
    run.checkNeedsGrading();
    QVERIFY(run.questions.at(0)->needsGrading);
    QVERIFY(run.questions.at(1)->needsGrading);
}

// Two views of the same records are compared: the list keeps positions, zeros and repeats, while
// the set holds each library question once and leaves out 0.
void TstCourseRunnerEntryQuestions::entryQuestionNumbers_data()
{
    QTest::addColumn<TCourseEntryPtr>("entry");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QList<int>>("used");

    QTest::newRow("library drill") << libraryEntry(Loose, 4) << QList<int>{0, 5, 5, 7} << QList<int>{0, 5, 5, 7}
                                   << QList<int>{5, 7};
    QTest::newRow("level drill with a library share") << levelEntry(3, 30) << QList<int>{0, 5, 0}
                                                      << QList<int>{0, 5, 0} << QList<int>{5};
    QTest::newRow("level drill without one") << levelEntry(2, 0) << QList<int>{0, 0} << QList<int>{0, 0}
                                             << QList<int>{};
    // A lesson has no questions to draw, so both views must come back empty.
    auto lesson = TCourseEntryPtr::create();
    lesson->setEntryType(TCourseEntryType::cetLesson);
    QTest::newRow("lesson") << lesson << QList<int>{} << QList<int>{} << QList<int>{};
}

void TstCourseRunnerEntryQuestions::entryQuestionNumbers()
{
    QFETCH(TCourseEntryPtr, entry);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, expected);
    QFETCH(QList<int>, used);

    TCourseRunnerEntry run(entry);
    setNumbers(run, numbers);
    QCOMPARE(run.entryQuestionNums(), expected);
    QCOMPARE(run.entryQuestionNumSet(), QSet<int>(used.cbegin(), used.cend()));
}

void TstCourseRunnerEntryQuestions::testEntryUsesItsTestsQuestions()
{
    auto testEntry = TCourseEntryPtr::create();
    testEntry->setEntryType(TCourseEntryType::cetTest);
    TCourseRunnerEntry run(testEntry);
    // Before a test runner is attached there are no inner entries to ask, and the result must be
    // an empty set.
    QCOMPARE(run.entryQuestionNumSet(), QSet<int>());

    // The runner gets null arguments and is not started; its entries are filled in by hand below.
    run.testRunner = new TCourseTestRunner(nullptr, nullptr, nullptr, nullptr, TLtiTaskPtr(), false);
    auto library = TCourseRunnerEntryPtr::create(libraryEntry(Loose, 3));
    setNumbers(*library, {5, 0, 7});
    auto level = TCourseRunnerEntryPtr::create(levelEntry(2, 30));
    setNumbers(*level, {0, 9});
    auto lesson = TCourseEntryPtr::create();
    lesson->setEntryType(TCourseEntryType::cetLesson);
    run.testRunner->entries = {library, level, TCourseRunnerEntryPtr::create(lesson)};
    // The count is stored apart from the list, so it has to be set to match the three entries.
    run.testRunner->entryCount = 3;
    // The set is the union over the inner entries: 5 and 7 from the library drill, 9 from the
    // level drill, nothing from the lesson. The list stays empty, because it covers only the
    // entry's own records.
    QCOMPARE(run.entryQuestionNumSet(), (QSet<int>{5, 7, 9}));
    QCOMPARE(run.entryQuestionNums(), QList<int>());

    run.clear();
    // Objects passed to deleteLater are destroyed only when their event is delivered. No event
    // loop runs inside this test, so the pending deletions are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The moc file has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TstCourseRunnerEntryQuestions)
#include "tst_course_runner_entry_questions.moc"
