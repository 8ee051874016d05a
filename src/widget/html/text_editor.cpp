/*
 * Builds a pane of tool bars around one text edit and keeps the controls and the text in step in
 * both directions. A user's click or choice reaches a slot that puts one property into a character
 * format, and mergeFormat applies it according to the current mode. In the other direction, the
 * text edit's signals lead to the sync methods, which set the buttons and boxes to match the
 * cursor. This makes no loop, because the slots listen to triggered and textActivated, which are
 * not emitted when code changes a control.
 */
#include "widget/html/text_editor.h"

#include "widget/html/safe_text_document.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

namespace {

// Has no trailing slash, so each use adds its own, as in "/editundo.png". The leading colon makes
// it a path into the program's compiled-in resources.
const QString imagePath = QStringLiteral(":/images/win");

// Sizes outside this range are typing slips, and huge ones stall the layout.
constexpr double smallestPointSize = 1.0;
constexpr double largestPointSize = 400.0;

QPixmap colorPixmap(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

// The order matters: the actions must exist before they are connected and enabled below, and the
// document must be replaced before its undo and redo signals are connected, or the connections
// would belong to the discarded one.
TTextEditor::TTextEditor(QWidget *parent)
    : QMainWindow(parent)
{
    // A pane inside a dialog or form, not a window of its own.
    setWindowFlags(Qt::Widget);
    setupEditActions();
    setupTextActions();

    textEdit = new QTextEdit(this);
    // Label texts come from score files of other users: they never read local files.
    textEdit->setDocument(new TSafeTextDocument(textEdit));
    const QFont font(QStringLiteral("Arial"), 10);
    textEdit->setFont(font);
    textEdit->document()->setDefaultFont(font);
    textEdit->setTextColor(Qt::black);
    textEdit->setAlignment(Qt::AlignLeft);
    // Setting the alignment is recorded as an edit; a new editor has nothing to undo.
    textEdit->document()->clearUndoRedoStacks();
    setCentralWidget(textEdit);
    textEdit->setFocus();

    // Fetched after setDocument, so this is the document that the editor really shows.
    QTextDocument *document = textEdit->document();
    connect(textEdit, &QTextEdit::currentCharFormatChanged, this, &TTextEditor::currentCharFormatChanged);
    connect(textEdit, &QTextEdit::cursorPositionChanged, this, &TTextEditor::cursorPositionChanged);
    connect(document, &QTextDocument::undoAvailable, actionUndo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, actionRedo, &QAction::setEnabled);
    connect(actionUndo, &QAction::triggered, textEdit, &QTextEdit::undo);
    connect(actionRedo, &QAction::triggered, textEdit, &QTextEdit::redo);
    connect(actionCut, &QAction::triggered, textEdit, &QTextEdit::cut);
    connect(actionCopy, &QAction::triggered, textEdit, &QTextEdit::copy);
    connect(actionPaste, &QAction::triggered, textEdit, &QTextEdit::paste);
    connect(textEdit, &QTextEdit::copyAvailable, actionCut, &QAction::setEnabled);
    connect(textEdit, &QTextEdit::copyAvailable, actionCopy, &QAction::setEnabled);
    // The clipboard belongs to the whole application and outlives this pane; Qt drops the
    // connection when the pane is destroyed.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TTextEditor::clipboardDataChanged);

    // The signals connected above report changes only, so the controls are brought to the starting
    // state by hand.
    syncFontControls(textEdit->font());
    syncColorIcon(textEdit->textColor());
    syncAlignmentAction(textEdit->alignment());
    actionUndo->setEnabled(document->isUndoAvailable());
    actionRedo->setEnabled(document->isRedoAvailable());
    // Nothing is selected yet; copyAvailable enables both once there is a selection.
    actionCut->setEnabled(false);
    actionCopy->setEnabled(false);
    // The editor starts in rich mode, the one mode in which subscript and superscript are offered.
    actionHtml->setChecked(true);
    actionTextSub->setEnabled(true);
    actionTextSuper->setEnabled(true);
}

// The text edit, actions and tool bars are children in Qt's object tree and are deleted with the
// pane.
TTextEditor::~TTextEditor() = default;

Qt::Alignment TTextEditor::alignment() const
{
    // The alignment of the paragraph at the cursor; in rich mode other paragraphs may differ.
    return textEdit->alignment();
}

void TTextEditor::applyAlignment(Qt::Alignment alignment)
{
    // QTextEdit aligns the current paragraph, or all paragraphs the selection touches.
    if (isRichText()) {
        textEdit->setAlignment(alignment);
    } else {
        // textCursor() returns a copy. Position and formats are read from it before the whole
        // document is selected, because selecting moves the cursor and its formats would then
        // describe another place.
        QTextCursor cursor = textEdit->textCursor();
        const int position = cursor.position();
        QTextBlockFormat blockFormat = cursor.blockFormat();
        const QTextCharFormat charFormat = cursor.charFormat();
        blockFormat.setAlignment(alignment);
        // One edit block, so that a single undo takes back both format changes.
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.setBlockFormat(blockFormat);
        cursor.setCharFormat(charFormat);
        // Puts the cursor back and drops the selection: with the cursor at 5 in a text of 20
        // characters, select() spans 0 to 20 and this returns to 5. Only the position was kept, so
        // a selection the user had is gone afterwards.
        cursor.setPosition(position);
        cursor.endEditBlock();
        textEdit->setTextCursor(cursor);
    }
    // A changed alignment need not move the cursor, so cursorPositionChanged can't be relied on to
    // update the buttons.
    syncAlignmentAction(alignment);
}

void TTextEditor::clipboardDataChanged()
{
    // Goes by text alone: a clipboard that holds just a picture leaves the action disabled.
    actionPaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

QTextCharFormat TTextEditor::currentCharFormat() const
{
    // Within a paragraph this is the format of the character before the cursor: between a bold "a"
    // and a normal "b" it is bold.
    return textEdit->textCursor().charFormat();
}

void TTextEditor::currentCharFormatChanged(const QTextCharFormat &format)
{
    syncFontControls(format.font());
    // A format without a foreground yields Qt's default brush, whose color is black, so uncolored
    // text shows a black swatch.
    syncColorIcon(format.foreground().color());
    // A format holds a single vertical alignment, so at most one of the two buttons ends up
    // checked although they share no action group.
    actionTextSub->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    actionTextSuper->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
}

void TTextEditor::cursorPositionChanged()
{
    // Paragraphs can be aligned differently, so moving from one to another may need another button
    // checked.
    syncAlignmentAction(textEdit->alignment());
}

QString TTextEditor::html() const
{
    return textEdit->document()->toHtml();
}

bool TTextEditor::isRichText() const
{
    // The check state of this action is the only record of the mode here. Checking or unchecking
    // it by code therefore switches how later changes apply, without converting the text.
    return actionHtml->isChecked();
}

void TTextEditor::mergeFormat(const QTextCharFormat &format)
{
    if (isRichText()) {
        QTextCursor cursor = textEdit->textCursor();
        cursor.mergeCharFormat(format);
        // Also merges into the edit's own cursor, so that with no selection the next typed
        // characters take the format.
        textEdit->mergeCurrentCharFormat(format);
    } else {
        mergeIntoWholeText(format);
    }
}

// Makes the whole text uniform: the format at the cursor, with the given properties laid over it,
// replaces every character's format. With a bold "a" in "abc" and the cursor after a normal "c",
// merging italic leaves all three letters italic and none bold.
void TTextEditor::mergeIntoWholeText(const QTextCharFormat &format)
{
    QTextCursor cursor = textEdit->textCursor();
    const int position = cursor.position();
    // Must be read before select(), which moves the cursor to the document's end.
    QTextCharFormat merged = cursor.charFormat();
    merged.merge(format);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    // Sets rather than merges, since a merge would let differences in other properties survive.
    cursor.setCharFormat(merged);
    cursor.setPosition(position);
    cursor.endEditBlock();
    textEdit->setTextCursor(cursor);
    // Text typed next takes the same format, also when the text is empty and has no character to
    // carry it.
    textEdit->setCurrentCharFormat(merged);
}

QString TTextEditor::plainText() const
{
    return textEdit->document()->toPlainText();
}

void TTextEditor::selectAllText()
{
    textEdit->selectAll();
    textEdit->setFocus();
}

void TTextEditor::setAlignmentValue(Qt::Alignment alignment)
{
    applyAlignment(alignment);
}

void TTextEditor::setHtml(const QString &html)
{
    actionHtml->setChecked(true);
    actionTextSub->setEnabled(true);
    actionTextSuper->setEnabled(true);
    // Loading replaces the document's content and resets its undo history, so undo can't bring
    // back the earlier text.
    textEdit->setHtml(html);
    textEdit->document()->setModified(false);
}

void TTextEditor::setPlainText(const QString &text)
{
    setRichText(false);
    textEdit->document()->setPlainText(text);
    // Comes last because switching to plain mode can itself edit the old text and mark the
    // document as modified.
    textEdit->document()->setModified(false);
}

void TTextEditor::setRichText(bool on)
{
    // setChecked doesn't emit triggered, so textHtml isn't entered again from here.
    actionHtml->setChecked(on);
    actionTextSub->setEnabled(on);
    actionTextSuper->setEnabled(on);
    if (!on) {
        actionTextSub->setChecked(false);
        actionTextSuper->setChecked(false);
        // Merging the cursor's format into itself changes nothing in it; the call serves to spread
        // it over the whole text. Entering rich mode needs no such step, as uniform text is valid
        // there.
        mergeIntoWholeText(textEdit->textCursor().charFormat());
    }
}

void TTextEditor::setTextEnabled(bool on)
{
    textEdit->setEnabled(on);
}

// Only creates the actions. The constructor connects them later, because the text edit they act on
// doesn't exist yet.
void TTextEditor::setupEditActions()
{
    QToolBar *bar = addToolBar(tr("Edit Actions"));

    actionUndo = new QAction(QIcon(imagePath + QStringLiteral("/editundo.png")), tr("&Undo"), this);
    actionUndo->setShortcut(QKeySequence::Undo);
    bar->addAction(actionUndo);

    actionRedo = new QAction(QIcon(imagePath + QStringLiteral("/editredo.png")), tr("&Redo"), this);
    actionRedo->setShortcut(QKeySequence::Redo);
    bar->addAction(actionRedo);

    actionCut = new QAction(QIcon(imagePath + QStringLiteral("/editcut.png")), tr("Cu&t"), this);
    actionCut->setShortcut(QKeySequence::Cut);
    actionCut->setEnabled(false);
    bar->addAction(actionCut);

    actionCopy = new QAction(QIcon(imagePath + QStringLiteral("/editcopy.png")), tr("&Copy"), this);
    actionCopy->setShortcut(QKeySequence::Copy);
    actionCopy->setEnabled(false);
    bar->addAction(actionCopy);

    actionPaste = new QAction(QIcon(imagePath + QStringLiteral("/editpaste.png")), tr("&Paste"), this);
    actionPaste->setShortcut(QKeySequence::Paste);
    // The clipboard may already hold text, and dataChanged reports only later changes.
    actionPaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    bar->addAction(actionPaste);
}

// These actions connect to the pane's own slots, so they can be wired before the text edit is
// created; the slots need it only once the user acts.
void TTextEditor::setupTextActions()
{
    QToolBar *bar = addToolBar(tr("Format Actions"));

    actionTextBold = new QAction(QIcon(imagePath + QStringLiteral("/textbold.png")), tr("&Bold"), this);
    actionTextBold->setShortcut(Qt::CTRL | Qt::Key_B);
    QFont bold;
    bold.setBold(true);
    // The action's own font previews its effect where its text is drawn.
    actionTextBold->setFont(bold);
    actionTextBold->setCheckable(true);
    connect(actionTextBold, &QAction::triggered, this, &TTextEditor::textBold);
    bar->addAction(actionTextBold);

    actionTextItalic = new QAction(QIcon(imagePath + QStringLiteral("/textitalic.png")), tr("&Italic"), this);
    actionTextItalic->setShortcut(Qt::CTRL | Qt::Key_I);
    QFont italic;
    italic.setItalic(true);
    actionTextItalic->setFont(italic);
    actionTextItalic->setCheckable(true);
    connect(actionTextItalic, &QAction::triggered, this, &TTextEditor::textItalic);
    bar->addAction(actionTextItalic);

    actionTextUnderline = new QAction(QIcon(imagePath + QStringLiteral("/textunder.png")), tr("&Underline"), this);
    actionTextUnderline->setShortcut(Qt::CTRL | Qt::Key_U);
    QFont underline;
    underline.setUnderline(true);
    actionTextUnderline->setFont(underline);
    actionTextUnderline->setCheckable(true);
    connect(actionTextUnderline, &QAction::triggered, this, &TTextEditor::textUnderline);
    bar->addAction(actionTextUnderline);

    actionTextSub = new QAction(QIcon(imagePath + QStringLiteral("/textsub.png")), tr("&Subscript"), this);
    actionTextSub->setCheckable(true);
    connect(actionTextSub, &QAction::triggered, this, &TTextEditor::textSub);
    bar->addAction(actionTextSub);

    actionTextSuper = new QAction(QIcon(imagePath + QStringLiteral("/textsuper.png")), tr("&Superscript"), this);
    actionTextSuper->setCheckable(true);
    connect(actionTextSuper, &QAction::triggered, this, &TTextEditor::textSuper);
    bar->addAction(actionTextSuper);

    // A group is exclusive by default: checking one action unchecks the others, which
    // syncAlignmentAction relies on. Actions created with the group as parent join it by
    // themselves.
    alignGroup = new QActionGroup(this);
    connect(alignGroup, &QActionGroup::triggered, this, &TTextEditor::textAlignment);
    actionAlignLeft = new QAction(QIcon(imagePath + QStringLiteral("/textleft.png")), tr("&Left"), alignGroup);
    actionAlignLeft->setShortcut(Qt::CTRL | Qt::Key_L);
    actionAlignCenter = new QAction(QIcon(imagePath + QStringLiteral("/textcenter.png")), tr("C&enter"), alignGroup);
    actionAlignCenter->setShortcut(Qt::CTRL | Qt::Key_E);
    actionAlignRight = new QAction(QIcon(imagePath + QStringLiteral("/textright.png")), tr("&Right"), alignGroup);
    actionAlignRight->setShortcut(Qt::CTRL | Qt::Key_R);
    actionAlignJustify =
        new QAction(QIcon(imagePath + QStringLiteral("/textjustify.png")), tr("&Justify"), alignGroup);
    actionAlignJustify->setShortcut(Qt::CTRL | Qt::Key_J);
    for (QAction *action : alignGroup->actions())
        action->setCheckable(true);
    bar->addActions(alignGroup->actions());

    actionTextColor = new QAction(colorPixmap(Qt::black), tr("&Color..."), this);
    connect(actionTextColor, &QAction::triggered, this, &TTextEditor::textColor);
    bar->addAction(actionTextColor);

    actionHtml = new QAction(QIcon(imagePath + QStringLiteral("/texthtml.png")), tr("&Html"), this);
    actionHtml->setCheckable(true);
    connect(actionHtml, &QAction::triggered, this, &TTextEditor::textHtml);
    bar->addAction(actionHtml);

    auto *fontBar = new QToolBar(this);
    fontBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    fontBar->setWindowTitle(tr("Format Actions"));
    // Starts a second row; without the break the font bar would share the row of the other tool
    // bars.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, fontBar);

    comboFont = new QFontComboBox(fontBar);
    fontBar->addWidget(comboFont);
    // textActivated comes from the user's choice only, so syncFontControls can move the selection
    // without reformatting the text.
    connect(comboFont, &QComboBox::textActivated, this, &TTextEditor::textFamily);

    comboSize = new QComboBox(fontBar);
    comboSize->setObjectName(QStringLiteral("comboSize"));
    fontBar->addWidget(comboSize);
    // Editable so that sizes missing from the standard list, such as 13.5, can be typed.
    comboSize->setEditable(true);
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        comboSize->addItem(QString::number(size));
    connect(comboSize, &QComboBox::textActivated, this, &TTextEditor::textSize);
    // A size that isn't listed gives -1 and leaves the box without a selection. The constructor
    // sets it again from the editor's font.
    comboSize->setCurrentIndex(comboSize->findText(QString::number(QApplication::font().pointSize())));
}

// Tests single bits because an alignment may carry further flags: AlignRight with AlignAbsolute
// still checks the right button. With no horizontal flag the buttons stay as they are.
void TTextEditor::syncAlignmentAction(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        actionAlignLeft->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        actionAlignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        actionAlignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        actionAlignJustify->setChecked(true);
}

void TTextEditor::syncColorIcon(const QColor &color)
{
    actionTextColor->setIcon(colorPixmap(color));
}

void TTextEditor::syncFontControls(const QFont &font)
{
    constexpr Qt::MatchFlags exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    // QFontInfo names the family really in use, so a font missing on this machine shows as its
    // substitute.
    comboFont->setCurrentIndex(comboFont->findText(QFontInfo(font).family(), exact));
    // 10 points is looked up as "10" and 10.5 as "10.5". A size without an entry gives -1, which
    // empties the box.
    comboSize->setCurrentIndex(comboSize->findText(QString::number(font.pointSizeF()), exact));
    actionTextBold->setChecked(font.bold());
    actionTextItalic->setChecked(font.italic());
    actionTextUnderline->setChecked(font.underline());
}

void TTextEditor::textAlignment(QAction *a)
{
    if (a == actionAlignLeft)
        applyAlignment(Qt::AlignLeft);
    else if (a == actionAlignCenter)
        applyAlignment(Qt::AlignHCenter);
    else if (a == actionAlignRight)
        applyAlignment(Qt::AlignRight);
    else if (a == actionAlignJustify)
        applyAlignment(Qt::AlignJustify);
}

void TTextEditor::textBold()
{
    QTextCharFormat format;
    // The action has already toggled when its slot runs, so isChecked() is the wanted state. Off
    // needs an explicit 400, because a merge leaves properties that are not set untouched.
    format.setFontWeight(actionTextBold->isChecked() ? 700 : 400);
    mergeFormat(format);
}

void TTextEditor::textColor()
{
    const QColor color = QColorDialog::getColor(textEdit->textColor(), this, QString());
    // Cancelling the dialog returns an invalid color; text and swatch then stay unchanged.
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    mergeFormat(format);
    syncColorIcon(color);
}

void TTextEditor::textFamily(const QString &f)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{f});
    mergeFormat(format);
}

void TTextEditor::textHtml()
{
    setRichText(actionHtml->isChecked());
}

void TTextEditor::textItalic()
{
    QTextCharFormat format;
    format.setFontItalic(actionTextItalic->isChecked());
    mergeFormat(format);
}

void TTextEditor::textSize(const QString &p)
{
    bool ok = false;
    const double pointSize = p.toDouble(&ok);
    // Both limits are included: 1 and 400 pass, 0.5 and 401 don't. The number is read in the C
    // locale, so "10.5" is accepted while "10,5" and "12pt" are refused.
    if (!ok || pointSize < smallestPointSize || pointSize > largestPointSize) {
        // The editable box has taken the typed text as an entry of its own: it goes
        // again, and the box shows the size in use.
        const int typed = comboSize->findText(p, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (typed >= 0)
            comboSize->removeItem(typed);
        syncFontControls(textEdit->textCursor().charFormat().font());
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    mergeFormat(format);
}

void TTextEditor::textSub()
{
    QTextCharFormat format;
    // Normal is set explicitly to take the subscript away. Turning subscript on replaces a
    // superscript, since both are values of the same property.
    format.setVerticalAlignment(actionTextSub->isChecked() ? QTextCharFormat::AlignSubScript
                                                           : QTextCharFormat::AlignNormal);
    mergeFormat(format);
}

void TTextEditor::textSuper()
{
    QTextCharFormat format;
    format.setVerticalAlignment(actionTextSuper->isChecked() ? QTextCharFormat::AlignSuperScript
                                                             : QTextCharFormat::AlignNormal);
    mergeFormat(format);
}

void TTextEditor::textUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(actionTextUnderline->isChecked());
    mergeFormat(format);
}
