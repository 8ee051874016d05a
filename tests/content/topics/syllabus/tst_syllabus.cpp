/*
 * Tests a single syllabus object: the messages of its check, the lengths it takes from the
 * database, and how its marks and numbers change as it is written, rolled back and deleted.
 * initTestCase fills one database handle and one topic manager for sharing; the tests that write
 * open a database again for themselves. They build the object in memory, pass it to writeDB inside
 * a transaction and commit, then look at the stored values through readSyllabus or a plain select.
 * The object's own state must agree with the outcome of the commit, not just with that of writeDB.
 */
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

// G_SYLLABUS holds descriptions of 1000 and copyright messages of 500 characters.
constexpr int DescLength = 1000;
// The rows of check_data use texts of exactly this length and of one more, so 500 must pass and
// 501 must be reported as 1 too many.
constexpr int CopyrightLength = 500;

// Four kinds of drill option are set here, rhythm, solfege, symbols and groupings, so a test that
// reads the syllabus back can tell whether each kind was stored. The caller supplies a key it got
// from getNewKey.
QSharedPointer<TSyllabus> newCustomSyllabus(int number)
{
    auto syllabus = QSharedPointer<TSyllabus>::create();
    syllabus->syllabusNum = number;
    syllabus->name.setText(QStringLiteral("Own syllabus"));
    syllabus->description.setText(QStringLiteral("For the choir"));
    syllabus->sortKey = QStringLiteral("own");
    syllabus->createdBy = 7;
    // rhythmUS is left alone, yet newSyllabusWritesOptionsFirst expects both flags after reading,
    // so it relies on fresh options having that one on.
    syllabus->drillOptions.rhythmUK = true;
    syllabus->drillOptions.solfege.syllableTexts[5] = QStringLiteral("Re b");
    syllabus->drillOptions.setSymbolEnabled(12, false);
    syllabus->drillOptions.groupings.insert(3, 2);
    // Marks the object as a new row. From here modified() has to stay true until a commit has
    // succeeded.
    syllabus->setInserted();
    return syllabus;
}

} // namespace

class TstSyllabus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void check_data();
    void check();
    void columnLengths();
    void newSyllabusWritesOptionsFirst();
    void rolledBackWriteIsRetried();
    void suppliedTextsAreStoredUntranslated();
    void lockedAndTranslatable();

private:
    // Declared first and so destroyed last: the handle and the topic manager below are gone before
    // the object that opened the database.
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    QSharedPointer<TTopicManager> mTopics;
};

// Runs once before the tests. If a check fails here, QTest skips all of them, so they can use
// mDatabase and mTopics without testing them again.
void TstSyllabus::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    mTopics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    QVERIFY2(mTopics->readDB(result, mDatabase, 2, false), qPrintable(result.fullMessage()));
}

void TstSyllabus::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rhythmUS");
    QTest::addColumn<bool>("rhythmUK");
    QTest::addColumn<int>("descLength");
    QTest::addColumn<int>("copyrightLength");
    QTest::addColumn<QString>("expected");

    // Both texts have exactly the full length, so the limits are inclusive.
    QTest::newRow("fine") << QStringLiteral("Name") << true << false << DescLength << CopyrightLength << QString();
    QTest::newRow("British only") << QStringLiteral("Name") << false << true << 0 << 0 << QString();
    // A name of spaces and tabs counts as missing, and it is reported before the absent rhythm
    // flags and the 5 surplus characters.
    QTest::newRow("blank name first") << QStringLiteral("  \t") << false << false << DescLength + 5 << 0
                                      << QStringLiteral("Each syllabus must have a name!");
    QTest::newRow("no rhythm terminology") << QStringLiteral("Name") << false << false << DescLength + 5 << 0
                                           << QStringLiteral("You must choose at least one rhythm terminology!");
    QTest::newRow("description too long")
        << QStringLiteral("Name") << true << true << DescLength + 3 << CopyrightLength + 1
        << QStringLiteral("Your syllabus description is too long - you have 3 characters too many.");
    QTest::newRow("copyright too long")
        << QStringLiteral("Name") << true << false << DescLength << CopyrightLength + 1
        << QStringLiteral("Your syllabus copyright message is too long - you have 1 characters too many.");
}

