// The timer dialog over courses and tests stored in a copy of the packaged database and read
// as the courses page reads them: the tree and summary it shows, the entry editor reaching
// every selected drill row (Ctrl and Shift selections by mouse), the overall limit raised to
// the entries' total and held at five hours, the test label, and the marks that make the
// page write the course and entries, read back afterwards.

#include "application/session/app_session.h"
#include "content/course/course_time_limit.h"
#include "content/course/records/course_entry_list.h"
#include "forms/admin/course_dialogs/course_time_limit_editor.h"
#include "forms/admin/time_limit_editor.h"
#include "widget/skin/skinning.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include "../course_dialogs_fixture.h"

#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>

#include <functional>
#include <memory>

namespace TimerDialogCases {

namespace F = TCourseDialogsFixture;

// Entries are numbered from 1 and Row counts from 0, so LevelRow (1) is the entry titled "Entry
// 2". The cases share one database for the whole run, so the case that writes has WrittenCourseNum
// to itself and the stored values the others compare with stay as inserted.
constexpr int CourseNum = 1000101;
constexpr int TestNum = 1000102;
constexpr int PlainCourseNum = 1000103;
constexpr int NoDrillCourseNum = 1000104;
constexpr int WrittenCourseNum = 1000105;

// The entries of the course by position: a text, a level drill of 1:30 warning 0:30 with
// a highlight, a lesson, a library drill without limit, a test entry of 2:00, and a level
// drill of 0:45 that names the test.
enum Row { DisplayRow, LevelRow, LessonRow, LibraryRow, TestRow, NamingRow };

// arg() fills every place that bears the lowest remaining number, so the single entryNum goes into
// both the ENTRY_NUM value and the title. The arg calls have to stay in the order of the markers.
// A testNum of 0 means the entry names no test.
QString entryRow(int courseNum, int entryNum, int type, int limit, int warning, int alert, int testNum = 0)
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TIME_LIMIT_SECS, "
                          "WARNING_TIME_SECS, TIMER_ALERT_TYPE, TEST_NUM) VALUES (%1, %2, %3, 'Entry %2', %4, %5, %6, %7)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(type)
        .arg(limit)
        .arg(warning)
        .arg(alert)
        .arg(testNum);
}

// Added for the entries of type 0 and 4, the two kinds whose limits the dialog lets the user edit.
QString drillRow(int courseNum, int entryNum)
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, 5)")
        .arg(courseNum)
        .arg(entryNum);
}

// The statements for a course run from the course to its entries and then to each entry's drill
// row. TestNum has no entries at all, and NoDrillCourseNum has only a test entry and a text, which
// gives the cases an empty tree and a tree without an editable row.
QStringList fixture()
{
    return {
        F::courseRow(CourseNum, 0, QStringLiteral("Timed course"), QStringLiteral("TIME_LIMIT, WARNING_TIME_SECS, "
                                                                                 "TIMER_ALERT_TYPE"),
                     QStringLiteral("600, 120, 2")),
        F::courseRow(TestNum, 1, QStringLiteral("Timed test"), QStringLiteral("TIME_LIMIT"), QStringLiteral("900")),
        F::courseRow(PlainCourseNum, 0, QStringLiteral("Plain course")),
        F::courseRow(NoDrillCourseNum, 1, QStringLiteral("Test of tests")),
        entryRow(CourseNum, 1, 3, 0, 60, 0),
        entryRow(CourseNum, 2, 0, 90, 30, 1),
        drillRow(CourseNum, 2),
        entryRow(CourseNum, 3, 1, 0, 60, 0),
        entryRow(CourseNum, 4, 4, 0, 60, 0),
        drillRow(CourseNum, 4),
        entryRow(CourseNum, 5, 2, 120, 60, 0, TestNum),
        entryRow(CourseNum, 6, 0, 45, 10, 3, TestNum),
        drillRow(CourseNum, 6),
        entryRow(NoDrillCourseNum, 1, 2, 300, 60, 0, TestNum),
        entryRow(NoDrillCourseNum, 2, 3, 0, 60, 0),
        F::courseRow(WrittenCourseNum, 0, QStringLiteral("Written course")),
        entryRow(WrittenCourseNum, 1, 0, 90, 30, 1),
        drillRow(WrittenCourseNum, 1),
    };
}

