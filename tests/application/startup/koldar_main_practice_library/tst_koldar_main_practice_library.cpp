// A student of the demo school practises the school's own library topic from the practice
// page, as a supplied topic is practised: the window signs in to the local service in its
// own process under a locale with a territory, the school's syllabus is chosen on the
// practice page's syllabus menu (the complete syllabus of the Default Class comes first; the
// school's comes with the student's Demo Class), the topic's label clicked and its one level
// started from the chooser. The level asks its library questions in random order, each in a
// window titled by the topic (the play bar drawn where the question plays): the
// multiple-choice question is answered right by clicking the right chord, the text question
// wrong by typing another key (the offer of another try hiding no score), each followed by
// its result page; a practice that asks
// anything else is closed and the level started again. Every question of the level, the
// notation one too, generates in the signed-in session. The rows the practice stored are read
// back through the service as the school's teacher. Signed in without a territory, the
// student is offered the school's syllabus alone, whose name on the page is no button. On a
// computer without a sound output, the question that is only its recording says that it
// cannot be played here and takes no answer, the student passes on to the next question, and
// the practice counts none.

#include "button_picture.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_enums.h"
#include "content/library/content_question.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_topic.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/drill_question.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/drill/drill_button_box.h"
#include "widget/drill/radio_html.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtGui/QWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int CompleteSyllabusNum = 47;
const QString SyllabusName = QStringLiteral("Demo School Syllabus");
const QString TopicName = QStringLiteral("Keys and Chords");
const QString RightChord = QStringLiteral("D major");
const QString WrongKey = QStringLiteral("C major");
// Enough starts of the level for both questions to come up.
constexpr int MaxStarts = 40;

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

// Whether each shown button of the form's play bar draws its image: inked pixels on white.
bool playBarDrawn(QWidget &form)
{
    auto *bar = form.findChild<QWidget *>(QStringLiteral("drillPlayControls"));
    if (!bar || !bar->isVisible())
        return false;
    int shown = 0;
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (!button->isVisible())
            continue;
        ++shown;
        if (TButtonPicture::inkedInside(*button) < 20)
            return false;
    }
    return shown > 0;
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
    void theOneSyllabusIsNoButton();
    void recordingWithoutSoundIsNotMarked();

private:
    void lookAtTheSyllabusName(TKoldarMain &window, TPractisingStudent &student);
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void meetTheUnheardQuestion(TKoldarMain &window, TPractisingStudent &student);
    TGenericDrill *startLevel(TKoldarMain &window, int syllabusNum, int topicNum);
    // The answers of the school's level the student has given today, read through the
    // service as the school's teacher; -1 when they cannot be read.
    int attemptedToday();
    // The computer's sound outputs are the test's, which play as fast as written.
    void useSoundOutputs(const QStringList &outputs);

    std::unique_ptr<TWaveSystemNull> mWaves;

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
    // Each question asked is counted against the student: the two answered among them, and
    // none but the level's.
    const QStringList asked = TSignIn::rowsOf(
        teacher, QStringLiteral("SELECT DISTINCT Q.QUESTION_NAME, (SELECT COUNT(*) FROM L_CONTENT_QUESTION L WHERE "
                                "L.QUESTION_NUM = Q.QUESTION_NUM AND L.LEVEL_DEF_NUM = %1) FROM G_STATS_QUESTION S "
                                "JOIN C_CONTENT_QUESTION Q ON Q.QUESTION_NUM = S.QUESTION_NUM WHERE S.USER_NUM = %2")
                     .arg(levelNum.first())
                     .arg(student));
    QVERIFY2(asked.contains(QStringLiteral("Chord of the arpeggio|1")), qPrintable(asked.join(QLatin1Char(','))));
    QVERIFY2(asked.contains(QStringLiteral("Key of the melody|1")), qPrintable(asked.join(QLatin1Char(','))));
    QVERIFY2(asked.filter(QRegularExpression(QStringLiteral("\\|1$"))).size() == asked.size(),
             qPrintable(asked.join(QLatin1Char(','))));
    teacher.close();
}

