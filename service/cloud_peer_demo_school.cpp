/*
 * Readies a folder, a certificate and the file paths for a service that runs a school for trying
 * out, and fills its database with accounts' products, a message and tasks. prepare() works on the
 * options before a database is open; the add methods need an open one that already holds the
 * accounts of newAccounts(), since they find users by login name. Each of them works in one
 * transaction and passes one TTaskResult through its steps: after a failure the later steps are
 * skipped and nothing is committed. The passwords exist in clear only in the account list, which
 * accountsText() turns into the text to show.
 */
#include "cloud_peer_demo_school.h"

#include "peer_certificate_authority.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMetaEnum>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTime>
#include <QtNetwork/QSslCertificate>

#include <array>
#include <functional>

namespace {

// Both useExisting() and create() get this name, so that a later start looks for the files an
// earlier one made.
const QString AuthorityName = QStringLiteral("demo");

// Long enough not to bother a developer; renewed when little of it is left.
constexpr int CertificateDays = 825;
// With 825 days of validity, a certificate is kept for about 811 days; the first prepare() after
// that makes a new one. A service that keeps running does not renew it.
constexpr int RenewDaysBefore = 14;

// The applications of both products.
constexpr std::array<int, 2> ProductAppNums{1, 2};

// What the demo tasks are made of: the program they are for, the Default Class and the
// first supplied levels of the interval and key-signature topics.
constexpr int TaskAppNum = 2;
// The class both tasks are given to, through G_COURSE_CLASS.
constexpr int DefaultClassNum = 1;
constexpr int IntervalLevelNum = 114001;
constexpr int KeySignatureLevelNum = 111001;
// These two values are stored in COURSE_TYPE and are also the ones addTasks() counts to see
// whether the school has tasks, so a further kind of task has to be added to that count as well.
constexpr int CourseType = 0;
constexpr int TestType = 1;
constexpr int DrillLevelEntry = 0;
// The school's own courses and tests are numbered from here.
constexpr int FirstOwnCourseNum = 1000000;

// A task becomes one row of G_COURSE and one of G_COURSE_CLASS; timeslot adds a row of
// G_COURSE_TIMESLOT.
struct TDemoTask
{
    int courseType;
    const char *name;
    const char *description;
    int retake;
    bool timeslot;
};

// An entry becomes a row of G_COURSE_ENTRY with its title and a row of G_COURSE_ENTRY_DRILL with
// its level and number of questions.
struct TDemoEntry
{
    const char *title;
    int levelNum;
    int questions;
};

const TDemoTask DemoTasks[] = {
    {CourseType, "Getting Started", "Name intervals, then the keys of their signatures.", 3, false},
    {TestType, "Theory Check", "A short test of intervals and key signatures.", 2, true},
};

// Shared by all tasks, and the order here gives the entry numbers: Intervals is entry 1 and Key
// signatures entry 2 of both the course and the test, four entries in all.
const TDemoEntry DemoEntries[] = {
    {"Intervals", IntervalLevelNum, 5},
    {"Key signatures", KeySignatureLevelNum, 5},
};

// Draws 16 characters from the system's random source. The alphabet has 56 of them (24 small
// letters, 24 capitals, 8 digits), which gives about 93 bits.
QString randomPassword()
{
    // No characters that are easily mistaken for one another.
    static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 16; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

// False as well for a file that is missing, cannot be read or holds no PEM certificate, so that
// prepare() treats all these cases like one near its end. Only the first certificate in the file
// counts.
bool certificateUsable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    return !certificates.isEmpty()
        && certificates.first().expiryDate() > QDateTime::currentDateTimeUtc().addDays(RenewDaysBefore);
}

// Commits the rows added when every step went well; false with the reason otherwise.
bool commitOrReport(TSqlTransaction &transaction, TTaskResult &result, QString *error)
{
    if (result.isOk())
        transaction.commit(result);
    // Asked again because the commit itself can fail and then leaves its reason in the result.
    if (!result.isOk()) {
        *error = result.message();
        return false;
    }
    return true;
}

// Runs the insert once for each product's application, with :APP_NUM bound to it and the
// other parameters bound by bindRest; nothing after a failure.
void insertForEachProduct(TSqlQuery &query, TTaskResult &result, const QString &sql,
                          const std::function<void()> &bindRest)
{
    for (const int appNum : ProductAppNums) {
        // Tested before each insert, so a caller may come here with a result that has already
        // failed and nothing is run.
        if (!result.isOk() || !query.prepare(result, sql))
            return;
        query.bindInt(QStringLiteral(":APP_NUM"), appNum);
        // The statement is prepared anew for each product, so its other parameters have to be
        // bound anew too.
        bindRest();
        query.exec(result);
    }
}

} // namespace

