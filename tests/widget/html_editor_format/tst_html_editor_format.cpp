/*
 * Drives a real HtmlEditor through its tool buttons, menu and dialogs, and checks the resulting
 * text formats, button states and undo steps. Each test builds its own editor, loads HTML with
 * setHtml(), places the cursor or selection with select(), triggers a control and then reads
 * formats back by character index through charAt(). Dialogs are answered by one shared script
 * object that init() resets and hooks into the application and cleanup() unhooks, so a test must
 * set its script before the click that opens the dialog. Selections use cursor positions, while
 * the checks use character indexes.
 */
#include "widget/html/html_editor.h"

#include "widget/html/html_editor_link.h"
#include "widget/html/html_text_edit.h"
#include "widget/value/combo_box.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <functional>

namespace {

// Plays the user's part in the colour and link dialogs once their event loops run.
class TDialogScript : public QObject
{
public:
    // While a function is empty, dialogs of its kind are neither answered nor counted. The
    // function is looked up when the queued call runs, not when the dialog shows.
    std::function<void(QColorDialog *)> colorActions;
    std::function<void(THtmlEditorLink *)> linkActions;
    // Counts only dialogs that had a script, which lets a test tell an answered dialog from one
    // that did not open.
    int dialogsShown = 0;

    // Installed on the application, so it sees the events of every object and picks out the
    // dialogs by type as they are shown. It returns false on every path, because returning true
    // would swallow the event and keep the dialog from handling its own Show.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *colors = qobject_cast<QColorDialog *>(object); colors && colorActions) {
            ++dialogsShown;
            // Queued, because the dialog is still in the middle of being shown here and closing it
            // now would come before its event loop could notice. With the dialog as context
            // object, the call is dropped if the dialog is destroyed first.
            QMetaObject::invokeMethod(colors, [this, colors] { colorActions(colors); }, Qt::QueuedConnection);
        } else if (auto *link = qobject_cast<THtmlEditorLink *>(object); link && linkActions) {
            ++dialogsShown;
            QMetaObject::invokeMethod(link, [this, link] { linkActions(link); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// Searches all descendants by object name. A missing button aborts the whole run through qFatal,
// so callers use the result without a null check.
QToolButton *toolButton(const HtmlEditor &editor, const QString &name)
{
    auto *button = editor.findChild<QToolButton *>(name);
    if (!button)
        qFatal("No tool button %s", qPrintable(name));
    return button;
}

// Compares the full action text, so a reworded menu entry or an added mnemonic ampersand ends in
// the qFatal below. Only the menu's own actions are searched, not those of submenus.
void triggerMenu(const HtmlEditor &editor, const QString &text)
{
    const QList<QAction *> actions = toolButton(editor, QStringLiteral("btnMisc_htmled"))->menu()->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    qFatal("No menu action %s", qPrintable(text));
}

// Takes cursor positions, which lie between characters: 2 and 9 select characters 2 to 8. Equal
// values just place the cursor. The order matters, since position is where the cursor ends up and
// some commands take their format from there.
void select(HtmlEditor &editor, int anchor, int position)
{
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so moving it has no effect on the editor until it is set
    // back.
    editor.textEdit()->setTextCursor(cursor);
}

// The format of the character at index (not of a cursor position).
QTextCharFormat charAt(const HtmlEditor &editor, int index)
{
    QTextCursor cursor(editor.textEdit()->document());
    // charFormat() describes the character before the cursor, hence the step of one: for character
    // 6 the cursor goes to position 7.
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

// Samples one pixel in the middle of the icon, which is where the colour buttons are expected to
// show their current colour.
QColor centreOf(const QIcon &icon)
{
    return icon.pixmap(20, 20).toImage().pixelColor(10, 10);
}

enum TCharacterProperty { cpBold, cpItalic, cpUnderline, cpStrikeOut, cpSuperscript, cpSubscript };

// Superscript and subscript are two values of the same vertical alignment property, so a character
// can have at most one of them. Bold means a weight of exactly 700; other heavy weights do not
// count.
bool hasProperty(const QTextCharFormat &format, TCharacterProperty property)
{
    switch (property) {
    case cpBold:
        return format.fontWeight() == 700;
    case cpItalic:
        return format.fontItalic();
    case cpUnderline:
        return format.fontUnderline();
    case cpStrikeOut:
        return format.fontStrikeOut();
    case cpSuperscript:
        return format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    case cpSubscript:
        return format.verticalAlignment() == QTextCharFormat::AlignSubScript;
    }
    return false;
}

const QString sentence = QStringLiteral("<p>quick brown fox</p>");

} // namespace

// Lets the enum travel through the test data table as a QVariant. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TCharacterProperty)

class THtmlEditorFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void characterToggles_data();
    void characterToggles();
    void boldStaysInHeading();
    void textColour();
    void cancelledColourRemovesIt();
    void backgroundColour();
    void lists();
    void indentation_data();
    void indentation();
    void centringTakesCursorParagraphFormat();
    void removeCharacterFormatting();
    void removeAllFormatting();
    void removeAllFormattingOfEmptyDocument();
    void editExistingLink();
    void linkFromSelectedText();
    void blankAddressRemovesLink();

private:
    // Outlives the single tests, so it may still hold lambdas that refer to local variables of a
    // finished one; init() clears them before the filter is active again.
    TDialogScript mScript;
};

// Qt Test calls this before every test function and, for data-driven ones, before every row, so
// the dialog count starts at 0 each time.
void THtmlEditorFormatTest::init()
{
    mScript.colorActions = nullptr;
    mScript.linkActions = nullptr;
    mScript.dialogsShown = 0;
    qApp->installEventFilter(&mScript);
}

// Also runs after a failed check, so the filter is not left installed for the next test.
void THtmlEditorFormatTest::cleanup()
{
    qApp->removeEventFilter(&mScript);
}

void THtmlEditorFormatTest::characterToggles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<TCharacterProperty>("property");
    QTest::addColumn<bool>("withSelection");

    const QList<std::pair<const char *, TCharacterProperty>> buttons{
        {"htmled_bold", cpBold},
        {"htmled_italic", cpItalic},
        {"htmled_underlined", cpUnderline},
        {"htmled_strikethrough", cpStrikeOut},
        {"htmled_superscript", cpSuperscript},
        {"htmled_subscript", cpSubscript},
    };
    // Gives two rows per button, twelve in all: one with a selection across a word boundary and
    // one with only a cursor inside a word.
    for (const auto &[button, property] : buttons) {
        QTest::addRow("%s, selection", button) << QString::fromLatin1(button) << property << true;
        QTest::addRow("%s, word", button) << QString::fromLatin1(button) << property << false;
    }
}

void THtmlEditorFormatTest::characterToggles()
{
    QFETCH(QString, button);
    QFETCH(TCharacterProperty, property);
    QFETCH(bool, withSelection);

    HtmlEditor editor;
    editor.setHtml(sentence, QString());
    // Characters: "quick" 0-4, "brown" 6-10, "fox" 12-14.
    QList<int> inside;
    QList<int> outside;
    if (withSelection) {
        // Covers characters 2 to 8, "ick bro". Only these may change, although the selection
        // starts and ends in the middle of words.
        select(editor, 2, 9);
        inside = {2, 5, 8};
        outside = {1, 9, 12};
    } else {
        // A bare cursor between "r" and "o" of "brown" stands for the whole word, 6 to 10. The
        // spaces at 5 and 11 must stay unformatted.
        select(editor, 8, 8);
        inside = {6, 8, 10};
        outside = {4, 5, 11};
    }
    toolButton(editor, button)->click();
    for (int index : inside)
        QVERIFY2(hasProperty(charAt(editor, index), property), qPrintable(QString::number(index)));
    for (int index : outside)
        QVERIFY2(!hasProperty(charAt(editor, index), property), qPrintable(QString::number(index)));

    if (!withSelection) {
        // The text typed next takes the format too.
        QTest::keyClicks(editor.textEdit(), QStringLiteral("Z"));
        // The click must leave the cursor at position 8, so the typed letter becomes character 8.
        QVERIFY(hasProperty(charAt(editor, 8), property));
    }

    // The button shows the format at the cursor, and a second click takes it off again.
    select(editor, 6, 9);
    // Characters 6 to 8 have the format in both kinds of row: they lie inside the first selection,
    // or they are "br" and the typed "Z" of the formatted word.
    QVERIFY(toolButton(editor, button)->isChecked());
    toolButton(editor, button)->click();
    QVERIFY(!hasProperty(charAt(editor, 7), property));
    QVERIFY(!toolButton(editor, button)->isChecked());
}

void THtmlEditorFormatTest::boldStaysInHeading()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<h2>Title</h2>"), QString());
    select(editor, 2, 2);
    QToolButton *bold = toolButton(editor, QStringLiteral("htmled_bold"));
    QVERIFY(bold->isChecked());
    // On an ordinary word this click would take bold off. In a heading both the button and the
    // text have to stay bold.
    bold->click();
    QVERIFY(bold->isChecked());
    QVERIFY(charAt(editor, 2).font().bold());
}

void THtmlEditorFormatTest::textColour()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p><b>bold</b>plain rest</p>"), QString());
    // From left to right, ending on a plain character: the whole selection takes that
    // character's format with the new colour.
    select(editor, 0, 6);
    // The text is "bold" at 0 to 3 and "plain rest" from 4. The selection covers 0 to 5 and its
    // cursor end follows the plain character 5, which is why bold is expected to vanish from 0 to
    // 3.
    mScript.colorActions = [](QColorDialog *dialog) {
        dialog->setCurrentColor(Qt::red);
        dialog->accept();
    };
    toolButton(editor, QStringLiteral("f_fgcolor"))->click();
    // Confirms that the dialog opened exactly once and was answered by the script.
    QCOMPARE(mScript.dialogsShown, 1);
    for (int index : {0, 3, 5}) {
        QCOMPARE(charAt(editor, index).foreground().color(), QColor(Qt::red));
        QVERIFY(!charAt(editor, index).font().bold());
    }
    // Asks for the property rather than the colour, because an unset brush still reports a colour.
    // Character 6 is the first one past the selection.
    QVERIFY(!charAt(editor, 6).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(centreOf(toolButton(editor, QStringLiteral("f_fgcolor"))->icon()), QColor(Qt::red));
    // The text typed next is red too.
    QCOMPARE(editor.textEdit()->currentCharFormat().foreground().color(), QColor(Qt::red));
}

void THtmlEditorFormatTest::cancelledColourRemovesIt()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p><span style=\"color:#00ff00\">green</span> text</p>"), QString());
    select(editor, 2, 2);
    QColor offered;
    // Writes to a local by reference. That and the checks after the click rely on the dialog being
    // finished when click() returns.
    mScript.colorActions = [&offered](QColorDialog *dialog) {
        offered = dialog->currentColor();
        dialog->reject();
    };
    toolButton(editor, QStringLiteral("f_fgcolor"))->click();
    QCOMPARE(offered, QColor(Qt::green));
    // The cursor stood inside "green" without a selection, so rejecting the dialog must clear the
    // colour from the whole word, first to last character.
    for (int index : {0, 4})
        QVERIFY(!charAt(editor, index).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(centreOf(toolButton(editor, QStringLiteral("f_fgcolor"))->icon()),
             QGuiApplication::palette().color(QPalette::WindowText));
}

