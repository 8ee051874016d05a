#include "content/topics/syllabus_list.h"
#include "packaged_test_database.h"
#include "report_query_cases.h"
#include "stub_translator.h"

#include <QtTest/QTest>

using namespace TReportFixture;

namespace {

// What the catalogue of a language might hold: quotes, a percent sign and a marker.
const QString translatedFirstName = QStringLiteral("< Prénom de l'élève 100% %1 >");
const QString translatedLastName = QStringLiteral("< 'Nom' %2 >");

// The report types whose statements hand the two placeholders to the database.
const QSet<int> placeholderTypes{Reports::ListUser,          Reports::CourseDetailed,   Reports::CourseOverall,
                                 Reports::CourseStatus,      Reports::PractiseOverall,  Reports::PractiseBySyllabus,
                                 Reports::PractiseByTopic,   Reports::PractiseDetailed, Reports::TestDetailed,
                                 Reports::TestOverall,       Reports::TestStatus,       Reports::ListNoActivity,
                                 Reports::OverallSummary,    Reports::OverallLog};

} // namespace

class TstReportPlaceholders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void statementsRunWithTranslatedPlaceholders_data();
    void statementsRunWithTranslatedPlaceholders();
    void missingFirstNameShowsTheTranslation();

private:
    TStubTranslator mTranslator{{{{"TReportParams", "< First Name >"}, translatedFirstName},
                                 {{"TReportParams", "< Last Name >"}, translatedLastName}}};
    TPackagedTestDatabase mDatabases{QStringLiteral("report-placeholders")};
    QSqlDatabase mDatabase;
    TReportParams mParams{QSharedPointer<TSyllabusList>(), QStringLiteral("US"), 760};
};

void TstReportPlaceholders::initTestCase()
{
    QString error;
    const QStringList fixture = TReportFixture::statements(&error);
    QVERIFY2(!fixture.isEmpty(), qPrintable(error));
    mDatabase = mDatabases.open(fixture + QStringList{TReportQueryCases::definitionsStatement()});
    QVERIFY(mDatabase.isValid());
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QCoreApplication::installTranslator(&mTranslator);
}

void TstReportPlaceholders::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
    reportTypes.clear();
}

void TstReportPlaceholders::statementsRunWithTranslatedPlaceholders_data()
{
    QTest::addColumn<int>("index");
    const QList<TReportQueryCases::Case> cases = TReportQueryCases::cases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

// The same rows as with the English placeholders, every column there, and the translated
// texts inside the statement as literals.
void TstReportPlaceholders::statementsRunWithTranslatedPlaceholders()
{
    QFETCH(int, index);
    const TReportQueryCases::Case c = TReportQueryCases::cases().at(index);
    QStringList missing;
    QString error;
    const int rows = TReportQueryCases::run(mParams, c, mDatabase, missing, &error);
    QCOMPARE(mParams.firstNamePlaceholder, translatedFirstName);
    QVERIFY2(rows >= 0, qPrintable(error));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QCOMPARE(rows, c.rows);
    const bool passed = mParams.sql.contains(QStringLiteral("'< Prénom de l''élève 100% %1 >'"))
                        && mParams.sql.contains(QStringLiteral("'< ''Nom'' %2 >'"));
    QCOMPARE(passed, placeholderTypes.contains(c.type));
}

void TstReportPlaceholders::missingFirstNameShowsTheTranslation()
{
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::ListUser;
    mParams.classNum = ClassA;
    TTaskResult result;
    QVERIFY2(mParams.buildQuery(result), qPrintable(result.fullMessage()));
    QSqlQuery query(mDatabase);
    QVERIFY2(query.exec(mParams.sql), qPrintable(query.lastError().text()));
    QStringList names;
    while (query.next())
        names.append(query.value(QStringLiteral("USER_REPORT_NAME")).toString());
    QVERIFY2(names.contains(QStringLiteral("Baker, ") + translatedFirstName), qPrintable(names.join(QLatin1Char('|'))));
}

QTEST_GUILESS_MAIN(TstReportPlaceholders)
#include "tst_report_placeholders.moc"
