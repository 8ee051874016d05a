#include "level_edit_test_topic.h"
#include "recorded_boxes.h"

#include "application/session/app_session.h"
#include "content/topics/level.h"
#include "content/topics/topic_manager.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "forms/level_edit/deferred_call.h"
#include "forms/level_edit/level_edit_form.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <memory>

namespace {

TLevelEditTestTopic levelEditTopic;

QDateTime clockNow;

QDateTime testClock()
{
    return clockNow;
}

QSharedPointer<TLevel> levelRecord(int levelNum)
{
    auto level = QSharedPointer<TLevel>::create();
    level->levelNum = levelNum;
    level->topicNum = LevelEditTestTopicNum;
    level->name.setText(QStringLiteral("Level %1").arg(levelNum));
    return level;
}

} // namespace

class TstLevelEditForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void namesAndTitles_data();
    void namesAndTitles();
    void refusedLevelStaysCurrent();
    void generationProblem_data();
    void generationProblem();
    void failedWriteKeepsStoredLevel();
    void viewModeNeverPromptsNorWrites();
    void closeStoresTheLevel();
    void recentresInItsFirstSecond_data();
    void recentresInItsFirstSecond();

private:
    // A window over levels 5, 6 and 7 with the given one current.
    TLevelEditForm *openForm(int currentLevelNum, bool editable);
    int storedDrillType(int levelNum) const;
    TLevelEditTestEditor *editor() const { return static_cast<TLevelEditTestEditor *>(mForm->editor()); }
    QComboBox *combo() const { return mForm->findChild<QComboBox *>(QStringLiteral("customLevelCombo")); }
    TDeferredCall *reselectCall() const { return mForm->findChild<TDeferredCall *>(QStringLiteral("reselectRowCall")); }

    TPackagedTestDatabase mDatabases{QStringLiteral("level_edit")};
    QSqlDatabase mDatabase;
    QSharedPointer<TTopicManager> mManager;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TLevelEditTestDrill> mDrill;
    std::unique_ptr<TLevelEditForm> mForm;
    TMidiOutputRecorder mMidiOutput{QStringLiteral("recorder")};
};

void TstLevelEditForm::initTestCase()
{
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
}

void TstLevelEditForm::init()
{
    mDatabase = mDatabases.open(levelEditTestStatements());
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mManager = mSession->topicManager();
    mSession->setDatabase(mDatabase);
}

void TstLevelEditForm::cleanup()
{
    TAudioSystem::instance()->midiPlay()->playStop();
    mForm.reset();
    mDrill.reset();
    mSession.reset();
    mManager.reset();
    TClock::setSource(nullptr);
    levelEditTopic.editorPages = 1;
}

TLevelEditForm *TstLevelEditForm::openForm(int currentLevelNum, bool editable)
{
    mDrill.reset(static_cast<TLevelEditTestDrill *>(mManager->createTopicDrill(LevelEditTestTopicNum, nullptr)));
    if (!mDrill)
        return nullptr;
    mDrill->database = mDatabase;
    mDrill->levels = {levelRecord(5), levelRecord(6), levelRecord(7)};
    TTaskResult result;
    if (!mDrill->readTopicLevel(result, mDatabase)) {
        qWarning() << result.fullMessage();
        return nullptr;
    }
    mDrill->selectLevel(currentLevelNum);
    mForm = std::make_unique<TLevelEditForm>(mSession.get(), mDrill.get(), editable, nullptr);
    return mForm.get();
}

int TstLevelEditForm::storedDrillType(int levelNum) const
{
    return TPackagedTestDatabase::value(
               mDatabase, QStringLiteral("select DRILL_TYPE from Z_LEVEL_EDIT_LEVEL where LEVEL_DEF_NUM = %1").arg(levelNum))
        .toInt();
}

void TstLevelEditForm::namesAndTitles_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("editorName");
    QTest::addColumn<QString>("firstTab");
    QTest::addColumn<QString>("caption");

    QTest::newRow("one page") << 1 << true << "editorNoTabs" << "Level 6" << "Edit Test - Level Editing";
    QTest::newRow("three pages") << 3 << true << "editorTabs" << "Level 6 General" << "Edit Test - Level Editing";
    QTest::newRow("viewing") << 1 << false << "editorNoTabs" << "Level 6" << "Edit Test - Level Viewing";
}

