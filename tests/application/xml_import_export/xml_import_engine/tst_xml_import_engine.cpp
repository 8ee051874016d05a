// The import of exports of the fixture's course, syllabus and library content into a second
// copy of the packaged database whose key generators stand elsewhere: what is written, how
// keys and references are renewed, what a second import of the same file does per action,
// and crafted archives that stop before anything is written.

#include "../support/export_fixture.h"
#include "../support/import_support.h"

#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "content/files/local_content_file_store.h"
#include "content/topics/topic_manager.h"
#include "packaged_database/packaged_test_database.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

namespace {

using namespace TExportFixture;
using TPackaged = TPackagedTestDatabase;

// The generators of the target stand far from the fixture's numbers, so that a kept key
// cannot pass for a renewed one.
const QStringList TargetStatements{
    QStringLiteral("alter sequence GEN_G_COURSE restart with 3000100"),
    QStringLiteral("alter sequence GEN_G_SYLLABUS restart with 3000200"),
    QStringLiteral("alter sequence GEN_G_LEVEL restart with 3000300"),
    QStringLiteral("alter sequence GEN_C_CHORD restart with 3000400"),
    QStringLiteral("alter sequence GEN_C_SCALE restart with 3000500"),
    QStringLiteral("alter sequence GEN_G_TOPICS restart with 3000600"),
    QStringLiteral("alter sequence GEN_C_CONTENT_FILE restart with 3000700"),
    QStringLiteral("alter sequence GEN_C_CONTENT_EXTRACT restart with 3000800"),
    QStringLiteral("alter sequence GEN_C_CONTENT_QUESTION restart with 3000900"),
    QStringLiteral("alter sequence GEN_C_COMPOSER restart with 3001000"),
};

// Expects a query that yields exactly one row, and gives that row as text with its columns joined
// by '|' and a null shown as <null>. For any other row count it gives a marker such as "<0 rows>"
// or "<2 rows>", so a QCOMPARE fails with the count in its message instead of comparing an
// arbitrary first row.
QString one(const QSqlDatabase &database, const QString &sql)
{
    const QStringList rows = TPackaged::rows(database, sql);
    return rows.size() == 1 ? rows.constFirst() : QStringLiteral("<%1 rows>").arg(rows.size());
}

// A value that does not convert to an integer comes back as 0. The key checks rely on this: a
// bound such as >= 3000100 rejects a lookup that gave nothing as well as a key that was not
// renewed.
int number(const QSqlDatabase &database, const QString &sql)
{
    return TPackaged::value(database, sql).toInt();
}

// What an import could have written, counted table by table.
QStringList tableCounts(const QSqlDatabase &database)
{
    // The lists are compared as a whole, so the order of the tables is part of the result. An
    // entry reads like "G_COURSE 12", which lets a failed comparison name the table whose number
    // of rows changed.
    QStringList counts;
    // G_USER and G_SETTINGS stand beside the content tables because some crafted documents carry
    // elements of those names. C_COMPOSER is counted because each crafted document starts with a
    // valid composer.
    for (const char *table : {"G_COURSE", "G_COURSE_ENTRY", "G_SYLLABUS", "G_LEVEL", "C_CHORD", "C_SCALE",
                              "C_CHORDSCALE_RELATION", "C_COMPOSER", "G_TOPICS", "G_TOPIC_GROUPS", "G_USER",
                              "G_SETTINGS", "C_CONTENT_FILE", "C_CONTENT_QUESTION", "G_DRILL_OPTIONS"})
        counts.append(QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(
            number(database, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))));
    return counts;
}

} // namespace

// QtTest drives the slots: initTestCase() runs once, and init() and cleanup() run around each test
// function and each of its data rows. A test therefore starts with its own source and target and
// cannot depend on what an earlier one imported. The usual path is an export from mSource, a run
// against mTarget, then SQL checks on mTarget.
class TstXmlImportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void courseImportsWithNewKeysAndItsReferences();
    // QtTest pairs a slot ending in _data with the slot of the same name and calls it first to
    // fill the table of rows. Renaming one of the two without the other breaks the pairing.
    void secondImportOfTheCourse_data();
    void secondImportOfTheCourse();
    void syllabusImportsItsLevelTables();
    void largeCourseWithTheCompleteSyllabusImportsWithinTheBounds();
    void replacedSyllabusKeepsTheResultsOfItsLevels();
    void relationToAChordTheFileDidNotBringIsPassedOver();
    void optionsSharedByCourseAndSyllabusImportOnce();
    void craftedArchivesAreRefusedBeforeAnyWrite_data();
    void craftedArchivesAreRefusedBeforeAnyWrite();

private:
    QString exportCourse();
    TXmlImportOptions options(int action = 1) const;

    // Serves as the home folder of the process and holds the exported and crafted files. It lasts
    // as long as the test object, so later tests find the folder still there, and a test that
    // exports the course again uses the same file name.
    QTemporaryDir mHome;
    TPackagedTestDatabase mPackaged{QStringLiteral("xml-import-engine")};
    // Holds the fixture's records and is what gets exported. Some tests change it further before
    // the export, which works because init() opens it anew.
    QSqlDatabase mSource;
    // Receives the import. Its generators start at the numbers of TargetStatements, which the
    // lower bounds in the checks repeat, so the two must be changed together.
    QSqlDatabase mTarget;
    // Read from mSource in init() and handed to each TXmlExport, so it has to describe the same
    // database that the exporter reads.
    QSharedPointer<TTopicManager> mTopics;
    // Built on mTarget and registered as the global content file store, so the file data of an
    // import goes to the same database as its records. It has to be set again whenever mTarget is
    // opened anew.
    TLocalContentFileStore *mStore = nullptr;
};

