// What the analysis makes of a document before anything is written: whether it may be
// imported on the screen at all (kind, database and content versions, application), and per
// record whether it matches a record here and what may be done with it.

#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_analyse.h"
#include "packaged_database/packaged_test_database.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Must stay equal to the UUID literal of course 1000001 in LocalStatements, which is the course
// with the attempt. If the two drift apart, the row "matched course with results" finds no match.
const QString CourseUuid = QStringLiteral("cccccccc-0000-0000-0000-000000000001");

// The local records the documents match: a course with a student's attempt and one without.
const QStringList LocalStatements{
    QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, UUID) values (1000001, 0, 2, "
                   "'With results', 'cccccccc-0000-0000-0000-000000000001')"),
    QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, UUID) values (1000002, 0, 2, "
                   "'Without results', 'cccccccc-0000-0000-0000-000000000002')"),
    QStringLiteral("insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) values (1000001, 1, 1000001)"),
    // The school's syllabus of two levels.
    QStringLiteral("insert into G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, UUID, DRILL_OPTIONS_NUM) select 1000003, "
                   "'Ours', 'eeeeeeee-0000-0000-0000-000000000003', DRILL_OPTIONS_NUM from G_SYLLABUS where "
                   "SYLLABUS_NUM = 47"),
    QStringLiteral("insert into G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, UUID) "
                   "values (1000031, 1000003, 114, 1, 'One', 'eeeeeeee-0000-0000-0000-000000000031')"),
    QStringLiteral("insert into G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, UUID) "
                   "values (1000032, 1000003, 114, 2, 'Two', 'eeeeeeee-0000-0000-0000-000000000032')"),
};

// The school's syllabus as another database exported it, with levels of the UUIDs given.
QByteArray ourSyllabus(const QList<QByteArray> &levelUuids)
{
    // The counter is raised before use, so two UUIDs give levels 2000011 and 2000012. No number
    // here equals a local one (syllabus 1000003, levels 1000031 and 1000032), so a match can come
    // from the UUIDs alone.
    QByteArray levels;
    int num = 2000010;
    for (const QByteArray &uuid : levelUuids)
        levels += "<G_LEVEL LEVEL_DEF_NUM=\"" + QByteArray::number(++num) + "\" SYLLABUS_NUM=\"2000001\" UUID=\"" + uuid
            + "\"/>";
    // The syllabus UUID is written in upper case and in braces, while the local row holds it in
    // lower case without them. The expected match with 1000003 therefore needs a comparison that
    // ignores both differences.
    return "<G_SYLLABUS SYLLABUS_NUM=\"2000001\" SYLLABUS_NAME=\"Ours\" UUID=\"{EEEEEEEE-0000-0000-0000-000000000003}\">"
        + levels + "</G_SYLLABUS>";
}

// The default versions equal the defaults of analyse(), so a document built without versions
// passes the version check and the reason under test comes from its kind, application or records.
// The body goes in unescaped and has to be well-formed XML already.
QByteArray document(const QByteArray &root, const QByteArray &body, int dbVersion = 760, int contentVersion = 1)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " DBVersion=\"" + QByteArray::number(dbVersion)
        + "\" ContentVersion=\"" + QByteArray::number(contentVersion) + "\">" + body + "</" + root + ">";
}

// A null appNum leaves the attribute out, whereas an empty but non-null one would write
// APP_NUM="". The rows "no application in this program" and "both products take any" depend on
// that difference, so pass QByteArray() and not "" for a course without an application.
QByteArray course(int num, const QByteArray &uuid, const QByteArray &appNum = "2", int type = 0)
{
    return "<G_COURSE COURSE_NUM=\"" + QByteArray::number(num) + "\" COURSE_TYPE=\"" + QByteArray::number(type)
        + "\" COURSE_NAME=\"Imported\"" + (appNum.isNull() ? QByteArray() : " APP_NUM=\"" + appNum + "\"")
        + " UUID=\"" + uuid + "\"/>";
}

