// The import dialog as the session's import runs it: it analyses the file as it opens, shows
// a group per record kind with what happens to each record and the preselected action, runs
// the import once with the user's choices, and logs every step; files that cannot be
// imported here leave only "OK", files that cannot be read close it with an error box.

#include "../../xml_import_export/support/export_fixture.h"
#include "../../xml_import_export/support/import_support.h"

#include "application/session/app_session.h"
#include "application/session/xml_import_dialog.h"
#include "application/settings/program_settings.h"
#include "content/files/local_content_file_store.h"
#include "content/topics/topic_manager.h"
#include "packaged_database/packaged_test_database.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace {

using namespace TExportFixture;

// A session on the target copy with its versions.
class TTargetSession : public TAppSession
{
public:
    // The versions are taken as given, so the caller must have read them from the same database;
    // init() does so with TDatabase::dbVersions just before it builds the session.
    TTargetSession(const QSqlDatabase &database, int dbVersion, int contentVersion)
        : TAppSession(false)
        , mTarget(database)
        , mDb(dbVersion)
        , mContent(contentVersion)
    {
    }
    QSqlDatabase database() const override { return mTarget; }
    int dbVersion() const override { return mDb; }
    int contentVersion() const override { return mContent; }

private:
    // QSqlDatabase is a handle, so this copy and the test's own mTarget share one connection, and
    // what an import writes through the session can be queried through the test's handle.
    QSqlDatabase mTarget;
    int mDb;
    int mContent;
};

// Reads one value as text for a comparison. Trimming keeps blanks stored around the value out of
// the expected string, and a null value comes back as an empty string.
QString one(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::value(database, sql).toString().trimmed();
}

// The dialog is created inside importXml, so the tests get no pointer to it and have to find it
// among the top-level widgets. Hidden dialogs are passed over; null means that none is showing,
// which the poll in importWith takes as "not yet" and the last test as "gone".
TXmlImportDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<TXmlImportDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// What the user sees of a dialog once a button is ready.
struct TSeen
{
    QStringList groups;      // "title: action of row 0, ..." of the visible groups
    // Text of the error line; a single blank, not an empty string, stands for a file that can be
    // imported.
    QString error;
    bool importShown = false;
    QString closeText;
    QMap<QString, QString> checkedAction; // per visible group: the checked radio button
    // Per visible group: whether the row of skip, insert and replace buttons is offered, keyed by
    // title like checkedAction.
    QMap<QString, bool> actionRowShown;
};

// Copies the visible state into plain values, so the result can still be compared after the dialog
// has closed. It has to be called while the dialog exists, which means inside the step given to
// importWith.
TSeen look(TXmlImportDialog *dialog)
{
    TSeen seen;
    for (QGroupBox *group : dialog->findChildren<QGroupBox *>()) {
        // isHidden() asks whether the group itself was hidden, whatever the state of its parents,
        // so a group the dialog switched off is left out. The name must end in "Group" with
        // exactly that letter case.
        if (group->isHidden() || group->objectName().isEmpty() || !group->objectName().endsWith(QLatin1String("Group")))
            continue;
        // findChildren also returns nested boxes, and an inner name such as "tagsGroup" would pass
        // the name test too. Requiring a record table keeps just the groups that list records.
        auto *table = group->findChild<TTableWidget *>(QStringLiteral("recordTable"));
        if (!table)
            continue;
        // Column 2 holds what happens to the record and column 3 its name. "Add" and "Fixture:
        // course!" become "Add Fixture: course!", and with the group's title in front the entry
        // reads "Course: Add Fixture: course!".
        QStringList actions;
        for (int row = 0; row < table->rowCount(); ++row)
            actions << table->item(row, 2)->text() + QLatin1Char(' ') + table->item(row, 3)->text();
        seen.groups << group->title() + QStringLiteral(": ") + actions.join(QStringLiteral(", "));
        // A visible group must contain buttons with these three object names. If none is checked,
        // the title gets no entry, and a later lookup yields an empty string that matches no
        // expected action.
        for (const char *button : {"skip", "insert", "replace"}) {
            if (group->findChild<QRadioButton *>(QLatin1String(button))->isChecked())
                seen.checkedAction.insert(group->title(), QLatin1String(button));
        }
        seen.actionRowShown.insert(group->title(), !group->findChild<QWidget *>(QStringLiteral("actionGroup"))->isHidden());
    }
    seen.error = dialog->findChild<QLabel *>(QStringLiteral("labelError"))->text();
    seen.importShown = !dialog->findChild<QPushButton *>(QStringLiteral("btnImport"))->isHidden();
    seen.closeText = dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->text();
    return seen;
}

} // namespace

class TstXmlImportDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void courseFileImportsThroughTheDialog();
    void secondImportOffersTheActions_data();
    void secondImportOffersTheActions();
    void closingTheReadyDialogImportsNothing();
    void fileOfAnotherKindLeavesOnlyOk();
    void unreadableFileClosesWithAnErrorBox();

private:
    // Writes the fixture course from the source copy to a file and returns its path. An empty path
    // means the export failed, so callers check it before importing.
    QString exportCourse();
    // Runs the session's import of the file; step drives the dialog once its analysis has
    // finished (the close button is enabled again), then the dialog is closed.
    int importWith(const QString &path, int kind, const std::function<void(TXmlImportDialog *)> &step);

    // Serves both as the home directory of the test run and as the place of the exported file.
    QTemporaryDir mHome;
    TPackagedTestDatabase mPackaged{QStringLiteral("xml-import-dialog")};
    // The source copy has the fixture statements applied and the target copy has not, so the
    // fixture's course is new to the target until a test imports it.
    QSqlDatabase mSource;
    QSqlDatabase mTarget;
    std::unique_ptr<TTargetSession> mSession;
    QWidget mParent;
    // Log text of the latest importWith call, taken before its dialog closed; it stays empty if
    // the step was never reached.
    QString mLog;
};

// The environment is redirected before the settings are initialised, so that a lookup of the home
// or configuration directory from then on ends in the temporary folder and not in the account
// running the tests.
void TstXmlImportDialog::initTestCase()
{
    QVERIFY(mHome.isValid());
    qputenv("HOME", QFile::encodeName(mHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
    TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
}

// Qt Test calls this before each test function and before each data row, so the "skip" row of
// secondImportOffersTheActions starts from a target that has not seen the imports of the row
// before it.
void TstXmlImportDialog::init()
{
    mSource = mPackaged.open(statements());
    QVERIFY(mSource.isOpen());
    mTarget = mPackaged.open();
    QVERIFY(mTarget.isOpen());
    int dbVersion = 0;
    int contentVersion = 0;
    TTaskResult result;
    QVERIFY(TDatabase::dbVersions(result, mTarget, dbVersion, contentVersion));
    mSession = std::make_unique<TTargetSession>(mTarget, dbVersion, contentVersion);
    // The file store is global but bound to this test's target connection, so it is set anew here
    // and taken away again in cleanup().
    TContentFileStore::setGlobal(new TLocalContentFileStore(mTarget));
}

void TstXmlImportDialog::cleanup()
{
    TContentFileStore::setGlobal(nullptr);
    // The handler installed by unreadableFileClosesWithAnErrorBox refers to a local list of that
    // function. Clearing it here, which also happens after a failed check, keeps it from being
    // called once that list is gone.
    TScriptedAnswers::clear();
    mSession.reset();
}

QString TstXmlImportDialog::exportCourse()
{
    // The exporter works with a topic manager filled from the same source database, so the topics
    // are read first; if that fails, nothing is exported.
    auto topics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    if (!topics->readDB(result, mSource, 2, false))
        return QString();
    TXmlExport exporter(mSource, topics);
    return TImportSupport::exportTo(exporter, TXmlImportExport::Course, CourseNum,
                                    QDir(mHome.path()).filePath(QStringLiteral("course.xml")));
}

// importXml returns only when its dialog has closed, so the dialog has to be driven from a timer
// that fires in the event loop running meanwhile. The lambda may refer to locals because the timer
// is itself a local and ends with the function.
int TstXmlImportDialog::importWith(const QString &path, int kind, const std::function<void(TXmlImportDialog *)> &step)
{
    bool stepped = false;
    mLog.clear();
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&]() {
        TXmlImportDialog *dialog = openDialog();
        // The analysis has finished when the close button is enabled again with a text in
        // the error line (a single blank when the file can be imported).
        if (!dialog || stepped || !dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->isEnabled()
            || dialog->findChild<QLabel *>(QStringLiteral("labelError"))->text().isEmpty())
            return;
        // Set before the step runs: a step may click Import, and if events are processed during
        // that import, another tick must not start the step a second time.
        stepped = true;
        step(dialog);
        // Read after the step and before the click on the close button, so the log includes the
        // lines of an import the step started while the widget is certain to exist.
        mLog = dialog->findChild<QPlainTextEdit *>(QStringLiteral("progressLog"))->toPlainText();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    poll.start(20);
    return mSession->importXml(&mParent, kind, path);
}

void TstXmlImportDialog::courseFileImportsThroughTheDialog()
{
    const QString path = exportCourse();
    QVERIFY(!path.isEmpty());
    TSeen ready;
    TSeen finished;
    const int imported = importWith(path, TXmlImportExport::Course, [&](TXmlImportDialog *dialog) {
        ready = look(dialog);
        // click() runs the connected slots before it returns, so the look() that follows sees the
        // finished dialog; an import still running at that point would fail the checks below.
        dialog->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        finished = look(dialog);
    });
    QVERIFY(imported > 0);
    // The import's result is the number the course received in the target. It is looked up by
    // UUID, which the import carries over, because the number may differ from the one in the
    // source.
    QCOMPARE(QString::number(imported),
             one(mTarget, QStringLiteral("select COURSE_NUM from G_COURSE where UUID = '99999999-0000-0000-0000-000000000010'")));
    // One group per kind the file holds, in the dialog's order, new records to add and
    // supplied ones skipped.
    QCOMPARE(ready.groups.size(), 6);
    QCOMPARE(ready.groups.at(0), QStringLiteral("Course: Add Fixture: course!"));
    QCOMPARE(ready.groups.at(1), QStringLiteral("Test: Add Fixture test"));
    // The supplied syllabus has a name of its own in the packaged data, so it is read from the
    // source and not written into the expectation. Both syllabuses share one entry, joined by a
    // comma.
    QCOMPARE(ready.groups.at(2),
             QStringLiteral("Syllabus: Supplied - skipped %1, Add Fixture syllabus")
                 .arg(one(mSource, QStringLiteral("select SYLLABUS_NAME from G_SYLLABUS where SYLLABUS_NUM = 47"))));
    QCOMPARE(ready.groups.at(3), QStringLiteral("Library question: Add Fixture question"));
    QCOMPARE(ready.groups.at(4), QStringLiteral("Library item: Add Fixture extract"));
    QVERIFY(ready.groups.at(5).startsWith(QStringLiteral("Other: ")));
    QVERIFY(ready.importShown);
    QCOMPARE(ready.error, QStringLiteral(" "));
    QCOMPARE(ready.closeText, QStringLiteral("Cancel"));
    // No record exists yet, so no group asks for an action; Add copy is preselected.
    QCOMPARE(ready.actionRowShown.value(QStringLiteral("Course")), false);
    QCOMPARE(ready.checkedAction.value(QStringLiteral("Course")), QStringLiteral("insert"));

    QCOMPARE(finished.error, QStringLiteral("Import finished successfully"));
    QVERIFY(!finished.importShown);
    QCOMPARE(finished.closeText, QStringLiteral("OK"));
    const QStringList lines = mLog.split(QLatin1Char('\n'));
    // The log lines carry something in front of their text, so they are compared by their ends.
    QVERIFY2(lines.constFirst().endsWith(QStringLiteral(" Analysis started")), qPrintable(lines.constFirst()));
    QVERIFY(mLog.contains(QStringLiteral("Course 1 rows, anyFound no, skip no, addCopy yes, replace no")));
    // The dialog lists one course, but the import inserts two rows into G_COURSE for it. The same
    // two rows are the newCourses of the "add copy preselected" row below.
    QVERIFY(mLog.contains(QStringLiteral("G_COURSE 2 records inserted")));
    // Exactly three decimals are required: "Import took 0.125 seconds" matches, "Import took 0.5
    // seconds" does not.
    QVERIFY(mLog.contains(QRegularExpression(QStringLiteral("Import took \\d+\\.\\d{3} seconds"))));
    QVERIFY(lines.constLast().endsWith(QStringLiteral(" Import finished successfully")));
}

void TstXmlImportDialog::secondImportOffersTheActions_data()
{
    QTest::addColumn<QString>("choice"); // the radio button clicked, empty: the preselected one
    // How many rows the second import adds to G_COURSE.
    QTest::addColumn<int>("newCourses");
    QTest::newRow("add copy preselected") << QString() << 2;
    QTest::newRow("skip") << QStringLiteral("skip") << 0;
}

// Imports the same file twice into one target. The first run puts the records there, so the second
// finds them and has to offer the choice that the first had no reason to show.
void TstXmlImportDialog::secondImportOffersTheActions()
{
    QFETCH(QString, choice);
    QFETCH(int, newCourses);

    const QString path = exportCourse();
    QVERIFY(!path.isEmpty());
    const int first = importWith(path, TXmlImportExport::Course, [](TXmlImportDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
    });
    QVERIFY(first > 0);
    // Counted after the first import, so the difference checked below belongs to the second import
    // alone.
    const int courses = TPackagedTestDatabase::value(mTarget, QStringLiteral("select count(*) from G_COURSE")).toInt();

    TSeen ready;
    const int second = importWith(path, TXmlImportExport::Course, [&](TXmlImportDialog *dialog) {
        ready = look(dialog);
        // An empty choice leaves the buttons untouched, which tests the preselection itself.
        // Otherwise the course and its test get the same choice, and the other groups keep what
        // the dialog preselected.
        if (!choice.isEmpty()) {
            auto *course = dialog->findChild<QGroupBox *>(QStringLiteral("courseGroup"));
            course->findChild<QRadioButton *>(choice)->click();
            dialog->findChild<QGroupBox *>(QStringLiteral("testGroup"))->findChild<QRadioButton *>(choice)->click();
        }
        dialog->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
    });
    QCOMPARE(ready.groups.at(0), QStringLiteral("Course: Select action Fixture: course!"));
    QCOMPARE(ready.actionRowShown.value(QStringLiteral("Course")), true);
    QCOMPARE(ready.checkedAction.value(QStringLiteral("Course")), QStringLiteral("insert"));
    QVERIFY(mLog.contains(QStringLiteral("Course 1 rows, anyFound yes, skip yes, addCopy yes, replace yes")));
    QCOMPARE(TPackagedTestDatabase::value(mTarget, QStringLiteral("select count(*) from G_COURSE")).toInt(),
             courses + newCourses);
    // A skipped course yields the number of the one already there, so both imports return the same
    // value; a copy gets a new and higher number.
    if (choice == QLatin1String("skip"))
        QCOMPARE(second, first);
    else
        QVERIFY(second > first);
}

// The step only looks at the dialog, so the click on the close button in importWith, where the
// button reads "Cancel", is what ends it.
void TstXmlImportDialog::closingTheReadyDialogImportsNothing()
{
    const QString path = exportCourse();
    QVERIFY(!path.isEmpty());
    const int courses = TPackagedTestDatabase::value(mTarget, QStringLiteral("select count(*) from G_COURSE")).toInt();
    // These start with the opposite of what is expected, so the checks fail if the step never
    // runs.
    bool syllabusNamesChecked = false;
    bool syllabusNamesFixed = false;
    bool mediaTags = false;
    bool courseTags = true;
    const int imported = importWith(path, TXmlImportExport::Course, [&](TXmlImportDialog *dialog) {
        auto *syllabus = dialog->findChild<QGroupBox *>(QStringLiteral("syllabusGroup"));
        auto *names = syllabus->findChild<QCheckBox *>(QStringLiteral("nameCheck"));
        syllabusNamesChecked = names->isChecked();
        syllabusNamesFixed = !names->isEnabled();
        // Custom tags only for library items and questions.
        mediaTags = !dialog->findChild<QGroupBox *>(QStringLiteral("mediaGroup"))
                         ->findChild<QWidget *>(QStringLiteral("tagsGroup"))
                         ->isHidden();
        courseTags = !dialog->findChild<QGroupBox *>(QStringLiteral("courseGroup"))
                          ->findChild<QWidget *>(QStringLiteral("tagsGroup"))
                          ->isHidden();
    });
    QCOMPARE(imported, 0);
    QVERIFY(syllabusNamesChecked && syllabusNamesFixed);
    QVERIFY(mediaTags && !courseTags);
    QCOMPARE(TPackagedTestDatabase::value(mTarget, QStringLiteral("select count(*) from G_COURSE")).toInt(), courses);
    // Cancelling is no failure: the session's result stays ok, whereas a file of another kind
    // leaves its message there.
    QVERIFY(mSession->taskResult().isOk());
}

// Offers a course file to an import that expects a test. The analysis still ends with a text in
// the error line and an enabled close button, so importWith reaches its step as usual.
void TstXmlImportDialog::fileOfAnotherKindLeavesOnlyOk()
{
    const QString path = exportCourse();
    QVERIFY(!path.isEmpty());
    const int courses = TPackagedTestDatabase::value(mTarget, QStringLiteral("select count(*) from G_COURSE")).toInt();
    TSeen seen;
    const int imported = importWith(path, TXmlImportExport::Test, [&](TXmlImportDialog *dialog) { seen = look(dialog); });
    QCOMPARE(imported, 0);
    QVERIFY(seen.groups.isEmpty());
    QVERIFY(!seen.importShown);
    QCOMPARE(seen.closeText, QStringLiteral("OK"));
    QCOMPARE(seen.error, QStringLiteral("That file cannot be imported here, it doesn't contain a valid 'Test'.\n\nIt "
                                        "looks like it contains a 'Course' - please import on the appropriate screen."));
    QVERIFY(mLog.contains(QStringLiteral("Cannot import reason: That file cannot be imported here")));
    // The session passes on the same words the dialog showed, so its caller can report the reason
    // after the dialog has closed.
    QCOMPARE(mSession->taskResult().message(), seen.error);
    QCOMPARE(TPackagedTestDatabase::value(mTarget, QStringLiteral("select count(*) from G_COURSE")).toInt(), courses);
}

// Calls importXml directly, not through importWith: the dialog closes by itself, so there is no
// ready state in which a step could run.
void TstXmlImportDialog::unreadableFileClosesWithAnErrorBox()
{
    QStringList boxes;
    // Answers error boxes with Ok and records them as "title: text"; for other kinds of question
    // it gives no answer and leaves them out of the list.
    TScriptedAnswers::install([&boxes](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind != QLatin1String("error"))
            return std::nullopt;
        boxes << asking.title + QStringLiteral(": ") + asking.text;
        return int(QMessageBox::Ok);
    });
    // No test creates this file, so opening it has to fail.
    const int imported = mSession->importXml(&mParent, TXmlImportExport::Course,
                                             QDir(mHome.path()).filePath(QStringLiteral("missing.zentoria")));
    QCOMPARE(imported, 0);
    QCOMPARE(boxes, QStringList{QStringLiteral("Import error loading file: Unable to open file")});
    QCOMPARE(mSession->taskResult().message(), QStringLiteral("Unable to open file"));
    QVERIFY(!openDialog());
}

QTEST_MAIN(TstXmlImportDialog)
#include "tst_xml_import_dialog.moc"
