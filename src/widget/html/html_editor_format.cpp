// The formatting commands of the HTML editor's tool bar and menu.
#include "widget/html/html_editor.h"

#include "ui_html_editor.h"

#include "widget/html/html_editor_link.h"
#include "widget/html/html_text_edit.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtWidgets/QColorDialog>

namespace {

// Removes the background colour from every run of the cursor's selection, leaving the
// runs' other properties as they are.
void clearBackground(const QTextCursor &selection)
{
    // The selection is handled as a half-open range from start to end. An empty one returns at
    // once, which covers a caller whose attempt to select the word under the cursor found no word.
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    if (start >= end)
        return;
    QTextDocument *document = selection.document();
    struct TRun
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    // Runs are collected first and changed afterwards, because setting a format can split or join
    // fragments and would disturb the iteration over them.
    QList<TRun> runs;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().hasProperty(QTextFormat::BackgroundBrush))
                continue;
            // A fragment may reach beyond the selection, so it is clipped. With a selection from 5
            // to 12 and a fragment at 3 of length 6, from is 5 and to is 9, and the text at 3 and
            // 4 keeps its background.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                runs.append({from, to, fragment.charFormat()});
        }
    }
    for (TRun &run : runs) {
        // Merging a format can add or change properties but not take one away, so each run's full
        // format is written back without the brush.
        run.format.clearBackground();
        QTextCursor cursor(document);
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}

} // namespace

// Turns the selected blocks into a list of the given style, or takes them out of their list when
// on is false; style is then ignored. The edit block makes either change one undo step.
void HtmlEditor::applyList(bool on, QTextListFormat::Style style)
{
    QTextCursor cursor = ui->f_textedit->textCursor();
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat listFormat;
        // Starting from the present list's format keeps its other properties, such as the indent,
        // when only the marker style changes.
        if (const QTextList *list = cursor.currentList())
            listFormat = list->format();
        listFormat.setStyle(style);
        cursor.createList(listFormat);
    } else {
        // Leaving the list drops heading level and margins too; only alignment and
        // indent stay.
        const QTextBlockFormat current = cursor.blockFormat();
        QTextBlockFormat plain;
        if (current.hasProperty(QTextFormat::BlockAlignment))
            plain.setAlignment(current.alignment());
        plain.setIndent(current.indent());
        // This replaces the block format instead of merging into it. The new format refers to no
        // list, and that is what takes the blocks out of theirs.
        cursor.setBlockFormat(plain);
    }
    cursor.endEditBlock();
}

void HtmlEditor::changeIndentation(int delta)
{
    QTextCursor cursor = ui->f_textedit->textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat format = cursor.blockFormat();
    // The indent never goes below zero: with delta -1 an indent of 2 becomes 1, while an indent of
    // 0 stays as it is.
    if (format.indent() + delta >= 0)
        format.setIndent(format.indent() + delta);
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
}

void HtmlEditor::decreaseIndentation()
{
    changeIndentation(-1);
}

void HtmlEditor::increaseIndentation()
{
    changeIndentation(1);
}

void HtmlEditor::listBullet(bool checked)
{
    // The two list buttons exclude each other, so checking one clears the other before the list is
    // applied. Unchecking the active one passes false, which leaves the list.
    if (checked)
        ui->htmled_list_numbered->setChecked(false);
    applyList(checked, QTextListFormat::ListDisc);
}

void HtmlEditor::listOrdered(bool checked)
{
    if (checked)
        ui->htmled_list_bulleted->setChecked(false);
    applyList(checked, QTextListFormat::ListDecimal);
}

// The id is used directly as a Qt alignment value, so the ids of the alignment buttons must be
// horizontal Qt::Alignment flags.
void HtmlEditor::textAlign(int id)
{
    QTextCursor cursor = ui->f_textedit->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    // Only the vertical flags of the old alignment are kept, so the new horizontal flag replaces
    // the old one instead of adding to it. For example, AlignLeft with AlignVCenter and an id of
    // AlignRight gives AlignRight with AlignVCenter.
    const Qt::Alignment vertical = format.alignment() & Qt::Alignment(0x1E0);
    format.setAlignment(Qt::Alignment(id) | vertical);
    cursor.beginEditBlock();
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
}

void HtmlEditor::textBgColor()
{
    HtmlTextEdit *edit = ui->f_textedit;
    const QColor color = QColorDialog::getColor(edit->textBackgroundColor(), this, QString());
    QTextCursor cursor = edit->textCursor();
    // The cursor is a copy, so selecting the word here doesn't alter the selection the user sees.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    QTextCharFormat format = cursor.charFormat();
    // A cancelled choice removes the colour.
    if (color.isValid())
        format.setBackground(QBrush(color));
    else
        format.clearBackground();
    cursor.setCharFormat(format);
    // The text typed next takes the same format, also when there was no word to colour.
    edit->setCurrentCharFormat(format);
    ui->f_bgcolor->setIcon(colorSwatch(color.isValid() ? color : QGuiApplication::palette().color(QPalette::Window)));
}

void HtmlEditor::textBold()
{
    // Headings are bold by their style.
    if (ui->f_textedit->textCursor().blockFormat().headingLevel() != 0) {
        // The click has already toggled the button, so it is set back to match the heading, and
        // the text is left alone.
        ui->htmled_bold->setChecked(true);
        return;
    }
    QTextCharFormat format;
    format.setFontWeight(ui->htmled_bold->isChecked() ? 700 : 400);
    applyCharFormat(format, false);
}

