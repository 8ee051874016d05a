// The Library page through the local cloud service, which serves the fixture library and
// answers video lookups from a scripted table: web videos are imported and replaced as the
// answers allow (an answer whose id could carry anything into the web player is refused),
// and library items are deleted by an administrator, while a teacher's delete is refused
// by the page and, when forced, by the service. Everything is read back through the service.

#include "../support/library_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "message_box_catcher.h"
#include "test_database.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

#include <memory>

using namespace LibraryPageFixture;

namespace {

const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Administrator{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};

constexpr int File = TAdminContentFilePage::FileItem;

// Builds one lookup answer in the shape the service returns. The duration is in seconds, while
// END_POS is stored in milliseconds: 95 here is read back as 95000.
QJsonObject video(const QString &id, int duration, const QString &title, bool embeddable, bool restricted)
{
    return QJsonObject{{QStringLiteral("id"), QJsonObject{{QStringLiteral("source"), QStringLiteral("YouTube")},
                                                          {QStringLiteral("id"), id}}},
                       {QStringLiteral("duration"), duration},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("embeddable"), embeddable},
                       {QStringLiteral("hasGeoRestrictions"), restricted}};
}

// What the service answers, by the text typed.
QByteArray videoAnswers()
{
    // The key is the typed text. An object describes a video, a plain string is a refusal. The
    // last two videos are embeddable and unrestricted, so only the id can cause their refusal: one
    // has quotes and spaces in it, the other is 65 characters long, an A and 64 ones. The newline
    // and the bell character in the sonata's title must not reach the stored name.
    const QJsonObject answers{
        {QStringLiteral("sonata"), video(QStringLiteral("Sonata_in-C1"), 95,
                                         QStringLiteral("Sonata in C\n") + QChar(7) + QStringLiteral("(live)"), true,
                                         false)},
        {QStringLiteral("https://www.youtube.com/watch?v=Etude_2"),
         video(QStringLiteral("Etude_2"), 40, QStringLiteral("Etude"), true, false)},
        {QStringLiteral("locked"), video(QStringLiteral("Locked_1"), 10, QStringLiteral("Locked"), false, false)},
        {QStringLiteral("abroad"), video(QStringLiteral("Abroad_1"), 61, QStringLiteral("Abroad"), true, true)},
        {QStringLiteral("gone"), QStringLiteral("This video has been removed.")},
        {QStringLiteral("hostile"),
         video(QStringLiteral("x\" onerror=\"alert(1)"), 5, QStringLiteral("Hostile"), true, false)},
        {QStringLiteral("too long"), video(QStringLiteral("A") + QString(64, QLatin1Char('1')), 5,
                                           QStringLiteral("Too long"), true, false)}};
    return QJsonDocument(answers).toJson();
}

// One string for each web video, content type 5: file name, link, default extract's name and end.
// The inner join leaves out a file with no default extract, so an import that stored only the file
// would not show up here as expected.
const QString VideoRows = QStringLiteral(
    "SELECT F.FILE_NAME || '|' || F.URL || '|' || E.EXTRACT_NAME || '|' || E.END_POS FROM C_CONTENT_FILE F JOIN "
    "C_CONTENT_EXTRACT E ON E.FILE_NUM = F.FILE_NUM AND E.IS_DEFAULT = 1 WHERE F.CONTENT_TYPE = 5 ORDER BY F.FILE_NUM");

} // namespace

// No init() opens a session, since the account depends on the test: each test calls openPage()
// first and cleanup() takes down what it built. The service and its school last for the whole
// class, so stored changes carry over from row to row.
class TstAdminContentFilePageCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void importWebVideo_data();
    void importWebVideo();
    void replaceWebVideo();
    void deleteAsTheServiceAdmits_data();
    void deleteAsTheServiceAdmits();

private:
    // The page of the account's session, once its tree is filled.
    bool openPage(const TCloudPeerProcess::Account &account);
    // Answers the video prompt with the text and closes the details editor that follows;
    // the class names of the dialogs met are kept.
    void answerPrompts(const QString &text);
    QStringList read(const QString &sql);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    // Declared after the session, whose raw pointer it gets, so that it is also destroyed first.
    std::unique_ptr<TAdminContentFilePage> mPage;
    TTreeWidget *mTree = nullptr;
    QTimer mPrompter;
    QStringList mDialogs;
    int mConnections = 0;
};

void TstAdminContentFilePageCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    const QString answers = mFolder.filePath(QStringLiteral("videos.json"));
    {
        QFile file(answers);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(videoAnswers());
    }
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    QStringList rows = LibraryPageFixture::rows();
    // The questions play or show the media they link.
    rows << QStringLiteral("UPDATE C_CONTENT_QUESTION SET PROMPT_PLAY_TYPE = 20 WHERE QUESTION_NUM IN (%1, %2, %3)")
                .arg(OpeningDictation)
                .arg(MinuetTrio)
                .arg(DeprecatedDictation);
    mService = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Teacher, Administrator}, rows, mAuthority, &error,
                                                  {QStringLiteral("--video-answers"), answers});
    QVERIFY2(mService, qPrintable(error));
    // The supplied content is read through the service too: the test opens no local database.
    TProgramSettings::instance()->mDatabaseCloud = true;
    TProgramSettings::instance()->mLoadSuppliedDataFromCloud = true;
    TProgramSettings::instance()->mAppNum = 1;
    TProgramSettings::instance()->mSecurityLevel = 2;
    TProgramSettings::instance()->initApplication(1, QStringLiteral("Zentoria"));
    // The page's dialogs block the test in a nested event loop, in which this timer still fires,
    // so it is what answers them.
    connect(&mPrompter, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        // Message boxes are the catcher's; progress windows close by themselves.
        if (!modal || modal->property("answered").toBool()
            || (!qobject_cast<QInputDialog *>(modal) && !modal->inherits("TContentFileEditor")))
            return;
        // Marked before it is answered, so a later tick that finds the same dialog still open does
        // not answer or record it twice.
        modal->setProperty("answered", true);
        mDialogs.append(QString::fromLatin1(modal->metaObject()->className()));
        if (auto *prompt = qobject_cast<QInputDialog *>(modal)) {
            prompt->setTextValue(mPrompter.property("typed").toString());
            prompt->accept();
        } else {
            modal->close();
        }
    });
}

