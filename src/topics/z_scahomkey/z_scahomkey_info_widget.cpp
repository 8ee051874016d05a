#include "topics/z_scahomkey/z_scahomkey_info_widget.h"

TZScaHomKeyInfoWidget::TZScaHomKeyInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select a scale/mode from the list to see its home key"));
}
