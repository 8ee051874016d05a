#include "content/course/date_time_format.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "content/topics/syllabus_list.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QLocale>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

namespace {

int programAppNum = 1;

TDrillSettings settingsWithAppNum()
{
    TDrillSettings settings;
    settings.appNum = programAppNum;
    return settings;
}

TSyllabusPtr syllabus(int num, bool rhythmUs, bool translate)
{
    TSyllabusPtr item(new TSyllabus);
    item->syllabusNum = num;
    item->drillOptions.rhythmUS = rhythmUs;
    item->translate = translate;
    return item;
}

// A report type with definitions of the given indexes, each reading "definition <index>".
TReportType *reportType(int num, const QList<int> &indexes)
{
    auto *type = new TReportType;
    type->num = num;
    for (int index : indexes)
        type->reportXmls.append(TReportXml{num, index, QStringLiteral("en_US"),
                                           QStringLiteral("definition %1").arg(index), QString()});
    return type;
}

} // namespace

class TstReportParams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void defaults();
    void resetClearsChoicesAndOutputs();
    void appNum_data();
    void appNum();
    void courseAttempts_data();
    void courseAttempts();
    void testAttempts_data();
    void testAttempts();
    void percentCaption_data();
    void percentCaption();
    void dates();
    void nameOrder_data();
    void nameOrder();
    void unknownTypeFails();
    void definitionOfTheSubType_data();
    void definitionOfTheSubType();
    void statementWithoutDefinition_data();
    void statementWithoutDefinition();
    void syllabusHintsFromTheSyllabusList();
    void templatesFilledInOnePass();
    void translatedTextsRunAsLiterals();

private:
    QSharedPointer<TSyllabusList> mSyllabi = QSharedPointer<TSyllabusList>::create();
    TPackagedTestDatabase mDatabases{QStringLiteral("report-params")};
};

void TstReportParams::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TDrillSettings::setReader(settingsWithAppNum);
    mSyllabi->append(syllabus(3, true, false));
    mSyllabi->append(syllabus(1000004, false, false));
    mSyllabi->append(syllabus(1000005, true, true));
}

void TstReportParams::cleanupTestCase()
{
    TDrillSettings::setReader(nullptr);
}

void TstReportParams::cleanup()
{
    reportTypes.clear();
    programAppNum = 1;
}

void TstReportParams::defaults()
{
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    QCOMPARE(params.selectList, QStringLiteral("*"));
    QCOMPARE(params.type, int(Reports::None));
    QCOMPARE(params.latestActivityCount, 20);
    QCOMPARE(params.viewerAccess, 5);
    QVERIFY(params.testAttemptLast && params.courseAttemptLast && params.percentDetailed);
    QVERIFY(params.testResultsRegular && params.testEntriesHideDisplays && params.courseEntriesHideLessons);
    QVERIFY(params.formatDateColumns);
    QVERIFY(!params.testAttemptAll && !params.courseAttemptSingle && !params.testResultsCourse);
    QCOMPARE(params.testIncompleteUse, int(Reports::IncompleteTotal::UseTotal));
    for (const QString &caption : {params.userCaption, params.classCaption, params.topicCaption,
                                   params.syllabusCaption, params.testCaption, params.courseCaption})
        QCOMPARE(caption, QStringLiteral("All"));
    QCOMPARE(params.firstNamePlaceholder, QStringLiteral("< First Name >"));
    QCOMPARE(params.lastNamePlaceholder, QStringLiteral("< Last Name >"));
    QCOMPARE(params.countryCode, QStringLiteral("GB"));
    QCOMPARE(params.countryIso, QStringLiteral("GB"));
    QCOMPARE(params.dbVersion, 760);
    QCOMPARE(params.syllabusList, mSyllabi);
    QVERIFY(!params.dateFrom.isValid() && !params.dateTo.isValid());
    QVERIFY(params.sql.isEmpty() && params.reportXml.isEmpty());
}

