/*
 * Applies content options to small scores with rows of chord widgets and checks what happens to
 * the chords: which numbers are collected, which key fields change, when a chord is created and
 * when its number is cleared. A test builds its score first, adjusts the options from
 * viewOptions() and the apply context, calls ContentOptionsApply and then reads the chords.
 * Pointers taken before that call are read again after it, so these tests also need the apply to
 * leave those objects alive. keyFlags() folds the key state into four characters, so that data
 * rows can give an expected state as text.
 */
#include "../notation_score_content_apply/content_fixture.h"

#include "notation/bar/widgets/notation_bar_chord.h"
#include "widget/chord/chord_frame.h"

#include <QtTest/QtTest>

using namespace TNotationBarWidgetTypeNS;
using namespace TFiguredChordsSelectionTypeNS;
using Options = TNotationContentOptions;

namespace {

// One part of two 4/4 bars with two chord rows below the staff.
void figuredScore(TNotationScore &score)
{
    // Each string is one bar of four quarter notes. At 9600 ticks a bar the notes start at 0,
    // 2400, 4800 and 7200, and the tests place their chords on some of these offsets.
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=C 4=D 4=E 4=F")});
    score.RowInsert(false, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
}

// The cast is unchecked and holds only because the type passed to widgetAdd is bwtChordSymbol; the
// two have to change together. Callers name a row that was inserted beforehand. Only the number is
// set here, so a test that needs a minor key sets it through the returned pointer.
TNotationBarChord *chordAdd(TNotationScore &score, int bar, int offset, int row, int number, bool above = false)
{
    auto *chord = static_cast<TNotationBarChord *>(widgetAdd(score, bar, offset, above, row, bwtChordSymbol));
    chord->chordNum = number;
    return chord;
}

// The key fields of a chord: "S" key set, "V" key visible, "E" key editable, "A" both key
// answers open; "-" for each one that is off.
QString keyFlags(const TNotationBarChord *chord)
{
    QString text;
    text += chord->figureKeySet ? QLatin1Char('S') : QLatin1Char('-');
    text += chord->figureKeyVisible ? QLatin1Char('V') : QLatin1Char('-');
    text += chord->figureKeyEditable ? QLatin1Char('E') : QLatin1Char('-');
    // One open answer alone also gives "-", so the text does not tell it from two closed ones.
    text += chord->figureKeyMinorAnswered && chord->figureKeySigAnswered ? QLatin1Char('A') : QLatin1Char('-');
    return text;
}

// The single entry matches the one part of figuredScore(), with its first voice active and its
// second not.
Options viewOptions()
{
    Options options;
    options.parts = {partEntry(Usage::Active, Usage::NotActive)};
    return options;
}

} // namespace

class tst_NotationScoreContentFigured : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests. A slot ending in _data is no test itself: it fills
    // the table for the slot of the same name, which then runs once per row.
    void chordNumbersCollected();
    void keyActions_data();
    void keyActions();
    void startChordCreated_data();
    void startChordCreated();
    void hiddenChordsCleared_data();
    void hiddenChordsCleared();
};

void tst_NotationScoreContentFigured::chordNumbersCollected()
{
    TNotationScore score;
    figuredScore(score);
    // Gives the chord numbered 9 its row above the staff. 9 is positive, so only that place keeps
    // it out of both sets.
    score.RowInsert(true, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    chordAdd(score, 0, 0, 0, 5);
    chordAdd(score, 0, 4800, 0, 0);
    chordAdd(score, 1, 0, 0, -3);
    chordAdd(score, 1, 0, 1, 7)->figureKeyMinor = true;
    chordAdd(score, 1, 2400, 1, 5)->figureKeyMinor = true;
    // Jazz chords above take no part.
    chordAdd(score, 1, 0, 0, 9, true);
    // No chord here has the number 2, so finding it afterwards shows that the set was extended and
    // not replaced.
    score.chordNumbersMajor = {2};
    QVERIFY(score.ContentOptionsApply(viewOptions(), ContentApplyContext()));

    // Added to what the score holds; numbers 0 and below are no chords.
    QCOMPARE(score.chordNumbersMajor, (QSet<int>{2, 5}));
    // 5 is in both sets because each chord's own mode picks the set: the major 5 stands in bar 0,
    // the minor 5 at 2400 in bar 1.
    QCOMPARE(score.chordNumbersMinor, (QSet<int>{5, 7}));
}

void tst_NotationScoreContentFigured::keyActions_data()
{
    // The actions travel as int and are cast back to FiguredKeyAction in the test. QFETCH needs
    // the type of the column, so both sides have to change together.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("figuredEditable");
    QTest::addColumn<bool>("figuredCreate");
    QTest::addColumn<QStringList>("flags");

    // Chords: bar 0 in both rows (the first entry), bar 1 in row 0, and bar 1 at 2400 in
    // row 1 alone.
    QTest::newRow("hidden") << int(Hide) << int(Hide) << false << false
                            << QStringList{"----", "----", "----", "----"};
    // Both chords at the very start follow the start action, whichever row they are in; the other
    // two follow the mods action.
    QTest::newRow("start key shown") << int(Show) << int(Hide) << false << false
                                     << QStringList{"SV--", "SV--", "----", "----"};
    QTest::newRow("keys entered") << int(Edit) << int(Edit) << true << false
                                  << QStringList{"-VEA", "-VEA", "-VEA", "-VEA"};
    QTest::newRow("keys entered without answers") << int(Edit) << int(Edit) << false << false
                                                  << QStringList{"-VE-", "-VE-", "-VE-", "-VE-"};
    // With figuredCreate, Edit also sets the start key, hence the S that the Edit rows above lack.
    // For the later chords Show gives V alone, not the SV it gives at the start.
    QTest::newRow("start key created for entry") << int(Edit) << int(Show) << false << true
                                                 << QStringList{"SVE-", "SVE-", "-V--", "-V--"};
    QTest::newRow("the question's choice shows") << int(UseQuestion) << int(UseQuestion) << false << false
                                                 << QStringList{"-V--", "-V--", "-V--", "-V--"};
}

void tst_NotationScoreContentFigured::keyActions()
{
    QFETCH(int, start);
    QFETCH(int, mods);
    QFETCH(bool, figuredEditable);
    QFETCH(bool, figuredCreate);
    QFETCH(QStringList, flags);

    TNotationScore score;
    figuredScore(score);
    // The order here is the order of the expected flags, so a further chord needs an entry at the
    // same index in every data row.
    const QList<TNotationBarChord *> chords{chordAdd(score, 0, 0, 0, 1), chordAdd(score, 0, 0, 1, 2),
                                            chordAdd(score, 1, 0, 0, 3), chordAdd(score, 1, 2400, 1, 4)};
    Options options = viewOptions();
    options.figuredKeyStart = FiguredKeyAction(start);
    options.figuredKeyMods = FiguredKeyAction(mods);
    ContentApplyContext context;
    context.figuredEditable = figuredEditable;
    context.figuredCreate = figuredCreate;
    QVERIFY(score.ContentOptionsApply(options, context));

    QStringList actual;
    for (const TNotationBarChord *chord : chords)
        actual << keyFlags(chord);
    QCOMPARE(actual, flags);
    // No chord was made while some were there.
    QCOMPARE(score.BarChordList(false, -1).size(), 4);
}

void tst_NotationScoreContentFigured::startChordCreated_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("figuredCreate");
    QTest::addColumn<bool>("withParts");
    QTest::addColumn<QString>("created");

    // Show makes the chord with figuredCreate off, while Edit is tried with it both on and off.
    QTest::newRow("start key shown") << int(Show) << false << true << "SV--";
    QTest::newRow("start key entered, created") << int(Edit) << true << true << "SVE-";
    QTest::newRow("start key entered, not created") << int(Edit) << false << true << "";
    QTest::newRow("start key hidden") << int(Hide) << true << true << "";
    QTest::newRow("no parts") << int(Show) << false << false << "";
}

