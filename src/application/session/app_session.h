#pragma once

#include "application/session/user_activity_type.h"
#include "content/course/course_session.h"
#include "content/course/records/course_list.h"
#include "content/harmony/chord_label_options.h"
#include "content/lti/lti_launch.h"
#include "content/harmony/har_data_updatable.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/scoring_band.h"
#include "content/topics/class_list.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user_list.h"
#include "core/int_text_list.h"
#include "core/user_access_level.h"
#include "database/database/database.h"
#include "notation/model/chord_symbol_map.h"
#include "widget/admin/admin_session.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <memory>

class IMessageRoutines;
class TTaskResult;

Q_DECLARE_LOGGING_CATEGORY(lcAppSession)

// The numbers of the set in the set's own order, separated by commas without blanks, for
// SQL in-lists; empty for an empty set.
QString joinIntSet(const QSet<int> &numbers);

// The session of a run: the two database connections, the signed-in user and that user's
// class, the lists many screens share, a few cached look-ups and the last error of its own
// database work. Editors that saved a change emit the matching signal through it, and the
// pages showing that kind of data refresh themselves. Administration forms and pages only
// keep a pointer to it and pass it on; the course records reach it as the current course
// session while it exists. GUI thread only.
class TAppSession : public TAdminSession, public TCourseSession
{
    Q_OBJECT

public:
    // Without lists, the current user and class, the syllabus, class and course lists, the
    // topic manager, the harmony data and the rule sets stay null.
    explicit TAppSession(bool createLists = true, QObject *parent = nullptr);
    ~TAppSession() override;

    virtual QSharedPointer<TScoringBandList> scoringBands();
    virtual QSharedPointer<TClassList> classes() const { return mClasses; }
    virtual QSharedPointer<TCourseList> courses() const { return mCourses; }
    virtual QSharedPointer<THarDataUpdatable> harmonyData() const { return mHarmonyData; }
    virtual QSharedPointer<TPartWritingRulesetList> partWritingRulesets() const { return mPartWritingRulesets; }
    virtual QSharedPointer<TSyllabusList> syllabi() const { return mSyllabi; }
    virtual QSharedPointer<TTopicManager> topicManager() const { return mTopicManager; }
    // Closes the main and then the local connection; both handles become invalid.
    virtual void closeDatabases();
    virtual QSqlDatabase localDatabase() const { return mLocalDatabase; }
    virtual QSqlDatabase database() const { return mDatabase; }
    // The handles themselves, which the start-up runner opens the connections into.
    virtual QSqlDatabase &localDatabaseRef() { return mLocalDatabase; }
    virtual QSqlDatabase &databaseRef() { return mDatabase; }
    virtual int dbVersion() const { return mDbVersion; }
    virtual int contentVersion() const { return mContentVersion; }
    virtual bool isHttpDatabase() const;
    // Takes the registered connections by name again, with the versions the settings hold
    // (read from the main connection when either is below 1), empties the class, user,
    // syllabus and course lists and announces them in that order. Never fails.
    virtual void resetDatabases();
    // Sends the event's properties (objectName left out) with its type to the cloud
    // service over the main connection; false with the failure in result.
    virtual bool jsonRequest(TTaskResult &result, const TDatabase::Event &event);
    // The same for the course records; "No event to record" for a null event.
    bool recordEvent(TTaskResult &result, TDatabase::Event *event) override;
    virtual QSharedPointer<TClass> currentClass() const { return mCurrentClass; }
    virtual QSharedPointer<TUser> currentUser() const { return mCurrentUser; }
    // The cloud login token of the settings; empty when the session was not opened with one.
    virtual QString loginToken() const;
    // The launch the LMS sent with the cloud start answer.
    virtual TLtiLaunch &ltiLaunch();
    QString systemIso() const override;

    // The connection the lists are read from; the same as databaseRef() = database.
    void setDatabase(const QSqlDatabase &database) { mDatabase = database; }
    // The result of the session's own database work: every operation leaves its failure here.
    TTaskResult &taskResult() { return *mTaskResult; }
    TUserList &users() { return mUsers; }
    const TUserList &users() const { return mUsers; }

