// The content file editor over a cloud session of the stand-in: a teacher's edits of a library
// item, copied into the records at close, are stored by the service when the library writes
// the file; an assistant's are refused by the service and stay pending in the records.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/files/content_file_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "test_database.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// Runs the content file editor on a database served by a separate process and checks what reaches
// the tables when the library saves the file. The service is started once for the class. Each test
// signs in on a connection of its own, loads the shared records, edits the item through the
// widgets and closes the editor. Closing moves the texts only into the records of
// TContentFileData; checkFileSave then sends them to the database, and a second connection reads
// the outcome. The records and the connections are dropped after each test, while the stored rows
// stay for the next one.
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

constexpr int Recording = 1900101;

// One file with its one default extract. The number 1900101 has to agree with Recording and with
// the literal in StoredState, or the editor and the check would look at different rows.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, COPYRIGHT, EDITABLE) VALUES "
                   "(1900101, 'air.ogg', 1, '{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e77}', 'Old', 1)"),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, EXTRACT_DESC, "
                   "END_POS, START_TIME_SIG_NUM) VALUES (1900101, 1900101, 1, 'Air', 'Slow', 60000, 8)"),
};

// Joins the four edited columns into one text, so a single comparison covers both tables. In
// standard SQL a NULL in one column makes the whole text NULL, which read returns as an empty
// string, still as one row.
const QString StoredState = QStringLiteral(
    "SELECT f.COPYRIGHT || '/' || e.EXTRACT_NAME || '/' || e.EXTRACT_DESC || '/' || e.TAGS FROM C_CONTENT_FILE f "
    "JOIN C_CONTENT_EXTRACT e ON e.FILE_NUM = f.FILE_NUM WHERE f.FILE_NUM = 1900101");

} // namespace

class TstContentFileEditorCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void assistantIsRefused();

private:
    bool openEditor(const TCloudPeerProcess::Account &account);
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QStringList read(const QString &sql);
    void edit(const QString &suffix);
    // Finds a widget by object name and type. A wrong name or type gives null, and the callers
    // dereference the result at once.
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    // Delivers the close event directly. sendEvent returns after the editor has handled it, so the
    // answer is already in the event, and the editor object lives on until cleanup.
    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(mEditor.get(), &event);
        return event.isAccepted();
    }

    // Declared first and so destroyed last; the folder with the database file outlasts the members
    // that work on it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TContentFileEditor> mEditor;
    QStringList mBoxes;
    int mConnections = 0;
};

QSqlDatabase TstContentFileEditorCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    // The counter gives each sign-in a new connection name, because Qt replaces an existing
    // connection when its name is added again. assistantIsRefused alone uses three: read, editor,
    // read.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("content-file-editor-%1").arg(++mConnections), *mStandIn, account, &error);
    // A failed sign-in is only logged here and the closed connection is still returned; openEditor
    // turns it into false.
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstContentFileEditorCloud::read(const QString &sql)
{
    // Reads over a new connection as the teacher, whichever account is being tested, so the result
    // comes from the tables and not from the editor's connection or the records in memory.
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    // The error text is returned as the only row, so that a failing comparison in the test prints
    // it.
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

bool TstContentFileEditorCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    // The chain stops at the first list that fails, and result then holds the message of that one.
    if (!TTimeSigData::readDB(result, mDatabase) || !TTonalityData::instance().readDB(result, mDatabase)
        || !TComposerData::instance()->readDB(result, mDatabase)
        || !TContentFileData::instance()->readDB(result, mDatabase, std::nullopt, kctAll)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    // This is the shared record, not a private copy: the editor fills it at close and
    // checkFileSave later finds the edits in it.
    const TContentFilePtr file = TContentFileData::instance()->findFile(Recording);
    if (!file)
        return false;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mEditor = std::make_unique<TContentFileEditor>(mSession.get(), nullptr);
    mEditor->showItem(file, true, false);
    return true;
}

void TstContentFileEditorCloud::edit(const QString &suffix)
{
    child<QLineEdit>("workName")->setText(QStringLiteral("Air ") + suffix);
    child<TTextEdit>("description")->setPlainText(QStringLiteral("Slow ") + suffix);
    child<TTextEdit>("tags")->setPlainText(QStringLiteral("strings ") + suffix);
    child<TTextEdit>("copyright")->setPlainText(QStringLiteral("CC0 ") + suffix);
}

void TstContentFileEditorCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  Fixture, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    TProgramSettings::instance()->mDatabaseCloud = true;
}

void TstContentFileEditorCloud::init()
{
    mBoxes.clear();
    // Answers each message box with Ok so that none blocks the run, and notes its text for the
    // tests to check.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

void TstContentFileEditorCloud::cleanup()
{
    TScriptedAnswers::clear();
    // The editor was built on a plain pointer to the session, so it has to go first.
    mEditor.reset();
    mSession.reset();
    TContentFileData::instance()->clear();
    // Qt wants no copy of a connection left when it is removed, so the member lets go of its
    // handle before the loop.
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps the lookup from reopening a closed connection. The temporary handle ends
        // with this statement, before removeDatabase runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstContentFileEditorCloud::cleanupTestCase()
{
    // Ends the service while the folder with its database file still exists.
    mStandIn.reset();
}

void TstContentFileEditorCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    edit(QStringLiteral("T"));
    QVERIFY(close());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    TTaskResult result;
    // Closing has only filled the records; this call is what writes them through the service.
    QVERIFY2(TContentFileData::instance()->checkFileSave(result, mDatabase, false), qPrintable(result.fullMessage()));
    QCOMPARE(read(StoredState), QStringList{"CC0 T/Air T/Slow T/strings T"});
}

void TstContentFileEditorCloud::assistantIsRefused()
{
    // Taken from the database and not written as a literal, since the teacher's test may already
    // have changed the row: "CC0 T/Air T/..." in a full run, the fixture's texts when this test
    // runs alone.
    const QStringList before = read(StoredState);
    // Without this check a missing row would go unnoticed, as two empty lists compare equal.
    QCOMPARE(before.size(), 1);
    QVERIFY(openEditor(Assistant));
    edit(QStringLiteral("A"));
    // The refusal does not show at close, which succeeds for the assistant too; it comes with the
    // save.
    QVERIFY(close());
    TTaskResult result;
    QVERIFY(!TContentFileData::instance()->checkFileSave(result, mDatabase, false));
    // The text stops at the common start of the two table names, so a refusal for the file or for
    // the extract matches.
    QVERIFY2(result.fullMessage().contains(QLatin1String("You may not change C_CONTENT_")),
             qPrintable(result.fullMessage()));
    QCOMPARE(read(StoredState), before);
    // The edits stay in the records for a later save.
    QVERIFY(TContentFileData::instance()->findFile(Recording)->modified());
    QCOMPARE(TContentFileData::instance()->findFile(Recording)->title(), QStringLiteral("Air A"));
}

QTEST_MAIN(TstContentFileEditorCloud)
#include "tst_content_file_editor_cloud.moc"
