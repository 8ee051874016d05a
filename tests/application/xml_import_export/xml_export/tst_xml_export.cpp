// The export of a school's course, test, syllabus, library item and library question from a
// copy of the packaged database with a fixture of custom records: what is collected, the
// document's order, nesting, attribute order, blanked and Base64 columns, the archive as other
// zip tools read it, the save dialog and what a failure or a cancel leaves on disk.

#include "../support/export_fixture.h"

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import_base.h"
#include "application/xml_import_export/xml_import_export.h"
#include "content/topics/topic_manager.h"
#include "packaged_database/packaged_test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtXml/QDomDocument>

namespace {

using namespace TExportFixture;

// A file that cannot be opened and an empty one both give an empty array. That is enough for the
// one caller, which compares with text that is not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The output of a tool, or the tool's failure as the test's failure text.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *output, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
    }
    // The Python scripts read their standard input up to its end. Without closing the channel they
    // would wait for more, and the call would run into the timeout, also when there is no input at
    // all.
    process.closeWriteChannel();
    // The conditions are evaluated in order: the exit status and code mean something only once the
    // process has ended. A program that does not start, runs longer than 60 seconds, crashes or
    // returns a code other than 0 counts as failed, and output then carries its error text.
    const bool done = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    *output = done ? process.readAllStandardOutput() : process.readAllStandardError();
    return done;
}

// Direct children only, in document order and with repeats kept, so callers can compare whole
// lists, count a table or ask for its first position.
QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

// The top-level elements as "TABLE key", keyed by the element's key column where it has one.
QStringList topNodes(const QDomElement &root)
{
    // A relation is keyed by its scale, so the chord's three relations appear as 1, 2 and 1000001.
    // Tables that are not listed, such as FILE_BLOBS, show as the bare tag; a table added here
    // changes the expected lists of the tests.
    static const QMap<QString, QString> keys{
        {QStringLiteral("C_CHORD"), QStringLiteral("CHORD_NUM")},
        {QStringLiteral("C_SCALE"), QStringLiteral("SCALE_NUM")},
        {QStringLiteral("C_CHORDSCALE_RELATION"), QStringLiteral("SCALE_NUM")},
        {QStringLiteral("C_COMPOSER"), QStringLiteral("COMPOSER_NUM")},
        {QStringLiteral("C_PARWRI_RULESET"), QStringLiteral("RULESET_NUM")},
        {QStringLiteral("G_TOPICS"), QStringLiteral("TOPIC_NUM")},
        {QStringLiteral("G_TOPIC_GROUPS"), QStringLiteral("TOPIC_NUM")},
        {QStringLiteral("C_CONTENT_FILE"), QStringLiteral("FILE_NUM")},
        {QStringLiteral("C_CONTENT_QUESTION"), QStringLiteral("QUESTION_NUM")},
        {QStringLiteral("G_DRILL_OPTIONS"), QStringLiteral("DRILL_OPTIONS_NUM")},
        {QStringLiteral("G_SYLLABUS"), QStringLiteral("SYLLABUS_NUM")},
        {QStringLiteral("G_COURSE"), QStringLiteral("COURSE_NUM")}};
    QStringList nodes;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString key = keys.value(child.tagName());
        nodes.append(key.isEmpty() ? child.tagName() : child.tagName() + QLatin1Char(' ') + child.attribute(key));
    }
    return nodes;
}

// The export operation of the kind.
void runExport(TXmlExport &exporter, int type, int key, const QString &name)
{
    // The tests pass the kinds as plain numbers: 0 course, 1 library file, 2 library question, 3
    // syllabus and 4 test. The test kind is the default branch, so any number without a case of
    // its own is exported as a test too.
    switch (type) {
    case TXmlImportExport::Course:
        exporter.exportCourse(key, name);
        break;
    case TXmlImportExport::LibraryFile:
        exporter.exportLibraryFile(key, name);
        break;
    case TXmlImportExport::LibraryQuestion:
        exporter.exportLibraryQuestion(key, name);
        break;
    case TXmlImportExport::Syllabus:
        exporter.exportSyllabus(key, name);
        break;
    default:
        exporter.exportTest(key, name);
        break;
    }
}

// Gives the first match, or a null element when there is none. A null element answers attribute()
// with the caller's default, so a lookup that misses does not crash but shows up in the comparison
// that follows.
QDomElement childWith(const QDomElement &parent, const QString &tag, const QString &attribute, const QString &value)
{
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag)) {
        if (child.attribute(attribute) == value)
            return child;
    }
    return QDomElement();
}

// The attribute names of an element as the writer put them, read from the text (DOM
// attributes have no order).
QStringList attributeOrder(const QByteArray &document, const QString &tag, const QString &keyAttribute,
                           const QString &key)
{
    QXmlStreamReader reader(document);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == tag && reader.attributes().value(keyAttribute) == key) {
            // The stream reader hands out attributes in the order of the text, which is what the
            // test of the column order needs. When no element fits, the function ends with an
            // empty list, and the comparison of the first names fails.
            QStringList names;
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                names.append(attribute.name().toString());
            return names;
        }
        if (!reader.isStartElement())
            reader.readNext();
    }
    return {};
}

} // namespace

