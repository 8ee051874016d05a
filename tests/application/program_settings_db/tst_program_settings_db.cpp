/*
 * Checks how the program settings are read from and written to the G_SETTINGS table. Each test
 * opens its own copy of the packaged database, shapes the table with plain SQL where it needs to,
 * calls readDB or writeDB, and then compares the fields with what is stored. A trigger counts the
 * writes to the table, so a test can tell whether reading also wrote something back. Much of this
 * turns on mChanged, which says whether the settings still have to be stored and which must follow
 * failed writes and failed commits. After each test cleanup closes and removes all connections.
 */
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtSql/QSqlError>
#include <QtTest/QTest>

namespace {

// initTestCase also registers this folder under the search prefix "database".
const QString packagedDir = kdTestPath(KD_PACKAGED_PACK_DIR);
// Where the paper is Letter and the note values have their American names.
const QLocale canada(QLocale::English, QLocale::Canada);

// Shows the retry texts in another language, as an installed catalogue would.
class TRetryTranslator : public QTranslator
{
public:
    // A translator without a loaded file counts as empty, and installTranslator returns false for
    // an empty one, which would fail the check in everyColumnRoundTrips.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that there is no translation here, so it asks the next translator
        // or falls back to the source text. Texts of other classes thus stay as they are.
        if (qstrcmp(context, "TProgramSettings") != 0)
            return QString();
        if (qstrcmp(sourceText, "Not quite...") == 0)
            return QStringLiteral("Pas tout \u00e0 fait...");
        if (qstrcmp(sourceText, "Try once more") == 0)
            return QStringLiteral("Encore une fois");
        return QString();
    }
};

// The scrambled form worked out here on its own: the UTF-8 bytes XORed with the
// repeating key, as lower-case hexadecimal.
QString scrambled(const QString &text, const QByteArray &key)
{
    QByteArray bytes = text.toUtf8();
    // The key starts again when it runs out: with a key of three bytes, byte 3 of the text meets
    // byte 0 of the key. A text byte 0x46 and a key byte 0x01 give 0x47, written as "47", so the
    // result has two digits per byte. The key must not be empty, since its size is the divisor.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes.at(i) ^ key.at(i % key.size()));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// The tests share only the packaged source in mPackaged and the process-wide objects. Each works
// on its own database copy, so they do not depend on each other's rows or on their order.
class TstProgramSettingsDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void emptyTableTakesLocaleDefaults_data();
    void emptyTableTakesLocaleDefaults();
    void packagedRowIsCompletedOnce();
    void completeRowIsNotWrittenBack();
    void emptyLanguageBecomesEnglish();
    void everyColumnRoundTrips();
    void staffRulesFollowStudentRulesWithoutTheirColumns();
    void requiredOneTimePassword_data();
    void requiredOneTimePassword();
    void emptyRetryTextTakesTheDefault();
    void autoLoginPassword();
    void copyCloudSettingsToLocal();
    void missingMandatoryColumnIsAnError();
    void failedWriteKeepsChangedFlag();
    void failedCommitKeepsChangedFlag();

private:
    // A fresh copy of the packaged database, with a counter of the writes to G_SETTINGS.
    QSqlDatabase openPackagedCopy();
    bool run(const QSqlDatabase &database, const QString &sql);
    QVariant value(const QSqlDatabase &database, const QString &sql);
    // The count includes the UPDATE statements a test runs itself to prepare the row. Tests that
    // do so take the count afterwards and compare against that.
    int writeCount(const QSqlDatabase &database)
    {
        return value(database, QStringLiteral("SELECT N FROM KD_WRITES")).toInt();
    }

    TPackagedTestDatabase mPackaged{QStringLiteral("settings")};
};

void TstProgramSettingsDb::initTestCase()
{
    QVERIFY(mPackaged.isValid());
    TTestDatabase::temporaryRoot();
    // setSearchPaths replaces whatever is registered for its prefix, so it comes after the general
    // setup to have the last word.
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {packagedDir});
    // Called only so that the shared object exists before the tests, which then work with settings
    // objects of their own.
    TProgramSettings::instance();
}

