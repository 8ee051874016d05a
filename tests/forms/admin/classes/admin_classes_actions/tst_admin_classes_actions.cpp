// The classes page's actions over the fixture classes: what new, copy and delete write,
// where the users of a deleted class go, which result rows the clears delete (exactly those
// of the selected classes' users, of the kind asked for), the questions on the way, and
// that a level below an action's writes nothing even when its slot is called.

#include "../support/classes_page_support.h"

#include "content/topics/class_list.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace S = ClassesPageSupport;
using Page = TAdminClassesPage;
using S::child;

namespace {

// Looks the source up in the translation context TAdminClassesPage. Qt finds an entry by the exact
// source text, so double spaces and the blanks around " < NEW CLASS > " have to match the page's
// own text; without an entry the source itself comes back.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TAdminClassesPage", source);
}

// An empty text or title leaves that optional at std::nullopt rather than asking for an empty
// string. The data row for the Default Class alone uses this: its title is QString(), so no title
// is set in the expected warning.
TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text = {}, const QString &title = {})
{
    TScriptedAnswers::TExpected expected{QString::fromLatin1(kind), answer, std::nullopt, std::nullopt};
    if (!text.isEmpty())
        expected.text = text;
    if (!title.isEmpty())
        expected.title = title;
    return expected;
}

// Counts the classes of the packaged database too, not just the three fixture classes, so the
// tests compare with a count taken before the action instead of with a fixed number.
QString classCountSql()
{
    return QStringLiteral("SELECT COUNT(*) FROM G_CLASS");
}

