// The rights checked again before a user is written: which access levels an editor may
// give, what may change of a user above the editor's level, the only System Administrator,
// and what a Student or Grader may change of its own record.

#include "content/users/user_write_rights.h"

#include "content/users/user.h"

#include <QtTest/QtTest>

namespace {

// Each row names one of these, and check() applies it to a copy of the stored record, so the two
// records differ in at most that one respect and the answer can be traced to it.
enum Change {
    NoChange,
    AccessTo,        // the access level becomes `level`
    Rename,          // another first name
    OtherClass,      // another default class and class set
    OtherPrograms,   // another application set
    OwnLogin,        // another login name
    SetMustChange,   // the must-change flag set
    ClearMustChange, // the must-change flag cleared
    NewPassword,     // a password waiting for the write
};

} // namespace

// addColumn and QFETCH carry row values by metatype, so the enum has to be declared before
// check_data() uses it, and at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class tst_UserWriteRights : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
};

// Each row holds the editor, the stored record, one change and the exact text expected back; an
// empty text means the write is allowed. `level` is read only for AccessTo, so the other rows put
// 0 there.
void tst_UserWriteRights::check_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<bool>("own");     // the editor writes its own record
    QTest::addColumn<int>("stored");   // the stored level; -1 for a new user
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("onlySystemAdministrator");
    // False stands for running without logins: the rule about levels above the editor's then gives
    // way, as the row where level 0 hands out level 5 shows.
    QTest::addColumn<bool>("levelsApply");
    QTest::addColumn<QString>("problem");

    const QString above = QStringLiteral("You may not give an access level above your own.");
    const QString classesOnly = QStringLiteral("You may change only the classes of a user whose access level is above yours.");
    const QString own = QStringLiteral("You may not change your own user name, access level or programs.");
    const QString mustChange = QStringLiteral("You may not ask yourself to change your password.");
    const QString onlySysAdmin = QStringLiteral("The only System Administrator keeps that access level.");

    QTest::newRow("teacher makes a student a teacher") << 3 << false << 0 << AccessTo << 3 << false << true << "";
    // The limit is the editor's own level, inclusive: 3 giving 3 passes in the row before, while 3
    // giving 4 is refused.
    QTest::newRow("teacher makes a student an administrator") << 3 << false << 0 << AccessTo << 4 << false << true
                                                              << above;
    QTest::newRow("teacher adds an administrator") << 3 << false << -1 << AccessTo << 4 << false << true << above;
    QTest::newRow("teacher adds a teacher") << 3 << false << -1 << AccessTo << 3 << false << true << "";
    // The stored level decides here, not the new one: 0 is well below the editor's 3, but the
    // record stands at 4, so the answer is the one about classes.
    QTest::newRow("teacher lowers an administrator") << 3 << false << 4 << AccessTo << 0 << false << true
                                                     << classesOnly;
    QTest::newRow("teacher renames an administrator") << 3 << false << 4 << Rename << 0 << false << true << classesOnly;
    QTest::newRow("teacher sets an administrator's password") << 3 << false << 4 << NewPassword << 0 << false << true
                                                              << classesOnly;
    // The same pair of levels as in the refused rows above, 3 against 4, but the change touches
    // only the class set and default class, which is allowed.
    QTest::newRow("teacher moves an administrator to another class")
        << 3 << false << 4 << OtherClass << 0 << false << true << "";
    QTest::newRow("administrator renames an administrator") << 4 << false << 4 << Rename << 0 << false << true << "";
    // This row and the next differ only in the onlySystemAdministrator flag, so the flag alone
    // turns 5 to 4 from allowed into refused.
    QTest::newRow("the only system administrator lowers itself")
        << 5 << true << 5 << AccessTo << 4 << true << true << onlySysAdmin;
    QTest::newRow("one of two system administrators lowers itself")
        << 5 << true << 5 << AccessTo << 4 << false << true << "";
    // The flag guards the access level and nothing else, so a new first name still passes.
    QTest::newRow("the only system administrator renames itself") << 5 << true << 5 << Rename << 0 << true << true
                                                                  << "";
    QTest::newRow("without logins every level may be given") << 0 << false << 0 << AccessTo << 5 << false << false
                                                             << "";
    QTest::newRow("student renames itself") << 0 << true << 0 << Rename << 0 << false << true << "";
    QTest::newRow("student changes its login name") << 0 << true << 0 << OwnLogin << 0 << false << true << own;
    // Two rules are broken at once, since 2 is above 1 and the record is the editor's own. The
    // expected text fixes which one is reported: the level rule wins over the rule on own records.
    QTest::newRow("grader raises itself") << 1 << true << 1 << AccessTo << 2 << false << true << above;
    QTest::newRow("grader changes its programs") << 1 << true << 1 << OtherPrograms << 0 << false << true << own;
    // The flag is one-way for a user's own record: level 0 may clear it here, while level 1 is
    // refused when setting it in the next row.
    QTest::newRow("student clears its must-change flag") << 0 << true << 0 << ClearMustChange << 0 << false << true
                                                         << "";
    QTest::newRow("grader sets its must-change flag") << 1 << true << 1 << SetMustChange << 0 << false << true
                                                      << mustChange;
    // Without logins the levels mean nothing, but a student still keeps its own grants.
    QTest::newRow("student changes its login name without logins")
        << 0 << true << 0 << OwnLogin << 0 << false << false << own;
    // Level 2 on its own record may make the change that level 0 is refused above, so the limits
    // on own records stop below 2.
    QTest::newRow("assistant changes its login name") << 2 << true << 2 << OwnLogin << 0 << false << true << "";
}

