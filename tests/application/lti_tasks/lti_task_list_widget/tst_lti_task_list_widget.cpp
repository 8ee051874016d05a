/*
 * Fills the global LTI task list, lets the tree widget build itself from it and compares the items
 * with the expected groups, HTML and values. Tasks hold only a test or course number; the name and
 * group shown come from the session's course list, so a task needs a matching course to be listed.
 * The clock is replaced by a fixed time, which makes ages and dates repeatable. The tests set the
 * session and filters first and then call refresh(), which rebuilds the tree.
 */
#include "application/session/app_session.h"
#include "application/lti_tasks/lti_task_list_widget.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_list.h"
#include "content/lti/lti_task_list.h"
#include "core/clock.h"
#include "widget/html_delegate/html_delegate.h"

#include <QtGui/QTextDocument>
#include <QtTest/QTest>

namespace {

// The present for these tests. Ages in the filter rows and the date in the expected table are
// counted back from it.
const QDateTime fixedNow(QDate(2026, 6, 15), QTime(9, 30));

QDateTime clockNow()
{
    return fixedNow;
}

// Attachment time that many days before the fixed present; none for a negative count.
QDateTime daysAgo(int days)
{
    // The extra hour puts the time a little beyond the full number of days: 120 days ago is 15
    // February 2026 at 08:30, not 09:30. A limit of 120 must still accept it, so the filter may
    // not count in exact hours. The hour does not change the date, as 08:30 is on the same day.
    return days < 0 ? QDateTime() : fixedNow.addDays(-days).addSecs(-3600);
}

// The default application number 2 is the one initTestCase() gives to the program settings; a
// course with another number belongs to a sibling application and its tasks are not listed.
TCoursePtr course(int courseNum, TCourseTypeEnumNS::TCourseType type, const QString &name, int appNum = 2,
                  const QString &group = QString())
{
    auto made = TCoursePtr::create();
    made->COURSE_NUM = courseNum;
    made->COURSE_TYPE = type;
    made->APP_NUM = appNum;
    made->COURSE_NAME.setSource(name, false);
    made->GROUP_NAME.setSource(group, false);
    return made;
}

// Pass the number of one kind and 0 for the other: a test task has testNum, a course task has
// courseNum. A negative attachedDaysAgo leaves the attachment time invalid.
TLtiTaskPtr task(const QString &linkId, const QString &title, const QString &context, int testNum, int courseNum,
                 int attachedDaysAgo = 3, const QString &attachedBy = QStringLiteral("Moss, Ada"))
{
    auto made = TLtiTaskPtr::create();
    made->ltiResourceLinkId = linkId;
    made->ltiResourceLinkTitle = title;
    made->ltiContextTitle = context;
    made->testNum = testNum;
    made->courseNum = courseNum;
    made->attachedAt = daysAgo(attachedDaysAgo);
    made->attachedByName = attachedBy;
    return made;
}

// The session's course list is the one the test made.
void useCourses(TAppSession &session, const QSharedPointer<TCourseList> &courses)
{
    *session.courses() = *courses;
}

// What the HTML of an item shows on screen, without the blank lines around a table.
QString shownText(const QString &html)
{
    // Going through a text document decodes entities and drops tags as on screen, so text that was
    // not escaped would show up as a difference. Table cells come out on lines of their own.
    QTextDocument document;
    document.setHtml(html);
    QString text = document.toPlainText();
    while (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

class TstLtiTaskListWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void tasksGroupedByContextInOrder();
    void taskTableAsDrawn();
    void textsShowAsTyped_data();
    void textsShowAsTyped();
    void filters_data();
    void filters();
    void missingUserAndDate();
    void singleGroupExpands();
    void withoutSessionNothingChanges();

private:
    void setTasks(const QList<TLtiTaskPtr> &tasks);
    QStringList shownTexts(const QTreeWidgetItem *parent) const;

    // Shared by the tests that use the standard courses; textsShowAsTyped() and
    // withoutSessionNothingChanges() make sessions of their own.
    TAppSession mSession;
    QSharedPointer<TCourseList> mCourses = QSharedPointer<TCourseList>::create();
};

void TstLtiTaskListWidget::initTestCase()
{
    TClock::setSource(clockNow);
    // Application 2 is the current one, so course 12 below, made with application number 1, is the
    // sibling's.
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    *mCourses = {course(10, TCourseTypeEnumNS::TCourseType::ctTest, QStringLiteral("Aural test")),
                 course(11, TCourseTypeEnumNS::TCourseType::ctCourse, QStringLiteral("Harmony course")),
                 course(12, TCourseTypeEnumNS::TCourseType::ctTest, QStringLiteral("Sibling test"), 1),
                 course(13, TCourseTypeEnumNS::TCourseType::ctTest, QStringLiteral("Grouped test"), 2,
                        QStringLiteral("Year 9"))};
    useCourses(mSession, mCourses);
}

// Runs before each test function and each data row, so no task is left over from the one before.
void TstLtiTaskListWidget::init()
{
    TLtiTaskList::instance()->clear();
}

void TstLtiTaskListWidget::cleanupTestCase()
{
    TLtiTaskList::instance()->clear();
    TClock::setSource(nullptr);
}

void TstLtiTaskListWidget::setTasks(const QList<TLtiTaskPtr> &tasks)
{
    TLtiTaskList &list = *TLtiTaskList::instance();
    // The list is one object for the whole process and append() adds to it, so it has to be
    // emptied first.
    list.clear();
    list.append(tasks);
}

// Gives the first shown line of each child, which is the task's title, because the title is the
// first row of the item's table.
QStringList TstLtiTaskListWidget::shownTexts(const QTreeWidgetItem *parent) const
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts.append(shownText(parent->child(i)->text(0)).section(QLatin1Char('\n'), 0, 0));
    return texts;
}

void TstLtiTaskListWidget::tasksGroupedByContextInOrder()
{
    // Given out of order on purpose, with two spellings of one context. Expected from top to
    // bottom: Loose, then Choir with Final, then "music 101" with Quiz A, then "Music 101" with
    // quiz b and Quiz C.
    setTasks({task(QStringLiteral("l1"), QStringLiteral("quiz b"), QStringLiteral("Music 101"), 10, 0),
              task(QStringLiteral("l2"), QStringLiteral("Loose"), QString(), 13, 0),
              task(QStringLiteral("l3"), QStringLiteral("Quiz A"), QStringLiteral("music 101"), 10, 0),
              task(QStringLiteral("l4"), QStringLiteral("Final"), QStringLiteral("Choir"), 13, 0),
              task(QStringLiteral("l5"), QStringLiteral("Quiz C"), QStringLiteral("Music 101"), 13, 0)});
    TLtiTaskListWidget tree;
    tree.setSession(&mSession);
    tree.refresh();

    // The task without a context first, then the contexts in order of their titles whatever
    // their case, each task under the group created last when the titles are equal.
    QCOMPARE(tree.topLevelItemCount(), 4);
    QCOMPARE(shownText(tree.topLevelItem(0)->text(0)).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Loose"));
    QCOMPARE(tree.topLevelItem(0)->childCount(), 0);
    // A task item carries the number of its test or course, while a group item carries 0, which
    // tells the two apart.
    QCOMPARE(tree.itemValue(tree.topLevelItem(0)), 13);
    QCOMPARE(tree.topLevelItem(1)->text(0), QStringLiteral("Choir"));
    QCOMPARE(tree.itemValue(tree.topLevelItem(1)), 0);
    QCOMPARE(shownTexts(tree.topLevelItem(1)), QStringList{QStringLiteral("Final")});
    // The contexts compare equal, so the titles decide ("Quiz A" first, whatever the case);
    // a group holds the tasks that follow with exactly its title.
    QCOMPARE(tree.topLevelItem(2)->text(0), QStringLiteral("music 101"));
    QCOMPARE(shownTexts(tree.topLevelItem(2)), QStringList{QStringLiteral("Quiz A")});
    QCOMPARE(tree.topLevelItem(3)->text(0), QStringLiteral("Music 101"));
    QCOMPARE(shownTexts(tree.topLevelItem(3)), (QStringList{QStringLiteral("quiz b"), QStringLiteral("Quiz C")}));
    QCOMPARE(tree.itemValue(tree.topLevelItem(3)->child(1)), 13);
    // With several top-level items a group stays closed; singleGroupExpands() covers the opposite
    // case.
    QVERIFY(!tree.topLevelItem(1)->isExpanded());
}

void TstLtiTaskListWidget::taskTableAsDrawn()
{
    // One task of each kind, so that switching the kind below swaps the single item shown.
    setTasks({task(QStringLiteral("l1"), QStringLiteral("Quiz"), QString(), 13, 0, 5),
              task(QStringLiteral("l2"), QStringLiteral("Unit"), QString(), 0, 11, 6)});
    TLtiTaskListWidget tree;
    tree.setSession(&mSession);
    tree.setTestTasks(false);
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 1);
    // The label column is as wide as "Attached" in the widget's own font plus 20, so the number is
    // worked out here rather than written down, as fonts differ between machines.
    const int width = tree.fontMetrics().horizontalAdvance(QStringLiteral("Attached")) + 20;
    // Six days before the fixed present is 9 June 2026, written in the long form of the system
    // locale, so the expected text follows the machine's language.
    const QString date = QLocale::system().toString(daysAgo(6).date(), QLocale::LongFormat);
    const QString expected = QStringLiteral("<table><tr><td colspan=2><b>Unit</b></td></tr>"
                                            "<tr><td width=\"%1\">Course:</td><td>Harmony course</td></tr>"
                                            "<tr><td>Attached:</td><td>Moss, Ada</td></tr>"
                                            "<tr><td></td><td><i>%2</i></td></tr></table>")
                                 .arg(width)
                                 .arg(date);
    const QTreeWidgetItem *item = tree.topLevelItem(0);
    QCOMPARE(item->text(0), expected);
    QCOMPARE(tree.itemValue(item), 11);
    // Longer than the tool-tip length: the table shows again as the tooltip.
    QCOMPARE(item->toolTip(0), expected);
    // Column 0 is drawn as HTML, each table at its natural width.
    const auto *delegate = qobject_cast<THtmlDelegate *>(tree.itemDelegateForColumn(0));
    QVERIFY(delegate);
    QVERIFY(!delegate->wordWrap);
    QCOMPARE(delegate->documentMargin, 4);
    QCOMPARE(delegate->textOffset, 1);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    // The table has four rows. A height above three text lines shows that the delegate lays out
    // the table instead of measuring the HTML source as a single line.
    QVERIFY(delegate->sizeHint(option, tree.indexFromItem(item)).height() > 3 * tree.fontMetrics().height());

    // A test with a group name gets the group's line.
    tree.setTestTasks(true);
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 1);
    // Only the rows that differ from the course case are compared; the group name stands on a row
    // of its own with an empty label cell.
    QVERIFY2(tree.topLevelItem(0)->text(0).contains(
                 QStringLiteral("<tr><td width=\"%1\">Test:</td><td>Grouped test</td></tr>"
                                "<tr><td></td><td><i>Year 9</i></td></tr>")
                     .arg(width)),
             qPrintable(tree.topLevelItem(0)->text(0)));
    QCOMPARE(tree.itemValue(tree.topLevelItem(0)), 13);
}