void TstReportParams::resetClearsChoicesAndOutputs()
{
    TReportParams params(mSyllabi, QStringLiteral("US"), 760);
    params.selectList = QStringLiteral("count(*)");
    params.type = Reports::TestDetailed;
    params.userNum = 12;
    params.countryCode = QStringLiteral("DE");
    params.setCompletedMode(int(Reports::AttemptType::WorstScore), 0, false);
    params.userCaption = QStringLiteral("pat");
    params.dateFrom = QDate(2024, 1, 1);
    params.sql = QStringLiteral("select 1 from rdb$database");
    params.reportXml = QStringLiteral("<NCReport/>");
    params.booleanColumns = {QStringLiteral("HIDDEN")};
    params.csvExcludedColumns = {QStringLiteral("USER_NUM")};
    params.durationColumns = {QStringLiteral("ENTRY_TITLE")};
    params.dateFormats.insert(QStringLiteral("START_DATE"), QStringLiteral("d"));
    params.reportParameters.insert(QStringLiteral("loginName"), QStringLiteral("pat"));
    params.translatedColumns.insert(QStringLiteral("CLASS_NAME"), 47);
    params.syllabusRhythmUs.insert(3, true);
    params.translatedCourseNums = {1};
    params.translatedSyllabusNums = {3};

    params.resetDefaults();
    QCOMPARE(params.selectList, QStringLiteral("count(*)"));
    QCOMPARE(params.type, 0);
    QCOMPARE(params.userNum, 0);
    QCOMPARE(params.countryCode, QStringLiteral("US"));
    QVERIFY(params.testAttemptLast && !params.testAttemptWorst && params.percentDetailed);
    QCOMPARE(params.userCaption, QStringLiteral("All"));
    QVERIFY(!params.dateFrom.isValid());
    QVERIFY(params.sql.isEmpty() && params.reportXml.isEmpty());
    QVERIFY(params.booleanColumns.isEmpty() && params.csvExcludedColumns.isEmpty() && params.durationColumns.isEmpty());
    QVERIFY(params.dateFormats.isEmpty() && params.reportParameters.isEmpty() && params.translatedColumns.isEmpty());
    QVERIFY(params.syllabusRhythmUs.isEmpty() && params.translatedCourseNums.isEmpty()
            && params.translatedSyllabusNums.isEmpty());
}

void TstReportParams::appNum_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("expected");
    QTest::newRow("administration") << 0 << 0;
    QTest::newRow("first product") << 1 << 1;
    QTest::newRow("second product") << 2 << 2;
    QTest::newRow("all topics") << 3 << 0;
    QTest::newRow("web") << 4 << 0;
    QTest::newRow("both products") << 5 << 5;
    QTest::newRow("not set yet") << -1 << 0;
}

void TstReportParams::appNum()
{
    QFETCH(int, program);
    QFETCH(int, expected);
    programAppNum = program;
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    QCOMPARE(params.appNum, expected);
    params.appNum = 7;
    params.resetDefaults();
    QCOMPARE(params.appNum, expected);
}

void TstReportParams::courseAttempts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QList<bool>>("flags"); // last, all, combined, single
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::newRow("last") << 0 << 4 << QList<bool>{true, false, false, false} << 0 << QStringLiteral("Latest");
    QTest::newRow("all, attempt ignored") << 1 << 7 << QList<bool>{false, true, false, false} << 0
                                          << QStringLiteral("All");
    QTest::newRow("combined") << 2 << 0 << QList<bool>{false, false, true, false} << 0 << QStringLiteral("Combined");
    QTest::newRow("single") << 3 << 2 << QList<bool>{false, false, false, true} << 2 << QStringLiteral("#2");
    QTest::newRow("unknown mode") << 9 << 2 << QList<bool>{false, false, false, false} << 0
                                  << QStringLiteral("Unknown");
}

void TstReportParams::courseAttempts()
{
    QFETCH(int, mode);
    QFETCH(int, attempt);
    QFETCH(QList<bool>, flags);
    QFETCH(int, number);
    QFETCH(QString, caption);
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.setAttemptsMode(3, 5); // every mode replaces the previous choice
    params.setAttemptsMode(mode, attempt);
    QCOMPARE((QList<bool>{params.courseAttemptLast, params.courseAttemptAll, params.courseAttemptCombined,
                          params.courseAttemptSingle}),
             flags);
    QCOMPARE(params.courseAttemptNumber, number);
    QCOMPARE(params.courseAttemptCaption(), caption);
}

void TstReportParams::testAttempts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QList<bool>>("flags"); // last, all, combined, single, best, worst
    QTest::addColumn<int>("number");
    QTest::newRow("last") << 0 << 3 << true << QList<bool>{true, false, false, false, false, false} << 0;
    QTest::newRow("all") << 1 << 3 << true << QList<bool>{false, true, false, false, false, false} << 0;
    QTest::newRow("combined") << 2 << 0 << true << QList<bool>{false, false, true, false, false, false} << 0;
    QTest::newRow("single") << 3 << 3 << true << QList<bool>{false, false, false, true, false, false} << 3;
    QTest::newRow("best, questions") << 4 << 2 << false << QList<bool>{false, false, false, false, true, false} << 0;
    QTest::newRow("worst") << 5 << 2 << true << QList<bool>{false, false, false, false, false, true} << 0;
}

