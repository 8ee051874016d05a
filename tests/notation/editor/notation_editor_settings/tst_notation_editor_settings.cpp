/*
 * Opens the notation settings dialog on small scores, works its controls as a user would and
 * checks what reaches the score. Most tests follow one path: scoreFill builds the score,
 * showSettings loads it into the controls, choose or click changes them, and close writes the
 * values back. Part commands and part names reach the score earlier, while the bar structure waits
 * for the close, and the tests check both moments. The instrument, time signature, tonality and
 * MIDI catalogues are singletons or static data that initTestCase loads once, so they have to be
 * read before any dialog is made.
 */
#include "../../notation_voice/voice_text.h"

#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/instrument_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/music/key_signature.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/beam_grouping_widget.h"
#include "notation/editor/notation_editor_settings.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "notation/widgets/tempo_input.h"
#include "packaged_test_database.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

using Feature = TNotationCreativeOptions::FeatureMode;
using Options = QSharedPointer<TNotationCreativeOptions>;

// Bars told apart by their note values; an emptied bar reads "".
const QString BarA = QStringLiteral("4=C 4=D 4=E 4=F");
// The three bars differ in their note values, not only in pitch, because barNotes keeps just the
// values. Each fills a 4/4 bar of 9600 units, so a bar that must become shorter has to lose its
// notes.
const QString BarB = QStringLiteral("2=G 2=A");
const QString BarC = QStringLiteral("1=C");

// Lengths are in score units: a quaver is half of a crotchet's 2400 and a minim twice as much. A
// 4/4 bar is 4 * 2400 = 9600, which leaves 3 * Crotchet = 7200 after a crotchet pick-up.
constexpr int Crotchet = 2400;
constexpr int Quaver = 1200;
constexpr int Minim = 4800;
// Codes of the time signature catalogue, used for defaultMeter, meterCode and the values of the
// TimeSig combo. The real time signatures run from 0 to 41, and 42 after them means none.
constexpr int ThreeFour = 7;
constexpr int FourFour = 8;
constexpr int FiveEight = 19;
constexpr int SixEight = 20;
constexpr int NoTimeSig = 42;

// The note values of voice 1 of a bar of the first part, rests left out.
QString barNotes(TNotationScore &score, int bar)
{
    QStringList notes;
    const QStringList events =
        voiceToText(*score.Part(0)->Measure(bar)->Voice(0)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An event with an r in its text is a rest and is skipped; the others are cut at the first @,
    // which drops what follows the value. BarB therefore reads "2 2", and a bar holding only rests
    // reads "".
    for (const QString &event : events) {
        if (!event.contains(QLatin1Char('r')))
            notes << event.section(QLatin1Char('@'), 0, 0);
    }
    return notes.join(QLatin1Char(' '));
}

// Gives what barNotes returns for one of the three constants and has to stay in step with it. Any
// other text gives a null string, which compares equal to "" and so stands for an emptied bar; a
// new bar constant needs its own branch here.
QString labelOf(const QString &bar)
{
    if (bar == BarA)
        return QStringLiteral("4 4 4 4");
    if (bar == BarB)
        return QStringLiteral("2 2");
    if (bar == BarC)
        return QStringLiteral("1");
    return QString();
}

// Goes over BarCount, which includes a pick-up bar, unlike BarCountFull and the NumBars control,
// which leave it out. With a pick-up the list is one entry longer than the number of bars shown in
// the dialog.
QStringList scoreBars(TNotationScore &score)
{
    QStringList bars;
    for (int b = 0; b < score.BarCount(); ++b)
        bars << barNotes(score, b);
    return bars;
}

// One part per name, each with the bars; the first bar is a pick-up of the given length.
void scoreFill(TNotationScore &score, const QStringList &bars, const QStringList &names = {QStringLiteral("Piano")},
               int anacrusis = 0)
{
    for (const QString &name : names) {
        TNotationPart *part = score.PartAdd(-1);
        part->partName = name;
        for (int b = 0; b < bars.size(); ++b)
            voiceFromText(*part->Measure(b)->Voice(0), bars.at(b));
    }
    // The parts get their measures one by one above, so they are brought to the same number before
    // the score is used.
    score.PartsMeasuresEqualize();
    score.anacrusisLength = anacrusis;
    // The pick-up length is kept both in the score and in its first bar, and the two have to
    // agree. The notes of that bar are left as they are, so a test can tell a first bar that was
    // kept from one that was emptied. With 0 the bar stays a full one.
    if (anacrusis > 0)
        score.BarAt(0)->irregularBarLength = anacrusis;
}

QStringList scorePartNames(const TNotationScore &score)
{
    QStringList names;
    for (int p = 0; p < score.PartCount(); ++p)
        names << score.Part(p)->partName;
    return names;
}

// The texts as the list shows them. They can differ from scorePartNames, for example "<no name>"
// for a part whose stored name is empty.
QStringList rowTexts(TListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QList<int> values(TComboBox *box)
{
    QList<int> list;
    for (int i = 0; i < box->count(); ++i)
        list << box->valueAt(i);
    return list;
}

// A dialog on its own notation widget.
struct Dialog
{
    // The dialog has no Qt parent and belongs to the unique_ptr, but it works on the score through
    // a pointer. The score therefore has to be declared before the Dialog, so that it is destroyed
    // after it.
    explicit Dialog(TNotation *score)
        : dialog(std::make_unique<TNotationEditorSettings>(score, nullptr))
    {
    }

    // Finds a control by its object name, so the names used in the tests are those set in the
    // dialog. If the name or the type does not match, the warning tells which one, and the result
    // is null.
    template <class T = QWidget>
    T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no child %s", name);
        return widget;
    }
    TComboBox *combo(const char *name) const { return child<TComboBox>(name); }
    TListWidget *parts() const { return child<TListWidget>("Parts"); }
    // QAbstractButton::click does nothing on a disabled button, so a test that uses it also relies
    // on the button being enabled.
    void click(const char *name) const { child<QAbstractButton>(name)->click(); }
    // Selects the value as a user would, with the change signal.
    void choose(const char *name, int value) const
    {
        // The value is looked up first, since an index depends on what the options leave in the
        // list. A value not offered fails the test and returns from this helper only. The index
        // can also be set on a disabled combo, which some tests use to show that a locked control
        // has no effect. Choosing the value already shown sends no change signal.
        TComboBox *box = combo(name);
        const int index = box->indexOfValue(value);
        QVERIFY2(index >= 0, name);
        box->setCurrentIndex(index);
    }
    // Closing is what applies the remaining settings, so the score is compared after this call.
    void close() const { dialog->close(); }

    std::unique_ptr<TNotationEditorSettings> dialog;
};

} // namespace

class tst_NotationEditorSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void barsAndAnacrusisOnClose_data();
    void barsAndAnacrusisOnClose();
    void anacrusisNotOfferedShowsNone();
    void longScoreKeepsItsBars_data();
    void longScoreKeepsItsBars();
    void lastBarOnClose_data();
    void lastBarOnClose();
    void timeSignatureList_data();
    void timeSignatureList();
    void choicesFollowTheTimeSignatureShown_data();
    void choicesFollowTheTimeSignatureShown();
    void timeSignatureChangeResetsGroupingAndAnacrusis_data();
    void timeSignatureChangeResetsGroupingAndAnacrusis();
    void beatGroupingChoosesBeaming();
    void scoreValuesOnClose();
    void partSettingsReachEveryMeasure();
    void partCommands_data();
    void partCommands();
    void partButtons_data();
    void partButtons();
    void scoreWithoutPartsGetsOne();
    void pitchedAndUnpitched_data();
    void pitchedAndUnpitched();
    void percussionStaffKeepsItsLines_data();
    void percussionStaffKeepsItsLines();
    void instrumentChoiceSetsClefNameAndSound_data();
    void instrumentChoiceSetsClefNameAndSound();
    void instrumentListsByName_data();
    void instrumentListsByName();
    void partNames_data();
    void partNames();
    void braceAndNameOfBracedPart();
    void channelAndVolumeOfAPart();
    void restriction_data();
    void restriction();
    void hiddenOrDisabledByOptions_data();
    void hiddenOrDisabledByOptions();
    void forcedShortLastBar();
    void restrictedKeyChoices();
    void restrictedKeysFollowTheTonality();
    void melodicMinorShownAsMinor_data();
    void melodicMinorShownAsMinor();
    void keyChangeKeepsTheKeys();
    void timeSignatureChangeKeepsTheBars();
    void escapeKeepsItOpenAndClosingApplies();
    void dialogPicture();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("settings")};
};