// Every test starts from a fresh database copy, topics read from that copy and a home folder
// without files. Tests that need other data call openFixture() again with more statements before
// they create the exporter, so that database and topics belong together.
class TstXmlExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cancellingTheDialogDoesNothing_data();
    void cancellingTheDialogDoesNothing();
    void courseDocumentHoldsWhatTheCourseUses();
    void courseArchiveReadsBackInOtherZipTools();
    void syllabusExportWritesItsLevelTables();
    void libraryExportsHoldOnlyTheContent_data();
    void libraryExportsHoldOnlyTheContent();
    void failedOrCancelledExportLeavesTheOldFile_data();
    void failedOrCancelledExportLeavesTheOldFile();
    void valueThatXmlCannotCarryStopsTheExport();
    void levelTableThatIsNoLevelTableStopsTheExport_data();
    void levelTableThatIsNoLevelTableStopsTheExport();
    void linkTableOfALaterVersionIsLeftOut();
    void counterpointRuleSetFromItsVersion_data();
    void counterpointRuleSetFromItsVersion();
    void statementFailuresRaiseTheirTexts_data();
    void statementFailuresRaiseTheirTexts();

private:
    // A fresh copy with the fixture, and the topics read from it.
    bool openFixture(const QStringList &more = {});
    // Accepts the save dialog with its proposed path, and returns that path.
    QString exportWith(TXmlExport &exporter, int type, int key, const QString &name);

    QTemporaryDir mHome;
    TPackagedTestDatabase mPackaged{QStringLiteral("xml-export")};
    QSqlDatabase mDatabase;
    QSharedPointer<TTopicManager> mTopics;
};

void TstXmlExport::initTestCase()
{
    QVERIFY(mHome.isValid());
    // The proposed file lies in the documents folder, which is the home folder when there
    // is none.
    qputenv("HOME", QFile::encodeName(mHome.path()));
    // Qt finds the documents folder through the user's directory settings in this configuration
    // folder. Pointing it into the temporary home keeps the settings of the person running the
    // tests from sending the exports elsewhere.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
    TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
    // Checked once at the start, so a missing tool fails with its name and not later as an
    // unexplained archive error.
    for (const char *tool : {"unzip", "python3"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (tools/packages.txt)").arg(QLatin1String(tool))));
    }
}

void TstXmlExport::init()
{
    QVERIFY(openFixture());
    // Removes the exports of the previous test. Several tests compare the complete file list of
    // this folder or require that no export exists, and a leftover file would make them fail.
    for (const QString &name : QDir(mHome.path()).entryList(QDir::Files))
        QFile::remove(mHome.filePath(name));
}

void TstXmlExport::cleanup()
{
    // A failed check returns from the test at once and can leave scripted answers installed.
    // Clearing them here keeps them from answering the dialogs of the next test.
    TScriptedAnswers::clear();
    mTopics.reset();
}

bool TstXmlExport::openFixture(const QStringList &more)
{
    // The extra statements come after the fixture's, so they can change rows that the fixture
    // inserts.
    mDatabase = mPackaged.open(statements() + more);
    if (!mDatabase.isOpen())
        return false;
    // The topics are read after the statements have run. A test that alters G_TOPICS therefore has
    // to hand its statement to openFixture(); a change made afterwards would not be in this
    // manager.
    mTopics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    if (!mTopics->readDB(result, mDatabase, 2, false)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    return true;
}

QString TstXmlExport::exportWith(TXmlExport &exporter, int type, int key, const QString &name)
{
    QString asked;
    // Accepts the file dialog and keeps the path it proposes; questions of other kinds are left
    // without an answer from here. If no file dialog comes up, the returned path stays empty.
    TScriptedAnswers::install([&asked](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind != QLatin1String("QFileDialog"))
            return std::nullopt;
        asked = asking.text;
        return int(QDialog::Accepted);
    });
    runExport(exporter, type, key, name);
    // The installed answer refers to the local variable asked, so it has to be removed before this
    // method returns.
    TScriptedAnswers::clear();
    return asked;
}

void TstXmlExport::cancellingTheDialogDoesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileName");

    // The test asks for the name "Fixture: course!". The proposed file name has lost the colon and
    // the exclamation mark and gained the kind as a prefix, giving "course_Fixture
    // course.zentoria".
    QTest::newRow("course") << 0 << CourseNum << QStringLiteral("Export course")
                            << QStringLiteral("course_Fixture course.zentoria");
    QTest::newRow("library file") << 1 << FileNum << QStringLiteral("Export library file")
                                  << QStringLiteral("library_file_Fixture course.zentoria");
    QTest::newRow("library question") << 2 << QuestionNum << QStringLiteral("Export library question")
                                      << QStringLiteral("library_question_Fixture course.zentoria");
    QTest::newRow("syllabus") << 3 << CustomSyllabusNum << QStringLiteral("Export syllabus")
                              << QStringLiteral("syllabus_Fixture course.zentoria");
    QTest::newRow("test") << 4 << TestNum << QStringLiteral("Export test")
                          << QStringLiteral("test_Fixture course.zentoria");
}

