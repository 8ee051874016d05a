// The seeded student's home page as it stands after construction, at the fixture's "now":
// the whole task tree as a dump (item type, number, dimmed, alarm icon, hidden, text) and
// the page drawn with the due course current. On an X server, where one is available, the
// picture is saved beside the test program for review; screenshots/ keeps one.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reports/report_type_list.h"
#include "content/reference/time_zone.h"
#include "content/school_message_list.h"
#include "content/topics/topic_manager.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "forms/main/main_page_student_home.h"
#include "packaged_test_database.h"
#include "student_home_fixture.h"
#include "ui_main_page_student_home.h"
#include "widget/message/scripted_answers.h"
#include "widget/skin/skinning.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtGui/QTextDocumentFragment>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {

// One line per item, indented by its depth: type, roleTaskNum, the marks d (dimmed), a
// (alarm icon) and h (hidden), then the row's text with its lines joined by " | ".
void dumpItem(const QTreeWidgetItem *item, const QString &indent, QStringList &lines)
{
    QString marks;
    if (item->data(0, roleDimmed).toBool())
        marks += QLatin1Char('d');
    if (!item->icon(1).isNull())
        marks += QLatin1Char('a');
    if (item->isHidden())
        marks += QLatin1Char('h');
    QString text = QTextDocumentFragment::fromHtml(item->text(0)).toPlainText();
    text.replace(QChar::LineSeparator, QStringLiteral(" | ")).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    lines << QStringLiteral("%1%2 %3 [%4] %5").arg(indent).arg(item->type()).arg(item->data(0, roleTaskNum).toInt())
                 .arg(marks, text);
    for (int i = 0; i < item->childCount(); ++i)
        dumpItem(item->child(i), indent + QStringLiteral("  "), lines);
}

QStringList dumpTree(const QTreeWidget *tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpItem(tree->topLevelItem(i), QString(), lines);
    return lines;
}

// A line of the dump at a depth, with its type, number, marks and text.
QString row(int depth, int type, int number, const QString &marksAndText)
{
    return QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("%1 %2 ").arg(type).arg(number) + marksAndText;
}

// The kinds and titles of what the page asked the user.
QStringList &asked()
{
    static QStringList lines;
    return lines;
}

} // namespace

class TstMainPageStudentHomeScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void treeAfterConstruction();
    void pageWithTheDueCourse();

private:
    bool makePage();

    TPackagedTestDatabase mDatabases{QStringLiteral("home-screens")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TMainPageStudentHome> mPage;
};

void TstMainPageStudentHomeScreens::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // The due and start texts in one locale wherever the test runs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TClock::setSource(&TStudentHomeFixture::now);
}

void TstMainPageStudentHomeScreens::init()
{
    using namespace TStudentHomeFixture;
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->mDatabaseCloud = false;
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    // The product's colours, as start-up builds them: the grids' heading backgrounds come
    // from them.
    TSkinning::buildColorTable(AppNum);
    mSession = std::make_unique<TAppSession>(true);
    mSession->currentUser()->userNum = UserStella;
    mSession->currentUser()->classNum = ClassGrade1;
    TSchoolMessageList::setCurrentUtc(now());
    asked().clear();
    // The welcome message pops up and is closed; anything else asked is kept for the test.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asked() << asking.kind + QStringLiteral(" ") + asking.title;
        return 0;
    });
}

void TstMainPageStudentHomeScreens::cleanup()
{
    mPage.reset();
    TScriptedAnswers::clear();
    TSchoolMessageList::setCurrentUtc(QDateTime());
    mSession.reset();
    mDatabase = QSqlDatabase();
    reportTypes.clear();
    TProgramSettings::deleteInstance();
}

