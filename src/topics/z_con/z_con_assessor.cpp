/*
 * Provides the captions of a marked concepts question and registers the assessor's type.
 */
#include "topics/z_con/z_con_assessor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZConAssessor::TZConAssessor(QObject *parent)
    : TKnowledgeAssessor(parent)
{
}

TZConAssessor::~TZConAssessor() = default;

QString TZConAssessor::questionCaptionTemplate() const
{
    return tr("<i>%1</i> The answer is <i>%2</i>.");
}

QString TZConAssessor::answerCaptionTemplate() const
{
    return tr("You chose <i>%1</i>.");
}

namespace {

void registerTerAssessor()
{
    // Creating the object by type name relies on a constructor callable without arguments, which
    // the default parent provides.
    qRegisterMetaType<TZConAssessor>();
}

} // namespace

// Runs the registration when the application object is constructed.
Q_COREAPP_STARTUP_FUNCTION(registerTerAssessor)
