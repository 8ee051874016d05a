/*
 * Runs the counterpoint rule-set editor against a real database and checks what it shows and what
 * it stores. A test opens the editor on a chosen rule set, works its widgets or rule rows, closes
 * it, which saves pending changes, and compares the table's rows or the stored JSON. Message boxes
 * are answered from a queue that must be filled before the action that raises them, and cleanup
 * fails a test whose queue does not work out. Several cases pass an opened fixture to
 * TRulesetEditorChecks, adding the numbers and texts of this editor.
 */
#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "forms/admin/rulesets/counterpoint_editor_rules_model.h"
#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"
#include "forms/admin/rulesets/species_tab_page_widget.h"
#include "forms/admin/rulesets/species_tab_widget.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/text_edit.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"
#include "ruleset_editor_checks.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QTranslator>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <cmath>

#include <memory>

namespace {

// Ordered by number so that two readings can be compared as lists. The rules blob is not among the
// columns; tests concerned with it read it through storedRules.
const QString allRows = QStringLiteral("SELECT RULESET_NUM, RULESET_NAME, RULESET_DESC, EDITABLE, RULESET_TYPE, "
                                      "TYPE_VERSION FROM C_PARWRI_RULESET ORDER BY RULESET_NUM");

// A school's rule sets of both types beside the supplied ones; one blob that is not JSON.
const QStringList schoolRulesets{
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000001, 'Chorales', 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, TYPE_VERSION) VALUES "
                   "(1000002, 'Strict species', 2, 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, RULES_BLOB) VALUES "
                   "(1000003, 'Anna''s species', 2, 'not json')"),
};

// The base declares database, session and editor in that order, so on destruction the editor goes
// before the session it was given.
struct TEditorFixture : TRulesetEditorFixture<TCounterpointRulesetEditor>
{
    // The row belongs to the first species page's model. Writing its fields directly sends no
    // signal and skips what setData does, such as clearing the mark when a rule is turned off.
    TCounterpointEditorRulesModel::RuleRow *firstSpeciesRow(const QString &rule) const
    {
        return editor->species()->firstPage->rulesModel->rowForRule(rule);
    }
};

} // namespace

// The counterpoint rule-set editor on copies of the packaged database.
class TstCounterpointRulesetEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void listsCounterpointSetsByNameAndShowsTheCallers();
    void showsTheCallersOrTheFirst_data();
    void showsTheCallersOrTheFirst();
    void retranslationFollowsTheLanguage();
    void readOnlySupplySetIsViewedOnly();
    void newFromBlankStoresNoDifferenceThenOnlyTheChange();
    void newStartsFromTheSuppliedDefault();
    void editsSurviveScrapeAndReopen();
    void refusedScrapes_data();
    void refusedScrapes();
    void refusedMoveReselectsWithTheEditsKept();
    void renameShownAndResortedAfterTheDelay();
    void copyOfReadOnlySetIsEditableAndSaved();
    void copyNameIsCutToTheFieldLength();
    void deleteAsksThenRemovesTheRow();
    void deletingTheLastLeavesADetachedRecord();
    void failedWriteKeepsTheChangeForTheNextScrape();
    void badBlobShowsDefaults();
    void rowsThatAreNotEditableAreNeverWritten();
    void sizesFollowTheScreensDpi();

private:
    TEditorFixture open(const QStringList &statements, int shown);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev_rs_cp_editor")};
};

// Gives a fixture with the editor already showing a rule set. The statements run after the
// school's rule sets are inserted, so a test can delete or change those as well as the supplied
// one.
TEditorFixture TstCounterpointRulesetEditor::open(const QStringList &statements, int shown)
{
    TEditorFixture fixture;
    fixture.database = mDatabases.open(schoolRulesets + statements);
    fixture.session = std::make_unique<TAppSession>();
    fixture.session->setDatabase(fixture.database);
    // The editor has no parent widget, which leaves the fixture as its one owner.
    fixture.editor = std::make_unique<TCounterpointRulesetEditor>(fixture.session.get(), shown, nullptr);
    // The fixture can be moved but not copied. Moving it does not disturb the editor's pointer to
    // the session, because the session itself stays where it is on the heap.
    return fixture;
}

