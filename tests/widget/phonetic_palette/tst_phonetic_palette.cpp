/*
 * Checks a palette of phonetic symbol buttons and an event filter that limits what can be typed
 * into a line edit. Each palette test makes its own palette and fills it with buildButtons, whose
 * argument picks the mode: false gives buttons that emit a signal when clicked, true gives
 * checkable ones that only keep a mark. The marks of a checkable palette are turned into a
 * comma-separated text by hiddenButtonsText, and setHiddenButtons on a clickable palette takes
 * such a text to decide which buttons disappear.
 */
#include "widget/drill/phonetic_key_filter.h"
#include "widget/drill/phonetic_palette.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

// QtTest runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. clicks_data has ten rows, so clicks runs ten
// times, each with a fresh palette.
class TPhoneticPaletteTest : public QObject
{
    Q_OBJECT

private slots:
    void symbolButtons_data();
    void symbolButtons();
    void gridsAndFonts();
    void buildsOnce_data();
    void buildsOnce();
    void clicks_data();
    void clicks();
    void checkableButtonsStaySilent();
    void hiddenButtons_data();
    void hiddenButtons();
    void optionsDialogRoundTrip();
    void everyButtonMarkedMeansNoneHidden();
    void keyFilter_data();
    void keyFilter();
};

namespace {

// The search goes through nested widgets too, and gives null when no button has that name. The
// palette keeps ownership of the result.
QToolButton *button(TPhoneticPalette &palette, const QString &name)
{
    return palette.findChild<QToolButton *>(name);
}

QStringList visibleNames(TPhoneticPalette &palette)
{
    QStringList names;
    for (const QToolButton *button : palette.findChildren<QToolButton *>()) {
        // The palettes here are never shown, so isVisible() would be false for every button.
        // isHidden() is true only for a button that was hidden itself.
        if (!button->isHidden())
            names.append(button->objectName());
    }
    return names;
}

const QStringList extraButtons{QStringLiteral("btnVertBar"), QStringLiteral("btnLongPause"),
                               QStringLiteral("btnColon"),   QStringLiteral("btnQuote"),
                               QStringLiteral("btnSpace"),   QStringLiteral("btnBackspace"),
                               QStringLiteral("btnStress")};

} // namespace

void TPhoneticPaletteTest::symbolButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // In these rows a name is V or C for the group, followed by the UTF-8 bytes of the symbol in
    // lower-case hex: "i" is byte 69, hence V69, and U+026A is c9 aa, hence Vc9aa.
    QTest::newRow("i") << "V69" << "i" << "groupVowels" << 0 << 0;
    QTest::newRow("small capital I") << "Vc9aa" << QStringLiteral("\u026A") << "groupVowels" << 0 << 1;
    QTest::newRow("diphthong") << "V61c9aa" << QStringLiteral("a\u026A") << "groupVowels" << 1 << 0;
    QTest::newRow("after empty cells") << "Vc991" << QStringLiteral("\u0251") << "groupVowels" << 1 << 11;
    QTest::newRow("f") << "C66" << "f" << "groupConsonants" << 0 << 0;
    QTest::newRow("after a gap") << "Ccaa7" << QStringLiteral("\u02A7") << "groupConsonants" << 0 << 9;
    QTest::newRow("plain g") << "C67" << "g" << "groupConsonants" << 1 << 5;
    // Two code points share one button: U+026B is c9 ab and the combining U+0323 is cc a3, which
    // together give Cc9abcca3.
    QTest::newRow("combining dot") << "Cc9abcca3" << QStringLiteral("\u026B\u0323") << "groupConsonants" << 2 << 10;
}

