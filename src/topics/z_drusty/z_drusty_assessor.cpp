#include "topics/z_drusty/z_drusty_assessor.h"

#include "topics/drill/tapping_assessment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZDruStyAssessor::TZDruStyAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZDruStyAssessor::~TZDruStyAssessor() = default;

void TZDruStyAssessor::setOptions(const Tapping::Options &value)
{
    if (!(mOptions == value))
        mOptions = value;
}

void TZDruStyAssessor::setCorrectTimes(const Tapping::TapList &value)
{
    if (mCorrectTimes != value)
        mCorrectTimes = value;
}

void TZDruStyAssessor::setCorrectSMF(const QSharedPointer<TSMF> &value)
{
    if (mSMF != value)
        mSMF = value;
}

bool TZDruStyAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const Tapping::StoredQuestion stored{ mOptions, mCorrectTimes, notation(), mSMF };
    return Tapping::assessStoredTaps(stored, false, answer, feedback, result);
}

namespace {

void registerDruStyAssessor()
{
    qRegisterMetaType<TZDruStyAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDruStyAssessor)