// Turns a record into the same value type that scrapeLimit() returns, so what is stored and what
// is shown can be compared in one form.
TCourseTimeLimit limitOf(const TCourseEntry &entry)
{
    return {entry.TIME_LIMIT_SECS, entry.WARNING_TIME_SECS, int(entry.TIMER_ALERT_TYPE)};
}

TCourseTimeLimit limitOf(const TCourse &course)
{
    return {course.TIME_LIMIT, course.WARNING_TIME_SECS, int(course.TIMER_ALERT_TYPE)};
}

// Puts the three values into one string, so a single QCOMPARE checks them together and a failure
// prints both sides. The level drill of 90 seconds, warning 30 and alert 1 becomes "90/30/1".
QString described(const TCourseTimeLimit &limit)
{
    return QStringLiteral("%1/%2/%3").arg(limit.limitSecs).arg(limit.warningSecs).arg(limit.timerAlertType);
}

// The database is opened once, while session, records and dialog are made anew for each case and
// each data row. A case calls open(), works the real widgets by object name, and then looks at the
// records in mCourse and mEntries. The dialog changes those same entry objects, so an edit can be
// checked there without reading anything back.
class TstCourseTimeLimitEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAndSummaryOfACourse();
    void legendOnlyForCourses_data();
    void legendOnlyForCourses();
    void withoutDrillEntriesNothingIsEdited();
    void overallLimitKeptInRange_data();
    void overallLimitKeptInRange();
    void ctrlSelectedRowsShareAChange();
    void shiftRangeTakesTheShownValuesOnTheNextClick();
    void deselectingTheOnlyRowAppliesNothingLater();
    void testLabelForAKnownTest_data();
    void testLabelForAKnownTest();
    void unlimitedEntryIsStoredWithItsDefaults();
    void closingAppliesTheEditor();
    void summaryColumnsFollowTheTree();
    void markedRecordsAreWrittenAndReadBack();
    void languageChangeKeepsWhatIsShown();

private:
    // Reads the course and its entries as the page does and shows them in a visible dialog;
    // adjust changes the records read before they are shown.
    void open(int courseNum, const std::function<void(TCourse &, TCourseEntryList &)> &adjust = {});
    // Searches the whole widget tree below the dialog. The result is null when no widget has both
    // that object name and the type T, so names and types here must follow the dialog's. It can be
    // used only after open(), since mEditor is empty between cases.
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    TTreeWidget *tree() const { return child<TTreeWidget>("timerTree"); }
    TTimeLimitEditor *entryEditor() const { return child<TTimeLimitEditor>("entry"); }
    TTimeLimitEditor *wholeEditor() const { return child<TTimeLimitEditor>("whole"); }
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sets the entry editor to a limit of seconds by the user's road: Limit, then the time.
    void setEntryLimit(int seconds);
    QStringList selectedRows() const;

    TPackagedTestDatabase mDatabases{QStringLiteral("course-time-limit")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    TCoursePtr mCourse;
    TCourseEntryList mEntries;
    std::unique_ptr<TCourseTimeLimitEditor> mEditor;
    // Handed to each dialog as its parent. It is declared last and so destroyed first, and a
    // QWidget deletes the children it still has, so the dialog owned by mEditor must be gone by
    // then; cleanup() sees to that.
    QWidget mParent;
};

void TstCourseTimeLimitEditor::initTestCase()
{
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
    // Done before the first dialog, because the legend case expects the skin to give four
    // different entry colours.
    TSkinning::buildColorTable(2);
}

