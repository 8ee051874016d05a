// The administrator of the demo school in the main window: Language, from the Settings
// menu, opens the language and terminology form on the window's stack; a cadence naming
// other than the stored one is chosen on it, and closing the form stores it, as read back
// through the service afterwards. Each access level's toolbar offers Messages and Syllabus
// from the assistant up, and its Settings menu "Users and Passwords" and "Scoring" to the
// administrator only, each opening its form. Each sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/settings/frm_admin_language.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_SETTINGS_FORMS");
// The cadence naming the window's step chooses.
const char *const CadenceVariable = "KD_SETTINGS_FORMS_CADENCE";

// The cadence naming's buttons by value.
const char *const CadenceButtons[] = {"cadence_uk", "cadence_us_perf_auth", "cadence_us_auth"};

using TSignIn::TAccount;

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

class TstKoldarMainSettingsForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void adminStoresTheCadenceNamingFromLanguage();
    void menuAndToolBarFollowTheLevel_data();
    void menuAndToolBarFollowTheLevel();

private:
    // The school's cadence naming as stored, read through the service as the account.
    int storedCadence(const TAccount &account, QString *error);
    // The window's step, which chooses the cadence naming the parent gave; no box but the
    // program's own may come up in it.
    void useWindow(TKoldarMain &window, TSignIn::TUser &admin);
    // The window's step of a level: what its toolbar and Settings menu offer, and the
    // administrator's two forms opened and closed again.
    void checkLevel(TKoldarMain &window, TSignIn::TUser &user);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSettingsForms::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSettingsForms::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainSettingsForms::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

int TstKoldarMainSettingsForms::storedCadence(const TAccount &account, QString *error)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("settings-forms-reader"), QStringLiteral("DEMO"),
                                                          account.loginName, account.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    int cadence = -1;
    if (!database.open()) {
        *error = database.lastError().text();
    } else {
        QSqlQuery query(database);
        if (query.exec(QStringLiteral("SELECT LANG_CADENCE FROM G_SETTINGS WHERE APP_NUM = 1")) && query.next())
            cadence = query.value(0).toInt();
        else
            *error = query.lastError().text();
        query.finish();
    }
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("settings-forms-reader"));
    return cadence;
}

void TstKoldarMainSettingsForms::adminStoresTheCadenceNamingFromLanguage()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSettingsForms::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Admin")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Admin"));
    QString error;
    const int before = storedCadence(account, &error);
    QVERIFY2(before >= 0, qPrintable(error));
    const int cadence = before == 2 ? 0 : 2;
    QProcessEnvironment chosen;
    chosen.insert(QString::fromLatin1(CadenceVariable), QString::number(cadence));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("adminStoresTheCadenceNamingFromLanguage"), &output,
                       account.loginName, QString(), chosen),
             "the administrator's window failed");
    QCOMPARE(storedCadence(account, &error), cadence);
}

void TstKoldarMainSettingsForms::useWindow(TKoldarMain &window, TSignIn::TUser &admin)
{
    const int cadence = qEnvironmentVariableIntValue(CadenceVariable);
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *language = pages->settingsMenu()->languageAction();
    QVERIFY(language && language->isVisible());
    pages->settingsMenu()->handleAction(language);
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *form = qobject_cast<TfrmAdminLanguage *>(window.formStack().constLast());
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 30000);
    auto *button = form->findChild<QRadioButton *>(QLatin1String(CadenceButtons[cadence]));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(TProgramSettings::instance()->mLangCadence, cadence);

    // Closed with its window's close button, as a user's click comes.
    QTimer::singleShot(0, form, &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(pages->pageStack()->isEnabled(), 30000);
    QVERIFY(!TProgramSettings::instance()->mChanged);
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainSettingsForms::menuAndToolBarFollowTheLevel_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("staffPages");   // Messages and Syllabus on the toolbar
    QTest::addColumn<bool>("schoolForms");  // Users and Passwords, Scoring in the Settings menu

    QTest::newRow("student") << "student1" << false << false;
    QTest::newRow("assistant") << "assistant" << true << false;
    QTest::newRow("teacher") << "teacher" << true << false;
    QTest::newRow("administrator") << "admin" << true << true;
}

void TstKoldarMainSettingsForms::menuAndToolBarFollowTheLevel()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSettingsForms::checkLevel, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QFETCH(QString, login);
    QVERIFY2(mDemo.logins.contains(login), qPrintable(QStringList(mDemo.logins.keys()).join(QLatin1Char(' '))));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder,
                       QStringLiteral("menuAndToolBarFollowTheLevel:") + QString::fromLatin1(QTest::currentDataTag()),
                       &output, login, QStringLiteral("menuAndToolBarFollowTheLevel")),
             "the window of the level failed");
}

void TstKoldarMainSettingsForms::checkLevel(TKoldarMain &window, TSignIn::TUser &user)
{
    QFETCH(bool, staffPages);
    QFETCH(bool, schoolForms);
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->isVisible(), 30000);
    // A page is offered with its button, or in its place while nothing registers it yet.
    const auto offered = [pages](int pageId) {
        const QAction *button = pages->toolBarAction(pageId);
        return (button && button->isVisible()) || pages->pagesToCome().contains(pageId);
    };
    QCOMPARE(offered(ADMIN_SCHOOL_MESSAGES), staffPages);
    QCOMPARE(offered(ADMIN_SYLLABUS), staffPages);
    if (staffPages)
        QVERIFY(pages->toolBarAction(ADMIN_SYLLABUS));
    // The viewer's button is the administration program's only.
    QVERIFY(!offered(ADMIN_WEBKIT_VIEWER));

    TMainPageSettingsMenu *menu = pages->settingsMenu();
    QVERIFY(menu);
    const QList<QPair<QAction *, int>> forms{{menu->usersAction(), 10}, {menu->scoringAction(), 14}};
    for (const auto &[action, formId] : forms) {
        QVERIFY(action);
        QCOMPARE(action->isVisible(), schoolForms);
        if (!schoolForms)
            continue;
        // Chosen as a user chooses it, its form comes on the window's stack; closed with its
        // window's close button, the pages take the input back.
        action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
        TAdminForm *form = window.formStack().constLast();
        QCOMPARE(form->formId(), formId);
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 30000);
        QTimer::singleShot(0, form, &QWidget::close);
        QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(pages->pageStack()->isEnabled(), 30000);
    }
    QVERIFY2(ownBoxes(user.boxes).isEmpty(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainSettingsForms)
#include "tst_koldar_main_settings_forms.moc"