void THtmlEditorFormatTest::backgroundColour()
{
    HtmlEditor editor;
    editor.setHtml(sentence, QString());
    select(editor, 8, 8);
    mScript.colorActions = [](QColorDialog *dialog) {
        dialog->setCurrentColor(Qt::yellow);
        dialog->accept();
    };
    toolButton(editor, QStringLiteral("f_bgcolor"))->click();
    for (int index : {6, 10})
        QCOMPARE(charAt(editor, index).background().color(), QColor(Qt::yellow));
    QVERIFY(!charAt(editor, 4).hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(centreOf(toolButton(editor, QStringLiteral("f_bgcolor"))->icon()), QColor(Qt::yellow));

    // The cursor is still in "brown", so a second dialog that is rejected must take away the
    // yellow just set. The icon then falls back to the window colour, where the text colour button
    // falls back to the window text colour.
    mScript.colorActions = [](QColorDialog *dialog) { dialog->reject(); };
    toolButton(editor, QStringLiteral("f_bgcolor"))->click();
    QVERIFY(!charAt(editor, 8).hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(centreOf(toolButton(editor, QStringLiteral("f_bgcolor"))->icon()),
             QGuiApplication::palette().color(QPalette::Window));
}

void THtmlEditorFormatTest::lists()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p align=\"center\" style=\"-qt-block-indent:1\">one</p><p>two</p>"), QString());
    QToolButton *bullets = toolButton(editor, QStringLiteral("htmled_list_bulleted"));
    QToolButton *numbers = toolButton(editor, QStringLiteral("htmled_list_numbered"));
    QTextDocument *document = editor.textEdit()->document();

    // "one" is characters 0 to 2, the paragraph break is 3 and "two" is 4 to 6, so positions 1 to
    // 5 touch both paragraphs.
    select(editor, 1, 5);
    numbers->click();
    QTextList *list = document->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
    // Compares the list objects, not just their style: both paragraphs must share one list, or
    // each would start its own numbering.
    QCOMPARE(document->lastBlock().textList(), list);

    // Bullets replace the numbers; the other button goes off.
    bullets->click();
    QVERIFY(!numbers->isChecked());
    QVERIFY(bullets->isChecked());
    // The list is fetched anew instead of through the earlier pointer, since a change of style
    // need not keep the same list object.
    QVERIFY(document->begin().textList());
    QCOMPARE(document->begin().textList()->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(document->lastBlock().textList(), document->begin().textList());

    // Off again: plain paragraphs that keep alignment and indent.
    select(editor, 1, 1);
    bullets->click();
    const QTextBlock first = document->begin();
    QVERIFY(!first.textList());
    // The mask drops any vertical alignment flags, so only the horizontal part is compared.
    QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(first.blockFormat().indent(), 1);
    QCOMPARE(first.blockFormat().headingLevel(), 0);

    // The list change is one undo step.
    editor.textEdit()->undo();
    QVERIFY(document->begin().textList());
}

