// What a new demo school holds besides its accounts and tasks, read through the service as
// the school's teacher with the program's own readers: a syllabus of its own copied from the
// complete one, a class on it with the two students, a library topic of the school's own at
// the end of its group, one level of it in the school's syllabus with a multiple-choice, a
// text and a notation question over the supplied media, whose stored options the program
// reads back unchanged, and the topic's lessons course. The school, made without them as an
// earlier build made it, is given them at its next opening, once.

#include "cloud_peer_fixture.h"
#include "content/topics/class.h"
#include "content/topics/class_list.h"
#include "content/topics/generic_topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "notation/options/notation_content_options.h"
#include "test_database.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");
const QString TopicName = QStringLiteral("Keys and Chords");
constexpr int AppNum = 2;
constexpr int CompleteSyllabusNum = 47;
// The group "Chords & Harmony".
constexpr int GroupNum = 3;
constexpr int CustomFrom = 1000000;

// The topic's and the school syllabus's numbers, as selects to stand in a condition.
const QString TopicSelect = QStringLiteral("(SELECT TOPIC_NUM FROM G_TOPICS WHERE TOPIC_NAME = '%1')").arg(TopicName);
const QString SyllabusSelect =
    QStringLiteral("(SELECT SYLLABUS_NUM FROM G_SYLLABUS WHERE SYLLABUS_NAME = 'Demo School Syllabus')");

} // namespace

class tst_CloudPeerDemoContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void syllabusIsACopyOfTheComplete();
    void classHoldsTheStudents();
    void topicIsASchoolLibraryTopic();
    void levelHoldsThreeKindsOfQuestion();
    void storedOptionsReadBackUnchanged_data();
    void storedOptionsReadBackUnchanged();
    void topicHasItsLessons();

private:
    // The rows of the select through the service, each as its values joined by '|'.
    QStringList rows(const QString &sql);
    int topicNum();
    int syllabusNum();

    QTemporaryDir mFolder;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    QSqlDatabase mTeacher;
};

QStringList tst_CloudPeerDemoContent::rows(const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(mTeacher);
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList found;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

int tst_CloudPeerDemoContent::topicNum()
{
    return rows(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(TopicSelect)).value(0).toInt();
}

int tst_CloudPeerDemoContent::syllabusNum()
{
    return rows(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(SyllabusSelect)).value(0).toInt();
}

void tst_CloudPeerDemoContent::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    const QString folder = mFolder.filePath(QStringLiteral("demo"));
    // Made first without its content, as by an earlier build; given it at the next opening,
    // and kept at the one after (the service's start).
    const QString given = QStringLiteral("Demo school given a syllabus and a class, the topic \"%1\"").arg(TopicName);
    QString printed;
    for (const bool withContent : {false, true}) {
        QProcess setUp;
        setUp.start(TCloudPeerProcess::program(),
                    QStringList{QStringLiteral("--demo-school"), folder, QStringLiteral("--setup-only")}
                        + (withContent ? QStringList() : QStringList{QStringLiteral("--demo-without-content")}));
        QVERIFY(setUp.waitForFinished(120000));
        QCOMPARE(setUp.exitCode(), 0);
        const QString output = QString::fromUtf8(setUp.readAllStandardOutput());
        QCOMPARE(output.contains(given), withContent);
        if (!withContent)
            printed = output;
    }
    static const QRegularExpression teacherLine(QStringLiteral("login: (\\S+)\\s+password: (\\S+)\\s+\\(Teacher"));
    const QRegularExpressionMatch teacher = teacherLine.match(printed);
    QVERIFY2(teacher.hasMatch(), qPrintable(printed));

    QString error;
    mPeer = std::make_unique<TCloudPeerProcess>();
    QVERIFY2(mPeer->start({QStringLiteral("--demo-school"), folder}, &error), qPrintable(error));
    QVERIFY2(!mPeer->announcementText().contains(given), qPrintable(mPeer->announcementText()));
    TPeerCertificateAuthority authority;
    authority.useExisting(folder, QStringLiteral("demo"));
    QVERIFY2(TCloudPeerFixture::trustCaFile(authority.caCertificateFile(), mTransport, &error), qPrintable(error));
    mTeacher = TDatabase::addCloudConnection(QStringLiteral("demo-content-teacher"), School, teacher.captured(1),
                                             teacher.captured(2), AppNum, true, mPeer->entryPoint().toString(), true);
    QVERIFY2(mTeacher.open(), qPrintable(mTeacher.lastError().text()));
}

void tst_CloudPeerDemoContent::cleanupTestCase()
{
    mTeacher = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mPeer.reset();
}

