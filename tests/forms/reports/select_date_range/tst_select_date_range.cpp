/*
 * Drives a TSelectDateRange by mouse clicks and direct calls, and checks the dates, the editors'
 * enabled state and the dateRangeChanged signals that follow. One date variable feeds a
 * replacement clock, so each case runs on a known "today"; init() resets it and presetDates()
 * overwrites it before building a selector. Tests that click take an exposed selector from
 * shownSelector() and choose rows through clickPreset(). Signal spies are attached or cleared just
 * before the step under test, so the counts leave out the preparation.
 */
#include "content/date_range.h"
#include "core/clock.h"
#include "forms/reports/select_date_range.h"
#include "widget/value/table_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>

namespace {

// Read by clockNow() at every call, so assigning it moves "today" at once. It has to be set before
// a selector is built, because a new selector already shows today's date.
QDate clockDate;

QDateTime clockNow()
{
    // Only the date matters to these tests. Noon keeps the time far from midnight on both sides.
    return QDateTime(clockDate, QTime(12, 0));
}

} // namespace

class TstSelectDateRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void presetDates_data();
    void presetDates();
    void presetsHiddenUntilShown();
    void allShowsTodayFromTheStart();
    void customDatesSurviveOtherPresets();
    void allDatesGreyed();
    void selectPresetFallsBackToFirstRow_data();
    void selectPresetFallsBackToFirstRow();

private:
    void clickPreset(TSelectDateRange &selector, int value);
    QDateEdit *editor(TSelectDateRange &selector, const char *name);
    std::unique_ptr<TSelectDateRange> shownSelector();
};

void TstSelectDateRange::initTestCase()
{
    // Installs the function and not a date, so the clock needs no second installation when a test
    // changes clockDate.
    TClock::setSource(&clockNow);
}

void TstSelectDateRange::cleanupTestCase()
{
    TClock::setSource(nullptr);
}

void TstSelectDateRange::init()
{
    // Runs before every test function and every data row, so a date set by one presetDates() row
    // does not reach the next. The month before 31 March 2024 has only 29 days.
    clockDate = QDate(2024, 3, 31);
}