void TstXmlExport::cancellingTheDialogDoesNothing()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(QString, caption);
    QFETCH(QString, fileName);

    QWidget page;
    TXmlExport exporter(mDatabase, mTopics, &page);
    // The queued entry states the expected caption and proposed path along with the answer, so a
    // dialog that differs is reported by queueProblems() below.
    TScriptedAnswers::enqueue({QStringLiteral("QFileDialog"), int(QDialog::Rejected), caption,
                               QDir(mHome.path()).filePath(fileName)});
    runExport(exporter, type, key, QStringLiteral("Fixture: course!"));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(TScriptedAnswers::asked().constFirst().detail, QStringLiteral("Zentoria (*.zentoria);;All files (*.*)"));
    QVERIFY(exporter.result().isOk());
    // No keys and no document after a cancel: the dialog is asked before anything is collected, so
    // the user does not wait for work that is then thrown away.
    QVERIFY(exporter.keysToExport().isEmpty());
    QVERIFY(exporter.documentBytes().isEmpty());
    // No progress window came up.
    QVERIFY(!TLongRunningTask::sharedForm() || !TLongRunningTask::sharedForm()->isVisible());
    QCOMPARE(QDir(mHome.path()).entryList(QDir::Files), QStringList());
}

void TstXmlExport::courseDocumentHoldsWhatTheCourseUses()
{
    TXmlExport exporter(mDatabase, mTopics);
    const QString path = exportWith(exporter, 0, CourseNum, QStringLiteral("Fixture: course!"));
    QVERIFY2(exporter.result().isOk(), qPrintable(exporter.result().fullMessage()));
    QCOMPARE(path, QDir(mHome.path()).filePath(QStringLiteral("course_Fixture course.zentoria")));
    QVERIFY(QFile::exists(path));

    QDomDocument document;
    QVERIFY(document.setContent(exporter.documentBytes()));
    // Checked on the raw bytes, because the parsed document no longer shows how the declaration
    // and the line break after it were written.
    QVERIFY(exporter.documentBytes().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KoldarCourse "));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("DBVersion")), QString::number(exporter.dbVersion()));
    QCOMPARE(root.attribute(QStringLiteral("ContentVersion")), QString::number(exporter.contentVersion()));
    // The packaged database has to be newer than 739, the last version without the counterpoint
    // rule set; counterpointRuleSetFromItsVersion() covers both sides of that boundary.
    QVERIFY(exporter.dbVersion() > 739);

    // Only the first custom chord of the drill options' symbols; the relations of the chord
    // at the top, none inside the scale; the supplied syllabus before the custom one, the
    // test before the course, and no drill options where the course names none that exists.
    QCOMPARE(topNodes(root), (QStringList{QStringLiteral("C_CHORD 1000001"), QStringLiteral("C_SCALE 1000001"),
                                          QStringLiteral("C_CHORDSCALE_RELATION 1"),
                                          QStringLiteral("C_CHORDSCALE_RELATION 2"),
                                          QStringLiteral("C_CHORDSCALE_RELATION 1000001"),
                                          QStringLiteral("C_COMPOSER 1000001"), QStringLiteral("C_PARWRI_RULESET 1000001"),
                                          QStringLiteral("G_TOPICS 1000001"), QStringLiteral("G_TOPIC_GROUPS 1000001"),
                                          QStringLiteral("C_CONTENT_FILE 1000001"), QStringLiteral("FILE_BLOBS"),
                                          QStringLiteral("C_CONTENT_QUESTION 1000001"),
                                          QStringLiteral("G_DRILL_OPTIONS 47"), QStringLiteral("G_SYLLABUS 47"),
                                          QStringLiteral("G_DRILL_OPTIONS 1000001"),
                                          QStringLiteral("G_SYLLABUS 1000001"), QStringLiteral("G_COURSE 1000011"),
                                          QStringLiteral("G_COURSE 1000010")}));

    // Nesting.
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("C_CHORD"))), QStringList{QStringLiteral("C_CHORD_SYMBOL")});
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("C_SCALE"))), QStringList());
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("C_CONTENT_FILE"))),
             QStringList{QStringLiteral("C_CONTENT_EXTRACT")});
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("C_CONTENT_QUESTION"))),
             QStringList{QStringLiteral("C_QUESTION_EXTRACT")});
    const QDomElement options =
        childWith(root, QStringLiteral("G_DRILL_OPTIONS"), QStringLiteral("DRILL_OPTIONS_NUM"), QStringLiteral("1000001"));
    // Only the symbol of a supplied chord.
    QCOMPARE(childNames(options), QStringList{QStringLiteral("G_DRILL_CHORD_SYMBOL")});
    QCOMPARE(options.firstChildElement().attribute(QStringLiteral("SYMBOL_NUM")), QStringLiteral("1"));

    // The supplied syllabus with its levels only.
    const QDomElement supplied =
        childWith(root, QStringLiteral("G_SYLLABUS"), QStringLiteral("SYLLABUS_NUM"), QStringLiteral("47"));
    // Counted in the database so that the test follows the packaged content. The count must be
    // above 0, or the comparison of two empty lists below would pass without proving anything.
    const int suppliedLevels =
        TPackagedTestDatabase::value(mDatabase, QStringLiteral("select count(*) from G_LEVEL where SYLLABUS_NUM = 47")).toInt();
    QVERIFY(suppliedLevels > 0);
    QCOMPARE(childNames(supplied), QStringList(suppliedLevels, QStringLiteral("G_LEVEL")));

    // The custom syllabus: its levels by topic, the supplied topic's level table, the library
    // links and options, then the custom topic's link tables.
    const QDomElement custom =
        childWith(root, QStringLiteral("G_SYLLABUS"), QStringLiteral("SYLLABUS_NUM"), QStringLiteral("1000001"));
    QStringList names = childNames(custom);
    QCOMPARE(names.mid(0, 5), (QStringList{QStringLiteral("G_LEVEL"), QStringLiteral("G_LEVEL"), QStringLiteral("Z_INT"),
                                           QStringLiteral("L_CONTENT_QUESTION"), QStringLiteral("G_LEVEL_OPTIONS")}));
    QCOMPARE(custom.firstChildElement(QStringLiteral("G_LEVEL")).attribute(QStringLiteral("LEVEL_DEF_NUM")),
             QStringLiteral("1000002"));
    // The first five children have a fixed order. The link tables after them are sorted before the
    // comparison, so the test requires both to be there but leaves their order open.
    names = names.mid(5);
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("L_CHORD"), QStringLiteral("L_SCALE")}));

    // Base64 columns, NULL as empty.
    const QDomElement levelOptions = custom.firstChildElement(QStringLiteral("G_LEVEL_OPTIONS"));
    QCOMPARE(levelOptions.attribute(QStringLiteral("OPTIONS")),
             QString::fromLatin1(QByteArray(LevelOptionsText).toBase64()));
    // attribute() returns an empty string for a missing attribute as well. Asking hasAttribute()
    // first proves that a NULL column is written as an empty value and not left out.
    QVERIFY(levelOptions.hasAttribute(QStringLiteral("OPTIONS_BLOB")));
    QCOMPARE(levelOptions.attribute(QStringLiteral("OPTIONS_BLOB")), QString());
    const QDomElement data = root.firstChildElement(QStringLiteral("FILE_BLOBS")).firstChildElement();
    QCOMPARE(data.tagName(), QStringLiteral("C_CONTENT_FILE_DATA"));
    QCOMPARE(data.attributes().count(), 2);
    QCOMPARE(data.attribute(QStringLiteral("UUID")), QLatin1String(FileUuid));
    // The fixture gives the blob as hex digits. They are turned into bytes and then into Base64,
    // so the comparison covers the binary content and not the digits.
    QCOMPARE(data.attribute(QStringLiteral("FILE_BLOB")),
             QString::fromLatin1(QByteArray::fromHex(FileBlobHex).toBase64()));
    const QDomElement chord = root.firstChildElement(QStringLiteral("C_CHORD"));
    QVERIFY(chord.hasAttribute(QStringLiteral("DEFAULT_CONTEXT_MAJOR")));
    QCOMPARE(chord.attribute(QStringLiteral("DEFAULT_CONTEXT_MAJOR")), QString());

    // Blanked columns of the course and its entries.
    const QDomElement course =
        childWith(root, QStringLiteral("G_COURSE"), QStringLiteral("COURSE_NUM"), QStringLiteral("1000010"));
    QCOMPARE(course.attribute(QStringLiteral("LESSON_TOPIC_NUM")), QString());
    // A time in a form the database takes back as text.
    QCOMPARE(course.attribute(QStringLiteral("CREATED")), QStringLiteral("2026-03-04 05:06:07.089"));
    // Lets the database itself read the exported text back as a timestamp. One matching row shows
    // that no part is lost, down to the 89 milliseconds.
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("select count(*) from G_COURSE where CREATED = "
                                                                    "cast('%1' as timestamp)")
                                                         .arg(course.attribute(QStringLiteral("CREATED"))))
                 .toInt(),
             1);
    // The course keeps the number of drill options that do not exist, although the document has no
    // G_DRILL_OPTIONS element for it: the reference is written as stored.
    QCOMPARE(course.attribute(QStringLiteral("DRILL_OPTIONS_NUM")), QString::number(MissingDrillOptionsNum));
    const auto entry = [&course](const QString &table, int entryNum, const QString &column) {
        return childWith(course, table, QStringLiteral("ENTRY_NUM"), QString::number(entryNum)).attribute(column, QStringLiteral("<none>"));
    };
    const QString entryTable = QStringLiteral("G_COURSE_ENTRY");
    const QString drillTable = QStringLiteral("G_COURSE_ENTRY_DRILL");
    // Entry 1 has both references blanked, entry 3 keeps its test and entry 4 its lesson 5.
    // Together they show that a column is blanked according to the entry and not throughout the
    // table.
    QCOMPARE(entry(entryTable, 1, QStringLiteral("LESSON_NUM")), QString());
    QCOMPARE(entry(entryTable, 1, QStringLiteral("TEST_NUM")), QString());
    QCOMPARE(entry(entryTable, 3, QStringLiteral("TEST_NUM")), QString::number(TestNum));
    QCOMPARE(entry(entryTable, 3, QStringLiteral("LESSON_NUM")), QString());
    QCOMPARE(entry(entryTable, 4, QStringLiteral("LESSON_NUM")), QStringLiteral("5"));
    QCOMPARE(entry(entryTable, 4, QStringLiteral("TEST_NUM")), QString());
    QCOMPARE(entry(drillTable, 1, QStringLiteral("LEVEL_DEF_NUM")), QString::number(CustomTopicLevel));
    QCOMPARE(entry(drillTable, 5, QStringLiteral("LEVEL_DEF_NUM")), QString());
    QCOMPARE(childNames(course).count(entryTable), 5);
    QCOMPARE(childNames(course).count(drillTable), 3);
    // With five entries at positions 0 to 4, a first drill row at 5 means that all entries are
    // written before any of their drill rows.
    QCOMPARE(childNames(course).indexOf(drillTable), 5);

    // Attribute order: the key, the name columns in their order, then the rest by name.
    const QStringList order =
        attributeOrder(exporter.documentBytes(), QStringLiteral("G_COURSE"), QStringLiteral("COURSE_NUM"),
                       QStringLiteral("1000010"));
    QCOMPARE(order.mid(0, 3), (QStringList{QStringLiteral("COURSE_NUM"), QStringLiteral("COURSE_NAME"),
                                           QStringLiteral("GROUP_NAME")}));
    // Everything after the three leading names has to be in ascending order already; sorting a
    // copy and comparing gives the same list only then.
    QStringList rest = order.mid(3);
    QStringList sorted = rest;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rest, sorted);
    // The number of attributes equals the number of columns of the table, so no column is dropped,
    // not even the blanked ones.
    QCOMPARE(order.size(), QSqlDatabase::database(mDatabase.connectionName()).record(QStringLiteral("G_COURSE")).count());
}

