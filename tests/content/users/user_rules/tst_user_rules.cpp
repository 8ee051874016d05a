// The rules around a user record: what a save needs, the password rules, the access and
// voice choices, the singing range, the display name, the frozen state, and the lookups
// by name, number and password against copies of the packaged database.

#include "content/users/user.h"
#include "content/users/user_access.h"
#include "content/users/user_list.h"

#include "application/settings/program_settings.h"
#include "content/music/pitch_range.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "packaged_test_database.h"
#include "report_fixture.h"
#include "stub_translator.h"

#include <QtTest/QtTest>

// Checks the rules TUser applies to a user record, most of them on plain objects in memory and
// table-driven, with the _data slots giving input and expected answer. The last four tests open a
// database, for the field lengths, the lookups by name and number, and the password comparison.
// Some rules read the global program settings, so init() saves these before each test and
// cleanup() puts them back, which leaves tests free to change them. Lookups answer false for "not
// found" and for an error alike, so those tests also look at the TTaskResult.
class tst_UserRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void check_data();
    void check();
    void checkPassword_data();
    void checkPassword();
    void formattedName_data();
    void formattedName();
    void accessValuesTranslated();
    void offerAccessValue();
    void voiceTypeValues();
    void vocalRange_data();
    void vocalRange();
    void isFrozen_data();
    void isFrozen();
    void securityTests();
    void maxLengths();
    void lookups();
    void lookupsFail();
    void passwordMatches();

private:
    // Opened only by the tests that need tables; the others never touch it.
    TPackagedTestDatabase mDatabases{QStringLiteral("user_rules")};
    // Holds a copy, not a pointer, so changes to the live settings do not reach it.
    TProgramSettings mSaved;
};

namespace {

// The names differ in case, 'Anna' and 'bert', for the case-insensitive search in lookups().
// Neither user gets a password here; passwordMatches() sets one for Anna only.
const QStringList Users = {
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, USER_ACCESS) VALUES (1000001, 'Anna', 0)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, USER_ACCESS) VALUES (1000002, 'bert', 1)"),
};

// Fills in just the three names, which is all formattedName() is tested with; everything else
// keeps its default.
TUser user(const QString &loginName, const QString &firstName, const QString &lastName)
{
    TUser u;
    u.loginName = loginName;
    u.firstName = firstName;
    u.lastName = lastName;
    return u;
}

} // namespace

void tst_UserRules::init()
{
    // Qt Test calls init() before every test function and every data row, so each row starts from
    // the same settings.
    mSaved = *TProgramSettings::instance();
}

void tst_UserRules::cleanup()
{
    // Runs after a failed test as well, so a changed LTI, security or cloud setting cannot leak
    // into the next one.
    TProgramSettings::setInstance(mSaved);
}

// An empty expected text means the record may be saved; otherwise it is the one message returned.
void tst_UserRules::check_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<bool>("havePassword");
    QTest::addColumn<bool>("lti");
    QTest::addColumn<QString>("lmsId");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QString>("expected");

    const QString noName = QStringLiteral("Each user must have a name!");
    const QString noPassword = QStringLiteral("Each user must have a password!");
    const QString noClass = QStringLiteral("Each user must belong to a class!");
    QTest::newRow("valid") << "anna" << true << false << "" << 1 << "";
    // Everything is wrong here, but only the name is reported: check() stops at the first fault.
    // Three blanks count as no name.
    QTest::newRow("blank name before the rest") << "   " << false << false << "" << 0 << noName;
    QTest::newRow("no password") << "anna" << false << false << "" << 1 << noPassword;
    // Without a password the record still passes if the session is an LTI one or, in the next row,
    // if the user has an LMS id. Either one alone is enough.
    QTest::newRow("no password in an LTI session") << "anna" << false << true << "" << 1 << "";
    QTest::newRow("no password with an LMS id") << "anna" << false << false << "lms-7" << 1 << "";
    QTest::newRow("no class") << "anna" << true << false << "" << 0 << noClass;
    // A class number has to be positive: 1 passes, 0 and -3 do not.
    QTest::newRow("negative class") << "anna" << true << false << "" << -3 << noClass;
}