void TstLtiTaskListWidget::textsShowAsTyped_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("courseName");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("attachedBy");
    // The course name closes the cell, row and table, so without escaping the lines after it would
    // fall outside the table.
    QTest::newRow("markup") << QStringLiteral("<b>Quiz</b> <img src=x>") << QStringLiteral("<i>Term</i> 1")
                            << QStringLiteral("Scales </td></tr></table>") << QStringLiteral("<u>Year</u>")
                            << QStringLiteral("<script>x</script>");
    // "&amp;" and "&lt;" are typed text here and must show with all their characters, which fails
    // if the ampersand itself is not escaped.
    QTest::newRow("ampersands") << QStringLiteral("Rock & Roll &amp; more") << QStringLiteral("A&B &lt; C")
                                << QStringLiteral("Bach & sons") << QStringLiteral("Y&Z")
                                << QStringLiteral("O'Neil & \"Co\"");
}

void TstLtiTaskListWidget::textsShowAsTyped()
{
    QFETCH(QString, title);
    QFETCH(QString, context);
    QFETCH(QString, courseName);
    QFETCH(QString, group);
    QFETCH(QString, attachedBy);
    auto courses = QSharedPointer<TCourseList>::create();
    *courses = {course(20, TCourseTypeEnumNS::TCourseType::ctTest, courseName, 2, group)};
    TAppSession session;
    // Course 20 exists only in this list, so the texts shown must come from the session given to
    // this tree.
    useCourses(session, courses);
    setTasks({task(QStringLiteral("l1"), title, context, 20, 0, 1, attachedBy)});

    TLtiTaskListWidget tree;
    tree.setSession(&session);
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem *group_ = tree.topLevelItem(0);
    QCOMPARE(shownText(group_->text(0)), context);
    QCOMPARE(group_->childCount(), 1);
    const QStringList lines = shownText(group_->child(0)->text(0)).split(QLatin1Char('\n'));
    // Cells are read row by row, so the empty string is the label cell beside the group name. The
    // lines after the seventh belong to the date and are left out, as they depend on the locale.
    QCOMPARE(lines.mid(0, 7), (QStringList{title, QStringLiteral("Test:"), courseName, QString(), group,
                                           QStringLiteral("Attached:"), attachedBy}));
}

