#include "topics/z_rhytap/z_rhytap_assessor.h"

#include "topics/drill/tapping_assessment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZRhyTapAssessor::TZRhyTapAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZRhyTapAssessor::~TZRhyTapAssessor() = default;

void TZRhyTapAssessor::setOptions(const Tapping::Options &value)
{
    if (!(mOptions == value))
        mOptions = value;
}

void TZRhyTapAssessor::setCorrectTimes(const Tapping::TapList &value)
{
    if (mCorrectTimes != value)
        mCorrectTimes = value;
}

void TZRhyTapAssessor::setQuestionSMF(const QSharedPointer<TSMF> &value)
{
    if (mSMF != value)
        mSMF = value;
}

bool TZRhyTapAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const Tapping::StoredQuestion stored{ mOptions, mCorrectTimes, notation(), mSMF };
    return Tapping::assessStoredTaps(stored, false, answer, feedback, result);
}

namespace {

void registerRhyTapAssessor()
{
    qRegisterMetaType<TZRhyTapAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerRhyTapAssessor)