// The result rows of one user: practice, course attempts, test attempts, course-task and
// test-task LTI results, as "p,c,t,lc,lt".
QString resultRows(const QSqlDatabase &database, int userNum)
{
    // Fills the one %1 of a statement with the user and turns the count into text for the joined
    // result.
    const auto n = [&](const QString &sql) { return QString::number(S::count(database, sql.arg(userNum))); };
    // The fixture gives "1,1,1,1,1" for each of its users. Course and test attempts share
    // G_COURSE_USER and are told apart by which of the two number columns is set; LTI results are
    // told apart by the link id. The order of the five figures is the one the expected strings in
    // clearResults_data are written in.
    return QStringList{n(QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1")),
                       n(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM = %1 AND COURSE_NUM IS NOT NULL")),
                       n(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM = %1 AND TEST_NUM IS NOT NULL")),
                       n(QStringLiteral("SELECT COUNT(*) FROM G_LTI_RESULT WHERE USER_NUM = %1 AND "
                                        "LTI_RESOURCE_LINK_ID = 'course-task'")),
                       n(QStringLiteral("SELECT COUNT(*) FROM G_LTI_RESULT WHERE USER_NUM = %1 AND "
                                        "LTI_RESOURCE_LINK_ID = 'test-task'"))}
        .join(QLatin1Char(','));
}

// A user's own class and further classes, as "own|a,b".
QString userClasses(const QSqlDatabase &database, int userNum)
{
    const QString own = TPackagedTestDatabase::value(
                            database, QStringLiteral("SELECT CLASS_NUM FROM G_USER WHERE USER_NUM = %1").arg(userNum))
                            .toString();
    // The sort makes the text independent of the order the rows are stored in. The own class has a
    // row in G_USER_CLASS as well, so it appears on both sides of the bar: the student of class B
    // who is also in class A starts as "1000002|1000001,1000002".
    const QStringList further = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1 ORDER BY CLASS_NUM").arg(userNum));
    return own + QLatin1Char('|') + further.join(QLatin1Char(','));
}

} // namespace

// Each test opens a page through openPage, selects rows with S::selectClasses, queues the answers
// to the questions it expects, and then runs the button, action or slot. What was written is read
// back from the tables by SQL, so a change that reached just the widgets or the session does not
// pass.
class TstAdminClassesActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newClass();
    void newClassRefusedBelowTeacher();
    void copyClass_data();
    void copyClass();
    void deleteRefusedForAProtectedClass_data();
    void deleteRefusedForAProtectedClass();
    void deleteReassignsUsers_data();
    void deleteReassignsUsers();
    void deleteRefusedBelowTeacher();
    void clearResults_data();
    void clearResults();
    void clearRefusedBelowAdministrator();

private:
    // Teacher is enough to create, copy and delete classes. The clears need
    // TUserAccessLevel::Admin, which clearResults passes itself.
    std::unique_ptr<Page> openPage(TUserAccessLevel access = TUserAccessLevel::Teacher);
    int count(const QString &sql) const { return S::count(mDatabase, sql); }

    TPackagedTestDatabase mDatabases{QStringLiteral("classes-actions")};
    QSqlDatabase mDatabase;
    // The page is given this session as a raw pointer, so it has to outlive the page. The tests
    // hold the page in a local unique_ptr, which is gone before cleanup resets the session. A
    // second openPage in one test would replace the session under the first page.
    std::unique_ptr<TAppSession> mSession;
};

// Qt Test runs this before each test function and again before each data row, so a class deleted
// by one row is there again for the next. When the QVERIFY fails, Qt Test skips the test function
// itself.
void TstAdminClassesActions::init()
{
    S::useSettings();
    mDatabase = mDatabases.open(S::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

// Runs after each test function and data row. The queue's report is compared here, so a message
// problem fails a test even when all checks in its own body passed.
void TstAdminClassesActions::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

// Signs in first because the constructor takes the session. Whatever the level, the user is
// S::SignedIn with class A as own class, so tests that need another class select it themselves.
std::unique_ptr<Page> TstAdminClassesActions::openPage(TUserAccessLevel access)
{
    mSession = S::signIn(mDatabase, access);
    auto page = std::make_unique<Page>(26, mSession.get(), nullptr);
    page->resize(1200, 800);
    return page;
}

// Goes through the real button. QToolButton::click does nothing while the button is disabled,
// which is why its state is verified first.
void TstAdminClassesActions::newClass()
{
    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, {S::ClassB}));
    auto *button = child<QToolButton>(*page, "btnNewClass");
    QVERIFY(button->isEnabled());
    const int before = count(classCountSql());
    button->click();

    QCOMPARE(count(classCountSql()), before + 1);
    // The click also moves the details to the new class, so the page itself tells its number.
    const int newNum = page->shownClass();
    // Class B is 1000002 and would pass the lower bound alone; the next check rules out that the
    // page merely stayed where it was.
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != S::ClassB);
    // The brackets make the blanks at both ends of the name part of the compared text, and the
    // columns are joined by a bar. QStringList::value(0) gives an empty string when there is no
    // row, so a missing class fails the comparison instead of reading past the end.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT '[' || CLASS_NAME || ']', SYLLABUS_NUM FROM "
                                                                   "G_CLASS WHERE CLASS_NUM = %1")
                                                        .arg(newNum))
                 .value(0),
             QStringLiteral("[%1]|47").arg(pageText(" < NEW CLASS > ")));
    // Every syllabus the page offers, the complete one among them.
    const int offered = child<TTableWidget>(*page, "classSyllabus")->rowCount();
    // Without this, an empty syllabus table and no stored rows would agree as 0 and 0.
    QVERIFY(offered >= 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = %1").arg(newNum)), offered);
    auto *name = child<QLineEdit>(*page, "class_name");
    // The whole name is selected, so the first key typed replaces the placeholder name.
    QCOMPARE(name->selectedText(), name->text());
}

// Checks the two barriers separately: the button is disabled for an assistant, and the slot itself
// neither adds a class nor moves the details away from class B.
void TstAdminClassesActions::newClassRefusedBelowTeacher()
{
    const auto page = openPage(TUserAccessLevel::Assistant);
    QVERIFY(S::selectClasses(*page, {S::ClassB}));
    QVERIFY(!child<QToolButton>(*page, "btnNewClass")->isEnabled());
    const int before = count(classCountSql());
    // Called directly, as a disabled button is never clicked.
    page->on_btnNewClass_clicked();
    QCOMPARE(count(classCountSql()), before);
    QCOMPARE(page->shownClass(), S::ClassB);
}

