#include "../fake_lesson_runner.h"
#include "../level_edit/level_edit_test_topic.h"

#include "content/topics/registered_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/async_task.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "forms/level_custom_form.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QSignalSpy>
#include <QtGui/QResizeEvent>
#include <QtSql/QSqlDatabase>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

TLevelEditTestTopic customTopic;

QDateTime clockNow;

QDateTime testClock()
{
    return clockNow;
}

} // namespace

class TstLevelCustomForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndNames_data();
    void layoutAndNames();
    void startChecksAndGenerates_data();
    void startChecksAndGenerates();
    void lessons_data();
    void lessons();
    void keepsItsPlaceWhileGrowing_data();
    void keepsItsPlaceWhileGrowing();

private:
    TLevelCustomForm *openForm();
    TLevelEditTestEditor *editor() const { return static_cast<TLevelEditTestEditor *>(mForm->editor()); }
    QPushButton *startButton() const { return mForm->findChild<QPushButton *>(QStringLiteral("btnStart")); }

    QSharedPointer<TTopicManager> mManager;
    std::unique_ptr<TLevelEditTestDrill> mDrill;
    std::unique_ptr<TFakeLessonRunner> mRunner;
    std::unique_ptr<TLevelCustomForm> mForm;
    TMidiOutputRecorder mMidiOutput{QStringLiteral("recorder")};
};

void TstLevelCustomForm::initTestCase()
{
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
}

void TstLevelCustomForm::init()
{
    TScriptedAnswers::startQueue();
    mManager = QSharedPointer<TTopicManager>::create();
    mRunner = std::make_unique<TFakeLessonRunner>();
}

void TstLevelCustomForm::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mForm.reset();
    mDrill.reset();
    // The topic keeps the custom level that a Start saved for the process: each function
    // starts from the one the program first makes.
    if (const TRegisteredTopicPtr topic = mManager->findRegisteredTopic(LevelEditTestTopicNum)) {
        delete topic->customLevel;
        topic->customLevel = nullptr;
    }
    mRunner.reset();
    mManager.reset();
    TClock::setSource(nullptr);
    customTopic.editorPages = 1;
    customTopic.lessonsCourse = 0;
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

TLevelCustomForm *TstLevelCustomForm::openForm()
{
    mDrill.reset(static_cast<TLevelEditTestDrill *>(mManager->createTopicDrill(LevelEditTestTopicNum, nullptr)));
    if (!mDrill)
        return nullptr;
    mDrill->resetToCustomLevel();
    if (!mDrill->currentLevel())
        return nullptr;
    mForm = std::make_unique<TLevelCustomForm>(mDrill.get(), mRunner.get(), mManager, nullptr);
    return mForm.get();
}

void TstLevelCustomForm::layoutAndNames_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lessonsCourse");
    QTest::addColumn<QString>("editorName");

    QTest::newRow("one page, no lessons") << 1 << 0 << "editorNoTabs";
    QTest::newRow("three pages, with lessons") << 3 << 12 << "editorTabs";
}

