/*
 * Checks the chord information widget against the chord library, which initTestCase() reads once
 * from a test database into the shared TChordData. Each test builds its own widget, sets chord
 * numbers or flags on it, and finds the list, staves and symbol frames by object name. Expected
 * values are worked out from the library itself, so they follow its contents. Notes are compared
 * as sorted MIDI numbers, which leaves spelling and order out of the comparison.
 */
#include "z_cho_drill_fixture.h"

#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_cho/z_cho_info_widget.h"
#include "widget/chord/chord_frame.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <algorithm>

namespace {

// Keeps the row order, because the tests check how the list is sorted.
QStringList listTexts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// The sounding notes of every part of a notation, lowest part first, as MIDI numbers.
QList<int> shownNumbers(const TNotation &notation)
{
    QList<int> numbers;
    for (int p = notation.PartCount() - 1; p >= 0; --p) {
        TMidiPlayList notes;
        notation.Part(p)->PlayNotesGet(notes, 0);
        for (const TPitch &pitch : notes.pitches())
            numbers.append(pitch.midiNote());
    }
    // Sorted like the result of playedNumbers(), so the two can be compared however the notes are
    // spread over the parts. A note that sounds twice is still counted twice.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> playedNumbers(const TMidiPlayList &notes)
{
    QList<int> numbers;
    for (const TPitch &pitch : notes.pitches())
        numbers.append(pitch.midiNote());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

class TstZChoInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void chordNumbers_data();
    void chordNumbers();
    void libraryFilters_data();
    void libraryFilters();
    void panelsFollowTheFlags();
    void symbolsOfTheChord();
    void voicedStaffPlaysWhatItShows();
    void nothingToList();

private:
    // A member, so it lasts as long as the test object and not just while initTestCase() reads
    // from it.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-chord-info")};
};

// A failure here makes Qt Test skip the tests that follow, so they can rely on a loaded library.
void TstZChoInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZChoInfoWidget::chordNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    // 18 before 17 shows that the kept text follows the input and not the size of the numbers.
    QTest::newRow("two chords") << "18,17" << "18,17";
    // Empty parts, the word and 999999, which no chord has, are dropped; 29 and 17 stay in that
    // order.
    QTest::newRow("empty parts, words and unknown numbers") << ",29,,seven,999999,17," << "29,17";
    QTest::newRow("blanks around numbers") << " 28 , 30" << "28,30";
}

// The numbers of chords that exist are kept in the order given; the list shows them sorted
// by name, the first one current with its stacked notes on the staff.
void TstZChoInfoWidget::chordNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    TZChoInfoWidget widget;
    widget.setChordNumbersText(text);
    QCOMPARE(widget.chordNumbers(), kept);

    auto *list = widget.findChild<QListWidget *>(QStringLiteral("chordList"));
    QStringList expected;
    for (const QString &number : kept.split(u','))
        expected.append(TChordData::instance()->chords.findChord(number.toInt())->displayName(1));
    std::sort(expected.begin(), expected.end());
    QCOMPARE(listTexts(*list), expected);
    QCOMPARE(list->currentRow(), 0);
    // The list is sorted by name, so a row says nothing about a chord's place in the text. The
    // chord number is taken from the item's user data instead.
    const QSharedPointer<TChord> current =
        TChordData::instance()->chords.findChord(list->currentItem()->data(Qt::UserRole).toInt());
    TMidiPlayList stacked;
    // Builds the expected notes from the chord's own note string, apart from the widget, and then
    // holds both the widget's notes and the staff against them.
    stacked.setNoteString(current->notes, true);
    QCOMPARE(playedNumbers(widget.stackedNotes()), playedNumbers(stacked));
    QCOMPARE(shownNumbers(*widget.findChild<TNotation *>(QStringLiteral("notation"))), playedNumbers(stacked));
}

void TstZChoInfoWidget::libraryFilters_data()
{
    QTest::addColumn<bool>("onlyChoRec");
    QTest::addColumn<bool>("onlyJazz");
    QTest::newRow("every chord") << false << false;
    QTest::newRow("chord recognition") << true << false;
    QTest::newRow("with jazz symbols") << false << true;
}

// Without numbers the library is listed, less the chords the flags leave out.
void TstZChoInfoWidget::libraryFilters()
{
    QFETCH(bool, onlyChoRec);
    QFETCH(bool, onlyJazz);
    TZChoInfoWidget widget;
    widget.setOnlyChoRec(onlyChoRec);
    widget.setOnlyJazzSymbols(onlyJazz);
    int expected = 0;
    for (const QSharedPointer<TChord> &chord : TChordData::instance()->chords) {
        // A flag that is off lets every chord through. The rows switch on at most one flag, so the
        // two together are not covered.
        if ((!onlyChoRec || chord->chordRecognition) && (!onlyJazz || chord->hasSymbols()))
            ++expected;
    }
    // Keeps the test from passing with nothing compared, as it would if no chord matched and the
    // list were empty.
    QVERIFY(expected > 0);
    auto *list = widget.findChild<QListWidget *>(QStringLiteral("chordList"));
    QCOMPARE(list->count(), expected);
    QStringList texts = listTexts(*list);
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(texts, sorted);
}

