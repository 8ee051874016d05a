// The user details form against a copy of the packaged database: the rows each form type
// shows, the checks before a save in their order and texts, the access levels an editor
// may give, showing and scraping one or several users, the singing range on its two
// staves, and the rights checked again before a write.

#include "widget/editors/edit_user.h"

#include "application/settings/program_settings.h"
#include "content/music/note_name.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/controls/line_edit.h"
#include "widget/editors/user_class_editor.h"
#include "widget/value/combo_box.h"

#include <QtCore/QMetaEnum>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace TNoteNameNS;
using Form = TEditUser::TEditUserForm;

namespace {

// Class 6 is hidden from students; BOB is another user's login name.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (5, 'Choir', 47)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, HIDDEN) VALUES (6, 'Alumni', 47, 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000001, 0, 'AMY', 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000002, 1, 'Bob', 1)"),
};

// Object names in the order in which rowsOfEachFormType() collects the visible ones. The expected
// lists in its data must keep this order, since the comparison is of lists, not sets.
const QStringList Controls = {"leLoginName", "leFirstName", "leLastName", "leCurPassword", "lePassword",
                              "lePassword2", "btnChangePassword", "leEmail", "leExternalID", "comboAccess",
                              "comboInstrument", "useInstrumentForDrills", "classes", "groupApp",
                              "cbShowCorrectFeedback", "mustChangePassword", "comboVoice", "grpVoice", "grpVoiceRange"};

// Writes one note in the text form used for a user's rangeStart and rangeFinish. Going through
// TMidiPlayList, the tests need not spell that format out and can compare text with text.
QString noteString(TNoteName name, int octave)
{
    TMidiPlayList notes;
    notes.addNote(name, octave, 1);
    return notes.toNoteString(false);
}

// AMY, a student in the Default Class and the Choir, singing alto.
TUserPtr amy()
{
    TUserPtr user = TUserPtr::create();
    user->userNum = 1000001;
    user->loginName = QStringLiteral("AMY");
    user->firstName = QStringLiteral("Amy");
    user->lastName = QStringLiteral("Archer");
    user->classes = {1, 5};
    user->classNum = 5;
    user->applications = {2};
    user->voiceType = 2;
    // Clears the flag last, so that modified() later tells only of changes made after this point.
    user->setModified(false);
    return user;
}

// Finds a child at any depth by object name and class. T may be a base class, which is why the
// same field is fetched as QWidget when only its state matters. A wrong name or class gives null,
// and the warning then tells which lookup it was.
template<typename T>
T *control(const TEditUser &form, const char *name)
{
    T *found = form.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no control" << name;
    return found;
}

} // namespace

// The tests share one open database copy and the global program settings. The copy is opened once;
// the settings are put back by init() before each test or data row, so a test may change them and
// leave them changed. Forms and users are made anew inside the tests.
class tst_EditUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowsOfEachFormType_data();
    void rowsOfEachFormType();
    void validation_data();
    void validation();
    void ownPasswordChange_data();
    void ownPasswordChange();
    void failedLoginLookupRefusesSave();
    void accessChoices_data();
    void accessChoices();
    void scrapeWithoutChangeLeavesUserUnmodified();
    void loginNameShownOnlyIsKept_data();
    void loginNameShownOnlyIsKept();
    void programBoxesRebuildTheApplications();
    void ownDetailsKeepHiddenClasses();
    void severalUsersShowPartlyCheckedFlag();
    void customRangeAndDefaultRange();
    void newUserChoosesVoice();
    void frozenStudentInCloud();
    void nameTextFollowsTyping();
    void ownDetailsWriteOnlyOpenFields_data();
    void ownDetailsWriteOnlyOpenFields();
    void classTableFollowsClicksAndNewClassLists();

private:
    std::unique_ptr<TEditUser> makeForm(Form type, const TUserPtr &user = TUserPtr());
    void setText(TEditUser &form, const char *name, const QString &text);

    // Declared before mDatabase, so it outlives that handle when the test object is destroyed.
    TPackagedTestDatabase mCopies{QStringLiteral("edit_user")};
    QSqlDatabase mDatabase;
    TProgramSettings mDefaults;
};

void tst_EditUser::initTestCase()
{
    QVERIFY(mCopies.isValid());
    mDatabase = mCopies.open(Fixture);
    QVERIFY2(mDatabase.isOpen(), qPrintable(mDatabase.lastError().text()));
    // Taken here since initTestCase() runs once, before the first init(); a later copy could
    // already hold a test's changes.
    mDefaults = *TProgramSettings::instance();
}

// QtTest calls this before every data row too. A row that turns mDatabaseCloud on therefore cannot
// leak into the next one.
void tst_EditUser::init()
{
    TProgramSettings::setInstance(mDefaults);
    TProgramSettings &settings = *TProgramSettings::instance();
    // Fixed values the expected results count on: accessChoices_data() names its own security
    // level, while the password texts of validation_data() speak of 8 characters and, for staff,
    // 10.
    settings.mSecurityLevel = 2;
    settings.mPwsLength = 8;
    settings.mPwsLengthStaff = 10;
}