void TstLevelCustomForm::layoutAndNames()
{
    QFETCH(int, pages);
    QFETCH(int, lessonsCourse);
    QFETCH(QString, editorName);

    customTopic.editorPages = pages;
    customTopic.lessonsCourse = lessonsCourse;
    QVERIFY(openForm());
    const QString heading = mDrill->drillTitle() + QStringLiteral(" Custom Level");
    QCOMPARE(mForm->windowTitle(), QStringLiteral(" "));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("topicName"))->text(), heading);
    QVERIFY(!mForm->findChild<QToolButton *>(QStringLiteral("btnHelp"))->isHidden());
    QCOMPARE(mForm->findChild<QToolButton *>(QStringLiteral("btnLessons"))->isHidden(), lessonsCourse == 0);

    // The editor shows the custom level, between the heading and the Start row.
    QCOMPARE(mForm->editor()->objectName(), editorName);
    QCOMPARE(mForm->editor()->parentWidget(), mForm.get());
    QCOMPARE(editor()->level(), mDrill->currentLevel());
    QCOMPARE(editor()->shown, 1);
    QCOMPARE(editor()->drillType->value(), 4);
    QCOMPARE(editor()->currentIndex(), 0);
    auto *layout = mForm->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
    QCOMPARE(layout->indexOf(mForm->editor()), 1);
    QCOMPARE(mForm->editor()->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(mForm->editor()->focusPolicy() == Qt::NoFocus, pages == 1);
    auto *tabBar = mForm->findChild<QTabBar *>(QStringLiteral("editorTabBar"));
    QVERIFY(tabBar);
    QCOMPARE(tabBar->isHidden(), pages == 1);
    QVERIFY(startButton()->isDefault());

    // A language change sets the Designer texts again and keeps the heading.
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(mForm.get(), &languageChange);
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("topicName"))->text(), heading);
    QCOMPARE(mForm->windowTitle(), QStringLiteral("Custom Level"));
    QCOMPARE(startButton()->text(), QStringLiteral("&Start"));
}

void TstLevelCustomForm::startChecksAndGenerates_data()
{
    QTest::addColumn<int>("drillType");
    QTest::addColumn<int>("libraryShare");
    QTest::addColumn<QString>("generatorError");
    // "warning", "question" or empty for no box.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");

    const QString generates = QStringLiteral("No note fits.");
    QTest::newRow("valid and generating") << 7 << 0 << QString() << QString() << QString() << 0 << 1;
    QTest::newRow("own check fails") << 0 << 0 << QString() << "warning" << "Choose a drill type." << 0 << -1;
    QTest::newRow("own check before the library rule")
        << 0 << 50 << QString() << "warning" << "Choose a drill type." << 0 << -1;
    QTest::newRow("library share without questions")
        << 7 << 50 << QString() << "warning" << "You must specify at least one library question." << 0 << -1;
    QTest::newRow("only library questions: the own check does not count")
        << 0 << 100 << QString() << "warning" << "You must specify at least one library question." << 0 << -1;
    QTest::newRow("not generating, start anyway")
        << 7 << 0 << generates << "question" << QString() << int(QMessageBox::Yes) << 1;
    QTest::newRow("not generating, change the settings")
        << 7 << 0 << generates << "question" << QString() << int(QMessageBox::No) << -1;
}

void TstLevelCustomForm::startChecksAndGenerates()
{
    QFETCH(int, drillType);
    QFETCH(int, libraryShare);
    QFETCH(QString, generatorError);
    QFETCH(QString, box);
    QFETCH(QString, boxText);
    QFETCH(int, answer);
    QFETCH(int, result);

    QVERIFY(openForm());
    mForm->show();
    QSignalSpy finished(mForm.get(), &TKoldarShowForm::finished);
    auto *level = static_cast<TLevelEditTestLevel *>(mDrill->currentLevel());
    level->useContentPercentage = libraryShare;
    mDrill->generatorError = generatorError;
    editor()->drillType->setValue(drillType);
    if (!box.isEmpty()) {
        TScriptedAnswers::TExpected expected{box, answer, std::nullopt, std::nullopt};
        if (!boxText.isEmpty())
            expected.text = boxText;
        TScriptedAnswers::enqueue(expected);
    }

    startButton()->click();

    QCOMPARE(editor()->saved, 1);
    // The edited value stays in the level and in the editor whatever the outcome.
    QCOMPARE(level->drillType, drillType);
    QCOMPARE(editor()->drillType->value(), drillType);
    QCOMPARE(TScriptedAnswers::pending().size(), 0);
    if (box == QLatin1String("question")) {
        const TScriptedAnswers::TAsked asked = TScriptedAnswers::asked().value(0);
        QCOMPARE(asked.title, mForm->windowTitle());
        QVERIFY2(asked.text.contains(QStringLiteral("is having problems reliably generating a question")),
                 qPrintable(asked.text));
        QVERIFY2(asked.detail.contains(generatorError), qPrintable(asked.detail));
    }
    // The check's sample questions are drawn before the level starts afresh, so the run's
    // first question is drawn as if they had not been.
    const bool checkRan = result == 1 || box == QLatin1String("question");
    QCOMPARE(level->restarts, checkRan ? 1 : 0);
    QCOMPARE(level->drawnSinceRestart, 0);
    if (result == 1) {
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QVERIFY(mForm->isHidden());
    } else {
        QCOMPARE(finished.size(), 0);
        QVERIFY(mForm->isVisible());
    }
}