void TstCourseTimeLimitEditor::init()
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QString error;
    // NamingRow names this test, and the dialog's test label finds it through the session's course
    // list. The list is filled again for each data row, so a case may clear it without touching
    // the next one.
    const TCoursePtr test = F::readCourse(mDatabase, TestNum, error);
    QVERIFY2(test, qPrintable(error));
    mSession->courses()->append(test);
}

void TstCourseTimeLimitEditor::cleanup()
{
    // The dialog goes first because it was given a raw pointer to the session and shows the
    // records; the session goes last. Qt Test calls this after a failed case too, so each step
    // also has to work when open() stopped halfway.
    mEditor.reset();
    mEntries.clear();
    mCourse.reset();
    mSession.reset();
}

void TstCourseTimeLimitEditor::open(int courseNum, const std::function<void(TCourse &, TCourseEntryList &)> &adjust)
{
    QString error;
    mCourse = F::readCourse(mDatabase, courseNum, error);
    QVERIFY2(mCourse, qPrintable(error));
    TTaskResult result;
    TSqlQuery query(mDatabase);
    QVERIFY2(mEntries.readDB(result, query, courseNum, mCourse->isTranslatable()), qPrintable(result.fullMessage()));
    if (adjust) {
        adjust(*mCourse, mEntries);
        // Whatever marks reading and adjusting left are taken off before the dialog sees the
        // records, so a mark found later was set by the dialog.
        mCourse->setModified(false);
        for (const TCourseEntryPtr &entry : std::as_const(mEntries))
            entry->setModified(false);
    }
    mEditor = std::make_unique<TCourseTimeLimitEditor>(mSession.get(), &mParent);
    mEditor->showCourse(mCourse, mEntries);
    mEditor->show();
    // The cases send mouse clicks to row positions and ask isVisible(), both of which need a
    // window that is really shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstCourseTimeLimitEditor::click(int row, Qt::KeyboardModifiers modifiers)
{
    QTreeWidgetItem *item = tree()->topLevelItem(row);
    QVERIFY(item);
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there and not to the tree itself. With Ctrl it toggles the
    // row, with Shift it extends the selection from the current one.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, tree()->visualItemRect(item).center());
}

void TstCourseTimeLimitEditor::setEntryLimit(int seconds)
{
    TTimeLimitEditor *editor = entryEditor();
    editor->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
    // A length becomes a time of day counted from midnight, so 150 seconds is set as 0:02:30.
    // QTimeEdit signals nothing when the time is the one it already shows, so a caller that
    // expects a change must pass a different length.
    editor->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 0).addSecs(seconds));
}

QStringList TstCourseTimeLimitEditor::selectedRows() const
{
    // Rows are gathered from the top down, so the result does not depend on the order in which
    // they were clicked. They are kept as text so that a failed comparison prints them plainly.
    QStringList rows;
    for (int row = 0; row < tree()->topLevelItemCount(); ++row)
        if (tree()->topLevelItem(row)->isSelected())
            rows.append(QString::number(row));
    return rows;
}

