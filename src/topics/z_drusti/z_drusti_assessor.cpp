#include "topics/z_drusti/z_drusti_assessor.h"

#include "topics/drill/tapping_assessment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZDruStiAssessor::TZDruStiAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZDruStiAssessor::~TZDruStiAssessor() = default;

void TZDruStiAssessor::setOptions(const Tapping::Options &value)
{
    if (!(mOptions == value))
        mOptions = value;
}

void TZDruStiAssessor::setCorrectTimes(const Tapping::TapList &value)
{
    if (mCorrectTimes != value)
        mCorrectTimes = value;
}

void TZDruStiAssessor::setQuestionSMF(const QSharedPointer<TSMF> &value)
{
    if (mSMF != value)
        mSMF = value;
}

bool TZDruStiAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const Tapping::StoredQuestion stored{ mOptions, mCorrectTimes, notation(), mSMF };
    // Marked whenever there is something to mark against.
    Tapping::assessStoredTaps(stored, true, answer, feedback, result);
    return !mCorrectTimes.isEmpty();
}

namespace {

void registerDruStiAssessor()
{
    qRegisterMetaType<TZDruStiAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDruStiAssessor)
