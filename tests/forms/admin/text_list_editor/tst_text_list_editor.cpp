// The text-list editor: the rows it keeps through new, copy, delete and moves, which
// buttons each state enables, and that an edit of the shown row is always returned.

#include "forms/admin/text_list_editor.h"

#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

namespace {

// Three rows are the fewest that give a first, a middle and a last row.
const QStringList Abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

} // namespace

// Each test builds its own editor, so the tests share no state and can run alone. The helpers
// reach the inner widgets by object name; the lists of names here must follow any renaming in the
// editor.
class TstTextListEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyListShowsNoRow();
    void buttonsFollowTheShownRow_data();
    void buttonsFollowTheShownRow();
    void actionsShapeTheList_data();
    void actionsShapeTheList();
    void fixedListStillTakesEdits();
    void pendingEditIsReturned();
    void newRowsDoNotTakeAnEditOfTheOldOnes();

private:
    // Gives null if no button has that name, and callers use the result unchecked.
    static QToolButton *button(TTextListEditor &editor, const char *name)
    {
        return editor.findChild<QToolButton *>(QLatin1String(name));
    }
    static TListWidget *list(TTextListEditor &editor) { return editor.findChild<TListWidget *>(QStringLiteral("textList")); }
    static HtmlEditor *textEditor(TTextListEditor &editor)
    {
        return editor.findChild<HtmlEditor *>(QStringLiteral("textEditor"));
    }
    // The rows' plain texts.
    static QStringList plainTexts(TTextListEditor &editor)
    {
        // texts() returns HTML, whose markup may differ between a row as it was set and one that
        // was typed. Passing each through a document leaves just the words to compare. Calling
        // texts() also takes in an edit still pending.
        QStringList texts;
        for (const QString &html : editor.texts()) {
            QTextDocument document;
            document.setHtml(html);
            texts.append(document.toPlainText());
        }
        return texts;
    }
    // The enabled buttons of New, Delete, Copy, Up and Down, as "NDCUd" with "-" for each off.
    static QString enabledButtons(TTextListEditor &editor)
    {
        QString state;
        // Names and letters are matched by position, and the loop's 5 must equal their length.
        // Down is a small "d" to tell it from Delete, so the first of three rows reads "NDC-d".
        const char *names[] = {"btnNew", "btnDelete", "btnCopy", "btnUp", "btnDown"};
        const char letters[] = {'N', 'D', 'C', 'U', 'd'};
        for (int i = 0; i < 5; ++i)
            state += button(editor, names[i])->isEnabled() ? QLatin1Char(letters[i]) : QLatin1Char('-');
        return state;
    }
    // Replaces the shown row's text by typing, as a user does.
    static void type(TTextListEditor &editor, const QString &text)
    {
        HtmlEditor *edit = textEditor(editor);
        // With everything selected, the first key typed replaces the old text; otherwise the keys
        // would be added to it.
        edit->selectAll();
        QTest::keyClicks(edit->textEdit(), text);
    }
};

// With no rows there is nothing to edit, copy, delete or move, so New alone stays enabled and the
// shown row is -1.
void TstTextListEditor::emptyListShowsNoRow()
{
    TTextListEditor editor;
    editor.setTexts({}, true);
    QCOMPARE(list(editor)->currentRow(), -1);
    QVERIFY(!textEditor(editor)->isEnabled());
    QCOMPARE(textEditor(editor)->plainText(), QString());
    QCOMPARE(enabledButtons(editor), QStringLiteral("N----"));
    QCOMPARE(editor.texts(), QStringList());
}

void TstTextListEditor::buttonsFollowTheShownRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("enabled");
    // New, Delete and Copy stay on throughout, while Up goes off at the first row and Down at the
    // last.
    QTest::newRow("first row") << 0 << "NDC-d";
    QTest::newRow("middle row") << 1 << "NDCUd";
    QTest::newRow("last row") << 2 << "NDCU-";
}

void TstTextListEditor::buttonsFollowTheShownRow()
{
    QFETCH(int, row);
    QFETCH(QString, enabled);
    TTextListEditor editor;
    editor.setTexts(Abc, true);
    list(editor)->selectRow(row);
    QCOMPARE(enabledButtons(editor), enabled);
    QCOMPARE(textEditor(editor)->plainText(), Abc.at(row));
}