void TstCounterpointRulesetEditor::cleanup()
{
    // The problems are read before the queue is cleared, and it is cleared before the check,
    // because a failed QVERIFY2 returns at once and would leave old answers for the next test.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstCounterpointRulesetEditor::listsCounterpointSetsByNameAndShowsTheCallers()
{
    const TEditorFixture f = open({}, 1000002);
    // open() does not report a failure itself, so the connection is checked here before anything
    // is read from it.
    QVERIFY(f.database.isOpen());
    QStringList names = f.listedNames();
    // The supplied set and the school's two sets of type 2; Chorales has type 1 and is left out.
    QCOMPARE(names.size(), 3);
    QVERIFY(!names.contains(QStringLiteral("Chorales")));
    QStringList sorted = names;
    // The expected order uses the locale's comparison; plain string comparison goes by character
    // codes and can place capitals and accented letters differently.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QCOMPARE(names, sorted);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000002);
    QCOMPARE(f.name()->text(), QStringLiteral("Strict species"));
    QVERIFY(!f.name()->isReadOnly());
    QVERIFY(f.button("btnDelete")->isEnabled());
    QCOMPARE(f.editor->windowTitle(), QStringLiteral(" "));
    // Closing an untouched rule set writes nothing.
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
}

void TstCounterpointRulesetEditor::showsTheCallersOrTheFirst_data()
{
    // The number the editor is opened with, then the number it should show, where -1 stands for
    // whichever set is first in the list.
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("shown");

    QTest::newRow("the supplied one") << 1000 << 1000;
    QTest::newRow("the school's") << 1000002 << 1000002;
    // Numbers not in the list: the first row by name is shown.
    QTest::newRow("nothing") << 0 << -1;
    // This set does exist in the table, but its type keeps it out of this editor's list, so it is
    // treated like an unknown number.
    QTest::newRow("a four-part number") << 1000001 << -1;
}

void TstCounterpointRulesetEditor::showsTheCallersOrTheFirst()
{
    QFETCH(int, selected);
    QFETCH(int, shown);

    TRulesetEditorChecks::showsTheCallersOrTheFirst(open({}, selected), shown);
}

void TstCounterpointRulesetEditor::retranslationFollowsTheLanguage()
{
    const TEditorFixture f = open({}, 1000002);
    // Installed for the whole application, so it has to be removed again before the test ends or
    // later tests would meet German texts.
    QTranslator german;
    QVERIFY(TRulesetEditorChecks::loadGermanCatalogue(german));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // The change of language reaches the dialog as a posted event.
    QTRY_COMPARE(f.child<QGroupBox>(QStringLiteral("speciesGroup"))->title(), QStringLiteral("Regeln der Gattungen"));
    // The title is a single space in either language, so a change of language must not put a text
    // there.
    QCOMPARE(f.editor->windowTitle(), QStringLiteral(" "));
    // The shared controller's messages are this editor's own texts.
    TRulesetEditorChecks::refusedScrape(f, allRows, QString(), QString(),
                                        QStringLiteral("Geben Sie dem Regelsatz für den Kontrapunkt einen Namen."));
    // Removing the translator is a change of language too, and the texts in the source come back
    // the same way.
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QTRY_COMPARE(f.child<QGroupBox>(QStringLiteral("speciesGroup"))->title(), QStringLiteral("Species Rule Settings"));
    // The same refusal is run a second time on the same editor, which shows that the message is
    // translated when it is needed and not kept from the first time.
    TRulesetEditorChecks::refusedScrape(f, allRows, QString(), QString(),
                                        QStringLiteral("You must provide a name for this ruleset."));
}

void TstCounterpointRulesetEditor::readOnlySupplySetIsViewedOnly()
{
    const TEditorFixture f = open({}, 1000);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000);
    QVERIFY(f.name()->isReadOnly());
    QVERIFY(f.desc()->isReadOnly());
    QVERIFY(!f.button("btnDelete")->isEnabled());
    QVERIFY(f.button("btnCopy")->isEnabled());
    QVERIFY(!f.editor->findChild<QWidget *>(QStringLiteral("rulesetNameGroup"))->isEnabled());
    QVERIFY(!f.editor->species()->firstPage->findChild<QWidget *>(QStringLiteral("markingGroup"))->isEnabled());
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    // Read-only stops the user's typing but not setText, so the field now really differs from the
    // stored name and closing has to leave it unsaved.
    f.name()->setText(QStringLiteral("Changed"));
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
}

