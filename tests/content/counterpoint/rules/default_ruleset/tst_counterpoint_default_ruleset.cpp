/*
 * Checks that counterpoint rule settings survive the way between engine objects, JSON documents
 * and the packaged database. engineDocument() is the yardstick: it reads a document into fresh
 * rule sets and writes it out again, so two documents can be compared in the engine's own form.
 * One test holds the supplied rule set against that output; the other edits all five species,
 * stores the document in a transaction, and reads it back through a new list.
 */
#include "content/counterpoint/rules/species_rule_sets.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// QJsonObject keeps its keys sorted, so equal objects give the same bytes and can be compared as
// text.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The rule settings as the engine writes them after reading the given document.
QJsonObject engineDocument(const QJsonObject &read)
{
    // Starts from default settings, so an empty object yields the complete default document, and a
    // partial one is filled up wherever reading leaves a default in place.
    SpeciesRuleSets sets;
    sets.fromJson(read);
    QJsonObject document;
    sets.toJson(document);
    return document;
}

} // namespace

// The supplied counterpoint rule set and counterpoint documents kept in the stored rule
// sets of the packaged database.
class tst_CounterpointDefaultRuleset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suppliedDefaultIsWhatTheEngineWrites();
    void fiveSpeciesDocumentStoredAndReadBack();

private:
    // Shared by both tests; each of them opens its database through this member and checks that it
    // is open before use.
    TPackagedTestDatabase mDatabases{QStringLiteral("counterpoint-rulesets")};
};

void tst_CounterpointDefaultRuleset::suppliedDefaultIsWhatTheEngineWrites()
{
    QSqlDatabase database = mDatabases.open();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    TPartWritingRulesetList list;
    QVERIFY2(list.loadRulesets(result, database), qPrintable(result.fullMessage()));
    // Type 2 selects the counterpoint rule sets; the record written in the other test carries the
    // same type.
    const auto supplied = list.defaultRuleset(2);
    QVERIFY(supplied);
    QCOMPARE(supplied->number, TPartWritingRulesetList::COUNTERPOINT_DEFAULT_NUM);
    QCOMPARE(supplied->rulesetType, 2);
    // The supplied set is marked as not editable and has no uuid.
    QVERIFY(!supplied->editable);
    QVERIFY(supplied->uuid.isNull());
    QCOMPARE(list.intTextList(2).textOf(1000), QStringLiteral("Counterpoint (default)"));

    // A question without rule set and one with the default rule set mark alike.
    QCOMPARE(QString::fromUtf8(list.rulesBlob(1000)), QString::fromUtf8(compact(engineDocument(QJsonObject()))));
    // The stored document reads back into itself.
    const QJsonObject stored = QJsonDocument::fromJson(list.rulesBlob(1000)).object();
    // Stricter than the comparison before it: a key the engine did not know, or one it would add,
    // makes the two objects differ.
    QCOMPARE(engineDocument(stored), stored);
}

