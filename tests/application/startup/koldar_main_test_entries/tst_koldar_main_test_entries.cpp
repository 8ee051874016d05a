// The demo school, with its own class, syllabus and topics, in the main window: signed in
// through the real login dialog to the local service, the teacher makes a test on the Tests
// page, opens its entries and inserts one. The new entry's row in the grid names the topic,
// level and syllabus its form shows, and its questions and plays; after leaving the page the
// service holds the same. A library question put first in the school's own test, which the
// service stores without drill options, runs when the teacher previews the test. The rows of
// the school's test's stored entries, titled by hand, show what their forms do. A library
// entry inserted after a level drill stores no level, and once a student has taken the test
// the teacher's Test Results Detailed, exported as CSV from the reports page, names the
// library entry by no topic and level, each column once and the percentages rounded. Each
// sign-in runs in a process of its own.

#include "course_entries_road_support.h"
#include "courses_road_support.h"
#include "reports_road_support.h"
#include "sign_in_support.h"
#include "usual_boxes_support.h"
#include "window_step_support.h"

#include "../../../forms/reports/report_dialog_answerer.h"

#include "application/course_runner/test_runner.h"
#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry.h"
#include "content/reports/report_enums.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/main/main_pages.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "topics/drill/drill_form.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTreeWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_TEST_ENTRIES");

// The grid's columns of a test's entry.
enum { ColTopic, ColLevel, ColSyllabus, ColQuestions, ColMarks, ColShare, ColPlays };

// The school's own test and a question of its library.
const QString DemoTest = QStringLiteral("Theory Check");
const QString DemoQuestion = QStringLiteral("Key of the melody");

// The school's test on the Tests page: the page, the test's number and its drill options
// number as stored (0 for none).
struct TSchoolsTest
{
    TAdminCoursesPage *page = nullptr;
    int num = 0;
    int drillOptionsNum = -1;
};

// The student whose results the teacher's report step reads.
const char *const StudentVariable = "KD_TEST_ENTRIES_STUDENT";

// The lines of a CSV file the program wrote, each as its fields without their quotes.
QList<QStringList> csvLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> lines;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString inner = line.trimmed();
        inner = inner.mid(1, inner.size() - 2);
        QStringList fields = inner.split(QStringLiteral("\",\""));
        for (QString &field : fields)
            field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        lines << fields;
    }
    return lines;
}

// Every error and warning box the step met, as "title: text: detail".
QStringList &errorBoxes()
{
    static QStringList boxes;
    return boxes;
}

} // namespace

class TstKoldarMainTestEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void aNewEntrysRowShowsItsForm();
    void aLibraryEntryRunsInTheSchoolsTest();
    void storedEntriesRowsShowTheirForms();
    void aLibraryEntryIsReportedUnderNoOtherLevel();

private:
    void addEntry(TKoldarMain &window, TSignIn::TUser &teacher);
    void readStoredEntries(TKoldarMain &window, TSignIn::TUser &teacher);
    void showSchoolsTest(TKoldarMain &window, TSchoolsTest &test);
    void previewLibraryEntry(TKoldarMain &window, TSignIn::TUser &teacher);
    void libraryEntryRoad(TKoldarMain &window, TSignIn::TUser &teacher);
    void insertLibraryEntryAfterALevel(TKoldarMain &window, TSignIn::TUser &teacher);
    void reportTheTestsResults(TKoldarMain &window);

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

void TstKoldarMainTestEntries::aLibraryEntryRunsInTheSchoolsTest()
{
    if (Steps.inWindowProcess()) {
        errorBoxes().clear();
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
                errorBoxes() << asking.title + QStringLiteral(": ") + asking.text + QStringLiteral(": ") + asking.detail;
                return QMessageBox::Ok;
            }
            // The preview's start box: Continue.
            if (asking.kind == QLatin1String("question") && asking.title == DemoTest)
                return QMessageBox::Yes;
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainTestEntries::previewLibraryEntry,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("aLibraryEntryRunsInTheSchoolsTest"), &output, teacher.loginName),
             qPrintable(output));
}

// Tests: the school's test made the page's current one.
void TstKoldarMainTestEntries::showSchoolsTest(TKoldarMain &window, TSchoolsTest &test)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    const QStringList stored = TSignIn::rowsOf(
        window.session().database(),
        QStringLiteral("SELECT COURSE_NUM, COALESCE(DRILL_OPTIONS_NUM, 0) FROM G_COURSE WHERE COURSE_NAME = '%1'")
            .arg(DemoTest));
    QCOMPARE(stored.size(), 1);
    const int testNum = stored.constFirst().section(QLatin1Char('|'), 0, 0).toInt();
    test = {tests, testNum, stored.constFirst().section(QLatin1Char('|'), 1, 1).toInt()};
    auto *list = tests->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QVERIFY(list);
    QTreeWidgetItem *row = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row = list->findItem(testNum, 0)) != nullptr, 30000);
    list->setCurrentItem(row);
    QTRY_COMPARE_WITH_TIMEOUT(tests->shownCourse(), testNum, 30000);
}

