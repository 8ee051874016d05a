// The user and password settings page in its hosting form, on copies of the packaged
// database: what its close stores, what it leaves alone, what each level may change, and
// a failed save that the next close stores.

#include "../support/packaged_school_support.h"
#include "../support/settings_page_support.h"

#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/user_system_settings.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QSpinBox>

#include <memory>

using namespace TSettingsPageSupport;

class TstUserSystemSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void optionStoredByClose_data();
    void optionStoredByClose();
    void unchangedCloseWritesNothing_data();
    void unchangedCloseWritesNothing();
    void storedLengthBelowLeastIsRaised();
    void passwordGroupForSystemAdministratorOnly_data();
    void passwordGroupForSystemAdministratorOnly();
    void userChangesEnableTheirDetails();
    void loginNameClickSavesEverythingAndRefreshes_data();
    void loginNameClickSavesEverythingAndRefreshes();
    void failedSaveIsStoredByTheNextClose_data();
    void failedSaveIsStoredByTheNextClose();
    void changeBelowItsLevelIsRefused_data();
    void changeBelowItsLevelIsRefused();

private:
    // A fresh school with the statements run, its settings read, a user of the level signed in.
    bool openSchool(TUserAccessLevel level, const QStringList &statements = {});
    std::unique_ptr<TAdminFormGeneric> openForm();

    TPackagedTestDatabase mDatabases{QStringLiteral("user_system_settings")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    TProgramSettings mDefaults;
};

void TstUserSystemSettings::initTestCase()
{
    mDefaults = *TProgramSettings::instance();
}

void TstUserSystemSettings::cleanup()
{
    mSession.reset();
    mDatabase = QSqlDatabase();
    TProgramSettings::setInstance(mDefaults);
}

bool TstUserSystemSettings::openSchool(TUserAccessLevel level, const QStringList &statements)
{
    TProgramSettings::setInstance(mDefaults);
    return openPackagedSchool(mDatabases, level, statements, mDatabase, mSession);
}

std::unique_ptr<TAdminFormGeneric> TstUserSystemSettings::openForm()
{
    return TSettingsPageSupport::openForm<TUserSystemSettings>(10, mSession.get());
}

void TstUserSystemSettings::optionStoredByClose_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("column");

    const QList<std::pair<const char *, const char *>> boxes{
        {"allowNewUsers", "USER_AUTO_ENROL"},
        {"allowUserChanges", "USER_CHANGE_DETAILS"},
        {"allowUserChangesClass", "USER_CHANGE_DETAILS_CLASS"},
        {"user_can_change_name", "USER_CAN_CHANGE_NAME"},
        {"user_can_change_email", "USER_CAN_CHANGE_EMAIL"},
        {"user_can_change_instrument", "USER_CAN_CHANGE_INSTRUMENT"},
        {"onlyLoginName", "FORMS_ONLY_LOGIN_NAME"},
        {"sbPasswordLength", "PWS_LENGTH"},
        {"cbPasswordNumbers", "PWS_NUMBERS"},
        {"cbPasswordPunctuation", "PWS_PUNCTUATION"},
        {"cbPasswordUpperLower", "PWS_UPPERLOWER"},
        {"sbPasswordLengthStaff", "PWS_LENGTH_STAFF"},
        {"cbPasswordNumbersStaff", "PWS_NUMBERS_STAFF"},
        {"cbPasswordPunctuationStaff", "PWS_PUNCTUATION_STAFF"},
        {"cbPasswordUpperLowerStaff", "PWS_UPPERLOWER_STAFF"}};
    for (const auto &[control, column] : boxes)
        QTest::newRow(column) << QString::fromLatin1(control) << QString::fromLatin1(column);
}

