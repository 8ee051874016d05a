/*
 * Tests reading the report types and their XML definitions from a database into the process-wide
 * list reportTypes. Most tests hand SQL statements to readNums, which opens a database with them,
 * runs TReportData::readDB and returns the type numbers in list order; the test then looks up
 * single types in reportTypes itself. That list is shared state, so cleanup empties it between
 * tests, and a pointer from findType is used only within the test that fetched it. Between them
 * the tests cover sort order, choice of language, unpacking, translated titles and a read that
 * fails.
 */
#include "content/reports/report_enums.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "report_definition_rows.h"
#include "stub_translator.h"

#include <QtCore/QMetaEnum>
#include <QtTest/QTest>

using namespace TReportDefinitionRows;

class TstReportTypes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data supplies
    // the rows for the slot of the same name and is not a test of its own.
    void cleanup();
    void everySuppliedTypeWithADefinitionIsListed();
    void definitions_data();
    void definitions();
    void typesFollowTheirSortKeyThenTitle();
    void definitionByIndex();
    void groupText_data();
    void groupText();
    void titlesFollowTheLanguage();
    void failedReadLeavesTheListEmpty();

private:
    QList<int> readNums(const QStringList &statements);

    TPackagedTestDatabase mDatabases{QStringLiteral("report-types")};
};

void TstReportTypes::cleanup()
{
    // Qt Test calls cleanup after every test function and after each data row, so no row starts
    // with the types read by the one before.
    reportTypes.clear();
}

// Keeps the order of the list, so a caller can check sorting as well as content. A failure comes
// back as one negative number, -1 for a database that did not open and -2 for a failed read, which
// no comparison with real type numbers matches. An empty result therefore means a read that
// succeeded and found nothing to list.
QList<int> TstReportTypes::readNums(const QStringList &statements)
{
    const QSqlDatabase database = mDatabases.open(statements);
    if (!database.isOpen())
        return {-1};
    TTaskResult result;
    if (!TReportData::readDB(result, database)) {
        // The caller gets only numbers back, so the text of the error has to be logged here.
        qWarning() << result.fullMessage();
        return {-2};
    }
    // reportTypes stays filled after the return; callers go on to look at the types themselves.
    QList<int> nums;
    for (const TReportType *type : std::as_const(reportTypes))
        nums.append(type->num);
    return nums;
}

void TstReportTypes::everySuppliedTypeWithADefinitionIsListed()
{
    // One English definition for every supplied type that has none yet.
    const QString definitions = QStringLiteral(
        "INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME) "
        "SELECT rt.REPORT_TYPE_NUM, 0, 'en_US', x'3C4E435265706F72742F3E', 'r.xml' FROM G_REPORT_TYPE rt "
        "WHERE NOT EXISTS (SELECT 1 FROM G_REPORT_XML rx WHERE rx.REPORT_TYPE_NUM = rt.REPORT_TYPE_NUM "
        "AND rx.REPORT_TYPE_INDEX = 0 AND rx.LANGUAGE_CODE = 'en_US')");
    QList<int> nums = readNums({definitions});
    // The types come in their sort order, so both sides are put in number order before they are
    // compared. A type listed twice would still show as a difference.
    std::sort(nums.begin(), nums.end());

    // Every report type but None and the home page's list, which is built without a row.
    QList<int> expected;
    // Walking the enum means that a new report type without a supplied row makes this test fail.
    const QMetaEnum types = QMetaEnum::fromType<Reports::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const int value = types.value(i);
        if (value != Reports::None && value != Reports::OverallSummaryScreen)
            expected.append(value);
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(nums, expected);
    // The fixed count also catches a type that disappears from the enum and the table together,
    // which the comparison above would let through.
    QCOMPARE(nums.size(), 23);

    for (const TReportType *type : std::as_const(reportTypes)) {
        QVERIFY2(!TReportData::groupText(type->group).isEmpty(), qPrintable(type->titleSource));
        QVERIFY(!type->title.isEmpty() && !type->description.isEmpty());
        // No translator is installed here, so the title shown is the source text itself.
        QCOMPARE(type->title, type->titleSource);
        // Shows that the inserted bytes come back as text. The NOT EXISTS keeps an English
        // definition with index 0 that is already supplied, and such a type would give its own
        // text here.
        QCOMPARE(type->reportXml(Reports::Normal), QStringLiteral("<NCReport/>"));
        QCOMPARE(type->reportXmls.constFirst().fileName, QStringLiteral("r.xml"));
    }
    // A type offers the choices its statement reads: the detailed test results take
    // users, tests, dates and a percentage; the syllabus list only a syllabus.
    const TReportType *testDetailed = reportTypes.findType(Reports::TestDetailed);
    // The comparison of the numbers has already shown that both types are listed, so the results
    // of findType are used without a null check.
    QVERIFY(testDetailed->selectUsers && testDetailed->selectTests && testDetailed->selectDates
            && testDetailed->selectPercentage && !testDetailed->selectCourses && !testDetailed->selectTopics);
    const TReportType *syllabi = reportTypes.findType(Reports::ListSyllabus);
    QVERIFY(syllabi->selectSyllabus && !syllabi->selectUsers && !syllabi->selectClasses && !syllabi->selectDates);
}