    // Application numbers with their names from g_application, read once it gave rows.
    const TIntTextList &appValues();
    // Number and translated name of every class, in list order.
    TIntTextList classValues() const;
    // Number and display text of the users, in list order: type 1 only staff, type 0 all;
    // with classes, only users whose class or further classes meet them.
    TIntTextList userValues(const QSet<int> &classNums, int type) const;

    // With sign-in by name and password (security level 2), whether the current user's
    // access is at least the level; at every other security level, true.
    bool userHasAccess(TUserAccessLevel required) const;
    bool isUserLoggedIn() const;
    bool isStudentLoggedIn() const;
    // Copies the user's values into the current user, which stays the same object.
    void setCurrentUser(const TUser &user, bool emitSignal, bool needAfterLogin);
    void signalRefreshUsers(int userNum);

    // Exports a course (kind 0), library item (1), library question (2), syllabus (3) or test
    // (4) with what it uses, asking for the file; a failure other than a cancel is shown in
    // an error box titled "Export failed" through the page's routines.
    void exportXml(QWidget *parent, const IMessageRoutines *routines, int kind, int num, const QString &name);
    // Imports a file of the kind (asked for when fileName is empty, starting in the last
    // folder) through the modal import dialog. The number of the imported record of the
    // kind; 0 when no file was chosen or nothing of the kind was imported, with the failure
    // (if any) in taskResult().
    int importXml(QWidget *parent, int kind, const QString &fileName = QString());
    // The folder the import and export dialogs start in: the documents folder while none
    // that exists was stored.
    QString lastFileDirectory();
    void setLastFileDirectory(const QString &directory) { mLastFileDirectory = directory; }
    void setScoringBands(const QSharedPointer<TScoringBandList> &bands) { mScoringBands = bands; }
    // The widget administration forms opened from pages take as parent; null until set.
    QWidget *formParent() const { return mFormParent; }
    void setFormParent(QWidget *parent) { mFormParent = parent; }
    int currentSyllabusNum() const { return mCurrentSyllabusNum; }
    // The syllabus the practice page shows; re-reading the current user sets it again.
    void setCurrentSyllabusNum(int syllabusNum) { mCurrentSyllabusNum = syllabusNum; }
    // The frame of the main window's page stack, which runners and messages place
    // themselves over; null until the page stack exists or after it is gone.
    QWidget *mainPageWidget() const { return mMainPageWidget; }
    void setMainPageWidget(QWidget *widget) { mMainPageWidget = widget; }
    const QMap<QString, int> &chordSymbolMap() const { return mChordSymbolMap; }
    // The same chord symbols keyed by chord number, as notations and the figured-chord
    // readers take them.
    QSharedPointer<const TChordSymbolMap> chordSymbolTexts() const;
    const QSet<int> &favouriteQuestionNums() const { return mFavouriteQuestionNums; }

    // Topic edits through the topic manager on the main connection, failures into the
    // session's result; each announces the topics when it succeeded.
    bool moveTopic(int topicNum, int appNum, int fromGroupNum, int toGroupNum);
    bool swapTopicGroupIndexes(int appNum, int groupNum, int offset);
    bool swapTopicIndexes(int appNum, int groupNum, int topicNum, int offset);
    bool newTopic(int appNum, int groupNum, int &topicNum);
    bool removeTopics(int appNum, int groupNum, const QList<int> &topicNums);
    // Sorts the topic manager's topic lists by their shown names, keeping the groups, and
    // announces the topics; reads nothing.
    void refreshTopics();

    // Stores a school message telling the student that the test has been graded (or
    // regraded) and announces the messages; the texts are display names already formatted.
    bool notifyTestGraded(TTaskResult &result, bool regraded, int studentUserNum, const QString &studentName,
                          const QString &graderName, const QString &testName);

    // Reads the entry count and total entry time of the course again from its stored
    // entries on the main connection.
    bool reloadCourseExtraFields(TTaskResult &result, int courseNum, int &initialEntryCount,
                                 int &totalEntryTime) override;