QByteArray libraryFile(int num, const QByteArray &extracts)
{
    return "<C_CONTENT_FILE FILE_NUM=\"" + QByteArray::number(num) + "\" FILE_NAME=\"a.mid\" UUID=\"\">" + extracts
        + "</C_CONTENT_FILE>";
}

// FILE_NUM is 0 whatever file the extract is nested in, so the file number in the expected errors
// has to come from the enclosing element. The name is built from the number: extract(999996, "1")
// is called E999996, which the reason for a missing supplied item quotes.
QByteArray extract(int num, const QByteArray &isDefault)
{
    return "<C_CONTENT_EXTRACT EXTRACT_NUM=\"" + QByteArray::number(num) + "\" FILE_NUM=\"0\" EXTRACT_NAME=\"E"
        + QByteArray::number(num) + "\" IS_DEFAULT=\"" + isDefault + "\" UUID=\"\"/>";
}

// The placeholder stays open here because the support address is read from the program settings
// when versions() compares, after init() has set the application. The text is compared character
// for character, so its double spaces and blank lines count.
const QString VersionIntro = QStringLiteral(
    "The file that you are trying to import was created with a different database version to your own.  Please "
    "ensure that you are running the latest version - it is available for download from %1.\n\nIf you continue to "
    "receive this error, ensure that the person who has exported the file has also updated to the latest "
    "version.\n\n");

} // namespace

// The rows share one database, opened once, and one document path, which is overwritten each time.
// The current application is global state of the program settings, so init() sets it again before
// every row. Qt Test calls a slot named with _data first and then runs its partner once per row.
class TstXmlAnalyse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void versions_data();
    void versions();
    void wrongKindListsNothing();
    void applicationOfACourse_data();
    void applicationOfACourse();
    void records_data();
    void records();
    void syllabusBroughtAlongIsHeldWhole_data();
    void syllabusBroughtAlongIsHeldWhole();
    void malformedLibraryItemsStop_data();
    void malformedLibraryItemsStop();

private:
    // The analysis of the document on the screen of the kind.
    std::unique_ptr<TXmlAnalyse> analyse(const QByteArray &bytes, TXmlImportExport::Type type, bool *ok,
                                         int dbVersion = 760, int contentVersion = 1);

    QTemporaryDir mFolder;
    // Declared before mDatabase, so it is destroyed after it: members go in reverse order, and the
    // connection handle is released before the object it was opened through.
    TPackagedTestDatabase mPackaged{QStringLiteral("xml-analyse")};
    QSqlDatabase mDatabase;
};

void TstXmlAnalyse::initTestCase()
{
    // A failed check in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // without a folder or a database.
    QVERIFY(mFolder.isValid());
    mDatabase = mPackaged.open(LocalStatements);
    QVERIFY(mDatabase.isOpen());
}

void TstXmlAnalyse::init()
{
    // Runs before every data row and not just once per test. The last row of
    // applicationOfACourse() leaves application 5 set, and without this reset the later tests
    // would run under it and accept courses that application 2 refuses.
    TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
}