void TstLevelEditForm::namesAndTitles()
{
    QFETCH(int, pages);
    QFETCH(bool, editable);
    QFETCH(QString, editorName);
    QFETCH(QString, firstTab);
    QFETCH(QString, caption);

    levelEditTopic.editorPages = pages;
    QVERIFY(openForm(6, editable));
    QCOMPARE(mForm->objectName(), QStringLiteral("LevelEditForm"));
    QCOMPARE(mForm->formId(), 82);
    QCOMPARE(mForm->windowTitle(), QStringLiteral(" "));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), caption);
    QCOMPARE(mForm->editor()->objectName(), editorName);
    QCOMPARE(mForm->editor()->parentWidget(), mForm.get());
    QCOMPARE(mForm->editor()->tabText(0), firstTab);
    QCOMPARE(mForm->editor()->focusPolicy() == Qt::NoFocus, pages == 1);
    auto *tabBar = mForm->findChild<QTabBar *>(QStringLiteral("editorTabBar"));
    QVERIFY(tabBar);
    QCOMPARE(tabBar->isHidden(), pages == 1);

    QStringList items;
    for (int i = 0; i < combo()->count(); ++i)
        items.append(combo()->itemText(i));
    QCOMPARE(items, (QStringList{"Level 5", "Level 6", "Level 7"}));
    QCOMPARE(combo()->currentIndex(), 1);
    QCOMPARE(editor()->shown, 1);
    QCOMPARE(editor()->drillType->value(), 2);
    QCOMPARE(editor()->level(), mDrill->currentLevel());

    // Another level through the combo box; a language change keeps the window's titles.
    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(mDrill->currentLevelIndex(), 2);
    QCOMPARE(editor()->drillType->value(), 1);
    QCOMPARE(mForm->editor()->tabText(0), QString(firstTab).replace(QStringLiteral("6"), QStringLiteral("7")));
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(mForm.get(), &languageChange);
    QCOMPARE(mForm->windowTitle(), QStringLiteral(" "));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), caption);
    QCOMPARE(mForm->editor()->tabText(0), QString(firstTab).replace(QStringLiteral("6"), QStringLiteral("7")));
}

void TstLevelEditForm::refusedLevelStaysCurrent()
{
    QVERIFY(openForm(6, true));
    TRecordedBoxes recorded;
    editor()->drillType->setValue(0);

    QTest::keyClick(combo(), Qt::Key_Up);
    QCOMPARE(recorded.boxes.size(), 1);
    QCOMPARE(recorded.boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(recorded.boxes.at(0).text, QStringLiteral("Choose a drill type."));
    // The combo box shows the refused entry until the deferred call puts it back.
    QCOMPARE(combo()->currentIndex(), 0);
    QCOMPARE(mDrill->currentLevelIndex(), 1);
    QVERIFY(reselectCall()->isPending());
    QCOMPARE(reselectCall()->interval(), 10);
    reselectCall()->fire();
    QCOMPARE(combo()->currentIndex(), 1);
    QCOMPARE(editor()->shown, 1);
    QCOMPARE(editor()->drillType->value(), 0);

    // Closing is refused as well; nothing was written.
    mForm->show();
    QVERIFY(!mForm->close());
    QVERIFY(mForm->isVisible());
    QCOMPARE(recorded.boxes.size(), 2);
    QCOMPARE(storedDrillType(6), 2);
}

void TstLevelEditForm::generationProblem_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("currentIndex");

    QTest::newRow("ignore and save anyway") << int(QMessageBox::Yes) << 9 << 2;
    QTest::newRow("go back to the level") << int(QMessageBox::No) << 2 << 1;
}

void TstLevelEditForm::generationProblem()
{
    QFETCH(int, answer);
    QFETCH(int, stored);
    QFETCH(int, currentIndex);

    QVERIFY(openForm(6, true));
    mDrill->generatorError = QStringLiteral("No interval fits the range.");
    editor()->drillType->setValue(9);
    TRecordedBoxes recorded{QMessageBox::StandardButton(answer)};

    combo()->setCurrentIndex(2);
    QCOMPARE(recorded.boxes.size(), 1);
    const TRecordedBoxes::Box &box = recorded.boxes.at(0);
    QCOMPARE(box.icon, QMessageBox::Question);
    QVERIFY2(box.text.contains(QStringLiteral("is having problems reliably generating a question")),
             qPrintable(box.text));
    QVERIFY2(box.detail.contains(mDrill->generatorError), qPrintable(box.detail));
    QCOMPARE(box.yesText, QStringLiteral("Ignore and save anyway"));
    QCOMPARE(box.noText, QStringLiteral("Go back to the level"));
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(storedDrillType(6), stored);
    QCOMPARE(mDrill->currentLevelIndex(), currentIndex);
    QCOMPARE(reselectCall()->isPending(), currentIndex == 1);
}