void TstCourseTimeLimitEditor::rowsAndSummaryOfACourse()
{
    open(CourseNum);
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Timers - Timed course"));
    QCOMPARE(mEditor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(tree()->topLevelItemCount(), 6);
    // The five columns are number, title, limit, alert type and warning. The limit is written with
    // hours and the warning without, so 90 and 30 seconds read "0:01:30" and "0:30". A drill
    // without a limit leaves the last three empty even though a warning of 60 is stored for it.
    const auto texts = [this](int row) {
        QStringList values;
        for (int column = 0; column < 5; ++column)
            values.append(tree()->topLevelItem(row)->text(column));
        return values.join(QLatin1Char('|'));
    };
    QCOMPARE(texts(DisplayRow), QStringLiteral("1|Entry 1|||"));
    QCOMPARE(texts(LevelRow), QStringLiteral("2|Entry 2|0:01:30|Highlight timer|0:30"));
    QCOMPARE(texts(LibraryRow), QStringLiteral("4|Entry 4|||"));
    // A test entry's own limit is not shown, but counts in the total.
    QCOMPARE(texts(TestRow), QStringLiteral("5|Entry 5|||"));
    QCOMPARE(texts(NamingRow), QStringLiteral("6|Entry 6|0:00:45|Highlight and popup|0:10"));
    // Neither flag may be set on rows that are not drills. This is what keeps them out of Shift
    // ranges and stops the entry editor from reaching their records.
    for (int row : {DisplayRow, LessonRow, TestRow})
        QVERIFY2(!(tree()->topLevelItem(row)->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)),
                 qPrintable(QString::number(row)));
    QCOMPARE(tree()->topLevelItem(LevelRow)->foreground(1).color().rgba(),
             TCourseEntry::entryTypeColor(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel).rgba());
    QCOMPARE(tree()->topLevelItem(LibraryRow)->foreground(0).color().rgba(),
             TCourseEntry::entryTypeColor(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary).rgba());

    // The first drill row is current, selected and shown in an enabled entry editor.
    QCOMPARE(tree()->currentItem(), tree()->topLevelItem(LevelRow));
    QCOMPARE(selectedRows(), QStringList{QString::number(LevelRow)});
    QVERIFY(entryEditor()->isEnabled());
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("90/30/1"));
    QCOMPARE(described(wholeEditor()->scrapeLimit()), QStringLiteral("600/120/2"));
    // 90 + 120 + 45 seconds.
    QCOMPARE(child<TTreeWidget>("timerSummary")->headerItem()->text(1), QStringLiteral("Total entry limit"));
    QCOMPARE(child<TTreeWidget>("timerSummary")->headerItem()->text(2), QStringLiteral("0:04:15"));
    QCOMPARE(child<QLabel>("labelTestInfo")->text(), QString());
}

void TstCourseTimeLimitEditor::legendOnlyForCourses_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("legend");
    QTest::newRow("course") << CourseNum << true;
    QTest::newRow("test") << TestNum << false;
}

void TstCourseTimeLimitEditor::legendOnlyForCourses()
{
    QFETCH(int, courseNum);
    QFETCH(bool, legend);
    open(courseNum);
    // isVisible() is true only when the ancestors are shown as well, so this check depends on
    // open() having shown the dialog.
    QCOMPARE(child("legendGroup")->isVisible(), legend);
    if (!legend)
        return;
    const QList<std::pair<const char *, TCourseTypeEnumNS::TCourseEntryType>> labels = {
        {"legendLesson", TCourseTypeEnumNS::TCourseEntryType::cetLesson},
        {"legendDrill", TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel},
        {"legendDisplay", TCourseTypeEnumNS::TCourseEntryType::cetDisplay},
        {"legendTest", TCourseTypeEnumNS::TCourseEntryType::cetTest}};
    QSet<QRgb> colours;
    for (const auto &[name, type] : labels) {
        QLabel *label = child<QLabel>(name);
        // A style may set the label's colours only when it polishes the widget, so that is forced
        // before the palette is read.
        label->ensurePolished();
        QCOMPARE(label->palette().color(QPalette::WindowText).rgba(), TCourseEntry::entryTypeColor(type).rgba());
        colours.insert(TCourseEntry::entryTypeColor(type).rgba());
    }
    // The skin gives each kind a colour of its own, so each label shows its own kind's.
    QCOMPARE(colours.size(), 4);
}