// The school's syllabus is editable, of the school's own numbers, and holds every supplied
// level of the complete one besides its topic's.
void tst_CloudPeerDemoContent::syllabusIsACopyOfTheComplete()
{
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), MIN(EDITABLE) FROM G_SYLLABUS WHERE SYLLABUS_NUM = %1")
                      .arg(SyllabusSelect)),
             QStringList{QStringLiteral("1|1")});
    QVERIFY(syllabusNum() >= CustomFrom);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM G_LEVEL WHERE SYLLABUS_NUM = %1 AND TOPIC_NUM < %2");
    const QStringList complete = rows(count.arg(CompleteSyllabusNum).arg(CustomFrom));
    QVERIFY(complete.value(0).toInt() > 0);
    QCOMPARE(rows(count.arg(SyllabusSelect).arg(CustomFrom)), complete);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM G_LEVEL A WHERE A.SYLLABUS_NUM = %1 AND NOT EXISTS (SELECT 1 "
                                 "FROM G_LEVEL B WHERE B.SYLLABUS_NUM = %2 AND B.TOPIC_NUM = A.TOPIC_NUM AND "
                                 "B.LEVEL_SEQ_NUM = A.LEVEL_SEQ_NUM AND B.LEVEL_NAME = A.LEVEL_NAME)")
                      .arg(CompleteSyllabusNum)
                      .arg(SyllabusSelect)),
             QStringList{QStringLiteral("0")});
}

// The class list the program reads names the class once, on the school's syllabus and also
// using the complete one, with both students in it beside their Default Class, which keeps
// its tasks.
void tst_CloudPeerDemoContent::classHoldsTheStudents()
{
    TTaskResult result;
    TClassList classes;
    QVERIFY2(classes.readDB(result, mTeacher, true, {}), qPrintable(result.fullMessage()));
    TClassPtr demo;
    int named = 0;
    for (const TClassPtr &item : std::as_const(classes)) {
        if (item->name.text() == QLatin1String("Demo Class")) {
            demo = item;
            ++named;
        }
    }
    QCOMPARE(named, 1);
    QVERIFY(demo->classNum >= CustomFrom);
    QCOMPARE(demo->syllabusNum, syllabusNum());
    QCOMPARE(demo->syllabi, (QSet<int>{syllabusNum(), CompleteSyllabusNum}));
    QCOMPARE(rows(QStringLiteral("SELECT U.LOGIN_NAME, U.CLASS_NUM FROM G_USER_CLASS C JOIN G_USER U ON U.USER_NUM = "
                                 "C.USER_NUM WHERE C.CLASS_NUM = %1 ORDER BY U.LOGIN_NAME")
                      .arg(demo->classNum)),
             (QStringList{QStringLiteral("student1|1"), QStringLiteral("student2|1")}));
}

// The topic manager reads the topic as a library topic of the school's own, runnable, last
// in its group.
void tst_CloudPeerDemoContent::topicIsASchoolLibraryTopic()
{
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM G_TOPICS WHERE TOPIC_NAME = '%1'").arg(TopicName)),
             QStringList{QStringLiteral("1")});
    const int num = topicNum();
    QVERIFY(num >= CustomFrom);
    TTaskResult result;
    TTopicManager topics;
    QVERIFY2(topics.readDB(result, mTeacher, AppNum, false), qPrintable(result.fullMessage()));
    const TRegisteredTopicPtr topic = topics.findRegisteredTopic(num);
    QVERIFY(topic);
    QVERIFY(dynamic_cast<TGenericTopic *>(topic.data()));
    QVERIFY(topic->customTopic);
    QCOMPARE(topic->customTopicAppNum, AppNum);
    QCOMPARE(topic->linkTables.constLast().name, QStringLiteral("L_CONTROLLER"));
    TTopicGroup *group = topics.groups().findByKeyPair(AppNum, GroupNum);
    QVERIFY(group);
    QVERIFY(!group->topics.isEmpty());
    QCOMPARE(group->topics.constLast()->topicNum, num);
}

