// The creative notation options dialog: which controls its modes enable, the validation
// messages in their order, the record coming back through show and scrape and through the
// entry link's options text, the lists it normalises, and a read-only question.

#include "../../../content/topics/support/library_fixture.h"

#include "content/library/question_extract.h"
#include "content/music/key.h"
#include "content/music/time_sig_data.h"
#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "forms/admin/question_creative/notation_creative_options_form.h"
#include "forms/admin/question_palette/notation_update_options.h"
#include "notation/controls/note_palette.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_question.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_keys.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <functional>

using Q = TDrill::Question;
using C = TNotationCreativeOptions;
using Form = TNotationCreativeOptionsForm;

namespace {

// These texts are compared literally with what validationMessage returns and with the warning box
// shown on close, so a change of wording in the dialog has to be made here too.
const QString TimeSigMessage = QStringLiteral("You must select at least one time signature.");
const QString KeyMessage = QStringLiteral("You must select at least one tonality and key signature.");
const QString InstrumentMessage = QStringLiteral("You must select at least one instrument.");
const QString PercussionMessage = QStringLiteral("You must select at least one unpitched percussion.");
const QString ClefMessage = QStringLiteral("You must select at least one clef.");

// A key value is 256 times the mode plus a place that moves by one for each sharp or flat. C major
// is 263 and A minor 519, both at place 7; G major with one sharp is at 8, and E flat major with
// three flats is at 4.
constexpr int CMajor = 1 * 256 + 7;
constexpr int GMajor = 1 * 256 + 8;
constexpr int EbMajor = 1 * 256 + 4;
constexpr int AMinor = 2 * 256 + 7;

// The modes of the five combos, in the order time signature, length, key, parts, clefs.
struct Modes
{
    // The numbers are cast to FeatureMode by record(). The data rows use 0 for locked to the
    // extract, 1 for allow any, 2 for override with the selected values and 3 for merge.
    int timeSig = 0;
    int bars = 0;
    int key = 0;
    int parts = 0;
    int clefs = 0;
};

// Sets only the five modes and leaves the rest of the record at its defaults, so a test states
// just the fields it depends on.
C record(const Modes &modes)
{
    C options;
    options.timeSigChangesAllowed = C::FeatureMode(modes.timeSig);
    options.barsChangesAllowed = C::FeatureMode(modes.bars);
    options.keyChangesAllowed = C::FeatureMode(modes.key);
    options.partsChangesAllowed = C::FeatureMode(modes.parts);
    options.clefsChangesAllowed = C::FeatureMode(modes.clefs);
    return options;
}

} // namespace

// Lets addColumn and QFETCH carry a Modes value through the meta-type system. The macro
// specialises a template, so it stands outside the anonymous namespace and after the complete
// type.
Q_DECLARE_METATYPE(Modes)

class TstNotationCreativeOptionsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void enabling_data();
    void enabling();
    void enablingFollowsTheControls();
    void validation_data();
    void validation();
    void roundTrip();
    void normalises_data();
    void normalises();
    void storedThroughTheEntryLink();
    void paletteChangesMadeFromTheDialogAreKept();
    void readOnlyQuestionIsNotScraped();
    void opensOnlyOnACreativeEntryLink();

private:
    TContentQuestionPtr question(const C &options, bool editable = true);
    // Looks a control up by its object name and type at any depth, and gives null when either
    // differs. Most callers use the result at once, so renaming a control in the dialog means
    // renaming it here.
    template<typename T>
    static T *child(const QObject &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }
    // Row values of a dialog list, by row.
    QList<int> rowValues(const char *list, const QList<int> &rows) const;
    void whenOpen(const std::function<void(Form *)> &work);

    TLibraryFixture f;
    int mExtract = 0;
    // Raised before use, so the first question is number 901. The fixture is shared by the whole
    // run, and a number is never used twice.
    int mNextQuestion = 900;
    // Set by whenOpen when its timer finds the dialog. Tests check it because the work they hand
    // over would otherwise be skipped without a failure.
    bool mOpened = false;
};

