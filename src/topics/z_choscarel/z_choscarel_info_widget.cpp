#include "topics/z_choscarel/z_choscarel_info_widget.h"

TZChoScaRelInfoWidget::TZChoScaRelInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select a chord from the list to see its related scales"));
}
