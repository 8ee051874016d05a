/*
 * Wraps a rich text edit in a toolbar and converts between the text document and the compact HTML
 * that is stored. Toolbar signals lead to methods that merge a character or block format into the
 * document; the edit's format and cursor signals lead back to the slots that set the buttons and
 * combo boxes. setHtml loads text and brings the toolbar up to date, and bodyHtml writes the
 * document out with headings and default styles simplified. Text changes can start one timer for
 * resizing and the delayed signal.
 */
#include "widget/html/html_editor.h"

#include "ui_html_editor.h"

#include "core/text/html_helpers.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/html/html_editor_log_p.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <array>

Q_LOGGING_CATEGORY(lcHtmlEditor, "kd.widget.html_editor")

namespace {

// One entry of the paragraph combo. The entry's position in paragraphStyles must equal its
// headingLevel: showFontState uses the heading level as the combo index, and applyParagraphStyle
// uses that index to look the style up.
struct TParagraphStyle
{
    const char *text;
    int headingLevel;
    int topMargin;
    int bottomMargin;
    int fontWeight;
    int sizeAdjustment;
};

// The margins and sizes match those the text engine gives <h1> to <h4> and <p> when it
// reads HTML, so that a stored heading loads back as the style that made it.
constexpr std::array<TParagraphStyle, 5> paragraphStyles{{
    {QT_TRANSLATE_NOOP("HtmlEditor", "Normal"), 0, 12, 12, 400, 0},
    {QT_TRANSLATE_NOOP("HtmlEditor", "Heading 1"), 1, 18, 12, 700, 3},
    {QT_TRANSLATE_NOOP("HtmlEditor", "Heading 2"), 2, 16, 12, 700, 2},
    {QT_TRANSLATE_NOOP("HtmlEditor", "Heading 3"), 3, 14, 12, 700, 1},
    {QT_TRANSLATE_NOOP("HtmlEditor", "Heading 4"), 4, 12, 12, 700, 0},
}};

struct TFontEntry
{
    int value;
    const char *text;
    const char *families;
};

// Each value must equal its position: setFontValue turns a value into a combo index, and
// applyFontFamily then uses that index as a fontTable key. An entry out of order would apply
// another entry's font.
constexpr std::array<TFontEntry, 7> fontEntries{{
    {0, QT_TRANSLATE_NOOP("HtmlEditor", "Default"), "sans-serif"},
    {1, QT_TRANSLATE_NOOP("HtmlEditor", "Serif"), "serif"},
    {2, QT_TRANSLATE_NOOP("HtmlEditor", "Monospace"), "monospace"},
    {3, QT_TRANSLATE_NOOP("HtmlEditor", "Cursive"), "cursive"},
    {4, QT_TRANSLATE_NOOP("HtmlEditor", "Music Text"), "ZenGlyphs"},
    {5, QT_TRANSLATE_NOOP("HtmlEditor", "Music Analysis"), "ZenAnalysis"},
    {6, QT_TRANSLATE_NOOP("HtmlEditor", "Music Frets"), "ZenFrets"},
}};

// Declarations the text engine writes into every paragraph; stored texts leave them to
// the defaults so that they stay small and follow the style sheet.
const std::array<QRegularExpression, 8> &defaultDeclarationPatterns()
{
    static const auto patterns = [] {
        const char *declarations[] = {
            R"(margin-top:\s?\d+px;)",   R"(margin-bottom:\s?\d+px;)", R"(margin-left:\s?\d+px;)",
            R"(margin-right:\s?\d+px;)", R"(text-indent:\s?0px;)",     R"(font-size:\s?medium;)",
            R"(-qt-block-indent:\s?0;)", R"(-qt-paragraph-type:\s?empty;)",
        };
        std::array<QRegularExpression, 8> result;
        // The loop runs over result, so a declaration added to the list is ignored until the array
        // size of 8 is raised, here and in the return type.
        for (std::size_t i = 0; i < result.size(); ++i) {
            // The style attribute follows the tag name or another attribute's value
            // (align="center" style="..."): both are kept in group 1.
            result[i].setPattern(QStringLiteral(R"(((?:\w+|") style="[-:;,'\s\w]*)(?:)")
                                 + QLatin1String(declarations[i]) + QStringLiteral(R"()\s*([-:;\s\w]*))"));
        }
        return result;
    }();
    return patterns;
}