// Being asked and copying are separate columns because a refusal can come at two points: a teacher
// who answers No was asked, while an assistant gets no question at all. The assistant's answerYes
// is therefore never used.
void TstAdminClassesActions::copyClass_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("copied");

    QTest::newRow("teacher copies") << int(TUserAccessLevel::Teacher) << true << true << true;
    QTest::newRow("teacher says no") << int(TUserAccessLevel::Teacher) << true << false << false;
    QTest::newRow("assistant is refused") << int(TUserAccessLevel::Assistant) << false << false << false;
}

void TstAdminClassesActions::copyClass()
{
    QFETCH(int, access);
    QFETCH(bool, asked);
    QFETCH(bool, answerYes);
    QFETCH(bool, copied);

    const auto page = openPage(TUserAccessLevel(access));
    QVERIFY(S::selectClasses(*page, {S::ClassB}));
    const int before = count(classCountSql());
    // The answer has to be in the queue before the slot runs, since the question comes up inside
    // that call.
    if (asked) {
        TScriptedAnswers::enqueue(ask("question", answerYes ? QMessageBox::Yes : QMessageBox::No,
                                      pageText("Are you sure you wish to make a copy of this class?  Copying may take "
                                               "some time, depending on your system performance and how complex the "
                                               "class settings are.")));
    }
    // The slot is called rather than the button clicked, so the assistant row reaches the slot's
    // own level check whatever state the button is in.
    page->on_btnCopyClass_clicked();

    QCOMPARE(count(classCountSql()), before + (copied ? 1 : 0));
    if (!copied) {
        QCOMPARE(page->shownClass(), S::ClassB);
        return;
    }
    const int newNum = page->shownClass();
    QVERIFY(newNum >= 1000000 && newNum != S::ClassB);
    // The copy has to be in the session's class list as well as in the table.
    QVERIFY(mSession->classes()->findByNum(newNum));
}

// The %1 stays open here and is filled with the Default Class's name by the test. The second row
// puts the Default Class between A and B, so a deletion that worked through the list and stopped
// at the protected class would already have removed A.
void TstAdminClassesActions::deleteRefusedForAProtectedClass_data()
{
    QTest::addColumn<QList<int>>("classes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    QTest::newRow("the Default Class alone") << QList<int>{TClass::DefaultClassNum} << QString()
                                             << "You may not delete the class '%1'.";
    QTest::newRow("the Default Class among others")
        << QList<int>{S::ClassA, TClass::DefaultClassNum, S::ClassB} << "Delete multiple classes"
        << "You have selected multiple classes to delete, but you may not delete class '%1'.\nYou can deselect that "
           "class, and try again.";
}

void TstAdminClassesActions::deleteRefusedForAProtectedClass()
{
    QFETCH(QList<int>, classes);
    QFETCH(QString, title);
    QFETCH(QString, message);

    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, classes));
    const QString name = mSession->classes()->findByNum(TClass::DefaultClassNum)->name.text();
    TScriptedAnswers::enqueue(ask("warning", QMessageBox::Ok, message.arg(name), title));
    const int before = count(classCountSql());
    page->on_btnDeleteClass_clicked();
    QCOMPARE(count(classCountSql()), before);
    // The row count would not notice a class that is just marked as deleted in memory, so the
    // session's records are checked too, for the ordinary classes of the selection as well.
    for (const int classNum : classes)
        QVERIFY(!mSession->classes()->findByNum(classNum)->deletedFlag());
}

