/*
 * Turns a user held in memory into database writes and keeps track of what still has to be sent.
 * Link sets carry a changed flag, while the key range is compared with its mOriginal value;
 * modified() joins both with the state of the base record. writeDB() works through the pending
 * parts in a fixed order inside one transaction and registers undo actions as it goes. insertDB()
 * fetches a key and then relies on the same writeDB(), and readUser() leaves the loading to
 * TUserList.
 */
#include "content/users/user.h"

#include "content/users/user_list.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "database/user_access/access_level_codes.h"

namespace {

const QString userTable = QStringLiteral("G_USER");

} // namespace

TUser::TUser() = default;
TUser::TUser(const TUser &other) = default;
TUser &TUser::operator=(const TUser &other) = default;
TUser::~TUser() = default;

void TUser::bindValues(TSqlQuery &query, bool keyOnly) const
{
    // The key is bound in both cases; keyOnly suits statements whose only placeholder is
    // :USER_NUM.
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (keyOnly)
        return;
    query.bindString(QStringLiteral(":EXTERNAL_ID"), externalId);
    query.bindString(QStringLiteral(":LOGIN_NAME"), loginName);
    // The column holds the database's own code for the level, not the enum value; the student
    // export filters with the same conversion.
    query.bindInt(QStringLiteral(":USER_ACCESS"), accessLevelToDb(static_cast<int>(access)));
    query.bindInt(QStringLiteral(":VOICETYPE"), voiceType);
    query.bindBool(QStringLiteral(":RANGE_CUSTOM"), rangeCustom);
    query.bindString(QStringLiteral(":RANGE_START"), rangeStart);
    query.bindString(QStringLiteral(":RANGE_FINISH"), rangeFinish);
    query.bindBool(QStringLiteral(":SHOW_CORRECT_FEEDBACK"), showCorrectFeedback);
    query.bindBool(QStringLiteral(":SHOW_FIRST_LOGIN_SCREEN"), showFirstLoginScreen);
    query.bindBool(QStringLiteral(":SHOW_PRIVACY_POLICY"), showPrivacyPolicy);
    query.bindBool(QStringLiteral(":SHOW_SETTINGS_PROMPT"), showSettingsPrompt);
    query.bindInt(QStringLiteral(":CLASS_NUM"), classNum);
    query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptionsNum);
    query.bindString(QStringLiteral(":FIRST_NAME"), firstName);
    query.bindString(QStringLiteral(":LAST_NAME"), lastName);
    query.bindString(QStringLiteral(":EMAIL"), email);
    query.bindInt(QStringLiteral(":INSTRUMENT1"), instrument1);
    query.bindInt(QStringLiteral(":INSTRUMENT2"), instrument2);
    query.bindBool(QStringLiteral(":MUST_CHANGE_PASSWORD"), mustChangePassword);
    query.bindInt(QStringLiteral(":CRM_ENTITY_ID"), crmEntityId);
    query.bindBool(QStringLiteral(":SHOW_LICENSE"), showLicense);
    query.bindDateTime(QStringLiteral(":FIRST_RESULT_TIME"), firstResultTime);
    query.bindBool(QStringLiteral(":DISABLE_LOGIN"), disableLogin);
    query.bindBool(QStringLiteral(":DISABLE_LOGIN_CRM"), disableLoginCrm);
    query.bindBool(QStringLiteral(":USE_INSTRUMENT_FOR_DRILLS"), useInstrumentForDrills);
    query.bindBool(QStringLiteral(":HIDDEN"), hidden);
    query.bindString(QStringLiteral(":LMS_ID"), lmsId);
    query.bindDateTime(QStringLiteral(":EMAIL_VERIFIED"), emailVerified);
    query.bindInt(QStringLiteral(":OPTIONS"), optionsValue());
    // Databases before version 760 have no allowances.
    if (TSqlSchema::hasField(query.connection(), userTable, QStringLiteral("ALLOWANCE_CHECKS"))) {
        // The presence of ALLOWANCE_CHECKS decides for all three columns, so they have to exist
        // together.
        query.bindFloat(QStringLiteral(":ALLOWANCE_CHECKS"), allowanceChecks);
        query.bindFloat(QStringLiteral(":ALLOWANCE_PLAYS"), allowancePlays);
        query.bindFloat(QStringLiteral(":ALLOWANCE_TIME_LIMITS"), allowanceTimeLimits);
    }
}