void TstXmlImportEngine::initTestCase()
{
    QVERIFY(mHome.isValid());
    // Both variables are set before the settings are initialised, so that paths derived from them
    // lie in the temporary folder and not in the home of whoever runs the test.
    qputenv("HOME", QFile::encodeName(mHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
    TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
    // Checked once up front, so that a missing tool is reported by its name. A failure in
    // initTestCase() makes QtTest skip the test functions, which would otherwise fail one by one
    // with less telling messages.
    for (const char *tool : {"zip", "python3"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (tools/packages.txt)").arg(QLatin1String(tool))));
    }
}

void TstXmlImportEngine::init()
{
    // The source is opened first because the topic manager reads from it below. Both databases
    // come from the same mPackaged and differ by the statements run on them: the fixture's records
    // here, the moved generators for the target.
    mSource = mPackaged.open(statements());
    QVERIFY(mSource.isOpen());
    mTarget = mPackaged.open(TargetStatements);
    QVERIFY(mTarget.isOpen());
    mTopics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    // The application number 2 is the one given to initApplication() and the APP_NUM of the
    // fixture's topic group and of the large course.
    QVERIFY2(mTopics->readDB(result, mSource, 2, false), qPrintable(result.fullMessage()));
    mStore = new TLocalContentFileStore(mTarget);
    TContentFileStore::setGlobal(mStore);
}

// QtTest calls this after a failed check too, so the global store and the scripted answers do not
// carry over into the next test or data row. The global store is cleared before init() replaces
// the target that it was built on.
void TstXmlImportEngine::cleanup()
{
    TContentFileStore::setGlobal(nullptr);
    mStore = nullptr;
    TScriptedAnswers::clear();
    mTopics.reset();
}

// Gives the path of the written file. The callers test it for being empty, which stands for a
// failed export. It exports what mSource holds at the time of the call, so changes to the fixture
// have to be made before it.
QString TstXmlImportEngine::exportCourse()
{
    TXmlExport exporter(mSource, mTopics);
    return TImportSupport::exportTo(exporter, TXmlImportExport::Course, CourseNum,
                                    QDir(mHome.path()).filePath(QStringLiteral("course.xml")));
}

// Gives every kind of record the same action: 0 skips a match, 1 adds a copy, 2 replaces it. The
// type field is left alone here, so a test that calls the importer directly has to set it itself.
TXmlImportOptions TstXmlImportEngine::options(int action) const
{
    TXmlImportOptions chosen;
    // Counts through the enum from Course to Other and so relies on the kinds having consecutive
    // values with Course first and Other last. A kind added outside that range would get neither
    // an action nor a timestamp choice.
    for (int kind = TXmlImportExport::Course; kind <= TXmlImportExport::Other; ++kind) {
        chosen.actions[kind] = action;
        // The timestamp choice follows the defaults for the kind and not the action, as a kind may
        // or may not take a suffix when a copy is added.
        chosen.appendTimestamp[kind] = TXmlImportExport::appendTimestampDefaults().value(kind);
    }
    return chosen;
}

void TstXmlImportEngine::courseImportsWithNewKeysAndItsReferences()
{
    const QString path = exportCourse();
    QVERIFY(!path.isEmpty());
    TXmlImportOptions chosen = options();
    // The stray blanks, the empty tag in the middle and the trailing comma are deliberate: "
    // alpha, ,beta," has to arrive in the extract as "alpha, beta", with the tags trimmed and the
    // empty ones dropped.
    chosen.fileTags = QStringLiteral(" alpha, ,beta,");
    chosen.questionTags = QStringLiteral("gamma");
    const auto run = TImportSupport::run(mTarget, path, TXmlImportExport::Course, chosen);
    QVERIFY2(run->imported, qPrintable(run->failure()));

    // The course, under a new key and its own UUID, holds its entries.
    const int course = run->importer->importedNum();
    // Looking the course up by its UUID and comparing with importedNum() checks two things at
    // once: the UUID was stored in this form, and the importer reports the key that the row really
    // has.
    QCOMPARE(course, number(mTarget, QStringLiteral("select COURSE_NUM from G_COURSE where UUID = "
                                                    "'99999999-0000-0000-0000-000000000010'")));
    QVERIFY(course >= 3000100);
    // The target holds no course of this UUID yet, so the name stays as exported although the
    // action is to add a copy. The creation time has to survive to the millisecond.
    QCOMPARE(one(mTarget, QStringLiteral("select COURSE_NAME, COURSE_TYPE, IMPORTED, CREATED from G_COURSE where "
                                         "COURSE_NUM = %1")
                              .arg(course)),
             QStringLiteral("Fixture: course!|0|0|2026-03-04T05:06:07.089"));
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_COURSE_ENTRY where COURSE_NUM = %1").arg(course)), 5);

    // The test: a new key; its empty creation time went in as NULL, which the table fills.
    const int test = number(mTarget, QStringLiteral("select COURSE_NUM from G_COURSE where UUID = "
                                                    "'99999999-0000-0000-0000-000000000011'"));
    // A test is a row of G_COURSE like the course itself and takes its key from the same
    // generator. Hence the same lower bound, and the check that the two rows did not end up under
    // one key.
    QVERIFY(test >= 3000100 && test != course);
    QVERIFY(one(mTarget, QStringLiteral("select CREATED from G_COURSE where COURSE_NUM = %1").arg(test))
            != QStringLiteral("<null>"));
    // Entry 3 is the one that names a test. Its TEST_NUM must be the new key just looked up, not
    // the number the file carried.
    QCOMPARE(one(mTarget, QStringLiteral("select TEST_NUM from G_COURSE_ENTRY where COURSE_NUM = %1 and ENTRY_NUM = 3")
                              .arg(course)),
             QString::number(test));
    // Entries of other types keep no test or lesson.
    QCOMPARE(one(mTarget, QStringLiteral("select TEST_NUM, LESSON_NUM from G_COURSE_ENTRY where COURSE_NUM = %1 and "
                                         "ENTRY_NUM = 1")
                              .arg(course)),
             QStringLiteral("<null>|<null>"));

    // The custom syllabus and its levels under new keys; the drill of a supplied level keeps
    // it, the library drill has none.
    const int syllabus = number(mTarget, QStringLiteral("select SYLLABUS_NUM from G_SYLLABUS where SYLLABUS_NAME = "
                                                        "'Fixture syllabus'"));
    QVERIFY(syllabus >= 3000200);
    // The level is found by its UUID, which stays the same through the import, while its key and
    // its syllabus number are both renewed. The check after the bound ties it to the new syllabus.
    const int customLevel = number(mTarget, QStringLiteral("select LEVEL_DEF_NUM from G_LEVEL where UUID = "
                                                           "'88888888-0000-0000-0000-000000000001'"));
    QVERIFY(customLevel >= 3000300);
    QCOMPARE(one(mTarget, QStringLiteral("select SYLLABUS_NUM from G_LEVEL where LEVEL_DEF_NUM = %1").arg(customLevel)),
             QString::number(syllabus));
    // One query covers three ways of treating a reference: entry 1 points to the renewed custom
    // level, entry 2 keeps the supplied level 114001, and entry 5 stays null. Entries 3 and 4 have
    // no row in this table.
    QCOMPARE(TPackaged::rows(mTarget, QStringLiteral("select ENTRY_NUM, LEVEL_DEF_NUM from G_COURSE_ENTRY_DRILL where "
                                                     "COURSE_NUM = %1 order by ENTRY_NUM")
                                          .arg(course)),
             (QStringList{QStringLiteral("1|%1").arg(customLevel), QStringLiteral("2|114001"),
                          QStringLiteral("5|<null>")}));

    // The custom topic, its group row and its level's links to the new chord and scale.
    const int topic = number(mTarget, QStringLiteral("select TOPIC_NUM from G_TOPICS where UUID = "
                                                     "'77777777-0000-0000-0000-000000000001'"));
    QVERIFY(topic >= 3000600);
    QCOMPARE(one(mTarget, QStringLiteral("select TOPIC_NUM from G_LEVEL where LEVEL_DEF_NUM = %1").arg(customLevel)),
             QString::number(topic));
    // Just the topic's key is renewed in its group row. The application and group numbers belong
    // to supplied records and have to arrive as 2 and 2.
    QCOMPARE(one(mTarget, QStringLiteral("select APP_NUM, GROUP_NUM from G_TOPIC_GROUPS where TOPIC_NUM = %1").arg(topic)),
             QStringLiteral("2|2"));
    const int chord = number(mTarget, QStringLiteral("select CHORD_NUM from C_CHORD where UUID = "
                                                     "'11111111-0000-0000-0000-000000000001'"));
    const int scale = number(mTarget, QStringLiteral("select SCALE_NUM from C_SCALE where UUID = "
                                                     "'22222222-0000-0000-0000-000000000001'"));
    QVERIFY(chord >= 3000400 && scale >= 3000500);
    QCOMPARE(one(mTarget, QStringLiteral("select CHORD_NUM from L_CHORD where LEVEL_DEF_NUM = %1").arg(customLevel)),
             QString::number(chord));
    QCOMPARE(one(mTarget, QStringLiteral("select SCALE_NUM from L_SCALE where LEVEL_DEF_NUM = %1").arg(customLevel)),
             QString::number(scale));
    // Supplied scales 1 and 2 keep their numbers while the custom scale appears under its new key.
    // The order is stable because renewed scale keys start at 3000500 and so sort after the
    // supplied ones.
    QCOMPARE(TPackaged::rows(mTarget, QStringLiteral("select SCALE_NUM from C_CHORDSCALE_RELATION where CHORD_NUM = %1 "
                                                     "order by SCALE_NUM")
                                          .arg(chord)),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QString::number(scale)}));
    // The chord's custom symbol came along; the drill options keep the supplied symbol only.
    QCOMPARE(one(mTarget, QStringLiteral("select SYMBOL from C_CHORD_SYMBOL where CHORD_NUM = %1").arg(chord)),
             QStringLiteral("fx"));

    // The library question on the imported extract, with the tags; the item with its data.
    const int question = number(mTarget, QStringLiteral("select QUESTION_NUM from C_CONTENT_QUESTION where UUID = "
                                                        "'66666666-0000-0000-0000-000000000001'"));
    QVERIFY(question >= 3000900);
    QCOMPARE(one(mTarget, QStringLiteral("select QUESTION_NUM from G_COURSE_ENTRY_QUESTION where COURSE_NUM = %1")
                              .arg(course)),
             QString::number(question));
    QCOMPARE(one(mTarget, QStringLiteral("select USER_TAGS from C_CONTENT_QUESTION where QUESTION_NUM = %1").arg(question)),
             QStringLiteral("gamma"));
    const int extract = number(mTarget, QStringLiteral("select EXTRACT_NUM from C_CONTENT_EXTRACT where UUID = "
                                                       "'55555555-0000-0000-0000-000000000001'"));
    QVERIFY(extract >= 3000800);
    // The link row has to join two renewed keys, the question's and the extract's. If either were
    // left at the file's number, the query would find no row or show the wrong extract.
    QCOMPARE(one(mTarget, QStringLiteral("select EXTRACT_NUM from C_QUESTION_EXTRACT where QUESTION_NUM = %1").arg(question)),
             QString::number(extract));
    QCOMPARE(one(mTarget, QStringLiteral("select TAGS from C_CONTENT_EXTRACT where EXTRACT_NUM = %1").arg(extract)),
             QStringLiteral("alpha, beta"));
    // The file number is read from the extract and not looked up by name, so the bound checks the
    // extract's reference as well as the new key. The composer is reached the same way through the
    // file's row.
    const int file = number(mTarget, QStringLiteral("select FILE_NUM from C_CONTENT_EXTRACT where EXTRACT_NUM = %1").arg(extract));
    QVERIFY(file >= 3000700);
    const int composer = number(mTarget, QStringLiteral("select COMPOSER_NUM from C_CONTENT_FILE where FILE_NUM = %1").arg(file));
    QVERIFY(composer >= 3001000);
    QCOMPARE(one(mTarget, QStringLiteral("select NAME_LAST from C_COMPOSER where COMPOSER_NUM = %1").arg(composer)),
             QStringLiteral("Fixture"));
    // The stored data is joined to its file by UUID, not by FILE_NUM. Comparing in hex keeps a
    // failure readable, since the blob is binary.
    QCOMPARE(TPackaged::value(mTarget, QStringLiteral("select d.FILE_BLOB from C_CONTENT_FILE_DATA d, C_CONTENT_FILE f "
                                                      "where f.FILE_NUM = %1 and d.UUID = f.UUID")
                                           .arg(file))
                 .toByteArray()
                 .toHex(),
             QByteArray(FileBlobHex));
    // The counts are kept per table name. This one shows that the data row was counted as inserted
    // by the import; the second import of the same file expects 0 here.
    QCOMPARE(run->importer->insertCounts().value(QStringLiteral("C_CONTENT_FILE_DATA")).inserted, 1);
    QVERIFY(run->messages.contains(QStringLiteral("Importing course Fixture: course!")));
}

void TstXmlImportEngine::secondImportOfTheCourse_data()
{
    QTest::addColumn<int>("action");
    // The number of G_COURSE rows the second import adds. The file brings two such rows, the
    // course and its test, so adding a copy gives 2, while skipping gives 0 and replacing removes
    // as many as it adds.
    QTest::addColumn<int>("newCourses");
    QTest::newRow("skip") << 0 << 0;
    QTest::newRow("add copy") << 1 << 2;
    // The copies of the course and its test take the places of the first ones.
    QTest::newRow("replace") << 2 << 0;
}

void TstXmlImportEngine::secondImportOfTheCourse()
{
    QFETCH(int, action);
    QFETCH(int, newCourses);

    // Both runs read this one file, so the UUIDs match and the result differs through the action
    // alone.
    const QString path = exportCourse();
    const auto first = TImportSupport::run(mTarget, path, TXmlImportExport::Course, options());
    QVERIFY2(first->imported, qPrintable(first->failure()));
    const int firstCourse = first->importer->importedNum();
    // The matched library item's data as the school changed it since.
    QVERIFY(TPackaged::run(mTarget, QStringLiteral("update C_CONTENT_FILE_DATA set FILE_BLOB = x'0102' where UUID = "
                                                   "(select UUID from C_CONTENT_FILE where FILE_NAME = 'fixture.mid')")));
    // Counted after the first import, so that the differences checked below come from the second
    // one only.
    const int courses = number(mTarget, QStringLiteral("select count(*) from G_COURSE"));
    const int files = number(mTarget, QStringLiteral("select count(*) from C_CONTENT_FILE"));

    const auto second = TImportSupport::run(mTarget, path, TXmlImportExport::Course, options(action));
    QVERIFY2(second->imported, qPrintable(second->failure()));
    // The analysis saw the match and whether it may be replaced.
    const TXmlAnalyse::Item item = second->analyser->groups().value(TXmlImportExport::Course).items.constFirst();
    // The match is by UUID and gives the key the first import handed out, not the number in the
    // file. No student has results on the course yet, so replacing is allowed.
    QCOMPARE(item.existingNum, firstCourse);
    QVERIFY(item.canReplace && !item.hasResults);

    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_COURSE")), courses + newCourses);
    // Holds for all three actions, although options(action) sets the action for library items too:
    // a matching item is passed over even when courses are copied or replaced. The altered blob
    // checked below shows that its data is not written again either.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from C_CONTENT_FILE")), files);
    QVERIFY(second->messages.contains(QStringLiteral("Skipping matching library item Fixture extract")));
    QCOMPARE(TPackaged::value(mTarget, QStringLiteral("select d.FILE_BLOB from C_CONTENT_FILE_DATA d, C_CONTENT_FILE f "
                                                      "where f.FILE_NAME = 'fixture.mid' and d.UUID = f.UUID"))
                 .toByteArray()
                 .toHex(),
             QByteArray("0102"));
    QCOMPARE(second->importer->insertCounts().value(QStringLiteral("C_CONTENT_FILE_DATA")).inserted, 0);
    // Ordered by key because the generator counts upwards: with two rows of the same UUID, the
    // last name is the one that the second import wrote.
    const QStringList names = TPackaged::rows(mTarget, QStringLiteral("select COURSE_NAME from G_COURSE where UUID = "
                                                                      "'99999999-0000-0000-0000-000000000010' order by "
                                                                      "COURSE_NUM"));
    // The replacing course comes in under a new, higher key and the old row is deleted, so code
    // that keeps a course number across a replacement would point to nothing.
    if (action == 2) {
        QVERIFY(second->messages.contains(QStringLiteral("Replacing course Fixture: course!")));
        QVERIFY(second->importer->importedNum() > firstCourse);
        QCOMPARE(names, QStringList{QStringLiteral("Fixture: course!")});
        QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_COURSE where COURSE_NUM = %1").arg(firstCourse)),
                 0);
        // The join counts 1 only when entry 3 names an existing course row with the test's UUID. A
        // reference left at the replaced test's old key would find no row and count 0.
        QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_COURSE_ENTRY e, G_COURSE t where "
                                                "e.COURSE_NUM = %1 and e.ENTRY_NUM = 3 and t.COURSE_NUM = e.TEST_NUM and "
                                                "t.UUID = '99999999-0000-0000-0000-000000000011'")
                                     .arg(second->importer->importedNum())),
                 1);
    } else if (action == 0) {
        // A skipped course still reports a number, the key of the existing match, so a caller can
        // go on to the course whether or not it was written.
        QCOMPARE(second->importer->importedNum(), firstCourse);
        QCOMPARE(names, QStringList{QStringLiteral("Fixture: course!")});
        QVERIFY(!second->messages.contains(QStringLiteral("Importing course Fixture: course!")));
    } else {
        // The copy keeps the UUID and takes the import's suffix, once.
        QVERIFY(second->importer->importedNum() > firstCourse);
        QCOMPARE(names.size(), 2);
        // importedSuffix() is read from the second run, as the suffix belongs to that import.
        // Appending it to the plain name and comparing for equality would also catch a suffix
        // added twice.
        QCOMPARE(names.constLast(), QStringLiteral("Fixture: course!") + second->importer->importedSuffix());
        // The copy's test entry names the copied test.
        QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_COURSE_ENTRY e, G_COURSE t where "
                                                "e.COURSE_NUM = %1 and e.ENTRY_NUM = 3 and t.COURSE_NUM = e.TEST_NUM and "
                                                "t.UUID = '99999999-0000-0000-0000-000000000011'")
                                     .arg(second->importer->importedNum())),
                 1);
    }
}