// Reads the catalogues the dialog takes its lists from, with one result object that carries the
// message of the read that failed. Qt Test skips the other tests if this slot fails, so none of
// them runs on half-loaded data. The notation fonts are needed for the tempo's beat note.
void tst_NotationEditorSettings::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiInstrumentList::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiDrumList::instance().readDB(result, database), qPrintable(result.fullMessage()));
    notationFontsLoad();
}

void tst_NotationEditorSettings::barsAndAnacrusisOnClose_data()
{
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("newAnacrusis");
    QTest::addColumn<QStringList>("expected");

    const QString a = labelOf(BarA);
    const QString b = labelOf(BarB);
    const QString c = labelOf(BarC);
    // The bars column counts full bars only, so a row that ends with a pick-up expects one entry
    // more: one bar with a crotchet pick-up gives {a, b}. An entry {} is an empty bar. The rows
    // tell inserting, emptying and deleting the first bar apart: from none to a crotchet all three
    // bars move back by one, from a crotchet to a quaver b and c stay in place, and from a
    // crotchet to none a is gone.
    QTest::newRow("more bars are appended empty") << 0 << 5 << 0 << QStringList{a, b, c, {}, {}};
    QTest::newRow("fewer bars go from the end") << 0 << 1 << 0 << QStringList{a};
    QTest::newRow("an anacrusis inserts an empty first bar") << 0 << 3 << Crotchet << QStringList{{}, a, b, c};
    QTest::newRow("another anacrusis empties the first bar") << Crotchet << 2 << Quaver << QStringList{{}, b, c};
    QTest::newRow("no anacrusis deletes the first bar") << Crotchet << 2 << 0 << QStringList{b, c};
    QTest::newRow("fewer bars keep the anacrusis") << Crotchet << 1 << Crotchet << QStringList{a, b};
}

void tst_NotationEditorSettings::barsAndAnacrusisOnClose()
{
    QFETCH(int, anacrusis);
    QFETCH(int, bars);
    QFETCH(int, newAnacrusis);
    QFETCH(QStringList, expected);

    TNotation score;
    scoreFill(score, {BarA, BarB, BarC}, {QStringLiteral("Piano")}, anacrusis);
    Dialog d(&score);
    // The arguments after the options switch the text alignment group and the part controls on or
    // off, and the last one is the restriction level: 0 leaves the controls free, 1 leaves the
    // sound settings, 2 leaves none. Empty options mean no limits from the caller.
    d.dialog->showSettings({}, true, true, 0);
    // Three bars were filled, and with a pick-up one of them is not counted, hence 2.
    QCOMPARE(d.child<QSpinBox>("NumBars")->value(), anacrusis > 0 ? 2 : 3);
    // The fallback -1 is returned if nothing is selected, so an empty selection cannot pass for 0,
    // which is the entry "none".
    QCOMPARE(d.combo("Anacrusis")->currentValue(-1), anacrusis);
    d.child<QSpinBox>("NumBars")->setValue(bars);
    d.choose("Anacrusis", newAnacrusis);
    // Nothing of the bar structure changes before the dialog closes.
    QCOMPARE(score.anacrusisLength, anacrusis);
    d.close();

    QCOMPARE(score.anacrusisLength, newAnacrusis);
    QCOMPARE(score.BarCountFull(), bars);
    QCOMPARE(scoreBars(score), expected);
    // The first bar's own length has to follow the score's: the new pick-up length, or 0 for a
    // full bar again.
    QCOMPARE(score.BarAt(0)->irregularBarLength, newAnacrusis);
}

void tst_NotationEditorSettings::anacrusisNotOfferedShowsNone()
{
    TNotation score;
    // 1234 is no pick-up length the list offers, so the combo shows "none". Closing then writes
    // what is shown: the pick-up goes, its bar is deleted, and B and C remain.
    scoreFill(score, {BarA, BarB, BarC}, {QStringLiteral("Piano")}, 1234);
    Dialog d(&score);
    d.dialog->showSettings({}, true, false, 0);
    QCOMPARE(d.combo("Anacrusis")->currentValue(-1), 0);
    QCOMPARE(d.combo("Anacrusis")->currentText(), QStringLiteral("none"));
    d.close();
    QCOMPARE(score.anacrusisLength, 0);
    QCOMPARE(scoreBars(score), (QStringList{labelOf(BarB), labelOf(BarC)}));
}

void tst_NotationEditorSettings::longScoreKeepsItsBars_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("every control free") << 0;
    QTest::newRow("nothing can change") << 2;
}

void tst_NotationEditorSettings::longScoreKeepsItsBars()
{
    QFETCH(int, level);

    // More bars than a new score may be given.
    constexpr int Bars = 1003;
    // Even bars take BarA and odd ones BarB. The last bar, index 1002, is therefore an A and the
    // one before it a B, which shows that the end of the score was neither cut nor moved.
    TNotation score;
    QStringList bars;
    for (int b = 0; b < Bars; ++b)
        bars << (b % 2 == 0 ? BarA : BarB);
    scoreFill(score, bars);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, level);
    auto *numBars = d.child<QSpinBox>("NumBars");
    // A spin box limits its value to its maximum, so the maximum has to grow with the score before
    // the value is set. A smaller number here would remove bars from the end on closing, even if
    // the user changed nothing.
    QCOMPARE(numBars->value(), Bars);
    QCOMPARE(numBars->minimum(), 1);
    d.close();
    QCOMPARE(score.BarCountFull(), Bars);
    QCOMPARE(barNotes(score, Bars - 1), labelOf(BarA));
    QCOMPARE(barNotes(score, Bars - 2), labelOf(BarB));
}

void tst_NotationEditorSettings::lastBarOnClose_data()
{
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("lastLength"); // the last bar's stored length, 0 for a full bar
    QTest::addColumn<bool>("shortLastBar");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QString>("expectedNotes");

    const QString c = labelOf(BarC);
    // With a crotchet pick-up the short last bar is 9600 - 2400 = 7200 units long. BarC is a whole
    // note of 9600, so shortening a full last bar empties it.
    QTest::newRow("the short last bar shortens and empties the last bar")
        << Crotchet << 0 << true << 3 * Crotchet << QString();
    // The last bar already has the wanted 7200, so it is not touched and keeps its notes.
    QTest::newRow("a last bar already short keeps its notes") << Crotchet << 3 * Crotchet << true << 3 * Crotchet << c;
    QTest::newRow("without the short last bar the bar is full again") << Crotchet << 3 * Crotchet << false << 0 << c;
    // The short last bar only makes up for a pick-up. Without one the ticked box is still stored,
    // but the bar goes back to full length, from 7200 to 9600, and its notes stay.
    QTest::newRow("no anacrusis, no short last bar") << 0 << 3 * Crotchet << true << 0 << c;
    // Here the bar gets shorter, from 12000 to 9600 units, and is emptied as in the first row.
    // Emptying goes with shortening, not with every change of length.
    QTest::newRow("a last bar longer than a full bar is emptied") << 0 << 5 * Crotchet << false << 0 << QString();
}

void tst_NotationEditorSettings::lastBarOnClose()
{
    QFETCH(int, anacrusis);
    QFETCH(int, lastLength);
    QFETCH(bool, shortLastBar);
    QFETCH(int, expectedLength);
    QFETCH(QString, expectedNotes);

    TNotation score;
    scoreFill(score, {BarA, BarB, BarC}, {QStringLiteral("Piano")}, anacrusis);
    score.BarAt(2)->irregularBarLength = lastLength;
    // Prepares the flag as a score would hold it, set only where a pick-up and a short last bar
    // are both there. The dialog has to show this state before the test changes it.
    score.anacrusisCompensating = anacrusis > 0 && lastLength > 0;
    Dialog d(&score);
    d.dialog->showSettings({}, true, false, 0);
    auto *compensating = d.child<QCheckBox>("AnacrusisCompensating");
    QCOMPARE(compensating->isChecked(), score.anacrusisCompensating);
    compensating->setChecked(shortLastBar);
    d.close();

    QCOMPARE(score.anacrusisCompensating, shortLastBar);
    QCOMPARE(score.BarCount(), 3);
    QCOMPARE(score.BarAt(2)->irregularBarLength, expectedLength);
    QCOMPARE(barNotes(score, 2), expectedNotes);
    // The bars before it keep their notes.
    QCOMPARE(barNotes(score, 1), labelOf(BarB));
}

