/*
 * Keeps what the running program shares: the main and local database handles, the current user and
 * class, and the lists of classes, users, courses, syllabi and topics. Methods that change stored
 * topics or messages write through the main connection and emit their signal only after success,
 * so that views read the new state. Some report errors in the caller's result, others in the
 * session's own mTaskResult. After the main connection changes, resetDatabases must run: it picks
 * up the handles by name and empties the lists of the previous database.
 */
#include "application/session/app_session.h"

#include "application/settings/program_settings.h"
#include "content/country.h"
#include "content/course/course_derived_columns.h"
#include "content/course/date_time_format.h"
#include "content/school_message.h"
#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

Q_LOGGING_CATEGORY(lcAppSession, "kd.app_session")

namespace {

// These must equal the names under which the connections are registered, or resetDatabases ends up
// with invalid handles.
const QString MainConnectionName = QStringLiteral("koldar5");
const QString LocalConnectionName = QStringLiteral("koldar5local");

// A graded test's message name as it fits its column (length characters, none when 0): the
// test's name gives way, cut and marked with an ellipsis, so that the student, the grader
// and the time stay whole; a name still too long is cut at its end.
QString fittedGradedName(const QString &format, const QString &testName, const QString &studentName,
                         const QString &graderName, const QString &created, int length)
{
    // The form of arg with several texts replaces all places in one pass, so a "%2" typed in a
    // test name stays as it is.
    const QString name = format.arg(testName, studentName, graderName, created);
    if (length <= 0 || name.size() <= length)
        return name;
    const qsizetype excess = name.size() - length;
    // At least one character of the test name must remain beside the ellipsis. For a name of 110
    // characters, a length of 100 and a test name of 30, the excess is 10: 19 characters and the
    // ellipsis make 20, and the whole is exactly 100.
    if (testName.size() > excess + 1) {
        const QString shortened = testName.left(testName.size() - excess - 1) + QChar(0x2026);
        return format.arg(shortened, studentName, graderName, created);
    }
    return name.left(length);
}

} // namespace

// The order is not fixed, because QSet has none: 3 and 7 may give "3,7" or "7,3". An empty set
// gives an empty text.
QString joinIntSet(const QSet<int> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(QLatin1Char(','));
}

TAppSession::TAppSession(bool createLists, QObject *parent)
    : TAdminSession(parent)
    , mTaskResult(std::make_unique<TTaskResult>())
{
    // Without createLists these pointers start out null, which resetDatabases, classValues and
    // refreshTopics allow for.
    if (createLists) {
        mCurrentUser = QSharedPointer<TUser>::create();
        mCurrentClass = QSharedPointer<TClass>::create();
        mSyllabi = QSharedPointer<TSyllabusList>::create();
        mTopicManager = QSharedPointer<TTopicManager>::create();
        mClasses = QSharedPointer<TClassList>::create();
        mCourses = QSharedPointer<TCourseList>::create();
        mHarmonyData = QSharedPointer<THarDataUpdatable>::create();
        mPartWritingRulesets = QSharedPointer<TPartWritingRulesetList>::create();
    }
    // The session created last becomes the current one.
    TCourseSession::setCurrent(this);
}

TAppSession::~TAppSession() = default;

void TAppSession::closeDatabases()
{
    mDatabase.close();
    // A closed handle still refers to its connection. Assigning an empty one gives up that
    // reference, which Qt expects before a connection is removed.
    mDatabase = QSqlDatabase();
    mLocalDatabase.close();
    mLocalDatabase = QSqlDatabase();
}

bool TAppSession::isHttpDatabase() const
{
    return TDatabase::isHttpDriver(mDatabase);
}

