/*
 * Drives the rich text editor as a user would, by triggering its actions, typing in its size box
 * and answering its colour dialog, and then reads the formats back from the document. The helpers
 * find the inner parts by action text, object name or type, so renaming one of these in the editor
 * breaks the tests. Much of the checking turns on the two modes: in plain mode a format or
 * alignment covers the whole text, in rich mode the selection or the current paragraph. Each test
 * builds its own editor, but the clipboard and the application's event filters are shared.
 */
#include "widget/html/text_editor.h"

#include "widget/html/safe_text_document.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <functional>

namespace {

// Matches the full action text, with its ampersand, and returns the first hit. A missing action
// ends the whole program through qFatal, so callers need no null check.
QAction *action(const TTextEditor &editor, const QString &text)
{
    const QList<QAction *> actions = editor.findChildren<QAction *>();
    for (QAction *candidate : actions) {
        if (candidate->text() == text)
            return candidate;
    }
    qFatal("No action %s", qPrintable(text));
}

QTextEdit *textEdit(const TTextEditor &editor)
{
    // Gives null if the central widget is not a QTextEdit; the callers use the result unchecked.
    return qobject_cast<QTextEdit *>(editor.centralWidget());
}

QComboBox *sizeCombo(const TTextEditor &editor)
{
    return editor.findChild<QComboBox *>(QStringLiteral("comboSize"));
}

void placeCursor(const TTextEditor &editor, int position)
{
    // textCursor returns a copy, so moving it has no effect on the editor until it is set back.
    QTextCursor cursor = textEdit(editor)->textCursor();
    cursor.setPosition(position);
    textEdit(editor)->setTextCursor(cursor);
}

QTextCharFormat charAt(const TTextEditor &editor, int index)
{
    QTextCursor cursor(textEdit(editor)->document());
    // A cursor reports the format of the character before it, hence the + 1: index 0 is read from
    // position 1. At the start of a paragraph Qt reports the character after the cursor instead,
    // so the index of a line break reads the first character of the next line.
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

// Gives one entry for each paragraph in document order. The mask drops the vertical flags, which
// would otherwise spoil the comparison.
QList<Qt::Alignment> alignments(const TTextEditor &editor)
{
    QList<Qt::Alignment> result;
    for (QTextBlock block = textEdit(editor)->document()->begin(); block.isValid(); block = block.next())
        result.append(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    return result;
}

// Answers the colour dialog once its event loop runs.
class TColorScript : public QObject
{
public:
    // While this is empty the filter leaves dialogs alone. It is read when the queued call runs,
    // so it must stay set until the dialog has closed.
    std::function<void(QColorDialog *)> actions;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && actions) {
            // The show event arrives before the dialog waits for input, so the answer is queued
            // instead of given here. With the dialog as its context, the call is dropped if the
            // dialog is destroyed first.
            if (auto *dialog = qobject_cast<QColorDialog *>(object))
                QMetaObject::invokeMethod(dialog, [this, dialog] { actions(dialog); }, Qt::QueuedConnection);
        }
        // The event is only watched and goes on to its receiver.
        return false;
    }
};

} // namespace

class TTextEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void newEditor();
    void pasteFollowsClipboard();
    void plainModeFormatsWholeText();
    void plainModeAlignsWholeText();
    void richModeAlignsCurrentParagraph();
    void leavingRichModeFlattens();
    void modesAndLoading();
    void subscriptAfterSuperscript();
    void pointSize_data();
    void pointSize();
    void textColour();
    void textEnabledAlone();
};

