// Launches from a learning platform, end to end: the local service issues the launch link,
// the window signs in with its token and then runs the launch's task, grading or view.

#include "sign_in_support.h"

#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "core/resources/search_paths.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include "test_paths.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// The login name has to stay "ann": the seeded rows find USER_NUM by it, and the test expects the
// noted attempts to read "ann:1:1".
const TCloudPeerProcess::Account student{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};

// Answers what comes up while it lives: each message box with its first button, each
// agreement accepted, each grading editor closed after noting its mode and attempts.
class TLaunchUser : public TSignIn::TUser
{
public:
    // One entry for each editor answered, in the order they came up, so an editor that opens twice
    // or not at all breaks the comparison with the row's list.
    QList<int> editorModes;
    QList<QStringList> editorAttempts;

private:
    // Returns false for a window that is no grading editor, leaving it untouched, and true once an
    // editor is noted and its closing is queued.
    bool answer(QWidget *window) override
    {
        auto *editor = qobject_cast<TAdminGradingEditor *>(window);
        if (!editor)
            return false;
        // The mark is set before the reject is queued, because the editor stays open until the
        // event loop runs again.
        window->setProperty("answered", true);
        editorModes.append(editor->mode());
        QStringList attempts;
        for (const TCourseGrading::GradingTask &task : editor->tasks())
            attempts.append(
                QStringLiteral("%1:%2:%3").arg(task.userLoginName).arg(task.courseUserNum).arg(task.courseAttemptNum));
        editorAttempts.append(attempts);
        // The reject runs from the event loop after this method has returned. With the editor as
        // the timer's context, the call is dropped if the editor is destroyed first.
        QTimer::singleShot(0, editor, &QDialog::reject);
        return true;
    }
};

} // namespace

// One data-driven test, where each row names an account, a launch option with its argument, and
// what should follow. Every process that runs it builds its own school and service in
// initTestCase, the parent as well as the child it starts for a row.
class TstKoldarMainLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void launchRunsAndCloses_data();
    void launchRunsAndCloses();

private:
    bool writeUserFile();
    QString launchUrl(const QString &loginName, const QStringList &kind);

    // Declared first and therefore destroyed last: mPeer goes before the folder that holds its
    // database is removed.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Null until the end of initTestCase; writeUserFile and launchUrl use it unchecked.
    std::unique_ptr<TCloudPeerProcess> mPeer;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLaunch::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Points the per-user data location into the temporary folder, so a child process uses its own
    // folder even though it inherits the parent's value.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    setupSearchPaths();
    // Replaces whatever paths the "database" prefix has, so it must come after setupSearchPaths.
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});

    // Ann's test attempt waits for grading, and the platform's link "week-1" is her course of one page.
    const QString annNum = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann')");
    // Order matters: courses come before the rows that name them, and the attempt before its
    // grading. The last statement has no WHERE, so it turns the first-login screens off for the
    // teacher as well as for ann.
    const QStringList statements = {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
                       "VALUES (1000200, 2, 1, 'Aural test', '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e60')"),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
                       "VALUES (1000300, 2, 0, 'Term course', '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e62')"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (1000300, 1, 3)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (1, %1, 1000200)")
            .arg(annNum),
        // The key of the row above is taken: the course's own attempt gets the next one.
        QStringLiteral("ALTER SEQUENCE GEN_G_COURSE_USER RESTART WITH 1"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "TEST_SUBMITTED) VALUES (1, 1, 6, '2026-03-02 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (1, 1, 0, 1)"),
        QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, COURSE_NUM) "
                       "VALUES ('week-1', 'Week 1', 1000300)"),
        QStringLiteral("UPDATE G_USER SET SHOW_LICENSE = 0, SHOW_PRIVACY_POLICY = 0, SHOW_FIRST_LOGIN_SCREEN = 0"),
    };
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("launch"), mTransport,
                                               &error),
             qPrintable(error));
    const QString school = mFolder.filePath(QStringLiteral("school.fdb"));
    // The school file is complete, with ann added to the default accounts, before the service is
    // started on it.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(school, TCloudPeerProcess::defaultAccounts() + QList{student},
                                                statements, &error),
             qPrintable(error));
    mPeer = TCloudPeerFixture::serve(school, mAuthority, &error);
    QVERIFY2(mPeer, qPrintable(error));
}

void TstKoldarMainLaunch::init()
{
    // The dialogs of the sign-in go their usual way at once; boxes are left to the user.
    TScriptedAnswers::install(&TSignIn::usualAnswer);
}

void TstKoldarMainLaunch::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainLaunch::writeUserFile()
{
    return TSignIn::writeUserFile(mPeer->port(), mAuthority.caCertificateFile());
}

// kind is an option and its argument, such as "--launch-task" and "week-1". If no link was issued
// the error text is returned in its place, so the caller's failed check prints the reason.
QString TstKoldarMainLaunch::launchUrl(const QString &loginName, const QStringList &kind)
{
    QString error;
    const QString url = mPeer->launchUrl(
        QStringList{QStringLiteral("--database"), mFolder.filePath(QStringLiteral("school.fdb"))}, loginName, kind,
        &error);
    return url.isEmpty() ? error : url;
}