// Runs after each test and each data row, also when a failed check left the test early, so the
// next one starts without open connections.
void TstProgramSettingsDb::cleanup()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps a closed connection from being opened just to be closed again. The
        // temporary handle is gone at the end of this statement, before removeDatabase is called.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase TstProgramSettingsDb::openPackagedCopy()
{
    // A trigger counts the writes to the settings table.
    return mPackaged.open({QStringLiteral("CREATE TABLE KD_WRITES (N INTEGER NOT NULL)"),
                           QStringLiteral("INSERT INTO KD_WRITES (N) VALUES (0)"),
                           QStringLiteral("CREATE TRIGGER KD_COUNT_WRITES FOR G_SETTINGS AFTER INSERT OR UPDATE AS "
                                          "BEGIN UPDATE KD_WRITES SET N = N + 1; END")});
}

bool TstProgramSettingsDb::run(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::run(database, sql);
}

QVariant TstProgramSettingsDb::value(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::value(database, sql);
}

void TstProgramSettingsDb::emptyTableTakesLocaleDefaults_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("rhythmNames");
    QTest::addColumn<int>("cadenceNames");

    // French with Canada shows that the country decides and not the language: the expected values
    // are the same as for English in the United States.
    QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << QStringLiteral("Letter") << 1 << 2;
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("Letter") << 1 << 2;
    QTest::newRow("US Outlying Islands") << QLocale(QLocale::English, QLocale::UnitedStatesOutlyingIslands)
                                         << QStringLiteral("Letter") << 1 << 2;
    QTest::newRow("Australia") << QLocale(QLocale::English, QLocale::Australia) << QStringLiteral("A4") << 0 << 0;
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("A4") << 0 << 0;
}

void TstProgramSettingsDb::emptyTableTakesLocaleDefaults()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    QFETCH(int, rhythmNames);
    QFETCH(int, cadenceNames);

    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // Without a row readDB has nothing to complete and must create the row itself.
    QVERIFY(run(database, QStringLiteral("DELETE FROM G_SETTINGS")));

    TProgramSettings settings;
    TTaskResult result;
    QVERIFY2(settings.readDB(result, database, locale), qPrintable(result.fullMessage()));
    // The new settings are already stored when readDB returns, so nothing is left to save. The
    // checks below find exactly one row, with APP_NUM 1.
    QCOMPARE(settings.mChanged, false);
    QCOMPARE(settings.reportPaper(), paper);
    QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM G_SETTINGS")).toInt(), 1);
    QCOMPARE(value(database, QStringLiteral("SELECT APP_NUM FROM G_SETTINGS")).toInt(), 1);
    QCOMPARE(value(database, QStringLiteral("SELECT REPORT_PAPER FROM G_SETTINGS")).toString(), paper);
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_RHYTHM FROM G_SETTINGS")).toInt(), rhythmNames);
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_CADENCE FROM G_SETTINGS")).toInt(), cadenceNames);
    // The program language does not follow the locale: the German and the French rows expect en_US
    // as well.
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_CURRENT FROM G_SETTINGS")).toString(), QStringLiteral("en_US"));
}