void TstXmlImportEngine::syllabusImportsItsLevelTables()
{
    TXmlExport exporter(mSource, mTopics);
    const QString path = TImportSupport::exportTo(exporter, TXmlImportExport::Syllabus, CustomSyllabusNum,
                                                  QDir(mHome.path()).filePath(QStringLiteral("syllabus.xml")));
    QVERIFY(!path.isEmpty());
    const auto run = TImportSupport::run(mTarget, path, TXmlImportExport::Syllabus, options());
    QVERIFY2(run->imported, qPrintable(run->failure()));
    const int syllabus = run->importer->importedNum();
    QVERIFY(syllabus >= 3000200);
    QCOMPARE(one(mTarget, QStringLiteral("select SYLLABUS_NAME from G_SYLLABUS where SYLLABUS_NUM = %1").arg(syllabus)),
             QStringLiteral("Fixture syllabus"));
    // The level is found again by UUID. The checks that follow use its new key, so they fail if
    // its dependent rows were written under the number from the file.
    const int interval = number(mTarget, QStringLiteral("select LEVEL_DEF_NUM from G_LEVEL where UUID = "
                                                        "'88888888-0000-0000-0000-000000000002'"));
    QVERIFY(interval >= 3000300);
    // The supplied topic's level table row, the options in bytes, the library link.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from Z_INT where LEVEL_DEF_NUM = %1").arg(interval)), 1);
    // Read as a byte array and compared with the fixture's bytes, so that a conversion of the
    // options on the way through XML would show up.
    QCOMPARE(TPackaged::value(mTarget, QStringLiteral("select OPTIONS from G_LEVEL_OPTIONS where LEVEL_DEF_NUM = %1")
                                           .arg(interval))
                 .toByteArray(),
             QByteArray(LevelOptionsText));
    // Goes through the question's UUID, because its key in the target is new. A link row that
    // still held the file's question number would not join, and the count would be 0.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from L_CONTENT_QUESTION l, C_CONTENT_QUESTION q where "
                                            "l.LEVEL_DEF_NUM = %1 and q.QUESTION_NUM = l.QUESTION_NUM and q.UUID = "
                                            "'66666666-0000-0000-0000-000000000001'")
                                 .arg(interval)),
             1);
    // The syllabus's drill options are a new row with the custom rule set renewed.
    const int rules = number(mTarget, QStringLiteral("select RULESET_NUM from C_PARWRI_RULESET where UUID = "
                                                     "'33333333-0000-0000-0000-000000000001'"));
    // The target statements do not move a rule set generator, so there is no lower bound to test
    // here. Being above 0 shows that the rule set was found, and the comparison below shows that
    // the new drill options refer to it.
    QVERIFY(rules > 0);
    QCOMPARE(one(mTarget, QStringLiteral("select o.PARWRI_RULESET_NUM from G_DRILL_OPTIONS o, G_SYLLABUS s where "
                                         "s.SYLLABUS_NUM = %1 and o.DRILL_OPTIONS_NUM = s.DRILL_OPTIONS_NUM")
                              .arg(syllabus)),
             QString::number(rules));
}

