// The dialog that chooses entries of a course or test and another task to copy them to: it
// offers only the school's own courses and tests without results (not the source, a lesson
// set, an administration-hidden or browser task), mirrors the page's entries, keeps lessons
// and tests out of a test, and checks the choice; the page then appends copies of the
// chosen entries to the destination in one transaction, numbered on from its last entry.

#include "copy_entries_fixture.h"

#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace CopyEntriesFixture;

namespace {

// The combo's items as "value:text".
QStringList items(const TComboBox *box)
{
    QStringList found;
    for (int index = 0; index < box->count(); ++index)
        found << QStringLiteral("%1:%2").arg(box->valueAt(index)).arg(box->itemText(index));
    return found;
}

// Joins the columns of each row with a bar, whatever their number, so trees with two or three
// columns can be compared as lists.
QStringList rowTexts(const QTreeWidget *tree)
{
    QStringList found;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree->topLevelItem(row);
        QStringList texts;
        for (int column = 0; column < tree->columnCount(); ++column)
            texts << item->text(column);
        found << texts.join(QLatin1Char('|'));
    }
    return found;
}

// ENTRY_NUM of the rows, and of those that are enabled.
QList<int> entryNums(const QTreeWidget *tree, bool enabledOnly)
{
    QList<int> found;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree->topLevelItem(row);
        if (!enabledOnly || (item->flags() & Qt::ItemIsEnabled))
            found << item->data(1, Qt::UserRole).toInt();
    }
    return found;
}

} // namespace

// Each case starts with openPage(), which builds the database, the session and the page anew, so
// no case depends on what another one wrote. Those that need the dialog then call openDialog() and
// drive it by mouse. The writing is done by the page and not by the dialog, so the copy cases pass
// the dialog's answers on to copyEntriesToTask() themselves, as its caller would.
class TstCopyEntriesToTaskForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void offersOwnTasksWithoutResults_data();
    void offersOwnTasksWithoutResults();
    void mirrorsThePageEachShowing();
    void lessonsAndTestsStayOutOfATest();
    void copyChecksTheChoice_data();
    void copyChecksTheChoice();
    void copiesAppendToTheDestination_data();
    void copiesAppendToTheDestination();
    void failedCopyWritesNothing_data();
    void failedCopyWritesNothing();

private:
    // A fresh copy of the fixture (with the further statements), a session with its course
    // list, and the page of the source; false when any of them failed.
    bool openPage(int sourceNum, const QStringList &further = {});
    // The dialog as the page makes it, shown; owned by the page.
    TCopyEntriesToTaskForm *openDialog();

    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    // Declared before the page so that it is destroyed after it, since the page holds a plain
    // pointer to the session.
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TCourseEntriesPage> mPage;
    // The dialog is given the address of this set, so a case that wants further tasks to count as
    // having results must add them before openDialog().
    QSet<int> mWithResults;
};

// Runs once before the cases; a failure here makes the test framework skip them all. The settings
// belong to one shared instance, and the database choice is set before they are published.
void TstCopyEntriesToTaskForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
}

// Runs after each data row, also after a failed one, so answers left in the queue cannot reach the
// next row. The page goes before the session it points to, and takes its dialog with it.
void TstCopyEntriesToTaskForm::cleanup()
{
    TScriptedAnswers::clear();
    mPage.reset();
    mSession.reset();
}

bool TstCopyEntriesToTaskForm::openPage(int sourceNum, const QStringList &further)
{
    // The old page and session are let go before the database is replaced, page first, so neither
    // is left working on a database that has been exchanged.
    mPage.reset();
    mSession.reset();
    // The further statements run after the fixture's own rows, so a trigger among them does not
    // act on the inserts of the fixture.
    mDatabase = mDatabases.open(rows() + further);
    if (!mDatabase.isOpen())
        return false;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    if (!mSession->reloadCourses(true)) {
        qWarning().noquote() << mSession->taskResult().fullMessage();
        return false;
    }
    TTaskResult result;
    TSqlQuery query(mDatabase);
    if (!TCourseList::readHasResults(result, query, mWithResults))
        return false;
    // The queue is active while the page is built, so a message that turns up during loading is
    // reported as a failure instead of waiting for someone to answer it.
    TScriptedAnswers::startQueue();
    mPage = std::make_unique<TCourseEntriesPage>(23, mSession.get(), nullptr, sourceNum);
    if (!TScriptedAnswers::queueProblems().isEmpty() || !mPage->course()) {
        qWarning().noquote() << TScriptedAnswers::queueProblems();
        return false;
    }
    TScriptedAnswers::clear();
    return true;
}

