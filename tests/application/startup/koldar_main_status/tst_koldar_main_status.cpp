// A student of the demo school signs in to the main window, to the local service in its
// own process, and uses the Settings menu: "Change your details" closed without an edit
// writes nothing (the student's Default Class stays its row's alone) and shows the same
// when opened again; "Check for update" opens the download page at the demo's support
// address, not at the maker's site.

#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "core/resources/search_paths.h"
#include "forms/admin/pages/frm_change_details.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "widget/editors/user_class_editor.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidgetItem>

namespace {

const char *const FolderVariable = "KD_STATUS_FOLDER";
const char *const PortVariable = "KD_STATUS_PORT";
const char *const LoginVariable = "KD_STATUS_LOGIN";
const char *const PasswordVariable = "KD_STATUS_PASSWORD";
const char *const StepVariable = "KD_STATUS_STEP";
const QString MenuStep = QStringLiteral("menu");

using TSignIn::TAccount;

// The class table and the names as the dialog shows them, one line each.
QStringList shownDetails(const TfrmChangeDetails &dialog)
{
    QStringList lines;
    for (const char *name : {"leFirstName", "leLastName"}) {
        const auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name));
        lines.append(edit ? edit->text() : QStringLiteral("no %1").arg(QLatin1String(name)));
    }
    const auto *table = dialog.findChild<TUserClassEditor *>(QStringLiteral("classes"));
    if (!table)
        return lines << QStringLiteral("no class table");
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        const QTableWidgetItem *primary = table->item(row, 1);
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(name ? name->text() : QString())
                         .arg(name ? int(name->checkState()) : -1)
                         .arg(primary && primary->data(Qt::CheckStateRole).isValid() ? int(primary->checkState())
                                                                                      : -1));
    }
    return lines;
}

// Plays the student: each "Change your details" dialog is looked at and closed with the
// window's close button, without an edit.
class TDetailsReader : public TSignIn::TUser
{
public:
    explicit TDetailsReader(TAccount account)
        : TUser(std::move(account))
    {
    }

    QList<QStringList> shown;

private:
    bool answer(QWidget *window) override
    {
        auto *dialog = qobject_cast<TfrmChangeDetails *>(window);
        if (!dialog)
            return false;
        window->setProperty("answered", true);
        shown.append(shownDetails(*dialog));
        dialog->close();
        return true;
    }
};

// Keeps the addresses the program asks the desktop to open.
class TLinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TstKoldarMainStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void settingsMenuOfAStudent();

private:
    bool inWindowProcess() const { return qEnvironmentVariableIsSet(StepVariable); }
    void useMenu(TKoldarMain &window, TDetailsReader &student);
    // The student's classes as the service holds them, read as the school's teacher:
    // "default class: class rows".
    QString storedClasses();

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainStatus::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(inWindowProcess(), FolderVariable, mFolder, mDemo, &error), qPrintable(error));
}

void TstKoldarMainStatus::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainStatus::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainStatus::storedClasses()
{
    const TAccount teacherAccount = mDemo.accounts.value(QStringLiteral("Teacher"));
    QSqlDatabase teacher = TDatabase::addCloudConnection(QStringLiteral("status-teacher"), QStringLiteral("DEMO"),
                                                         teacherAccount.loginName, teacherAccount.password, 2, true,
                                                         mDemo.peer->entryPoint().toString(), true);
    if (!teacher.open())
        return teacher.lastError().text();
    const QString student = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')")
                                .arg(mDemo.accounts.value(QStringLiteral("Student")).loginName);
    QString text;
    {
        QSqlQuery query(teacher);
        if (query.exec(QStringLiteral("SELECT CLASS_NUM FROM G_USER WHERE USER_NUM = %1").arg(student)) && query.next())
            text = query.value(0).toString() + QStringLiteral(":");
        else
            text = query.lastError().text();
        if (query.exec(QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1 ORDER BY CLASS_NUM")
                           .arg(student))) {
            while (query.next())
                text += QStringLiteral(" ") + query.value(0).toString();
        } else {
            text += query.lastError().text();
        }
    }
    teacher.close();
    return text;
}

void TstKoldarMainStatus::settingsMenuOfAStudent()
{
    if (inWindowProcess()) {
        const QString folder = qEnvironmentVariable(FolderVariable);
        const int port = qEnvironmentVariableIntValue(PortVariable);
        QVERIFY(TSignIn::writeDemoUserFile(folder, port));
        TSignIn::useServiceSupport(port);
        TDetailsReader student(TAccount{qEnvironmentVariable(LoginVariable), qEnvironmentVariable(PasswordVariable)});
        TKoldarMain window(&mIdentity);
        QSignalSpy finished(&window, &TKoldarMain::loginFinished);
        QVERIFY(finished.wait(120000));
        QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
        useMenu(window, student);
        QVERIFY(!isFatalQuitPending());
        return;
    }

    // A new student of the school: in the Default Class by its row alone.
    const QString before = storedClasses();
    QCOMPARE(before, QStringLiteral("1:"));
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StepVariable), MenuStep);
    environment.insert(QString::fromLatin1(FolderVariable), mFolder.path());
    environment.insert(QString::fromLatin1(PortVariable), QString::number(mDemo.peer->port()));
    environment.insert(QString::fromLatin1(LoginVariable), student.loginName);
    environment.insert(QString::fromLatin1(PasswordVariable), student.password);
    QString output;
    QVERIFY2(TSignIn::runWindowProcess(environment, QStringLiteral("settingsMenuOfAStudent"), &output),
             "the Settings menu in the window failed");
    QCOMPARE(storedClasses(), before);
}

void TstKoldarMainStatus::useMenu(TKoldarMain &window, TDetailsReader &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TMainPageSettingsMenu *menu = pages->settingsMenu();
    QVERIFY(menu);

    // Twice through the menu, closed without an edit each time: the second look is the first.
    QAction *details = menu->changeDetailsAction();
    QVERIFY(details && details->isVisible());
    // The sound notices of a machine without a sound device may come at any activation.
    const auto ownBoxes = [&student] {
        QStringList boxes = student.boxes;
        boxes.removeIf([](const QString &box) { return box.startsWith(QLatin1String("MIDI output: ")); });
        return boxes;
    };
    const QStringList boxesBefore = ownBoxes();
    details->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(student.shown.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<TfrmChangeDetails *>()
                                 || !window.findChild<TfrmChangeDetails *>()->isVisible(),
                             30000);
    details->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(student.shown.size(), 2, 30000);
    QVERIFY2(student.shown.constFirst().size() > 2, qPrintable(student.shown.constFirst().join(QLatin1Char('\n'))));
    QCOMPARE(student.shown.at(1), student.shown.at(0));
    // No box: neither a refusal nor a failed write.
    QVERIFY2(ownBoxes() == boxesBefore, qPrintable(ownBoxes().join(QLatin1Char('\n'))));

    // The update page lies at the demo's support address, with the school's code.
    TLinkRecorder links;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    QAction *update = menu->checkUpdateAction();
    QVERIFY(update && update->isVisible());
    update->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(links.opened.size(), 1);
    const QUrl page = links.opened.constFirst();
    QCOMPARE(page.adjusted(QUrl::RemoveQuery).toString(),
             QStringLiteral("https://127.0.0.1:%1/support/cloudsupport/download/")
                 .arg(qEnvironmentVariableIntValue(PortVariable)));
    QCOMPARE(QUrlQuery(page).queryItemValue(QStringLiteral("schoolcode")), QStringLiteral("DEMO"));
}

QTEST_MAIN(TstKoldarMainStatus)
#include "tst_koldar_main_status.moc"
