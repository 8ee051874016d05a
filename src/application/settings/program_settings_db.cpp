// The school's settings: the row of G_SETTINGS whose APP_NUM is 1.
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "core/task_result.h"
#include "core/text/scramble.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "database/user_access/access_level_codes.h"

#include <QtSql/QSqlRecord>

#include <variant>

namespace {

const QString settingsTable = QStringLiteral("G_SETTINGS");

// Every schema the program opens has these; a database without one of them is broken.
const QStringList mandatoryColumns = {
    QStringLiteral("APP_NUM"), QStringLiteral("SECURITY_LEVEL"), QStringLiteral("ADMIN_PASSWORD_ENC"),
    QStringLiteral("FORMS_ONLY_LOGIN_NAME"), QStringLiteral("REPORT_PAPER"), QStringLiteral("REPORTS_ONLY_LOGIN_NAME"),
    QStringLiteral("USER_AUTO_NUM"), QStringLiteral("USER_AUTO_PASSWORD_ENC"), QStringLiteral("USER_AUTO_ENROL"),
    QStringLiteral("USER_CHANGE_DETAILS"), QStringLiteral("USER_CHANGE_DETAILS_CLASS"),
    QStringLiteral("USER_SINGLE_VOICE"), QStringLiteral("USER_SINGLE_SHOW_CORRECT"),
    QStringLiteral("USER_LOGIN_FRIENDLY"), QStringLiteral("USER_CAN_CHANGE_NAME"),
    QStringLiteral("USER_CAN_CHANGE_EMAIL"), QStringLiteral("USER_CAN_CHANGE_INSTRUMENT"),
    QStringLiteral("PWS_LENGTH"), QStringLiteral("PWS_UPPERLOWER"), QStringLiteral("PWS_NUMBERS"),
    QStringLiteral("PWS_PUNCTUATION"), QStringLiteral("LANG_CURRENT"), QStringLiteral("LANG_RHYTHM"),
    QStringLiteral("LANG_SCADEG"), QStringLiteral("LANG_CHOPRO"), QStringLiteral("LANG_GERMAN_NOTATION"),
    QStringLiteral("LANG_CADENCE"), QStringLiteral("SOUND_STARTUP"), QStringLiteral("SOUND_CLOSING"),
    QStringLiteral("SOUND_CORRECT"), QStringLiteral("SOUND_INCORRECT"), QStringLiteral("CLOUD_CAN_CHANGE_SOUNDS"),
    QStringLiteral("MIDI_OUTPUT"), QStringLiteral("MIDI_INPUT"), QStringLiteral("MIDI_THROUGH"),
    QStringLiteral("MIDI_STOP_UPON_INPUT"), QStringLiteral("RESULTPICTURE"), QStringLiteral("SCORE_DISPLAY"),
    QStringLiteral("SCORE_RETRY_WRONG"), QStringLiteral("SCORE_CONTENT_PER_NOTE")};

// Older databases may lack these; they are then neither read nor written.
const QStringList optionalColumns = {
    QStringLiteral("SERVICE_CONFIGURED"),       QStringLiteral("USER_CHANGE_DETAILS_PROMPT"),
    QStringLiteral("ASSISTANT_CAN_ASSIGN_TASKS"), QStringLiteral("ASSISTANT_CAN_ASSIGN_SYLLABI"),
    QStringLiteral("PWS_LENGTH_STAFF"),         QStringLiteral("PWS_UPPERLOWER_STAFF"),
    QStringLiteral("PWS_NUMBERS_STAFF"),        QStringLiteral("PWS_PUNCTUATION_STAFF"),
    QStringLiteral("REQUIRE_TOTP_FOR_ACCESS"),  QStringLiteral("QUESTION_RETRY_TEXT")};

const QString soundColumns[] = {QStringLiteral("SOUND_STARTUP"), QStringLiteral("SOUND_CLOSING"),
                                QStringLiteral("SOUND_CORRECT"), QStringLiteral("SOUND_INCORRECT")};

// The columns that hold one value of the settings as it stands, read and written alike; an
// optional one of them only where the table has it. The others are handled one by one.
using TSettingsField =
    std::variant<int TProgramSettings::*, bool TProgramSettings::*, QString TProgramSettings::*>;
struct TPlainColumn
{
    const char *name;
    TSettingsField field;
};
const TPlainColumn plainColumns[] = {
    {"SECURITY_LEVEL", &TProgramSettings::mSecurityLevel},
    {"ADMIN_PASSWORD_ENC", &TProgramSettings::mAdminPasswordEnc},
    {"FORMS_ONLY_LOGIN_NAME", &TProgramSettings::mFormsOnlyLoginName},
    {"REPORT_PAPER", &TProgramSettings::mReportPaper},
    {"REPORTS_ONLY_LOGIN_NAME", &TProgramSettings::mReportsOnlyLoginName},
    {"SERVICE_CONFIGURED", &TProgramSettings::mServiceConfigured},
    {"USER_AUTO_NUM", &TProgramSettings::mUserAutoNum},
    {"USER_AUTO_PASSWORD_ENC", &TProgramSettings::mUserAutoPasswordEnc},
    {"USER_AUTO_ENROL", &TProgramSettings::mUserAutoEnrol},
    {"USER_CHANGE_DETAILS", &TProgramSettings::mUserChangeDetails},
    {"USER_CHANGE_DETAILS_CLASS", &TProgramSettings::mUserChangeDetailsClass},
    {"USER_CHANGE_DETAILS_PROMPT", &TProgramSettings::mUserChangeDetailsPrompt},
    {"USER_SINGLE_VOICE", &TProgramSettings::mUserSingleVoice},
    {"USER_SINGLE_SHOW_CORRECT", &TProgramSettings::mUserSingleShowCorrect},
    {"USER_LOGIN_FRIENDLY", &TProgramSettings::mUserLoginFriendly},
    {"USER_CAN_CHANGE_NAME", &TProgramSettings::mUserCanChangeName},
    {"USER_CAN_CHANGE_EMAIL", &TProgramSettings::mUserCanChangeEmail},
    {"USER_CAN_CHANGE_INSTRUMENT", &TProgramSettings::mUserCanChangeInstrument},
    {"ASSISTANT_CAN_ASSIGN_TASKS", &TProgramSettings::mAssistantCanAssignTasks},
    {"ASSISTANT_CAN_ASSIGN_SYLLABI", &TProgramSettings::mAssistantCanAssignSyllabi},
    {"PWS_LENGTH", &TProgramSettings::mPwsLength},
    {"PWS_UPPERLOWER", &TProgramSettings::mPwsUpperLower},
    {"PWS_NUMBERS", &TProgramSettings::mPwsNumbers},
    {"PWS_PUNCTUATION", &TProgramSettings::mPwsPunctuation},
    {"LANG_CURRENT", &TProgramSettings::mLangCurrent},
    {"LANG_RHYTHM", &TProgramSettings::mLangRhythm},
    {"LANG_GERMAN_NOTATION", &TProgramSettings::mLangGermanNotation},
    {"LANG_CADENCE", &TProgramSettings::mLangCadence},
    {"CLOUD_CAN_CHANGE_SOUNDS", &TProgramSettings::mCloudCanChangeSounds},
    {"MIDI_OUTPUT", &TProgramSettings::mMidiOutput},
    {"MIDI_INPUT", &TProgramSettings::mMidiInput},
    {"MIDI_THROUGH", &TProgramSettings::mMidiThrough},
    {"MIDI_STOP_UPON_INPUT", &TProgramSettings::mMidiStopUponInput},
    {"RESULTPICTURE", &TProgramSettings::mResultPicture},
    {"SCORE_DISPLAY", &TProgramSettings::mScoreDisplay},
    {"SCORE_RETRY_WRONG", &TProgramSettings::mScoreRetryWrong},
    {"SCORE_CONTENT_PER_NOTE", &TProgramSettings::mScoreContentPerNote},
};

// Reads the column's value into its field of settings.
void readPlainColumn(TProgramSettings &settings, const TSqlQuery &query, const TPlainColumn &column)
{
    const QString name = QLatin1String(column.name);
    if (const auto field = std::get_if<int TProgramSettings::*>(&column.field))
        settings.*(*field) = query.valueInt(name);
    else if (const auto field = std::get_if<bool TProgramSettings::*>(&column.field))
        settings.*(*field) = query.valueBool(name);
    else if (const auto field = std::get_if<QString TProgramSettings::*>(&column.field))
        settings.*(*field) = query.valueString(name);
}

// Binds the column's parameter to its field of settings.
void bindPlainColumn(const TProgramSettings &settings, TSqlQuery &query, const TPlainColumn &column)
{
    const QString name = QLatin1String(column.name);
    if (const auto field = std::get_if<int TProgramSettings::*>(&column.field))
        query.bindInt(name, settings.*(*field));
    else if (const auto field = std::get_if<bool TProgramSettings::*>(&column.field))
        query.bindBool(name, settings.*(*field));
    else if (const auto field = std::get_if<QString TProgramSettings::*>(&column.field))
        query.bindString(name, settings.*(*field));
}

bool missingColumn(TTaskResult &result, const QString &column)
{
    result.setDatabaseError(QStringLiteral("The settings table %1 has no column %2.").arg(settingsTable, column),
                            QString(), 0);
    return false;
}

// Paper sizes and music terms follow North American use in these countries.
bool usesNorthAmericanTerms(const QLocale &locale)
{
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::Canada || territory == QLocale::UnitedStates
        || territory == QLocale::UnitedStatesOutlyingIslands;
}

// Sets the named columns of the settings row to the values, leaving the rest as stored.
bool updateColumns(TTaskResult &result, const QSqlDatabase &database, const QList<QPair<QString, QVariant>> &values)
{
    QStringList assignments;
    for (const auto &[column, value] : values)
        assignments.append(column + QStringLiteral(" = :") + column);
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("UPDATE %1 SET %2 WHERE APP_NUM = 1")
                                   .arg(settingsTable, assignments.join(QStringLiteral(", ")))))
        return false;
    for (const auto &[column, value] : values)
        query.bindValue(column, value);
    return query.exec(result);
}

} // namespace

