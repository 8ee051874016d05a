/*
 * Drives a rich text editor as a user would, with keys, tool buttons, combo boxes, menu actions
 * and mouse events, and reads the result from the document's formats, the plain text and the
 * stored body HTML. The helpers find child widgets by object name and menu actions by their text,
 * so renaming one breaks tests at run time and not at compile time. Each test builds its own
 * editor. What they share is a dialog script, installed on the application around every test and
 * idle unless a test gives it actions. The link tests redirect URL schemes to a recorder and undo
 * that when they end.
 */
#include "widget/html/html_editor.h"

#include "widget/html/html_text_edit.h"
#include "widget/value/combo_box.h"

#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <functional>

namespace {

// Stands in for the desktop's URL handler, so that no test opens anything.
class TLinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Looked up by its name in a string, which the setUrlHandler() calls must match.
    void open(const QUrl &url) { opened.append(url); }
};

// Runs the script on every dialog that shows, once the dialog's event loop runs.
class TDialogScript : public QObject
{
public:
    // An empty function switches the script off.
    std::function<void(QDialog *)> actions;

    // A dialog run with its own event loop blocks the code that opened it, so the test could not
    // act on it from there. This filter notices the Show event and queues the actions, which then
    // run inside the dialog's loop. The dialog is the context of the queued call, so a dialog
    // destroyed earlier drops it.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && actions) {
            if (auto *dialog = qobject_cast<QDialog *>(object))
                QMetaObject::invokeMethod(dialog, [this, dialog] { actions(dialog); }, Qt::QueuedConnection);
        }
        // The event is merely watched; false lets it go on to its receiver.
        return false;
    }
};

// Covers allowed and refused schemes alike, so that a link opened by mistake is recorded and not
// handed to the desktop.
const char *const linkSchemes[] = {"http", "https", "mailto", "javascript", "file", "zentoria"};

// The order counts: toolBarFollowsCursor() collects the checked names in this order and compares
// them with the lists in its data rows.
const QStringList checkableButtons{
    "htmled_bold",         "htmled_italic",        "htmled_underlined",    "htmled_strikethrough", "htmled_superscript",
    "htmled_subscript",    "htmled_align_left",    "htmled_align_center",  "htmled_align_right",   "htmled_align_justify",
    "htmled_list_bulleted", "htmled_list_numbered", "htmled_link"};

// Does not return null: qFatal() ends the whole test program with the missing name, which tells
// more than a crash in the caller.
QToolButton *toolButton(const HtmlEditor &editor, const QString &name)
{
    auto *button = editor.findChild<QToolButton *>(name);
    if (!button)
        qFatal("No tool button %s", qPrintable(name));
    return button;
}

// Unlike toolButton(), this returns null when no such combo exists.
TComboBox *comboBox(const HtmlEditor &editor, const char *name)
{
    return editor.findChild<TComboBox *>(QLatin1String(name));
}

// The text must match exactly, including the dots of "View document source...". An unknown text
// ends the program, as in toolButton().
QAction *menuAction(const HtmlEditor &editor, const QString &text)
{
    const QList<QAction *> actions = toolButton(editor, QStringLiteral("btnMisc_htmled"))->menu()->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    qFatal("No menu action %s", qPrintable(text));
}

// A negative position means the end of the text. characterCount() includes the closing paragraph
// separator, hence the 1 taken off: "Title" counts 6 characters and its last cursor position is 5.
void placeCursor(HtmlEditor &editor, int position)
{
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.setPosition(position < 0 ? editor.textEdit()->document()->characterCount() - 1 : position);
    editor.textEdit()->setTextCursor(cursor);
}

// Gives one number per paragraph, 0 for body text, so that one comparison checks both how many
// paragraphs there are and what kind they are.
QList<int> headingLevels(const HtmlEditor &editor)
{
    QList<int> levels;
    for (QTextBlock block = editor.textEdit()->document()->begin(); block.isValid(); block = block.next())
        levels.append(block.blockFormat().headingLevel());
    return levels;
}

// charFormat() describes the character before the position, or the one after it at the start of a
// paragraph. Position 2 in "Title" thus reads the "i".
QTextCharFormat formatAt(const HtmlEditor &editor, int position)
{
    QTextCursor cursor(editor.textEdit()->document());
    cursor.setPosition(position);
    return cursor.charFormat();
}

} // namespace

// Qt Test calls init() before and cleanup() after each test, and for a test with a _data slot
// around each of its rows.
class THtmlEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toolBar();
    void storedBodyLoadsBackTheSame_data();
    void storedBodyLoadsBackTheSame();
    void bodyIsCleaned_data();
    void bodyIsCleaned();
    void plainTextKeepsLineBreaks();
    void styleProperty();
    void returnKey_data();
    void returnKey();
    void singleLineMode();
    void paragraphStyles();
    void onlyNormalAndClearingResetCharacters_data();
    void onlyNormalAndClearingResetCharacters();
    void fontFamilies();
    void toolBarFollowsCursor_data();
    void toolBarFollowsCursor();
    void ctrlClickOpensAllowedLinks_data();
    void ctrlClickOpensAllowedLinks();
    void plainClickOnLinkEdits();
    void delayedChangeSignal();
    void fitToContents();
    void pasteTakesPlainText();
    void editButtonsFollowDocument();
    void readonlyHidesToolBar();
    void documentSourceShowsBody();
    void movedTextEditKeepsFollowingEditor();
    void localFilesAreNotRead();

private:
    TDialogScript mDialogScript;
};

void THtmlEditorTest::init()
{
    // Actions set by a test capture its local variables by reference, so they must not survive
    // into the next one.
    mDialogScript.actions = nullptr;
    qApp->installEventFilter(&mDialogScript);
}

