/*
 * Checks how a list of scoring bands is read, searched, translated, changed and written back,
 * always against a test database. initTestCase() replaces the supplied rows by four of its own and
 * reads them into mBands, which the data rows of bandText() then look up without another read. The
 * other tests open a database as packaged, or with extra SQL, and read it into a local list, so
 * they don't depend on mBands. Writes run in a transaction and are checked by querying the table
 * again.
 */
#include "content/scoring_band.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

// Forms the key of a stub translation together with the stored text, so the German texts appear
// only if the list looks them up under this same context.
const char *const bandContext = "g_scoring_band.band_text";

// Asks the table directly instead of a band list, because a list may hold a translated text while
// the column holds its source.
QVariant storedText(const QSqlDatabase &database, int fromPercent)
{
    return TPackagedTestDatabase::value(
        database, QStringLiteral("SELECT BAND_TEXT FROM G_SCORING_BAND WHERE FROM_PERCENT = %1").arg(fromPercent));
}

} // namespace

class TstScoringBand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bandText_data();
    void bandText();
    void suppliedBandsCoverEveryScore();
    void textsShowTranslatedAndAreWrittenAsStored();
    void bandsInsertedAndDeleted();
    void failedReadLeavesTheListEmpty();

private:
    TPackagedTestDatabase mDatabases;
    TScoringBandList mBands;
};

void TstScoringBand::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // Stored out of order, with a gap (40 to 79) and one band inside another: the lower
    // from percent comes first and wins.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM G_SCORING_BAND"),
         QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (80, 99, 'High')"),
         QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (30, 39, 'Inner')"),
         QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (10, 39, 'Middle')"),
         QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (0, 9, 'Low')")});
    TTaskResult result;
    QVERIFY2(mBands.readDB(result, database), qPrintable(result.fullMessage()));
    // The rows went in as 80, 30, 10, 0. Finding 10 to 39 at index 1 shows that reading sorts by
    // from percent: 0, 10, 30, 80.
    QCOMPARE(mBands.size(), 4);
    QCOMPARE(mBands.at(1)->fromPercent, 10);
    QCOMPARE(mBands.at(1)->toPercent, 39);
}

void TstScoringBand::bandText_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("0, the lowest edge") << 0 << "Low";
    QTest::newRow("9, the top of a band") << 9 << "Low";
    QTest::newRow("10, the bottom of the next") << 10 << "Middle";
    // Every percent from 30 to 39 also lies in the band from 10, which comes first in the list, so
    // "Inner" is never the answer.
    QTest::newRow("30, inside two bands") << 30 << "Middle";
    QTest::newRow("39, the top of both") << 39 << "Middle";
    QTest::newRow("40, in the gap") << 40 << "";
    QTest::newRow("79, in the gap") << 79 << "";
    QTest::newRow("80") << 80 << "High";
    QTest::newRow("99") << 99 << "High";
    QTest::newRow("100, above every band") << 100 << "";
    QTest::newRow("below every band") << -1 << "";
}

void TstScoringBand::bandText()
{
    QFETCH(int, percent);
    QFETCH(QString, text);
    QCOMPARE(mBands.bandText(percent), text);
}

void TstScoringBand::suppliedBandsCoverEveryScore()
{
    const QSqlDatabase database = mDatabases.open();
    TScoringBandList bands;
    TTaskResult result;
    QVERIFY2(bands.readDB(result, database), qPrintable(result.fullMessage()));
    // The settings page works on exactly seven bands.
    QCOMPARE(bands.size(), 7);
    QCOMPARE(bands.first()->fromPercent, 0);
    QCOMPARE(bands.last()->toPercent, 100);
    QStringList texts;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const auto &band = bands.at(i);
        QVERIFY(band->fromPercent <= band->toPercent);
        // Together with the checks for 0 at the start and 100 at the end, this proves full
        // coverage: a band that ends at 39 must be followed by one that starts at 40.
        if (i > 0)
            QCOMPARE(band->fromPercent, bands.at(i - 1)->toPercent + 1); // no gap, no overlap
        QVERIFY(!band->text.trimmed().isEmpty());
        QVERIFY2(!texts.contains(band->text.text()), qPrintable(band->text.text()));
        texts.append(band->text.text());
    }
    QCOMPARE(bands.bandText(100), QStringLiteral("Excellent"));
    QCOMPARE(bands.bandText(0), QStringLiteral("Keep practising"));
    QCOMPARE(TScoringBand::textMaxLength(database), 100);
}

