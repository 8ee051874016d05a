/*
 * Checks the question store and the question list against small questions made in memory, without
 * a database. The helpers build a question, give it a notation link and read the numbers back out
 * of a list, so that expectations can be written as plain numbers. The list works out sorting and
 * teacher assessment by itself, and the store has to agree with it when it is given the same
 * questions. Tests that add questions use a store of their own, because the shared instance is
 * expected to be empty.
 */
#include "content/library/content_question_data.h"
#include "content/library/content_question_list.h"
#include "core/text/thread_collator.h"
#include "topics/drill/drill_question.h"

#include <QtTest/QTest>

namespace {

using Q = TDrill::Question;

TContentQuestionPtr question(int number, const QString &name = QString(), int type = Q::MultipleChoice,
                             int assessType = TContentQuestion::AssessAuto)
{
    auto made = TContentQuestionPtr::create();
    made->questionNum = number;
    made->name.setText(name);
    made->questionType = type;
    made->assessType = assessType;
    return made;
}

// The link is filed under its own usage, and its extract number is the same for each caller. Only
// the options text differs, so that text alone decides whether a linked question counts as teacher
// assessed.
void linkNotationUpdate(TContentQuestion &made, const QString &options)
{
    auto link = TQuestionExtractPtr::create();
    link->questionNum = made.questionNum;
    link->extractUsage = TQuestionExtract::NotationUpdate;
    link->extractNum = 900;
    link->optionsText = options;
    made.extracts.insert(link->extractUsage, link);
}

QList<int> numbersOf(const TContentQuestionList &list)
{
    QList<int> numbers;
    for (const TContentQuestionPtr &item : list)
        numbers.append(item->questionNum);
    return numbers;
}

} // namespace

class TstQuestionLibraryAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instanceIsShared();
    void countsAndLookups();
    void teacherAssessed();
    void sortByNameCollates();
};

void TstQuestionLibraryAccess::instanceIsShared()
{
    const QSharedPointer<TContentQuestionData> first = TContentQuestionData::instance();
    QVERIFY(first);
    QCOMPARE(TContentQuestionData::instance(), first);
    QVERIFY(first->questions().isEmpty());
    QVERIFY(!first->isLoaded());
}

void TstQuestionLibraryAccess::countsAndLookups()
{
    TContentQuestionData store;
    const TContentQuestionPtr first = question(1000001);
    store.addQuestion(question(12), {});
    store.addQuestion(first, {});
    store.addQuestion(question(1000002), {});
    store.addQuestion(question(1000001), {}); // a later question of the same number loses
    // Four questions go in under three different numbers, so the count is 3. The number 12 counts
    // just like those above 1000000.
    QCOMPARE(store.customQuestionCount(), 3);

    const QHash<int, TContentQuestionPtr> found = store.questionsByNumbers(QList<int>{1000001, 12, 55});
    QCOMPARE(found.size(), 2);
    // This compares pointers, so it shows that the question added first was kept and not merely
    // one with an equal number.
    QCOMPARE(found.value(1000001), first);
    QCOMPARE(found.value(12)->questionNum, 12);
    // A number that is not in the store is left out of the result; it does not appear with a null
    // pointer.
    QVERIFY(!found.contains(55));
    QCOMPARE(store.questionsByNumbers(QSet<int>{1000002}).keys(), QList<int>{1000002});
    QVERIFY(store.questionsByNumbers(QList<int>()).isEmpty());

    store.clear();
    QCOMPARE(store.customQuestionCount(), 0);
    QVERIFY(store.questionsByNumbers(QSet<int>{12, 1000001}).isEmpty());
    QVERIFY(!store.isLoaded());
}

void TstQuestionLibraryAccess::teacherAssessed()
{
    TContentQuestionList list;
    list.append(question(1, {}, Q::Record)); // always, whatever its assessment
    list.append(question(2, {}, Q::EnterText, TContentQuestion::AssessAuto));
    list.append(question(3, {}, Q::EnterText, TContentQuestion::AssessTeacher));
    list.append(question(4, {}, Q::Counterpoint, TContentQuestion::AssessTeacher));
    list.append(question(5, {}, Q::MultipleChoice, TContentQuestion::AssessTeacher));
    list.append(question(6, {}, Q::EnterNotationText));
    linkNotationUpdate(*list.constLast(), QStringLiteral("Clef Treble"));
    list.append(question(7, {}, Q::EnterNotationText));
    linkNotationUpdate(*list.constLast(), QStringLiteral("NoteTextPalette 1"));
    list.append(question(8, {}, Q::EnterNotationText));
    linkNotationUpdate(*list.constLast(), QStringLiteral("NoteTextType 2"));
    list.append(question(9, {}, Q::EnterNotationText)); // no link
    // Question 2 drops out by its assessment, 5 by its type although a teacher assesses it, 7 and
    // 8 by the options of their links, and 9 because it has no link.
    QCOMPARE(list.teacherAssessedNums(), (QSet<int>{1, 3, 4, 6}));

    TContentQuestionData store;
    for (const TContentQuestionPtr &item : list)
        store.addQuestion(item, {});
    QCOMPARE(store.teacherAssessedQuestionNums(), list.teacherAssessedNums());
}

void TstQuestionLibraryAccess::sortByNameCollates()
{
    TContentQuestionList list{question(1, QStringLiteral("Zebra crossing")), question(2, QStringLiteral("apple")),
                              question(3, QStringLiteral("Éclair")), question(4, QStringLiteral("Banana"))};
    // The language switch sets the collator's locale.
    const QCollator before = threadCollator();
    threadCollator().setLocale(QLocale(QStringLiteral("en_GB")));
    list.sortByName();
    // The collator is put back before the comparison, because a failing QCOMPARE returns at once
    // and would leave the changed locale to later code on this thread.
    threadCollator() = before;
    // Code point order would put "Zebra crossing" first and "Éclair" last.
    QCOMPARE(numbersOf(list), (QList<int>{2, 4, 3, 1}));
}

QTEST_GUILESS_MAIN(TstQuestionLibraryAccess)
#include "tst_question_library_access.moc"
