// A student of the demo school practises scale home keys in the main window, signed in to
// the local service in its own process: the topic opened on the practice page, a supplied
// level of both question types picked in the chooser, questions answered rightly and
// wrongly (the offer of another try declined) with the result page after each; the rows of
// the run are then read back through the service as the school's teacher. Another student
// sets a level in the topic's editor, from the chooser's Custom Level, and practises it.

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
#include "forms/main/main_pages.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "content/music/sca_deg.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_drill_form.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "topics/z_scahomkey/z_scahomkey_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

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
#include <QtWidgets/QToolButton>

namespace {

constexpr int TopicNum = 117;
constexpr int SyllabusNum = 47;
// The seven modes of the major scale, by key and by degree.
constexpr int PractisedLevel = 117002;
const QList<int> SyllabusLevels{117001, 117002, 117003, 117004};
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_SCAHOMKEY");
// What the window's run counted, for the parent to compare with the stored rows.
const char *const RunFile = "run";

using TSignIn::TAccount;
using TPracticeRoad::rowOf;

// The practising student, who also keeps the message of each result page.
class THomeKeyStudent : public TPracticeRoad::TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QStringList messages;

protected:
    bool answerOwn(QWidget *window) override
    {
        if (auto *result = qobject_cast<TResultDesktopForm *>(window); result && result->page()
            && !window->property("answered").toBool()) {
            const auto *label = result->page()->findChild<QLabel *>(QStringLiteral("messageText"));
            messages.append(label && label->isVisible() ? label->text() : QStringLiteral("<no message>"));
        }
        return false;
    }
};

// The answer counts of a run: questions, right ones, and the items expected, right and
// wrong as the practice statistics count them (one item for a home scale question, two
// for a degree question).
struct TRunCounts
{
    int answered = 0;
    int right = 0;
    int expected = 0;
    int itemsRight = 0;
    int itemsWrong = 0;

    QList<int> values() const { return {answered, right, expected, itemsRight, itemsWrong}; }
};

void clickRadio(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

} // namespace

class TstKoldarMainScaleHomeKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, THomeKeyStudent &student);
    void practiseCustomLevel(TKoldarMain &window, THomeKeyStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainScaleHomeKeys::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainScaleHomeKeys::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainScaleHomeKeys::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainScaleHomeKeys::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainScaleHomeKeys::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");

    QFile runFile(mFolder.filePath(QString::fromLatin1(RunFile)));
    QVERIFY(runFile.open(QIODevice::ReadOnly));
    QList<int> counted;
    for (const QByteArray &word : runFile.readAll().split(' '))
        counted.append(word.toInt());
    QCOMPARE(counted.size(), 5);

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("scahomkey-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString studentNum = TPracticeRoad::userNumOf(account.loginName);
    // One row of the level for the day with the run's answers and items.
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(LEVEL_DEF_NUM), SUM(PRAC_ATTEMPTED), "
                                           "SUM(PRAC_CORRECT), SUM(COMPLEX_EXPECTED), SUM(COMPLEX_CORRECT), "
                                           "SUM(COMPLEX_INCORRECT) FROM G_STATS "
                                           "WHERE USER_NUM = %1 AND STATS_DATE = '%2'")
                                .arg(studentNum, QDate::currentDate().toString(Qt::ISODate))),
             (QList<int>{1, PractisedLevel} + counted));
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(SYLLABUS_NUM), MIN(TOPIC_NUM), MIN(LEVEL_DEF_NUM) "
                                           "FROM G_PROGRESS WHERE USER_NUM = %1 AND TOPIC_NUM = %2")
                                .arg(studentNum)
                                .arg(TopicNum)),
             (QList<int>{1, SyllabusNum, TopicNum, PractisedLevel}));
    teacher.close();
}

void TstKoldarMainScaleHomeKeys::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainScaleHomeKeys::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             
             "the custom level's practice in the window failed");
}