// The text holds the passwords in clear, so it is for showing once and not for a log or a file
// that is kept.
QString TCloudPeerDemoSchool::accountsText(const QString &schoolCode,
                                           const QList<TCloudPeerDatabase::Account> &accounts)
{
    const QMetaEnum levels = QMetaEnum::fromType<TUserAccessLevel>();
    QString text = QStringLiteral("Demo school %1 made. Its accounts' passwords are shown this once and kept "
                                  "nowhere in clear:\n")
                       .arg(schoolCode);
    for (const TCloudPeerDatabase::Account &account : accounts) {
        // The name of the enum value, such as Student, is shown as the kind of account.
        QString kind = QString::fromLatin1(levels.valueToKey(int(account.accessLevel)));
        if (account.mustChangePassword)
            kind += QStringLiteral(", must change the password at the first sign-in");
        // Nine is the length of "assistant", the longest login name newAccounts() gives, so the
        // passwords line up. A longer name is not cut, it only moves its password to the right.
        text += QStringLiteral("  login: %1  password: %2  (%3)\n")
                    .arg(account.loginName.leftJustified(9), account.password, kind);
    }
    return text;
}

// Gives products 1 and 2 to each of the accounts that has no product yet, so it can be run again
// on the same school. An account with even one product is left as it is, and a login name the
// school does not have adds no row.
bool TCloudPeerDemoSchool::addPrograms(TCloudPeerDatabase &database, QString *error)
{
    const QSqlDatabase connection = database.connection();
    TTaskResult result;
    TSqlTransaction transaction(connection);
    TSqlQuery query(connection);
    // The accounts' names; their new passwords go unused.
    for (const TCloudPeerDatabase::Account &account : newAccounts()) {
        if (!result.isOk()
            || !query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM G_USER_APP A JOIN G_USER U ON U.USER_NUM = "
                                                     "A.USER_NUM WHERE U.LOGIN_NAME = :LOGIN_NAME")))
            break;
        query.bindString(QStringLiteral(":LOGIN_NAME"), account.loginName);
        const bool withoutProduct = query.exec(result) && query.next() && query.valueIntAt(0) == 0;
        // The count is finished before the same query object is prepared for the inserts.
        query.finish();
        // A failed count comes here too; the next round then leaves the loop at its test of the
        // result, and the failure is reported at the end.
        if (!withoutProduct)
            continue;
        insertForEachProduct(query, result,
                             QStringLiteral("INSERT INTO G_USER_APP (USER_NUM, APP_NUM) SELECT USER_NUM, :APP_NUM "
                                            "FROM G_USER WHERE LOGIN_NAME = :LOGIN_NAME"),
                             [&query, &account] { query.bindString(QStringLiteral(":LOGIN_NAME"), account.loginName); });
    }
    return commitOrReport(transaction, result, error);
}

