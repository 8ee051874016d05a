// A student of the demo school practises scale degrees in the main window, signed in to the
// local service in its own process: the topic opened on the practice page, a supplied level
// picked in the chooser, note questions answered by choice (once wrongly, the offer of
// another try declined) and melody questions by typing the degrees into the boxes under the
// notes or clicking them on the solfege ladder, with the result page after each; the rows
// of the run are then read back through the service as the school's teacher. Another
// student sets a level of their own in the topic's editor, from the chooser's Custom Level,
// and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/class.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "topics/z_scadeg/z_scadeg_drill.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/level_editor/select_tonalities.h"
#include "topics/z_scadeg/z_scadeg_drill_form.h"
#include "topics/z_scadeg/z_scadeg_level_editor.h"
#include "widget/controls/check_box_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"
#include "widget/sound/solfege_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int ScaleDegreeTopicNum = 113;
constexpr int SyllabusNum = 47;
// The level practised: note and melody questions, numeric and solfege names.
constexpr int PractisedLevel = 113002;
const QList<int> SyllabusLevels{113001, 113002, 113003, 113004, 113005};
// Enough questions for both kinds to come up.
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_SCADEG");
// What the window's run wrote for the parent to compare with the stored rows.
const char *const RunFile = "run";

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using TPracticeRoad::rowOf;

// The answer counts of a run: questions, right ones, and the items expected, right and
// wrong as the practice statistics count them.
struct TRunCounts
{
    int answered = 0;
    int right = 0;
    int expected = 0;
    int itemsRight = 0;
    int itemsWrong = 0;

    QList<int> values() const { return {answered, right, expected, itemsRight, itemsWrong}; }
};

} // namespace

class TstKoldarMainScaleDegrees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    // Answers questions until the note question was answered right and wrong and the
    // melody question right; the counts of the run.
    void answerQuestions(TKoldarMain &window, TPractisingStudent &student, TRunCounts &counts);
    // The degrees typed into the boxes, or clicked on the ladder, as the drill expects.
    void enterMelody(TZScaDegDrillForm &form, const TZScaDegDrill &drill);
    // The student's stored rows of the day, read as the school's teacher, compared with
    // what the window's run counted.
    void compareStoredRows(const QString &loginName, int levelDefNum);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainScaleDegrees::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainScaleDegrees::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainScaleDegrees::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainScaleDegrees::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainScaleDegrees::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");
    compareStoredRows(mDemo.accounts.value(QStringLiteral("Student")).loginName, PractisedLevel);
}

void TstKoldarMainScaleDegrees::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainScaleDegrees::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             "the custom level's practice in the window failed");
}

