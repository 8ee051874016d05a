// The demo school's teacher in the main window: signed in through the real login dialog to
// the local service, the teacher presses Library and the page's tree shows the school's
// library, an item of which was written through the service as the teacher beforehand. The
// student's tool bar has no Library button. Each sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/library/content_question_data.h"
#include "database/database/database.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY");

// The item the teacher writes before signing in: a notation file of the school's own.
constexpr int ItemNum = 1900001;
const QString ItemName = QStringLiteral("Road chorale");

using TSignIn::TAccount;

} // namespace

class TstKoldarMainLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherOpensTheLibrary();
    void studentHasNoLibraryButton();

private:
    // The library item, written through the service as the account.
    QString writeItem(const TAccount &account);
    void openLibrary(TKoldarMain &window, TSignIn::TUser &teacher);
    void lookForLibrary(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibrary::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibrary::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainLibrary::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainLibrary::writeItem(const TAccount &account)
{
    QString error;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("library-writer"), QStringLiteral("DEMO"),
                                                              account.loginName, account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open()) {
            error = database.lastError().text();
        } else {
            QSqlQuery query(database);
            for (const QString &sql :
                 {QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, EDITABLE) VALUES (%1, "
                                 "'road.kolml', 3, 1)")
                      .arg(ItemNum),
                  QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, "
                                 "EXTRACT_DESC) VALUES (%1, %1, 1, '%2', 'Written through the service')")
                      .arg(ItemNum)
                      .arg(ItemName)}) {
                if (error.isEmpty() && !query.exec(sql))
                    error = query.lastError().text();
            }
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("library-writer"));
    return error;
}

void TstKoldarMainLibrary::teacherOpensTheLibrary()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibrary::openLibrary, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString error = writeItem(teacher);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherOpensTheLibrary"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainLibrary::openLibrary(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *library = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY(library && library->isVisible());
    QCOMPARE(library->text(), QStringLiteral("Library"));
    library->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_CONTENT_FILE, 30000);
    auto *page = qobject_cast<TAdminContentFilePage *>(pages->currentPage());
    QVERIFY(page);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QTRY_VERIFY_WITH_TIMEOUT(tree->findItem(ItemNum, TAdminContentFilePage::FileItem), 60000);
    QTreeWidgetItem *item = tree->findItem(ItemNum, TAdminContentFilePage::FileItem);
    QCOMPARE(item->text(TAdminContentFilePage::MediaColumn), ItemName);
    QCOMPARE(item->text(TAdminContentFilePage::DescriptionColumn), QStringLiteral("Written through the service"));
    QCOMPARE(item->parent()->text(TAdminContentFilePage::MediaColumn), QStringLiteral("No composer set"));

    // Selecting the item shows it, with the teacher's actions: edit but no delete.
    tree->setCurrentItem(item);
    QCOMPARE(page->shownItem(), (TTypeValue{TAdminContentFilePage::FileItem, ItemNum}));
    QVERIFY(page->findChild<QAction *>(QStringLiteral("actionEditDetails"))->isEnabled());
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("btnDelete"))->isEnabled());

    // The road goes on from the shown item: importing, notation items, the questions of the
    // list beside the tree and deleting, as those actions land.
}

void TstKoldarMainLibrary::studentHasNoLibraryButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibrary::lookForLibrary, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNoLibraryButton"), &output),
             "the student's window failed");
}

void TstKoldarMainLibrary::lookForLibrary(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The student's tool bar is made: the practice button is there.
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice && practice->isVisible());
    QAction *library = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY(!library || !library->isVisible());
}

QTEST_MAIN(TstKoldarMainLibrary)
#include "tst_koldar_main_library.moc"