// Adds one message and links it to both products and to the students among the accounts. Nothing
// here looks for an earlier message, so a second call adds a second one.
bool TCloudPeerDemoSchool::addMessages(TCloudPeerDatabase &database,
                                       const QList<TCloudPeerDatabase::Account> &accounts, QString *error)
{
    const QSqlDatabase connection = database.connection();
    TTaskResult result;
    TSqlTransaction transaction(connection);
    TSqlQuery query(connection);
    // Taken before the insert because the rows for products and users need the same number. If
    // message 7 is added, G_SCHOOL_MESSAGE_APP gets (7, 1) and (7, 2).
    const int messageNum = query.nextTableKey(result, QStringLiteral("G_SCHOOL_MESSAGE"));
    if (result.isOk()
        && query.prepare(result, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, "
                                                "MESSAGE_TITLE, MESSAGE_TEXT, MESSAGE_CREATED_UTC, SHOW_POPUP) VALUES "
                                                "(:MESSAGE_NUM, :MESSAGE_NAME, :MESSAGE_TITLE, :MESSAGE_TEXT, "
                                                ":MESSAGE_CREATED_UTC, 1)"))) {
        query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
        query.bindString(QStringLiteral(":MESSAGE_NAME"), QStringLiteral("Demo welcome"));
        query.bindString(QStringLiteral(":MESSAGE_TITLE"), QStringLiteral("Welcome to the demo school"));
        query.bindString(QStringLiteral(":MESSAGE_TEXT"),
                         QStringLiteral("Your teacher sends the school's news here. Practise a little every day!"));
        query.bindDateTime(QStringLiteral(":MESSAGE_CREATED_UTC"), QDateTime::currentDateTimeUtc());
        query.exec(result);
    }
    insertForEachProduct(query, result,
                         QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES "
                                        "(:MESSAGE_NUM, :APP_NUM)"),
                         [&query, messageNum] { query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum); });
    for (const TCloudPeerDatabase::Account &account : accounts) {
        // Staff accounts get no message. After a failure the remaining accounts are passed over.
        if (account.accessLevel != TUserAccessLevel::Student || !result.isOk())
            continue;
        // The insert looks up the user number by login name; a name that is not in G_USER adds no
        // row and is not an error.
        if (query.prepare(result, QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT "
                                                 ":MESSAGE_NUM, USER_NUM FROM G_USER WHERE LOGIN_NAME = :LOGIN_NAME"))) {
            query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
            query.bindString(QStringLiteral(":LOGIN_NAME"), account.loginName);
            query.exec(result);
        }
    }
    return commitOrReport(transaction, result, error);
}

// Adds the course and the test with their entries unless the school has a course or test of its
// own. In that case it returns true with added still false; added becomes true only after the
// commit, so a caller has to look at both.
bool TCloudPeerDemoSchool::addTasks(TCloudPeerDatabase &database, bool *added, QString *error)
{
    *added = false;
    const QSqlDatabase connection = database.connection();
    TTaskResult result;
    TSqlTransaction transaction(connection);
    TSqlQuery query(connection);
    // A topic's lessons course is neither.
    if (query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NUM >= :FIRST_NUM AND "
                                             "COURSE_TYPE IN (:COURSE_TYPE, :TEST_TYPE)"))) {
        // This relies on nextTableKey() numbering new rows of G_COURSE from here on: tasks with
        // lower numbers would not be counted, and the next call would add them again.
        query.bindInt(QStringLiteral(":FIRST_NUM"), FirstOwnCourseNum);
        query.bindInt(QStringLiteral(":COURSE_TYPE"), CourseType);
        query.bindInt(QStringLiteral(":TEST_TYPE"), TestType);
        // It has them: what was read ends with its transaction.
        if (query.exec(result) && query.next() && query.valueIntAt(0) > 0)
            return commitOrReport(transaction, result, error);
    }
    // The wall-clock times of the slot, read in each student's own local time.
    const QDateTime opens(QDate::currentDate().addDays(-1), QTime(8, 0));
    // Made on a Tuesday, the slot runs from Monday 8:00 to 18:00 on the day a year after that
    // Tuesday. Starting a day back has it open at once, even for a student whose clock is a few
    // hours behind.
    const QDateTime closes(QDate::currentDate().addYears(1), QTime(18, 0));
    for (const TDemoTask &task : DemoTasks) {
        // The -1 after a failure is never stored, as each insert below tests the result first.
        const int courseNum = result.isOk() ? query.nextTableKey(result, QStringLiteral("G_COURSE")) : -1;
        if (result.isOk()
            && query.prepare(result, QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, "
                                                    "COURSE_NAME, COURSE_DESC, RETAKE) VALUES (:COURSE_NUM, "
                                                    ":COURSE_TYPE, :APP_NUM, :COURSE_NAME, :COURSE_DESC, :RETAKE)"))) {
            query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
            query.bindInt(QStringLiteral(":COURSE_TYPE"), task.courseType);
            query.bindInt(QStringLiteral(":APP_NUM"), TaskAppNum);
            query.bindString(QStringLiteral(":COURSE_NAME"), QString::fromLatin1(task.name));
            query.bindString(QStringLiteral(":COURSE_DESC"), QString::fromLatin1(task.description));
            query.bindInt(QStringLiteral(":RETAKE"), task.retake);
            query.exec(result);
        }
        if (result.isOk()
            && query.prepare(result, QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES "
                                                    "(:COURSE_NUM, :CLASS_NUM)"))) {
            query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
            query.bindInt(QStringLiteral(":CLASS_NUM"), DefaultClassNum);
            query.exec(result);
        }
        // Of the two tasks only the test has a slot.
        if (task.timeslot && result.isOk()
            && query.prepare(result, QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, "
                                                    "END_DATE_TIME) VALUES (:COURSE_NUM, :OPENS, :CLOSES)"))) {
            query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
            query.bindDateTime(QStringLiteral(":OPENS"), opens);
            query.bindDateTime(QStringLiteral(":CLOSES"), closes);
            query.exec(result);
        }
        // Starts again for each task, since an entry is known by its course number and entry
        // number together.
        int entryNum = 0;
        for (const TDemoEntry &entry : DemoEntries) {
            ++entryNum;
            // ENTRY_TITLE_IS_AUTO is 0 because the title is given here; a lessons course stores 1
            // with an empty title instead.
            if (result.isOk()
                && query.prepare(result, QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, "
                                                        "ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, ENTRY_TYPE) VALUES "
                                                        "(:COURSE_NUM, :ENTRY_NUM, :ENTRY_TITLE, 0, :ENTRY_TYPE)"))) {
                query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
                query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
                query.bindString(QStringLiteral(":ENTRY_TITLE"), QString::fromLatin1(entry.title));
                query.bindInt(QStringLiteral(":ENTRY_TYPE"), DrillLevelEntry);
                query.exec(result);
            }
            // Carries the same course and entry number as the row just added, which is what ties
            // the level to its title.
            if (result.isOk()
                && query.prepare(result, QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, "
                                                        "LEVEL_DEF_NUM, QUESTIONS) VALUES (:COURSE_NUM, "
                                                        ":ENTRY_NUM, :LEVEL_DEF_NUM, :QUESTIONS)"))) {
                query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
                query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
                query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), entry.levelNum);
                query.bindInt(QStringLiteral(":QUESTIONS"), entry.questions);
                query.exec(result);
            }
        }
    }
    if (!commitOrReport(transaction, result, error))
        return false;
    *added = true;
    return true;
}