void TAppSession::resetDatabases()
{
    // A name that is not registered gives an invalid handle: the local name exists only
    // while another database is the main connection.
    mDatabase = QSqlDatabase::contains(MainConnectionName) ? QSqlDatabase::database(MainConnectionName, true)
                                                            : QSqlDatabase();
    mLocalDatabase = QSqlDatabase::contains(LocalConnectionName)
                         ? QSqlDatabase::database(LocalConnectionName, true)
                         : QSqlDatabase();

    const TProgramSettings *settings = TProgramSettings::instance();
    mDbVersion = settings->mCloudDbVersion;
    mContentVersion = settings->mCloudContentVersion;
    // A version below 1 counts as unknown. If just one of the two is unknown, both are still read
    // and replaced, so that they come from the same source.
    if (mDbVersion < 1 || mContentVersion < 1) {
        TTaskResult result;
        int dbVersion = 0;
        int contentVersion = 0;
        // Without versions from the database the settings' values stay.
        if (TDatabase::dbVersions(result, mDatabase, dbVersion, contentVersion)) {
            mDbVersion = dbVersion;
            mContentVersion = contentVersion;
        }
    }

    // The lists are emptied before the signals go out, so that a receiver finds no rows of the
    // previous database.
    if (mClasses)
        mClasses->clear();
    mUsers.clear();
    if (mSyllabi)
        mSyllabi->clear();
    if (mCourses)
        mCourses->clear();

    Q_EMIT classesReloaded();
    Q_EMIT usersReloaded(0);
    Q_EMIT syllabiReloaded();
    Q_EMIT coursesReloaded();
}

bool TAppSession::jsonRequest(TTaskResult &result, const TDatabase::Event &event)
{
    return TDatabase::recordEvent(result, mDatabase, event.eventType(), event.toJsonDocument());
}

// The event is only read here; it is not deleted, so it remains the caller's to manage.
bool TAppSession::recordEvent(TTaskResult &result, TDatabase::Event *event)
{
    if (!event) {
        result.setError(tr("No event to record"), TErrorTypeNS::etClientLogic);
        return false;
    }
    return jsonRequest(result, *event);
}

TLtiLaunch &TAppSession::ltiLaunch()
{
    return TProgramSettings::instance()->mLtiLaunch;
}

QString TAppSession::loginToken() const
{
    return TProgramSettings::instance()->mCloudLoginToken;
}

QString TAppSession::systemIso() const
{
    return TCountryList::systemIso();
}

// Reads the applications on first use and keeps them. An empty list is not taken as read, so the
// query runs again on the next call. Errors go to mTaskResult, and the caller just gets an empty
// list.
const TIntTextList &TAppSession::appValues()
{
    if (!mAppValues.isEmpty())
        return mAppValues;
    TSqlQuery query(mDatabase);
    if (!query.exec(*mTaskResult, QStringLiteral("SELECT a.app_name, a.app_num FROM g_application a ORDER BY a.app_num")))
        return mAppValues;
    while (query.next())
        mAppValues.add(query.valueIntAt(1), query.valueStringAt(0));
    // next() returns false at the end of the rows and on an error alike, so the two are told apart
    // here.
    if (query.hasError()) {
        mTaskResult->setDatabaseError(query.lastError().text(), QString(), 0);
        // A list cut short is read again on the next call.
        mAppValues.clear();
    }
    return mAppValues;
}

TIntTextList TAppSession::classValues() const
{
    return mClasses ? mClasses->values(true) : TIntTextList();
}

TIntTextList TAppSession::userValues(const QSet<int> &classNums, int type) const
{
    const TProgramSettings *settings = TProgramSettings::instance();
    // In an LTI session the setting for login names alone has no effect.
    const bool loginOnly = settings->mFormsOnlyLoginName && !settings->mLtiSession;
    TIntTextList values(int(mUsers.size()));
    for (const TUserPtr &user : mUsers) {
        // Type 1 leaves out the students; other values do not filter by access.
        if (type == 1 && user->access == TUserAccessLevel::Student)
            continue;
        // An empty set of classes lets all users through. Otherwise a user matches by main class
        // or by one of the further classes: with class 4 wanted, a user of main class 2 who also
        // belongs to 4 and 9 is kept.
        if (!classNums.isEmpty() && !classNums.contains(user->classNum) && !classNums.intersects(user->classes))
            continue;
        values.add(user->userNum, user->formattedName(loginOnly, settings->mLtiSession));
    }
    return values;
}

bool TAppSession::userHasAccess(TUserAccessLevel required) const
{
    // Access levels are compared at security level 2 alone; at other levels every request is
    // granted.
    if (TProgramSettings::instance()->mSecurityLevel != 2)
        return true;
    // The comparison relies on the enum values rising with the rights, so their order must not
    // change.
    return mCurrentUser && int(mCurrentUser->access) >= int(required);
}