void TstCourseTimeLimitEditor::withoutDrillEntriesNothingIsEdited()
{
    // The two entries hold 300 and 0 seconds, which makes the total of 0:05:00. With no row to
    // select, the entry editor is disabled and reads as 0/60/0, and those values must not find
    // their way into either entry.
    open(NoDrillCourseNum);
    QCOMPARE(tree()->topLevelItemCount(), 2);
    QVERIFY(tree()->selectedItems().isEmpty());
    QVERIFY(!entryEditor()->isEnabled());
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("0/60/0"));
    QCOMPARE(child<TTreeWidget>("timerSummary")->headerItem()->text(2), QStringLiteral("0:05:00"));

    // The overall limit can still be set; the entries stay as they were.
    wholeEditor()->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
    wholeEditor()->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 20));
    // Moves the overall editor's values into the course. The 20 minutes are stored as 1200 seconds
    // unchanged, since they lie above the entries' total of 300. The same call leaves that total
    // in totalEntryTime.
    mEditor->scrapeCourse(mCourse);
    QCOMPARE(mCourse->TIME_LIMIT, 1200);
    QVERIFY(mCourse->modifiedFlag());
    for (const TCourseEntryPtr &entry : std::as_const(mEntries))
        QVERIFY(!entry->modifiedFlag());
    QCOMPARE(mCourse->totalEntryTime, 300);
}

void TstCourseTimeLimitEditor::overallLimitKeptInRange_data()
{
    QTest::addColumn<TCourseTimeLimit>("stored");
    QTest::addColumn<int>("shownLimit");
    QTest::addColumn<QString>("scraped");
    QTest::addColumn<bool>("modified");

    // The entries add up to 90 + 120 + 45 = 255 seconds, the least a limited course may have, so
    // 100 is raised to 255. The modified column is true exactly where the scraped text differs
    // from the stored values.
    QTest::newRow("below the entries' total") << TCourseTimeLimit{100, 30, 1} << 255 << "255/30/1" << true;
    QTest::newRow("within range, untouched") << TCourseTimeLimit{600, 120, 2} << 600 << "600/120/2" << false;
    QTest::newRow("the total itself") << TCourseTimeLimit{255, 60, 0} << 255 << "255/60/0" << false;
    // Five hours are 18000 seconds, so 20000 is cut to that.
    QTest::newRow("above five hours") << TCourseTimeLimit{20000, 60, 1} << 18000 << "18000/60/1" << true;
    // Zero means no limit and is not raised to the total. Without an overall limit, warning and
    // alert are both stored as 0, so the stored warning of 60 alone is enough to mark the course.
    // An entry without a limit differs here: it keeps a warning of 60.
    QTest::newRow("unlimited stays unlimited") << TCourseTimeLimit{0, 60, 0} << 0 << "0/0/0" << true;
    QTest::newRow("unlimited with an alert") << TCourseTimeLimit{0, 0, 3} << 0 << "0/0/0" << true;
    // A warning cannot be longer than its limit, so 400 comes down to 300.
    QTest::newRow("warning above the limit") << TCourseTimeLimit{300, 400, 1} << 300 << "300/300/1" << true;
}

void TstCourseTimeLimitEditor::overallLimitKeptInRange()
{
    QFETCH(TCourseTimeLimit, stored);
    QFETCH(int, shownLimit);
    QFETCH(QString, scraped);
    QFETCH(bool, modified);
    open(CourseNum, [&stored](TCourse &course, TCourseEntryList &) {
        course.TIME_LIMIT = stored.limitSecs;
        course.WARNING_TIME_SECS = stored.warningSecs;
        course.TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType(stored.timerAlertType);
    });
    // Checked before scrapeCourse(), which shows that the limit is brought into range when the
    // course is shown and not first when it is stored.
    QCOMPARE(wholeEditor()->scrapeLimit().limitSecs, shownLimit);
    mEditor->scrapeCourse(mCourse);
    QCOMPARE(described(limitOf(*mCourse)), scraped);
    QCOMPARE(mCourse->modifiedFlag(), modified);
    QCOMPARE(mCourse->totalEntryTime, 255);
}

