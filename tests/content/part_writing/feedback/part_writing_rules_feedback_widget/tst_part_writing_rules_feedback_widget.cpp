/*
 * Checks the panel that presents the result of an assessed part-writing drill: its score and tips,
 * its error rows grouped by bar, and the marks that selected rows put on the score. Each test
 * builds its own fixture, assesses a set of voices and chords, and then reads the child widgets by
 * name or sends clicks. A summary and a table model go into the panel; labels, groups and notation
 * marks come out. The tests share the loaded databases, the colour table and the simulated display
 * scale, which initTestCase() prepares, so a test that changes the scale has to put it back to 96.
 */
#include "../feedback_panel_fixture.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace TPartWriting;

namespace {

// The order here is the order of the expected lists in summary_data(), since summary() compares
// whole lists: moving a name means moving its entry in each data row.
const char *const kSummaryLabels[] = {"scorePercentage",   "scoreActual",        "numVLErrors",
                                      "numSpellingErrors", "numRomanErrors",     "spellingTipHeading",
                                      "spellingTipMessage", "spellingTip2Heading", "spellingTip2Message"};

// "name=text" for every summary label the panel shows, "name=-" for the hidden ones.
QStringList shownSummary(const TFeedbackPanelFixture &fixture)
{
    QStringList texts;
    for (const char *name : kSummaryLabels) {
        const QLabel *label = fixture.child(name);
        // isVisibleTo() tells whether the label would show if the panel were shown, so the check
        // works although the panel itself is not on screen. isVisible() would be false for every
        // label then.
        texts.append(QString::fromLatin1(name) + QLatin1Char('=')
                     + (label->isVisibleTo(&fixture.panel) ? label->text() : QStringLiteral("-")));
    }
    return texts;
}

// Builds one hand-made failure. The single id fills both chordInBar1 and failureId, so within a
// bar the order by chord and the order by id are the same.
RuleFeedbackItem row(int bar, const QString &type, const QColor &colour, const QString &position,
                     const QString &detail, int failureId)
{
    RuleFeedbackItem item;
    item.barNumber = bar;
    item.errorType = type;
    item.errorTypeColor = colour;
    item.position = position;
    item.chordInBar1 = failureId;
    item.errorDetail = detail;
    item.failureId = failureId;
    return item;
}

} // namespace

class tst_PartWritingRulesFeedbackWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scaledWidths_data();
    void scaledWidths();
    void summary_data();
    void summary();
    void withoutAnalysis();
    void rowsGroupedByBar_data();
    void rowsGroupedByBar();
    void rebuildsRows();
    void groupFoldsOnClick();
    void selectedRowsMarkTheScore();
    void voiceLeadingFailureIsARowWithItsMarks();

private:
    // Lives as long as the test object, so what initTestCase() loads through it stays available to
    // every test function.
    TPackagedTestDatabase databases{QStringLiteral("part_writing_rules_feedback_widget")};
};

void tst_PartWritingRulesFeedbackWidget::initTestCase()
{
    // The baseline for all widths expected below, such as the margin of 40. It comes first so that
    // no panel is built at the scale of the machine running the test.
    setSimulatedDpi(96);
    // summary_data() reads colours 54 and 59 while it builds its rows. Qt Test calls data
    // functions after initTestCase(), so the table is ready by then.
    TSkinning::buildColorTable(0);
    const QStringList errors = loadCheckHarmony(databases);
    // A failure here makes Qt Test skip all the test functions, and the joined messages are then
    // the only explanation in the log.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_PartWritingRulesFeedbackWidget::cleanupTestCase()
{
    setSimulatedDpi(0);
}

void tst_PartWritingRulesFeedbackWidget::scaledWidths_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("emptyScrollWidth");
    QTest::newRow("96 dpi") << 96 << 320 << 40;
    // Both widths grow by 144 / 96 = 1.5: 320 becomes 480 and 40 becomes 60.
    QTest::newRow("144 dpi") << 144 << 480 << 60;
}