// Each expected text is "own|further" as userClasses builds it. Deleting A turns "1000001|1000001"
// into "1|1", the Default Class, while the student of B and A goes from "1000002|1000001,1000002"
// to "1000002|1000002". The column showAfter names the next fixture class after the deleted ones:
// B after A, C after B.
void TstAdminClassesActions::deleteReassignsUsers_data()
{
    QTest::addColumn<QList<int>>("classes");
    QTest::addColumn<int>("showAfter");
    QTest::addColumn<QStringList>("expected");

    // Users in order: only A, B and A, only C, teacher of B and A.
    QTest::newRow("class A: its only class goes to the Default Class")
        << QList<int>{S::ClassA} << S::ClassB
        << QStringList{QStringLiteral("1|1"), QStringLiteral("1000002|1000002"), QStringLiteral("1000003|1000003"),
                       QStringLiteral("1000002|1000002")};
    // The student and the teacher of B and A have B as own class. With B gone, A is the one they
    // have left, so it becomes the own class and they do not fall back to the Default Class.
    QTest::newRow("class B: the own class moves to the remaining one")
        << QList<int>{S::ClassB} << S::ClassC
        << QStringList{QStringLiteral("1000001|1000001"), QStringLiteral("1000001|1000001"),
                       QStringLiteral("1000003|1000003"), QStringLiteral("1000001|1000001")};
    // Nobody of A or B has a class left here, so the student of B and A ends in the Default Class
    // too, unlike in the two rows above.
    QTest::newRow("classes A and B") << QList<int>{S::ClassA, S::ClassB} << S::ClassC
                                     << QStringList{QStringLiteral("1|1"), QStringLiteral("1|1"),
                                                    QStringLiteral("1000003|1000003"), QStringLiteral("1|1")};
}

void TstAdminClassesActions::deleteReassignsUsers()
{
    QFETCH(QList<int>, classes);
    QFETCH(int, showAfter);
    QFETCH(QStringList, expected);

    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, classes));
    // One class is asked about by name; several are asked about by their number and with a title
    // of their own.
    if (classes.size() == 1) {
        // The name is read from the list now because the row is gone after the deletion. The
        // question consists of two separately translated sentences with a line break between them.
        TScriptedAnswers::enqueue(
            ask("question", QMessageBox::Yes,
                pageText("Are you sure you wish to delete the '%1' class?").arg(S::classList(*page)->textOfValue(classes.first()))
                    + QLatin1Char('\n')
                    + pageText("All users for this class will be reassigned to another class if they have several, or "
                               "the Default Class.")));
    } else {
        TScriptedAnswers::enqueue(
            ask("question", QMessageBox::Yes,
                pageText("Are you sure you wish to delete %1 classes?").arg(classes.size()) + QLatin1Char('\n')
                    + pageText("All users for these classes will be reassigned to another class if they have several, "
                               "or the Default Class."),
                pageText("Delete multiple classes")));
    }
    const int before = count(classCountSql());
    page->on_btnDeleteClass_clicked();

    QCOMPARE(count(classCountSql()), before - classes.size());
    QStringList stored;
    for (const int userNum : S::Users)
        stored.append(userClasses(mDatabase, userNum));
    // Comparing all users at once also shows that the student of class C, who has nothing to do
    // with A or B, keeps "1000003|1000003".
    QCOMPARE(stored, expected);
    for (const int classNum : classes)
        QCOMPARE(S::classList(*page)->rowOfValue(classNum), -1);
    QCOMPARE(page->shownClass(), showAfter);
}

// Class C has one fixture user, so besides the class count that user's unchanged "1000003|1000003"
// shows that no reassignment was begun.
void TstAdminClassesActions::deleteRefusedBelowTeacher()
{
    const auto page = openPage(TUserAccessLevel::Assistant);
    QVERIFY(S::selectClasses(*page, {S::ClassC}));
    QVERIFY(!child<QToolButton>(*page, "btnDeleteClass")->isEnabled());
    const int before = count(classCountSql());
    page->on_btnDeleteClass_clicked();
    QCOMPARE(count(classCountSql()), before);
    QCOMPARE(userClasses(mDatabase, S::OnlyC), QStringLiteral("1000003|1000003"));
}

