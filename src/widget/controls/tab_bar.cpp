/*
 * Only passes the parent on; all behaviour is QTabBar's.
 */
#include "widget/controls/tab_bar.h"

TTabBar::TTabBar(QWidget *parent)
    : QTabBar(parent)
{
}
