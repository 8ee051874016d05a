#pragma once

#include "core/async_task.h"
#include "notation/transpose/transpose_selected_option.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointer>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TDrill;
class TLessonRunner;
class TQuestionRunner;
class TTopicLevel;

// Free practice of one topic of a syllabus, at a level the user picks or the one given,
// inside the main window's page widget. Each level run ends by writing the practice
// statistics of the level and the user's progress, in one transaction; nothing is written
// in preview mode, for a custom level or for a user who is not stored.
class TPractiseRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TPractiseRunner(TAppSession *session, QWidget *parent, QWidget *resultWidget, TLessonRunner *lessonRunner,
                    TActivityToolBar *toolBar, bool previewMode, bool showTranspose);
    ~TPractiseRunner() override;

    // False with taskResult filled when practice cannot start, and the caller ends it.
    // Practice goes on from the event loop and ends with taskFinished. Without a level
    // (levelDefNum below 0) the level chooser is shown; 0, or a level the syllabus does not
    // hold for the topic, starts at the first level.
    bool startPractice(int syllabusNum, int topicNum, int levelDefNum);

    // The toolbar texts follow the language.
    void languageChanged() override;

    // The transposition last chosen for a preview, for the rest of the program's run; at
    // first none, in the default key.
    static Transpose::SelectedOption lastTransposition();

    TDrill *currentDrill() const { return drill; }
    // The level chooser while it is open.
    QObject *levelChooserForm() const { return levelChooser; }
    int levelDefNum() const { return mLevelDefNum; }
    bool previewMode() const { return mPreviewMode; }
    bool showTranspose() const { return mShowTranspose; }
    // 0 until statistics were written; then the topic they were written for.
    int statsTopicNum() const { return mStatsTopicNum; }
    int syllabusNum() const { return mSyllabusNum; }
    int topicNum() const { return mTopicNum; }

Q_SIGNALS:
    void showActivityToolBar();

public Q_SLOTS:
    // The chooser finished: 0 ends practice, anything else runs the drill's current level.
    void levelChooseFinished(int dialogResult);
    // Loads the level's library questions that are not in memory yet and fetches the media
    // they need; false with taskResult filled (or ok when nothing was fetched).
    bool fetchContent(TTopicLevel *curr);
    void nextLevel();
    void previousLevel();
    // drillResult is a TCourseEnumsNS::TCourseDrillAction.
    void questionEnded(int drillResult);

private:
    // The part-writing and counterpoint rules of the drill options into the drill.
    bool loadRulesets();
    // The transposition choices of a level whose next question comes from the library; in
    // a preview with the choice, the teacher picks one. False when the teacher declines.
    bool chooseTranspositions(TTopicLevel *level);
    // The level's figured-chord selection and the chords offered in major and minor keys.
    bool readFiguredChords(TTopicLevel *level);
    // The transpositions the level offers to the drill's next library question.
    void handTranspositions(TTopicLevel *level);
    bool prepareLevel();
    bool askQuestion();
    // False when the results could not be written; practice has then ended.
    bool finishLevel();
    void updateStatus();
    bool writePractiseResults();
    // Ends the level run and, when that succeeded, moves on by one level.
    void changeLevel(bool up);

    TDrill *drill = nullptr;
    bool adviceDeclined = false;
    QPointer<QObject> levelChooser;
    QWidget *parentWidget = nullptr;
    TQuestionRunner *questionRunner = nullptr;
    TAppSession *appSession = nullptr;
    QDateTime levelStartTime;
    bool mPreviewMode = false;
    bool mShowTranspose = false;
    QPointer<QObject> lessonRunner;
    QPointer<TActivityToolBar> activityToolBar;
    int mStatsTopicNum = 0;
    int mSyllabusNum = 0;
    int mTopicNum = 0;
    int mLevelDefNum = 0;
};