void TstScoringBand::textsShowTranslatedAndAreWrittenAsStored()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral(
        "INSERT INTO G_SCORING_BAND VALUES (101, 120, 'Beyond the top')")});
    TStubTranslator german({{{bandContext, "Excellent"}, QStringLiteral("Ausgezeichnet")},
                            {{bandContext, "Fair"}, QStringLiteral("Befriedigend")}});
    QCoreApplication::installTranslator(&german);
    TScoringBandList bands;
    TTaskResult result;
    const bool read = bands.readDB(result, database);
    QCoreApplication::removeTranslator(&german);
    // Checked only now because a failing QVERIFY2 returns at once, which would skip the removal
    // above. The lookups below run without the translator, so German can only come from what
    // readDB() stored in the list.
    QVERIFY2(read, qPrintable(result.fullMessage()));
    QCOMPARE(bands.bandText(95), QStringLiteral("Ausgezeichnet"));
    QCOMPARE(bands.bandText(55), QStringLiteral("Befriedigend"));
    QCOMPARE(bands.bandText(110), QStringLiteral("Beyond the top")); // no translation: as stored

    // Written back, a supplied text keeps its untranslated source.
    const auto excellent = bands.findByNum(90);
    excellent->toPercent = 99;
    excellent->setModified();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(bands.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // TO_PERCENT below has the new 99, so the row really was written, yet the German text shown by
    // the list didn't reach the column.
    QCOMPARE(storedText(database, 90).toString(), QStringLiteral("Excellent"));
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT TO_PERCENT FROM G_SCORING_BAND WHERE FROM_PERCENT = 90")).toInt(), 99);

    // After the language goes back, the texts show as stored again.
    bands.retranslate();
    // 95 still falls into this band after its top was lowered from 100 to 99.
    QCOMPARE(bands.bandText(95), QStringLiteral("Excellent"));
    QCOMPARE(bands.bandText(55), QStringLiteral("Fair"));
}

void TstScoringBand::bandsInsertedAndDeleted()
{
    const QSqlDatabase database = mDatabases.open();
    TScoringBandList bands;
    TTaskResult result;
    QVERIFY2(bands.readDB(result, database), qPrintable(result.fullMessage()));
    const qsizetype count = bands.size();
    // The settings page replaces the lowest band by two.
    bands.findByNum(0)->setDeleted();
    for (const auto &[from, to, text] : {std::tuple{0, 19, "Try again"}, std::tuple{20, 39, "Nearly there"}}) {
        auto band = QSharedPointer<TScoringBand>::create();
        band->fromPercent = from;
        band->toPercent = to;
        band->text.setText(QString::fromLatin1(text));
        band->setInserted();
        bands.append(band);
    }
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(bands.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // One band goes and two come: with the seven supplied bands that is 7 - 1 + 2 = 8. The list
    // that was written and the one read afresh must agree on it.
    QCOMPARE(bands.size(), count + 1);
    TScoringBandList read;
    QVERIFY2(read.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(read.size(), count + 1);
    QCOMPARE(read.first()->toPercent, 19);
    QCOMPARE(read.bandText(0), QStringLiteral("Try again"));
    QCOMPARE(read.bandText(39), QStringLiteral("Nearly there"));
    QCOMPARE(storedText(database, 20).toString(), QStringLiteral("Nearly there"));
}

void TstScoringBand::failedReadLeavesTheListEmpty()
{
    TScoringBandList bands;
    TTaskResult result;
    // The list is filled first, so that finding it empty later shows the failed read cleared it
    // and old bands don't survive.
    QVERIFY2(bands.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QVERIFY(!bands.isEmpty());
    QVERIFY(!bands.readDB(result, mDatabases.open({QStringLiteral("DROP TABLE G_SCORING_BAND")})));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(bands.isEmpty());
    QCOMPARE(bands.bandText(50), QString());
}

// The guiless main creates a QCoreApplication, which installTranslator() needs, without requiring
// a display.
QTEST_GUILESS_MAIN(TstScoringBand)
#include "tst_scoring_band.moc"
