/*
 * Checks the counterpoint feedback panel: the summary of marks and errors, the rows grouped by
 * bar, folding, and the marks a selected row puts on the score. Failures are written by hand, so
 * bars, types and ids are known in advance, but they pass through a real drill, whose analysis and
 * table model supply what the panel shows. Tests that need rows call assess first; the others fill
 * the panel from a drill that has analysed nothing, or build a bare panel. Widgets are then found
 * by object name and compared with the drill's flags or with the known failures.
 */
#include "counterpoint_scores.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/counterpoint/feedback/feedback_item_for_result.h"
#include "content/counterpoint/rules/rule_set.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_group.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_item.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"
#include "core/task_result.h"
#include "notation/widget/notation_widget.h"
#include "widget/skin/skinning.h"

#include <QtCore/QSharedPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

using namespace TCounterpoint;

namespace {

// A failure as a rule check reports it: one mark on the counterpoint note of the bar, or
// none for a failure of the whole score.
RuleResult failureAt(const QString &ruleId, const QString &type, int bar, int beat, int failureId)
{
    RuleResult result;
    result.ruleId = ruleId;
    result.errorType = type;
    result.errorDesc = QStringLiteral("Description of ") + ruleId;
    result.status = RuleResult::Fail;
    result.bar = bar;
    result.beat = beat;
    // Bars count from 1 here while measureIndex counts from 0, so bar 2 marks measure 1. Bar 0
    // stands for the whole score and leaves marks empty.
    if (bar > 0) {
        TNotationFeedbackItem mark;
        mark.itemType = TNotationFeedbackKindNS::KindNoteColor;
        mark.start.measureIndex = bar - 1;
        // Copied once the measure is set, so the mark starts and ends on the same place. Two
        // failures with equal bar and beat therefore cover the same note, which
        // selectedRowsMarkTheScore relies on.
        mark.end = mark.start;
        mark.startBar = mark.endBar = bar;
        mark.startBeat = mark.endBeat = beat;
        mark.color = QColor(0xd8, 0x33, 0x33);
        result.marks = {mark};
    }
    result.setFailureId(failureId);
    return result;
}

// A first-species answer analysed by a real drill, then the failures the rule checks would
// keep put into its analysis and model, and the panel filled as the drill form fills it.
struct PanelFixture
{
    // Members are destroyed in reverse order, so the panel goes before the drill and the score
    // that setSummary handed to it.
    TNotation notation;
    QSharedPointer<Drill> drill = QSharedPointer<Drill>::create();
    RulesFeedbackWidget panel;

    PanelFixture() { CounterpointFixture::firstSpeciesAbove(notation); }

    bool assess(const QList<RuleResult> &failures)
    {
        TTaskResult result;
        // The analysis has to run first, because it fills the drill's own results, which are
        // replaced below. On failure nothing is planted and the panel is not filled, so callers
        // wrap assess in QVERIFY.
        if (!drill->analyse(result, &notation, QJsonObject()))
            return false;
        drill->analysis.results = failures;
        RuleFeedbackTableModel *model = drill->feedbackModel();
        // Rows that the analysis itself produced would otherwise mix with the planted ones and
        // upset the expected counts.
        model->clearItems();
        for (const RuleResult &failure : failures)
            model->appendItem(feedbackItemForResult(failure));
        model->commitItems();
        show();
        return true;
    }

    // Can be called again after a change to the feedback options; the tests do so to have the same
    // panel take up the new values.
    void show()
    {
        panel.setSummary(&notation, drill);
        panel.setItems(drill->feedbackModel());
    }

    template<class T = QLabel>
    T *child(const char *name) const
    {
        // Searches the whole tree below the panel and gives null when the name or the type does
        // not match. The tests dereference the result directly, so the names they pass must be
        // those of the panel's widgets.
        return panel.findChild<T *>(QString::fromLatin1(name));
    }

    QList<RulesFeedbackWidgetGroup *> groups() const
    {
        QList<RulesFeedbackWidgetGroup *> list;
        const QLayout *layout = child<QLayout>("groupsLayout");
        for (int i = 0; i < layout->count(); ++i) {
            // The layout also ends in a spacer, whose widget() is null; the cast then gives null
            // and the entry is skipped.
            if (auto *group = qobject_cast<RulesFeedbackWidgetGroup *>(layout->itemAt(i)->widget()))
                list.append(group);
        }
        return list;
    }