// The page is the parent, so callers must not delete the dialog and must not use it after the page
// is reset. It waits until the window is exposed because the mouse clicks need laid-out, visible
// rows; null means that it did not appear in time.
TCopyEntriesToTaskForm *TstCopyEntriesToTaskForm::openDialog()
{
    auto *dialog = new TCopyEntriesToTaskForm(mSession.get(), mPage->course(), pageTree(*mPage), &mWithResults,
                                              mPage.get());
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// The source is missing from its own kind of list but offered in the other: from the course, the
// tests include "Source test"; from the test, the courses include "Source course". That one can
// simply be added at the end because it sorts after "Locked".
void TstCopyEntriesToTaskForm::offersOwnTasksWithoutResults_data()
{
    QTest::addColumn<int>("sourceNum");
    QTest::addColumn<QStringList>("courses");
    QTest::addColumn<QStringList>("tests");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QStringList>("headers");

    // Builds the same "number:text" form as items(), so the expected lists can be compared
    // directly.
    const auto item = [](int num, const char *text) { return QStringLiteral("%1:%2").arg(num).arg(QLatin1String(text)); };
    // Sorted by text without regard to case; a name that starts with its group stands alone.
    const QStringList courses{item(OpenCourse, "beta"), item(HiddenCourse, "Hidden course"), item(KeptCourse, "Kept"),
                              item(LockedCourse, "Locked")};
    QTest::newRow("from a course") << int(SourceCourse) << courses
                                   << QStringList{item(GroupTest, "Quiz - alpha"), item(SourceTest, "Source test")}
                                   << "radioCourse"
                                   << QStringList{QStringLiteral("Entry #"), QStringLiteral("Description")};
    QTest::newRow("from a test") << int(SourceTest) << (courses + QStringList{item(SourceCourse, "Source course")})
                                 << QStringList{item(GroupTest, "Quiz - alpha")} << "radioTest"
                                 << QStringList{QStringLiteral("Topic"), QStringLiteral("Level"),
                                                QStringLiteral("Syllabus")};
}

void TstCopyEntriesToTaskForm::offersOwnTasksWithoutResults()
{
    QFETCH(int, sourceNum);
    QFETCH(QStringList, courses);
    QFETCH(QStringList, tests);
    QFETCH(QString, checked);
    QFETCH(QStringList, headers);

    QVERIFY(openPage(sourceNum));
    // Makes sure that both tasks really count as having results; otherwise their absence from the
    // lists below would not show that results are the reason.
    QVERIFY(mWithResults.contains(ResultsCourse) && mWithResults.contains(ResultsTest));
    TCopyEntriesToTaskForm *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral(" "));
    QVERIFY(child<QWidget>(dialog, "btnHelp")->isHidden());
    QCOMPARE(child<QLabel>(dialog, "labelOriginalName")->text(), mPage->course()->COURSE_NAME.text());
    QCOMPARE(items(child<TComboBox>(dialog, "course")), courses);
    QCOMPARE(items(child<TComboBox>(dialog, "test")), tests);
    QVERIFY(!dialog->hasNoTargets());
    QVERIFY(child<QRadioButton>(dialog, qPrintable(checked))->isChecked());
    const bool intoCourse = checked == QLatin1String("radioCourse");
    QCOMPARE(child<TComboBox>(dialog, "course")->isEnabled(), intoCourse);
    QCOMPARE(child<TComboBox>(dialog, "test")->isEnabled(), !intoCourse);
    // With nothing chosen yet, the target is the first item of the enabled combo: "beta" for a
    // course and "Quiz - alpha" for a test.
    QCOMPARE(dialog->targetTaskNum(), intoCourse ? OpenCourse : GroupTest);

    QTreeWidget *tree = dialogTree(*dialog);
    QCOMPARE(tree->columnCount(), int(headers.size()));
    QStringList shownHeaders;
    for (int column = 0; column < tree->columnCount(); ++column)
        shownHeaders << tree->headerItem()->text(column);
    QCOMPARE(shownHeaders, headers);

    // A change of language keeps the source's name, the blank title and the choice.
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the texts can be checked at once.
    QCoreApplication::sendEvent(dialog, &languageChange);
    QCOMPARE(dialog->windowTitle(), QStringLiteral(" "));
    QCOMPARE(child<QLabel>(dialog, "labelOriginalName")->text(), mPage->course()->COURSE_NAME.text());
    QCOMPARE(dialog->targetTaskNum(), intoCourse ? OpenCourse : GroupTest);

    // With every destination taken by results there is nothing to copy to.
    QSet<int> all = mWithResults;
    // Takes the number back out of the expected texts: "1000410:beta" gives 1000410 as the part
    // before the first colon.
    for (const QStringList &list : {courses, tests})
        for (const QString &text : list)
            all.insert(text.section(QLatin1Char(':'), 0, 0).toInt());
    // This second dialog is never shown. It lives on the stack although the page is its parent,
    // which works because it is destroyed at the end of this function, before the page, and then
    // leaves the page's list of children. The set is declared earlier and so outlives it.
    TCopyEntriesToTaskForm none(mSession.get(), mPage->course(), pageTree(*mPage), &all, mPage.get());
    QVERIFY(none.hasNoTargets());
    QCOMPARE(none.targetTaskNum(), 0);
}