// Runs once, in a fixed order: the database is opened first, then the instrument and
// time-signature tables are read from it, then the media library supplies the extract that the
// questions link to.
void TstNotationCreativeOptionsForm::initTestCase()
{
    QString error;
    QVERIFY2(f.open(error), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, f.database()), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, f.database()), qPrintable(result.fullMessage()));
    // Stops the run here if the reference tables are empty or nearly so, ahead of the tests that
    // pick list rows by index.
    QVERIFY(TInstrumentData::instance().keyRangeValues().size() > 3);
    QVERIFY(TInstrumentData::instance().unpitchedValues().size() > 3);
    mExtract = f.addMediaLibrary().file(QStringLiteral("Chorale")).fileNum;
    QVERIFY(mExtract > 0);
}

// Message boxes are answered from a queue during a test. Starting it here and clearing it in
// cleanup keeps an answer left over from one test from reaching the next.
void TstNotationCreativeOptionsForm::init()
{
    TScriptedAnswers::startQueue();
}

void TstNotationCreativeOptionsForm::cleanup()
{
    TScriptedAnswers::clear();
}

// Builds a creative question whose NotationUpdate link holds the record as options text, the form
// in which editQuestion meets it. With editable false the same question serves the read-only test.
TContentQuestionPtr TstNotationCreativeOptionsForm::question(const C &options, bool editable)
{
    TContentQuestionPtr q = f.addQuestion(++mNextQuestion, Q::Creative, {{TQuestionExtract::NotationUpdate, mExtract}});
    q->editable = editable;
    TNotationContentOptions content;
    content.selectionsAction = TNotationContentOptions::SelectionsEditable;
    // The content gets its own copy of the record, so the caller's options stay unchanged as the
    // value to compare with.
    content.creative = QSharedPointer<C>::create(options);
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    link->optionsText = content.toString();
    // Done after the text is in place, so that the link starts out as an existing record and the
    // tests can read modifiedFlag as the sign of an edit made through the dialog.
    link->setInserted(false);
    return q;
}

// Reads the values from a throwaway dialog on an empty question, so tests name instruments by row
// and not by numbers from the reference data. It needs the tables read in initTestCase; an empty
// row list gives an empty result.
QList<int> TstNotationCreativeOptionsForm::rowValues(const char *list, const QList<int> &rows) const
{
    Form dialog(TContentQuestionPtr::create(), nullptr, nullptr);
    const auto *widget = child<TListWidget>(dialog, list);
    QList<int> values;
    for (const int row : rows)
        values.append(widget->rowValue(row));
    return values;
}

// Must be called just before the blocking call that opens the dialog. The timer fires inside the
// dialog's own event loop, runs the work on it and closes it, which lets the blocking call return.
void TstNotationCreativeOptionsForm::whenOpen(const std::function<void(Form *)> &work)
{
    mOpened = false;
    // The work is captured by value because this function returns before the timer fires. What the
    // work itself captures by reference stays alive, as the test is still waiting in editQuestion.
    QTimer::singleShot(0, this, [this, work] {
        auto *dialog = qobject_cast<Form *>(QApplication::activeModalWidget());
        // Without a creative dialog in front nothing is done and mOpened stays false, which the
        // test then reports.
        if (!dialog)
            return;
        mOpened = true;
        work(dialog);
        dialog->close();
    });
}