// A System Administrator changes one control; the close stores that column and leaves
// every other column of the row as it was (the details that the change of details
// enables are stored cleared, so that clearing it changes no other column).
void TstUserSystemSettings::optionStoredByClose()
{
    QFETCH(QString, control);
    QFETCH(QString, column);

    QVERIFY(openSchool(TUserAccessLevel::SysAdmin, {QStringLiteral("UPDATE G_SETTINGS SET USER_CHANGE_DETAILS = 1, "
                                                                   "USER_CHANGE_DETAILS_CLASS = 0, USER_CAN_CHANGE_NAME = 0, "
                                                                   "USER_CAN_CHANGE_EMAIL = 0, PWS_LENGTH = 9, "
                                                                   "PWS_LENGTH_STAFF = 11")}));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    QString value;
    if (auto *box = child<QCheckBox>(page, control)) {
        const QString stored = columnOf(before, column);
        QVERIFY2(stored == QLatin1String("0") || stored == QLatin1String("1"), qPrintable(stored));
        QCOMPARE(box->isChecked(), stored == QLatin1String("1"));
        box->setChecked(!box->isChecked());
        value = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        auto *spin = child<QSpinBox>(page, control);
        QVERIFY(spin);
        QCOMPARE(QString::number(spin->value()), columnOf(before, column));
        spin->setValue(spin->value() + 3);
        value = QString::number(spin->value());
    }
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), withColumn(before, column, value));
    QVERIFY(!TProgramSettings::instance()->mChanged);
}

void TstUserSystemSettings::unchangedCloseWritesNothing_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("nameEnabled");

    QTest::newRow("as supplied") << QStringList() << true;
    // The Name box shows its stored check while disabled, and keeps it.
    QTest::newRow("details off, name on")
        << QStringList{QStringLiteral("UPDATE G_SETTINGS SET USER_CHANGE_DETAILS = 0, USER_CAN_CHANGE_NAME = 1")}
        << false;
}

// Opened and closed without a change, the page writes nothing: a write would meet the gate.
void TstUserSystemSettings::unchangedCloseWritesNothing()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, nameEnabled);

    QVERIFY(openSchool(TUserAccessLevel::SysAdmin, statements));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    auto *name = child<QCheckBox>(form->page(), QStringLiteral("user_can_change_name"));
    QCOMPARE(name->isEnabled(), nameEnabled);
    QCOMPARE(name->isChecked(), columnOf(before, QStringLiteral("USER_CAN_CHANGE_NAME")) == QLatin1String("1"));
    QVERIFY(setGate(mDatabase, QStringLiteral("settings")));
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), before);
}

// An administrator, who may not change the password rules, closes the page over stored
// lengths below the least: both are shown and stored as 6, the other rules as they were.
void TstUserSystemSettings::storedLengthBelowLeastIsRaised()
{
    QVERIFY(openSchool(TUserAccessLevel::Admin,
                       {QStringLiteral("UPDATE G_SETTINGS SET PWS_LENGTH = 3, PWS_LENGTH_STAFF = 2, PWS_NUMBERS = 1")}));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QVERIFY(!child<QGroupBox>(form->page(), QStringLiteral("grpPasswordStrength"))->isEnabled());
    QCOMPARE(child<QSpinBox>(form->page(), QStringLiteral("sbPasswordLength"))->value(), 6);
    QCOMPARE(child<QSpinBox>(form->page(), QStringLiteral("sbPasswordLengthStaff"))->value(), 6);
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase),
             withColumn(withColumn(before, QStringLiteral("PWS_LENGTH"), QStringLiteral("6")),
                        QStringLiteral("PWS_LENGTH_STAFF"), QStringLiteral("6")));
}

void TstUserSystemSettings::passwordGroupForSystemAdministratorOnly_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("teacher") << int(TUserAccessLevel::Teacher) << false << false;
    QTest::newRow("administrator, cloud") << int(TUserAccessLevel::Admin) << true << false;
    QTest::newRow("system administrator") << int(TUserAccessLevel::SysAdmin) << false << true;
    QTest::newRow("system administrator, cloud") << int(TUserAccessLevel::SysAdmin) << true << true;
}

