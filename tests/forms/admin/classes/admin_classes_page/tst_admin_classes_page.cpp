// The classes page over the fixture classes: the sorted list with the staff of the shown
// class, a rename stored when the selection moves, the refusals that keep the class, the
// bulk state of several classes with an option set on all of them, and the syllabus
// shortcuts.

#include "../support/classes_page_support.h"

#include "content/topics/class_list.h"
#include "forms/admin/users/admin_users_page.h"
#include "screenshot_suffix.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace S = ClassesPageSupport;
using Page = TAdminClassesPage;
using S::child;

namespace {

// Serves the page's own texts only. The refusals on leaving a class are translated in the context
// TClass, so that test calls translate itself.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TAdminClassesPage", source);
}

// Reads the table rather than the session's record or the list, so a test can tell a name that is
// merely typed from one that has been written.
QString storedName(const QSqlDatabase &database, int classNum)
{
    return TPackagedTestDatabase::value(database,
                                        QStringLiteral("SELECT CLASS_NAME FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum))
        .toString();
}

// Takes column 0 from top to bottom, so the result has the order the user sees. Each row needs an
// item in that column, as it is used without a check.
QStringList listTexts(const TTableWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append(list.item(row, 0)->text());
    return texts;
}

} // namespace

// The tests drive the page through its own widgets, found by object name, and compare three places
// that may differ for a while: the edit fields, the class list and the tables. Moving the
// selection with S::selectClasses is what makes the page store or refuse the edits of the class
// being left.
class TstAdminClassesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listAndStaff();
    void renameStoredOnLeaving();
    void refusedLeavingKeepsTheClass_data();
    void refusedLeavingKeepsTheClass();
    void defaultClassCannotBeRenamed();
    void severalClassesShareAnOption();
    void syllabusShortcuts_data();
    void syllabusShortcuts();
    void usersPageFollowsTheClass();
    void screenshotOfClassWithUsers();

private:
    // Uses the teacher level unless told otherwise, which leaves the name and the class buttons
    // usable.
    std::unique_ptr<Page> openPage(TUserAccessLevel access = TUserAccessLevel::Teacher);

    TPackagedTestDatabase mDatabases{QStringLiteral("classes-page")};
    QSqlDatabase mDatabase;
    // Must stay alive as long as the page that was given its pointer; the page is local to the
    // test, and cleanup resets the session after it.
    std::unique_ptr<TAppSession> mSession;
};

// Runs for each data row as well, so a rename, a hidden flag or added syllabus rows in one test
// never reach the next.
void TstAdminClassesPage::init()
{
    S::useSettings();
    mDatabase = mDatabases.open(S::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

// Compares the message queue's report after each test, which is why the tests themselves only
// queue their expected messages.
void TstAdminClassesPage::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

std::unique_ptr<Page> TstAdminClassesPage::openPage(TUserAccessLevel access)
{
    mSession = S::signIn(mDatabase, access);
    auto page = std::make_unique<Page>(26, mSession.get(), nullptr);
    page->resize(1200, 800);
    return page;
}

void TstAdminClassesPage::listAndStaff()
{
    const auto page = openPage();
    const QStringList texts = listTexts(*S::classList(*page));
    // An empty list would count as sorted, so a known fixture class has to be in it first.
    QVERIFY(texts.contains(QStringLiteral("Class A")));
    QStringList sorted = texts;
    // Plain QString comparison goes by code units and can order accented or mixed-case names
    // differently from a locale-aware list, so the expected order is built with
    // localeAwareCompare.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QCOMPARE(texts, sorted);
    // The signed-in user's class is shown first.
    QCOMPARE(page->shownClass(), S::ClassA);

    auto *staff = child<QTextEdit>(*page, "staffList");
    // Tessa's own class is B and class A is a further one, so the staff list has to include
    // further classes. Anna is in class A as well but is a student and must not appear.
    QVERIFY(staff->toPlainText().contains(QStringLiteral("Tessa")));
    QVERIFY(!staff->toPlainText().contains(QStringLiteral("Anna")));
    QVERIFY(S::selectClasses(*page, {S::ClassC}));
    QCOMPARE(page->shownClass(), S::ClassC);
    // Class C has a student but no teacher, so the hint takes the place of names.
    QCOMPARE(staff->toPlainText(), pageText("None - add by enabling this class for relevant staff"));
}

// Follows one name through its two stages. While it is typed, only the list row changes; when the
// selection moves to class C, the trimmed name is stored, "Choir  " becoming "Choir".
void TstAdminClassesPage::renameStoredOnLeaving()
{
    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, {S::ClassB}));
    auto *name = child<QLineEdit>(*page, "class_name");
    QVERIFY(name->isEnabled());
    name->clear();
    // Typed as key events, as a user does it; QLineEdit::setText would not emit textEdited. The
    // two trailing blanks are there to show the trimming.
    QTest::keyClicks(name, QStringLiteral("Choir  "));
    // The row follows every key stroke; the record waits for the scrape.
    const int row = S::classList(*page)->rowOfValue(S::ClassB);
    QCOMPARE(S::classList(*page)->item(row, 0)->text(), QStringLiteral("Choir  "));
    QCOMPARE(storedName(mDatabase, S::ClassB), QStringLiteral("Class B"));

    QVERIFY(S::selectClasses(*page, {S::ClassC}));
    QCOMPARE(storedName(mDatabase, S::ClassB), QStringLiteral("Choir"));
    QCOMPARE(page->shownClass(), S::ClassC);
}

