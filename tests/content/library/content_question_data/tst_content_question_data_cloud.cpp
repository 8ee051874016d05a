/*
 * Checks TContentQuestionData end to end against two databases at once: a local one with a
 * supplied question and a cloud one reached through a peer process. initTestCase fills the cloud
 * database and starts the peer; splitReadAndSave then reads both sources into one store, edits the
 * custom question, saves it over the cloud connection and reads it back. The peer has to keep
 * running until that connection is closed.
 */
#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");

} // namespace

class TstContentQuestionDataCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void splitReadAndSave();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Held by pointer so that cleanupTestCase can end it before the temporary folder with its
    // database file goes away with the test object.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases;
};

// Qt Test runs no test function once a check here has failed, which is why splitReadAndSave can
// use mStandIn without testing it.
void TstContentQuestionDataCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // The school's database: a custom question with its rows, and a stale copy of a
    // supplied one that the split read must not take.
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                                 "USER_TAGS, QUESTION_TEXT) VALUES (1000001, 'Cloud question', 2, 0, 'school tags', "
                                 "'{\"ins2\":\"Listen again.\",\"text\":\"Which chord?\"}')"),
                  QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
                                 "VALUES (1000001, 1, 1, 'Dominant')"),
                  QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, "
                                 "OPTIONS) VALUES (1000001, 0, 21, 40, '{\"zoom\":75}')"),
                  QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (1000001, 2)"),
                  QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                                 "(5, 'Cloud copy', 2)")},
                 &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstContentQuestionDataCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstContentQuestionDataCloud::splitReadAndSave()
{
    // Question 5 exists in both databases under different names, so the name alone shows which
    // source was taken: 'Supplied' is the local row, 'Cloud copy' the cloud one.
    const QSqlDatabase local = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE) VALUES "
                        "(5, 'Supplied', 2, 0)"),
         QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) VALUES "
                        "(5, 1, 1, 'Tonic')")});
    QVERIFY(local.isOpen());
    // The read below is handed only the cloud connection. The local one reaches it by name through
    // these shared settings, so both have to be set first.
    TContentFileSettings::current().readBuiltInContentLocally = true;
    TContentFileSettings::current().localConnectionName = local.connectionName();
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("questions-cloud"), QStringLiteral("DEMO"), Login,
                                                       Password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));

    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, cloud, 2), qPrintable(result.fullMessage()));
    const TContentQuestionPtr supplied = store.findQuestion(5);
    QVERIFY(supplied);
    QCOMPARE(supplied->name.text(), QStringLiteral("Supplied"));
    QCOMPARE(supplied->choices.first()->choiceText.text(), QStringLiteral("Tonic"));
    const TContentQuestionPtr custom = store.findQuestion(1000001);
    QVERIFY(custom);
    QCOMPARE(custom->questionText.text(), QStringLiteral("Which chord?"));
    QCOMPARE(custom->instructions2.text(), QStringLiteral("Listen again."));
    QCOMPARE(custom->choices.first()->choiceText.text(), QStringLiteral("Dominant"));
    // The row was inserted with CHOICE_NUM 0, which ties it to the question itself and not to a
    // choice; the zoom comes from its OPTIONS JSON.
    QCOMPARE(custom->questionExtract(TQuestionExtract::DrillImage)->imageProperties.zoom, 75);
    QCOMPARE(custom->ratings(), (QList<int>{2}));
    // The tags were inserted in the question's own row, but the store hands them out through the
    // user override.
    QCOMPARE(store.userOverride(1000001)->userTags, QStringLiteral("school tags"));
    QCOMPARE(store.ratings().size(), 5);

    // The edits touch the question, its rating links and a choice, so one save has to carry three
    // kinds of change.
    custom->name.setText(QStringLiteral("Renamed in the cloud"));
    custom->setModified();
    custom->setRatings(custom->ratings() + QList<int>{4});
    custom->choices.first()->setSpacingBelow(0.5);
    QVERIFY2(store.saveQuestions(result, cloud), qPrintable(result.fullMessage()));

    // A new store holds nothing from the edits above, so the values compared below can only come
    // from the database.
    TContentQuestionData reread;
    QVERIFY2(reread.readFromDatabases(result, cloud, 2, QSet<int>{1000001}), qPrintable(result.fullMessage()));
    const TContentQuestionPtr saved = reread.findQuestion(1000001);
    QVERIFY(saved);
    QCOMPARE(saved->name.text(), QStringLiteral("Renamed in the cloud"));
    QCOMPARE(saved->ratings(), (QList<int>{2, 4}));
    QCOMPARE(saved->choices.first()->spacingBelow(), 0.5);
    QCOMPARE(reread.userOverride(1000001)->userTags, QStringLiteral("school tags"));
    cloud.close();
}

QTEST_MAIN(TstContentQuestionDataCloud)
#include "tst_content_question_data_cloud.moc"
