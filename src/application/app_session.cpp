/*
 * Serves the course records and forms with lists and values read over the session's one
 * connection. Rule sets and scoring bands are kept once read, while a course's entry figures are
 * queried on each call. setDatabase has to come before any of these reads.
 */
#include "application/app_session.h"

#include "content/country.h"
#include "content/course/course_derived_columns.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppSession, "kd.application.session")

TAppSession::TAppSession(QObject *parent)
    : TAdminSession(parent)
{
    TCourseSession::setCurrent(this);
}

bool TAppSession::reloadPartWritingRulesets(TTaskResult &result, bool force)
{
    // An empty list counts as not read, so a database without rule sets is queried on each call.
    if (!force && !mPartWritingRulesets.isEmpty())
        return true;
    qCInfo(lcAppSession) << "Reading part writing rulesets";
    return mPartWritingRulesets.loadRulesets(result, mDatabase);
}

TScoringBandList &TAppSession::scoringBands()
{
    if (!mScoringBandsRead) {
        TTaskResult result;
        mScoringBandsRead = mScoringBands.readDB(result, mDatabase);
        if (!mScoringBandsRead)
            qCWarning(lcAppSession).noquote() << "Unable to read scoring bands" << result.fullMessage();
    }
    return mScoringBands;
}

QString TAppSession::systemIso() const
{
    return TCountryList::systemIso();
}

bool TAppSession::reloadCourseExtraFields(TTaskResult &result, int courseNum, int &initialEntryCount,
                                          int &totalEntryTime)
{
    TSqlQuery query(mDatabase);
    // The column list must give the entry count first and the total time second, as they are read
    // by position below.
    const QString sql = QStringLiteral("select %1 from G_COURSE c where COURSE_NUM = %2")
                            .arg(QLatin1String(courseDerivedColumns))
                            .arg(courseNum);
    if (!query.exec(result, sql))
        return false;
    // No row can mean an unknown course or a failed fetch; hasError tells them apart. On failure
    // both outputs stay untouched.
    if (!query.next()) {
        if (query.hasError()) {
            result.setDatabaseError(query.lastError().text(), sql, 0);
            return false;
        }
        // A course that is not stored has no entries.
        initialEntryCount = 0;
        totalEntryTime = 0;
        return true;
    }
    initialEntryCount = query.valueIntAt(0);
    totalEntryTime = query.valueIntAt(1);
    return true;
}
