/*
 * Checks a chord widget's number handling, its Roman and jazz labels, and the frame that displays
 * them. The tests share a harmony table and a chord library, filled once before the first test and
 * emptied after the last. Tests that need a frame create a shown host score, make the chord's
 * editor inside it, and let the chord build its text from its own fields, the score's jazz
 * settings and the shared tables. The side decides the notation: a chord above the bar is written
 * as jazz, one below it as a Roman numeral with figures.
 */
#include "content/harmony/har_data.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "../test_chord_library.h"
#include "notation/controls/event_widget.h"
#include "notation/model/notation_score.h"
#include "widget/chord/chord_frame.h"

#include <QtCore/QVariant>
#include <QtTest/QtTest>

#include <memory>

namespace {

// A harmony chord with the same symbol text in every style.
void harmonyChordAdd(THarData &data, int number, int root, const QString &major, const QString &minor)
{
    // The same record goes into both the list and the index by number, so a chord can be found
    // either way.
    auto *chord = new THar_DBChord;
    chord->chordNum = number;
    chord->rootChordNum = root;
    // Filling the four variants alike makes the expected label independent of the symbol style in
    // use.
    chord->csSym1Maj = chord->csSym2Maj = chord->csTxt1Maj = chord->csTxt2Maj = major;
    // The minor labels are kept apart from the major ones, so a test can tell which mode the chord
    // used: "I|6" against "i|6".
    chord->csSym1Min = chord->csSym2Min = chord->csTxt1Min = chord->csTxt2Min = minor;
    data.chords.append(chord);
    data.chordIndex.insert(number, chord);
}

// A shown score host for the chord frames.
class THostScore : public TNotationScore
{
public:
    // The parent must be shown, because a child widget reports itself visible only while its
    // ancestors are visible too.
    THostScore()
    {
        parent.resize(300, 100);
        parent.show();
    }
    // The method is const, so the member is const here, while a frame needs a parent it can
    // change; the cast bridges the two.
    QWidget *EditorParent() const override { return const_cast<QWidget *>(&parent); }

    // Parent of the chord frames, so it must outlive the chords that use them. The tests declare
    // the score before the chord, and locals are destroyed in reverse order.
    QWidget parent;
};

} // namespace

// Qt Test calls initTestCase once before the first test and cleanupTestCase once after the last,
// not around each row.
class tst_NotationBarWidgetChord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void chordSet_data();
    void chordSet();
    void chordToRoot_data();
    void chordToRoot();
    void chordToRootLeavesRootPosition();
    void answerReset();
    void answerAndFigureQueries_data();
    void answerAndFigureQueries();
    void romanText_data();
    void romanText();
    void jazzText_data();
    void jazzText();
    void frameShowsTextAndState();
    void baselineOffset();
    void travelsInVariant();
};

void tst_NotationBarWidgetChord::initTestCase()
{
    THarData &data = THarData::instance();
    // The table is one shared instance, so it is emptied first and the tests see just the records
    // added here.
    data.clear();
    harmonyChordAdd(data, 1, 1, QStringLiteral("I"), QStringLiteral("i"));
    // An inversion names its root position by number: chord 2 points at 1. The bar in the label
    // separates the numeral from its figures.
    harmonyChordAdd(data, 2, 1, QStringLiteral("I|6"), QStringLiteral("i|6"));
    harmonyChordAdd(data, 3, 3, QStringLiteral("V"), QStringLiteral("V"));
    // Added before its root, chord 30, which is fine because the link is a number and not a
    // pointer.
    harmonyChordAdd(data, 31, 30, QStringLiteral("V|6|5"), QStringLiteral("V|6|5"));
    harmonyChordAdd(data, 30, 30, QStringLiteral("V|7"), QStringLiteral("V|7"));
    // The jazz labels take their chord types from this library, not from the harmony table above.
    TTestChordLibrary::install();
}

void tst_NotationBarWidgetChord::cleanupTestCase()
{
    // Both tables are shared, so they are emptied when the tests end.
    THarData::instance().clear();
    TTestChordLibrary::clear();
}

