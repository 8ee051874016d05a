#include "topics/y_abspit/y_abspit_info_widget.h"

TYAbsPitInfoWidget::TYAbsPitInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Click a key to hear the corresponding pitch"));
}
