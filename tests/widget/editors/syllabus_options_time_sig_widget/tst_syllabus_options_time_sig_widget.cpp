/*
 * Exercises the time signature page of the syllabus options editor: a list of time signatures
 * beside a check list with the groupings of the current one. Leaving a row stores its checks in a
 * working copy or, when none is checked, shows a message and returns to the row. Scraping checks
 * the working copy as a whole and writes to the record only if something differs. The groupings
 * come from static data read in initTestCase(), and the tests compare them by number, including
 * their order.
 */
#include "widget/controls/check_box_list.h"
#include "widget/controls/group_box.h"
#include "widget/editors/syllabus_options_time_sig_widget.h"
#include "widget/value/list_widget.h"

#include "../syllabus_options_fixture.h"
#include "message_box_catcher.h"

#include <QtTest/QtTest>

namespace {

TListWidget *timeSigList(QWidget *widget)
{
    return widget->findChild<TListWidget *>(QStringLiteral("timeSigList"));
}

TCheckBoxList *groupingList(QWidget *widget)
{
    return widget->findChild<TCheckBoxList *>(QStringLiteral("beamGroupList"));
}

QString groupBoxTitle(QWidget *widget)
{
    return widget->findChild<TGroupBox *>(QStringLiteral("groupBoxGroupings"))->title();
}

// Serves both lists, since the check list of groupings is itself a TListWidget.
QStringList itemTexts(const TListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// The first time signature after the first with more than one grouping (the first is
// current after every show, so a scrape stores it).
int codeWithAlternatives()
{
    for (int code = 1; code < TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED; ++code)
        if (TTimeSigData::timeSig(code).groupings.size() > 1)
            return code;
    return -1;
}

// The grouping numbers in the order the check list shows them, which is also the order a scrape
// stores them in.
QList<int> listedGroupings(int code)
{
    QList<int> numbers;
    for (const TTimeSigGrouping &grouping : TTimeSigData::timeSig(code).groupings)
        numbers.append(grouping.groupingNum);
    return numbers;
}

} // namespace

class TstSyllabusOptionsTimeSigWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsEveryTimeSignatureWithItsGroupings();
    void titleNamesTheBeatUnit_data();
    void titleNamesTheBeatUnit();
    void refusedMoveReturnsToTheTimeSignature();
    void scrapeNamesTheFirstTimeSignatureWithoutGrouping_data();
    void scrapeNamesTheFirstTimeSignatureWithoutGrouping();
    void scrapeStoresOnlyChanges_data();
    void scrapeStoresOnlyChanges();
    void secondRecordStartsAfresh();

private:
    TSyllabusOptionsFixture mFixture{QStringLiteral("time_sig_widget")};
};

void TstSyllabusOptionsTimeSigWidget::initTestCase()
{
    const QString error = mFixture.open();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The tests below use the code without looking for -1, so the data is checked once here.
    QVERIFY(codeWithAlternatives() >= 0);
}

void TstSyllabusOptionsTimeSigWidget::listsEveryTimeSignatureWithItsGroupings()
{
    TSyllabusOptionsTimeSigWidget widget;
    widget.showOptions(completeDrillOptions());
    TListWidget *list = timeSigList(&widget);
    // One row for each of the codes 0 to 41. The number is written out, so adding a time signature
    // means changing it here and in the loops that stop at 42.
    QCOMPARE(list->count(), 42);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->item(33)->text(), QStringLiteral("Common"));
    QCOMPARE(list->item(34)->text(), QStringLiteral("Cut common"));

    const int code = codeWithAlternatives();
    // Codes and rows are kept apart: the row is looked up by its value instead of assuming that
    // both numbers agree.
    list->selectRow(list->rowOfValue(code));
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(code);
    QStringList expected;
    for (const TTimeSigGrouping &grouping : timeSig.groupings)
        expected.append(grouping.isDefault ? grouping.beamGroupingText + QStringLiteral(" (default)")
                                           : grouping.beamGroupingText);
    QCOMPARE(itemTexts(groupingList(&widget)), expected);
    // The default first, and the only one a complete record enables.
    QVERIFY(timeSig.groupings.constFirst().isDefault);
    // completeDrillOptions() enables default groupings only, so one checked row is expected
    // although several are listed.
    QCOMPARE(groupingList(&widget)->checkedValues(), QList<int>{timeSig.groupings.constFirst().groupingNum});
}

