// The entries page over a cloud session of the local service, whose school database is made
// from the packaged database: a teacher's edit of each kind of field reaches the service in
// one transaction request when the entry is left, and is read back through it; moving
// between unchanged entries and closing the page posts nothing.

#include "forms/admin/pages/course_entries_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace EntriesEditingCloudCases {

// The same account is given to the served school and to the connection, so the name and password
// exist in one place only.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// The fixture statements spell this number and the course number out as literals, so a change to
// either constant has to be made in those rows too.
constexpr int AppNum = 2;
constexpr int CourseNum = 1900720;

// The values equal the ENTRY_NUM of the three fixture rows, and each is one more than the entry's
// position in the page's tree and entry list.
enum Entry { OpeningText = 1, LevelEntry, LibraryEntry };

// The school's topic with replays and a syllabus with one level of it; two library
// questions; a course of a display text, a level drill and a library drill of both
// questions, the first in a thread.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                   "GROUP_INDEX) VALUES (2, 8, 'Own topics', 'Own topics', 1, 80)"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC, REPLAYS) VALUES "
                   "(1900701, 'Cadences', 'Cadences', 1, 1)"),
    QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (2, 8, 1900701, 10)"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY) VALUES "
                   "(1900702, 'School grades', 47, 'a')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1900703, 1900702, 1900701, 1, 'Perfect cadences')"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                   "(1900710, 'Hear the perfect cadence', 2)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                   "(1900711, 'Find the perfect cadence', 2)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, APP_NUM) VALUES "
                   "(1900720, 'Cadence course', 0, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, "
                   "DISPLAY_DESC) VALUES (1900720, 1, 3, 'Opening words', 0, 'Welcome')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO) "
                   "VALUES (1900720, 2, 0, 'Cadences', 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, PLAYS, PLAYS_2, LEVEL_DEF_NUM) "
                   "VALUES (1900720, 2, 4, 3, 0, 1900703)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO) "
                   "VALUES (1900720, 3, 4, 'Listening', 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, PLAYS, PLAYS_2) VALUES "
                   "(1900720, 3, 2, 3, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM, "
                   "THREAD_TAG) VALUES (1900720, 3, 1, 1900710, 'A')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM, "
                   "THREAD_TAG) VALUES (1900720, 3, 2, 1900711, '')"),
};

// Finds a descendant widget by object name and type at any depth. The result is null when either
// does not match, and callers use it unchecked, so renaming a widget on the page crashes this test
// instead of failing a comparison.
template<typename T>
T *child(const QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// Selects an entry the way a user does, through the tree, so the page leaves the entry it was
// showing before it shows the new one. Entry numbers start at 1 and tree rows at 0: entry 3 is row
// 2.
void goToEntry(const QWidget &page, int entryNum)
{
    TTreeWidget *tree = child<TTreeWidget>(page, "entryTree");
    tree->setCurrentItem(tree->topLevelItem(entryNum - 1));
}

// Names the field a data row edits. It travels through the test table as an int and is cast back
// for the switch in editIsOneTransaction.
enum Edit { EditTitle, EditQuestions, EditInversions, EditThreadTag };

// One service, one connection and one session serve all tests, so what a data row stores stays
// there for the rows after it. The rows stay independent because each edits a different field, and
// a new row should keep to that.
class TstCourseEntriesEditingCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void unchangedEntriesPostNothing();
    void editIsOneTransaction_data();
    void editIsOneTransaction();

private:
    std::unique_ptr<TCourseEntriesPage> openPage();
    QString stored(const QString &sql) const;

    // Declared first and therefore destroyed last, after the members that work with files in this
    // folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    // Each page holds a raw pointer to this session, so a page must be gone before the session is
    // reset.
    std::unique_ptr<TAppSession> mSession;
};