void tst_NotationEditorSettings::timeSignatureList_data()
{
    QTest::addColumn<int>("meter");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("drawn");

    // Without options the list holds the codes 0 to 41. NoTimeSig, 42, is not among them and
    // appears only if the options select it.
    QList<int> all;
    for (int code = 0; code <= 41; ++code)
        all << code;
    // As 42 is not offered, the first entry is shown and, on closing, written: the score leaves
    // the dialog with time signature 0 and draws it.
    QTest::newRow("no time signature shows the first") << NoTimeSig << QList<int>{} << all << 0 << true;
    QTest::newRow("options offer no time signature")
        << NoTimeSig << QList<int>{NoTimeSig, FourFour} << QList<int>{FourFour, NoTimeSig} << NoTimeSig << false;
    // 3/4, code 7, is not offered, so the first entry takes its place. The list follows the codes
    // and not the order of the selection: {19, 8} is offered as {8, 19}, which makes 4/4 the one
    // shown.
    QTest::newRow("a time signature the options leave out") << ThreeFour << QList<int>{FiveEight, FourFour}
                                                            << QList<int>{FourFour, FiveEight} << FourFour << true;
}

void tst_NotationEditorSettings::timeSignatureList()
{
    QFETCH(int, meter);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, offered);
    QFETCH(int, shown);
    QFETCH(bool, drawn);

    TNotation score;
    scoreFill(score, {BarA, BarA});
    score.defaultMeter = meter;
    score.timeSigDraw = meter != NoTimeSig;
    // The pointer stays null where a row selects nothing, which stands for a caller without
    // options. An options object with an empty selection would be another case.
    Options options;
    if (!selected.isEmpty()) {
        options = Options::create();
        options->timeSigChangesAllowed = Feature::OverrideExtractWithSelected;
        options->selectedTimeSigs = selected;
    }
    Dialog d(&score);
    d.dialog->showSettings(options, false, false, 0);
    QCOMPARE(values(d.combo("TimeSig")), offered);
    QCOMPARE(d.combo("TimeSig")->currentValue(-1), shown);
    d.close();
    QCOMPARE(score.defaultMeter, shown);
    QCOMPARE(score.timeSigDraw, drawn);
    QCOMPARE(score.BarAt(0)->meterCode, shown);
}

void tst_NotationEditorSettings::choicesFollowTheTimeSignatureShown_data()
{
    QTest::addColumn<int>("meter");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("shown");

    QTest::newRow("no time signature shows the first") << NoTimeSig << QList<int>{} << 0;
    QTest::newRow("a time signature the options leave out") << ThreeFour << QList<int>{FiveEight, FourFour} << FourFour;
    QTest::newRow("a time signature offered") << SixEight << QList<int>{} << SixEight;
}

void tst_NotationEditorSettings::choicesFollowTheTimeSignatureShown()
{
    QFETCH(int, meter);
    QFETCH(QList<int>, selected);
    QFETCH(int, shown);

    TNotation score;
    scoreFill(score, {BarA, BarA});
    score.defaultMeter = meter;
    // The grouping starts as the one of the score's own time signature. Where the dialog shows
    // another one, this grouping no longer fits and has to be replaced.
    score.defaultBeatGrouping = TTimeSigData::timeSig(meter).defaultGroupingText();
    Options options;
    if (!selected.isEmpty()) {
        options = Options::create();
        options->timeSigChangesAllowed = Feature::OverrideExtractWithSelected;
        options->selectedTimeSigs = selected;
    }
    Dialog d(&score);
    d.dialog->showSettings(options, false, false, 0);
    QCOMPARE(d.combo("TimeSig")->currentValue(-1), shown);

    // The groupings and the pick-up lengths offered are those of the time signature shown.
    const TTimeSigItem &item = TTimeSigData::timeSig(shown);
    // The expected texts come from the catalogue in its own order, so the comparison covers the
    // order of the combo as well as its content.
    QStringList groupings;
    for (const TTimeSigGrouping &grouping : item.groupings)
        groupings << grouping.beatGroupingText;
    TComboBox *beat = d.combo("BeatGrouping");
    QStringList offered;
    for (int i = 0; i < beat->count(); ++i)
        offered << beat->itemText(i);
    QCOMPARE(offered, groupings);
    QCOMPARE(beat->currentText(), item.defaultGroupingText());
    // A second dialog, on a score that has the shown time signature from the start, gives the
    // pick-up lengths to expect. The first dialog must offer the same ones, though its score began
    // with another time signature.
    TNotation plain;
    scoreFill(plain, {BarA});
    plain.defaultMeter = shown;
    Dialog same(&plain);
    same.dialog->showSettings({}, false, false, 0);
    QCOMPARE(values(d.combo("Anacrusis")), values(same.combo("Anacrusis")));
    d.close();
    QCOMPARE(score.defaultMeter, shown);
    QCOMPARE(score.defaultBeatGrouping, item.defaultGroupingText());
    QCOMPARE(score.BarAt(0)->beatGrouping, item.defaultGroupingText());
}

void tst_NotationEditorSettings::timeSignatureChangeResetsGroupingAndAnacrusis_data()
{
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("keptAnacrusis");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<bool>("groupingChoice");

    // The last column tells whether the BeatGrouping combo is enabled, which it is only if there
    // is more than one grouping to choose from. A pick-up is kept if the new time signature offers
    // its length, as 3/4 does with the crotchet.
    QTest::newRow("3/4 keeps a crotchet") << Crotchet << ThreeFour << Crotchet << QStringLiteral("1,1,1") << true;
    // A minim is 4800 units and a 6/8 bar 7200, so it would fit by length, but 6/8 does not offer
    // it and the pick-up falls back to none. "3,3" is the only grouping, so its combo is disabled.
    QTest::newRow("6/8 has no minim") << Minim << SixEight << 0 << QStringLiteral("3,3") << false;
    QTest::newRow("5/8 offers two groupings") << Quaver << FiveEight << Quaver << QStringLiteral("3,2") << true;
}

void tst_NotationEditorSettings::timeSignatureChangeResetsGroupingAndAnacrusis()
{
    QFETCH(int, anacrusis);
    QFETCH(int, meter);
    QFETCH(int, keptAnacrusis);
    QFETCH(QString, grouping);
    QFETCH(bool, groupingChoice);

    TNotation score;
    scoreFill(score, {BarA, BarA, BarA});
    // Both groupings belong to 4/4 and are set by hand, so that a leftover would show after the
    // change of time signature.
    score.defaultBeatGrouping = QStringLiteral("1,1,1,1");
    score.defaultBeamGrouping = QStringLiteral("2,2,2,2");
    Dialog d(&score);
    d.dialog->showSettings({}, true, false, 0);
    QCOMPARE(d.combo("BeatGrouping")->currentText(), QStringLiteral("1,1,1,1"));
    QCOMPARE(d.child<TBeamGroupingWidget>("BeamGrouping")->grouping(), QStringLiteral("2,2,2,2"));
    QVERIFY(d.combo("BeatGrouping")->isEnabled());
    // The pick-up is chosen before the time signature, so the change finds a value in the combo
    // that it has to carry over or drop.
    d.choose("Anacrusis", anacrusis);

    d.choose("TimeSig", meter);
    QCOMPARE(d.combo("Anacrusis")->currentValue(-1), keptAnacrusis);
    QCOMPARE(d.combo("BeatGrouping")->currentText(), grouping);
    QCOMPARE(d.combo("BeatGrouping")->isEnabled(), groupingChoice);
    const QString beaming = d.child<TBeamGroupingWidget>("BeamGrouping")->grouping();
    // The exact beaming is left open here. It must not be the old one, and the score has to
    // receive the same text the widget showed, which is compared after closing.
    QVERIFY(beaming != QStringLiteral("2,2,2,2"));
    d.close();

    QCOMPARE(score.defaultMeter, meter);
    QCOMPARE(score.defaultBeatGrouping, grouping);
    QCOMPARE(score.defaultBeamGrouping, beaming);
    QCOMPARE(score.anacrusisLength, keptAnacrusis);
    QCOMPARE(score.BarAt(0)->meterCode, meter);
    QCOMPARE(score.BarAt(0)->beatGrouping, grouping);
}

void tst_NotationEditorSettings::beatGroupingChoosesBeaming()
{
    TNotation score;
    scoreFill(score, {BarA, BarA});
    Dialog d(&score);
    d.dialog->showSettings({}, true, false, 0);
    TComboBox *beat = d.combo("BeatGrouping");
    QCOMPARE(beat->count(), 3);
    // findText matches the whole text by default, so "4" finds the single group of four crotchets
    // and not a longer text with a 4 in it. That group beams as one group of eight quavers, "8".
    beat->setCurrentIndex(beat->findText(QStringLiteral("4")));
    QCOMPARE(d.child<TBeamGroupingWidget>("BeamGrouping")->grouping(), QStringLiteral("8"));
    d.close();
    QCOMPARE(score.defaultBeatGrouping, QStringLiteral("4"));
    QCOMPARE(score.defaultBeamGrouping, QStringLiteral("8"));
}

