// The drill options dialog over a cloud session of the local service: for a course whose
// options were never stored, a teacher's settings are stored with the course through the
// service and read back; an assistant's save is refused by the service, the rows stay as
// they were and the course keeps its changes for a later save.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course_list.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/course_dialogs/course_syllabus_options.h"
#include "test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace DrillOptionsCloudCases {

const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// One course for each account, so that neither test sees what the other stored.
constexpr int TeacherCourseNum = 1900301;
constexpr int AssistantCourseNum = 1900302;

const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1900301, 0, 2, "
                   "'Course without options')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1900302, 0, 2, "
                   "'Another course without options')"),
};

// The override flag, the random-instrument choice (-1 without options) and the number of
// stored groupings of the course.
QString storedState(int courseNum)
{
    return QStringLiteral("SELECT c.USE_OPTIONS_FOR_NON_FIXED || '/' || COALESCE(o.RANDOM_INSTRUMENT, -1) || '/' || "
                          "(SELECT COUNT(*) FROM G_DRILL_TIME_SIG_GROUPING g WHERE g.DRILL_OPTIONS_NUM = "
                          "c.DRILL_OPTIONS_NUM) FROM G_COURSE c LEFT JOIN G_DRILL_OPTIONS o ON o.DRILL_OPTIONS_NUM = "
                          "c.DRILL_OPTIONS_NUM WHERE c.COURSE_NUM = %1")
        .arg(courseNum);
}

class TstCourseSyllabusOptionsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void assistantIsRefused();
    void teacherStoresThroughTheService();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QStringList read(const QString &sql);
    // Signs in, reads what the dialog lists and the course, and sets the options as a
    // teacher would in the dialog: random instruments, overriding the syllabus.
    TCoursePtr setOptions(const TCloudPeerProcess::Account &account, int courseNum);
    QString save(TCourse &course);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    QWidget mParent;
    QStringList mBoxes;
    int mConnections = 0;
};

QSqlDatabase TstCourseSyllabusOptionsCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("course-options-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstCourseSyllabusOptionsCloud::read(const QString &sql)
{
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

TCoursePtr TstCourseSyllabusOptionsCloud::setOptions(const TCloudPeerProcess::Account &account, int courseNum)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return {};
    TTaskResult result;
    if (!TTimeSigData::readDB(result, mDatabase) || !TChordData::instance()->readDB(result, mDatabase)
        || !TMidiDrumList::instance().readDB(result, mDatabase)
        || !TMidiInstrumentList::instance().readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return {};
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    if (!mSession->reloadSyllabi(true, true)) {
        qWarning().noquote() << mSession->taskResult().fullMessage();
        return {};
    }
    const TCoursePtr course = TCourseList::readOneCourse(result, mDatabase, courseNum);
    if (!course || !course->readDrillOptions(result, mDatabase) || course->drillOptionsLoaded) {
        qWarning().noquote() << "course not read as stored without options" << result.fullMessage();
        return {};
    }
    TCourseSyllabusOptions dialog(&mParent);
    dialog.showCourse(mSession.get(), course);
    dialog.show();
    dialog.findChild<QRadioButton *>(QStringLiteral("rbInstrumentRandom"))->click();
    dialog.findChild<QCheckBox *>(QStringLiteral("useOptionsForNonFixed"))->click();
    QCloseEvent event;
    QCoreApplication::sendEvent(&dialog, &event);
    if (!event.isAccepted() || dialog.result() != QDialog::Accepted || !dialog.scrapeCourse(course))
        return {};
    return course;
}

QString TstCourseSyllabusOptionsCloud::save(TCourse &course)
{
    TTaskResult result;
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!course.writeDB(result, query) || !transaction.commit(result))
        return result.fullMessage();
    return QString();
}

void TstCourseSyllabusOptionsCloud::initTestCase()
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
    TProgramSettings::instance()->mLangRhythm = 0;
}

void TstCourseSyllabusOptionsCloud::init()
{
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

void TstCourseSyllabusOptionsCloud::cleanup()
{
    TScriptedAnswers::clear();
    mSession.reset();
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstCourseSyllabusOptionsCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstCourseSyllabusOptionsCloud::assistantIsRefused()
{
    const QStringList before = read(storedState(AssistantCourseNum));
    QCOMPARE(before, QStringList{QStringLiteral("0/-1/0")});
    const TCoursePtr course = setOptions(Assistant, AssistantCourseNum);
    QVERIFY(course);
    QVERIFY(mBoxes.isEmpty());
    const QString failure = save(*course);
    QVERIFY2(!failure.isEmpty(), "the service stored an assistant's course options");
    QVERIFY2(failure.contains(QLatin1String("You may not change G_DRILL_OPTIONS")), qPrintable(failure));
    QCOMPARE(read(storedState(AssistantCourseNum)), before);
    // The rollback leaves the course to be written again, with the options it took.
    QVERIFY(course->modified());
    QCOMPARE(course->drillOptions.drillOptionsNum, 0);
    QVERIFY(course->drillOptions.randomInstrument);
}

void TstCourseSyllabusOptionsCloud::teacherStoresThroughTheService()
{
    QCOMPARE(read(storedState(TeacherCourseNum)), QStringList{QStringLiteral("0/-1/0")});
    const TCoursePtr course = setOptions(Teacher, TeacherCourseNum);
    QVERIFY(course);
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(save(*course), QString());
    const int groupings = int(mSession->syllabi()->findSyllabus(47)->drillOptions.groupings.size());
    QVERIFY(groupings > 0);
    QCOMPARE(read(storedState(TeacherCourseNum)), QStringList{QStringLiteral("1/1/%1").arg(groupings)});
}

} // namespace DrillOptionsCloudCases

QTEST_MAIN(DrillOptionsCloudCases::TstCourseSyllabusOptionsCloud)
#include "tst_course_syllabus_options_cloud.moc"
