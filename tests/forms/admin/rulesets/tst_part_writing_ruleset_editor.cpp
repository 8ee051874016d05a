/*
 * Drives the part-writing rule-set editor through its widgets and checks both what it shows and
 * what ends up in C_PARWRI_RULESET. Every test calls open(), which seeds a database, puts a
 * session on it and builds the editor for one rule-set number. Edits stay in the widgets until a
 * scrape, which closing the editor, moving in the list or leaving an options page sets off.
 * Message boxes are answered from the TScriptedAnswers queue, so an expected one has to be queued
 * before the action that raises it, and cleanup() fails a test whose queue does not come out
 * right. Checks that do not depend on part writing are delegated to TRulesetEditorChecks.
 */
#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/stacked_widget.h"
#include "widget/controls/text_edit.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"
#include "ruleset_editor_checks.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTranslator>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <cmath>

#include <memory>

namespace {

// Ordering by number makes two snapshots comparable: if no listed column of any row has changed,
// the lists are equal whatever order the server would read the rows in. UUID is not among the
// columns, so a change there has to be checked separately.
const QString allRows = QStringLiteral("SELECT RULESET_NUM, RULESET_NAME, RULESET_DESC, EDITABLE, RULESET_TYPE, "
                                      "TYPE_VERSION, RULES_BLOB FROM C_PARWRI_RULESET ORDER BY RULESET_NUM");

// A school's rule sets of both types beside the supplied ones; one blob that is not JSON.
const QStringList schoolRulesets{
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000001, 'Chorales', 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000002, 'Strict species', 2)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, RULES_BLOB) VALUES "
                   "(1000003, 'Anna''s harmony', 1, 'not json')"),
};

// The spin boxes of the marking group and the feedback boxes, by object name.
const QStringList markingSpins{
    QStringLiteral("marking_spelling_spin"),  QStringLiteral("marking_vl_spin"),  QStringLiteral("marking_spelling_spin1"),
    QStringLiteral("marking_vl_spin1"),       QStringLiteral("marking_spelling_spin2"), QStringLiteral("marking_vl_spin2"),
    QStringLiteral("marking_spelling_spin3"), QStringLiteral("marking_vl_spin3"), QStringLiteral("marking_vl0_spin")};
// The last name begins like the marking spins but belongs to a check box, so it is listed here,
// where it is read with isChecked() and not with value().
const QStringList feedbackBoxes{QStringLiteral("fb_score_in_drill_cb"), QStringLiteral("fb_error_name_cb"),
                                QStringLiteral("fb_error_location_voice_cb"), QStringLiteral("fb_error_detail_tip_cb"),
                                QStringLiteral("fb_rule_definitions_cb"), QStringLiteral("marking_vl0_checkbox")};

// Adds the rule tree and the options stack to the shared fixture, whose base supplies the
// database, session, editor and the lookups by object name.
struct TEditorFixture : TRulesetEditorFixture<TPartWritingRulesetEditor>
{
    QTreeView *tree() const { return child<QTreeView>(QStringLiteral("rulesTree")); }
    TStackedWidget *stack() const { return child<TStackedWidget>(QStringLiteral("ruleOptionsStacked")); }
    // Finds a row by rule id, such as "4P11.01". The pointer leads into the live model, so writing
    // through it changes the row without going through setData() and its check for an editable
    // rule set.
    TPartWritingEditorRulesModel::RuleRow *row(const QString &rule) const { return editor->rules()->rowForRule(rule); }
    // The model has two levels: the groups 0 and 1 at the top and the rule rows under them. The
    // index is for column 0, the rule's text; siblings at columns 1, 2 and 3 hold enabled,
    // markable and the deduction.
    QModelIndex rowIndex(int group, int row) const
    {
        return editor->rules()->index(row, 0, editor->rules()->index(group, 0));
    }
};

// Everything a user can set outside the option pages, read from the widgets and the tree.
QStringList widgetStates(const TEditorFixture &f)
{
    // Each state becomes one readable string, such as "marking_vl_spin=7" or, for a row,
    // "Range=1/1/2" for enabled, markable and a deduction of 2. The order is fixed by the two name
    // lists and the model, so two editors can be compared entry by entry and a difference names
    // its widget or row.
    QStringList states;
    for (const QString &spin : markingSpins)
        states.append(spin + QLatin1Char('=') + QString::number(f.child<QSpinBox>(spin)->value()));
    for (const QString &box : feedbackBoxes)
        states.append(box + QLatin1Char('=') + (f.child<QCheckBox>(box)->isChecked() ? u"on" : u"off"));
    for (const auto *group : f.editor->rules()->ruleGroups()) {
        for (const auto *row : group->rows)
            states.append(QStringLiteral("%1=%2/%3/%4").arg(row->text).arg(row->enabled).arg(row->markable).arg(row->deduction));
    }
    return states;
}