// Tests: the school's test, stored without drill options, gets a library entry as its first
// one; Preview Test runs it: the question's form shows, no error box.
void TstKoldarMainTestEntries::previewLibraryEntry(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TSchoolsTest test;
    showSchoolsTest(window, test);
    if (QTest::currentTestFailed())
        return;
    TAdminCoursesPage *tests = test.page;
    const int testNum = test.num;
    // The school's test, as the service stores it: without drill options.
    QCOMPARE(test.drillOptionsNum, 0);
    const QStringList question = TSignIn::rowsOf(
        window.session().database(),
        QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'").arg(DemoQuestion));
    QCOMPARE(question.size(), 1);
    const int questionNum = question.constFirst().toInt();

    QPointer<TCourseEntriesPage> entries = TCourseEntriesRoad::openEntries(window, *tests);
    QVERIFY(entries);
    const qsizetype levelEntries = entries->entries().size();
    QVERIFY(levelEntries > 0);
    QVERIFY2(TCourseEntriesRoad::insertLibraryEntry(window, *entries, questionNum, DemoQuestion),
             qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    // Moved up to be the first entry, which the preview starts with.
    for (qsizetype up = 0; up < levelEntries; ++up)
        TCourseEntriesRoad::command(*entries, "btnUpEntry")->click();
    QCOMPARE(entries->entryNum(), 1);
    entries->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!entries || !entries->isVisible(), 30000);
    QCOMPARE(TSignIn::rowsOf(window.session().database(),
                             QStringLiteral("SELECT ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND "
                                            "ENTRY_NUM = 1")
                                 .arg(testNum)),
             QStringList{QString::number(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary))});

    auto *preview = tests->findChild<QAbstractButton *>(QStringLiteral("btnRunCourse"));
    QVERIFY(preview && preview->isEnabled());
    preview->click();
    QPointer<TTestRunner> runner;
    // The question's form, or the box that stopped the test.
    QTRY_VERIFY_WITH_TIMEOUT(!errorBoxes().isEmpty()
                                 || ((runner = window.testRunner()) && runner->currentDrillForm()
                                     && runner->currentDrillForm()->isVisible()),
                             60000);
    QVERIFY2(errorBoxes().isEmpty(), qPrintable(errorBoxes().join(QLatin1Char('\n'))));
    QCOMPARE(runner->curEntryNum, 1);
    runner->currentDrillForm()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.testRunner(), 60000);
    QVERIFY2(errorBoxes().isEmpty(), qPrintable(errorBoxes().join(QLatin1Char('\n'))));
}

void TstKoldarMainTestEntries::storedEntriesRowsShowTheirForms()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainTestEntries::readStoredEntries,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("storedEntriesRowsShowTheirForms"), &output, teacher.loginName),
             qPrintable(output));
}

