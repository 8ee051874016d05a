#pragma once

#include <QtWidgets/QTabBar>

// A tab bar with its own class name, for stylesheet selectors.
class TTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TTabBar(QWidget *parent = nullptr);
};