    static QList<RulesFeedbackWidgetItem *> rowsOf(const RulesFeedbackWidgetGroup *group)
    {
        QList<RulesFeedbackWidgetItem *> list;
        const QLayout *layout = group->itemsFrame()->layout();
        // A frame without a layout gives an empty list.
        for (int i = 0; layout && i < layout->count(); ++i) {
            if (auto *row = qobject_cast<RulesFeedbackWidgetItem *>(layout->itemAt(i)->widget()))
                list.append(row);
        }
        return list;
    }
};

// The order is deliberately not the display order: the failure without a bar comes first, and
// Motion precedes Melody on the same beat. Ids 7, 3 and 5 let a test tell which failure a row came
// from.
const QList<RuleResult> threeFailures{ failureAt("CP01.02", "Rhythm", 0, 0, 7),
    failureAt("CP40.01", "Motion", 2, 1, 3), failureAt("CP10.01", "Melody", 2, 1, 5) };

} // namespace

class tst_CounterpointRulesFeedbackWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The table must exist before selectedRowsMarkTheScore compares a mark with TSkinning::color.
    void initTestCase() { TSkinning::buildColorTable(2); }
    void frameForm();
    void summaryFromTheFlags();
    void summaryBeforeAnyAssessment();
    void withoutDrill();
    void rowsGroupedByBarWithGeneralLast();
    void rowLabelsFollowTheFeedbackOptions();
    void selectedRowsMarkTheScore();
    void groupFoldsOnClick();
};

// The four-part frame without the Roman-numeral count and the second tip.
void tst_CounterpointRulesFeedbackWidget::frameForm()
{
    const RulesFeedbackWidget panel;
    QCOMPARE(panel.objectName(), QStringLiteral("CounterpointRulesFeedback"));
    QCOMPARE(panel.minimumWidth(), 320);
    QVERIFY(!panel.findChild<QLabel *>(QStringLiteral("numRomanErrors")));
    QVERIFY(!panel.findChild<QFrame *>(QStringLiteral("spellingTip2Group")));
    QVERIFY(panel.findChild<QFrame *>(QStringLiteral("spellingTipGroup")));
    // Fresh temporaries show that the object names are set by the constructors, without a panel or
    // any data.
    QCOMPARE(RulesFeedbackWidgetGroup().objectName(), QStringLiteral("CounterpointRulesFeedbackGroup"));
    QCOMPARE(RulesFeedbackWidgetItem().objectName(), QStringLiteral("CounterpointRulesFeedbackItem"));
}

void tst_CounterpointRulesFeedbackWidget::summaryFromTheFlags()
{
    PanelFixture fixture;
    QVERIFY(fixture.assess(threeFailures));
    // The expected texts are built from the drill's own flags rather than fixed numbers, so a
    // change in marking does not break this test as long as panel and drill agree.
    const FeedbackFlags flags = fixture.drill->feedbackFlags();

    // The panel is never shown in this test, so isVisible would be false throughout. isVisibleTo
    // tells whether the child would appear once the panel does, and isHidden whether it was hidden
    // itself.
    QVERIFY(fixture.child<QFrame>("scoreFrame")->isVisibleTo(&fixture.panel));
    QVERIFY(fixture.child("numSpellingErrors")->isHidden());
    QCOMPARE(fixture.child("numVLErrors")->text(), QStringLiteral("Errors : %1").arg(flags.voiceLeadingErrors));
    QVERIFY(fixture.child<QWidget>("scoreLeft")->isVisibleTo(&fixture.panel));
    QCOMPARE(fixture.child("scorePercentage")->text(), QStringLiteral("%1%").arg(flags.percent));
    QCOMPARE(fixture.child("scoreActual")->text(),
             QStringLiteral("%1 / %2").arg(flags.awardedMarks).arg(flags.maxMarks));
    // Rules out the state before an assessment, where the maximum reads -1 and the comparisons
    // above could hold without any marking.
    QVERIFY(flags.maxMarks > 0);
    // The flags carry no tip, so the tip stays hidden.
    QVERIFY(fixture.child<QFrame>("spellingTipGroup")->isHidden());

    // Switching the score off in the rule set must take away scoreLeft on the next fill, although
    // it was visible after the first.
    fixture.drill->analysis.currentRuleSet->feedback.scoreInDrill.value = QStringLiteral("off");
    fixture.show();
    QVERIFY(fixture.child<QWidget>("scoreLeft")->isHidden());
}