// The password and the licence and sign-in columns have writers of their own; CREATED is
// the database's.
TDataRecord::FieldFilter TUser::extraInsertColumns() const
{
    FieldFilter filter;
    // In this mode the list names columns to leave out, although the method's name speaks of extra
    // ones.
    filter.mode = ffSkipFields;
    filter.fields = {QStringLiteral("PASS_WORD"), QStringLiteral("LICENSE_TIMESTAMP"),
                     QStringLiteral("LICENSE_IP_ADDRESS"), QStringLiteral("CREATED"), QStringLiteral("TOTP")};
    return filter;
}

QString TUser::keyString() const
{
    return QString::number(userNum);
}

bool TUser::modified() const
{
    // Drill options with number 0 have no stored row yet, so they count as a change even when they
    // report nothing to write.
    return mApplicationsChanged || mClassesChanged || mInterestsChanged
        || instrumentKeyRangeNum != mOriginalInstrumentKeyRangeNum
        || (drillOptions && (drillOptions->drillOptionsNum == 0 || drillOptions->needsWriting()))
        || TDataRecord::modified();
}

QString TUser::tableName() const
{
    return userTable;
}

int TUser::optionsValue() const
{
    // With sendNotationXml and allowPlayPause set and optionFlag2 clear this gives 1 | 0 | 4 = 5.
    return (sendNotationXml ? 1 : 0) | (optionFlag2 ? 2 : 0) | (allowPlayPause ? 4 : 0);
}

void TUser::setOptionsValue(int value)
{
    // Takes the same bits apart: 6 clears sendNotationXml and sets the other two. Higher bits have
    // no member, so 13 would be packed again as 5.
    sendNotationXml = (value & 1) != 0;
    optionFlag2 = (value & 2) != 0;
    allowPlayPause = (value & 4) != 0;
}

// Leaves the applications out; syncOriginalApps() renews that snapshot separately.
void TUser::syncOriginals()
{
    mOriginalClassNum = classNum;
    mOriginalAccess = access;
    mOriginalInstrumentKeyRangeNum = instrumentKeyRangeNum;
}

void TUser::syncOriginalApps()
{
    mOriginalApplications = applications;
}

// The set and the default class are tracked apart: a new set raises only the link table's flag,
// while a new default marks the row, which stores CLASS_NUM. Passing the present values changes
// nothing. Whether defaultClass is in the set is not checked.
void TUser::setClasses(const QSet<int> &newClasses, int defaultClass)
{
    if (newClasses != classes) {
        classes = newClasses;
        mClassesChanged = true;
    }
    if (defaultClass != classNum) {
        classNum = defaultClass;
        setModified();
    }
}