// From the chooser's Custom Level the topic's editor comes up on a level that asks nothing;
// the student ticks the melody question, three degrees, numeric names and G major, and
// the melodies that follow are of those degrees in that key, answered in the boxes.
void TstKoldarMainScaleDegrees::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *form = nullptr;
    TZScaDegLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, ScaleDegreeTopicNum, form, editor, 10000);
    if (QTest::currentTestFailed())
        return;

    const auto click = [editor](const QString &name) {
        auto *box = editor->findChild<QCheckBox *>(name);
        QVERIFY2(box && box->isVisible() && box->isEnabled(), qPrintable(name));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    };
    // The topic's custom level starts with nothing asked.
    for (const char *name : {"question1", "question2", "deg_1", "term_technical", "term_numeric", "term_solfege"})
        QVERIFY2(!editor->findChild<QCheckBox *>(QLatin1String(name))->isChecked(), name);
    for (const QString &name : {QStringLiteral("question2"), QStringLiteral("deg_1"), QStringLiteral("deg_2"),
                                QStringLiteral("deg_3"), QStringLiteral("term_numeric")}) {
        click(name);
        if (QTest::currentTestFailed())
            return;
    }
    auto *tonalities = editor->findChild<TSelectTonalities *>(QStringLiteral("tonalities"));
    QVERIFY(tonalities);
    auto *list = tonalities->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
    QVERIFY(list);
    const QRect major = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(major.right() - 10, major.center().y()));
    auto *keySigs = editor->findChild<TSelectKeySigs *>(QStringLiteral("key_sigs"));
    QVERIFY(keySigs);
    auto *oneSharp = keySigs->findChild<QCheckBox *>(QStringLiteral("key_sharp_1"));
    QVERIFY(oneSharp && oneSharp->isEnabled());
    QTest::mouseClick(oneSharp, Qt::LeftButton, Qt::NoModifier, QPoint(5, oneSharp->height() / 2));
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = nullptr;
    TZScaDegDrill *drill = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner())
                                 && (drill = qobject_cast<TZScaDegDrill *>(runner->currentDrill())), 10000);
    QVERIFY(drill->currentLevel());
    QCOMPARE(drill->currentLevel()->levelName, QStringLiteral("Custom Level"));

    TZScaDegDrillForm *drillForm = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZScaDegDrillForm *>()) && drillForm->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, TZScaDegDrill::MelodyQuestion);
        QCOMPARE(drill->key, TKey(TTonalityNS::tonMajor, 1, true));
        QCOMPARE(drill->terminology, 1);
        for (const int degree : std::as_const(drill->expectedDegrees))
            QVERIFY(degree >= 1 && degree <= 3);
        enterMelody(*drillForm, *drill);
        if (QTest::currentTestFailed())
            return;
        const QString keyName = drill->key.name();
        QTest::mouseClick(
            drillForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit),
            Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.results.constLast().topCaption, keyName);
    }
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == 2, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainScaleDegrees::compareStoredRows(const QString &loginName, int levelDefNum)
{
    QFile runFile(mFolder.filePath(QString::fromLatin1(RunFile)));
    QVERIFY(runFile.open(QIODevice::ReadOnly));
    QList<int> counted;
    for (const QByteArray &word : runFile.readAll().split(' '))
        counted.append(word.toInt());
    QCOMPARE(counted.size(), 5);

    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("scadeg-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString studentNum = TPracticeRoad::userNumOf(loginName);
    // One row of the level for the day with the run's answers and items.
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(LEVEL_DEF_NUM), SUM(PRAC_ATTEMPTED), "
                                           "SUM(PRAC_CORRECT), SUM(COMPLEX_EXPECTED), SUM(COMPLEX_CORRECT), "
                                           "SUM(COMPLEX_INCORRECT) FROM G_STATS "
                                           "WHERE USER_NUM = %1 AND STATS_DATE = '%2'")
                                .arg(studentNum, QDate::currentDate().toString(Qt::ISODate))),
             (QList<int>{1, levelDefNum} + counted));
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(SYLLABUS_NUM), MIN(TOPIC_NUM), MIN(LEVEL_DEF_NUM) "
                                           "FROM G_PROGRESS WHERE USER_NUM = %1 AND TOPIC_NUM = %2")
                                .arg(studentNum)
                                .arg(ScaleDegreeTopicNum)),
             (QList<int>{1, SyllabusNum, ScaleDegreeTopicNum, levelDefNum}));
    teacher.close();
}

void TstKoldarMainScaleDegrees::practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TZScaDegDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, ScaleDegreeTopicNum, SyllabusLevels, PractisedLevel, drill);
    if (QTest::currentTestFailed())
        return;

    TRunCounts counts;
    answerQuestions(window, student, counts);
    if (QTest::currentTestFailed())
        return;
    QFile runFile(QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(QString::fromLatin1(RunFile)));
    QVERIFY(runFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringList words;
    for (const int value : counts.values())
        words.append(QString::number(value));
    runFile.write(words.join(u' ').toLatin1());
}