void HtmlEditor::textFgColor()
{
    HtmlTextEdit *edit = ui->f_textedit;
    const QColor color = QColorDialog::getColor(edit->textColor(), this, QString());
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // The full format is edited and set, not merged, since a merge could not remove the colour
    // again.
    QTextCharFormat format = cursor.charFormat();
    // A cancelled choice removes the colour.
    if (color.isValid())
        format.setForeground(QBrush(color));
    else
        format.clearForeground();
    cursor.setCharFormat(format);
    edit->setCurrentCharFormat(format);
    ui->f_fgcolor->setIcon(
        colorSwatch(color.isValid() ? color : QGuiApplication::palette().color(QPalette::WindowText)));
}

void HtmlEditor::textItalic()
{
    QTextCharFormat format;
    format.setFontItalic(ui->htmled_italic->isChecked());
    applyCharFormat(format, false);
}

// Sets or removes a link according to the address the dialog returns, not the button's checked
// state. The dialog starts with the address of the link at the cursor, or else with the selected
// text, so a selected address needs no retyping.
void HtmlEditor::textLink(bool checked)
{
    Q_UNUSED(checked)
    HtmlTextEdit *edit = ui->f_textedit;
    const QTextCharFormat current = edit->currentCharFormat();
    QString initialAddress = current.isAnchor() ? current.anchorHref() : QString();
    if (initialAddress.isEmpty())
        initialAddress = edit->textCursor().selectedText();

    const QString address = THtmlEditorLink::getLink(initialAddress, this);
    QTextCharFormat format;
    const QPalette palette = QGuiApplication::palette();
    if (!address.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(address);
        format.setForeground(QBrush(palette.color(QPalette::Link)));
        format.setFontUnderline(true);
    } else {
        // The off values must be set explicitly: the format is merged, and a property left out
        // would keep its old value, leaving the text linked or underlined.
        format.setAnchor(false);
        format.setAnchorHref(QString());
        format.setForeground(QBrush(palette.color(QPalette::Text)));
        format.setFontUnderline(false);
    }
    applyCharFormat(format, false);
}

void HtmlEditor::textRemoveAllFormat()
{
    HtmlTextEdit *edit = ui->f_textedit;
    QTextCursor cursor = edit->textCursor();
    // Read before the whole document is selected, as that moves the cursor to the end and would
    // give the last block's margins instead.
    const QTextBlockFormat remembered = cursor.blockFormat();
    cursor.select(QTextCursor::Document);
    cursor.beginEditBlock();
    QTextBlockFormat blockFormat;
    blockFormat.setTopMargin(remembered.topMargin());
    blockFormat.setBottomMargin(remembered.bottomMargin());
    // Replacing the block format drops headings, lists, alignment and indents throughout; only the
    // two remembered margins are carried over, to every block.
    cursor.setBlockFormat(blockFormat);
    const QTextCharFormat plain;
    // A block has a character format of its own, which applies to text entered while it is empty,
    // so it is reset along with that of the existing text.
    cursor.setBlockCharFormat(plain);
    cursor.setCharFormat(plain);
    cursor.endEditBlock();
    if (!edit->document()->isEmpty()) {
        cursor.movePosition(QTextCursor::Start);
    } else {
        cursor.clearSelection();
        // In an empty document the cursor has nowhere to move, so the slot is called directly
        // instead of relying on a change of position.
        slotCursorPositionChanged();
    }
    edit->setTextCursor(cursor);
}

// Resets font family, weight, underline, strikeout and italics by merging explicit plain values,
// then deals with the background separately because a merge cannot remove it. Text colour and
// vertical alignment are not among the values set here.
void HtmlEditor::textRemoveFormat()
{
    QTextCharFormat format;
    format.setFontFamilies(fontTable.value(0));
    format.setFontWeight(400);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setFontItalic(false);
    ui->htmled_bold->setChecked(false);
    ui->htmled_underlined->setChecked(false);
    ui->htmled_italic->setChecked(false);
    ui->htmled_strikethrough->setChecked(false);
    ui->f_fontfamily->setCurrentValue(0);
    applyCharFormat(format, false);

    HtmlTextEdit *edit = ui->f_textedit;
    QTextCursor cursor = edit->textCursor();
    // Without a selection the word under the cursor is the target, the same range applyCharFormat
    // uses.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.beginEditBlock();
    clearBackground(cursor);
    cursor.endEditBlock();
    // The format for the text typed next is held apart from the document's runs, so its background
    // has to be cleared as well.
    QTextCharFormat typing = edit->currentCharFormat();
    if (typing.hasProperty(QTextFormat::BackgroundBrush)) {
        typing.clearBackground();
        edit->setCurrentCharFormat(typing);
    }
}

void HtmlEditor::textStrikeout()
{
    QTextCharFormat format;
    format.setFontStrikeOut(ui->htmled_strikethrough->isChecked());
    applyCharFormat(format, false);
}

void HtmlEditor::textSubscript()
{
    QTextCharFormat format;
    // Subscript and superscript are values of one property, so setting either replaces the other,
    // and unchecking returns to the normal position.
    format.setVerticalAlignment(ui->htmled_subscript->isChecked() ? QTextCharFormat::AlignSubScript
                                                                  : QTextCharFormat::AlignNormal);
    applyCharFormat(format, false);
}

void HtmlEditor::textSuperscript()
{
    QTextCharFormat format;
    format.setVerticalAlignment(ui->htmled_superscript->isChecked() ? QTextCharFormat::AlignSuperScript
                                                                    : QTextCharFormat::AlignNormal);
    applyCharFormat(format, false);
}

void HtmlEditor::textUnderline()
{
    QTextCharFormat format;
    // The button has already changed when this runs, so its checked state is the wanted new state.
    format.setFontUnderline(ui->htmled_underlined->isChecked());
    applyCharFormat(format, false);
}