// The panel's minimum width and the scroll area's margin grow with the display scale; with
// no rows the groups are shown with only the closing stretch.
void tst_PartWritingRulesFeedbackWidget::scaledWidths()
{
    QFETCH(int, dpi);
    QFETCH(int, panelWidth);
    QFETCH(int, emptyScrollWidth);
    // The scale has to be set before the fixture exists, because the panel is built and filled
    // under it. Returning to 96 before the comparisons shows that the widths were fixed during
    // that time, and leaves the baseline for the next test.
    setSimulatedDpi(dpi);
    TFeedbackPanelFixture fixture;
    QVERIFY(fixture.assess(kCleanVoices, kCleanChords));
    setSimulatedDpi(96);
    // A clean answer gives no rows, so the scroll area's width below is the margin alone.
    QCOMPARE(fixture.drill->feedbackModel()->rowCount(), 0);
    QCOMPARE(fixture.panel.minimumWidth(), panelWidth);
    QCOMPARE(fixture.child<QScrollArea>("scrollArea")->minimumWidth(), emptyScrollWidth);
    QVERIFY(fixture.child<QWidget>("groups")->isVisibleTo(&fixture.panel));
    const QLayout *layout = fixture.child<QLayout>("groupsLayout");
    // The one layout item is the stretch after the groups. With groups present it moves to the
    // end, as rowsGroupedByBar() checks at index 2.
    QCOMPARE(layout->count(), 1);
    QVERIFY(layout->itemAt(0)->spacerItem());
}

void tst_PartWritingRulesFeedbackWidget::summary_data()
{
    QTest::addColumn<bool>("clean");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QByteArray>("rules");
    // Roman numerals: maximum, awarded, errors.
    QTest::addColumn<QList<int>>("roman");
    QTest::addColumn<QStringList>("shown");
    // The style sheets of the four tip labels, where shown.
    QTest::addColumn<QStringList>("styles");

    const QString tipColour = QStringLiteral("color: %1;").arg(TSkinning::color(54).name());
    const QString headingColour = QStringLiteral("color: %1;").arg(TSkinning::color(59).name());
    const QString black = QStringLiteral("color: #000000;");
    // 20 marks possible and 15.4 awarded throughout.
    QTest::newRow("spelling tip")
        << false << true << drillRulesJson() << QList{0, 0, 0}
        << QStringList{"scorePercentage=75%", "scoreActual=15 / 20", "numVLErrors=Voice leading errors : 0",
                       "numSpellingErrors=Spelling errors : 3", "numRomanErrors=-", "spellingTipHeading=-",
                       "spellingTipMessage=Tip: Review chord spelling errors first.", "spellingTip2Heading=-",
                       "spellingTip2Message=-"}
        << QStringList{tipColour};
    // The Roman numeral marks join both sides of the score: 20 + 4 = 24 possible and 15.4 + 1 =
    // 16.4 awarded, shown as 16. The percentage comes from the whole marks: 16 / 24 gives 67,
    // where 16.4 / 24 would give 68. In the same way the row above shows 15 / 20 = 75% and not
    // 77%. With assign_zero_vl on, the plain tip gives way to a heading and a message, and the
    // Roman numeral errors bring the second pair.
    QTest::newRow("zeroed voice leading, roman errors")
        << false << true << drillRulesJson({}, QJsonObject{{"assign_zero_vl", "on"}}) << QList{4, 1, 2}
        << QStringList{"scorePercentage=67%",
                       "scoreActual=16 / 24",
                       "numVLErrors=Voice leading errors : 0",
                       "numSpellingErrors=Spelling errors : 3",
                       "numRomanErrors=Roman numeral errors : 2",
                       "spellingTipHeading=Chord Spelling Errors",
                       "spellingTipMessage=Fix the errors for voice-leading to be assessed.",
                       "spellingTip2Heading=Roman Numerals",
                       "spellingTip2Message=There are errors with the Roman numerals and/or key(s) that you have "
                       "entered."}
        << QStringList{headingColour, black, headingColour, black};
    // Turning the score off hides both score labels but not the frame around them, which summary()
    // expects to be visible in every row. The error counts stay too, even at zero.
    QTest::newRow("clean, score not shown")
        << true << true << drillRulesJson(QJsonObject{{"score_in_drill", "off"}}) << QList{0, 0, 0}
        << QStringList{"scorePercentage=-", "scoreActual=-", "numVLErrors=Voice leading errors : 0",
                       "numSpellingErrors=Spelling errors : 0", "numRomanErrors=-", "spellingTipHeading=-",
                       "spellingTipMessage=-", "spellingTip2Heading=-", "spellingTip2Message=-"}
        << QStringList{};
    // The score option is not turned off here, yet no score appears, because an answer with
    // missing voices gets none. The spelling errors rise from 3 to 5 compared with the complete
    // faulty voices.
    QTest::newRow("voices missing")
        << false << false << drillRulesJson() << QList{0, 0, 0}
        << QStringList{"scorePercentage=-", "scoreActual=-", "numVLErrors=Voice leading errors : 0",
                       "numSpellingErrors=Spelling errors : 5", "numRomanErrors=-", "spellingTipHeading=-",
                       "spellingTipMessage=Tip: Review chord spelling errors first.", "spellingTip2Heading=-",
                       "spellingTip2Message=-"}
        << QStringList{tipColour};
}