bool TstMainPageStudentHomeScreens::makePage()
{
    QString error;
    const QStringList script = TStudentHomeFixture::statements(&error);
    if (script.isEmpty()) {
        qWarning().noquote() << error;
        return false;
    }
    mDatabase = mDatabases.open(script);
    if (!mDatabase.isValid())
        return false;
    mSession->setDatabase(mDatabase);
    TTaskResult result;
    // What the program's start-up reads before anyone signs in: the report types and the
    // time zones that the slots name; then the topics.
    if (!TReportData::readDB(result, mDatabase) || !TTimeZoneList::instance().readDB(result, mDatabase)
        || !mSession->topicManager()->readDB(result, mDatabase, TStudentHomeFixture::AppNum, false)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mPage = std::make_unique<TMainPageStudentHome>(mSession.get(), nullptr);
    mPage->resize(1280, 800);
    return true;
}

void TstMainPageStudentHomeScreens::treeAfterConstruction()
{
    using namespace TStudentHomeFixture;
    QVERIFY(makePage());
    // The first read lists the messages: the sign-in pops them up.
    QCOMPARE(asked(), QStringList());
    // Scales (course) is due and needs action: its last attempt is to be resumed. Keys and
    // Theory open later; their start and the due time are read in their zones and shown
    // at now's offset. The scales test's only slot is its class's, which the course list
    // does not read, so it is a task like the tests without a slot. Ear training and the
    // listening quiz are over, the reading course is deprecated; the withdrawn course and
    // test show only under Results, with everything attempted.
    const QStringList expected{
        row(0, hiActivity, 0, QStringLiteral("[] Activity & Messages")),
        row(0, hiPriority, 0, QStringLiteral("[] Priority Tasks")),
        row(1, hiPriorityCourses, 0, QStringLiteral("[] Courses")),
        row(2, hiPriorityCourse, CourseScales, QStringLiteral("[a] Grade 1 - Scales | Due: Sat 3/14/26 10:00 PM")),
        row(1, hiPriorityTests, 0, QStringLiteral("[h] Tests")),
        row(0, hiUpcoming, 0, QStringLiteral("[] Upcoming Tasks")),
        row(1, hiUpcomingCourses, 0, QStringLiteral("[] Courses")),
        row(2, hiUpcomingCourse, CourseKeys, QStringLiteral("[d] Grade 1 - Keys | Starts: Fri 3/20/26 8:00 AM")),
        row(1, hiUpcomingTests, 0, QStringLiteral("[] Tests")),
        row(2, hiUpcomingTest, TestTheory, QStringLiteral("[d] Grade 1 - Theory Test | Starts: Thu 3/12/26 8:00 AM")),
        row(0, hiTasks, 0, QStringLiteral("[] Tasks")),
        row(1, hiCustomCourses, 0, QStringLiteral("[] Custom Courses")),
        row(2, hiCourse, CourseEar, QStringLiteral("[] Ear Training Basics")),
        row(1, hiCustomTests, 0, QStringLiteral("[] Custom Tests")),
        row(2, hiTest, TestListening, QStringLiteral("[] Listening Quiz")),
        row(2, hiTest, TestSinging, QStringLiteral("[] Sight Singing Test")),
        row(1, hiCourses, 0, QStringLiteral("[] Courses")),
        row(2, hiCourseGroup, CourseRhythm, QStringLiteral("[] Grade 1")),
        row(3, hiCourse, CourseRhythm, QStringLiteral("[] Rhythm")),
        row(1, hiTests, 0, QStringLiteral("[] Tests")),
        row(2, hiTestGroup, TestScales, QStringLiteral("[] Grade 1")),
        row(3, hiTest, TestScales, QStringLiteral("[] Scales Test")),
        row(0, hiResults, 0, QStringLiteral("[] Results")),
        row(1, hiResultsCustomCourses, 0, QStringLiteral("[] Custom Courses")),
        row(2, hiResultsCourse, CourseEar, QStringLiteral("[] Ear Training Basics")),
        row(2, hiResultsCourseGroup, CourseWithdrawn, QStringLiteral("[] Grade 2")),
        row(3, hiResultsCourse, CourseWithdrawn, QStringLiteral("[] Intervals")),
        row(1, hiResultsCustomTests, 0, QStringLiteral("[] Custom Tests")),
        row(2, hiResultsTest, TestListening, QStringLiteral("[] Listening Quiz")),
        row(2, hiResultsTestGroup, TestWithdrawn, QStringLiteral("[] Grade 2")),
        row(3, hiResultsTest, TestWithdrawn, QStringLiteral("[] Old Test")),
        row(1, hiResultsCourses, 0, QStringLiteral("[] Courses")),
        row(2, hiResultsCourseGroup, CourseRhythm, QStringLiteral("[] Grade 1")),
        row(3, hiResultsCourse, CourseRhythm, QStringLiteral("[] Rhythm")),
        row(3, hiResultsCourse, CourseScales, QStringLiteral("[] Scales")),
        row(1, hiResultsPractice, 0, QStringLiteral("[] Practice")),
        row(1, hiResultsTests, 0, QStringLiteral("[] Tests")),
        row(2, hiResultsTestGroup, TestScales, QStringLiteral("[] Grade 1")),
        row(3, hiResultsTest, TestScales, QStringLiteral("[] Scales Test")),
    };
    const QStringList dump = dumpTree(mPage->form()->homeTasks);
    if (dump != expected)
        qInfo().noquote() << dump.join(QLatin1Char('\n'));
    QCOMPARE(dump, expected);
}

void TstMainPageStudentHomeScreens::pageWithTheDueCourse()
{
    using namespace TStudentHomeFixture;
    QVERIFY(makePage());
    mPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPage.get()));
    Ui::MainPageStudentHome *form = mPage->form();
    // With no priority test the due course is current, its details on the right: its last
    // attempt must be resumed before another starts.
    QTreeWidgetItem *current = form->homeTasks->currentItem();
    QVERIFY(current);
    QCOMPARE(current->type(), int(hiPriorityCourse));
    QCOMPARE(current->data(0, roleTaskNum).toInt(), CourseScales);
    QCOMPARE(form->stackedWidget->currentWidget(), form->pageCourse);
    QCOMPARE(form->labelTaskHeading->text(), QStringLiteral("Grade 1 - Scales"));
    QVERIFY(form->btnResume->isVisible() && form->btnResume->isEnabled());
    QVERIFY(form->btnStart->isVisible() && !form->btnStart->isEnabled());

    QApplication::processEvents();
    const QImage image = mPage->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("main_page_student_home") + suffix + QStringLiteral(".png")));

    // The current row lies in the tree's view without scrolling, and its text is drawn there.
    const QRect row = form->homeTasks->visualItemRect(current);
    QVERIFY(form->homeTasks->viewport()->rect().contains(row));
    const qreal ratio = image.devicePixelRatio();
    const QPoint origin = form->homeTasks->viewport()->mapTo(mPage.get(), row.topLeft());
    const QRect inImage(QPointF(origin * ratio).toPoint(), (QSizeF(row.size()) * ratio).toSize());
    QSet<QRgb> colours;
    for (int y = inImage.top(); y <= inImage.bottom() && colours.size() < 3; ++y)
        for (int x = inImage.left(); x <= inImage.right() && colours.size() < 3; ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 3, "the current row is drawn without its text");
}

QTEST_MAIN(TstMainPageStudentHomeScreens)
#include "tst_main_page_student_home_screens.moc"
