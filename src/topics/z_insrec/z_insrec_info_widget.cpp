#include "topics/z_insrec/z_insrec_info_widget.h"

TZInsRecInfoWidget::TZInsRecInfoWidget(QWidget *parent)
    : QFrame(parent)
{
}
