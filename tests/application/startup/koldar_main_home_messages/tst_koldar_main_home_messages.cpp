// student1's first sign-in to the demo school in the main window, the school's welcome
// message waiting for the student unread as a pop-up. The student keeps the pop-up open
// in a real dialog for a while; the service then holds its answers on a switch file, so
// that the stamp of the message as viewed waits for the test: while it waits, the home
// page is already the window's page on the screen. The sign-in's steps in the log leave
// the dialog's time out, the message pops up once, is stored as viewed, and a later read
// of the home page's messages pops nothing up again.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "forms/results/school_message_widget.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>

namespace {

const TWindowStep::TStepVariables Steps("KD_HOME_MESSAGES");
const QString WelcomeTitle = QStringLiteral("Welcome to the demo school");
// How long the student keeps the pop-up open: no step of the sign-in may count half of it.
constexpr int HeldOpenMs = 10000;

// The service holds its answers while this file exists in the test's folder.
QString holdSwitch(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("hold-answers"));
}

// What the student's window showed and did.
struct TSeen
{
    QStringList popups;
    // Whether a request was seen waiting after the pop-up, and what the window showed then.
    bool saveSeenWaiting = false;
    bool homeOnScreen = false;
    // The log's line of the sign-in's steps.
    QString stepsLine;
};

TSeen &seen()
{
    static TSeen state;
    return state;
}

QtMessageHandler previousHandler = nullptr;

void keepStepsLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("The sign-in took ")))
        seen().stepsLine = text;
    if (previousHandler)
        previousHandler(type, context, text);
}

TKoldarMain *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<TKoldarMain *>(window))
            return main;
    }
    return nullptr;
}

// Once the pop-up is closed: the service holds its answers, and the first request that
// waits for one is looked at from inside its wait, then let go.
void holdTheNextAnswer(const QString &folder)
{
    QFile flag(holdSwitch(folder));
    if (!flag.open(QIODevice::WriteOnly)) {
        qWarning() << "the switch cannot be made:" << flag.errorString();
        return;
    }
    flag.close();
    auto *watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, folder] {
        TKoldarMain *window = mainWindow();
        if (!window || !TDatabase::isRequestWaiting(window->session().database()))
            return;
        auto *pages = window->findChild<TMainPages *>();
        QWidget *home = pages ? pages->page(STUDENT_HOME_PAGE) : nullptr;
        seen().saveSeenWaiting = true;
        seen().homeOnScreen = home && pages->currentPage() == home && home->isVisible() && pages->isVisible();
        QFile::remove(holdSwitch(folder));
        watch->stop();
        watch->deleteLater();
    });
    watch->start();
}

// The student reads the pop-up in a real modal dialog for HeldOpenMs.
void readThePopup(const QString &html, const QString &folder)
{
    seen().popups.append(html);
    QDialog dialog(mainWindow());
    dialog.setWindowTitle(QStringLiteral("Messages"));
    QTimer::singleShot(HeldOpenMs, &dialog, &QDialog::accept);
    dialog.exec();
    holdTheNextAnswer(folder);
}

// "name N ms" of each step in the line, by name.
QMap<QString, int> stepTimes(const QString &line)
{
    QMap<QString, int> times;
    static const QRegularExpression step(QStringLiteral("([a-z][a-z ]*) (-?\\d+) ms"));
    const QString steps = line.section(QStringLiteral("left out: "), 1);
    for (const QString &part : steps.split(QStringLiteral(", "))) {
        const QRegularExpressionMatch match = step.match(part);
        if (match.hasMatch())
            times.insert(match.captured(1), match.captured(2).toInt());
    }
    return times;
}

} // namespace

class TstKoldarMainHomeMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void homeIsOnTheScreenWhileThePopUpIsStamped();

private:
    void signIn(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainHomeMessages::initTestCase()
{
    mDemo.peerOptions = {QStringLiteral("--hold-answers-switch"), holdSwitch(mFolder.path())};
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainHomeMessages::init()
{
    const QString folder = qEnvironmentVariable(Steps.folderVariable());
    TScriptedAnswers::install([folder](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TLessonViewerModal") && asking.title == QLatin1String("Messages")) {
            readThePopup(asking.text, folder);
            return 0;
        }
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainHomeMessages::cleanup()
{
    // A failed step may leave the service holding its answers.
    QFile::remove(holdSwitch(Steps.inWindowProcess() ? qEnvironmentVariable(Steps.folderVariable()) : mFolder.path()));
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainHomeMessages::homeIsOnTheScreenWhileThePopUpIsStamped()
{
    if (Steps.inWindowProcess()) {
        previousHandler = qInstallMessageHandler(keepStepsLine);
        Steps.inWindow(mIdentity, this, &TstKoldarMainHomeMessages::signIn, TWindowStep::TSignInCheck::SignedIn);
        qInstallMessageHandler(previousHandler);
        return;
    }
    // The line of a quick sign-in is a debug line.
    QProcessEnvironment logging;
    logging.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false\nkd.koldar_main.debug=true"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("homeIsOnTheScreenWhileThePopUpIsStamped"), &output,
                       QStringLiteral("student1"), QString(), logging),
             "the student's window failed");
}

void TstKoldarMainHomeMessages::signIn(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    const TSeen &shown = seen();
    QCOMPARE(shown.popups.size(), 1);
    QVERIFY2(shown.popups.constFirst().contains(WelcomeTitle), qPrintable(shown.popups.constFirst()));
    QVERIFY(shown.saveSeenWaiting);
    QVERIFY(shown.homeOnScreen);
    QVERIFY(!QFile::exists(holdSwitch(qEnvironmentVariable(Steps.folderVariable()))));

    // No step holds the time the pop-up was open.
    const QMap<QString, int> times = stepTimes(shown.stepsLine);
    QVERIFY2(times.contains(QStringLiteral("start page")) && times.contains(QStringLiteral("messages")),
             qPrintable(shown.stepsLine));
    for (auto step = times.cbegin(); step != times.cend(); ++step)
        QVERIFY2(step.value() >= 0 && step.value() < HeldOpenMs / 2, qPrintable(shown.stepsLine));

    // Stored as viewed.
    const QStringList views = TSignIn::rowsOf(
        window.session().database(),
        QStringLiteral("SELECT COUNT(*) FROM G_USER_MESSAGE R JOIN G_SCHOOL_MESSAGE M ON M.MESSAGE_NUM = R.MESSAGE_NUM "
                       "WHERE R.USER_NUM = %1 AND M.MESSAGE_TITLE = '%2' AND R.MESSAGE_VIEWED_UTC IS NOT NULL")
            .arg(window.session().currentUser()->userNum)
            .arg(WelcomeTitle));
    QCOMPARE(views, QStringList{QStringLiteral("1")});

    // The home page lists it, and a later read of its messages pops nothing up again.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->currentPage());
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(!home->reloadFlags().any(), 30000);
    auto *list = home->findChild<TSchoolMessageWidget *>(QStringLiteral("messages"));
    QVERIFY(list && !list->isHidden());
    Q_EMIT window.session().messagesChanged();
    QTRY_VERIFY_WITH_TIMEOUT(!home->reloadFlags().needMessages, 30000);
    QVERIFY(list->hasMessages());
    QCOMPARE(seen().popups.size(), 1);
}

QTEST_MAIN(TstKoldarMainHomeMessages)
#include "tst_koldar_main_home_messages.moc"