void TstSyllabusOptionsTimeSigWidget::titleNamesTheBeatUnit_data()
{
    // The title depends on two things, the beat unit of the selected time signature and the
    // American or British note names, so the rows cover the four combinations.
    QTest::addColumn<bool>("sixteenths");
    QTest::addColumn<bool>("rhythmUS");
    QTest::addColumn<QString>("title");

    QTest::newRow("eighths, American") << false << true << "Groupings (eighth notes)";
    QTest::newRow("eighths, British") << false << false << "Groupings (quavers)";
    QTest::newRow("sixteenths, American") << true << true << "Groupings (sixteenth notes)";
    QTest::newRow("sixteenths, British") << true << false << "Groupings (semiquavers)";
}

void TstSyllabusOptionsTimeSigWidget::titleNamesTheBeatUnit()
{
    QFETCH(bool, sixteenths);
    QFETCH(bool, rhythmUS);
    QFETCH(QString, title);

    int code = -1;
    // Finds the first time signature whose unit is a sixteenth or, for the other case, the first
    // with any other unit. A unit of 4 would therefore also have to be titled in eighths.
    for (int candidate = 0; candidate < 42 && code < 0; ++candidate)
        if ((TTimeSigData::timeSig(candidate).beatType == 16) == sixteenths)
            code = candidate;
    QVERIFY(code >= 0);
    TSyllabusOptionsTimeSigWidget widget;
    TDrillOptions options = completeDrillOptions();
    options.rhythmUS = rhythmUS;
    // The two flags are set as opposites, so the record never asks for both names or neither. They
    // are set before showOptions(), which is how the widget learns of them.
    options.rhythmUK = !rhythmUS;
    widget.showOptions(options);
    timeSigList(&widget)->selectRow(timeSigList(&widget)->rowOfValue(code));
    QCOMPARE(groupBoxTitle(&widget), title);
}

void TstSyllabusOptionsTimeSigWidget::refusedMoveReturnsToTheTimeSignature()
{
    TSyllabusOptionsTimeSigWidget widget;
    const TDrillOptions options = completeDrillOptions();
    widget.showOptions(options);
    TListWidget *list = timeSigList(&widget);
    list->selectRow(3);
    // Keeps the code of the edited row, which both the message and the return to the row are
    // checked against.
    const int edited = list->currentValue(-1);
    groupingList(&widget)->uncheckAll();

    TMessageBoxCatcher catcher;
    list->selectRow(7);
    // Gives events queued by the refused move a chance to run before the current row is read.
    QCoreApplication::processEvents();
    QCOMPARE(catcher.seen, QStringList{QStringLiteral("Time Signatures: You must enable at least one grouping for the "
                                                      "%1 time signature!")
                                           .arg(TTimeSigData::timeSigName(edited))});
    QCOMPARE(list->currentValue(-1), edited);
    // The checks are not restored on the way back: the user finds the row as it was left, with
    // nothing checked.
    QCOMPARE(groupingList(&widget)->checkedCount(), 0);

    // The refusal is kept in the working copy: the scrape refuses too.
    TDrillOptions scraped = options;
    // Scrapes into a copy, so that the original can show that a refusal changed nothing.
    QVERIFY(!widget.scrapeOptions(scraped));
    QCOMPARE(catcher.seen.size(), 2);
    QCOMPARE(scraped.groupings, options.groupings);
    QVERIFY(!scraped.groupingsChanged);

    // Fixed: the move goes through.
    groupingList(&widget)->setRowChecked(0, true);
    list->selectRow(7);
    QCoreApplication::processEvents();
    QCOMPARE(list->currentRow(), 7);
    // The count is still 2, from the refused move and the refused scrape: the accepted move shows
    // no message.
    QCOMPARE(catcher.seen.size(), 2);
}

void TstSyllabusOptionsTimeSigWidget::scrapeNamesTheFirstTimeSignatureWithoutGrouping_data()
{
    QTest::addColumn<QList<int>>("missingCodes");
    QTest::newRow("one missing") << QList<int>{12};
    // Deliberately unsorted: the message must name code 5, the lowest, not 30, the first one
    // listed.
    QTest::newRow("several, the lowest named") << QList<int>{30, 5, 41};
    QTest::newRow("the last") << QList<int>{41};
}

void TstSyllabusOptionsTimeSigWidget::scrapeNamesTheFirstTimeSignatureWithoutGrouping()
{
    QFETCH(QList<int>, missingCodes);
    TDrillOptions options = completeDrillOptions();
    for (int code : missingCodes)
        options.groupings.remove(code);
    const TDrillOptions before = options;
    TSyllabusOptionsTimeSigWidget widget;
    // None of the missing codes is the one shown, which is row 0 after showing. The refusal thus
    // has to come from checking the whole working copy, not just the visible check list.
    widget.showOptions(options);

    TMessageBoxCatcher catcher;
    QVERIFY(!widget.scrapeOptions(options));
    const int first = *std::min_element(missingCodes.cbegin(), missingCodes.cend());
    QCOMPARE(catcher.seen, QStringList{QStringLiteral("Time Signatures: You must enable at least one grouping for the "
                                                      "%1 time signature!")
                                           .arg(TTimeSigData::timeSigName(first))});
    QCOMPARE(options.groupings, before.groupings);
    QVERIFY(!options.groupingsChanged);
}