void TstAdminContentFilePageCloud::cleanup()
{
    // The timer stops first, so no tick meets a dialog during the teardown. The page then goes
    // before its session, and the handle is emptied before the connections are removed, as Qt
    // warns when one is still in use.
    mPrompter.stop();
    mDialogs.clear();
    mPage.reset();
    mTree = nullptr;
    mSession.reset();
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection just to close it. The temporary
        // handle ends with the statement, so it does not keep the connection in use for the
        // removal below.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminContentFilePageCloud::cleanupTestCase()
{
    mService.reset();
}

bool TstAdminContentFilePageCloud::openPage(const TCloudPeerProcess::Account &account)
{
    QString error;
    mDatabase = TCloudPeerFixture::openConnection(QStringLiteral("library-cloud-%1").arg(++mConnections), *mService,
                                                  account, &error);
    if (!mDatabase.isOpen()) {
        qWarning().noquote() << error;
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // Both accounts run under the teacher's user number in the session; what differs is the
    // connection's login and the access level.
    mSession->currentUser()->userNum = TeacherUserNum;
    mSession->currentUser()->access = TUserAccessLevel(account.accessLevel);
    mPage = std::make_unique<TAdminContentFilePage>(30, mSession.get(), nullptr);
    mPage->show();
    mTree = mPage->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    // The tree fills from the event loop after the page is shown. The wait ends as soon as Prelude
    // appears and gives up after 20 seconds; without a tree the result is false at once.
    return mTree && QTest::qWaitFor([this] { return mTree->findItem(Prelude, File) != nullptr; }, 20000);
}

// Must be called before the action is triggered, since the action does not return until its
// dialogs are closed. The timer then looks every 20 milliseconds, for as many dialogs as follow,
// until cleanup() stops it.
void TstAdminContentFilePageCloud::answerPrompts(const QString &text)
{
    mPrompter.setProperty("typed", text);
    mPrompter.start(20);
}

// Reads over a new connection, so the result is what the service has stored and not what the page
// keeps in memory. Only the first column is returned, which is why the queries join their fields
// with bars. A failed statement gives its message as the only row, so the comparison fails and
// shows it.
QStringList TstAdminContentFilePageCloud::read(const QString &sql)
{
    QString error;
    const QSqlDatabase reader = TCloudPeerFixture::openConnection(
        QStringLiteral("library-cloud-%1").arg(++mConnections), *mService, Teacher, &error);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

void TstAdminContentFilePageCloud::importWebVideo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // to a question box
    QTest::addColumn<QStringList>("boxes");
    // The new item's row; empty when none is stored.
    QTest::addColumn<QString>("stored");

    const QString invalid = QStringLiteral("Library: The URL is not a valid YouTube video.");
    // The control characters between C and (live) are dropped from the title, and the cleaned
    // title names both the file and its default extract; 95 seconds become 95000.
    QTest::newRow("a video") << "sonata" << int(QMessageBox::Yes) << QStringList()
                             << "Sonata in C(live)|youtube:Sonata_in-C1|Sonata in C(live)|95000";
    QTest::newRow("a link") << "https://www.youtube.com/watch?v=Etude_2" << int(QMessageBox::Yes) << QStringList()
                            << "Etude|youtube:Etude_2|Etude|40000";
    // Differs from the next row in the answer given: the same question is asked, and Yes stores 61
    // seconds as 61000 while No stores nothing.
    QTest::newRow("restricted, accepted")
        << "abroad" << int(QMessageBox::Yes)
        << QStringList{"Video has country restrictions: This video is not available in every country. Are you sure "
                       "you wish to use it?"}
        << "Abroad|youtube:Abroad_1|Abroad|61000";
    QTest::newRow("restricted, declined")
        << "abroad" << int(QMessageBox::No)
        << QStringList{"Video has country restrictions: This video is not available in every country. Are you sure "
                       "you wish to use it?"}
        << QString();
    QTest::newRow("not embeddable")
        << "locked" << int(QMessageBox::Ok)
        << QStringList{"Video cannot be embedded: The publisher has prevented this video from being used within "
                       "Zentoria"}
        << QString();
    // Four causes lead to the same box: a plain string for an answer, no entry for the text, an id
    // with characters outside those of a video id, and an id of 65 characters.
    QTest::newRow("refused by the service") << "gone" << int(QMessageBox::Ok) << QStringList{invalid} << QString();
    QTest::newRow("not in the script") << "unknown" << int(QMessageBox::Ok) << QStringList{invalid} << QString();
    QTest::newRow("an id that is no video id") << "hostile" << int(QMessageBox::Ok) << QStringList{invalid} << QString();
    QTest::newRow("an id too long") << "too long" << int(QMessageBox::Ok) << QStringList{invalid} << QString();
}

// A confirmed video becomes an item with one default extract, stored through the service,
// selected, and opened in the details editor; every refusal stores nothing.
void TstAdminContentFilePageCloud::importWebVideo()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, stored);
    QVERIFY(openPage(Teacher));
    const QStringList before = read(VideoRows);
    answerPrompts(typed);
    {
        TMessageBoxCatcher catcher{QMessageBox::StandardButton(answer)};
        mPage->on_actionImportWebVideo_triggered();
        QCOMPARE(catcher.seen, boxes);
    }
    QStringList expected = before;
    if (!stored.isEmpty())
        expected << stored;
    QStringList after = read(VideoRows);
    // The new row is appended to the expected list, but the query orders by file number, so both
    // lists are sorted to leave the position out of the comparison.
    after.sort();
    expected.sort();
    QCOMPARE(after, expected);
    if (stored.isEmpty()) {
        QCOMPARE(mDialogs, QStringList{"QInputDialog"});
        return;
    }
    QCOMPARE(mDialogs, (QStringList{"QInputDialog", "TContentFileEditor"}));
    const TContentFilePtr file = TContentFileData::instance()->findFile(mPage->shownItem().value);
    QVERIFY(file);
    QCOMPARE(mPage->shownItem().type, File);
    QCOMPARE(file->mediaType, 5);
    QVERIFY(!file->uuid.isNull());
    QVERIFY(mTree->findItem(file->fileNum, File));
}