void TstLevelCustomForm::lessons_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("loaded") << false;
    QTest::newRow("not loaded") << true;
}

void TstLevelCustomForm::lessons()
{
    QFETCH(bool, fails);

    customTopic.lessonsCourse = 12;
    QVERIFY(openForm());
    mForm->show();
    mRunner->fails = fails;
    if (fails)
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, QStringLiteral("Start lesson"),
                                   QStringLiteral("Problem in start lesson.")});

    mForm->findChild<QToolButton *>(QStringLiteral("btnLessons"))->click();

    QCOMPARE(mRunner->calls, (QList<QPair<int, int>>{{LevelEditTestTopicNum, mDrill->userNum()}}));
    QCOMPARE(mForm->isVisible(), fails);
    if (fails) {
        QVERIFY2(TScriptedAnswers::asked().value(0).detail.contains(QStringLiteral("does not have any entries")),
                 qPrintable(TScriptedAnswers::asked().value(0).detail));
        return;
    }
    // The lessons over, the form shows again.
    Q_EMIT mRunner->taskFinished();
    QVERIFY(mForm->isVisible());

    // Without the runner the button does nothing.
    mForm->hide();
    mRunner.reset();
    mForm->findChild<QToolButton *>(QStringLiteral("btnLessons"))->click();
    QVERIFY(mForm->isHidden());
}

void TstLevelCustomForm::keepsItsPlaceWhileGrowing_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint64>("afterMsecs");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QSize>("oldSize");
    QTest::addColumn<QPoint>("expected");

    // The form grows by 100 x 41: half of it, rounded, is 50 x 21.
    QTest::newRow("early growth") << true << qint64(200) << QPoint(300, 300) << QSize(400, 200) << QPoint(250, 279);
    QTest::newRow("never left of 20 nor above 50")
        << true << qint64(200) << QPoint(30, 60) << QSize(400, 200) << QPoint(20, 50);
    QTest::newRow("after the first second") << true << qint64(1000) << QPoint(300, 300) << QSize(400, 200)
                                            << QPoint(300, 300);
    QTest::newRow("first size") << true << qint64(200) << QPoint(300, 300) << QSize() << QPoint(300, 300);
    // A resize before the form is first shown and centred: the centring sees the new size.
    QTest::newRow("before the first show")
        << false << qint64(200) << QPoint(300, 300) << QSize(400, 200) << QPoint(300, 300);
}

void TstLevelCustomForm::keepsItsPlaceWhileGrowing()
{
    QFETCH(bool, shown);
    QFETCH(qint64, afterMsecs);
    QFETCH(QPoint, start);
    QFETCH(QSize, oldSize);
    QFETCH(QPoint, expected);

    clockNow = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    TClock::setSource(testClock);
    QVERIFY(openForm());
    if (shown) {
        mForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
        // Whatever the first show itself moves is done.
        QTest::qWait(50);
    }
    mForm->move(start);
    clockNow = clockNow.addMSecs(afterMsecs);

    QResizeEvent resize(oldSize.isValid() ? oldSize + QSize(100, 41) : QSize(500, 241), oldSize);
    QApplication::sendEvent(mForm.get(), &resize);
    QCOMPARE(mForm->pos(), start);
    if (expected == start) {
        QCoreApplication::processEvents();
        QCOMPARE(mForm->pos(), start);
        return;
    }
    QTRY_COMPARE(mForm->pos(), expected);
}

QTEST_MAIN(TstLevelCustomForm)
#include "tst_level_custom_form.moc"
