// The user and password settings page over sessions of the local service, whose rules
// judge each column of the settings row it writes: an administrator's close stores the
// page's options with the password rules as they were (a stored length below the least
// raised to it), and a teacher's close is refused with nothing kept, by the page and, for a
// program that would not ask, by the service.

#include "../support/settings_page_support.h"

#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/user_system_settings.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

#include <memory>

using namespace TSettingsPageSupport;

namespace {

const QStringList PasswordColumns{"PWS_LENGTH",        "PWS_NUMBERS",          "PWS_PUNCTUATION",
                                  "PWS_UPPERLOWER",    "PWS_LENGTH_STAFF",     "PWS_NUMBERS_STAFF",
                                  "PWS_PUNCTUATION_STAFF", "PWS_UPPERLOWER_STAFF"};

} // namespace

class TstUserSystemSettingsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void administratorKeepsThePasswordRules_data();
    void administratorKeepsThePasswordRules();
    void teacherCloseRefusedWithNothingKept_data();
    void teacherCloseRefusedWithNothingKept();

private:
    // The settings row set as given, through a System Administrator's session.
    bool setStored(const QString &assignments);
    std::unique_ptr<TAdminFormGeneric> openForm(TAppSession &session);

    TServedSchool mSchool;
    TProgramSettings mDefaults;
};

void TstUserSystemSettingsCloud::initTestCase()
{
    mDefaults = *TProgramSettings::instance();
    QString error;
    QVERIFY2(mSchool.start(QStringLiteral("user-settings"), {}, &error), qPrintable(error));
}

void TstUserSystemSettingsCloud::cleanup()
{
    TServedSchool::closeConnections();
    TProgramSettings::setInstance(mDefaults);
}

void TstUserSystemSettingsCloud::cleanupTestCase()
{
    mSchool.peer.reset();
}

bool TstUserSystemSettingsCloud::setStored(const QString &assignments)
{
    QString error;
    if (mSchool.run(QStringLiteral("UPDATE G_SETTINGS SET %1 WHERE APP_NUM = 1").arg(assignments), &error))
        return true;
    qWarning().noquote() << error;
    return false;
}

std::unique_ptr<TAdminFormGeneric> TstUserSystemSettingsCloud::openForm(TAppSession &session)
{
    return TSettingsPageSupport::openForm<TUserSystemSettings>(10, &session);
}

void TstUserSystemSettingsCloud::administratorKeepsThePasswordRules_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("staffLength");

    QTest::newRow("lengths as they were") << 9 << 12;
    QTest::newRow("lengths below the least") << 4 << 3;
}

// An administrator, for whom the password group is disabled, changes automatic
// registration; the close stores it, writes the password rules back as they were, and
// raises a stored length below the least to 6, as read back through the service.
void TstUserSystemSettingsCloud::administratorKeepsThePasswordRules()
{
    QFETCH(int, length);
    QFETCH(int, staffLength);

    QVERIFY(setStored(QStringLiteral("PWS_LENGTH = %1, PWS_LENGTH_STAFF = %2, PWS_NUMBERS = 1, PWS_UPPERLOWER = 1, "
                                     "PWS_PUNCTUATION_STAFF = 1, USER_AUTO_ENROL = 0")
                          .arg(length)
                          .arg(staffLength)));
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList before = settingsRow(database);
    TAppSession session;
    session.setDatabase(database);
    signInAs(session, TUserAccessLevel::Admin);
    auto form = openForm(session);
    QVERIFY(form);
    QVERIFY(form->page()->findChild<QCheckBox *>(QStringLiteral("cbPasswordUpperLower"))->isVisible());
    auto *enrol = form->page()->findChild<QCheckBox *>(QStringLiteral("allowNewUsers"));
    QVERIFY(!enrol->isChecked());
    enrol->setChecked(true);
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    const QStringList after = settingsRow(database);
    QCOMPARE(columnOf(after, QStringLiteral("USER_AUTO_ENROL")), QStringLiteral("1"));
    QCOMPARE(columnOf(after, QStringLiteral("PWS_LENGTH")), QString::number(qMax(length, 6)));
    QCOMPARE(columnOf(after, QStringLiteral("PWS_LENGTH_STAFF")), QString::number(qMax(staffLength, 6)));
    for (const QString &column : PasswordColumns) {
        if (!column.startsWith(QLatin1String("PWS_LENGTH")))
            QCOMPARE(columnOf(after, column), columnOf(before, column));
    }
}

void TstUserSystemSettingsCloud::teacherCloseRefusedWithNothingKept_data()
{
    QTest::addColumn<int>("claimed");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("refused by the page")
        << int(TUserAccessLevel::Teacher)
        << QStringList{"error: Changing these options needs the access of an administrator."};
    // A program that took the teacher for an administrator writes; the service refuses.
    QTest::newRow("refused by the service")
        << int(TUserAccessLevel::Admin)
        << QStringList{"error: We couldn't save options details.", "error: We couldn't commit options details."};
}

// A teacher's change of the login-name option: the close is refused, the form stays open
// and the school's row is as it was, read back through the service.
void TstUserSystemSettingsCloud::teacherCloseRefusedWithNothingKept()
{
    QFETCH(int, claimed);
    QFETCH(QStringList, boxes);

    QVERIFY(setStored(QStringLiteral("PWS_LENGTH = 8, PWS_LENGTH_STAFF = 8, FORMS_ONLY_LOGIN_NAME = 0")));
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("teacher"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList before = settingsRow(database);
    TAppSession session;
    session.setDatabase(database);
    signInAs(session, TUserAccessLevel(claimed));
    auto form = openForm(session);
    QVERIFY(form);
    auto *loginName = form->page()->findChild<QCheckBox *>(QStringLiteral("onlyLoginName"));
    loginName->setChecked(true);
    TBoxes seen;

    QVERIFY(!form->close());
    QCOMPARE(seen.seen.size(), 1);
    QVERIFY2(boxes.contains(seen.seen.constFirst()), qPrintable(seen.seen.constFirst()));
    QVERIFY(form->isVisible());
    QCOMPARE(settingsRow(database), before);
    if (claimed == int(TUserAccessLevel::Teacher))
        QVERIFY(!TProgramSettings::instance()->mFormsOnlyLoginName);
}

QTEST_MAIN(TstUserSystemSettingsCloud)
#include "tst_user_system_settings_cloud.moc"