void TstReportParams::testAttempts()
{
    QFETCH(int, mode);
    QFETCH(int, attempt);
    QFETCH(bool, detailed);
    QFETCH(QList<bool>, flags);
    QFETCH(int, number);
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.setCompletedMode(int(Reports::AttemptType::Single), 9, !detailed);
    params.setCompletedMode(mode, attempt, detailed);
    QCOMPARE((QList<bool>{params.testAttemptLast, params.testAttemptAll, params.testAttemptCombined,
                          params.testAttemptSingle, params.testAttemptBest, params.testAttemptWorst}),
             flags);
    QCOMPARE(params.testAttemptNumber, number);
    QCOMPARE(params.percentDetailed, detailed);
}

void TstReportParams::percentCaption_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << 0 << true << QStringLiteral("All");
    QTest::newRow("detailed above") << 75 << true << QStringLiteral("Detailed above 75%");
    QTest::newRow("questions above") << 75 << false << QStringLiteral("Questions above 75%");
    QTest::newRow("detailed below") << -30 << true << QStringLiteral("Detailed below 30%");
    QTest::newRow("questions below") << -30 << false << QStringLiteral("Questions below 30%");
}

void TstReportParams::percentCaption()
{
    QFETCH(int, percent);
    QFETCH(bool, detailed);
    QFETCH(QString, caption);
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.percent = percent;
    params.percentDetailed = detailed;
    QCOMPARE(params.percentCaption(), caption);
}

void TstReportParams::dates()
{
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    QCOMPARE(params.dateFromSql(), QStringLiteral("NULL"));
    QCOMPARE(params.dateToSql(), QStringLiteral("NULL"));
    QCOMPARE(params.dateRangeCaption(), QStringLiteral("All"));

    params.dateFrom = QDate(2024, 3, 5);
    params.dateTo = QDate(2024, 12, 31);
    QCOMPARE(params.dateFromSql(), QStringLiteral("'2024-03-05'"));
    QCOMPARE(params.dateToSql(), QStringLiteral("'2024-12-31'"));
    const QLocale locale = QLocale::system();
    QCOMPARE(params.dateRangeCaption(), QStringLiteral("%1 to %2").arg(locale.toString(params.dateFrom, QLocale::ShortFormat),
                                                                      locale.toString(params.dateTo, QLocale::ShortFormat)));

    // The database takes today's dates as its own date literals.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    const QString statement = QStringLiteral("select cast(%1 as date), cast(%2 as date), cast(%3 as date) "
                                             "from rdb$database");
    QSqlQuery query(database);
    QVERIFY2(query.exec(TReportParams::fillSql(statement, params.dateFromSql(), TReportParams::todaySql(false),
                                               TReportParams::todaySql(true))),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toDate(), params.dateFrom);
    const QDate local = query.value(1).toDate();
    const QDate utc = query.value(2).toDate();
    QVERIFY(local == QDate::currentDate() || local == QDate::currentDate().addDays(-1));
    QVERIFY(qAbs(local.daysTo(utc)) <= 1);
    const QDate utcNow = QDateTime::currentDateTimeUtc().date();
    QVERIFY(utc == utcNow || utc == utcNow.addDays(-1));
}

void TstReportParams::nameOrder_data()
{
    QTest::addColumn<int>("dbVersion");
    QTest::addColumn<int>("nameOrder");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("terms");
    const QString lastFirst = QStringLiteral("upper(v.last_name), upper(v.first_name), upper(v.login_name)");
    const QString firstLast = QStringLiteral("upper(v.first_name), upper(v.last_name), upper(v.login_name)");
    const QString login = QStringLiteral("upper(v.login_name)");
    QTest::newRow("709, first name first asked") << 709 << 3 << 0 << lastFirst;
    QTest::newRow("710, first name first") << 710 << 3 << 3 << firstLast;
    QTest::newRow("710, 4") << 710 << 4 << 4 << firstLast;
    QTest::newRow("710, last name first") << 710 << 0 << 0 << lastFirst;
    QTest::newRow("710, 2") << 710 << 2 << 2 << lastFirst;
    QTest::newRow("login name on 709") << 709 << 1 << 1 << login;
    QTest::newRow("login name on 760") << 760 << 1 << 1 << login;
}