// A large export of the school's own: a course of 2,500 entries that drill the levels of the
// school's copy of the complete syllabus, which comes along with every topic's levels and
// their rows. It imports within the bounds on what an archive's document builds, at the
// settings' own limits.
void TstXmlImportEngine::largeCourseWithTheCompleteSyllabusImportsWithinTheBounds()
{
    // A freshly built settings object carries the default limits. Comparing them with the live
    // instance makes sure the import below is measured against those and not against values
    // changed elsewhere.
    const TProgramSettings defaults;
    QCOMPARE(TProgramSettings::instance()->mImportMemoryMaxBytes, defaults.mImportMemoryMaxBytes);
    QCOMPARE(TProgramSettings::instance()->mImportElementsMax, defaults.mImportElementsMax);
    // The copy's keys beyond the fixture's.
    for (const char *generator : {"GEN_G_SYLLABUS", "GEN_G_LEVEL", "GEN_G_DRILL_OPTIONS"})
        QVERIFY(TPackaged::run(mSource,
                               QStringLiteral("alter sequence %1 restart with 5000000").arg(QLatin1String(generator))));
    // gen_id() advances the generator and returns the new key, so the number is reserved for the
    // copy before the procedure is called with it.
    const int copyNum = number(mSource, QStringLiteral("select gen_id(GEN_G_SYLLABUS, 1) from RDB$DATABASE"));
    QVERIFY(TPackaged::run(mSource, QStringLiteral("execute procedure PROC_SYLLABUS_COPY(%1, %2)")
                                        .arg(SuppliedSyllabusNum)
                                        .arg(copyNum)));
    const int levels = number(mSource, QStringLiteral("select count(*) from G_LEVEL where SYLLABUS_NUM = %1").arg(copyNum));
    // Guards the test's meaning and its SQL: with few levels the export would not be large, and
    // with none the mod() in the block below would divide by zero.
    QVERIFY(levels > 100);
    const int entries = 2500;
    QVERIFY(TPackaged::run(mSource, QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, "
                                                   "DRILL_OPTIONS_NUM, UUID) values (5000001, 0, 2, 'Large course', "
                                                   "47, 'bbbbbbbb-0000-0000-0000-000000000010')")));
    // Runs as one block in the database instead of thousands of separate inserts. Entry n drills
    // the level at position mod(n, levels): with 200 levels, entry 1 takes the second level, entry
    // 200 the first and entry 201 the second again. As long as there are no more than 2,500
    // levels, each of them is drilled at least once.
    QVERIFY(TPackaged::run(mSource, QStringLiteral("execute block as declare n integer = 1; declare l integer; begin "
                                                   "while (n <= %1) do begin "
                                                   "insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, "
                                                   "ENTRY_TYPE) values (5000001, :n, 'Entry ' || :n, 0); "
                                                   "select first 1 skip (mod(:n, %2)) LEVEL_DEF_NUM from G_LEVEL where "
                                                   "SYLLABUS_NUM = %3 order by LEVEL_DEF_NUM into :l; "
                                                   "insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, "
                                                   "LEVEL_DEF_NUM) values (5000001, :n, :l); n = n + 1; end end")
                                        .arg(entries)
                                        .arg(levels)
                                        .arg(copyNum)));
    TXmlExport exporter(mSource, mTopics);
    const QString path = TImportSupport::exportTo(exporter, TXmlImportExport::Course, 5000001,
                                                  QDir(mHome.path()).filePath(QStringLiteral("large.xml")));
    QVERIFY(!path.isEmpty());
    QByteArray archive;
    // An empty string means success here; otherwise the text is the error. The archive then
    // overwrites the plain document at the same path, so the import reads packed content although
    // the name ends in .xml.
    QCOMPARE(TXmlExportArchive::write(exporter.documentBytes(), archive), QString());
    QVERIFY(TImportSupport::writeFile(path, archive));

    const auto run = TImportSupport::run(mTarget, path, TXmlImportExport::Course, options());
    QVERIFY2(run->imported, qPrintable(run->failure()));
    const int course = run->importer->importedNum();
    // The join drops a drill whose level does not exist in the target, so reaching the full 2,500
    // shows that no reference was lost or left dangling.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_COURSE_ENTRY_DRILL d join G_LEVEL l on "
                                            "l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM where d.COURSE_NUM = %1")
                                 .arg(course)),
             entries);
    // The drills were spread over many levels, yet they must all lead to one syllabus. More than
    // one would mean that the levels had been divided between copies.
    QCOMPARE(number(mTarget, QStringLiteral("select count(distinct l.SYLLABUS_NUM) from G_COURSE_ENTRY_DRILL d join "
                                            "G_LEVEL l on l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM where d.COURSE_NUM = %1")
                                 .arg(course)),
             1);
    // Finds the imported syllabus through one of its drilled levels, because its new number is not
    // reported by a course import, and compares its number of levels with that of the source.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_LEVEL where SYLLABUS_NUM = (select first 1 "
                                            "l.SYLLABUS_NUM from G_COURSE_ENTRY_DRILL d join G_LEVEL l on "
                                            "l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM where d.COURSE_NUM = %1)")
                                 .arg(course)),
             levels);
}

