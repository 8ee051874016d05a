#pragma once

#include "content/drill_options.h"
#include "core/object_counter.h"
#include "core/user_access_level.h"
#include "database/records/data_record.h"
#include "database/records/undo_life_token.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QEnableSharedFromThis>
#include <QtCore/QFlags>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

class QSqlDatabase;
class TIntTextList;
class TPitchRange;
class TProgramSettings;
class TUserAccess;
class TSqlQuery;
class TTaskResult;
class TUser;

using TUserPtr = QSharedPointer<TUser>;
using TUserAccessList = QList<QSharedPointer<TUserAccess>>;

// One person who uses the program (G_USER) with its link rows: the applications it may
// use (G_USER_APP), its further classes (G_USER_CLASS), its interests (L_USER_INTEREST)
// and its instrument key range (G_USER_INSTRUMENT_KEY_RANGE), and optionally drill
// options of its own. The stored password never enters the record: only whether there is
// one, and a new password waiting for the next write.
class TUser : public TDataRecord, public QEnableSharedFromThis<TUser>, public TObjectCounter<TUser>
{
    Q_DECLARE_TR_FUNCTIONS(TUser)

public:
    enum LoadOption {
        loUser = 1,
        loClasses = 2,
        loApplications = 4,
        loInstrumentKeyRange = 16,
        loDrillOptions = 64,
        loInterests = 128
    };
    Q_DECLARE_FLAGS(LoadOptions, LoadOption)

