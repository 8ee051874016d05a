// The library question selection form over a cloud session of the local service, whose
// school database is made from the packaged database: a teacher's syllabus, topic and level
// choices and the level's questions are read through the service, and so is the search's
// library.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "test_database.h"
#include "widget/controls/line_edit.h"
#include "widget/library/content_questions_widget.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace SelectQuestionsCloudCases {

// The same account is handed to the school being prepared and to the connection that signs in, so
// a changed login or password stays in step on both sides.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// These numbers are repeated as literals in the SQL of Fixture, since the statements are plain
// strings; a change here needs the same change there.
constexpr int AppNum = 2;
constexpr int TopicNum = 1900601;
constexpr int SyllabusNum = 1900602;
constexpr int FirstLevel = 1900603;
constexpr int SecondLevel = 1900604;
// Has a row in G_LEVEL but none in L_CONTENT_QUESTION, which is what makes it the level that must
// not be offered.
constexpr int EmptyLevel = 1900605;

// One school topic of the application; a syllabus with two levels that hold questions and
// one that holds none.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                   "GROUP_INDEX) VALUES (2, 8, 'Own topics', 'Own topics', 1, 80)"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC) VALUES "
                   "(1900601, 'Cadences', 'Cadences', 1)"),
    QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (2, 8, 1900601, 10)"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY) VALUES "
                   "(1900602, 'School grades', 47, 'a')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1900603, 1900602, 1900601, 1, 'Perfect cadences')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1900604, 1900602, 1900601, 2, 'Plagal cadences')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1900605, 1900602, 1900601, 3, 'Nothing yet')"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                   "(1900610, 'Hear the perfect cadence', 2)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                   "(1900611, 'Find the perfect cadence', 2)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                   "(1900612, 'Hear the plagal cadence', 2)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (1900603, 1, 1900610)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (1900603, 2, 1900611)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (1900604, 1, 1900612)"),
};

// Reads the top-level rows in display order, so comparing the result checks the sorting as well as
// the membership. An empty list gives an empty result.
QList<int> rowValues(const TContentQuestionsWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        values.append(list->itemValue(list->topLevelItem(row)));
    return values;
}

// Returns the values in index order, so an exact comparison also fails on an extra or misplaced
// entry.
QList<int> comboValues(const TComboBox *combo)
{
    QList<int> values;
    for (int index = 0; index < combo->count(); ++index)
        values.append(combo->valueAt(index));
    return values;
}

// One served school, connection and session are built in initTestCase() and shared by every data
// row, while each row makes its own form. The rows choose questions through the form's widgets and
// compare the matching list, so they must leave the shared school and library unchanged.
class TstSelectContentQuestionsFormCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void levelsAndSearchThroughTheService_data();
    void levelsAndSearchThroughTheService();

private:
    // Holds the database file being served. Declared first, it is destroyed last, after the
    // service and the session that depend on it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

// The order matters: the authority is set up before the service that uses it, the service runs
// before the connection opens, and the session has its database before topics and syllabi are
// read. A failed QVERIFY returns at once, so later steps can rely on the earlier ones.
void TstSelectContentQuestionsFormCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    TProgramSettings::instance()->mDatabaseCloud = true;
    // Without a local database everything, supplied content too, comes through the service.
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().readBuiltInContentLocally = false;
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Teacher}, Fixture,
                                                  mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mDatabase = TCloudPeerFixture::openConnection(QStringLiteral("select-questions-cloud"), *mStandIn, Teacher, &error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    TTaskResult result;
    // The question library is a process-wide instance, so it is emptied first and then holds what
    // this read brings in.
    TContentQuestionData::instance()->clear();
    QVERIFY2(TContentQuestionData::instance()->readFromDatabases(result, mDatabase, AppNum),
             qPrintable(result.fullMessage()));
}

