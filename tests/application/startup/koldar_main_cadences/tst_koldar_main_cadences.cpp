// A student of the demo school practises the cadence topic end to end: the window signs in
// to the local service in its own process, the topic is opened on the practice page and a
// supplied level picked in the chooser; cadences are named by clicking their buttons (once
// a wrong one, whose offer of another try is declined), each followed by its result page.
// The rows the run stored are read back through the service as the school's teacher.
// Another student's custom level is refused until the level editor gives it two cadence
// names in major keys, and its question is answered.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "topics/z_cad/z_cad_drill.h"
#include "topics/z_cad/z_cad_drill_form.h"
#include "topics/z_cad/z_cad_level.h"
#include "topics/z_cad/z_cad_level_editor.h"
#include "widget/controls/check_box_list.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int CadenceTopicNum = 137;
constexpr int SyllabusNum = 47;
// The level practised: the four cadences alone in major and minor keys.
constexpr int PractisedLevel = 137004;
const QList<int> SyllabusLevels{137001, 137002, 137003, 137004, 137005};
constexpr int Questions = 4;

const TWindowStep::TStepVariables Steps("KD_CAD");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using TPracticeRoad::rowOf;

void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
}

void clickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

// Clicks the right cadence of a group, or another one: the position clicked, -1 when none.
int answer(TZCadDrillForm &form, int group, int correct, bool right)
{
    return TPracticeRoad::chooseRightOrWrong(TZCadDrillForm::ButtonCount, correct, right,
                                             [&form, group](int i) { return form.cadenceButton(group, i); });
}

} // namespace

class TstKoldarMainCadences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractised();
    void customLevelIsPractised();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCadences::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCadences::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainCadences::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCadences::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCadences::practise);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the cadence practice in the window failed");

    // The rows of the run, read through the service as the school's teacher: one row of the
    // level for the day with every answer but one right, and the level reached.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("cad-teacher"), student.loginName, SyllabusNum,
                                       CadenceTopicNum, PractisedLevel, Questions, Questions - 1);
}

void TstKoldarMainCadences::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCadences::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output,
                       QStringLiteral("student2")),
             "the custom cadence level in the window failed");
}

// From the chooser's Custom Level: a new level names no cadences and is refused; the
// editor gives it the perfect and plagal cadences alone in major keys, and its question is
// answered.
void TstKoldarMainCadences::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *form = nullptr;
    TZCadLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, CadenceTopicNum, form, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = form->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());

    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select to use either cadence names or chord numbers!")).size()
            == 1,
        30000);
    QVERIFY(form->isVisible());

    clickButton(editor->findChild<QCheckBox *>(QStringLiteral("identifyNames")));
    clickButton(editor->findChild<QRadioButton *>(QStringLiteral("term_uk")));
    auto *names = editor->findChild<TCheckBoxList *>(QStringLiteral("cadenceNameList"));
    QVERIFY(names && names->isVisible() && names->isEnabled());
    QCOMPARE(names->count(), 4);
    clickRow(names, 0);
    clickRow(names, 1);
    QCOMPARE(names->checkedValues(), (QList<int>{0, 1}));
    clickButton(editor->findChild<QCheckBox *>(QStringLiteral("play_one")));
    clickButton(editor->findChild<QCheckBox *>(QStringLiteral("keyMajor")));
    QTest::mouseClick(start, Qt::LeftButton);

    TZCadDrillForm *drillForm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZCadDrillForm *>()) && drillForm->isVisible(), 30000);
    auto *drill = qobject_cast<TZCadDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill);
    auto *level = qobject_cast<TZCadLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->nameIndexes, (QList<int>{0, 1}));
    QVERIFY(level->major && !level->minor && level->playMethods[0]);
    QCOMPARE(drill->choices1.texts(), (QStringList{"Perfect", "Plagal"}));
    QVERIFY(answer(*drillForm, 0, drill->correctChoice1, true) >= 0);
    TPracticeRoad::submitAnswer(*drillForm);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == 1, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainCadences::practise(TKoldarMain &window, TPractisingStudent &student)
{
    TZCadDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, CadenceTopicNum, SyllabusLevels, PractisedLevel, drill);
    if (QTest::currentTestFailed())
        return;

    TZCadDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZCadDrillForm *>()) && form->isVisible(), 30000);
        QCOMPARE(drill->questionKind, 0);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("Identify the cadence."));
        QCOMPARE(drill->choices1.texts(), (QStringList{"Perfect", "Plagal", "Imperfect", "Interrupted"}));
        const bool right = answered != 1;
        const QString correctText = drill->choices1.at(drill->correctChoice1).text;
        QCOMPARE(form->isAnswerComplete(), QStringLiteral("You must select an answer."));
        const int chosen = answer(*form, 0, drill->correctChoice1, right);
        QVERIFY(chosen >= 0);
        QCOMPARE(form->isAnswerComplete(), QString());
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - ") + correctText);
        if (!right)
            QCOMPARE(seen.bottomCaption, QStringLiteral("Your answer - ") + drill->choices1.at(chosen).text);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == answered + 1, 30000);
    }
    QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});

    TPracticeRoad::closePractice(window, *form, student);
}

QTEST_MAIN(TstKoldarMainCadences)
#include "tst_koldar_main_cadences.moc"