    TUser();
    TUser(const TUser &other);
    TUser &operator=(const TUser &other);
    ~TUser() override;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    FieldFilter extraInsertColumns() const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return userNum; }
    QString tableName() const override;
    // Writes the row, then (unless deleted) the flagged link tables and a waiting new
    // password, within the caller's transaction. A step's flag is cleared only once its
    // statement succeeded, and a rollback of the transaction brings the flags, the values
    // as last written and the waiting password back, so the write can be repeated.
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;

    // Refills this user (found by login name, else by number); options as TUserList::readDB.
    bool readUser(TTaskResult &result, const QSqlDatabase &database, LoadOptions options, int dbVersion = -1);
    // Gives the user a new number and writes it as a new record.
    bool insertDB(TTaskResult &result, const QSqlDatabase &database);
    // 0 or less with the failure in the result.
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static TUserPtr createNew(int userNum, int classNum);

    // Rules and value lists.
    // The first rule the user breaks as a text to show; empty when it may be saved.
    QString check() const;
    // The password rules (of the level's set in the settings) that the password breaks,
    // each with "- " in front when bulleted; empty when it keeps them all.
    static QStringList checkPassword(const QString &password, TUserAccessLevel accessLevel,
                                     const TProgramSettings &settings, bool bulleted);
    // In characters; 0 when the schema does not know the column.
    static int emailMaxLength(const QSqlDatabase &database);
    static int externalIdMaxLength(const QSqlDatabase &database);
    static int firstNameMaxLength(const QSqlDatabase &database);
    static int lastNameMaxLength(const QSqlDatabase &database);
    static int loginNameMaxLength(const QSqlDatabase &database);
    static int passwordMaxLength() { return 100; }
    static void accessValues(TUserAccessList &list);
    static TIntTextList accessTextList(const TUserAccessList &list);
    // Adds or removes the choice of Teacher, Admin or SysAdmin; true when the list changed.
    static bool offerAccessValue(TUserAccessList &list, bool offered, TUserAccessLevel level);
    static TIntTextList voiceTypeValues(bool highFirst);
    // The custom range when it is a valid one, else the preset of the voice type.
    TPitchRange vocalRange() const;
    QString formattedName(bool loginOnly, bool withoutLogin) const;
    bool hasHigherAccess(TUserAccessLevel level) const;
    bool isSelfSecured(int otherUserNum) const;
    // A cloud student whose first result is more than FrozenStudentAfterDays days before now.
    bool isFrozen(bool cloud) const;
    bool isFrozen(bool cloud, const QDateTime &now) const;
    bool isActiveStudent() const;

    // Lookups; false also when the query fails, with the failure in the result.
    // Another user than userNum (0 for a user not yet stored) has the name, in any case.
    static bool loginNameInUse(TTaskResult &result, const QSqlDatabase &database, const QString &name, int userNum);
    static bool userExistNumber(TTaskResult &result, const QSqlDatabase &database, int userNum);
    static bool passwordMatches(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                const QString &password);

    // Progress: the level last practised per syllabus and topic (G_PROGRESS).
    struct TProgressEntry
    {
        int syllabusNum = 0;
        int topicNum = 0;
        int levelDefNum = 0;
    };
    bool progressLoad(TTaskResult &result, const QSqlDatabase &database);
    // Within the caller's transaction; memory changes whatever the outcome.
    bool progressUpdate(TTaskResult &result, TSqlQuery &query, int syllabusNum, int topicNum, int levelDefNum);
    // 0 when none is stored.
    int progressLevel(int syllabusNum, int topicNum) const;
    // Sorted by syllabus and then topic.
    const QList<TProgressEntry> &progress() const { return mProgress; }
    // Only the first result's time is kept; a rollback of the transaction open on the
    // query's connection forgets it again.
    bool updateFirstResultTime(TTaskResult &result, TSqlQuery &query, const QDateTime &time);
    static bool updateUserShowFirstLogin(TTaskResult &result, int userNum, bool show, const QSqlDatabase &database);
    // Agreements: 0 the terms of use, 1 the privacy policy. Each acceptance in a
    // transaction of its own.
    static bool acceptLicense(TTaskResult &result, int userNum, const QSqlDatabase &database);
    static bool acceptPrivacyPolicy(TTaskResult &result, int userNum, const QSqlDatabase &database);
    static bool recordAgreement(TTaskResult &result, int userNum, int agreementNum, const QDateTime &time,
                                const QSqlDatabase &database);
    // Results; no transaction of their own.
    static bool clearUserPracResults(TTaskResult &result, int userNum, const QSqlDatabase &database);
    static bool clearUserCourseResults(TTaskResult &result, int userNum, const QSqlDatabase &database);
    static bool clearUserTestResults(TTaskResult &result, int userNum, const QSqlDatabase &database);
    static bool clearUserSingleCourseResults(TTaskResult &result, int userNum, int courseNum,
                                             const QSqlDatabase &database);
    static bool clearUserSingleTestResults(TTaskResult &result, int userNum, int testNum,
                                           const QSqlDatabase &database);

    // Change tracking.
    void setClasses(const QSet<int> &classes, int defaultClass);
    void syncOriginalApps();
    bool applicationsChanged() const { return mApplicationsChanged; }
    bool classesChanged() const { return mClassesChanged; }
    bool interestsChanged() const { return mInterestsChanged; }
    void setApplicationsChanged(bool changed = true) { mApplicationsChanged = changed; }
    void setClassesChanged(bool changed = true) { mClassesChanged = changed; }
    void setInterestsChanged(bool changed = true) { mInterestsChanged = changed; }
    const QSet<int> &originalApplications() const { return mOriginalApplications; }
    int originalClassNum() const { return mOriginalClassNum; }
    TUserAccessLevel originalAccess() const { return mOriginalAccess; }
    int originalInstrumentKeyRangeNum() const { return mOriginalInstrumentKeyRangeNum; }

    // The password the next write stores (through the database's password change); empty
    // when none is waiting. A change of one's own password goes with the current one,
    // which the cloud service asks for. Never logged.
    const QString &newPassword() const { return mNewPassword; }
    void setNewPassword(const QString &password, const QString &currentPassword = QString(),
                        const QString &preparedHash = QString())
    {
        mNewPassword = password;
        mCurrentPassword = currentPassword;
        mPreparedHash = preparedHash;
    }

    // The three flags of OPTIONS, packed as stored (1, 2 and 4).
    int optionsValue() const;
    void setOptionsValue(int value);

    int userNum = 0;
    QString externalId;
    QString loginName;
    // Set by the database; read from version 750 on, never written.
    QDateTime created;
    bool havePassword = false;
    TUserAccessLevel access = TUserAccessLevel::Student;
    int voiceType = 2;
    bool rangeCustom = false;
    QString rangeStart;
    QString rangeFinish;
    bool showCorrectFeedback = true;
    bool showFirstLoginScreen = true;
    int classNum = 1;
    int drillOptionsNum = 0;
    QString firstName;
    QString lastName;
    QString email;
    int instrument1 = 0;
    int instrument2 = 0;
    bool mustChangePassword = false;
    int crmEntityId = 0;
    bool showLicense = false;
    QDateTime firstResultTime;
    bool disableLogin = false;
    bool disableLoginCrm = false;
    bool useInstrumentForDrills = false;
    bool hidden = false;
    QString lmsId;
    bool showPrivacyPolicy = true;
    QDateTime emailVerified;
    bool showSettingsPrompt = false;
    // OPTIONS bit 1: the assessor sends notation XML for this user's questions.
    bool sendNotationXml = false;
    // OPTIONS bit 2: stored and written back only.
    bool optionFlag2 = false;
    // OPTIONS bit 4: questions allow play and pause.
    bool allowPlayPause = false;
    float allowanceChecks = 1.0f;
    float allowancePlays = 1.0f;
    float allowanceTimeLimits = 1.0f;

    QSet<int> applications;
    QSet<int> classes;
    QSet<int> interests;
    int instrumentKeyRangeNum = 0;
    std::optional<TDrillOptions> drillOptions;

private:
    friend class TUserList;

    // Values as last read or written.
    void syncOriginals();

    QList<TProgressEntry> mProgress;
    QString mNewPassword;
    // The new password's stored form, made beforehand (the import hashes on several threads).
    QString mPreparedHash;
    QString mCurrentPassword;
    QSet<int> mOriginalApplications;
    int mOriginalClassNum = 1;
    TUserAccessLevel mOriginalAccess = TUserAccessLevel::Student;
    int mOriginalInstrumentKeyRangeNum = 0;
    bool mApplicationsChanged = false;
    bool mClassesChanged = false;
    bool mInterestsChanged = false;
    // Lets undo actions of a transaction notice that this user no longer exists.
    TUndoLifeToken mLife;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TUser::LoadOptions)