// Sets type and database before the user is shown. Without a user nobody is shown yet, for tests
// that must call updateAccessChoices() before showUser(). The false shows this user alone;
// severalUsersShowPartlyCheckedFlag() passes true to add a second one.
std::unique_ptr<TEditUser> tst_EditUser::makeForm(Form type, const TUserPtr &user)
{
    auto form = std::make_unique<TEditUser>();
    form->setFormType(type);
    form->setDatabase(mDatabase);
    if (user)
        form->showUser(user, false);
    return form;
}

// Replaces the field's whole text, so it must run after the user is shown, or the user's own
// values would overwrite it. A missing field only leaves control()'s warning.
void tst_EditUser::setText(TEditUser &form, const char *name, const QString &text)
{
    if (TLineEdit *field = control<TLineEdit>(form, name))
        field->setText(text);
}

// The lists name what stays visible; everything else in Controls must be hidden. Two patterns run
// through the rows: the voice is picked in grpVoice while a user is being set up and in comboVoice
// for an existing one, and the cloud adds leEmail, for the administrator groupApp as well.
void tst_EditUser::rowsOfEachFormType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QStringList>("shown");

    const QStringList names{"leLoginName", "leFirstName", "leLastName"};
    const QStringList passwords{"lePassword", "lePassword2"};
    QTest::newRow("new user") << int(TEditUser::eufNewUser) << false
                              << names + passwords + QStringList{"classes", "grpVoice"};
    QTest::newRow("set-up wizard") << int(TEditUser::eufSetupWizard) << false << names + passwords + QStringList{"grpVoice"};
    const QStringList ownDetails = names + QStringList{"btnChangePassword", "classes", "cbShowCorrectFeedback",
                                                       "comboVoice", "grpVoiceRange"};
    QTest::newRow("own details") << int(TEditUser::eufChangeOwnDetails) << false << ownDetails;
    QTest::newRow("own details in the cloud")
        << int(TEditUser::eufChangeOwnDetails) << true
        << names + QStringList{"btnChangePassword", "leEmail", "classes", "cbShowCorrectFeedback", "comboVoice",
                               "grpVoiceRange"};
    const QStringList admin{"btnChangePassword", "leExternalID", "comboAccess", "classes", "cbShowCorrectFeedback",
                            "mustChangePassword", "comboVoice", "grpVoiceRange"};
    QTest::newRow("administrator") << int(TEditUser::eufAdminEdit) << false << names + admin;
    QTest::newRow("administrator in the cloud")
        << int(TEditUser::eufAdminEdit) << true
        << names + QStringList{"btnChangePassword", "leEmail", "leExternalID", "comboAccess", "classes", "groupApp",
                               "cbShowCorrectFeedback", "mustChangePassword", "comboVoice", "grpVoiceRange"};
    QTest::newRow("must change password") << int(TEditUser::eufMustChangePassword) << false
                                          << names + passwords + QStringList{"comboVoice"};
    QTest::newRow("own password") << int(TEditUser::eufChangeOwnPassword) << false
                                  << QStringList{"leCurPassword"} + passwords;
    QTest::newRow("another user's password") << int(TEditUser::eufAdminChangePassword) << false << passwords;
}

// Each form starts from another type first, so a change of type shows everything again
// before the new type's rules apply.
void tst_EditUser::rowsOfEachFormType()
{
    QFETCH(int, type);
    QFETCH(bool, cloud);
    QFETCH(QStringList, shown);

    TProgramSettings::instance()->mDatabaseCloud = cloud;
    TEditUser form;
    // This type shows the two password fields alone. If setFormType() only hid fields and never
    // showed them again, an own-details form would come out without its names.
    form.setFormType(TEditUser::eufAdminChangePassword);
    form.setFormType(Form(type));
    QStringList visible;
    for (const QString &name : Controls) {
        const QWidget *widget = form.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        // isHidden() rather than !isVisible(): the form itself is never shown, so nothing in it
        // counts as visible, while isHidden() still tells which widgets were hidden themselves. A
        // field inside a hidden group would count as shown.
        if (!widget->isHidden())
            visible << name;
    }
    QCOMPARE(visible, shown);
    // Labels follow their fields.
    QCOMPARE(control<QWidget>(form, "lblLoginName")->isHidden(), control<QWidget>(form, "leLoginName")->isHidden());
    QCOMPARE(control<QWidget>(form, "lblPassword2")->isHidden(), control<QWidget>(form, "lePassword2")->isHidden());
    QCOMPARE(control<QWidget>(form, "lblComboVoice")->isHidden(), control<QWidget>(form, "comboVoice")->isHidden());
    QCOMPARE(control<QWidget>(form, "lblGroupVoice")->isHidden(), control<QWidget>(form, "grpVoice")->isHidden());
    // Passwords of local databases are stored in upper case.
    QCOMPARE(control<TLineEdit>(form, "lePassword")->forceUppercase(), !cloud);
    if (type == TEditUser::eufMustChangePassword) {
        QVERIFY(!control<QWidget>(form, "leLoginName")->isEnabled());
        QCOMPARE(control<QLabel>(form, "lblPassword")->text(), QStringLiteral("New Password:"));
    }
    if (type == TEditUser::eufChangeOwnDetails)
        QVERIFY(!control<QWidget>(form, "leLoginName")->isEnabled());
}