void TPhoneticPaletteTest::symbolButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(int, row);
    QFETCH(int, column);

    TPhoneticPalette palette;
    // The constructor alone creates no symbol button, so the one found below must come from
    // buildButtons.
    QVERIFY(!button(palette, name));
    palette.buildButtons(false);
    QToolButton *symbol = button(palette, name);
    QVERIFY(symbol);
    QCOMPARE(symbol->text(), text);
    QCOMPARE(symbol->parentWidget()->objectName(), group);
    auto *grid = qobject_cast<QGridLayout *>(symbol->parentWidget()->layout());
    QVERIFY(grid);
    // An empty cell has no layout item and yields null here, so each data row must name an
    // occupied cell.
    QCOMPARE(grid->itemAtPosition(row, column)->widget(), symbol);
    // With TabFocus a button can be reached by keyboard but does not take the focus when clicked,
    // so a text field being edited keeps it.
    QCOMPARE(symbol->focusPolicy(), Qt::TabFocus);
    QCOMPARE(symbol->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void TPhoneticPaletteTest::gridsAndFonts()
{
    TPhoneticPalette palette;
    palette.buildButtons(false);
    QWidget *vowels = palette.findChild<QWidget *>(QStringLiteral("groupVowels"));
    QWidget *consonants = palette.findChild<QWidget *>(QStringLiteral("groupConsonants"));
    // The count includes nested children. Seven more buttons lie outside both groups, which gives
    // the total of 61 that buildsOnce expects.
    QCOMPARE(vowels->findChildren<QToolButton *>().size(), 27);
    QCOMPARE(consonants->findChildren<QToolButton *>().size(), 27);
    QCOMPARE(vowels->layout()->spacing(), 0);
    QCOMPARE(vowels->layout()->contentsMargins(), QMargins());

    QVERIFY(TPhoneticPalette::phoneticFont().families().contains(QStringLiteral("Doulos SIL Phon")));
    QCOMPARE(TPhoneticPalette::phoneticFont().pointSizeF(), 16.0);
    QCOMPARE(button(palette, QStringLiteral("V69"))->font().pointSizeF(), 12.0);
    QCOMPARE(button(palette, QStringLiteral("btnStress"))->font().pointSizeF(), 12.0);

    QCOMPARE(button(palette, QStringLiteral("btnColon"))->text(), QStringLiteral("\u02D0"));
    QCOMPARE(button(palette, QStringLiteral("btnQuote"))->text(), QStringLiteral("\u02D1"));
    QCOMPARE(button(palette, QStringLiteral("btnLongPause"))->text(), QStringLiteral("| \u2012 |"));
    // The label is longer than what the button inserts: clicks expects the mark U+02C8 alone.
    QCOMPARE(button(palette, QStringLiteral("btnStress"))->text(), QStringLiteral("\u02C8 (stress)"));
    QCOMPARE(button(palette, QStringLiteral("btnVertBar"))->text(), QStringLiteral("|"));
    // The layout knows the new buttons at once.
    QVERIFY(palette.sizeHint().width() > 382);
}

void TPhoneticPaletteTest::buildsOnce_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("clickable, then checkable") << false << true;
    QTest::newRow("checkable, then clickable") << true << false;
    QTest::newRow("clickable twice") << false << false;
}

// The first call fixes the mode. After true and then false there are still 61 buttons, all
// checkable.
void TPhoneticPaletteTest::buildsOnce()
{
    QFETCH(bool, first);
    QFETCH(bool, second);

    TPhoneticPalette palette;
    palette.buildButtons(first);
    QSignalSpy inserted(&palette, &TPhoneticPalette::insertText);
    const int count = palette.findChildren<QToolButton *>().size();
    QCOMPARE(count, 27 + 27 + 7);
    palette.buildButtons(second);
    QCOMPARE(palette.findChildren<QToolButton *>().size(), count);
    for (const QToolButton *each : palette.findChildren<QToolButton *>())
        QCOMPARE(each->isCheckable(), first);
    // A second build connects nothing twice.
    button(palette, QStringLiteral("V69"))->click();
    // One click on a clickable button must give exactly one signal; a second connection would make
    // it two. A checkable button gives none.
    QCOMPARE(inserted.size(), first ? 0 : 1);
}

