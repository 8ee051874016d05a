#pragma once

#include <QtCore/QSize>

class QAbstractItemModel;
class QWidget;

// Sizes the score asks for when it creates bar-widget rows. Each measures a fresh,
// hidden editor of the kind on parent, which is deleted later.

// The default row height in score units for a widget type at a zoom factor; 20 for a
// type without widgets or a measured height of 0.
int barWidgetDefaultHeight(int type, QWidget *parent, bool above, double zoom);
// Pixel height of a bar label showing "Mg".
int barLabelHeight(QWidget *parent);
// Size hint of a combo box with the model (one placeholder item when null).
QSize libraryComboSize(QWidget *parent, QAbstractItemModel *model = nullptr);
// characters "M"s wide (plus one), the line edit's minimum height high.
QSize libraryEditSize(QWidget *parent, int characters);
QSize libraryRadioSize(QWidget *parent);
QSize libraryCheckBoxSize(QWidget *parent);
