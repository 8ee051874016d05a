// Library topics make their drill form through the factory that this area installs when
// the application object is created: the topic sits below the form.

#include "content/topics/generic_topic.h"
#include "topics/generic_drill/generic_drill_form.h"

#include <QtCore/QCoreApplication>

namespace {

TDrillForm *createGenericDrillForm(TDrill *drill, QWidget *parent)
{
    return new TGenericDrillForm(drill, parent);
}

void installGenericDrillFormFactory()
{
    TGenericTopic::setDrillFormFactory(&createGenericDrillForm);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installGenericDrillFormFactory)
