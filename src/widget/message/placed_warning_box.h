#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

// The warning box of IMessageRoutines::warningBox, moved by place before it opens (place is
// given the box, which is not shown yet): for a box that must leave something of its parent
// in sight.
void placedWarningBox(QWidget *parent, const QString &title, const QString &text,
                      const std::function<void(QWidget &box)> &place);