// Each row is one form filled in, with the text validateUser() must return; an empty text means
// the save may go on. highName and highOctave count only with customRange. An empty focus leaves
// the focus unchecked, as for the short range, which returns a text but names no field.
void tst_EditUser::validation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<bool>("customRange");
    QTest::addColumn<int>("highName");
    QTest::addColumn<int>("highOctave");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("focus");

    const int focus = TEditUser::SetFocusToProblem;
    // Empty names are refused only with PreventEmptyNames: the administrator's rows with an empty
    // first name differ in this flag.
    const int names = TEditUser::SetFocusToProblem | TEditUser::PreventEmptyNames;
    // The three types choose the checks. The administrator's form shows no password fields, so
    // blank passwords pass there; the new user's form needs a name, passwords and a voice; the
    // last shows nothing but passwords, so its rows are about these alone.
    const int admin = TEditUser::eufAdminEdit;
    const int enrol = TEditUser::eufNewUser;
    const int other = TEditUser::eufAdminChangePassword;
    const QString pass = QStringLiteral("GOODPASS");

    QTest::newRow("empty login name") << admin << focus << 0 << "  " << "Amy" << "" << "" << false << 0 << 0
                                      << "You must enter a user name!" << "leLoginName";
    // The fixture stores Bob for user 1000002, the row types bob for user 1000001: the comparison
    // has to ignore case.
    QTest::newRow("another user's login name typed in lower case")
        << admin << focus << 0 << "bob" << "Amy" << "" << "" << false << 0 << 0
        << "Please enter a different user name.\n\nThe user name that you have entered is already in use."
        << "leLoginName";
    const QString plainOnly = QStringLiteral("Please enter a different user name.\n\nA user name may hold only the "
                                             "letters A to Z, the digits 0 to 9 and the signs . _ - @, without spaces.");
    QTest::newRow("login name with a space") << admin << focus << 0 << "new user" << "Amy" << "" << "" << false << 0
                                             << 0 << plainOnly << "leLoginName";
    QTest::newRow("login name with an apostrophe") << admin << focus << 0 << "o'neil" << "Amy" << "" << "" << false
                                                   << 0 << 0 << plainOnly << "leLoginName";
    QTest::newRow("login name with a statement's end") << admin << focus << 0 << "x;--" << "Amy" << "" << "" << false
                                                       << 0 << 0 << plainOnly << "leLoginName";
    // A lower-case e with an accent is a letter to QChar::isLetter(), so the check has to go by
    // the range A to Z.
    QTest::newRow("login name with a letter beyond A to Z")
        << admin << focus << 0 << QStringLiteral("jos\u00e9") << "Amy" << "" << "" << false << 0 << 0 << plainOnly
        << "leLoginName";
    QTest::newRow("login name with digits and signs")
        << admin << focus << 0 << "ann.lee_2-b@demo" << "Amy" << "" << "" << false << 0 << 0 << "" << "";
    // The lookup finds AMY, but as the very user being edited, so the name is not taken.
    QTest::newRow("the user's own name in another case")
        << admin << focus << 0 << "amy" << "Amy" << "" << "" << false << 0 << 0 << "" << "";
    QTest::newRow("empty name about another user") << admin << names << 0 << "AMY" << " " << "" << "" << false << 0
                                                   << 0 << "You must enter the user's name!" << "leFirstName";
    QTest::newRow("empty name allowed") << admin << focus << 0 << "AMY" << "" << "" << "" << false << 0 << 0 << ""
                                        << "";
    QTest::newRow("empty own name") << enrol << names << 0 << "NEWBIE" << "" << pass << pass << false << 0 << 0
                                    << "You must enter your name!" << "leFirstName";
    QTest::newRow("no password") << enrol << focus << 0 << "NEWBIE" << "N" << "" << "" << false << 0 << 0
                                 << "You have not entered a password!  Remember to enter it in BOTH password fields."
                                 << "lePassword";
    // Here the first field is the empty one and in the next row the second; the focus goes to
    // lePassword2 both times.
    QTest::newRow("another user's password in one field")
        << other << focus << 0 << "AMY" << "Amy" << "" << pass << false << 0 << 0
        << "You must enter the same password in BOTH password fields!" << "lePassword2";
    QTest::newRow("own password in one field") << enrol << focus << 0 << "NEWBIE" << "N" << pass << "" << false << 0
                                               << 0 << "You must enter your password in BOTH password fields!"
                                               << "lePassword2";
    // Both texts have 8 characters and differ in the last, so the length rule cannot be what stops
    // them.
    QTest::newRow("own passwords differ") << enrol << focus << 0 << "NEWBIE" << "N" << pass << "GOODPASX" << false
                                          << 0 << 0 << "Your password must be entered in both fields identically!"
                                          << "lePassword";
    QTest::newRow("another user's passwords differ")
        << other << focus << 0 << "AMY" << "Amy" << pass << "GOODPASX" << false << 0 << 0
        << "The password must be entered in both fields identically!" << "lePassword";
    QTest::newRow("short own password") << enrol << focus << 0 << "NEWBIE" << "N" << "SHORT" << "SHORT" << false << 0
                                        << 0 << "Your password is not strong enough:\n\n- must be at least 8 characters"
                                        << "lePassword";
    // NINECHARS has 9 characters, between the limits of 8 and 10. The access argument alone
    // decides: with 3 it falls under mPwsLengthStaff and is refused, with 0 in the next row it
    // passes.
    QTest::newRow("staff password under the staff rules")
        << other << focus << 3 << "AMY" << "Amy" << "NINECHARS" << "NINECHARS" << false << 0 << 0
        << "The password is not strong enough:\n\n- must be at least 10 characters" << "lePassword";
    QTest::newRow("student password of the same length")
        << other << focus << 0 << "AMY" << "Amy" << "NINECHARS" << "NINECHARS" << false << 0 << 0 << "" << "";
    // Everything else is filled in properly, and among the new user's rows validation() leaves the
    // voice unset for this one alone.
    QTest::newRow("no voice chosen") << enrol << focus << 0 << "NEWBIE" << "N" << pass << pass << false << 0 << 0
                                     << "You must specify your voice type!" << "grpVoice";
    // From G 3: E 5 is a major thirteenth above, D sharp 5 a semitone less.
    QTest::newRow("range of a major thirteenth") << admin << focus << 0 << "AMY" << "Amy" << "" << "" << true
                                                 << int(nnE) << 5 << "" << "";
    // G 3 to D sharp 5 makes 12 + 8 = 20 semitones; a major thirteenth has 21, which E 5 reaches.
    QTest::newRow("range a semitone short") << admin << focus << 0 << "AMY" << "Amy" << "" << "" << true
                                            << int(nnDsh) << 5
                                            << "You must set a vocal range that is at least a Major 13th in size "
                                               "(aurally)." << "";
}