void TstXmlImportEngine::replacedSyllabusKeepsTheResultsOfItsLevels()
{
    // Only a syllabus with a UUID is matched again.
    QVERIFY(TPackaged::run(mSource, QStringLiteral("update G_SYLLABUS set UUID = 'eeeeeeee-0000-0000-0000-000000000001' "
                                                   "where SYLLABUS_NUM = %1")
                                        .arg(CustomSyllabusNum)));
    TXmlExport exporter(mSource, mTopics);
    const QString path = TImportSupport::exportTo(exporter, TXmlImportExport::Syllabus, CustomSyllabusNum,
                                                  QDir(mHome.path()).filePath(QStringLiteral("syllabus.xml")));
    QVERIFY(!path.isEmpty());
    const auto first = TImportSupport::run(mTarget, path, TXmlImportExport::Syllabus, options());
    QVERIFY2(first->imported, qPrintable(first->failure()));
    const int oldSyllabus = first->importer->importedNum();
    // The placeholder takes the syllabus number. The new level keeps the UUID of the one it
    // replaces, so the UUID is looked up together with the syllabus to tell the two apart.
    const QString intervalLevel = QStringLiteral("select LEVEL_DEF_NUM from G_LEVEL where UUID = "
                                                 "'88888888-0000-0000-0000-000000000002' and SYLLABUS_NUM = %1");
    const int oldLevel = number(mTarget, intervalLevel.arg(oldSyllabus));
    // A student's practice of the old level, and a level of the school's own beside it.
    QVERIFY(TPackaged::run(mTarget, QStringLiteral("insert into G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, "
                                                   "PRAC_ATTEMPTED) values (1, %1, '2026-05-06', 7)")
                                        .arg(oldLevel)));
    // The key 3999999 lies far above where the level generator starts, so an imported level does
    // not collide with it. The level has no counterpart in the file, which makes it the case that
    // a replacement must carry over instead of renewing.
    QVERIFY(TPackaged::run(mTarget, QStringLiteral("insert into G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, "
                                                   "LEVEL_SEQ_NUM, LEVEL_NAME) values (3999999, %1, 114, 9, 'Own')")
                                        .arg(oldSyllabus)));
    // The attempts differ, 7 on the imported level and 3 on this one, so that the two results can
    // be told apart after the keys have changed.
    QVERIFY(TPackaged::run(mTarget, QStringLiteral("insert into G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, "
                                                   "PRAC_ATTEMPTED) values (1, 3999999, '2026-05-06', 3)")));

    const auto second = TImportSupport::run(mTarget, path, TXmlImportExport::Syllabus, options(2));
    QVERIFY2(second->imported, qPrintable(second->failure()));
    const int newSyllabus = second->importer->importedNum();
    QVERIFY(newSyllabus > oldSyllabus);
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_SYLLABUS where SYLLABUS_NUM = %1").arg(oldSyllabus)),
             0);
    QCOMPARE(one(mTarget, QStringLiteral("select SYLLABUS_NAME from G_SYLLABUS where SYLLABUS_NUM = %1").arg(newSyllabus)),
             QStringLiteral("Fixture syllabus"));
    const int newLevel = number(mTarget, intervalLevel.arg(newSyllabus));
    QVERIFY(newLevel > oldLevel);
    // Ordering by attempts puts the row with 3 first. That one keeps its level number, while the
    // row with 7 has moved from the old level's key to the new one. Both must still be there,
    // since deleting the old syllabus must not take the results with it.
    QCOMPARE(TPackaged::rows(mTarget, QStringLiteral("select LEVEL_DEF_NUM, PRAC_ATTEMPTED from G_STATS where USER_NUM = 1 "
                                                     "order by PRAC_ATTEMPTED")),
             (QStringList{QStringLiteral("3999999|3"), QStringLiteral("%1|7").arg(newLevel)}));
    // The school's own level with its result moved under the new syllabus.
    QCOMPARE(one(mTarget, QStringLiteral("select SYLLABUS_NUM from G_LEVEL where LEVEL_DEF_NUM = 3999999")),
             QString::number(newSyllabus));
    // The old level goes once its results have been moved. Leaving it would keep two levels for
    // one UUID.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_LEVEL where LEVEL_DEF_NUM = %1").arg(oldLevel)), 0);
}