// Each step clears its mark only once its statement went through, and registers the way
// back with the transaction: after a rollback the user is as before the write, so the
// repeated write sends everything again, while a step that succeeded before a failure
// inside the same transaction is not sent twice.
bool TUser::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // The undo actions capture this without owning it and may run after the user is gone, so each
    // first checks the life token through a weak reference.
    const std::weak_ptr<char> life = mLife.weak();
    auto undo = [&query, life](std::function<void()> action) {
        TRecordListUndo::addUndoAction(query, [life, action = std::move(action)] {
            if (!life.expired())
                action();
        });
    };

    // Taken once up front, so the test after the row write uses the state this call began with,
    // whatever that write does to the record's flags.
    const bool deleted = deletedFlag();
    if (!deleted && drillOptions && (drillOptions->drillOptionsNum == 0 || drillOptions->needsWriting())) {
        // The copy serves two cases: a failed write puts it back at once, a later rollback does so
        // through the undo action.
        const TDrillOptions before = *drillOptions;
        if (!drillOptions->writeOptions(result, query)) {
            *drillOptions = before;
            return false;
        }
        undo([this, before] { drillOptions = before; });
        // Options go before the user row because writing them can give them a number that the row
        // stores. If it goes from 0 to 12, the row is marked modified so that the base write below
        // takes the 12 along.
        if (drillOptions->drillOptionsNum != drillOptionsNum) {
            undo([this, num = drillOptionsNum] { drillOptionsNum = num; });
            drillOptionsNum = drillOptions->drillOptionsNum;
            setModified();
        }
    }

    if (!TDataRecord::writeDB(result, query))
        return false;
    // A deleted user ends here: links, password and original values are left alone.
    if (deleted)
        return true;

    const QString userNumField = QStringLiteral("USER_NUM");
    if (mApplicationsChanged) {
        if (!query.intSetReplace(result, QStringLiteral("G_USER_APP"), userNumField, userNum,
                                 QStringLiteral("APP_NUM"), applications))
            return false;
        mApplicationsChanged = false;
        undo([this] { mApplicationsChanged = true; });
    }
    if (mClassesChanged) {
        if (!query.intSetReplace(result, QStringLiteral("G_USER_CLASS"), userNumField, userNum,
                                 QStringLiteral("CLASS_NUM"), classes))
            return false;
        mClassesChanged = false;
        undo([this] { mClassesChanged = true; });
    }
    if (mInterestsChanged) {
        if (!query.intSetReplace(result, QStringLiteral("L_USER_INTEREST"), userNumField, userNum,
                                 QStringLiteral("INTEREST_NUM"), interests))
            return false;
        mInterestsChanged = false;
        undo([this] { mInterestsChanged = true; });
    }
    if (instrumentKeyRangeNum != mOriginalInstrumentKeyRangeNum) {
        // The table takes a list but a user has at most one range: 0 means none and gives an empty
        // list, 7 gives {7}.
        const QList<int> ranges = instrumentKeyRangeNum != 0 ? QList<int>{instrumentKeyRangeNum} : QList<int>();
        if (!query.intListReplace(result, QStringLiteral("G_USER_INSTRUMENT_KEY_RANGE"), userNumField, userNum,
                                  QStringLiteral("INSTRUMENT_KEY_RANGE_NUM"), ranges))
            return false;
        // The old number is captured before the next line overwrites it. Putting it back makes the
        // comparison above differ again, so a repeated write sends the range again.
        undo([this, num = mOriginalInstrumentKeyRangeNum] { mOriginalInstrumentKeyRangeNum = num; });
        mOriginalInstrumentKeyRangeNum = instrumentKeyRangeNum;
    }
    // By now the row of a new user has been written under userNum, which the password change goes
    // by.
    if (!mNewPassword.isEmpty()) {
        const QSqlDatabase &database = query.connection();
        if (!TDatabase::changeUserPassword(result, database, !TDatabase::isHttpDriver(database), userNum,
                                           mCurrentPassword, mNewPassword, false, mPreparedHash))
            return false;
        // Copies are needed because the call below empties all three members, the current password
        // and the prepared hash through its default arguments.
        undo([this, password = mNewPassword, current = mCurrentPassword, hash = mPreparedHash] {
            setNewPassword(password, current, hash);
        });
        setNewPassword(QString());
    }

    // The snapshots must be captured before the two sync calls replace them. The key range is
    // missing here because its own step has already registered the way back.
    undo([this, classNum = mOriginalClassNum, access = mOriginalAccess, apps = mOriginalApplications] {
        mOriginalClassNum = classNum;
        mOriginalAccess = access;
        mOriginalApplications = apps;
    });
    syncOriginals();
    syncOriginalApps();
    return true;
}

bool TUser::readUser(TTaskResult &result, const QSqlDatabase &database, LoadOptions options, int dbVersion)
{
    // The list serves only as the reader: it is handed this user as the one to fill and is dropped
    // on return.
    TUserList list;
    return list.readDB(result, database, options, 0, false, dbVersion, this);
}

int TUser::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, userTable);
}

// The row, its links and a waiting password go in together: in the caller's transaction,
// or in one of its own when there is none.
bool TUser::insertDB(TTaskResult &result, const QSqlDatabase &database)
{
    const int key = getNewKey(result, database);
    // Valid numbers start at 1; on failure userNum keeps its old value.
    if (key < 1)
        return false;
    userNum = key;
    setInserted();
    setModified(false);
    if (TSqlTransaction::current(database)) {
        TSqlQuery query(database);
        return writeDB(result, query);
    }
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    // A failed write skips the commit, so the transaction goes out of scope uncommitted. The query
    // is declared after it and is therefore destroyed first.
    return writeDB(result, query) && transaction.commit(result);
}

// Works in memory only; the caller supplies the number, and nothing is stored until the user is
// written.
TUserPtr TUser::createNew(int userNum, int classNum)
{
    TUserPtr user = TUserPtr::create();
    user->userNum = userNum;
    user->loginName = tr(" < NEW USER > ");
    user->classNum = classNum;
    user->classes = {classNum};
    user->applications = {1, 2};
    user->setInserted();
    // The sets were assigned directly, so the flags are raised by hand; without them writeDB()
    // would store the row but skip both link tables.
    user->mApplicationsChanged = true;
    user->mClassesChanged = true;
    // The starting set counts as the original one, so comparing the two shows no change although
    // the flag is up.
    user->mOriginalApplications = user->applications;
    return user;
}
