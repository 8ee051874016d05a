#include "content/reference/composer.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

QString listState(const TComposerData &data)
{
    QStringList items;
    for (const auto &composer : data)
        items.append(QStringLiteral("%1:%2%3%4")
                         .arg(composer->composerNum)
                         .arg(int(composer->modifiedFlag()))
                         .arg(int(composer->insertedFlag()))
                         .arg(int(composer->deletedFlag())));
    return items.join(QLatin1Char(' '));
}

QVariant composerValue(const QSqlDatabase &database, const QString &column, int number)
{
    return TPackagedTestDatabase::value(
        database, QStringLiteral("SELECT %1 FROM C_COMPOSER WHERE COMPOSER_NUM = %2").arg(column).arg(number));
}

} // namespace

class TstComposerData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsSuppliedComposers();
    void valuesStartWithNotApplicable();
    void ageInYears_data();
    void ageInYears();
    void namesTranslateByEditableFlag();
    void columnsWrittenWithTheirNullRules();
    void failedWriteRestoresTheList_data();
    void failedWriteRestoresTheList();

private:
    TPackagedTestDatabase mDatabases;
};

void TstComposerData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstComposerData::readsSuppliedComposers()
{
    const QSqlDatabase database = mDatabases.open();
    TComposerData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.count(), 18);
    QCOMPARE(data.composerName(4, true), QStringLiteral("Bach, Johann Sebastian"));
    QCOMPARE(data.composerName(4, false), QStringLiteral("Johann Sebastian Bach"));
    QCOMPARE(data.composerName(1, true), QStringLiteral("Hildegard of Bingen"));
    QCOMPARE(data.composerName(1, false), QStringLiteral("Hildegard of Bingen"));
    QCOMPARE(data.composerName(0, true), QString());
    QCOMPARE(data.composerName(-4, true), QString());
    QCOMPARE(data.composerName(99, true), QString());
    const auto part = data.findComposer(17);
    QVERIFY(!part->deathDate.isValid());
    QCOMPARE(part->birthDate, QDate(1935, 9, 11));
    QCOMPARE(part->musicPeriod, 7);
    QCOMPARE(data.findComposer(18)->musicPeriod, 0); // NULL
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM C_MUSIC_PERIOD")).toInt(), 7);
}

void TstComposerData::valuesStartWithNotApplicable()
{
    TComposerData data;
    for (const auto &[number, first, last] :
         {std::tuple{1, "Johann Sebastian", "Bach"}, std::tuple{2, "anna", "bach"}, std::tuple{3, "", "Anonymous"}}) {
        auto composer = QSharedPointer<TComposerItem>::create();
        composer->composerNum = number;
        composer->firstName.setSource(QString::fromLatin1(first), false);
        composer->lastName.setSource(QString::fromLatin1(last), false);
        data.append(composer);
    }
    const TIntTextList values = data.values(true, true);
    QCOMPARE(values, (TIntTextList{{0, QStringLiteral("Not applicable")},
                                   {3, QStringLiteral("Anonymous")},
                                   {2, QStringLiteral("bach, anna")},
                                   {1, QStringLiteral("Bach, Johann Sebastian")}}));
    QCOMPARE(data.values(false, false).first(), TIntText(2, QStringLiteral("anna bach")));
    QCOMPARE(data.values(false, false).last(), TIntText(1, QStringLiteral("Johann Sebastian Bach")));
}

void TstComposerData::ageInYears_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("age");
    const QDate birth(1900, 1, 1);
    QTest::newRow("no birth date") << QDate() << QDate(2000, 1, 1) << -1;
    QTest::newRow("364 days") << birth << birth.addDays(364) << 0;
    QTest::newRow("365 days") << birth << birth.addDays(365) << 1;
    QTest::newRow("Bach") << QDate(1685, 3, 31) << QDate(1750, 7, 28) << 65;
    QTest::newRow("to today") << QDate::currentDate().addDays(-3650) << QDate() << 10;
}

void TstComposerData::ageInYears()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, end);
    QFETCH(int, age);
    QCOMPARE(TComposerItem::ageInYears(birth, end), age);
}

