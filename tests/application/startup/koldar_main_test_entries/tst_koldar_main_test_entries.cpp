// The demo school, with its own class, syllabus and topics, in the main window: signed in
// through the real login dialog to the local service, the teacher makes a test on the Tests
// page, opens its entries and inserts one. The new entry's row in the grid names the topic,
// level and syllabus its form shows, and its questions and plays; after leaving the page the
// service holds the same. The sign-in runs in a process of its own.

#include "course_entries_road_support.h"
#include "courses_road_support.h"
#include "sign_in_support.h"
#include "usual_boxes_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/course/records/course_entry.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTreeWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_TEST_ENTRIES");

// The grid's columns of a test's entry.
enum { ColTopic, ColLevel, ColSyllabus, ColQuestions, ColMarks, ColShare, ColPlays };

} // namespace

class TstKoldarMainTestEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void aNewEntrysRowShowsItsForm();

private:
    void addEntry(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainTestEntries::initTestCase()
{
    // The school's syllabus alone is offered (the locale names no territory), not the class
    // syllabus a new entry used to take.
    mDemo.schoolContent = true;
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainTestEntries::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainTestEntries::aNewEntrysRowShowsItsForm()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainTestEntries::addEntry, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("aNewEntrysRowShowsItsForm"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainTestEntries::addEntry(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    auto *newTest = tests->findChild<QAction *>(QStringLiteral("actionNewCourse"));
    QVERIFY(newTest && newTest->isEnabled());
    newTest->trigger();
    const int testNum = tests->shownCourse();
    QVERIFY(testNum >= 1000000);
    // The page saves the test, which needs a description, before the entries open.
    QTest::keyClicks(tests->findChild<QWidget *>(QStringLiteral("courseDesc")), QStringLiteral("A first test."));
    QPointer<TCourseEntriesPage> page = TCourseEntriesRoad::openEntries(window, *tests);
    QVERIFY(page);
    QVERIFY(page->entries().isEmpty());

    TCourseEntriesRoad::command(*page, "btnInsertEntry")->click();
    QCOMPARE(page->entries().size(), 1);
    auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("entryTree"));
    QTreeWidgetItem *row = tree ? tree->topLevelItem(0) : nullptr;
    QVERIFY(row);
    auto *syllabus = page->findChild<QComboBox *>(QStringLiteral("syllabusLookup"));
    auto *topic = page->findChild<QComboBox *>(QStringLiteral("topicLookup"));
    auto *level = page->findChild<QComboBox *>(QStringLiteral("levelLookup"));
    auto *questions = page->findChild<QSpinBox *>(QStringLiteral("questions"));
    auto *plays = page->findChild<QSpinBox *>(QStringLiteral("plays"));
    QVERIFY(syllabus && topic && level && questions && plays);
    // The form offers the school's syllabus with its topic and level.
    QVERIFY2(syllabus->isVisible() && !syllabus->currentText().isEmpty(), qPrintable(QString::number(syllabus->count())));
    QVERIFY(!topic->currentText().isEmpty());
    QVERIFY(!level->currentText().isEmpty());
    // The row names the same.
    QCOMPARE(row->text(ColSyllabus), syllabus->currentText());
    QCOMPARE(row->text(ColTopic), topic->currentText());
    QCOMPARE(row->text(ColLevel), level->currentText());
    QCOMPARE(row->text(ColQuestions), QString::number(questions->value()));
    // The plays as the box shows them: "NA" for a topic that plays nothing again.
    QCOMPARE(row->text(ColPlays), plays->text());

    // Leaving the page writes the entry as its row showed it.
    const QString syllabusName = syllabus->currentText();
    const QString topicName = topic->currentText();
    // "NA" is stored as no plays.
    const QString playsText = row->text(ColPlays) == QLatin1String("NA") ? QStringLiteral("0") : row->text(ColPlays);
    page->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisible(), 30000);
    const QStringList stored = TSignIn::rowsOf(
        window.session().database(),
        QStringLiteral("SELECT S.SYLLABUS_NAME, T.TOPIC_NAME, D.PLAYS FROM G_COURSE_ENTRY_DRILL D JOIN G_LEVEL L ON "
                       "L.LEVEL_DEF_NUM = D.LEVEL_DEF_NUM JOIN G_SYLLABUS S ON S.SYLLABUS_NUM = L.SYLLABUS_NUM JOIN "
                       "G_TOPICS T ON T.TOPIC_NUM = L.TOPIC_NUM WHERE D.COURSE_NUM = %1")
            .arg(testNum));
    QCOMPARE(stored, QStringList{syllabusName + QLatin1Char('|') + topicName + QLatin1Char('|') + playsText});
}

QTEST_MAIN(TstKoldarMainTestEntries)
#include "tst_koldar_main_test_entries.moc"