bool TProgramSettings::copyCloudSettingsToLocal(TTaskResult &result, const QSqlDatabase &database)
{
    return updateColumns(result, database,
                         {{QStringLiteral("LANG_CURRENT"), mLangCurrent.isNull() ? QStringLiteral("") : mLangCurrent},
                          {QStringLiteral("SOUND_STARTUP"), mSchoolSoundSwitches.test(ssStartup) ? 1 : 0}});
}

bool TProgramSettings::readDB(TTaskResult &result, const QSqlDatabase &database, const QLocale &locale)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM G_SETTINGS WHERE G_SETTINGS.APP_NUM = 1")))
        return false;
    if (query.next()) {
        const QSqlRecord row = query.record();
        for (const QString &column : mandatoryColumns) {
            if (row.indexOf(column) < 0)
                return missingColumn(result, column);
        }
        auto has = [&row](const char *column) { return row.indexOf(QLatin1String(column)) >= 0; };

        // Every mandatory column is there, as checked above.
        for (const TPlainColumn &column : plainColumns) {
            if (has(column.name))
                readPlainColumn(*this, query, column);
        }
        if (has("PWS_LENGTH_STAFF")) {
            mPwsLengthStaff = query.valueInt(QStringLiteral("PWS_LENGTH_STAFF"));
            mPwsUpperLowerStaff = query.valueBool(QStringLiteral("PWS_UPPERLOWER_STAFF"));
            mPwsNumbersStaff = query.valueBool(QStringLiteral("PWS_NUMBERS_STAFF"));
            mPwsPunctuationStaff = query.valueBool(QStringLiteral("PWS_PUNCTUATION_STAFF"));
        } else {
            mPwsLengthStaff = mPwsLength;
            mPwsUpperLowerStaff = mPwsUpperLower;
            mPwsNumbersStaff = mPwsNumbers;
            mPwsPunctuationStaff = mPwsPunctuation;
        }
        if (has("REQUIRE_TOTP_FOR_ACCESS")) {
            const std::optional<int> level = query.valueOptionalInt(QStringLiteral("REQUIRE_TOTP_FOR_ACCESS"));
            if (level)
                mRequireTotpForAccess = TUserAccessLevel(accessLevelFromDb(*level));
            else
                mRequireTotpForAccess.reset();
        }
        mLangChopro = query.valueInt(QStringLiteral("LANG_CHOPRO")) != 0;
        if (has("QUESTION_RETRY_TEXT"))
            mQuestionRetryText.setSourceUtf8(query.valueByteArray(QStringLiteral("QUESTION_RETRY_TEXT")), true);
        for (int bit = ssStartup; bit <= ssIncorrect; ++bit)
            mSchoolSoundSwitches.set(bit, query.valueBool(soundColumns[bit]));
        if (query.hasError()) {
            const QString reason = query.lastError().text();
            return result.setDatabaseError(QStringLiteral("Reading %1: %2").arg(settingsTable, reason), QString(), 0);
        }
        if (mQuestionRetryText.source().isEmpty())
            mQuestionRetryText = factoryDefaults().mQuestionRetryText;
    }

    mChanged = false;
    if (mLangCurrent.isEmpty()) {
        mLangCurrent = DEFAULT_LANG_CODE;
        mChanged = true;
    }
    qCDebug(lcProgramSettings) << "System locale: name" << locale.name() << "country"
                               << QLocale::territoryToString(locale.territory()) << "language"
                               << QLocale::languageToString(locale.language());
    const bool northAmerican = usesNorthAmericanTerms(locale);
    if (mReportPaper.isEmpty()) {
        setReportPaper(northAmerican ? QStringLiteral("Letter") : QStringLiteral("A4"));
        mChanged = true;
    }
    if (mLangRhythm == -1) {
        mLangRhythm = northAmerican ? 1 : 0;
        mLangCadence = northAmerican ? 2 : 0;
        mChanged = true;
    }
    // Content and the level editors name rhythm values through the content settings.
    TContentSettings::instance().americanRhythmNames = mLangRhythm != 0;
    return mChanged ? writeDB(result, database) : true;
}