// Finds a style attribute that has nothing left in it, with the space before it, so that p
// style="" becomes p. Group 1 is the tag name or the closing quote of the attribute before.
const QRegularExpression &emptyStylePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"((\w+|")(?:\s+style="\s*"))"));
    return pattern;
}

} // namespace

HtmlEditor::HtmlEditor(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HtmlEditor>())
{
    ui->setupUi(this);
    ui->f_undo->setEnabled(false);
    ui->f_redo->setEnabled(false);
    HtmlTextEdit *edit = ui->f_textedit;
    // Pasted and dropped content arrives as plain text: no foreign styles, no images.
    edit->setAcceptRichText(false);
    setFocusProxy(edit);
    addButtonImages(this);

    connect(edit, &QTextEdit::currentCharFormatChanged, this, &HtmlEditor::slotCurrentCharFormatChanged);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &HtmlEditor::slotCursorPositionChanged);
    connect(edit, &QTextEdit::textChanged, this, &HtmlEditor::textChangedSlot);

    // Has to be set before the first colorSwatch call, which makes an image of this size: 20
    // pixels at scale 1, 25 at 1.25.
    swatchSize = int(20 * dpiScaleForDevice(this));
    showFontState(edit->font());

    for (std::size_t i = 0; i < paragraphStyles.size(); ++i)
        ui->f_paragraph->addItem(tr(paragraphStyles[i].text), int(i));
    // activated comes from a user's choice alone, so showFontState can move the combo along with
    // the cursor without reformatting the text. The false keeps character formats other than
    // weight and size adjustment.
    connect(ui->f_paragraph, &QComboBox::activated, this, [this](int index) { applyParagraphStyle(index, false); });

    // The edit buttons stay hidden; the window's own shortcuts serve instead.
    QTextDocument *document = edit->document();
    ui->f_undo->hide();
    ui->f_redo->hide();
    // These connections are bound to this document object. clear() and setHtml() of the edit keep
    // it, but a replaced document would leave the buttons behind.
    connect(document, &QTextDocument::undoAvailable, ui->f_undo, &QWidget::setEnabled);
    connect(document, &QTextDocument::redoAvailable, ui->f_redo, &QWidget::setEnabled);
    ui->f_undo->setEnabled(document->isUndoAvailable());
    ui->f_redo->setEnabled(document->isRedoAvailable());
    connect(ui->f_undo, &QToolButton::clicked, edit, &QTextEdit::undo);
    connect(ui->f_redo, &QToolButton::clicked, edit, &QTextEdit::redo);

    ui->f_cut->hide();
    ui->f_copy->hide();
    ui->f_paste->hide();
    ui->linePaste->hide();
    ui->f_cut->setEnabled(false);
    ui->f_copy->setEnabled(false);
    connect(edit, &QTextEdit::copyAvailable, ui->f_cut, &QWidget::setEnabled);
    connect(edit, &QTextEdit::copyAvailable, ui->f_copy, &QWidget::setEnabled);
    connect(ui->f_cut, &QToolButton::clicked, edit, &QTextEdit::cut);
    connect(ui->f_copy, &QToolButton::clicked, edit, &QTextEdit::copy);
    connect(ui->f_paste, &QToolButton::clicked, edit, &QTextEdit::paste);

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &HtmlEditor::slotClipboardDataChanged);

    // A button's shortcut works while the button is visible and enabled, so hiding the toolbar in
    // setReadonly switches these off as well.
    ui->htmled_bold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    ui->htmled_italic->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ui->htmled_underlined->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    ui->htmled_list_bulleted->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ui->htmled_list_numbered->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    ui->htmled_indent_decrease->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    ui->htmled_indent_increase->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    ui->htmled_link->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    connect(ui->htmled_bold, &QToolButton::clicked, this, &HtmlEditor::textBold);
    connect(ui->htmled_italic, &QToolButton::clicked, this, &HtmlEditor::textItalic);
    connect(ui->htmled_underlined, &QToolButton::clicked, this, &HtmlEditor::textUnderline);
    connect(ui->htmled_strikethrough, &QToolButton::clicked, this, &HtmlEditor::textStrikeout);
    connect(ui->htmled_superscript, &QToolButton::clicked, this, &HtmlEditor::textSuperscript);
    connect(ui->htmled_subscript, &QToolButton::clicked, this, &HtmlEditor::textSubscript);
    connect(ui->f_fgcolor, &QToolButton::clicked, this, &HtmlEditor::textFgColor);
    connect(ui->f_bgcolor, &QToolButton::clicked, this, &HtmlEditor::textBgColor);
    connect(ui->htmled_list_bulleted, &QToolButton::clicked, this, &HtmlEditor::listBullet);
    connect(ui->htmled_list_numbered, &QToolButton::clicked, this, &HtmlEditor::listOrdered);
    connect(ui->htmled_indent_decrease, &QToolButton::clicked, this, &HtmlEditor::decreaseIndentation);
    connect(ui->htmled_indent_increase, &QToolButton::clicked, this, &HtmlEditor::increaseIndentation);
    connect(ui->htmled_link, &QToolButton::clicked, this, &HtmlEditor::textLink);

    // The button ids are Qt::AlignmentFlag values, so a click passes the alignment itself and
    // slotCursorPositionChanged finds the button by the alignment's number.
    alignGroup = new QButtonGroup(this);
    alignGroup->setExclusive(true);
    alignGroup->addButton(ui->htmled_align_left, int(Qt::AlignLeft));
    alignGroup->addButton(ui->htmled_align_center, int(Qt::AlignHCenter));
    alignGroup->addButton(ui->htmled_align_right, int(Qt::AlignRight));
    alignGroup->addButton(ui->htmled_align_justify, int(Qt::AlignJustify));
    connect(alignGroup, &QButtonGroup::idClicked, this, &HtmlEditor::textAlign);

    auto *removeAll = new QAction(tr("Remove all formatting"), this);
    auto *removeCharacter = new QAction(tr("Remove character formatting"), this);
    auto *viewSource = new QAction(tr("View document source..."), this);
    viewSource->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    auto *clearAll = new QAction(tr("Clear all content"), this);
    connect(removeAll, &QAction::triggered, this, &HtmlEditor::textRemoveAllFormat);
    connect(removeCharacter, &QAction::triggered, this, &HtmlEditor::textRemoveFormat);
    connect(viewSource, &QAction::triggered, this, &HtmlEditor::textSource);
    connect(clearAll, &QAction::triggered, this, &HtmlEditor::clearSource);
    // Also on the text edit, so that the shortcuts work wherever a host shows it.
    const QList<QAction *> actions{removeAll, removeCharacter, viewSource, clearAll};
    edit->addActions(actions);
    auto *menu = new QMenu(this);
    menu->addActions(actions);
    ui->btnMisc_htmled->setMenu(menu);

    for (const TFontEntry &entry : fontEntries) {
        ui->f_fontfamily->addItem(tr(entry.text), entry.value);
        fontTable.insert(entry.value, QString::fromLatin1(entry.families).split(QLatin1Char(',')));
    }
    connect(ui->f_fontfamily, &QComboBox::activated, this, &HtmlEditor::textFamily);
    ui->f_fontfamily->setCurrentValue(0);

    ui->f_fgcolor->setIcon(colorSwatch(QGuiApplication::palette().color(QPalette::WindowText)));
    ui->f_bgcolor->setIcon(colorSwatch(QGuiApplication::palette().color(QPalette::Window)));
}