void TstReportParams::nameOrder()
{
    QFETCH(int, dbVersion);
    QFETCH(int, nameOrder);
    QFETCH(int, number);
    QFETCH(QString, terms);
    TReportParams params(mSyllabi, QStringLiteral("GB"), dbVersion);
    params.nameOrder = nameOrder;
    QCOMPARE(params.nameOrderNumber(), number);
    QCOMPARE(params.nameOrderSql(QStringLiteral("v.")), terms);
    QCOMPARE(params.nameOrderSql(QString()), QString(terms).remove(QStringLiteral("v.")));
}

void TstReportParams::unknownTypeFails()
{
    reportTypes.append(reportType(Reports::ListUser, {0}));
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.type = 99;
    params.sql = QStringLiteral("select 1 from rdb$database");
    params.reportXml = QStringLiteral("kept");
    TTaskResult result;
    QVERIFY(!params.buildQuery(result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Unknown report type 99"));
    QCOMPARE(params.sql, QStringLiteral("select 1 from rdb$database"));
    QCOMPARE(params.reportXml, QStringLiteral("kept"));

    // A defined type without a definition row is as unknown as any other.
    params.type = Reports::ListCourse;
    result.clear();
    QVERIFY(!params.buildQuery(result));
    QCOMPARE(result.message(), QStringLiteral("Unknown report type 15"));

    // The home page's list builds without a row of its own.
    params.type = Reports::OverallSummaryScreen;
    params.userNum = 12;
    result.clear();
    QVERIFY2(params.buildQuery(result), qPrintable(result.fullMessage()));
    QCOMPARE(params.reportXml, QStringLiteral("kept"));
}

void TstReportParams::definitionOfTheSubType_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("reportXml");
    QTest::newRow("normal") << QList<int>{0, 3} << int(Reports::Normal) << QStringLiteral("definition 0");
    QTest::newRow("extra data of its own") << QList<int>{0, 3} << int(Reports::ExtraData)
                                           << QStringLiteral("definition 3");
    QTest::newRow("extra data falls back to normal") << QList<int>{0} << int(Reports::ExtraData)
                                                     << QStringLiteral("definition 0");
    QTest::newRow("single attempt of its own") << QList<int>{0, 1} << int(Reports::TestOverallSingle)
                                               << QStringLiteral("definition 1");
    QTest::newRow("single attempt missing stays empty") << QList<int>{0} << int(Reports::TestOverallSingle)
                                                        << QString();
}

void TstReportParams::definitionOfTheSubType()
{
    QFETCH(QList<int>, indexes);
    QFETCH(int, subType);
    QFETCH(QString, reportXml);
    reportTypes.append(reportType(Reports::TestOverall, indexes));
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.type = Reports::TestOverall;
    params.subType = subType;
    params.reportXml = QStringLiteral("previous");
    TTaskResult result;
    QVERIFY2(params.buildQuery(result), qPrintable(result.fullMessage()));
    QCOMPARE(params.reportXml, reportXml);
}

void TstReportParams::statementWithoutDefinition_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("statement"); // empty when building fails

    QTest::newRow("course entries, no stored type") << int(Reports::ListCourseEntries) << false
                                                    << QStringLiteral("FROM VIEW_COURSE_ENTRIES v");
    QTest::newRow("test entries, no stored type") << int(Reports::ListTestEntries) << false
                                                  << QStringLiteral("FROM PROC_TEST_ENTRIES_VIEW(");
    QTest::newRow("course results, no stored type") << int(Reports::CourseDetailed) << false
                                                    << QStringLiteral("from res_course_entry(");
    QTest::newRow("stored type, its definition not taken") << int(Reports::TestDetailed) << true
                                                           << QStringLiteral("from res_test_entry(");
    QTest::newRow("home page activity") << int(Reports::OverallSummaryScreen) << false
                                        << QStringLiteral("FROM RES_USER_LATEST_ACTIVITY(");
    QTest::newRow("no statement for the type") << 99 << false << QString();
    QTest::newRow("stored type without a statement") << 22 << true << QString();
}