void tst_NotationBarWidgetChord::chordSet_data()
{
    // number and figureAnswer are the input; the other columns are the state expected after
    // ChordSet.
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("figureAnswer");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("sixFour");
    QTest::addColumn<bool>("resolution");
    // A shown cadential code is split in two: chordNum gets the ordinary chord it stands for, 3,
    // and shownChordNum keeps the code, 2048.
    QTest::newRow("V64 shown") << 2048 << false << 3 << 2048 << 3 << true << false;
    QTest::newRow("V864 shown") << 2049 << false << 3 << 2049 << 3 << true << false;
    QTest::newRow("53 shown") << 2050 << false << 13 << 2050 << 13 << false << true;
    QTest::newRow("753 shown") << 2051 << false << 30 << 2051 << 30 << false << true;
    // Shares base chord 3 with the V64 codes but does not count as a cadential six-four.
    QTest::newRow("Cad64 shown") << 4096 << false << 3 << 4096 << 3 << false << false;
    // As an answer, the code stays whole in chordNum and nothing is shown, so shownChordNum is 0.
    // The base chord is still 3, and the chord still counts as a six-four.
    QTest::newRow("V64 as the answer") << 2048 << true << 2048 << 0 << 3 << true << false;
    QTest::newRow("ordinary") << 5 << false << 5 << 5 << 5 << false << false;
    QTest::newRow("ordinary answer") << 5 << true << 5 << 0 << 5 << false << false;
    QTest::newRow("none") << 0 << false << 0 << 0 << 0 << false << false;
}

void tst_NotationBarWidgetChord::chordSet()
{
    QFETCH(int, number);
    QFETCH(bool, figureAnswer);
    QFETCH(int, chordNum);
    QFETCH(int, shown);
    QFETCH(int, base);
    QFETCH(bool, sixFour);
    QFETCH(bool, resolution);
    TNotationBarChord chord;
    // No score is passed and no editor exists, so this checks the numbers alone.
    chord.ChordSet(number, figureAnswer);
    QCOMPARE(chord.chordNum, chordNum);
    QCOMPARE(chord.shownChordNum, shown);
    QCOMPARE(chord.figureIsAnswer, figureAnswer);
    // The number set is always the number shown.
    QCOMPARE(chord.ChordNum(), number);
    // Must hold in both storage forms: for 2048 the base is 3 whether chordNum holds 3 or the code
    // itself.
    QCOMPARE(chord.BaseChordNum(), base);
    QCOMPARE(chord.IsCadentialSixFour(), sixFour);
    QCOMPARE(chord.IsCadentialResolution(), resolution);
}

void tst_NotationBarWidgetChord::chordToRoot_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("figureAnswer");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("shown");
    // Record 2 has root chord 1, so both numbers move from 2 to 1.
    QTest::newRow("first inversion") << 2 << false << 1 << 1;
    // chordNum goes from 31 to 30, but shownChordNum stays 0: moving to the root must not reveal a
    // figure that is the answer.
    QTest::newRow("seventh inversion, answer") << 31 << true << 30 << 0;
    // No record for the cadential codes: nothing changes.
    QTest::newRow("cadential code") << 2048 << false << 3 << 2048;
    // There is no record 99 in the harmony table, so the number is kept, not cleared.
    QTest::newRow("unknown chord") << 99 << false << 99 << 99;
}

void tst_NotationBarWidgetChord::chordToRoot()
{
    QFETCH(int, number);
    QFETCH(bool, figureAnswer);
    QFETCH(int, chordNum);
    QFETCH(int, shown);
    TNotationBarChord chord;
    chord.ChordSet(number, figureAnswer);
    chord.ChordToRoot();
    QCOMPARE(chord.chordNum, chordNum);
    QCOMPARE(chord.shownChordNum, shown);
    // Moving to the root changes the chord, not the question of whether its figure is to be
    // answered.
    QCOMPARE(chord.figureIsAnswer, figureAnswer);
}

void tst_NotationBarWidgetChord::chordToRootLeavesRootPosition()
{
    THostScore score;
    TNotationBarChord chord;
    chord.ChordSet(1, false, &score);
    // The editor is needed for the second half, which reads the label from the frame.
    chord.EditorCreate(score.EditorParent(), &score);
    // A refresh would replace this text by the chord's label.
    chord.TNotationBarWidget::TextSet(QStringLiteral("marker"));
    // Chord 1 is its own root, so the call has nothing to change and must not refresh the text.
    chord.ChordToRoot(&score);
    QCOMPARE(chord.Text(), QStringLiteral("marker"));
    QCOMPARE(chord.chordNum, 1);

    // Chord 2 does have another root, 1. With the score passed, ChordSet and ChordToRoot bring the
    // frame up to date themselves, with no EditorUpdate call in between.
    chord.ChordSet(2, false, &score);
    QCOMPARE(chord.chordFrame->chord(), QStringLiteral("I|6"));
    chord.ChordToRoot(&score);
    QCOMPARE(chord.chordFrame->chord(), QStringLiteral("I"));
}

