#include "cloud_peer_process.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/part_writing/rules/blob.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "peer_certificate_authority.h"
#include "stub_translator.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");

// Older databases lack these columns of C_PARWRI_RULESET.
// The service's trigger that records the written rule sets names EDITABLE; the service
// makes it again, of the columns there are, when it starts.
const QStringList dropNewerColumns{QStringLiteral("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
                                                  "FOR SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                                  "WHERE RDB$RELATION_NAME = 'C_PARWRI_RULESET' "
                                                  "AND RDB$TRIGGER_NAME STARTING WITH 'SERVICE_W_' INTO :N DO "
                                                  "EXECUTE STATEMENT 'DROP TRIGGER ' || N; END"),
                                   QStringLiteral("ALTER TABLE C_PARWRI_RULESET DROP EDITABLE"),
                                   QStringLiteral("ALTER TABLE C_PARWRI_RULESET DROP UUID"),
                                   QStringLiteral("ALTER TABLE C_PARWRI_RULESET DROP TYPE_VERSION"),
                                   QStringLiteral("ALTER TABLE C_PARWRI_RULESET DROP RULESET_TYPE")};

// Builds a record in memory with no change flag set. A test that wants it stored must call
// setInserted and append it to a list, otherwise writeDB has no reason to insert it.
QSharedPointer<TPartWritingRuleset> ruleset(int number, const QString &name, int type, const QByteArray &blob = "{}")
{
    auto record = QSharedPointer<TPartWritingRuleset>::create();
    record->number = number;
    record->name.setSource(name, false);
    record->description.setSource(QStringLiteral("About ") + name, false);
    record->rulesBlob = blob;
    record->rulesetType = type;
    return record;
}

// Number, flags and fields of every school rule set, in list order.
QString listState(const TPartWritingRulesetList &list)
{
    QStringList items;
    for (const auto &record : list) {
        // Supplied rule sets have lower numbers; those from nextRulesetNum start at 1000000.
        // Leaving out the supplied ones keeps the text to the records that a test made itself.
        if (record->number < 1000000)
            continue;
        // The three digits after the colon are the modified, inserted and deleted flags, so a
        // changed flag shows up in the comparison just as a changed text does.
        items.append(QStringLiteral("%1:%2%3%4 %5 %6 %7 e%8 t%9")
                         .arg(record->number)
                         .arg(int(record->modifiedFlag()))
                         .arg(int(record->insertedFlag()))
                         .arg(int(record->deletedFlag()))
                         .arg(record->name.text(), record->description.text(), QString::fromUtf8(record->rulesBlob))
                         .arg(int(record->editable))
                         .arg(record->rulesetType));
    }
    return items.join(QLatin1Char('|'));
}

// Writes the list in one transaction. The commit runs only if writeDB succeeded; after a failure
// the transaction ends uncommitted, so that no part of the changes stays in the database.
bool write(TTaskResult &result, const QSqlDatabase &database, TPartWritingRulesetList &list)
{
    TSqlTransaction transaction(database);
    // Declared after the transaction and therefore destroyed before it.
    TSqlQuery query(database);
    return list.writeDB(result, query) && transaction.commit(result);
}

} // namespace

class TstPartWritingRulesetDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void suppliedDefault_data();
    void suppliedDefault();
    void suppliedTextsTranslatedAndWrittenAsStored();
    void storedRulesets_data();
    void storedRulesets();
    void failedWriteLeavesListAsItWas_data();
    void failedWriteLeavesListAsItWas();
    void lookups();
    void setRulesMarksOnlyChanges();
    void failingSelectReports();

private:
    static void placesData();
    QSqlDatabase connection(const QString &where, bool newColumns);
    // Opens the connection and reads its rule sets; false with the reason in result.
    bool openAndLoad(const QString &where, bool newColumns, QSqlDatabase &database, TPartWritingRulesetList &list,
                     TTaskResult &result);

    TPackagedTestDatabase mDatabases;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TCloudPeerProcess> mOlderStandIn;
    // Numbers the cloud connections. Qt replaces an existing connection when its name is used
    // again, so each one needs a name of its own.
    int mConnections = 0;
};