void TstLtiTaskListWidget::filters_data()
{
    QTest::addColumn<bool>("testTasks");
    QTest::addColumn<int>("maxAgeDays");
    QTest::addColumn<QString>("excludedLink");
    QTest::addColumn<int>("testNum");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("attachedDaysAgo");
    QTest::addColumn<bool>("listed");
    // The second column is the age limit in days. The rows with 0 list a task that is 3 days old,
    // so 0 means no limit, just as -1 does further down.
    QTest::newRow("test task, tests") << true << 0 << QString() << 10 << 0 << 3 << true;
    QTest::newRow("test task, courses") << false << 0 << QString() << 10 << 0 << 3 << false;
    QTest::newRow("course task, courses") << false << 0 << QString() << 0 << 11 << 3 << true;
    QTest::newRow("course task, tests") << true << 0 << QString() << 0 << 11 << 3 << false;
    QTest::newRow("excluded link") << true << 0 << QStringLiteral("l1") << 10 << 0 << 3 << false;
    QTest::newRow("other link excluded") << true << 0 << QStringLiteral("l2") << 10 << 0 << 3 << true;
    QTest::newRow("120 days, limit 120") << true << 120 << QString() << 10 << 0 << 120 << true;
    // One day over the limit drops the task; the row before has the same limit and is exactly on
    // it.
    QTest::newRow("121 days, limit 120") << true << 120 << QString() << 10 << 0 << 121 << false;
    // A task without a date cannot be shown to be recent enough, so a limit excludes it; without a
    // limit it is listed.
    QTest::newRow("no date, limit 120") << true << 120 << QString() << 10 << 0 << -1 << false;
    QTest::newRow("121 days, no limit") << true << -1 << QString() << 10 << 0 << 121 << true;
    QTest::newRow("no date, no limit") << true << -1 << QString() << 10 << 0 << -1 << true;
    QTest::newRow("sibling application") << true << 0 << QString() << 12 << 0 << 3 << false;
    // No course has the number 99, so there is no name to show and the task is left out.
    QTest::newRow("unknown test") << true << 0 << QString() << 99 << 0 << 3 << false;
    // The number of the other kind does not count.
    QTest::newRow("test task naming a course") << true << 0 << QString() << 99 << 11 << 3 << false;
}

