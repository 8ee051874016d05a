#pragma once

#include <QtCore/QObject>

// Makes the widgets it is installed on ignore every mouse, key, wheel, context-menu, tablet
// and touch input while they keep their enabled look, for answers that may be shown but
// not changed. One filter may watch any number of widgets; it holds no state.
class TReadOnlyFilter : public QObject
{
    Q_OBJECT

public:
    explicit TReadOnlyFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