void tst_EditUser::validation()
{
    QFETCH(int, type);
    QFETCH(int, flags);
    QFETCH(int, access);
    QFETCH(QString, login);
    QFETCH(QString, first);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(bool, customRange);
    QFETCH(int, highName);
    QFETCH(int, highOctave);
    QFETCH(QString, problem);
    QFETCH(QString, focus);

    TUserPtr user = amy();
    // An enrolment starts from a fresh user, since AMY is already in the database.
    if (type == TEditUser::eufNewUser)
        user = TUser::createNew(0, 1);
    user->rangeCustom = customRange;
    if (customRange) {
        user->rangeStart = noteString(nnG, 3);
        user->rangeFinish = noteString(TNoteName(highName), highOctave);
    }
    std::unique_ptr<TEditUser> form = makeForm(Form(type), user);
    // Typed after makeForm() has shown the user, so the row's values replace the shown ones.
    setText(*form, "leLoginName", login);
    setText(*form, "leFirstName", first);
    setText(*form, "lePassword", password);
    setText(*form, "lePassword2", repeated);
    // A new user's form opens with no voice chosen. Tenor is picked so that the missing voice
    // cannot hide the problem a row is about; the row that expects the voice text is told apart by
    // its beginning.
    if (type == TEditUser::eufNewUser && !problem.startsWith(QLatin1String("You must specify")))
        control<QRadioButton>(*form, "rbTenor")->setChecked(true);

    QCOMPARE(form->validateUser(TEditUser::EditUserFlags(flags), access), problem);
    // The form's own focusWidget() holds the child that last got setFocus(), even though the
    // window is never shown or active. Asking QApplication would give null.
    if (!focus.isEmpty())
        QCOMPARE(form->focusWidget() ? form->focusWidget()->objectName() : QString(), focus);
}

void tst_EditUser::ownPasswordChange_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("focus");

    const QString pass = QStringLiteral("GOODPASS");
    QTest::newRow("no current password") << "  " << pass << "You must enter your current password."
                                         << "leCurPassword";
    QTest::newRow("the current password again") << pass << pass
                                                << "Your new password must be different to your old password."
                                                << "lePassword";
    // The new password's own checks follow the current password's.
    QTest::newRow("new password missing") << pass << ""
                                          << "You have not entered a password!  Remember to enter it in BOTH "
                                             "password fields."
                                          << "lePassword";
    QTest::newRow("a new password") << pass << "OTHERPASS" << "" << "";
}

// Changing one's own password asks for the current one, which the new one must differ from.
void tst_EditUser::ownPasswordChange()
{
    QFETCH(QString, current);
    QFETCH(QString, password);
    QFETCH(QString, problem);
    QFETCH(QString, focus);

    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufChangeOwnPassword, amy());
    setText(*form, "leCurPassword", current);
    setText(*form, "lePassword", password);
    // The same text goes into both fields, so their own comparison never steps in.
    setText(*form, "lePassword2", password);
    QCOMPARE(form->validateUser(TEditUser::SetFocusToProblem, 0), problem);
    if (!focus.isEmpty())
        QCOMPARE(form->focusWidget() ? form->focusWidget()->objectName() : QString(), focus);
}