void TstKoldarMainPracticeLibrary::theOneSyllabusIsNoButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeLibrary::lookAtTheSyllabusName);
        return;
    }
    // Without a territory in the locale the school's syllabus is the only one offered.
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("theOneSyllabusIsNoButton"), &output),
             "the student's window failed");
}

void TstKoldarMainPracticeLibrary::lookAtTheSyllabusName(TKoldarMain &window, TPractisingStudent &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice);
    practice->trigger();
    TMainPagePractise *page = pages->practisePage();
    QTRY_VERIFY_WITH_TIMEOUT(page && page->isVisible(), 30000);
    QPushButton *name = page->syllabusButton();
    QVERIFY(name && name->isVisible());
    QCOMPARE(name->text(), SyllabusName);
    QVERIFY(!name->menu());
    const int shown = page->currentSyllabusNum();
    // A press on the name, where the window system puts it, does not push it down as a
    // button's, and changes nothing.
    QWindow *handle = name->window()->windowHandle();
    QVERIFY(handle);
    const QPoint at = name->mapTo(name->window(), name->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QVERIFY(!name->isDown());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    QVERIFY(!name->hasFocus());
    QCOMPARE(page->currentSyllabusNum(), shown);
}

// Opens the school's topic on the practice page of the school's syllabus and starts its one
// level: the drill of the practice, null with a failure.
TGenericDrill *TstKoldarMainPracticeLibrary::startLevel(TKoldarMain &window, int syllabusNum, int topicNum)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, syllabusNum, topicNum, &problem);
    [&] { QVERIFY2(chooser, qPrintable(problem)); }();
    if (!chooser)
        return nullptr;
    TDrill *chooserDrill = chooser->drill();
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    const bool listed = chooserDrill && chooserDrill->levels.size() == 1 && levels && levels->currentRow() == 0
        && chooserDrill->levels.constFirst()->name.text() == QLatin1String("Hear, read and write");
    [&] { QVERIFY2(listed, "the chooser does not list the school's level alone"); }();
    if (!listed)
        return nullptr;
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TPractiseRunner *runner = window.practiseRunner();
    auto *drill = runner ? qobject_cast<TGenericDrill *>(runner->currentDrill()) : nullptr;
    const bool started = drill && drill->currentLevel()
        && drill->currentLevel()->levelNum == chooserDrill->levels.constFirst()->levelNum;
    [&] { QVERIFY2(started, "the level did not start"); }();
    return started ? drill : nullptr;
}

void TstKoldarMainPracticeLibrary::useSoundOutputs(const QStringList &outputs)
{
    mWaves = std::make_unique<TWaveSystemNull>(QStringList(), outputs);
    TAudioSystem::instance()->setWaveSystem(mWaves.get());
}

int TstKoldarMainPracticeLibrary::attemptedToday()
{
    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("library-practice-attempts"));
    if (!teacher.open()) {
        qWarning() << teacher.lastError().text();
        return -1;
    }
    const QString level = QStringLiteral("(SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE TOPIC_NUM = (SELECT TOPIC_NUM FROM "
                                         "G_TOPICS WHERE TOPIC_NAME = '%1'))")
                              .arg(TopicName);
    const QList<int> row = rowOf(
        teacher, QStringLiteral("SELECT COALESCE(SUM(PRAC_ATTEMPTED), 0) FROM G_STATS WHERE USER_NUM = %1 AND "
                                "STATS_DATE = '%2' AND LEVEL_DEF_NUM = %3")
                     .arg(TPracticeRoad::userNumOf(mDemo.accounts.value(QStringLiteral("Student")).loginName),
                          QDate::currentDate().toString(Qt::ISODate), level));
    teacher.close();
    return row.value(0, -1);
}

