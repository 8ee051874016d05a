// A student of the demo school practises the solfege hand signs in the main window, signed
// in to the local service in its own process: the topic opened on the practice page, a
// supplied level picked in the chooser, each hand sign (a drawn hand) answered by ticking a
// syllable (the first one wrongly, the offer of another try declined), with the result page
// of the hand signs after each; the rows of the run are then read back through the service
// as the school's teacher. Another student sets a level of their own in the topic's editor,
// from the chooser's Custom Level, and practises it.

#include "hand_sign_picture.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/solfege/solfege.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_drill_form.h"
#include "topics/z_sol/z_sol_level.h"
#include "topics/z_sol/z_sol_level_editor.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int HandSignTopicNum = 135;
constexpr int SyllabusNum = 47;
// The level practised: do to sol.
constexpr int PractisedLevel = 135002;
const QList<int> SyllabusLevels{135001, 135002, 135003, 135004};
constexpr int Questions = 4;

const TWindowStep::TStepVariables Steps("KD_SOL");

using TSignIn::TAccount;
using TPracticeRoad::TImagePagesStudent;
using TPracticeRoad::rowOf;

// A hand sign at half size, as the result page shows it.
QString halfPicture(int degree)
{
    const TSolfege *sign = TSolfegeData::instance().findByNum(degree);
    if (!sign)
        return QStringLiteral("no hand sign %1").arg(degree);
    return QStringLiteral("picture %1x%2").arg(sign->pictureSize.width() / 2).arg(sign->pictureSize.height() / 2);
}

} // namespace

class TstKoldarMainSolfege : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TImagePagesStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TImagePagesStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSolfege::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSolfege::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainSolfege::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSolfege::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSolfege::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("sol-teacher"), account.loginName, SyllabusNum,
                                       HandSignTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainSolfege::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSolfege::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             
             "the custom level's practice in the window failed");
}

void TstKoldarMainSolfege::practiseSuppliedLevel(TKoldarMain &window, TImagePagesStudent &student)
{
    TZSolDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, HandSignTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Do to sol")}});
    if (QTest::currentTestFailed())
        return;

    TZSolDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZSolDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        const int degree = drill->questionDegree;
        QVERIFY2(degree >= 1 && degree <= 5, qPrintable(drill->drillInfo()));
        QVERIFY(drill->handSign);
        const QPixmap shown = form->findChild<QLabel *>(QStringLiteral("imgQuestion"))->pixmap();
        QCOMPARE(shown.size(), drill->handSign->pictureSize);
        // A hand is drawn, not a grey block.
        QCOMPARE(THandSignPicture::drawingFault(shown.toImage()), QString());
        QStringList syllables;
        for (int d = 1; d <= 7; ++d) {
            auto *button = form->findChild<QRadioButton *>(QStringLiteral("rGrpScaleDegrees%1").arg(d));
            QVERIFY(button);
            QCOMPARE(button->text(), drill->syllable(d));
            QVERIFY(!button->text().isEmpty());
            syllables.append(button->text());
        }
        const bool right = answered > 0;
        const int chosen = right ? degree : degree % 5 + 1;
        TPracticeRoad::chooseAnswer(form->findChild<QRadioButton *>(QStringLiteral("rGrpScaleDegrees%1").arg(chosen)));
        if (QTest::currentTestFailed())
            return;
        const QString rightPicture = halfPicture(degree);
        const QString chosenPicture = halfPicture(chosen);
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, right);
        QCOMPARE(student.results.constLast().title,
                 right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QStringList expected{QStringLiteral("Correct answer - '%1'").arg(syllables.at(degree - 1)), rightPicture};
        if (!right)
            expected << QStringLiteral("Your answer - '%1'").arg(syllables.at(chosen - 1)) << chosenPicture;
        QCOMPARE(student.imagePages.constLast(), expected);
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

// From the chooser's Custom Level the topic's editor comes up on a level of every degree;
// the student leaves one degree, is told a level needs two, adds a second and practises
// the hand signs of those two.
void TstKoldarMainSolfege::practiseCustomLevel(TKoldarMain &window, TImagePagesStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZSolLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, HandSignTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;

    auto *question = editor->findChild<QCheckBox *>(QStringLiteral("question1"));
    QVERIFY(question && question->isChecked() && !question->isEnabled());
    const auto click = [editor](int degree) {
        auto *box = editor->findChild<QCheckBox *>(QStringLiteral("deg_%1").arg(degree));
        QVERIFY(box && box->isVisible() && box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    };
    // The custom level starts with every degree; all but ti are taken off.
    for (int degree = 1; degree <= 7; ++degree) {
        QVERIFY(editor->findChild<QCheckBox *>(QStringLiteral("deg_%1").arg(degree))->isChecked());
        if (degree != 7)
            click(degree);
        if (QTest::currentTestFailed())
            return;
    }
    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least two scale degrees!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZSolDrillForm *>());
    click(2);
    QTest::mouseClick(start, Qt::LeftButton);

    TZSolDrill *drill = nullptr;
    TZSolLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZSolDrillForm *form = nullptr;
    for (int answered = 0; answered < 3; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZSolDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        const int degree = drill->questionDegree;
        QVERIFY2(degree == 2 || degree == 7, qPrintable(drill->drillInfo()));
        TPracticeRoad::chooseAnswer(form->findChild<QRadioButton *>(QStringLiteral("rGrpScaleDegrees%1").arg(degree)));
        if (QTest::currentTestFailed())
            return;
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.imagePages.constLast(),
                 (QStringList{QStringLiteral("Correct answer - '%1'").arg(drill->syllable(degree)), halfPicture(degree)}));
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 3, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainSolfege)
#include "tst_koldar_main_solfege.moc"