// A lookup that cannot run does not count the name as free: the save stops with the reason.
void tst_EditUser::failedLoginLookupRefusesSave()
{
    // A copy of its own, because the test closes it; closing mDatabase would take the database
    // from the tests that follow.
    QSqlDatabase copy = mCopies.open(Fixture);
    QVERIFY(copy.isOpen());
    std::unique_ptr<TEditUser> form = std::make_unique<TEditUser>();
    form->setFormType(TEditUser::eufAdminEdit);
    form->setDatabase(copy);
    form->showUser(amy(), false);
    // First with the copy open: AMY passes, so the problem below can come only from the closed
    // copy and the new name.
    QVERIFY(form->validateUser(TEditUser::None, 0).isEmpty());
    copy.close();
    setText(*form, "leLoginName", QStringLiteral("NEWNAME"));
    const QString problem = form->validateUser(TEditUser::None, 0);
    QVERIFY2(problem.startsWith(QStringLiteral("We couldn't read user details.\n\n")), qPrintable(problem));
    QVERIFY2(problem.size() > QStringLiteral("We couldn't read user details.\n\n").size(), qPrintable(problem));
}

// Levels are numbers from 0, Student, to 5, System Administrator, in the order of the list below.
// At security level 2 an editor is offered the levels up to its own, so 3 ends with Teacher; a
// shown level that may not be changed locks the field instead.
void tst_EditUser::accessChoices_data()
{
    QTest::addColumn<int>("security");
    QTest::addColumn<QList<int>>("earlier"); // editor and shown level of an earlier call, if any
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("onlySystemAdministrator");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("locked");

    const QStringList all{"Student", "Grader", "Assistant", "Teacher", "Administrator", "System Administrator"};
    QTest::newRow("teacher edits a student") << 2 << QList<int>() << 3 << 0 << false
                                             << QStringList{"Student", "Grader", "Assistant", "Teacher"} << false;
    QTest::newRow("assistant edits a student") << 2 << QList<int>() << 2 << 0 << false
                                               << QStringList{"Student", "Grader", "Assistant"} << false;
    // Editor 4 is below the shown level 5. The list then holds all levels, so that the user's own
    // one can be displayed, and is locked.
    QTest::newRow("administrator edits a system administrator") << 2 << QList<int>() << 4 << 5 << false << all << true;
    // Without the lock, the last system administrator could step down and leave none.
    QTest::newRow("the only system administrator") << 2 << QList<int>() << 5 << 5 << true << all << true;
    QTest::newRow("system administrator edits a teacher") << 2 << QList<int>() << 5 << 3 << false << all << false;
    // At security level 1 even editor 0 gets the full list, and being the only system
    // administrator locks nothing.
    QTest::newRow("lower security offers every level") << 1 << QList<int>() << 0 << 0 << true << all << false;
    // The earlier call for editor 0 shortens the list. Teacher and the levels above come back
    // behind the rest, highest first, so a level's place in the combo is not its number;
    // accessChoices() therefore compares currentValue(), not the index.
    QTest::newRow("levels come back at the end")
        << 2 << QList<int>{0, 0} << 5 << 0 << false
        << QStringList{"Student", "Grader", "Assistant", "System Administrator", "Administrator", "Teacher"} << false;
}

void tst_EditUser::accessChoices()
{
    QFETCH(int, security);
    QFETCH(QList<int>, earlier);
    QFETCH(int, editor);
    QFETCH(int, shown);
    QFETCH(bool, onlySystemAdministrator);
    QFETCH(QStringList, offered);
    QFETCH(bool, locked);

    TProgramSettings::instance()->mSecurityLevel = security;
    TUserPtr user = amy();
    user->access = TUserAccessLevel(shown);
    // Made without a user, because the choices have to be in place before showUser() selects a
    // level in them.
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufAdminEdit);
    // Connected before the list is filled, to show that neither filling it nor showing a user is
    // reported as a change of access.
    QSignalSpy accessChanged(form.get(), &TEditUser::userAccessChanged);
    if (!earlier.isEmpty())
        form->updateAccessChoices(earlier.at(0), earlier.at(1), false);
    form->updateAccessChoices(editor, shown, onlySystemAdministrator);
    form->showUser(user, false);
    form->applyFieldLocks(false, false, false, false);

    const TComboBox *combo = control<TComboBox>(*form, "comboAccess");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QCOMPARE(texts, offered);
    QCOMPARE(form->isAccessLocked(), locked);
    QCOMPARE(combo->isEnabled(), !locked);
    QCOMPARE(combo->currentValue(-1), shown);
    QCOMPARE(accessChanged.count(), 0);
}

// Login stored in upper case, level and voice among the offered values, default class
// among the user's classes: nothing to write.
void tst_EditUser::scrapeWithoutChangeLeavesUserUnmodified()
{
    // Showing and scraping pass the values through the controls, so a value the controls could not
    // represent would come back changed.
    for (const Form type : {TEditUser::eufAdminEdit, TEditUser::eufChangeOwnDetails, TEditUser::eufMustChangePassword}) {
        TUserPtr user = amy();
        std::unique_ptr<TEditUser> form = makeForm(type, user);
        form->scrapeUser(user);
        QVERIFY2(!user->modified(), QMetaEnum::fromType<Form>().valueToKey(type));
        QVERIFY(!user->classesChanged());
        QVERIFY(!user->applicationsChanged());
        // The empty password fields must not be read as a new password.
        QVERIFY(user->newPassword().isEmpty());
    }
}