void TstKoldarMainPracticeLibrary::recordingWithoutSoundIsNotMarked()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeLibrary::meetTheUnheardQuestion);
        return;
    }
    const int before = attemptedToday();
    QVERIFY(before >= 0);
    QProcessEnvironment locale;
    locale.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("recordingWithoutSoundIsNotMarked"), &output, QString(),
                       QString(), locale),
             qPrintable(output));
    // The question was asked, and no answer of it was counted.
    QCOMPARE(attemptedToday(), before);
}

// Without a sound output the level is started until it asks the chord of the arpeggio, whose
// recording is all it gives: the question says so, its choices take nothing and its play bar
// is disabled, Submit offers the next question, which Return takes without a mark, and the
// window closes with nothing marked.
void TstKoldarMainPracticeLibrary::meetTheUnheardQuestion(TKoldarMain &window, TPractisingStudent &student)
{
    useSoundOutputs({});
    const int topicNum = schoolTopicNum(window);
    QVERIFY2(topicNum >= 1000000, "the session has no runnable school topic of that name");
    QString problem;
    const int syllabusNum = chooseSyllabus(window, SyllabusName, &problem);
    QVERIFY2(syllabusNum >= 1000000, qPrintable(problem));
    const QString notice = QStringLiteral("No sound output: this question is only heard, and it cannot be played "
                                          "here, so it takes no answer and is not marked.");
    for (int start = 0;; ++start) {
        QVERIFY2(start < MaxStarts, "the recorded question did not come up");
        TGenericDrill *drill = startLevel(window, syllabusNum, topicNum);
        if (!drill)
            return;
        TGenericDrillForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TGenericDrillForm *>()) && form->isVisible(), 30000);
        const auto *engine = dynamic_cast<const TGenericDrillInfo *>(drill->genericInfo.get());
        QVERIFY(engine && engine->state.question);
        const auto *warning = form->findChild<QLabel *>(QStringLiteral("drillWarningLabel"));
        QVERIFY(warning);
        const auto *buttons = form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
        QVERIFY(buttons && buttons->button(TDrillButtonBox::Submit));
        QPushButton *submit = buttons->button(TDrillButtonBox::Submit);
        const bool recorded = engine->state.question->questionType == TDrill::Question::MultipleChoice;
        // The questions that show what they ask are answered as ever.
        QCOMPARE(warning->isVisible(), recorded);
        QVERIFY(submit->isEnabled());
        if (recorded) {
            QCOMPARE(warning->text(), notice);
            QCOMPARE(form->isAnswerComplete(), notice);
            for (TRadioHTML *choice : form->findChildren<TRadioHTML *>()) {
                if (choice->isVisible())
                    QVERIFY(!choice->radioButton()->isEnabled());
            }
            // Nothing plays it: the play bar (or Replay) is disabled.
            const auto *playBar = form->findChild<QWidget *>(QStringLiteral("drillPlayControls"));
            const auto *replay = buttons->button(TDrillButtonBox::Replay);
            QVERIFY((playBar && playBar->isVisible()) || (replay && replay->isVisible()));
            QVERIFY(!(playBar && playBar->isVisible() && playBar->isEnabled()));
            QVERIFY(!(replay && replay->isVisible() && replay->isEnabled()));
            // Submit offers the next question, and Return, where the keyboard focus is, takes
            // it: the practice goes on, with nothing of this one marked.
            QCOMPARE(submit->text(), QStringLiteral("Next Question"));
            QSignalSpy ended(form, &TDrillForm::questionEnded);
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
            QCOMPARE(ended.size(), 1);
            QCOMPARE(ended.constFirst().constFirst().toInt(), int(TCourseEnumsNS::cdaNotAttempted));
            QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && form->active, 30000);
            QVERIFY(window.practiseRunner());
            QCOMPARE(drill->counters.que, 0);
            QCOMPARE(drill->counters.att, 0);
            QCOMPARE(student.results.size(), 0);
        }
        form->close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
        QCOMPARE(student.results.size(), 0);
        if (recorded)
            break;
    }
    QCOMPARE(student.retryOffers.size(), 0);
}