std::unique_ptr<TXmlAnalyse> TstXmlAnalyse::analyse(const QByteArray &bytes, TXmlImportExport::Type type, bool *ok,
                                                    int dbVersion, int contentVersion)
{
    // Returns null when the document could not be written or loaded, and leaves ok untouched then.
    // Callers therefore check the pointer before they use ok, which tells whether the analysis
    // itself succeeded.
    const QString path = mFolder.filePath(QStringLiteral("document.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    // Flushes the buffered bytes to disk. The loader opens the file by its path and could
    // otherwise see a truncated document.
    file.close();
    auto analyser = std::make_unique<TXmlAnalyse>(mDatabase, dbVersion, contentVersion);
    // loadFile() hands back an error text, which is empty on success. A document that does not
    // load is a mistake in the test's own data, so it is kept apart from an analysis that fails.
    if (!analyser->loadFile(path).isEmpty())
        return nullptr;
    *ok = analyser->analyse(type);
    return analyser;
}

void TstXmlAnalyse::versions_data()
{
    QTest::addColumn<int>("local");
    QTest::addColumn<int>("localContent");
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QString>("message"); // empty: no version reason

    // Takes the attributes as plain text, since document() puts both versions in and could not
    // build the row "no version". The stated return type turns the concatenation into a real
    // QByteArray before its temporaries are gone, even where Qt's string builder makes the plus
    // operator lazy.
    const auto root = [](const char *versions) -> QByteArray { return QByteArray("<KoldarCourse ") + versions + "/>"; };
    // The file's 721 differs from the local 720 as well, yet the expected message speaks of the
    // local database: its own age is reported ahead of any mismatch with the file. The next row
    // shows 721 to be accepted on both sides.
    QTest::newRow("local database too old") << 720 << 1 << root("DBVersion=\"721\" ContentVersion=\"1\"")
                                            << QStringLiteral("Current database version 720 is too old.");
    QTest::newRow("oldest versions meet") << 721 << 1 << root("DBVersion=\"721\" ContentVersion=\"1\"") << QString();
    QTest::newRow("file too old") << 760 << 1 << root("DBVersion=\"700\" ContentVersion=\"1\"")
                                  << QStringLiteral("File was exported from incompatible database version 700, "
                                                    "expected 760.");
    QTest::newRow("file newer") << 760 << 1 << root("DBVersion=\"761\" ContentVersion=\"1\"")
                                << QStringLiteral("File was exported from incompatible database version 761, "
                                                  "expected 760.");
    // Content versions count only when the database versions are equal. Here 730 is below 760, so
    // content 99 against a local 1 is no obstacle; in the next row both are 760, and content 12
    // against 11 is refused. The reverse, 11 against 12, passes again.
    QTest::newRow("older file, any content") << 760 << 1 << root("DBVersion=\"730\" ContentVersion=\"99\"") << QString();
    QTest::newRow("same version, newer content")
        << 760 << 11 << root("DBVersion=\"760\" ContentVersion=\"12\"")
        << QStringLiteral("File was exported from incompatible content version 12, expected 11 for database version 760.");
    QTest::newRow("same version, older content") << 760 << 12 << root("DBVersion=\"760\" ContentVersion=\"11\"")
                                                 << QString();
    // Missing attributes are read as version 0, so such a file gets the same message as one that
    // is too old.
    QTest::newRow("no version") << 760 << 1 << root("")
                                << QStringLiteral("File was exported from incompatible database version 0, expected 760.");
}

void TstXmlAnalyse::versions()
{
    QFETCH(int, local);
    QFETCH(int, localContent);
    QFETCH(QByteArray, root);
    QFETCH(QString, message);

    bool ok = false;
    const auto analyser = analyse("<?xml version=\"1.0\"?>" + root, TXmlImportExport::Course, &ok, local, localContent);
    // ok stays true even for a version that is refused. A refusal is an outcome of the analysis,
    // told by reason(), and not an error of it.
    QVERIFY(analyser && ok);
    QCOMPARE(analyser->reason(),
             message.isEmpty() ? QString() : VersionIntro.arg(TProgramSettings::instance()->mSupportAddress) + message);
}

void TstXmlAnalyse::wrongKindListsNothing()
{
    bool ok = false;
    // The root and the course type 1 both say test, while the analysis is asked for the Course
    // screen. The course inside is otherwise importable, so the empty groups checked below come
    // from the wrong kind and not from an empty document.
    const auto analyser = analyse(document("KoldarTest", course(1000009, "{dddddddd-0000-0000-0000-000000000009}", "2", 1)),
                                  TXmlImportExport::Course, &ok);
    QVERIFY(analyser && ok);
    QCOMPARE(analyser->reason(), QStringLiteral("That file cannot be imported here, it doesn't contain a valid "
                                                "'Course'.\n\nIt looks like it contains a 'Test' - please import on "
                                                "the appropriate screen."));
    QCOMPARE(analyser->expectedName(), QStringLiteral("Course"));
    QCOMPARE(analyser->fileKindName(), QStringLiteral("Test"));
    for (const TXmlAnalyse::Group &group : analyser->groups())
        QVERIFY(group.items.isEmpty());
}

void TstXmlAnalyse::applicationOfACourse_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QByteArray>("fileApp"); // null: no attribute
    QTest::addColumn<QString>("reason");

    QTest::newRow("no application in this program") << 2 << QByteArray()
                                                    << QStringLiteral("Course uses topics from %1, which are not in "
                                                                      "this program Zentoria.  Please import it using %1.")
                                                           .arg(TProgramSettings::appNameFor(-1));
    QTest::newRow("the sibling product") << 2 << QByteArray("1")
                                         << QStringLiteral("Course uses topics from %1, which are not in this program "
                                                           "Zentoria.  Please import it using %1.")
                                                .arg(TProgramSettings::appNameFor(1));
    QTest::newRow("this product") << 2 << QByteArray("2") << QString();
    // The same document without APP_NUM is refused under application 2 in the first row and
    // accepted under 5, so the outcome depends on the program that is running and not on the file
    // alone.
    QTest::newRow("both products take any") << 5 << QByteArray() << QString();
}

void TstXmlAnalyse::applicationOfACourse()
{
    QFETCH(int, appNum);
    QFETCH(QByteArray, fileApp);
    QFETCH(QString, reason);

    // Replaces what init() has just set. It has to happen before analyse(), because the
    // application is read from the shared settings and is not handed to the analyser.
    TProgramSettings::instance()->initApplication(appNum, TProgramSettings::appNameFor(appNum));
    bool ok = false;
    const auto analyser = analyse(document("KoldarCourse", course(1000009, "{dddddddd-0000-0000-0000-000000000009}", fileApp)),
                                  TXmlImportExport::Course, &ok);
    QVERIFY(analyser && ok);
    QCOMPARE(analyser->reason(), reason);
}

void TstXmlAnalyse::records_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("reason");
    // Of the group's one item: existingNum, canSkip, canAddCopy, canReplace, hasResults, status.
    QTest::addColumn<QString>("item");

    // Serves as the screen and as the group: groups() is keyed by the same numbers as the kinds.
    // It is an int because the test columns are declared as int, and QTest needs the exact type.
    const int courses = TXmlImportExport::Course;
    QTest::newRow("new custom course") << courses << QByteArray("KoldarCourse")
                                       << course(1000009, "{dddddddd-0000-0000-0000-000000000009}") << courses << QString()
                                       << QStringLiteral("0 skip=0 copy=1 replace=0 results=0 ");
    // The file's number 1000009 matches nothing here, so the local 1000001 is found by UUID. The
    // student's attempt is what turns replace off; the next course, without an attempt, may be
    // replaced.
    QTest::newRow("matched course with results")
        << courses << QByteArray("KoldarCourse") << course(1000009, CourseUuid.toLatin1()) << courses << QString()
        << QStringLiteral("1000001 skip=1 copy=1 replace=0 results=1 ");
    QTest::newRow("matched course without results")
        << courses << QByteArray("KoldarCourse") << course(1000009, "cccccccc-0000-0000-0000-000000000002") << courses
        << QString() << QStringLiteral("1000002 skip=1 copy=1 replace=1 results=0 ");
    QTest::newRow("supplied course missing here")
        << courses << QByteArray("KoldarCourse") << course(999, "{dddddddd-0000-0000-0000-000000000999}") << courses
        << QStringLiteral("Supplied course does not exist with name 'Imported' (imported id 999)")
        << QStringLiteral("0 skip=0 copy=0 replace=0 results=0 ");
    QTest::newRow("supplied syllabus on its own screen")
        << int(TXmlImportExport::Syllabus) << QByteArray("KoldarSyllabus")
        << QByteArray("<G_SYLLABUS SYLLABUS_NUM=\"47\" SYLLABUS_NAME=\"S\"/>") << int(TXmlImportExport::Syllabus)
        << QStringLiteral("Supplied syllabus cannot be imported.") << QStringLiteral("0 skip=0 copy=0 replace=0 results=0 ");
    // A missing level of a supplied syllabus does not stop the import: the reason is empty and the
    // remark goes into the item's status. The syllabus has no UUID in the file and is matched by
    // its number, 47.
    QTest::newRow("supplied syllabus with a level missing here")
        << courses << QByteArray("KoldarCourse")
        << QByteArray("<G_SYLLABUS SYLLABUS_NUM=\"47\" SYLLABUS_NAME=\"S\"><G_LEVEL LEVEL_DEF_NUM=\"999999\" "
                      "SYLLABUS_NUM=\"47\"/></G_SYLLABUS>")
        << int(TXmlImportExport::Syllabus) << QString()
        << QStringLiteral("47 skip=1 copy=0 replace=0 results=0 Levels in syllabus S are missing. This is typically "
                          "caused by Koldar Software syllabus changes and is not a problem.");
    QTest::newRow("supplied question missing here")
        << courses << QByteArray("KoldarCourse")
        << QByteArray("<C_CONTENT_QUESTION QUESTION_NUM=\"999998\" QUESTION_NAME=\"Q\" UUID=\"\"/>")
        << int(TXmlImportExport::LibraryQuestion) << QString()
        << QStringLiteral("0 skip=0 copy=0 replace=0 results=0 Supplied library question does not exist with name 'Q' "
                          "(imported id 999998).");
    // In contrast to the missing question above, which leaves just a status, a missing library
    // item gives a reason for the whole file. The message mixes two records: the name E999996 is
    // the extract's, the id 999997 the file's.
    QTest::newRow("supplied library item missing here")
        << courses << QByteArray("KoldarCourse") << libraryFile(999997, extract(999996, "1"))
        << int(TXmlImportExport::LibraryFile)
        << QStringLiteral("Supplied library item does not exist with name 'E999996' (imported id 999997)")
        << QStringLiteral("0 skip=0 copy=0 replace=0 results=0 ");
    QTest::newRow("other record") << courses << QByteArray("KoldarCourse")
                                  << QByteArray("<C_TERM TERM_NUM=\"1000005\" QUESTION=\"T\" UUID=\"\"/>")
                                  << int(TXmlImportExport::Other) << QString()
                                  << QStringLiteral("0 skip=0 copy=1 replace=0 results=0 ");
}

