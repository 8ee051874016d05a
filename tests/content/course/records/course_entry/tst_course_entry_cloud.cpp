#include "cloud_peer_fixture.h"
#include "content/course/records/course_entry.h"
#include "content/course/records/course_entry_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

using Type = TCourseTypeEnumNS::TCourseEntryType;

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");
constexpr int courseNum = 1000001;

// Entry rows come first, then question rows, each group in a fixed order, so the result can be
// compared with a literal list. The two char_length columns show which description column holds
// the text: 5000 characters appear as "<null>|5000", ten as "10|<null>".
QStringList stored(const QSqlDatabase &database)
{
    QStringList found = TPackagedTestDatabase::rows(
        database, QStringLiteral("select ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TEST_PASS_PERCENTAGE, "
                                 "char_length(DISPLAY_DESC), char_length(DISPLAY_DESC_BLOB) from G_COURSE_ENTRY "
                                 "where COURSE_NUM = 1000001 order by ENTRY_NUM"));
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM from G_COURSE_ENTRY_QUESTION where "
                                 "COURSE_NUM = 1000001 order by ENTRY_NUM, QUESTION_SEQ_NUM"));
    return found;
}

// What a read gives of the entries, one line each.
QStringList readBack(const TCourseEntryList &list)
{
    QStringList lines;
    for (const TCourseEntryPtr &entry : list) {
        QString line = QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(entry->ENTRY_NUM)
                           .arg(int(entry->ENTRY_TYPE))
                           .arg(entry->ENTRY_TITLE.text())
                           .arg(entry->TEST_PASS_PERCENTAGE)
                           .arg(entry->DISPLAY_DESC.size());
        // drill() is null for an entry without a drill, so the page's line ends at the description
        // length, while the library's goes on with "|plays 5|q9".
        if (const TCourseEntryDrillPtr drill = entry->drill()) {
            line += QStringLiteral("|plays %1|").arg(drill->PLAYS);
            for (const TCourseEntryDrill::ContentQuestion &question : drill->contentQuestions)
                line += QStringLiteral("q%1").arg(question.questionNum);
        }
        lines << line;
    }
    return lines;
}

} // namespace

class TstCourseEntryCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusedCommitThenSaveAndRead();

private:
    // Declared before mStandIn and so destroyed after it: the folder holds the database that the
    // peer process serves.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Path of a file whose presence makes the peer refuse a commit. The file does not exist until
    // the test creates it.
    QString mSwitch;
};

void TstCourseEntryCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The course number here must match courseNum and the number written into the queries of
    // stored().
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database, {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)")}, &error),
             qPrintable(error));
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn =
        TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstCourseEntryCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Through the cloud driver the statements run when the transaction commits. A save that
// the service refuses there leaves the entries as they were before it, so the next save
// stores them in full, and a read gives them back.
void TstCourseEntryCloud::refusedCommitThenSaveAndRead()
{
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("entry-cloud"), QStringLiteral("DEMO"), Login,
                                                       Password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));

    const TCourseEntryPtr page = TCourseEntryPtr::create();
    page->setKey(courseNum, 1);
    page->ENTRY_TITLE.setSource(QStringLiteral("Welcome"), false);
    page->DISPLAY_DESC = QString(5000, QLatin1Char('x'));
    const TCourseEntryPtr library = TCourseEntryPtr::create();
    // The type is set before drill() is dereferenced, because drill() can return null.
    library->setEntryType(Type::cetDrillLibrary);
    library->setKey(courseNum, 2);
    library->drill()->contentQuestions = {{7, QString()}, {8, QString()}};
    // The entries are captured by reference, so each call writes their current state. The && chain
    // stops at the first failure, so the commit is reached only when both writes succeed.
    const auto save = [&](TTaskResult &result) {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        return page->writeDB(result, query) && library->writeDB(result, query) && transaction.commit(result);
    };
    TTaskResult result;
    QVERIFY2(save(result), qPrintable(result.fullMessage()));
    // Neither entry sets a pass percentage, so both show 50, and the page shows type 3 without a
    // call to setEntryType. Questions 7 and 8 get sequence numbers 1 and 2.
    const QStringList first{"1|3|Welcome|50|<null>|5000", "2|4||50|0|<null>", "2|1|7", "2|2|8"};
    QCOMPARE(stored(cloud), first);

    // This change moves the description from one column to the other, and the shorter question
    // list below means a stored row has to go. The entry and its drill are marked as modified
    // separately.
    page->DISPLAY_DESC = QStringLiteral("intro.html");
    page->setModified();
    library->TEST_PASS_PERCENTAGE = 65;
    library->setModified();
    library->drill()->PLAYS = 5;
    library->drill()->setModified();
    library->drill()->contentQuestions = {{9, QString()}};
    {
        // Opening for writing creates the file, and an empty one is enough. The inner scope closes
        // it before the save.
        QFile armed(mSwitch);
        QVERIFY(armed.open(QIODevice::WriteOnly));
    }
    QVERIFY(!save(result));
    // The test never deletes the switch itself, so its absence shows that the peer used it up. If
    // it stayed, the retry could be refused too.
    QVERIFY(!QFile::exists(mSwitch));
    QVERIFY(result.message().contains(QStringLiteral("refused")));
    QCOMPARE(stored(cloud), first);
    QVERIFY(page->modified());
    QVERIFY(library->modified());

    // A fresh result keeps the refusal message of the earlier save out of the retry.
    TTaskResult retry;
    QVERIFY2(save(retry), qPrintable(retry.fullMessage()));
    // "intro.html" has 10 characters, so the length moves to the first column and the other
    // becomes null. Question 9 takes sequence number 1, and the old "2|2|8" row is gone.
    QCOMPARE(stored(cloud), (QStringList{"1|3|Welcome|50|10|<null>", "2|4||65|0|<null>", "2|1|9"}));
    QVERIFY(!page->modified());
    QVERIFY(!library->modified());

    TCourseEntryList list;
    TSqlQuery query(cloud);
    QVERIFY2(list.readDB(retry, query, courseNum, false), qPrintable(retry.fullMessage()));
    // PLAYS is not among the columns stored() selects, so this read is what proves that the value
    // 5 was saved.
    QCOMPARE(readBack(list), (QStringList{"1|3|Welcome|50|10", "2|4||65|0|plays 5|q9"}));
    QVERIFY(list.first()->hasHtmlPage());
    QVERIFY(!list.last()->modified());
    cloud.close();
}

QTEST_MAIN(TstCourseEntryCloud)
#include "tst_course_entry_cloud.moc"