void TstLtiTaskListWidget::filters()
{
    QFETCH(bool, testTasks);
    QFETCH(int, maxAgeDays);
    QFETCH(QString, excludedLink);
    QFETCH(int, testNum);
    QFETCH(int, courseNum);
    QFETCH(int, attachedDaysAgo);
    QFETCH(bool, listed);
    setTasks({task(QStringLiteral("l1"), QStringLiteral("Task"), QString(), testNum, courseNum, attachedDaysAgo)});
    TLtiTaskListWidget tree;
    tree.setSession(&mSession);
    tree.setTestTasks(testTasks);
    tree.setMaxAgeDays(maxAgeDays);
    tree.setExcludedLink(excludedLink);
    tree.refresh();
    // The task has no context, so when it is listed it is a top-level item and not the child of a
    // group.
    QCOMPARE(tree.topLevelItemCount(), listed ? 1 : 0);
}

void TstLtiTaskListWidget::missingUserAndDate()
{
    // Neither task has a user name. The first has a date and reads as attached by a deleted user;
    // the second has no date either, so both the user and the date are unknown.
    setTasks({task(QStringLiteral("l1"), QStringLiteral("A"), QString(), 10, 0, 2, QString()),
              task(QStringLiteral("l2"), QStringLiteral("B"), QString(), 10, 0, -1, QString())});
    TLtiTaskListWidget tree;
    tree.setSession(&mSession);
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 2);
    const QString deleted = tree.topLevelItem(0)->text(0);
    // The angle brackets of the placeholder are part of its text, so they appear escaped in the
    // HTML.
    QVERIFY2(deleted.contains(QStringLiteral("<td>Attached:</td><td>&lt; Deleted User &gt;</td>")), qPrintable(deleted));
    const QString unknown = tree.topLevelItem(1)->text(0);
    QVERIFY2(unknown.contains(QStringLiteral("<td>Attached:</td><td>&lt; Unknown User &gt;</td>")), qPrintable(unknown));
    QVERIFY2(unknown.contains(QStringLiteral("<i>&lt; Unknown Date &gt;</i>")), qPrintable(unknown));
}