// The rows, their colours, numbers and kinds follow the page's tree, also after the page
// lost an entry while the dialog was kept.
void TstCopyEntriesToTaskForm::mirrorsThePageEachShowing()
{
    QVERIFY(openPage(SourceCourse));
    TCopyEntriesToTaskForm *dialog = openDialog();
    QVERIFY(dialog);
    QTreeWidget *tree = dialogTree(*dialog);
    QTreeWidget *page = pageTree(*mPage);
    // Reads both trees anew on each call, so the same check serves before and after the page is
    // reloaded. The texts and row counts are compared first, so the loop can then use the same row
    // index in both trees.
    const auto matchesPage = [&] {
        if (rowTexts(tree) != rowTexts(page) || tree->topLevelItemCount() != page->topLevelItemCount())
            return false;
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                if (tree->topLevelItem(row)->foreground(column) != page->topLevelItem(row)->foreground(column))
                    return false;
            }
            // The role after the entry number's, in the same column, holds a further value of the
            // row that the dialog must take over unchanged.
            if (tree->topLevelItem(row)->data(1, Qt::UserRole + 1) != page->topLevelItem(row)->data(1, Qt::UserRole + 1))
                return false;
        }
        return true;
    };
    QCOMPARE(entryNums(tree, false), (QList<int>{1, 2, 3, 4, 5}));
    QVERIFY(matchesPage());

    // The rows are deleted directly in the table, so the page learns of it only through
    // reloadEntryList(). That has to come before loadEntries(), because the dialog was given the
    // page's tree to follow.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND ENTRY_NUM IN (4, 5)").arg(SourceCourse)));
    mPage->reloadEntryList(0);
    QCOMPARE(page->topLevelItemCount(), 3);
    dialog->loadEntries();
    QCOMPARE(entryNums(tree, false), (QList<int>{1, 2, 3}));
    QVERIFY(matchesPage());
}

