/*
 * Runs whole drill options records through the general, chord and time signature editors together,
 * against a copy of the packaged database. A record is read, described as text, shown, scraped and
 * described again, so that a value altered in passing is reported by name; one test also edits the
 * controls, writes the record and reads it back. The tests use one database for the whole run,
 * with a made-up record inserted when it is opened, while init() gives each test a new session on
 * it. Whatever a test writes must therefore be put back before it ends.
 */
#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/controls/check_box_list.h"
#include "widget/editors/syllabus_options_chord_widget.h"
#include "widget/editors/syllabus_options_time_sig_widget.h"
#include "widget/editors/syllabus_options_widget.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include "../syllabus_options_fixture.h"
#include "message_box_catcher.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

// The number of the inserted record. It must not occur in the packaged data, or the copied rows
// would mix with existing ones.
constexpr int FixtureNum = 91;
// The syllabus whose syllables, symbols and groupings are copied into the fixture record, and
// whose groupings the last test spells out.
constexpr int SuppliedSyllabus = 47;

// Gives SYLLABLES_MOVABLE, then BASE1 to BASE7, SHARP1 to SHARP7 and FLAT1 to FLAT7. The same text
// serves as the column list of the INSERT and of its SELECT, so values cannot land in the wrong
// column.
QString solfegeColumns()
{
    QStringList columns{QStringLiteral("SYLLABLES_MOVABLE")};
    for (const char *prefix : {"BASE", "SHARP", "FLAT"})
        for (int degree = 1; degree <= 7; ++degree)
            columns.append(QLatin1String(prefix) + QString::number(degree));
    return columns.join(QLatin1Char(','));
}

// Drill options 91: every column away from its default, the supplied syllabus's syllables,
// symbols and groupings, one movable syllable renamed.
QStringList fixtureStatements()
{
    // A subquery in place of a number: the options number of the supplied syllabus is looked up
    // when each statement runs. It stands after an equals sign, so it has to yield a single value.
    const QString from = QStringLiteral("(select DRILL_OPTIONS_NUM from G_SYLLABUS where SYLLABUS_NUM = %1)")
                             .arg(SuppliedSyllabus);
    // The order counts: the UPDATE that renames a syllable needs the solfege rows copied just
    // before it. PIANO_ROLL_OPTIONS packs three settings into one number: 3 in the lowest four
    // bits, 1 shifted by 4 and 2 shifted by 8, which makes 3 + 16 + 512 = 531. The three parts
    // differ, so a mix-up between their controls would be noticed.
    return {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, "
                       "INSTRUMENT_NUMBER, RANDOM_INSTRUMENT, DRUM_NUMBER, DRUM_NUMBER_TAP, DRUM_NUMBER_TAP_LEFT, "
                       "DRUM_NUMBER_TAP_RIGHT, METRONOME_START, METRONOME_BEAT, METRONOME_TYPE_SIMPLE, "
                       "METRONOME_TYPE_COMP, METRONOME_TYPE_OTHER, CADENCE_TERMINOLOGY, ALLOW_PLAY_PAUSE, "
                       "MIXER_AVAILABLE, MIXER_MIN_VOLUME, PARWRI_RULESET_NUM, PARWRI_MAX_CHECKS, FIG_CHORDS_SYSTEM, "
                       "COUPOI_RULESET_NUM, COUPOI_MAX_CHECKS, PIANO_ROLL_OPTIONS) VALUES "
                       "(%1, 0, 1, 2, 41, 1, 42, 36, 37, 44, 49, 50, 1, 2, 1, 1, 0, 2, 35, 1, 5, 3, 1000, -1, %2)")
            .arg(FixtureNum)
            .arg(3 | (1 << 4) | (2 << 8)),
        QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, %1) SELECT %2, %1 FROM G_DRILL_SOLFEGE "
                       "WHERE DRILL_OPTIONS_NUM = %3")
            .arg(solfegeColumns())
            .arg(FixtureNum)
            .arg(from),
        QStringLiteral("UPDATE G_DRILL_SOLFEGE SET BASE1 = 'doh' WHERE DRILL_OPTIONS_NUM = %1 AND SYLLABLES_MOVABLE = 1")
            .arg(FixtureNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) SELECT %1, SYMBOL_NUM, "
                       "ENABLED FROM G_DRILL_CHORD_SYMBOL WHERE DRILL_OPTIONS_NUM = %2")
            .arg(FixtureNum)
            .arg(from),
        QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) SELECT %1, "
                       "TIME_SIG_NUM, GROUPING_NUM FROM G_DRILL_TIME_SIG_GROUPING WHERE DRILL_OPTIONS_NUM = %2")
            .arg(FixtureNum)
            .arg(from),
    };
}