void TstAdminClassesPage::refusedLeavingKeepsTheClass_data()
{
    QTest::addColumn<bool>("clearName");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty name") << true << "Each class must have a name!";
    QTest::newRow("no syllabus") << false << "Each class must use at least one syllabus.";
}

// Makes class B invalid in one of two ways and tries to go to class C. The page has to warn,
// return to class B with the faulty input still in the fields, and leave the tables as they were.
void TstAdminClassesPage::refusedLeavingKeepsTheClass()
{
    QFETCH(bool, clearName);
    QFETCH(QString, message);

    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, {S::ClassB}));
    auto *name = child<QLineEdit>(*page, "class_name");
    if (clearName) {
        name->clear();
        // Blanks alone do not count as a name, so this also covers a check that would look for an
        // empty field only.
        QTest::keyClicks(name, QStringLiteral("  "));
    } else {
        auto *syllabi = child<TTableWidget>(*page, "classSyllabus");
        for (int row = 0; row < syllabi->rowCount(); ++row)
            syllabi->setCellChecked(row, 0, false);
    }
    // Kept for the comparison after the refusal: two blanks in the first data row, "Class B" in
    // the second, where just the syllabi were changed.
    const QString typed = name->text();
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok,
                               std::nullopt, QCoreApplication::translate("TClass", message.toUtf8())});
    // True means only that class C has a row to go to. It says nothing about the refusal, which
    // the checks below look for.
    QVERIFY(S::selectClasses(*page, {S::ClassC}));

    // The QTRY macros run the event loop and retry until the condition holds or time runs out, so
    // the selection may jump back after selectClasses has returned. The details are compared once
    // the page no longer reports that it is showing a class.
    QTRY_COMPARE(S::classList(*page)->currentRow(), S::classList(*page)->rowOfValue(S::ClassB));
    QTRY_VERIFY(!page->isShowingClass());
    QCOMPARE(page->shownClass(), S::ClassB);
    QCOMPARE(name->text(), typed);
    QCOMPARE(storedName(mDatabase, S::ClassB), QStringLiteral("Class B"));
    // The one syllabus row from the fixture is still stored, although in the second data row none
    // is checked on the page.
    QCOMPARE(S::count(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = %1").arg(S::ClassB)),
             1);
}

// Goes on to class A afterwards, because the name field must become usable again and not stay
// locked once the Default Class has been shown.
void TstAdminClassesPage::defaultClassCannotBeRenamed()
{
    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, {TClass::DefaultClassNum}));
    QCOMPARE(page->shownClass(), TClass::DefaultClassNum);
    QVERIFY(!child<QLineEdit>(*page, "class_name")->isEnabled());
    QVERIFY(S::selectClasses(*page, {S::ClassA}));
    QVERIFY(child<QLineEdit>(*page, "class_name")->isEnabled());
}