// Each row holds the inserts for the user list, the definition indexes expected afterwards in
// order, and the text expected for the first of them. An empty list of indexes means that the type
// must not be listed at all.
void TstReportTypes::definitions_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QString>("firstXml");

    const QString text = xmlText(QStringLiteral("Users"));
    const QByteArray utf8 = text.toUtf8();
    QTest::newRow("plain") << QStringList{insert(Reports::ListUser, 0, QStringLiteral("en_US"), utf8)}
                           << QList<int>{0} << text;
    // qCompress writes the unpacked length in four bytes and then a zlib stream. The expected text
    // is the same as in the plain row, so the way of storing must not show after the read.
    QTest::newRow("compressed") << QStringList{insert(Reports::ListUser, 0, QStringLiteral("en_US"), qCompress(utf8))}
                                << QList<int>{0} << text;
    // Looks like qCompress output (length, then a zlib header) but does not inflate.
    const QByteArray broken = QByteArray::fromHex("000000107801") + QByteArray("not a zlib stream");
    // Bytes that fail to unpack must not fail the read: they are decoded as UTF-8 like a plain
    // definition.
    QTest::newRow("broken compression used as stored")
        << QStringList{insert(Reports::ListUser, 0, QStringLiteral("en_US"), broken)} << QList<int>{0}
        << QString::fromUtf8(broken);
    // Inserted as 2, 1, 0 and expected as 0, 1, 2, so the first definition is the one inserted
    // last.
    QTest::newRow("three indexes written backwards, read in index order")
        << QStringList{insert(Reports::ListUser, 2, QStringLiteral("en_US"), "two"),
                       insert(Reports::ListUser, 1, QStringLiteral("en_US"), qCompress("one")),
                       insert(Reports::ListUser, 0, QStringLiteral("en_US"), utf8)}
        << QList<int>{0, 1, 2} << text;
    QTest::newRow("other languages only: not listed")
        << QStringList{insert(Reports::ListUser, 0, QStringLiteral("de_DE"), utf8),
                       insert(Reports::ListUser, 1, QStringLiteral("fr_FR"), utf8)}
        << QList<int>() << QString();
    // The German definition must not take the place of the English one with the same index 0, and
    // index 3, which exists in French only, must not appear.
    QTest::newRow("other languages left out of a listed type")
        << QStringList{insert(Reports::ListUser, 0, QStringLiteral("de_DE"), "deutsch"),
                       insert(Reports::ListUser, 0, QStringLiteral("en_US"), utf8),
                       insert(Reports::ListUser, 3, QStringLiteral("fr_FR"), "français")}
        << QList<int>{0} << text;
}

