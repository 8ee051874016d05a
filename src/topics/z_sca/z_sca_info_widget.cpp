#include "topics/z_sca/z_sca_info_widget.h"

TZScaInfoWidget::TZScaInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select a scale to view"));
}