// Every value the three widgets edit, by name, so that a difference shows which.
QStringList described(const TDrillOptions &options)
{
    QStringList values;
    // Everything goes through QVariant to text, so numbers and booleans share one form, such as
    // "metronomeBeat=50" or "rhythmUK=true". A field left out here is not compared by any test
    // that relies on described().
    const auto add = [&](const char *name, const QVariant &value) {
        values.append(QLatin1String(name) + QLatin1Char('=') + value.toString());
    };
    add("rhythmUS", options.rhythmUS);
    add("rhythmUK", options.rhythmUK);
    add("randomInstrument", options.randomInstrument);
    add("instrumentNumber", options.instrumentNumber);
    add("drumNumber", options.drumNumber);
    add("drumNumberTap", options.drumNumberTap);
    add("drumNumberTapLeft", options.drumNumberTapLeft);
    add("drumNumberTapRight", options.drumNumberTapRight);
    add("metronomeTypeSimple", options.metronomeTypeSimple);
    add("metronomeTypeComp", options.metronomeTypeComp);
    add("metronomeTypeOther", options.metronomeTypeOther);
    add("metronomeStart", options.metronomeStart);
    add("metronomeBeat", options.metronomeBeat);
    add("cadenceTerminology", options.cadenceTerminology);
    add("allowPlayPause", options.allowPlayPause);
    add("mixerAvailable", options.mixerAvailable);
    add("mixerMinVolume", options.mixerMinVolume);
    add("parwriRulesetNum", options.parwriRulesetNum);
    add("parwriMaxChecks", options.parwriMaxChecks);
    add("coupoiRulesetNum", options.coupoiRulesetNum);
    add("coupoiMaxChecks", options.coupoiMaxChecks);
    add("figChordsSystem", options.figChordsSystem);
    add("middleCOctaveCode", options.middleCOctaveCode);
    add("keyboardLabels", options.keyboardLabels);
    add("pianoRollLabels", options.pianoRollLabels);
    // The enumeration is cast to int so that it is written as a plain number.
    add("doStyle", int(options.solfege.doStyle));
    add("syllables", options.solfege.syllables().join(QLatin1Char('/')));
    QStringList symbols;
    // Entries are written in stored order as "number:state", with 1 for enabled. The same symbols
    // in another order therefore count as a difference.
    for (const auto &[symbolNum, enabled] : options.jazzSymbols)
        symbols.append(QStringLiteral("%1:%2").arg(symbolNum).arg(enabled ? 1 : 0));
    add("symbols", symbols.join(QLatin1Char(',')));
    QStringList groupings;
    // The multimap is walked by ascending time signature code, with one "code:grouping" pair per
    // entry. The order of the groupings within one code shows too.
    for (auto it = options.groupings.cbegin(); it != options.groupings.cend(); ++it)
        groupings.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));
    add("groupings", groupings.join(QLatin1Char(',')));
    return values;
}