// The widget Tab moves to: the next in the focus chain that takes Tab and is not inside it.
QWidget *nextTabStop(QWidget *widget)
{
    QWidget *next = widget->nextInFocusChain();
    // The focus chain is a ring, so coming back to the starting widget ends the loop even when
    // nothing else takes Tab. Testing the TabFocus bit also accepts the wider policies that
    // contain it, such as StrongFocus. Descendants are skipped because a compound widget's inner
    // parts are in the chain too. Hidden or disabled widgets count as stops here, unlike when Qt
    // itself handles Tab.
    while (next != widget && (!(next->focusPolicy() & Qt::TabFocus) || widget->isAncestorOf(next)))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

// The part-writing rule-set editor on copies of the packaged database.
class TstPartWritingRulesetEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot after every test function, and for data-driven ones after every row.
    void cleanup();
    void listsPartWritingSetsByNameAndShowsTheCallers();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row; renaming one without the other breaks the pair.
    void showsTheCallersOrTheFirst_data();
    void showsTheCallersOrTheFirst();
    void formFrameAsBuilt();
    void retranslationFollowsTheLanguage();
    void readOnlySupplySetIsViewedOnly();
    void storesTheFullDocumentWithRowStates();
    void newStartsFromTheSuppliedDefault();
    void seededEditsSurviveScrapeAndReopen();
    void refusedScrapes_data();
    void refusedScrapes();
    void refusedMoveReselectsWithTheEditsKept();
    void renameShownAndResortedAfterTheDelay();
    void treeMovesScrapeOnlyFromAnOptionsPage();
    void selectedRowShowsItsPage_data();
    void selectedRowShowsItsPage();
    void copyOfReadOnlySetIsEditableAndSaved();
    void copyNameIsCutToTheFieldLength();
    void deleteAsksThenRemovesTheRow();
    void deletingTheLastLeavesADetachedRecord();
    void refusedDeleteKeepsTheRuleset();
    void failedWriteKeepsTheChangeForTheNextScrape();
    void badBlobShowsDefaults();
    void rowsThatAreNotEditableAreNeverWritten();
    void optionsStackTakesSixtyPercentOfTheParent();
    void sizesFollowTheScreensDpi();

private:
    TEditorFixture open(const QStringList &statements, int shown, QWidget *parent = nullptr);

    // A member of the test object, so it outlives the fixtures, which are locals of the test
    // functions.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev_pwe_editor")};
};

// The caller's statements run after the school rows are inserted, so they can update or delete
// those rows as well as the supplied ones. The session needs its database before the editor is
// built, because the editor already shows a rule set when its constructor returns. With a parent
// given, both the parent and the fixture's unique_ptr own the editor, so the fixture has to be
// destroyed first or the editor detached.
TEditorFixture TstPartWritingRulesetEditor::open(const QStringList &statements, int shown, QWidget *parent)
{
    TEditorFixture fixture;
    fixture.database = mDatabases.open(schoolRulesets + statements);
    fixture.session = std::make_unique<TAppSession>();
    fixture.session->setDatabase(fixture.database);
    fixture.editor = std::make_unique<TPartWritingRulesetEditor>(fixture.session.get(), shown, parent);
    return fixture;
}