void tst_CounterpointRulesFeedbackWidget::summaryBeforeAnyAssessment()
{
    PanelFixture fixture;
    // The drill exists but has analysed nothing. Unlike in withoutDrill, the score frame and the
    // groups area are still expected, only without groups, and the unset maximum is printed as it
    // is.
    fixture.show();
    QVERIFY(fixture.child<QFrame>("scoreFrame")->isVisibleTo(&fixture.panel));
    QCOMPARE(fixture.child("numVLErrors")->text(), QStringLiteral("Errors : 0"));
    QCOMPARE(fixture.child("scoreActual")->text(), QStringLiteral("0 / -1"));
    QVERIFY(fixture.child<QWidget>("groups")->isVisibleTo(&fixture.panel));
    QVERIFY(fixture.groups().isEmpty());
}

void tst_CounterpointRulesFeedbackWidget::withoutDrill()
{
    PanelFixture fixture;
    // Filled first, so that the checks show the earlier summary and rows being taken away and not
    // merely never appearing.
    QVERIFY(fixture.assess(threeFailures));
    fixture.panel.setSummary(&fixture.notation, {});
    // The model still holds three failures, so the groups are hidden because the drill is missing
    // and not for lack of rows.
    fixture.panel.setItems(fixture.drill->feedbackModel());
    QVERIFY(fixture.child<QFrame>("scoreFrame")->isHidden());
    QVERIFY(fixture.child<QFrame>("spellingTipGroup")->isHidden());
    QVERIFY(fixture.child<QWidget>("groups")->isHidden());
    QVERIFY(fixture.panel.selectedItems().isEmpty());
}

void tst_CounterpointRulesFeedbackWidget::rowsGroupedByBarWithGeneralLast()
{
    PanelFixture fixture;
    QVERIFY(fixture.assess(threeFailures));

    const QList<RulesFeedbackWidgetGroup *> groups = fixture.groups();
    // Three failures give two groups: ids 5 and 3 share bar 2, and id 7 with bar 0 goes under
    // GENERAL. Sorting by number alone would put bar 0 first.
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->barNumberLabel()->text(), QStringLiteral("BAR 2"));
    QCOMPARE(groups.at(1)->barNumberLabel()->text(), QStringLiteral("GENERAL"));
    const QList<RulesFeedbackWidgetItem *> barRows = PanelFixture::rowsOf(groups.at(0));
    QCOMPARE(barRows.size(), 2);
    // Same bar and beat: by type text.
    QCOMPARE(barRows.at(0)->errorTypeLabel()->text(), QStringLiteral("MELODY"));
    // Id 3 was added before id 5, but "Melody" sorts before "Motion", so 5 leads.
    QCOMPARE(barRows.at(0)->failureId, 5);
    QCOMPARE(barRows.at(0)->positionLabel()->text(), QStringLiteral("Beat 1"));
    QCOMPARE(barRows.at(1)->failureId, 3);
    QCOMPARE(barRows.at(1)->group, groups.at(0));
    const QList<RulesFeedbackWidgetItem *> generalRows = PanelFixture::rowsOf(groups.at(1));
    QCOMPARE(generalRows.size(), 1);
    QCOMPARE(generalRows.at(0)->failureId, 7);
    QCOMPARE(generalRows.at(0)->errorDetailLabel()->text(), QStringLiteral("Description of CP01.02"));
    // The groups take positions 0 and 1; the spacer has to follow them.
    QVERIFY(fixture.child<QLayout>("groupsLayout")->itemAt(2)->spacerItem());
}