void tst_NotationEditorSettings::scoreValuesOnClose()
{
    TNotation score;
    scoreFill(score, {BarA, BarA}, {QStringLiteral("Violin"), QStringLiteral("Cello")});
    // A label row that exists before the dialog opens. The alignment chosen for text above the
    // notes has to reach rows like this one, not only the score's own textAboveNoteAlign.
    TNotationWidgetRow labels;
    labels.widgetType = TNotationBarWidgetTypeNS::bwtLabel;
    score.rowsAbove.append(labels);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    QCOMPARE(d.combo("KeySig")->currentValue(-99), 0);
    QCOMPARE(d.child<TTempoInput>("tempo")->value(), 90);
    // Key signatures are signed in the combo: negative values are flats, so -3 is the signature of
    // three flats, which the parts hold as a count of 3 with the direction apart.
    d.choose("KeySig", -3);
    d.choose("tonality", 2);
    d.choose("noteTextAboveHAlign", TNotationAlignNS::AlignRight);
    d.choose("noteTextBelowHAlign", TNotationAlignNS::AlignLeft);
    d.child<TTempoInput>("tempo")->findChild<QSpinBox *>()->setValue(132);
    // Stem directions belong to the part shown, which is the first one as no other row was
    // selected. The second part has to keep StemEither.
    d.choose("PartVoice1StemDir", TNotationStemDirectionNS::StemUp);
    d.close();

    QCOMPARE(score.KeySigSigned(), -3);
    QCOMPARE(score.keyTonality, 2);
    QCOMPARE(score.playTempo, 132);
    QCOMPARE(score.textAboveNoteAlign, int(TNotationAlignNS::AlignRight));
    QCOMPARE(score.textBelowNoteAlign, int(TNotationAlignNS::AlignLeft));
    QCOMPARE(score.rowsAbove.first().noteAlign, int(TNotationAlignNS::AlignRight));
    // Every part and measure takes the key; the stems go into the measures of the part shown.
    for (int p = 0; p < score.PartCount(); ++p) {
        QCOMPARE(score.Part(p)->KeySigGet(), TKeySignature(3, false));
        QCOMPARE(score.Part(p)->MeasureAt(1)->keySigCount, 3);
    }
    QCOMPARE(score.Part(0)->VoiceOptions(0).stemDir, int(TNotationStemDirectionNS::StemUp));
    QCOMPARE(score.Part(1)->VoiceOptions(0).stemDir, int(TNotationStemDirectionNS::StemEither));
}

void tst_NotationEditorSettings::partSettingsReachEveryMeasure()
{
    TNotation score;
    scoreFill(score, {BarA, BarB, BarC}, {QStringLiteral("Piano"), QStringLiteral("Drums")});
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    // The order matters: the key, the clef and the stems are chosen while the first part is shown.
    // Selecting row 1 then has to store them in that part before the controls take the values of
    // the second, which alone becomes unpitched.
    d.choose("KeySig", 2);
    d.choose("PartClefType", 1);
    d.choose("PartVoice1StemDir", TNotationStemDirectionNS::StemUp);
    d.choose("PartVoice2StemDir", TNotationStemDirectionNS::StemDown);
    d.parts()->setCurrentRow(1);
    d.click("Unpitched");
    d.close();

    const TNotationPart *pitched = score.Part(0);
    const TNotationPart *drums = score.Part(1);
    // Making a part unpitched gives it one staff line, the percussion clef 5 and the drum channel
    // 10. The key of two sharps chosen for the score does not apply to it.
    QCOMPARE(drums->staffLines, 1);
    QCOMPARE(drums->playChannel, 10);
    for (int m = 0; m < 3; ++m) {
        const QByteArray bar = QByteArray::number(m);
        // The key and the clef of each part in every measure; a percussion staff has no key.
        QVERIFY2(pitched->MeasureAt(m)->keySigCount == 2 && !pitched->MeasureAt(m)->keySigFlats, bar);
        QVERIFY2(pitched->MeasureAt(m)->clefType == 1 && pitched->MeasureAt(m)->staffLines == 5, bar);
        QVERIFY2(drums->MeasureAt(m)->keySigCount == 0, bar);
        QVERIFY2(drums->MeasureAt(m)->clefType == 5 && drums->MeasureAt(m)->staffLines == 1, bar);
        // The stems of the first part's voices in every measure, the second part's left alone.
        QVERIFY2(pitched->MeasureAt(m)->stemDirs.at(0) == TNotationStemDirectionNS::StemUp, bar);
        QVERIFY2(pitched->MeasureAt(m)->stemDirs.at(1) == TNotationStemDirectionNS::StemDown, bar);
        QVERIFY2(drums->MeasureAt(m)->stemDirs.at(0) == TNotationStemDirectionNS::StemEither, bar);
    }
    QCOMPARE(barNotes(score, 1), labelOf(BarB));
}

void tst_NotationEditorSettings::partCommands_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("shownRow");

    const QStringList strings{QStringLiteral("Violin"), QStringLiteral("Viola"), QStringLiteral("Cello")};
    // shownRow is the row selected after the command. Deleting keeps the row number if a part
    // moves into it, and steps back by one if the last row is gone: from 2 to 1 with two parts
    // left.
    QTest::newRow("deleting the last row shows the one before")
        << strings << 2 << "btnDeletePart" << QStringList{"Violin", "Viola"} << 1;
    QTest::newRow("deleting a middle row shows the part moved into it")
        << strings << 1 << "btnDeletePart" << QStringList{"Violin", "Cello"} << 1;
    // The selection moves with the part, so pressing the button again moves the same part on.
    QTest::newRow("move up") << strings << 2 << "btnUpPart" << QStringList{"Violin", "Cello", "Viola"} << 1;
    QTest::newRow("move down") << strings << 0 << "btnDownPart" << QStringList{"Viola", "Violin", "Cello"} << 1;
    QTest::newRow("a named copy goes last")
        << strings << 1 << "btnCopyPart" << QStringList{"Violin", "Viola", "Cello", "Viola Copied"} << 3;
    QTest::newRow("an unnamed copy stays unnamed")
        << QStringList{"Violin", "", "Cello"} << 1 << "btnCopyPart" << QStringList{"Violin", "", "Cello", ""} << 3;
    QTest::newRow("a new part is the piano") << strings << 0 << "btnAddPart"
                                             << QStringList{"Violin", "Viola", "Cello", "Piano"} << 3;
}

void tst_NotationEditorSettings::partCommands()
{
    QFETCH(QStringList, names);
    QFETCH(int, row);
    QFETCH(QString, command);
    QFETCH(QStringList, expected);
    QFETCH(int, shownRow);

    TNotation score;
    scoreFill(score, {BarA, BarB}, names);
    // The channels 1, 2 and 3 are taken on purpose, so that a new part has to look for a free one.
    for (int p = 0; p < score.PartCount(); ++p)
        score.Part(p)->playChannel = p + 1;
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    d.parts()->setCurrentRow(row);
    d.click(command.toLatin1().constData());

    // Part commands reach the score at once.
    QCOMPARE(scorePartNames(score), expected);
    // The score keeps an empty name empty, but the list shows "<no name>". The pattern ^$ matches
    // empty strings only, so the other names stay as they are.
    QStringList rows = expected;
    rows.replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("<no name>"));
    QCOMPARE(rowTexts(d.parts()), rows);
    QCOMPARE(d.parts()->currentRow(), shownRow);
    QCOMPARE(d.child<QLineEdit>("PartName")->text(), expected.at(shownRow));
    if (command == QLatin1String("btnCopyPart")) {
        QCOMPARE(barNotes(score, 1), labelOf(BarB));
        // The copy of row 1 stands at index 3. The full voice texts are compared, with what
        // barNotes drops, so the copy has to match in more than its note values.
        QCOMPARE(voiceToText(*score.Part(3)->Measure(1)->Voice(0)), voiceToText(*score.Part(1)->Measure(1)->Voice(0)));
        QVERIFY(score.Part(3)->editable);
    }
    if (command == QLatin1String("btnAddPart")) {
        const TNotationPart *added = score.Part(3);
        QVERIFY(added->editable);
        QCOMPARE(added->instrumentKeyRangeNum, TInstrumentData::PianoKeyRangeNum);
        QCOMPARE(added->clefType, 0);
        // Channels 1 to 3 are taken.
        QCOMPARE(added->playChannel, 4);
        QCOMPARE(added->playChannelVolume, 100);
    }
    // The commands have already changed the score, and closing must not apply them again or leave
    // a part with another number of measures than the rest.
    d.close();
    QCOMPARE(scorePartNames(score), expected);
    for (int p = 0; p < score.PartCount(); ++p)
        QCOMPARE(score.Part(p)->MeasureCount(), 2);
}