void tst_NotationBarWidgetChord::answerReset()
{
    TNotationBarChord chord;
    // Called before each reset, because the first reset clears the answers and the second case has
    // to start from the full state again.
    const auto answered = [&] {
        chord.figureKeyMinorAnswered = chord.figureKeySigAnswered = chord.figureKeySet = true;
        chord.figureKeyPivot = 3;
        chord.inPivot = true;
    };
    answered();
    chord.AnswerReset(false);
    // With false, the answers about the key are cleared while the pivot settings stay as they
    // were.
    QVERIFY(!chord.figureKeyMinorAnswered && !chord.figureKeySigAnswered && !chord.figureKeySet);
    QCOMPARE(chord.figureKeyPivot, 3);
    QVERIFY(chord.inPivot);
    answered();
    chord.AnswerReset(true);
    QVERIFY(!chord.figureKeySet);
    // With true, the pivot settings go as well: the pivot value returns to 0 and inPivot to false.
    QCOMPARE(chord.figureKeyPivot, 0);
    QVERIFY(!chord.inPivot);
}

void tst_NotationBarWidgetChord::answerAndFigureQueries_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("hasAnswer");
    QTest::addColumn<bool>("figureAnswer");
    // Used for both FigureEntryOpen and FigureKeyHasSettings, which must agree in these rows.
    QTest::addColumn<bool>("entryOpen");
    QTest::newRow("defaults") << false << "" << false << false << false;
    // Being editable makes the chord an answer on either side, but it does not open the figure
    // entry.
    QTest::newRow("editable") << false << "editable" << true << false << false;
    QTest::newRow("editable jazz") << true << "editable" << true << false << false;
    QTest::newRow("key editable") << false << "key editable" << true << false << true;
    // The figure key belongs to the Roman notation. Above the bar the same flag neither makes an
    // answer nor opens the entry, unlike the row before.
    QTest::newRow("key editable jazz") << true << "key editable" << false << false << false;
    // A figure to be answered is reported by FigureIsAnswer and not by HasAnswer, so code that
    // looks for any answer has to ask both.
    QTest::newRow("figure answer") << false << "figure answer" << false << true << false;
    QTest::newRow("figure answer jazz") << true << "figure answer" << false << false << false;
    QTest::newRow("key set") << false << "key set" << false << false << true;
    // Here and in the hidden rows the setting is a flag turned off, since a key is enabled and
    // visible by default. Departing from that default counts as a setting, even with no key set.
    QTest::newRow("key disabled") << false << "key disabled" << false << false << true;
    QTest::newRow("key hidden") << false << "key hidden" << false << false << true;
    QTest::newRow("key hidden jazz") << true << "key hidden" << false << false << false;
}

void tst_NotationBarWidgetChord::answerAndFigureQueries()
{
    QFETCH(bool, above);
    QFETCH(QString, setting);
    QFETCH(bool, hasAnswer);
    QFETCH(bool, figureAnswer);
    QFETCH(bool, entryOpen);
    TNotationBarChord chord;
    // The side is half of each case: a figure setting that counts below the bar is ignored above
    // it.
    chord.above = above;
    if (setting == QLatin1String("editable"))
        chord.EditableSet(true);
    else if (setting == QLatin1String("key editable"))
        chord.figureKeyEditable = true;
    else if (setting == QLatin1String("figure answer"))
        chord.figureIsAnswer = true;
    else if (setting == QLatin1String("key set"))
        chord.figureKeySet = true;
    else if (setting == QLatin1String("key disabled"))
        chord.figureKeyEnabled = false;
    else if (setting == QLatin1String("key hidden"))
        chord.figureKeyVisible = false;
    QCOMPARE(chord.HasAnswer(), hasAnswer);
    QCOMPARE(chord.FigureIsAnswer(), figureAnswer);
    QCOMPARE(chord.FigureEntryOpen(), entryOpen);
    QCOMPARE(chord.FigureKeyHasSettings(), entryOpen);
}

