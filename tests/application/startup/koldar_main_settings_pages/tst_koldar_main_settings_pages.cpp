// The administrator of the demo school in the main window: Users and Passwords, from the
// Settings menu, opens the user and password settings page on the window's stack, where
// automatic registration is set to the other value; Scoring opens the scoring page, where
// the lowest band gets a new text. Closing each form stores its change, as read back
// through the service afterwards. A student of the Demo Class may choose his classes in
// Settings > "Change your details" while the school lets him (its setting's default); once
// the administrator has switched that off on Users and Passwords, the classes are greyed
// there and kept, and the service refuses the student's own write of them. Each sign-in runs
// in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/frm_change_details.h"
#include "forms/admin/pages/scoring_system_settings.h"
#include "forms/admin/pages/user_system_settings.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_SETTINGS_PAGES");
// What the window's step sets: automatic registration (0 or 1) and the lowest band's text.
const char *const EnrolVariable = "KD_SETTINGS_PAGES_ENROL";
const char *const BandVariable = "KD_SETTINGS_PAGES_BAND";
// Whether the student's step finds the classes open to change (0 or 1).
const char *const ClassesOpenVariable = "KD_SETTINGS_PAGES_CLASSES_OPEN";
const QString SwitchClassesOffStep = QStringLiteral("switch-classes-off");
const QString OwnDetailsStep = QStringLiteral("own-details");

using TSignIn::TAccount;

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// Plays the student: notes whether "Change your details" lets the classes be changed and
// closes it with the window's close button, which saves it.
class TDetailsReader : public TSignIn::TUser
{
public:
    using TUser::TUser;

    std::optional<bool> classesOpen;
    // The dialog as shown: its size, the room its screen offers less the window frame, and
    // whether the vocal-range staff had to scroll.
    QSize shownSize;
    QSize room;
    bool staffScrolls = true;

private:
    bool answer(QWidget *window) override
    {
        auto *dialog = qobject_cast<TfrmChangeDetails *>(window);
        if (!dialog)
            return false;
        window->setProperty("answered", true);
        auto *classes = dialog->findChild<QWidget *>(QStringLiteral("classes"));
        if (classes && classes->isVisible())
            classesOpen = classes->isEnabled();
        QTimer::singleShot(0, dialog, [this, dialog] {
            shownSize = dialog->size();
            if (const QScreen *screen = dialog->screen())
                room = screen->availableGeometry().size() - (dialog->frameGeometry().size() - dialog->size());
            if (auto *staff = dialog->findChild<QAbstractScrollArea *>(QStringLiteral("voiceRange")))
                staffScrolls = staff->verticalScrollBar()->isVisible() || staff->horizontalScrollBar()->isVisible();
            dialog->close();
        });
        return true;
    }
};

} // namespace

class TstKoldarMainSettingsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void adminStoresUsersAndScoringSettings();
    void studentsKeepTheClassesTheSchoolKeeps();

private:
    // The value of the query's first row, read through the service as the account.
    QString stored(const TAccount &account, const QString &sql, QString *error);
    // The first value of each row; for a write, nothing, and the refusal in error.
    QStringList storedRows(const TAccount &account, const QString &sql, QString *error);
    void useWindow(TKoldarMain &window, TSignIn::TUser &admin);
    void switchClassesOff(TKoldarMain &window, TSignIn::TUser &admin);
    void readOwnDetails(TKoldarMain &window, TDetailsReader &student);
    // Chooses the menu's action and waits for its form on the window's stack.
    TAdminPage *openFromMenu(TKoldarMain &window, QAction *action);
    void closeForm(TKoldarMain &window);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSettingsPages::initTestCase()
{
    // The school's own class, besides the default one.
    mDemo.schoolContent = true;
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
    return storedRows(account, sql, error).value(0);
}