// The syllabus exists in memory only. Its description is filled with "ü", which takes two bytes in
// UTF-8: a check that counted bytes would see 2000 in the row "fine" and refuse it.
void TstSyllabus::check()
{
    QFETCH(QString, name);
    QFETCH(bool, rhythmUS);
    QFETCH(bool, rhythmUK);
    QFETCH(int, descLength);
    QFETCH(int, copyrightLength);
    QFETCH(QString, expected);

    TSyllabus syllabus;
    syllabus.syllabusNum = 1000001;
    syllabus.name.setText(name);
    syllabus.drillOptions.rhythmUS = rhythmUS;
    syllabus.drillOptions.rhythmUK = rhythmUK;
    // Letters beyond ASCII count as one character each.
    syllabus.description.setText(QString(descLength, QChar(0x00fc)));
    syllabus.copyrightMessage.setText(QString(copyrightLength, QLatin1Char('c')));
    // A row that should pass expects a null string, which QString treats as equal to an empty one.
    QCOMPARE(syllabus.check(mDatabase), expected);
}

// The lengths are asked of the database and compared with fixed numbers. When the column changes,
// DescLength has to follow, and with it the rows of check_data.
void TstSyllabus::columnLengths()
{
    QCOMPARE(TSyllabus::nameMaxLength(mDatabase), 100);
    QCOMPARE(TSyllabus::descMaxLength(mDatabase), DescLength);
}

// Takes one syllabus through insert, update and delete, each in a transaction of its own. The
// syllabus row holds the number of its drill options, so that number must be known before the row
// can be written.
void TstSyllabus::newSyllabusWritesOptionsFirst()
{
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    // Keys of custom syllabi start at 1000000; a smaller number here means that no key was
    // obtained, and the result holds the message.
    const int number = TSyllabus::getNewKey(result, database);
    QVERIFY2(number >= 1000000, qPrintable(result.fullMessage()));
    const auto syllabus = newCustomSyllabus(number);
    QVERIFY(syllabus->modified());
    // The options keep their own record of whether they need writing, apart from the modified() of
    // the syllabus.
    QVERIFY(syllabus->drillOptions.needsWriting());
    {
        // The block destroys the query first and the transaction after it, in reverse order of
        // declaration, and both before the reads that follow.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(syllabus->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(syllabus->drillOptions.drillOptionsNum > 0);
    QVERIFY(!syllabus->uuid.isNull());
    QVERIFY(!syllabus->modified());

    // Reading into a second object makes the comparisons below test what was stored, not what the
    // first object still holds.
    const TSyllabusPtr read = TSyllabusList::readSyllabus(result, database, mTopics, number);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    QCOMPARE(read->name.text(), QStringLiteral("Own syllabus"));
    QCOMPARE(read->description.text(), QStringLiteral("For the choir"));
    QCOMPARE(read->createdBy, 7);
    QCOMPARE(read->uuid, syllabus->uuid);
    QVERIFY(read->created.isValid());
    QCOMPARE(read->drillOptions.drillOptionsNum, syllabus->drillOptions.drillOptionsNum);
    QVERIFY(read->drillOptions.rhythmUS && read->drillOptions.rhythmUK);
    QCOMPARE(read->drillOptions.solfege.syllables(), syllabus->drillOptions.solfege.syllables());
    // Only the symbol that was set has an entry; the others are absent rather than listed as
    // enabled. The extra parentheses keep the macro from splitting the braces at their comma.
    QCOMPARE(read->drillOptions.jazzSymbols, (QList<TDrillOptions::SymbolEntry>{{12, false}}));
    QCOMPARE(read->drillOptions.groupings, syllabus->drillOptions.groupings);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select CREATED_BY from G_SYLLABUS where "
                                                                   "SYLLABUS_NUM = %1")
                                                        .arg(number))
                 .toInt(),
             7);

    // An unchanged syllabus writes nothing; a changed one updates its row only.
    read->sortKey = QStringLiteral("renamed");
    // The same writeDB call inserts, updates or deletes, depending on the mark the object carries.
    read->setModified();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(read->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select SORT_KEY from G_SYLLABUS where "
                                                                   "SYLLABUS_NUM = %1")
                                                        .arg(number))
                 .toString(),
             QStringLiteral("renamed"));

    // A deleted syllabus goes by its key and leaves its options alone.
    read->drillOptions.optionsChanged = true;
    read->setDeleted();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(read->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("select count(*) from G_SYLLABUS where SYLLABUS_NUM = %1").arg(number))
                 .toInt(),
             0);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select count(*) from G_DRILL_OPTIONS where "
                                                                   "DRILL_OPTIONS_NUM = %1")
                                                        .arg(read->drillOptions.drillOptionsNum))
                 .toInt(),
             1);
    // The flag raised before the deletion is still up, a sign that writeDB passed the options by.
    QVERIFY(read->drillOptions.optionsChanged);
}