void TstProgramSettingsDb::packagedRowIsCompletedOnce()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // The packaged row leaves the paper and the note-value names to the first computer.
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_RHYTHM FROM G_SETTINGS WHERE APP_NUM = 1")).toInt(), -1);
    QVERIFY(value(database, QStringLiteral("SELECT REQUIRE_TOTP_FOR_ACCESS FROM G_SETTINGS WHERE APP_NUM = 1")).isNull());

    TTaskResult result;
    TProgramSettings first;
    QVERIFY2(first.readDB(result, database, canada), qPrintable(result.fullMessage()));
    // Paper and note names are completed in a single write, not one for each column.
    QCOMPARE(writeCount(database), 1);

    // The second reader has an Australian locale, which would give A4, 0 and 0 on an empty table.
    // It must find Letter, 1 and 2 as the first one stored them, and write nothing.
    TProgramSettings second;
    QVERIFY2(second.readDB(result, database, QLocale(QLocale::English, QLocale::Australia)),
             qPrintable(result.fullMessage()));
    QCOMPARE(writeCount(database), 1);
    QCOMPARE(second.mReportPaper, QStringLiteral("Letter"));
    QCOMPARE(second.mLangRhythm, 1);
    // Reading also passes the choice of note names on to the shared content settings, so they have
    // to agree with mLangRhythm.
    QVERIFY(TContentSettings::instance().americanRhythmNames);
    QCOMPARE(second.mLangCadence, 2);
    // The packaged row signs users in by name and password; otherwise it holds the
    // table's defaults.
    const TProgramSettings &factory = TProgramSettings::factoryDefaults();
    QCOMPARE(second.mSecurityLevel, 2);
    QCOMPARE(second.mUserLoginFriendly, true);
    QCOMPARE(second.mUserSingleVoice, factory.mUserSingleVoice);
    QCOMPARE(second.mPwsLength, 8);
    QCOMPARE(second.mPwsLengthStaff, 8);
    QCOMPARE(second.mResultPicture, 1);
    QCOMPARE(second.mScoreDisplay, 2);
    QCOMPARE(second.mScoreContentPerNote, true);
    QCOMPARE(second.mMidiThrough, true);
    QCOMPARE(second.mLangCurrent, QStringLiteral("en_US"));
    QCOMPARE(second.mQuestionRetryText.source(), QStringLiteral("Not quite..."));
    // Only the four lowest switches are compared: bits 0, 2 and 3 are on and bit 1 is off.
    QCOMPARE(second.mSchoolSoundSwitches.to_ulong() & 0xF, 0b1101ul);
    // The column is NULL in the packaged row, which becomes an empty optional and not a level with
    // the value 0.
    QVERIFY(!second.mRequireTotpForAccess.has_value());
}

void TstProgramSettingsDb::completeRowIsNotWrittenBack()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // With both values present there is nothing to complete. The tilde at the end of the paper
    // name stands for endless pages: 'A4~' is read as paper A4 with reportEndlessPages true.
    QVERIFY(run(database, QStringLiteral("UPDATE G_SETTINGS SET LANG_RHYTHM = 0, REPORT_PAPER = 'A4~'")));
    const int before = writeCount(database);

    TProgramSettings settings;
    // Set by hand, so that the check below shows readDB clearing the flag even when it writes
    // nothing.
    settings.mChanged = true;
    TTaskResult result;
    QVERIFY2(settings.readDB(result, database, canada), qPrintable(result.fullMessage()));
    QCOMPARE(writeCount(database), before);
    QCOMPARE(settings.mChanged, false);
    QCOMPARE(settings.reportPaper(), QStringLiteral("A4"));
    QCOMPARE(settings.reportEndlessPages(), true);
    // The Canadian locale would have given 1, but the stored 0 counts as a choice and stays.
    QCOMPARE(settings.mLangRhythm, 0);
    QVERIFY(!TContentSettings::instance().americanRhythmNames);
}

void TstProgramSettingsDb::emptyLanguageBecomesEnglish()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // Note names and paper are filled in, so the empty language is the only reason left for a
    // write, and the count must rise by exactly one.
    QVERIFY(run(database, QStringLiteral("UPDATE G_SETTINGS SET LANG_CURRENT = '', LANG_RHYTHM = 0, REPORT_PAPER = 'A4'")));
    const int before = writeCount(database);

    TProgramSettings settings;
    TTaskResult result;
    QVERIFY2(settings.readDB(result, database, canada), qPrintable(result.fullMessage()));
    QCOMPARE(settings.mLangCurrent, QStringLiteral("en_US"));
    QCOMPARE(writeCount(database), before + 1);
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_CURRENT FROM G_SETTINGS")).toString(), QStringLiteral("en_US"));
}