bool TProgramSettings::setAutoLoginPassword(TTaskResult &result, const QSqlDatabase &database,
                                            const QString &password)
{
    if (mSecurityLevel != 3)
        return true;
    const QString scrambled = scrambleToHexText(password, TProgramBuildSettings::builtIn().connectionKey);
    if (scrambled == mUserAutoPasswordEnc)
        return true;
    mUserAutoPasswordEnc = scrambled;
    return writeDB(result, database);
}

bool TProgramSettings::writePaperDB(TTaskResult &result, const QSqlDatabase &database)
{
    if (!updateColumns(result, database,
                       {{QStringLiteral("REPORT_PAPER"), mReportPaper.isNull() ? QStringLiteral("") : mReportPaper},
                        {QStringLiteral("REPORTS_ONLY_LOGIN_NAME"), mReportsOnlyLoginName ? 1 : 0}}))
        return false;
    mChanged = false;
    if (TSqlTransaction *transaction = TSqlTransaction::current(database))
        transaction->addUndoAction([this] { mChanged = true; });
    return true;
}

bool TProgramSettings::writeDB(TTaskResult &result, const QSqlDatabase &database)
{
    for (const QString &column : mandatoryColumns) {
        if (!TSqlSchema::hasField(database, settingsTable, column))
            return missingColumn(result, column);
    }
    QStringList columns = mandatoryColumns;
    for (const QString &column : optionalColumns) {
        if (TSqlSchema::hasField(database, settingsTable, column))
            columns.append(column);
    }
    // The staff rules are one group: all four or none.
    if (!columns.contains(QStringLiteral("PWS_LENGTH_STAFF"))) {
        columns.removeAll(QStringLiteral("PWS_UPPERLOWER_STAFF"));
        columns.removeAll(QStringLiteral("PWS_NUMBERS_STAFF"));
        columns.removeAll(QStringLiteral("PWS_PUNCTUATION_STAFF"));
    }

    TSqlQuery query(database);
    if (!query.prepareInsert(result, settingsTable, TSqlQuery::uoiUpdateOrInsert, QStringList(), columns))
        return false;
    auto bindInt = [&](const char *column, int value) {
        if (columns.contains(QLatin1String(column)))
            query.bindInt(QLatin1String(column), value);
    };
    auto bindBool = [&](const char *column, bool value) {
        if (columns.contains(QLatin1String(column)))
            query.bindBool(QLatin1String(column), value);
    };
    auto bindString = [&](const char *column, const QString &value) {
        if (columns.contains(QLatin1String(column)))
            query.bindString(QLatin1String(column), value);
    };

    bindInt("APP_NUM", 1);
    for (const TPlainColumn &column : plainColumns) {
        if (columns.contains(QLatin1String(column.name)))
            bindPlainColumn(*this, query, column);
    }
    bindInt("PWS_LENGTH_STAFF", mPwsLengthStaff);
    bindBool("PWS_UPPERLOWER_STAFF", mPwsUpperLowerStaff);
    bindBool("PWS_NUMBERS_STAFF", mPwsNumbersStaff);
    bindBool("PWS_PUNCTUATION_STAFF", mPwsPunctuationStaff);
    if (columns.contains(QLatin1String("REQUIRE_TOTP_FOR_ACCESS"))) {
        query.bindValue(QStringLiteral("REQUIRE_TOTP_FOR_ACCESS"),
                        mRequireTotpForAccess ? QVariant(accessLevelToDb(int(*mRequireTotpForAccess))) : QVariant());
    }
    bindInt("LANG_SCADEG", 0);
    bindInt("LANG_CHOPRO", mLangChopro ? 1 : 0);
    bindString("QUESTION_RETRY_TEXT", mQuestionRetryText.source());
    for (int bit = ssStartup; bit <= ssIncorrect; ++bit)
        query.bindBool(soundColumns[bit], mSchoolSoundSwitches.test(bit));

    if (!query.exec(result))
        return false;
    mChanged = false;
    // The row is stored only when the transaction commits: rolled back, it is still to be
    // written, so the next save writes it again.
    if (TSqlTransaction *transaction = TSqlTransaction::current(database))
        transaction->addUndoAction([this] { mChanged = true; });
    return true;
}