void TstReportTypes::definitions()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, indexes);
    QFETCH(QString, firstXml);

    // A second type, so that the rows of the two are told apart.
    rows.prepend(clear());
    // The DELETE was put in front because it has to run before the inserts; after them it would
    // remove the rows under test.
    rows.append(insert(Reports::ListCourse, 0, QStringLiteral("en_US"), "courses", QStringLiteral("courses.xml")));
    const QList<int> nums = readNums(rows);
    QCOMPARE(nums.contains(Reports::ListUser), !indexes.isEmpty());
    QVERIFY(nums.contains(Reports::ListCourse));
    // The course list is always there. The user list makes it two, but only when the row gave it
    // an English definition.
    QCOMPARE(nums.size(), indexes.isEmpty() ? 1 : 2);

    const TReportType *courses = reportTypes.findType(Reports::ListCourse);
    QCOMPARE(courses->reportXmls.size(), 1);
    QCOMPARE(courses->reportXml(Reports::Normal), QStringLiteral("courses"));
    QCOMPARE(courses->reportXmls.constFirst().fileName, QStringLiteral("courses.xml"));
    // Without a listed user type there is nothing more to compare, and the pointer fetched next
    // must not be dereferenced.
    if (indexes.isEmpty())
        return;

    const TReportType *users = reportTypes.findType(Reports::ListUser);
    // Collected in stored order and not sorted, so the comparison below also checks the order of
    // the definitions.
    QList<int> read;
    for (const TReportXml &definition : users->reportXmls) {
        read.append(definition.index);
        QCOMPARE(definition.typeNum, int(Reports::ListUser));
        QCOMPARE(definition.languageCode, QStringLiteral("en_US"));
    }
    QCOMPARE(read, indexes);
    QCOMPARE(users->reportXmls.constFirst().xml, firstXml);
    // Only the row with three indexes gets here. Its index 1 was stored compressed and its index 2
    // plain, so the form is recognised for each definition and not once per type.
    if (indexes.size() == 3) {
        QCOMPARE(users->reportXml(1), QStringLiteral("one"));
        QCOMPARE(users->reportXml(2), QStringLiteral("two"));
    }
}

void TstReportTypes::typesFollowTheirSortKeyThenTitle()
{
    // Sort key first, then the title without regard to case, then the number.
    const QList<int> nums = readNums({clear(),
                                      QStringLiteral("UPDATE G_REPORT_TYPE SET SORT_KEY = 5, REPORT_TITLE = 'beta' "
                                                     "WHERE REPORT_TYPE_NUM = 4"),
                                      QStringLiteral("UPDATE G_REPORT_TYPE SET SORT_KEY = 5, REPORT_TITLE = 'Alpha' "
                                                     "WHERE REPORT_TYPE_NUM = 5"),
                                      QStringLiteral("UPDATE G_REPORT_TYPE SET SORT_KEY = 1 WHERE REPORT_TYPE_NUM = 6"),
                                      insert(4, 0, QStringLiteral("en_US"), "a"),
                                      insert(5, 0, QStringLiteral("en_US"), "b"),
                                      insert(6, 0, QStringLiteral("en_US"), "c")});
    // Type 6 leads with sort key 1. Types 4 and 5 share key 5, so their titles decide, and Alpha
    // puts 5 before 4, the reverse of their numbers.
    QCOMPARE(nums, (QList<int>{6, 5, 4}));
}

void TstReportTypes::definitionByIndex()
{
    // Built by hand without a database, so this checks the lookup alone.
    TReportType type;
    type.reportXmls = {TReportXml{7, 0, QStringLiteral("en_US"), QStringLiteral("normal"), QString()},
                       TReportXml{7, 3, QStringLiteral("en_US"), QStringLiteral("extra"), QString()},
                       TReportXml{7, 3, QStringLiteral("en_US"), QStringLiteral("second extra"), QString()}};
    // Index 3 is there twice, and the first one in the list wins.
    QCOMPARE(type.reportXml(Reports::ExtraData), QStringLiteral("extra"));
    // No German definition exists, so the lookup falls back on the English one.
    QCOMPARE(type.reportXml(Reports::Normal, QStringLiteral("de_DE")), QStringLiteral("normal"));
    QVERIFY(type.hasReportXml(Reports::ExtraData));
    // An index that is not there gives an empty string; hasReportXml tells the same without
    // fetching the text.
    QVERIFY(type.reportXml(5).isEmpty());
    QVERIFY(!type.hasReportXml(5));
    QVERIFY(!type.hasReportXml(Reports::TestOverallSingle));

    // A copy holds its own definitions.
    TReportType copy = type;
    // Emptying the original must leave the copy whole, so the copy may not refer to the original's
    // list.
    type.reportXmls.clear();
    QCOMPARE(copy.reportXml(Reports::Normal), QStringLiteral("normal"));
}