void THtmlEditorTest::cleanup()
{
    // Runs after a failed test as well, so the filter is not installed twice.
    qApp->removeEventFilter(&mDialogScript);
}

void THtmlEditorTest::toolBar()
{
    HtmlEditor editor;
    HtmlTextEdit *edit = editor.textEdit();
    QCOMPARE(editor.objectName(), QStringLiteral("HtmlEditor"));
    QCOMPARE(edit->objectName(), QStringLiteral("f_textedit"));
    // Focus given to the editor goes on to the text edit.
    QCOMPARE(editor.focusProxy(), edit);
    QVERIFY(!edit->acceptRichText());
    // Tab moves to the next widget instead of entering a tab character.
    QVERIFY(edit->tabChangesFocus());

    // Shortcuts, and which buttons toggle.
    const QList<std::tuple<QString, QKeySequence, bool>> buttons{
        {"htmled_bold", QKeySequence("Ctrl+B"), true},
        {"htmled_italic", QKeySequence("Ctrl+I"), true},
        {"htmled_underlined", QKeySequence("Ctrl+U"), true},
        {"htmled_strikethrough", QKeySequence(), true},
        {"htmled_list_bulleted", QKeySequence("Ctrl+-"), true},
        {"htmled_list_numbered", QKeySequence("Ctrl+="), true},
        {"htmled_indent_decrease", QKeySequence("Ctrl+,"), false},
        {"htmled_indent_increase", QKeySequence("Ctrl+."), false},
        {"htmled_link", QKeySequence("Ctrl+L"), true},
        {"f_fgcolor", QKeySequence(), false},
    };
    // Covers ten buttons. An empty key sequence in the table means that the button must have no
    // shortcut.
    for (const auto &[name, shortcut, checkable] : buttons) {
        QToolButton *button = toolButton(editor, name);
        QCOMPARE(button->shortcut(), shortcut);
        QCOMPARE(button->isCheckable(), checkable);
        QCOMPARE(button->property("style").toString(), QStringLiteral("btnTool"));
    }
    QCOMPARE(toolButton(editor, "htmled_bold")->toolTip(), QStringLiteral("Bold"));

    // The edit buttons are never shown.
    for (const char *name : {"f_undo", "f_redo", "f_cut", "f_copy", "f_paste"})
        QVERIFY(toolButton(editor, name)->isHidden());
    QVERIFY(editor.findChild<QFrame *>(QStringLiteral("linePaste"))->isHidden());

    QStringList menuTexts;
    const QList<QAction *> menuActions = toolButton(editor, "btnMisc_htmled")->menu()->actions();
    for (const QAction *action : menuActions)
        menuTexts.append(action->text());
    QCOMPARE(menuTexts, (QStringList{"Remove all formatting", "Remove character formatting",
                                     "View document source...", "Clear all content"}));
    QCOMPARE(menuAction(editor, "View document source...")->shortcut(), QKeySequence("Ctrl+O"));
    // On the text edit too, so that the shortcuts work where a host shows it.
    for (QAction *action : menuActions)
        QVERIFY(edit->actions().contains(action));

    TComboBox *paragraph = comboBox(editor, "f_paragraph");
    QStringList paragraphTexts;
    for (int i = 0; i < paragraph->count(); ++i) {
        paragraphTexts.append(paragraph->itemText(i));
        // An item's value equals its index, so the other tests may use the same number for both.
        QCOMPARE(paragraph->valueAt(i, -1), i);
    }
    QCOMPARE(paragraphTexts, (QStringList{"Normal", "Heading 1", "Heading 2", "Heading 3", "Heading 4"}));

    TComboBox *fonts = comboBox(editor, "f_fontfamily");
    QStringList fontTexts;
    for (int i = 0; i < fonts->count(); ++i) {
        fontTexts.append(fonts->itemText(i));
        QCOMPARE(fonts->valueAt(i, -1), i);
    }
    QCOMPARE(fontTexts, (QStringList{"Default", "Serif", "Monospace", "Cursive", "Music Text", "Music Analysis",
                                     "Music Frets"}));
    QCOMPARE(editor.currentFontValue(), 0);

    // Swatches: a 20-pixel square at a UI scale of 1, framed in black.
    const QImage swatch = toolButton(editor, "f_fgcolor")->icon().pixmap(20, 20).toImage();
    QCOMPARE(swatch.size(), QSize(20, 20));
    // The corner lies on the frame, the pixel at (10, 10) well inside the coloured area.
    QCOMPARE(swatch.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(swatch.pixelColor(10, 10), QGuiApplication::palette().color(QPalette::WindowText));
}

// Every body is spelled exactly as the editor writes it, down to the blanks inside the style
// attributes, since the texts are compared character by character.
void THtmlEditorTest::storedBodyLoadsBackTheSame_data()
{
    QTest::addColumn<QString>("body");

    QTest::newRow("paragraph") << "<p>Plain text</p>";
    QTest::newRow("two paragraphs") << "<p>One</p>\n<p>Two</p>";
    QTest::newRow("character formats")
        << "<p>Some <span style=\" font-weight:700;\">bold</span>, <span style=\" font-style:italic;\">italic</span> "
           "and <span style=\" text-decoration: underline;\">underlined</span></p>";
    QTest::newRow("colours") << "<p><span style=\" color:#ff0000; background-color:#ffff00;\">marked</span></p>";
    QTest::newRow("sub- and superscript")
        << "<p>H<span style=\" vertical-align:sub;\">2</span>O x<span style=\" vertical-align:super;\">2</span></p>";
    QTest::newRow("music font") << "<p><span style=\" font-family:'ZenAnalysis';\">V7</span></p>";
    QTest::newRow("headings") << "<h1>Title</h1>\n<h2>Part</h2>\n<p>Body</p>";
    QTest::newRow("italic in a heading") << "<h3><span style=\" font-style:italic;\">Aside</span></h3>";
    QTest::newRow("alignment") << "<p align=\"center\">Centred</p>\n<p align=\"right\">Right</p>";
    QTest::newRow("link") << "<p>See <a href=\"https://example.com/a\"><span style=\" text-decoration: underline; "
                             "color:#0000ff;\">the site</span></a></p>";
    QTest::newRow("line break") << "<p>line one<br />line two</p>";
    QTest::newRow("indented") << "<p style=\" -qt-block-indent:1; \">Indented</p>";
    // Line feeds between elements are no line breaks of the text.
    QTest::newRow("bullet list alone") << "<ul style=\"-qt-list-indent: 1;\">\n<li>one</li>\n<li>two</li></ul>";
    QTest::newRow("numbered list after text")
        << "<p>Steps:</p>\n<ol style=\"-qt-list-indent: 1;\">\n<li>one</li>\n<li>two</li></ol>";
    QTest::newRow("escaped characters") << "<p>a &lt; b &amp;&amp; c &gt; d</p>";
}

// Loads a stored body and stores it again. A difference would mean that opening and saving a text
// alters it although nobody edited it.
void THtmlEditorTest::storedBodyLoadsBackTheSame()
{
    QFETCH(QString, body);
    HtmlEditor editor;
    editor.setHtml(body, QString());
    QCOMPARE(editor.bodyHtml(), body);
}

// Here input and stored text differ: the first column is loaded, the second is what may be left of
// it. An empty document and an empty paragraph both store as nothing at all.
void THtmlEditorTest::bodyIsCleaned_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("body");

    QTest::newRow("empty document") << "" << "";
    QTest::newRow("empty paragraph") << "<p></p>" << "";
    // What stands outside the body element, such as the title, is dropped.
    QTest::newRow("whole page") << "<html><head><title>T</title></head><body><p>x</p></body></html>" << "<p>x</p>";
    // Margins in pixels never reach the stored text, whatever their value.
    QTest::newRow("margins") << "<p style=\"margin-top:5px; margin-bottom:7px; margin-left:30px; margin-right:2px;\">"
                                "x</p>"
                             << "<p>x</p>";
    // Only a zero first-line indent is a default.
    QTest::newRow("first-line indent") << "<p style=\"text-indent:10px;\">x</p>"
                                       << "<p style=\" text-indent:10px;\">x</p>";
    // The heading element carries weight and size; its text runs carry neither.
    QTest::newRow("sized heading run") << "<h2><span style=\"font-size:20pt; font-weight:400;\">Title</span></h2>"
                                       << "<h2>Title</h2>";
    // A heading is bold by itself, so the bold tag adds nothing and disappears.
    QTest::newRow("heading from bold text") << "<h4><b>Title</b></h4>" << "<h4>Title</h4>";
}