void TTextEditorTest::newEditor()
{
    // Emptied before the editor is built, because Paste takes its first state from the clipboard.
    QGuiApplication::clipboard()->clear();
    // A pane inside its owner, not a window of its own.
    QWidget owner;
    // A Qt main window keeps its window flag even when it has a parent, so the editor has to take
    // the flag off. The owner deletes this editor.
    QVERIFY(!(new TTextEditor(&owner))->isWindow());

    TTextEditor editor;
    QVERIFY(qobject_cast<TSafeTextDocument *>(textEdit(editor)->document()));

    QVERIFY(!action(editor, "Cu&t")->isEnabled());
    QVERIFY(!action(editor, "&Copy")->isEnabled());
    QVERIFY(!action(editor, "&Undo")->isEnabled());
    QVERIFY(!action(editor, "&Redo")->isEnabled());
    QVERIFY(!action(editor, "&Paste")->isEnabled());
    QVERIFY(action(editor, "&Left")->isChecked());
    QVERIFY(action(editor, "&Html")->isChecked());
    QVERIFY(editor.isRichText());
    QVERIFY(action(editor, "&Subscript")->isEnabled());
    QVERIFY(action(editor, "&Superscript")->isEnabled());
    for (const char *text : {"&Bold", "&Italic", "&Underline", "&Subscript", "&Superscript", "C&enter"})
        QVERIFY2(!action(editor, text)->isChecked(), text);
    QCOMPARE(action(editor, "&Bold")->shortcut(), QKeySequence("Ctrl+B"));
    QCOMPARE(action(editor, "&Justify")->shortcut(), QKeySequence("Ctrl+J"));

    QCOMPARE(sizeCombo(editor)->currentText(), QStringLiteral("10"));
    auto *fonts = editor.findChild<QFontComboBox *>();
    // The system may put another font in place of Arial, so the expected name is the family that
    // Qt really resolves.
    QCOMPARE(fonts->currentText(), QFontInfo(QFont(QStringLiteral("Arial"), 10)).family());

    QStringList titles;
    const QList<QToolBar *> bars = editor.findChildren<QToolBar *>();
    for (const QToolBar *bar : bars)
        titles.append(bar->windowTitle());
    QCOMPARE(titles, (QStringList{"Edit Actions", "Format Actions", "Format Actions"}));
    // The comparison of the titles above has shown that there are three bars, so index 2 exists.
    // The third one starts a new row.
    QCOMPARE(editor.toolBarBreak(bars.at(2)), true);
}

void TTextEditorTest::pasteFollowsClipboard()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("to paste"));
    TTextEditor editor;
    QVERIFY(action(editor, "&Paste")->isEnabled());
    // The same editor lives through the changes, so Paste has to follow the clipboard and not just
    // read it once at the start.
    QGuiApplication::clipboard()->clear();
    QVERIFY(!action(editor, "&Paste")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("again"));
    QVERIFY(action(editor, "&Paste")->isEnabled());
}

void TTextEditorTest::plainModeFormatsWholeText()
{
    TTextEditor editor;
    editor.setPlainText(QStringLiteral("one two\nthree"));
    QVERIFY(!editor.isRichText());
    // The cursor stands inside the first line with nothing selected, so bold can reach the second
    // line only if the editor formats the whole text by itself.
    placeCursor(editor, 5);

    action(editor, "&Bold")->trigger();
    // There are 13 positions: seven characters, the line break and five more.
    for (int index = 0; index < 13; ++index)
        QVERIFY2(charAt(editor, index).font().bold(), qPrintable(QString::number(index)));
    // Formatting everything must not move the user's cursor or leave a selection behind.
    QCOMPARE(textEdit(editor)->textCursor().position(), 5);
    QVERIFY(!textEdit(editor)->textCursor().hasSelection());
    QVERIFY(editor.currentCharFormat().font().bold());

    // One undo step restores the previous format.
    textEdit(editor)->undo();
    // Samples the start, the middle of the first line and the last character. All of them must
    // lose bold after one undo, so the change to both lines has to be a single edit step.
    for (int index : {0, 5, 12})
        QVERIFY(!charAt(editor, index).font().bold());
}

void TTextEditorTest::plainModeAlignsWholeText()
{
    TTextEditor editor;
    editor.setPlainText(QStringLiteral("a\nb\nc"));
    action(editor, "&Italic")->trigger();
    // Taken after italic was applied to the whole text, so it also holds for the characters at 0
    // and 4. Aligning must change paragraph formats and leave the character formats alone.
    const QTextCharFormat before = charAt(editor, 2);
    placeCursor(editor, 2);

    action(editor, "C&enter")->trigger();
    QCOMPARE(alignments(editor), (QList<Qt::Alignment>{Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter}));
    QCOMPARE(charAt(editor, 0), before);
    QCOMPARE(charAt(editor, 4), before);
    QVERIFY(action(editor, "C&enter")->isChecked());
    QCOMPARE(editor.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Setting the alignment from code must act on the whole text too, and must move the check mark
    // as the action does.
    editor.setAlignmentValue(Qt::AlignRight);
    QCOMPARE(alignments(editor), (QList<Qt::Alignment>{Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}));
    QVERIFY(action(editor, "&Right")->isChecked());
}

void TTextEditorTest::richModeAlignsCurrentParagraph()
{
    TTextEditor editor;
    editor.setHtml(QStringLiteral("<p>a</p><p>b</p><p>c</p>"));
    // Each letter and each paragraph break takes one position, so 3 is the end of the second
    // paragraph.
    placeCursor(editor, 3);
    action(editor, "C&enter")->trigger();
    QCOMPARE(alignments(editor), (QList<Qt::Alignment>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft}));

    // The actions follow the cursor.
    placeCursor(editor, 0);
    QVERIFY(action(editor, "&Left")->isChecked());
    placeCursor(editor, 3);
    QVERIFY(action(editor, "C&enter")->isChecked());
}

