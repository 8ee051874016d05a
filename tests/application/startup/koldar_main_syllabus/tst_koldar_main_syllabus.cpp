// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses Syllabus, finds the supplied syllabus 47 with its name locked,
// copies it twice, each copy under a name of its own that it keeps when left, and renames the
// first copy, whose row the service then holds; the student's toolbar
// has no Syllabus button. Each sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

namespace {

const TWindowStep::TStepVariables Steps("KD_SYLLABUS");
constexpr int SuppliedSyllabus = 47;

// The stored name and EDITABLE of the syllabus, read through the session's connection;
// empty when it is not stored.
QString storedSyllabus(const QSqlDatabase &database, int syllabusNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT SYLLABUS_NAME || '|' || EDITABLE FROM G_SYLLABUS WHERE SYLLABUS_NUM = %1")
                        .arg(syllabusNum))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

// The sign-in's dialogs get their usual answers, the copy's question Yes and the notice
// after the copy its Ok; any other error or warning box is answered and written to the
// step's output, so the step goes on to fail where the road broke.
void answerTheBoxes()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question")
            && asking.text.startsWith(QLatin1String("Are you sure you wish to make a copy of syllabus")))
            return QMessageBox::Yes;
        if (asking.kind == QLatin1String("warning")
            && asking.text.startsWith(QLatin1String("Please note that this syllabus is not currently available")))
            return QMessageBox::Ok;
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

} // namespace

class TstKoldarMainSyllabus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherCopiesTheSuppliedSyllabus();
    void studentHasNoSyllabusButton();

private:
    void copySyllabus(TKoldarMain &window, TSignIn::TUser &teacher);
    void checkNoButton(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSyllabus::initTestCase()
{
    // The page lists the supplied syllabi meant for the system locale's country: the
    // window's process (started after this) runs in a British locale.
    qputenv("LC_ALL", "en_GB.UTF-8");
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSyllabus::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSyllabus::teacherCopiesTheSuppliedSyllabus()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabus::copySyllabus, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherCopiesTheSuppliedSyllabus"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabus::copySyllabus(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_SYLLABUS);
    QVERIFY(button && button->isVisible());
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SYLLABUS, 30000);
    auto *page = qobject_cast<TAdminSyllabusPage *>(pages->currentPage());
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->rowOfValue(SuppliedSyllabus) >= 0, 30000);
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    QCOMPARE(page->shownSyllabus(), SuppliedSyllabus);
    // The supplied syllabus keeps its name: the box is locked, and it cannot be deleted.
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
    QVERIFY(name && !name->isEnabled());
    QVERIFY(!page->findChild<QAbstractButton *>(QStringLiteral("btnDeleteSyllabus"))->isEnabled());
    const QSqlDatabase database = window.session().database();
    const QString supplied = storedSyllabus(database, SuppliedSyllabus);
    QVERIFY(supplied.endsWith(QLatin1String("|0")));

    auto *copy = page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"));
    QVERIFY(copy && copy->isEnabled());
    copy->click();
    const int copyNum = page->shownSyllabus();
    QVERIFY(copyNum >= 1000000);
    QVERIFY(list->rowOfValue(copyNum) >= 0);
    QVERIFY(name->isEnabled());
    // The copy has a name of its own, which it keeps when it is left untouched: leaving it
    // stores it, with no box about two syllabi of one name.
    const QString suppliedName = supplied.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(name->text(), suppliedName + QStringLiteral(" (2)"));
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    QCOMPARE(page->shownSyllabus(), SuppliedSyllabus);
    QCOMPARE(storedSyllabus(database, copyNum), suppliedName + QStringLiteral(" (2)|1"));
    // A second copy takes the next free number.
    copy->click();
    const int secondNum = page->shownSyllabus();
    QVERIFY(secondNum > copyNum);
    QCOMPARE(name->text(), suppliedName + QStringLiteral(" (3)"));
    list->setCurrentRow(list->rowOfValue(copyNum));
    QCOMPARE(page->shownSyllabus(), copyNum);
    QCOMPARE(storedSyllabus(database, secondNum), suppliedName + QStringLiteral(" (3)|1"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Our Syllabus"));
    // Leaving the copy stores its new name through the service.
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    QCOMPARE(page->shownSyllabus(), SuppliedSyllabus);
    QCOMPARE(storedSyllabus(database, copyNum), QStringLiteral("Our Syllabus|1"));
    QCOMPARE(storedSyllabus(database, SuppliedSyllabus), supplied);
}

void TstKoldarMainSyllabus::studentHasNoSyllabusButton()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabus::checkNoButton, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNoSyllabusButton"), &output),
             "the student's window failed");
}

void TstKoldarMainSyllabus::checkNoButton(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QVERIFY(!pages->toolBarAction(ADMIN_SYLLABUS));
    // The toolbar was built: the student's own pages are on it.
    QVERIFY(pages->toolBarAction(MAIN_TOOLBAR_HELP));
}

QTEST_MAIN(TstKoldarMainSyllabus)
#include "tst_koldar_main_syllabus.moc"
