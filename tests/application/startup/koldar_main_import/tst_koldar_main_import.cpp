// The road of an import in the running program: a user of the demo school signs in through
// the main window's real login dialog to the local service, in a process of its own, exports
// the demo course "Getting Started" on the window's session with the save dialog answered,
// and imports the archive again through the import dialog. The teacher gets the course back
// as a copy, the dialog's success in the usual colour; the assistant's import is refused by
// the service, the failure in red, and leaves the school as it was.
// On the Tests page the teacher gives the school's test a name that fills most of its column,
// leaves the test, exports it (the status line names the file, in place of the notice of a
// machine without sound while it shows) and imports it again: the dialog's row of the test
// asks for an action, with Add copy chosen in its group; the copy's name with the
// import's suffix fits its column, and the page leaves the copy without a failure. The teacher's Import on the
// Courses page, with the archive chosen in the open dialog, refuses an archive of more empty
// elements than the import reads and one holding a text past the bound on one value, each
// with its setting named, and leaves the page and the school as they were.
// A test that drills a level of the school's own syllabus, exported and imported again on the
// Tests page with the dialog's first choices, uses the school's syllabus: no copy of it is
// made; one asked for is written without a select sent behind its writes.

#include "courses_road_support.h"
#include "import_dialog_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/session/xml_import_dialog.h"
#include "application/startup/koldar_main.h"
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "application/xml_import_export/xml_import_export.h"
#include "content/topics/syllabus.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/value/tree_widget.h"
#include "database/sql/sql_query.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

namespace {

const TWindowStep::TStepVariables Steps("KD_IMPORT");
const QString DemoCourse = QStringLiteral("Getting Started");

using TImportRoad::TImportClicker;

QStringList readRows(const QSqlDatabase &database, const QString &sql)
{
    TSqlQuery query(database);
    TTaskResult result;
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString().trimmed());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// What an import could write, counted.
QStringList schoolCounts(const QSqlDatabase &database)
{
    QStringList counts;
    for (const char *table : {"G_COURSE", "G_COURSE_ENTRY", "G_COURSE_ENTRY_DRILL", "G_DRILL_OPTIONS", "G_SYLLABUS",
                              "G_LEVEL"})
        counts << QLatin1String(table)
               << readRows(database, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    return counts;
}

// The boxes the step looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

class TstKoldarMainImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherImportsTheDemoCourseAsACopy();
    void assistantsImportIsRefused();
    void teacherImportsALongNamedTestAndLeavesTheTestsPage();
    void archivesPastTheBoundsAreRefused();
    void teacherImportsATestOfTheSchoolsSyllabus();

private:
    // The window's process for the account of the access level.
    void runFor(const QString &level, const QString &testFunction);
    // The window's steps.
    void importACopy(TKoldarMain &window, TSignIn::TUser &teacher);
    void importIsRefused(TKoldarMain &window, TSignIn::TUser &assistant);
    void importLongNamedTest(TKoldarMain &window, TSignIn::TUser &teacher);
    void importPastTheBound(TKoldarMain &window, TSignIn::TUser &teacher);
    void importTestOfTheSchoolsSyllabus(TKoldarMain &window, TSignIn::TUser &teacher);
    bool importChosenInTheOpenDialog(QAction &import, const QString &path);
    // Exports the demo course on the window's session into the home folder; its number.
    int exportDemoCourse(TKoldarMain &window, QString *path);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainImport::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainImport::init()
{
    TScriptedAnswers::install(TSignIn::usualAnswer);
}

void TstKoldarMainImport::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainImport::runFor(const QString &level, const QString &testFunction)
{
    QVERIFY2(mDemo.accounts.contains(level), qPrintable(level));
    const QString home = mFolder.filePath(QStringLiteral("home-") + level);
    QVERIFY(QDir().mkpath(home));
    // The proposed export file goes to the home folder of the window's process.
    QProcessEnvironment homed;
    homed.insert(QStringLiteral("HOME"), home);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, mDemo.accounts.value(level).loginName, level, homed),
             "the import in the window failed");
}

