// A student of the demo school practises the school's own library topic from the practice
// page, as a supplied topic is practised: the window signs in to the local service in its
// own process, the school's syllabus is chosen on the practice page's syllabus menu (the
// complete syllabus of the Default Class comes first), the topic's label clicked, its level
// picked in the chooser and its library questions answered in order, the
// multiple-choice question right by clicking the right chord and the text question wrong
// by typing another key, each followed by its result page. Every question of the level
// generates in the signed-in session. The rows the run stored are read back through the
// service as the school's teacher.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_topic.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/drill/radio_html.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int CompleteSyllabusNum = 47;
const QString SyllabusName = QStringLiteral("Demo School Syllabus");
const QString TopicName = QStringLiteral("Keys and Chords");
const QString RightChord = QStringLiteral("D major");
const QString WrongKey = QStringLiteral("C major");

const TWindowStep::TStepVariables Steps("KD_PRACTICE_LIBRARY");

using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::rowOf;

// The school's library topic as the signed-in session knows it: runnable, one of the
// school's own; 0 when it is missing.
int schoolTopicNum(TKoldarMain &window)
{
    const QSharedPointer<TTopicManager> topics = window.session().topicManager();
    if (!topics)
        return 0;
    for (const TTopicPtr &topic : std::as_const(topics->registeredTopics())) {
        if (topic->customTopic && topic->name.text() == TopicName
            && dynamic_cast<TGenericTopic *>(topics->findRegisteredTopic(topic->topicNum).data()))
            return topic->topicNum;
    }
    return 0;
}

// Presses the practice button, which shows the complete syllabus first, and chooses the
// syllabus of that name on the syllabus button's menu: its number; 0 with the reason in
// problem when a step does not happen.
int chooseSyllabus(TKoldarMain &window, const QString &name, QString *problem)
{
    auto *pages = window.findChild<TMainPages *>();
    QAction *practice = pages ? pages->toolBarAction(STUDENT_PRACTISE_PAGE) : nullptr;
    if (!practice) {
        *problem = QStringLiteral("the toolbar has no practice button");
        return 0;
    }
    practice->trigger();
    TMainPagePractise *page = pages->practisePage();
    if (!page || !page->isVisible() || page->currentSyllabusNum() != CompleteSyllabusNum) {
        *problem = QStringLiteral("the practice page does not show the complete syllabus but %1")
                       .arg(page ? page->currentSyllabusNum() : -1);
        return 0;
    }
    QMenu *menu = page->syllabusButton()->menu();
    if (!menu || !page->syllabusButton()->isVisible()) {
        *problem = QStringLiteral("the syllabus button has no menu");
        return 0;
    }
    QStringList offered;
    for (QAction *action : menu->actions()) {
        offered.append(action->text());
        if (action->text() == name) {
            action->trigger();
            if (page->currentSyllabusNum() == action->data().toInt())
                return page->currentSyllabusNum();
        }
    }
    *problem = QStringLiteral("the menu offers %1").arg(offered.join(QStringLiteral(", ")));
    return 0;
}

} // namespace

class TstKoldarMainPracticeLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void schoolTopicIsPractisedFromThePracticePage();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPracticeLibrary::initTestCase()
{
    mDemo.schoolContent = true;
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPracticeLibrary::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainPracticeLibrary::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPracticeLibrary::schoolTopicIsPractisedFromThePracticePage()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeLibrary::practise);
        return;
    }
    // A desktop's locale names its territory, for which the complete syllabus is meant, so
    // that the page offers it beside the school's syllabus.
    QProcessEnvironment locale;
    locale.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("schoolTopicIsPractisedFromThePracticePage"), &output,
                       QString(), QString(), locale),
             "the practice of the school's topic in the window failed");

    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("library-practice-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString student = TPracticeRoad::userNumOf(mDemo.accounts.value(QStringLiteral("Student")).loginName);
    const QString topic = QStringLiteral("(SELECT TOPIC_NUM FROM G_TOPICS WHERE TOPIC_NAME = '%1')").arg(TopicName);
    const QString level = QStringLiteral("(SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE TOPIC_NUM = %1)").arg(topic);
    const QList<int> syllabusNum = rowOf(
        teacher, QStringLiteral("SELECT SYLLABUS_NUM FROM G_SYLLABUS WHERE SYLLABUS_NAME = '%1'").arg(SyllabusName));
    QCOMPARE(syllabusNum.size(), 1);
    const QList<int> levelNum = rowOf(teacher, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(level));
    QCOMPARE(levelNum.size(), 1);
    QVERIFY(levelNum.first() > 0);
    // One row of the level for the day: two answers, one of them right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("library-practice-stored"),
                                       mDemo.accounts.value(QStringLiteral("Student")).loginName, syllabusNum.first(),
                                       rowOf(teacher, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(topic)).value(0),
                                       levelNum.first(), 2, 1);
    // The two questions asked were the level's first two library questions, each counted once.
    QCOMPARE(TSignIn::rowsOf(teacher,
                             QStringLiteral("SELECT S.QUESTION_NUM FROM G_STATS_QUESTION S WHERE S.USER_NUM = %1 "
                                            "ORDER BY S.QUESTION_NUM")
                                 .arg(student)),
             TSignIn::rowsOf(teacher, QStringLiteral("SELECT QUESTION_NUM FROM L_CONTENT_QUESTION WHERE "
                                                     "LEVEL_DEF_NUM = %1 AND QUESTION_SEQ_NUM <= 2 ORDER BY "
                                                     "QUESTION_NUM")
                                          .arg(levelNum.first())));
    teacher.close();
}

void TstKoldarMainPracticeLibrary::practise(TKoldarMain &window, TPractisingStudent &student)
{
    const int topicNum = schoolTopicNum(window);
    QVERIFY2(topicNum >= 1000000, "the session has no runnable school topic of that name");

    QString problem;
    const int syllabusNum = chooseSyllabus(window, SyllabusName, &problem);
    QVERIFY2(syllabusNum >= 1000000, qPrintable(problem));
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, syllabusNum, topicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    TDrill *chooserDrill = chooser->drill();
    QVERIFY(chooserDrill);
    QCOMPARE(chooserDrill->levels.size(), 1);
    const QSharedPointer<TLevel> level = chooserDrill->levels.constFirst();
    QCOMPARE(level->name.text(), QStringLiteral("Hear, read and write"));
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    QCOMPARE(levels->currentRow(), 0);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *drill = qobject_cast<TGenericDrill *>(runner->currentDrill());
    QVERIFY(drill);
    QVERIFY(drill->currentLevel());
    QCOMPARE(drill->currentLevel()->levelNum, level->levelNum);
    // Every question of the level generates in the student's session, the notation one too.
    const QList<int> questionNums = drill->currentLevel()->contentQuestions;
    QCOMPARE(questionNums.size(), 3);
    for (const int questionNum : questionNums) {
        TTaskResult result;
        QVERIFY2(TGenericDrill::testGenerate(result, window.session(), questionNum),
                 qPrintable(QString::number(questionNum) + QLatin1Char(' ') + result.fullMessage()));
    }

    // The first question: the chord of the recording, answered right.
    TGenericDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TGenericDrillForm *>()) && form->isVisible(), 30000);
    QRadioButton *chord = nullptr;
    for (TRadioHTML *choice : form->findChildren<TRadioHTML *>()) {
        if (choice->isVisible() && choice->text().contains(RightChord))
            chord = choice->radioButton();
    }
    QVERIFY2(chord, "no choice of the right chord is shown");
    TPracticeRoad::chooseAnswer(chord);
    QCOMPARE(form->isAnswerComplete(), QString());
    TPracticeRoad::submitAnswer(*form);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constLast().correct);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);

    // The second: the key of the melody, answered with another key; the offer to try again
    // is declined.
    auto *line = form->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QTRY_VERIFY_WITH_TIMEOUT(line && line->isVisible(), 30000);
    QTest::keyClicks(line, WrongKey);
    QCOMPARE(line->text(), WrongKey);
    QCOMPARE(form->isAnswerComplete(), QString());
    TPracticeRoad::submitAnswer(*form);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 2, 30000);
    QVERIFY(!student.results.constLast().correct);
    QCOMPARE(student.retryOffers.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);

    TPracticeRoad::closePractice(window, *form, student);
}

QTEST_MAIN(TstKoldarMainPracticeLibrary)
#include "tst_koldar_main_practice_library.moc"
