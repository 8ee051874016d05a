// The timeslot dialog over courses stored in a copy of the packaged database, read as the
// courses page reads them: adding, copying and deleting slots, the time-zone and daylight
// choice, the checks that hold the dialog open, the order the slots are handed back in, a
// zone change that must survive the first click on a row, and a slot in the hour a change
// to summer time skips (the process runs in Europe/Berlin) written and read back.

#include "content/reference/time_zone.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include "../course_dialogs_fixture.h"

#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <memory>

namespace TimeslotDialogCases {

namespace F = TCourseDialogsFixture;

// Only the course numbered WrittenCourseNum is written back to the database, so the tests may
// share the other courses: each one reads them afresh, and its edits live in mCourse alone.
constexpr int EmptyCourseNum = 1000201;
constexpr int TwoSlotCourseNum = 1000202;
constexpr int UnknownZoneCourseNum = 1000203;
constexpr int WrittenCourseNum = 1000204;
// A TIME_ZONE_NUM, not a position in the combo box. The tests select it by value, so the packaged
// time-zone table has to list it.
constexpr int BerlinZoneNum = 247;

// The values go into the statement as plain text between the quotes, so start and end must hold no
// quote themselves. Each arg() call fills the lowest markers left: the course number takes %1,
// start and end together take %2 and %3, then zone and daylight take %4 and %5.
QString slotRow(int courseNum, const QString &start, const QString &end, int zone, int daylight)
{
    return QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME, TIME_ZONE_NUM, "
                          "DAYLIGHT_SAVING) VALUES (%1, '%2', '%3', %4, %5)")
        .arg(courseNum)
        .arg(start, end)
        .arg(zone)
        .arg(daylight);
}

// Each course row stands before the slots that refer to it. The zone 9999 is meant to be missing
// from the time-zone list; unlistedZoneIsDroppedWhenApplied() depends on that.
QStringList fixture()
{
    return {
        F::courseRow(EmptyCourseNum, 0, QStringLiteral("Open course")),
        F::courseRow(TwoSlotCourseNum, 1, QStringLiteral("Slotted test")),
        slotRow(TwoSlotCourseNum, QStringLiteral("2027-01-11 09:00:00"), QStringLiteral("2027-01-11 12:00:00"), 0, 0),
        slotRow(TwoSlotCourseNum, QStringLiteral("2027-02-01 14:30:00"), QStringLiteral("2027-02-03 18:00:00"),
                BerlinZoneNum, 1),
        F::courseRow(UnknownZoneCourseNum, 0, QStringLiteral("Far course")),
        slotRow(UnknownZoneCourseNum, QStringLiteral("2027-03-01 08:00:00"), QStringLiteral("2027-03-02 08:00:00"), 9999,
                1),
        F::courseRow(WrittenCourseNum, 0, QStringLiteral("Spring course")),
    };
}