// Only a System Administrator reaches the password rules; every level sees their values,
// and the case rules are shown in a cloud session only.
void TstUserSystemSettings::passwordGroupForSystemAdministratorOnly()
{
    QFETCH(int, level);
    QFETCH(bool, cloud);
    QFETCH(bool, enabled);

    QVERIFY(openSchool(TUserAccessLevel(level), {QStringLiteral("UPDATE G_SETTINGS SET PWS_LENGTH = 12, "
                                                                "PWS_PUNCTUATION_STAFF = 1")}));
    TProgramSettings::instance()->mDatabaseCloud = cloud;
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    QCOMPARE(child<QGroupBox>(page, QStringLiteral("grpPasswordStrength"))->isEnabled(), enabled);
    QCOMPARE(child<QSpinBox>(page, QStringLiteral("sbPasswordLength"))->value(), 12);
    QVERIFY(child<QCheckBox>(page, QStringLiteral("cbPasswordPunctuationStaff"))->isChecked());
    QVERIFY(child<QCheckBox>(page, QStringLiteral("cbPasswordNumbers"))->isVisible());
    QCOMPARE(child<QCheckBox>(page, QStringLiteral("cbPasswordUpperLower"))->isVisible(), cloud);
    QCOMPARE(child<QCheckBox>(page, QStringLiteral("cbPasswordUpperLowerStaff"))->isVisible(), cloud);
    QCOMPARE(child<QSpinBox>(page, QStringLiteral("sbPasswordLengthStaff"))->minimum(), 6);
    QCOMPARE(child<QSpinBox>(page, QStringLiteral("sbPasswordLengthStaff"))->maximum(), 100);
}

// Clearing the change of details clears and disables Class, Name and Email address;
// checking it again enables them, still cleared. Instrument is never touched.
void TstUserSystemSettings::userChangesEnableTheirDetails()
{
    QVERIFY(openSchool(TUserAccessLevel::SysAdmin,
                       {QStringLiteral("UPDATE G_SETTINGS SET USER_CHANGE_DETAILS = 1, USER_CHANGE_DETAILS_CLASS = 1, "
                                       "USER_CAN_CHANGE_NAME = 1, USER_CAN_CHANGE_EMAIL = 1, "
                                       "USER_CAN_CHANGE_INSTRUMENT = 1")}));
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    auto *changes = child<QCheckBox>(page, QStringLiteral("allowUserChanges"));
    const QList<QCheckBox *> details{child<QCheckBox>(page, QStringLiteral("allowUserChangesClass")),
                                     child<QCheckBox>(page, QStringLiteral("user_can_change_name")),
                                     child<QCheckBox>(page, QStringLiteral("user_can_change_email"))};
    auto *instrument = child<QCheckBox>(page, QStringLiteral("user_can_change_instrument"));
    for (QCheckBox *box : details)
        QVERIFY(box->isEnabled() && box->isChecked());

    QTest::mouseClick(changes, Qt::LeftButton, {}, QPoint(5, changes->height() / 2));
    QVERIFY(!changes->isChecked());
    for (QCheckBox *box : details)
        QVERIFY2(!box->isEnabled() && !box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(instrument->isEnabled() && instrument->isChecked());

    QTest::mouseClick(changes, Qt::LeftButton, {}, QPoint(5, changes->height() / 2));
    QVERIFY(changes->isChecked());
    for (QCheckBox *box : details)
        QVERIFY2(box->isEnabled() && !box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(instrument->isEnabled() && instrument->isChecked());
}

void TstUserSystemSettings::loginNameClickSavesEverythingAndRefreshes_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QString>("box");

    QTest::newRow("stored") << QString() << QString();
    QTest::newRow("refused") << "settings" << "error: We couldn't save options details.";
}

// A click on the login-name option stores every pending change of the page at once and
// has the user lists refreshed; a refused save leaves the lists as they are.
void TstUserSystemSettings::loginNameClickSavesEverythingAndRefreshes()
{
    QFETCH(QString, gate);
    QFETCH(QString, box);

    QVERIFY(openSchool(TUserAccessLevel::SysAdmin));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    auto *enrol = child<QCheckBox>(page, QStringLiteral("allowNewUsers"));
    auto *loginName = child<QCheckBox>(page, QStringLiteral("onlyLoginName"));
    enrol->setChecked(!enrol->isChecked());
    QSignalSpy refreshed(mSession.get(), &TAppSession::usersReloaded);
    QVERIFY(setGate(mDatabase, gate));
    TBoxes boxes;

    QTest::mouseClick(loginName, Qt::LeftButton, {}, QPoint(5, loginName->height() / 2));
    if (gate.isEmpty()) {
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.constFirst().constFirst().toInt(), 0);
        QCOMPARE(settingsRow(mDatabase),
                 withColumn(withColumn(before, QStringLiteral("USER_AUTO_ENROL"), enrol->isChecked() ? "1" : "0"),
                            QStringLiteral("FORMS_ONLY_LOGIN_NAME"), loginName->isChecked() ? "1" : "0"));
    } else {
        QCOMPARE(boxes.seen, QStringList{box});
        QCOMPARE(refreshed.size(), 0);
        QCOMPARE(settingsRow(mDatabase), before);
    }
}