void TstAdminClassesPage::severalClassesShareAnOption()
{
    // Written before the page and its session are opened, so it is loaded with the classes. With A
    // hidden and B not, the common check box has no single value to show.
    QVERIFY(TPackagedTestDatabase::run(mDatabase,
                                       QStringLiteral("UPDATE G_CLASS SET HIDDEN = 1 WHERE CLASS_NUM = %1").arg(S::ClassA)));
    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, {S::ClassA, S::ClassB}));
    QCOMPARE(page->selectedClasses().size(), 2);

    // What belongs to one class is switched off for two, while deleting stays available and its
    // tool tip changes to the plural.
    QVERIFY(!child<QLineEdit>(*page, "class_name")->isEnabled());
    QVERIFY(!child<QToolButton>(*page, "btnNewClass")->isEnabled());
    QVERIFY(!child<QToolButton>(*page, "btnCopyClass")->isEnabled());
    QVERIFY(!child<QToolButton>(*page, "btnSettingsClassMenu")->isEnabled());
    QVERIFY(child<QToolButton>(*page, "btnDeleteClass")->isEnabled());
    QCOMPARE(child<QToolButton>(*page, "btnDeleteClass")->toolTip(), pageText("Delete Classes"));
    QCOMPARE(page->resultsMenuWidget()->title(), pageText("Clear results for these classes"));

    auto *hidden = child<QCheckBox>(*page, "studentHidden");
    QCOMPARE(hidden->checkState(), Qt::PartiallyChecked);
    hidden->click();
    QVERIFY(hidden->checkState() != Qt::PartiallyChecked);
    // The test does not fix which way a click leaves the mixed state; it takes the state that
    // results and expects both classes to have it, 1 when checked and 0 otherwise.
    const int expected = hidden->checkState() == Qt::Checked ? 1 : 0;
    for (const int classNum : {S::ClassA, S::ClassB}) {
        // HIDDEN is masked with 1, so only its lowest bit is compared and other bits in the column
        // do not matter.
        QCOMPARE(S::count(mDatabase, QStringLiteral("SELECT BIN_AND(HIDDEN, 1) FROM G_CLASS WHERE CLASS_NUM = %1")
                                         .arg(classNum)),
                 expected);
    }
    // Class C was not selected, so its bit must still be 0 whichever way the box went.
    QCOMPARE(S::count(mDatabase,
                      QStringLiteral("SELECT BIN_AND(HIDDEN, 1) FROM G_CLASS WHERE CLASS_NUM = %1").arg(S::ClassC)),
             0);
}

void TstAdminClassesPage::syllabusShortcuts_data()
{
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete syllabus only") << true;
    QTest::newRow("every syllabus") << false;
}