void TstProgramSettingsDb::everyColumnRoundTrips()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    TRetryTranslator translator;
    // Installed before the retry text is set below, so that its source finds a translation.
    QVERIFY(QCoreApplication::installTranslator(&translator));

    TProgramSettings written;
    written.mSecurityLevel = 3;
    written.mAdminPasswordEnc = QStringLiteral("0a0b0c");
    written.mFormsOnlyLoginName = true;
    // Paper and endless pages share this one field, so the tilde has to survive the round trip
    // too.
    written.mReportPaper = QStringLiteral("Legal~");
    written.mReportsOnlyLoginName = true;
    written.mServiceConfigured = true;
    written.mUserAutoNum = 1000042;
    written.mUserAutoPasswordEnc = QStringLiteral("1f2e3d");
    written.mUserAutoEnrol = false;
    written.mUserChangeDetails = false;
    written.mUserChangeDetailsClass = false;
    written.mUserChangeDetailsPrompt = false;
    written.mUserSingleVoice = 5;
    written.mUserSingleShowCorrect = false;
    written.mUserLoginFriendly = true;
    written.mUserCanChangeName = false;
    written.mUserCanChangeEmail = false;
    written.mUserCanChangeInstrument = false;
    written.mAssistantCanAssignTasks = false;
    written.mAssistantCanAssignSyllabi = false;
    written.mPwsLength = 10;
    written.mPwsUpperLower = true;
    written.mPwsNumbers = true;
    written.mPwsPunctuation = true;
    written.mPwsLengthStaff = 14;
    written.mPwsUpperLowerStaff = true;
    written.mPwsNumbersStaff = false;
    written.mPwsPunctuationStaff = true;
    written.mRequireTotpForAccess = TUserAccessLevel::Teacher;
    written.mLangCurrent = QStringLiteral("de_DE");
    written.mLangRhythm = 1;
    written.mLangChopro = true;
    written.mLangGermanNotation = true;
    written.mLangCadence = 2;
    written.mQuestionRetryText.setSource(QStringLiteral("Try once more"), true);
    written.mSchoolSoundSwitches.set(TProgramSettings::ssStartup, false);
    written.mSchoolSoundSwitches.set(TProgramSettings::ssClosing, true);
    written.mSchoolSoundSwitches.set(TProgramSettings::ssCorrect, false);
    written.mCloudCanChangeSounds = false;
    written.mMidiOutput = false;
    written.mMidiInput = false;
    written.mMidiThrough = false;
    written.mMidiStopUponInput = true;
    written.mResultPicture = 2;
    written.mScoreDisplay = 0;
    written.mScoreRetryWrong = true;
    written.mScoreContentPerNote = false;
    written.mChanged = true;
    // The text shown is now the translation, while the source stays English. This makes the two
    // distinguishable when the stored column is checked.
    QCOMPARE(written.mQuestionRetryText.text(), QStringLiteral("Encore une fois"));

    TTaskResult result;
    QVERIFY2(written.writeDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(written.mChanged, false);
    // The stored forms: booleans as 0 and 1, the access level in the database's code, the
    // retry text's source rather than its translation.
    QCOMPARE(value(database, QStringLiteral("SELECT USER_AUTO_ENROL FROM G_SETTINGS")).toInt(), 0);
    QCOMPARE(value(database, QStringLiteral("SELECT FORMS_ONLY_LOGIN_NAME FROM G_SETTINGS")).toInt(), 1);
    // The code in the database is not the number of the enumeration value: Teacher is stored as 1,
    // and requiredOneTimePassword_data lists other codes.
    QCOMPARE(value(database, QStringLiteral("SELECT REQUIRE_TOTP_FOR_ACCESS FROM G_SETTINGS")).toInt(), 1);
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_SCADEG FROM G_SETTINGS")).toInt(), 0);
    QCOMPARE(value(database, QStringLiteral("SELECT QUESTION_RETRY_TEXT FROM G_SETTINGS")).toString(),
             QStringLiteral("Try once more"));
    QCOMPARE(value(database, QStringLiteral("SELECT SOUND_CLOSING FROM G_SETTINGS")).toInt(), 1);

    // A new object starts from the defaults, so any value that differs from them below must have
    // come from the row. The Canadian locale changes nothing, as paper and note names are already
    // stored.
    TProgramSettings read;
    QVERIFY2(read.readDB(result, database, canada), qPrintable(result.fullMessage()));
    // The translator is gone before text() is called further down. That the translation is still
    // expected there shows it is worked out while the row is read and then kept, not looked up on
    // each call.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(read.mChanged, false);
    QCOMPARE(read.mSecurityLevel, 3);
    QCOMPARE(read.mAdminPasswordEnc, written.mAdminPasswordEnc);
    QCOMPARE(read.mFormsOnlyLoginName, true);
    QCOMPARE(read.mReportPaper, QStringLiteral("Legal~"));
    QCOMPARE(read.mReportsOnlyLoginName, true);
    QCOMPARE(read.mServiceConfigured, true);
    QCOMPARE(read.mUserAutoNum, 1000042);
    QCOMPARE(read.mUserAutoPasswordEnc, written.mUserAutoPasswordEnc);
    QCOMPARE(read.mUserAutoEnrol, false);
    QCOMPARE(read.mUserChangeDetails, false);
    QCOMPARE(read.mUserChangeDetailsClass, false);
    QCOMPARE(read.mUserChangeDetailsPrompt, false);
    QCOMPARE(read.mUserSingleVoice, 5);
    QCOMPARE(read.mUserSingleShowCorrect, false);
    QCOMPARE(read.mUserLoginFriendly, true);
    QCOMPARE(read.mUserCanChangeName, false);
    QCOMPARE(read.mUserCanChangeEmail, false);
    QCOMPARE(read.mUserCanChangeInstrument, false);
    QCOMPARE(read.mAssistantCanAssignTasks, false);
    QCOMPARE(read.mAssistantCanAssignSyllabi, false);
    QCOMPARE(read.mPwsLength, 10);
    QCOMPARE(read.mPwsUpperLower, true);
    QCOMPARE(read.mPwsNumbers, true);
    QCOMPARE(read.mPwsPunctuation, true);
    QCOMPARE(read.mPwsLengthStaff, 14);
    QCOMPARE(read.mPwsUpperLowerStaff, true);
    QCOMPARE(read.mPwsNumbersStaff, false);
    QCOMPARE(read.mPwsPunctuationStaff, true);
    QVERIFY(read.mRequireTotpForAccess == TUserAccessLevel::Teacher);
    QCOMPARE(read.mLangCurrent, QStringLiteral("de_DE"));
    QCOMPARE(read.isGermanLanguage(), true);
    QCOMPARE(read.mLangRhythm, 1);
    QCOMPARE(read.mLangChopro, true);
    QCOMPARE(read.mLangGermanNotation, true);
    QCOMPARE(read.mLangCadence, 2);
    QCOMPARE(read.mQuestionRetryText.source(), QStringLiteral("Try once more"));
    QCOMPARE(read.mQuestionRetryText.text(), QStringLiteral("Encore une fois"));
    // As in the packaged row test, only the four lowest switches take part in the comparison.
    QCOMPARE(read.mSchoolSoundSwitches.to_ulong() & 0xF, written.mSchoolSoundSwitches.to_ulong() & 0xF);
    QCOMPARE(read.mCloudCanChangeSounds, false);
    QCOMPARE(read.mMidiOutput, false);
    QCOMPARE(read.mMidiInput, false);
    QCOMPARE(read.mMidiThrough, false);
    QCOMPARE(read.mMidiStopUponInput, true);
    QCOMPARE(read.mResultPicture, 2);
    QCOMPARE(read.mScoreDisplay, 0);
    QCOMPARE(read.mScoreRetryWrong, true);
    QCOMPARE(read.mScoreContentPerNote, false);
}