void THtmlEditorFormatTest::indentation_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");

    // The first row pins the lower bound: decreasing at 0 must stay at 0 and not go negative. The
    // others move by exactly one step.
    QTest::newRow("decrease at 0") << 0 << "htmled_indent_decrease" << 0;
    QTest::newRow("decrease at 2") << 2 << "htmled_indent_decrease" << 1;
    QTest::newRow("increase at 0") << 0 << "htmled_indent_increase" << 1;
}

void THtmlEditorFormatTest::indentation()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, expected);

    HtmlEditor editor;
    // Uses Qt's own style property for block indent, so the paragraph starts at the level given by
    // the row.
    editor.setHtml(QStringLiteral("<p style=\"-qt-block-indent:%1\">text</p>").arg(start), QString());
    select(editor, 2, 2);
    toolButton(editor, button)->click();
    QCOMPARE(editor.textEdit()->document()->begin().blockFormat().indent(), expected);
}

void THtmlEditorFormatTest::centringTakesCursorParagraphFormat()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<h1>Title</h1><p>Body</p>"), QString());
    // From inside the heading into the paragraph: the cursor stands in the paragraph.
    select(editor, 2, 8);
    // "Title" is 0 to 4 and "Body" starts at 6, so position 8 is in the body. Both paragraphs take
    // that paragraph's format plus centring, which costs the first one its heading level.
    toolButton(editor, QStringLiteral("htmled_align_center"))->click();
    for (QTextBlock block = editor.textEdit()->document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().headingLevel(), 0);
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    QVERIFY(toolButton(editor, QStringLiteral("htmled_align_center"))->isChecked());
    QVERIFY(!toolButton(editor, QStringLiteral("htmled_align_left"))->isChecked());
}