void TstXmlImportEngine::relationToAChordTheFileDidNotBringIsPassedOver()
{
    // The path is not tested on its own: an empty one from a failed export makes the open below
    // fail.
    QFile file(exportCourse());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    file.close();
    QDomElement root = document.documentElement();
    // A relation of the scale to a custom chord that the file does not carry, inside the scale
    // and at the top after it.
    const QDomElement relation = root.firstChildElement(QStringLiteral("C_CHORDSCALE_RELATION"));
    QVERIFY(!relation.isNull());
    QDomElement scale = root.firstChildElement(QStringLiteral("C_SCALE"));
    // The reference wrappers let the loop work on the two variables themselves rather than on
    // copies, and the address comparison below depends on that to tell which parent it has.
    // QDomElement is a handle to a shared node, so the insertions change the document that is
    // written out.
    for (QDomElement &parent : {std::ref(scale), std::ref(root)}) {
        // Cloned anew in each round, because a DOM node has one parent: inserting the same element
        // a second time would move it out of the first place.
        QDomElement foreign = relation.cloneNode().toElement();
        // 1000077 is a custom number that no chord in the file carries, so it cannot be mapped to
        // a new key. The scale number is the exported scale's own, which leaves the chord as the
        // one unresolved side of the relation.
        foreign.setAttribute(QStringLiteral("CHORD_NUM"), QStringLiteral("1000077"));
        foreign.setAttribute(QStringLiteral("SCALE_NUM"), QString::number(ScaleNum));
        if (&parent == &root)
            root.insertAfter(foreign, scale);
        else
            scale.appendChild(foreign);
    }
    const QString path = QDir(mHome.path()).filePath(QStringLiteral("foreign.xml"));
    QVERIFY(TImportSupport::writeFile(path, document.toByteArray()));

    const auto run = TImportSupport::run(mTarget, path, TXmlImportExport::Course, options());
    QVERIFY2(run->imported, qPrintable(run->failure()));
    const int scaleNum = number(mTarget, QStringLiteral("select SCALE_NUM from C_SCALE where UUID = "
                                                        "'22222222-0000-0000-0000-000000000001'"));
    const int chord = number(mTarget, QStringLiteral("select CHORD_NUM from C_CHORD where UUID = "
                                                     "'11111111-0000-0000-0000-000000000001'"));
    // The scale keeps the relation to the chord that came with it and gains none from the two
    // added elements. The import as a whole still succeeds, as a relation without its partner is
    // dropped and not treated as an error.
    QCOMPARE(TPackaged::rows(mTarget, QStringLiteral("select CHORD_NUM from C_CHORDSCALE_RELATION where SCALE_NUM = %1")
                                          .arg(scaleNum)),
             QStringList{QString::number(chord)});
}

