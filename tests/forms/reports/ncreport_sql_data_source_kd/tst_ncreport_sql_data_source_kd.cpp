/*
 * Runs the report data source on selects of literal values and checks what comes back from its
 * columns. One copied database connection and one installed translator are set up once and shared
 * by the tests, while each test builds its own source and parameters. The path is the same in most
 * of them: fill the parameters, hand them with the connection to the source through openSource,
 * then read rows with next. The checks cover date formats, per-row translation and the naming of
 * note values.
 */
#include "application/settings/program_settings.h"
#include "content/reports/report_params.h"
#include "forms/reports/ncreport_sql_data_source_kd.h"

#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

// Rows of literal values: each row a select from rdb$database, joined with union all.
static QString rowsSql(const QStringList &rows)
{
    // For {"1 A", "2 A"} the result is "select 1 A from rdb$database union all select 2 A from
    // rdb$database". Plain union would merge equal rows, so the all is needed to keep one result
    // row per list entry.
    QStringList selects;
    for (const QString &row : rows)
        selects << QStringLiteral("select %1 from rdb$database").arg(row);
    return selects.join(QStringLiteral(" union all "));
}

class TstNCReportSQLDataSourceKD : public QObject
{
    Q_OBJECT

private:
    // Declared before the handle in mDb, so it is destroyed after that handle.
    TPackagedTestDatabase mCopies{QStringLiteral("report_ds")};
    QSqlDatabase mDb;
    // Installing a translator does not pass its ownership to Qt, so this pointer has to keep it
    // alive until cleanupTestCase has removed it.
    std::unique_ptr<TStubTranslator> mTranslator;

    // Opens a source on the test connection over params, whose sql is the statement.
    bool openSource(NCReportSQLDataSourceKD &source, TReportParams &params, const QString &sql)
    {
        // The statement has to be in params before setSession, because the source's query text is
        // expected to equal it as soon as that call returns.
        params.sql = sql;
        source.setId(QStringLiteral("test"));
        source.setSession(&params, mDb.connectionName());
        return source.open();
    }

    // The values of one column, row by row.
    static QVariantList columnValues(NCReportSQLDataSourceKD &source, const QString &name)
    {
        QVariantList values;
        // A newly opened source stands before its first row, so next comes before the first read.
        // The loop uses up the result, so this works once for each open.
        while (source.next())
            values << source.value(source.columnIndexByName(name));
        return values;
    }

private Q_SLOTS:
    void initTestCase()
    {
        mDb = mCopies.open();
        QVERIFY(mDb.isOpen());
        // The keys pair a table field with the English text. The German texts differ from the
        // English ones, so a test can tell a translated row from an untouched one.
        mTranslator = std::make_unique<TStubTranslator>(QHash<TStubTranslator::Key, QString>{
            {{"g_topics.topic_name", "Intervals"}, "Intervalle"},
            {{"g_course.course_name", "Course A"}, "Kurs A"},
            {{"g_level.level_desc", "Level one"}, "Stufe eins"},
        });
        QCoreApplication::installTranslator(mTranslator.get());
    }

    void cleanupTestCase() { QCoreApplication::removeTranslator(mTranslator.get()); }

    void sessionAndColumns()
    {
        NCReportSQLDataSourceKD source;
        // Before any open the column count is -1, not 0, and a column name is an empty string.
        QCOMPARE(source.columnCount(), -1);
        QCOMPARE(source.columnName(0), QString());
        TReportParams params(nullptr, "US", 800);
        params.sql = "select 1 from rdb$database";
        // An empty connection name falls back to "koldar5". The source is not opened here;
        // openSource sets the session again with the test's own connection.
        source.setSession(&params, QString());
        QCOMPARE(source.settings().connectionId, QStringLiteral("koldar5"));
        QCOMPARE(source.settings().queryText, params.sql);

        QVERIFY(openSource(source, params, "select 7 as COURSE_NUM, cast('x' as varchar(5)) as COURSE_NAME "
                                           "from rdb$database"));
        QCOMPARE(source.columnCount(), 2);
        QCOMPARE(source.columnName(1), QStringLiteral("COURSE_NAME"));
        // Two columns have the indexes 0 and 1, so 2 is the first index out of range; it gives an
        // empty name.
        QCOMPARE(source.columnName(2), QString());
        QVERIFY(source.hasColumn("COURSE_NUM"));
        QVERIFY(!source.hasColumn("TEST_NUM"));
        QVERIFY(source.isValidColumn(1));
        QVERIFY(!source.isValidColumn(2));
        QVERIFY(source.next());
        // intValue reports success by its return value and writes the number through its argument.
        // The text 'x' in column 1 and the index -1 both give false.
        int number = 0;
        QVERIFY(source.intValue(0, number));
        QCOMPARE(number, 7);
        QVERIFY(!source.intValue(1, number));
        QVERIFY(!source.intValue(-1, number));
        QCOMPARE(source.value(QStringLiteral("COURSE_NAME")).toString(), QStringLiteral("x"));
    }