void tst_NotationBarWidgetChord::romanText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("keySig");
    // A word for the state of the key, turned into flags in the test: none, shown, hidden,
    // editable, answered or half answered.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("root position") << 1 << false << 0 << "none" << "I";
    QTest::newRow("figures kept") << 2 << false << 0 << "none" << "I|6";
    QTest::newRow("minor label") << 2 << true << 0 << "none" << "i|6";
    QTest::newRow("seventh figures") << 31 << false << 0 << "none" << "V|6|5";
    QTest::newRow("cadential six-four") << 2048 << false << 0 << "none" << "V|6|4";
    QTest::newRow("cadential eight-six-four") << 2049 << false << 0 << "none" << "V|8|6|4";
    // A resolution has figures but no numeral, so its text begins with the bar.
    QTest::newRow("resolution") << 2050 << false << 0 << "none" << "|5|3";
    QTest::newRow("seventh resolution") << 2051 << false << 0 << "none" << "|7|5|3";
    QTest::newRow("Cad64") << 4096 << false << 0 << "none" << "Cad|6|4";
    QTest::newRow("unknown chord") << 99 << false << 0 << "none" << "";
    QTest::newRow("no chord") << 0 << false << 0 << "none" << "";
    // A key signature of 1 is one sharp, which is G in major and e in minor. The key name and a
    // colon go before the label.
    QTest::newRow("key of G") << 2048 << false << 1 << "shown" << "G:V|6|4";
    QTest::newRow("key of e") << 1 << true << 1 << "shown" << "e:i";
    // Three flats in minor give c, and the lower-case name goes together with the minor label
    // "i|6" of chord 2.
    QTest::newRow("key of c") << 2 << true << -3 << "shown" << "c:i|6";
    QTest::newRow("key of Bb") << 3 << false << -2 << "shown" << "Bb:V";
    QTest::newRow("key hidden") << 3 << false << 1 << "hidden" << "V";
    // A key the user still has to enter must not be given away by the label, so just the numeral
    // appears.
    QTest::newRow("key to be answered") << 3 << false << 1 << "editable" << "V";
    QTest::newRow("key answered") << 3 << false << 1 << "answered" << "G:V";
    // Having one of the two parts, mode or signature, is not enough: the key appears once both are
    // answered.
    QTest::newRow("key half answered") << 3 << false << 1 << "half answered" << "V";
}

void tst_NotationBarWidgetChord::romanText()
{
    QFETCH(int, number);
    QFETCH(bool, minor);
    QFETCH(int, keySig);
    QFETCH(QString, key);
    QFETCH(QString, text);
    THostScore score;
    TNotationBarChord chord;
    // The key fields are set before ChordSet, which builds the text from them.
    chord.figureKeyMinor = minor;
    chord.figureKeySig = keySig;
    // True for the hidden key too, so that row shows visibility alone removing "G:" from the text.
    chord.figureKeySet = key != QLatin1String("none");
    chord.figureKeyVisible = key != QLatin1String("hidden");
    // contains matches both "answered" and "half answered", so both of those rows use an editable
    // key.
    chord.figureKeyEditable = key.contains(QLatin1String("answered")) || key == QLatin1String("editable");
    chord.figureKeyMinorAnswered = key.contains(QLatin1String("answered"));
    // An exact match this time: "half answered" has its mode answered but not its signature.
    chord.figureKeySigAnswered = key == QLatin1String("answered");
    chord.EditorCreate(score.EditorParent(), &score);
    chord.ChordSet(number, false, &score);
    QCOMPARE(chord.Text(), text);
    // The widget's own text and the text on the frame are separate copies and have to agree.
    QCOMPARE(chord.chordFrame->chord(), text);
    QVERIFY(!chord.chordFrame->isJazz());
}

