#include "widget/controls/tab_bar_p.h"

TTabBar::TTabBar(QWidget *parent)
    : QTabBar(parent)
{
}