void tst_CounterpointRulesFeedbackWidget::rowLabelsFollowTheFeedbackOptions()
{
    PanelFixture fixture;
    QVERIFY(fixture.assess(threeFailures));
    // A reference into the drill's rule set, so the assignments below reach the options the panel
    // reads at the next show.
    FeedbackOptions &feedback = fixture.drill->analysis.currentRuleSet->feedback;
    feedback.errorName.value = QStringLiteral("off");
    feedback.errorLocation.value = QStringLiteral("off");
    feedback.errorDetail.value = QStringLiteral("off");
    fixture.show();

    // Rows are looked up after the refill, not kept from the first one. With the name off the
    // label stays and reads ERROR, whereas position and detail disappear.
    const RulesFeedbackWidgetItem *row = PanelFixture::rowsOf(fixture.groups().constFirst()).constFirst();
    QCOMPARE(row->errorTypeLabel()->text(), QStringLiteral("ERROR"));
    QVERIFY(row->positionLabel()->isHidden());
    QVERIFY(row->errorDetailLabel()->isHidden());
}

// Selecting a row leaves the marks of the other failures dimmed; deselecting it undims all.
void tst_CounterpointRulesFeedbackWidget::selectedRowsMarkTheScore()
{
    PanelFixture fixture;
    QList<RuleResult> failures = threeFailures;
    // A fourth failure in bar 4 makes the groups bar 2, bar 4 and GENERAL, so groups().at(1) below
    // holds just id 9.
    failures.append(failureAt("CP30.01", "Vertical", 4, 1, 9));
    QVERIFY(fixture.assess(failures));
    // Filling the panel alone leaves the score unmarked; the marks come with the first click.
    QCOMPARE(fixture.notation.FeedbackItemsCount(), 0);

    RulesFeedbackWidgetItem *row = PanelFixture::rowsOf(fixture.groups().at(1)).constFirst();
    QCOMPARE(row->failureId, 9);
    fixture.panel.item_clicked(row);
    QCOMPARE(fixture.panel.selectedItems().size(), 1);
    QVERIFY(row->property("selected").toBool());

    TNotationFeedbackItemList marks = fixture.notation.FeedbackItemsGet();
    // One mark per note: the two failures of bar 2 share a note and merge.
    QCOMPARE(marks.size(), 2);
    // Neither 3 nor 5 is selected, so their shared mark is the dimmed one: drawFirst is set and
    // its colour replaced. Id 7 has no mark and adds nothing.
    QCOMPARE(marks.at(0).failureIds, (QList<qint32>{ 3, 5 }));
    QVERIFY(marks.at(0).drawFirst);
    QCOMPARE(marks.at(0).color, TSkinning::color(44));
    QCOMPARE(marks.at(1).failureIds, QList<qint32>{ 9 });
    QVERIFY(!marks.at(1).drawFirst);

    fixture.panel.item_clicked(row);
    QVERIFY(fixture.panel.selectedItems().isEmpty());
    // Fetched again, because the list read earlier describes the selection before this click. Both
    // marks remain with nothing selected.
    marks = fixture.notation.FeedbackItemsGet();
    QCOMPARE(marks.size(), 2);
    QVERIFY(!marks.at(0).drawFirst && !marks.at(1).drawFirst);
}

void tst_CounterpointRulesFeedbackWidget::groupFoldsOnClick()
{
    PanelFixture fixture;
    QVERIFY(fixture.assess(threeFailures));
    // Real mouse events are sent here, so unlike in the other tests the panel has to be on screen.
    fixture.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.panel));
    RulesFeedbackWidgetGroup *group = fixture.groups().constFirst();
    // Reads the state anew at each call. An open group gives false, true, false (rows shown, next
    // button hidden, down button shown) and a folded one the exact opposite.
    auto folded = [group] {
        return QList<bool>{ group->itemsFrame()->isHidden(), group->nextButton()->isHidden(),
            group->moveDownButton()->isHidden() };
    };
    QCOMPARE(folded(), (QList<bool>{ false, true, false }));

    // A click on a row selects it and must not fold the group around it.
    QTest::mouseClick(PanelFixture::rowsOf(group).constFirst(), Qt::LeftButton);
    QCOMPARE(folded(), (QList<bool>{ false, true, false }));
    QCOMPARE(fixture.panel.selectedItems().size(), 1);

    QTest::mouseClick(group->barNumberLabel(), Qt::LeftButton);
    QCOMPARE(folded(), (QList<bool>{ true, false, true }));
    // Without a point QTest clicks the centre; this one lands near the group's top left corner, to
    // show that the group's own area unfolds it as the label folded it.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(folded(), (QList<bool>{ false, true, false }));
}

QTEST_MAIN(tst_CounterpointRulesFeedbackWidget)
#include "tst_counterpoint_rules_feedback_widget.moc"