void TstCourseTimeLimitEditor::ctrlSelectedRowsShareAChange()
{
    open(CourseNum);
    // LevelRow is already selected by open(), so toggling LibraryRow adds a second row. The editor
    // then shows LibraryRow's values, but selecting alone must not copy them into LevelRow.
    click(LibraryRow, Qt::ControlModifier);
    QCOMPARE(selectedRows(), (QStringList{QString::number(LevelRow), QString::number(LibraryRow)}));
    // The row clicked last is shown.
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("0/60/0"));
    QVERIFY(!mEntries.at(LevelRow)->modifiedFlag());

    // An edit reaches the selected rows at once, with no further click. They take all three shown
    // values and not only the limit, so LevelRow also gives up its own warning and alert for those
    // in the editor.
    setEntryLimit(150);
    const TCourseTimeLimit shown = entryEditor()->scrapeLimit();
    QCOMPARE(shown.limitSecs, 150);
    for (int row : {LevelRow, LibraryRow}) {
        QCOMPARE(described(limitOf(*mEntries.at(row))), described(shown));
        QVERIFY(mEntries.at(row)->modifiedFlag());
        QCOMPARE(tree()->topLevelItem(row)->text(2), QStringLiteral("0:02:30"));
    }
    QVERIFY(!mEntries.at(NamingRow)->modifiedFlag());
    // 150 + 150 + 120 + 45 seconds.
    QCOMPARE(child<TTreeWidget>("timerSummary")->headerItem()->text(2), QStringLiteral("0:07:45"));
}

void TstCourseTimeLimitEditor::shiftRangeTakesTheShownValuesOnTheNextClick()
{
    open(CourseNum);
    // The range runs from the current LevelRow down to NamingRow, over LessonRow and TestRow, and
    // the editor shows the values of the row clicked.
    click(NamingRow, Qt::ShiftModifier);
    // The disabled rows in between are never selected.
    QCOMPARE(selectedRows(), (QStringList{QString::number(LevelRow), QString::number(LibraryRow),
                                          QString::number(NamingRow)}));
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("45/10/3"));
    for (int row : {LevelRow, LibraryRow})
        QVERIFY(!mEntries.at(row)->modifiedFlag());

    // Leaving a selection applies the shown values to the rows that were selected before the new
    // row is loaded. LevelRow held 90/30/1 and therefore becomes 45/10/3, although nothing was
    // typed, and it keeps those values when it is then selected alone.
    click(LevelRow);
    for (int row : {LevelRow, LibraryRow, NamingRow})
        QCOMPARE(described(limitOf(*mEntries.at(row))), QStringLiteral("45/10/3"));
    QVERIFY(mEntries.at(LevelRow)->modifiedFlag());
    QVERIFY(mEntries.at(LibraryRow)->modifiedFlag());
    QCOMPARE(selectedRows(), QStringList{QString::number(LevelRow)});
    QCOMPARE(tree()->topLevelItem(LibraryRow)->text(3), QStringLiteral("Highlight and popup"));
}

void TstCourseTimeLimitEditor::deselectingTheOnlyRowAppliesNothingLater()
{
    open(CourseNum);
    // Ctrl on the only selected row leaves nothing selected. The editor falls back to 0/60/0 and
    // is disabled, while the row left behind keeps 90/30/1.
    click(LevelRow, Qt::ControlModifier);
    QVERIFY(selectedRows().isEmpty());
    QVERIFY(!entryEditor()->isEnabled());
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("0/60/0"));
    QCOMPARE(described(limitOf(*mEntries.at(LevelRow))), QStringLiteral("90/30/1"));

    // This click leaves an empty selection, so there is no row to apply the editor to. If the
    // dialog still remembered LevelRow, its limit would be overwritten with 0/60/0 here.
    click(LibraryRow);
    QVERIFY(entryEditor()->isEnabled());
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("0/60/0"));
    QCOMPARE(described(limitOf(*mEntries.at(LevelRow))), QStringLiteral("90/30/1"));
    for (const TCourseEntryPtr &entry : std::as_const(mEntries))
        QVERIFY(!entry->modifiedFlag());
}

