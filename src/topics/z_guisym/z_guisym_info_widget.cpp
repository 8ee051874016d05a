#include "topics/z_guisym/z_guisym_info_widget.h"

TZGuiSymInfoWidget::TZGuiSymInfoWidget(QWidget *parent)
    : TGroupBox(parent)
{
    setTitle(tr("Select a chord from the list to display its symbol"));
}