void tst_EditUser::loginNameShownOnlyIsKept_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed"); // empty: the name left as shown
    QTest::addColumn<QString>("login");

    QTest::newRow("forced password change") << int(TEditUser::eufMustChangePassword) << "" << "amy";
    QTest::newRow("own details") << int(TEditUser::eufChangeOwnDetails) << "" << "amy";
    QTest::newRow("own password") << int(TEditUser::eufChangeOwnPassword) << "" << "amy";
    // Where the name can be edited, a name left as shown is no change, and a name typed is
    // stored in capitals.
    QTest::newRow("administrator's edit, name left") << int(TEditUser::eufAdminEdit) << "" << "amy";
    // The spaces around the name are dropped and the rest is put in capitals: amelia becomes
    // AMELIA.
    QTest::newRow("administrator's edit, name typed") << int(TEditUser::eufAdminEdit) << " amelia " << "AMELIA";
}

// A login name stored in small letters (as the cloud service keeps them) is written back
// only by a form that lets the name be edited, and only when it was edited.
void tst_EditUser::loginNameShownOnlyIsKept()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, login);

    TUserPtr user = amy();
    user->loginName = QStringLiteral("amy");
    user->setModified(false);
    std::unique_ptr<TEditUser> form = makeForm(Form(type), user);
    // setText() raises no textEdited(), so the form cannot count on that signal to know of the
    // edit.
    if (!typed.isEmpty())
        control<QLineEdit>(*form, "leLoginName")->setText(typed);
    form->scrapeUser(user);
    QCOMPARE(user->loginName, login);
    QCOMPARE(user->modified(), login != QStringLiteral("amy"));
}

void tst_EditUser::programBoxesRebuildTheApplications()
{
    TProgramSettings::instance()->mDatabaseCloud = true;
    TUserPtr user = amy();
    // Only 1 and 2 have boxes here. Application 4 is there to show what happens to a number
    // without one: it survives a scrape with untouched boxes and is dropped once a box changes,
    // when the set is rebuilt from the boxes.
    user->applications = {2, 4};
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufAdminEdit, user);
    QVERIFY(!control<QCheckBox>(*form, "cbAppYarvela")->isChecked());
    QVERIFY(control<QCheckBox>(*form, "cbAppZentoria")->isChecked());
    form->scrapeUser(user);
    QVERIFY(!user->applicationsChanged());
    QCOMPARE(user->applications, QSet<int>({2, 4}));

    control<QCheckBox>(*form, "cbAppYarvela")->setChecked(true);
    form->scrapeUser(user);
    QVERIFY(user->applicationsChanged());
    QVERIFY(user->modified());
    QCOMPARE(user->applications, QSet<int>({1, 2}));
}

void tst_EditUser::ownDetailsKeepHiddenClasses()
{
    TUserPtr user = amy();
    // Membership in the hidden class 6 has to survive a form that does not list it.
    user->classes = {1, 6};
    user->classNum = 1;
    user->setModified(false);
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufChangeOwnDetails, user);
    const TUserClassEditor *classes = control<TUserClassEditor>(*form, "classes");
    QCOMPARE(classes->rowOfValue(6), -1);
    QVERIFY(classes->rowOfValue(5) >= 0);
    // The form sets the unlisted class aside and scrapeUser() adds it back. Were the classes read
    // from the table alone, {1, 6} would come back as {1} and a plain save would take the user out
    // of class 6.
    QCOMPARE(form->hiddenClassesKept(), QSet<int>({6}));
    form->scrapeUser(user);
    QCOMPARE(user->classes, QSet<int>({1, 6}));
    QVERIFY(!user->classesChanged());

    // The administrator's form lists every class.
    std::unique_ptr<TEditUser> admin = makeForm(TEditUser::eufAdminEdit, user);
    QVERIFY(control<TUserClassEditor>(*admin, "classes")->rowOfValue(6) >= 0);
}