// Triggers one of two actions on all three classes at once. The complete syllabus action must cut
// each class down to syllabus 47, the other must give each class both syllabi on offer.
void TstAdminClassesPage::syllabusShortcuts()
{
    QFETCH(bool, complete);
    const QList<int> classes{S::ClassA, S::ClassB, S::ClassC};
    if (complete) {
        // Start from more than the complete syllabus, each with a default of its own.
        for (const int classNum : classes) {
            // The fixture gives each class syllabus 47 alone, which is already the result the
            // action should reach, so without more rows the action could do nothing and pass.
            // Syllabus 47 is left out of the SELECT because each class has that row already.
            QVERIFY(TPackagedTestDatabase::run(
                mDatabase, QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) SELECT %1, S.SYLLABUS_NUM "
                                          "FROM G_SYLLABUS S WHERE S.SYLLABUS_NUM <> 47")
                               .arg(classNum)));
        }
    }
    const auto page = openPage();
    QVERIFY(S::selectClasses(*page, classes));
    child<QAction>(*page, complete ? "actionClassSyllabusDefault" : "actionClassSyllabusAll")->trigger();

    for (const int classNum : classes) {
        const int stored = S::count(
            mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = %1").arg(classNum));
        if (complete) {
            QCOMPARE(stored, 1);
            // The count before this showed a single row, so reading one value is enough to tell
            // which syllabus remained.
            QCOMPARE(S::count(mDatabase, QStringLiteral("SELECT SYLLABUS_NUM FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = %1")
                                             .arg(classNum)),
                     47);
        } else {
            // The complete syllabus and the school's own.
            QCOMPARE(stored, 2);
            QCOMPARE(S::count(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = %1 AND "
                                                        "SYLLABUS_NUM = %2")
                                             .arg(classNum)
                                             .arg(S::SchoolSyllabus)),
                     1);
        }
        // The class's own default syllabus stays 47 in both cases, however many syllabi it may
        // use.
        QCOMPARE(S::count(mDatabase, QStringLiteral("SELECT SYLLABUS_NUM FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum)),
                 47);
    }
    // The details show the current row's class.
    QCOMPARE(page->shownClass(), S::ClassC);
}

void TstAdminClassesPage::usersPageFollowsTheClass()
{
    const auto page = openPage();
    TAdminUsersPage *users = page->usersPageWidget();
    QVERIFY(users);
    // Class A is shown when the page opens, so choosing C makes sure the filter really moves.
    QVERIFY(S::selectClasses(*page, {S::ClassC}));
    QCOMPARE(child<TComboBox>(*users, "userClassFilter")->currentValue(0), S::ClassC);
    QVERIFY(users->isEnabled());
    QVERIFY(S::selectClasses(*page, {S::ClassA, S::ClassC}));
    // The filter holds a single class, so with two classes selected the users page is disabled as
    // a whole.
    QVERIFY(!users->isEnabled());
}

// People as a teacher sees it with class A chosen and two of its students selected: saved
// beside the program on an X server. The selected rows are drawn inside the list in the
// selection's colour and the unselected one is not; the details show both students at once.
void TstAdminClassesPage::screenshotOfClassWithUsers()
{
    const auto page = openPage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(S::selectClasses(*page, {S::ClassA}));
    TAdminUsersPage *users = page->usersPageWidget();
    QVERIFY(users);
    QCOMPARE(users->currentClassFilter(), S::ClassA);
    auto *list = child<TTableWidget>(*users, "userList");
    // The student of A, the student of B and A, and the teacher of B and A. The signed-in user is
    // set in the session only and has no row in G_USER.
    QCOMPARE(list->rowCount(), 3);
    list->clearSelection();
    for (const int userNum : {S::OnlyA, S::BAndA}) {
        const int row = list->rowOfValue(userNum);
        QVERIFY(row >= 0);
        // Select without Clear adds the row to the selection; ClearAndSelect would leave just the
        // second student selected.
        list->setCurrentCell(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Sorted first, so the check does not depend on the order in which the page returns the users.
    QList<int> selected = users->selectedUsers();
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (QList<int>{S::OnlyA, S::BAndA}));
    // Several users in the details: no single login name to edit.
    QVERIFY(!child<QLineEdit>(*users, "leLoginName")->isEnabled());
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();

    const QImage shot = page->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    // Without a suffix no file is written, but the colour checks below run all the same.
    if (!suffix.isEmpty())
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("people_page%1.png").arg(suffix)));
    // The picture is in device pixels while widget positions are logical ones. At a ratio of 2, a
    // cell at (100, 50) sized 80 by 20 is found at (200, 100) sized 160 by 40.
    const qreal ratio = shot.devicePixelRatio();
    const auto highlighted = [&](int userNum) {
        const QRect cell = list->visualItemRect(list->item(list->rowOfValue(userNum), 0));
        // QVERIFY2 contains a plain return, which would not compile in a lambda returning bool,
        // hence the inner one without a result. On failure it leaves the inner lambda only: the
        // test is marked as failed and the colours are still counted.
        [&] { QVERIFY2(list->viewport()->rect().contains(cell), qPrintable(QString::number(userNum))); }();
        // The cell's rectangle is relative to the list's viewport, the picture to the page, so the
        // corner has to be mapped.
        const QPoint origin = list->viewport()->mapTo(page.get(), cell.topLeft());
        const QImage part = shot.copy(QRect(origin * ratio, cell.size() * ratio));
        // Both colour groups are accepted because the window may or may not be the active one when
        // it is drawn.
        const QColor colours[] = {list->palette().color(QPalette::Active, QPalette::Highlight),
                                  list->palette().color(QPalette::Inactive, QPalette::Highlight)};
        int count = 0;
        // Counts exact matches only, so text and its smoothed edges do not count. Of the 6400
        // pixels in a 160 by 40 cell, more than 3200 have to match.
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                const QRgb pixel = part.pixel(x, y);
                count += int(pixel == colours[0].rgb() || pixel == colours[1].rgb());
            }
        }
        // Most of the cell is the selection's colour behind the text.
        return count * 2 > part.width() * part.height();
    };
    QVERIFY(highlighted(S::OnlyA));
    QVERIFY(highlighted(S::BAndA));
    // The unselected row is the counter-check: it would fail if the colour also filled cells
    // outside the selection.
    QVERIFY(!highlighted(S::TeacherBA));
}

// The generated main runs the private slots in their order of declaration, calling init and
// cleanup around each and taking the rows from the slot whose name ends in _data.
QTEST_MAIN(TstAdminClassesPage)
#include "tst_admin_classes_page.moc"