void TstProgramSettingsDb::staffRulesFollowStudentRulesWithoutTheirColumns()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // An older database: no staff rules, no retry text, no prompt switch.
    QVERIFY(run(database, QStringLiteral("ALTER TABLE G_SETTINGS DROP PWS_LENGTH_STAFF, DROP PWS_UPPERLOWER_STAFF, "
                                         "DROP PWS_NUMBERS_STAFF, DROP PWS_PUNCTUATION_STAFF, DROP QUESTION_RETRY_TEXT, "
                                         "DROP USER_CHANGE_DETAILS_PROMPT")));
    // The four student rules get a mix of values, so each staff rule can be traced to its own
    // counterpart: 11, 1, 0, 1 must appear as 11, true, false, true.
    QVERIFY(run(database, QStringLiteral("UPDATE G_SETTINGS SET PWS_LENGTH = 11, PWS_UPPERLOWER = 1, PWS_NUMBERS = 0, "
                                         "PWS_PUNCTUATION = 1")));

    TProgramSettings settings;
    // Set before reading, so the check below can show that readDB leaves the field alone when its
    // column is missing.
    settings.mUserChangeDetailsPrompt = false;
    TTaskResult result;
    QVERIFY2(settings.readDB(result, database, canada), qPrintable(result.fullMessage()));
    QCOMPARE(settings.mPwsLengthStaff, 11);
    QCOMPARE(settings.mPwsUpperLowerStaff, true);
    QCOMPARE(settings.mPwsNumbersStaff, false);
    QCOMPARE(settings.mPwsPunctuationStaff, true);
    // Fields of missing columns keep their values.
    QCOMPARE(settings.mUserChangeDetailsPrompt, false);
    QCOMPARE(settings.mQuestionRetryText.source(), QStringLiteral("Not quite..."));

    // Writing names only the columns the table has.
    settings.mPwsLength = 12;
    // Naming a single dropped column would make the whole statement fail, so this success, with
    // the new length 12 stored, shows that they are left out.
    QVERIFY2(settings.writeDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(value(database, QStringLiteral("SELECT PWS_LENGTH FROM G_SETTINGS")).toInt(), 12);
}

