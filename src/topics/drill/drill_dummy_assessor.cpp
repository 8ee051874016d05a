#include "topics/drill/drill_dummy_assessor.h"

#include "core/task_result.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TDrillDummyAssessor::TDrillDummyAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TDrillDummyAssessor::~TDrillDummyAssessor() = default;

bool TDrillDummyAssessor::assessAnswer(const TDrill::UserAnswer &, TDrill::Feedback &, TTaskResult &result)
{
    result.setError(QCoreApplication::translate("TDrillDummyAssessor", "Assessment not implemented"),
        TErrorTypeNS::etGeneralError);
    return false;
}

namespace {

void registerDummyAssessor()
{
    qRegisterMetaType<TDrillDummyAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDummyAssessor)