void TstNotationCreativeOptionsForm::enabling_data()
{
    QTest::addColumn<Modes>("modes");
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<QList<int>>("clefs");
    // Enabled: time-signature list, beaming, length panel, anacrusis, short last bar, key
    // selector, tonality, instruments, percussion, clef selector.
    QTest::addColumn<QList<bool>>("enabled");

    // The modes decide before the record's own flags do: anacrusis is on and clef 5 is listed, yet
    // the short last bar and the percussion group stay disabled because length and parts are
    // locked.
    QTest::newRow("all locked") << Modes{} << true << QList<int>{0, 5}
                                << QList<bool>{false, false, false, false, false, false, false, false, false, false};
    // Allow any opens the anacrusis box but not the length panel, which needs override. The short
    // last bar stays disabled here because anacrusis is off; the next row turns both on.
    QTest::newRow("length allow any, no anacrusis")
        << Modes{0, 1, 0, 0, 0} << false << QList<int>{}
        << QList<bool>{false, false, false, true, false, false, false, false, false, false};
    QTest::newRow("length override with anacrusis")
        << Modes{0, 2, 0, 0, 0} << true << QList<int>{}
        << QList<bool>{false, false, true, true, true, false, false, false, false, false};
    // Merge opens the list and beaming, while allow any in the next row opens beaming alone, since
    // there is nothing to select. The key rows follow the same pattern with the key selector and
    // tonality.
    QTest::newRow("time signature merge") << Modes{3, 0, 0, 0, 0} << false << QList<int>{}
                                          << QList<bool>{true, true, false, false, false, false, false, false, false,
                                                         false};
    QTest::newRow("time signature allow any") << Modes{1, 0, 0, 0, 0} << false << QList<int>{}
                                              << QList<bool>{false, true, false, false, false, false, false, false,
                                                             false, false};
    QTest::newRow("key override") << Modes{0, 0, 2, 0, 0} << false << QList<int>{}
                                  << QList<bool>{false, false, false, false, false, true, true, false, false, false};
    QTest::newRow("key allow any") << Modes{0, 0, 1, 0, 0} << false << QList<int>{}
                                   << QList<bool>{false, false, false, false, false, false, true, false, false, false};
    // The percussion group needs both an open parts mode and clef 5 among the selected clefs. The
    // next row has parts open with clef 0 only, so instruments are enabled and percussion is not.
    QTest::newRow("parts merge, percussion clef") << Modes{0, 0, 0, 3, 2} << false << QList<int>{5}
                                                  << QList<bool>{false, false, false, false, false, false, false, true,
                                                                 true, true};
    QTest::newRow("parts override, treble clef") << Modes{0, 0, 0, 2, 0} << false << QList<int>{0}
                                                 << QList<bool>{false, false, false, false, false, false, false, true,
                                                                false, false};
}

void TstNotationCreativeOptionsForm::enabling()
{
    QFETCH(Modes, modes);
    QFETCH(bool, anacrusis);
    QFETCH(QList<int>, clefs);
    QFETCH(QList<bool>, enabled);

    C options = record(modes);
    options.anacrusisAllowed = anacrusis;
    // Stored as checked for every row, so that the check further down can tell a box that was
    // cleared on being disabled from one that was never checked.
    options.forceShortLastBar = true;
    options.selectedClefs = clefs;
    const TContentQuestionPtr q = question(options);
    Form dialog(q, nullptr, nullptr);
    dialog.showOptions(options, Form::AllChords, false, false);

    // The order must match the enabled column, because the two lists are compared place by place.
    const QList<QWidget *> controls{child<QWidget>(dialog, "timeSigEnable"),    child<QWidget>(dialog, "allowBeaming"),
                                    child<QWidget>(dialog, "barLengthEnable"),  child<QWidget>(dialog, "allowAnacrusis"),
                                    child<QWidget>(dialog, "forceShortLastBar"), child<QWidget>(dialog, "selectKeys"),
                                    child<QWidget>(dialog, "allowTonality"),    child<QWidget>(dialog, "groupInstruments"),
                                    child<QWidget>(dialog, "groupPercussion"),  child<QWidget>(dialog, "selectClefs")};
    QList<bool> actual;
    for (QWidget *control : controls) {
        QVERIFY(control);
        // isEnabled also takes disabled parents into account, so a control counts as disabled when
        // its group is.
        actual.append(control->isEnabled());
    }
    QCOMPARE(actual, enabled);
    // A short last bar stays checked only where it may be chosen.
    QCOMPARE(child<QCheckBox>(dialog, "forceShortLastBar")->isChecked(), enabled.at(4));
    // The Parts group stays hidden, whatever its controls say.
    QVERIFY(child<QGroupBox>(dialog, "groupParts")->isHidden());
}