void TstSelectContentQuestionsFormCloud::cleanupTestCase()
{
    TContentQuestionData::instance()->clear();
    mSession.reset();
    // Qt wants no QSqlDatabase copy left in use when a connection is removed, so the session and
    // this handle are released before the loop.
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false keeps Qt from reopening a closed connection. The temporary handle ends
        // with this statement, before the removal on the next one.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // The service stops last, so that the connections are closed while it is still there.
    mStandIn.reset();
}

void TstSelectContentQuestionsFormCloud::levelsAndSearchThroughTheService_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<int>>("expected");

    // Question 1900611 was inserted second in the level yet is expected first: the order follows
    // the names, "Find the perfect cadence" before "Hear the perfect cadence".
    QTest::newRow("first level") << FirstLevel << QString() << QList<int>{} << QList<int>{1900611, 1900610};
    // A question already chosen is left out of the matches, so of 1900610 and 1900611 only the
    // latter remains.
    QTest::newRow("first level, one chosen") << FirstLevel << QString() << QList<int>{1900610} << QList<int>{1900611};
    QTest::newRow("second level") << SecondLevel << QString() << QList<int>{} << QList<int>{1900612};
    // Level 0 selects the search branch. Lower-case "hear" matches the names of 1900610 and
    // 1900612, and since 1900612 is already chosen only 1900610 is expected.
    QTest::newRow("search") << 0 << QStringLiteral("hear") << QList<int>{1900612} << QList<int>{1900610};
}

void TstSelectContentQuestionsFormCloud::levelsAndSearchThroughTheService()
{
    QFETCH(int, levelNum);
    QFETCH(QString, search);
    QFETCH(QList<int>, chosen);
    QFETCH(QList<int>, expected);

    TSelectContentQuestionsForm form(mSession.get(), nullptr);
    form.show();
    // The chosen questions are given before any filter is used, so the lists filled below can
    // leave them out.
    form.showQuestions(chosen, false, AppNum, {}, true);
    auto *matching = form.findChild<TContentQuestionsWidget *>(QStringLiteral("matching"));
    if (levelNum > 0) {
        // click() acts as a user's click would, so the form's own handling fills the combo boxes
        // read next. The widgets are found by object name, which must match the form's.
        form.findChild<QRadioButton *>(QStringLiteral("loadSyllabus"))->click();
        auto *syllabi = form.findChild<TComboBox *>(QStringLiteral("comboSyllabus"));
        QCOMPARE(comboValues(syllabi), QList<int>{SyllabusNum});
        QCOMPARE(comboValues(form.findChild<TComboBox *>(QStringLiteral("comboTopic"))), QList<int>{TopicNum});
        auto *levels = form.findChild<TComboBox *>(QStringLiteral("comboLevel"));
        // The level without questions is not offered.
        QCOMPARE(comboValues(levels), (QList<int>{FirstLevel, SecondLevel}));
        QVERIFY(!comboValues(levels).contains(EmptyLevel));
        // The level is looked up by value because its position in the combo box is not its number.
        levels->setCurrentIndex(levels->indexOfValue(levelNum));
    } else {
        form.findChild<QRadioButton *>(QStringLiteral("searchText"))->click();
        auto *text = form.findChild<TLineEdit *>(QStringLiteral("search"));
        text->setText(search);
        // Setting the text from code is not a user's edit, so the delayed signal is emitted by
        // hand. This also spares a wait: the list is compared straight afterwards.
        Q_EMIT text->textEditedDelayed();
    }
    QCOMPARE(rowValues(matching), expected);
    // Loading a level or searching must leave the chosen questions and their order as they were
    // given.
    QCOMPARE(form.selectedQuestions(), chosen);
}

} // namespace SelectQuestionsCloudCases

// The generated main() supplies the application object that widgets need. As the Q_OBJECT class is
// defined in a source file, its moc output is included below, after the class.
QTEST_MAIN(SelectQuestionsCloudCases::TstSelectContentQuestionsFormCloud)
#include "tst_select_content_questions_form_cloud.moc"