void TstXmlAnalyse::records()
{
    QFETCH(int, type);
    QFETCH(QByteArray, root);
    QFETCH(QByteArray, body);
    QFETCH(int, group);
    QFETCH(QString, reason);
    QFETCH(QString, item);

    bool ok = false;
    const auto analyser = analyse(document(root, body), TXmlImportExport::Type(type), &ok);
    QVERIFY(analyser);
    QVERIFY2(ok, qPrintable(analyser->result().message()));
    QCOMPARE(analyser->reason(), reason);
    // Kept in a local because value() returns a temporary; the reference taken below points into
    // this copy and would dangle without it.
    const QList<TXmlAnalyse::Item> items = analyser->groups().value(group).items;
    QCOMPARE(items.size(), 1);
    const TXmlAnalyse::Item &found = items.constFirst();
    // All flags go into one string, so a failing row shows the whole item at once. The status is
    // filled in last, since a percent sign with a digit in its text would be taken for a
    // placeholder by a later arg(). An empty status leaves the trailing space seen in the rows.
    QCOMPARE(QStringLiteral("%1 skip=%2 copy=%3 replace=%4 results=%5 %6")
                 .arg(found.existingNum)
                 .arg(int(found.canSkip))
                 .arg(int(found.canAddCopy))
                 .arg(int(found.canReplace))
                 .arg(int(found.hasResults))
                 .arg(found.status),
             item);
    // The other groups stay empty.
    for (auto other = analyser->groups().cbegin(); other != analyser->groups().cend(); ++other) {
        if (other.key() != group)
            QVERIFY(other->items.isEmpty());
    }
}

