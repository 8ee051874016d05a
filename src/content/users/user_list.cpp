/*
 * Fills a list of users, or refills one given user, from G_USER and the link tables, and answers
 * questions about the records held in memory. A read turns its arguments into one filter, runs the
 * main query with it and then runs one query for each requested link table with the same filter.
 * An index from user number to record joins the link rows to the users. The questions and
 * removeClass work on the loaded records alone, so their answers depend on which load options were
 * read before. Changes are found by comparing fields with the originals kept in each record.
 */
#include "content/users/user_list.h"

#include "core/guards/duration_logger.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/user_access/access_level_codes.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

Q_LOGGING_CATEGORY(lcUserList, "kd.content.user_list")

namespace {

// The columns of the main query, by the version of the database that holds them.
QStringList userColumns(int dbVersion)
{
    // The order of this list is a contract with readUserRow, which reads by position. A column
    // added, moved or made conditional here needs the same change there, or each later field takes
    // its neighbour's value.
    QStringList columns = {QStringLiteral("USER_NUM"), QStringLiteral("EXTERNAL_ID"), QStringLiteral("LOGIN_NAME")};
    if (dbVersion >= 750)
        columns << QStringLiteral("CREATED");
    // The password itself is not fetched, only whether there is one. A NULL password makes the
    // comparison unknown, so IIF gives 0, as it does for an empty one.
    columns << QStringLiteral("IIF(OCTET_LENGTH(PASS_WORD)>0,1,0) AS HAVE_PASSWORD")
            << QStringLiteral("USER_ACCESS") << QStringLiteral("VOICETYPE") << QStringLiteral("RANGE_CUSTOM")
            << QStringLiteral("RANGE_START") << QStringLiteral("RANGE_FINISH")
            << QStringLiteral("SHOW_CORRECT_FEEDBACK") << QStringLiteral("SHOW_FIRST_LOGIN_SCREEN")
            << QStringLiteral("CLASS_NUM") << QStringLiteral("DRILL_OPTIONS_NUM") << QStringLiteral("FIRST_NAME")
            << QStringLiteral("LAST_NAME") << QStringLiteral("EMAIL") << QStringLiteral("INSTRUMENT1")
            << QStringLiteral("INSTRUMENT2") << QStringLiteral("MUST_CHANGE_PASSWORD")
            << QStringLiteral("CRM_ENTITY_ID") << QStringLiteral("SHOW_LICENSE")
            << QStringLiteral("FIRST_RESULT_TIME") << QStringLiteral("DISABLE_LOGIN")
            << QStringLiteral("DISABLE_LOGIN_CRM") << QStringLiteral("USE_INSTRUMENT_FOR_DRILLS")
            << QStringLiteral("HIDDEN") << QStringLiteral("LMS_ID") << QStringLiteral("SHOW_PRIVACY_POLICY")
            << QStringLiteral("EMAIL_VERIFIED") << QStringLiteral("SHOW_SETTINGS_PROMPT");
    if (dbVersion >= 750)
        columns << QStringLiteral("OPTIONS");
    if (dbVersion >= 760)
        columns << QStringLiteral("ALLOWANCE_CHECKS") << QStringLiteral("ALLOWANCE_PLAYS")
                << QStringLiteral("ALLOWANCE_TIME_LIMITS");
    // LOGIN_NAME becomes u.LOGIN_NAME, to match the alias the filter conditions use. The password
    // expression contains spaces and is left alone, since a prefix would land before IIF.
    for (QString &column : columns) {
        if (!column.contains(QLatin1Char(' ')))
            column.prepend(QStringLiteral("u."));
    }
    return columns;
}

// Sets the user from one row of the main query, read by position in the order above.
void readUserRow(const TSqlQuery &query, int dbVersion, TUser &user)
{
    // The running index lets optional columns shift the later ones: HAVE_PASSWORD is at position 4
    // from version 750 on and at 3 below it. The version tests here must be the same as those in
    // userColumns.
    int i = 0;
    user.userNum = query.valueIntAt(i++);
    user.externalId = query.valueStringAt(i++);
    user.loginName = query.valueStringAt(i++);
    if (dbVersion >= 750)
        user.created = query.valueDateTimeAt(i++);
    user.havePassword = query.valueBoolAt(i++);
    // The database holds the level in a code of its own, so it is converted before the cast. The
    // filter on students converts the other way with accessLevelToDb.
    user.access = static_cast<TUserAccessLevel>(accessLevelFromDb(query.valueIntAt(i++)));
    user.voiceType = query.valueIntAt(i++);
    user.rangeCustom = query.valueBoolAt(i++);
    user.rangeStart = query.valueStringAt(i++);
    user.rangeFinish = query.valueStringAt(i++);
    user.showCorrectFeedback = query.valueBoolAt(i++);
    user.showFirstLoginScreen = query.valueBoolAt(i++);
    user.classNum = query.valueIntAt(i++);
    user.drillOptionsNum = query.valueIntAt(i++);
    user.firstName = query.valueStringAt(i++);
    user.lastName = query.valueStringAt(i++);
    user.email = query.valueStringAt(i++);
    user.instrument1 = query.valueIntAt(i++);
    user.instrument2 = query.valueIntAt(i++);
    user.mustChangePassword = query.valueBoolAt(i++);
    user.crmEntityId = query.valueIntAt(i++);
    user.showLicense = query.valueBoolAt(i++);
    user.firstResultTime = query.valueDateTimeAt(i++);
    user.disableLogin = query.valueBoolAt(i++);
    user.disableLoginCrm = query.valueBoolAt(i++);
    user.useInstrumentForDrills = query.valueBoolAt(i++);
    user.hidden = query.valueBoolAt(i++);
    user.lmsId = query.valueStringAt(i++);
    user.showPrivacyPolicy = query.valueBoolAt(i++);
    user.emailVerified = query.valueDateTimeAt(i++);
    user.showSettingsPrompt = query.valueBoolAt(i++);
    // OPTIONS comes after SHOW_SETTINGS_PROMPT, at position 31. On an older database the field is
    // not touched, so a refilled user keeps the value it had.
    if (dbVersion >= 750)
        user.setOptionsValue(query.valueIntAt(i++));
    if (dbVersion >= 760) {
        user.allowanceChecks = query.valueFloatAt(i++);
        user.allowancePlays = query.valueFloatAt(i++);
        user.allowanceTimeLimits = query.valueFloatAt(i++);
    }
}

// The users a read is about, as a condition on the users' table under the alias u, with
// the values of its placeholders.
struct TUserFilter
{
    // A condition that is true for each row keeps the WHERE clause valid when nothing restricts
    // the read. The values then stay empty, which readLinks takes as the sign that it needs no
    // join.
    QString condition = QStringLiteral("1 = 1");
    QList<QPair<QString, QVariant>> values;