void THtmlEditorFormatTest::removeCharacterFormatting()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p><span style=\"font-family:'ZenAnalysis'; font-weight:700; font-style:italic; "
                                  "color:#ff0000; background-color:#ffff00;\">styled</span>"
                                  "<a href=\"https://example.com\"><sup>link</sup></a> rest</p>"),
                   QString());
    // Covers "styled" at 0 to 5 and "link" at 6 to 9, and stops before " rest".
    select(editor, 0, 10);
    triggerMenu(editor, QStringLiteral("Remove character formatting"));

    for (int index : {0, 5}) {
        const QTextCharFormat format = charAt(editor, index);
        QCOMPARE(format.fontWeight(), 400);
        QVERIFY(!format.fontItalic());
        // The family is replaced by an explicit generic one, not just removed. That is why the
        // check outside the selection can look for the absence of the property.
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{"sans-serif"});
        QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
        // The text colour stays.
        QCOMPARE(format.foreground().color(), QColor(Qt::red));
    }
    // Links and superscript stay.
    const QTextCharFormat link = charAt(editor, 7);
    QVERIFY(link.isAnchor());
    QCOMPARE(link.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Outside the selection nothing changes.
    QVERIFY(!charAt(editor, 12).hasProperty(QTextFormat::FontFamilies));

    for (const char *name : {"htmled_bold", "htmled_italic", "htmled_underlined", "htmled_strikethrough"})
        QVERIFY2(!toolButton(editor, name)->isChecked(), name);
    QCOMPARE(editor.currentFontValue(), 0);
}