void TstCourseTimeLimitEditor::testLabelForAKnownTest_data()
{
    QTest::addColumn<bool>("testHeld");
    QTest::addColumn<QString>("label");
    // The place for the time stays open, because the text to put there comes from the test record
    // in the session.
    QTest::newRow("test in the session") << true << QStringLiteral("Test time limit: %1");
    QTest::newRow("test not held") << false << QString();
}

void TstCourseTimeLimitEditor::testLabelForAKnownTest()
{
    QFETCH(bool, testHeld);
    QFETCH(QString, label);
    // Has to happen before open(), so that the dialog never sees the test in the list.
    if (!testHeld)
        mSession->courses()->clear();
    open(CourseNum);
    click(NamingRow);
    const TCoursePtr test = mSession->courses()->findCourse(TestNum);
    // The test is looked at only when it is held. Without it the label stays empty even though the
    // entry names a test.
    QCOMPARE(child<QLabel>("labelTestInfo")->text(), testHeld ? label.arg(test->timeLimitText()) : QString());
    if (testHeld)
        QVERIFY(!test->timeLimitText().isEmpty());
    // LevelRow names no test, so the label must be emptied again and not keep the text of the row
    // before.
    click(LevelRow);
    QCOMPARE(child<QLabel>("labelTestInfo")->text(), QString());
}

void TstCourseTimeLimitEditor::unlimitedEntryIsStoredWithItsDefaults()
{
    // LevelRow is the first drill row and so the one the editor is on after open(). Scraping
    // applies the editor to it, and for an entry without a limit that means a warning of 60 and no
    // alert: 0/25 with a popup becomes 0/60/0, which marks the entry.
    open(CourseNum, [](TCourse &, TCourseEntryList &entries) {
        TCourseEntry &entry = *entries.at(LevelRow);
        entry.TIME_LIMIT_SECS = 0;
        entry.WARNING_TIME_SECS = 25;
        entry.TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType::Popup;
    });
    mEditor->scrapeCourse(mCourse);
    QCOMPARE(described(limitOf(*mEntries.at(LevelRow))), QStringLiteral("0/60/0"));
    QVERIFY(mEntries.at(LevelRow)->modifiedFlag());
    // Entries the editor was not applied to keep what they hold.
    QVERIFY(!mEntries.at(NamingRow)->modifiedFlag());
}

void TstCourseTimeLimitEditor::closingAppliesTheEditor()
{
    open(CourseNum);
    setEntryLimit(200);
    // The change reached the entry at once; closing applies it again and closes.
    QCOMPARE(mEntries.at(LevelRow)->TIME_LIMIT_SECS, 200);
    // Set behind the dialog's back, so the 200 found at the end can only have been written by
    // closing.
    mEntries.at(LevelRow)->TIME_LIMIT_SECS = 90;
    QCloseEvent event;
    // sendEvent() returns after the event was handled, so its result can be read straight away.
    // Only the event is sent, not close(), so hiding the window is left to the dialog's own
    // handler.
    QCoreApplication::sendEvent(mEditor.get(), &event);
    QVERIFY(event.isAccepted());
    QVERIFY(!mEditor->isVisible());
    QCOMPARE(mEntries.at(LevelRow)->TIME_LIMIT_SECS, 200);
}

void TstCourseTimeLimitEditor::summaryColumnsFollowTheTree()
{
    open(CourseNum);
    auto *summary = child<TTreeWidget>("timerSummary");
    QCOMPARE(summary->height(), summary->fontMetrics().height() + 15);
    // The header reports the new width during this call, so the summary's column can be checked
    // without waiting for the event loop.
    tree()->header()->resizeSection(3, 150);
    QCOMPARE(summary->columnWidth(3), 150);
    for (int column = 2; column <= 4; ++column)
        QVERIFY(tree()->columnWidth(column)
                >= tree()->header()->fontMetrics().horizontalAdvance(tree()->headerItem()->text(column)));
}