void tst_NotationBarWidgetChord::jazzText_data()
{
    // Degrees count from the key and not from C: degree 2 with no sharps or flats is D. A degree
    // of 0 means none.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("rootDegree");
    QTest::addColumn<int>("rootAcc");
    QTest::addColumn<int>("slashDegree");
    QTest::addColumn<int>("slashAcc");
    QTest::addColumn<int>("keySig");
    // The score's own symbol for the chord, or none.
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("text");
    const int minorSeventh = TTestChordLibrary::kMinorSeventh;
    const int major = TTestChordLibrary::kMajor;
    QTest::newRow("minor seventh on 2") << minorSeventh << 2 << 0 << 0 << 0 << 0 << "" << "Dmin7";
    // The bass degree also counts from the key, not from the chord's root: 5 in C is G, where the
    // fifth of D would be A.
    QTest::newRow("over the fifth") << minorSeventh << 2 << 0 << 5 << 0 << 0 << "" << "Dmin7/G";
    // One flat is F; its seventh degree is E, and -1 lowers that to Eb.
    QTest::newRow("lowered root in F") << major << 7 << -1 << 0 << 0 << -1 << "" << "Eb";
    // Two sharps are D; its fourth degree is G, and +1 raises that to G#.
    QTest::newRow("raised bass in D") << major << 1 << 0 << 4 << 1 << 2 << "" << "D/G#";
    QTest::newRow("altered in E") << TTestChordLibrary::kAltered << 3 << 0 << 0 << 0 << 0 << "" << "E7alt";
    // The score's own symbol replaces the library's "min7" and follows the root as it stands.
    QTest::newRow("score spelling") << minorSeventh << 2 << 0 << 0 << 0 << 0 << "-7" << "D-7";
    // The chord library's symbols are written on C; drawn after another root without it.
    QTest::newRow("library symbol") << minorSeventh << 2 << 0 << 0 << 0 << 0 << "Cm7" << "Dm7";
    // The symbol is the bare C, so nothing is left after removing it and the text is just the root
    // and bass, "G/B".
    QTest::newRow("library symbol of the triad over the third") << major << 5 << 0 << 7 << 0 << 0 << "C" << "G/B";
    // Three flats are Eb; its third degree is G, lowered to Gb. The C of "Cm7" is replaced and
    // "m7" is kept.
    QTest::newRow("library symbol in a flat key") << minorSeventh << 3 << -1 << 0 << 0 << -3 << "Cm7" << "Gbm7";
    // A type the library does not know gives no text at all, not even the root.
    QTest::newRow("unknown type") << 77 << 2 << 0 << 0 << 0 << 0 << "" << "";
    QTest::newRow("no root") << minorSeventh << 0 << 0 << 0 << 0 << 0 << "" << "";
}

void tst_NotationBarWidgetChord::jazzText()
{
    QFETCH(int, number);
    QFETCH(int, rootDegree);
    QFETCH(int, rootAcc);
    QFETCH(int, slashDegree);
    QFETCH(int, slashAcc);
    QFETCH(int, keySig);
    QFETCH(QString, symbol);
    QFETCH(QString, text);
    THostScore score;
    // Jazz chords take their key from the score here, not from the figure key fields of the chord.
    score.jazzKeyUse = true;
    score.jazzKeyValue = keySig;
    if (!symbol.isEmpty())
        score.jazzSymbolMap.insert(number, symbol);
    TNotationBarChord chord;
    chord.above = true;
    // Set directly because the number is a chord type of the library, not a number in the harmony
    // table.
    chord.chordNum = number;
    chord.jazzRootDegree = rootDegree;
    chord.jazzRootAcc = rootAcc;
    chord.jazzSlashDegree = slashDegree;
    chord.jazzSlashAcc = slashAcc;
    chord.EditorCreate(score.EditorParent(), &score);
    // Filling in the fields does not change the frame; this call builds the text from them and
    // hands it over.
    chord.EditorUpdate(&score);
    QCOMPARE(chord.Text(), text);
    QCOMPARE(chord.chordFrame->chord(), text);
    QVERIFY(chord.chordFrame->isJazz());
}