// Copying a course into a test leaves out its lessons and tests: their rows lose their
// selection and cannot be chosen until the destination is a course again.
void TstCopyEntriesToTaskForm::lessonsAndTestsStayOutOfATest()
{
    QVERIFY(openPage(SourceCourse));
    TCopyEntriesToTaskForm *dialog = openDialog();
    QVERIFY(dialog);
    QTreeWidget *tree = dialogTree(*dialog);
    // Clicked in the order 5, 4, 3, 1, against the order of the rows, to show that
    // selectedEntryNums() keeps the order of the clicks.
    for (int entryNum : {TestEntry, LessonEntry, LibraryEntry, DisplayEntry})
        QVERIFY(clickEntry(*dialog, entryNum));
    QCOMPARE(dialog->selectedEntryNums(), (QList<int>{TestEntry, LessonEntry, LibraryEntry, DisplayEntry}));
    QCOMPARE(entryNums(tree, true), (QList<int>{1, 2, 3, 4, 5}));

    clickRadio(*dialog, "radioTest");
    QVERIFY(child<QRadioButton>(dialog, "radioTest")->isChecked());
    QCOMPARE(dialog->targetTaskNum(), GroupTest);
    QCOMPARE(entryNums(tree, true), (QList<int>{DisplayEntry, LevelEntry, LibraryEntry}));
    // Entries 5 and 4 have dropped out of 5, 4, 3, 1 and the remaining two keep their order.
    QCOMPARE(dialog->selectedEntryNums(), (QList<int>{LibraryEntry, DisplayEntry}));
    // The click lands on the disabled row and clickEntry still gives true; the unchanged selection
    // in the next check is what proves that the row refused it.
    QVERIFY(clickEntry(*dialog, LessonEntry));
    QCOMPARE(dialog->selectedEntryNums(), (QList<int>{LibraryEntry, DisplayEntry}));

    clickRadio(*dialog, "radioCourse");
    QCOMPARE(dialog->targetTaskNum(), OpenCourse);
    QCOMPARE(entryNums(tree, true), (QList<int>{1, 2, 3, 4, 5}));
    // Going back to a course enables the rows again but does not restore the selection they lost;
    // the teacher has to click them anew, and a new click goes to the end of the list.
    QCOMPARE(dialog->selectedEntryNums(), (QList<int>{LibraryEntry, DisplayEntry}));
    QVERIFY(clickEntry(*dialog, LessonEntry));
    QCOMPARE(dialog->selectedEntryNums(), (QList<int>{LibraryEntry, DisplayEntry, LessonEntry}));
}

// The second row clicks entry 2 twice, which selects and deselects it, so it must get the same
// warning as no click at all. In the third, an entry is chosen and only the destination is
// missing, so the warning about the task is the one expected.
void TstCopyEntriesToTaskForm::copyChecksTheChoice_data()
{
    QTest::addColumn<int>("sourceNum");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<bool>("noTests"); // every other test has results
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("warning"); // empty: accepted

    QTest::newRow("no entry chosen") << int(SourceCourse) << QList<int>{} << false << "radioCourse"
                                     << "You must select at least one entry to be copied.";
    QTest::newRow("a row chosen and chosen again") << int(SourceCourse) << QList<int>{2, 2} << false << "radioCourse"
                                                   << "You must select at least one entry to be copied.";
    // A test starts on Tests, even when no test can receive its entries.
    QTest::newRow("no test to copy to") << int(SourceTest) << QList<int>{1} << true << "radioTest"
                                        << "You must select a task to copy to.";
    QTest::newRow("into a course") << int(SourceCourse) << QList<int>{1, 3} << false << "radioCourse" << QString();
    QTest::newRow("into a test") << int(SourceCourse) << QList<int>{2} << false << "radioTest" << QString();
}