void TstProgramSettingsDb::requiredOneTimePassword_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("level");

    // The level -1 is used in this table only, for a row where no level is expected; the stored
    // value in that case is NULL.
    QTest::newRow("not set") << QVariant() << -1;
    QTest::newRow("administrators (code 2)") << QVariant(2) << int(TUserAccessLevel::Admin);
    QTest::newRow("graders (code 4)") << QVariant(4) << int(TUserAccessLevel::Grader);
    QTest::newRow("students (code 0)") << QVariant(0) << int(TUserAccessLevel::Student);
}

void TstProgramSettingsDb::requiredOneTimePassword()
{
    QFETCH(QVariant, stored);
    QFETCH(int, level);

    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // An invalid QVariant stands for NULL, which has to be written into the statement as a keyword
    // and not as an empty string.
    QVERIFY(run(database, QStringLiteral("UPDATE G_SETTINGS SET REQUIRE_TOTP_FOR_ACCESS = %1")
                              .arg(stored.isValid() ? stored.toString() : QStringLiteral("NULL"))));
    TProgramSettings settings;
    // Starts with a level that none of the data rows expects, so a NULL column must actively clear
    // it and a code must replace it.
    settings.mRequireTotpForAccess = TUserAccessLevel::SysAdmin;
    TTaskResult result;
    QVERIFY2(settings.readDB(result, database, canada), qPrintable(result.fullMessage()));
    QCOMPARE(settings.mRequireTotpForAccess.has_value(), level >= 0);
    if (level >= 0)
        QCOMPARE(int(*settings.mRequireTotpForAccess), level);

    // The row is changed behind the back of the settings object. writeDB must then put back the
    // value that was read, and for an empty optional it must write NULL: if it skipped the column,
    // the 3 would remain.
    QVERIFY(run(database, QStringLiteral("UPDATE G_SETTINGS SET REQUIRE_TOTP_FOR_ACCESS = 3")));
    QVERIFY2(settings.writeDB(result, database), qPrintable(result.fullMessage()));
    const QVariant written = value(database, QStringLiteral("SELECT REQUIRE_TOTP_FOR_ACCESS FROM G_SETTINGS"));
    QCOMPARE(written.isNull(), !stored.isValid());
    if (stored.isValid())
        QCOMPARE(written.toInt(), stored.toInt());
}

