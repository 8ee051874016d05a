// The demo school in the main window: the teacher, signed in through the real login dialog
// to the local service, presses People, selects the Default Class and opens its three class
// pages from the Class Settings menu (metronome, topics, Professor), each on the window's
// form stack and closed again; on the Professor page the teacher changes whether students
// may ignore the advice, which the service then holds; on that page the teacher also types
// the thresholds, each number taken when the typing ends and one beyond the other
// threshold made that threshold. The sign-in runs in a process of its own.

#include "class_settings_road_support.h"
#include "sign_in_support.h"
#include "usual_boxes_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/topics/class.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/pages/class_professor_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_PEOPLE_CLASS_PAGES");

// The class's IGNORE_PROFESSOR as stored, read through the session's connection; -1 when
// it cannot be read.
int storedIgnoreAdvice(const QSqlDatabase &database, int classNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT IGNORE_PROFESSOR FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum))
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The class's PERC_DOWN and PERC_UP as stored, "down/up".
QString storedThresholds(const QSqlDatabase &database, int classNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT PERC_DOWN, PERC_UP FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum))
        || !query.next())
        return QStringLiteral("unread");
    return query.value(0).toString() + QLatin1Char('/') + query.value(1).toString();
}

// People pressed, the Default Class alone selected as a click does: its Class Settings
// menu; null after a failed check.
QMenu *defaultClassSettings(TKoldarMain &window)
{
    TAdminClassesPage *classes = TClassSettingsRoad::openPeople(window);
    if (!classes)
        return nullptr;
    [&] { QTRY_VERIFY_WITH_TIMEOUT(classes->shownClass() > 0, 30000); }();
    if (QTest::currentTestFailed() || !TClassSettingsRoad::selectClass(*classes, TClass::DefaultClassNum))
        return nullptr;
    return TClassSettingsRoad::classSettingsMenu(*classes);
}

// Types the number into the spin box as a user does, over what it shows, and ends with Enter.
void typeInto(QSpinBox *box, const QString &number)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, number);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class TstKoldarMainPeopleClassPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherOpensTheClassPages();
    void teacherTypesTheThresholds();

private:
    void openClassPages(TKoldarMain &window, TSignIn::TUser &teacher);
    void typeThresholds(TKoldarMain &window, TSignIn::TUser &teacher);
    // Closes the top form and waits until the window's stack is empty again.
    bool closeTop(TKoldarMain &window);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPeopleClassPages::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPeopleClassPages::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPeopleClassPages::teacherOpensTheClassPages()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleClassPages::openClassPages,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QVERIFY(!teacher.loginName.isEmpty());
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherOpensTheClassPages"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainPeopleClassPages::teacherTypesTheThresholds()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleClassPages::typeThresholds,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherTypesTheThresholds"), &output, teacher.loginName),
             "the teacher's window failed");
}

bool TstKoldarMainPeopleClassPages::closeTop(TKoldarMain &window)
{
    if (window.formStack().isEmpty() || !window.formStack().constLast()->close())
        return false;
    return QTest::qWaitFor([&window] { return window.formStack().isEmpty(); }, 30000);
}

void TstKoldarMainPeopleClassPages::openClassPages(TKoldarMain &window, TSignIn::TUser &)
{
    QMenu *settings = defaultClassSettings(window);
    QVERIFY(settings);
    QMenu &menu = *settings;

    // The metronome and topics pages: each on the stack as form 13, and closed again.
    for (const char *actionName : {"actionClassMetro", "actionClassTopics"}) {
        TAdminForm *form = TClassSettingsRoad::openFrom(window, menu, actionName);
        QVERIFY2(form, actionName);
        QCOMPARE(form->formId(), 13);
        QVERIFY2(closeTop(window), actionName);
    }

    const int before = storedIgnoreAdvice(window.session().database(), TClass::DefaultClassNum);
    QVERIFY(before == 0 || before == 1);
    TAdminForm *form = TClassSettingsRoad::openFrom(window, menu, "actionClassProfessor");
    QVERIFY(form);
    QCOMPARE(form->formId(), 13);
    auto *professor = form->findChild<TClassProfessorPage *>();
    QVERIFY(professor && professor->isEnabled());
    QCOMPARE(professor->recordNum(), TClass::DefaultClassNum);
    auto *ignoreAdvice = professor->findChild<QCheckBox *>(QStringLiteral("ignoreAdvice"));
    QVERIFY(ignoreAdvice);
    QCOMPARE(int(ignoreAdvice->isChecked()), before);
    ignoreAdvice->setChecked(before == 0);
    QVERIFY(closeTop(window));
    QCOMPARE(storedIgnoreAdvice(window.session().database(), TClass::DefaultClassNum), before == 0 ? 1 : 0);
}

void TstKoldarMainPeopleClassPages::typeThresholds(TKoldarMain &window, TSignIn::TUser &)
{
    QMenu *settings = defaultClassSettings(window);
    QVERIFY(settings);
    TAdminForm *form = TClassSettingsRoad::openFrom(window, *settings, "actionClassProfessor");
    QVERIFY(form);
    auto *professor = form->findChild<TClassProfessorPage *>();
    QVERIFY(professor && professor->isEnabled());
    auto *same = professor->findChild<QAbstractButton *>(QStringLiteral("sameButton"));
    auto *up = professor->findChild<QSpinBox *>(QStringLiteral("sameUpPercent"));
    auto *down = professor->findChild<QSpinBox *>(QStringLiteral("sameDownPercent"));
    auto *upText = professor->findChild<QLabel *>(QStringLiteral("sameUpText"));
    auto *downText = professor->findChild<QLabel *>(QStringLiteral("sameDownText"));
    QVERIFY(same && up && down && upText && downText);
    // The demo school's class keeps the defaults: the same settings for all topics, 80 and 30.
    QVERIFY(same->isChecked());
    QCOMPARE(up->value(), 80);
    QCOMPARE(down->value(), 30);

    // 95 for the level down, above the level up: the level up's 80 it becomes, not the 9
    // typed first.
    typeInto(down, QStringLiteral("95"));
    QCOMPARE(down->value(), 80);
    QCOMPARE(upText->text(), QStringLiteral("Level Up Threshold 80-100%"));
    typeInto(down, QStringLiteral("40"));
    QCOMPARE(down->value(), 40);
    QCOMPARE(upText->text(), QStringLiteral("Level Up Threshold 40-100%"));
    // 20 for the level up, below the level down: it becomes 40, and is not left at 80.
    typeInto(up, QStringLiteral("20"));
    QCOMPARE(up->value(), 40);
    QCOMPARE(downText->text(), QStringLiteral("Level Down Threshold 1-40%"));
    typeInto(up, QStringLiteral("65"));
    QCOMPARE(up->value(), 65);
    QCOMPARE(downText->text(), QStringLiteral("Level Down Threshold 1-65%"));

    QVERIFY(closeTop(window));
    QCOMPARE(storedThresholds(window.session().database(), TClass::DefaultClassNum), QStringLiteral("40/65"));
}

QTEST_MAIN(TstKoldarMainPeopleClassPages)
#include "tst_koldar_main_people_class_pages.moc"
