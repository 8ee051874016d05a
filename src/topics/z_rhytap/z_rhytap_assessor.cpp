/*
 * Registers the tapping assessor at startup; the marking itself is inherited.
 */
#include "topics/z_rhytap/z_rhytap_assessor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZRhyTapAssessor::TZRhyTapAssessor(QObject *parent)
    : TTappingAssessor(parent)
{
}

TZRhyTapAssessor::~TZRhyTapAssessor() = default;

namespace {

void registerRhyTapAssessor()
{
    qRegisterMetaType<TZRhyTapAssessor>();
    // The questionSMF property has this type, so it is registered along with the class.
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerRhyTapAssessor)