void TstCounterpointRulesetEditor::newFromBlankStoresNoDifferenceThenOnlyTheChange()
{
    // With the supplied default deleted, a new rule set has nothing to start from and takes the
    // program's own defaults. The number 0 is in no row, so the editor falls back to the first
    // set.
    const TEditorFixture f = open({QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000")}, 0);
    f.button("btnNew")->click();
    const int number = f.editor->selectedRulesetNum();
    // A school's own rule sets are numbered from 1000000 up, clear of supplied ones such as 1000.
    QVERIFY(number >= 1000000);
    QCOMPARE(f.name()->text(), QStringLiteral("< New Ruleset >"));
    // The placeholder is selected as a whole, so the first key typed replaces it.
    QCOMPARE(f.name()->selectedText(), f.name()->text());
    f.name()->setText(QStringLiteral("Blank species"));
    QVERIFY(f.close());
    // The blob holds just what differs from the defaults, so an unchanged set is stored as an
    // empty object.
    QCOMPARE(f.storedRules(number), QJsonObject());
    QCOMPARE(TPackagedTestDatabase::value(
                 f.database, QStringLiteral("SELECT RULESET_TYPE || '/' || TYPE_VERSION || '/' || EDITABLE "
                                            "FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                 .arg(number))
                 .toString(),
             QStringLiteral("2/1/1"));

    auto *row = f.firstSpeciesRow(QStringLiteral("CP10.01"));
    // Picks a value that is sure to be a change: a deduction of 3 becomes 2, while a deduction of
    // 2 becomes 4. Setting the value it already had would store nothing.
    const int changed = row->deduction == 2 ? 4 : 2;
    row->deduction = changed;
    // The editor object outlives its closing, so it can be closed again. The row was changed
    // without a signal, so the editor has to read the rows themselves when it saves.
    QVERIFY(f.close());
    const QJsonObject expected{
        {QStringLiteral("rule_settings"),
         QJsonObject{{QStringLiteral("CP10.01"), QJsonObject{{QStringLiteral("error_penalty"), changed}}}}}};
    QCOMPARE(f.storedRules(number), expected);
}

void TstCounterpointRulesetEditor::newStartsFromTheSuppliedDefault()
{
    // The supplied set gets a description and a mark limit that can be recognised later. The
    // editor is opened on another set, so values found in the new one cannot come from the set on
    // show.
    const TEditorFixture f = open(
        {QStringLiteral("UPDATE C_PARWRI_RULESET SET RULESET_DESC = 'Supplied', RULES_BLOB = "
                        "'{\"rule_settings\":{\"max_marks_per_note\":4}}' WHERE RULESET_NUM = 1000")},
        1000002);
    f.button("btnNew")->click();
    const int number = f.editor->selectedRulesetNum();
    QCOMPARE(f.desc()->toPlainText(), QStringLiteral("Supplied"));
    QCOMPARE(f.editor->species()->firstPage->findChild<QSpinBox *>(QStringLiteral("maximum_marks_spin"))->value(), 4);
    f.name()->setText(QStringLiteral("From the default"));
    QVERIFY(f.close());
    // The limit of 4 is stored although it equals the supplied set's, because differences are
    // counted from the program's defaults and not from the set that was copied.
    QCOMPARE(f.storedRules(number),
             (QJsonObject{{QStringLiteral("rule_settings"), QJsonObject{{QStringLiteral("max_marks_per_note"), 4}}}}));
    // The new row never shares the supplied one's identity.
    QCOMPARE(TPackagedTestDatabase::value(
                 f.database, QStringLiteral("SELECT COUNT(*) FROM C_PARWRI_RULESET WHERE UUID = "
                                            "(SELECT UUID FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1)")
                                 .arg(number))
                 .toInt(),
             1);
}

void TstCounterpointRulesetEditor::editsSurviveScrapeAndReopen()
{
    QStringList before;
    // Database and session are held outside the block so that they outlive the first editor.
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    {
        TEditorFixture f = open({}, 1000002);
        TCounterpoint::SpeciesTabPageWidget *second = f.editor->species()->secondPage;
        // The outer spaces are there to be trimmed: the stored text is compared without them.
        f.desc()->setPlainText(QStringLiteral("  For the upper school  "));
        second->findChild<QSpinBox *>(QStringLiteral("maximum_marks_spin"))->setValue(8);
        second->findChild<QSpinBox *>(QStringLiteral("cp50_03_max_marks_spin"))->setValue(6);
        second->findChild<QCheckBox *>(QStringLiteral("fb_error_detail_cb"))->setChecked(false);
        auto *spacing = second->rulesModel->rowForRule(QStringLiteral("CP30.01"));
        // Both fields are set by hand because writing to the row directly skips setData, which
        // would clear the mark along with the rule.
        spacing->enabled = spacing->markable = false;
        second->rulesModel->rowForRule(QStringLiteral("CP40.02"))->deduction = -1;
        QVERIFY(f.close());
        database = f.database;
        // Takes the session over before the fixture goes. The editor's pointer to it stays valid
        // while the editor is destroyed at the end of the block.
        session = std::move(f.session);
    }
    QCOMPARE(TPackagedTestDatabase::value(database,
                                          QStringLiteral("SELECT RULESET_DESC FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000002"))
                 .toString(),
             QStringLiteral("For the upper school"));
    // A fresh session reads the stored row again.
    auto fresh = std::make_unique<TAppSession>();
    // A session of its own has none of the records the first one loaded, so the values below must
    // come from the database.
    fresh->setDatabase(database);
    TCounterpointRulesetEditor reopened(fresh.get(), 1000002, nullptr);
    TCounterpoint::SpeciesTabPageWidget *second = reopened.species()->secondPage;
    QCOMPARE(second->findChild<QSpinBox *>(QStringLiteral("maximum_marks_spin"))->value(), 8);
    QCOMPARE(second->findChild<QSpinBox *>(QStringLiteral("cp50_03_max_marks_spin"))->value(), 6);
    QVERIFY(!second->findChild<QCheckBox *>(QStringLiteral("fb_error_detail_cb"))->isChecked());
    // The neighbouring box was not touched and must still be checked, so one option does not carry
    // another with it.
    QVERIFY(second->findChild<QCheckBox *>(QStringLiteral("fb_error_name_cb"))->isChecked());
    QVERIFY(!second->rulesModel->rowForRule(QStringLiteral("CP30.01"))->enabled);
    QCOMPARE(second->rulesModel->rowForRule(QStringLiteral("CP40.02"))->deduction, -1);
    QCOMPARE(reopened.findChild<TTextEdit *>(QStringLiteral("rulesetDesc"))->toPlainText(),
             QStringLiteral("For the upper school"));
    // Only the second species differs from the defaults.
    const QJsonObject stored = QJsonDocument::fromJson(
                                   TPackagedTestDatabase::value(database, QStringLiteral("SELECT RULES_BLOB FROM "
                                                                                         "C_PARWRI_RULESET WHERE RULESET_NUM = 1000002"))
                                       .toByteArray())
                                   .object();
    // The first species is stored under rule_settings. That key is missing here, so edits on the
    // second page did not spill over to the first.
    QCOMPARE(stored.keys(), QStringList{QStringLiteral("rule_settings_second_species")});
}

void TstCounterpointRulesetEditor::refusedScrapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("warning");

    QTest::newRow("empty name") << QString() << QString() << QStringLiteral("You must provide a name for this ruleset.");
    // The name matches Anna's species except for case, so names are compared without regard to
    // case.
    QTest::newRow("name of another, other case")
        << QStringLiteral("anna's SPECIES") << QString() << QStringLiteral("You cannot have two rulesets with the same name.");
    // The limit is 500 characters: 503 is over by 3, the number the message has to give. The name
    // is the set's own, which does not count as a duplicate of itself.
    QTest::newRow("description too long") << QStringLiteral("Strict species") << QString(503, QLatin1Char('d'))
                                          << QStringLiteral("Ruleset desc is too long by 3 characters.");
}

void TstCounterpointRulesetEditor::refusedScrapes()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, warning);

    // The fixture is a temporary that lives until the call returns, so the editor is there for the
    // whole check.
    TRulesetEditorChecks::refusedScrape(open({}, 1000002), allRows, name, description, warning);
}

void TstCounterpointRulesetEditor::refusedMoveReselectsWithTheEditsKept()
{
    const TEditorFixture f = open({}, 1000002);
    // A four-part rule set of the same name is no duplicate.
    f.name()->setText(QStringLiteral("Chorales"));
    // This close succeeds and saves the name, so the refusal further down is due to the cleared
    // name alone.
    QVERIFY(f.close());
    f.name()->clear();
    f.desc()->setPlainText(QStringLiteral("Unsaved"));
    // Queued before the move, since changing the row is what raises the box. The entry gives the
    // kind of box, the button to press and the text to expect.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You must provide a name for this ruleset.")});
    // The row is looked up by rule-set number, because the list is sorted by name and positions
    // shift with it.
    f.list()->setCurrentCell(f.list()->rowOfValue(1000003), 0);
    // Going back to the refused row may wait for the event loop, so the check is repeated until it
    // holds or times out.
    QTRY_COMPARE(f.list()->currentValue(), 1000002);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000002);
    QCOMPARE(f.desc()->toPlainText(), QStringLiteral("Unsaved"));
    // Going back is itself a change of row. It must not start another save attempt, which would
    // ask about the empty name a second time.
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
}