// Changes the controls after the record is shown, to test the dialog's reactions and not just its
// initial state. Length starts at allow any, so that the anacrusis box can be clicked, and parts
// at merge with no clef selected.
void TstNotationCreativeOptionsForm::enablingFollowsTheControls()
{
    const C options = record(Modes{0, 1, 0, 3, 2});
    const TContentQuestionPtr q = question(options);
    Form dialog(q, nullptr, nullptr);
    dialog.showOptions(options, Form::RequiredChords, true, false);

    child<TComboBox>(dialog, "timeSigChangesAllowed")->setCurrentValue(C::OverrideExtractWithSelected);
    QVERIFY(child<QWidget>(dialog, "timeSigEnable")->isEnabled());
    child<TComboBox>(dialog, "timeSigChangesAllowed")->setCurrentValue(C::UseExtractValue);
    QVERIFY(!child<QWidget>(dialog, "timeSigEnable")->isEnabled());
    QVERIFY(!child<QWidget>(dialog, "allowBeaming")->isEnabled());

    auto *anacrusis = child<QCheckBox>(dialog, "allowAnacrusis");
    auto *shortLastBar = child<QCheckBox>(dialog, "forceShortLastBar");
    anacrusis->click();
    QVERIFY(shortLastBar->isEnabled());
    // A click has no effect on a disabled box, so this works only after anacrusis has enabled it.
    // Clearing anacrusis afterwards must both disable the box and remove its check.
    shortLastBar->click();
    QVERIFY(shortLastBar->isChecked());
    anacrusis->click();
    QVERIFY(!shortLastBar->isEnabled());
    QVERIFY(!shortLastBar->isChecked());

    // The percussion list follows the percussion clef.
    auto *clefs = child<TSelectClefs>(dialog, "selectClefs");
    QVERIFY(!child<QWidget>(dialog, "groupPercussion")->isEnabled());
    // The clef is checked first and the signal sent by hand after it, as for a user's click, so
    // that the dialog finds clef 5 selected when it reacts.
    clefs->setClefChecked(5, true);
    Q_EMIT clefs->buttonClicked(5);
    QVERIFY(child<QWidget>(dialog, "groupPercussion")->isEnabled());

    // Only a custom chord selection has chords to select.
    auto *chords = child<TComboBox>(dialog, "comboFiguredChords");
    auto *select = child<QPushButton>(dialog, "btnFiguredChords");
    // The dialog was shown with RequiredChords, so this also covers a second selection that has no
    // chords to choose.
    QVERIFY(!select->isEnabled());
    chords->setCurrentValue(Form::CustomChords);
    QVERIFY(select->isEnabled());
    chords->setCurrentValue(Form::AllChords);
    QVERIFY(!select->isEnabled());
}

// Only the first missing choice is reported, in the order time signature, key, instrument,
// percussion, clef. Rows named "before" leave two choices missing and expect the earlier message.
void TstNotationCreativeOptionsForm::validation_data()
{
    QTest::addColumn<Modes>("modes");
    QTest::addColumn<QList<int>>("timeSigs");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("instrumentRows");
    QTest::addColumn<QList<int>>("percussionRows");
    QTest::addColumn<QList<int>>("clefs");
    QTest::addColumn<QString>("message");

    const QList<int> none;
    QTest::newRow("all locked") << Modes{} << none << none << none << none << none << QString();
    QTest::newRow("time signature override, none") << Modes{2, 0, 0, 0, 0} << none << none << none << none << none
                                                   << TimeSigMessage;
    QTest::newRow("time signature before key") << Modes{2, 0, 3, 0, 0} << none << none << none << none << none
                                                << TimeSigMessage;
    // Time signature 8 satisfies the first check, so the empty key list is what gets reported.
    QTest::newRow("key merge, none") << Modes{3, 0, 3, 0, 0} << QList<int>{8} << none << none << none << none
                                     << KeyMessage;
    QTest::newRow("key override with a key") << Modes{0, 0, 2, 0, 0} << none << QList<int>{CMajor} << none << none
                                             << none << QString();
    QTest::newRow("parts override, no instrument") << Modes{0, 0, 0, 2, 0} << none << none << none << none
                                                   << QList<int>{0} << InstrumentMessage;
    // With clef 5 as the only clef no instrument is asked for, although parts are merged and the
    // instrument list is empty; only percussion is missing.
    QTest::newRow("parts merge, only the percussion clef") << Modes{0, 0, 0, 3, 2} << none << none << none << none
                                                           << QList<int>{5} << PercussionMessage;
    QTest::newRow("parts merge, percussion chosen") << Modes{0, 0, 0, 3, 2} << none << none << none << QList<int>{0}
                                                    << QList<int>{5} << QString();
    QTest::newRow("instrument before percussion") << Modes{0, 0, 0, 2, 2} << none << none << none << none
                                                  << QList<int>{0, 5} << InstrumentMessage;
    // Clefs 0 and 5 together ask for an instrument and a percussion choice. The row above has
    // neither and reports the instrument; here instrument row 1 is chosen, so percussion is next.
    QTest::newRow("percussion before clefs") << Modes{0, 0, 0, 2, 2} << none << none << QList<int>{1} << none
                                             << QList<int>{0, 5} << PercussionMessage;
    QTest::newRow("clefs override, none") << Modes{0, 0, 0, 0, 2} << none << none << none << none << none
                                          << ClefMessage;
}