HtmlEditor::~HtmlEditor() = default;

// Applies a format to the selection, or to the word under the cursor when nothing is selected.
// With alsoBlock the format also goes into the block's own character format, which an empty
// paragraph starts from.
void HtmlEditor::applyCharFormat(const QTextCharFormat &format, bool alsoBlock)
{
    HtmlTextEdit *edit = ui->f_textedit;
    // textCursor() returns a copy: selecting the word in it leaves the user's visible cursor and
    // selection as they are.
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    if (alsoBlock)
        cursor.mergeBlockCharFormat(format);
    // Text typed next takes the format too, even when no word is under the cursor.
    edit->mergeCurrentCharFormat(format);
    edit->setFocus(Qt::TabFocusReason);
}

// index is the combo index as well as the fontTable key. A negative one counts as 0, and an index
// without families changes nothing.
void HtmlEditor::applyFontFamily(int index, bool alsoBlock)
{
    if (index < 0)
        index = 0;
    const auto entry = fontTable.constFind(index);
    if (entry == fontTable.cend() || entry->isEmpty())
        return;
    QTextCharFormat format;
    format.setFontFamilies(*entry);
    applyCharFormat(format, alsoBlock);
}

// Block settings go to the cursor's paragraph, character settings to the line under the cursor.
// Index 0 has two forms: with resetCharacters all character formatting is dropped, otherwise just
// weight and size adjustment are overwritten. So from Heading 1 to Normal the weight goes from 700
// to 400 while italics and colours stay.
void HtmlEditor::applyParagraphStyle(int index, bool resetCharacters)
{
    HtmlTextEdit *edit = ui->f_textedit;
    QTextCursor cursor = edit->textCursor();
    // The edit block makes the cursor's changes one undo step; each path has to reach
    // endEditBlock().
    cursor.beginEditBlock();
    cursor.select(QTextCursor::LineUnderCursor);
    if (index < 0 || index >= int(paragraphStyles.size()))
        index = 0;
    const TParagraphStyle &style = paragraphStyles[std::size_t(index)];

    // Starting from the present block format keeps alignment and indent, which setBlockFormat
    // would otherwise replace.
    QTextBlockFormat blockFormat = cursor.blockFormat();
    blockFormat.setHeadingLevel(style.headingLevel);
    blockFormat.setTopMargin(style.topMargin);
    blockFormat.setBottomMargin(style.bottomMargin);
    cursor.setBlockFormat(blockFormat);

    if (index == 0 && resetCharacters) {
        const QTextCharFormat plain;
        cursor.setBlockCharFormat(plain);
        cursor.setCharFormat(plain);
        edit->setCurrentCharFormat(plain);
    } else {
        QTextCharFormat format;
        format.setFontWeight(style.fontWeight);
        format.setProperty(QTextFormat::FontSizeAdjustment, style.sizeAdjustment);
        cursor.setBlockCharFormat(format);
        cursor.mergeCharFormat(format);
        edit->mergeCurrentCharFormat(format);
    }
    cursor.endEditBlock();
    edit->setFocus(Qt::TabFocusReason);
}

