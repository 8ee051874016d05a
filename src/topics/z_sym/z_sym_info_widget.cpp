#include "topics/z_sym/z_sym_info_widget.h"

TZSymInfoWidget::TZSymInfoWidget(int terminology, QWidget *parent)
    : TGroupBox(parent)
    , mTerminology(terminology)
{
    setTitle(tr("Select a symbol from the list"));
}