void THtmlEditorTest::bodyIsCleaned()
{
    QFETCH(QString, html);
    QFETCH(QString, body);
    HtmlEditor editor;
    editor.setHtml(html, QString());
    QCOMPARE(editor.bodyHtml(), body);
}

void THtmlEditorTest::plainTextKeepsLineBreaks()
{
    HtmlEditor editor;
    // Without tags the text counts as plain text, and its line feed must survive, although HTML
    // would treat it as a blank.
    editor.setHtml(QStringLiteral("line one\nline two"), QString());
    // The break lies inside the paragraph and does not start a new one, which is why it is stored
    // as a br element.
    QCOMPARE(editor.textEdit()->document()->blockCount(), 1);
    QCOMPARE(editor.plainText(), QStringLiteral("line one\nline two"));
    QCOMPARE(editor.bodyHtml(), QStringLiteral("<p>line one<br />line two</p>"));
}

void THtmlEditorTest::styleProperty()
{
    HtmlEditor editor;
    editor.setHtml(QStringLiteral("<p>a</p>"), QStringLiteral("questionText"));
    QCOMPARE(editor.textEdit()->property("style").toString(), QStringLiteral("questionText"));
    QCOMPARE(editor.plainText(), QStringLiteral("a"));
    editor.setHtml(QStringLiteral("<p>b</p>"), QString());
    // An invalid value means that the property is gone, so nothing is left of the style name from
    // the load before.
    QVERIFY(!editor.textEdit()->property("style").isValid());
    QCOMPARE(editor.plainText(), QStringLiteral("b"));
}

// The column levels holds the expected heading level of each paragraph, 0 for body text, and a
// position of -1 means the end of the text.
void THtmlEditorTest::returnKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QString>("text");

    // A value streamed into a row must have exactly the type of its column. Qt::NoModifier alone
    // is of the enum type, not of the flags type, so it gets a typed constant; the other rows
    // convert in place.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Return at the end of a heading goes on with body text: levels 2 and 0.
    QTest::newRow("end of heading") << int(Qt::Key_Return) << none << false << -1 << QList<int>{2, 0} << "Title\n";
    QTest::newRow("keypad Enter at end") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false
                                         << -1 << QList<int>{2, 0} << "Title\n";
    // Splitting a heading makes two headings, since both halves belong to the title.
    QTest::newRow("middle of heading") << int(Qt::Key_Return) << none << false << 2 << QList<int>{2, 2}
                                       << "Ti\ntle";
    QTest::newRow("start of heading") << int(Qt::Key_Return) << none << false << 0 << QList<int>{2, 2} << "\nTitle";
    // With Shift, as with Ctrl in the next row, Return leaves heading and text as they were.
    QTest::newRow("shift") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << -1
                           << QList<int>{2} << "Title";
    QTest::newRow("ctrl") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 2
                          << QList<int>{2} << "Title";
    // In single-line mode Return is swallowed, even at the end, where it would start a new
    // paragraph.
    QTest::newRow("single line") << int(Qt::Key_Return) << none << true << -1 << QList<int>{2} << "Title";
}