int TstKoldarMainImport::exportDemoCourse(TKoldarMain &window, QString *path)
{
    TAppSession &session = window.session();
    const QStringList found = readRows(session.database(), QStringLiteral("select COURSE_NUM from G_COURSE where "
                                                                          "COURSE_NAME = 'Getting Started' and "
                                                                          "COURSE_TYPE = 0"));
    if (found.size() != 1)
        return 0;
    const int courseNum = found.constFirst().toInt();
    TScriptedAnswers::install([path](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Export course")) {
            *path = asking.text;
            return int(QDialog::Accepted);
        }
        return TSignIn::usualAnswer(asking);
    });
    // Without a page's routines the failure box comes up over the window.
    session.exportXml(&window, nullptr, TXmlImportExport::Course, courseNum, DemoCourse);
    TScriptedAnswers::install(TSignIn::usualAnswer);
    return QFile::exists(*path) ? courseNum : 0;
}

// The page's Import with the archive chosen in the open dialog: the path typed into the
// dialog's file name, as the user types it, and Open pressed; the dialog opens in the folder
// of the last import. A dialog that stays open after Open is cancelled after a while, so that
// the step fails instead of waiting. Whether the dialog was answered.
bool TstKoldarMainImport::importChosenInTheOpenDialog(QAction &import, const QString &path)
{
    bool chosen = false;
    int waited = 0;
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *fileName = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!fileName || !dialog->isVisible())
            return;
        if (chosen) {
            if (++waited == 500)
                QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        chosen = true;
        fileName->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    chooser.start(20);
    import.trigger();
    chooser.stop();
    return chosen;
}

void TstKoldarMainImport::teacherImportsTheDemoCourseAsACopy()
{
    if (!Steps.inWindowProcess()) {
        runFor(QStringLiteral("Teacher"), QStringLiteral("teacherImportsTheDemoCourseAsACopy"));
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainImport::importACopy);
}

void TstKoldarMainImport::importACopy(TKoldarMain &window, TSignIn::TUser &)
{
    TAppSession &session = window.session();
    QString path;
    const int courseNum = exportDemoCourse(window, &path);
    QVERIFY2(courseNum > 0, qPrintable(session.taskResult().fullMessage()));
    const QString uuid = readRows(session.database(),
                                  QStringLiteral("select UUID from G_COURSE where COURSE_NUM = %1").arg(courseNum))
                             .value(0);

    // The file is chosen in the open dialog, which starts in the last folder.
    QString asked;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Import")) {
            asked = asking.text;
            return int(QDialog::Rejected);
        }
        return TSignIn::usualAnswer(asking);
    });
    QCOMPARE(session.importXml(&window, TXmlImportExport::Course), 0);
    QVERIFY(!asked.isEmpty());
    TScriptedAnswers::install(TSignIn::usualAnswer);

    // The import dialog, with Import and then OK clicked.
    TImportClicker clicker;
    const int imported = session.importXml(&window, TXmlImportExport::Course, path);
    QVERIFY2(imported > 0, qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(clicker.result, QStringLiteral("Import finished successfully"));
    // A success is not drawn as the failures are.
    QVERIFY(!clicker.drawnRed);
    QVERIFY(imported != courseNum);
    QCOMPARE(session.lastFileDirectory(), QFileInfo(path).absolutePath());
    // The copy: the same UUID, the name with the import's suffix, the same entries.
    const QStringList copy = readRows(session.database(), QStringLiteral("select COURSE_NAME, UUID from G_COURSE "
                                                                         "where COURSE_NUM = %1")
                                                              .arg(imported));
    QCOMPARE(copy.size(), 1);
    QVERIFY2(copy.constFirst().startsWith(DemoCourse + QStringLiteral(" (Imported - ")), qPrintable(copy.constFirst()));
    // A course without a UUID gets one, which then matches its copies' later imports.
    if (uuid == QLatin1String("<null>") || uuid.isEmpty())
        QVERIFY2(!copy.constFirst().endsWith(QStringLiteral("|<null>")), qPrintable(copy.constFirst()));
    else
        QVERIFY2(copy.constFirst().endsWith(QLatin1Char('|') + uuid), qPrintable(copy.constFirst() + uuid));
    const QString entries = QStringLiteral("select ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE from G_COURSE_ENTRY where "
                                           "COURSE_NUM = %1 order by ENTRY_NUM");
    const QStringList original = readRows(session.database(), entries.arg(courseNum));
    QVERIFY(!original.isEmpty());
    QCOMPARE(readRows(session.database(), entries.arg(imported)), original);
    const QString drills = QStringLiteral("select ENTRY_NUM, LEVEL_DEF_NUM from G_COURSE_ENTRY_DRILL where "
                                          "COURSE_NUM = %1 order by ENTRY_NUM");
    QCOMPARE(readRows(session.database(), drills.arg(imported)), readRows(session.database(), drills.arg(courseNum)));
}