void TstKoldarMainPracticeLibrary::practise(TKoldarMain &window, TPractisingStudent &student)
{
    // A computer with a sound output, on which the recording is heard.
    useSoundOutputs({QStringLiteral("Speakers")});
    const int topicNum = schoolTopicNum(window);
    QVERIFY2(topicNum >= 1000000, "the session has no runnable school topic of that name");
    QString problem;
    const int syllabusNum = chooseSyllabus(window, SyllabusName, &problem);
    QVERIFY2(syllabusNum >= 1000000, qPrintable(problem));

    // The level asks its questions in random order: a practice whose question is one
    // answered already, or the notation question, is closed and the level started again.
    bool chordAnswered = false;
    bool keyAnswered = false;
    QList<int> questionNums;
    for (int start = 0; !(chordAnswered && keyAnswered); ++start) {
        QVERIFY2(start < MaxStarts, "the two questions did not both come up");
        TGenericDrill *drill = startLevel(window, syllabusNum, topicNum);
        if (!drill)
            return;
        questionNums = drill->currentLevel()->contentQuestions;
        QCOMPARE(questionNums.size(), 3);
        TGenericDrillForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TGenericDrillForm *>()) && form->isVisible(), 30000);
        const auto *engine = dynamic_cast<const TGenericDrillInfo *>(drill->genericInfo.get());
        QVERIFY(engine && engine->state.question);
        const int type = engine->state.question->questionType;
        // The question's window is titled, its play bar drawn.
        QCOMPARE(form->window()->windowTitle(), TopicName);
        if (type == TDrill::Question::MultipleChoice)
            QVERIFY2(playBarDrawn(*form), "the play bar's buttons are blank");
        const int answered = int(student.results.size());
        if (type == TDrill::Question::MultipleChoice && !chordAnswered) {
            // The chord of the recording, answered right.
            QRadioButton *chord = nullptr;
            for (TRadioHTML *choice : form->findChildren<TRadioHTML *>()) {
                if (choice->isVisible() && choice->text().contains(RightChord))
                    chord = choice->radioButton();
            }
            QVERIFY2(chord, "no choice of the right chord is shown");
            TPracticeRoad::chooseAnswer(chord);
            QCOMPARE(form->isAnswerComplete(), QString());
            TPracticeRoad::submitAnswer(*form);
            QTRY_COMPARE_WITH_TIMEOUT(int(student.results.size()), answered + 1, 30000);
            QVERIFY(student.results.constLast().correct);
            chordAnswered = true;
        } else if (type == TDrill::Question::EnterText && !keyAnswered) {
            // The key of the melody, answered with another key; the offer to try again is
            // declined.
            auto *line = form->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
            QVERIFY(line && line->isVisible());
            QTest::keyClicks(line, WrongKey);
            QCOMPARE(line->text(), WrongKey);
            QCOMPARE(form->isAnswerComplete(), QString());
            TPracticeRoad::submitAnswer(*form);
            QTRY_COMPARE_WITH_TIMEOUT(int(student.results.size()), answered + 1, 30000);
            QVERIFY(!student.results.constLast().correct);
            QCOMPARE(student.retryOffers.size(), 1);
            // The offer hides neither the melody nor anything else the student looks at.
            QCOMPARE(student.retryHiddenScores, QList<int>{0});
            keyAnswered = true;
        }
        if (int(student.results.size()) > answered)
            QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
        // Closing the question's window ends the practice.
        form->close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    }

    // Every question of the level generates in the student's session, the notation one too.
    for (const int questionNum : std::as_const(questionNums)) {
        TTaskResult result;
        QVERIFY2(TGenericDrill::testGenerate(result, window.session(), questionNum),
                 qPrintable(QString::number(questionNum) + QLatin1Char(' ') + result.fullMessage()));
    }
}

QTEST_MAIN(TstKoldarMainPracticeLibrary)
#include "tst_koldar_main_practice_library.moc"