void TstPartWritingRulesetDb::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("peer"), &error), qPrintable(error));
    TCloudTransportSettings transport;
    transport.developerCaFile = mAuthority.caCertificateFile();
    transport.cloud.serviceEndpoints.clear();
    QVERIFY2(TCloudTrust::install(transport, &error), qPrintable(error));
    TCloudTransportSettings::setCurrent(transport);

    // Two stand-ins: one with the table as built, one as an older database has it.
    for (const bool newColumns : {true, false}) {
        const QString file = mFolder.filePath(newColumns ? QStringLiteral("standin.fdb") : QStringLiteral("older.fdb"));
        QVERIFY2(TCloudPeerProcess::prepareDatabase(file, TCloudPeerProcess::defaultAccounts(), &error),
                 qPrintable(error));
        if (!newColumns) {
            QSqlDatabase fixture = TDatabase::addFirebirdConnection(QStringLiteral("older-fixture"), QString(), file,
                                                                    QStringLiteral("SYSDBA"), QString(), 3050);
            QVERIFY2(fixture.open(), qPrintable(fixture.lastError().text()));
            // The order of the list matters: the trigger that names EDITABLE has to go before the
            // column itself can be dropped.
            for (const QString &statement : dropNewerColumns)
                QVERIFY2(QSqlQuery(fixture).exec(statement), qPrintable(statement));
            fixture.close();
            // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so the
            // local handle is emptied first.
            fixture = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("older-fixture"));
        }
        // Held locally until it has started. A failed QVERIFY2 returns from the function, and the
        // member then stays null.
        auto standIn = std::make_unique<TCloudPeerProcess>();
        QVERIFY2(standIn->start({QStringLiteral("--database"), file, QStringLiteral("--cert"),
                                 mAuthority.serverCertificateFile(), QStringLiteral("--key"),
                                 mAuthority.serverKeyFile()},
                                &error),
                 qPrintable(error));
        (newColumns ? mStandIn : mOlderStandIn) = std::move(standIn);
    }
}

void TstPartWritingRulesetDb::cleanupTestCase()
{
    // Ends the processes while the temporary folder with their database files still exists.
    mStandIn.reset();
    mOlderStandIn.reset();
}

QSqlDatabase TstPartWritingRulesetDb::connection(const QString &where, bool newColumns)
{
    if (where == QLatin1String("embedded"))
        return mDatabases.open(newColumns ? QStringList() : dropNewerColumns);
    const QString name = QStringLiteral("cloud-%1").arg(++mConnections);
    QSqlDatabase database = TDatabase::addCloudConnection(
        name, QStringLiteral("DEMO"), Login, Password, 2, true,
        (newColumns ? mStandIn : mOlderStandIn)->entryPoint().toString(), true);
    // The result is not returned here; openAndLoad asks isOpen and passes the connection's error
    // on.
    database.open();
    return database;
}

// Shared by the tests that run in both places with the full table.
void TstPartWritingRulesetDb::placesData()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("embedded") << "embedded";
    QTest::newRow("stand-in") << "stand-in";
}

bool TstPartWritingRulesetDb::openAndLoad(const QString &where, bool newColumns, QSqlDatabase &database,
                                          TPartWritingRulesetList &list, TTaskResult &result)
{
    // Handed to the caller's variable, because the tests go on to write and read through the same
    // connection.
    database = connection(where, newColumns);
    if (!database.isOpen()) {
        // A connection that did not open is reported through the same result as a failed read, so
        // callers need a single check.
        result.setError(database.lastError().text(), TErrorTypeNS::etDatabaseError);
        return false;
    }
    return list.loadRulesets(result, database);
}

void TstPartWritingRulesetDb::suppliedDefault_data()
{
    placesData();
}

void TstPartWritingRulesetDb::suppliedDefault()
{
    QFETCH(QString, where);
    QSqlDatabase database;
    TTaskResult result;
    TPartWritingRulesetList list;
    QVERIFY2(openAndLoad(where, true, database, list, result), qPrintable(result.fullMessage()));
    // The argument is the rule set type. Type 1 leads to the supplied rule set number 1, which is
    // not editable and carries no UUID.
    const auto fourPart = list.defaultRuleset(1);
    QVERIFY(fourPart);
    QCOMPARE(fourPart->number, 1);
    QCOMPARE(fourPart->rulesetType, 1);
    QVERIFY(!fourPart->editable);
    QVERIFY(fourPart->uuid.isNull());
    QCOMPARE(list.intTextList(1).textOf(1), QStringLiteral("Four-part writing (default)"));

    // The supplied document is what the engine writes for an empty one, so the default rule
    // set and a question without rule set mark alike.
    TPartWriting::Blob blob;
    // Loading an empty object leaves the engine's own defaults, which document() then writes out
    // in full.
    blob.load(QJsonObject());
    // Compares the compact JSON as text, so a default changed in the engine but not in the
    // supplied record fails here.
    QCOMPARE(QString::fromUtf8(list.rulesBlob(1)),
             QString::fromUtf8(QJsonDocument(blob.document()).toJson(QJsonDocument::Compact)));
}

