#include "application/app_session.h"

#include "core/task_result.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppSession, "kd.application.session")

bool TAppSession::reloadPartWritingRulesets(TTaskResult &result, bool force)
{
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
