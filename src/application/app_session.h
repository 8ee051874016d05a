#pragma once

#include "content/course/course_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/scoring_band.h"
#include "widget/admin/admin_session.h"

// Caches and reloads
#include "content/course/records/course_list.h"
#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_data_updatable.h"
#include "content/topics/class_list.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user_list.h"
#include "core/task_result.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include <memory>

#include <QtSql/QSqlDatabase>

class TTaskResult;

// The session of a run: the signed-in user, the class and school, and the database
// connections. Administration forms and pages only keep a pointer to it, pass it to the
// screens they open, and are disconnected from its signals when they close. The course
// records reach it as the current course session while it exists.
class TAppSession : public TAdminSession, public TCourseSession
{
    Q_OBJECT

public:
    explicit TAppSession(QObject *parent = nullptr);

    // The connection the session reads its lists from.
    QSqlDatabase database() const { return mDatabase; }
    void setDatabase(const QSqlDatabase &database) { mDatabase = database; }

    // The stored part-writing and counterpoint rule sets, as last read.
    TPartWritingRulesetList &partWritingRulesets() { return mPartWritingRulesets; }
    // Reads the rule sets again when forced or when none are held; false with the failure
    // in result.
    bool reloadPartWritingRulesets(TTaskResult &result, bool force);
    // The scoring bands, read on the first request and kept; a failed read is logged and
    // leaves the list empty, and the next request reads again.
    TScoringBandList &scoringBands();

    // The ISO country code of the system's locale.
    QString systemIso() const override;
    // Reads the entry count and total entry time of the course again from its stored
    // entries on the session's connection.
    bool reloadCourseExtraFields(TTaskResult &result, int courseNum, int &initialEntryCount,
                                 int &totalEntryTime) override;

private:
    QSqlDatabase mDatabase;
    TPartWritingRulesetList mPartWritingRulesets;
    TScoringBandList mScoringBands;
    bool mScoringBandsRead = false;

    // Caches and reloads ------------------------------------------------------------------
    // The lists the screens share, filled, refreshed and written through the session. Each
    // operation works on the main connection, leaves its failure in taskResult() and
    // answers false; the list reloads clear the result first.
public:
    // The failure of the session's last database operation.
    TTaskResult &taskResult() const { return *mTaskResult; }
    // The local connection; invalid while the local database is the main connection.
    QSqlDatabase localDatabase() const { return mLocalDatabase; }
    void setLocalDatabase(const QSqlDatabase &database) { mLocalDatabase = database; }

    QSharedPointer<TClassList> classes() const { return mClasses; }
    QSharedPointer<TCourseList> courses() const { return mCourses; }
    QSharedPointer<TSyllabusList> syllabi() const { return mSyllabi; }
    QSharedPointer<TTopicManager> topicManager() const { return mTopicManager; }
    QSharedPointer<THarDataUpdatable> harmonyData() const { return mHarmonyData; }
    TUserList &users() { return mUsers; }
    // Replaced by copying another user's values into it, never by another pointer.
    QSharedPointer<TUser> currentUser() const { return mCurrentUser; }
    QSharedPointer<TClass> currentClass() const { return mCurrentClass; }
    int currentSyllabusNum() const { return mCurrentSyllabusNum; }
    // Chord-symbol text, as the current syllabus's symbol choices write it, to chord number.
    const QMap<QString, int> &chordSymbolMap() const { return mChordSymbolMap; }
    const QSet<int> &favouriteQuestionNums() const { return mFavouriteQuestionNums; }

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
    // A new course, appended to the list but not written; null when no number could be had.
    QSharedPointer<TCourse> newCourse(TCourseTypeEnumNS::TCourseType courseType, const QString &name,
                                      const QString &groupName, bool assignAllClasses);
    // The cached names in the current language.
    void retranslateLists();

Q_SIGNALS:
    void chordsChanged();
    void classesReloaded();
    void coursesReloaded();
    void currentClassChanged();
    void currentUserChanged(bool needAfterLogin);
    void questionsChanged(int questionNum, int fileNum = 0, int extractNum = 0);
    void syllabiReloaded();
    void usersReloaded(int selectNum);

private:
    void rebuildChordSymbolMap();

    std::unique_ptr<TTaskResult> mTaskResult = std::make_unique<TTaskResult>();
    QSqlDatabase mLocalDatabase;
    QSharedPointer<TUser> mCurrentUser = QSharedPointer<TUser>::create();
    QSharedPointer<TClass> mCurrentClass = QSharedPointer<TClass>::create();
    QSharedPointer<TSyllabusList> mSyllabi = QSharedPointer<TSyllabusList>::create();
    QSharedPointer<TTopicManager> mTopicManager = QSharedPointer<TTopicManager>::create();
    QSharedPointer<TClassList> mClasses = QSharedPointer<TClassList>::create();
    QSharedPointer<TCourseList> mCourses = QSharedPointer<TCourseList>::create();
    QSharedPointer<THarDataUpdatable> mHarmonyData = QSharedPointer<THarDataUpdatable>::create();
    TUserList mUsers;
    int mCurrentSyllabusNum = 0;
    QMap<QString, int> mChordSymbolMap;
    QSet<int> mFavouriteQuestionNums;
    // End of caches and reloads ----------------------------------------------------------
};