void tst_NotationEditorSettings::partButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<bool>>("enabled"); // add, duplicate, delete, up, down

    // A score keeps at least one part, so a single part can be neither deleted nor moved.
    QTest::newRow("one part") << 1 << 0 << QList<bool>{true, true, false, false, false};
    QTest::newRow("first of three") << 3 << 0 << QList<bool>{true, true, true, false, true};
    QTest::newRow("last of three") << 3 << 2 << QList<bool>{true, true, true, true, false};
    // 64 parts are the most a score takes here: adding and duplicating are both off, while
    // deleting is still possible.
    QTest::newRow("sixty-four parts") << 64 << 63 << QList<bool>{false, false, true, true, false};
}

void tst_NotationEditorSettings::partButtons()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QList<bool>, enabled);

    TNotation score;
    QStringList names;
    for (int p = 0; p < count; ++p)
        names << QStringLiteral("Part %1").arg(p + 1);
    scoreFill(score, {BarA}, names);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    d.parts()->setCurrentRow(row);
    // The states are gathered in the order of the data column, so that a failure shows up as one
    // comparison of lists.
    const QList<bool> states{d.child("btnAddPart")->isEnabled(), d.child("btnCopyPart")->isEnabled(),
                             d.child("btnDeletePart")->isEnabled(), d.child("btnUpPart")->isEnabled(),
                             d.child("btnDownPart")->isEnabled()};
    QCOMPARE(states, enabled);
}

void tst_NotationEditorSettings::scoreWithoutPartsGetsOne()
{
    TNotation score;
    QCOMPARE(score.PartCount(), 0);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    // The part is added as soon as the settings are shown and does not wait for the close, because
    // the part controls need a part to show.
    QCOMPARE(score.PartCount(), 1);
    QCOMPARE(d.parts()->count(), 1);
    QCOMPARE(d.parts()->currentRow(), 0);
    // The instrument combo of a pitched part holds key range numbers, not instrument numbers. The
    // instrument itself is looked up from the range and checked in the part after closing.
    QCOMPARE(d.combo("PartInstrument")->currentValue(-1), TInstrumentData::PianoKeyRangeNum);
    d.close();
    const TNotationPart *part = score.Part(0);
    QCOMPARE(part->clefType, 0);
    QCOMPARE(part->staffLines, 5);
    QCOMPARE(part->instrumentKeyRangeNum, TInstrumentData::PianoKeyRangeNum);
    QCOMPARE(part->instrumentNum, TInstrumentData::PianoInstrumentNum);
    QCOMPARE(part->playInstrument, 1);
    QCOMPARE(part->playChannel, 1);
}

void tst_NotationEditorSettings::pitchedAndUnpitched_data()
{
    QTest::addColumn<bool>("toUnpitched");
    QTest::addColumn<QList<int>>("shown"); // instrument, clef, sound, channel
    QTest::addColumn<QList<int>>("saved"); // instrument, key range, staff lines, channel, sound

    // For an unpitched part the instrument combo holds the instrument number: 59 is both shown and
    // saved, and the key range becomes 0.
    QTest::newRow("unpitched percussion") << true << QList<int>{59, 5, 38, 10} << QList<int>{59, 0, 1, 10, 38};
    // For a pitched part the combo holds the key range: 35 is shown, and saved are instrument 33
    // and key range 35.
    QTest::newRow("pitched again") << false << QList<int>{35, 0, 1, 1} << QList<int>{33, 35, 5, 1, 1};
}

void tst_NotationEditorSettings::pitchedAndUnpitched()
{
    QFETCH(bool, toUnpitched);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, saved);

    TNotation score;
    scoreFill(score, {BarA});
    TNotationPart *part = score.Part(0);
    // Builds a part that is unpitched from the start: the percussion clef, no key range, the drum
    // channel and a drum sound. Clicking Pitched has to replace these values, not only the clef.
    if (!toUnpitched) {
        part->ClefSet(5);
        part->instrumentNum = 23;
        part->instrumentKeyRangeNum = 0;
        part->playChannel = 10;
        part->playInstrument = 38;
    }
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    QCOMPARE(d.child<QRadioButton>("Unpitched")->isChecked(), !toUnpitched);
    d.click(toUnpitched ? "Unpitched" : "Pitched");
    QCOMPARE((QList<int>{d.combo("PartInstrument")->currentValue(-1), d.combo("PartClefType")->currentValue(-1),
                         d.combo("PartMidiInstrument")->currentValue(-1), d.combo("PartMidiChannel")->currentValue(-1)}),
             shown);
    QCOMPARE(d.combo("PartClefType")->isEnabled(), !toUnpitched);
    // MIDI has 16 channels, and channel 10 is the one for drums. An unpitched part can use only
    // that one, a pitched part the other 15.
    QCOMPARE(d.combo("PartMidiChannel")->count(), toUnpitched ? 1 : 15);
    // The label is fetched as a plain QWidget, so its text is read through the property system. It
    // changes because the sound combo lists drum sounds for one kind of part and programs for the
    // other.
    QCOMPARE(d.child("PartMidiInstrumentLabel")->property("text").toString(),
             toUnpitched ? QStringLiteral("Percussion") : QStringLiteral("Program"));
    d.close();
    QCOMPARE((QList<int>{part->instrumentNum, part->instrumentKeyRangeNum, part->staffLines, part->playChannel,
                         part->playInstrument}),
             saved);
}

// A part with the percussion clef is unpitched on one line or on five, and keeps its lines
// while it stays unpitched.
void tst_NotationEditorSettings::percussionStaffKeepsItsLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("toPitched");
    QTest::addColumn<QList<int>>("saved"); // clef, part's staff lines, first measure's, channel, sound

    QTest::newRow("five lines") << 5 << false << QList<int>{5, 5, 5, 10, 38};
    QTest::newRow("one line") << 1 << false << QList<int>{5, 1, 1, 10, 38};
    // Going back to pitched gives five lines whatever the staff had before, and with them the
    // treble clef, channel 1 and sound 1. The lines are kept only as long as the part stays
    // unpitched.
    QTest::newRow("five lines, made pitched") << 5 << true << QList<int>{0, 5, 5, 1, 1};
    QTest::newRow("one line, made pitched") << 1 << true << QList<int>{0, 5, 5, 1, 1};
}

void tst_NotationEditorSettings::percussionStaffKeepsItsLines()
{
    QFETCH(int, lines);
    QFETCH(bool, toPitched);
    QFETCH(QList<int>, saved);

    TNotation score;
    scoreFill(score, {BarA, BarA});
    TNotationPart *part = score.Part(0);
    part->ClefSet(5);
    // The line count is set after the clef, so the dialog meets the row's value, one or five,
    // together with the percussion clef.
    part->StaffLinesSet(lines, -1);
    part->instrumentNum = 59;
    part->instrumentKeyRangeNum = 0;
    part->playInstrument = 38;
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    QVERIFY(d.child<QRadioButton>("Unpitched")->isChecked());
    QCOMPARE(d.combo("PartClefType")->currentValue(-1), 5);
    // The test never gives the part channel 10. The dialog shows it because the clef makes the
    // part unpitched.
    QCOMPARE(d.combo("PartMidiChannel")->currentValue(-1), 10);
    QCOMPARE(d.combo("PartMidiInstrument")->currentValue(-1), 38);
    if (toPitched)
        d.click("Pitched");
    d.close();
    QCOMPARE((QList<int>{part->clefType, part->staffLines, part->MeasureAt(0)->staffLines, part->playChannel,
                         part->playInstrument}),
             saved);
}

void tst_NotationEditorSettings::instrumentChoiceSetsClefNameAndSound_data()
{
    // The clefs a key range is written in (treble, bass, alto, tenor), the part's clef
    // before the choice and the clef the choice gives.
    QTest::addColumn<QList<bool>>("clefs");
    QTest::addColumn<int>("startClef");
    QTest::addColumn<int>("clef");

    // The start clef always differs from the expected one, 0 against 1 or the other way round, so
    // a clef that was simply left alone cannot pass.
    QTest::newRow("bass only") << QList<bool>{false, true, false, false} << 0 << 1;
    QTest::newRow("bass before tenor") << QList<bool>{false, true, false, true} << 0 << 1;
    QTest::newRow("treble before alto") << QList<bool>{true, false, true, false} << 1 << 0;
    QTest::newRow("no clef gives treble") << QList<bool>{false, false, false, false} << 1 << 0;
}