void TstComposerData::namesTranslateByEditableFlag()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral(
        "INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) VALUES (1000000, 'George Frideric', "
        "'Handel', 1)")});
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    QCoreApplication::installTranslator(&catalogue);
    TComposerData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.composerName(5, false), QStringLiteral("Georg Friedrich Händel"));
    QCOMPARE(data.composerName(1000000, false), QStringLiteral("George Frideric Handel"));
    // Written back: the supplied composer with its stored names, the editable one as shown.
    data.findComposer(5)->setModified();
    data.findComposer(1000000)->lastName.setText(QStringLiteral("Händel"));
    data.findComposer(1000000)->setModified();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(data.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(composerValue(database, QStringLiteral("NAME_LAST"), 5).toString(), QStringLiteral("Handel"));
    QCOMPARE(composerValue(database, QStringLiteral("NAME_LAST"), 1000000).toString(), QStringLiteral("Händel"));
    QCoreApplication::removeTranslator(&catalogue);
    data.retranslate();
    QCOMPARE(data.composerName(5, true), QStringLiteral("Handel, George Frideric"));
    QCOMPARE(data.composerName(1000000, true), QStringLiteral("Händel, George Frideric"));
}

void TstComposerData::columnsWrittenWithTheirNullRules()
{
    const QSqlDatabase database = mDatabases.open();
    TComposerData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    const int number = TComposerItem::getNewKey(result, database);
    QCOMPARE(number, 1000000);
    auto fresh = QSharedPointer<TComposerItem>::create();
    fresh->composerNum = number;
    fresh->lastName.setText(QStringLiteral("Smith"));
    fresh->editable = true;
    fresh->setInserted();
    data.append(fresh);
    const auto bach = data.findComposer(4);
    bach->musicPeriod = 0;
    bach->url.clear();
    bach->countryOfBirth.clear();
    bach->setModified();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(data.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(composerValue(database, QStringLiteral("MUSIC_PERIOD"), 4).isNull());
    QVERIFY(composerValue(database, QStringLiteral("COUNTRY_BIRTH"), 4).isNull());
    QCOMPARE(composerValue(database, QStringLiteral("URL"), 4).toString(), QString());
    QVERIFY(!composerValue(database, QStringLiteral("URL"), 4).isNull());
    QCOMPARE(composerValue(database, QStringLiteral("MUSIC_PERIOD"), number).toInt(), -1);
    QVERIFY(composerValue(database, QStringLiteral("DATE_DEATH"), number).isNull());
    QVERIFY(!fresh->uuid.isNull());
    QCOMPARE(composerValue(database, QStringLiteral("UUID"), number).toString(), fresh->uuid.toString(QUuid::WithoutBraces));
    QVERIFY(composerValue(database, QStringLiteral("UUID"), 4).isNull()); // supplied: none made

    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.findComposer(4)->musicPeriod, 0);
    QCOMPARE(data.findComposer(4)->deathDate, QDate(1750, 7, 28));
}

void TstComposerData::failedWriteRestoresTheList_data()
{
    QTest::addColumn<bool>("failCommit");
    QTest::newRow("failing statement") << false;
    QTest::newRow("failing commit") << true;
}

void TstComposerData::failedWriteRestoresTheList()
{
    QFETCH(bool, failCommit);
    // The table refuses the last name "refused".
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE EXCEPTION KD_REFUSED 'refused'"),
         QStringLiteral("CREATE TRIGGER KD_REFUSE FOR C_COMPOSER BEFORE INSERT OR UPDATE AS BEGIN "
                        "IF (NEW.NAME_LAST = 'refused') THEN EXCEPTION KD_REFUSED; END")});
    TComposerData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    data.findComposer(2)->setDeleted();
    data.findComposer(9)->lastName.setSource(failCommit ? QStringLiteral("Schubert") : QStringLiteral("refused"), false);
    data.findComposer(9)->setModified();
    data.findComposer(16)->setDeleted();
    auto fresh = QSharedPointer<TComposerItem>::create();
    fresh->composerNum = 1000000;
    fresh->lastName.setText(QStringLiteral("Smith"));
    fresh->setInserted();
    data.append(fresh);
    const QString before = listState(data);
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        if (failCommit) {
            QVERIFY(data.writeDB(result, query));
            transaction.markFailed(QStringLiteral("refused"));
            QVERIFY(!transaction.commit(result));
        } else {
            QVERIFY(!data.writeDB(result, query));
            // At the failure: the composers after it are written, and the deleted one is gone.
            QVERIFY(!data.findComposer(16));
            QVERIFY(data.findComposer(2));
            QVERIFY(!fresh->modified());
        }
    }
    QCOMPARE(listState(data), before);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM C_COMPOSER")).toInt(), 18);

    data.findComposer(9)->lastName.setSource(QStringLiteral("Schubert"), false);
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(data.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(!data.isModified());
    QCOMPARE(data.count(), 17);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM C_COMPOSER")).toInt(), 17);
    QCOMPARE(composerValue(database, QStringLiteral("NAME_LAST"), 1000000).toString(), QStringLiteral("Smith"));
}

QTEST_GUILESS_MAIN(TstComposerData)
#include "tst_composer_data.moc"
