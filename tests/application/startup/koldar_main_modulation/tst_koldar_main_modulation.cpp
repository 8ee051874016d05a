// A student of the demo school practises modulation in the main window, signed in to the
// local service in its own process: the topic opened on the practice page, a supplied
// level picked in the chooser, each passage answered by choosing its kind of modulation or
// the key it reaches (the first one wrongly, the offer of another try declined), with the
// result page after each; the rows of the run are then read back through the service as
// the school's teacher. Another student sets a level of their own in the topic's editor,
// from the chooser's Custom Level, and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/theory_reference/modulation.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_mod/z_mod_drill.h"
#include "topics/z_mod/z_mod_drill_form.h"
#include "topics/z_mod/z_mod_level.h"
#include "topics/z_mod/z_mod_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int ModulationTopicNum = 118;
constexpr int SyllabusNum = 47;
// The level practised: major keys to the dominant or the subdominant, up to two sharps or
// flats, both kinds of question.
constexpr int PractisedLevel = 118002;
const QList<int> SyllabusLevels{118001, 118002, 118003, 118004, 118005};
constexpr int Questions = 4;

const TWindowStep::TStepVariables Steps("KD_MOD");

using TSignIn::TAccount;
using TPracticeRoad::rowOf;
using TPracticeRoad::TPractisingStudent;

// Chooses the answer button at the index, once the new question's buttons show, and
// submits.
void answer(TZModDrillForm &form, int chosen)
{
    QRadioButton *button = form.answerButtons().value(chosen);
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 10000);
    TPracticeRoad::chooseAnswer(button);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(form.isAnswerComplete(), QString());
    TPracticeRoad::submitAnswer(form);
}

} // namespace

class TstKoldarMainModulation : public QObject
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

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainModulation::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainModulation::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainModulation::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainModulation::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainModulation::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("mod-teacher"), account.loginName, SyllabusNum,
                                       ModulationTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainModulation::practiseSuppliedLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TZModDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, ModulationTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("To the dominant or subdominant")},
                                       {SyllabusLevels.at(4), QStringLiteral("All modulations")}});
    if (QTest::currentTestFailed())
        return;

    TZModDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZModDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->modulation);
        const int index = drill->modulation->index;
        QVERIFY2(index == 0 || index == 1, qPrintable(drill->drillInfo()));
        QVERIFY(std::abs(drill->startKeyCount) <= 2);
        QVERIFY(!drill->startKey.isMinor());
        const auto *notation = form->findChild<TNotation *>(QStringLiteral("notation"));
        QVERIFY(notation && notation->isVisible());
        QCOMPARE(notation->PartCount(), 2);
        QCOMPARE(form->answerButtons().size(), 2);
        const bool keyQuestion = drill->questionType == TDrillModulation::FinalKeyQuestion;
        const QString startName = drill->startKey.name();
        const QString finalName = drill->finalKey.name();
        const QString correctText = drill->choiceTexts.value(drill->correctChoice);
        const bool right = answered > 0;
        const int chosen = right ? drill->correctChoice : 1 - drill->correctChoice;
        const QString chosenText = drill->choiceTexts.value(chosen);
        answer(*form, chosen);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TPracticeRoad::TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(seen.topCaption, keyQuestion
                                      ? QStringLiteral("Correct answer - key change from %1 to %2.").arg(startName, finalName)
                                      : QStringLiteral("Correct answer - %1").arg(correctText));
        const QString wrongText = keyQuestion ? QStringLiteral("%1 to %2").arg(startName, chosenText) : chosenText;
        QCOMPARE(seen.bottomCaption, right ? QString() : QStringLiteral("Your answer - %1").arg(wrongText));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainModulation::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainModulation::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                                  QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on an empty level; starting
// it tells the student a level needs a question type; the final key asked of passages to
// the relative minor or from a minor key to its relative major, with up to three flats,
// the student practises it.
void TstKoldarMainModulation::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZModLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, ModulationTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *askKey = editor->findChild<QCheckBox *>(QStringLiteral("ask_finalkey"));
    QVERIFY(askKey && askKey->isVisible() && !askKey->isChecked());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one question type!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZModDrillForm *>());

    for (QCheckBox *box : {askKey, editor->findChild<QCheckBox *>(QStringLiteral("maj_rel_min")),
                           editor->findChild<QCheckBox *>(QStringLiteral("min_rel_maj"))}) {
        QVERIFY(box && box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        QVERIFY(box->isChecked());
    }
    editor->findChild<QComboBox *>(QStringLiteral("FlatList"))->setCurrentIndex(3);
    QTest::mouseClick(start, Qt::LeftButton);

    TZModDrill *drill = nullptr;
    TZModLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(level->flats, 3);
    QCOMPARE(level->sharps, 0);

    TZModDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZModDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY(drill->modulation);
        QCOMPARE(drill->questionType, int(TDrillModulation::FinalKeyQuestion));
        QVERIFY2(drill->modulation->index == 2 || drill->modulation->index == 7, qPrintable(drill->drillInfo()));
        QVERIFY(drill->startKeyCount >= -3 && drill->startKeyCount <= 0);
        QVERIFY(drill->choiceTexts.contains(drill->finalKey.name()));
        answer(*form, drill->correctChoice);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainModulation)
#include "tst_koldar_main_modulation.moc"