void tst_NotationEditorSettings::instrumentChoiceSetsClefNameAndSound()
{
    QFETCH(QList<bool>, clefs);
    QFETCH(int, startClef);
    QFETCH(int, clef);

    QSharedPointer<TInstrumentKeyRange> range;
    // Takes the first key range of the catalogue with exactly these four clefs, so the test does
    // not depend on a certain instrument. Ranges whose instrument is gone are passed over, as the
    // weak pointer then locks to null.
    for (const auto &candidate : std::as_const(TInstrumentData::instance().keyRanges)) {
        if (QList<bool>{candidate->clefTreble, candidate->clefBass, candidate->clefAlto, candidate->clefTenor} == clefs
            && candidate->instrument.lock()) {
            range = candidate;
            break;
        }
    }
    QVERIFY(range);
    const QSharedPointer<TInstrument> instrument = range->instrument.lock();

    TNotation score;
    scoreFill(score, {BarA});
    score.Part(0)->ClefSet(startClef);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    QVERIFY(d.child<QCheckBox>("PartNameDraw")->isChecked());
    QCOMPARE(d.combo("PartClefType")->currentValue(-1), startClef);
    d.choose("PartInstrument", range->number);
    QCOMPARE(d.combo("PartClefType")->currentValue(-1), clef);
    // The name in the edit and the one in the score change with the choice, before the dialog
    // closes. The clef and the numbers are compared in the score after closing.
    QCOMPARE(d.child<QLineEdit>("PartName")->text(), instrument->keyRangeNameKeyFirst(range));
    QCOMPARE(score.Part(0)->partName, instrument->keyRangeNameKeyFirst(range));
    // An instrument without a program leaves the box without a selection, read as 0.
    QCOMPARE(d.combo("PartMidiInstrument")->currentValue(0), instrument->midiNumber);
    d.close();
    const TNotationPart *part = score.Part(0);
    QCOMPARE(part->clefType, clef);
    QCOMPARE(part->instrumentKeyRangeNum, range->number);
    QCOMPARE(part->instrumentNum, instrument->number);
    QCOMPARE(part->playInstrument, instrument->midiNumber);
}

void tst_NotationEditorSettings::instrumentListsByName_data()
{
    QTest::addColumn<bool>("unpitched");
    QTest::newRow("key ranges") << false;
    QTest::newRow("unpitched instruments") << true;
}

void tst_NotationEditorSettings::instrumentListsByName()
{
    QFETCH(bool, unpitched);

    TNotation score;
    scoreFill(score, {BarA});
    if (unpitched)
        score.Part(0)->ClefSet(5);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    QCOMPARE(d.child<QRadioButton>("Unpitched")->isChecked(), unpitched);
    TComboBox *box = d.combo("PartInstrument");
    // The same combo has two sources: instruments for an unpitched part, key ranges for a pitched
    // one. More than two entries are required, as the order of a shorter list would prove little.
    const TIntTextList catalogue =
        unpitched ? TInstrumentData::instance().unpitchedValues() : TInstrumentData::instance().keyRangeValues();
    QVERIFY(catalogue.size() > 2);

    // Every entry of the catalogue, each once, in the order of their names.
    QList<int> offered = values(box);
    QList<int> expected = catalogue.values();
    // Sorting both lists by number takes the order out of the comparison, so a missing or doubled
    // entry shows up here and a wrong order in the loop below.
    std::sort(offered.begin(), offered.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(offered, expected);
    // The order is that of a collator without regard to case, not of the character codes. Two
    // equal names side by side are allowed, hence <= 0.
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    for (int i = 1; i < box->count(); ++i) {
        QVERIFY2(collator.compare(box->itemText(i - 1), box->itemText(i)) <= 0,
                 qPrintable(box->itemText(i - 1) + QStringLiteral(" before ") + box->itemText(i)));
        QCOMPARE(box->itemText(i), catalogue.textOf(box->valueAt(i)));
    }
}

void tst_NotationEditorSettings::partNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("row");

    // The user types a backslash and an n, two characters, for a line break. The part stores a
    // real line break, while the list row keeps what was typed.
    QTest::newRow("two lines") << QStringLiteral("Flute\\nOboe") << QStringLiteral("Flute\nOboe")
                               << QStringLiteral("Flute\\nOboe");
    QTest::newRow("the no-name text") << QStringLiteral("<no name>") << QString() << QStringLiteral("<no name>");
    QTest::newRow("trimmed") << QStringLiteral("  Horn ") << QStringLiteral("Horn") << QStringLiteral("  Horn ");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void tst_NotationEditorSettings::partNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, row);

    TNotation score;
    scoreFill(score, {BarA}, {QStringLiteral("Violin"), QStringLiteral("Viola")});
    {
        // The inner block destroys the first dialog before the second one opens, so the second can
        // take the name only from the score.
        Dialog d(&score);
        d.dialog->showSettings({}, true, true, 0);
        auto *edit = d.child<QLineEdit>("PartName");
        // The old text is removed and the new one typed with key events, so the edit sends the
        // signals of a user's typing. For the row with no text the Backspace alone does the work.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // The row and the score follow the typing at once.
        QCOMPARE(d.parts()->item(0)->text(), row);
        // While typing, the part holds the raw text, such as "  Horn ". Leaving the row is what
        // trims it, turns the typed \n into a line break and empties the no-name text.
        QCOMPARE(score.Part(0)->partName, typed);
        d.parts()->setCurrentRow(1);
        QCOMPARE(score.Part(0)->partName, stored);
        d.close();
    }
    QCOMPARE(score.Part(0)->partName, stored);
    Dialog again(&score);
    again.dialog->showSettings({}, true, true, 0);
    // Opened again, the edit shows a line break as the two characters once more, since it has a
    // single line. The list row shows the stored name itself, or "<no name>" if it is empty.
    QCOMPARE(again.child<QLineEdit>("PartName")->text(), QString(stored).replace(QLatin1Char('\n'), QLatin1String("\\n")));
    QCOMPARE(again.parts()->item(0)->text(), stored.isEmpty() ? QStringLiteral("<no name>") : stored);
}

void tst_NotationEditorSettings::braceAndNameOfBracedPart()
{
    // Two pianos braced, then a violin: only the first piano may brace.
    TNotation score;
    scoreFill(score, {BarA}, {QStringLiteral("Piano"), QStringLiteral("Piano 2"), QStringLiteral("Violin")});
    score.Part(0)->hasBrace = true;
    score.Part(1)->hasBrace = true;
    // Gives the third part another instrument with that instrument's default key range, so it does
    // not count as a further piano stave. Its brace flag is set although no part follows it.
    score.Part(2)->instrumentNum = 1;
    score.Part(2)->instrumentKeyRangeNum = TInstrumentData::instance().instruments.findByNum(1)->defaultKeyRangeNum();
    score.Part(2)->hasBrace = true;
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    auto *brace = d.child<QCheckBox>("PartHasBraceToNext");
    auto *nameDraw = d.child<QCheckBox>("PartNameDraw");
    QVERIFY(brace->isEnabled());
    QVERIFY(brace->isChecked());
    QVERIFY(nameDraw->isEnabled());

    d.parts()->setCurrentRow(1);
    // The second piano is already held by the brace of the first, so it can neither brace further
    // nor show a name of its own. Both boxes are cleared as well as disabled, and the cleared
    // values end up in the score.
    QVERIFY(!brace->isEnabled());
    QVERIFY(!brace->isChecked());
    QVERIFY(!nameDraw->isEnabled());
    QVERIFY(!nameDraw->isChecked());

    d.parts()->setCurrentRow(2);
    QVERIFY(!brace->isEnabled());
    QVERIFY(!brace->isChecked());
    d.close();
    QVERIFY(score.Part(0)->hasBrace);
    QVERIFY(!score.Part(1)->hasBrace);
    QVERIFY(!score.Part(1)->partNameDraw);
    QVERIFY(!score.Part(2)->hasBrace);
}