void TstPartWritingRulesetEditor::cleanup()
{
    // The problems are read before the queue is cleared, and the queue is cleared before the
    // check, because QVERIFY2 returns on failure. In another order the leftovers would either be
    // lost or spill into the next test.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstPartWritingRulesetEditor::listsPartWritingSetsByNameAndShowsTheCallers()
{
    const TEditorFixture f = open({}, 1000001);
    QVERIFY(f.database.isOpen());
    const QStringList names = f.listedNames();
    // Three are the two school sets of type 1 and one supplied set; 'Strict species' has type 2
    // and is left out.
    QCOMPARE(names.size(), 3);
    QVERIFY(!names.contains(QStringLiteral("Strict species")));
    QStringList sorted = names;
    // Collation depends on the machine's locale, so the expected order is computed with a
    // locale-aware comparison and not written out as fixed names.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QCOMPARE(names, sorted);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000001);
    QCOMPARE(f.name()->text(), QStringLiteral("Chorales"));
    QVERIFY(!f.name()->isReadOnly());
    QVERIFY(f.button("btnDelete")->isEnabled());
    QVERIFY(f.editor->rules()->isEditable());
    QCOMPARE(f.editor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(f.editor->objectName(), QStringLiteral("PartWritingRulesetEditor"));
}

void TstPartWritingRulesetEditor::showsTheCallersOrTheFirst_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("shown");

    QTest::newRow("the supplied one") << 1 << 1;
    QTest::newRow("the school's") << 1000001 << 1000001;
    // Numbers not in the list: the first row by name is shown.
    QTest::newRow("nothing") << 0 << -1;
    QTest::newRow("a counterpoint number") << 1000 << -1;
}

void TstPartWritingRulesetEditor::showsTheCallersOrTheFirst()
{
    QFETCH(int, selected);
    QFETCH(int, shown);

    // The fixture is a temporary that lives until the end of the full expression, so the editor
    // stays alive for the whole helper call.
    TRulesetEditorChecks::showsTheCallersOrTheFirst(open({}, selected), shown);
}

void TstPartWritingRulesetEditor::formFrameAsBuilt()
{
    const TEditorFixture f = open({}, 1000001);
    QCOMPARE(f.stack()->count(), 26);
    // Positions are pinned along with names, so a page inserted ahead of one of these makes the
    // check fail.
    QCOMPARE(f.stack()->widget(6)->objectName(), QStringLiteral("pageDoubling"));
    QCOMPARE(f.stack()->widget(16)->objectName(), QStringLiteral("pageContary8ves"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("label_75"))->text(), QStringLiteral("Chordal Preparation: 7th"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("label_75"))->property("style").toString(), QStringLiteral("heading2"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("windowCaption"))->property("style").toString(), QStringLiteral("heading1"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("labelNoOptions"))->text(), QStringLiteral("There are no options for this rule. "));
    for (const QString &spin : markingSpins) {
        QCOMPARE(f.child<QSpinBox>(spin)->minimum(), 0);
        QCOMPARE(f.child<QSpinBox>(spin)->maximum(), 99);
        QCOMPARE(f.child<QSpinBox>(spin)->singleStep(), 1);
    }
    for (const char *name : {"btnNew", "btnDelete", "btnCopy"}) {
        // A button with no focus policy is skipped by Tab, and clicking it leaves the focus in the
        // field being edited.
        QCOMPARE(f.button(name)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(f.button(name)->property("style").toString(), QStringLiteral("btnTool"));
    }
    QCOMPARE(f.button("btnCopy")->toolTip(), QStringLiteral("Duplicate ruleset"));
    // Tab leaves the description for the first marking box.
    QCOMPARE(nextTabStop(f.desc()), f.child(QStringLiteral("marking_spelling_spin")));
    // Without this property a text edit takes Tab as a character and the focus would never leave
    // the description by that key.
    QVERIFY(f.desc()->tabChangesFocus());
    QCOMPARE(nextTabStop(f.list()), f.name());
    QCOMPARE(nextTabStop(f.child(QStringLiteral("marking_vl_spin3"))), f.child(QStringLiteral("marking_vl0_checkbox")));
    QCOMPARE(nextTabStop(f.child(QStringLiteral("fb_rule_definitions_cb"))), f.tree());
    QVERIFY(!f.tree()->rootIsDecorated());
    QCOMPARE(f.tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A cell opens for editing as soon as it becomes current or on the platform's edit key. Double
    // clicking is not a trigger of its own.
    QCOMPARE(f.tree()->editTriggers(), QAbstractItemView::CurrentChanged | QAbstractItemView::EditKeyPressed);
    QVERIFY(f.list()->horizontalHeader()->isHidden());
    QVERIFY(f.list()->verticalHeader()->isHidden());
    QVERIFY(f.name()->property("delayedEditedSignal").toBool());
    // Both group rows span the tree; the header does not stretch its last section.
    QVERIFY(f.tree()->isFirstColumnSpanned(0, {}));
    QVERIFY(f.tree()->isFirstColumnSpanned(1, {}));
    QVERIFY(!f.tree()->header()->stretchLastSection());
    // The rows are fewer than the 40 rules in a stored document, since one row can stand for
    // several rules and some rules have no row.
    QCOMPARE(f.editor->rules()->ruleGroups().at(0)->rows.size() + f.editor->rules()->ruleGroups().at(1)->rows.size(), 29);
}

void TstPartWritingRulesetEditor::retranslationFollowsTheLanguage()
{
    const TEditorFixture f = open({}, 1000001);
    // A QTranslator takes itself out of the application when it is destroyed, so a check that
    // returns early does not leave the following tests in German.
    QTranslator german;
    QVERIFY(TRulesetEditorChecks::loadGermanCatalogue(german));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // The change of language reaches the dialog as a posted event.
    QTRY_COMPARE(f.child<QGroupBox>(QStringLiteral("rulesGroup"))->title(), QStringLiteral("Regeln"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("label_25"))->property("style").toString(), QStringLiteral("heading2-large"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("label_26"))->property("style").toString(), QStringLiteral("heading2-large"));
    // Set once, untranslated.
    QCOMPARE(f.button("btnNew")->property("style").toString(), QStringLiteral("btnTool"));
    QCOMPARE(f.editor->windowTitle(), QStringLiteral(" "));
    // The shared controller's messages are this editor's own texts.
    TRulesetEditorChecks::refusedScrape(f, allRows, QString(), QString(),
                                        QStringLiteral("Geben Sie dem Regelsatz für den vierstimmigen Satz einen Namen."));
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QTRY_COMPARE(f.child<QGroupBox>(QStringLiteral("rulesGroup"))->title(), QStringLiteral("Rules"));
    // The same refusal once German is gone: the message has to follow the language in both
    // directions, so a text kept from the first warning would fail here.
    TRulesetEditorChecks::refusedScrape(f, allRows, QString(), QString(),
                                        QStringLiteral("You must provide a name for this ruleset."));
}

void TstPartWritingRulesetEditor::readOnlySupplySetIsViewedOnly()
{
    const TEditorFixture f = open({}, 1);
    QCOMPARE(f.editor->selectedRulesetNum(), 1);
    QVERIFY(f.name()->isReadOnly());
    QVERIFY(f.desc()->isReadOnly());
    QVERIFY(!f.button("btnDelete")->isEnabled());
    QVERIFY(f.button("btnCopy")->isEnabled());
    QVERIFY(!f.child(QStringLiteral("rulesetNameGroup"))->isEnabled());
    QVERIFY(!f.child(QStringLiteral("markingGroup"))->isEnabled());
    QVERIFY(!f.child(QStringLiteral("feedbackGroup"))->isEnabled());
    QVERIFY(!f.editor->rules()->isEditable());
    // The model itself turns the change down and returns false. The same kind of call returns true
    // for an editable set in storesTheFullDocumentWithRowStates().
    QVERIFY(!f.editor->rules()->setData(f.rowIndex(0, 0).siblingAtColumn(1), Qt::Unchecked, Qt::CheckStateRole));
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    // Code can still change a read-only line edit or a disabled spin box, so these calls go past
    // what a user could do. Holding back the write is therefore the job of the scrape, not of the
    // widgets' states.
    f.name()->setText(QStringLiteral("Changed"));
    f.child<QSpinBox>(QStringLiteral("marking_vl_spin"))->setValue(9);
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
}

void TstPartWritingRulesetEditor::storesTheFullDocumentWithRowStates()
{
    const TEditorFixture f = open({}, 1000001);
    // The rules of "Chord Resolution: Aug6", not marked and at 3.
    const QModelIndex aug6 = f.rowIndex(1, 12);
    QCOMPARE(aug6.data().toString(), QStringLiteral("Chord Resolution: Aug6"));
    // One row stands for the three rules 4P23.01 to 4P23.03, so each change made here has to turn
    // up under all three ids in the stored document.
    QVERIFY(f.editor->rules()->setData(aug6.siblingAtColumn(2), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(f.editor->rules()->setData(aug6.siblingAtColumn(3), 3, Qt::EditRole));
    // The "Range" row, rule 4P02, is only switched off; its deduction is left alone, which is why
    // 2 is expected for its marks below.
    QVERIFY(f.editor->rules()->setData(f.rowIndex(0, 2).siblingAtColumn(1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(f.close());

    const QJsonObject stored = f.storedRules(1000001);
    QVERIFY(stored.contains(QStringLiteral("marking")));
    QVERIFY(stored.contains(QStringLiteral("feedback")));
    const QJsonObject rules = stored.value(QStringLiteral("rule_settings")).toObject();
    // The document lists rules with and without a row, so it holds more entries than the tree has
    // rows.
    QCOMPARE(rules.size(), 40);
    for (const QString &id : {QStringLiteral("4P23.01"), QStringLiteral("4P23.02"), QStringLiteral("4P23.03")}) {
        const QJsonObject rule = rules.value(id).toObject();
        QCOMPARE(rule.value(QStringLiteral("enabled")), QJsonValue(true));
        QCOMPARE(rule.value(QStringLiteral("markable")), QJsonValue(false));
        QCOMPARE(rule.value(QStringLiteral("marks")), QJsonValue(3));
    }
    const QJsonObject range = rules.value(QStringLiteral("4P02")).toObject();
    QCOMPARE(range.value(QStringLiteral("enabled")), QJsonValue(false));
    QCOMPARE(range.value(QStringLiteral("marks")), QJsonValue(2));
    // The rule's options stay beside the states.
    QCOMPARE(range.value(QStringLiteral("1")).toString().isEmpty(), false);
    // Rules of no row carry their options only.
    for (const QString &id : {QStringLiteral("4P04.05"), QStringLiteral("4P05.04"), QStringLiteral("4P06.01")}) {
        const QJsonObject rule = rules.value(id).toObject();
        QVERIFY2(!rule.contains(QStringLiteral("enabled")) && !rule.contains(QStringLiteral("markable"))
                     && !rule.contains(QStringLiteral("marks")),
                 qPrintable(id));
    }
    const QJsonObject marking = stored.value(QStringLiteral("marking")).toObject();
    const QString excluded = marking.value(QStringLiteral("excluded_rules")).toString();
    // A rule is excluded from marking for either reason: 4P23.02 is enabled but not markable, and
    // 4P02 is not enabled. The untouched 4P10.01 must not be in the text.
    QVERIFY2(excluded.contains(QStringLiteral("4P23.02")) && excluded.contains(QStringLiteral("4P02")), qPrintable(excluded));
    QVERIFY(!excluded.contains(QStringLiteral("4P10.01")));
    // Entries of the map have the form id:marks, so the deduction of 3 set on the row reads
    // "4P23.03:3".
    QVERIFY(marking.value(QStringLiteral("point_deduction_map")).toString().contains(QStringLiteral("4P23.03:3")));

    // Closing again with nothing changed writes the same document.
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
}

void TstPartWritingRulesetEditor::newStartsFromTheSuppliedDefault()
{
    // The supplied row is changed before the session reads it. The values 3, 7 and 5 can then be
    // followed from that row through the new record into the widgets and back to the table.
    const TEditorFixture f = open(
        {QStringLiteral("UPDATE C_PARWRI_RULESET SET RULESET_DESC = 'Supplied', TYPE_VERSION = 3, RULES_BLOB = "
                        "'{\"marking\":{\"vl_max\":7},\"rule_settings\":{\"4P11.01\":{\"marks\":5}}}' "
                        "WHERE RULESET_NUM = 1")},
        1000001);
    f.button("btnNew")->click();
    const int number = f.editor->selectedRulesetNum();
    // School sets are numbered from 1000000 up, so a new set must not get a number down among the
    // supplied ones.
    QVERIFY(number >= 1000000);
    QCOMPARE(f.name()->text(), QStringLiteral("< New Ruleset >"));
    // The whole name is selected, so the first key typed replaces the placeholder.
    QCOMPARE(f.name()->selectedText(), f.name()->text());
    QVERIFY(!f.name()->isReadOnly());
    QCOMPARE(f.desc()->toPlainText(), QStringLiteral("Supplied"));
    QCOMPARE(f.child<QSpinBox>(QStringLiteral("marking_vl_spin"))->value(), 7);
    QCOMPARE(f.row(QStringLiteral("4P11.01"))->deduction, 5);
    // Unsaved until the next scrape.
    QCOMPARE(TPackagedTestDatabase::value(f.database, QStringLiteral("SELECT COUNT(*) FROM C_PARWRI_RULESET WHERE "
                                                                     "RULESET_NUM = %1")
                                                          .arg(number))
                 .toInt(),
             0);
    f.name()->setText(QStringLiteral("From the default"));
    QVERIFY(f.close());
    // Joins name, type, editable flag and type version into one string: type 1, editable although
    // it began from a read-only set, and version 3 from the supplied row. Joining a NULL gives
    // NULL in SQL, so an unset column fails the comparison as well.
    QCOMPARE(TPackagedTestDatabase::value(
                 f.database, QStringLiteral("SELECT RULESET_NAME || '/' || RULESET_TYPE || '/' || EDITABLE || '/' || "
                                            "TYPE_VERSION FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                 .arg(number))
                 .toString(),
             QStringLiteral("From the default/1/1/3"));
    QCOMPARE(f.storedRules(number).value(QStringLiteral("marking")).toObject().value(QStringLiteral("vl_max")),
             QJsonValue(7));
    // The new row never shares the supplied one's identity.
    QCOMPARE(TPackagedTestDatabase::value(
                 f.database, QStringLiteral("SELECT COUNT(*) FROM C_PARWRI_RULESET WHERE UUID = "
                                            "(SELECT UUID FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1)")
                                 .arg(number))
                 .toInt(),
             1);
}

void TstPartWritingRulesetEditor::seededEditsSurviveScrapeAndReopen()
{
    // The seed is printed so that a failing run can be repeated: put the printed number in place
    // of the generated one and the same edits follow.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    QStringList edited;
    QSqlDatabase database;
    {
        // The inner scope destroys the first editor and session before the second pair is made, so
        // nothing can be carried over in memory. Only the database handle leaves the block.
        TEditorFixture f = open({}, 1000001);
        for (const QString &spin : markingSpins)
            f.child<QSpinBox>(spin)->setValue(random.bounded(100));
        for (const QString &box : feedbackBoxes)
            f.child<QCheckBox>(box)->setChecked(random.bounded(2) == 1);
        for (int group = 0; group < 2; ++group) {
            for (int row = 0; row < f.editor->rules()->rowCount(f.editor->rules()->index(group, 0)); ++row) {
                const QModelIndex index = f.rowIndex(group, row);
                // About one row in four is switched off and, just below, about one in three made
                // unmarkable. The deduction is drawn from 1 to 100, because bounded() excludes its
                // upper limit and 1 is added.
                f.editor->rules()->setData(index.siblingAtColumn(1), random.bounded(4) == 0 ? Qt::Unchecked : Qt::Checked,
                                           Qt::CheckStateRole);
                f.editor->rules()->setData(index.siblingAtColumn(2), random.bounded(3) == 0 ? Qt::Unchecked : Qt::Checked,
                                           Qt::CheckStateRole);
                f.editor->rules()->setData(index.siblingAtColumn(3), 1 + random.bounded(100), Qt::EditRole);
            }
        }
        // The spaces at both ends are there to be trimmed: the description read back at the end
        // has none. It is compared separately because widgetStates() does not include it.
        f.desc()->setPlainText(QStringLiteral("  Seeded %1  ").arg(seed));
        // The states are read back from the widgets and the model, not noted as they are drawn, so
        // a value adjusted on entry does not look like one lost in storage.
        edited = widgetStates(f);
        QVERIFY(f.close());
        database = f.database;
    }
    // A fresh session reads the stored row again.
    TEditorFixture reopened;
    // Put together by hand, because open() would prepare another database and insert the school
    // rows afresh, without the edits.
    reopened.database = database;
    reopened.session = std::make_unique<TAppSession>();
    reopened.session->setDatabase(database);
    reopened.editor = std::make_unique<TPartWritingRulesetEditor>(reopened.session.get(), 1000001, nullptr);
    QCOMPARE(widgetStates(reopened), edited);
    QCOMPARE(reopened.desc()->toPlainText(), QStringLiteral("Seeded %1").arg(seed));
}

void TstPartWritingRulesetEditor::refusedScrapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("warning");

    QTest::newRow("empty name") << QString() << QString() << QStringLiteral("You must provide a name for this ruleset.");
    // The doubled quote in the INSERT is one apostrophe, so the stored name is "Anna's harmony".
    // It differs from this one in case alone, which still counts as the same name.
    QTest::newRow("name of another, other case")
        << QStringLiteral("anna's HARMONY") << QString() << QStringLiteral("You cannot have two rulesets with the same name.");
    // The limit is 500 characters: 503 - 500 = 3. The name is the set's own, which is not a
    // duplicate of itself, so only the description can be refused.
    QTest::newRow("description too long") << QStringLiteral("Chorales") << QString(503, QLatin1Char('d'))
                                          << QStringLiteral("Ruleset desc is too long by 3 characters.");
}

void TstPartWritingRulesetEditor::refusedScrapes()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, warning);

    const TEditorFixture f = open({}, 1000001);
    TRulesetEditorChecks::refusedScrape(f, allRows, name, description, warning);
    // The record keeps what was scraped for the next try.
    QCOMPARE(f.session->partWritingRulesets()->findByNum(1000001)->name.text(), name);
}

void TstPartWritingRulesetEditor::refusedMoveReselectsWithTheEditsKept()
{
    const TEditorFixture f = open({}, 1000001);
    // A counterpoint rule set of the same name is no duplicate.
    f.name()->setText(QStringLiteral("Strict species"));
    QVERIFY(f.close());
    f.name()->clear();
    f.desc()->setPlainText(QStringLiteral("Unsaved"));
    f.child<QSpinBox>(QStringLiteral("marking_vl_spin2"))->setValue(11);
    // Queued before the move, because the warning comes up while setCurrentCell() is still running
    // and needs its answer there.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You must provide a name for this ruleset.")});
    f.list()->setCurrentCell(f.list()->rowOfValue(1000003), 0);
    // The selection goes back through the event loop, not inside setCurrentCell(), so the check
    // has to wait for it.
    QTRY_COMPARE(f.list()->currentValue(), 1000001);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000001);
    QCOMPARE(f.desc()->toPlainText(), QStringLiteral("Unsaved"));
    QCOMPARE(f.child<QSpinBox>(QStringLiteral("marking_vl_spin2"))->value(), 11);
    // Exactly one warning: going back to the refused set must not scrape it again, or the empty
    // name would be reported twice.
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
}

void TstPartWritingRulesetEditor::renameShownAndResortedAfterTheDelay()
{
    const TEditorFixture f = open({}, 1000001);
    TRulesetEditorChecks::renameShownAndResorted(f);
    // The record takes the name at the next scrape only.
    QCOMPARE(f.session->partWritingRulesets()->findByNum(1000001)->name.text(), QStringLiteral("Chorales"));
}

void TstPartWritingRulesetEditor::treeMovesScrapeOnlyFromAnOptionsPage()
{
    const TEditorFixture f = open({}, 1000001);
    // Reads the stored row, not the editor, so it tells whether a save has taken place. A NULL
    // description is read as empty text.
    const auto description = [&] {
        return TPackagedTestDatabase::value(
                   f.database, QStringLiteral("SELECT COALESCE(RULESET_DESC, '') FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000001"))
            .toString();
    };
    // From "Chord Spelling: Bass" (no options) to the group row: nothing is saved.
    f.tree()->setCurrentIndex(f.rowIndex(0, 1));
    // The text serves as a marker: it stays in the widget and reaches the table only when a tree
    // move scrapes.
    f.desc()->setPlainText(QStringLiteral("First"));
    f.tree()->setCurrentIndex(f.editor->rules()->index(1, 0));
    QCOMPARE(description(), QString());
    // From the group row to "Range": nothing either.
    f.tree()->setCurrentIndex(f.rowIndex(0, 2));
    QCOMPARE(description(), QString());
    QCOMPARE(f.stack()->currentWidget()->objectName(), QStringLiteral("pageRange"));
    // Leaving the range page saves.
    f.tree()->setCurrentIndex(f.rowIndex(1, 0));
    QCOMPARE(description(), QStringLiteral("First"));
    // A refused save shows its warning and the move goes on.
    f.name()->clear();
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You must provide a name for this ruleset.")});
    // The row being left has an options page, so this move scrapes and meets the empty name.
    // Unlike a refused move in the list of rule sets, the tree does not go back.
    f.tree()->setCurrentIndex(f.rowIndex(1, 1));
    QCOMPARE(f.stack()->currentWidget()->objectName(), QStringLiteral("pageParallel8ves"));
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
}

void TstPartWritingRulesetEditor::selectedRowShowsItsPage_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row"); // -1: the group row
    QTest::addColumn<QString>("page");

    QTest::newRow("upper voices") << 0 << 0 << QStringLiteral("pageSpellingUpperVoices");
    QTest::newRow("bass: no options") << 0 << 1 << QStringLiteral("pageNoOptions");
    QTest::newRow("doubling") << 0 << 7 << QStringLiteral("pageDoubling");
    // A group row has no rule of its own and shares its page with the rules that have no options.
    QTest::newRow("a group") << 1 << -1 << QStringLiteral("pageNoOptions");
    QTest::newRow("contrary 8ves") << 1 << 8 << QStringLiteral("pageContary8ves");
    QTest::newRow("bII: no options") << 1 << 13 << QStringLiteral("pageNoOptions");
    QTest::newRow("melodic 7ths") << 1 << 19 << QStringLiteral("pageMelodic7ths");
}

void TstPartWritingRulesetEditor::selectedRowShowsItsPage()
{
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(QString, page);

    const TEditorFixture f = open({}, 1000001);
    f.tree()->setCurrentIndex(row < 0 ? f.editor->rules()->index(group, 0) : f.rowIndex(group, row));
    QCOMPARE(f.stack()->currentWidget()->objectName(), page);
    // Showing the rule set again keeps the tree's place.
    f.list()->setCurrentCell(f.list()->rowOfValue(1000003), 0);
    f.list()->setCurrentCell(f.list()->rowOfValue(1000001), 0);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000001);
    QCOMPARE(f.stack()->currentWidget()->objectName(), page);
}

void TstPartWritingRulesetEditor::copyOfReadOnlySetIsEditableAndSaved()
{
    const TEditorFixture f = open({}, 1);
    TRulesetEditorChecks::copyOfReadOnlySetIsEditableAndSaved(f, 1);
    // The same two things are off while the supplied set is shown, so the copy must switch them on
    // again and not only store a new row.
    QVERIFY(f.editor->rules()->isEditable());
    QVERIFY(f.child(QStringLiteral("markingGroup"))->isEnabled());
}

void TstPartWritingRulesetEditor::copyNameIsCutToTheFieldLength()
{
    TRulesetEditorChecks::copyNameIsCutToTheFieldLength(open({}, 1000001));
}

void TstPartWritingRulesetEditor::deleteAsksThenRemovesTheRow()
{
    TRulesetEditorChecks::deleteAsksThenRemovesTheRow(open({}, 1000001), 1000001, QStringLiteral("Chorales"));
}

void TstPartWritingRulesetEditor::deletingTheLastLeavesADetachedRecord()
{
    // Leaves 1000001 as the one set in the list. The counterpoint set 1000002 stays in the table,
    // so the list can run empty while the table does not.
    const TEditorFixture f = open({QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM IN (1, 1000003)")},
                                  1000001);
    TRulesetEditorChecks::deletingTheLastLeavesADetachedRecord(f);
    // A failed check inside a helper returns from the helper alone. Without this test the function
    // would go on with an editor in an unexpected state.
    if (QTest::currentTestFailed())
        return;
    for (const char *name : {"markingGroup", "feedbackGroup", "rulesTree", "ruleOptionsStacked"})
        QVERIFY2(!f.child(QString::fromLatin1(name))->isEnabled(), name);
    // New from nothing: the built-in defaults.
    f.button("btnNew")->click();
    QCOMPARE(f.list()->rowCount(), 1);
    QCOMPARE(f.child<QSpinBox>(QStringLiteral("marking_vl_spin"))->value(), 4);
    QVERIFY(f.child(QStringLiteral("markingGroup"))->isEnabled());
}

void TstPartWritingRulesetEditor::refusedDeleteKeepsTheRuleset()
{
    // The exception is created first because the trigger's body names it. The trigger then makes
    // the server refuse every DELETE on the table, so the editor meets a real database error.
    const TEditorFixture f = open(
        {QStringLiteral("CREATE EXCEPTION DEV_PWE_REFUSED 'refused by the test'"),
         QStringLiteral("CREATE TRIGGER DEV_PWE_NO_DELETE FOR C_PARWRI_RULESET BEFORE DELETE AS BEGIN "
                        "EXCEPTION DEV_PWE_REFUSED; END")},
        1000001);
    TRulesetEditorChecks::refusedDeleteKeepsTheRuleset(f, allRows, 1000001, QStringLiteral("Chorales"));
}

void TstPartWritingRulesetEditor::failedWriteKeepsTheChangeForTheNextScrape()
{
    const TEditorFixture f = open(
        {QStringLiteral("CREATE EXCEPTION DEV_PWE_REFUSED 'refused by the test'"),
         QStringLiteral("CREATE TRIGGER DEV_PWE_NO_UPDATE FOR C_PARWRI_RULESET BEFORE UPDATE AS BEGIN "
                        "EXCEPTION DEV_PWE_REFUSED; END")},
        1000001);
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    f.desc()->setPlainText(QStringLiteral("Second try"));
    // Set directly on the row, past setData(). That the 9 is stored in the end shows that the
    // scrape collects the states from the rows themselves.
    f.row(QStringLiteral("4P40.06"))->deduction = 9;
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    // close() gives false when the write fails, and the record stays marked as modified. That mark
    // is what lets a later scrape write the change again.
    QVERIFY(!f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
    QVERIFY(f.session->partWritingRulesets()->findByNum(1000001)->modified());

    QVERIFY(TPackagedTestDatabase::run(f.database, QStringLiteral("DROP TRIGGER DEV_PWE_NO_UPDATE")));
    // Nothing is edited between the two attempts, so both the description and the deduction of 9
    // must come from what was kept after the failure.
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::value(f.database,
                                          QStringLiteral("SELECT RULESET_DESC FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000001"))
                 .toString(),
             QStringLiteral("Second try"));
    QCOMPARE(f.storedRules(1000001)
                 .value(QStringLiteral("rule_settings"))
                 .toObject()
                 .value(QStringLiteral("4P40.06"))
                 .toObject()
                 .value(QStringLiteral("marks")),
             QJsonValue(9));
}

void TstPartWritingRulesetEditor::badBlobShowsDefaults()
{
    const TEditorFixture f = open({}, 1000003);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000003);
    // A blob that cannot be parsed raises no message, as none is queued. The marking values fall
    // back to the built-in ones, here 1 and 4.
    QCOMPARE(f.child<QSpinBox>(QStringLiteral("marking_spelling_spin3"))->value(), 1);
    QCOMPARE(f.child<QSpinBox>(QStringLiteral("marking_vl_spin"))->value(), 4);
    QVERIFY(!f.child<QCheckBox>(QStringLiteral("marking_vl0_checkbox"))->isChecked());
    for (const auto *group : f.editor->rules()->ruleGroups()) {
        for (const auto *row : group->rows) {
            QVERIFY(row->enabled && row->markable);
            QCOMPARE(row->deduction, row->defaultDeduction);
        }
    }
    // No edit has been made, yet closing replaces the text 'not json' with a full document, which
    // storedRules() reads below.
    QVERIFY(f.close());
    // What is stored is the whole document of the defaults.
    TPartWriting::Blob defaults;
    QJsonObject expected = defaults.document();
    QJsonObject ruleSettings = expected.value(QStringLiteral("rule_settings")).toObject();
    // The default document has the rules' options without the row states, so the states are merged
    // in to match what a scrape writes. toObject() returned a copy, so the merged object has to be
    // inserted again.
    TPartWriting::mergeRuleSettings(f.editor->rules()->ruleStates(), ruleSettings);
    expected.insert(QStringLiteral("rule_settings"), ruleSettings);
    QJsonObject stored = f.storedRules(1000003);
    // The marking binder lists no rule as excluded and every row rule's deduction.
    QCOMPARE(stored.value(QStringLiteral("marking")).toObject().value(QStringLiteral("excluded_rules")).toString(),
             QString());
    stored.remove(QStringLiteral("marking"));
    expected.remove(QStringLiteral("marking"));
    QCOMPARE(stored, expected);
}

void TstPartWritingRulesetEditor::rowsThatAreNotEditableAreNeverWritten()
{
    TRulesetEditorChecks::rowsThatAreNotEditableAreNeverWritten(open({}, 1000001), allRows, 1);
}

void TstPartWritingRulesetEditor::optionsStackTakesSixtyPercentOfTheParent()
{
    QWidget parent;
    parent.resize(400, 503);
    const TEditorFixture f = open({}, 1000001, &parent);
    // Integer arithmetic: 503 * 60 = 30180, and dividing by 100 gives 301, with the fraction
    // dropped. Dividing first would give 300.
    QCOMPARE(f.stack()->minimumHeight(), 503 * 60 / 100);
    // Ends the double ownership. If the check above returns early, the fixture is still destroyed
    // before the parent, being declared after it, and the editor leaves its parent as it is
    // deleted.
    f.editor->setParent(nullptr);
}

void TstPartWritingRulesetEditor::sizesFollowTheScreensDpi()
{
    const TEditorFixture f = open({}, 1000001);
    TRulesetEditorChecks::sizesFollowTheScreensDpi(f, f.tree(), QStringLiteral("part_writing_ruleset_editor"));
    if (QTest::currentTestFailed())
        return;
    const double scale = dpiScaleForWidget(f.editor.get());
    // With no parent the stack's height comes from a base of 150, rounded to the nearest pixel,
    // while the columns below are cut down. At a scale of 1.25 the height is 187.5, so 188, but
    // column 2 is 62.5, so 62.
    QCOMPARE(f.stack()->minimumHeight(), int(std::lround(150 * scale)));
    QHeaderView *header = f.tree()->header();
    QCOMPARE(header->sectionSize(1), int(60 * scale));
    QCOMPARE(header->sectionSize(2), int(50 * scale));
    QCOMPARE(header->sectionSize(3), int(80 * scale));
    // The first column gets what the others leave of the tree's minimum width, less 20 scaled
    // pixels. At 1.25 that takes off 25 + 100 + 62 + 75 = 262. Each part is cut down separately,
    // as in the expression, so that the sum agrees to the pixel.
    QCOMPARE(header->sectionSize(0), f.tree()->minimumWidth() - int(20 * scale) - int(80 * scale) - int(50 * scale)
                                         - int(60 * scale));
}

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstPartWritingRulesetEditor)
#include "tst_part_writing_ruleset_editor.moc"