void tst_EditUser::severalUsersShowPartlyCheckedFlag()
{
    TUserPtr first = amy();
    first->mustChangePassword = true;
    first->setModified(false);
    // A second AMY under another number and name; it differs from first in the flag, which is what
    // makes the box undecided.
    TUserPtr second = amy();
    second->userNum = 1000002;
    second->loginName = QStringLiteral("BOB");
    second->setModified(false);
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufAdminEdit, first);
    // true adds second to the user already shown instead of replacing it.
    form->showUser(second, true);
    form->applyFieldLocks(true, true, false, false);

    TCheckBoxWrap *mustChange = control<TCheckBoxWrap>(*form, "mustChangePassword");
    QVERIFY(mustChange->isTristate());
    QCOMPARE(mustChange->checkState(), Qt::PartiallyChecked);
    QVERIFY(!control<QWidget>(*form, "leLoginName")->isEnabled());
    QVERIFY(!control<QWidget>(*form, "comboAccess")->isEnabled());
    // Undecided: each user keeps its own flag.
    form->scrapeUser(first);
    form->scrapeUser(second);
    QVERIFY(first->mustChangePassword);
    QVERIFY(!second->mustChangePassword);

    QSignalSpy changed(form.get(), &TEditUser::mustChangePasswordStateChanged);
    // The click goes to the check box inside the wrapper. In Qt's cycle, the state after
    // PartiallyChecked is Checked.
    mustChange->findChild<QCheckBox *>()->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), int(Qt::Checked));
    // Once decided, the box loses its third state, so later clicks only switch between on and off.
    QVERIFY(!mustChange->isTristate());
    form->scrapeUser(second);
    QVERIFY(second->mustChangePassword);
}

void tst_EditUser::customRangeAndDefaultRange()
{
    TUserPtr user = amy();
    user->rangeCustom = true;
    user->rangeStart = noteString(nnF, 3);
    user->rangeFinish = noteString(nnA, 5);
    user->setModified(false);
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufAdminEdit, user);
    QWidget *range = control<QWidget>(*form, "voiceRange");
    QVERIFY(range->isEnabled());
    // The notes go onto the staves and are read back; equal text shows that nothing is lost on the
    // way.
    form->scrapeUser(user);
    QVERIFY(!user->modified());
    QCOMPARE(user->rangeStart, noteString(nnF, 3));
    QCOMPARE(user->rangeFinish, noteString(nnA, 5));

    // Default: the preset of the chosen voice type (tenor C 4 to A 5), not editable.
    control<TComboBox>(*form, "comboVoice")->setCurrentValue(1);
    control<QRadioButton>(*form, "rbVoiceRangeDefault")->click();
    QVERIFY(!range->isEnabled());
    form->scrapeUser(user);
    QVERIFY(!user->rangeCustom);
    QCOMPARE(user->voiceType, 1);
    // Custom again keeps the preset's notes, now editable.
    control<QRadioButton>(*form, "rbVoiceRangeCustom")->click();
    QVERIFY(range->isEnabled());
    form->scrapeUser(user);
    QVERIFY(user->rangeCustom);
    // The former range was F 3 to A 5 and the preset is C 4 to A 5. The start thus tells which one
    // is kept; the finish is the same in both.
    QCOMPARE(user->rangeStart, noteString(nnC, 4));
    QCOMPARE(user->rangeFinish, noteString(nnA, 5));
}

void tst_EditUser::newUserChoosesVoice()
{
    TUserPtr user = TUser::createNew(0, 1);
    // A stored voice must not be preselected here, or the user could save without ever choosing
    // one.
    user->voiceType = 1;
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufNewUser, user);
    for (const char *name : {"rbSoprano", "rbAlto", "rbTenor", "rbBass"})
        QVERIFY2(!control<QRadioButton>(*form, name)->isChecked(), name);
    control<QRadioButton>(*form, "rbBass")->click();
    form->scrapeUser(user);
    // Bass is 0, a voice like the others, so 0 cannot be taken for no choice.
    QCOMPARE(user->voiceType, 0);

    // Other forms show the stored voice.
    std::unique_ptr<TEditUser> wizard = makeForm(TEditUser::eufMustChangePassword, amy());
    QCOMPARE(control<TComboBox>(*wizard, "comboVoice")->currentValue(-1), 2);
}

// A cloud student whose first result is eight days old.
void tst_EditUser::frozenStudentInCloud()
{
    TProgramSettings::instance()->mDatabaseCloud = true;
    TUserPtr user = amy();
    // An empty name stays open in a frozen form, so that it can still be filled in; the first name
    // is filled and therefore locked.
    user->lastName.clear();
    user->firstResultTime = QDateTime::currentDateTime().addDays(-8);
    user->setModified(false);

    std::unique_ptr<TEditUser> own = makeForm(TEditUser::eufChangeOwnDetails, user);
    QVERIFY(own->isFrozen());
    QVERIFY(!control<QWidget>(*own, "leFirstName")->isEnabled());
    QVERIFY(control<QWidget>(*own, "leLastName")->isEnabled());

    std::unique_ptr<TEditUser> admin = makeForm(TEditUser::eufAdminEdit);
    admin->updateAccessChoices(4, 0, false);
    admin->showUser(user, false);
    // No lock is asked for, so the disabled controls below come from the freeze.
    admin->applyFieldLocks(false, false, false, false);
    QVERIFY(!control<QWidget>(*admin, "comboAccess")->isEnabled());
    QVERIFY(!control<QWidget>(*admin, "cbAppYarvela")->isEnabled());
    QVERIFY(!control<QWidget>(*admin, "cbAppZentoria")->isEnabled());
    QVERIFY(!control<QWidget>(*admin, "leFirstName")->isEnabled());
    QVERIFY(control<QWidget>(*admin, "leLastName")->isEnabled());
}