void tst_UserRules::check()
{
    QFETCH(QString, loginName);
    QFETCH(bool, havePassword);
    QFETCH(bool, lti);
    QFETCH(QString, lmsId);
    QFETCH(int, classNum);
    QFETCH(QString, expected);

    // check() takes no settings argument, so the LTI state has to be set on the global instance.
    TProgramSettings::instance()->mLtiSession = lti;
    TUser u;
    u.loginName = loginName;
    u.havePassword = havePassword;
    u.lmsId = lmsId;
    u.classNum = classNum;
    QCOMPARE(u.check(), expected);
}

// Each row lists all the messages expected, in order. Unlike check(), the password test reports
// every broken rule and not just the first.
void tst_UserRules::checkPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("access");
    // Length, mixed case, digit, non-alphanumeric: of the student set, the staff set gets
    // length 4 and every rule.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("upperLower");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<bool>("punctuation");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("bulleted");
    QTest::addColumn<QStringList>("expected");

    const QString tooShort = QStringLiteral("must be at least 8 characters");
    const QString spaces = QStringLiteral("must not contain spaces");
    const QString nonPrintable = QStringLiteral("contains non-printable characters");
    const QString digit = QStringLiteral("must contain at least one digit");
    const QString mixed = QStringLiteral("must contain both uppercase and lowercase characters");
    const QString punctuation = QStringLiteral("must contain at least one non-alphanumeric character");
    const int student = 0;
    // The access level travels through the table as an int and is cast back in the test.
    const int teacher = int(TUserAccessLevel::Teacher);

    QTest::newRow("8 characters pass") << "abcdefgh" << student << 8 << false << false << false << false << false
                                       << QStringList();
    // With a minimum of 8, 8 letters pass and 7 fail, so the limit itself is allowed.
    QTest::newRow("7 characters fail") << "abcdefg" << student << 8 << false << false << false << false << false
                                       << QStringList{tooShort};
    QTest::newRow("one blank") << "abcd efgh" << student << 8 << false << false << false << false << false
                               << QStringList{spaces};
    // The blank satisfies the rule for a non-alphanumeric character, yet is still refused as a
    // space, so one message is left.
    QTest::newRow("blank is non-alphanumeric") << "abcd efgh" << student << 8 << false << false << true << false
                                               << false << QStringList{spaces};
    // A tab gets the non-printable message and not the one about spaces. It does not count as a
    // non-alphanumeric character either, so that rule is reported too.
    QTest::newRow("tab is non-printable, not a space")
        << "abcd\tefgh" << student << 8 << false << false << true << false << false
        << QStringList{nonPrintable, punctuation};
    QTest::newRow("digit required") << "abcdefgh" << student << 8 << false << true << false << false << false
                                    << QStringList{digit};
    // Seven letters and an Arabic-Indic digit make 8 characters. The digit rule accepts any
    // Unicode digit, not just 0 to 9.
    QTest::newRow("non-Latin digit counts") << QString::fromUtf8("abcdefg\u0663") << student << 8 << false << true
                                            << false << false << false << QStringList();
    // The same lowercase password passes here and fails in the next row. The only difference is
    // the cloud flag: the mixed-case rule has no effect without it, even when switched on.
    QTest::newRow("mixed case never locally") << "abcdefgh" << student << 8 << true << false << false << false
                                              << false << QStringList();
    QTest::newRow("mixed case in the cloud") << "abcdefgh" << student << 8 << true << false << false << true
                                             << false << QStringList{mixed};
    QTest::newRow("mixed case kept") << "abcdEFGH" << student << 8 << true << false << false << true << false
                                     << QStringList();
    QTest::newRow("punctuation kept") << "abcdefg!" << student << 8 << false << false << true << false << false
                                      << QStringList();
    // Five characters, "a", "b", blank, "c" and tab, with every rule on. Five messages come back
    // and not six, because the blank meets the punctuation rule. Bulleting puts "- " before each
    // message.
    QTest::newRow("all broken in order, bulleted")
        << "ab c\t" << student << 8 << true << true << true << true << true
        << QStringList{"- " + tooShort, "- " + spaces, "- " + nonPrintable, "- " + digit, "- " + mixed};
    // The student columns ask for 8 characters and nothing else, but a teacher is held to the
    // staff set: 5 characters satisfy its minimum of 4, while the digit, mixed-case and
    // punctuation rules all apply.
    QTest::newRow("staff rules for a teacher")
        << "abcde" << teacher << 8 << false << false << false << true << false
        << QStringList{digit, mixed, punctuation};
    // QString stores this letter as two code units, a surrogate pair. Looked at one by one, the
    // halves would be non-printable, so an empty list shows that they are read as a single letter.
    QTest::newRow("a letter outside the basic plane is one character")
        << QString::fromUtf8("abcdefg\U0001D400") << student << 8 << false << false << false << false << false
        << QStringList();
}

