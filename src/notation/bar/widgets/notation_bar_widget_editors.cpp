/*
 * Does the steps that bar widgets share around their Qt editors: looking up row settings, reading
 * and writing text elements, setting up buttons and moving focus. The functions keep no state and
 * work on the widget, editor and score passed in. The reading functions return an empty string for
 * success and the problem text otherwise.
 */
#include "notation/bar/widgets/notation_bar_widget_editors.h"

#include "notation/bar/notation_bar_widget.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>

TBarWidgetRowSettings barWidgetRowSettings(const TNotationBarWidget &widget, const TNotationScore *score)
{
    TBarWidgetRowSettings settings;
    if (!score)
        return settings;
    // Set before the row check, so a row the score lacks still gets the score's zoom, with
    // defaults for the rest.
    settings.zoom = score->ZoomFactor();
    if (widget.row < 0 || widget.row >= score->RowCount(widget.above))
        return settings;
    const TNotationWidgetRow &row = score->Row(widget.above, widget.row);
    settings.minWidth = row.minWidth;
    settings.height = row.height;
    settings.align = row.noteAlign;
    return settings;
}

QString textHAlignRead(const QString &value, qint32 &align)
{
    TNotationAlignNS::TNotationAlign read;
    // align keeps its value when the text can't be parsed.
    if (!alignParse(value, read))
        return QStringLiteral("Unexpected library edit halign %1").arg(value);
    align = read;
    return QString();
}

QString barWidgetTextRead(TNotationBarWidget &widget, INotationReader &reader)
{
    const QString error = widget.AttributesRead(reader);
    if (!error.isEmpty())
        return error;
    // Reached only when the attributes were read without error; a failed read does not get as far
    // as the text.
    widget.TextSet(reader.ElementText());
    return QString();
}

void barWidgetTextWrite(const TNotationBarWidget &widget, INotationWriter &writer)
{
    const QString text = widget.Text();
    if (!text.isEmpty())
        writer.Characters(text);
    writer.ElementEnd();
}

void libraryButtonSetUp(TNotationBarWidget &widget, QAbstractButton *button, TNotationScore *score)
{
    // Checked reads the stored state while there is no editor yet.
    button->setChecked(widget.Checked());
    // Radio buttons are auto-exclusive by default in Qt, which would make siblings under one
    // parent uncheck each other.
    button->setAutoExclusive(false);
    if (QButtonGroup *group = score ? score->LibraryButtonGroup() : nullptr)
        group->addButton(button);
    button->setText(widget.text);
    widget.editor = button;
    widget.StyleClassSet(widget.styleClass);
    button->show();
}

bool editorHasFocus(const QWidget *editor)
{
    return editor && editor->hasFocus();
}

void editorFocusSet(QWidget *editor, bool on)
{
    if (!editor)
        return;
    if (on)
        editor->setFocus(Qt::OtherFocusReason);
    else
        editor->clearFocus();
}