void TstKoldarMainLaunch::launchRunsAndCloses_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QStringList>("kind");
    // 0 means that no course is expected, and the test then skips its course checks.
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QList<int>>("editorModes");
    QTest::addColumn<QStringList>("boxes");

    const QString closing = QStringLiteral("Zentoria: Zentoria will now close.");
    const QString teacher = TCloudPeerProcess::defaultAccounts().constFirst().loginName;
    // The link "week-1" leads through G_LTI_TASK to course 1000300, which is the number expected
    // here; no editor may open.
    QTest::newRow("task") << student.loginName << QStringList{QStringLiteral("--launch-task"), QStringLiteral("week-1")}
                          << 1000300 << QList<int>() << QStringList{closing};
    // This row and the two below pass the same argument, for ann's attempt at test 1000200. Only
    // the option differs, so the editor's mode (0, 2 or 3) is what tells them apart.
    QTest::newRow("grading") << teacher << QStringList{QStringLiteral("--launch-grading"), QStringLiteral("1000200:1:1:1")}
                             << 0 << QList<int>{0} << QStringList{closing};
    QTest::newRow("grades only") << teacher
                                 << QStringList{QStringLiteral("--launch-grades"), QStringLiteral("1000200:1:1:1")} << 0
                                 << QList<int>{2} << QStringList{closing};
    QTest::newRow("view") << teacher << QStringList{QStringLiteral("--launch-view"), QStringLiteral("1000200:1:1:1")}
                          << 0 << QList<int>{3} << QStringList{closing};
}

void TstKoldarMainLaunch::launchRunsAndCloses()
{
    // The program has one main window in its life: each launch runs in a process of its own,
    // this program again with the one row.
    if (!qEnvironmentVariableIsSet("KD_LAUNCH_ROW")) {
        // The variable set for the child makes it skip this branch; without it each child would
        // start another one.
        QProcess row;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KD_LAUNCH_ROW"), QStringLiteral("1"));
        row.setProcessEnvironment(environment);
        row.setProcessChannelMode(QProcess::MergedChannels);
        // The row is picked as "function:tag". It is passed as one list element without a shell,
        // so the space in "grades only" needs no quoting.
        row.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("launchRunsAndCloses:") + QString::fromLatin1(QTest::currentDataTag())});
        // Longer than the child's own waits of 120 and 30 seconds together, which leaves it time
        // to report its own timeout.
        QVERIFY(row.waitForFinished(240000));
        const QByteArray output = row.readAll();
        // The exit code means something only after a normal exit, so the status is tested first. A
        // failure shows the last 4000 bytes of the child's output.
        QVERIFY2(row.exitStatus() == QProcess::NormalExit && row.exitCode() == 0, output.right(4000).constData());
        return;
    }

    QFETCH(QString, loginName);
    QFETCH(QStringList, kind);
    QFETCH(int, courseNum);
    QFETCH(QList<int>, editorModes);
    QFETCH(QStringList, boxes);

    QVERIFY(writeUserFile());
    const QString url = launchUrl(loginName, kind);
    // Made before the window and destroyed after it, so that boxes are answered for the window's
    // whole life.
    TLaunchUser user;
    TKoldarMain window(&mIdentity);
    QVERIFY2(window.startup().checkLaunchUrl(QUrl(url)), qPrintable(url));
    // The window starts from its own timers, signs in and then runs the launch.
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    // The event loop first turns here, after the launch is set and the spy is connected, so the
    // signal cannot be missed.
    QVERIFY(finished.wait(120000));
    // The signal's first argument tells whether the sign-in succeeded; on failure the boxes seen
    // are printed.
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.session().isHttpDatabase());
    QVERIFY(window.session().ltiLaunch().isValid());
    if (courseNum != 0) {
        QVERIFY(window.courseRunner());
        QCOMPARE(window.courseRunner()->courseNum(), courseNum);
        QVERIFY(window.currentTask());
        QCOMPARE(window.currentTask()->ltiResourceLinkId, QStringLiteral("week-1"));
        // The course runs its page until it ends.
        Q_EMIT window.courseRunner()->taskFinished();
    }
    // Nothing here closes the window: it has to go by itself once the course or the editor has
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
    QCOMPARE(user.editorModes, editorModes);
    // Checks nothing when no editor opened, as in the "task" row; the comparison of modes above
    // covers that case.
    for (const QStringList &attempts : std::as_const(user.editorAttempts))
        QCOMPARE(attempts, QStringList{QStringLiteral("ann:1:1")});
    // What the launch said; the machine's missing sound devices have boxes of their own.
    QCOMPARE(user.boxes.filter(QRegularExpression(QStringLiteral("close|grade|view|task"))), boxes);
    // An invisible window alone would not tell an ordinary close from a fatal quit still pending.
    QVERIFY(!isFatalQuitPending());
}

// The generated main accepts "function:tag" arguments, which the parent relies on to run a single
// row.
QTEST_MAIN(TstKoldarMainLaunch)
#include "tst_koldar_main_launch.moc"