void THtmlEditorFormatTest::removeAllFormatting()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<h1>Title</h1>"
                                  "<ul><li><span style=\"color:#ff0000\">red</span></li></ul>"
                                  "<p align=\"center\" style=\"-qt-block-indent:2\"><a href=\"https://e.com\"><b>link</b>"
                                  "</a> <span style=\"background-color:#ffff00\">marked</span></p>"),
                   QString());
    // Only a cursor, no selection: this command must work on the whole document, unlike the one
    // for character formatting.
    select(editor, 2, 2);
    triggerMenu(editor, QStringLiteral("Remove all formatting"));

    QTextDocument *document = editor.textEdit()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QCOMPARE(format.headingLevel(), 0);
        // The margins of the heading the cursor stood in.
        QCOMPARE(format.topMargin(), 18.0);
        QCOMPARE(format.bottomMargin(), 12.0);
        // The property must be gone altogether; an explicit left alignment would fail here.
        QVERIFY(!format.hasProperty(QTextFormat::BlockAlignment));
        QCOMPARE(format.indent(), 0);
        QVERIFY(!block.textList());
        // A fragment is a run of characters with one format, so this loop reaches all text of the
        // paragraph, including the parts between the styled pieces.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat characters = it.fragment().charFormat();
            QVERIFY(!characters.isAnchor());
            QVERIFY(!characters.hasProperty(QTextFormat::ForegroundBrush));
            QVERIFY(!characters.hasProperty(QTextFormat::BackgroundBrush));
            QVERIFY(!characters.hasProperty(QTextFormat::FontWeight));
        }
    }
    // The words and paragraph breaks survive; only their formats go. The cursor, which stood at 2,
    // is expected at the start afterwards.
    QCOMPARE(editor.plainText(), QStringLiteral("Title\nred\nlink marked"));
    QCOMPARE(editor.textEdit()->textCursor().position(), 0);
    QVERIFY(!editor.textEdit()->textCursor().hasSelection());

    // One undo step brings everything back.
    editor.textEdit()->undo();
    // Checks a heading and a list, since block formats and list membership are separate changes
    // that have to be undone together.
    QCOMPARE(document->begin().blockFormat().headingLevel(), 1);
    QVERIFY(document->begin().next().textList());
}

void THtmlEditorFormatTest::removeAllFormattingOfEmptyDocument()
{
    HtmlEditor editor;
    editor.setHtml(QString(), QString());
    // An empty document still has one paragraph without any characters, so the command has nothing
    // to select but must still leave a valid cursor and button state.
    triggerMenu(editor, QStringLiteral("Remove all formatting"));
    QVERIFY(editor.plainText().isEmpty());
    QVERIFY(!editor.textEdit()->textCursor().hasSelection());
    QVERIFY(toolButton(editor, QStringLiteral("htmled_align_left"))->isChecked());
}