void TPhoneticPaletteTest::clicks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("vowel") << "V69" << "i";
    QTest::newRow("diphthong") << "V61c9aa" << QStringLiteral("a\u026A");
    QTest::newRow("consonant") << "Cc9abcca3" << QStringLiteral("\u026B\u0323");
    QTest::newRow("vertical bar") << "btnVertBar" << "|";
    QTest::newRow("long pause") << "btnLongPause" << QStringLiteral("| \u2012 |");
    QTest::newRow("length mark") << "btnColon" << QStringLiteral("\u02D0");
    QTest::newRow("half-length mark") << "btnQuote" << QStringLiteral("\u02D1");
    QTest::newRow("space") << "btnSpace" << " ";
    QTest::newRow("stress mark alone") << "btnStress" << QStringLiteral("\u02C8");
    // A null string marks the row that expects the backspace signal instead of inserted text.
    QTest::newRow("delete") << "btnBackspace" << QString();
}

void TPhoneticPaletteTest::clicks()
{
    QFETCH(QString, name);
    QFETCH(QString, inserted);

    TPhoneticPalette palette;
    palette.buildButtons(false);
    QSignalSpy insertText(&palette, &TPhoneticPalette::insertText);
    QSignalSpy backspace(&palette, &TPhoneticPalette::backspace);
    QTest::mouseClick(button(palette, name), Qt::LeftButton);
    // The test is for null, not for empty, since only the row without a text to insert holds a
    // null string.
    if (inserted.isNull()) {
        QCOMPARE(backspace.size(), 1);
        QCOMPARE(insertText.size(), 0);
    } else {
        QCOMPARE(backspace.size(), 0);
        QCOMPARE(insertText.size(), 1);
        QCOMPARE(insertText.first().first().toString(), inserted);
    }
}

// click() toggles a checkable button, so each starts unmarked and ends marked. Neither signal may
// follow, not even from the delete button.
void TPhoneticPaletteTest::checkableButtonsStaySilent()
{
    TPhoneticPalette palette;
    palette.buildButtons(true);
    QSignalSpy insertText(&palette, &TPhoneticPalette::insertText);
    QSignalSpy backspace(&palette, &TPhoneticPalette::backspace);
    for (const QString &name : {QStringLiteral("V69"), QStringLiteral("btnSpace"), QStringLiteral("btnBackspace")}) {
        button(palette, name)->click();
        QVERIFY(button(palette, name)->isChecked());
    }
    QCOMPARE(insertText.size(), 0);
    QCOMPARE(backspace.size(), 0);
}

void TPhoneticPaletteTest::hiddenButtons_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("symbols") << "V69,C66" << QStringList{"V69", "C66"};
    // The option is split at commas only, so the second part is " C66" with its leading blank and
    // matches no button. V69 is still hidden.
    QTest::newRow("blanks do not match") << "V69, C66" << QStringList{"V69"};
    QTest::newRow("case counts") << "v69,C66" << QStringList{"C66"};
    QTest::newRow("empty parts and unknown names") << ",,Vc9aa,,nothing," << QStringList{"Vc9aa"};
    QTest::newRow("extra buttons") << "btnBackspace,btnStress" << QStringList{"btnBackspace", "btnStress"};
    QTest::newRow("empty") << "" << QStringList();
}

void TPhoneticPaletteTest::hiddenButtons()
{
    QFETCH(QString, option);
    QFETCH(QStringList, hidden);

    TPhoneticPalette palette;
    palette.buildButtons(false);
    // Taken before anything is hidden, as the full list from which the expected names are removed.
    const QStringList all = visibleNames(palette);
    // Whatever an earlier question hid is shown again.
    palette.setHiddenButtons(QStringLiteral("V75,btnSpace"));
    // This call replaces the earlier selection instead of adding to it, so V75 and btnSpace must
    // be back unless the row names them.
    palette.setHiddenButtons(option);
    QStringList expected = all;
    for (const QString &name : hidden)
        expected.removeOne(name);
    QCOMPARE(visibleNames(palette), expected);
}

