#include "topics/chopro/y_chopro_info_widget.h"

TYChoProInfoWidget::TYChoProInfoWidget(const TKey &key, QWidget *parent)
    : TGroupBox(parent)
    , mKey(key)
{
    setTitle(tr("Select a chord from the list to see its notes"));
}