void TstCopyEntriesToTaskForm::copyChecksTheChoice()
{
    QFETCH(int, sourceNum);
    QFETCH(QList<int>, clicked);
    QFETCH(bool, noTests);
    QFETCH(QString, radio);
    QFETCH(QString, warning);

    QVERIFY(openPage(sourceNum));
    // Added before the dialog is made, so that it finds no test to offer.
    if (noTests)
        mWithResults << GroupTest << SourceTest;
    TCopyEntriesToTaskForm *dialog = openDialog();
    QVERIFY(dialog);
    // Holds for the row without tests too: the courses are still offered, so only the chosen kind
    // is empty and the dialog as a whole still has targets.
    QCOMPARE(dialog->hasNoTargets(), false);
    for (int entryNum : clicked)
        QVERIFY(clickEntry(*dialog, entryNum));
    clickRadio(*dialog, qPrintable(radio));
    QVERIFY(child<QRadioButton>(dialog, qPrintable(radio))->isChecked());

    // An expected warning is queued with its text before the click, since it appears during the
    // click. For an accepted choice nothing is queued, and the check after the click wants no
    // problem reported in either case.
    TScriptedAnswers::startQueue();
    if (!warning.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("warning"), 0, std::nullopt, warning});
    QTest::mouseClick(child<QPushButton>(dialog, "btnCopy"), Qt::LeftButton);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // A refused choice must leave the dialog open so that the teacher can correct it. Its result
    // is then still Rejected, the value a QDialog starts with.
    QCOMPARE(dialog->isVisible(), !warning.isEmpty());
    QCOMPARE(dialog->result(), warning.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

// The copies follow the order of the source, not of the clicks. In the first row entry 3 is
// clicked before entry 1, but "Welcome page" becomes 3 and "Library two" 4, after the two entries
// that "beta" already has. The drill and question rows must carry the new number as well: the
// library drill 3|2|1|1 is expected as 4|2|1|1.
void TstCopyEntriesToTaskForm::copiesAppendToTheDestination_data()
{
    QTest::addColumn<int>("sourceNum");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("targetNum");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("drills");
    QTest::addColumn<QStringList>("questions");

    // The library drill comes with its questions, options and figured chord.
    QTest::newRow("after the entries of a course")
        << int(SourceCourse) << QList<int>{LibraryEntry, DisplayEntry} << "radioCourse" << int(OpenCourse)
        << QStringList{"1|3|Old one", "2|3|Old two", "3|3|Welcome page", "4|4|Library two"}
        << QStringList{"4|2|1|1"} << QStringList{"4|1|20", "4|2|40"};
    QTest::newRow("into an imported course that is locked")
        << int(SourceCourse) << QList<int>{LevelEntry} << "radioCourse" << int(LockedCourse)
        << QStringList{"1|3|Locked one", "2|0|Level five"} << QStringList{"2|5|0|0"} << QStringList{};
    QTest::newRow("into a course that may not be deleted")
        << int(SourceCourse) << QList<int>{TestEntry, LessonEntry, LibraryEntry} << "radioCourse" << int(KeptCourse)
        << QStringList{"1|3|Kept one", "2|4|Library two", "3|1|Lesson", "4|2|Test"} << QStringList{"2|2|1|1"}
        << QStringList{"2|1|20", "2|2|40"};
    QTest::newRow("a course into an empty test, lessons and tests left out")
        << int(SourceCourse) << QList<int>{1, 2, 3, 4, 5} << "radioTest" << int(GroupTest)
        << QStringList{"1|3|Welcome page", "2|0|Level five", "3|4|Library two"} << QStringList{"2|5|0|0", "3|2|1|1"}
        << QStringList{"3|1|20", "3|2|40"};
    QTest::newRow("a test into a course") << int(SourceTest) << QList<int>{2, 1} << "radioCourse" << int(OpenCourse)
                                          << QStringList{"1|3|Old one", "2|3|Old two", "3|0|Test level", "4|3|Test text"}
                                          << QStringList{"3|3|0|0"} << QStringList{};
}

void TstCopyEntriesToTaskForm::copiesAppendToTheDestination()
{
    QFETCH(int, sourceNum);
    QFETCH(QList<int>, clicked);
    QFETCH(QString, radio);
    QFETCH(int, targetNum);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, drills);
    QFETCH(QStringList, questions);

    QVERIFY(openPage(sourceNum));
    // Taken before the dialog is opened and compared at the end, so a copy that moved or
    // renumbered the source's own rows would be noticed.
    const QStringList sourceBefore = TPackagedTestDatabase::rows(mDatabase, entryRowsQuery(sourceNum))
        + TPackagedTestDatabase::rows(mDatabase, drillRowsQuery(sourceNum))
        + TPackagedTestDatabase::rows(mDatabase, questionRowsQuery(sourceNum));
    TCopyEntriesToTaskForm *dialog = openDialog();
    QVERIFY(dialog);
    // The kind of destination is chosen before the entries are clicked, so for a test the clicks
    // on entries 4 and 5 meet disabled rows and select nothing.
    clickRadio(*dialog, qPrintable(radio));
    for (int entryNum : clicked)
        QVERIFY(clickEntry(*dialog, entryNum));
    auto *box = child<TComboBox>(dialog, radio == QLatin1String("radioCourse") ? "course" : "test");
    // Selects by task number rather than by position, so the case does not depend on how the names
    // are sorted.
    box->setCurrentIndex(box->indexOfValue(targetNum));
    QCOMPARE(dialog->targetTaskNum(), targetNum);
    QTest::mouseClick(child<QPushButton>(dialog, "btnCopy"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // Created just before the copy, so it counts only signals sent by the copy itself.
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    TScriptedAnswers::startQueue();
    QVERIFY(mPage->copyEntriesToTask(dialog->targetTaskNum(), dialog->selectedEntryNums()));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));

    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entryRowsQuery(targetNum)), entries);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, drillRowsQuery(targetNum)), drills);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, questionRowsQuery(targetNum)), questions);
    // The session's course list must be brought up to date together with the table: two old
    // entries and two copies give 4 for the first row.
    QCOMPARE(mSession->courses()->findCourse(targetNum)->initialEntryCount, int(entries.size()));
    // One signal for the whole copy, however many entries were chosen, and it names the
    // destination, not the source.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), targetNum);
    // The source keeps its entries, in the table and on the page.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entryRowsQuery(sourceNum))
                 + TPackagedTestDatabase::rows(mDatabase, drillRowsQuery(sourceNum))
                 + TPackagedTestDatabase::rows(mDatabase, questionRowsQuery(sourceNum)),
             sourceBefore);
    // The page's own entry objects must not be changed on the way: still the source's number and
    // not marked as modified, or the page would show or save them as something else.
    for (const TCourseEntryPtr &entry : mPage->entries()) {
        QCOMPARE(entry->COURSE_NUM, sourceNum);
        QVERIFY(!entry->modified());
    }
}