// Replacing keeps the item's number, its extracts and the default extract's start; the
// link, the names, the UUID and the end change.
void TstAdminContentFilePageCloud::replaceWebVideo()
{
    QVERIFY(openPage(Teacher));
    const QString extracts =
        QStringLiteral("SELECT EXTRACT_NUM || '|' || START_POS FROM C_CONTENT_EXTRACT WHERE FILE_NUM = %1 "
                       "ORDER BY EXTRACT_NUM")
            .arg(Masterclass);
    const QString uuid = QStringLiteral("SELECT UUID FROM C_CONTENT_FILE WHERE FILE_NUM = %1").arg(Masterclass);
    const QStringList extractsBefore = read(extracts);
    const QStringList uuidBefore = read(uuid);
    // The action works on the shown item, so the row is made current first and the next check
    // confirms that the page followed.
    mTree->setCurrentItem(mTree->findItem(Masterclass, File));
    QCOMPARE(mPage->shownItem().value, Masterclass);
    answerPrompts(QStringLiteral("https://www.youtube.com/watch?v=Etude_2"));
    {
        TMessageBoxCatcher catcher;
        mPage->on_actionReplaceWebVideo_triggered();
        QCOMPARE(catcher.seen, QStringList());
    }
    // Joined on EXTRACT_NUM = FILE_NUM, as the default extract has its file's number here;
    // VideoRows goes by IS_DEFAULT instead.
    QCOMPARE(read(QStringLiteral("SELECT F.FILE_NAME || '|' || F.URL || '|' || E.EXTRACT_NAME || '|' || E.END_POS "
                                 "FROM C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT E ON E.EXTRACT_NUM = F.FILE_NUM "
                                 "WHERE F.FILE_NUM = %1")
                      .arg(Masterclass)),
             QStringList{"Etude|youtube:Etude_2|Etude|40000"});
    QCOMPARE(read(extracts), extractsBefore);
    QVERIFY(read(uuid) != uuidBefore);
    QVERIFY2(mDialogs == (QStringList{"QInputDialog", "TContentFileEditor"}), qPrintable(mDialogs.join(QLatin1Char(' '))));
}

void TstAdminContentFilePageCloud::deleteAsTheServiceAdmits_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("removed");
    QTest::newRow("teacher") << int(TUserAccessLevel::Teacher) << false;
    // This row has to come after the teacher's: it removes Sketch from the school that both rows
    // share, and the test begins by checking that Sketch is there.
    QTest::newRow("administrator") << int(TUserAccessLevel::Admin) << true;
}

// The administrator's delete reaches the service. The teacher's is refused by the page; a
// removal marked past the page is refused by the service, and the item stays.
void TstAdminContentFilePageCloud::deleteAsTheServiceAdmits()
{
    QFETCH(int, access);
    QFETCH(bool, removed);
    QVERIFY(openPage(access == int(TUserAccessLevel::Admin) ? Administrator : Teacher));
    const QString sketch = QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NUM = %1").arg(Sketch);
    QCOMPARE(read(sketch), QStringList{"1"});
    mTree->setCurrentItem(mTree->findItem(Sketch, File));
    {
        TMessageBoxCatcher catcher(QMessageBox::Yes);
        // Called as a slot, so it runs even where the button is disabled. The administrator gets
        // one confirmation; the teacher is turned away before a box is shown.
        mPage->on_btnDelete_clicked();
        QCOMPARE(catcher.seen.size(), removed ? 1 : 0);
    }
    QCOMPARE(read(sketch), QStringList{removed ? "0" : "1"});
    if (removed)
        return;
    const TContentFilePtr file = TContentFileData::instance()->findFile(Sketch);
    QVERIFY(file);
    // Marks the removal on the library's own object, which skips the page's access check, so that
    // scrapeFile() sends it and the service has to refuse.
    file->setDeleted();
    TMessageBoxCatcher catcher;
    QVERIFY(!mPage->scrapeFile());
    QCOMPARE(catcher.texts, QStringList{"We couldn't save file/extract details."});
    QCOMPARE(read(sketch), QStringList{"1"});
    // The library object is reached through instance() and outlives this check, so the mark is
    // taken back.
    file->setDeleted(false);
}

QTEST_MAIN(TstAdminContentFilePageCloud)
#include "tst_admin_content_file_page_cloud.moc"
