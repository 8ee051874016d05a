/*
 * Registers the assessor and the shared TSMF pointer with Qt's meta-type system when the
 * application object is constructed.
 */
#include "topics/z_drusty/z_drusty_assessor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZDruStyAssessor::TZDruStyAssessor(QObject *parent)
    : TTappingAssessor(parent)
{
}

TZDruStyAssessor::~TZDruStyAssessor() = default;

namespace {

void registerDruStyAssessor()
{
    qRegisterMetaType<TZDruStyAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDruStyAssessor)