// Names the raised change marks in a fixed order: options, solfege, symbols, groupings. Expected
// lists have to follow that order, and an empty list means that nothing counts as changed.
QStringList marks(const TDrillOptions &options)
{
    QStringList raised;
    if (options.optionsChanged)
        raised.append(QStringLiteral("options"));
    if (options.solfegeChanged)
        raised.append(QStringLiteral("solfege"));
    if (options.symbolsChanged)
        raised.append(QStringLiteral("symbols"));
    if (options.groupingsChanged)
        raised.append(QStringLiteral("groupings"));
    return raised;
}

// The three editors as one unit, working on the same record. The constructor fills their lists,
// which has to happen before a record is shown, as rows and choices are selected by value.
struct TWidgets
{
    TWidgets()
    {
        general.fillChoices();
        chords.loadChords();
        timeSigs.loadTimeSignatures();
    }
    void show(TAppSession *session, const TDrillOptions &options)
    {
        general.showOptions(session, options, true);
        chords.showOptions(options);
        timeSigs.showOptions(options);
    }
    // The general editor is scraped first and cannot refuse. The other two can, and a refusal by
    // the chord editor skips the time signature editor, so after false the record may be only
    // partly updated.
    bool scrape(TDrillOptions &options)
    {
        general.scrapeOptions(options);
        return chords.scrapeOptions(options) && timeSigs.scrapeOptions(options);
    }

    TSyllabusOptionsWidget general;
    TSyllabusOptionsChordWidget chords;
    TSyllabusOptionsTimeSigWidget timeSigs;
};

// Turns the task result into a plain text for QVERIFY2. The error is written only on failure, so
// one string can serve several reads.
bool readOptions(const QSqlDatabase &database, int number, TDrillOptions &options, QString &error)
{
    TTaskResult result;
    if (options.readOptions(result, database, number))
        return true;
    error = result.fullMessage();
    return false;
}

} // namespace

// The database is opened once for the class, the session is rebuilt for each test. The fixture
// member outlives every session, since cleanup() drops the session after each test.
class TstSyllabusOptionsStored : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fixtureShowsAndScrapesUnchanged();
    void editedFixtureRoundTrips();
    void suppliedSyllabiPassAsShipped_data();
    void suppliedSyllabiPassAsShipped();
    void suppliedGroupingsAreTheUsualOnes();

private:
    TSyllabusOptionsFixture mFixture{QStringLiteral("options_stored")};
    std::unique_ptr<TAppSession> mSession;
};

void TstSyllabusOptionsStored::initTestCase()
{
    // The made-up record is inserted while the copy is opened, so the tests find it like any
    // stored one.
    const QString error = mFixture.open(fixtureStatements());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstSyllabusOptionsStored::init()
{
    // Qt Test calls init() before each test function and again for each data row, so nothing a
    // session has kept carries over to the next.
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mFixture.database);
}

void TstSyllabusOptionsStored::cleanup()
{
    mSession.reset();
}

void TstSyllabusOptionsStored::fixtureShowsAndScrapesUnchanged()
{
    TDrillOptions options;
    QString error;
    QVERIFY2(readOptions(mFixture.database, FixtureNum, options, error), qPrintable(error));
    // Proves that the renamed syllable was read: degree 1 of the base syllables is column BASE1,
    // which the fixture sets to "doh".
    QCOMPARE(options.solfege.syllable(1, TSolfegeEnumNS::ssBase), QStringLiteral("doh"));
    // Taken before the widgets see the record, since scraping writes into the same object.
    const QStringList stored = described(options);

    TWidgets widgets;
    widgets.show(mSession.get(), options);
    // The packed keyboard field, each part in its own control.
    QCOMPARE(widgets.general.findChild<TComboBox *>(QStringLiteral("middleCOctave"))->currentText(), QStringLiteral("3"));
    // These two and the 3 above come from the packed 531: (531 >> 4) & 15 is 1 and 531 >> 8 is 2.
    QCOMPARE(widgets.general.findChild<TComboBox *>(QStringLiteral("pianoRollWhiteKeys"))->currentValue(), 1);
    QCOMPARE(widgets.general.findChild<TComboBox *>(QStringLiteral("pianoWhiteKeys"))->currentValue(), 2);
    // The fixture stores do style 2, a random instrument and chord system 3, which these three
    // buttons stand for.
    QVERIFY(widgets.general.findChild<QRadioButton *>(QStringLiteral("movableDoLa"))->isChecked());
    QVERIFY(widgets.general.findChild<QRadioButton *>(QStringLiteral("rbInstrumentRandom"))->isChecked());
    QVERIFY(widgets.chords.findChild<QRadioButton *>(QStringLiteral("radioCad64"))->isChecked());

    TMessageBoxCatcher catcher;
    QVERIFY(widgets.scrape(options));
    QCOMPARE(catcher.seen, QStringList());
    // Both comparisons are needed: the first catches a value that changed without a mark, the
    // second a mark raised without a change.
    QCOMPARE(described(options), stored);
    QCOMPARE(marks(options), QStringList());
}