// One level in the school's syllabus and in no other, its questions over the supplied
// melody and recording.
void tst_CloudPeerDemoContent::levelHoldsThreeKindsOfQuestion()
{
    const QStringList level = rows(QStringLiteral("SELECT LEVEL_DEF_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                                                  "USE_CONTENT_PERCENTAGE, (SELECT COUNT(*) FROM L_CONTROLLER C WHERE "
                                                  "C.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM) FROM G_LEVEL L WHERE "
                                                  "TOPIC_NUM = %1")
                                       .arg(TopicSelect));
    QCOMPARE(level.size(), 1);
    const QStringList values = level.first().split(QLatin1Char('|'));
    QVERIFY(values.at(0).toInt() >= CustomFrom);
    QCOMPARE(rows(QStringLiteral("SELECT SYLLABUS_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(values.at(0))),
             QStringList{QString::number(syllabusNum())});
    QCOMPARE(values.mid(1), (QStringList{QStringLiteral("1"), QStringLiteral("Hear, read and write"),
                                         QStringLiteral("100"), QStringLiteral("1")}));
    // In order: multiple choice over the recording, text entry over the melody shown, and
    // the melody's last bar written by the student and graded by the teacher.
    QCOMPARE(rows(QStringLiteral("SELECT L.QUESTION_SEQ_NUM, Q.QUESTION_TYPE, Q.ASSESS_TYPE, Q.APP_NUM, Q.EDITABLE, "
                                 "(SELECT LIST(E.EXTRACT_USAGE || ':' || COALESCE(F.FILE_NAME, '-'), ',') FROM "
                                 "C_QUESTION_EXTRACT E LEFT JOIN C_CONTENT_EXTRACT X ON X.EXTRACT_NUM = E.EXTRACT_NUM "
                                 "LEFT JOIN C_CONTENT_FILE F ON F.FILE_NUM = X.FILE_NUM WHERE E.QUESTION_NUM = "
                                 "Q.QUESTION_NUM), (SELECT LIST(C.CHOICE_TEXT || ':' || C.IS_CORRECT_ANSWER, ',') FROM "
                                 "C_QUESTION_CHOICE C WHERE C.QUESTION_NUM = Q.QUESTION_NUM) FROM L_CONTENT_QUESTION L "
                                 "JOIN C_CONTENT_QUESTION Q ON Q.QUESTION_NUM = L.QUESTION_NUM WHERE L.LEVEL_DEF_NUM = "
                                 "%1 AND Q.QUESTION_NUM >= %2 AND Q.UUID IS NOT NULL ORDER BY L.QUESTION_SEQ_NUM")
                      .arg(values.at(0))
                      .arg(CustomFrom)),
             (QStringList{QStringLiteral("1|0|0|2|1|20:D major arpeggio.opus|D major:1,D minor:0,B minor:0"),
                          QStringLiteral("2|1|0|2|1|22:Melody in F major.kolml,25:-|<null>"),
                          QStringLiteral("3|3|1|2|1|24:Melody in F major.kolml|<null>")}));
}

void tst_CloudPeerDemoContent::storedOptionsReadBackUnchanged_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<QString>("compared");
    QTest::addColumn<int>("editableParts");
    QTest::newRow("text entry") << "Key of the melody" << 25 << true << "F major\nF" << 0;
    QTest::newRow("notation entry") << "Ending of the melody" << 24 << false << "" << 1;
}

// The options the question editor would store: the program's reader takes every token, its
// writer gives the stored text back, and they say what the question needs.
void tst_CloudPeerDemoContent::storedOptionsReadBackUnchanged()
{
    QFETCH(QString, question);
    QFETCH(int, usage);
    QFETCH(bool, singleLine);
    QFETCH(QString, compared);
    QFETCH(int, editableParts);
    const QStringList stored = rows(QStringLiteral("SELECT E.OPTIONS FROM C_QUESTION_EXTRACT E JOIN C_CONTENT_QUESTION "
                                                   "Q ON Q.QUESTION_NUM = E.QUESTION_NUM WHERE Q.QUESTION_NAME = '%1' "
                                                   "AND E.EXTRACT_USAGE = %2")
                                        .arg(question)
                                        .arg(usage));
    QCOMPARE(stored.size(), 1);
    TNotationContentOptions options;
    QCOMPARE(options.fromString(stored.first()), QString());
    QCOMPARE(options.toString(), stored.first());
    QCOMPARE(options.textSingleLine, singleLine);
    QCOMPARE(options.textSingleAssessList, compared);
    int editable = 0;
    for (const TNotationContentOptions::PartEntry &part : std::as_const(options.parts))
        editable += part.voice1 == TNotationContentOptions::VoiceUsage::Editable ? 1 : 0;
    QCOMPARE(editable, editableParts);
}

// The topic manager finds the topic's lessons course, which holds two supplied lessons
// titled by their names.
void tst_CloudPeerDemoContent::topicHasItsLessons()
{
    TTaskResult result;
    TTopicManager topics;
    QVERIFY2(topics.readDB(result, mTeacher, AppNum, false), qPrintable(result.fullMessage()));
    const TRegisteredTopicPtr topic = topics.findRegisteredTopic(topicNum());
    QVERIFY(topic);
    QVERIFY(topic->lessonsCourse >= CustomFrom);
    QCOMPARE(rows(QStringLiteral("SELECT C.COURSE_NAME, C.APP_NUM, E.ENTRY_NUM, E.ENTRY_TYPE, E.ENTRY_TITLE_IS_AUTO, "
                                 "L.LESSON_NAME FROM G_COURSE C JOIN G_COURSE_ENTRY E ON E.COURSE_NUM = C.COURSE_NUM "
                                 "JOIN G_LESSON L ON L.LESSON_NUM = E.LESSON_NUM WHERE C.COURSE_NUM = %1 AND "
                                 "C.COURSE_TYPE = 2 ORDER BY E.ENTRY_NUM")
                      .arg(topic->lessonsCourse)),
             (QStringList{QStringLiteral("Keys and Chords Lessons|2|1|1|1|Key Signatures"),
                          QStringLiteral("Keys and Chords Lessons|2|2|1|1|Triads")}));
}

QTEST_MAIN(tst_CloudPeerDemoContent)
#include "tst_cloud_peer_demo_content.moc"