void TTextEditorTest::leavingRichModeFlattens()
{
    TTextEditor editor;
    editor.setHtml(QStringLiteral("<p><b>bold</b> <i>italic</i></p>"));
    // Position 2 lies in the bold word. The format at the cursor is the one that spreads over the
    // whole text, so everything becomes bold and nothing stays italic.
    placeCursor(editor, 2);
    // setChecked changes the mark without emitting triggered. This gives the switch to plain mode
    // a checked action to clear.
    action(editor, "&Superscript")->setChecked(true);

    action(editor, "&Html")->trigger();
    QVERIFY(!editor.isRichText());
    // "bold italic" has 11 characters.
    for (int index = 0; index < 11; ++index) {
        QVERIFY(charAt(editor, index).font().bold());
        QVERIFY(!charAt(editor, index).fontItalic());
    }
    QVERIFY(!action(editor, "&Subscript")->isEnabled());
    QVERIFY(!action(editor, "&Superscript")->isEnabled());
    QVERIFY(!action(editor, "&Subscript")->isChecked());
    QVERIFY(!action(editor, "&Superscript")->isChecked());

    // Back in rich mode nothing changes in the text.
    action(editor, "&Html")->trigger();
    QVERIFY(editor.isRichText());
    QVERIFY(action(editor, "&Subscript")->isEnabled());
    // Index 7 lies in the word that was italic and not bold at first, so returning to rich mode
    // does not bring the old formats back.
    QVERIFY(charAt(editor, 7).font().bold());
}

void TTextEditorTest::modesAndLoading()
{
    TTextEditor editor;
    editor.setPlainText(QStringLiteral("label"));
    QVERIFY(!editor.isRichText());
    // Loading a text does not count as a change by the user.
    QVERIFY(!textEdit(editor)->document()->isModified());
    QCOMPARE(editor.plainText(), QStringLiteral("label"));
    // The owner picks the stored form; the HTML is there in either mode.
    QVERIFY(editor.html().startsWith(QStringLiteral("<!DOCTYPE HTML")));
    QVERIFY(editor.html().contains(QStringLiteral("label")));

    // A typed key sets the modified flag, so that the check after setHtml shows that loading
    // clears it again.
    QTest::keyClicks(textEdit(editor), QStringLiteral("x"));
    QVERIFY(textEdit(editor)->document()->isModified());
    editor.setHtml(QStringLiteral("<p>H<sub>2</sub>O</p>"));
    QVERIFY(editor.isRichText());
    QVERIFY(action(editor, "&Subscript")->isEnabled());
    QVERIFY(action(editor, "&Superscript")->isEnabled());
    QVERIFY(!textEdit(editor)->document()->isModified());
    // Plain text loses the subscript but keeps its character.
    QCOMPARE(editor.plainText(), QStringLiteral("H2O"));

    editor.selectAllText();
    QCOMPARE(textEdit(editor)->textCursor().selectedText(), QStringLiteral("H2O"));
}

void TTextEditorTest::subscriptAfterSuperscript()
{
    TTextEditor editor;
    editor.setHtml(QStringLiteral("<p>x2</p>"));
    QTextCursor cursor = textEdit(editor)->textCursor();
    cursor.setPosition(1);
    // Keeping the anchor at 1 selects the single character "2".
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    textEdit(editor)->setTextCursor(cursor);

    action(editor, "&Superscript")->trigger();
    QCOMPARE(charAt(editor, 1).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    action(editor, "&Subscript")->trigger();
    // A character has one vertical alignment, so subscript replaces superscript, and the check
    // marks must follow.
    QCOMPARE(charAt(editor, 1).verticalAlignment(), QTextCharFormat::AlignSubScript);
    QVERIFY(action(editor, "&Subscript")->isChecked());
    QVERIFY(!action(editor, "&Superscript")->isChecked());
    // The unselected "x" stays as it was.
    QCOMPARE(charAt(editor, 0).verticalAlignment(), QTextCharFormat::AlignNormal);
}

void TTextEditorTest::pointSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("applied");

    QTest::newRow("listed size") << "12" << 12.0;
    QTest::newRow("fraction") << "10.5" << 10.5;
    // Both ends of the range from 1 to 400 are accepted.
    QTest::newRow("smallest") << "1" << 1.0;
    QTest::newRow("largest") << "400" << 400.0;
    // Refused: the text keeps its size.
    QTest::newRow("zero") << "0" << 10.0;
    QTest::newRow("below one") << "0.5" << 10.0;
    QTest::newRow("negative") << "-3" << 10.0;
    QTest::newRow("just above") << "400.5" << 10.0;
    QTest::newRow("huge") << "100000" << 10.0;
    QTest::newRow("not a number") << "big" << 10.0;
}