void TstZChoInfoWidget::panelsFollowTheFlags()
{
    TZChoInfoWidget widget;
    // Children of a window that is not shown report themselves as not visible, so without this the
    // first two checks would prove nothing and the later ones would fail.
    widget.show();
    auto *voiced = widget.findChild<TNotation *>(QStringLiteral("notationVoiced"));
    auto *symbols = widget.findChild<QWidget *>(QStringLiteral("jazzSymbolGroup"));
    QVERIFY(!voiced->isVisible());
    QVERIFY(!symbols->isVisible());
    widget.setShowVoiced(true);
    QVERIFY(voiced->isVisible());
    QVERIFY(widget.findChild<QLabel *>(QStringLiteral("labelVoiced"))->isVisible());
    // The symbol group has two switches. Restricting the list to chords with symbols shows it,
    // lifting that hides it again, and setShowJazzSymbols() shows it without the restriction.
    widget.setOnlyJazzSymbols(true);
    QVERIFY(symbols->isVisible());
    widget.setOnlyJazzSymbols(false);
    QVERIFY(!symbols->isVisible());
    widget.setShowJazzSymbols(true);
    QVERIFY(symbols->isVisible());
    QVERIFY(widget.findChild<QLabel *>(QStringLiteral("labelJazzSymbols"))->isVisible());
}

// Frame i shows the chord's symbol i, up to twelve; the rest stay empty.
void TstZChoInfoWidget::symbolsOfTheChord()
{
    QSharedPointer<TChord> withSymbols;
    for (const QSharedPointer<TChord> &chord : TChordData::instance()->chords) {
        // Looks for at least two symbols, so that their order over the frames matters. The loop
        // does not stop at a match, so the last such chord is used.
        if (chord->symbols.size() > 1)
            withSymbols = chord;
    }
    QVERIFY(withSymbols);
    TZChoInfoWidget widget;
    widget.setChordNumbersText(QString::number(withSymbols->chordNum));
    for (int i = 0; i < TZChoInfoWidget::SymbolFrames; ++i) {
        // Frame names count from 1 and symbols from 0: chordSymbol1 shows symbol 0.
        auto *frame = widget.findChild<TChordFrame *>(QStringLiteral("chordSymbol%1").arg(i + 1));
        QVERIFY(frame);
        QCOMPARE(frame->chord(), i < withSymbols->symbols.size() ? withSymbols->symbols.at(i)->symbol : QString());
    }
}

// The voiced staff shows one of the chord's voicings, and a click plays that one.
void TstZChoInfoWidget::voicedStaffPlaysWhatItShows()
{
    TZChoInfoWidget widget;
    widget.setShowVoiced(true);
    widget.setChordNumbersText(QStringLiteral("17,28,29"));
    auto *list = widget.findChild<QListWidget *>(QStringLiteral("chordList"));
    auto *voiced = widget.findChild<TNotation *>(QStringLiteral("notationVoiced"));
    // Nine rounds over three chords select each row three times. The staff is compared with
    // voicedNotes() after each selection, so the check holds whichever voicing was picked, and
    // each voicing must take two staves.
    for (int round = 0; round < 9; ++round) {
        list->setCurrentRow(round % list->count());
        QVERIFY(!widget.voicedNotes().isEmpty());
        QCOMPARE(shownNumbers(*voiced), playedNumbers(widget.voicedNotes()));
        QCOMPARE(voiced->PartCount(), 2);
    }
}

void TstZChoInfoWidget::nothingToList()
{
    TZChoInfoWidget widget;
    // The number belongs to no chord, so nothing is kept and the widget acts as if no numbers had
    // been set.
    widget.setChordNumbersText(QStringLiteral("999999"));
    QCOMPARE(widget.chordNumbers(), QString());
    // An empty number list lists the library again.
    QVERIFY(widget.findChild<QListWidget *>(QStringLiteral("chordList"))->count() > 0);
    widget.setOnlyChoRec(false);
    widget.setOnlyJazzSymbols(true);
    // Empties the list by hand and calls the slot directly, to reach the state without a current
    // chord. Both note lists and the staff must then be empty, not left over from the last chord.
    widget.findChild<QListWidget *>(QStringLiteral("chordList"))->clear();
    widget.on_chordList_currentItemChanged();
    QVERIFY(widget.stackedNotes().isEmpty());
    QVERIFY(widget.voicedNotes().isEmpty());
    QCOMPARE(shownNumbers(*widget.findChild<TNotation *>(QStringLiteral("notation"))), QList<int>());
    // A click on the empty staff plays nothing and does not fail.
    widget.on_notation_Clicked();
    widget.on_notationVoiced_Clicked();
}

// Creates the application object and runs the tests; the include below brings in the moc code for
// the class defined in this file.
QTEST_MAIN(TstZChoInfoWidget)
#include "tst_z_cho_info_widget.moc"