// Tests validation twice: directly through validationMessage, which gives the text alone, and
// through close, which has to show that text as a warning and refuse.
void TstNotationCreativeOptionsForm::validation()
{
    QFETCH(Modes, modes);
    QFETCH(QList<int>, timeSigs);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, instrumentRows);
    QFETCH(QList<int>, percussionRows);
    QFETCH(QList<int>, clefs);
    QFETCH(QString, message);

    C options = record(modes);
    options.selectedTimeSigs = timeSigs;
    options.selectedKeyValues = keys;
    options.selectedInstrumentNums = rowValues("listInstruments", instrumentRows);
    options.selectedPercussionNums = rowValues("listPercussion", percussionRows);
    options.selectedClefs = clefs;
    const TContentQuestionPtr q = question(options);
    Form dialog(q, nullptr, nullptr);
    dialog.showOptions(options, Form::AllChords, false, false);
    dialog.show();
    // The dialog has to be really open before the close, or the visibility check at the end would
    // say nothing about whether the close was refused.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.validationMessage(), message);

    // The answer is queued before the close, because the warning appears during it and would
    // otherwise wait for a user.
    if (!message.isEmpty()) {
        TScriptedAnswers::TExpected expected;
        expected.kind = QStringLiteral("warning");
        expected.answer = QMessageBox::Ok;
        expected.text = message;
        TScriptedAnswers::enqueue(expected);
    }
    // A message keeps the dialog open; without one it closes.
    QCOMPARE(dialog.close(), message.isEmpty());
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    // Catches what the return value of close cannot show, such as an expected warning that never
    // appeared.
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

