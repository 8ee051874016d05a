#include "topics/drill/drill_form.h"

TDrillForm::TDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags)
    : TKoldarShowForm(parent, flags)
    , mDrill(drill)
{
}

TDrillForm::~TDrillForm() = default;