void tst_NotationEditorSettings::channelAndVolumeOfAPart()
{
    TNotation score;
    scoreFill(score, {BarA}, {QStringLiteral("Piano"), QStringLiteral("Organ")});
    // Three values the dialog has to put right: channel 10 on a pitched part, and a volume of -1,
    // which is shown as 100. Channel 3 is valid and stays.
    score.Part(0)->playChannel = 10;
    score.Part(1)->playChannel = 3;
    score.Part(1)->playChannelVolume = -1;
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    // A pitched part on the drum channel shows no channel.
    QCOMPARE(d.combo("PartMidiChannel")->currentIndex(), -1);
    d.parts()->setCurrentRow(1);
    // Leaving the row writes the empty selection back as 0, no channel. The volume of the second
    // part is already 100 after its row was merely selected.
    QCOMPARE(score.Part(0)->playChannel, 0);
    QCOMPARE(d.child<QSlider>("PartMidiVolume")->value(), 100);
    QCOMPARE(score.Part(1)->playChannelVolume, 100);
    QCOMPARE(d.combo("PartMidiChannel")->currentValue(-1), 3);
}

void tst_NotationEditorSettings::restriction_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    // The controls in three groups: what concerns the whole score, what makes up a part, and what
    // changes only the sound, the text alignment or the stems. The labels stand apart because they
    // do not follow their controls at level 2.
    const QStringList score{"TimeSig", "BeatGrouping", "BeamGrouping", "NumBars", "Anacrusis", "AnacrusisCompensating",
                            "tonality", "KeySig"};
    const QStringList part{"Pitched", "Unpitched", "PartInstrument", "PartClefType", "PartHasBraceToNext",
                           "PartName", "PartNameDraw", "PartMidiChannel"};
    const QStringList sound{"tempo", "noteTextAboveHAlign", "noteTextBelowHAlign", "PartMidiInstrument",
                            "PartMidiVolume", "PartVoice1StemDir", "PartVoice2StemDir"};
    const QStringList labels{"TimeSigLabel", "BeatGroupingLabel", "BeamGroupingLabel", "BarsLabel", "AnacrusisLabel",
                             "tonalityLabel", "KeySigLabel", "PartNameLabel"};
    QTest::newRow("sound only") << 1 << (sound + QStringList{"Parts"}) << (score + part + labels);
    // At level 2 the controls are disabled but the labels stay enabled. The part list stays
    // enabled at both levels, so the user can still look through the parts.
    QTest::newRow("nothing") << 2 << (labels + QStringList{"Parts"}) << (score + part + sound);
}

void tst_NotationEditorSettings::restriction()
{
    QFETCH(int, level);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);

    TNotation score;
    scoreFill(score, {BarA}, {QStringLiteral("Piano"), QStringLiteral("Piano 2")});
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, level);
    // Selecting another row loads that part into the controls, and this must not enable any of
    // them again.
    d.parts()->setCurrentRow(1);
    QCOMPARE(d.parts()->currentRow(), 1);
    for (const QString &name : enabled)
        QVERIFY2(d.child(name.toLatin1().constData())->isEnabled(), qPrintable(name));
    for (const QString &name : disabled)
        QVERIFY2(!d.child(name.toLatin1().constData())->isEnabled(), qPrintable(name));
    for (const char *button : {"btnAddPart", "btnCopyPart", "btnDeletePart", "btnUpPart", "btnDownPart"})
        QVERIFY2(d.child(button)->isHidden(), button);
}

void tst_NotationEditorSettings::hiddenOrDisabledByOptions_data()
{
    QTest::addColumn<bool>("hide");
    QTest::newRow("hidden") << true;
    QTest::newRow("disabled") << false;
}

void tst_NotationEditorSettings::hiddenOrDisabledByOptions()
{
    QFETCH(bool, hide);

    TNotation score;
    scoreFill(score, {BarA, BarA});
    auto options = Options::create();
    options->hideIfNotRequired = hide;
    options->tempoAllowed = true;
    options->barsChangesAllowed = Feature::AllowAnyValue;
    options->textAlignmentAllowed = true;
    // Text above the notes is not allowed and text below is, so of the two alignment combos in one
    // group only the first must go.
    options->textAboveAllowed = false;
    options->textBelowAllowed = true;
    Dialog d(&score);
    d.dialog->showSettings(options, true, false, 0);
    for (const char *name : {"TimeSig", "KeySig", "tonality", "Anacrusis", "AnacrusisCompensating", "noteTextAboveHAlign"}) {
        QWidget *widget = d.child(name);
        // One flag decides both checks. With hide the control is hidden and stays enabled, without
        // it the control stays in view and is disabled. isHidden is asked and not isVisible, as it
        // tells a control hidden by itself from one whose window is not shown.
        QVERIFY2(widget->isHidden() == hide, name);
        QVERIFY2(widget->isEnabled() == hide, name);
    }
    for (const char *name : {"tempo", "NumBars", "noteTextBelowHAlign", "groupText"}) {
        QWidget *widget = d.child(name);
        QVERIFY2(!widget->isHidden() && widget->isEnabled(), name);
    }
    QVERIFY(d.child("PartOptions")->isHidden());
    QCOMPARE(d.child<QLabel>("windowCaption")->text(), QStringLiteral("    Score Settings    "));

    // The caller's text button decides the alignment group, which is never disabled.
    Dialog noText(&score);
    noText.dialog->showSettings(options, false, false, 0);
    QVERIFY(noText.child("groupText")->isHidden());
    QVERIFY(noText.child("groupText")->isEnabled());
}

void tst_NotationEditorSettings::forcedShortLastBar()
{
    TNotation score;
    scoreFill(score, {BarA, BarA, BarA});
    auto options = Options::create();
    options->barsChangesAllowed = Feature::AllowAnyValue;
    options->anacrusisAllowed = true;
    // The short last bar is not left to the user: the box is ticked and hidden. Unticking it from
    // code further down must not change what is written on closing.
    options->forceShortLastBar = true;
    options->barsMin = 2;
    options->barsMax = 4;
    Dialog d(&score);
    d.dialog->showSettings(options, false, false, 0);
    auto *compensating = d.child<QCheckBox>("AnacrusisCompensating");
    QVERIFY(compensating->isChecked());
    QVERIFY(compensating->isHidden());
    auto *bars = d.child<QSpinBox>("NumBars");
    QCOMPARE(bars->minimum(), 2);
    QCOMPARE(bars->maximum(), 4);
    // The options allow 2 to 4 bars, so the spin box cuts 9 down to 4.
    bars->setValue(9);
    QCOMPARE(bars->value(), 4);
    d.choose("Anacrusis", Crotchet);
    compensating->setChecked(false);
    d.close();
    QVERIFY(score.anacrusisCompensating);
    // Four full bars and the pick-up make five. The last one, index 4, has what the crotchet
    // pick-up leaves of a 4/4 bar: 9600 - 2400 = 7200 units.
    QCOMPARE(score.BarCount(), 5);
    QCOMPARE(score.BarAt(4)->irregularBarLength, 3 * Crotchet);
}

void tst_NotationEditorSettings::restrictedKeyChoices()
{
    TNotation score;
    scoreFill(score, {BarA});
    score.KeySigSetSigned(2);
    auto options = Options::create();
    options->keyChangesAllowed = Feature::OverrideExtractWithSelected;
    options->tonalityAllowed = true;
    // C major and A minor, which both have no accidentals. The key combo therefore offers only 0
    // under either tonality, and the two sharps the score started with are replaced by it on
    // closing.
    options->selectedKeyValues = {263, 519};
    Dialog d(&score);
    d.dialog->showSettings(options, false, false, 0);
    TComboBox *tonality = d.combo("tonality");
    QCOMPARE(values(tonality), (QList<int>{1, 2}));
    QCOMPARE(tonality->itemText(1), QStringLiteral("Minor"));
    QCOMPARE(values(d.combo("KeySig")), QList<int>{0});
    d.choose("tonality", 2);
    QCOMPARE(values(d.combo("KeySig")), QList<int>{0});
    d.close();
    QCOMPARE(score.keyTonality, 2);
    QCOMPARE(score.KeySigSigned(), 0);
}

void tst_NotationEditorSettings::restrictedKeysFollowTheTonality()
{
    // G and D major, E and A minor.
    TNotation score;
    scoreFill(score, {BarA});
    score.keyTonality = 1;
    score.KeySigSetSigned(2);
    auto options = Options::create();
    options->keyChangesAllowed = Feature::MergeExtractWithSelected;
    options->tonalityAllowed = true;
    // The first two are the major keys with one and two sharps, the last two the minor keys with
    // one sharp and with none. The combo lists the keys of the tonality shown from more sharps to
    // fewer, whatever their order here.
    options->selectedKeyValues = {264, 265, 520, 519};
    Dialog d(&score);
    d.dialog->showSettings(options, false, false, 0);
    TComboBox *keys = d.combo("KeySig");
    QCOMPARE(values(d.combo("tonality")), (QList<int>{1, 2}));
    QCOMPARE(values(keys), (QList<int>{2, 1}));
    QCOMPARE(keys->currentValue(-99), 2);
    // Minor has no two sharps: its first key is shown.
    d.choose("tonality", 2);
    QCOMPARE(values(keys), (QList<int>{1, 0}));
    QCOMPARE(keys->currentValue(-99), 1);
    // Major has one sharp: it stays.
    d.choose("tonality", 1);
    QCOMPARE(values(keys), (QList<int>{2, 1}));
    QCOMPARE(keys->currentValue(-99), 1);
    d.close();
    QCOMPARE(score.keyTonality, 1);
    QCOMPARE(score.KeySigSigned(), 1);
}