void TPhoneticPaletteTest::optionsDialogRoundTrip()
{
    TPhoneticPalette palette;
    palette.buildButtons(true);
    // Stored in any order, given back in the palette's order.
    TPhoneticPalette::applyHiddenButtons(&palette, QStringLiteral("btnStress,C66,,V69"), false);
    QVERIFY(button(palette, QStringLiteral("C66"))->isChecked());
    QVERIFY(!button(palette, QStringLiteral("C76"))->isChecked());
    // The last argument of applyHiddenButtons says whether the marks may be edited. With false the
    // buttons let mouse events pass through; the call with true below takes that attribute away
    // again.
    QVERIFY(button(palette, QStringLiteral("V69"))->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The order is vowels, consonants, extra buttons, whatever the order of the input, and the
    // empty part between the two commas is dropped.
    QCOMPARE(TPhoneticPalette::hiddenButtonsText(&palette), QStringLiteral("V69,C66,btnStress"));

    TPhoneticPalette::applyHiddenButtons(&palette, QStringLiteral("Vc9aa"), true);
    QVERIFY(!button(palette, QStringLiteral("C66"))->isChecked());
    QVERIFY(!button(palette, QStringLiteral("V69"))->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The click adds a mark to the one just applied, so both names are in the text. C66 and
    // btnStress from the first call are gone.
    QTest::mouseClick(button(palette, QStringLiteral("btnSpace")), Qt::LeftButton);
    QCOMPARE(TPhoneticPalette::hiddenButtonsText(&palette), QStringLiteral("Vc9aa,btnSpace"));
}

void TPhoneticPaletteTest::everyButtonMarkedMeansNoneHidden()
{
    TPhoneticPalette dialog;
    dialog.buildButtons(true);
    for (QToolButton *each : dialog.findChildren<QToolButton *>())
        each->setChecked(true);
    // With all 61 buttons marked the result is an empty text, not 61 names. setHiddenButtons reads
    // that as nothing to hide, so the user never gets a palette without buttons.
    const QString option = TPhoneticPalette::hiddenButtonsText(&dialog);
    QCOMPARE(option, QString());

    TPhoneticPalette palette;
    palette.buildButtons(false);
    palette.setHiddenButtons(option);
    QCOMPARE(visibleNames(palette).size(), 27 + 27 + 7);
}

void TPhoneticPaletteTest::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << "ab";
    QTest::newRow("digit") << int(Qt::Key_1) << "1" << "ab";
    QTest::newRow("punctuation") << int(Qt::Key_Period) << "." << "ab";
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << "ab ";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "" << "a";
    // The arrow moves the cursor from 2 to 1, and the blank typed next lands between the letters:
    // "a b". Without the move it would be "ab ".
    QTest::newRow("arrow, then blank") << int(Qt::Key_Left) << "" << "a b";
}

void TPhoneticPaletteTest::keyFilter()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, typed);

    QLineEdit edit(QStringLiteral("ab"));
    TPhoneticKeyFilter filter;
    // The filter sees the key events before the line edit does. It is destroyed first, and Qt then
    // drops it from the edit by itself.
    edit.installEventFilter(&filter);
    edit.setCursorPosition(2);
    // The event carries its text because a line edit inserts that text, not the key code. Without
    // it "ab" would stay unchanged even with no filter installed.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
    if (key == Qt::Key_Left)
        QTest::keyClick(&edit, Qt::Key_Space, Qt::NoModifier);
    QCOMPARE(edit.text(), typed);
}

QTEST_MAIN(TPhoneticPaletteTest)
#include "tst_phonetic_palette.moc"
