/*
 * Drives the chord page of the syllabus options editor as a user would, finding its list, boxes
 * and radio buttons by object name. A test loads the chords, shows a drill options record, acts on
 * the controls and scrapes the result back into a record. The widget keeps its own working copy
 * between showing and scraping, so the tests check both what is displayed and what reaches the
 * record with its change marks. The chord data is a shared singleton that initTestCase() fills
 * from the database copy, so it has to succeed before the other tests mean anything.
 */
#include "content/theory_reference/chord.h"
#include "widget/chord/chord_frame.h"
#include "widget/editors/syllabus_options_chord_widget.h"
#include "widget/value/list_widget.h"

#include "../syllabus_options_fixture.h"
#include "message_box_catcher.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

namespace {

TListWidget *chordList(QWidget *widget)
{
    return widget->findChild<TListWidget *>(QStringLiteral("chordList"));
}

// Slots count from 0 but the object names count from 1: slot 0 is chordSymbolCheck1. symbolFrame()
// shifts in the same way.
QCheckBox *symbolBox(QWidget *widget, int slot)
{
    return widget->findChild<QCheckBox *>(QStringLiteral("chordSymbolCheck%1").arg(slot + 1));
}

TChordFrame *symbolFrame(QWidget *widget, int slot)
{
    return widget->findChild<TChordFrame *>(QStringLiteral("chordSymbol%1").arg(slot + 1));
}

// The list holds a chord's key as the row value, not the chord itself, so the row is translated
// through the shared chord data. This works for any row order the widget chooses.
QSharedPointer<TChord> listedChord(QWidget *widget, int row)
{
    return TChordData::instance()->chords.findChord(chordList(widget)->rowValue(row));
}

// The row of the first listed chord with at least that many symbols; -1 when none has.
int rowWithSymbols(QWidget *widget, int count)
{
    for (int row = 0; row < chordList(widget)->count(); ++row)
        if (listedChord(widget, row)->symbols.size() >= count)
            return row;
    return -1;
}

// The complete text expected in the message box. Tests compare it whole, so a rewording in the
// widget has to be repeated here.
QString symbolWarning(const QSharedPointer<TChord> &chord)
{
    return QStringLiteral("Chord Symbols: You must enable at least one symbol for the %1 chord!").arg(chord->name.text());
}

} // namespace

class TstSyllabusOptionsChordWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsTheChordsWithSymbols();
    void showsTheChordsSymbols();
    void recordWithoutSymbolRowsRefusesTheScrape();
    void refusedMoveReturnsToTheChord();
    void cadentialSixFour_data();
    void cadentialSixFour();
    void boxChangeRaisesOnlyTheSymbolMark();
    void secondRecordStartsAfresh();
    void retranslateKeepsTheShownChord();

private:
    TSyllabusOptionsFixture mFixture{QStringLiteral("chord_widget")};
};