void tst_PartWritingRulesFeedbackWidget::summary()
{
    QFETCH(bool, clean);
    QFETCH(bool, complete);
    QFETCH(QByteArray, rules);
    QFETCH(QList<int>, roman);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, styles);
    TFeedbackPanelFixture fixture;
    // clean takes precedence: complete only chooses between the two faulty sets of voices, while
    // the chords depend on clean alone.
    QVERIFY(fixture.assess(clean ? kCleanVoices : complete ? kCompleteFaultyVoices : kFaultyVoices,
                           clean ? kCleanChords : kFaultyChords, rules));
    // The figures are overwritten after the assessment, which creates the analysis and would
    // replace them, and before show(), which has the panel read them. This keeps the expected
    // scores independent of how the rules award marks.
    fixture.drill->analysis()->marksAvailable = 20;
    fixture.drill->analysis()->marksAwarded = 15.4;
    fixture.drill->romanMaxMarks = roman.at(0);
    fixture.drill->romanMarks = roman.at(1);
    fixture.drill->romanErrors = roman.at(2);
    fixture.show();
    QVERIFY(fixture.child<QFrame>("scoreFrame")->isVisibleTo(&fixture.panel));
    QCOMPARE(shownSummary(fixture), shown);
    QStringList shownStyles;
    for (const char *name : {"spellingTipHeading", "spellingTipMessage", "spellingTip2Heading", "spellingTip2Message"}) {
        const QLabel *label = fixture.child(name);
        // Hidden labels are skipped, so the expected list has one entry for the single tip, four
        // for both headed tips and none for a clean answer.
        if (label->isVisibleTo(&fixture.panel))
            shownStyles.append(label->styleSheet());
    }
    QCOMPARE(shownStyles, styles);
}

// Without a drill, or with one whose last assessment failed, the score and first tip are
// hidden, and so are the rows, which stay as they were.
void tst_PartWritingRulesFeedbackWidget::withoutAnalysis()
{
    TFeedbackPanelFixture fixture;
    QVERIFY(fixture.assess(kFaultyVoices, kFaultyChords));
    // Keeps the group pointers, so that the later comparison proves the same widgets are still
    // there and not equal-looking new ones.
    const QList<RulesFeedbackWidgetGroup *> before = fixture.groups();
    QCOMPARE(before.size(), 1);
    auto *scoreFrame = fixture.child<QFrame>("scoreFrame");
    auto *tipGroup = fixture.child<QFrame>("spellingTipGroup");
    auto *groups = fixture.child<QWidget>("groups");
    QVERIFY(scoreFrame->isVisibleTo(&fixture.panel));
    QVERIFY(tipGroup->isVisibleTo(&fixture.panel));

    fixture.notation.Clear();
    // The same voices with no chords at all make applyRules() return false, which is the failed
    // assessment this test needs.
    writeDrillAnswer(fixture.notation, kFaultyVoices, {});
    TTaskResult result;
    QVERIFY(!fixture.drill->applyRules(result, &fixture.notation));
    fixture.show();
    // isHidden() asks about the widget itself: a child whose parent alone is hidden would answer
    // false. Each of the three is therefore hidden in its own right.
    QVERIFY(scoreFrame->isHidden());
    QVERIFY(tipGroup->isHidden());
    QVERIFY(groups->isHidden());
    // After a failed assessment the panel keeps the drill's model and its old groups. Only the
    // null model passed further down makes it let go of the model.
    QCOMPARE(fixture.panel.model(), fixture.drill->feedbackModel());
    QCOMPARE(fixture.groups(), before);

    fixture.panel.setSummary(nullptr, nullptr);
    fixture.panel.setItems(nullptr);
    QVERIFY(scoreFrame->isHidden());
    QVERIFY(groups->isHidden());
    QVERIFY(!fixture.panel.model());
}