void TstTextListEditor::actionsShapeTheList_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("after");
    // The row shown after the click, or -1 when the list has become empty.
    QTest::addColumn<int>("shown");

    // Row 0 is shown, yet the new row lands at index 3: New appends and does not insert beside the
    // shown row. Copy, in contrast, inserts right after it.
    QTest::newRow("new row at the end") << Abc << 0 << "btnNew" << QStringList{"A", "B", "C", ""} << 3;
    QTest::newRow("copy after the shown row") << Abc << 1 << "btnCopy" << QStringList{"A", "B", "B", "C"} << 2;
    // There is no row 2 left, so the one before it is shown. After deleting a middle row the index
    // stays at 1 and now means "C".
    QTest::newRow("delete the last row") << Abc << 2 << "btnDelete" << QStringList{"A", "B"} << 1;
    QTest::newRow("delete a middle row") << Abc << 1 << "btnDelete" << QStringList{"A", "C"} << 1;
    QTest::newRow("delete the only row") << QStringList{"A"} << 0 << "btnDelete" << QStringList() << -1;
    // The shown row is the one that moved, so its index changes with it, from 1 to 0 here and from
    // 1 to 2 below.
    QTest::newRow("move up") << Abc << 1 << "btnUp" << QStringList{"B", "A", "C"} << 0;
    QTest::newRow("move down") << Abc << 1 << "btnDown" << QStringList{"A", "C", "B"} << 2;
}

void TstTextListEditor::actionsShapeTheList()
{
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(QStringList, after);
    QFETCH(int, shown);

    TTextListEditor editor;
    editor.setTexts(texts, true);
    list(editor)->selectRow(row);
    // A real click and not a direct call, so a button wrongly disabled would fail the case too.
    QTest::mouseClick(button(editor, action.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(plainTexts(editor), after);
    QCOMPARE(list(editor)->currentRow(), shown);
    QCOMPARE(textEditor(editor)->isEnabled(), shown >= 0);
    // The index -1 must not reach at(), so an emptied list is compared with an empty text.
    QCOMPARE(textEditor(editor)->plainText(), shown >= 0 ? after.at(shown) : QString());
}

// A list whose shape is fixed has every button off, yet its rows' texts change.
void TstTextListEditor::fixedListStillTakesEdits()
{
    TTextListEditor editor;
    editor.setTexts(Abc, false);
    list(editor)->selectRow(1);
    QCOMPARE(enabledButtons(editor), QStringLiteral("-----"));
    QVERIFY(textEditor(editor)->isEnabled());
    type(editor, QStringLiteral("Bee"));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    QCOMPARE(plainTexts(editor), (QStringList{"A", "Bee", "C"}));
}

// Typed and not yet signalled: texts() takes it all the same, and so does leaving the row.
void TstTextListEditor::pendingEditIsReturned()
{
    TTextListEditor editor;
    editor.setTexts(Abc, true);
    // setTexts() has already shown the first row, so "Ay" replaces "A" without a selection.
    // Selecting row 2 must store it, and "Sea" is then still pending when texts() is called.
    type(editor, QStringLiteral("Ay"));
    list(editor)->selectRow(2);
    type(editor, QStringLiteral("Sea"));
    QCOMPARE(plainTexts(editor), (QStringList{"Ay", "B", "Sea"}));
}

// The edit of "A" is pending when the list is replaced. If setTexts() stored it only after putting
// in the new rows, "lost" would overwrite "X", so it has to be dropped with the old rows.
void TstTextListEditor::newRowsDoNotTakeAnEditOfTheOldOnes()
{
    TTextListEditor editor;
    editor.setTexts(Abc, true);
    type(editor, QStringLiteral("lost"));
    editor.setTexts({QStringLiteral("X"), QStringLiteral("Y")}, true);
    QCOMPARE(plainTexts(editor), (QStringList{"X", "Y"}));
    QCOMPARE(textEditor(editor)->plainText(), QStringLiteral("X"));
}

QTEST_MAIN(TstTextListEditor)
#include "tst_text_list_editor.moc"