void TstSyllabusOptionsChordWidget::initTestCase()
{
    const QString error = mFixture.open();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstSyllabusOptionsChordWidget::listsTheChordsWithSymbols()
{
    TSyllabusOptionsChordWidget widget;
    // Building the widget does not fill the list; loadChords() does, and the tests call it before
    // showing a record.
    QCOMPARE(chordList(&widget)->count(), 0);
    widget.loadChords();
    int withSymbols = 0;
    for (const auto &chord : std::as_const(TChordData::instance()->chords))
        withSymbols += chord->hasSymbols() && !chord->deletedFlag() ? 1 : 0;
    // Guards against an empty or nearly empty database, where the comparisons below would pass
    // without proving much.
    QVERIFY(withSymbols > 3);
    QCOMPARE(chordList(&widget)->count(), withSymbols);
    for (int row = 0; row < chordList(&widget)->count(); ++row) {
        QVERIFY(listedChord(&widget, row)->hasSymbols());
        QCOMPARE(chordList(&widget)->item(row)->text(), listedChord(&widget, row)->name.text());
    }
}

void TstSyllabusOptionsChordWidget::showsTheChordsSymbols()
{
    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    TDrillOptions options = completeDrillOptions();
    // Three symbols let the switched-off one in the middle stand between two that are still on, so
    // a box shifted by one slot would show.
    const int row = rowWithSymbols(&widget, 3);
    QVERIFY(row >= 0);
    const QSharedPointer<TChord> chord = listedChord(&widget, row);
    // The second symbol off.
    options.setSymbolEnabled(chord->symbols.at(1)->symbolNum, false);
    widget.showOptions(options);
    chordList(&widget)->selectRow(row);

    const qsizetype count = chord->symbols.size();
    // Goes through all slots, not just the used ones. With a chord of three symbols, slots 0 to 2
    // carry a symbol and an enabled box, checked except for slot 1; from slot 3 on the frame is
    // empty and the box is off and disabled.
    for (int slot = 0; slot < TSyllabusOptionsChordWidget::SymbolSlotCount; ++slot) {
        if (slot < count) {
            QCOMPARE(symbolFrame(&widget, slot)->chord(), chord->symbols.at(slot)->symbol);
            QVERIFY(symbolBox(&widget, slot)->isEnabled());
            QCOMPARE(symbolBox(&widget, slot)->isChecked(), slot != 1);
        } else {
            QCOMPARE(symbolFrame(&widget, slot)->chord(), QString());
            QVERIFY(!symbolBox(&widget, slot)->isEnabled());
            QVERIFY(!symbolBox(&widget, slot)->isChecked());
        }
        QVERIFY(symbolFrame(&widget, slot)->isJazz());
    }
}

void TstSyllabusOptionsChordWidget::recordWithoutSymbolRowsRefusesTheScrape()
{
    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    TDrillOptions options = completeDrillOptions();
    // Removes the entries altogether instead of disabling them. A symbol without an entry has to
    // be shown as off, and so no chord has an enabled symbol left.
    options.jazzSymbols.clear();
    widget.showOptions(options);
    for (int slot = 0; slot < TSyllabusOptionsChordWidget::SymbolSlotCount; ++slot)
        QVERIFY(!symbolBox(&widget, slot)->isChecked());

    TMessageBoxCatcher catcher;
    QVERIFY(!widget.scrapeOptions(options));
    // With every chord failing, a single message is expected, and it names the chord in the first
    // row.
    QCOMPARE(catcher.seen, QStringList{symbolWarning(listedChord(&widget, 0))});
    // A refused scrape must leave the record and its marks as they were.
    QVERIFY(options.jazzSymbols.isEmpty());
    QVERIFY(!options.symbolsChanged);
    QVERIFY(!options.optionsChanged);
}

void TstSyllabusOptionsChordWidget::refusedMoveReturnsToTheChord()
{
    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    TDrillOptions options = completeDrillOptions();
    widget.showOptions(options);
    // Two symbols are needed because the end of the test leaves the first one off and turns the
    // second one on.
    const int row = rowWithSymbols(&widget, 2);
    QVERIFY(row >= 0);
    chordList(&widget)->selectRow(row);
    const QSharedPointer<TChord> chord = listedChord(&widget, row);
    for (int slot = 0; slot < chord->symbols.size(); ++slot)
        symbolBox(&widget, slot)->setChecked(false);

    TMessageBoxCatcher catcher;
    // Any other row will do as the target: row 1 when the edited chord is in row 0, otherwise row
    // 0.
    chordList(&widget)->selectRow(row == 0 ? 1 : 0);
    // Lets events queued by the refused move run, so that the row and the boxes are read in their
    // final state.
    QCoreApplication::processEvents();
    QCOMPARE(catcher.seen, QStringList{symbolWarning(chord)});
    QCOMPARE(chordList(&widget)->currentRow(), row);
    QVERIFY(!symbolBox(&widget, 0)->isChecked());

    // The unchecked state is in the working copy: the scrape refuses with the same chord.
    const QList<TDrillOptions::SymbolEntry> before = options.jazzSymbols;
    QVERIFY(!widget.scrapeOptions(options));
    QCOMPARE(catcher.seen.size(), 2);
    QCOMPARE(catcher.seen.constLast(), symbolWarning(chord));
    QCOMPARE(options.jazzSymbols, before);

    // One enabled symbol is enough for the chord to be accepted. Using slot 1 leaves slot 0 off,
    // so the record must end up with one symbol of each state.
    symbolBox(&widget, 1)->setChecked(true);
    QVERIFY(widget.scrapeOptions(options));
    QVERIFY(options.symbolsChanged);
    // The second argument is the opposite of the expected answer in both checks, so a call that
    // merely returned it would fail.
    QVERIFY(!options.isSymbolEnabled(chord->symbols.at(0)->symbolNum, true));
    QVERIFY(options.isSymbolEnabled(chord->symbols.at(1)->symbolNum, false));
}

void TstSyllabusOptionsChordWidget::cadentialSixFour_data()
{
    // "stored" is figChordsSystem before showing and "scraped" after. "modified" tells whether a
    // scrape without any click raises the options mark: 0 is shown as I64 and comes back as 1,
    // which counts as a change, while 1, 2 and 3 come back as they were.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checkedButton");
    QTest::addColumn<int>("scraped");
    QTest::addColumn<bool>("modified");

    QTest::newRow("never chosen: I64") << 0 << "radioI64" << 1 << true;
    QTest::newRow("I64") << 1 << "radioI64" << 1 << false;
    QTest::newRow("V64") << 2 << "radioV64" << 2 << false;
    QTest::newRow("Cad64") << 3 << "radioCad64" << 3 << false;
    // No button stands for it: the value stays.
    QTest::newRow("unknown value") << 7 << QString() << 7 << false;
}

void TstSyllabusOptionsChordWidget::cadentialSixFour()
{
    QFETCH(int, stored);
    QFETCH(QString, checkedButton);
    QFETCH(int, scraped);
    QFETCH(bool, modified);

    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    TDrillOptions options = completeDrillOptions();
    options.figChordsSystem = stored;
    widget.showOptions(options);
    // An empty checkedButton matches none of the names, so for the unknown value all three buttons
    // have to be unchecked.
    for (const char *name : {"radioI64", "radioV64", "radioCad64"})
        QCOMPARE(widget.findChild<QRadioButton *>(QLatin1String(name))->isChecked(), checkedButton == QLatin1String(name));
    QVERIFY(widget.scrapeOptions(options));
    QCOMPARE(options.figChordsSystem, scraped);
    QCOMPARE(options.optionsChanged, modified);
    QVERIFY(!options.symbolsChanged);

    // Choosing another label is stored.
    widget.findChild<QRadioButton *>(QStringLiteral("radioCad64"))->click();
    // The first scrape may have raised the mark, as it does for a stored 0. It is cleared so that
    // the last comparison sees the click alone.
    options.optionsChanged = false;
    QVERIFY(widget.scrapeOptions(options));
    QCOMPARE(options.figChordsSystem, 3);
    // Clicking Cad64 when 3 was stored changes nothing; from 0, 1, 2 or 7 the value becomes 3 and
    // the mark is raised.
    QCOMPARE(options.optionsChanged, stored != 3);
}

void TstSyllabusOptionsChordWidget::boxChangeRaisesOnlyTheSymbolMark()
{
    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    TDrillOptions options = completeDrillOptions();
    widget.showOptions(options);
    // The untouched record has to scrape without marks first. That also relies on the default
    // figChordsSystem not being 0, which would be scraped as 1 and raise optionsChanged.
    QVERIFY(widget.scrapeOptions(options));
    QVERIFY(!options.symbolsChanged);
    QVERIFY(!options.optionsChanged);

    const int row = rowWithSymbols(&widget, 2);
    chordList(&widget)->selectRow(row);
    // The chord has at least two symbols and the others stay on, so the scrape is accepted.
    symbolBox(&widget, 0)->setChecked(false);
    QVERIFY(widget.scrapeOptions(options));
    QVERIFY(options.symbolsChanged);
    QVERIFY(!options.optionsChanged);
    QVERIFY(!options.isSymbolEnabled(listedChord(&widget, row)->symbols.at(0)->symbolNum, true));
}

void TstSyllabusOptionsChordWidget::secondRecordStartsAfresh()
{
    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    widget.showOptions(completeDrillOptions());
    // Picks a row other than 0, so that the return to row 0 checked below really is a move made by
    // the second showOptions().
    const int row = rowWithSymbols(&widget, 2) == 0 ? 1 : rowWithSymbols(&widget, 2);
    chordList(&widget)->selectRow(row);
    symbolBox(&widget, 0)->setChecked(false);

    TDrillOptions second = completeDrillOptions();
    const QSharedPointer<TChord> first = listedChord(&widget, 0);
    // The order of these two calls matters for a chord with one symbol: first and last are then
    // the same entry, and the second call turns it on again. That is why the first box is expected
    // to be checked only when the size is 1.
    second.setSymbolEnabled(first->symbols.at(0)->symbolNum, false);
    second.setSymbolEnabled(first->symbols.constLast()->symbolNum, true);
    widget.showOptions(second);
    QCOMPARE(chordList(&widget)->currentRow(), 0);
    QCOMPARE(symbolBox(&widget, 0)->isChecked(), first->symbols.size() == 1);
    const QList<TDrillOptions::SymbolEntry> before = second.jazzSymbols;
    // The box unchecked under the first record was never scraped. If it had survived in the
    // working copy, it would turn up here as a change to the second record.
    QVERIFY(widget.scrapeOptions(second));
    QCOMPARE(second.jazzSymbols, before);
    QVERIFY(!second.symbolsChanged);
}

void TstSyllabusOptionsChordWidget::retranslateKeepsTheShownChord()
{
    TSyllabusOptionsChordWidget widget;
    widget.loadChords();
    widget.showOptions(completeDrillOptions());
    const int row = rowWithSymbols(&widget, 2);
    chordList(&widget)->selectRow(row);
    // This edit exists only in the widget, so it would be lost if retranslate() showed the
    // original record again.
    symbolBox(&widget, 1)->setChecked(false);
    const QString frameText = symbolFrame(&widget, 1)->chord();

    widget.retranslate();
    QCOMPARE(chordList(&widget)->currentRow(), row);
    QCOMPARE(symbolFrame(&widget, 1)->chord(), frameText);
    QVERIFY(!symbolBox(&widget, 1)->isChecked());
    QVERIFY(symbolBox(&widget, 0)->isChecked());
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TstSyllabusOptionsChordWidget)
#include "tst_syllabus_options_chord_widget.moc"