// Shows a full record and scrapes it back. Any list out of its control's order, or under a
// disabled control, would come back different and fail the comparison, as normalises shows.
void TstNotationCreativeOptionsForm::roundTrip()
{
    // Every list under an enabled control and in the order its control reports it.
    C options = record(Modes{2, 3, 2, 3, 2});
    options.forceSetupAtStart = true;
    options.hideIfNotRequired = false;
    options.anacrusisAllowed = true;
    options.forceShortLastBar = true;
    options.tempoAllowed = true;
    options.beamGroupingAllowed = true;
    options.barsMin = 2;
    options.barsMax = 16;
    options.tonalityAllowed = true;
    options.partsAddAllowed = true;
    options.partsMaximumExtra = 3;
    options.stemDirAllowed = true;
    options.midiSoundAllowed = true;
    // The order is that of the rows, not of the numbers: 14 stands between 4 and 10.
    options.selectedEntryModes = {4, 14, 10};
    options.selectedTimeSigs = {3, 8, 33};
    // The key selector reports the minor keys first, then the major ones by signature.
    options.selectedKeyValues = {AMinor, CMajor, GMajor, EbMajor};
    options.selectedInstrumentNums = rowValues("listInstruments", {0, 2, 5});
    options.selectedPercussionNums = rowValues("listPercussion", {1, 3});
    options.selectedClefs = {0, 1, 5};
    const TContentQuestionPtr q = question(options);

    Form dialog(q, nullptr, nullptr);
    dialog.showOptions(options, Form::CustomChords, true, false);
    QCOMPARE(dialog.validationMessage(), QString());
    C scraped = options;
    // The three outputs start with values other than the expected ones, so a scrape that leaves
    // one of them unset fails.
    int mode = -1;
    bool direct = false;
    bool pivot = true;
    dialog.scrapeOptions(scraped, mode, direct, pivot);
    // The lists are compared one by one before the whole record, so that a failure names the list
    // that differs.
    QCOMPARE(scraped.selectedKeyValues, options.selectedKeyValues);
    QCOMPARE(scraped.selectedTimeSigs, options.selectedTimeSigs);
    QCOMPARE(scraped.selectedInstrumentNums, options.selectedInstrumentNums);
    QCOMPARE(scraped.selectedPercussionNums, options.selectedPercussionNums);
    QCOMPARE(scraped.selectedClefs, options.selectedClefs);
    QCOMPARE(scraped.selectedEntryModes, options.selectedEntryModes);
    // The scrape starts from a copy of the shown record, so the flag stays false only if the
    // controls give back the same values.
    QVERIFY(!scraped.changed);
    QCOMPARE(scraped, options);
    QCOMPARE(mode, int(Form::CustomChords));
    QVERIFY(direct);
    QVERIFY(!pivot);
}

// The first row has its lists in reverse: 33, 8 comes back as 8, 33. The second has lists under
// locked modes: time signatures and clefs come back empty and the limit 12 becomes 0, while the
// entry modes, which no mode locks, are kept.
void TstNotationCreativeOptionsForm::normalises_data()
{
    QTest::addColumn<Modes>("modes");
    QTest::addColumn<QList<int>>("timeSigs");
    QTest::addColumn<QList<int>>("entryModes");
    QTest::addColumn<QList<int>>("clefs");
    QTest::addColumn<int>("barsMax");
    QTest::addColumn<QList<int>>("timeSigsBack");
    QTest::addColumn<QList<int>>("entryModesBack");
    QTest::addColumn<QList<int>>("clefsBack");
    QTest::addColumn<int>("barsMaxBack");

    QTest::newRow("lists out of row order") << Modes{2, 0, 0, 0, 2} << QList<int>{33, 8} << QList<int>{10, 4}
                                            << QList<int>{5, 0} << 0 << QList<int>{8, 33} << QList<int>{4, 10}
                                            << QList<int>{0, 5} << 0;
    QTest::newRow("lists under locked controls") << Modes{} << QList<int>{8} << QList<int>{4} << QList<int>{1} << 12
                                                 << QList<int>{} << QList<int>{4} << QList<int>{} << 0;
}

void TstNotationCreativeOptionsForm::normalises()
{
    QFETCH(Modes, modes);
    QFETCH(QList<int>, timeSigs);
    QFETCH(QList<int>, entryModes);
    QFETCH(QList<int>, clefs);
    QFETCH(int, barsMax);
    QFETCH(QList<int>, timeSigsBack);
    QFETCH(QList<int>, entryModesBack);
    QFETCH(QList<int>, clefsBack);
    QFETCH(int, barsMaxBack);

    C options = record(modes);
    options.selectedTimeSigs = timeSigs;
    options.selectedEntryModes = entryModes;
    options.selectedClefs = clefs;
    // With a maximum of 12 the minimum starts at 1, so the final check for 0 proves that it was
    // reset. Length is locked in both rows, so 0 is expected in either case.
    options.barsMin = barsMax > 0 ? 1 : 0;
    options.barsMax = barsMax;
    const TContentQuestionPtr q = question(options);
    Form dialog(q, nullptr, nullptr);
    dialog.showOptions(options, Form::AllChords, false, false);
    C scraped = options;
    int mode = 0;
    bool direct = false;
    bool pivot = false;
    dialog.scrapeOptions(scraped, mode, direct, pivot);
    // Normalising counts as a change even though no control was touched, because the record that
    // comes back differs from the one shown.
    QVERIFY(scraped.changed);
    QCOMPARE(scraped.selectedTimeSigs, timeSigsBack);
    QCOMPARE(scraped.selectedEntryModes, entryModesBack);
    QCOMPARE(scraped.selectedClefs, clefsBack);
    QCOMPARE(scraped.barsMax, barsMaxBack);
    QCOMPARE(scraped.barsMin, 0);
}

