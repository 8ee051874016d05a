#include "topics/z_inskno/z_inskno_info_widget.h"

TZInsKnoInfoWidget::TZInsKnoInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select an instrument from the list to see its details"));
}