void TstProgramSettingsDb::emptyRetryTextTakesTheDefault()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // Note names and paper are filled in so that no locale default causes a write and the counter
    // reacts to the retry text alone.
    QVERIFY(run(database, QStringLiteral("UPDATE G_SETTINGS SET QUESTION_RETRY_TEXT = '', LANG_RHYTHM = 0, "
                                         "REPORT_PAPER = 'A4'")));
    const int before = writeCount(database);
    TProgramSettings settings;
    TTaskResult result;
    QVERIFY2(settings.readDB(result, database, canada), qPrintable(result.fullMessage()));
    QCOMPARE(settings.mQuestionRetryText.source(), QStringLiteral("Not quite..."));
    QCOMPARE(settings.mQuestionRetryText.translateFlag(), true);
    // Unlike an empty language, an empty retry text is replaced in memory only. The row keeps its
    // empty text until the next writeDB, which stores the default.
    QCOMPARE(writeCount(database), before);

    QVERIFY2(settings.writeDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(value(database, QStringLiteral("SELECT QUESTION_RETRY_TEXT FROM G_SETTINGS")).toString(),
             QStringLiteral("Not quite..."));
}

void TstProgramSettingsDb::autoLoginPassword()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    TProgramSettings settings;
    TTaskResult result;
    // At this level the call returns true but leaves both the field and the table alone, so
    // callers need not check the level first.
    QCOMPARE(settings.mSecurityLevel, 2);
    QVERIFY(settings.setAutoLoginPassword(result, database, QStringLiteral("Fugue 7")));
    QCOMPARE(writeCount(database), 0);
    QCOMPARE(settings.mUserAutoPasswordEnc, QString());

    settings.mSecurityLevel = 3;
    QVERIFY2(settings.setAutoLoginPassword(result, database, QStringLiteral("Fugue 7")), qPrintable(result.fullMessage()));
    // The expected value is computed independently of the settings class, with the key from the
    // built-in build settings. The seven characters of the text give 14 hexadecimal digits.
    const QString expected = scrambled(QStringLiteral("Fugue 7"), TProgramBuildSettings::builtIn().connectionKey);
    QCOMPARE(settings.mUserAutoPasswordEnc, expected);
    QCOMPARE(writeCount(database), 1);
    QCOMPARE(value(database, QStringLiteral("SELECT USER_AUTO_PASSWORD_ENC FROM G_SETTINGS")).toString(), expected);

    // The same password again leads to the same stored form, so no second write takes place and
    // the count stays at 1.
    QVERIFY(settings.setAutoLoginPassword(result, database, QStringLiteral("Fugue 7")));
    QCOMPARE(writeCount(database), 1);
}