// Goes through editQuestion, which reads the link's text, runs the dialog and writes the text back
// only if something changed. The lists are in their controls' order, so an untouched dialog has
// nothing to normalise.
void TstNotationCreativeOptionsForm::storedThroughTheEntryLink()
{
    C options = record(Modes{3, 2, 3, 3, 3});
    options.selectedTimeSigs = {8, 33};
    options.selectedKeyValues = {AMinor, CMajor};
    options.selectedInstrumentNums = rowValues("listInstruments", {1, 4});
    options.selectedPercussionNums = rowValues("listPercussion", {0});
    options.selectedClefs = {0, 5};
    options.barsMin = 4;
    options.barsMax = 8;
    options.textAboveAllowed = false;
    const TContentQuestionPtr q = question(options);
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    QMainWindow window;

    // Opened and closed unchanged, the link stays as it is.
    const QString before = link->optionsText;
    // Filled while the dialog is open and compared after it has closed, to prove that the window
    // passed to editQuestion became its parent.
    QPointer<QWidget> parent;
    whenOpen([&](Form *dialog) { parent = dialog->parentWidget(); });
    QVERIFY(!Form::editQuestion(q, nullptr, &window));
    QVERIFY(mOpened);
    QCOMPARE(parent.data(), &window);
    QCOMPARE(link->optionsText, before);
    QVERIFY(!link->modifiedFlag());

    // Tempo allowed and pivot modulations on: both go into the link; every list comes back.
    whenOpen([&](Form *dialog) {
        child<QCheckBox>(*dialog, "allowTempo")->click();
        child<QCheckBox>(*dialog, "chordSymbolFiguredPivotAllowed")->click();
    });
    QVERIFY(Form::editQuestion(q, nullptr, &window));
    QVERIFY(mOpened);
    QVERIFY(link->modifiedFlag());
    TNotationContentOptions written;
    // fromString returns an error text, so an empty string means that the stored options were
    // read.
    QCOMPARE(written.fromString(link->optionsText), QString());
    QVERIFY(written.creative);
    // Only tempo differs inside the creative record. The pivot setting belongs to the surrounding
    // content, so it is checked there, along with the direct setting that has to stay off.
    C expected = options;
    expected.tempoAllowed = true;
    QCOMPARE(*written.creative, expected);
    QVERIFY(written.figuredPivotAllowed);
    QVERIFY(!written.figuredDirectAllowed);
    QCOMPARE(written.selectionsAction, TNotationContentOptions::SelectionsEditable);
}