void tst_NotationBarWidgetChord::frameShowsTextAndState()
{
    THostScore score;
    TNotationBarChord chord;
    // 1 is the value of QFrame::Box. It is set while there is no frame, so the chord has to
    // remember it for EditorCreate.
    chord.FrameShapeSet(1);
    chord.ChordSet(2048, false);
    chord.EditorCreate(score.EditorParent(), &score);
    TChordFrame *frame = chord.chordFrame;
    QVERIFY(frame);
    // Set before the editor, applied to it.
    QVERIFY(frame->isSelectable());
    QCOMPARE(frame->frameShape(), QFrame::Box);
    QVERIFY(frame->property("selectable").toBool());
    QVERIFY(!frame->property("highlighted").toBool());
    QVERIFY(frame->isVisible());
    chord.EditorUpdate(&score);
    QCOMPARE(frame->chord(), QStringLiteral("V|6|4"));
    // Two figures: their lines, top first, inside the frame; no third.
    const QVariantList lines = frame->property("figureLineHeights").toList();
    // The list has three entries whatever the number of figures; an unused one is 0, as the last
    // is here.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).toInt() > 0);
    QVERIFY(lines.at(1).toInt() > lines.at(0).toInt());
    QVERIFY(lines.at(1).toInt() <= frame->height());
    QCOMPARE(lines.at(2).toInt(), 0);
    // The frame grows to its text.
    QCOMPARE(frame->size(), frame->minimumSizeHint().expandedTo(frame->minimumSize()));
    // Switching selection off also removes the box, so the two are not independent.
    chord.SelectableSet(false);
    QVERIFY(!frame->property("selectable").toBool());
    QCOMPARE(frame->frameShape(), QFrame::NoFrame);

    QVERIFY(!chord.IsCurrent());
    chord.CurrentSet(true);
    QVERIFY(chord.IsCurrent());
    // The current chord is marked on the frame through its selected property, which has to follow
    // CurrentSet.
    QVERIFY(frame->property("selected").toBool());
    chord.CurrentSet(false);
    QVERIFY(!chord.IsCurrent());

    // The disabled frame keeps a white base.
    QCOMPARE(frame->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));

    // Height by side: 24 above, 28 below, scaled by the zoom.
    QCOMPARE(chordFrameHeight(true), 24);
    QCOMPARE(chordFrameHeight(false), 28);
    // Made at the row size times the zoom, then fitted to the text.
    std::unique_ptr<QWidget> made(eventWidgetCreate(score.EditorParent(), ewkChordFrame, 24, 20, 2.0));
    // The height is passed before the width: 24 * 2.0 = 48 high and 20 * 2.0 = 40 wide, while
    // QSize takes the width first.
    QCOMPARE(made->size(), QSize(40, 48));
    QVERIFY(made->isVisible());
    // Kind 1 has no widget to be made here, so the result is null and a caller must check for it.
    QCOMPARE(eventWidgetCreate(score.EditorParent(), 1, 24, 20, 1.0), nullptr);
}

void tst_NotationBarWidgetChord::baselineOffset()
{
    THostScore score;
    TNotationBarChord chord;
    // Before the editor exists there is no baseline to measure, so the offset is 0.
    QCOMPARE(chord.BaselineOffset(1.0), 0);
    chord.ChordSet(3, false, &score);
    chord.EditorCreate(score.EditorParent(), &score);
    const int baseline = chord.chordFrame->baseline();
    QVERIFY(baseline > 0);
    // Negative, because the frame has to move up by its baseline for the text to stand on the row.
    QCOMPARE(chord.BaselineOffset(1.0), -baseline);
    // The frame's pixels are turned back into unzoomed units and truncated: a baseline of 15 at
    // zoom 2 gives -7.
    QCOMPARE(chord.BaselineOffset(2.0), -int(baseline / 2.0));
    // A selectable chord inside a pivot stands on the row's top.
    chord.SelectableSet(true);
    chord.inPivot = true;
    QCOMPARE(chord.BaselineOffset(1.0), 0);
    chord.SelectableSet(false);
    // inPivot is still true here, so this shows that it takes both conditions to drop the offset.
    QCOMPARE(chord.BaselineOffset(1.0), -baseline);
}

void tst_NotationBarWidgetChord::travelsInVariant()
{
    TNotationBarChord chord;
    chord.ChordSet(2049, false);
    chord.jazzSlashDegree = 3;
    // Works because the class is known to Qt's meta-type system and can be copied; the variant
    // holds its own copy.
    const QVariant value = QVariant::fromValue(chord);
    QVERIFY(value.canConvert<TNotationBarChord>());
    const TNotationBarChord back = value.value<TNotationBarChord>();
    // 2049 and 3 are the two halves of a shown cadential code. Losing either one would change what
    // the chord displays or which chord it stands for.
    QCOMPARE(back.ChordNum(), 2049);
    QCOMPARE(back.chordNum, 3);
    QCOMPARE(back.jazzSlashDegree, 3);
}

QTEST_MAIN(tst_NotationBarWidgetChord)
#include "tst_notation_bar_widget_chord.moc"