void TstXmlExport::courseArchiveReadsBackInOtherZipTools()
{
    TXmlExport exporter(mDatabase, mTopics);
    const QString path = exportWith(exporter, 4, TestNum, QStringLiteral("Fixture test"));
    QVERIFY2(exporter.result().isOk(), qPrintable(exporter.result().fullMessage()));
    const QByteArray password = TProgramBuildSettings::builtIn().exportArchivePasswordBytes();

    // Info-ZIP's unzip, given the password's bytes as they are through python3.
    QByteArray output;
    // The password reaches the script through standard input and goes on to unzip as bytes, so no
    // text encoding can change it on the way. With -p, unzip writes the entry's content alone to
    // its output, which makes the comparison with the document exact.
    const QString unzip = QStringLiteral("import subprocess, sys\n"
                                         "password = sys.stdin.buffer.read()\n"
                                         "sys.exit(subprocess.run(['unzip', '-P', password, '-p'] + sys.argv[1:]).returncode)\n");
    QVERIFY2(runTool(QStringLiteral("python3"), {QStringLiteral("-c"), unzip, path, QStringLiteral("KoldarExport.xml")},
                     &output, password),
             output.constData());
    QCOMPARE(output, exporter.documentBytes());

    // One deflated entry, encrypted, without a data descriptor; the password comes on stdin.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "password = sys.stdin.buffer.read()\n"
        "with zipfile.ZipFile(sys.argv[1]) as archive:\n"
        "    infos = archive.infolist()\n"
        "    assert [i.filename for i in infos] == ['KoldarExport.xml'], infos\n"
        "    info = infos[0]\n"
        "    assert info.compress_type == zipfile.ZIP_DEFLATED\n"
        "    assert info.flag_bits & 1 == 1 and info.flag_bits & 8 == 0, info.flag_bits\n"
        "    sys.stdout.buffer.write(archive.read(info, pwd=password))\n");
    QVERIFY2(runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}, &output, password),
             output.constData());
    QCOMPARE(output, exporter.documentBytes());

    // And our own reading gives the same document.
    TXmlImportBase reader(mDatabase, exporter.dbVersion(), exporter.contentVersion());
    QCOMPARE(reader.loadFile(path), QString());
    QDomDocument written;
    QVERIFY(written.setContent(exporter.documentBytes()));
    // The reader holds a parsed document and no longer the bytes, so the written bytes are parsed
    // as well and both are put out with the same indent.
    QCOMPARE(reader.document().toByteArray(1), written.toByteArray(1));
    QCOMPARE(reader.document().documentElement().tagName(), QStringLiteral("KoldarTest"));
}