void TstCounterpointRulesetEditor::renameShownAndResortedAfterTheDelay()
{
    TRulesetEditorChecks::renameShownAndResorted(open({}, 1000002));
}

void TstCounterpointRulesetEditor::copyOfReadOnlySetIsEditableAndSaved()
{
    // The supplied set 1000 is both the one on show and the one to be copied, as it cannot be
    // edited itself.
    TRulesetEditorChecks::copyOfReadOnlySetIsEditableAndSaved(open({}, 1000), 1000);
}

void TstCounterpointRulesetEditor::copyNameIsCutToTheFieldLength()
{
    TRulesetEditorChecks::copyNameIsCutToTheFieldLength(open({}, 1000002));
}

void TstCounterpointRulesetEditor::deleteAsksThenRemovesTheRow()
{
    TRulesetEditorChecks::deleteAsksThenRemovesTheRow(open({}, 1000002), 1000002, QStringLiteral("Strict species"));
}

void TstCounterpointRulesetEditor::deletingTheLastLeavesADetachedRecord()
{
    // Of the three listed sets two are deleted beforehand, which leaves 1000002 as the last.
    // Chorales is still in the table but does not count, since this editor does not list it.
    TRulesetEditorChecks::deletingTheLastLeavesADetachedRecord(
        open({QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM IN (1000, 1000003)")}, 1000002));
}

void TstCounterpointRulesetEditor::failedWriteKeepsTheChangeForTheNextScrape()
{
    // The trigger makes the database refuse every update of the table while reading still works.
    // The exception is created first because the trigger names it.
    const TEditorFixture f = open(
        {QStringLiteral("CREATE EXCEPTION DEV_RS_REFUSED 'refused by the test'"),
         QStringLiteral("CREATE TRIGGER DEV_RS_NO_UPDATE FOR C_PARWRI_RULESET BEFORE UPDATE AS BEGIN "
                        "EXCEPTION DEV_RS_REFUSED; END")},
        1000002);
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    f.desc()->setPlainText(QStringLiteral("Second try"));
    // Together with the description this makes two pending changes, one in a column and one in the
    // blob, and both have to survive the failed write.
    f.firstSpeciesRow(QStringLiteral("CP60.02"))->deduction = -1;
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    // A failed save refuses the close, so the user keeps the editor and the edits.
    QVERIFY(!f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
    const auto record = f.session->partWritingRulesets()->findByNum(1000002);
    // The record in the session must still count as modified. If the mark were cleared in spite of
    // the failure, the next close would find nothing to write.
    QVERIFY(record->modified());

    QVERIFY(TPackagedTestDatabase::run(f.database, QStringLiteral("DROP TRIGGER DEV_RS_NO_UPDATE")));
    // Nothing is entered again between the two attempts, so what is stored now comes from the
    // changes kept after the first.
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::value(f.database,
                                          QStringLiteral("SELECT RULESET_DESC FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000002"))
                 .toString(),
             QStringLiteral("Second try"));
    // One rule stands in the blob, with -1 for Max; the rest equal the defaults and are left out.
    QCOMPARE(f.storedRules(1000002),
             (QJsonObject{{QStringLiteral("rule_settings"),
                           QJsonObject{{QStringLiteral("CP60.02"), QJsonObject{{QStringLiteral("error_penalty"), -1}}}}}}));
}

void TstCounterpointRulesetEditor::badBlobShowsDefaults()
{
    const TEditorFixture f = open({}, 1000003);
    QCOMPARE(f.editor->selectedRulesetNum(), 1000003);
    auto *page = f.editor->species()->firstPage;
    // Compared with the rule set's own default and not a fixed number, so the test holds if the
    // default changes.
    QCOMPARE(page->findChild<QSpinBox *>(QStringLiteral("maximum_marks_spin"))->value(),
             f.editor->species()->ruleSets.first.maxMarksPerNote.defaultValue);
    // Nothing was edited, yet this close writes: the text that cannot be parsed is replaced by a
    // valid empty object.
    QVERIFY(f.close());
    // A blob that does not parse reads as an empty object here as well, so this check alone would
    // pass on the old content. The comparison of the bytes below settles it.
    QCOMPARE(f.storedRules(1000003), QJsonObject());
    QCOMPARE(TPackagedTestDatabase::value(f.database,
                                          QStringLiteral("SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000003"))
                 .toByteArray(),
             QByteArray("{}"));
}

void TstCounterpointRulesetEditor::rowsThatAreNotEditableAreNeverWritten()
{
    // The editor starts on an editable set; the last argument is the supplied set that must stay
    // as it is.
    TRulesetEditorChecks::rowsThatAreNotEditableAreNeverWritten(open({}, 1000002), allRows, 1000);
}

void TstCounterpointRulesetEditor::sizesFollowTheScreensDpi()
{
    // Kept in a variable because the call below needs it twice, for the fixture itself and for
    // finding the rules tree in its first page.
    const TEditorFixture f = open({}, 1000002);
    TRulesetEditorChecks::sizesFollowTheScreensDpi(
        f, f.editor->species()->firstPage->findChild<QTreeView *>(QStringLiteral("rulesTree")),
        QStringLiteral("counterpoint_ruleset_editor"));
}

QTEST_MAIN(TstCounterpointRulesetEditor)
#include "tst_counterpoint_ruleset_editor.moc"