void TstXmlAnalyse::syllabusBroughtAlongIsHeldWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("held");

    const QByteArray one = "{eeeeeeee-0000-0000-0000-000000000031}";
    // The database writes its UUIDs without braces, in either case.
    const QByteArray two = "EEEEEEEE-0000-0000-0000-000000000032";
    const int tests = TXmlImportExport::Test;
    QTest::newRow("every level here") << tests << QByteArray("KoldarTest") << ourSyllabus({one, two}) << true;
    // The comparison runs one way. The school's syllabus also has level One, which this file
    // lacks, and it still counts as whole; a level of the file that is not here, or that has no
    // UUID, makes it false.
    QTest::newRow("some of the levels here") << tests << QByteArray("KoldarTest") << ourSyllabus({two}) << true;
    QTest::newRow("a level missing here")
        << tests << QByteArray("KoldarTest") << ourSyllabus({one, "{eeeeeeee-0000-0000-0000-000000000099}"}) << false;
    QTest::newRow("a level without a UUID") << tests << QByteArray("KoldarTest") << ourSyllabus({one, ""}) << false;
    // On the Syllabus page the syllabus is the record imported, not one brought along.
    QTest::newRow("on its own screen") << int(TXmlImportExport::Syllabus) << QByteArray("KoldarSyllabus")
                                       << ourSyllabus({one, two}) << false;
}