bool TAppSession::isUserLoggedIn() const
{
    const int level = TProgramSettings::instance()->mSecurityLevel;
    // A user object is not enough, since the constructor creates one before anybody logs in; the
    // number must be above 0.
    return (level == 2 || level == 3) && mCurrentUser && mCurrentUser->userNum > 0;
}

bool TAppSession::isStudentLoggedIn() const
{
    // Unlike isUserLoggedIn, this does not accept security level 3.
    return TProgramSettings::instance()->mSecurityLevel == 2 && mCurrentUser && mCurrentUser->userNum > 0
        && mCurrentUser->access == TUserAccessLevel::Student;
}

void TAppSession::setCurrentUser(const TUser &user, bool emitSignal, bool needAfterLogin)
{
    if (!mCurrentUser)
        mCurrentUser = QSharedPointer<TUser>::create();
    // The user is copied into the existing object, so code that holds the shared pointer sees the
    // new values. A caller may also pass the current user itself, changed in place, just to send
    // the signal.
    if (mCurrentUser.data() != &user)
        *mCurrentUser = user;
    if (emitSignal)
        Q_EMIT currentUserChanged(needAfterLogin);
}

void TAppSession::signalRefreshUsers(int userNum)
{
    qCDebug(lcAppSession) << "sessions.signalRefreshUsers: userNum" << userNum;
    Q_EMIT usersReloaded(userNum);
}

QString TAppSession::lastFileDirectory()
{
    // The folder is checked on each call because it may have been removed since; the documents
    // folder then takes its place.
    if (mLastFileDirectory.isEmpty() || !QFileInfo(mLastFileDirectory).isDir())
        mLastFileDirectory = documentsFilePath(QString());
    return mLastFileDirectory;
}

bool TAppSession::moveTopic(int topicNum, int appNum, int fromGroupNum, int toGroupNum)
{
    // As in the other topic changes below, the shared result is cleared first, so that an error
    // left in it belongs to this call, and topicsReloaded is emitted only on success.
    mTaskResult->clear();
    if (!mTopicManager->moveTopic(*mTaskResult, mDatabase, topicNum, appNum, fromGroupNum, toGroupNum))
        return false;
    Q_EMIT topicsReloaded();
    return true;
}

bool TAppSession::swapTopicGroupIndexes(int appNum, int groupNum, int offset)
{
    mTaskResult->clear();
    if (!mTopicManager->swapTopicGroupIndexes(*mTaskResult, mDatabase, appNum, groupNum, offset))
        return false;
    Q_EMIT topicsReloaded();
    return true;
}

bool TAppSession::swapTopicIndexes(int appNum, int groupNum, int topicNum, int offset)
{
    mTaskResult->clear();
    if (!mTopicManager->swapTopicIndexes(*mTaskResult, mDatabase, appNum, groupNum, topicNum, offset))
        return false;
    Q_EMIT topicsReloaded();
    return true;
}

bool TAppSession::newTopic(int appNum, int groupNum, int &topicNum)
{
    mTaskResult->clear();
    if (!mTopicManager->newTopic(*mTaskResult, mDatabase, appNum, groupNum, topicNum))
        return false;
    Q_EMIT topicsReloaded();
    return true;
}

bool TAppSession::removeTopics(int appNum, int groupNum, const QList<int> &topicNums)
{
    mTaskResult->clear();
    // The syllabi are handed over too, so this call needs the syllabus list as well as the topic
    // manager.
    if (!mTopicManager->removeTopics(*mTaskResult, mDatabase, appNum, groupNum, topicNums, *mSyllabi))
        return false;
    Q_EMIT topicsReloaded();
    return true;
}

void TAppSession::refreshTopics()
{
    // The groups stay: the topic administration shows them while it saves.
    if (mTopicManager)
        mTopicManager->sortTopics();
    Q_EMIT topicsReloaded();
}