void TstKoldarMainImport::assistantsImportIsRefused()
{
    if (!Steps.inWindowProcess()) {
        runFor(QStringLiteral("Assistant"), QStringLiteral("assistantsImportIsRefused"));
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainImport::importIsRefused);
}

void TstKoldarMainImport::importIsRefused(TKoldarMain &window, TSignIn::TUser &)
{
    TAppSession &session = window.session();
    // An assistant reads the school's content, so the export works.
    QString path;
    QVERIFY2(exportDemoCourse(window, &path) > 0, qPrintable(session.taskResult().fullMessage()));
    const QStringList before = schoolCounts(session.database());
    TImportClicker clicker;
    QCOMPARE(session.importXml(&window, TXmlImportExport::Course, path), 0);
    QVERIFY2(session.taskResult().fullMessage().contains(QStringLiteral("You may not")),
             qPrintable(session.taskResult().fullMessage()));
    QVERIFY2(clicker.result.startsWith(QStringLiteral("Import error ")), qPrintable(clicker.result));
    QVERIFY(clicker.drawnRed);
    QCOMPARE(schoolCounts(session.database()), before);
}

void TstKoldarMainImport::teacherImportsALongNamedTestAndLeavesTheTestsPage()
{
    if (!Steps.inWindowProcess()) {
        runFor(QStringLiteral("Teacher"), QStringLiteral("teacherImportsALongNamedTestAndLeavesTheTestsPage"));
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainImport::importLongNamedTest);
}

void TstKoldarMainImport::importLongNamedTest(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAppSession &session = window.session();
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    const int testNum = tests->shownCourse();

    // A name of 90 characters, more than the sort key's column holds: left, it is stored.
    const QString longName = QStringLiteral("Term 1 Theory Test for the whole of the second form, "
                                            "with the scales, keys and intervals 1");
    QCOMPARE(longName.size(), 90);
    auto *name = tests->findChild<TLineEdit *>(QStringLiteral("courseName"));
    QVERIFY(name && name->isEnabled());
    name->selectAll();
    QTest::keyClicks(name, longName);
    QVERIFY(tests->scrapePage());
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    // The rows are read trimmed.
    const QString stored = QStringLiteral("select COURSE_NAME, SORT_KEY from G_COURSE where COURSE_NUM = %1");
    QCOMPARE(readRows(session.database(), stored.arg(testNum)),
             QStringList{longName + QLatin1Char('|') + longName.left(40).trimmed()});

    // Exported and imported again: the name is taken, so the copy's gets the import's suffix,
    // the name shortened so that both fit the column.
    QString path;
    TScriptedAnswers::install([&path](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title.startsWith(QLatin1String("Export"))) {
            path = asking.text;
            return int(QDialog::Accepted);
        }
        return TSignIn::usualAnswer(asking);
    });
    auto *exportAction = tests->findChild<QAction *>(QStringLiteral("actionExportCourse"));
    QVERIFY(exportAction);
    // On a machine without sound the status line holds the notice of it.
    window.statusBar()->clearMessage();
    Q_EMIT TAudioSystem::instance()->soundNotice(QStringLiteral("No sound output device: music is not heard this session."));
    auto *soundNotice = window.statusBar()->findChild<QLabel *>(QStringLiteral("soundNotice"));
    QVERIFY(soundNotice && soundNotice->isVisible());
    exportAction->trigger();
    TScriptedAnswers::install(TSignIn::usualAnswer);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // The status line says where the test went, in place of the notice while it shows.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("\"%1\" was exported to %2").arg(longName, QDir::toNativeSeparators(path)));
    QVERIFY(!soundNotice->isVisible());
    window.statusBar()->clearMessage();
    QVERIFY(soundNotice->isVisible());
    Q_EMIT TAudioSystem::instance()->soundNotice(QString());
    QVERIFY(!soundNotice->isVisible());
    int imported = 0;
    {
        TImportClicker clicker;
        imported = session.importXml(&window, TXmlImportExport::Test, path);
        QVERIFY2(imported > 0, qPrintable(session.taskResult().fullMessage()));
        QCOMPARE(clicker.result, QStringLiteral("Import finished successfully"));
        // The test is the school's own, so the dialog asks what to do with it: its Action
        // cell says to select an action, which the group's "Action if found:" row offers with
        // Add copy chosen, and a copy is what the import wrote.
        const QString row = QStringLiteral("Test|Add copy|Select action|") + longName;
        QVERIFY2(clicker.shownRows.contains(row), qPrintable(clicker.shownRows.join(QLatin1Char('\n'))));
        // The supplied syllabus and drill options are skipped, and every Action and Name cell,
        // the long name's too, is wide enough to be read whole.
        const QStringList skipped = clicker.shownRows.filter(QStringLiteral("|Supplied - skipped|"));
        QVERIFY2(skipped.size() >= 2, qPrintable(clicker.shownRows.join(QLatin1Char('\n'))));
        QVERIFY2(clicker.cutCells.isEmpty(), qPrintable(clicker.cutCells.join(QLatin1Char('\n'))));
    }
    QVERIFY(imported != testNum);
    // As the page's import does, the window reads the content again.
    window.adminFormShow(cmdReloadContent, ADMIN_COURSE_TEST, 0);
    const QString copyName = readRows(session.database(), stored.arg(imported)).value(0).section(QLatin1Char('|'), 0, 0);
    QCOMPARE(copyName.size(), 100);
    const qsizetype suffix = copyName.indexOf(QStringLiteral(" (Imported - "));
    QVERIFY2(suffix > 0 && copyName.endsWith(QLatin1Char(')')), qPrintable(copyName));
    QCOMPARE(copyName.left(suffix), longName.left(suffix));

    // The copy shown on the Tests page and left: no failure, its sort key fits.
    auto *tree = tests->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QVERIFY(tree);
    QVERIFY(tree->currentItem());
    const int itemType = tree->currentItem()->type();
    // The list is filled again while the content reloads: the copy is chosen (again) until it is shown.
    const auto copyShown = [&] {
        QTreeWidgetItem *item = tree->findItem(imported, itemType);
        if (!item)
            return false;
        if (tree->currentItem() != item)
            tree->setCurrentItem(item);
        return tests->shownCourse() == imported;
    };
    QTRY_VERIFY_WITH_TIMEOUT(copyShown(), 30000);
    QCOMPARE(name->text(), copyName);
    QVERIFY(tests->scrapePage());
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(readRows(session.database(), stored.arg(imported)),
             QStringList{copyName + QLatin1Char('|') + copyName.left(40).trimmed()});
}

