/*
 * Marks the stored taps through the shared tapping code and registers the types involved with Qt
 * when the application object is created.
 */
#include "topics/z_drusti/z_drusti_assessor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZDruStiAssessor::TZDruStiAssessor(QObject *parent)
    : TTappingAssessor(parent)
{
}

TZDruStiAssessor::~TZDruStiAssessor() = default;

bool TZDruStiAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    // Marked whenever there is something to mark against.
    Tapping::assessStoredTaps(storedQuestion(), true, answer, feedback, result);
    return !correctTimes().isEmpty();
}

namespace {

void registerDruStiAssessor()
{
    qRegisterMetaType<TZDruStiAssessor>();
    // Registered as well because it is the type of the questionSMF property, which can be set by
    // name.
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDruStiAssessor)
