/*
 * Shows a text on the bar through a label of its own, or through an editor lent for typing. The
 * current text is held by the borrowed rich-text editor, the borrowed line edit, the own label or
 * the stored field, in that order, and Text and TextSet both follow this order. Changing editors
 * therefore means taking the text first, switching the pointers, then setting the text again, as
 * EditorAttach does in both directions.
 */
#include "notation/bar/widgets/notation_bar_label.h"

#include "notation/bar/widgets/notation_bar_widget_editors.h"
#include "notation/controls/safe_label_widget.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"
#include "widget/chord/chord_frame.h"
#include "widget/controls/line_edit.h"
#include "widget/html/html_editor.h"

#include <QtWidgets/QStyle>

TNotationBarLabel::TNotationBarLabel()
    : TNotationBarLabel(TNotationBarWidgetTypeNS::bwtLabel)
{
}

TNotationBarLabel::TNotationBarLabel(int type)
    : TNotationBarWidget(type)
{
}

TNotationBarLabel::~TNotationBarLabel()
{
    // In a destructor the call runs this class's version, not an override in a derived kind.
    EditorDelete();
}

void TNotationBarLabel::AttributesWrite(INotationWriter &writer) const
{
    if (!IsWritten())
        return;
    ElementStartWrite(writer);
    barWidgetTextWrite(*this, writer);
}

void TNotationBarLabel::Clear()
{
    TextSet(QString());
}

void TNotationBarLabel::CurrentSet(bool on)
{
    if (ownLabel)
        ownLabel->setSelected(on);
}

void TNotationBarLabel::EditableSet(bool on)
{
    TNotationBarWidget::EditableSet(on);
    // An editable label lets the clicks through to the score, which opens its editor.
    if (ownLabel)
        ownLabel->setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

void TNotationBarLabel::EditorAttach(QWidget *borrowed)
{
    // Taken before any pointer changes, since Text reads from whichever editor is in use at that
    // moment.
    const QString taken = Text();
    QPoint position;
    if (borrowed) {
        if (ownLabel && ownLabel->isVisible()) {
            position = ownLabel->pos();
            ownLabel->hide();
        }
        editor = borrowed;
        borrowedEditor = qobject_cast<HtmlEditor *>(borrowed);
        // At most one of the two borrowed pointers is set, so Text and TextSet have a single
        // target.
        borrowedLineEdit = borrowedEditor ? nullptr : qobject_cast<TLineEdit *>(borrowed);
        TextSet(taken);
        QWidget *shown = borrowedLineEdit ? borrowedLineEdit.data() : EditorWidget();
        if (shown && !position.isNull())
            shown->move(position);
        return;
    }
    // Found and measured before the pointers below are cleared, because EditorWidget depends on
    // them.
    QWidget *shown = borrowedLineEdit ? borrowedLineEdit.data() : (borrowedEditor ? EditorWidget() : nullptr);
    if (shown && shown->isVisible())
        position = shown->pos();
    borrowedEditor = nullptr;
    borrowedLineEdit = nullptr;
    editor = ownLabel.data();
    // Edits made in the borrowed editor survive in the label.
    TextSet(taken);
    if (ownLabel) {
        if (!position.isNull())
            ownLabel->move(position);
        ownLabel->show();
    }
}

void TNotationBarLabel::EditorCreate(QWidget *parent, TNotationScore *score)
{
    if (editor)
        return;
    const TBarWidgetRowSettings row = barWidgetRowSettings(*this, score);
    auto *label = new TSafeLabelWidget(parent);
    label->setAlignment(alignQtFlags(TNotationAlignNS::TNotationAlign(row.align), Qt::AlignVCenter));
    label->setAttribute(Qt::WA_TransparentForMouseEvents, editable);
    label->setProperty("barLabel", true);
    if (!isCorrect)
        setHighlightedProperty(label, true);
    if (row.minWidth > 0)
        label->setMinimumWidth(int(row.minWidth * row.zoom));
    if (row.height > 0)
        label->setMinimumHeight(row.height);
    ownLabel = label;
    editor = label;
    StyleClassSet(styleClass);
    // Uses the stored field, not Text(): with ownLabel already set, Text() would return the new
    // label's empty text and the stored one would be overwritten.
    TextSet(text);
    label->show();
}

void TNotationBarLabel::EditorDelete()
{
    // A borrowed line edit belongs to the score's text tool: hidden, never deleted.
    if (borrowedLineEdit) {
        borrowedLineEdit->hide();
        // The base spares only what borrowedEditor names, so the line edit must be out of editor
        // before the base version runs.
        if (editor == borrowedLineEdit)
            editor = nullptr;
        borrowedLineEdit = nullptr;
    }
    // While an editor is borrowed, the base does not see the own label through editor, so it is
    // deleted here; otherwise the base call below does it.
    if (ownLabel && ownLabel != editor) {
        ownLabel->hide();
        ownLabel->deleteLater();
    }
    ownLabel = nullptr;
    TNotationBarWidget::EditorDelete();
}

void TNotationBarLabel::EditorUpdate(TNotationScore *)
{
    // Also brings the stored field up to date with what was typed in a borrowed editor.
    TextSet(Text());
}

bool TNotationBarLabel::IsCurrent() const
{
    return ownLabel && ownLabel->isSelected();
}

QString TNotationBarLabel::Read(INotationReader &reader)
{
    return barWidgetTextRead(*this, reader);
}

QString TNotationBarLabel::Text() const
{
    if (auto *html = qobject_cast<HtmlEditor *>(borrowedEditor.data()))
        return html->bodyHtml();
    if (borrowedLineEdit)
        return borrowedLineEdit->text();
    if (ownLabel)
        return ownLabel->text();
    return text;
}

void TNotationBarLabel::TextSet(const QString &value)
{
    // The field is stored in each case; the own label is left alone while an editor is borrowed.
    TNotationBarWidget::TextSet(value);
    if (auto *html = qobject_cast<HtmlEditor *>(borrowedEditor.data())) {
        html->setHtml(value, QString());
    } else if (borrowedLineEdit) {
        borrowedLineEdit->setText(value);
        borrowedLineEdit->resizeToContents();
    } else {
        TextShow(value);
    }
}

void TNotationBarLabel::TextShow(const QString &value)
{
    if (!ownLabel)
        return;
    ownLabel->setText(value);
    ownLabel->style()->unpolish(ownLabel);
    ownLabel->style()->polish(ownLabel);
    // The label never gets smaller than the row's minimum: a text 30 pixels wide with a minimum of
    // 45 gives 45, one of 60 gives 60.
    ownLabel->resize(ownLabel->sizeHint().expandedTo(ownLabel->minimumSize()));
}