void TstXmlExport::syllabusExportWritesItsLevelTables()
{
    TXmlExport exporter(mDatabase, mTopics);
    exportWith(exporter, 3, CustomSyllabusNum, QStringLiteral("Fixture syllabus"));
    QVERIFY2(exporter.result().isOk(), qPrintable(exporter.result().fullMessage()));
    QDomDocument document;
    QVERIFY(document.setContent(exporter.documentBytes()));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("KoldarSyllabus"));
    const QStringList nodes = topNodes(root);
    // The options come directly before the syllabus that refers to them, and the syllabus is the
    // last element. The check of its level table below relies on that when it takes the root's
    // last child.
    QCOMPARE(nodes.mid(nodes.size() - 2),
             (QStringList{QStringLiteral("G_DRILL_OPTIONS 1000001"), QStringLiteral("G_SYLLABUS 1000001")}));
    QVERIFY(!nodes.contains(QStringLiteral("G_COURSE 1000010")));
    // keysToExport() holds a set of numbers per key column. Comparing whole sets shows that the
    // custom topic, question, rule set and first chord are collected and that nothing else is
    // under those columns.
    QCOMPARE(exporter.keysToExport().value(QStringLiteral("TOPIC_NUM")), QSet<int>{CustomTopicNum});
    QCOMPARE(exporter.keysToExport().value(QStringLiteral("QUESTION_NUM")), QSet<int>{QuestionNum});
    QCOMPARE(exporter.keysToExport().value(QStringLiteral("RULESET_NUM")), QSet<int>{RulesetNum});
    QCOMPARE(exporter.keysToExport().value(QStringLiteral("CHORD_NUM")), QSet<int>{FirstChordNum});
    QVERIFY(childNames(root.lastChildElement()).contains(QStringLiteral("Z_INT")));
}