    // Call it after prepare, once for each query built with the condition. The filter is not
    // changed, so one filter serves the main query and the link queries.
    void bind(TSqlQuery &query) const
    {
        for (const auto &value : values)
            query.bindValue(value.first, value.second);
    }
};

TUserFilter userFilter(int classNum, bool excludeStudents, const TUser *user)
{
    // The first matching case wins and the others are ignored. With classNum 5 and excludeStudents
    // set, the students of class 5 are read too. The given user narrows the query only when
    // classNum is 0 and excludeStudents is false, and its login name goes before its number.
    TUserFilter filter;
    if (classNum != 0) {
        // A user belongs to the class by its default class or by a link row. EXISTS rather than a
        // join keeps a user with both to a single row. The placeholder stands twice in the text
        // but has one entry in the values.
        filter.condition = QStringLiteral("(u.CLASS_NUM = :CLASS_NUM OR EXISTS (SELECT 1 FROM G_USER_CLASS f "
                                          "WHERE f.USER_NUM = u.USER_NUM AND f.CLASS_NUM = :CLASS_NUM))");
        filter.values.append({QStringLiteral(":CLASS_NUM"), classNum});
    } else if (excludeStudents) {
        filter.condition = QStringLiteral("u.USER_ACCESS <> :USER_ACCESS");
        filter.values.append(
            {QStringLiteral(":USER_ACCESS"), accessLevelToDb(static_cast<int>(TUserAccessLevel::Student))});
    } else if (user && !user->loginName.isEmpty()) {
        filter.condition = QStringLiteral("u.LOGIN_NAME = :LOGIN_NAME");
        filter.values.append({QStringLiteral(":LOGIN_NAME"), user->loginName});
    } else if (user && user->userNum > 0) {
        filter.condition = QStringLiteral("u.USER_NUM = :USER_NUM");
        filter.values.append({QStringLiteral(":USER_NUM"), user->userNum});
    }
    return filter;
}

// Reads (user number, value) pairs of a link table for the filtered users, in user and
// value order, and hands each to add.
template<class Add>
bool readLinks(TTaskResult &result, const QSqlDatabase &database, const QString &table, const QString &valueColumn,
               const TUserFilter &filter, Add add)
{
    TSqlQuery query(database);
    // Without a restriction the join would only cost time: rows of users not read are
    // skipped anyway.
    const QString sql = filter.values.isEmpty()
        ? QStringLiteral("SELECT l.USER_NUM, l.%2 FROM %1 l ORDER BY l.USER_NUM, l.%2").arg(table, valueColumn)
        : QStringLiteral("SELECT l.USER_NUM, l.%2 FROM %1 l JOIN G_USER u ON u.USER_NUM = l.USER_NUM "
                         "WHERE %3 ORDER BY l.USER_NUM, l.%2")
              .arg(table, valueColumn, filter.condition);
    if (!query.prepare(result, sql))
        return false;
    // Without a restriction there are no values, so this binds nothing, which fits the shorter
    // statement without placeholders.
    filter.bind(query);
    if (!query.exec(result))
        return false;
    while (query.next())
        add(query.valueIntAt(0), query.valueIntAt(1));
    // The loop ends in the same way after the last row and after a failed fetch, so the error has
    // to be asked for. Pairs handed to add before the failure stay where add put them.
    if (query.hasError()) {
        result.setDatabaseError(QStringLiteral("Fetching rows: ") + query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}

} // namespace

bool TUserList::readDB(TTaskResult &result, const QSqlDatabase &database, TUser::LoadOptions options, int classNum,
                       bool excludeStudents, int dbVersion)
{
    // The null user selects the mode that fills the list.
    return readDB(result, database, options, classNum, excludeStudents, dbVersion, nullptr);
}

bool TUserList::readDB(TTaskResult &result, const QSqlDatabase &database, TUser::LoadOptions options, int classNum,
                       bool excludeStudents, int dbVersion, TUser *user)
{
    // Each call empties the list, also one that refills a single user. After a failure the list
    // may be empty or hold only part of the users.
    clear();
    // The version has to be known before the main query is built, since it decides which columns
    // are asked for and read.
    if (dbVersion < 0) {
        dbVersion = TDatabase::dbVersion(result, database);
        if (dbVersion < 0)
            return false;
    }

    const TUserFilter filter = userFilter(classNum, excludeStudents, user);
    // Link rows carry only a user number, and this index finds the record for it. Rows of users
    // outside the index are dropped.
    QHash<int, TUser *> byNum;
    // The given user is entered before any query, so its link tables can be read without loUser.
    // When filling the list without loUser the index stays empty, and so no link row finds a user.
    if (user)
        byNum.insert(user->userNum, user);
    // The users whose own row was read, and so their default class.
    QSet<TUser *> rowsRead;

    if (options.testFlag(TUser::loUser)) {
        TSqlQuery query(database);
        QString sql = QStringLiteral("SELECT %1 FROM G_USER u WHERE %2")
                          .arg(userColumns(dbVersion).join(QStringLiteral(", ")), filter.condition);
        // Reading one user stops after the first row, so only the list needs an order.
        if (!user)
            sql += QStringLiteral(" ORDER BY UPPER(u.LOGIN_NAME)");
        if (!query.prepare(result, sql))
            return false;
        filter.bind(query);
        {
            // The inner block ends this timer before the one for parsing starts, so running the
            // query and reading its rows are timed apart.
            TDurationLogger timer(QStringLiteral("Fetching users"), &lcUserList());
            if (!query.exec(result))
                return false;
        }
        TDurationLogger timer(QStringLiteral("Parsing users"), &lcUserList());
        while (query.next()) {
            TUser *target = user;
            if (!user) {
                const TUserPtr created = TUserPtr::create();
                // The list keeps the shared pointer, and with it the record, alive after this
                // block. The index and rowsRead hold only raw pointers, so no user may leave the
                // list before the read ends.
                append(created);
                target = created.get();
            }
            readUserRow(query, dbVersion, *target);
            rowsRead.insert(target);
            // This must follow readUserRow, so that the originals are taken from the stored values
            // and not from those the record had before.
            target->syncOriginals();
            target->mApplicationsChanged = false;
            // A user found by login name may have come in with another number, so it is entered
            // again under the number just read. Without this its link rows would not find it.
            byNum.insert(target->userNum, target);
            if (user)
                break;
        }
        if (query.hasError()) {
            result.setDatabaseError(QStringLiteral("Fetching users: ") + query.lastError().text(), sql, 0);
            return false;
        }
    }

    // The link readers only add, so a refilled user would otherwise keep links that are no longer
    // in the database. Parts that were not asked for keep their contents. The key range is set to
    // 0 here because a user without a link row gets no value later.
    if (user) {
        if (options.testFlag(TUser::loApplications))
            user->applications.clear();
        if (options.testFlag(TUser::loClasses))
            user->classes.clear();
        if (options.testFlag(TUser::loInterests))
            user->interests.clear();
        if (options.testFlag(TUser::loInstrumentKeyRange)) {
            user->instrumentKeyRangeNum = 0;
            user->mOriginalInstrumentKeyRangeNum = 0;
        }
    }

    if (options.testFlag(TUser::loApplications)) {
        if (!readLinks(result, database, QStringLiteral("G_USER_APP"), QStringLiteral("APP_NUM"), filter,
                       [&byNum](int userNum, int value) {
                           if (TUser *found = byNum.value(userNum))
                               found->applications.insert(value);
                       }))
            return false;
        // Runs over the whole index, so users without an application row get their originals too.
        // hasAccessOrAppChanges compares against these.
        for (TUser *found : std::as_const(byNum))
            found->syncOriginalApps();
    }
    if (options.testFlag(TUser::loClasses)) {
        if (!readLinks(result, database, QStringLiteral("G_USER_CLASS"), QStringLiteral("CLASS_NUM"), filter,
                       [&byNum](int userNum, int value) {
                           if (TUser *found = byNum.value(userNum))
                               found->classes.insert(value);
                       }))
            return false;
        // The default class is one of the user's classes, whether or not a link row names it.
        for (TUser *found : std::as_const(rowsRead)) {
            // With default class 3 and link rows for 4 and 7 the user ends up with 3, 4 and 7. A
            // number of 0 or less is no class and is not added.
            if (found->classNum > 0)
                found->classes.insert(found->classNum);
        }
    }
    if (options.testFlag(TUser::loInstrumentKeyRange)) {
        int lastUserNum = 0;
        if (!readLinks(result, database, QStringLiteral("G_USER_INSTRUMENT_KEY_RANGE"),
                       QStringLiteral("INSTRUMENT_KEY_RANGE_NUM"), filter,
                       [&byNum, &lastUserNum](int userNum, int value) {
                           // Rows come in range order: the first of a user is its lowest.
                           if (userNum == lastUserNum)
                               return;
                           // With the rows (7, 2), (7, 5) and (8, 3), user 7 gets range 2 and user
                           // 8 gets range 3. This relies on the rows of a user standing together,
                           // which the ORDER BY in readLinks ensures.
                           lastUserNum = userNum;
                           if (TUser *found = byNum.value(userNum)) {
                               found->instrumentKeyRangeNum = value;
                               // The original is set along with the value, so the two are equal
                               // after a read.
                               found->mOriginalInstrumentKeyRangeNum = value;
                           }
                       }))
            return false;
    }
    if (options.testFlag(TUser::loDrillOptions)) {
        for (TUser *found : std::as_const(byNum)) {
            // The number comes from the user's row, or from an earlier read when loUser was not
            // asked for. A user without one is skipped.
            if (found->drillOptionsNum <= 0)
                continue;
            // An existing options object is read into again rather than replaced.
            if (!found->drillOptions)
                found->drillOptions.emplace();
            if (!found->drillOptions->readOptions(result, database, found->drillOptionsNum))
                return false;
        }
    }
    // A database without this table is no failure: the read goes on and adds no interests.
    if (options.testFlag(TUser::loInterests)
        && TSqlSchema::hasTable(database, QStringLiteral("L_USER_INTEREST"))) {
        if (!readLinks(result, database, QStringLiteral("L_USER_INTEREST"), QStringLiteral("INTEREST_NUM"), filter,
                       [&byNum](int userNum, int value) {
                           if (TUser *found = byNum.value(userNum))
                               found->interests.insert(value);
                       }))
            return false;
    }
    return true;
}

TUserPtr TUserList::findUser(int userNum) const
{
    return findByNum(userNum);
}

TUserList TUserList::usersByNumbers(const QList<int> &userNums) const
{
    // The result shares the records with this list, so a change made through one is seen in the
    // other. A number given twice is appended twice.
    TUserList found;
    for (int userNum : userNums) {
        if (const TUserPtr user = findUser(userNum))
            found.append(user);
    }
    return found;
}

// Returns the first match in list order, or null when there is none. It needs the applications to
// be loaded, since a user without them matches no application.
TUserPtr TUserList::findSysAdmin(int appNum) const
{
    for (const TUserPtr &user : *this) {
        if (!user->deletedFlag() && user->access == TUserAccessLevel::SysAdmin && user->applications.contains(appNum))
            return user;
    }
    return TUserPtr();
}

int TUserList::sysAdminCount(int appNum) const
{
    int count = 0;
    for (const TUserPtr &user : *this) {
        // With two system administrators of whom one has application 3, the count is 1 for 3 and 2
        // for -1. The value -1 skips the look at the applications, so it also works when they were
        // not loaded.
        if (!user->deletedFlag() && user->access == TUserAccessLevel::SysAdmin
            && (appNum == -1 || user->applications.contains(appNum)))
            ++count;
    }
    return count;
}

bool TUserList::hasStudentInApp(int appNum) const
{
    for (const TUserPtr &user : *this) {
        if (!user->deletedFlag() && user->access == TUserAccessLevel::Student && user->applications.contains(appNum))
            return true;
    }
    return false;
}

// Compares without regard to case, so "Anna" and "anna" clash. The name of a deleted user is free
// again, and a number that is not in the list gives false. Only the loaded users are compared;
// loginNameInUse asks the database.
bool TUserList::duplicateLoginName(int userNum) const
{
    const TUserPtr user = findUser(userNum);
    if (!user)
        return false;
    for (const TUserPtr &other : *this) {
        if (other->userNum != userNum && !other->deletedFlag()
            && other->loginName.compare(user->loginName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TUserList::hasClassChanges() const
{
    for (const TUserPtr &user : *this) {
        // Only stored users that stay are looked at: new and deleted ones do not count as class
        // changes.
        if (user->deletedFlag() || user->insertedFlag() || !user->modified())
            continue;
        if (user->classNum != user->mOriginalClassNum || user->mClassesChanged)
            return true;
    }
    return false;
}

bool TUserList::hasAccessOrAppChanges() const
{
    for (const TUserPtr &user : *this) {
        if (user->deletedFlag())
            continue;
        // Unlike in hasClassChanges, a new user counts as a change here, whatever its access level
        // and applications are.
        if (user->insertedFlag() || user->access != user->mOriginalAccess
            || user->applications != user->mOriginalApplications)
            return true;
    }
    return false;
}

void TUserList::removeClass(int classNum)
{
    for (const TUserPtr &user : *this) {
        if (user->classes.contains(classNum)) {
            user->classes.remove(classNum);
            // The set is not left empty by a removal. A user whose only class was 5 gets class 1
            // when 5 is removed, and the step below then makes 1 its default class as well.
            if (user->classes.isEmpty())
                user->classes.insert(1);
            user->mClassesChanged = true;
        }
        // A user without any class keeps its default class as it is.
        if (!user->classes.isEmpty() && !user->classes.contains(user->classNum)) {
            // When several classes remain, the default becomes whichever the container yields
            // first. The step also runs for users who were not in the removed class, if their
            // default class is missing from their classes.
            user->classNum = *user->classes.cbegin();
            user->setModified();
        }
    }
}