// A score in melodic minor, a tonality the list leaves out, shows Minor and keeps its own
// tonality unless another one is chosen.
void tst_NotationEditorSettings::melodicMinorShownAsMinor_data()
{
    QTest::addColumn<bool>("restricted"); // C major and A minor only
    QTest::addColumn<QList<int>>("chosen"); // the tonalities chosen in turn
    QTest::addColumn<int>("closed");

    // Melodic minor is tonality 3. The combo shows 2 in its place, so closing without a choice has
    // to write 3 and not the value shown.
    QTest::newRow("closed as it was") << false << QList<int>() << 3;
    QTest::newRow("major chosen") << false << QList<int>{1} << 1;
    // The way goes through major because Minor is already shown, and choosing it directly would
    // change nothing. Coming back to Minor restores the score's own 3.
    QTest::newRow("major chosen, then minor again") << false << QList<int>{1, 2} << 3;
    QTest::newRow("restricted keys, closed as it was") << true << QList<int>() << 3;
    QTest::newRow("restricted keys, major chosen") << true << QList<int>{1} << 1;
}

void tst_NotationEditorSettings::melodicMinorShownAsMinor()
{
    QFETCH(bool, restricted);
    QFETCH(QList<int>, chosen);
    QFETCH(int, closed);

    TNotation score;
    scoreFill(score, {BarA});
    score.keyTonality = 3;
    score.KeySigSetSigned(0);
    Options options;
    if (restricted) {
        options = Options::create();
        options->keyChangesAllowed = Feature::OverrideExtractWithSelected;
        options->tonalityAllowed = true;
        // With restricted keys the tonality list is built from the selection, which names no
        // melodic minor either. The outcome has to be the same as without options.
        options->selectedKeyValues = {263, 519};
    }
    Dialog d(&score);
    d.dialog->showSettings(options, false, false, 0);
    TComboBox *tonality = d.combo("tonality");
    QVERIFY(!values(tonality).contains(3));
    QCOMPARE(tonality->currentValue(-99), 2);
    QCOMPARE(tonality->currentText(), QStringLiteral("Minor"));
    QCOMPARE(d.combo("KeySig")->currentValue(-99), 0);
    for (const int value : std::as_const(chosen))
        d.choose("tonality", value);
    d.close();
    QCOMPARE(score.keyTonality, closed);
    QCOMPARE(score.KeySigSigned(), 0);
}

void tst_NotationEditorSettings::keyChangeKeepsTheKeys()
{
    TNotation score;
    scoreFill(score, {BarA, BarA});
    score.KeySigSetSigned(1);
    // Builds a change of key by hand: one sharp in the first measure, three flats in the second.
    // keySigCopyPrev is cleared there, as the second measure would otherwise take its key from the
    // one before.
    TNotationPart *part = score.Part(0);
    part->KeySigFromSigned(1);
    part->MeasureAt(0)->keySigCount = 1;
    part->MeasureAt(0)->keySigFlats = false;
    part->MeasureAt(1)->keySigCopyPrev = false;
    part->MeasureAt(1)->keySigCount = 3;
    part->MeasureAt(1)->keySigFlats = true;
    // The test rests on the score being seen as one with key changes, so this is checked before
    // the dialog opens.
    QVERIFY(score.ChangesFind().keySig);
    Dialog d(&score);
    d.dialog->showSettings({}, true, true, 0);
    QVERIFY(!d.child("Pitched")->isEnabled());
    QVERIFY(!d.child("Unpitched")->isEnabled());
    QVERIFY(!d.child("KeySig")->isEnabled());
    // Set from code although the combo is disabled. The value must not reach the measures on
    // closing, or one key would replace the two.
    d.choose("KeySig", -5);
    d.close();
    QCOMPARE(part->MeasureAt(0)->keySigCount, 1);
    QCOMPARE(part->MeasureAt(1)->keySigCount, 3);
    QVERIFY(part->MeasureAt(1)->keySigFlats);
    QVERIFY(!part->MeasureAt(1)->keySigCopyPrev);
}

void tst_NotationEditorSettings::timeSignatureChangeKeepsTheBars()
{
    // 4/4, then 3/4 from the second bar.
    TNotation score;
    scoreFill(score, {BarA, BarB, BarC});
    // The second bar stops taking its time signature from the bar before and gets its own. The
    // layout is then renewed before the score is asked for changes.
    score.BarAt(1)->timeSigCopyPrev = false;
    score.BarAt(1)->meterCode = ThreeFour;
    score.Relayout();
    QVERIFY(score.ChangesFind().timeSig);
    Dialog d(&score);
    d.dialog->showSettings({}, true, false, 0);
    // A change of time signature inside the score locks the controls that would rebuild its bars.
    // The key signature has nothing to do with it and stays free.
    for (const char *name : {"TimeSig", "BeamGrouping", "NumBars", "Anacrusis", "AnacrusisCompensating"})
        QVERIFY2(!d.child(name)->isEnabled(), name);
    QVERIFY(d.child("KeySig")->isEnabled());
    // What the disabled controls hold is written, but the bars are not rebuilt.
    d.child<QSpinBox>("NumBars")->setValue(1);
    d.choose("Anacrusis", Crotchet);
    d.close();
    // The spin box asks for one bar and the combo for a pick-up, yet the three bars keep their
    // number, their notes and the second bar's own time signature.
    QCOMPARE(score.BarCount(), 3);
    QCOMPARE(scoreBars(score), (QStringList{labelOf(BarA), labelOf(BarB), labelOf(BarC)}));
    QCOMPARE(score.BarAt(1)->meterCode, ThreeFour);
    QVERIFY(!score.BarAt(1)->timeSigCopyPrev);
}

void tst_NotationEditorSettings::escapeKeepsItOpenAndClosingApplies()
{
    TNotation score;
    scoreFill(score, {BarA, BarA});
    TNotationEditorSettings dialog(&score, nullptr);
    dialog.showSettings({}, true, true, 0);
    bool openAfterEscape = false;
    // exec runs its own event loop and returns only when the dialog ends, so the steps are queued
    // before it and run inside it. The close in the last step is what lets exec return; Escape
    // must not do so.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QSpinBox *>(QStringLiteral("NumBars"))->setValue(4);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        dialog.close();
    });
    // Closing the window counts as accepting, where a plain QDialog would report a rejection. The
    // four bars set before Escape are applied as well.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(openAfterEscape);
    QCOMPARE(score.BarCountFull(), 4);
}

void tst_NotationEditorSettings::dialogPicture()
{
    TNotation score;
    scoreFill(score, {BarA, BarB}, {QStringLiteral("Violin"), QStringLiteral("Cello")});
    TNotationEditorSettings dialog(&score, nullptr);
    dialog.showSettings({}, true, true, 0);
    dialog.show();
    // Positions and visibility mean something only once the window is on screen. The events still
    // posted, such as those for the layout, are then delivered before the picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::sendPostedEvents();

    // The tempo's beat note is drawn in the music font.
    QVERIFY(QFontDatabase::families().contains(notationMusicFontFamily()));
    const QImage image = dialog.grab().toImage();
    // The picture is taken in any case, but written only if the variable holds a suffix. It then
    // goes beside the test program, with the suffix in its file name.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("notation_editor_settings") + suffix
                                                                           + QStringLiteral(".png")));
    // Both columns fit in the window.
    for (const char *name : {"ScoreOptions", "PartOptions", "btnDownPart"}) {
        // The position is mapped into the dialog, as a widget knows only its place in its own
        // parent. The whole frame has to lie inside the window, so a column cut off at the edge
        // fails.
        auto *widget = dialog.findChild<QWidget *>(QLatin1String(name));
        const QRect frame(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        QVERIFY2(widget->isVisible() && dialog.rect().contains(frame), name);
    }
    dialog.close();
}

// Widgets need a full QApplication, which this macro creates. The moc output is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_NotationEditorSettings)
#include "tst_notation_editor_settings.moc"