void TstLevelEditForm::failedWriteKeepsStoredLevel()
{
    QVERIFY(openForm(6, true));
    TRecordedBoxes recorded;
    editor()->drillType->setValue(60);

    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(recorded.boxes.size(), 1);
    QVERIFY2(recorded.boxes.at(0).text.contains(QStringLiteral("Unable to save changes.")),
             qPrintable(recorded.boxes.at(0).text));
    QVERIFY(!recorded.boxes.at(0).detail.isEmpty());
    QCOMPARE(storedDrillType(6), 2);
    QCOMPARE(mDrill->currentLevelIndex(), 1);
    QCOMPARE(static_cast<TLevelEditTestLevel *>(mDrill->currentLevel())->drillType, 60);
    reselectCall()->fire();
    QCOMPARE(combo()->currentIndex(), 1);

    // Mended, the same level is stored and the window moves on.
    editor()->drillType->setValue(12);
    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(recorded.boxes.size(), 1);
    QCOMPARE(storedDrillType(6), 12);
    QCOMPARE(mDrill->currentLevelIndex(), 2);
}

void TstLevelEditForm::viewModeNeverPromptsNorWrites()
{
    QVERIFY(openForm(6, false));
    mDrill->generatorError = QStringLiteral("never asked");
    TRecordedBoxes recorded;
    editor()->drillType->setValue(0);
    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(mDrill->currentLevelIndex(), 2);
    editor()->drillType->setValue(33);
    mForm->show();
    QVERIFY(mForm->close());
    QVERIFY(recorded.boxes.isEmpty());
    QCOMPARE(editor()->saved, 0);
    QCOMPARE(storedDrillType(6), 2);
    QCOMPARE(storedDrillType(7), 1);
}

void TstLevelEditForm::closeStoresTheLevel()
{
    QVERIFY(openForm(5, true));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setTempoBeat(TMidiPlay::MinTempo);
    player->playNoteString(QStringLiteral("L1 C D E F"));
    QVERIFY(player->isPlaying());
    TRecordedBoxes recorded;
    editor()->drillType->setValue(8);
    mForm->show();

    QVERIFY(mForm->close());
    QVERIFY(!player->isPlaying());
    QVERIFY(recorded.boxes.isEmpty());
    QCOMPARE(storedDrillType(5), 8);
    QVERIFY(!mDrill->currentLevel()->isModified());
}

void TstLevelEditForm::recentresInItsFirstSecond_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("afterMsecs");
    QTest::addColumn<QSize>("oldSize");
    QTest::addColumn<bool>("moves");

    QTest::newRow("first resize") << true << 200 << QSize(500, 300) << true;
    QTest::newRow("no old size") << true << 200 << QSize(-1, -1) << false;
    QTest::newRow("after 1.5 seconds") << true << 1500 << QSize(500, 300) << false;
    // A resize before the window is first shown and centred on its parent: the centring
    // sees the new size, and the unplaced position is no place to keep.
    QTest::newRow("before the first show") << false << 200 << QSize(500, 300) << false;
}

void TstLevelEditForm::recentresInItsFirstSecond()
{
    QFETCH(bool, shown);
    QFETCH(int, afterMsecs);
    QFETCH(QSize, oldSize);
    QFETCH(bool, moves);

    clockNow = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    TClock::setSource(&testClock);
    QVERIFY(openForm(5, true));
    auto *moveCall = mForm->findChild<TDeferredCall *>(QStringLiteral("moveToNewPosCall"));
    if (shown) {
        mForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
        // Whatever the first show itself moves is done.
        QTRY_VERIFY(!moveCall->isPending());
    }
    mForm->move(400, 300);
    clockNow = clockNow.addMSecs(afterMsecs);

    QResizeEvent resize(QSize(601, 340), oldSize);
    QApplication::sendEvent(mForm.get(), &resize);
    QCOMPARE(moveCall->isPending(), moves);
    moveCall->fire();
    // Half of the growth, rounded: (101, 40) / 2.
    QCOMPARE(mForm->pos(), moves ? QPoint(349, 280) : QPoint(400, 300));
}

QTEST_MAIN(TstLevelEditForm)
#include "tst_level_edit_form.moc"