void tst_PartWritingRulesFeedbackWidget::rowsGroupedByBar_data()
{
    QTest::addColumn<QJsonObject>("feedback");
    // Per row: type|type style|position shown|detail shown.
    QTest::addColumn<QStringList>("rows");
    // Rows are listed in the order the panel shows them, not in the order the test appends them.
    // The type is put in capitals, and the empty detail of the Range row hides its label, which is
    // written as "-".
    QTest::newRow("everything shown") << QJsonObject()
                                      << QStringList{"CHORD SPELLING|color: #ff0000|Chord 1, Alto|Wrong note",
                                                     "RANGE|color: #0000ff|Chord 2, Soprano|-",
                                                     "PARALLELS|color: #008000|Chord 3, Tenor|Fifths"};
    // With error_name off, the type becomes the plain word ERROR and loses its colour as well,
    // hence the empty second field.
    QTest::newRow("type, position and detail off")
        << QJsonObject{{"error_name", "off"}, {"error_location_voice", "off"}, {"error_detail_tip", "off"}}
        << QStringList{"ERROR||-|-", "ERROR||-|-", "ERROR||-|-"};
}

// Rows of bars 1, 1 and 3 make two groups; each row shows its type, position and detail as
// the feedback options say and keeps its failure id; the scroll area is as wide as the
// widest row and the margin.
void tst_PartWritingRulesFeedbackWidget::rowsGroupedByBar()
{
    QFETCH(QJsonObject, feedback);
    QFETCH(QStringList, rows);
    TFeedbackPanelFixture fixture;
    QVERIFY(fixture.assess(kFaultyVoices, kFaultyChords, drillRulesJson(feedback)));
    RuleFeedbackTableModel model;
    model.clearItems();
    // The items go in as bar 3, then bar 1 with id 4, then bar 1 with id 2. The panel has to show
    // ids 2, 4, 7, so neither the bars nor the rows within a bar may follow the order of
    // insertion.
    model.appendItem(row(3, "Parallels", Qt::darkGreen, "Chord 3, Tenor", "Fifths", 7));
    model.appendItem(row(1, "Range", Qt::blue, "Chord 2, Soprano", QString(), 4));
    model.appendItem(row(1, "Chord spelling", Qt::red, "Chord 1, Alto", "Wrong note", 2));
    model.commitItems();
    // Emptying the drill's own model leaves the hand-made one as the only source of rows, although
    // the assessment above had already filled the panel.
    fixture.drill->feedbackModel()->clear();
    fixture.panel.setItems(&model);
    QCOMPARE(fixture.panel.model(), &model);

    const QList<RulesFeedbackWidgetGroup *> groups = fixture.groups();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->barNumberLabel()->text(), QStringLiteral("BAR 1"));
    QCOMPARE(groups.at(1)->barNumberLabel()->text(), QStringLiteral("BAR 3"));
    QCOMPARE(TFeedbackPanelFixture::rowsOf(groups.at(0)).size(), 2);
    QCOMPARE(TFeedbackPanelFixture::rowsOf(groups.at(1)).size(), 1);
    // Groups take indexes 0 and 1, so the closing stretch has to be at index 2.
    QVERIFY(fixture.child<QLayout>("groupsLayout")->itemAt(2)->spacerItem());

    QStringList texts;
    QList<int> ids;
    int widest = 0;
    for (const RulesFeedbackWidgetItem *item : fixture.rows()) {
        // The type is read without a visibility check because it shows under both sets of options;
        // position and detail may be hidden and then read as "-".
        texts.append(QStringList{item->errorTypeLabel()->text(), item->errorTypeLabel()->styleSheet(),
                                 item->positionLabel()->isVisibleTo(item) ? item->positionLabel()->text()
                                                                          : QStringLiteral("-"),
                                 item->errorDetailLabel()->isVisibleTo(item) ? item->errorDetailLabel()->text()
                                                                             : QStringLiteral("-")}
                         .join(QLatin1Char('|')));
        ids.append(item->failureId);
        // Three rows in two groups: the last one belongs to bar 3 and the others to bar 1. Each
        // row's pointer to its group has to agree with the group that holds it.
        QCOMPARE(item->group, item == fixture.rows().constLast() ? groups.at(1) : groups.at(0));
        widest = std::max(widest, item->minimumSizeHint().width());
    }
    QCOMPARE(texts, rows);
    QCOMPARE(ids, (QList<int>{2, 4, 7}));
    QVERIFY(widest > 0);
    // The 40 is the margin that scaledWidths() finds for an empty panel at 96 dpi.
    QCOMPARE(fixture.child<QScrollArea>("scrollArea")->minimumWidth(), widest + 40);
}