void tst_NotationScoreContentFigured::startChordCreated()
{
    QFETCH(int, start);
    QFETCH(bool, figuredCreate);
    QFETCH(bool, withParts);
    QFETCH(QString, created);

    THostedScore score;
    Options options = viewOptions();
    if (withParts) {
        contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("1=C")});
        // A figured-bass row below comes first; the chord row goes after it.
        score.RowInsert(false, 0, bwtLabelFiguredBass, 0, 20, TNotationAlignNS::AlignCenter);
        options.showFiguredBass = true;
    }
    // B flat major.
    score.KeySigSetSigned(-2);
    options.figuredKeyStart = FiguredKeyAction(start);
    ContentApplyContext context;
    context.figuredCreate = figuredCreate;
    QVERIFY(score.ContentOptionsApply(options, context));

    const QList<TNotationBarChord *> chords = score.BarChordList(false, -1);
    // Where no chord is expected, no chord row is either, so a row left behind without a chord
    // fails here. The return keeps chords.at(0) below away from an empty list.
    if (created.isEmpty()) {
        QVERIFY(chords.isEmpty());
        QCOMPARE(score.RowIndexOf(false, bwtChordSymbol), -1);
        return;
    }
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtLabelFiguredBass, bwtChordSymbol}));
    QCOMPARE(chords.size(), 1);
    const TNotationBarChord *chord = chords.at(0);
    // The chord is the only widget listed, and its row is 1 because the figured-bass row holds 0.
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{0, 0, false, 1})});
    QCOMPARE(keyFlags(chord), created);
    QCOMPARE(chord->figureKeySig, -2);
    QVERIFY(!chord->figureKeyMinor);
    QVERIFY(chord->chordFrame);
}

void tst_NotationScoreContentFigured::hiddenChordsCleared_data()
{
    QTest::addColumn<bool>("keep");

    QTest::newRow("question") << false;
    QTest::newRow("while editing") << true;
}

void tst_NotationScoreContentFigured::hiddenChordsCleared()
{
    QFETCH(bool, keep);

    TNotationScore score;
    figuredScore(score);
    TNotationBarChord *first = chordAdd(score, 0, 0, 0, 5);
    TNotationBarChord *later = chordAdd(score, 1, 0, 0, 7);
    // Decides the outcome for both chords: when off, the numbers 5 and 7 become 0; when on, they
    // stay.
    score.keepEditingState = keep;
    Options options = viewOptions();
    options.figuredChordsShown = false;
    // A shown start key keeps the chord rows, whose chords are then only key carriers.
    options.figuredKeyStart = Show;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    QCOMPARE(first->chordNum, keep ? 5 : 0);
    QCOMPARE(later->chordNum, keep ? 7 : 0);
    QVERIFY(first->figureKeyVisible);
    // figuredKeyMods is left at its default, so only the chord at the start shows a key.
    QVERIFY(!later->figureKeyVisible);
    // Both chords are in row 0; row 1 holds none and is kept all the same.
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtChordSymbol}));
}

// The class is declared with Q_OBJECT in a .cpp file, so its generated .moc has to be included
// after it, or the meta-object code is not built in.
QTEST_MAIN(tst_NotationScoreContentFigured)
#include "tst_notation_score_content_figured.moc"