// Tests: the school's test's entries, stored with titles of their own. Each row shows what
// its form does: the title (in place of the topic, level and syllabus, which the form names),
// the questions, marks and plays. With the default title ticked the row names the form's
// topic, level and syllabus; unticked again, the title.
void TstKoldarMainTestEntries::readStoredEntries(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TSchoolsTest test;
    showSchoolsTest(window, test);
    if (QTest::currentTestFailed())
        return;
    QPointer<TCourseEntriesPage> page = TCourseEntriesRoad::openEntries(window, *test.page);
    QVERIFY(page);

    auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("entryTree"));
    auto *title = page->findChild<QLineEdit *>(QStringLiteral("entryTitle"));
    auto *titleDefault = page->findChild<QCheckBox *>(QStringLiteral("entryTitleDefault"));
    auto *syllabus = page->findChild<QComboBox *>(QStringLiteral("syllabusLookup"));
    auto *topic = page->findChild<QComboBox *>(QStringLiteral("topicLookup"));
    auto *level = page->findChild<QComboBox *>(QStringLiteral("levelLookup"));
    auto *questions = page->findChild<QSpinBox *>(QStringLiteral("questions"));
    auto *marks = page->findChild<QSpinBox *>(QStringLiteral("marksPerQuestion"));
    auto *plays = page->findChild<QSpinBox *>(QStringLiteral("plays"));
    QVERIFY(tree && title && titleDefault && syllabus && topic && level && questions && marks && plays);
    // The school's level drills (another test of this file may have added a library entry).
    QList<int> levelDrills;
    for (const TCourseEntryPtr &entry : page->entries()) {
        if (entry->ENTRY_TYPE == TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel)
            levelDrills << entry->ENTRY_NUM;
    }
    QCOMPARE(levelDrills.size(), 2);
    int namedByTopic = 0;
    for (const int entryNum : std::as_const(levelDrills)) {
        QVERIFY(TCourseEntriesRoad::choose(*page, entryNum));
        QTreeWidgetItem *row = tree->currentItem();
        QVERIFY(row);
        // A title of its own, and the level the drill asks.
        QVERIFY(!titleDefault->isChecked());
        QVERIFY(!title->text().isEmpty());
        QVERIFY(!syllabus->currentText().isEmpty() && !topic->currentText().isEmpty() && !level->currentText().isEmpty());
        QCOMPARE(row->text(ColTopic), title->text());
        QCOMPARE(row->text(ColLevel), QString());
        QCOMPARE(row->text(ColSyllabus), QString());
        QCOMPARE(row->text(ColQuestions), QString::number(questions->value()));
        QCOMPARE(row->text(ColMarks), QString::number(questions->value() * marks->value()));
        QCOMPARE(row->text(ColPlays), plays->text());
        if (title->text() == topic->currentText())
            namedByTopic = entryNum;
    }

    // The entry whose title is its topic's name, given its default title and back.
    QVERIFY(namedByTopic > 0);
    QVERIFY(TCourseEntriesRoad::choose(*page, namedByTopic));
    QTreeWidgetItem *row = tree->currentItem();
    const QString ownTitle = title->text();
    titleDefault->click();
    QCOMPARE(row->text(ColTopic), topic->currentText());
    QCOMPARE(row->text(ColLevel), level->currentText());
    QCOMPARE(row->text(ColSyllabus), syllabus->currentText());
    titleDefault->click();
    QCOMPARE(row->text(ColTopic), ownTitle);
    QCOMPARE(row->text(ColLevel), QString());
    page->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisible(), 30000);
    QVERIFY2(teacher.boxes.isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainTestEntries::aLibraryEntryIsReportedUnderNoOtherLevel()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainTestEntries::libraryEntryRoad,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const TSignIn::TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QProcessEnvironment reported;
    reported.insert(QString::fromLatin1(StudentVariable), student.loginName);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("aLibraryEntryIsReportedUnderNoOtherLevel"), &output,
                       teacher.loginName, QStringLiteral("entries"), reported),
             qPrintable(output));

    // The student's completed attempt at the school's test, with a result of every drill.
    const QString user = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(student.loginName);
    const QString test = QStringLiteral("(SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NAME = '%1')").arg(DemoTest);
    const QString courseUser =
        QStringLiteral("(SELECT MAX(COURSE_USER_NUM) FROM G_COURSE_USER WHERE USER_NUM = %1 AND TEST_NUM = %2)")
            .arg(user, test);
    QString error;
    const QStringList drills = TSignIn::throughService(
        mDemo, teacher,
        {QStringLiteral("SELECT ENTRY_NUM FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND ENTRY_TYPE IN (%2, %3) ORDER "
                        "BY ENTRY_NUM")
             .arg(test)
             .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel))
             .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary))},
        &error);
    QVERIFY2(error.isEmpty() && !drills.isEmpty(), qPrintable(error));
    QStringList statements{
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM, LAST_ATTEMPT_NUM) SELECT "
                       "COALESCE(MAX(COURSE_USER_NUM), 0) + 1, %1, %2, 1 FROM G_COURSE_USER")
            .arg(user, test),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                       "VALUES (%1, 1, 1)")
            .arg(courseUser)};
    for (const QString &entryNum : drills) {
        statements << QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                     "ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, DRILL_ATTEMPTED, DRILL_CORRECT, "
                                     "TIME_SPENT_MSECS) VALUES (%1, 1, %2, 1, CURRENT_TIMESTAMP, 3, 2, 30000)")
                          .arg(courseUser, entryNum);
    }
    TSignIn::throughService(mDemo, student, statements, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("aLibraryEntryIsReportedUnderNoOtherLevel"), &output,
                       teacher.loginName, QStringLiteral("report"), reported),
             qPrintable(output));
}

void TstKoldarMainTestEntries::libraryEntryRoad(TKoldarMain &window, TSignIn::TUser &teacher)
{
    if (Steps.step() == QLatin1String("entries"))
        insertLibraryEntryAfterALevel(window, teacher);
    else
        reportTheTestsResults(window);
}