void TstReportParams::statementWithoutDefinition()
{
    QFETCH(int, type);
    QFETCH(bool, listed);
    QFETCH(QString, statement);
    if (listed)
        reportTypes.append(reportType(type, {0}));
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.type = type;
    params.userNum = 12;
    params.sql = QStringLiteral("unchanged");
    params.reportXml = QStringLiteral("kept");
    TTaskResult result;
    const bool built = params.buildStatement(result);
    QCOMPARE(params.reportXml, QStringLiteral("kept"));
    if (statement.isEmpty()) {
        QVERIFY(!built);
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
        QCOMPARE(result.message(), QStringLiteral("Unknown report type %1").arg(type));
        QCOMPARE(params.sql, QStringLiteral("unchanged"));
        QVERIFY(params.translatedSyllabusNums.isEmpty());
        return;
    }
    QVERIFY2(built, qPrintable(result.fullMessage()));
    QVERIFY2(params.sql.contains(statement), qPrintable(params.sql));
    // The hints of every build are filled as buildQuery fills them.
    QCOMPARE(params.translatedSyllabusNums, (QList<int>{3, 1000005}));

    // A printed report of the same parameters still needs its stored type.
    params.resetDefaults();
    params.type = type;
    result.clear();
    QCOMPARE(params.buildQuery(result), listed || type == Reports::OverallSummaryScreen);
}

void TstReportParams::syllabusHintsFromTheSyllabusList()
{
    reportTypes.append(reportType(Reports::ListUser, {0}));
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    params.type = Reports::ListUser;
    TTaskResult result;
    QVERIFY(params.buildQuery(result));
    // The supplied syllabi and the school's own marked for translation.
    QCOMPARE(params.translatedSyllabusNums, (QList<int>{3, 1000005}));
    QCOMPARE(params.syllabusRhythmUs.isEmpty(), params.durationColumns.isEmpty());

    // Rhythm naming only with duration columns; lists the caller filled stay as they are.
    params.resetDefaults();
    params.type = Reports::ListUser;
    params.durationColumns = {QStringLiteral("LEVEL_DESC")};
    params.translatedSyllabusNums = {1000004};
    QVERIFY(params.buildQuery(result));
    QCOMPARE(params.syllabusRhythmUs, (QMap<int, bool>{{3, true}, {1000004, false}, {1000005, true}}));
    QCOMPARE(params.translatedSyllabusNums, QList<int>{1000004});

    // Without a syllabus list nothing is filled and nothing fails.
    TReportParams bare(QSharedPointer<TSyllabusList>(), QStringLiteral("GB"), 760);
    bare.type = Reports::ListUser;
    bare.durationColumns = {QStringLiteral("LEVEL_DESC")};
    QVERIFY(bare.buildQuery(result));
    QVERIFY(bare.syllabusRhythmUs.isEmpty() && bare.translatedSyllabusNums.isEmpty());
}

void TstReportParams::templatesFilledInOnePass()
{
    // A marker inside a value is text, not a marker; later markers still count.
    QCOMPARE(TReportParams::fillSql(QStringLiteral("f(%1, %2, %3)"), QStringLiteral("%2"), TReportParams::sqlInt(-4),
                                    TReportParams::sqlText(QStringLiteral("100% %1"))),
             QStringLiteral("f(%2, -4, '100% %1')"));
    QCOMPARE(TReportParams::fillSql(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12"), QStringLiteral("a"),
                                    QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                                    QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i"),
                                    TReportParams::sqlFlag(true), TReportParams::sqlFlag(false),
                                    TReportParams::sqlText(QStringLiteral("it's"))),
             QStringLiteral("a b c d e f g h i 1 0 'it''s'"));
}

void TstReportParams::translatedTextsRunAsLiterals()
{
    // Translations with an apostrophe, a percent sign and a marker.
    TStubTranslator translator({{{"TReportParams", "< First Name >"}, QStringLiteral("< Prénom de l'élève %2 >")},
                                {{"TReportParams", "< Last Name >"}, QStringLiteral("< 100% O''Neil's >")}});
    QCoreApplication::installTranslator(&translator);
    TReportParams params(mSyllabi, QStringLiteral("GB"), 760);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(params.firstNamePlaceholder, QStringLiteral("< Prénom de l'élève %2 >"));

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    const QString statement = QStringLiteral("select %1 from rdb$database where %2 <> %3");
    params.sql = TReportParams::fillSql(statement,
                                        TReportParams::fillSql(QStringLiteral("cast(%1 as varchar(100)) as first_text, cast(%2 as varchar(100)) as last_text"),
                                                               params.firstNamePlaceholderSql(),
                                                               params.lastNamePlaceholderSql()),
                                        params.firstNamePlaceholderSql(), params.lastNamePlaceholderSql());
    QSqlQuery query(database);
    QVERIFY2(query.exec(params.sql), qPrintable(query.lastError().text() + QLatin1Char('\n') + params.sql));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), params.firstNamePlaceholder);
    QCOMPARE(query.value(1).toString(), params.lastNamePlaceholder);
    QVERIFY(!query.next());
}

QTEST_GUILESS_MAIN(TstReportParams)
#include "tst_report_params.moc"