void TstXmlImportEngine::craftedArchivesAreRefusedBeforeAnyWrite_data()
{
    // The body is placed after a valid composer inside the root element. The expected text is
    // compared in full, so a change in the wording of a message has to be made here too.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("users at the top") << QByteArray("<G_USER USER_NUM=\"1000050\" LOGIN_NAME=\"intruder\"/>")
                                      << QStringLiteral("Unknown top node input 'G_USER'");
    QTest::newRow("settings at the top") << QByteArray("<G_SETTINGS APP_NUM=\"1\"/>")
                                         << QStringLiteral("Unknown top node input 'G_SETTINGS'");
    QTest::newRow("users inside a course")
        << QByteArray("<G_COURSE COURSE_NUM=\"1000060\" COURSE_TYPE=\"0\" APP_NUM=\"2\" COURSE_NAME=\"C\" "
                      "UUID=\"{aaaaaaaa-0000-0000-0000-000000000060}\"><G_USER USER_NUM=\"1000050\"/></G_COURSE>")
        << QStringLiteral("Element 'G_COURSE' has unexpected sub-node 'G_USER'");
    // The level before the foreign element is well formed and belongs to its syllabus, so the
    // refusal can come only from the element's name and not from a missing level.
    QTest::newRow("settings inside a syllabus")
        << QByteArray("<G_SYLLABUS SYLLABUS_NUM=\"1000070\" SYLLABUS_NAME=\"S\"><G_LEVEL LEVEL_DEF_NUM=\"1000071\" "
                      "TOPIC_NUM=\"114\" SYLLABUS_NUM=\"1000070\"/><G_SETTINGS LEVEL_DEF_NUM=\"1000071\"/></G_SYLLABUS>")
        << QStringLiteral("Element 'G_SYLLABUS' has unexpected sub-node 'G_SETTINGS'");
    // Z_INT is a permitted level table, but its row names the supplied level 114001 while the
    // syllabus in the file holds only 1000071. Accepting it would write to a level that the file
    // does not own.
    QTest::newRow("level row of a level not in its syllabus")
        << QByteArray("<G_SYLLABUS SYLLABUS_NUM=\"1000070\" SYLLABUS_NAME=\"S\"><G_LEVEL LEVEL_DEF_NUM=\"1000071\" "
                      "TOPIC_NUM=\"114\" SYLLABUS_NUM=\"1000070\"/><Z_INT LEVEL_DEF_NUM=\"114001\"/></G_SYLLABUS>")
        << QStringLiteral("Element 'Z_INT' of level 114001 is not a row of a level of its syllabus");
    QTest::newRow("attribute that is no column")
        << QByteArray("<C_TERM TERM_NUM=\"1000080\" QUESTION=\"q\" NOT_A_COLUMN=\"1\"/>")
        << QStringLiteral("Element 'C_TERM' has attribute 'NOT_A_COLUMN', which is not a column of its table");
    // The first row sets the attributes expected of the rest: it has TERM_NUM and QUESTION, while
    // the second has TERM_NUM and ANSWER_1. Each attribute is a column of the table, so this
    // differs from the case of an unknown column.
    QTest::newRow("rows of one table with other attributes")
        << QByteArray("<C_TERM TERM_NUM=\"1000080\" QUESTION=\"q\"/><C_TERM TERM_NUM=\"1000081\" ANSWER_1=\"a\"/>")
        << QStringLiteral("Elements 'C_TERM' do not all carry the attributes of the first one");
    QTest::newRow("topic naming the users table")
        << QByteArray("<G_TOPICS TOPIC_NUM=\"1000090\" TOPIC_NAME=\"T\" DATABASE_NAME=\"G_USER\"/>")
        << QStringLiteral("Topic 1000090 names the level table 'G_USER', which is not the level table of a "
                          "supplied topic");
    // L_SCALE holds rows of levels as well, yet it is refused like the users table: a name has to
    // be the level table of a supplied topic, not just a table that refers to levels.
    QTest::newRow("topic naming a link table")
        << QByteArray("<G_TOPICS TOPIC_NUM=\"1000090\" TOPIC_NAME=\"T\" DATABASE_NAME=\"L_SCALE\"/>")
        << QStringLiteral("Topic 1000090 names the level table 'L_SCALE', which is not the level table of a "
                          "supplied topic");
    // Every key in this row belongs to a supplied record, 114 being a supplied topic, so importing
    // it would change the school's supplied grouping. The relation of chord 1 and scale 1 in the
    // next case is refused on the same ground.
    QTest::newRow("group row of a supplied topic")
        << QByteArray("<G_TOPIC_GROUPS APP_NUM=\"2\" GROUP_NUM=\"2\" TOPIC_NUM=\"114\" TOPIC_INDEX=\"0\"/>")
        << QStringLiteral("Element 'G_TOPIC_GROUPS' holds no custom key");
    QTest::newRow("relation of supplied records")
        << QByteArray("<C_CHORDSCALE_RELATION CHORD_NUM=\"1\" SCALE_NUM=\"1\"/>")
        << QStringLiteral("Element 'C_CHORDSCALE_RELATION' holds no custom key");
    QTest::newRow("row inside a row")
        << QByteArray("<C_TERM TERM_NUM=\"1000080\" QUESTION=\"q\"><C_TERM TERM_NUM=\"1000081\" QUESTION=\"r\"/></C_TERM>")
        << QStringLiteral("Element 'C_TERM' has unexpected sub-node 'C_TERM'");
    // A DOM comment is a node named #comment, so it is refused by the same check as an unknown
    // element.
    QTest::newRow("comment at the top") << QByteArray("<!-- a note -->")
                                        << QStringLiteral("Unknown top node input '#comment'");
}