void TstKoldarMainImport::archivesPastTheBoundsAreRefused()
{
    if (!Steps.inWindowProcess()) {
        runFor(QStringLiteral("Teacher"), QStringLiteral("archivesPastTheBoundsAreRefused"));
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainImport::importPastTheBound);
}

void TstKoldarMainImport::importPastTheBound(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAppSession &session = window.session();
    // Course archives of a few hundred kilobytes at most: one whose document holds one empty
    // element more than the import reads, one whose document holds a text of 250 MiB (the
    // settings' own limits), and two whose markup hides such a text from a scan of the bytes.
    QCOMPARE(TProgramSettings::instance()->mImportElementsMax, qint64(1000000));
    QCOMPARE(TProgramSettings::instance()->mImportValueMaxBytes, qint64(16 * 1024 * 1024));
    const QByteArray root = "<?xml version=\"1.0\"?>\n<KoldarCourse DBVersion=\""
        + QByteArray::number(session.dbVersion()) + "\" ContentVersion=\"3\">";
    const QList<std::pair<QByteArray, QString>> archives{
        {root + QByteArray("<a/>").repeated(1000000) + "</KoldarCourse>",
         QStringLiteral("The document has more than 1000000 elements, the most the import reads (the setting "
                        "import_elements_max).")},
        {root + "<G_COURSE>" + QByteArray(250 * 1024 * 1024, 'x') + "</G_COURSE></KoldarCourse>",
         QStringLiteral("The document holds a value or text of more than 16777216 bytes, the most the import reads "
                        "(the setting import_value_max_bytes).")},
        // Markup that the parser reads otherwise than a scan of the bytes would: a document
        // type declaration inside the root element, and a comment opened as "<!--->", which
        // does not close it, broken by instructions.
        {root + "<!DOCTYPE x>" + QByteArray(250 * 1024 * 1024, 'x') + "</KoldarCourse>",
         QStringLiteral("Unable to parse XML")},
        {root + "<!--->" + QByteArray(QByteArray(8 * 1024 * 1024, 'x') + "<?p?>").repeated(4) + "--></KoldarCourse>",
         QStringLiteral("The document holds a value or text of more than 16777216 bytes, the most the import reads "
                        "(the setting import_value_max_bytes).")},
    };

    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *courses = TCoursesRoad::openPage(*pages, ADMIN_COURSE_COURSE, QStringLiteral("Courses"));
    QVERIFY(courses);
    QTRY_VERIFY_WITH_TIMEOUT(courses->shownCourse() > 0, 30000);
    const int shown = courses->shownCourse();
    auto *tree = courses->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QVERIFY(tree);
    const int listed = tree->topLevelItemCount();
    const QStringList before = schoolCounts(session.database());

    for (const auto &[document, refusal] : archives) {
        QByteArray archive;
        QCOMPARE(TXmlExportArchive::write(document, archive), QString());
        QVERIFY(archive.size() < 300 * 1024);
        const QString path = QDir::home().filePath(QStringLiteral("past a bound.zentoria"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(archive), archive.size());
        }

        // Import: the archive chosen in the open dialog as the user chooses it; the refusal
        // comes in a box, answered OK.
        QStringList errors;
        TScriptedAnswers::install([&errors](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("error")) {
                errors << asking.title + QStringLiteral(": ") + asking.text;
                return int(QMessageBox::Ok);
            }
            return TSignIn::usualAnswer(asking);
        });
        auto *import = courses->findChild<QAction *>(QStringLiteral("actionImportCourse"));
        QVERIFY(import && import->isEnabled());
        QVERIFY(importChosenInTheOpenDialog(*import, path));
        TScriptedAnswers::install(TSignIn::usualAnswer);
        QCOMPARE(errors, QStringList{QStringLiteral("Import error loading file: ") + refusal});
        QVERIFY2(session.taskResult().fullMessage().contains(refusal), qPrintable(session.taskResult().fullMessage()));

        // Nothing imported: the page shows the course it showed, the list as it was, no table grew.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(pages->currentPage(), courses);
        QCOMPARE(courses->shownCourse(), shown);
        QCOMPARE(tree->topLevelItemCount(), listed);
        QCOMPARE(schoolCounts(session.database()), before);
    }
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainImport::teacherImportsATestOfTheSchoolsSyllabus()
{
    if (!Steps.inWindowProcess()) {
        runFor(QStringLiteral("Teacher"), QStringLiteral("teacherImportsATestOfTheSchoolsSyllabus"));
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainImport::importTestOfTheSchoolsSyllabus);
}