void TstPartWritingRulesetDb::suppliedTextsTranslatedAndWrittenAsStored()
{
    const QString name = QStringLiteral("Four-part writing (default)");
    // Translates just one text, found by table and column as context and the stored name as
    // source.
    TStubTranslator german({{{"c_parwri_ruleset.ruleset_name", name.toUtf8()}, QStringLiteral("Vierstimmiger Satz")}});
    QCoreApplication::installTranslator(&german);
    QSqlDatabase database;
    TTaskResult result;
    TPartWritingRulesetList list;
    const bool loaded = openAndLoad(QStringLiteral("embedded"), true, database, list, result);
    // Removed straight after loading. The German texts checked below must therefore have been
    // taken while the list was read, not when they are asked for.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(loaded, qPrintable(result.fullMessage()));
    const auto fourPart = list.defaultRuleset(1);
    QCOMPARE(fourPart->name.text(), QStringLiteral("Vierstimmiger Satz"));
    QCOMPARE(list.intTextList(1).textOf(1), QStringLiteral("Vierstimmiger Satz"));
    // The description has no translation and shows as stored.
    QCOMPARE(fourPart->description.text(), fourPart->description.source());

    // Written back with the stored text, and a supplied rule set gets no UUID.
    fourPart->setRules(QJsonObject());
    QVERIFY2(write(result, database, list), qPrintable(result.fullMessage()));
    QVERIFY(fourPart->uuid.isNull());
    // Reads the column by SQL, past the list and its translation, to prove that the German name
    // did not reach the table.
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT RULESET_NAME FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1")
                 .toString(),
             name);
    QVERIFY(TPackagedTestDatabase::value(database, "SELECT UUID FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1").isNull());
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1")
                 .toByteArray(),
             QByteArray("{}"));
}

void TstPartWritingRulesetDb::storedRulesets_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("newColumns");

    QTest::newRow("embedded") << "embedded" << true;
    QTest::newRow("embedded, older table") << "embedded" << false;
    QTest::newRow("stand-in") << "stand-in" << true;
    QTest::newRow("stand-in, older table") << "stand-in" << false;
}