void THtmlEditorFormatTest::editExistingLink()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p>See <a href=\"https://example.com/a\">site</a> now</p>"), QString());
    // "site" is characters 4 to 7.
    select(editor, 6, 6);
    QToolButton *linkButton = toolButton(editor, QStringLiteral("htmled_link"));
    QVERIFY(linkButton->isChecked());

    QString offered;
    // The script only closes the dialog, with no accept(), and the new address must still be
    // applied.
    mScript.linkActions = [&offered](THtmlEditorLink *dialog) {
        QLineEdit *field = dialog->findChild<QLineEdit *>(QStringLiteral("link"));
        offered = field->text();
        field->setText(QStringLiteral("example.org/b"));
        dialog->close();
    };
    linkButton->click();
    QCOMPARE(offered, QStringLiteral("https://example.com/a"));
    // The cursor was inside the link without a selection, so the first and last characters show
    // that the whole link was changed.
    for (int index : {4, 7}) {
        const QTextCharFormat format = charAt(editor, index);
        QVERIFY(format.isAnchor());
        QCOMPARE(format.anchorHref(), QStringLiteral("http://example.org/b"));
        QVERIFY(format.fontUnderline());
        QCOMPARE(format.foreground().color(), QGuiApplication::palette().color(QPalette::Link));
    }
    QVERIFY(!charAt(editor, 9).isAnchor());
}

void THtmlEditorFormatTest::linkFromSelectedText()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p>visit example.com today</p>"), QString());
    // "example.com" is characters 6 to 16, so the end position is 17. With no link there yet, the
    // dialog is expected to offer the selected text as the address.
    select(editor, 6, 17);
    QVERIFY(!toolButton(editor, QStringLiteral("htmled_link"))->isChecked());
    QString offered;
    mScript.linkActions = [&offered](THtmlEditorLink *dialog) {
        offered = dialog->findChild<QLineEdit *>(QStringLiteral("link"))->text();
        dialog->close();
    };
    // The shortcut reaches the button from the text edit's window; a shortcut clicks
    // a button once its press has shown.
    editor.show();
    // Keyboard shortcuts need a window that is really shown, which the direct clicks in the other
    // tests do not.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(editor.textEdit(), Qt::Key_L, Qt::ControlModifier);
    // Polls while events are processed, because the key press returns before the button's click
    // has opened and finished the dialog.
    QTRY_COMPARE(offered, QStringLiteral("example.com"));
    QCOMPARE(charAt(editor, 6).anchorHref(), QStringLiteral("http://example.com"));
    QCOMPARE(charAt(editor, 16).anchorHref(), QStringLiteral("http://example.com"));
    QVERIFY(!charAt(editor, 5).isAnchor());
    QVERIFY(!charAt(editor, 17).isAnchor());
}

void THtmlEditorFormatTest::blankAddressRemovesLink()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p>See <a href=\"https://example.com/a\">site</a> now</p>"), QString());
    select(editor, 4, 8);
    mScript.linkActions = [](THtmlEditorLink *dialog) {
        // An empty address is the way to remove a link. The text must then lose the anchor, the
        // underline and the link colour together, or it would still look like a link.
        dialog->findChild<QLineEdit *>(QStringLiteral("link"))->clear();
        dialog->close();
    };
    toolButton(editor, QStringLiteral("htmled_link"))->click();
    for (int index : {4, 7}) {
        const QTextCharFormat format = charAt(editor, index);
        QVERIFY(!format.isAnchor());
        QVERIFY(format.anchorHref().isEmpty());
        QVERIFY(!format.fontUnderline());
        QCOMPARE(format.foreground().color(), QGuiApplication::palette().color(QPalette::Text));
    }
    // Looks at the exported HTML as well, so no leftover anchor can slip into the saved text.
    QVERIFY(!editor.bodyHtml().contains(QStringLiteral("href")));
}

// Creates the application object that init() installs its filter on. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(THtmlEditorFormatTest)
#include "tst_html_editor_format.moc"