// writeDB itself succeeds here and the commit is refused, so whatever writeDB noted in the object
// has to be taken back when the transaction fails.
void TstSyllabus::rolledBackWriteIsRetried()
{
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    const int number = TSyllabus::getNewKey(result, database);
    const auto syllabus = newCustomSyllabus(number);
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(syllabus->writeDB(result, query), qPrintable(result.fullMessage()));
        transaction.markFailed(QStringLiteral("refused for the test"));
        QVERIFY(!transaction.commit(result));
    }
    // Nothing was stored, so the options have no number and everything is written again.
    QCOMPARE(syllabus->drillOptions.drillOptionsNum, 0);
    QVERIFY(syllabus->uuid.isNull());
    QVERIFY(syllabus->modified());
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(syllabus->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    const TSyllabusPtr read = TSyllabusList::readSyllabus(result, database, mTopics, number);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    // These values come from the solfege and grouping rows. Had the options still believed
    // themselves written after the rollback, the second attempt would have left those rows out.
    QCOMPARE(read->drillOptions.solfege.syllableTexts[5], QStringLiteral("Re b"));
    QCOMPARE(read->drillOptions.groupings.size(), 1);
}

// Uses 999999, the last number below the custom range, where texts are translated for display.
void TstSyllabus::suppliedTextsAreStoredUntranslated()
{
    const QSqlDatabase database = mDatabases.open();
    auto syllabus = QSharedPointer<TSyllabus>::create();
    syllabus->syllabusNum = 999999;
    // Shown translated, stored as written.
    TStubTranslator translator({{{"g_syllabus.syllabus_name", "Source name"}, QStringLiteral("Shown name")}});
    QCoreApplication::installTranslator(&translator);
    syllabus->name.setSource(QStringLiteral("Source name"), true);
    // The translator is gone before text() is called, so the translation must have been made and
    // kept by setSource.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(syllabus->name.text(), QStringLiteral("Shown name"));
    syllabus->setInserted();
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(syllabus->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(TPackagedTestDatabase::value(database,
                                          QStringLiteral("select SYLLABUS_NAME from G_SYLLABUS where SYLLABUS_NUM = 999999"))
                 .toString(),
             QStringLiteral("Source name"));
    // Supplied syllabi are known by their numbers: no uuid.
    QVERIFY(syllabus->uuid.isNull());
    // The name found above proves that the row exists, so a null here is the column's own value.
    QVERIFY(TPackagedTestDatabase::value(database,
                                         QStringLiteral("select UUID from G_SYLLABUS where SYLLABUS_NUM = 999999"))
                .isNull());
}

// Tries both sides of the border: 1000000 needs the translate flag to be translatable, 999999 does
// not. Being imported locks nothing by itself; lockWhenImported has to be set too.
void TstSyllabus::lockedAndTranslatable()
{
    TSyllabus syllabus;
    syllabus.syllabusNum = 1000000;
    QVERIFY(!syllabus.isTranslatable());
    syllabus.translate = true;
    QVERIFY(syllabus.isTranslatable());
    syllabus.syllabusNum = 999999;
    syllabus.translate = false;
    QVERIFY(syllabus.isTranslatable());

    syllabus.imported = true;
    QVERIFY(!syllabus.isLocked());
    syllabus.lockWhenImported = true;
    QVERIFY(syllabus.isLocked());
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below or
// the program does not link.
QTEST_MAIN(TstSyllabus)
#include "tst_syllabus.moc"