// The rows take both ends, 0 and 8, one group between them, and -1 and 9 just outside, for which
// the text is empty.
void TstReportTypes::groupText_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("-1") << -1 << QString();
    QTest::newRow("0") << 0 << QStringLiteral("Student Information");
    QTest::newRow("4") << 4 << QStringLiteral("Curriculum");
    QTest::newRow("8") << 8 << QStringLiteral("Miscellaneous");
    QTest::newRow("9") << 9 << QString();
}

void TstReportTypes::groupText()
{
    QFETCH(int, group);
    QFETCH(QString, text);
    QCOMPARE(TReportData::groupText(group), text);
}

void TstReportTypes::titlesFollowTheLanguage()
{
    // Each entry pairs a context and a source text with its translation. For columns of the
    // database the context is the table and column name in lower case.
    TStubTranslator translator({
        {{"g_report_type.report_title", "User List"}, QStringLiteral("Benutzerliste")},
        {{"g_report_type.report_desc", "The users of the school with their login names, classes, access levels "
                                       "and voices."},
         QStringLiteral("Die Benutzer der Schule.")},
        // A text of another column is not a title.
        {{"g_course.course_name", "Course List"}, QStringLiteral("Kursliste")},
        {{"TReportData", "Curriculum"}, QStringLiteral("Lehrplan")},
    });
    // Has to be installed before the read, which is where the titles get their first translation.
    QCoreApplication::installTranslator(&translator);
    const QList<int> nums = readNums({clear(), insert(Reports::ListUser, 0, QStringLiteral("en_US"), "u"),
                                      insert(Reports::ListCourse, 0, QStringLiteral("en_US"), "c")});
    QCOMPARE(nums.size(), 2);
    // These pointers are used again after both calls of retranslate, which must therefore change
    // the types in place and not replace them.
    TReportType *users = reportTypes.findType(Reports::ListUser);
    TReportType *courses = reportTypes.findType(Reports::ListCourse);
    QCOMPARE(users->title, QStringLiteral("Benutzerliste"));
    QCOMPARE(users->titleSource, QStringLiteral("User List"));
    QCOMPARE(users->description, QStringLiteral("Die Benutzer der Schule."));
    QCOMPARE(courses->title, QStringLiteral("Course List"));
    QCOMPARE(TReportData::groupText(4), QStringLiteral("Lehrplan"));

    // Back to English and again, without reading the database.
    QCoreApplication::removeTranslator(&translator);
    // The title is stored text, so taking the translator out is not enough: retranslate has to set
    // it again from titleSource, and the description from descriptionSource.
    reportTypes.retranslate();
    QCOMPARE(users->title, QStringLiteral("User List"));
    QCOMPARE(users->description, users->descriptionSource);
    QCoreApplication::installTranslator(&translator);
    reportTypes.retranslate();
    QCOMPARE(users->title, QStringLiteral("Benutzerliste"));
    // Taken out by hand so that no later test sees German. If a check returns earlier, the
    // destructor of the translator removes it.
    QCoreApplication::removeTranslator(&translator);
}

void TstReportTypes::failedReadLeavesTheListEmpty()
{
    // The list is filled first, so that finding it empty at the end shows that the failed read
    // emptied it.
    QVERIFY(!readNums({clear(), insert(Reports::ListUser, 0, QStringLiteral("en_US"), "u")}).isEmpty());
    // readNums returns something on failure too, so the size of the list itself proves that this
    // read worked.
    QCOMPARE(reportTypes.size(), 1);

    // The connection opens normally and only the query fails, because its table is gone.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TABLE G_REPORT_XML")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    // Called directly, since readNums keeps the result object with the error to itself.
    QVERIFY(!TReportData::readDB(result, database));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY2(result.message().startsWith(QStringLiteral("Executing query: ")), qPrintable(result.message()));
    // The comparison heeds case: the detail must hold the table name in lower case, although the
    // statements here write it in capitals.
    QVERIFY(result.detail().contains(QStringLiteral("g_report_xml")));
    QVERIFY(reportTypes.isEmpty());
}

QTEST_GUILESS_MAIN(TstReportTypes)
#include "tst_report_types.moc"