void TstKoldarMainScaleDegrees::enterMelody(TZScaDegDrillForm &form, const TZScaDegDrill &drill)
{
    const QList<QLineEdit *> &boxes = form.degreeBoxes();
    QCOMPARE(boxes.size(), drill.expectedDegrees.size());
    QCOMPARE(form.currentBox(), 0);
    TSolfegeWidget *ladder = form.solfegeLadder();
    const bool solfege = drill.options.solfege.visible;
    QCOMPARE(ladder->isVisible(), solfege);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QCOMPARE(form.currentBox(), int(i));
        const int degree = drill.expectedDegrees.at(i);
        if (!solfege) {
            QTest::keyClick(boxes.at(i), char('0' + degree));
            QCOMPARE(boxes.at(i)->text(), QString::number(degree));
            continue;
        }
        // The ladder's step of the degree's note.
        const TNoteName noteName = drill.key.degreeNoteName(degree);
        int step = -1;
        for (int s = 0; s < ladder->steps().size() && step < 0; ++s) {
            if (ladder->steps().at(s).pitch.noteName == noteName)
                step = s;
        }
        QVERIFY2(step >= 0, "the ladder has no step for the degree");
        const QPoint centre = ladder->steps().at(step).bounds.center();
        QTest::mousePress(ladder, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(ladder, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(boxes.at(i)->text(), drill.degreeText(degree));
    }
}

void TstKoldarMainScaleDegrees::answerQuestions(TKoldarMain &window, TPractisingStudent &student, TRunCounts &counts)
{
    TPractiseRunner *runner = window.practiseRunner();
    auto *drill = qobject_cast<TZScaDegDrill *>(runner->currentDrill());
    bool noteRight = false;
    bool noteWrong = false;
    bool melodyRight = false;
    // Where the class lets its students use the solfege ladder, a melody is answered on it.
    const bool ladderAllowed = !drill->schoolClass || drill->schoolClass->useSolfege;
    bool ladderUsed = false;
    TZScaDegDrillForm *form = nullptr;
    while (!noteRight || !noteWrong || !melodyRight || ladderUsed != ladderAllowed) {
        QVERIFY2(counts.answered < MaxQuestions, "both kinds of question did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZScaDegDrillForm *>()) && form->isVisible(), 30000);
        const bool melody = drill->questionType == TZScaDegDrill::MelodyQuestion;
        const bool right = melody || noteWrong;
        // Read before Submit: the next question may be made while the result page shows.
        const QString keyName = drill->key.name();
        const int notes = int(drill->expectedDegrees.size());
        if (melody) {
            ladderUsed = ladderUsed || drill->options.solfege.visible;
            enterMelody(*form, *drill);
        } else {
            const int expected = drill->expectedDegrees.constFirst();
            const int chosen = right ? expected : drill->enabledDegrees.value(
                                           (drill->enabledDegrees.indexOf(expected) + 1) % drill->enabledDegrees.size());
            QAbstractButton *button = form->degreeButtons()->button(chosen);
            QVERIFY(button);
            // The buttons of a new question show once the events have run.
            QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 10000);
            QCOMPARE(button->text(), drill->degreeText(chosen));
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
            QVERIFY(button->isChecked());
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), counts.answered + 1, 30000);
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        if (melody) {
            QCOMPARE(seen.topCaption, keyName);
            QCOMPARE(seen.bottomCaption, QString());
            counts.expected += notes;
            counts.itemsRight += notes;
            melodyRight = true;
        } else {
            QCOMPARE(seen.topCaption, QStringLiteral("Correct (%1)").arg(keyName));
            QCOMPARE(seen.bottomCaption, right ? QString() : QStringLiteral("Your answer"));
            counts.expected += 1;
            (right ? counts.itemsRight : counts.itemsWrong) += 1;
            (right ? noteRight : noteWrong) = true;
        }
        QCOMPARE(student.retryOffers.size(), noteWrong ? 1 : 0);
        ++counts.answered;
        if (right)
            ++counts.right;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == counts.answered, 30000);
    }
    // Closing the question's window ends practice; the score of the run is shown.
    TPracticeRoad::closeDrillForm(window, *form, student);
}

QTEST_MAIN(TstKoldarMainScaleDegrees)
#include "tst_koldar_main_scale_degrees.moc"