void TstLtiTaskListWidget::singleGroupExpands()
{
    setTasks({task(QStringLiteral("l1"), QStringLiteral("A"), QStringLiteral("Choir"), 10, 0),
              task(QStringLiteral("l2"), QStringLiteral("B"), QStringLiteral("Choir"), 13, 0)});
    TLtiTaskListWidget tree;
    tree.setSession(&mSession);
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(tree.topLevelItem(0)->childCount(), 2);
    // The only top-level item is a group, so it opens by itself and its tasks show without a
    // click.
    QVERIFY(tree.topLevelItem(0)->isExpanded());

    // Refreshing again builds the same tree, not a second copy.
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(tree.topLevelItem(0)->childCount(), 2);
}

void TstLtiTaskListWidget::withoutSessionNothingChanges()
{
    setTasks({task(QStringLiteral("l1"), QStringLiteral("A"), QString(), 10, 0)});
    TLtiTaskListWidget tree;
    // There is a matching task, but without a session there are no courses to look it up in, so
    // the tree stays empty.
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 0);
    {
        TAppSession session;
        useCourses(session, mCourses);
        // The tree is never told that this session ends: setSession() is not called again, so the
        // widget has to notice the destruction itself.
        tree.setSession(&session);
        tree.refresh();
        QCOMPARE(tree.topLevelItemCount(), 1);
    }
    // The session is gone: the tree keeps what it shows.
    setTasks({});
    // The task list is empty by now, so a refresh that did rebuild the tree would leave no items;
    // the one item that remains shows that nothing was done.
    tree.refresh();
    QCOMPARE(tree.topLevelItemCount(), 1);
}

// The tree is a widget and needs a QApplication, which the guiless form of this macro does not
// create.
QTEST_MAIN(TstLtiTaskListWidget)
#include "tst_lti_task_list_widget.moc"