void tst_EditUser::nameTextFollowsTyping()
{
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufAdminEdit, amy());
    QSignalSpy edited(form.get(), &TEditUser::nameTextEdited);
    // Key events reach the field as a user's typing would. The cursor stands at the end of Amy, so
    // e makes Amye.
    QTest::keyClicks(control<TLineEdit>(*form, "leFirstName"), QStringLiteral("e"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toString(), QStringLiteral("Archer, Amye (AMY)"));

    // Changed while the form is open: the next keystroke must already follow it, so the form
    // cannot keep the value it started with.
    TProgramSettings::instance()->mFormsOnlyLoginName = true;
    QTest::keyClicks(control<TLineEdit>(*form, "leLastName"), QStringLiteral("s"));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.at(1).at(0).toString(), QStringLiteral("AMY"));
}

// settingOpen opens or closes all three school settings together. Names, default class and voice
// follow them. An external id and a new password are refused even with everything open, and the
// feedback option is allowed with everything closed.
void tst_EditUser::ownDetailsWriteOnlyOpenFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("settingOpen");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("first name, names open") << "firstName" << true << true;
    QTest::newRow("first name, names closed") << "firstName" << false << false;
    QTest::newRow("default class, classes open") << "classNum" << true << true;
    QTest::newRow("default class, classes closed") << "classNum" << false << false;
    QTest::newRow("voice type, details open") << "voiceType" << true << true;
    QTest::newRow("voice type, details closed") << "voiceType" << false << false;
    QTest::newRow("external id") << "externalId" << true << false;
    QTest::newRow("a new password") << "password" << true << false;
    QTest::newRow("feedback option") << "showCorrectFeedback" << false << true;
}

// The own-details form, checked again before its write against the school's settings
// rather than the states of its controls.
void tst_EditUser::ownDetailsWriteOnlyOpenFields()
{
    QFETCH(QString, field);
    QFETCH(bool, settingOpen);
    QFETCH(bool, allowed);

    TProgramSettings &settings = *TProgramSettings::instance();
    settings.mUserCanChangeName = settingOpen;
    settings.mUserChangeDetailsClass = settingOpen;
    settings.mUserChangeDetails = settingOpen;
    const TUserPtr stored = amy();
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufChangeOwnDetails, stored);
    // A copy with one field changed, so the verdict concerns that field alone. It never passes
    // through the form's controls, which shows that the rule does not hang on what they allow.
    TUser changed(*stored);
    if (field == QLatin1String("firstName"))
        changed.firstName = QStringLiteral("Annie");
    else if (field == QLatin1String("classNum"))
        changed.classNum = 1;
    else if (field == QLatin1String("voiceType"))
        changed.voiceType = 3;
    else if (field == QLatin1String("externalId"))
        changed.externalId = QStringLiteral("ext-9");
    else if (field == QLatin1String("password"))
        changed.setNewPassword(QStringLiteral("SECRET99"));
    else
        changed.showCorrectFeedback = !changed.showCorrectFeedback;

    const QString problem = form->checkWriteRights(*stored, changed, 0, stored->userNum, false);
    QCOMPARE(problem.isEmpty(), allowed);
}

// A click in the class table reports the classes; a new class list keeps the ticks of the
// classes that remain, and a default class that went becomes the Default Class.
void tst_EditUser::classTableFollowsClicksAndNewClassLists()
{
    TUserPtr user = amy();
    std::unique_ptr<TEditUser> form = makeForm(TEditUser::eufAdminEdit, user);
    TUserClassEditor *classes = control<TUserClassEditor>(*form, "classes");
    QSignalSpy changed(form.get(), &TEditUser::userClassChanged);
    // Setting the item's state in code is reported by the form just as a click on its box would
    // be.
    classes->item(classes->rowOfValue(6), 0)->setCheckState(Qt::Checked);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QSet<int>>(), QSet<int>({1, 5, 6}));
    QCOMPARE(changed.at(0).at(1).toInt(), 5);

    TClassList list;
    for (const auto &[number, name] : {std::pair{1, "Default Class"}, std::pair{6, "Alumni"}, std::pair{7, "Brass"}}) {
        TClassPtr item = TClassPtr::create();
        item->classNum = number;
        item->name.setSource(QString::fromLatin1(name), false);
        list.append(item);
    }
    form->refresh_class_combos(list);
    QCOMPARE(classes->rowCount(), 3);
    QCOMPARE(classes->rowOfValue(5), -1);
    form->class_name_edited(7, QStringLiteral("Brass band"));
    QCOMPARE(classes->item(classes->rowOfValue(7), 0)->text(), QStringLiteral("Brass band"));
    // Still the one report from the click: a new list and a new name are no choice of the user.
    QCOMPARE(changed.count(), 1);
    form->scrapeUser(user);
    // The choir is no longer listed: the user keeps it, and the Default Class becomes its default.
    QCOMPARE(user->classes, QSet<int>({1, 5, 6}));
    QCOMPARE(user->classNum, 1);
}

// QTEST_MAIN creates the QApplication that widgets need, then runs the test slots in the order of
// their declaration.
QTEST_MAIN(tst_EditUser)
#include "tst_edit_user.moc"
