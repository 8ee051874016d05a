#pragma once

#include "notation/model/notation_enums.h"

#include <QtCore/QString>

class INotationReader;
class INotationWriter;
class QAbstractButton;
class QWidget;
class TNotationBarWidget;
class TNotationScore;

// What the editors of bar widgets share: the settings of the widget's row, the text
// alignment attribute of library widgets and the handling of library buttons.

// The score's settings of the widget's side and row; defaults (no minimum width or
// height, centred, zoom 1) without a score or for a row the score lacks.
struct TBarWidgetRowSettings
{
    int minWidth = 0;
    int height = 0;
    int align = TNotationAlignNS::AlignCenter;
    double zoom = 1.0;
};
TBarWidgetRowSettings barWidgetRowSettings(const TNotationBarWidget &widget, const TNotationScore *score);

// Reads "text-halign" ("Left", "Center", "Right") into align; the problem text otherwise.
QString textHAlignRead(const QString &value, qint32 &align);

// The element content of the text-carrying kinds: the text through TextSet.
QString barWidgetTextRead(TNotationBarWidget &widget, INotationReader &reader);
// Ends the element after its kind's attributes, with the text as character data.
void barWidgetTextWrite(const TNotationBarWidget &widget, INotationWriter &writer);

// A library button as the radio and the check box make it: not auto-exclusive, checked
// as the widget was, in the score's button group, with the style class and the text.
void libraryButtonSetUp(TNotationBarWidget &widget, QAbstractButton *button, TNotationScore *score);
// Focus of a library editor: whether it has it, and giving or taking it.
bool editorHasFocus(const QWidget *editor);
void editorFocusSet(QWidget *editor, bool on);