void tst_CounterpointDefaultRuleset::fiveSpeciesDocumentStoredAndReadBack()
{
    QSqlDatabase database = mDatabases.open();
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;

    // A teacher's settings: every species differs from its defaults somewhere, and the
    // first species carries the identity of its stored rule set.
    SpeciesRuleSets edited;
    edited.first.rule(QStringLiteral("CP60.13"))->enabled.value = QStringLiteral("on");
    edited.second.maxMarksPerNote.value = 7;
    edited.third.rule(QStringLiteral("CP30.01"))->errorPenalty.value = 4;
    edited.fourth.feedback.errorDetail.value = QStringLiteral("off");
    // Only the integer option type has this numeric value, so the cast relies on option 2 of the
    // rule being one. The 9 is looked up again in the raw JSON at the end.
    static_cast<TPartWriting::IntegerOption *>(edited.fifth.rule(QStringLiteral("CP60.11"))->option(QStringLiteral("2")))
        ->value = 9;
    QJsonObject document;
    edited.toJson(document);
    const int number = TPartWritingRuleset::nextRulesetNum(result, database);
    // Numbers handed out for new rule sets start at 1000000, well apart from the supplied 1000. A
    // failed query shows up here through the message in result.
    QVERIFY2(number >= 1000000, qPrintable(result.fullMessage()));
    // toObject() returns a copy, so the identity fields go into that copy and the object must be
    // inserted again under the same key. This key belongs to the first species; the others have
    // keys of their own, such as rule_settings_fifth_species.
    QJsonObject first = document.value(QStringLiteral("rule_settings")).toObject();
    first.insert(QStringLiteral("db_num"), number);
    first.insert(QStringLiteral("db_name"), QStringLiteral("Exam species"));
    first.insert(QStringLiteral("db_desc"), QStringLiteral("Strict leaps"));
    document.insert(QStringLiteral("rule_settings"), first);

    TPartWritingRulesetList list;
    QVERIFY2(list.loadRulesets(result, database), qPrintable(result.fullMessage()));
    // The record gets its number, texts, type and rules before it is flagged as inserted and joins
    // the list, so writeDB() sees it complete. The number matches the db_num inside the document.
    auto record = QSharedPointer<TPartWritingRuleset>::create();
    record->number = number;
    record->name.setSource(QStringLiteral("Exam species"), false);
    record->description.setSource(QStringLiteral("Strict leaps"), false);
    record->rulesetType = 2;
    record->setRules(document);
    record->setInserted();
    list.append(record);
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // commit() runs only if writing succeeded. The surrounding block ends the query and the
        // transaction before the database is read again.
        QVERIFY2(list.writeDB(result, query) && transaction.commit(result), qPrintable(result.fullMessage()));
    }

    // A new list, so that the values checked below come from the database and not from the record
    // still held in memory.
    TPartWritingRulesetList read;
    QVERIFY2(read.loadRulesets(result, database), qPrintable(result.fullMessage()));
    const auto stored = read.findByNum(number);
    QVERIFY(stored);
    QCOMPARE(stored->rulesetType, 2);
    SpeciesRuleSets sets;
    sets.fromJson(QJsonDocument::fromJson(stored->rulesBlob).object());
    // Number, name and description were put into the JSON by hand above; finding them in the first
    // species shows that fromJson() takes them from there.
    QCOMPARE(sets.first.dbNum, number);
    QCOMPARE(sets.first.dbName, QStringLiteral("Exam species"));
    QCOMPARE(sets.first.dbDesc, QStringLiteral("Strict leaps"));
    QVERIFY(sets.first.rule(QStringLiteral("CP60.13"))->enabled.isOn());
    QCOMPARE(sets.second.maxMarksPerNote.value, 7);
    QCOMPARE(sets.third.rule(QStringLiteral("CP30.01"))->errorPenalty.value, 4);
    QVERIFY(!sets.fourth.feedback.errorDetail.isOn());
    QJsonObject again;
    sets.toJson(again);
    // Both sides have gone through the engine once, so what is compared is content and not how the
    // edited document happened to be written.
    QCOMPARE(again, engineDocument(document));
    QCOMPARE(again.value(QStringLiteral("rule_settings_fifth_species"))
                 .toObject()
                 .value(QStringLiteral("CP60.11"))
                 .toObject()
                 .value(QStringLiteral("2")),
             QJsonValue(9));
    // What the teacher did not change keeps the species' defaults.
    QVERIFY(!sets.first.rule(QStringLiteral("CP50.03"))->enabled.isOn());
    QVERIFY(sets.fourth.rule(QStringLiteral("CP01.02"))->enabled.isOn());
}

// No window system is needed here: this macro creates a QCoreApplication, which is enough for the
// SQL and JSON work.
QTEST_GUILESS_MAIN(tst_CounterpointDefaultRuleset)
#include "tst_counterpoint_default_ruleset.moc"