    // A source that was open and then fails on a new statement must not keep the old columns: its
    // count goes from 1 back to -1.
    void failedOpenLeavesTheSourceReset()
    {
        NCReportSQLDataSourceKD source;
        TReportParams params(nullptr, "US", 800);
        QVERIFY(openSource(source, params, "select 1 as A from rdb$database"));
        QCOMPARE(source.columnCount(), 1);
        QVERIFY(!openSource(source, params, "select no_such_column from rdb$database"));
        QCOMPARE(source.columnCount(), -1);
        QVERIFY(!source.errorText().isEmpty());

        NCReportSQLDataSourceKD unknown;
        params.sql = "select 1 from rdb$database";
        unknown.setSession(&params, QStringLiteral("no such connection"));
        QVERIFY(!unknown.open());
        QCOMPARE(unknown.columnCount(), -1);
    }

    void dateFormats()
    {
        NCReportSQLDataSourceKD source;
        TReportParams params(nullptr, "US", 800);
        // Formats are looked up by column name. A formatted column comes back as text, END_DATE
        // without a format stays a QDate, and a format for a column the query lacks does no harm.
        params.dateFormats.insert("START_DATE", "dd.MM.yyyy");
        params.dateFormats.insert("STATS_DATE", "yyyy-MM-dd hh:mm");
        params.dateFormats.insert("MISSING_COLUMN", "yyyy");
        QVERIFY(openSource(source, params,
                           "select cast('2024-03-05' as date) START_DATE, cast('2024-03-05' as date) END_DATE, "
                           "cast('2024-03-05 14:30:00' as timestamp) STATS_DATE, cast(null as date) NULL_DATE "
                           "from rdb$database"));
        QVERIFY(source.next());
        QCOMPARE(source.value(0), QVariant(QStringLiteral("05.03.2024")));
        QCOMPARE(source.value(1), QVariant(QDate(2024, 3, 5)));
        QCOMPARE(source.value(2), QVariant(QStringLiteral("2024-03-05 14:30")));
        QVERIFY(source.value(3).toString().isEmpty());
        // Starts as true so that the check below proves value() cleared it; index 9 is beyond the
        // four columns.
        bool ok = true;
        QVERIFY(!source.value(9, &ok).isValid());
        QVERIFY(!ok);
    }