void TstProgramSettingsDb::copyCloudSettingsToLocal()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    TProgramSettings settings;
    // Both kinds of quotation mark are in the value, and it must arrive in the column unchanged.
    // Pasted into the statement without quoting, it would break the SQL.
    settings.mLangCurrent = QStringLiteral("en_\"U'S");
    settings.mSchoolSoundSwitches.set(TProgramSettings::ssStartup, false);
    // Differs from what the row holds, so it would be noticed if more than the language and the
    // sounds were copied.
    settings.mReportPaper = QStringLiteral("Tabloid");
    TTaskResult result;
    QVERIFY2(settings.copyCloudSettingsToLocal(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(value(database, QStringLiteral("SELECT LANG_CURRENT FROM G_SETTINGS WHERE APP_NUM = 1")).toString(),
             QStringLiteral("en_\"U'S"));
    QCOMPARE(value(database, QStringLiteral("SELECT SOUND_STARTUP FROM G_SETTINGS WHERE APP_NUM = 1")).toInt(), 0);
    // Nothing else of the row changes.
    QCOMPARE(value(database, QStringLiteral("SELECT REPORT_PAPER FROM G_SETTINGS WHERE APP_NUM = 1")).toString(), QString());
}

void TstProgramSettingsDb::missingMandatoryColumnIsAnError()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    // In contrast to the columns dropped in staffRulesFollowStudentRulesWithoutTheirColumns, this
    // one is mandatory, so readDB must fail instead of keeping the value of the field.
    QVERIFY(run(database, QStringLiteral("ALTER TABLE G_SETTINGS DROP LANG_CADENCE")));

    TProgramSettings settings;
    settings.mLangRhythm = 7;
    TTaskResult result;
    QVERIFY(!settings.readDB(result, database, canada));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // The message has to name the column, so that the cause can be found from the error alone.
    QVERIFY2(result.message().contains(QLatin1String("LANG_CADENCE")), qPrintable(result.message()));
    QCOMPARE(writeCount(database), 0);

    // The same result object is used again. Clearing it first ensures that the error checked below
    // comes from writeDB and not from the failed read.
    result.clear();
    QVERIFY(!settings.writeDB(result, database));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

void TstProgramSettingsDb::failedWriteKeepsChangedFlag()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    QVERIFY(run(database, QStringLiteral("CREATE EXCEPTION KD_REFUSED 'settings are read-only here'")));
    // The trigger refers to the exception, so that is created first. It refuses inserts and
    // updates but not reading, so readDB gets as far as its write of the locale defaults.
    QVERIFY(run(database, QStringLiteral("CREATE TRIGGER KD_REFUSE FOR G_SETTINGS BEFORE INSERT OR UPDATE AS "
                                         "BEGIN EXCEPTION KD_REFUSED; END")));
    TProgramSettings settings;
    TTaskResult result;
    // The packaged row needs the locale defaults, whose write fails.
    QVERIFY(!settings.readDB(result, database, canada));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // The defaults are in memory but not in the table, so the flag stays set and a later save can
    // try again.
    QCOMPARE(settings.mChanged, true);

    settings.setReportEndlessPages(true);
    result.clear();
    QVERIFY(!settings.writeDB(result, database));
    QCOMPARE(settings.mChanged, true);
    // The paper column is still empty: neither the locale default nor the change to endless pages
    // reached the table.
    QCOMPARE(value(database, QStringLiteral("SELECT REPORT_PAPER FROM G_SETTINGS")).toString(), QString());
}

// A write inside a transaction that then fails to commit is rolled back: the settings are
// still to be stored, and the next save inside a transaction stores them.
void TstProgramSettingsDb::failedCommitKeepsChangedFlag()
{
    const QSqlDatabase database = openPackagedCopy();
    QVERIFY(database.isOpen());
    TProgramSettings settings;
    TTaskResult result;
    // This read also completes the packaged row and stores the result. The paper is therefore
    // fetched afterwards, as the value the rollback must return to.
    QVERIFY2(settings.readDB(result, database, canada), qPrintable(result.fullMessage()));
    const QString stored = value(database, QStringLiteral("SELECT REPORT_PAPER FROM G_SETTINGS")).toString();
    settings.setReportPaper(QStringLiteral("A3"));
    settings.mChanged = true;
    {
        TSqlTransaction transaction(database);
        QVERIFY2(settings.writeDB(result, database), qPrintable(result.fullMessage()));
        // Inside the transaction the flag is cleared as soon as the write succeeds, before anyone
        // knows whether the commit will.
        QCOMPARE(settings.mChanged, false);
        // Marking the transaction as failed makes commit return false and roll back, although each
        // statement before it succeeded.
        transaction.markFailed(QStringLiteral("a later write of the same save failed"));
        QVERIFY(!transaction.commit(result));
    }
    // The settings learn of the outcome without a further call: the flag is set again once the
    // transaction has failed, or the change to A3 would be taken for stored and lost.
    QCOMPARE(settings.mChanged, true);
    QCOMPARE(value(database, QStringLiteral("SELECT REPORT_PAPER FROM G_SETTINGS")).toString(), stored);

    result.clear();
    {
        // The paper A3 is still in memory, so this second save needs only writeDB and a commit
        // that succeeds. This time the flag stays cleared afterwards.
        TSqlTransaction transaction(database);
        QVERIFY2(settings.writeDB(result, database), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(settings.mChanged, false);
    QCOMPARE(value(database, QStringLiteral("SELECT REPORT_PAPER FROM G_SETTINGS")).toString(), QStringLiteral("A3"));
}

// This variant of main creates only a QCoreApplication, so the tests run without a display. That
// object is still needed, for example to install the translator.
QTEST_GUILESS_MAIN(TstProgramSettingsDb)
#include "tst_program_settings_db.moc"