void TstXmlExport::libraryExportsHoldOnlyTheContent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("nodes");
    const QStringList file{QStringLiteral("C_COMPOSER 1000001"), QStringLiteral("C_CONTENT_FILE 1000001"),
                           QStringLiteral("FILE_BLOBS")};
    QTest::newRow("library file") << 1 << FileNum << QStringLiteral("KoldarLibraryFile") << file;
    // A question brings along the library file it draws on, with composer and blobs, and comes
    // after them. The lists are compared in full, so a stray topic, syllabus or course in either
    // export would fail the test.
    QTest::newRow("library question") << 2 << QuestionNum << QStringLiteral("KoldarLibraryQuestion")
                                      << (file + QStringList{QStringLiteral("C_CONTENT_QUESTION 1000001")});
}

void TstXmlExport::libraryExportsHoldOnlyTheContent()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(QString, root);
    QFETCH(QStringList, nodes);
    TXmlExport exporter(mDatabase, mTopics);
    exportWith(exporter, type, key, QStringLiteral("Fixture"));
    QVERIFY2(exporter.result().isOk(), qPrintable(exporter.result().fullMessage()));
    QDomDocument document;
    QVERIFY(document.setContent(exporter.documentBytes()));
    QCOMPARE(document.documentElement().tagName(), root);
    QCOMPARE(topNodes(document.documentElement()), nodes);
}

void TstXmlExport::failedOrCancelledExportLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("failing") << false;
    QTest::newRow("cancelled from the progress window") << true;
}