// Each call draws new passwords, so the list that is stored must be the very one passed to
// accountsText(). The login names are the same each time, which is what addPrograms() relies on.
QList<TCloudPeerDatabase::Account> TCloudPeerDemoSchool::newAccounts()
{
    using Level = TUserAccessLevel;
    // The values follow the order of Account's members. The sixth, mustChangePassword, is given
    // only for student2 and stays false for the others.
    return {
        {QStringLiteral("admin"), randomPassword(), Level::Admin, QStringLiteral("Alex"), QStringLiteral("Admin")},
        {QStringLiteral("teacher"), randomPassword(), Level::Teacher, QStringLiteral("Terry"), QStringLiteral("Teacher")},
        // Staff below the teachers, who read the school's content but do not change it.
        {QStringLiteral("assistant"), randomPassword(), Level::Assistant, QStringLiteral("Ash"),
         QStringLiteral("Assistant")},
        {QStringLiteral("student1"), randomPassword(), Level::Student, QStringLiteral("Sam"), QStringLiteral("Student")},
        {QStringLiteral("student2"), randomPassword(), Level::Student, QStringLiteral("Robin"), QStringLiteral("Student"),
         true},
    };
}

// Fills in the certificate, key and database paths. The options are changed only at the end, so
// after a failure they are as they were.
bool TCloudPeerDemoSchool::prepare(TCloudPeerOptions &options, QString *error)
{
    // Resolved against the working directory once, here, so that a later change of directory does
    // not move the database path.
    const QString folder = QDir(options.demoFolder).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    // The folder holds the service's private key and the password hashes.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    TPeerCertificateAuthority authority;
    // Files from an earlier start are looked for first, so that a restart keeps its certificates
    // and clients that accepted them go on doing so.
    authority.useExisting(folder, AuthorityName);
    // One file missing, or one certificate near its end, is enough to call create() again. A key
    // has no end date, so it is only asked to exist.
    if (!certificateUsable(authority.serverCertificateFile()) || !QFile::exists(authority.serverKeyFile())
        || !certificateUsable(authority.caCertificateFile())) {
        if (!authority.create(folder, AuthorityName, error, CertificateDays))
            return false;
    }
    // Read after create(), so that the options name the files now in use.
    options.certificateFile = authority.serverCertificateFile();
    options.keyFile = authority.serverKeyFile();
    // Only the path is set; the database is neither opened nor made here.
    options.databaseFile = QDir(folder).filePath(QStringLiteral("school.fdb"));
    return true;
}