// The settings come first, then the service, the connection and the session, as each step uses the
// one before. A failed check here makes Qt Test skip every test function, so the tests need not
// check the setup again.
void TstCourseEntriesEditingCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    // Keeps text that is formatted with the default locale the same on every machine, so it can be
    // compared with stored values.
    QLocale::setDefault(QLocale::c());
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    TProgramSettings::instance()->mDatabaseCloud = true;
    // Starts from default settings, so that only the switch set below differs from them.
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().readBuiltInContentLocally = false;
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Teacher}, Fixture,
                                                  mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mDatabase = TCloudPeerFixture::openConnection(QStringLiteral("entries-editing-cloud"), *mStandIn, Teacher, &error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // Topics, syllabi and courses are loaded in the order in which the fixture rows refer to each
    // other: the level names its topic and the course entry names its level.
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
}

// Takes things down in the reverse order of the setup, so the service is still running while the
// connections to it are closed.
void TstCourseEntriesEditingCloud::cleanupTestCase()
{
    mSession.reset();
    // Drops this object's handle on the connection. Qt warns that a connection is still in use if
    // it is removed while a handle to it exists.
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from reopening a closed connection just to close it. The handle is a
        // temporary that ends with this statement, so none is left when the next line removes the
        // connection.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// Runs after each data row, also after a failed one, so scripted answers do not carry over into
// the next row.
void TstCourseEntriesEditingCloud::cleanup()
{
    TScriptedAnswers::clear();
}

// Makes a page on the fixture course with a fresh answer queue and returns null, after logging the
// reason, if the queue reports a problem by the time the page is built. The caller owns the page
// and must let it go before the session ends.
std::unique_ptr<TCourseEntriesPage> TstCourseEntriesEditingCloud::openPage()
{
    TScriptedAnswers::startQueue();
    auto page = std::make_unique<TCourseEntriesPage>(23, mSession.get(), nullptr, CourseNum);
    if (!TScriptedAnswers::queueProblems().isEmpty()) {
        qWarning().noquote() << TScriptedAnswers::queueProblems();
        return nullptr;
    }
    return page;
}

// Runs a query on the service connection and flattens the result to one string, with | between
// columns and ; between rows: two rows holding A and B give "A;B".
QString TstCourseEntriesEditingCloud::stored(const QString &sql) const
{
    TTaskResult result;
    TSqlQuery query(mDatabase);
    // A failed query comes back as text starting with "error: ", so a comparison with an expected
    // value fails and shows the message.
    if (!query.exec(result, sql))
        return QStringLiteral("error: ") + result.fullMessage();
    QStringList rows;
    while (query.next()) {
        QStringList values;
        // Trimming removes the padding of fixed-width columns. A null value becomes an empty
        // string here, so the result does not tell null from empty.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

// Showing and leaving entries that were not changed, and closing the page, posts no
// request to the service.
void TstCourseEntriesEditingCloud::unchangedEntriesPostNothing()
{
    const auto page = openPage();
    QVERIFY(page);
    // Counted after the page is open, so requests made while opening it do not matter.
    const int posted = TCloudPeerFixture::postedRequests(mDatabase);
    // Two failed counts could be equal and let the last comparison pass, so a negative count is
    // refused here.
    QVERIFY(posted >= 0);
    // The walk shows every entry at least once and enters the library entry from both of the
    // others.
    for (int entryNum : {int(LevelEntry), int(LibraryEntry), int(OpeningText), int(LibraryEntry), int(LevelEntry)}) {
        goToEntry(*page, entryNum);
        QCOMPARE(page->entryNum(), entryNum);
    }
    // The loop ends on the level entry without leaving it, so this call makes the page read that
    // entry back as well.
    QVERIFY(page->scrapePage());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(TCloudPeerFixture::postedRequests(mDatabase), posted);
}

void TstCourseEntriesEditingCloud::editIsOneTransaction_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("query");

    // The places are column, table suffix, course and entry. For the chord inversions row this
    // gives SELECT COUNT(*) FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = 1900720 AND ENTRY_NUM =
    // 2.
    const QString entrySql = QStringLiteral("SELECT %1 FROM G_COURSE_ENTRY%2 WHERE COURSE_NUM = %3 AND ENTRY_NUM = %4");
    QTest::newRow("title") << int(OpeningText) << int(EditTitle)
                           << entrySql.arg(QStringLiteral("ENTRY_TITLE"), QString()).arg(CourseNum).arg(1);
    QTest::newRow("questions") << int(LevelEntry) << int(EditQuestions)
                               << entrySql.arg(QStringLiteral("QUESTIONS"), QStringLiteral("_DRILL")).arg(CourseNum).arg(2);
    // Counts rows instead of reading a value: the fixture has no options row for this entry, and
    // the edit is expected to add exactly one.
    QTest::newRow("chord inversions") << int(LevelEntry) << int(EditInversions)
                                      << entrySql.arg(QStringLiteral("COUNT(*)"), QStringLiteral("_OPTIONS"))
                                             .arg(CourseNum)
                                             .arg(2);
    QTest::newRow("thread tag") << int(LibraryEntry) << int(EditThreadTag)
                                << QStringLiteral("SELECT THREAD_TAG FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = %1 "
                                                  "AND ENTRY_NUM = 3 ORDER BY QUESTION_SEQ_NUM")
                                       .arg(CourseNum);
}

// What the teacher changed goes to the service as one transaction request when the entry
// is left, and the service stores it.
void TstCourseEntriesEditingCloud::editIsOneTransaction()
{
    QFETCH(int, entryNum);
    QFETCH(int, edit);
    QFETCH(QString, query);

    const auto page = openPage();
    QVERIFY(page);
    goToEntry(*page, entryNum);
    QCOMPARE(page->entryNum(), entryNum);
    QString expected;
    switch (Edit(edit)) {
    case EditTitle: {
        auto *title = child<QLineEdit>(*page, "entryTitle");
        expected = title->text() + QStringLiteral(" (cloud)");
        title->setFocus();
        // Puts the cursor at the end without selecting, so the typed text is added to "Opening
        // words" and does not replace it. Key clicks also emit textEdited, which setText would
        // not.
        title->end(false);
        QTest::keyClicks(title, QStringLiteral(" (cloud)"));
        break;
    }
    case EditQuestions: {
        auto *questions = child<QSpinBox>(*page, "questions");
        questions->setValue(questions->value() + 1);
        // Read back from the box after the change, 4 to 5 with the fixture. If the box refused the
        // higher number, this would equal the stored value and the check after the switch would
        // fail.
        expected = QString::number(questions->value());
        break;
    }
    case EditInversions: {
        auto *box = child<QCheckBox>(*page, "choproAssessInversions");
        box->setChecked(!box->isChecked());
        expected = QStringLiteral("1");
        break;
    }
    case EditThreadTag: {
        auto *questions = child<TTreeWidget>(*page, "libraryQuestions");
        // The second question has an empty tag in the fixture. It has to be current before its tag
        // is typed, and the stored tags then go from "A;" to "A;B".
        questions->setCurrentItem(questions->topLevelItem(1));
        auto *tag = child<QLineEdit>(*page, "libraryThreadTag");
        tag->selectAll();
        QTest::keyClicks(tag, QStringLiteral("B"));
        expected = QStringLiteral("A;B");
        break;
    }
    }
    // Shows that the edit has not reached the database while the entry is still open, and that the
    // final comparison cannot pass on a value that was there before.
    QVERIFY(stored(query) != expected);

    // Taken after the edit and the query above, so the difference measured below comes from
    // leaving the entry alone.
    const int transactions = TCloudPeerFixture::postedRequests(mDatabase, QStringLiteral("transaction"));
    // Any other entry would do, as long as it is not the edited one; selecting the current entry
    // again would not leave it.
    goToEntry(*page, entryNum == OpeningText ? LevelEntry : OpeningText);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(page->entryNum(), entryNum == OpeningText ? int(LevelEntry) : int(OpeningText));
    // Exactly one more: none would mean the edit was not sent, two that it was split over separate
    // transactions.
    QCOMPARE(TCloudPeerFixture::postedRequests(mDatabase, QStringLiteral("transaction")), transactions + 1);
    QVERIFY(!page->entries().at(entryNum - 1)->modified());
    QCOMPARE(stored(query), expected);
}

} // namespace EntriesEditingCloudCases

QTEST_MAIN(EntriesEditingCloudCases::TstCourseEntriesEditingCloud)
#include "tst_course_entries_editing_cloud.moc"