    // The lists the screens share, filled, refreshed and written through the session. Each
    // operation works on the main connection, leaves its failure in taskResult() and
    // answers false; the list reloads clear the result first.
    // Each reads when forced or when its list is empty.
    bool reloadClasses(bool force);
    // Emits coursesReloaded also when the held courses are kept.
    bool reloadCourses(bool force);
    // fromMain false reads the syllabi through the local connection.
    bool reloadSyllabi(bool force, bool fromMain);
    bool reloadUsers(bool force, int selectNum);
    bool reloadHarmonyData(bool force);
    bool reloadPartWritingRulesets(bool force);
    bool reloadFavouriteQuestions();
    // The chord-symbol map, then the favourites; the favourites' result.
    bool reloadUserData();
    void chordsUpdated();
    void signalQuestionsChanged(int questionNum, int fileNum, int extractNum);
    // The course's entry count and total entry time, read again; true for a null course.
    bool reloadCourseExtraFields(const QSharedPointer<TCourse> &course);
    // After the administration form of formId has finished (10 also after sign-in, 13 when
    // the classes and the current class are wanted again).
    bool refreshCurrentUser(int formId, bool emitSignals);
    // The school's choices for working without sign-in, for a user not signed in.
    void applySingleUserDefaults();
    // The syllabus asked for, else that of the class (of the current class for 0), else the
    // default syllabus 47, else 15; null when none of them is held.
    QSharedPointer<TSyllabus> syllabusOrDefault(int syllabusNum, int classNum) const;
    TChordLabelOptions defaultTerminology() const;
    // In one transaction; a failed write or commit leaves the list to be written again.
    bool writeClasses();
    bool writeUsers();
    bool writeHarmonyData();
    // The drill options a new course or test starts with: the symbol choices and groupings
    // of the default syllabus (or of its fall-back), the first part-writing rule set and the
    // school's rhythm names, every part marked changed.
    TDrillOptions newCourseDrillOptions() const;
    // A new course, appended to the list but not written; null when no number could be had.
    QSharedPointer<TCourse> newCourse(TCourseTypeEnumNS::TCourseType courseType, const QString &name,
                                      const QString &groupName, bool assignAllClasses);
    // The cached names in the current language.
    void retranslateLists();

Q_SIGNALS:
    void classesReloaded();
    void contentFilesChanged();
    void coursesReloaded();
    void messagesChanged();
    void questionsChanged(int questionNum, int fileNum = 0, int extractNum = 0);
    void syllabiReloaded();
    void topicsReloaded();
    // selectNum: the user to select, -1 or 0 for none.
    void usersReloaded(int selectNum);
    void classRenamed(int classNum, const QString &name);
    void questionRenamed(int questionNum, const QString &name);
    void syllabusRenamed(int syllabusNum, const QString &name);
    void userRenamed(int userNum, const QString &name);
    void courseDetailsChanged();
    void courseEntriesChanged(int courseNum);
    void courseNameGroupChanged();
    void someResultsCleared();
    void currentClassChanged();
    void currentUserChanged(bool needAfterLogin);
    void activityEnded(TUserActivityType type, int key);
    void chordsChanged();
    void languageOptionsChanged();

private:
    void rebuildChordSymbolMap();
    // The course's stored entry count and total entry time; found false when the course is
    // not stored.
    bool readCourseExtraFields(TTaskResult &result, int courseNum, bool &found, int &initialEntryCount,
                               int &totalEntryTime);

    std::unique_ptr<TTaskResult> mTaskResult;
    QSqlDatabase mLocalDatabase;
    QSqlDatabase mDatabase;
    int mDbVersion = 0;
    int mContentVersion = 0;
    QSharedPointer<TUser> mCurrentUser;
    QSharedPointer<TClass> mCurrentClass;
    QSharedPointer<TScoringBandList> mScoringBands;
    QSharedPointer<TSyllabusList> mSyllabi;
    QSharedPointer<TTopicManager> mTopicManager;
    QSharedPointer<TClassList> mClasses;
    QSharedPointer<TCourseList> mCourses;
    QSharedPointer<THarDataUpdatable> mHarmonyData;
    QSharedPointer<TPartWritingRulesetList> mPartWritingRulesets;
    TUserList mUsers;
    QString mLastFileDirectory;
    int mCurrentSyllabusNum = 0;
    QMap<QString, int> mChordSymbolMap;
    TIntTextList mAppValues;
    QSet<int> mFavouriteQuestionNums;
    QPointer<QWidget> mFormParent;
    QPointer<QWidget> mMainPageWidget;
};
