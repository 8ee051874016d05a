#pragma once

#include "content/course/course_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/scoring_band.h"
#include "widget/admin/admin_session.h"

#include <QtCore/QSharedPointer>
#include <QtSql/QSqlDatabase>

class TCourseList;
class TTaskResult;

// The session of a run: the signed-in user, the class and school, and the database
// connections. Administration forms and pages only keep a pointer to it, pass it to the
// screens they open, and are disconnected from its signals when they close. The course
// records reach it as the current course session while it exists.
class TAppSession : public TAdminSession, public TCourseSession
{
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

    // Course list (for the LTI task list) ------------------------------------------------
public:
    // All courses and tests, as the course reload left them; null until a list is handed in.
    QSharedPointer<TCourseList> courses() const { return mCourses; }
    void setCourses(const QSharedPointer<TCourseList> &courses) { mCourses = courses; }

private:
    QSharedPointer<TCourseList> mCourses;
};