void TstUserSystemSettings::failedSaveIsStoredByTheNextClose_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QString>("box");

    QTest::newRow("settings write") << "settings" << "error: We couldn't save options details.";
    QTest::newRow("commit") << "commit" << "error: We couldn't commit options details.";
}

// A save that fails keeps the form open with the values in memory; the next close, which
// finds no difference on the page, stores them all the same.
void TstUserSystemSettings::failedSaveIsStoredByTheNextClose()
{
    QFETCH(QString, gate);
    QFETCH(QString, box);

    QVERIFY(openSchool(TUserAccessLevel::SysAdmin));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    auto *enrol = child<QCheckBox>(form->page(), QStringLiteral("allowNewUsers"));
    enrol->setChecked(!enrol->isChecked());
    const QString value = enrol->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    QVERIFY(setGate(mDatabase, gate));
    {
        TBoxes boxes;
        QVERIFY(!form->close());
        QCOMPARE(boxes.seen, QStringList{box});
    }
    QVERIFY(form->isVisible());
    QCOMPARE(TProgramSettings::instance()->mUserAutoEnrol, enrol->isChecked());
    QVERIFY(TProgramSettings::instance()->mChanged);
    QCOMPARE(settingsRow(mDatabase), before);

    QVERIFY(setGate(mDatabase, QString()));
    TBoxes boxes;
    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), withColumn(before, QStringLiteral("USER_AUTO_ENROL"), value));
    QVERIFY(!TProgramSettings::instance()->mChanged);
}

void TstUserSystemSettings::changeBelowItsLevelIsRefused_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("box");

    QTest::newRow("teacher: automatic registration")
        << int(TUserAccessLevel::Teacher) << "allowNewUsers"
        << "error: Changing these options needs the access of an administrator.";
    QTest::newRow("teacher: instrument changes")
        << int(TUserAccessLevel::Teacher) << "user_can_change_instrument"
        << "error: Changing these options needs the access of an administrator.";
    // The group is disabled for an administrator; a change that reaches it all the same.
    QTest::newRow("administrator: password numbers")
        << int(TUserAccessLevel::Admin) << "cbPasswordNumbers"
        << "error: Changing these options needs the access of a System Administrator.";
}

// A change the signed-in level may not make is refused before anything is written or
// taken into the settings: with the control put back, the close finds nothing to store.
void TstUserSystemSettings::changeBelowItsLevelIsRefused()
{
    QFETCH(int, level);
    QFETCH(QString, control);
    QFETCH(QString, box);

    QVERIFY(openSchool(TUserAccessLevel(level)));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    auto *changed = child<QCheckBox>(form->page(), control);
    QVERIFY(changed);
    changed->setChecked(!changed->isChecked());
    {
        TBoxes boxes;
        QVERIFY(!form->close());
        QCOMPARE(boxes.seen, QStringList{box});
    }
    QVERIFY(form->isVisible());
    QVERIFY(!TProgramSettings::instance()->mChanged);
    QCOMPARE(settingsRow(mDatabase), before);

    changed->setChecked(!changed->isChecked());
    QVERIFY(setGate(mDatabase, QStringLiteral("settings")));
    TBoxes boxes;
    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), before);
}

QTEST_MAIN(TstUserSystemSettings)
#include "tst_user_system_settings.moc"
