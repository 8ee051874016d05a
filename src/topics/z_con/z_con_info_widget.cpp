#include "topics/z_con/z_con_info_widget.h"

TZConInfoWidget::TZConInfoWidget(int terminology, QWidget *parent)
    : TGroupBox(parent)
    , mTerminology(terminology)
{
    setTitle(tr("Select a concept from the list to see its meaning"));
}