void THtmlEditorTest::returnKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, singleLine);
    QFETCH(int, position);
    QFETCH(QList<int>, levels);
    QFETCH(QString, text);

    HtmlEditor editor;
    editor.setSingleLine(singleLine);
    editor.setHtml(QStringLiteral("<h2>Title</h2>"), QString());
    placeCursor(editor, position);
    QTest::keyClick(editor.textEdit(), Qt::Key(key), modifiers);
    QCOMPARE(headingLevels(editor), levels);
    QCOMPARE(editor.plainText(), text);

    // True for the two rows that press Return or Enter at the end of the heading; the other rows
    // are finished here.
    if (levels == QList<int>{2, 0}) {
        // The new paragraph is plain body text, and one undo takes the whole step back.
        QTest::keyClicks(editor.textEdit(), QStringLiteral("x"));
        // After typing, the cursor stands behind the "x", so this reads the format of the "x"
        // itself.
        const QTextCharFormat typed = formatAt(editor, editor.textEdit()->textCursor().position());
        QVERIFY(!typed.font().bold());
        // The heading's larger size is held in this property. It may be absent or 0; both mean
        // normal size.
        QVERIFY(!typed.hasProperty(QTextFormat::FontSizeAdjustment) || typed.intProperty(QTextFormat::FontSizeAdjustment) == 0);
        // The first undo takes back the "x", the second the new paragraph together with its change
        // of format. Were these separate undo steps, level 2 would not stand alone afterwards.
        editor.textEdit()->undo();
        editor.textEdit()->undo();
        QCOMPARE(headingLevels(editor), QList<int>{2});
    }
}