    void translation_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("expected");
        const QString course = "cast('Course A' as varchar(20)) COURSE_NAME";
        QTest::newRow("topic name in every row")
            << rowsSql({"5 COURSE_NUM, cast('Intervals' as varchar(20)) TOPIC_NAME",
                        "6 COURSE_NUM, cast('Intervals' as varchar(20)) TOPIC_NAME"})
            << "TOPIC_NAME" << 73 << QStringList{"Intervalle", "Intervalle"};
        // translation() marks only course 5 as translated, so of two rows with the same text the
        // one with course 6 keeps its English name.
        QTest::newRow("course name of translated courses only")
            << rowsSql({"5 COURSE_NUM, " + course, "6 COURSE_NUM, " + course})
            << "COURSE_NAME" << 50 << QStringList{"Kurs A", "Course A"};
        // 6 is outside the translated set in both columns of the first row, so its name stays. In
        // the second row 9 is outside the set but course 5 is in it, and the name is translated.
        QTest::newRow("test number decides before the course number")
            << rowsSql({"6 TEST_NUM, 6 COURSE_NUM, " + course, "9 TEST_NUM, 5 COURSE_NUM, " + course})
            << "COURSE_NAME" << 50 << QStringList{"Course A", "Kurs A"};
        // With a syllabus number but no name column the set is not consulted: 1000001 is not in it
        // and its level is still translated.
        QTest::newRow("syllabus number without course or syllabus name")
            << rowsSql({"3 SYLLABUS_NUM, cast('Level one' as varchar(20)) LEVEL_DESC",
                        "1000001 SYLLABUS_NUM, cast('Level one' as varchar(20)) LEVEL_DESC"})
            << "LEVEL_DESC" << 62 << QStringList{"Stufe eins", "Stufe eins"};
        // Adding SYLLABUS_NAME brings the set {3} into play, so syllabus 4 keeps the English
        // level.
        QTest::newRow("syllabus name: translated syllabi only")
            << rowsSql({"3 SYLLABUS_NUM, cast('x' as varchar(5)) SYLLABUS_NAME, cast('Level one' as varchar(20)) LEVEL_DESC",
                        "4 SYLLABUS_NUM, cast('x' as varchar(5)) SYLLABUS_NAME, cast('Level one' as varchar(20)) LEVEL_DESC"})
            << "LEVEL_DESC" << 62 << QStringList{"Stufe eins", "Level one"};
        QTest::newRow("no columns to decide: a negative field id stays")
            << rowsSql({"cast('Course A' as varchar(20)) COURSE_NAME"}) << "COURSE_NAME" << -1
            << QStringList{"Course A"};
    }

    void translation()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(int, field);
        QFETCH(QStringList, expected);
        NCReportSQLDataSourceKD source;
        TReportParams params(nullptr, "US", 800);
        params.translatedColumns.insert(column, field);
        // A translated column that the query does not return must not make the open fail.
        params.translatedColumns.insert("NOT_IN_THE_QUERY", 73);
        params.translatedCourseNums = {5};
        params.translatedSyllabusNums = {3};
        QVERIFY(openSource(source, params, sql));
        QStringList texts;
        for (const QVariant &value : columnValues(source, column))
            texts << value.toString();
        QCOMPARE(texts, expected);
    }

    void noteValueNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QStringList>("expected");
        const QString tag = "cast('A [[duration=8]] [[plain]]' as varchar(40)) DESCR";
        // Syllabus 1 maps to American names and 2 to British ones. 9 is not in the map and keeps
        // the "quaver" of the row before; the setting 1 would have given "eighth note", so a
        // fallback to it would show.
        QTest::newRow("syllabus map, unknown syllabus keeps the previous naming")
            << rowsSql({"1 SYLLABUS_NUM, " + tag, "2 SYLLABUS_NUM, " + tag, "9 SYLLABUS_NUM, " + tag})
            << 1 << QStringList{"A eighth note plain", "A quaver plain", "A quaver plain"};
        // The setting is 0 here, yet the first row gets the American name: a RHYTHM_US column
        // outranks the program setting.
        QTest::newRow("rhythm flag of the row")
            << rowsSql({"1 RHYTHM_US, " + tag, "0 RHYTHM_US, " + tag}) << 0
            << QStringList{"A eighth note plain", "A quaver plain"};
        QTest::newRow("the program setting, American") << rowsSql({tag}) << 1 << QStringList{"A eighth note plain"};
        QTest::newRow("the program setting, British") << rowsSql({tag}) << 0 << QStringList{"A quaver plain"};
    }

    void noteValueNames()
    {
        QFETCH(QString, sql);
        QFETCH(int, setting);
        QFETCH(QStringList, expected);
        // The settings object is shared by the whole process, so each data row sets the value
        // itself before it opens a source.
        TProgramSettings::instance()->mLangRhythm = setting;
        NCReportSQLDataSourceKD source;
        TReportParams params(nullptr, "US", 800);
        params.durationColumns << "DESCR" << "NOT_IN_THE_QUERY";
        params.syllabusRhythmUs = {{1, true}, {2, false}};
        QVERIFY(openSource(source, params, sql));
        QStringList texts;
        for (const QVariant &value : columnValues(source, "DESCR"))
            texts << value.toString();
        QCOMPARE(texts, expected);
    }
};

QTEST_MAIN(TstNCReportSQLDataSourceKD)
#include "tst_ncreport_sql_data_source_kd.moc"
