// The demo school's teacher launched from a learning platform to view one syllabus: the
// local service's start responses carry the launch's data, which names a syllabus of the
// school's own. Signed in through the real login dialog, the main window opens on the
// Syllabus page with that syllabus shown rather than the class's own (47). The sign-in runs
// in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/lti/lti_launch.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/list_widget.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

namespace {

// Both processes share this object: inWindowProcess() tells which of them is running, and run()
// and inWindow() are the two ends of the same step.
const TWindowStep::TStepVariables Steps("KD_SYLLABUS_LTI");
// One number ties the test together: it keys the inserted syllabus and its drill options, fills
// the launch's custom_view_syllabus attribute and is what the checks expect.
constexpr int ViewedSyllabus = 1000900;
constexpr int ClassSyllabus = 47;

// The school's syllabus the launch names, written through the service as its teacher.
bool addViewedSyllabus(const TSignIn::TDemoSchool &demo, QString *error)
{
    const TSignIn::TAccount teacher = demo.accounts.value(QStringLiteral("Teacher"));
    const QString name = QStringLiteral("syllabus-lti-fixture");
    bool ok = true;
    {
        // The inner block ends the lives of the database handle and the query before
        // removeDatabase() below, since Qt warns of a connection still in use while either exists.
        QSqlDatabase database = TCloudPeerFixture::openConnection(
            name, *demo.peer, TCloudPeerProcess::Account{teacher.loginName, teacher.password, 3}, error);
        ok = database.isOpen();
        QSqlQuery query(database);
        for (const QString &statement :
             {QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (%1, 0, 1)")
                  .arg(ViewedSyllabus),
              QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, EDITABLE, "
                             "ENABLE_USERS, ENABLE_ADMIN, DRILL_OPTIONS_NUM, SORT_KEY) VALUES (%1, 'Platform "
                             "Syllabus', 'GB', 1, 1, 1, %1, 'Platform Syllabus')")
                  .arg(ViewedSyllabus)}) {
            // The drill options row goes in first because the syllabus row refers to it by number.
            // A failed open or insert clears ok, which skips the remaining statements, so the
            // first error text is kept.
            if (ok && !query.exec(statement)) {
                *error = statement + QStringLiteral(": ") + query.lastError().text();
                ok = false;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

// The test slot runs in two processes. The outer one prepares the school and starts the second,
// which signs in and runs checkStartPage; initTestCase and the slot both branch on
// Steps.inWindowProcess().
class TstKoldarMainSyllabusLti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void launchOpensTheViewedSyllabus();

private:
    // Kept out of the slots so that QtTest doesn't run it by itself; Steps.inWindow receives it as
    // a callback.
    void checkStartPage(TKoldarMain &window, TSignIn::TUser &teacher);

    // Declared before mDemo and so destroyed after it, which keeps the start values file in place
    // for as long as mDemo exists.
    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSyllabusLti::initTestCase()
{
    qputenv("LC_ALL", "en_GB.UTF-8");
    QString error;
    // The file has to be complete before startTestCase, because peerOptions hands its path over
    // there. The window process skips this.
    if (!Steps.inWindowProcess()) {
        QVERIFY(mFolder.isValid());
        const QString startValues = mFolder.filePath(QStringLiteral("start_values.json"));
        QFile file(startValues);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QJsonObject values{
            {QStringLiteral("lti_data"),
             QStringLiteral("<lti resource_link_id='syllabus-view' context_title='Theory class' "
                            "custom_lms_name='Platform' custom_view_syllabus='%1'/>")
                 .arg(ViewedSyllabus)}};
        QVERIFY(file.write(QJsonDocument(values).toJson()) > 0);
        file.close();
        mDemo.peerOptions = {QStringLiteral("--start-values"), startValues};
    }
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
    // The insert goes through the peer, so it has to follow startTestCase, and only the outer
    // process does it, so the rows are written once.
    if (!Steps.inWindowProcess())
        QVERIFY2(addViewedSyllabus(mDemo, &error), qPrintable(error));
}

void TstKoldarMainSyllabusLti::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSyllabusLti::launchOpensTheViewedSyllabus()
{
    if (Steps.inWindowProcess()) {
        // Installed before the window step begins, so that message boxes raised during sign-in
        // already have an answer.
        TScriptedAnswers::install(TSignIn::usualAnswer);
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusLti::checkStartPage, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    // The text must match the slot's name, so renaming the slot means changing it here too.
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("launchOpensTheViewedSyllabus"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusLti::checkStartPage(TKoldarMain &window, TSignIn::TUser &)
{
    // An empty optional fails here, which separates a launch that was not read from a page that
    // ignored it.
    QCOMPARE(window.session().ltiLaunch().viewSyllabus(), std::optional<int32_t>(ViewedSyllabus));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The current page can still be null when this check starts, so it is waited for before being
    // dereferenced.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage(), 30000);
    QCOMPARE(pages->currentPage()->pageId(), int(ADMIN_SYLLABUS));
    auto *page = qobject_cast<TAdminSyllabusPage *>(pages->currentPage());
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    // The class's own syllabus is listed too: the launch, not the list, chose the one shown.
    QVERIFY(list->rowOfValue(ClassSyllabus) >= 0);
    QCOMPARE(page->shownSyllabus(), ViewedSyllabus);
    QCOMPARE(list->currentRow(), list->rowOfValue(ViewedSyllabus));
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"))->text(), QStringLiteral("Platform Syllabus"));
}

QTEST_MAIN(TstKoldarMainSyllabusLti)
#include "tst_koldar_main_syllabus_lti.moc"