void tst_UserRules::checkPassword()
{
    QFETCH(QString, password);
    QFETCH(int, access);
    QFETCH(int, length);
    QFETCH(bool, upperLower);
    QFETCH(bool, numbers);
    QFETCH(bool, punctuation);
    QFETCH(bool, cloud);
    QFETCH(bool, bulleted);
    QFETCH(QStringList, expected);

    // checkPassword() takes the settings as an argument, so a local object is enough and the
    // global one stays as it is.
    TProgramSettings settings;
    settings.mPwsLength = length;
    settings.mPwsUpperLower = upperLower;
    settings.mPwsNumbers = numbers;
    settings.mPwsPunctuation = punctuation;
    // The staff values are fixed and differ from the student rows, so a mix-up of the two sets
    // changes the messages.
    settings.mPwsLengthStaff = 4;
    settings.mPwsUpperLowerStaff = true;
    settings.mPwsNumbersStaff = true;
    settings.mPwsPunctuationStaff = true;
    settings.mDatabaseCloud = cloud;
    QCOMPARE(TUser::checkPassword(password, TUserAccessLevel(access), settings, bulleted), expected);
}

// The login name is "ab" in every row. The flags choose between the login alone, the names alone
// and both.
void tst_UserRules::formattedName_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("loginOnly");
    QTest::addColumn<bool>("withoutLogin");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full") << "Anna" << "Berg" << false << false << "Berg, Anna (ab)";
    QTest::newRow("without login") << "Anna" << "Berg" << false << true << "Berg, Anna";
    QTest::newRow("login only") << "Anna" << "Berg" << true << false << "ab";
    // With both names empty the login stands alone, without brackets or comma.
    QTest::newRow("no names") << "" << "" << false << false << "ab";
    // The comma and blank stay even when the first name is empty, which gives two blanks before
    // the bracket. The two rows below likewise keep the separator at the end or at the start.
    QTest::newRow("last name only") << "" << "Berg" << false << false << "Berg,  (ab)";
    QTest::newRow("last name only, without login") << "" << "Berg" << false << true << "Berg, ";
    QTest::newRow("first name only") << "Anna" << "" << false << true << ", Anna";
}

void tst_UserRules::formattedName()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, loginOnly);
    QFETCH(bool, withoutLogin);
    QFETCH(QString, expected);

    QCOMPARE(user(QStringLiteral("ab"), first, last).formattedName(loginOnly, withoutLogin), expected);
}

