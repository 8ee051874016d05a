// A student of the demo school practises the ornaments in the main window, signed in to the
// local service in its own process: the topic opened on the practice page, a supplied level
// picked in the chooser, each ornament answered by clicking a played example or ticking its
// name (the first one, an example, wrongly; the offer of another try, which hides no
// example, declined), with the result page of the pictures after each; the rows of the run are then read back through the service as
// the school's teacher. Another student sets a level of their own in the topic's editor,
// from the chooser's Custom Level, and practises it, each mordent's sign over its note.

#include "ornament_sign_picture.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/reference/ornament.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/z_orn/z_orn_drill.h"
#include "topics/z_orn/z_orn_drill_form.h"
#include "topics/z_orn/z_orn_level.h"
#include "topics/z_orn/z_orn_level_editor.h"
#include "topics/level_editor/select_available.h"
#include "widget/value/list_widget.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

constexpr int OrnamentTopicNum = 152;
constexpr int SyllabusNum = 47;
// The level practised: the two turns, both kinds of question.
constexpr int PractisedLevel = 152002;
const QList<int> SyllabusLevels{152001, 152002, 152003, 152004};
constexpr int Questions = 4;
// The supplied questions do not change from run to run; the first, answered wrongly, shows
// played examples.
constexpr unsigned PracticeSeed = 1;

const TWindowStep::TStepVariables Steps("KD_ORN");

using TSignIn::TAccount;
using TPracticeRoad::TImagePagesStudent;
using TPracticeRoad::rowOf;

QString picture(const QPixmap &pixmap)
{
    return QStringLiteral("picture %1x%2").arg(pixmap.width()).arg(pixmap.height());
}

// The student who also notes which of the drill window's question sign, example pictures
// and answer buttons each offer of another try covered when it opened.
class TOrnamentsStudent : public TImagePagesStudent
{
public:
    using TImagePagesStudent::TImagePagesStudent;

    QStringList covered;
    int offersSeen = 0;

protected:
    bool answerOwn(QWidget *window) override
    {
        if (qobject_cast<TRetryForm *>(window) && !window->property("seen").toBool()) {
            window->setProperty("seen", true);
            ++offersSeen;
            QWidget *asking = window->parentWidget();
            auto *form = qobject_cast<TZOrnDrillForm *>(asking);
            if (!form && asking)
                form = asking->window()->findChild<TZOrnDrillForm *>();
            if (!form) {
                covered << QStringLiteral("(no drill window asked)");
                return false;
            }
            QList<const QWidget *> kept{form->findChild<QLabel *>(QStringLiteral("ornament"))};
            for (int i = 0; i < TZOrnDrill::ExampleCount; ++i)
                kept << form->examplePicture(i);
            for (const TButtonGroup *group : {form->exampleButtons(), form->typeButtons()}) {
                for (const QAbstractButton *button : group->buttons())
                    kept << button;
            }
            covered << TPracticeRoad::coveredBy(*window, kept);
        }
        return TImagePagesStudent::answerOwn(window);
    }
};

} // namespace

class TstKoldarMainOrnaments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TOrnamentsStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TImagePagesStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainOrnaments::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainOrnaments::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainOrnaments::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainOrnaments::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainOrnaments::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("orn-teacher"), account.loginName, SyllabusNum,
                                       OrnamentTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainOrnaments::practiseSuppliedLevel(TKoldarMain &window, TOrnamentsStudent &student)
{
    TZOrnDrill *drill = nullptr;
    TRandom::seed(PracticeSeed);
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, OrnamentTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Turns")}});
    if (QTest::currentTestFailed())
        return;

    TZOrnDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZOrnDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->ornament);
        const int kind = drill->questionKind;
        const int number = drill->ornament->number;
        QVERIFY2(number == 2 || number == 3, qPrintable(QString::number(number)));
        const bool right = answered > 0;
        if (!right)
            QCOMPARE(kind, 0);
        const int count = kind == 0 ? TZOrnDrill::ExampleCount : 7;
        const int chosen = right ? drill->correctIndex : (drill->correctIndex + 1) % count;
        const QString askedType = TOrnamentData::ornamentTypeName(drill->ornament->type);
        QStringList expected{QStringLiteral("Question - %1").arg(askedType),
                             picture(drill->ornament->questionPixmap(false, 1.0))};
        if (kind == 0) {
            TLabelWidget *label = form->examplePicture(chosen);
            QVERIFY(label && label->isVisible());
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
            QCOMPARE(form->exampleButtons()->checkedId(), chosen);
            expected << QStringLiteral("Correct Interpretation")
                     << picture(drill->examples.at(drill->correctIndex)->answerPixmap(false, false, 1.0));
            if (!right) {
                const auto &example = drill->examples.at(chosen);
                expected << QStringLiteral("Your answer - %1").arg(TOrnamentData::ornamentTypeName(example->type))
                         << picture(example->answerPixmap(false, false, 1.0));
            }
        } else {
            TPracticeRoad::chooseAnswer(form->typeButtons()->button(chosen));
            if (QTest::currentTestFailed())
                return;
            if (!right) {
                expected << QStringLiteral("Your answer - %1").arg(TOrnamentData::ornamentTypeName(chosen))
                         << picture(TOrnamentData::instance().firstOfType(chosen)->questionPixmap(false, 1.0));
            }
        }
        QCOMPARE(form->isAnswerComplete(), QString());
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, right);
        QCOMPARE(student.results.constLast().title,
                 right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(student.imagePages.constLast(), expected);
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    // The offer after the wrong example hid neither the sign asked about nor any example
    // or its button.
    QCOMPARE(student.offersSeen, 1);
    QVERIFY2(student.covered.isEmpty(),
             qPrintable(QStringLiteral("the offer of another try hides ") + student.covered.join(QLatin1Char(','))));
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainOrnaments::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainOrnaments::practiseCustomLevel);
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
// it tells the student a level needs two ornaments; the two mordents picked and their
// names asked, the student practises them.
void TstKoldarMainOrnaments::practiseCustomLevel(TKoldarMain &window, TImagePagesStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZOrnLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, OrnamentTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!editor->namesBox()->isChecked());
    QCOMPARE(editor->ornamentSelector()->includedList()->count(), 0);

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least two ornaments!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZOrnDrillForm *>());

    TSelectAvailable *picker = editor->ornamentSelector();
    for (const int number : {6, 7}) {
        TPracticeRoad::includeFromPicker(picker, number);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(picker->includedList()->count(), 2);
    QCheckBox *names = editor->namesBox();
    QTest::mouseClick(names, Qt::LeftButton, Qt::NoModifier, QPoint(5, names->height() / 2));
    QVERIFY(names->isChecked());
    QTest::mouseClick(start, Qt::LeftButton);

    TZOrnDrill *drill = nullptr;
    TZOrnLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZOrnDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZOrnDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY(drill->ornament);
        QCOMPARE(drill->questionKind, 1);
        QVERIFY2(drill->ornament->number == 6 || drill->ornament->number == 7, qPrintable(drill->drillInfo()));
        // The mordent asked stands over its note: the lower one's stroke is not read as the
        // stem going on.
        const auto *shown = form->findChild<QLabel *>(QStringLiteral("ornament"));
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(TOrnamentSignPicture::signClearOfTheStem(shown->pixmap().toImage()), QString());
        QAbstractButton *button = form->typeButtons()->button(drill->ornament->type);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainOrnaments)
#include "tst_koldar_main_ornaments.moc"
