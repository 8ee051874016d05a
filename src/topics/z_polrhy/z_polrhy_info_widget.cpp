#include "topics/z_polrhy/z_polrhy_info_widget.h"

TZPolRhyInfoWidget::TZPolRhyInfoWidget(int terminology, QWidget *parent)
    : QFrame(parent)
    , mTerminology(terminology)
{
}