void TstSyllabusOptionsTimeSigWidget::scrapeStoresOnlyChanges_data()
{
    // "visit" selects the time signature and leaves it again; "addGrouping" stores one grouping
    // less and checks all during the visit. "changed" is the expected mark. In the first row the
    // stored order is reversed as well, but without a visit nothing rewrites it.
    QTest::addColumn<bool>("storedInListOrder");
    QTest::addColumn<bool>("visit");
    QTest::addColumn<bool>("addGrouping");
    QTest::addColumn<bool>("changed");

    QTest::newRow("looked at nothing") << false << false << false << false;
    QTest::newRow("visited, stored in list order") << true << true << false << false;
    // Entries compare by position: storing from the check list reorders them.
    QTest::newRow("visited, stored in another order") << false << true << false << true;
    QTest::newRow("one grouping more") << true << true << true << true;
}

void TstSyllabusOptionsTimeSigWidget::scrapeStoresOnlyChanges()
{
    QFETCH(bool, storedInListOrder);
    QFETCH(bool, visit);
    QFETCH(bool, addGrouping);
    QFETCH(bool, changed);

    const int code = codeWithAlternatives();
    // With listed groupings 1, 2, 3, the record gets 3, 2, 1 when not in list order, and 1, 2 when
    // one is to be added by the visit.
    QList<int> stored = listedGroupings(code);
    if (!storedInListOrder)
        std::reverse(stored.begin(), stored.end());
    if (addGrouping)
        stored.removeLast();
    TDrillOptions options = completeDrillOptions();
    // Clears the default entry that completeDrillOptions() put there, so that the record holds
    // just the prepared list.
    options.groupings.remove(code);
    for (int groupingNum : std::as_const(stored))
        TTimeSigOptions::appendGrouping(options.groupings, code, groupingNum);
    // Makes sure the preparation kept its order. A plain insert into a QMultiMap returns the
    // newest value first, so the groupings have to go through appendGrouping().
    QCOMPARE(options.groupings.values(code), stored);

    TSyllabusOptionsTimeSigWidget widget;
    widget.showOptions(options);
    TListWidget *list = timeSigList(&widget);
    if (visit) {
        list->selectRow(list->rowOfValue(code));
        if (addGrouping)
            groupingList(&widget)->checkAll();
        // Moving on to the next row is what stores the checks in the working copy, so the chosen
        // time signature must not be the last one.
        list->selectRow(list->rowOfValue(code) + 1);
    }
    const QMultiMap<int, int> before = options.groupings;
    QVERIFY(widget.scrapeOptions(options));
    QCOMPARE(options.groupingsChanged, changed);
    // After a change the groupings stand in the order of the check list; without one the stored
    // order has to survive, even when it was reversed.
    QCOMPARE(options.groupings.values(code), changed ? listedGroupings(code) : stored);
    QCOMPARE(options.groupings.size(), before.size() + (addGrouping ? 1 : 0));
    QVERIFY(!options.optionsChanged);
    // A second scrape finds nothing new.
    options.groupingsChanged = false;
    QVERIFY(widget.scrapeOptions(options));
    QVERIFY(!options.groupingsChanged);
}

void TstSyllabusOptionsTimeSigWidget::secondRecordStartsAfresh()
{
    TSyllabusOptionsTimeSigWidget widget;
    widget.showOptions(completeDrillOptions());
    TListWidget *list = timeSigList(&widget);
    const int code = codeWithAlternatives();
    list->selectRow(list->rowOfValue(code));
    // Left unscraped on purpose: showing the second record has to discard these checks, although
    // their row is still the current one.
    groupingList(&widget)->checkAll();

    TDrillOptions second = completeDrillOptions();
    second.groupings.remove(code);
    // Enables just the last listed grouping, which is not the default. Leftovers from the first
    // record, or a fallback to the default, would both make the second record differ.
    TTimeSigOptions::appendGrouping(second.groupings, code, listedGroupings(code).constLast());
    widget.showOptions(second);
    QCOMPARE(list->currentRow(), 0);
    const QMultiMap<int, int> before = second.groupings;
    QVERIFY(widget.scrapeOptions(second));
    QCOMPARE(second.groupings, before);
    QVERIFY(!second.groupingsChanged);
}

// Creates the application object before the tests run, since no widget can be built without one.
QTEST_MAIN(TstSyllabusOptionsTimeSigWidget)
#include "tst_syllabus_options_time_sig_widget.moc"