// Chooses a preset as a user would. A failed QVERIFY returns from this helper alone: the failure
// is recorded, but the calling test runs on to its next statement.
void TstSelectDateRange::clickPreset(TSelectDateRange &selector, int value)
{
    auto *list = selector.findChild<TTableWidget *>(QStringLiteral("presetRange"));
    QVERIFY(list);
    // Found by value and not by position, so the callers do not depend on the row order. A
    // negative row means the value is not in the list, and the message then names the value.
    const int row = list->rowOfValue(value);
    QVERIFY2(row >= 0, qPrintable(QString::number(value)));
    // The row has to be in view first: visualItemRect() gives viewport coordinates, and the centre
    // of a row scrolled out of sight lies outside the area that can be clicked.
    list->scrollToItem(list->item(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
}

QDateEdit *TstSelectDateRange::editor(TSelectDateRange &selector, const char *name)
{
    // Gives null when no editor has that name; the callers use the result without a check.
    return selector.findChild<QDateEdit *>(QLatin1String(name));
}

// Builds a selector with its presets filled and its window on screen, ready for clickPreset(). The
// result is null when the window is not exposed in time, so each caller verifies it first.
std::unique_ptr<TSelectDateRange> TstSelectDateRange::shownSelector()
{
    auto selector = std::make_unique<TSelectDateRange>();
    selector->setTitleGroup(QStringLiteral("Date Range"));
    selector->showPresets();
    selector->resize(293, 400);
    selector->show();
    if (!QTest::qWaitForWindowExposed(selector.get()))
        return nullptr;
    return selector;
}

// The expected dates are written out and not computed, so the rows do not repeat the arithmetic
// they check. They gather at month ends, year ends and leap days.
void TstSelectDateRange::presetDates_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    // The start is today minus 30 days, 31 - 30 = 1 March, so with both ends included the range
    // spans 31 dates.
    QTest::newRow("last 30 days on 31 March") << QDate(2024, 3, 31) << int(TDateRange::srLast30Days)
                                              << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    // The end is the last day of February, 29 in 2024 and 28 in the next row's 2023, though today
    // is the 31st.
    QTest::newRow("prior month on 31 March, leap year") << QDate(2024, 3, 31) << int(TDateRange::srPriorMonth)
                                                        << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("prior month on 31 March, common year") << QDate(2023, 3, 31) << int(TDateRange::srPriorMonth)
                                                          << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    // Going back from January must also lower the year: the range is the whole of December 2024.
    QTest::newRow("prior month on new year's day") << QDate(2025, 1, 1) << int(TDateRange::srPriorMonth)
                                                   << QDate(2024, 12, 1) << QDate(2024, 12, 31);
    QTest::newRow("this month on a leap day") << QDate(2024, 2, 29) << int(TDateRange::srThisMonth)
                                              << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("today on a leap day") << QDate(2024, 2, 29) << int(TDateRange::srToday) << QDate(2024, 2, 29)
                                         << QDate(2024, 2, 29);
    QTest::newRow("yesterday on new year's day") << QDate(2025, 1, 1) << int(TDateRange::srYesterday)
                                                 << QDate(2024, 12, 31) << QDate(2024, 12, 31);
    QTest::newRow("yesterday after a leap day") << QDate(2024, 3, 1) << int(TDateRange::srYesterday)
                                                << QDate(2024, 2, 29) << QDate(2024, 2, 29);
    // 3 January minus 7 days is 27 December of the year before, eight dates with both ends
    // included.
    QTest::newRow("last 7 days across the year end") << QDate(2025, 1, 3) << int(TDateRange::srLast7Days)
                                                     << QDate(2024, 12, 27) << QDate(2025, 1, 3);
    QTest::newRow("last 14 days across a leap day") << QDate(2024, 3, 5) << int(TDateRange::srLast14Days)
                                                    << QDate(2024, 2, 20) << QDate(2024, 3, 5);
    // Weeks run from Monday to Sunday. 3 March 2024 is a Sunday, so it closes the week that began
    // on 26 February and does not open a new one.
    QTest::newRow("this week on a Sunday after month end") << QDate(2024, 3, 3) << int(TDateRange::srThisWeek)
                                                           << QDate(2024, 2, 26) << QDate(2024, 3, 3);
    QTest::newRow("prior week over a leap day") << QDate(2024, 3, 6) << int(TDateRange::srPriorWeek)
                                                << QDate(2024, 2, 26) << QDate(2024, 3, 3);
    // 1 March 2024 is a Friday in the week of 26 February. The range is the 14 days before that
    // Monday, 12 to 25 February, not the 14 days before today.
    QTest::newRow("prior two weeks at month start") << QDate(2024, 3, 1) << int(TDateRange::srPriorTwoWeeks)
                                                    << QDate(2024, 2, 12) << QDate(2024, 2, 25);
    QTest::newRow("this year on new year's eve") << QDate(2024, 12, 31) << int(TDateRange::srThisYear)
                                                 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    // The whole calendar year 2023, which has no 29 February to step back to.
    QTest::newRow("prior year on a leap day") << QDate(2024, 2, 29) << int(TDateRange::srPriorYear)
                                              << QDate(2023, 1, 1) << QDate(2023, 12, 31);
}

void TstSelectDateRange::presetDates()
{
    QFETCH(QDate, today);
    QFETCH(int, preset);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    clockDate = today;
    auto selector = shownSelector();
    QVERIFY(selector);
    // Attached once the selector is shown, so only the click below is counted.
    QSignalSpy changed(selector.get(), &TSelectDateRange::dateRangeChanged);

    clickPreset(*selector, preset);

    QCOMPARE(selector->presetValue(), preset);
    QVERIFY(!selector->isAllDates());
    QCOMPARE(selector->dateFrom(), from);
    QCOMPARE(selector->dateTo(), to);
    QCOMPARE(editor(*selector, "dateStart")->date(), from);
    QCOMPARE(editor(*selector, "dateFinish")->date(), to);
    QVERIFY(!editor(*selector, "dateStart")->isEnabled());
    QVERIFY(!editor(*selector, "dateFinish")->isEnabled());
    QVERIFY(!selector->findChild<QLabel *>(QStringLiteral("lblDateStart"))->isEnabled());
    // The exact count differs by row, since each editor whose date moves adds a signal to the one
    // for the range. "Today" after "All" moves neither editor, while "Prior month" moves both.
    QVERIFY(changed.count() >= 1);

    // Back to "All": today in both editors, and no date restriction.
    clickPreset(*selector, TDateRange::srAll);
    QVERIFY(selector->isAllDates());
    QCOMPARE(selector->dateFrom(), today);
    QCOMPARE(selector->dateTo(), today);
}

// Before showPresets() the list exists but is empty, hidden and has a small placeholder size hint.
void TstSelectDateRange::presetsHiddenUntilShown()
{
    TSelectDateRange selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    auto *list = selector.findChild<TTableWidget *>(QStringLiteral("presetRange"));
    QVERIFY(!list->isVisible());
    QCOMPARE(list->sizeHint(), QSize(20, 20));
    QCOMPARE(list->rowCount(), 0);
    // With no rows there is nothing to choose, so the value is the list's own default, and that
    // default counts as all dates.
    QCOMPARE(selector.presetValue(), list->defaultValue());
    QVERIFY(selector.isAllDates());
    QCOMPARE(selector.title(), QStringLiteral("SET THIS"));

    QSignalSpy changed(&selector, &TSelectDateRange::dateRangeChanged);
    selector.showPresets();
    QVERIFY(list->isVisible());
    QVERIFY(list->sizeHint() != QSize(20, 20));
    QCOMPARE(list->rowCount(), 14);
    // The 14 rows are numbered 0 to 13, so "Custom" is the last one.
    QCOMPARE(list->cellValue(13, 0), int(TDateRange::srCustom));
    QCOMPARE(list->item(13, 0)->text(), QStringLiteral("Custom"));
    QCOMPARE(selector.presetValue(), int(TDateRange::srAll));
    QCOMPARE(changed.count(), 0);

    // A second fill keeps the chosen range and still signals nothing.
    selector.selectPreset(TDateRange::srThisMonth);
    // Choosing "This month" may have signalled, so the count restarts here and covers the second
    // fill alone.
    changed.clear();
    selector.showPresets();
    QCOMPARE(selector.presetValue(), int(TDateRange::srThisMonth));
    QCOMPARE(changed.count(), 0);
}

// "All", the range a new selector starts with, shows today's date in both editors as
// when it is chosen, not the editors' own empty date, and is not edited there.
void TstSelectDateRange::allShowsTodayFromTheStart()
{
    TSelectDateRange selector;
    QSignalSpy changed(&selector, &TSelectDateRange::dateRangeChanged);
    // The selector is never shown here: dates and enabled flags can be read without a window.
    selector.showPresets();
    QVERIFY(selector.isAllDates());
    QCOMPARE(selector.dateFrom(), QDate(2024, 3, 31));
    QCOMPARE(selector.dateTo(), QDate(2024, 3, 31));
    QVERIFY(!editor(selector, "dateStart")->isEnabled());
    QVERIFY(!editor(selector, "dateFinish")->isEnabled());
    QVERIFY(!selector.findChild<QLabel *>(QStringLiteral("lblDateStart"))->isEnabled());
    // Nothing was chosen: the range is the one it was.
    QCOMPARE(changed.count(), 0);
}

// The selector keeps the custom dates apart from what the editors display. Another preset
// overwrites the editors, and a return to "Custom" brings the typed dates back.
void TstSelectDateRange::customDatesSurviveOtherPresets()
{
    auto selector = shownSelector();
    QVERIFY(selector);
    QDateEdit *start = editor(*selector, "dateStart");
    QDateEdit *finish = editor(*selector, "dateFinish");

    clickPreset(*selector, TDateRange::srToday);
    // The first "Custom" shows what the editors held and opens them for editing.
    clickPreset(*selector, TDateRange::srCustom);
    QCOMPARE(start->date(), QDate(2024, 3, 31));
    QCOMPARE(finish->date(), QDate(2024, 3, 31));
    QVERIFY(start->isEnabled());
    QVERIFY(finish->isEnabled());
    QVERIFY(selector->findChild<QLabel *>(QStringLiteral("lblDateFinish"))->isEnabled());

    QSignalSpy changed(selector.get(), &TSelectDateRange::dateRangeChanged);
    start->setDate(QDate(2023, 12, 25));
    finish->setDate(QDate(2024, 2, 29));
    // One signal for each setDate(), as both dates differ from the 31 March held before.
    QCOMPARE(changed.count(), 2);

    clickPreset(*selector, TDateRange::srLast7Days);
    // 31 March minus 7 days is 24 March; the custom dates are out of the editors now.
    QCOMPARE(selector->dateFrom(), QDate(2024, 3, 24));
    QCOMPARE(selector->dateTo(), QDate(2024, 3, 31));

    changed.clear();
    clickPreset(*selector, TDateRange::srCustom);
    QCOMPARE(selector->dateFrom(), QDate(2023, 12, 25));
    QCOMPARE(selector->dateTo(), QDate(2024, 2, 29));
    // Once for each editor whose date changed, once for the range itself.
    QCOMPARE(changed.count(), 3);
    QVERIFY(start->isEnabled());
}

void TstSelectDateRange::allDatesGreyed()
{
    auto selector = shownSelector();
    QVERIFY(selector);
    auto *list = selector->findChild<TTableWidget *>(QStringLiteral("presetRange"));
    clickPreset(*selector, TDateRange::srAll);
    QVERIFY(selector->isAllDates());

    // "All" is the current choice and is no longer allowed, so the selector moves to "Today" by
    // itself.
    selector->setAllDatesAllowed(false);
    QCOMPARE(selector->presetValue(), int(TDateRange::srToday));
    QVERIFY(!(list->item(0, 0)->flags() & Qt::ItemIsEnabled));

    // A click on the greyed row changes nothing; the program can still choose it.
    clickPreset(*selector, TDateRange::srAll);
    QCOMPARE(selector->presetValue(), int(TDateRange::srToday));
    selector->selectPreset(TDateRange::srAll);
    QCOMPARE(selector->presetValue(), int(TDateRange::srAll));

    // Allowing "All" again only enables its row; the current choice stays.
    selector->setAllDatesAllowed(true);
    QVERIFY(list->item(0, 0)->flags() & Qt::ItemIsEnabled);
    QCOMPARE(selector->presetValue(), int(TDateRange::srAll));
}

// Neither 99 nor -1 belongs to a row, so both end at row 0, "All". The other two rows show that
// known values, the last row's included, are taken as they are.
void TstSelectDateRange::selectPresetFallsBackToFirstRow_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("unknown value") << 99 << int(TDateRange::srAll);
    QTest::newRow("negative value") << -1 << int(TDateRange::srAll);
    QTest::newRow("last row") << int(TDateRange::srCustom) << int(TDateRange::srCustom);
    QTest::newRow("prior year") << int(TDateRange::srPriorYear) << int(TDateRange::srPriorYear);
}

void TstSelectDateRange::selectPresetFallsBackToFirstRow()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    auto selector = shownSelector();
    QVERIFY(selector);
    // Starts from a preset that no row expects, so each selectPreset() below is a real change and
    // has to signal.
    clickPreset(*selector, TDateRange::srThisWeek);
    QSignalSpy changed(selector.get(), &TSelectDateRange::dateRangeChanged);

    selector->selectPreset(value);
    // Scrolling to the chosen row must not change the choice checked next.
    selector->scrollToPreset();

    QCOMPARE(selector->presetValue(), expected);
    QVERIFY(changed.count() >= 1);
}

QTEST_MAIN(TstSelectDateRange)
#include "tst_select_date_range.moc"