void TstSyllabusOptionsStored::editedFixtureRoundTrips()
{
    TDrillOptions options;
    QString error;
    QVERIFY2(readOptions(mFixture.database, FixtureNum, options, error), qPrintable(error));
    // The fixture's options are written back as they were read, for the other functions.
    TDrillOptions stored = options;
    // Runs on every way out, including the early returns hidden in QVERIFY2, QCOMPARE and QSKIP.
    // It uses stored by reference, so stored has to be declared before it. The marks are raised
    // first because this copy was read and never edited. A failure can only be logged here, as the
    // test may already have ended.
    const auto putBack = qScopeGuard([this, &stored] {
        stored.setAllChanged();
        TTaskResult result;
        TSqlTransaction transaction(mFixture.database);
        TSqlQuery query(mFixture.database);
        if (!stored.writeOptions(result, query) || !transaction.commit(result))
            qWarning().noquote() << "the fixture's options were not put back:" << result.fullMessage();
    });
    TWidgets widgets;
    widgets.show(mSession.get(), options);

    // Each new value has to differ from the fixture's, or the edit would prove nothing: the beat
    // goes from 50 to 77, the counterpoint checks from -1 to 4, play and pause from off to on, the
    // chord system from 3 to 2.
    widgets.general.findChild<TComboBox *>(QStringLiteral("comboMetronomeBeat"))->setCurrentValue(77);
    widgets.general.findChild<QSpinBox *>(QStringLiteral("cpMaxChecks"))->setValue(4);
    widgets.general.findChild<QCheckBox *>(QStringLiteral("allowPlayPause"))->setChecked(true);
    widgets.chords.findChild<QRadioButton *>(QStringLiteral("radioV64"))->click();
    auto *chordList = widgets.chords.findChild<TListWidget *>(QStringLiteral("chordList"));
    // Row 0 is the current row after a record is shown, so the symbol boxes belong to this chord
    // without selecting it.
    const QSharedPointer<TChord> chord = TChordData::instance()->chords.findChord(chordList->rowValue(0));
    QVERIFY(chord && chord->symbols.size() >= 1);
    const int symbolNum = chord->symbols.constLast()->symbolNum;
    // Remembered before the edit, because the scrape below overwrites the record.
    const bool wasEnabled = options.isSymbolEnabled(symbolNum, false);
    // Box names count from 1, so the number of symbols is also the number of the last box:
    // chordSymbolCheck3 for a chord with three symbols.
    auto *lastBox = widgets.chords.findChild<QCheckBox *>(QStringLiteral("chordSymbolCheck%1").arg(chord->symbols.size()));
    // Keep one symbol of the chord on.
    if (chord->symbols.size() == 1 && wasEnabled)
        QSKIP("the first chord has a single symbol");
    lastBox->setChecked(!wasEnabled);
    // When the last symbol was off and has just been turned on, the others can all go off. For
    // three symbols the loop clears boxes 1 and 2 and leaves 3, so the chord keeps exactly one.
    if (!wasEnabled)
        for (int slot = 1; slot < chord->symbols.size(); ++slot)
            widgets.chords.findChild<QCheckBox *>(QStringLiteral("chordSymbolCheck%1").arg(slot))->setChecked(false);
    auto *timeSigList = widgets.timeSigs.findChild<TListWidget *>(QStringLiteral("timeSigList"));
    int code = -1;
    // Looks for a time signature offering more groupings than the record enables, so that checking
    // all of them is a real change. One with three groupings of which one is enabled qualifies;
    // one with all enabled does not. Code 0 is left out.
    for (int candidate = 1; candidate < 42 && code < 0; ++candidate)
        if (TTimeSigData::timeSig(candidate).groupings.size() > options.groupings.values(candidate).size())
            code = candidate;
    QVERIFY(code > 0);
    timeSigList->selectRow(timeSigList->rowOfValue(code));
    widgets.timeSigs.findChild<TCheckBoxList *>(QStringLiteral("beamGroupList"))->checkAll();

    TMessageBoxCatcher catcher;
    QVERIFY(widgets.scrape(options));
    QCOMPARE(catcher.seen, QStringList());
    // The syllables were not touched, so the solfege mark must be missing.
    QCOMPARE(marks(options), (QStringList{QStringLiteral("options"), QStringLiteral("symbols"), QStringLiteral("groupings")}));
    QCOMPARE(options.metronomeBeat, 77);
    QCOMPARE(options.coupoiMaxChecks, 4);
    QVERIFY(options.allowPlayPause);
    QCOMPARE(options.figChordsSystem, 2);
    QCOMPARE(options.isSymbolEnabled(symbolNum, wasEnabled), !wasEnabled);
    QCOMPARE(options.groupings.values(code).size(), TTimeSigData::timeSig(code).groupings.size());

    {
        // The block ends the transaction before the record is read again. The commit is attempted
        // only if the write succeeded, and either failure reports its text.
        TTaskResult result;
        TSqlTransaction transaction(mFixture.database);
        TSqlQuery query(mFixture.database);
        QVERIFY2(options.writeOptions(result, query) && transaction.commit(result), qPrintable(result.fullMessage()));
    }
    TDrillOptions reread;
    QVERIFY2(readOptions(mFixture.database, FixtureNum, reread, error), qPrintable(error));
    // Compares with the scraped record and not with the fixture, so a field that was edited but
    // not written is reported by name.
    QCOMPARE(described(reread), described(options));

    // Shown again, nothing counts as changed.
    TWidgets again;
    again.show(mSession.get(), reread);
    QVERIFY(again.scrape(reread));
    QCOMPARE(marks(reread), QStringList());
}

