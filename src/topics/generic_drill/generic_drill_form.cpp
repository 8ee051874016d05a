#include "topics/generic_drill/generic_drill_form.h"

Q_LOGGING_CATEGORY(lcGenericTopicForm, "kd.generic_topic_d")

TGenericDrillForm::TGenericDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags)
    : TDrillForm(drill, parent, flags)
{
    replayRestartsQuestion = true;
}

TGenericDrillForm::~TGenericDrillForm() = default;

void TGenericDrillForm::retranslateUi()
{
}

void TGenericDrillForm::showDrill()
{
}