// The action column holds the object name the test looks the QAction up by. A user counts for a
// class through G_USER_CLASS too: clearing practice for class A also takes the row of the student
// and the teacher whose own class is B.
void TstAdminClassesActions::clearResults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("classes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("expected");

    const QString all = QStringLiteral("1,1,1,1,1");
    // Users in order: only A, B and A, only C, teacher of B and A.
    QTest::newRow("practice of class A")
        << "actionResClearPractice" << QList<int>{S::ClassA} << "Clear PRACTICE results for single class"
        << "Are you sure you wish to clear all the PRACTICE results for class 'Class A'?"
        << QStringList{QStringLiteral("0,1,1,1,1"), QStringLiteral("0,1,1,1,1"), all, QStringLiteral("0,1,1,1,1")};
    // Course results are the second and fourth figures, the attempt and the LTI result of the
    // course task, so they fall together and give "1,0,1,0,1".
    QTest::newRow("courses of class C")
        << "actionResClearCourses" << QList<int>{S::ClassC} << "Clear COURSE results for single class"
        << "Are you sure you wish to clear all the COURSE results for class 'Class C'?"
        << QStringList{all, all, QStringLiteral("1,0,1,0,1"), all};
    // Test results are the third and fifth figures. The student in class A only keeps both, being
    // in neither selected class.
    QTest::newRow("tests of classes B and C")
        << "actionResClearTests" << QList<int>{S::ClassB, S::ClassC} << "Clear TEST results for selected classes"
        << "Are you sure you wish to clear all of the TEST results for 2 classes?"
        << QStringList{all, QStringLiteral("1,1,0,1,0"), QStringLiteral("1,1,0,1,0"), QStringLiteral("1,1,0,1,0")};
    QTest::newRow("courses of classes A and B")
        << "actionResClearCourses" << QList<int>{S::ClassA, S::ClassB} << "Clear COURSE results for selected classes"
        << "Are you sure you wish to clear all of the COURSE results for 2 classes?"
        << QStringList{QStringLiteral("1,0,1,0,1"), QStringLiteral("1,0,1,0,1"), all, QStringLiteral("1,0,1,0,1")};
}

// Runs the same action twice on one page, first answered No and then Yes, so the second half
// starts from rows the first half has shown to be untouched.
void TstAdminClassesActions::clearResults()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, classes);
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(QStringList, expected);

    const auto page = openPage(TUserAccessLevel::Admin);
    QVERIFY(S::selectClasses(*page, classes));
    QVERIFY(page->resultsMenuWidget()->isEnabled());
    // Set up before the first trigger so that it covers both answers: No must leave it at 0, and
    // Yes must raise it to exactly 1 even when two classes are cleared.
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    // A No clears nothing.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::No, pageText(question.toUtf8()), pageText(title.toUtf8())));
    child<QAction>(*page, action.toLatin1().constData())->trigger();
    for (const int userNum : S::Users)
        QCOMPARE(resultRows(mDatabase, userNum), QStringLiteral("1,1,1,1,1"));
    QCOMPARE(cleared.count(), 0);

    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, pageText(question.toUtf8()), pageText(title.toUtf8())));
    child<QAction>(*page, action.toLatin1().constData())->trigger();
    QStringList stored;
    for (const int userNum : S::Users)
        stored.append(resultRows(mDatabase, userNum));
    QCOMPARE(stored, expected);
    QCOMPARE(cleared.count(), 1);
}

// A teacher may delete classes but not clear results. The three slots are called directly with no
// answer queued, and the full "1,1,1,1,1" of each user afterwards shows that none of the three
// kinds was touched.
void TstAdminClassesActions::clearRefusedBelowAdministrator()
{
    const auto page = openPage(TUserAccessLevel::Teacher);
    QVERIFY(S::selectClasses(*page, {S::ClassA}));
    QVERIFY(!page->resultsMenuWidget()->isEnabled());
    page->on_actionResClearPractice_triggered();
    page->on_actionResClearCourses_triggered();
    page->on_actionResClearTests_triggered();
    for (const int userNum : S::Users)
        QCOMPARE(resultRows(mDatabase, userNum), QStringLiteral("1,1,1,1,1"));
}

// Supplies a main with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAdminClassesActions)
#include "tst_admin_classes_actions.moc"
