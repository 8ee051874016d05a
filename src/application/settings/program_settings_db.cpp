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

        mSecurityLevel = query.valueInt(QStringLiteral("SECURITY_LEVEL"));
        mAdminPasswordEnc = query.valueString(QStringLiteral("ADMIN_PASSWORD_ENC"));
        mFormsOnlyLoginName = query.valueBool(QStringLiteral("FORMS_ONLY_LOGIN_NAME"));
        mReportPaper = query.valueString(QStringLiteral("REPORT_PAPER"));
        mReportsOnlyLoginName = query.valueBool(QStringLiteral("REPORTS_ONLY_LOGIN_NAME"));
        if (has("SERVICE_CONFIGURED"))
            mServiceConfigured = query.valueBool(QStringLiteral("SERVICE_CONFIGURED"));
        mUserAutoNum = query.valueInt(QStringLiteral("USER_AUTO_NUM"));
        mUserAutoPasswordEnc = query.valueString(QStringLiteral("USER_AUTO_PASSWORD_ENC"));
        mUserAutoEnrol = query.valueBool(QStringLiteral("USER_AUTO_ENROL"));
        mUserChangeDetails = query.valueBool(QStringLiteral("USER_CHANGE_DETAILS"));
        mUserChangeDetailsClass = query.valueBool(QStringLiteral("USER_CHANGE_DETAILS_CLASS"));
        if (has("USER_CHANGE_DETAILS_PROMPT"))
            mUserChangeDetailsPrompt = query.valueBool(QStringLiteral("USER_CHANGE_DETAILS_PROMPT"));
        mUserSingleVoice = query.valueInt(QStringLiteral("USER_SINGLE_VOICE"));
        mUserSingleShowCorrect = query.valueBool(QStringLiteral("USER_SINGLE_SHOW_CORRECT"));
        mUserLoginFriendly = query.valueBool(QStringLiteral("USER_LOGIN_FRIENDLY"));
        mUserCanChangeName = query.valueBool(QStringLiteral("USER_CAN_CHANGE_NAME"));
        mUserCanChangeEmail = query.valueBool(QStringLiteral("USER_CAN_CHANGE_EMAIL"));
        mUserCanChangeInstrument = query.valueBool(QStringLiteral("USER_CAN_CHANGE_INSTRUMENT"));
        if (has("ASSISTANT_CAN_ASSIGN_TASKS"))
            mAssistantCanAssignTasks = query.valueBool(QStringLiteral("ASSISTANT_CAN_ASSIGN_TASKS"));
        if (has("ASSISTANT_CAN_ASSIGN_SYLLABI"))
            mAssistantCanAssignSyllabi = query.valueBool(QStringLiteral("ASSISTANT_CAN_ASSIGN_SYLLABI"));
        mPwsLength = query.valueInt(QStringLiteral("PWS_LENGTH"));
        mPwsUpperLower = query.valueBool(QStringLiteral("PWS_UPPERLOWER"));
        mPwsNumbers = query.valueBool(QStringLiteral("PWS_NUMBERS"));
        mPwsPunctuation = query.valueBool(QStringLiteral("PWS_PUNCTUATION"));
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
        mLangCurrent = query.valueString(QStringLiteral("LANG_CURRENT"));
        mLangRhythm = query.valueInt(QStringLiteral("LANG_RHYTHM"));
        mLangChopro = query.valueInt(QStringLiteral("LANG_CHOPRO")) != 0;
        mLangGermanNotation = query.valueBool(QStringLiteral("LANG_GERMAN_NOTATION"));
        mLangCadence = query.valueInt(QStringLiteral("LANG_CADENCE"));
        if (has("QUESTION_RETRY_TEXT"))
            mQuestionRetryText.setSourceUtf8(query.valueByteArray(QStringLiteral("QUESTION_RETRY_TEXT")), true);
        for (int bit = ssStartup; bit <= ssIncorrect; ++bit)
            mSchoolSoundSwitches.set(bit, query.valueBool(soundColumns[bit]));
        mCloudCanChangeSounds = query.valueBool(QStringLiteral("CLOUD_CAN_CHANGE_SOUNDS"));
        mMidiOutput = query.valueBool(QStringLiteral("MIDI_OUTPUT"));
        mMidiInput = query.valueBool(QStringLiteral("MIDI_INPUT"));
        mMidiThrough = query.valueBool(QStringLiteral("MIDI_THROUGH"));
        mMidiStopUponInput = query.valueBool(QStringLiteral("MIDI_STOP_UPON_INPUT"));
        mResultPicture = query.valueInt(QStringLiteral("RESULTPICTURE"));
        mScoreDisplay = query.valueInt(QStringLiteral("SCORE_DISPLAY"));
        mScoreRetryWrong = query.valueBool(QStringLiteral("SCORE_RETRY_WRONG"));
        mScoreContentPerNote = query.valueBool(QStringLiteral("SCORE_CONTENT_PER_NOTE"));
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
    bindInt("SECURITY_LEVEL", mSecurityLevel);
    bindString("ADMIN_PASSWORD_ENC", mAdminPasswordEnc);
    bindBool("FORMS_ONLY_LOGIN_NAME", mFormsOnlyLoginName);
    bindString("REPORT_PAPER", mReportPaper);
    bindBool("REPORTS_ONLY_LOGIN_NAME", mReportsOnlyLoginName);
    bindBool("SERVICE_CONFIGURED", mServiceConfigured);
    bindInt("USER_AUTO_NUM", mUserAutoNum);
    bindString("USER_AUTO_PASSWORD_ENC", mUserAutoPasswordEnc);
    bindBool("USER_AUTO_ENROL", mUserAutoEnrol);
    bindBool("USER_CHANGE_DETAILS", mUserChangeDetails);
    bindBool("USER_CHANGE_DETAILS_CLASS", mUserChangeDetailsClass);
    bindBool("USER_CHANGE_DETAILS_PROMPT", mUserChangeDetailsPrompt);
    bindInt("USER_SINGLE_VOICE", mUserSingleVoice);
    bindBool("USER_SINGLE_SHOW_CORRECT", mUserSingleShowCorrect);
    bindBool("USER_LOGIN_FRIENDLY", mUserLoginFriendly);
    bindBool("USER_CAN_CHANGE_NAME", mUserCanChangeName);
    bindBool("USER_CAN_CHANGE_EMAIL", mUserCanChangeEmail);
    bindBool("USER_CAN_CHANGE_INSTRUMENT", mUserCanChangeInstrument);
    bindBool("ASSISTANT_CAN_ASSIGN_TASKS", mAssistantCanAssignTasks);
    bindBool("ASSISTANT_CAN_ASSIGN_SYLLABI", mAssistantCanAssignSyllabi);
    bindInt("PWS_LENGTH", mPwsLength);
    bindBool("PWS_UPPERLOWER", mPwsUpperLower);
    bindBool("PWS_NUMBERS", mPwsNumbers);
    bindBool("PWS_PUNCTUATION", mPwsPunctuation);
    bindInt("PWS_LENGTH_STAFF", mPwsLengthStaff);
    bindBool("PWS_UPPERLOWER_STAFF", mPwsUpperLowerStaff);
    bindBool("PWS_NUMBERS_STAFF", mPwsNumbersStaff);
    bindBool("PWS_PUNCTUATION_STAFF", mPwsPunctuationStaff);
    if (columns.contains(QLatin1String("REQUIRE_TOTP_FOR_ACCESS"))) {
        query.bindValue(QStringLiteral("REQUIRE_TOTP_FOR_ACCESS"),
                        mRequireTotpForAccess ? QVariant(accessLevelToDb(int(*mRequireTotpForAccess))) : QVariant());
    }
    bindString("LANG_CURRENT", mLangCurrent);
    bindInt("LANG_RHYTHM", mLangRhythm);
    bindInt("LANG_SCADEG", 0);
    bindInt("LANG_CHOPRO", mLangChopro ? 1 : 0);
    bindBool("LANG_GERMAN_NOTATION", mLangGermanNotation);
    bindInt("LANG_CADENCE", mLangCadence);
    bindString("QUESTION_RETRY_TEXT", mQuestionRetryText.source());
    for (int bit = ssStartup; bit <= ssIncorrect; ++bit)
        query.bindBool(soundColumns[bit], mSchoolSoundSwitches.test(bit));
    bindBool("CLOUD_CAN_CHANGE_SOUNDS", mCloudCanChangeSounds);
    bindBool("MIDI_OUTPUT", mMidiOutput);
    bindBool("MIDI_INPUT", mMidiInput);
    bindBool("MIDI_THROUGH", mMidiThrough);
    bindBool("MIDI_STOP_UPON_INPUT", mMidiStopUponInput);
    bindInt("RESULTPICTURE", mResultPicture);
    bindInt("SCORE_DISPLAY", mScoreDisplay);
    bindBool("SCORE_RETRY_WRONG", mScoreRetryWrong);
    bindBool("SCORE_CONTENT_PER_NOTE", mScoreContentPerNote);

    if (!query.exec(result))
        return false;
    mChanged = false;
    // The row is stored only when the transaction commits: rolled back, it is still to be
    // written, so the next save writes it again.
    if (TSqlTransaction *transaction = TSqlTransaction::current(database))
        transaction->addUndoAction([this] { mChanged = true; });
    return true;
}
