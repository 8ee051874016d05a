// The administrator of the demo school in the main window: Users and Passwords, from the
// Settings menu, opens the user and password settings page on the window's stack, where
// automatic registration is set to the other value; Scoring opens the scoring page, where
// the lowest band gets a new text. Closing each form stores its change, as read back
// through the service afterwards. The sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/scoring_system_settings.h"
#include "forms/admin/pages/user_system_settings.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_SETTINGS_PAGES");
// What the window's step sets: automatic registration (0 or 1) and the lowest band's text.
const char *const EnrolVariable = "KD_SETTINGS_PAGES_ENROL";
const char *const BandVariable = "KD_SETTINGS_PAGES_BAND";

using TSignIn::TAccount;

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

class TstKoldarMainSettingsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void adminStoresUsersAndScoringSettings();

private:
    // The value of the query's first row, read through the service as the account.
    QString stored(const TAccount &account, const QString &sql, QString *error);
    void useWindow(TKoldarMain &window, TSignIn::TUser &admin);
    // Chooses the menu's action and waits for its form on the window's stack.
    TAdminPage *openFromMenu(TKoldarMain &window, QAction *action);
    void closeForm(TKoldarMain &window);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSettingsPages::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSettingsPages::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainSettingsPages::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainSettingsPages::stored(const TAccount &account, const QString &sql, QString *error)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("settings-pages-reader"), QStringLiteral("DEMO"),
                                                          account.loginName, account.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    QString value;
    if (!database.open()) {
        *error = database.lastError().text();
    } else {
        QSqlQuery query(database);
        if (query.exec(sql) && query.next())
            value = query.value(0).toString();
        else
            *error = query.lastError().text();
        query.finish();
    }
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("settings-pages-reader"));
    return value;
}

void TstKoldarMainSettingsPages::adminStoresUsersAndScoringSettings()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSettingsPages::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Admin")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Admin"));
    const QString enrolSql = QStringLiteral("SELECT USER_AUTO_ENROL FROM G_SETTINGS WHERE APP_NUM = 1");
    const QString bandSql = QStringLiteral("SELECT FIRST 1 BAND_TEXT FROM G_SCORING_BAND ORDER BY FROM_PERCENT");
    QString error;
    const QString enrol = stored(account, enrolSql, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString band = stored(account, bandSql, &error);
    QVERIFY2(error.isEmpty() && !band.isEmpty(), qPrintable(error));
    const QString newEnrol = enrol == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    const QString newBand = band + QStringLiteral(" more");
    QProcessEnvironment chosen;
    chosen.insert(QString::fromLatin1(EnrolVariable), newEnrol);
    chosen.insert(QString::fromLatin1(BandVariable), newBand);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("adminStoresUsersAndScoringSettings"), &output, account.loginName,
                       QString(), chosen),
             "the administrator's window failed");
    QCOMPARE(stored(account, enrolSql, &error), newEnrol);
    QCOMPARE(stored(account, bandSql, &error), newBand);
}

TAdminPage *TstKoldarMainSettingsPages::openFromMenu(TKoldarMain &window, QAction *action)
{
    auto *pages = window.findChild<TMainPages *>();
    if (!action || !action->isVisible())
        return nullptr;
    pages->settingsMenu()->handleAction(action);
    if (!QTest::qWaitFor([&window] { return !window.formStack().isEmpty(); }, 30000))
        return nullptr;
    auto *form = qobject_cast<TAdminFormGeneric *>(window.formStack().constLast());
    if (!form || !QTest::qWaitFor([form] { return form->isVisible(); }, 30000))
        return nullptr;
    return form->page();
}

void TstKoldarMainSettingsPages::closeForm(TKoldarMain &window)
{
    // Closed with its window's close button, as a user's click comes.
    QTimer::singleShot(0, window.formStack().constLast(), &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<TMainPages *>()->pageStack()->isEnabled(), 30000);
}

void TstKoldarMainSettingsPages::useWindow(TKoldarMain &window, TSignIn::TUser &admin)
{
    const bool enrol = qEnvironmentVariable(EnrolVariable) == QLatin1String("1");
    const QString band = qEnvironmentVariable(BandVariable);
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);

    auto *users = qobject_cast<TUserSystemSettings *>(openFromMenu(window, pages->settingsMenu()->usersAction()));
    QVERIFY(users);
    auto *enrolBox = users->findChild<QCheckBox *>(QStringLiteral("allowNewUsers"));
    QVERIFY(enrolBox && enrolBox->isEnabled());
    QCOMPARE(enrolBox->isChecked(), !enrol);
    QTest::mouseClick(enrolBox, Qt::LeftButton, {}, QPoint(5, enrolBox->height() / 2));
    QCOMPARE(enrolBox->isChecked(), enrol);
    closeForm(window);
    QCOMPARE(TProgramSettings::instance()->mUserAutoEnrol, enrol);

    auto *scoring = qobject_cast<TScoringSystemSettings *>(openFromMenu(window, pages->settingsMenu()->scoringAction()));
    QVERIFY(scoring);
    // The demo school holds the seven supplied bands, each in its box.
    const auto bands = window.session().scoringBands();
    QVERIFY(bands);
    QCOMPARE(bands->size(), 7);
    for (int i = 0; i < 7; ++i) {
        const auto *box = scoring->findChild<QLineEdit *>(QStringLiteral("scoreBand%1").arg(i + 1));
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), bands->at(i)->text.text());
    }
    auto *bandBox = scoring->findChild<QLineEdit *>(QStringLiteral("scoreBand1"));
    QVERIFY(bandBox && bandBox->isVisible());
    bandBox->selectAll();
    QTest::keyClicks(bandBox, band);
    QCOMPARE(bandBox->text(), band);
    closeForm(window);
    QCOMPARE(window.session().scoringBands()->constFirst()->text.text(), band);

    QVERIFY(!TProgramSettings::instance()->mChanged);
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainSettingsPages)
#include "tst_koldar_main_settings_pages.moc"