void TstKoldarMainImport::importTestOfTheSchoolsSyllabus(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAppSession &session = window.session();
    const QSqlDatabase database = session.database();
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    const int testNum = tests->shownCourse();

    // The school's own syllabus, a copy of the complete one as the Syllabus page makes it, and
    // a drill of the school's test set to the syllabus's copy of its level.
    TTaskResult copied;
    const int syllabusNum = TSyllabus::copySyllabus(copied, 47, database);
    QVERIFY2(syllabusNum > 0, qPrintable(copied.fullMessage()));
    const QString syllabusName =
        readRows(database, QStringLiteral("select SYLLABUS_NAME from G_SYLLABUS where SYLLABUS_NUM = %1").arg(syllabusNum))
            .value(0);
    const QStringList drill = readRows(database, QStringLiteral("select first 1 d.ENTRY_NUM, c.LEVEL_DEF_NUM from "
                                                                "G_COURSE_ENTRY_DRILL d join G_LEVEL s on "
                                                                "s.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM join G_LEVEL c on "
                                                                "c.TOPIC_NUM = s.TOPIC_NUM and c.LEVEL_NAME = "
                                                                "s.LEVEL_NAME where d.COURSE_NUM = %1 and "
                                                                "c.SYLLABUS_NUM = %2 order by d.ENTRY_NUM")
                                                     .arg(testNum)
                                                     .arg(syllabusNum));
    QCOMPARE(drill.size(), 1);
    const QString entryNum = drill.constFirst().section(QLatin1Char('|'), 0, 0);
    const QString schoolLevel = drill.constFirst().section(QLatin1Char('|'), 1, 1);
    {
        TSqlQuery query(database);
        TTaskResult result;
        QVERIFY2(query.exec(result, QStringLiteral("update G_COURSE_ENTRY_DRILL set LEVEL_DEF_NUM = %1 where "
                                                   "COURSE_NUM = %2 and ENTRY_NUM = %3")
                                        .arg(schoolLevel)
                                        .arg(testNum)
                                        .arg(entryNum)),
                 qPrintable(result.fullMessage()));
    }
    const int levels =
        readRows(database, QStringLiteral("select count(*) from G_LEVEL where SYLLABUS_NUM = %1").arg(syllabusNum))
            .value(0)
            .toInt();
    QVERIFY(levels > 100);

    // Exported from the Tests page.
    window.adminFormShow(cmdReloadContent, ADMIN_COURSE_TEST, 0);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() == testNum, 30000);
    QString path;
    TScriptedAnswers::install([&path](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title.startsWith(QLatin1String("Export"))) {
            path = asking.text;
            return int(QDialog::Accepted);
        }
        return TSignIn::usualAnswer(asking);
    });
    auto *exportAction = tests->findChild<QAction *>(QStringLiteral("actionExportCourse"));
    QVERIFY(exportAction);
    exportAction->trigger();
    TScriptedAnswers::install(TSignIn::usualAnswer);
    QVERIFY2(QFile::exists(path), qPrintable(path));

    // What the connection to the service warns of while the imports run.
    static QStringList warned;
    warned.clear();
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (text.contains(QLatin1String("wait for the commit")))
            warned << text;
        if (previous)
            previous(type, context, text);
    });
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
    const QString syllabi = QStringLiteral("select count(*) from G_SYLLABUS");
    const QString allLevels = QStringLiteral("select count(*) from G_LEVEL");
    const QStringList before{readRows(database, syllabi).value(0), readRows(database, allLevels).value(0)};
    const QString lastCourse = readRows(database, QStringLiteral("select max(COURSE_NUM) from G_COURSE")).value(0);
    auto *import = tests->findChild<QAction *>(QStringLiteral("actionImportCourse"));
    QVERIFY(import && import->isEnabled());

    // Imported with the dialog's choices: the school's syllabus is found and used, and the
    // copy of the test drills the school's level.
    {
        TImportClicker clicker;
        QVERIFY(importChosenInTheOpenDialog(*import, path));
        QCOMPARE(clicker.result, QStringLiteral("Import finished successfully"));
        QVERIFY2(clicker.shownRows.contains(QStringLiteral("Syllabus|Skip|Select action|") + syllabusName),
                 qPrintable(clicker.shownRows.join(QLatin1Char('\n'))));
    }
    QCOMPARE((QStringList{readRows(database, syllabi).value(0), readRows(database, allLevels).value(0)}), before);
    QVERIFY(readRows(database, QStringLiteral("select SYLLABUS_NAME from G_SYLLABUS where SYLLABUS_NAME starting "
                                              "with '%1 ('")
                                   .arg(syllabusName))
                .isEmpty());
    const QStringList copies = readRows(database, QStringLiteral("select d.LEVEL_DEF_NUM from G_COURSE c join "
                                                                 "G_COURSE_ENTRY_DRILL d on d.COURSE_NUM = "
                                                                 "c.COURSE_NUM where c.COURSE_NUM > %1 and "
                                                                 "d.ENTRY_NUM = %2")
                                                      .arg(lastCourse, entryNum));
    QCOMPARE(copies, QStringList{schoolLevel});
    QVERIFY2(warned.isEmpty(), qPrintable(warned.join(QLatin1Char('\n'))));

    // A copy of the syllabus, when asked for, is written in one go: nothing of it is read after
    // its writes are sent.
    {
        TImportClicker clicker;
        clicker.beforeImport = [](TXmlImportDialog &dialog) {
            for (TXmlImportDialogGroup *group : dialog.groups()) {
                auto *copy = group->findChild<QAbstractButton *>(QStringLiteral("insert"));
                if (group->kind() == TXmlImportExport::Syllabus && copy && copy->isEnabled())
                    copy->click();
            }
        };
        QVERIFY(importChosenInTheOpenDialog(*import, path));
        QCOMPARE(clicker.result, QStringLiteral("Import finished successfully"));
    }
    QVERIFY2(warned.isEmpty(), qPrintable(QString::number(warned.size()) + QLatin1Char('\n') + warned.value(0)));
    QCOMPARE(readRows(database, syllabi).value(0).toInt(), before.value(0).toInt() + 1);
    QCOMPARE(readRows(database, allLevels).value(0).toInt(), before.value(1).toInt() + levels);
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainImport)
#include "tst_koldar_main_import.moc"