// Two dialogs edit the same link, one inside the other. The creative dialog must take up what the
// palette dialog stored, and not write back the state it read on opening.
void TstNotationCreativeOptionsForm::paletteChangesMadeFromTheDialogAreKept()
{
    C options = record(Modes{});
    options.textBelowAllowed = true;
    const TContentQuestionPtr q = question(options);
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    TNotationContentOptions content;
    QCOMPARE(content.fromString(link->optionsText), QString());
    // The text button is offered to the student, so the palette's text group is open.
    content.palette.set(TNotePaletteFlags::Text, true);
    link->optionsText = content.toString();
    // The stored state is read, not assumed; the click toggles it, so the test expects the
    // opposite.
    const bool sharpBefore = content.palette.test(TNotePaletteFlags::Sharp);

    // From the creative dialog the teacher opens the notation palette, drops the sharp and
    // the text below the staff, closes it, then allows tempo and closes the creative dialog.
    bool paletteOpened = false;
    whenOpen([&](Form *dialog) {
        // Queued before the button is clicked, because that click blocks until the palette closes.
        // The timer fires in the palette's event loop, and its close lets the click return, so
        // tempo is changed only after the palette's edits.
        QTimer::singleShot(0, this, [&] {
            auto *palette = qobject_cast<TFormNotationUpdateOptions *>(QApplication::activeModalWidget());
            if (!palette)
                return;
            // True only if the palette opened with the creative dialog as its parent, so the later
            // check covers both.
            paletteOpened = palette->parentWidget() == dialog;
            palette->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"))
                ->button(TNotePaletteFlags::Sharp)
                ->click();
            palette->findChild<QCheckBox *>(QStringLiteral("textBelowStaff"))->click();
            palette->close();
        });
        child<QPushButton>(*dialog, "btnNotationPalette")->click();
        child<QCheckBox>(*dialog, "allowTempo")->click();
    });
    QVERIFY(Form::editQuestion(q, nullptr, nullptr));
    QVERIFY(mOpened);
    QVERIFY(paletteOpened);
    TNotationContentOptions written;
    QCOMPARE(written.fromString(link->optionsText), QString());
    // The sharp and the text below the staff come from the palette, tempo from the creative
    // dialog. Finding all three in one text shows that neither dialog overwrote the other.
    QCOMPARE(written.palette.test(TNotePaletteFlags::Sharp), !sharpBefore);
    QVERIFY(written.creative);
    QVERIFY(!written.creative->textBelowAllowed);
    QVERIFY(written.creative->tempoAllowed);
}

// Uses override modes with filled lists and limits, so that scraping the disabled controls would
// visibly change the link. The unchanged text shows that no scrape was stored.
void TstNotationCreativeOptionsForm::readOnlyQuestionIsNotScraped()
{
    C options = record(Modes{2, 2, 2, 2, 2});
    options.selectedTimeSigs = {8};
    options.selectedKeyValues = {GMajor};
    options.selectedInstrumentNums = rowValues("listInstruments", {0});
    options.selectedClefs = {1};
    options.barsMin = 2;
    options.barsMax = 4;
    const TContentQuestionPtr q = question(options, false);
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    const QString before = link->optionsText;

    QList<bool> enabled;
    whenOpen([&](Form *dialog) {
        for (const char *name : {"forceSetupBeforeEditing", "hideIfNotRequired", "listEntryModes", "comboFiguredChords",
                                 "groupTimeSig", "groupTempo", "groupBarLength", "groupKeySig", "groupParts"})
            enabled.append(child<QWidget>(*dialog, name)->isEnabled());
        // The disabled groups would give empty lists and no bar limits; validation has
        // nothing to check and the dialog closes.
        QCOMPARE(dialog->validationMessage(), QString());
    });
    QVERIFY(!Form::editQuestion(q, nullptr, nullptr));
    QVERIFY(mOpened);
    // The nine entries match the nine names above. If the dialog had not opened the list would be
    // empty and would fail as well.
    QCOMPARE(enabled, QList<bool>(9, false));
    QCOMPARE(link->optionsText, before);
    QVERIFY(!link->modifiedFlag());
}

// Tries the two halves of the condition separately: a notation link on a question of another kind,
// then a creative question without a link. Both calls must return false at once; no timer is set
// up here to close a dialog.
void TstNotationCreativeOptionsForm::opensOnlyOnACreativeEntryLink()
{
    QMainWindow window;
    const TContentQuestionPtr update = f.addQuestion(++mNextQuestion, Q::UpdateNotation,
                                                     {{TQuestionExtract::NotationUpdate, mExtract}});
    QVERIFY(!Form::editQuestion(update, nullptr, &window));
    const TContentQuestionPtr bare = f.addQuestion(++mNextQuestion, Q::Creative);
    QVERIFY(!Form::editQuestion(bare, nullptr, &window));
    QVERIFY(!QApplication::activeModalWidget());
}

// The dialogs need a QApplication, which this macro creates in a test built with Qt Widgets. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstNotationCreativeOptionsForm)
#include "tst_notation_creative_options_form.moc"