void TstXmlExport::failedOrCancelledExportLeavesTheOldFile()
{
    QFETCH(bool, cancel);
    if (!cancel) {
        // A level table that the export refuses, met after the collection.
        QVERIFY(openFixture({QStringLiteral("update G_TOPICS set DATABASE_NAME = 'NO_SUCH_TABLE' where TOPIC_NUM = 114")}));
    }
    // Has to be the very path that the dialog proposes for this course name. Otherwise the export
    // would write beside the old file and the test would not see it being replaced.
    const QString path = QDir(mHome.path()).filePath(QStringLiteral("course_Fixture course.zentoria"));
    const QByteArray old = "PK an earlier export that must stay as it is";
    {
        // The inner block closes the file and so flushes it before the export starts; the later
        // comparison needs the complete old content on disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }

    QWidget page;
    TXmlExport exporter(mDatabase, mTopics, &page);
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind != QLatin1String("QFileDialog"))
            return std::nullopt;
        // The user presses the progress window's Cancel as soon as the export lets events run.
        if (cancel) {
            // At the time of the file dialog the export has not begun its work, so the click is
            // put off to the next turn of the event loop. A failed check inside the lambda ends
            // just the lambda, but Qt Test still records the failure.
            QTimer::singleShot(0, [] {
                TProgressForm *form = TLongRunningTask::sharedForm();
                QVERIFY(form);
                auto *button = form->findChild<QPushButton *>(QStringLiteral("btnCancel"));
                QVERIFY(button);
                button->click();
            });
        }
        return int(QDialog::Accepted);
    });
    exporter.exportCourse(CourseNum, QStringLiteral("Fixture: course!"));

    QVERIFY(!exporter.result().isOk());
    if (cancel) {
        QVERIFY(exporter.isCancelled());
        // A cancel has an error type of its own and no message, since the user knows what
        // happened. A real failure must have another type and a text to show.
        QCOMPARE(exporter.result().errorType(), TErrorTypeNS::etUserCancelled);
        QCOMPARE(exporter.result().message(), QString());
    } else {
        QVERIFY(exporter.result().errorType() != TErrorTypeNS::etUserCancelled);
        QVERIFY(!exporter.result().message().isEmpty());
    }
    QCOMPARE(readFile(path), old);
    // Hidden files are listed too, so a temporary file left beside the target is noticed even when
    // its name begins with a dot.
    QCOMPARE(QDir(mHome.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

void TstXmlExport::valueThatXmlCannotCarryStopsTheExport()
{
    // Character 1 is not allowed in XML 1.0, not even as a character reference, so the value
    // cannot be written without losing something. The export has to stop, and its message names
    // the table, the record and the column so that the user can find the value.
    QVERIFY(openFixture({QStringLiteral("update C_CHORD set CHORD_DESC = 'a' || ascii_char(1) || 'b' where CHORD_NUM = 1000001")}));
    TXmlExport exporter(mDatabase, mTopics);
    const QString path = exportWith(exporter, 0, CourseNum, QStringLiteral("Fixture: course!"));
    QVERIFY(!exporter.result().isOk());
    const QString message = exporter.result().message();
    QVERIFY2(message.contains(QLatin1String("C_CHORD")) && message.contains(QLatin1String("1000001"))
                 && message.contains(QLatin1String("CHORD_DESC")),
             qPrintable(message));
    QVERIFY(!QFile::exists(path));
}

void TstXmlExport::levelTableThatIsNoLevelTableStopsTheExport_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("table");
    // Table names cannot be bound as parameters and become part of the statement text. This name
    // would end the statement and begin another, so it has to be refused by its form, before the
    // database sees it.
    QTest::newRow("outside the pattern")
        << QStringLiteral("update G_TOPICS set DATABASE_NAME = 'Z_INT t; delete' where TOPIC_NUM = 114")
        << QStringLiteral("Z_INT t; delete");
    // This name has the right form but no table behind it; the next row names a table that exists
    // but has no LEVEL_DEF_NUM. Each of the three rows for topic 114 thus fails a different
    // requirement.
    QTest::newRow("missing from the schema")
        << QStringLiteral("update G_TOPICS set DATABASE_NAME = 'Z_NO_SUCH_LEVELS' where TOPIC_NUM = 114")
        << QStringLiteral("Z_NO_SUCH_LEVELS");
    QTest::newRow("without LEVEL_DEF_NUM")
        << QStringLiteral("update G_TOPICS set DATABASE_NAME = 'G_COURSE' where TOPIC_NUM = 114")
        << QStringLiteral("G_COURSE");
    // Here the name comes from the link tables of custom topic 1000001 and not from G_TOPICS, so
    // the second source of table names is covered too. The block makes both inserts a single
    // statement.
    QTest::newRow("a link table of a custom topic")
        << QStringLiteral("execute block as begin "
                          "insert into G_TOPIC_LINK_TABLE (LINK_TABLE_NAME, DB_VERSION_FROM, LINK_SEQUENCE) "
                          "values ('G_SYLLABUS', 0, 99); "
                          "insert into G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) values (1000001, 'G_SYLLABUS'); end")
        << QStringLiteral("G_SYLLABUS");
}

void TstXmlExport::levelTableThatIsNoLevelTableStopsTheExport()
{
    QFETCH(QString, statement);
    QFETCH(QString, table);
    QVERIFY(openFixture({statement}));
    TXmlExport exporter(mDatabase, mTopics);
    const QString path = exportWith(exporter, 3, CustomSyllabusNum, QStringLiteral("Fixture syllabus"));
    QVERIFY(!exporter.result().isOk());
    const QString message = exporter.result().message();
    // The message has to name the table and the topic, so that the faulty entry can be found. Case
    // is ignored because the name may be shown in another case than it was stored.
    QVERIFY2(message.contains(table, Qt::CaseInsensitive) && message.contains(QLatin1String("Topic ")),
             qPrintable(message));
    QVERIFY(!QFile::exists(path));
}

// A link table of a later database version is neither checked nor written.
void TstXmlExport::linkTableOfALaterVersionIsLeftOut()
{
    // The statements register L_FUTURE for version 99999 without creating such a table. If its
    // version were not looked at first, the check for a missing table would stop the export, as in
    // the test above.
    QVERIFY(openFixture({QStringLiteral(
        "execute block as begin "
        "insert into G_TOPIC_LINK_TABLE (LINK_TABLE_NAME, DB_VERSION_FROM, LINK_SEQUENCE) values ('L_FUTURE', 99999, 99); "
        "insert into G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) values (1000001, 'L_FUTURE'); end")}));
    TXmlExport exporter(mDatabase, mTopics);
    exportWith(exporter, 3, CustomSyllabusNum, QStringLiteral("Fixture syllabus"));
    QVERIFY2(exporter.result().isOk(), qPrintable(exporter.result().fullMessage()));
    QVERIFY(!exporter.documentBytes().contains("L_FUTURE"));
    // The other link tables of the same topic are still written, so the later table alone is left
    // out.
    QVERIFY(exporter.documentBytes().contains("<L_SCALE "));
}

void TstXmlExport::counterpointRuleSetFromItsVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QSet<int>>("ruleSets");
    QTest::newRow("before counterpoint") << 739 << QSet<int>{RulesetNum};
    // 739 and 740 are the two sides of the boundary. The fixture data are the same in both rows,
    // so the additional rule set, 1000002, can come from the version alone.
    QTest::newRow("with counterpoint") << 740 << QSet<int>{RulesetNum, RulesetNum + 1};
}