QStringList TstKoldarMainSettingsPages::storedRows(const TAccount &account, const QString &sql, QString *error)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("settings-pages-reader"), QStringLiteral("DEMO"),
                                                          account.loginName, account.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    QStringList value;
    if (!database.open()) {
        *error = database.lastError().text();
    } else {
        QSqlQuery query(database);
        if (query.exec(sql)) {
            while (query.next())
                value.append(query.value(0).toString());
        } else {
            *error = query.lastError().text();
        }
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

void TstKoldarMainSettingsPages::studentsKeepTheClassesTheSchoolKeeps()
{
    if (Steps.inWindowProcess()) {
        if (Steps.step() == SwitchClassesOffStep)
            Steps.inWindow(mIdentity, this, &TstKoldarMainSettingsPages::switchClassesOff,
                           TWindowStep::TSignInCheck::SignedIn);
        else
            Steps.inWindow(mIdentity, this, &TstKoldarMainSettingsPages::readOwnDetails,
                           TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TAccount admin = mDemo.accounts.value(QStringLiteral("Admin"));
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    const QString own = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = '%1')")
                            .arg(student.loginName.toUpper());
    const QString classesSql =
        QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1 ORDER BY 1").arg(own);
    const QString defaultSql = QStringLiteral("SELECT CLASS_NUM FROM G_USER WHERE USER_NUM = %1").arg(own);
    QString error;
    // The student belongs to the school's own class.
    const QStringList classes = storedRows(admin, classesSql, &error);
    QVERIFY2(error.isEmpty() && !classes.isEmpty() && classes.constLast() != QLatin1String("1"),
             qPrintable(error + classes.join(QLatin1Char(','))));
    const QString defaultClass = stored(admin, defaultSql, &error);
    QVERIFY2(error.isEmpty() && !defaultClass.isEmpty(), qPrintable(error));
    const auto runStudent = [&](bool open) {
        QProcessEnvironment expected;
        expected.insert(QString::fromLatin1(ClassesOpenVariable), open ? QStringLiteral("1") : QStringLiteral("0"));
        QString output;
        return Steps.run(mDemo, mFolder, QStringLiteral("studentsKeepTheClassesTheSchoolKeeps"), &output,
                         student.loginName, OwnDetailsStep, expected);
    };
    // The school's setting as it comes: the student may choose.
    QCOMPARE(stored(admin, QStringLiteral("SELECT USER_CHANGE_DETAILS_CLASS FROM G_SETTINGS WHERE APP_NUM = 1"), &error),
             QStringLiteral("1"));
    QVERIFY2(runStudent(true), "the student's window failed");

    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentsKeepTheClassesTheSchoolKeeps"), &output, admin.loginName,
                       SwitchClassesOffStep),
             "the administrator's window failed");
    QCOMPARE(stored(admin, QStringLiteral("SELECT USER_CHANGE_DETAILS_CLASS FROM G_SETTINGS WHERE APP_NUM = 1"), &error),
             QStringLiteral("0"));
    QVERIFY2(runStudent(false), "the student's window failed");
    QCOMPARE(storedRows(admin, classesSql, &error), classes);
    QCOMPARE(stored(admin, defaultSql, &error), defaultClass);

    // Nor does the service let the student leave the class, or join another, by a write of
    // his own.
    const QString otherDefault = defaultClass == QLatin1String("1") ? classes.constLast() : QStringLiteral("1");
    for (const QString &write :
         {QStringLiteral("DELETE FROM G_USER_CLASS WHERE CLASS_NUM = %1 AND USER_NUM = %2").arg(classes.constLast(), own),
          QStringLiteral("UPDATE G_USER SET CLASS_NUM = %1 WHERE USER_NUM = %2").arg(otherDefault, own)}) {
        error.clear();
        storedRows(student, write, &error);
        QVERIFY2(!error.isEmpty(), qPrintable(write));
    }
    QCOMPARE(storedRows(admin, classesSql, &error), classes);
    QCOMPARE(stored(admin, defaultSql, &error), defaultClass);
}

void TstKoldarMainSettingsPages::switchClassesOff(TKoldarMain &window, TSignIn::TUser &admin)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *users = qobject_cast<TUserSystemSettings *>(openFromMenu(window, pages->settingsMenu()->usersAction()));
    QVERIFY(users);
    auto *classesBox = users->findChild<QCheckBox *>(QStringLiteral("allowUserChangesClass"));
    QVERIFY(classesBox && classesBox->isEnabled() && classesBox->isChecked());
    QTest::mouseClick(classesBox, Qt::LeftButton, {}, QPoint(5, classesBox->height() / 2));
    QVERIFY(!classesBox->isChecked());
    closeForm(window);
    QVERIFY(!TProgramSettings::instance()->mUserChangeDetailsClass);
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainSettingsPages::readOwnDetails(TKoldarMain &window, TDetailsReader &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages && pages->settingsMenu());
    QAction *details = pages->settingsMenu()->changeDetailsAction();
    QVERIFY(details && details->isVisible());
    details->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(student.classesOpen.has_value(), 30000);
    QCOMPARE(*student.classesOpen, qEnvironmentVariable(ClassesOpenVariable) == QLatin1String("1"));
    // The dialog opens at its designed size where the screen has room for it, and within
    // the screen otherwise; its vocal-range staff is shown whole.
    QCOMPARE(student.shownSize, QSize(619, 830).boundedTo(student.room));
    QVERIFY(!student.staffScrolls);
    QVERIFY2(ownBoxes(student.boxes).isEmpty(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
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