// Gives the document as the HTML between the body tags, shortened for storing; an empty document
// gives an empty string. The work is done on a clone, so neither the text nor the undo history of
// the edit changes.
QString HtmlEditor::bodyHtml() const
{
    const std::unique_ptr<QTextDocument> copy(ui->f_textedit->document()->clone());

    // The heading element carries weight and size: its runs repeating them would turn
    // into spans that survive a change of the paragraph style.
    struct TRun
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    // The runs are gathered first and changed afterwards, because setCharFormat can split or join
    // the fragments being iterated. The positions stay right, as formatting does not move text.
    QList<TRun> runs;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() <= 0)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                runs.append({fragment.position(), fragment.length(), fragment.charFormat()});
        }
    }
    for (TRun &run : runs) {
        run.format.clearProperty(QTextFormat::FontWeight);
        run.format.clearProperty(QTextFormat::FontPointSize);
        run.format.clearProperty(QTextFormat::FontSizeAdjustment);
        QTextCursor cursor(copy.get());
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }

    QString html = copy->toHtml();
    const qsizetype body = html.indexOf(QLatin1String("<body"));
    if (body >= 0) {
        // The search starts behind "<body", so the attributes of that tag are skipped and the next
        // '<' opens the first element of the content.
        const qsizetype first = html.indexOf(QLatin1Char('<'), body + 5);
        const qsizetype end = html.lastIndexOf(QLatin1String("</body"));
        if (first >= 0 && end >= first)
            html = html.mid(first, end - first);
    }
    // Each pass takes one kind of declaration out and joins what stood around it: p
    // style="margin-top:12px; color:red;" becomes p style="color:red;".
    for (const QRegularExpression &pattern : defaultDeclarationPatterns())
        html.replace(pattern, QStringLiteral("\\1\\2"));
    // Runs last, because a style attribute becomes empty through the passes above.
    html.replace(emptyStylePattern(), QStringLiteral("\\1"));
    if (html == QLatin1String("<p><br /></p>"))
        return QString();
    return html;
}