void TTextEditorTest::pointSize()
{
    QFETCH(QString, typed);
    QFETCH(double, applied);

    TTextEditor editor;
    editor.setHtml(QStringLiteral("<p>sized text</p>"));
    editor.selectAllText();
    QComboBox *sizes = sizeCombo(editor);
    // Taken before typing, because an editable combo box may add an entry when Return is pressed.
    const int listed = sizes->count();
    // A new editor starts at size 10, so an applied size of 10 means that the entry was refused. A
    // row that really sets 10 would be mistaken for a refusal.
    const bool refused = applied == 10.0;

    sizes->lineEdit()->setText(typed);
    QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
    // The first and the last character of "sized text".
    for (int index : {0, 9})
        QCOMPARE(charAt(editor, index).font().pointSizeF(), applied);
    if (refused) {
        // The box drops the refused entry and shows the size in use.
        QCOMPARE(sizes->count(), listed);
        QCOMPARE(sizes->currentText(), QStringLiteral("10"));
    }

    // The slot refuses on its own too.
    QMetaObject::invokeMethod(&editor, "textSize", Q_ARG(QString, QStringLiteral("401")));
    // 401 is above the range, so the size from the typed entry stays: 12 remains 12, and a refused
    // row remains at 10.
    QCOMPARE(charAt(editor, 0).font().pointSizeF(), applied);
}

void TTextEditorTest::textColour()
{
    TColorScript script;
    qApp->installEventFilter(&script);
    // Runs on every way out of the test, also when a check fails. It is declared after the script
    // and so runs before the script is destroyed, which keeps the application from calling a dead
    // filter.
    const auto remove = qScopeGuard([&script] { qApp->removeEventFilter(&script); });

    TTextEditor editor;
    editor.setHtml(QStringLiteral("<p>one two</p>"));
    QTextCursor cursor = textEdit(editor)->textCursor();
    cursor.setPosition(4);
    // Selects "two", the positions 4 to 7 of the text.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    textEdit(editor)->setTextCursor(cursor);
    QAction *colour = action(editor, "&Color...");

    QColor offered;
    // Has to be set before the trigger, which does not return until the dialog is closed.
    script.actions = [&offered](QColorDialog *dialog) {
        offered = dialog->currentColor();
        dialog->setCurrentColor(Qt::blue);
        dialog->accept();
    };
    colour->trigger();
    // Text without a colour of its own is offered as black.
    QCOMPARE(offered, QColor(Qt::black));
    QCOMPARE(charAt(editor, 5).foreground().color(), QColor(Qt::blue));
    QVERIFY(charAt(editor, 1).foreground().color() != QColor(Qt::blue));
    // The middle pixel of the icon shows that the action's swatch takes the chosen colour.
    QCOMPARE(colour->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    // A cancelled dialog changes nothing.
    script.actions = [](QColorDialog *dialog) { dialog->reject(); };
    colour->trigger();
    QCOMPARE(charAt(editor, 5).foreground().color(), QColor(Qt::blue));
    QCOMPARE(colour->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

void TTextEditorTest::textEnabledAlone()
{
    TTextEditor editor;
    editor.setTextEnabled(false);
    QVERIFY(!textEdit(editor)->isEnabled());
    const QList<QToolBar *> bars = editor.findChildren<QToolBar *>();
    // Turning the text off leaves the tool bars usable, so disabling the whole editor would not
    // do.
    for (const QToolBar *bar : bars)
        QVERIFY(bar->isEnabled());
    editor.setTextEnabled(true);
    QVERIFY(textEdit(editor)->isEnabled());
}

QTEST_MAIN(TTextEditorTest)
#include "tst_text_editor.moc"