void TstCourseTimeLimitEditor::markedRecordsAreWrittenAndReadBack()
{
    open(WrittenCourseNum);
    wholeEditor()->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
    // The course starts without a limit, so the limit is switched on first and the alert type
    // chosen before the warning is set. 1:15 is 4500 seconds and the warning of five minutes is
    // 300, which gives the 4500/300/2 read back below.
    wholeEditor()->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(1, 15));
    wholeEditor()->findChild<TComboBox *>(QStringLiteral("alertType"))->setCurrentValue(2);
    wholeEditor()->findChild<QTimeEdit *>(QStringLiteral("warningTime"))->setTime(QTime(0, 5));
    setEntryLimit(75);
    mEditor->scrapeCourse(mCourse);
    QVERIFY(mCourse->modifiedFlag());
    QVERIFY(mEntries.at(0)->modifiedFlag());
    const TCourseTimeLimit entryLimit = limitOf(*mEntries.at(0));
    QCOMPARE(entryLimit.limitSecs, 75);

    // The page's write: the course, then the marked entries, in one transaction.
    {
        // The transaction and its query live only in this block, so they are gone before the
        // stored records are read again.
        TTaskResult result;
        TSqlTransaction transaction(mDatabase);
        TSqlQuery query(mDatabase);
        QVERIFY2(mCourse->writeDB(result, query), qPrintable(result.fullMessage()));
        // Only marked entries are written, so an entry the dialog failed to mark would keep its
        // old limit in the database and show up in the comparison at the end.
        for (const TCourseEntryPtr &entry : std::as_const(mEntries))
            if (entry->modified())
                QVERIFY2(entry->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QString error;
    const TCoursePtr stored = F::readCourse(mDatabase, WrittenCourseNum, error);
    QVERIFY2(stored, qPrintable(error));
    QCOMPARE(described(limitOf(*stored)), QStringLiteral("4500/300/2"));
    TTaskResult result;
    TSqlQuery query(mDatabase);
    TCourseEntryList storedEntries;
    QVERIFY2(storedEntries.readDB(result, query, WrittenCourseNum, false), qPrintable(result.fullMessage()));
    QCOMPARE(storedEntries.size(), 1);
    // Compared with what the record held after the dialog, since the entry's warning and alert
    // come from the editor and were not set by this case.
    QCOMPARE(described(limitOf(*storedEntries.at(0))), described(entryLimit));
}

void TstCourseTimeLimitEditor::languageChangeKeepsWhatIsShown()
{
    open(CourseNum);
    click(NamingRow);
    const QString testInfo = child<QLabel>("labelTestInfo")->text();
    // Makes sure the later comparison is not between two empty labels.
    QVERIFY(!testInfo.isEmpty());
    // No translator is installed, so setting the texts again must give the same words. What can
    // get lost is what the dialog filled in itself: the caption's course name, the test label, the
    // total and the chosen alert types.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(mEditor.get(), &change);
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Timers - Timed course"));
    QCOMPARE(child<QLabel>("labelTestInfo")->text(), testInfo);
    QCOMPARE(child<TTreeWidget>("timerSummary")->headerItem()->text(2), QStringLiteral("0:04:15"));
    QCOMPARE(tree()->headerItem()->text(3), QStringLiteral("Alert Type"));
    // The alert types are listed again with the shown one still chosen.
    QCOMPARE(described(entryEditor()->scrapeLimit()), QStringLiteral("45/10/3"));
    QCOMPARE(described(wholeEditor()->scrapeLimit()), QStringLiteral("600/120/2"));
}

} // namespace TimerDialogCases

QTEST_MAIN(TimerDialogCases::TstCourseTimeLimitEditor)
#include "tst_course_time_limit_editor.moc"
