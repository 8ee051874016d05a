// The answer pages of the library drill form: the choice grid, the extended-choice rows,
// the text pages and the notation-entry page.

#include "topics/generic_drill/generic_drill_form.h"

void TGenericDrillForm::buildChoices()
{
}

void TGenericDrillForm::buildExtendedChoices()
{
}

void TGenericDrillForm::prepareTextPage()
{
}

void TGenericDrillForm::prepareNotationPage()
{
}
