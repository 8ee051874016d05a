#include "topics/drill/drill_stored_choice.h"

#include "core/task_result.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_user_answer.h"

QSharedPointer<TDrill::Choices> storedChoicesFor(const TDrillAssessor &assessor, const TDrill::UserAnswer &answer,
                                                 TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = assessor.choices();
    // The right index must name a stored choice before its text or picture is read.
    if (!stored || assessor.choice() < 0 || assessor.choice() >= stored->list.size()) {
        result.setError(TDrillAssessor::tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return {};
    }
    if (answer.choice < 0 || answer.choice >= stored->list.size()) {
        result.setError(TDrillAssessor::tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return {};
    }
    return stored;
}
