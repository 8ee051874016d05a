#include "topics/z_cho/z_cho_info_widget.h"

TZChoInfoWidget::TZChoInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select a chord to view"));
}
