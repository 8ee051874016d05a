// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses Syllabus, copies the supplied syllabus 47, and on the copy's
// levels page renames its second interval level and moves it up, which the service then
// holds; the level's preview opens the practice runner. The sign-in runs in a process of
// its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_SYLLABUS_LEVELS");
constexpr int SuppliedSyllabus = 47;
constexpr int IntervalTopic = 114;

// LEVEL_DEF_NUM, LEVEL_SEQ_NUM and LEVEL_NAME of the syllabus's interval levels in order,
// read through the session's connection.
QStringList storedLevels(const QSqlDatabase &database, int syllabusNum)
{
    QSqlQuery query(database);
    QStringList rows;
    if (!query.exec(QStringLiteral("SELECT LEVEL_DEF_NUM, LEVEL_SEQ_NUM, LEVEL_NAME FROM G_LEVEL WHERE SYLLABUS_NUM = "
                                   "%1 AND TOPIC_NUM = %2 ORDER BY LEVEL_SEQ_NUM")
                        .arg(syllabusNum)
                        .arg(IntervalTopic)))
        return {QStringLiteral("error")};
    while (query.next())
        rows << QStringLiteral("%1|%2|%3").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(
                    query.value(2).toString().trimmed());
    return rows;
}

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

class TstKoldarMainSyllabusLevels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherEditsTheLevelsOfACopy();

private:
    void editLevels(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSyllabusLevels::initTestCase()
{
    qputenv("LC_ALL", "en_GB.UTF-8");
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSyllabusLevels::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSyllabusLevels::teacherEditsTheLevelsOfACopy()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusLevels::editLevels, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherEditsTheLevelsOfACopy"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusLevels::editLevels(TKoldarMain &window, TSignIn::TUser &)
{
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
    TSyllabusEntriesPage *levelsPage = page->levelsPage();
    QVERIFY(levelsPage);
    // The supplied syllabus's levels are only shown.
    QVERIFY(!levelsPage->canEditLevels());
    page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"))->click();
    const int copyNum = page->shownSyllabus();
    QVERIFY(copyNum >= 1000000);
    QVERIFY(levelsPage->canEditLevels());
    // The copy needs a name of its own before anything of it is saved.
    auto *syllabusName = page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
    QTest::keyClick(syllabusName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(syllabusName, QStringLiteral("Our Levels Syllabus"));

    auto *topics = levelsPage->findChild<TListWidget *>(QStringLiteral("topicList"));
    auto *levels = levelsPage->findChild<TListWidget *>(QStringLiteral("levelList"));
    QVERIFY(topics->rowOfValue(IntervalTopic) >= 0);
    topics->setCurrentRow(topics->rowOfValue(IntervalTopic));
    QTRY_VERIFY(levels->count() >= 2);
    const QSqlDatabase database = window.session().database();
    const QStringList before = storedLevels(database, copyNum);
    QVERIFY2(before.size() >= 2, qPrintable(before.join(QLatin1Char(';'))));
    const int firstNum = before.at(0).section(QLatin1Char('|'), 0, 0).toInt();
    const int secondNum = before.at(1).section(QLatin1Char('|'), 0, 0).toInt();
    levels->setCurrentRow(levels->rowOfValue(secondNum));
    QCOMPARE(levelsPage->currentLevel()->levelNum, secondNum);

    auto *name = levelsPage->findChild<QLineEdit *>(QStringLiteral("edtLevelName"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Our intervals"));
    levelsPage->findChild<QToolButton *>(QStringLiteral("btnMoveUpLevel"))->click();
    const QStringList after = storedLevels(database, copyNum);
    QCOMPARE(after.at(0), QStringLiteral("%1|1|Our intervals").arg(secondNum));
    QVERIFY2(after.at(1).startsWith(QStringLiteral("%1|2|").arg(firstNum)), qPrintable(after.at(1)));
    QCOMPARE(levelsPage->currentLevel()->levelNum, secondNum);

    // The preview opens the practice runner on the level.
    levelsPage->findChild<QToolButton *>(QStringLiteral("btnRunLevel"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<TPractiseRunner *>(), 30000);
}

QTEST_MAIN(TstKoldarMainSyllabusLevels)
#include "tst_koldar_main_syllabus_levels.moc"