void THtmlEditorTest::singleLineMode()
{
    HtmlEditor editor;
    editor.resize(400, 200);
    // The window has to be shown, because isVisible() is false for all children of a hidden one
    // and the checks below would fail or prove nothing.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    HtmlTextEdit *edit = editor.textEdit();
    // These tools act on whole paragraphs and have no use in a single line, so they hide together
    // with their separators.
    const QStringList paragraphTools{"lineAlign",           "htmled_align_left",    "htmled_align_center",
                                     "htmled_align_right",  "htmled_align_justify", "lineListIndent",
                                     "htmled_indent_decrease", "htmled_indent_increase", "htmled_list_bulleted",
                                     "htmled_list_numbered"};
    const QStringList otherTools{"htmled_bold", "htmled_link", "f_fgcolor", "btnMisc_htmled", "f_paragraph"};

    editor.setSingleLine(true);
    QVERIFY(editor.isSingleLine());
    QCOMPARE(edit->lineWrapMode(), QTextEdit::NoWrap);
    QCOMPARE(edit->wordWrapMode(), QTextOption::NoWrap);
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (const QString &name : paragraphTools)
        QVERIFY2(!editor.findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    for (const QString &name : otherTools)
        QVERIFY2(editor.findChild<QWidget *>(name)->isVisible(), qPrintable(name));

    // Long text stays on one line with no scroll bar.
    editor.setHtml(QStringLiteral("word ").repeated(200), QString());
    // 200 times "word " makes 1000 characters, far more than a widget 400 pixels wide can show in
    // one line, so a count of 1 means that nothing was wrapped.
    QCOMPARE(edit->document()->begin().layout()->lineCount(), 1);
    QVERIFY(!edit->horizontalScrollBar()->isVisible());

    // Switching back must restore wrapping, scroll bars and tools; the text loaded above then
    // breaks into several lines without being loaded again.
    editor.setSingleLine(false);
    QCOMPARE(edit->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    for (const QString &name : paragraphTools)
        QVERIFY2(editor.findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    QVERIFY(edit->document()->begin().layout()->lineCount() > 1);
}

void THtmlEditorTest::paragraphStyles()
{
    HtmlEditor editor;
    TComboBox *paragraph = comboBox(editor, "f_paragraph");

    // A heading from the combo stores as the heading element.
    editor.setHtml(QStringLiteral("<p>Title</p>"), QString());
    placeCursor(editor, 2);
    paragraph->setCurrentIndex(1);
    // setCurrentIndex() does not send activated(), which Qt keeps for choices made by the user, so
    // the test sends it itself. The index is set first, as it would be after a real choice.
    Q_EMIT paragraph->activated(1);
    QTextBlockFormat block = editor.textEdit()->document()->begin().blockFormat();
    QCOMPARE(block.headingLevel(), 1);
    QCOMPARE(block.topMargin(), 18.0);
    QCOMPARE(block.bottomMargin(), 12.0);
    QCOMPARE(formatAt(editor, 2).fontWeight(), 700);
    QCOMPARE(formatAt(editor, 2).intProperty(QTextFormat::FontSizeAdjustment), 3);
    // Margins, weight and size follow from the heading element, so none of them appears in the
    // stored text.
    QCOMPARE(editor.bodyHtml(), QStringLiteral("<h1>Title</h1>"));

    // "Normal" from the combo keeps the line's italic and colour.
    editor.setHtml(QStringLiteral("<h1><span style=\"font-style:italic; color:#ff0000;\">Title</span></h1>"),
                   QString());
    placeCursor(editor, 2);
    // Nobody chose this entry: the combo followed the cursor into the loaded heading.
    QCOMPARE(paragraph->currentIndex(), 1);
    paragraph->setCurrentIndex(0);
    Q_EMIT paragraph->activated(0);
    QCOMPARE(headingLevels(editor), QList<int>{0});
    const QTextCharFormat format = formatAt(editor, 2);
    QVERIFY(format.fontItalic());
    QCOMPARE(format.foreground().color(), QColor(Qt::red));
    // The weight that came with the heading goes, while the italic and the colour, which the text
    // had of its own, stay.
    QCOMPARE(format.fontWeight(), 400);

    // An index outside the table counts as Normal.
    editor.setHtml(QStringLiteral("<h2>Title</h2>"), QString());
    // The combo has values 0 to 4.
    Q_EMIT paragraph->activated(7);
    QCOMPARE(headingLevels(editor), QList<int>{0});
}

// Names the two ways of resetting the characters along with the paragraph, unlike choosing
// "Normal" in the combo, which keeps the italic.
void THtmlEditorTest::onlyNormalAndClearingResetCharacters_data()
{
    QTest::addColumn<bool>("viaOnlyNormal");
    QTest::newRow("only Normal switched on") << true;
    QTest::newRow("clear all content") << false;
}

void THtmlEditorTest::onlyNormalAndClearingResetCharacters()
{
    QFETCH(bool, viaOnlyNormal);
    HtmlEditor editor;
    TComboBox *paragraph = comboBox(editor, "f_paragraph");
    editor.setHtml(QStringLiteral("<h1><span style=\"font-style:italic;\">Title</span></h1>"), QString());
    // At the end of the text new typing would go on in the format of the heading, which the typing
    // below must not do.
    placeCursor(editor, -1);
    QCOMPARE(paragraph->currentIndex(), 1);

    if (viaOnlyNormal) {
        // Takes effect on the text already loaded and also locks the combo, so that no heading can
        // be chosen while the mode is on.
        editor.setOnlyNormal(true);
        QVERIFY(!paragraph->isEnabled());
        QCOMPARE(headingLevels(editor), QList<int>{0});
        QVERIFY(!formatAt(editor, 2).fontItalic());
        QVERIFY(!formatAt(editor, 2).font().bold());
    } else {
        // Clears the text and leaves one empty paragraph, whose level must be back at 0 as well.
        menuAction(editor, "Clear all content")->trigger();
        QVERIFY(editor.plainText().isEmpty());
        QCOMPARE(headingLevels(editor), QList<int>{0});
    }
    QCOMPARE(paragraph->currentText(), QStringLiteral("Normal"));
    // Checks the format the cursor holds for new text. It is kept apart from the format of
    // existing characters and could still be bold and italic after they were reset.
    QTest::keyClicks(editor.textEdit(), QStringLiteral("new"));
    const QTextCharFormat typed = formatAt(editor, editor.textEdit()->textCursor().position());
    QVERIFY(!typed.fontItalic());
    QVERIFY(!typed.font().bold());

    editor.setOnlyNormal(false);
    QVERIFY(paragraph->isEnabled());
}

void THtmlEditorTest::fontFamilies()
{
    HtmlEditor editor;
    TComboBox *fonts = comboBox(editor, "f_fontfamily");
    editor.setHtml(QStringLiteral("<p>first second third</p>"), QString());

    // The word under the cursor takes the family; its neighbours keep theirs.
    placeCursor(editor, 8);
    // Position 8 lies inside "second", which runs from 6 to 12, and nothing is selected, so the
    // choice applies to that word.
    fonts->setCurrentIndex(5);
    Q_EMIT fonts->activated(5);
    QCOMPARE(formatAt(editor, 9).fontFamilies().toStringList(), QStringList{"ZenAnalysis"});
    // The property has to be absent, not merely set to the default family: the neighbours must not
    // have been touched.
    QVERIFY(!formatAt(editor, 3).hasProperty(QTextFormat::FontFamilies));
    QVERIFY(!formatAt(editor, 15).hasProperty(QTextFormat::FontFamilies));
    // A change to one word leaves the paragraph's own character format alone.
    QVERIFY(!editor.textEdit()->textCursor().blockCharFormat().hasProperty(QTextFormat::FontFamilies));
    QCOMPARE(editor.currentFontValue(), 5);

    // The alternate font also marks the paragraph.
    placeCursor(editor, 2);
    // The cursor now stands in "first". Besides the word, the paragraph's character format takes
    // the family, which a choice in the combo does not do.
    editor.setAlternateFont(true);
    QCOMPARE(formatAt(editor, 3).fontFamilies().toStringList(), QStringList{"ZenAnalysis"});
    QCOMPARE(editor.textEdit()->textCursor().blockCharFormat().fontFamilies().toStringList(),
             QStringList{"ZenAnalysis"});
    QCOMPARE(editor.currentFontValue(), 5);
    // Switching off does not remove the family but sets "sans-serif", which the combo shows as
    // "Default", value 0.
    editor.setAlternateFont(false);
    QCOMPARE(formatAt(editor, 3).fontFamilies().toStringList(), QStringList{"sans-serif"});
    QCOMPARE(editor.currentFontValue(), 0);

    // A value no item holds applies the default family, which the combo then shows.
    placeCursor(editor, 9);
    // The items have values 0 to 6, so 42 matches none of them.
    editor.setFontValue(42);
    QCOMPARE(formatAt(editor, 9).fontFamilies().toStringList(), QStringList{"sans-serif"});
    QCOMPARE(editor.currentFontValue(), 0);
}

// Each row gives a text, a cursor position and what the tool bar must show there: the checked
// buttons in the order of checkableButtons, then the indexes of the paragraph and font combos.
void THtmlEditorTest::toolBarFollowsCursor_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("font");

    QTest::newRow("plain") << "<p>plain</p>" << 2 << QStringList{"htmled_align_left"} << 0 << 0;
    // Position 4 in "x bold y" lies behind the "o", inside the bold word.
    QTest::newRow("bold") << "<p>x <b>bold</b> y</p>" << 4 << QStringList{"htmled_bold", "htmled_align_left"} << 0
                          << 0;
    // The bold word ends at 6, so position 10 is in the plain text and the button must have gone
    // off again.
    QTest::newRow("after the bold word") << "<p>x <b>bold</b> plain</p>" << 10 << QStringList{"htmled_align_left"}
                                         << 0 << 0;
    QTest::newRow("italic, underline, strike-out")
        << "<p><i><u><s>all</s></u></i></p>" << 2
        << QStringList{"htmled_italic", "htmled_underlined", "htmled_strikethrough", "htmled_align_left"} << 0 << 0;
    QTest::newRow("subscript") << "<p>H<sub>22</sub></p>" << 2
                               << QStringList{"htmled_subscript", "htmled_align_left"} << 0 << 0;
    QTest::newRow("superscript") << "<p>x<sup>22</sup></p>" << 2
                                 << QStringList{"htmled_superscript", "htmled_align_left"} << 0 << 0;
    // The text engine underlines links.
    QTest::newRow("link") << "<p><a href=\"https://example.com\">site</a></p>" << 2
                          << QStringList{"htmled_underlined", "htmled_align_left", "htmled_link"} << 0 << 0;
    QTest::newRow("centred") << "<p align=\"center\">c</p>" << 1 << QStringList{"htmled_align_center"} << 0 << 0;
    QTest::newRow("justified") << "<p align=\"justify\">j</p>" << 1 << QStringList{"htmled_align_justify"} << 0 << 0;
    QTest::newRow("bullets") << "<ul><li>one</li></ul>" << 1
                             << QStringList{"htmled_align_left", "htmled_list_bulleted"} << 0 << 0;
    QTest::newRow("numbers") << "<ol><li>one</li></ol>" << 1
                             << QStringList{"htmled_align_left", "htmled_list_numbered"} << 0 << 0;
    // The bold button is on because the heading's text is bold, although the HTML has no bold tag.
    QTest::newRow("heading") << "<h3>Title</h3>" << 2 << QStringList{"htmled_bold", "htmled_align_left"} << 3 << 0;
    // The family name is traced back to its item: "Music Frets" is entry 6, and in the next row
    // "Serif" is entry 1.
    QTest::newRow("fret font") << "<p><span style=\"font-family:'ZenFrets'\">f</span></p>" << 1
                               << QStringList{"htmled_align_left"} << 0 << 6;
    QTest::newRow("serif") << "<p><span style=\"font-family:serif\">f</span></p>" << 1
                           << QStringList{"htmled_align_left"} << 0 << 1;
}

void THtmlEditorTest::toolBarFollowsCursor()
{
    QFETCH(QString, html);
    QFETCH(int, position);
    QFETCH(QStringList, checked);
    QFETCH(int, paragraph);
    QFETCH(int, font);

    HtmlEditor editor;
    // Start from a paragraph that checks nothing but the alignment, so that every state
    // below comes from moving the cursor.
    editor.setHtml(QStringLiteral("<p>start</p>"), QString());
    editor.setHtml(html, QString());
    placeCursor(editor, position);

    // Collecting all checked names also catches a button that is on and should not be, which
    // checking just the expected ones would miss.
    QStringList actual;
    for (const QString &name : checkableButtons) {
        if (toolButton(editor, name)->isChecked())
            actual.append(name);
    }
    QCOMPARE(actual, checked);
    QCOMPARE(comboBox(editor, "f_paragraph")->currentIndex(), paragraph);
    QCOMPARE(editor.currentFontValue(), font);
}

// The web and mail links may open. The last row has an allowed scheme, but the blank in its host
// makes the address invalid.
void THtmlEditorTest::ctrlClickOpensAllowedLinks_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("opens");

    QTest::newRow("web") << "https://example.com/page" << true;
    QTest::newRow("plain web") << "http://example.com/" << true;
    QTest::newRow("mail") << "mailto:ann@example.com" << true;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("other program") << "zentoria://lesson/3" << false;
    QTest::newRow("malformed") << "http://exa mple.com/" << false;
}

// Finds a point on the link, moves there with Ctrl held, then clicks. Allowed and refused links
// behave alike up to the click, which is where the address is judged.
void THtmlEditorTest::ctrlClickOpensAllowedLinks()
{
    QFETCH(QString, href);
    QFETCH(bool, opens);

    TLinkRecorder recorder;
    for (const char *scheme : linkSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    // A failing check returns from the function at once, so the handlers are removed by a guard.
    // It is declared after the recorder and therefore runs before the recorder is destroyed, which
    // leaves no handler pointing to a dead object.
    const auto unset = qScopeGuard([] {
        for (const char *scheme : linkSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    });

    HtmlEditor editor;
    editor.resize(500, 200);
    editor.show();
    // The place of the link on screen is known for certain once the window is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    HtmlTextEdit *edit = editor.textEdit();
    // Escaping keeps the address intact inside the attribute; anchorAt() has to give back the
    // original text.
    editor.setHtml(QStringLiteral("<p>Go to <a href=\"%1\">the site</a> now</p>").arg(href.toHtmlEscaped()),
                   QString());
    QTextCursor inLink(edit->document());
    // In "Go to the site now" the link covers 6 to 14, so 9 is between its two words.
    inLink.setPosition(9);
    const QPoint point = edit->cursorRect(inLink).center();
    // Makes sure the point really hits the link, so that a link that does not open was refused and
    // not missed.
    QCOMPARE(edit->anchorAt(point), href);

    QWidget *viewport = edit->viewport();
    QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(viewport, &move);
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);

    // Must stand before the click that causes the warning. If the warning fails to come, Qt Test
    // reports a failure.
    if (!opens)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to open the link")));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, point);
    QCOMPARE(recorder.opened, opens ? QList<QUrl>{QUrl(href)} : QList<QUrl>());
    // The hand goes after the click whether or not the link was opened.
    QVERIFY(viewport->cursor().shape() != Qt::PointingHandCursor);
}

void THtmlEditorTest::plainClickOnLinkEdits()
{
    TLinkRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    // Removes the handler on every way out of the test, before the recorder goes.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });

    HtmlEditor editor;
    editor.resize(500, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    HtmlTextEdit *edit = editor.textEdit();
    editor.setHtml(QStringLiteral("<p>Go to <a href=\"https://example.com\">the site</a> now</p>"), QString());
    QTextCursor inLink(edit->document());
    inLink.setPosition(9);
    const QPoint point = edit->cursorRect(inLink).center();

    QWidget *viewport = edit->viewport();
    QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QVERIFY(viewport->cursor().shape() != Qt::PointingHandCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(recorder.opened.isEmpty());
    // The click did what a click in text does and put the cursor at the clicked place.
    QCOMPARE(edit->textCursor().position(), 9);

    // The hand shows while Ctrl is held over the link and goes when the mouse leaves.
    QMouseEvent ctrlMove(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::ControlModifier);
    QApplication::sendEvent(viewport, &ctrlMove);
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    // Sent to the text edit itself, not to its viewport as the mouse events are.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(edit, &leave);
    QVERIFY(viewport->cursor().shape() != Qt::PointingHandCursor);
    // The earlier Ctrl hover must leave nothing behind that would make a plain click open the
    // link.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(recorder.opened.isEmpty());
}

void THtmlEditorTest::delayedChangeSignal()
{
    HtmlEditor editor;
    QSignalSpy delayed(&editor, &HtmlEditor::textChangedDelayed);
    // Looks at direct children only, so that timers deeper down, such as those of the text edit,
    // are not counted.
    const auto timers = [&editor] { return editor.findChildren<QTimer *>(Qt::FindDirectChildrenOnly); };

    // Off: typing creates no timer at all.
    QTest::keyClicks(editor.textEdit(), QStringLiteral("abc"));
    QVERIFY(timers().isEmpty());

    editor.setDelayedTextChangedSignal(true);
    editor.setDelayInterval(20);
    // Five keys in a burst must end in a single signal, from a single timer.
    QTest::keyClicks(editor.textEdit(), QStringLiteral("defgh"));
    QCOMPARE(timers().size(), 1);
    QCOMPARE(timers().constFirst()->interval(), 20);
    QCOMPARE(delayed.size(), 0);
    // The signal comes out of the event loop, which wait() runs. The 5000 ms are an upper limit
    // for slow machines, not the time expected.
    QVERIFY(delayed.wait(5000));
    QCOMPARE(delayed.size(), 1);
    // Nothing more is pending after the burst.
    QVERIFY(!timers().constFirst()->isActive());

    // A load changes the text too; the timer is reused and takes a new interval at once.
    editor.setDelayInterval(30);
    QCOMPARE(timers().constFirst()->interval(), 30);
    editor.setHtml(QStringLiteral("<p>loaded</p>"), QString());
    QVERIFY(delayed.wait(5000));
    QCOMPARE(delayed.size(), 2);
    QCOMPARE(timers().size(), 1);
}

void THtmlEditorTest::fitToContents()
{
    HtmlEditor editor;
    HtmlTextEdit *edit = editor.textEdit();
    // The minimum size is the lower limit for fitting: an empty text would need less than 50 by 30
    // pixels.
    edit->setMinimumSize(50, 30);
    editor.setFitToContents(true);
    QVERIFY(edit->width() >= 50 && edit->height() >= 30);

    editor.setHtml(QStringLiteral("<p>%1</p>").arg(QStringLiteral("wide ").repeated(40)), QString());
    // The document's own size is the measure from which the fitted size is worked out.
    const QSizeF document = edit->document()->size();
    QVERIFY(document.width() > 50);
    // The widget is 6 pixels wider than the rounded document width.
    QCOMPARE(edit->width(), qRound(document.width()) + 6);
    // The height gets no such addition but never falls below the minimum of 30.
    QCOMPARE(edit->height(), qMax(30, qRound(document.height())));

    // Typing refits once the change settles.
    editor.setDelayInterval(10);
    QTest::keyClicks(edit, QStringLiteral(" longer and longer still"));
    // The refit comes after the delay, so this repeats the comparison, running the event loop in
    // between, until it holds or time runs out.
    QTRY_COMPARE(edit->width(), qRound(edit->document()->size().width()) + 6);
}

void THtmlEditorTest::pasteTakesPlainText()
{
    HtmlEditor editor;
    // The clipboard takes ownership of the data in setMimeData(), so the test must not delete it.
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b> <img src=\"data:image/png;base64,AAAA\">"));
    // Both forms are offered, so the result shows which one the editor takes.
    data->setText(QStringLiteral("bold"));
    QGuiApplication::clipboard()->setMimeData(data);
    QVERIFY(toolButton(editor, "f_paste")->isEnabled());

    editor.textEdit()->paste();
    QCOMPARE(editor.plainText(), QStringLiteral("bold"));
    // The plain form was pasted: neither the bold nor the picture has come along.
    QVERIFY(!formatAt(editor, 2).font().bold());
    QCOMPARE(editor.bodyHtml(), QStringLiteral("<p>bold</p>"));

    // Without text on the clipboard there is nothing to paste.
    auto *image = new QMimeData;
    image->setImageData(QImage(2, 2, QImage::Format_ARGB32));
    QGuiApplication::clipboard()->setMimeData(image);
    // The button is hidden but still follows the clipboard, and an image alone does not enable it.
    QVERIFY(!toolButton(editor, "f_paste")->isEnabled());
}

void THtmlEditorTest::editButtonsFollowDocument()
{
    HtmlEditor editor;
    QVERIFY(!toolButton(editor, "f_undo")->isEnabled());
    // Cut depends on a selection, and a new editor has none.
    QVERIFY(!toolButton(editor, "f_cut")->isEnabled());
    QTest::keyClicks(editor.textEdit(), QStringLiteral("text"));
    QVERIFY(toolButton(editor, "f_undo")->isEnabled());
    QVERIFY(!toolButton(editor, "f_redo")->isEnabled());
    // click() works on a hidden button but does nothing on a disabled one, hence the checks of
    // isEnabled() before it. One undo takes back the whole word, as typing in a row forms one
    // step.
    toolButton(editor, "f_undo")->click();
    QVERIFY(toolButton(editor, "f_redo")->isEnabled());
    QVERIFY(editor.plainText().isEmpty());
    toolButton(editor, "f_redo")->click();
    QCOMPARE(editor.plainText(), QStringLiteral("text"));

    editor.selectAll();
    QVERIFY(toolButton(editor, "f_cut")->isEnabled());
    QVERIFY(toolButton(editor, "f_copy")->isEnabled());
    QVERIFY(editor.isModified());
    // Resets the flag without touching the text.
    editor.setModified(false);
    QVERIFY(!editor.isModified());
}

void THtmlEditorTest::readonlyHidesToolBar()
{
    HtmlEditor editor;
    editor.setPlaceholdText(QStringLiteral("Type here"));
    QCOMPARE(editor.textEdit()->placeholderText(), QStringLiteral("Type here"));
    QCOMPARE(editor.property("placeholdText").toString(), QStringLiteral("Type here"));

    // Set by property name here and through the setter further down, so both ways are covered.
    editor.setProperty("readonly", true);
    QVERIFY(editor.isReadonly());
    QVERIFY(editor.textEdit()->isReadOnly());
    // The editor is never shown in this test, so isVisible() would be false in any case;
    // isHidden() tells whether the tool bar itself was hidden.
    QVERIFY(editor.findChild<QWidget *>(QStringLiteral("f_toolbar"))->isHidden());
    editor.setReadonly(false);
    QVERIFY(!editor.textEdit()->isReadOnly());
    QVERIFY(!editor.findChild<QWidget *>(QStringLiteral("f_toolbar"))->isHidden());
}

void THtmlEditorTest::documentSourceShowsBody()
{
    HtmlEditor editor;
    editor.resize(700, 450);
    editor.setHtml(QStringLiteral("<h1>Title</h1><p>Some <b>bold</b> text</p>"), QString());

    QString shown;
    QString title;
    QString name;
    QSize minimum;
    // Starts as false, so the check below also fails if the script never ran.
    bool readOnly = false;
    // The script copies what it needs into the local variables and then closes the dialog. It runs
    // while trigger() is still busy, so the variables are filled when that call returns.
    mDialogScript.actions = [&](QDialog *dialog) {
        name = dialog->objectName();
        title = dialog->windowTitle();
        minimum = dialog->minimumSize();
        auto *source = dialog->findChild<QPlainTextEdit *>();
        shown = source->toPlainText();
        readOnly = source->isReadOnly();
        dialog->close();
    };
    menuAction(editor, "View document source...")->trigger();
    QCOMPARE(name, QStringLiteral("HtmlSourceDialog"));
    QCOMPARE(title, QStringLiteral(" "));
    QCOMPARE(minimum, QSize(600, 400));
    QVERIFY(readOnly);
    // The dialog shows the cleaned body as it would be stored, not the full page that Qt makes of
    // a document.
    QCOMPARE(shown, editor.bodyHtml());
    QVERIFY(shown.startsWith(QStringLiteral("<h1>Title</h1>")));
}

void THtmlEditorTest::movedTextEditKeepsFollowingEditor()
{
    // On the heap, so that it can be deleted before its text edit.
    auto *editor = new HtmlEditor;
    QWidget host;
    HtmlTextEdit *edit = editor->textEdit();
    // The host becomes the owner of the text edit, which therefore survives the editor. The editor
    // must still reach it for the calls that follow.
    edit->setParent(&host);
    editor->setSingleLine(true);
    editor->setHtml(QStringLiteral("label"), QString());

    QTest::keyClick(edit, Qt::Key_Return);
    // Return was swallowed, so single-line mode still holds for a text edit that is no longer
    // inside the editor.
    QCOMPARE(edit->document()->blockCount(), 1);

    // The editor's buttons still act on the moved text edit.
    editor->selectAll();
    toolButton(*editor, "htmled_bold")->click();
    QVERIFY(formatAt(*editor, 2).font().bold());

    // A text edit that outlives its editor goes on as a plain one.
    delete editor;
    // With the editor gone nobody holds the key back, and the same Return now starts a second
    // paragraph. It also shows that the text edit does not turn to its deleted editor.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->document()->blockCount(), 2);
}

void THtmlEditorTest::localFilesAreNotRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("wide.png"));
    // Wide enough to stand out: had the picture been loaded, the document would need at least 300
    // pixels.
    QImage picture(300, 5, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The file really exists, so a document without the picture cannot be put down to a missing
    // file.
    QVERIFY(picture.save(path));

    HtmlEditor editor;
    // Announced before the load, because setting the HTML and measuring the document are what ask
    // for the picture.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to load the resource")));
    editor.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(path), QString());
    QVERIFY(editor.textEdit()->document()->idealWidth() < 300);
}

QTEST_MAIN(THtmlEditorTest)
#include "tst_html_editor.moc"