// A new assessment replaces the groups, deleting the old ones once the event loop runs,
// and empties the selection.
void tst_PartWritingRulesFeedbackWidget::rebuildsRows()
{
    TFeedbackPanelFixture fixture;
    QVERIFY(fixture.assess(kFaultyVoices, kFaultyChords));
    QCOMPARE(fixture.rows().size(), 5);
    // A QPointer turns null when its object is destroyed, so the test can tell a group that is
    // merely hidden from one that is gone.
    QPointer<RulesFeedbackWidgetGroup> old = fixture.groups().constFirst();
    fixture.panel.item_clicked(fixture.rows().constFirst());
    QCOMPARE(fixture.panel.selectedItems().size(), 1);

    QVERIFY(fixture.assess(kCompleteFaultyVoices, kFaultyChords));
    QVERIFY(fixture.panel.selectedItems().isEmpty());
    QCOMPARE(fixture.rows().size(), 3);
    QVERIFY(!fixture.groups().contains(old.data()));
    // The replaced group is out of the list and hidden at once, but still alive, so pointers to it
    // hold until deferred deletions run.
    QVERIFY(old && old->isHidden());
    // No event loop runs in this test, so the deferred deletions have to be asked for by type; a
    // plain processEvents() call would not carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    // Searches all descendants of the panel, so an old group that had only been taken out of the
    // layout would raise the count to 2.
    QCOMPARE(fixture.panel.findChildren<RulesFeedbackWidgetGroup *>().size(), 1);
}

// A click on the bar folds its rows away and a second unfolds them; a click on a row selects
// it and leaves the group as it is.
void tst_PartWritingRulesFeedbackWidget::groupFoldsOnClick()
{
    TFeedbackPanelFixture fixture;
    QVERIFY(fixture.assess(kFaultyVoices, kFaultyChords));
    // The mouse events below are sent to real, laid-out widgets, so this test shows the panel and
    // waits for its window.
    fixture.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.panel));
    RulesFeedbackWidgetGroup *group = fixture.groups().constFirst();
    // Reads as rows hidden, next button hidden, down button hidden. An open group gives false,
    // true, false and a folded one the exact opposite, so the two buttons are never shown
    // together.
    auto folded = [group] {
        return QList<bool>{group->itemsFrame()->isHidden(), group->nextButton()->isHidden(),
                           group->moveDownButton()->isHidden()};
    };
    QCOMPARE(folded(), (QList<bool>{false, true, false}));

    QTest::mouseClick(fixture.rows().constFirst(), Qt::LeftButton);
    QCOMPARE(folded(), (QList<bool>{false, true, false}));
    QCOMPARE(fixture.panel.selectedItems().size(), 1);

    QTest::mouseClick(group->barNumberLabel(), Qt::LeftButton);
    QCOMPARE(folded(), (QList<bool>{true, false, true}));
    // The first click went to the bar label and this one goes to the group itself, near its top
    // left corner; either has to toggle the fold. The row selected earlier stays selected through
    // both.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(folded(), (QList<bool>{false, true, false}));
    QCOMPARE(fixture.panel.selectedItems().size(), 1);
}