void HtmlEditor::clearSource()
{
    // The paragraph combo follows the cursor into the emptied document at once, while
    // the text edit keeps the heading's character format for typing: whether the style
    // needs resetting is read before clearing.
    const bool styled = ui->f_paragraph->currentValue(0) != 0;
    ui->f_textedit->clear();
    if (styled) {
        ui->f_paragraph->setCurrentValue(0);
        applyParagraphStyle(0, true);
    }
}

// A square of the colour in a black frame one pixel wide: at swatchSize 20 the coloured part is 18
// by 18.
QIcon HtmlEditor::colorSwatch(const QColor &color) const
{
    QImage image(swatchSize, swatchSize, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is converted, as an image should not
        // be read while it is being painted on.
        QPainter painter(&image);
        painter.fillRect(image.rect().adjusted(1, 1, -1, -1), color);
    }
    return QIcon(QPixmap::fromImage(image));
}

int HtmlEditor::currentFontValue() const
{
    return ui->f_fontfamily->currentValue(0);
}

void HtmlEditor::focusInEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    ui->f_textedit->setFocus(Qt::TabFocusReason);
}

void HtmlEditor::forceNormal()
{
    if (ui->f_paragraph->currentValue(0) != 0) {
        // Setting the combo by code is not a user's choice and does not apply the style, so the
        // next call does.
        ui->f_paragraph->setCurrentValue(0);
        applyParagraphStyle(0, true);
    }
}

bool HtmlEditor::isModified() const
{
    return ui->f_textedit->document()->isModified();
}

bool HtmlEditor::isReadonly() const
{
    return ui->f_textedit->isReadOnly();
}

QString HtmlEditor::placeholdText() const
{
    return ui->f_textedit->placeholderText();
}

QString HtmlEditor::plainText() const
{
    return ui->f_textedit->toPlainText();
}

void HtmlEditor::selectAll()
{
    ui->f_textedit->selectAll();
}

void HtmlEditor::setAlternateFont(bool on)
{
    setFontValue(on ? 5 : 0);
}

// The timer is created by the first text change that needs it, so until then the interval is just
// stored; a later call also changes the existing timer.
void HtmlEditor::setDelayInterval(int milliseconds)
{
    delayInterval = milliseconds;
    if (delayTimer)
        delayTimer->setInterval(milliseconds);
}

void HtmlEditor::setDelayedTextChangedSignal(bool on)
{
    delayedTextChangedSignal = on;
}

void HtmlEditor::setFitToContents(bool on)
{
    fitToContents = on;
    if (on)
        ui->f_textedit->resizeToContents();
}

// Unlike a choice in the combo, this gives the font to the block as well, so that text typed into
// an empty editor has it.
void HtmlEditor::setFontValue(int value)
{
    const int index = ui->f_fontfamily->indexOfValue(value);
    ui->f_fontfamily->setCurrentIndex(index);
    applyFontFamily(index, true);
}

