#include "topics/z_inskey/z_inskey_info_widget.h"

TZInsKeyInfoWidget::TZInsKeyInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select an instrument from the list to see its details"));
}