// The score carries exactly the marks of the selected rows; a second click deselects. Once
// the notation widget is gone, clicks still select but mark nothing.
void tst_PartWritingRulesFeedbackWidget::selectedRowsMarkTheScore()
{
    TFeedbackPanelFixture fixture;
    QVERIFY(fixture.assess(kFaultyVoices, kFaultyChords));
    QCOMPARE(fixture.notation.FeedbackItemsCount(), 0);
    const QList<RulesFeedbackWidgetItem *> rows = fixture.rows();
    QCOMPARE(rows.size(), 5);
    // Gathers the ids of all marks and sorts them, as the order of drawing does not matter.
    // Duplicates are kept, so a row marked twice would fail the comparison.
    auto markedIds = [&fixture] {
        QList<int> ids;
        for (const TNotationFeedbackItem &mark : fixture.notation.FeedbackItemsGet())
            ids.append(mark.failureIds);
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    fixture.panel.item_clicked(rows.at(1));
    QCOMPARE(rows.at(1)->property("selected"), QVariant(true));
    QCOMPARE(markedIds(), QList<int>{rows.at(1)->failureId});
    fixture.panel.item_clicked(rows.at(2));
    QList<int> both{rows.at(1)->failureId, rows.at(2)->failureId};
    std::sort(both.begin(), both.end());
    QCOMPARE(markedIds(), both);
    // Deselecting the first row while the second stays selected shows that only its own mark is
    // taken away, not the whole set.
    fixture.panel.item_clicked(rows.at(1));
    QCOMPARE(rows.at(1)->property("selected"), QVariant(false));
    QCOMPARE(markedIds(), QList<int>{rows.at(2)->failureId});
    fixture.panel.item_clicked(rows.at(2));
    QCOMPARE(fixture.notation.FeedbackItemsCount(), 0);

    // Created on the heap so that it can be destroyed while the panel still refers to it, which
    // the fixture's own notation does not allow.
    auto *notation = new TNotation;
    writeDrillAnswer(*notation, kFaultyVoices, kFaultyChords);
    TTaskResult result;
    QVERIFY(fixture.drill->applyRules(result, notation));
    fixture.panel.setSummary(notation, fixture.drill);
    fixture.panel.setItems(fixture.drill->feedbackModel());
    delete notation;
    // The rows are fetched anew because setItems() has rebuilt them; the list taken at the start
    // of the test refers to replaced widgets.
    fixture.panel.item_clicked(fixture.rows().constFirst());
    QCOMPARE(fixture.panel.selectedItems().size(), 1);
}

// Under every rule, an answer whose only fault is a pair of parallel fifths shows one row for
// it; selecting the row draws the two blue lines of the tenor and the bass.
void tst_PartWritingRulesFeedbackWidget::voiceLeadingFailureIsARowWithItsMarks()
{
    TFeedbackPanelFixture fixture;
    // The chords are the clean ones, so no spelling row can mix in, and the full rule set is on to
    // show that no other rule reports the same fault.
    QVERIFY(fixture.assess(kParallelFifthsVoices, kCleanChords, allRulesJson()));
    QStringList codes;
    for (const RuleFeedbackItem &item : fixture.drill->feedbackModel()->items())
        codes.append(item.ruleCode);
    QCOMPARE(codes, QStringList{QStringLiteral("4P10.01")});
    QVERIFY(!fixture.drill->isPerfect());

    const QList<RulesFeedbackWidgetItem *> rows = fixture.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0)->errorTypeLabel()->text(), QStringLiteral("PARALLEL 5THS"));
    QCOMPARE(fixture.notation.FeedbackItemsCount(), 0);

    fixture.panel.item_clicked(rows.at(0));
    const QList<TNotationFeedbackItem> marks = fixture.notation.FeedbackItemsGet();
    // One failure draws two marks here, one for each voice, and both carry the id of the same row.
    QCOMPARE(marks.size(), 2);
    // Tenor D4 to G3 and bass G3 to C3 (lower staff, voices 0 and 1), third to fourth quarter.
    QStringList lines;
    for (const TNotationFeedbackItem &mark : marks) {
        QCOMPARE(mark.itemType, TNotationFeedbackKindNS::KindLineBetweenNotes);
        QCOMPARE(mark.lineType, TNotationLineStyleNS::LineSolid);
        QCOMPARE(mark.color, TSkinning::color(56));
        QCOMPARE(mark.failureIds, QList<qint32>{rows.at(0)->failureId});
        lines.append(mark.start.ToString() + QLatin1String(" - ") + mark.end.ToString());
    }
    std::sort(lines.begin(), lines.end());
    // Events count from 0, so the third and fourth quarters are 2 and 3. Fields not set here keep
    // their defaults, and the text has to match that of the marks exactly.
    const auto place = [](int voice, int event) {
        TNotationNoteIndexes indexes;
        indexes.partIndex = 1;
        indexes.voiceIndex = voice;
        indexes.eventIndex = event;
        return indexes.ToString();
    };
    QCOMPARE(lines, (QStringList{place(0, 2) + QLatin1String(" - ") + place(0, 3),
                                 place(1, 2) + QLatin1String(" - ") + place(1, 3)}));
}

// Widgets need the QApplication that QTEST_MAIN creates. The .moc include has to stay below the
// class, as the class is declared in a source file and not in a header.
QTEST_MAIN(tst_PartWritingRulesFeedbackWidget)
#include "tst_part_writing_rules_feedback_widget.moc"