// UTC has no clock changes, so every date and time given here exists. In the process's own zone
// 02:30 on 2027-03-28 would not.
QDateTime wall(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Start, end, zone and daylight of each slot, for comparisons that show which differs.
QStringList described(const TCourseTimeslotList &list)
{
    // Date and time are taken apart and written without the time spec or the seconds, so two slots
    // compare equal here when their wall-clock minutes, zone and daylight flag agree. The second
    // slot of TwoSlotCourseNum gives "2027-02-01 14:30 2027-02-03 18:00 247 1".
    QStringList rows;
    for (const TCourseTimeslot &slot : list)
        rows.append(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(slot.START_DATE_TIME.date().toString(Qt::ISODate),
                             slot.START_DATE_TIME.time().toString(QStringLiteral("HH:mm")),
                             slot.END_DATE_TIME.date().toString(Qt::ISODate) + QLatin1Char(' ')
                                 + slot.END_DATE_TIME.time().toString(QStringLiteral("HH:mm")))
                        .arg(slot.TIME_ZONE_NUM)
                        .arg(slot.DAYLIGHT_SAVING ? 1 : 0));
    return rows;
}

// Drives the dialog through its widgets, found by object name. The database and the zone list are
// set up once; after that each test calls open() for a fresh course and dialog, edits, closes with
// close() in most cases, and lets scrapeCourse() hand the slots back into mCourse, where
// described() turns them into text to compare. scrapeCourse() returns whether there was a change
// to hand back, so several tests end by expecting false.
class TstCourseTimeslotEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyCourseAddsTheDefaultSlot();
    void addingCopiesTheShownSlot();
    void deletingRows_data();
    void deletingRows();
    void zoneChoiceSetsDaylightSaving();
    void unlistedZoneIsDroppedWhenApplied();
    void closingChecksEverySlot_data();
    void closingChecksEverySlot();
    void slotsAreHandedBackInOrder();
    void detailChangeSurvivesTheFirstRowClick_data();
    void detailChangeSurvivesTheFirstRowClick();
    void slotInTheSkippedHourRoundTrips();
    void languageChangeKeepsWhatIsShown();

private:
    void open(int courseNum);
    template<class T = QWidget>
    T *child(const char *name) const
    {
        // findChild() gives null when no child has both this type and this name, so the names used
        // in the tests must match the object names the dialog sets.
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    TTreeWidget *tree() const { return child<TTreeWidget>("timeslotTree"); }
    TComboBox *timeZone() const { return child<TComboBox>("timeZone"); }
    QCheckBox *daylight() const { return child<QCheckBox>("daylightSaving"); }
    void click(int row);
    // Sends a close event as the window's close button does; whether the dialog closed.
    bool close();
    // The details shown, as described() gives a slot.
    QString shownDetails() const;

    TPackagedTestDatabase mDatabases{QStringLiteral("course-timeslots")};
    QSqlDatabase mDatabase;
    TCoursePtr mCourse;
    std::unique_ptr<TCourseTimeslotEditor> mEditor;
    // Parent of each dialog. It is declared after mEditor and therefore destroyed before it, and a
    // QWidget deletes its children; cleanup() has to have emptied mEditor by then, or the dialog
    // would be deleted twice.
    QWidget mParent;
    // The message boxes raised during the current test, each as "kind: title: text".
    QStringList mBoxes;
};

// The zone list is a single shared instance. It has to be filled before a dialog is opened,
// because the tests expect its zones in the dialog's combo box.
void TstCourseTimeslotEditor::initTestCase()
{
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeZoneList::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY(TTimeZoneList::instance().count() > 1);
}

void TstCourseTimeslotEditor::init()
{
    mBoxes.clear();
    // Answering each box with OK keeps a modal box from stopping the test run. The handler
    // captures this object, and cleanup() takes it away again.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.title + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

// QtTest runs this after a failed test too, so no dialog, course or answer handler is carried over
// into the next one.
void TstCourseTimeslotEditor::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    mCourse.reset();
}

// Reads the course from the database again, so a test starts from the stored slots whatever an
// earlier test did to its own copy.
void TstCourseTimeslotEditor::open(int courseNum)
{
    QString error;
    mCourse = F::readCourse(mDatabase, courseNum, error);
    QVERIFY2(mCourse, qPrintable(error));
    mEditor = std::make_unique<TCourseTimeslotEditor>(&mParent);
    mEditor->showCourse(mCourse);
    mEditor->show();
    // click() aims at positions inside the tree, so the window has to be on screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstCourseTimeslotEditor::click(int row)
{
    QTreeWidgetItem *item = tree()->topLevelItem(row);
    QVERIFY(item);
    // visualItemRect() is in viewport coordinates and item views take their mouse events through
    // the viewport, so the click is sent there and not to the tree itself. A real click takes the
    // same path through the dialog as a user's.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, tree()->visualItemRect(item).center());
}

bool TstCourseTimeslotEditor::close()
{
    QCloseEvent event;
    QCoreApplication::sendEvent(mEditor.get(), &event);
    // A close event starts out accepted, and a dialog that wants to stay open ignores it. Sending
    // the event does not hide the window as QWidget::close() would, so the second condition checks
    // that the dialog has hidden itself.
    return event.isAccepted() && !mEditor->isVisible();
}

QString TstCourseTimeslotEditor::shownDetails() const
{
    TCourseTimeslot slot;
    // Reads the widgets and not the dialog's list of slots, so the result includes edits that have
    // not been applied to a slot yet.
    slot.START_DATE_TIME = QDateTime(child<QDateEdit>("startDate")->date(), child<QTimeEdit>("startTime")->time(), Qt::UTC);
    slot.END_DATE_TIME = QDateTime(child<QDateEdit>("endDate")->date(), child<QTimeEdit>("endTime")->time(), Qt::UTC);
    slot.TIME_ZONE_NUM = timeZone()->currentValue(-1);
    slot.DAYLIGHT_SAVING = daylight()->isChecked();
    return described({slot}).constFirst();
}

void TstCourseTimeslotEditor::emptyCourseAddsTheDefaultSlot()
{
    open(EmptyCourseNum);
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Timeslots - Open course"));
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(!child("timeslotDetailsGroup")->isEnabled());
    QVERIFY(!child("btnDeleteTimeslot")->isEnabled());
    QCOMPARE(timeZone()->itemText(0), QStringLiteral("Use student's local time"));
    // The entry for the student's local time comes before the listed zones, hence one more than
    // the list holds.
    QCOMPARE(timeZone()->count(), TTimeZoneList::instance().count() + 1);

    // Taken before the click, so that the date the dialog picked must be this one or the current
    // one even if the day changes in between.
    const QDate before = QDate::currentDate();
    child<QToolButton>("btnInsertTimeslot")->click();
    // Today, also when the click fell on the stroke of midnight.
    const QDate today = child<QDateEdit>("startDate")->date();
    QVERIFY(today == before || today == QDate::currentDate());
    // Zone and daylight keep the defaults of the record. A slot added on 2027-06-01 would run from
    // 2027-06-01 09:00 to 2027-06-08 18:00.
    TCourseTimeslot added;
    added.START_DATE_TIME = QDateTime(today, QTime(9, 0), Qt::UTC);
    added.END_DATE_TIME = QDateTime(today.addDays(7), QTime(18, 0), Qt::UTC);
    const QString expected = described({added}).constFirst();
    QCOMPARE(shownDetails(), expected);
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(tree()->currentItem(), tree()->topLevelItem(0));
    QCOMPARE(tree()->topLevelItem(0)->text(0), QStringLiteral("1"));
    QVERIFY(child("timeslotDetailsGroup")->isEnabled());
    QVERIFY(child("btnDeleteTimeslot")->isEnabled());
    // The new slot is in the student's local time, for which there is no daylight saving to
    // choose.
    QVERIFY(!daylight()->isEnabled());
    QVERIFY(close());
    // Closing only hides the dialog; mEditor still owns it, so the slots can be fetched
    // afterwards.
    QVERIFY(mEditor->scrapeCourse(mCourse));
    QCOMPARE(described(mCourse->timeslots), QStringList{expected});
    QVERIFY(mCourse->timeslotsModified);
}

void TstCourseTimeslotEditor::addingCopiesTheShownSlot()
{
    open(TwoSlotCourseNum);
    click(1);
    // Left unapplied on purpose: the insert that follows has to store this change in the second
    // slot before it copies that slot. Both then end on 5 February instead of the stored 3
    // February.
    child<QDateEdit>("endDate")->setDate(QDate(2027, 2, 5));
    child<QToolButton>("btnInsertTimeslot")->click();
    QCOMPARE(tree()->topLevelItemCount(), 3);
    QCOMPARE(tree()->currentItem(), tree()->topLevelItem(2));
    QCOMPARE(tree()->topLevelItem(2)->text(0), QStringLiteral("3"));
    QCOMPARE(shownDetails(), QStringLiteral("2027-02-01 14:30 2027-02-05 18:00 247 1"));
    QVERIFY(mEditor->scrapeCourse(mCourse));
    // The copy equals its source in every part, and both are handed back: equal slots are not
    // merged.
    QCOMPARE(described(mCourse->timeslots),
             (QStringList{QStringLiteral("2027-01-11 09:00 2027-01-11 12:00 0 0"),
                          QStringLiteral("2027-02-01 14:30 2027-02-05 18:00 247 1"),
                          QStringLiteral("2027-02-01 14:30 2027-02-05 18:00 247 1")}));
}

void TstCourseTimeslotEditor::deletingRows_data()
{
    // Each row number counts in the tree as it stands after the deletions before it, so {1, 0}
    // removes the last row and then the one that is left.
    QTest::addColumn<QList<int>>("deletedRows"); // clicked and deleted in turn
    QTest::addColumn<QString>("shown");          // empty: no slot
    // The texts of the first column from top to bottom, which must start again at 1 after a
    // deletion.
    QTest::addColumn<QStringList>("numbers");

    QTest::newRow("the first: the next one moves up")
        << QList<int>{0} << QStringLiteral("2027-02-01 14:30 2027-02-03 18:00 247 1") << QStringList{"1"};
    QTest::newRow("the last: the one before") << QList<int>{1} << QStringLiteral("2027-01-11 09:00 2027-01-11 12:00 0 0")
                                              << QStringList{"1"};
    QTest::newRow("both") << QList<int>{1, 0} << QString() << QStringList{};
}

void TstCourseTimeslotEditor::deletingRows()
{
    QFETCH(QList<int>, deletedRows);
    QFETCH(QString, shown);
    QFETCH(QStringList, numbers);
    open(TwoSlotCourseNum);
    // Each pass selects a row and deletes it, so the button always works on the row just clicked.
    for (int row : deletedRows) {
        click(row);
        child<QToolButton>("btnDeleteTimeslot")->click();
    }
    QStringList shownNumbers;
    for (int row = 0; row < tree()->topLevelItemCount(); ++row)
        shownNumbers.append(tree()->topLevelItem(row)->text(0));
    QCOMPARE(shownNumbers, numbers);
    QCOMPARE(child("timeslotDetailsGroup")->isEnabled(), !shown.isEmpty());
    QCOMPARE(child("btnDeleteTimeslot")->isEnabled(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(shownDetails(), shown);
    QVERIFY(close());
    QVERIFY(mEditor->scrapeCourse(mCourse));
    // At most one slot is left in these cases, so the slot shown is also the whole list expected
    // back.
    QCOMPARE(described(mCourse->timeslots), shown.isEmpty() ? QStringList{} : QStringList{shown});
    // Deleting asks for no confirmation, and closing a dialog without slots raises no complaint.
    QVERIFY(mBoxes.isEmpty());
}

void TstCourseTimeslotEditor::zoneChoiceSetsDaylightSaving()
{
    open(TwoSlotCourseNum);
    QVERIFY(!daylight()->isEnabled());
    timeZone()->setCurrentValue(BerlinZoneNum);
    QVERIFY(daylight()->isEnabled());
    daylight()->setChecked(true);
    // Going back to the student's local time must also clear the tick, not just disable the box;
    // otherwise the slot would keep daylight saving without a zone.
    timeZone()->setCurrentValue(0);
    QVERIFY(!daylight()->isEnabled());
    QVERIFY(!daylight()->isChecked());
    // The first slot is again at zone 0 without daylight saving, as it was stored, so the detour
    // does not count as a change.
    QVERIFY(!mEditor->scrapeCourse(mCourse));
}

void TstCourseTimeslotEditor::unlistedZoneIsDroppedWhenApplied()
{
    open(UnknownZoneCourseNum);
    // Index -1 is a combo box with nothing selected: 9999 matches no entry.
    QCOMPARE(timeZone()->currentIndex(), -1);
    QVERIFY(!daylight()->isEnabled());
    QVERIFY(!daylight()->isChecked());
    // Nothing applied yet: the slot is as stored.
    QVERIFY(!mEditor->scrapeCourse(mCourse));
    // Changing the end time applies all the details of the slot, not just that one. The stored
    // zone 9999 with daylight saving therefore becomes zone 0 without it, while the end moves from
    // 08:00 to 09:00.
    child<QTimeEdit>("endTime")->setTime(QTime(9, 0));
    QVERIFY(mEditor->scrapeCourse(mCourse));
    QCOMPARE(described(mCourse->timeslots), QStringList{QStringLiteral("2027-03-01 08:00 2027-03-02 09:00 0 0")});
}

void TstCourseTimeslotEditor::closingChecksEverySlot_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("closes");

    // The limit lies at equality: with a start of 14:30, an end of 14:00 holds the dialog open and
    // an end of 14:30 lets it close.
    QTest::newRow("end before start") << wall(2027, 2, 1, 14, 30) << wall(2027, 2, 1, 14, 0) << false;
    QTest::newRow("end equals start") << wall(2027, 2, 1, 14, 30) << wall(2027, 2, 1, 14, 30) << true;
    // Within the first slot's hours: slots are not compared with each other.
    QTest::newRow("overlapping another") << wall(2027, 1, 11, 9, 30) << wall(2027, 1, 11, 10, 0) << true;
}

void TstCourseTimeslotEditor::closingChecksEverySlot()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, closes);
    open(TwoSlotCourseNum);
    click(1);
    child<QDateEdit>("startDate")->setDate(start.date());
    child<QTimeEdit>("startTime")->setTime(start.time());
    child<QDateEdit>("endDate")->setDate(end.date());
    child<QTimeEdit>("endTime")->setTime(end.time());
    // Shows the other slot before closing, so the check has to find the fault in a slot that is
    // not on display.
    click(0);
    QCOMPARE(close(), closes);
    if (closes) {
        QVERIFY(mBoxes.isEmpty());
        return;
    }
    QCOMPARE(mBoxes, QStringList{QStringLiteral("warning: Timeslot editor: End date-time must be after start date-time.")});
    QVERIFY(mEditor->isVisible());
    // The dialog has moved from the first row, clicked last, back to the slot that failed, with
    // the refused times still in its fields.
    QCOMPARE(tree()->currentItem(), tree()->topLevelItem(1));
    QCOMPARE(shownDetails(), QStringLiteral("2027-02-01 14:30 2027-02-01 14:00 247 1"));
}

void TstCourseTimeslotEditor::slotsAreHandedBackInOrder()
{
    open(EmptyCourseNum);
    child<QToolButton>("btnInsertTimeslot")->click();
    child<QDateEdit>("startDate")->setDate(QDate(2027, 6, 1));
    child<QDateEdit>("endDate")->setDate(QDate(2027, 6, 2));
    // This slot starts as a copy of the June one and is then moved to May, so the slots are added
    // in the opposite order to their start times. The hours 09:00 to 18:00 come from the default
    // slot.
    child<QToolButton>("btnInsertTimeslot")->click();
    child<QDateEdit>("startDate")->setDate(QDate(2027, 5, 1));
    child<QDateEdit>("endDate")->setDate(QDate(2027, 5, 2));
    // The rows keep the order in which they were added while the dialog is open.
    TCourseTimeslot june;
    // Only the start is filled in, since the tree's second column is compared with startText()
    // alone.
    june.START_DATE_TIME = wall(2027, 6, 1, 9, 0);
    QCOMPARE(tree()->topLevelItem(0)->text(1), june.startText());
    QVERIFY(close());
    QVERIFY(mEditor->scrapeCourse(mCourse));
    const QStringList ordered{QStringLiteral("2027-05-01 09:00 2027-05-02 18:00 0 0"),
                              QStringLiteral("2027-06-01 09:00 2027-06-02 18:00 0 0")};
    // Handed back by start time: May, which was added last, comes first.
    QCOMPARE(described(mCourse->timeslots), ordered);

    // Shown again in that order; closing untouched hands back nothing new.
    mEditor = std::make_unique<TCourseTimeslotEditor>(&mParent);
    // This dialog is never put on screen; showCourse() alone fills the tree.
    mEditor->showCourse(mCourse);
    QCOMPARE(tree()->topLevelItem(0)->text(1), mCourse->timeslots.at(0).startText());
    QCOMPARE(tree()->topLevelItem(1)->text(1), mCourse->timeslots.at(1).startText());
    // The first dialog left the flag set. Clearing it here lets the last check tell whether the
    // second dialog sets it again.
    mCourse->timeslotsModified = false;
    QVERIFY(!mEditor->scrapeCourse(mCourse));
    QVERIFY(!mCourse->timeslotsModified);
}

void TstCourseTimeslotEditor::detailChangeSurvivesTheFirstRowClick_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("daylightSaving");
    QTest::addColumn<QString>("firstSlot");

    QTest::newRow("a zone") << BerlinZoneNum << false << QStringLiteral("2027-01-11 09:00 2027-01-11 12:00 247 0");
    QTest::newRow("a zone with daylight saving")
        << BerlinZoneNum << true << QStringLiteral("2027-01-11 09:00 2027-01-11 12:00 247 1");
}

