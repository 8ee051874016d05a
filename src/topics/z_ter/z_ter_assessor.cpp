/*
 * Supplies the two caption texts of a marked terms question and registers the class as a meta
 * type.
 */
#include "topics/z_ter/z_ter_assessor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZTerAssessor::TZTerAssessor(QObject *parent)
    : TKnowledgeAssessor(parent)
{
}

TZTerAssessor::~TZTerAssessor() = default;

QString TZTerAssessor::questionCaptionTemplate() const
{
    return tr("The meaning of <i>%1</i> is <i>%2</i>.");
}

QString TZTerAssessor::answerCaptionTemplate() const
{
    return tr("You chose <i>%1</i>.");
}

namespace {

void registerTerAssessor()
{
    qRegisterMetaType<TZTerAssessor>();
}

} // namespace

// Runs the registration when the application object is constructed, not during static
// initialization.
Q_COREAPP_STARTUP_FUNCTION(registerTerAssessor)