void tst_UserRules::accessValuesTranslated()
{
    // Only two of the six names have a translation, so the other four must fall back to their
    // English source text.
    TStubTranslator translator({{{"g_access.access_name", "Teacher"}, QStringLiteral("Lehrer")},
                                {{"g_access.access_name", "System Administrator"}, QStringLiteral("Systemverwalter")}});
    QCoreApplication::installTranslator(&translator);
    TUserAccessList list;
    // A leftover entry, to show that accessValues() empties the list before filling it: neither
    // "stale" nor a seventh value may turn up.
    list.append(TUserAccessPtr::create(TUserAccessLevel::Admin, QStringLiteral("stale")));
    TUser::accessValues(list);
    const TIntTextList texts = TUser::accessTextList(list);
    // Taken out before the first check, because a failing QCOMPARE returns at once and would skip
    // this line. The texts stay German, as accessTextList() has already looked them up.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(texts.values(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(texts.texts(), (QStringList{"Student", "Grader", "Assistant", "Lehrer", "Administrator",
                                         "Systemverwalter"}));
    // The list entry itself still holds the English source, so the name can be translated anew at
    // each use.
    QCOMPARE(list.at(3)->name.source(), QStringLiteral("Teacher"));
}

// The return value tells whether the list changed: removing a missing level or adding a present
// one gives false and leaves the list as it is.
void tst_UserRules::offerAccessValue()
{
    TUserAccessList list;
    TUser::accessValues(list);
    // Of the six levels Admin is taken out, leaving five; the second call finds nothing to remove.
    QVERIFY(TUser::offerAccessValue(list, false, TUserAccessLevel::Admin));
    QVERIFY(!TUser::offerAccessValue(list, false, TUserAccessLevel::Admin));
    QCOMPARE(list.size(), 5);
    QVERIFY(TUser::offerAccessValue(list, true, TUserAccessLevel::Admin));
    QVERIFY(!TUser::offerAccessValue(list, true, TUserAccessLevel::Admin));
    QCOMPARE(list.size(), 6);
    // Offered again, the level goes to the end of the list.
    QCOMPARE(list.last()->level, TUserAccessLevel::Admin);
    QCOMPARE(list.last()->name.text(), QStringLiteral("Administrator"));
    QVERIFY(TUser::offerAccessValue(list, false, TUserAccessLevel::SysAdmin));
    QVERIFY(TUser::offerAccessValue(list, false, TUserAccessLevel::Teacher));
    // The list was 0, 1, 2, 3, 5, 4 after Admin came back at the end. Without SysAdmin (5) and
    // Teacher (3), 0, 1, 2, 4 remain.
    QCOMPARE(TUser::accessTextList(list).values(), (QList<int>{0, 1, 2, 4}));
}