// The drill options' counterpoint rule set is collected only from the version that has it.
void TstXmlExport::counterpointRuleSetFromItsVersion()
{
    QFETCH(int, version);
    QFETCH(QSet<int>, ruleSets);
    // The version is changed with the rest of the fixture because the exporter has to find it in
    // the database when it is created; the comparison of dbVersion() below confirms that it did.
    QVERIFY(openFixture({QStringLiteral("insert into C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) values "
                                        "(1000002, 'Fixture species', 1)"),
                         QStringLiteral("update G_DRILL_OPTIONS set COUPOI_RULESET_NUM = 1000002 where "
                                        "DRILL_OPTIONS_NUM = 1000001"),
                         QStringLiteral("update G_VERSION set VERSION_NUM = %1").arg(version)}));
    TXmlExport exporter(mDatabase, mTopics);
    QCOMPARE(exporter.dbVersion(), version);
    // Calls the collecting step by itself, so no dialog or file is involved and the sets hold just
    // what the drill options of this syllabus contribute.
    exporter.checkDrillOptions(QStringLiteral("G_SYLLABUS"), QStringLiteral("SYLLABUS_NUM"), CustomSyllabusNum);
    QCOMPARE(exporter.keysToExport().value(QStringLiteral("RULESET_NUM")), ruleSets);
    QCOMPARE(exporter.keysToExport().value(QStringLiteral("CHORD_NUM")), QSet<int>{FirstChordNum});
}

void TstXmlExport::statementFailuresRaiseTheirTexts_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::newRow("content table") << 0
                                   << QStringLiteral("checkContentTable: Unable to execute select on table 'L_NONE' "
                                                     "field 'SCALE_NUM'");
    QTest::newRow("integer list") << 1 << QStringLiteral("queryIntList: Unable to execute select");
    QTest::newRow("rows") << 2 << QStringLiteral("outputQuery: Unable to execute select");
}

void TstXmlExport::statementFailuresRaiseTheirTexts()
{
    QFETCH(int, step);
    QFETCH(QString, text);
    TXmlExport exporter(mDatabase, mTopics);
    TSqlQuery query(mDatabase);
    // The steps are called directly, outside an export operation, so their exception arrives here
    // and can be compared with its exact text.
    try {
        if (step == 0)
            exporter.checkContentTable(0, QStringLiteral("L_NONE"), QStringLiteral("SCALE_NUM"));
        else if (step == 1)
            exporter.queryIntList(query, QStringLiteral("select NO_COLUMN from G_LEVEL"), 0);
        else
            exporter.outputQuery(query, QStringLiteral("G_LEVEL"), false, QStringLiteral("select NO_COLUMN from G_LEVEL"));
        // Reached only when the step did not throw. QFAIL returns from the test and raises
        // nothing, so the handler below cannot swallow it.
        QFAIL("the failing statement was not reported");
    } catch (const EXmlError &error) {
        QCOMPARE(error.message(), text);
    }
    // The database's own error is in the result.
    QVERIFY(!exporter.result().isOk());
    // The exception tells which step failed, while the database's own explanation is kept in the
    // result. It may stand in the detail or in the message, so either one is accepted.
    QVERIFY(!exporter.result().detail().isEmpty() || !exporter.result().message().isEmpty());
}

// With the widgets module in use this main function creates a QApplication, which the QWidget
// pages and the progress window need. The moc file is included after it because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstXmlExport)
#include "tst_xml_export.moc"