void TstCourseTimeslotEditor::detailChangeSurvivesTheFirstRowClick()
{
    QFETCH(int, zone);
    QFETCH(bool, daylightSaving);
    QFETCH(QString, firstSlot);
    open(TwoSlotCourseNum);
    // The first slot is shown, but no row is current yet.
    QVERIFY(!tree()->currentItem());
    // The zone comes first because the daylight box is disabled while the student's local time is
    // chosen.
    timeZone()->setCurrentValue(zone);
    daylight()->setChecked(daylightSaving);
    // With no current row before this click, there is no previous row to say where the pending
    // details belong; they must still reach the first slot, and the second must show its own
    // values.
    click(1);
    QCOMPARE(shownDetails(), QStringLiteral("2027-02-01 14:30 2027-02-03 18:00 247 1"));
    QVERIFY(close());
    QVERIFY(mEditor->scrapeCourse(mCourse));
    // value(0) gives an empty string for an empty list, so a lost slot shows up as a failed
    // comparison and not as an assertion in the list.
    QCOMPARE(described(mCourse->timeslots).value(0), firstSlot);
}

void TstCourseTimeslotEditor::slotInTheSkippedHourRoundTrips()
{
    // On this day the clocks of the process's zone go from 02:00 to 03:00.
    const QDate springForward(2027, 3, 28);
    // Guards the premise of the test: in a zone without this change 02:30 is an ordinary time and
    // the round trip would prove nothing.
    QVERIFY(!QDateTime(springForward, QTime(2, 30), Qt::LocalTime).isValid());

    open(WrittenCourseNum);
    child<QToolButton>("btnInsertTimeslot")->click();
    child<QDateEdit>("startDate")->setDate(springForward);
    child<QTimeEdit>("startTime")->setTime(QTime(2, 30));
    child<QDateEdit>("endDate")->setDate(springForward);
    child<QTimeEdit>("endTime")->setTime(QTime(4, 0));
    QVERIFY(close());
    QVERIFY(mBoxes.isEmpty());
    QVERIFY(mEditor->scrapeCourse(mCourse));
    // An empty text means the write succeeded; otherwise the comparison prints the error.
    QCOMPARE(F::writeCourse(mDatabase, *mCourse), QString());
    QVERIFY(!mCourse->timeslotsModified);

    QString error;
    // Read into a separate course, so the values compared come from the database and not from what
    // mCourse still holds.
    const TCoursePtr stored = F::readCourse(mDatabase, WrittenCourseNum, error);
    QVERIFY2(stored, qPrintable(error));
    QCOMPARE(described(stored->timeslots), QStringList{QStringLiteral("2027-03-28 02:30 2027-03-28 04:00 0 0")});
    QCOMPARE(stored->timeslots.constFirst().check(false), QString());
    // The row holds the wall-clock time itself.
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT EXTRACT(HOUR FROM START_DATE_TIME), EXTRACT(MINUTE FROM "
                                           "START_DATE_TIME) FROM G_COURSE_TIMESLOT WHERE COURSE_NUM = %1")
                                .arg(WrittenCourseNum)),
             QStringList{QStringLiteral("2|30")});
}

void TstCourseTimeslotEditor::languageChangeKeepsWhatIsShown()
{
    open(TwoSlotCourseNum);
    click(1);
    // The dialog sets its texts anew on this event. That must leave the current row, the details
    // and the slots alone, and refilling the combo box text must not count as a change of zone.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(mEditor.get(), &change);
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Timeslots - Slotted test"));
    QCOMPARE(mEditor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(tree()->headerItem()->text(1), QStringLiteral("Available from"));
    QCOMPARE(timeZone()->itemText(0), QStringLiteral("Use student's local time"));
    QCOMPARE(shownDetails(), QStringLiteral("2027-02-01 14:30 2027-02-03 18:00 247 1"));
    QVERIFY(!mEditor->scrapeCourse(mCourse));
}

} // namespace TimeslotDialogCases

// QTEST_MAIN supplies the application object the widgets need. The test class is declared in this
// source file, so its moc output has to be included here as well.
QTEST_MAIN(TimeslotDialogCases::TstCourseTimeslotEditor)
#include "tst_course_timeslot_editor.moc"