// The flag reverses the order only. Each number keeps its voice, so 3 is Soprano in both lists.
void tst_UserRules::voiceTypeValues()
{
    QCOMPARE(TUser::voiceTypeValues(false).values(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(TUser::voiceTypeValues(false).texts(), (QStringList{"Bass", "Tenor", "Alto", "Soprano"}));
    QCOMPARE(TUser::voiceTypeValues(true).values(), (QList<int>{3, 2, 1, 0}));
    QCOMPARE(TUser::voiceTypeValues(true).texts(), (QStringList{"Soprano", "Alto", "Tenor", "Bass"}));
}

// Voice type 2 is the alto, as in voiceTypeValues(). Range ends are texts such as "O4 A", meaning
// the note A with octave number 4.
void tst_UserRules::vocalRange_data()
{
    QTest::addColumn<int>("voiceType");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<TPitch>("low");
    QTest::addColumn<TPitch>("high");

    const TPitch altoLow(TNoteNameNS::nnG, 4);
    const TPitch altoHigh(TNoteNameNS::nnF, 6);
    // The start and finish texts are filled in but ignored while the custom flag is off.
    QTest::newRow("alto preset") << 2 << false << "O4 A" << "O6 C" << altoLow << altoHigh;
    QTest::newRow("custom range") << 2 << true << "O4 A" << "O6 C" << TPitch(TNoteNameNS::nnA, 4)
                                  << TPitch(TNoteNameNS::nnC, 6);
    // If one end is missing, the whole preset is used. The valid finish "O6 C" is not combined
    // with the preset's lower end.
    QTest::newRow("custom without start") << 2 << true << "" << "O6 C" << altoLow << altoHigh;
    // A start above its finish is treated like a missing end: the preset is returned, and the ends
    // are not swapped.
    QTest::newRow("custom upside down") << 2 << true << "O6 C" << "O4 A" << altoLow << altoHigh;
    QTest::newRow("bass preset") << 0 << false << "" << "" << TPitch(TNoteNameNS::nnG, 3)
                                 << TPitch(TNoteNameNS::nnE, 5);
    // Only 0 to 3 are known voices. For 7 there is no preset to fall back on, so both ends are
    // default pitches.
    QTest::newRow("unknown voice keeps no note") << 7 << false << "" << "" << TPitch() << TPitch();
}

void tst_UserRules::vocalRange()
{
    QFETCH(int, voiceType);
    QFETCH(bool, custom);
    QFETCH(QString, start);
    QFETCH(QString, finish);
    QFETCH(TPitch, low);
    QFETCH(TPitch, high);

    TUser u;
    u.voiceType = voiceType;
    u.rangeCustom = custom;
    u.rangeStart = start;
    u.rangeFinish = finish;
    const TPitchRange range = u.vocalRange();
    QCOMPARE(range.low, low);
    QCOMPARE(range.high, high);
}

// A daysAgo of -1 means that the user has no first result at all.
void tst_UserRules::isFrozen_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("expected");

    QTest::newRow("old results, cloud") << 0 << 8 << true << true;
    // The limit is exclusive: a first result exactly 7 days old does not freeze the user yet, one
    // of 8 days does.
    QTest::newRow("exactly 7 days") << 0 << 7 << true << false;
    QTest::newRow("recent results") << 0 << 2 << true << false;
    QTest::newRow("no results") << 0 << -1 << true << false;
    // The first result is far older than the limit, but only students freeze; in the next row the
    // same age has no effect outside the cloud.
    QTest::newRow("teacher") << int(TUserAccessLevel::Teacher) << 30 << true << false;
    QTest::newRow("not in the cloud") << 0 << 30 << false << false;
}

void tst_UserRules::isFrozen()
{
    QFETCH(int, access);
    QFETCH(int, daysAgo);
    QFETCH(bool, cloud);
    QFETCH(bool, expected);

    // The current time is passed in, so it can be fixed. With a running clock the row of exactly 7
    // days would already be slightly past the limit.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    TUser u;
    u.access = TUserAccessLevel(access);
    // Without a result the field stays null, which isFrozen() must not take for a very old date.
    if (daysAgo >= 0)
        u.firstResultTime = now.addDays(-daysAgo);
    QCOMPARE(u.isFrozen(cloud, now), expected);
}

// Tests the access comparisons at two security levels, then which users count as active students.
void tst_UserRules::securityTests()
{
    TUser teacher;
    teacher.userNum = 1000005;
    teacher.access = TUserAccessLevel::Teacher;
    // At security level 1 both tests answer false, even for a teacher against a student or against
    // the teacher's own number.
    TProgramSettings::instance()->mSecurityLevel = 1;
    QVERIFY(!teacher.hasHigherAccess(TUserAccessLevel::Student));
    QVERIFY(!teacher.isSelfSecured(1000005));
    TProgramSettings::instance()->mSecurityLevel = 2;
    // At level 2 the comparison is strict: a teacher ranks above an assistant but not above
    // another teacher.
    QVERIFY(teacher.hasHigherAccess(TUserAccessLevel::Assistant));
    QVERIFY(!teacher.hasHigherAccess(TUserAccessLevel::Teacher));
    // True only for the user's own number; 1000006 belongs to somebody else.
    QVERIFY(teacher.isSelfSecured(1000005));
    QVERIFY(!teacher.isSelfSecured(1000006));

    QVERIFY(!teacher.isActiveStudent());
    // A user object with nothing set already counts as an active student, until setDeleted() is
    // called.
    TUser student;
    QVERIFY(student.isActiveStudent());
    student.setDeleted();
    QVERIFY(!student.isActiveStudent());
}

void tst_UserRules::maxLengths()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isValid());
    // These limits are asked of the database, so a change of a column's width has to be followed
    // here. The password limit further down takes no database.
    QCOMPARE(TUser::loginNameMaxLength(database), 100);
    QCOMPARE(TUser::firstNameMaxLength(database), 100);
    QCOMPARE(TUser::lastNameMaxLength(database), 100);
    QCOMPARE(TUser::emailMaxLength(database), 255);
    QCOMPARE(TUser::externalIdMaxLength(database), 100);
    QCOMPARE(TUser::passwordMaxLength(), 100);
}