// Loads a text and puts the cursor at its start. When style differs from the one in place, the
// edit is emptied and polished again before the text is loaded.
void HtmlEditor::setHtml(const QString &html, const QString &style)
{
    HtmlTextEdit *edit = ui->f_textedit;
    // An unset property reads as an invalid QVariant, so an empty style is turned into one: it
    // compares equal when none is set, and setting it removes the property.
    const QVariant wanted = style.isEmpty() ? QVariant() : QVariant(style);
    if (edit->property("style") != wanted) {
        edit->clear();
        edit->setProperty("style", wanted);
        // Style sheet rules that select by a property are not evaluated again when it changes;
        // unpolish and polish force that. this->style() is written out because the parameter hides
        // the method.
        QStyle *editorStyle = this->style();
        editorStyle->unpolish(edit);
        editorStyle->polish(edit);
    }

    // Stored lists and tables hold line feeds between their elements; read as line
    // breaks of plain text they would wrap the list in a paragraph full of empty lines.
    static const QRegularExpression listOrTable(QStringLiteral(R"(<(?:ul|ol|table)\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    if (!text.contains(listOrTable))
        ensureHtmlLineBreaks(text);
    edit->setHtml(text);

    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();

    // The edit's signals come when position or format changes. A new text may leave both as they
    // were, so the toolbar is brought up to date by hand.
    slotCursorPositionChanged();
    slotCurrentCharFormatChanged(edit->currentCharFormat());
    if (fitToContents)
        edit->resizeToContents();
}

void HtmlEditor::setModified(bool modified)
{
    ui->f_textedit->document()->setModified(modified);
}

void HtmlEditor::setOnlyNormal(bool on)
{
    onlyNormal = on;
    ui->f_paragraph->setEnabled(!on);
    if (on)
        forceNormal();
}

void HtmlEditor::setPlaceholdText(const QString &text)
{
    ui->f_textedit->setPlaceholderText(text);
}

void HtmlEditor::setReadonly(bool on)
{
    ui->f_textedit->setReadOnly(on);
    ui->f_toolbar->setHidden(on);
}

void HtmlEditor::setSingleLine(bool on)
{
    singleLine = on;
    HtmlTextEdit *edit = ui->f_textedit;
    edit->setLineWrapMode(on ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    edit->setWordWrapMode(on ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    edit->setHorizontalScrollBarPolicy(policy);
    edit->setVerticalScrollBarPolicy(policy);
    // A label has no paragraphs to align, list or indent.
    const QList<QWidget *> paragraphTools{ui->lineAlign,           ui->htmled_align_left,    ui->htmled_align_center,
                                          ui->htmled_align_right,  ui->htmled_align_justify, ui->lineListIndent,
                                          ui->htmled_indent_decrease, ui->htmled_indent_increase,
                                          ui->htmled_list_bulleted, ui->htmled_list_numbered};
    for (QWidget *tool : paragraphTools)
        tool->setHidden(on);
}

void HtmlEditor::showBackgroundColor(const QColor &color)
{
    ui->f_bgcolor->setIcon(colorSwatch(color.isValid() ? color : QGuiApplication::palette().color(QPalette::Window)));
}

// The first table entry that lists the family wins, and an unknown family shows entry 0. Heading
// levels 1 to 4 are combo indexes too; level 5 or 6, possible in loaded HTML, shows as Normal.
void HtmlEditor::showFontState(const QFont &font)
{
    int fontIndex = 0;
    const QString family = font.family();
    for (auto it = fontTable.cbegin(); it != fontTable.cend(); ++it) {
        if (it->contains(family)) {
            fontIndex = it.key();
            break;
        }
    }
    ui->f_fontfamily->setCurrentIndex(fontIndex);
    ui->htmled_bold->setChecked(font.bold());
    ui->htmled_italic->setChecked(font.italic());
    ui->htmled_underlined->setChecked(font.underline());
    ui->htmled_strikethrough->setChecked(font.strikeOut());

    const QTextCursor cursor = ui->f_textedit->textCursor();
    const int level = cursor.blockFormat().headingLevel();
    ui->f_paragraph->setCurrentIndex(level >= 1 && level <= 4 ? level : 0);
    showListState(cursor.currentList());
}

void HtmlEditor::showForegroundColor(const QColor &color)
{
    ui->f_fgcolor->setIcon(
        colorSwatch(color.isValid() ? color : QGuiApplication::palette().color(QPalette::WindowText)));
}

void HtmlEditor::showListState(const QTextList *list)
{
    const QTextListFormat::Style style = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    ui->htmled_list_bulleted->setChecked(style == QTextListFormat::ListDisc);
    ui->htmled_list_numbered->setChecked(style == QTextListFormat::ListDecimal);
}

void HtmlEditor::slotClipboardDataChanged()
{
    if (const QMimeData *data = QGuiApplication::clipboard()->mimeData())
        ui->f_paste->setEnabled(data->hasText());
}

void HtmlEditor::slotCurrentCharFormatChanged(const QTextCharFormat &format)
{
    showFontState(format.font());
    ui->htmled_subscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    ui->htmled_superscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    const QBrush background = format.background();
    // A brush that was never set is not opaque and gives an invalid colour, for which the swatch
    // shows the palette's colour. A partly transparent colour is shown the same way.
    showBackgroundColor(background.isOpaque() ? background.color() : QColor());
    const QBrush foreground = format.foreground();
    showForegroundColor(foreground.isOpaque() ? foreground.color() : QColor());
    ui->htmled_link->setChecked(format.isAnchor());
}

void HtmlEditor::slotCursorPositionChanged()
{
    HtmlTextEdit *edit = ui->f_textedit;
    // The mask keeps the horizontal flags: left with top, 0x21, gives 1, the id of the left
    // button.
    const int id = int(edit->alignment()) & 0x1F;
    if (QAbstractButton *button = alignGroup->button(id)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = alignGroup->checkedButton()) {
        // An exclusive group never unchecks its last button by itself.
        alignGroup->setExclusive(false);
        checked->setChecked(false);
        alignGroup->setExclusive(true);
    }
    QTextList *list = edit->textCursor().currentList();
    // The list buttons are set again here just when the cursor moves to another list, or into or
    // out of one.
    if (list != lastList) {
        lastList = list;
        showListState(list);
    }
}

// Each change starts the wait again, so a burst of typing gives one timeout: with an interval of
// 300, changes at 0 and 200 ms lead to one at 500 ms. With both features off the change is
// ignored.
void HtmlEditor::textChangedSlot()
{
    if (!delayedTextChangedSignal && !fitToContents)
        return;
    if (!delayTimer) {
        delayTimer = new QTimer(this);
        delayTimer->setSingleShot(true);
        delayTimer->setInterval(delayInterval);
        connect(delayTimer, &QTimer::timeout, this, &HtmlEditor::timerSlot);
    } else {
        delayTimer->stop();
    }
    delayTimer->start();
}

HtmlTextEdit *HtmlEditor::textEdit() const
{
    return ui->f_textedit;
}

void HtmlEditor::textFamily(int index)
{
    applyFontFamily(index, false);
}

void HtmlEditor::textSource()
{
    const double scale = dpiScaleForDevice(this);
    // exec() runs an event loop in which the editor, and with it the dialog as its child, may be
    // deleted. The QPointer then turns null and the clean-up is skipped.
    QPointer<QDialog> dialog =
        new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("HtmlSourceDialog"));
    dialog->setWindowTitle(QStringLiteral(" "));
    auto *heading = new QLabel(tr("Document source"), dialog);
    heading->setProperty("style", QStringLiteral("heading1"));
    auto *source = new QPlainTextEdit(dialog);
    source->setReadOnly(true);
    source->setProperty("style", QStringLiteral("readonlyWhite"));
    source->setPlainText(bodyHtml());
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(heading);
    layout->addWidget(source);
    dialog->setMinimumSize(qRound(600 * scale), qRound(400 * scale));
    dialog->resize(size());
    dialog->exec();
    if (dialog)
        dialog->deleteLater();
}

// Both flags are read when the timer fires, so a feature switched off meanwhile does nothing. The
// resize comes first, so that receivers of the signal find the edit already resized.
void HtmlEditor::timerSlot()
{
    if (fitToContents)
        ui->f_textedit->resizeToContents();
    if (delayedTextChangedSignal)
        emit textChangedDelayed();
}
