#include "topics/z_ter/z_ter_info_widget.h"

TZTerInfoWidget::TZTerInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select a term from the list to see its meaning"));
}