void TstSyllabusOptionsStored::suppliedSyllabiPassAsShipped_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<int>("optionsNum");
    // Data functions run after initTestCase() but before init(). The database can be queried here,
    // but there is no session yet.
    const QStringList syllabi = TPackagedTestDatabase::rows(
        mFixture.database, QStringLiteral("select SYLLABUS_NUM, DRILL_OPTIONS_NUM from G_SYLLABUS order by SYLLABUS_NUM"));
    // Without this an empty result would leave the test with no rows to run on.
    QVERIFY(!syllabi.isEmpty());
    for (const QString &row : syllabi) {
        // A result row arrives as one string with its columns separated by a bar, so "5|8" would
        // be syllabus 5 with options 8.
        const QStringList values = row.split(QLatin1Char('|'));
        QCOMPARE(values.size(), 2);
        QTest::addRow("syllabus %s", qPrintable(values.at(0))) << values.at(0).toInt() << values.at(1).toInt();
    }
}

// What the school receives opens in the editors, passes their checks and is stored back
// unchanged after merely being looked at; its rule sets are the supplied ones.
void TstSyllabusOptionsStored::suppliedSyllabiPassAsShipped()
{
    QFETCH(int, syllabusNum);
    QFETCH(int, optionsNum);

    TDrillOptions options;
    QString error;
    QVERIFY2(readOptions(mFixture.database, optionsNum, options, error), qPrintable(error));
    const QStringList shipped = described(options);
    // The checks of the two widgets, on the record as read.
    TTimeSigOptions timeSigs;
    // The check is run directly on the stored groupings, and likewise on the symbols below, before
    // any widget is involved. A failure here points to the data, a later one to the editors. An
    // empty text means accepted.
    timeSigs.groupings = options.groupings;
    QCOMPARE(timeSigs.check(), QString());
    TChordSymbolOptions symbols;
    for (const auto &[symbolNum, enabled] : options.jazzSymbols)
        symbols.setEnabled(symbolNum, enabled);
    QCOMPARE(symbols.checkAll(), QString());

    TWidgets widgets;
    widgets.show(mSession.get(), options);
    TMessageBoxCatcher catcher;
    // If the scrape refuses, the texts of the message boxes become the failure message and tell
    // which chord or time signature was at fault.
    QVERIFY2(widgets.scrape(options), qPrintable(catcher.seen.join(QLatin1Char('\n'))));
    QCOMPARE(catcher.seen, QStringList());
    QCOMPARE(described(options), shipped);
    QCOMPARE(marks(options), QStringList());

    // Pairs each rule set box with the number the record gives for it, so both go through the same
    // two checks: the box shows that number, and the number leads to actual rules.
    for (const auto &[combo, number] : {std::pair{"comboParWriRuleset", options.partWritingRulesetNum()},
                                        std::pair{"comboCPRuleset", options.counterpointRulesetNum()}}) {
        QCOMPARE(widgets.general.findChild<TComboBox *>(QLatin1String(combo))->currentValue(), number);
        // Text that cannot be parsed gives a null document, which is not an object. The check
        // below thus covers unreadable, missing and empty rules alike.
        const QJsonDocument document = QJsonDocument::fromJson(mSession->partWritingRulesets()->rulesBlob(number));
        QVERIFY2(document.isObject() && !document.object().isEmpty(),
                 qPrintable(QStringLiteral("rule set %1 of syllabus %2 has no rules").arg(number).arg(syllabusNum)));
    }
}