void TstXmlImportEngine::craftedArchivesAreRefusedBeforeAnyWrite()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    int dbVersion = 0;
    int contentVersion = 0;
    TTaskResult versions;
    // The versions are read from the target and written into the root element, so that the
    // document is not turned away for its version before the crafted part is looked at.
    QVERIFY(TDatabase::dbVersions(versions, mTarget, dbVersion, contentVersion));
    // A record the import would write first, then the crafted part.
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KoldarOther DBVersion=\""
        + QByteArray::number(dbVersion) + "\" ContentVersion=\"" + QByteArray::number(contentVersion)
        + "\"><C_COMPOSER COMPOSER_NUM=\"1000040\" NAME_LAST=\"First\" UUID=\"{aaaaaaaa-0000-0000-0000-000000000040}\"/>"
        + body + "</KoldarOther>";
    const QString archive = QDir(mHome.path()).filePath(QStringLiteral("crafted.zentoria"));
    QVERIFY(TImportSupport::zipDocument(mHome.path(), document, archive));
    // Taken before the first run and compared at the very end, after both the analysed run and the
    // direct call to the importer have been refused.
    const QStringList before = tableCounts(mTarget);

    const auto run = TImportSupport::run(mTarget, archive, TXmlImportExport::Other, options());
    // The archive unpacks and its XML parses, so loading reports nothing. The refusal has to come
    // from the analysis that follows, which also leaves no items to choose from.
    QVERIFY(run->loadError.isEmpty());
    QVERIFY(!run->analysed);
    QCOMPARE(run->failure(), expected);
    QVERIFY(run->analyser->groups().value(TXmlImportExport::Other).items.isEmpty());

    // The engine refuses the document by itself too.
    TXmlImport importer(*run->analyser);
    TXmlImportOptions chosen = options();
    // options() does not set the type, and here the importer is called without the helper that
    // takes it as an argument.
    chosen.type = TXmlImportExport::Other;
    QVERIFY(!importer.importDocument(chosen));
    QCOMPARE(importer.result().message(), expected);
    // The composer ahead of the crafted part is valid by itself, so an importer that wrote as it
    // read would raise the C_COMPOSER count before reaching the bad element.
    QCOMPARE(tableCounts(mTarget), before);
}

void TstXmlImportEngine::optionsSharedByCourseAndSyllabusImportOnce()
{
    // The course uses the drill options of the supplied syllabus, so the file holds them twice.
    QVERIFY(TPackaged::run(mSource, QStringLiteral("update G_COURSE set DRILL_OPTIONS_NUM = (select DRILL_OPTIONS_NUM "
                                                   "from G_SYLLABUS where SYLLABUS_NUM = %1) where COURSE_NUM = %2")
                                        .arg(SuppliedSyllabusNum)
                                        .arg(CourseNum)));
    const QString path = exportCourse();
    QVERIFY(!path.isEmpty());
    // This local hides the method of the same name, which is why the call below is written as
    // this->options().
    const int options = number(mTarget, QStringLiteral("select count(*) from G_DRILL_OPTIONS"));
    const auto run = TImportSupport::run(mTarget, path, TXmlImportExport::Course, this->options());
    QVERIFY2(run->imported, qPrintable(run->failure()));
    // The supplied syllabus's options and the custom syllabus's, each once.
    QCOMPARE(number(mTarget, QStringLiteral("select count(*) from G_DRILL_OPTIONS")), options + 2);
    // A null reference reads as 0, so this catches a course that lost its drill options when the
    // second occurrence in the file was passed over.
    QVERIFY(number(mTarget, QStringLiteral("select DRILL_OPTIONS_NUM from G_COURSE where COURSE_NUM = %1")
                                .arg(run->importer->importedNum()))
            > 0);
}

// Supplies main() for the test object. The moc file is included after it because a class with
// Q_OBJECT that is declared in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TstXmlImportEngine)
#include "tst_xml_import_engine.moc"