void tst_UserWriteRights::check()
{
    QFETCH(int, editor);
    QFETCH(bool, own);
    QFETCH(int, stored);
    QFETCH(Change, change);
    QFETCH(int, level);
    QFETCH(bool, onlySystemAdministrator);
    QFETCH(bool, levelsApply);
    QFETCH(QString, problem);

    constexpr int editorNum = 1000010;
    TUser before;
    // Nothing but this number tells the rights object whose record it is: equal to editorNum makes
    // it the editor's own, 1000020 makes it somebody else's.
    before.userNum = own ? editorNum : 1000020;
    before.loginName = QStringLiteral("SOMEONE");
    before.firstName = QStringLiteral("Some");
    // A new user has stored -1, which is no level, so the base record gets 0. For "teacher adds an
    // administrator" that gives 0 here, and the change then puts 4 into the copy.
    before.access = TUserAccessLevel(std::max(stored, 0));
    before.classes = {1};
    before.classNum = 1;
    before.applications = {1, 2};
    // The flag has to start set for the row that clears it, or clearing would change nothing; in
    // the other rows it starts cleared, so that setting it is a real change.
    before.mustChangePassword = change == ClearMustChange;

    // Copying after every field of `before` is filled keeps the untouched fields equal; a field
    // set on `before` later would look like a second change.
    TUser after(before);
    switch (change) {
    case NoChange:
        break;
    case AccessTo:
        after.access = TUserAccessLevel(level);
        break;
    case Rename:
        after.firstName = QStringLiteral("Other");
        break;
    case OtherClass:
        after.setClasses({5}, 5);
        break;
    case OtherPrograms:
        after.applications = {2};
        break;
    case OwnLogin:
        after.loginName = QStringLiteral("ELSE");
        break;
    case SetMustChange:
        after.mustChangePassword = true;
        break;
    case ClearMustChange:
        after.mustChangePassword = false;
        break;
    case NewPassword:
        after.setNewPassword(QStringLiteral("Secret 123"));
        break;
    }

    const TUserWriteRights rights(TUserAccessLevel(editor), editorNum, levelsApply);
    // A null stored record is what marks a new user. Level 0 could not do so, because it is also
    // the level of an existing student.
    QCOMPARE(rights.check(stored < 0 ? nullptr : &before, after, onlySystemAdministrator), problem);
}

QTEST_GUILESS_MAIN(tst_UserWriteRights)
#include "tst_user_write_rights.moc"