// The first row uses a number that no fixture row has. In the second, the trigger refuses only
// questions of the destination, so reading the source and writing the entries before it still
// work, and the failure comes in the middle of the copy.
void TstCopyEntriesToTaskForm::failedCopyWritesNothing_data()
{
    QTest::addColumn<QStringList>("further");
    QTest::addColumn<int>("targetNum");
    QTest::addColumn<QString>("message");

    QTest::newRow("destination not in the list") << QStringList{} << 1000499 << "Unable to find task to copy to.";
    // The display text goes in first; the library drill's questions are refused after it.
    QTest::newRow("a write refused")
        << QStringList{QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
                       QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR G_COURSE_ENTRY_QUESTION BEFORE INSERT AS BEGIN "
                                      "IF (NEW.COURSE_NUM = %1) THEN EXCEPTION E_TEST_REFUSED; END")
                           .arg(OpenCourse)}
        << int(OpenCourse) << "Unable to write task entries.";
}

// Calls the page directly, since the dialog could not offer a destination that is not in the list.
// The entries of "beta" are compared in both cases, also when another number is the target.
void TstCopyEntriesToTaskForm::failedCopyWritesNothing()
{
    QFETCH(QStringList, further);
    QFETCH(int, targetNum);
    QFETCH(QString, message);

    QVERIFY(openPage(SourceCourse, further));
    const QStringList before = TPackagedTestDatabase::rows(mDatabase, entryRowsQuery(OpenCourse))
        + TPackagedTestDatabase::rows(mDatabase, drillRowsQuery(OpenCourse));
    const int count = mSession->courses()->findCourse(OpenCourse)->initialEntryCount;
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, std::nullopt, message});
    // By the time the library drill's questions are refused, the display text has already been
    // inserted, so the unchanged rows below show that the transaction took it back.
    QVERIFY(!mPage->copyEntriesToTask(targetNum, {LibraryEntry, DisplayEntry}));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entryRowsQuery(OpenCourse))
                 + TPackagedTestDatabase::rows(mDatabase, drillRowsQuery(OpenCourse)),
             before);
    // The count in memory must not run ahead of the table: after a failure it stays at its old
    // value, and no signal tells others to reload.
    QCOMPARE(mSession->courses()->findCourse(OpenCourse)->initialEntryCount, count);
    QCOMPARE(changed.size(), 0);
    for (const TCourseEntryPtr &entry : mPage->entries()) {
        QCOMPARE(entry->COURSE_NUM, SourceCourse);
        QVERIFY(!entry->modified());
    }
}

QTEST_MAIN(TstCopyEntriesToTaskForm)
#include "tst_copy_entries_to_task_form.moc"