// Answers home scale questions rightly and wrongly and degree questions rightly and with
// the wrong scale, each followed by its result page with the drill's statement.
void TstKoldarMainScaleHomeKeys::practiseSuppliedLevel(TKoldarMain &window, THomeKeyStudent &student)
{
    TZScaHomKeyDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, TopicNum, SyllabusLevels, PractisedLevel, drill);
    if (QTest::currentTestFailed())
        return;

    TRunCounts counts;
    bool homeRight = false;
    bool homeWrong = false;
    bool degreeRight = false;
    bool degreeWrongScale = false;
    TZScaHomKeyDrillForm *form = nullptr;
    while (!homeRight || !homeWrong || !degreeRight || !degreeWrongScale) {
        QVERIFY2(counts.answered < MaxQuestions, "both question types did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZScaHomKeyDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == counts.answered, 30000);
        if (counts.answered == 0) {
            // The student drags the drill window up to the pages' top left corner, under the
            // tool bar; the result windows stand where they would anyway.
            const QWidget *pages = window.findChild<TMainPages *>()->pageStack();
            form->move(pages->mapToGlobal(QPoint(0, 0)));
        }
        QVERIFY(drill->mode && drill->mode->sourceScale->scaleNum == 1);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("question"))->text(), drill->questionText);
        QString expected;
        bool right = false;
        if (drill->questionType == TZScaHomKeyDrill::HomeScaleType) {
            right = homeWrong;
            const int ticked = right ? drill->correctIndex : (drill->correctIndex + 1) % 6;
            auto *button = form->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(ticked + 1));
            QTRY_VERIFY_WITH_TIMEOUT(button && button->isVisible(), 10000);
            QCOMPARE(button->text(), drill->choiceTexts.at(ticked));
            clickRadio(button);
            expected = drill->homeScaleStatement();
            if (!right)
                expected += QStringLiteral("\n\nYou chose %1.").arg(drill->choiceTexts.at(ticked));
            homeRight = homeRight || right;
            homeWrong = true;
            counts.expected += 1;
            counts.itemsRight += int(right);
            counts.itemsWrong += int(!right);
        } else {
            QCOMPARE(drill->questionType, TZScaHomKeyDrill::DegreeType);
            right = degreeWrongScale;
            const int scale = right ? 0 : 2; // the major scale, or melodic minor
            auto *degreeButton = form->findChild<QRadioButton *>(QStringLiteral("q2DegreeBox%1").arg(drill->mode->degree));
            auto *scaleButton = form->findChild<QRadioButton *>(QStringLiteral("q2Scale%1").arg(scale + 1));
            QTRY_VERIFY_WITH_TIMEOUT(degreeButton && degreeButton->isVisible() && scaleButton->isVisible(), 10000);
            clickRadio(degreeButton);
            // Not complete with the degree alone.
            QCOMPARE(form->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
            clickRadio(scaleButton);
            expected = drill->degreeStatement();
            if (!right)
                expected += QStringLiteral("\n\nYou chose the %1 degree of the Melodic minor scale.")
                                .arg(TScaDeg::degreeText(drill->mode->degree, 3));
            degreeRight = degreeRight || right;
            degreeWrongScale = true;
            counts.expected += 2;
            counts.itemsRight += right ? 2 : 1;
            counts.itemsWrong += right ? 0 : 1;
        }
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), counts.answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, right);
        QCOMPARE(student.messages.size(), counts.answered + 1);
        QCOMPARE(student.messages.constLast(), expected);
        // Centred over the pages, as every result window, not over the drill window.
        QCOMPARE(student.results.constLast().placement, QString());
        ++counts.answered;
        counts.right += int(right);
        QCOMPARE(int(student.retryOffers.size()), counts.answered - counts.right);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == counts.answered, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);

    QFile runFile(QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(QString::fromLatin1(RunFile)));
    QVERIFY(runFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringList words;
    for (const int value : counts.values())
        words.append(QString::number(value));
    runFile.write(words.join(u' ').toLatin1());
}

// From the chooser's Custom Level the topic's editor comes up on a level that asks nothing
// and is refused; the student ticks the degree question and includes Dorian and Lydian,
// and the questions that follow ask those modes by degree.
void TstKoldarMainScaleHomeKeys::practiseCustomLevel(TKoldarMain &window, THomeKeyStudent &student)
{
    TLevelCustomForm *form = nullptr;
    TZScaHomKeyLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, TopicNum, form, editor, 10000);
    if (QTest::currentTestFailed())
        return;
    auto *question1 = editor->findChild<QCheckBox *>(QStringLiteral("question1"));
    auto *question2 = editor->findChild<QCheckBox *>(QStringLiteral("question2"));
    QVERIFY(question1 && question2 && question2->isVisible());
    QVERIFY(!question1->isChecked() && !question2->isChecked());
    auto *start = form->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());

    // Nothing asked: the level is refused.
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You must select a question type!")).size() == 1,
                             30000);
    QVERIFY(form->isVisible());

    QTest::mouseClick(question2, Qt::LeftButton, Qt::NoModifier, QPoint(5, question2->height() / 2));
    auto *select = editor->findChild<TSelectAvailable *>(QStringLiteral("selectAvailable"));
    QVERIFY(select && select->isVisible());
    for (const int scaleNum : {5, 7}) {
        QListWidget *available = select->availableList();
        int row = -1;
        for (int i = 0; i < available->count(); ++i) {
            if (select->availableValue(i) == scaleNum)
                row = i;
        }
        QVERIFY2(row >= 0, qPrintable(QString::number(scaleNum)));
        available->setCurrentRow(row);
        auto *include = select->findChild<QToolButton *>(QStringLiteral("btnInclude"));
        QVERIFY(include && include->isEnabled());
        QTest::mouseClick(include, Qt::LeftButton);
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TPractiseRunner *runner = nullptr;
    TZScaHomKeyDrill *drill = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner())
                                 && (drill = qobject_cast<TZScaHomKeyDrill *>(runner->currentDrill())), 10000);
    auto *level = qobject_cast<TZScaHomKeyLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->levelName, QStringLiteral("Custom Level"));
    QList<int> modes = level->modeScaleNums();
    std::sort(modes.begin(), modes.end());
    QCOMPARE(modes, (QList<int>{5, 7}));

    TZScaHomKeyDrillForm *drillForm = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZScaHomKeyDrillForm *>()) && drillForm->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, TZScaHomKeyDrill::DegreeType);
        const int degree = drill->mode->degree;
        QVERIFY(degree == 2 || degree == 4);
        auto *degreeButton = drillForm->findChild<QRadioButton *>(QStringLiteral("q2DegreeBox%1").arg(degree));
        auto *scaleButton = drillForm->findChild<QRadioButton *>(QStringLiteral("q2Scale1"));
        QTRY_VERIFY_WITH_TIMEOUT(degreeButton && degreeButton->isVisible(), 10000);
        QCOMPARE(scaleButton->text(), QStringLiteral("Major"));
        clickRadio(degreeButton);
        clickRadio(scaleButton);
        const QString statement = drill->degreeStatement();
        QTest::mouseClick(
            drillForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit),
            Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.messages.constLast(), statement);
    }
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == 2, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainScaleHomeKeys)
#include "tst_koldar_main_scale_home_keys.moc"