void TstSyllabusOptionsStored::suppliedGroupingsAreTheUsualOnes()
{
    TDrillOptions options;
    QString error;
    const int optionsNum = TPackagedTestDatabase::value(mFixture.database,
                                                        QStringLiteral("select DRILL_OPTIONS_NUM from G_SYLLABUS "
                                                                       "where SYLLABUS_NUM = %1")
                                                            .arg(SuppliedSyllabus))
                               .toInt();
    QVERIFY2(readOptions(mFixture.database, optionsNum, options, error), qPrintable(error));
    // Translates the enabled grouping numbers of one time signature into their beam texts. Sorting
    // makes the comparison independent of the stored order, so expected lists must be written in
    // sorted order.
    const auto enabledTexts = [&](int code) {
        QStringList texts;
        for (int groupingNum : options.groupings.values(code))
            texts.append(TTimeSigData::timeSig(code).groupingTexts(groupingNum).beam);
        texts.sort();
        return texts;
    };
    // The parts of each text add up to the beats of the bar: 3 + 3 for 6/8, 2 + 3 for 5/8, 2 + 2 +
    // 3 for 7/8. The uneven ones are enabled in each order of their parts, while 6/8 has just the
    // even split.
    QCOMPARE(enabledTexts(TTimeSigNS::ts68), QStringList{QStringLiteral("3,3")});
    QCOMPARE(enabledTexts(TTimeSigNS::ts58), (QStringList{QStringLiteral("2,3"), QStringLiteral("3,2")}));
    QCOMPARE(enabledTexts(TTimeSigNS::ts78),
             (QStringList{QStringLiteral("2,2,3"), QStringLiteral("2,3,2"), QStringLiteral("3,2,2")}));
}

QTEST_MAIN(TstSyllabusOptionsStored)
#include "tst_syllabus_options_stored.moc"