bool TAppSession::notifyTestGraded(TTaskResult &result, bool regraded, int studentUserNum,
                                   const QString &studentName, const QString &graderName, const QString &testName)
{
    TSchoolMessage message;
    message.setInserted();
    // The key is needed before anything else, because the recipient created below refers to the
    // message by it.
    message.messageNum = TSchoolMessage::getNewKey(result, mDatabase);
    if (!result.isOk())
        return false;
    auto *recipient = new TUserMessage(message.messageNum, studentUserNum);
    recipient->setInserted();
    message.recipients.append(recipient);
    message.deliverType |= TSchoolMessage::dtGradedTest;
    message.createdUtc = QDateTime::currentDateTimeUtc();

    // The title is plain text wherever it is shown; the text is rich text, so the name is
    // escaped there and shows as it was typed.
    const QString htmlTestName = plainTextToHtml(testName);
    // The time is kept in UTC in the message but shown in local time in its name.
    const QString created = QLocale().toString(message.createdUtc.toLocalTime(), dateTimeFormat());
    // A length of 0 leaves the name uncut in fittedGradedName.
    const int nameLength =
        TSqlSchema::fieldLength(mDatabase, QStringLiteral("G_SCHOOL_MESSAGE"), QStringLiteral("MESSAGE_NAME"), true);
    if (regraded) {
        message.name = fittedGradedName(tr("Test '%1' by student %2 regraded by %3 - %4"), testName, studentName,
                                        graderName, created, nameLength);
        message.title = tr("Test %1 has been regraded").arg(testName);
        message.text =
            tr("Your test '%1' has been regraded. You can view your result on the results page.").arg(htmlTestName);
    } else {
        message.name = fittedGradedName(tr("Test '%1' by student %2 graded by %3 - %4"), testName, studentName,
                                        graderName, created, nameLength);
        message.title = tr("Test %1 has been graded").arg(testName);
        message.text =
            tr("Your test '%1' has been graded. You can view your result on the results page.").arg(htmlTestName);
    }

    // The message, its applications and its recipient are stored together or not at all.
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!message.writeDB(result, query) || !transaction.commit(result))
        return false;
    // Emitted after the commit, so that receivers who read the messages find the new one.
    Q_EMIT messagesChanged();
    return true;
}

// Reads the bands on first use and shares them afterwards. After a failed read the pointer stays
// null and the next call tries again, so callers must expect null.
QSharedPointer<TScoringBandList> TAppSession::scoringBands()
{
    if (!mScoringBands) {
        auto bands = QSharedPointer<TScoringBandList>::create();
        if (bands->readDB(*mTaskResult, mDatabase)) {
            mScoringBands = bands;
        } else {
            qCWarning(lcAppSession).noquote() << "Unable to read scoring bands" << mTaskResult->fullMessage();
            // mTaskResult is shared by the whole session; a failure that has been logged must not
            // turn up as the error of a later call.
            mTaskResult->clear();
        }
    }
    return mScoringBands;
}

// Returns false only for a database error. A course that does not exist gives true with found
// false, and the two numbers are then left untouched.
bool TAppSession::readCourseExtraFields(TTaskResult &result, int courseNum, bool &found, int &initialEntryCount,
                                        int &totalEntryTime)
{
    TSqlQuery query(mDatabase);
    // The column text must yield the initial entry count first and the total entry time second, as
    // they are read by position below. It must not contain a place mark such as "%1", which the
    // second arg would fill with the course number.
    const QString sql = QStringLiteral("select %1 from G_COURSE c where COURSE_NUM = %2")
                            .arg(QLatin1String(courseDerivedColumns))
                            .arg(courseNum);
    if (!query.exec(result, sql))
        return false;
    found = query.next();
    if (!found) {
        if (query.hasError()) {
            result.setDatabaseError(query.lastError().text(), sql, 0);
            return false;
        }
        return true;
    }
    initialEntryCount = query.valueIntAt(0);
    totalEntryTime = query.valueIntAt(1);
    return true;
}

bool TAppSession::reloadCourseExtraFields(TTaskResult &result, int courseNum, int &initialEntryCount,
                                          int &totalEntryTime)
{
    bool found = false;
    if (!readCourseExtraFields(result, courseNum, found, initialEntryCount, totalEntryTime))
        return false;
    if (!found) {
        // A course that is not stored has no entries.
        initialEntryCount = 0;
        totalEntryTime = 0;
    }
    return true;
}