// A custom syllabus that a file brings along with what it imports, matched by UUID, is held
// whole here when the school's syllabus has a level of each UUID of the file's: the dialog
// then chooses to use the school's.
void TstXmlAnalyse::syllabusBroughtAlongIsHeldWhole()
{
    QFETCH(int, type);
    QFETCH(QByteArray, root);
    QFETCH(QByteArray, body);
    QFETCH(bool, held);

    bool ok = false;
    const auto analyser = analyse(document(root, body), TXmlImportExport::Type(type), &ok);
    QVERIFY(analyser);
    QVERIFY2(ok, qPrintable(analyser->result().message()));
    const QList<TXmlAnalyse::Item> items = analyser->groups().value(TXmlImportExport::Syllabus).items;
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.constFirst().existingNum, 1000003);
    // Same in all rows, also where the syllabus is not held whole. heldWhole is thus a separate
    // finding that leaves the permitted actions as they are.
    QVERIFY(items.constFirst().canSkip && items.constFirst().canAddCopy && items.constFirst().canReplace);
    QCOMPARE(items.constFirst().heldWhole, held);
}

void TstXmlAnalyse::malformedLibraryItemsStop_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    // The error names the second default extract, 1000005, the one at which the rule of a single
    // default is broken, together with the file's number.
    QTest::newRow("two default extracts") << libraryFile(1000003, extract(1000004, "1") + extract(1000005, "1"))
                                          << QStringLiteral("inputLibraryFile: Item file_num 1000003 has multiple default "
                                                            "extracts 1000005.");
    QTest::newRow("no default extract") << libraryFile(1000003, extract(1000004, "0"))
                                        << QStringLiteral("inputLibraryFile: Item file_num 1000003 missing a default "
                                                          "extract.");
    QTest::newRow("supplied extract of a custom item")
        << libraryFile(1000003, extract(5, "1"))
        << QStringLiteral("inputLibraryFile: Custom item file_num 1000003 has supplied extract 5.");
    // The mirror image of the row above: there a custom file, 1000003, holds supplied extract 5;
    // here supplied file 3 holds custom extract 1000004. The message ties this one to is_default =
    // 1.
    QTest::newRow("custom default extract of a supplied item")
        << libraryFile(3, extract(1000004, "1"))
        << QStringLiteral("inputLibraryFile: Koldar item file_num 3 has custom extract 1000004 with is_default = 1.");
}

void TstXmlAnalyse::malformedLibraryItemsStop()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);

    // Starts as true, unlike in the other tests, so that the check for false proves that analyse()
    // really returned a failure and did not merely leave the variable alone.
    bool ok = true;
    const auto analyser = analyse(document("KoldarLibraryFile", body), TXmlImportExport::LibraryFile, &ok);
    QVERIFY(analyser);
    QVERIFY(!ok);
    QCOMPARE(analyser->result().message(), error);
    QCOMPARE(analyser->result().errorType(), TErrorTypeNS::etGeneralError);
}

QTEST_MAIN(TstXmlAnalyse)
#include "tst_xml_analyse.moc"