void TstPartWritingRulesetDb::storedRulesets()
{
    QFETCH(QString, where);
    QFETCH(bool, newColumns);
    QSqlDatabase database;
    TTaskResult result;
    TPartWritingRulesetList list;
    QVERIFY2(openAndLoad(where, newColumns, database, list, result), qPrintable(result.fullMessage()));
    // The checks count from the number of supplied rule sets, so they hold however many the
    // database brings along.
    const qsizetype supplied = list.size();

    // Inserted out of number order, read back in number order.
    const int first = TPartWritingRuleset::nextRulesetNum(result, database);
    QVERIFY2(first >= 1000000, qPrintable(result.fullMessage()));
    const auto later = ruleset(first + 1, QStringLiteral("Strict chorale"), 1, R"({"feedback":{}})");
    const auto earlier = ruleset(first, QStringLiteral("Species"), 2);
    // Differs from the default, so the value read back shows whether the column was really
    // written.
    earlier->typeVersion = 3;
    for (const auto &record : {later, earlier}) {
        record->setInserted();
        list.append(record);
    }
    QVERIFY2(write(result, database, list), qPrintable(result.fullMessage()));
    // A successful write clears the change flags, so a second write would not insert the records
    // again.
    QVERIFY(!later->modified());
    if (newColumns) {
        // The write itself gives a new record its UUID, and puts it into the object in memory as
        // well.
        QVERIFY(!later->uuid.isNull());
        QVERIFY(!earlier->uuid.isNull());
    }

    // A fresh list, so that the values checked come from the database and not from the records
    // just written.
    TPartWritingRulesetList read;
    QVERIFY2(read.loadRulesets(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(read.size(), supplied + 2);
    // The supplied rule sets come first, then the new ones by number, although the higher number
    // was appended first.
    QCOMPARE(read.at(supplied)->number, first);
    QCOMPARE(read.at(supplied + 1)->number, first + 1);
    const auto readLater = read.findByNum(first + 1);
    QCOMPARE(readLater->name.text(), QStringLiteral("Strict chorale"));
    QCOMPARE(readLater->description.text(), QStringLiteral("About Strict chorale"));
    QCOMPARE(readLater->rulesBlob, QByteArray(R"({"feedback":{}})"));
    QVERIFY(!readLater->modifiedFlag());
    const auto readEarlier = read.findByNum(first);
    if (newColumns) {
        QVERIFY(readLater->editable);
        QCOMPARE(readLater->uuid, later->uuid);
        QCOMPARE(readEarlier->rulesetType, 2);
        QCOMPARE(readEarlier->typeVersion, 3);
        // Only rule sets of type 2 are listed, the supplied counterpoint one together with the new
        // one.
        QCOMPARE(read.intTextList(2), (TIntTextList{{TPartWritingRulesetList::COUNTERPOINT_DEFAULT_NUM,
                                                     QStringLiteral("Counterpoint (default)")},
                                                    {first, QStringLiteral("Species")}}));
    } else {
        // Without the columns, reading falls back to fixed values: not editable, no UUID, type 0
        // and version 0. The type 2 and version 3 set above are lost, but the write still
        // succeeds.
        QVERIFY(!readLater->editable);
        QVERIFY(readLater->uuid.isNull());
        QCOMPARE(readEarlier->rulesetType, 0);
        QCOMPARE(readEarlier->typeVersion, 0);
    }

    // Update and delete.
    readLater->name.setSource(QStringLiteral("Relaxed chorale"), false);
    readLater->setRules(QJsonObject{{"marking", QJsonObject()}});
    QVERIFY(readLater->modified());
    readEarlier->setDeleted();
    QVERIFY2(write(result, database, read), qPrintable(result.fullMessage()));
    // The write also takes the deleted record out of the list, so one of the two added rule sets
    // is left.
    QCOMPARE(read.size(), supplied + 1);
    // Loads into the list used for the first write. It still held both records with the old name,
    // so the checks show that loading replaces the content.
    QVERIFY2(list.loadRulesets(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), supplied + 1);
    QVERIFY(!list.findByNum(first));
    QCOMPARE(list.findByNum(first + 1)->name.text(), QStringLiteral("Relaxed chorale"));
    QCOMPARE(list.rulesBlob(first + 1), QByteArray(R"({"marking":{}})"));
    // The update must keep the UUID that was given when the record was inserted.
    if (newColumns)
        QCOMPARE(list.findByNum(first + 1)->uuid, later->uuid);

    // Clean up what the stand-ins keep between rows of the table.
    list.findByNum(first + 1)->setDeleted();
    QVERIFY2(write(result, database, list), qPrintable(result.fullMessage()));
}

void TstPartWritingRulesetDb::failedWriteLeavesListAsItWas_data()
{
    placesData();
}

void TstPartWritingRulesetDb::failedWriteLeavesListAsItWas()
{
    QFETCH(QString, where);
    QSqlDatabase database;
    TTaskResult result;
    TPartWritingRulesetList list;
    QVERIFY2(openAndLoad(where, true, database, list, result), qPrintable(result.fullMessage()));
    const int first = TPartWritingRuleset::nextRulesetNum(result, database);
    // Two stored rule sets, so that one write can hold a change that works and one that fails.
    for (int n = 0; n < 2; ++n) {
        const auto record = ruleset(first + n, QStringLiteral("Set %1").arg(n), 1);
        record->setInserted();
        list.append(record);
    }
    QVERIFY2(write(result, database, list), qPrintable(result.fullMessage()));

    // The second change fails: the name is longer than the column.
    list.findByNum(first)->setDeleted();
    const auto second = list.findByNum(first + 1);
    // One character over the limit reported for this database, whatever that limit is.
    second->name.setSource(QString(TPartWritingRuleset::nameMaxLength(database) + 1, QLatin1Char('x')), false);
    second->setModified();
    // Taken after the changes are marked and before they are written, so the text contains the
    // flags that must survive.
    const QString before = listState(list);
    QVERIFY(!write(result, database, list));
    QVERIFY(!result.isOk());
    // The deleted record must still be in the list and both flags still set; otherwise a later
    // write would miss these changes.
    QCOMPARE(listState(list), before);

    TPartWritingRulesetList stored;
    QVERIFY2(stored.loadRulesets(result, database), qPrintable(result.fullMessage()));
    // Both rows are as they were first stored, so the deletion was undone together with the failed
    // update.
    QCOMPARE(stored.findByNum(first)->name.text(), QStringLiteral("Set 0"));
    QCOMPARE(stored.findByNum(first + 1)->name.text(), QStringLiteral("Set 1"));

    // The first set is still marked as deleted from before, so this write removes both rows. The
    // deletion also outranks the change of the second, whose overlong name is no longer written.
    list.findByNum(first + 1)->setDeleted();
    QVERIFY2(write(result, database, list), qPrintable(result.fullMessage()));
}

void TstPartWritingRulesetDb::lookups()
{
    TPartWritingRulesetList list;
    // Numbers, types and letter case are mixed on purpose: two types share the name Species, and
    // type 1 has three rule sets.
    list.append(ruleset(1, QStringLiteral("Four-part"), 1, "doc1"));
    list.append(ruleset(1000, QStringLiteral("species"), 2));
    list.append(ruleset(1000000, QStringLiteral("Species"), 1));
    list.append(ruleset(1000001, QStringLiteral("Alpha"), 1));

    // Type 1 also has the numbers 1000000 and 1000001, but the supplied number 1 is its default. A
    // type without a rule set gives null.
    QCOMPARE(list.defaultRuleset(1), list.at(0));
    QCOMPARE(list.defaultRuleset(2), list.at(1));
    QVERIFY(!list.defaultRuleset(3));
    QCOMPARE(list.rulesBlob(1), QByteArray("doc1"));
    // An unknown number gives an empty document instead of an error.
    QCOMPARE(list.rulesBlob(77), QByteArray());
    // Ordered by name, not by number, which puts 1000001 (Alpha) first and 1000000 (Species) last.
    QCOMPARE(list.intTextList(1), (TIntTextList{{1000001, QStringLiteral("Alpha")},
                                                {1, QStringLiteral("Four-part")},
                                                {1000000, QStringLiteral("Species")}}));

    // Another type may share the name; within the type, case does not count; a rule set
    // never clashes with itself.
    QVERIFY(!list.isNameTaken(*list.at(1)));
    QVERIFY(!list.isNameTaken(*list.at(2)));
    // Not part of the list, like a rule set whose new name is checked before it is added. ALPHA
    // clashes with Alpha in type 1 and is free in type 2, where SPECIES in turn clashes with
    // species.
    const auto renamed = ruleset(1000002, QStringLiteral("ALPHA"), 1);
    QVERIFY(list.isNameTaken(*renamed));
    renamed->rulesetType = 2;
    QVERIFY(!list.isNameTaken(*renamed));
    renamed->name.setSource(QStringLiteral("SPECIES"), false);
    QVERIFY(list.isNameTaken(*renamed));

    TPartWritingRulesetList empty;
    QVERIFY(!empty.defaultRuleset(1));
}

void TstPartWritingRulesetDb::setRulesMarksOnlyChanges()
{
    TPartWritingRuleset record;
    record.rulesBlob = R"({"a":1,"b":"on"})";
    // The same content in another order. QJsonObject sorts its keys, so both give the same
    // document and the record stays unmarked.
    record.setRules(QJsonObject{{"b", "on"}, {"a", 1}});
    QVERIFY(!record.modified());
    // One changed value is enough to mark the record, and the blob is then written as compact JSON
    // with sorted keys.
    record.setRules(QJsonObject{{"a", 2}, {"b", "on"}});
    QVERIFY(record.modified());
    QCOMPARE(record.rulesBlob, QByteArray(R"({"a":2,"b":"on"})"));
}

void TstPartWritingRulesetDb::failingSelectReports()
{
    // The table is dropped on opening, so the connection itself works and only the select fails.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TABLE C_PARWRI_RULESET")});
    QVERIFY(database.isOpen());
    TPartWritingRulesetList list;
    // A leftover record shows that a failed load empties the list instead of leaving old rule sets
    // in it.
    list.append(ruleset(5, QStringLiteral("stale"), 1));
    TTaskResult result;
    QVERIFY(!list.loadRulesets(result, database));
    QVERIFY(list.isEmpty());
    // Compares only the beginning, since the rest of the message depends on the query and the
    // database.
    QVERIFY(result.message().startsWith(QStringLiteral("Executing query: ")));
}

QTEST_GUILESS_MAIN(TstPartWritingRulesetDb)
#include "tst_part_writing_ruleset_db.moc"