void tst_UserRules::lookups()
{
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    TTaskResult result;
    // The last argument is the user number to leave out of the search; 0 leaves out nobody. "ANNA"
    // finds 'Anna', so case is ignored.
    QVERIFY(TUser::loginNameInUse(result, database, QStringLiteral("ANNA"), 0));
    // Asked on behalf of Bert, Anna's name is taken. In the next line Anna asks about her own
    // name, which is free to her, so saving a user unchanged does not collide.
    QVERIFY(TUser::loginNameInUse(result, database, QStringLiteral("anna"), 1000002));
    QVERIFY(!TUser::loginNameInUse(result, database, QStringLiteral("anna"), 1000001));
    QVERIFY(!TUser::loginNameInUse(result, database, QStringLiteral("carla"), 0));
    QVERIFY(TUser::userExistNumber(result, database, 1000002));
    QVERIFY(!TUser::userExistNumber(result, database, 1000003));
    // Just the two inserted users are counted, so the database contributes none of its own to the
    // count.
    QCOMPARE(TUserList::userCount(result, database), 2);
    // The lookups also return false on a database error. Only this check shows that the negative
    // answers above mean "not found".
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
}

void tst_UserRules::lookupsFail()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isValid());
    // The table the lookups read is gone: each answer is false (or -1) with the error. The
    // view of each user's courses reads the user tables, so it goes first.
    // The report procedures and views and the sign-in log read them too.
    for (const QString &drop : TReportFixture::dropReportObjects())
        QVERIFY2(TPackagedTestDatabase::run(database, drop), qPrintable(drop));
    // The order matters: whatever refers to G_USER is dropped before it, and each drop is
    // verified, so the lookups below fail for want of the table and not for some other reason.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_USER_LOGIN")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP VIEW VIEW_USERS_DISTINCT_COURSES")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_USER_APP")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE L_USER_INTEREST")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_USER_INSTRUMENT_KEY_RANGE")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_USER_CLASS")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_USER")));
    TTaskResult result;
    QVERIFY(!TUser::loginNameInUse(result, database, QStringLiteral("anna"), 0));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // Cleared before each further lookup; otherwise the error of the previous call would satisfy
    // the next errorType() check.
    result.clear();
    QVERIFY(!TUser::userExistNumber(result, database, 1));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    result.clear();
    // The count returns -1 on failure, so it cannot be confused with 0 users.
    QCOMPARE(TUserList::userCount(result, database), -1);
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

void tst_UserRules::passwordMatches()
{
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    // The password is set and compared with the cloud setting off, whatever the saved settings
    // say; cleanup() restores it.
    TProgramSettings::instance()->mDatabaseCloud = false;
    TTaskResult result;
    // Anna was inserted without a password, so one is stored first, with an empty string in the
    // place of the old one.
    QVERIFY(TDatabase::changeUserPassword(result, database, true, 1000001, QString(), QStringLiteral("Secret-42"),
                                          false));
    QVERIFY(TUser::passwordMatches(result, database, 1000001, QStringLiteral("Secret-42")));
    // Unlike login names, passwords are compared with regard to case.
    QVERIFY(!TUser::passwordMatches(result, database, 1000001, QStringLiteral("secret-42")));
    // Bert has no password and 1000009 does not exist. Both simply do not match, and the check
    // below shows that neither is reported as an error.
    QVERIFY(!TUser::passwordMatches(result, database, 1000002, QStringLiteral("Secret-42")));
    QVERIFY(!TUser::passwordMatches(result, database, 1000009, QStringLiteral("Secret-42")));
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
}

QTEST_GUILESS_MAIN(tst_UserRules)
#include "tst_user_rules.moc"