// Tests: in the school's test, a library entry inserted after its last entry, a level drill,
// whose syllabus, topic and level the new entry's form takes before it turns to the
// library; leaving the page stores the library entries without a level.
void TstKoldarMainTestEntries::insertLibraryEntryAfterALevel(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TSchoolsTest test;
    showSchoolsTest(window, test);
    if (QTest::currentTestFailed())
        return;
    const QStringList question = TSignIn::rowsOf(
        window.session().database(),
        QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'").arg(DemoQuestion));
    QCOMPARE(question.size(), 1);
    QPointer<TCourseEntriesPage> entries = TCourseEntriesRoad::openEntries(window, *test.page);
    QVERIFY(entries);
    QVERIFY(!entries->entries().isEmpty());
    const TCourseEntryPtr last = entries->entries().constLast();
    QCOMPARE(last->ENTRY_TYPE, TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel);
    QVERIFY(TCourseEntriesRoad::choose(*entries, last->ENTRY_NUM));
    QVERIFY2(TCourseEntriesRoad::insertLibraryEntry(window, *entries, question.constFirst().toInt(), DemoQuestion),
             qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    entries->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!entries || !entries->isVisible(), 30000);
    QCOMPARE(TSignIn::rowsOf(window.session().database(),
                             QStringLiteral("SELECT COUNT(*), COUNT(D.LEVEL_DEF_NUM) FROM G_COURSE_ENTRY E "
                                            "JOIN G_COURSE_ENTRY_DRILL D ON D.COURSE_NUM = E.COURSE_NUM AND "
                                            "D.ENTRY_NUM = E.ENTRY_NUM WHERE E.COURSE_NUM = %1 AND E.ENTRY_TYPE = %2 "
                                            "AND E.ENTRY_NUM = %3")
                                 .arg(test.num)
                                 .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary))
                                 .arg(last->ENTRY_NUM + 1)),
             QStringList{QStringLiteral("1|0")});
}

// Reports: Test Results Detailed of the student, exported as CSV from the preview. The
// library entries name no topic and level, the level drills theirs; each column is written
// once and the percentages with two decimals.
void TstKoldarMainTestEntries::reportTheTestsResults(TKoldarMain &window)
{
    TAdminReportsPage *page = nullptr;
    TReportsRoad::openReport(window, Reports::Type::TestDetailed, page);
    if (QTest::currentTestFailed())
        return;
    TReportsRoad::chooseUser(*page, qEnvironmentVariable(StudentVariable));
    if (QTest::currentTestFailed())
        return;
    QTemporaryDir saved;
    const QString csv = saved.filePath(QStringLiteral("results.csv"));
    TReportDialogAnswerer files({csv});
    bool previewed = false;
    TReportWindowHandler previews([&](QWidget *shown) {
        if (auto *preview = qobject_cast<NCReportPreviewWindowKD *>(shown)) {
            preview->printCSV();
            previewed = true;
            preview->close();
        }
    });
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(previewed && !window.findChild<NCReportPreviewWindowKD *>(), 30000);
    const QList<QStringList> lines = csvLines(csv);
    QVERIFY2(lines.size() > 1, qPrintable(csv));
    const QStringList heading = lines.constFirst();
    QCOMPARE(heading.count(QStringLiteral("USER_NUM")), 1);
    const qsizetype testColumn = heading.indexOf(QStringLiteral("TEST_NAME"));
    const qsizetype typeColumn = heading.indexOf(QStringLiteral("ENTRY_TYPE"));
    const qsizetype topicColumn = heading.indexOf(QStringLiteral("TOPIC_NAME"));
    const qsizetype levelColumn = heading.indexOf(QStringLiteral("LEVEL_NAME"));
    const qsizetype percentColumn = heading.indexOf(QStringLiteral("ATTEMPT_PERCENTAGE"));
    QVERIFY2(testColumn >= 0 && typeColumn >= 0 && topicColumn >= 0 && levelColumn >= 0 && percentColumn >= 0,
             qPrintable(heading.join(QLatin1Char(','))));
    const QString library = QString::number(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary));
    const QString level = QString::number(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel));
    QStringList named;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList &line = lines.at(i);
        QCOMPARE(line.size(), heading.size());
        QVERIFY2(line.at(percentColumn).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$"))),
                 qPrintable(line.at(percentColumn)));
        if (line.at(testColumn) != DemoTest)
            continue;
        if (line.at(typeColumn) == library)
            named << QStringLiteral("library: %1/%2").arg(line.at(topicColumn), line.at(levelColumn));
        else if (line.at(typeColumn) == level && (line.at(topicColumn).isEmpty() || line.at(levelColumn).isEmpty()))
            named << QStringLiteral("level drill without its names");
    }
    // The library entry inserted here, and any an earlier road put in the test.
    QVERIFY(!named.isEmpty());
    QCOMPARE(named, QStringList(named.size(), QStringLiteral("library: /")));
}

QTEST_MAIN(TstKoldarMainTestEntries)
#include "tst_koldar_main_test_entries.moc"
