/*
 * Checks the messages with which a generic drill accepts or refuses the settings of a question; an
 * empty message means accepted. The tables on engine states pair a question type with a Setup,
 * which the test runs on a fresh Engine to put hand-built scores and options in place before it
 * calls the validation and compares the message. The later tests instead add questions to the
 * fixture's library and go in by session and question number, so they also cover loading the
 * notation. They depend on initTestCase having opened the library, read the time signatures, added
 * the notation files and given the session its database and syllabus. Expected messages quote file
 * names, part numbers and counts, so a change in wording or in the order of the checks shows up
 * here.
 */
#include "../support/library_fixture.h"

#include "application/session/app_session.h"
#include "content/music/clef_type.h"
#include "content/music/time_sig_data.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_topic.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "topics/drill/drill_question.h"
#include "widget/drill/tapping.h"

#include <QtCore/QStringListModel>
#include <QtTest/QTest>

#include <functional>

using Q = TDrill::Question;
using U = TQuestionExtract;
using NT = TNotationContentOptions::NoteTextType;
using VU = TNotationContentOptions::VoiceUsage;
using namespace TNotationBarWidgetTypeNS;

namespace {

// The two names reach the engine through its state and come back quoted in the messages. The
// scores that go with them are built in memory, so the names serve as text.
const QString UpdateName = QStringLiteral("update.kdml");
const QString CorrectName = QStringLiteral("correct.kdml");
// Ends the messages about two notations that disagree. Messages about a notation that is not
// selected or has no bars come without it, so it is added row by row and not in a helper.
const QString Suffix = QStringLiteral("\n\nThe question will not work correctly with these settings.");
// One string is one bar and one list is one part, so this is a part of two bars in 4/4. An item is
// a note value and a pitch: 4=C is a quarter note on C.
const QStringList Quarters{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};
const QStringList Wholes{QStringLiteral("1=C"), QStringLiteral("1=D")};
// Bar 0 breaks a whole-notes rule while bar 1 keeps it, so one bar with shorter notes has to be
// enough for a refusal.
const QStringList Halves{QStringLiteral("2=C 2=E"), QStringLiteral("1=D")};

// An engine on a drill of a library topic, with one question and the two file names; the
// rows of a table set up the rest.
struct Engine
{
    // The engine is built on the drill and the drill on the topic, both by address, so an Engine
    // has to stay where it was constructed. The tests make one per row and hand it on by
    // reference.
    explicit Engine(int questionType)
        : topic(1000001)
        , drill(&topic, nullptr)
        , engine(&drill)
        , question(TContentQuestionPtr::create())
    {
        question->questionNum = 1;
        question->questionType = questionType;
        question->name.setText(QStringLiteral("Question 1"));
        // The state shares this object with the question member, so a setup that changes
        // e.question after construction changes what the engine validates.
        engine.state.question = question;
        engine.state.updateFileName = UpdateName;
        engine.state.correctFileName = CorrectName;
    }

    // The order of these members matters: they are constructed from top to bottom and destroyed in
    // reverse, so the topic outlives the drill and the drill outlives the engine that points to
    // it.
    TGenericTopic topic;
    TGenericDrill drill;
    TGenericDrillInfo engine;
    TContentQuestionPtr question;
};

using Setup = std::function<void(Engine &)>;

// A score of one part per entry (two bars each, voice 1 shown), voices 2 added and shown
// for the first voice2Parts parts.
QSharedPointer<TNotationScore> notation(const QList<QStringList> &parts, int voice2Parts = 0)
{
    // A call of scoreBarsFill adds one part, so parts are numbered in the order of the list. With
    // {Quarters, Quarters} and voice2Parts 1, part 0 shows voices 1 and 2, part 1 shows voice 1,
    // three voices in all.
    auto score = QSharedPointer<TNotationScore>::create();
    for (const QStringList &bars : parts)
        scoreBarsFill(*score, bars);
    for (int p = 0; p < score->PartCount(); ++p) {
        TNotationPart *part = score->Part(p);
        part->VoiceOptions(0).active = true;
        // Set for the parts without a second voice too, so that the number of shown voices follows
        // from the arguments alone and not from a default of the part.
        part->VoiceOptions(1).active = p < voice2Parts;
        if (p < voice2Parts) {
            // One whole note fills a 4/4 bar, so the second voice is complete in each bar.
            for (int b = 0; b < part->MeasureCount(); ++b)
                voiceFromText(*part->Measure(b)->Voice(1), QStringLiteral("1=C"));
        }
    }
    return score;
}

// Voice v of part p editable, with or without a selected item.
void editable(TNotationScore &score, int p, int v, bool selected = true)
{
    // Two flags make a voice editable, one on the part and one on the voice. The marked flag is
    // the selection inside it; passing false gives the state in which a voice is to be edited but
    // has nothing selected.
    TNotationPart *part = score.Part(p);
    part->editable = true;
    part->VoiceOptions(v).editable = true;
    part->VoiceOptions(v).marked = selected;
}

// One chord-symbol box per number, one a bar from bar 0, below (figured) or above (jazz).
void chordSymbols(TNotationScore &score, bool above, const QList<int> &numbers)
{
    // The row must exist before widgets can go into it. It takes index 0 on its side, which is why
    // a second row below the notation is inserted at 1.
    score.RowInsert(above, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // Numbers beyond the bar count wrap round to a later position in the bar. With {100, 600,
    // 3000} on two bars, 100 goes to bar 0 at 0, 600 to bar 1 at 0 and 3000 to bar 0 at 256. The
    // score needs its bars beforehand, because the bar count is the divisor.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // The cast relies on the type argument: widgetAdd is asked for a bwtChordSymbol, and
        // chordNum belongs to that class.
        auto *chord = static_cast<TNotationBarChord *>(
            widgetAdd(score, int(i % score.BarCount()), int(i / score.BarCount()) * 256, above, 0, bwtChordSymbol));
        chord->chordNum = numbers.at(i);
    }
}

void figuredBassLabel(TNotationScore &score)
{
    // Index 1 leaves row 0 below the notation to the Roman numerals that chorale() puts there. One
    // label in bar 0 is enough for the notation to count as having figured bass.
    score.RowInsert(false, 1, bwtLabelFiguredBass, 0, 20, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 1, bwtLabelFiguredBass);
}

// A chorale of four shown voices, treble over bass, soprano editable; chord symbols below.
QSharedPointer<TNotationScore> chorale(const QList<int> &chords = {100, 600, 3000})
{
    // Two parts with two voices give the four voices that four-part writing asks for. The helper
    // meets the other conditions as well, so a row can spoil one of them and expect the message
    // for just that one.
    QSharedPointer<TNotationScore> score = notation({Quarters, Quarters}, 2);
    // With this clef, voice 2 of part 1 becomes the bass voice that the rows on figured bass look
    // for.
    score->Part(1)->clefType = TClefTypeNS::ctBass;
    editable(*score, 0, 0);
    // An empty list leaves out the whole row, not just its boxes, for the case of a chorale
    // without Roman numerals.
    if (!chords.isEmpty())
        chordSymbols(*score, false, chords);
    return score;
}

// Counterpoint: an editable voice over a line of whole notes in 4/4.
QSharedPointer<TNotationScore> counterpoint(const QStringList &fixedBars = Wholes)
{
    QSharedPointer<TNotationScore> score = notation({Quarters, fixedBars});
    editable(*score, 0, 0);
    // The lower voice is marked but not editable, so the score keeps exactly one editable voice,
    // in part 0.
    score->Part(1)->VoiceOptions(0).marked = true;
    return score;
}

// The answer items of a text question in row 0 below the correct notation, one a bar;
// combos answer with the texts, buttons are ticked where the text is "x".
QSharedPointer<TNotationScore> textItems(int type, const QStringList &texts)
{
    // Item i goes into bar i, and Quarters has two bars, so a caller can pass at most two texts.
    QSharedPointer<TNotationScore> score = notation({Quarters});
    score->RowInsert(false, 0, type, 0, 20, TNotationAlignNS::AlignCenter);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        TNotationBarWidget *widget = widgetAdd(*score, int(i), 0, false, 0, type);
        // Buttons carry no answer text; whatever differs from "x", a null string included, leaves
        // them unticked. {QString(), "x"} gives an unticked button in bar 0 and a ticked one in
        // bar 1.
        if (type == bwtLibraryCombo)
            widget->TextSet(texts.at(i));
        else
            widget->CheckedSet(texts.at(i) == QLatin1String("x"));
    }
    score->currentRowAbove = false;
    score->currentRow = 0;
    return score;
}

// For messages that quote the name of the question's notation. Those that quote the assessment
// notation or the question's own name are written out in full in their rows.
QString inQuestion(const QString &text)
{
    return text.arg(UpdateName);
}

// The drill options' beat groupings of 4/4 as the database numbers them: beams by half bar,
// by beat and over the whole bar.
constexpr int FourFour = 8;
// As beam texts these three read "4,4", "2,2,2,2" and "8", counted in eighths. initTestCase
// compares the middle one with the database, so a renumbering there stops the run early instead of
// showing up as odd beams.
constexpr int HalfBars = 15;
constexpr int Beats = 16;
constexpr int WholeBar = 17;

} // namespace

// Lets addColumn and QFETCH carry a Setup. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class TstGenericDrillInfoValidate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the others and cleanupTestCase after them. A slot ending in
    // _data fills the table for the slot of the same name, so the two names must be changed
    // together.
    void initTestCase();
    void cleanupTestCase();

    // The checks on engine states.
    void questionNotation_data();
    void questionNotation();
    void compareNotation_data();
    void compareNotation();
    void beamingParts_data();
    void beamingParts();

    // The entry points on the session's test drill.
    void validateCorrect_data();
    void validateCorrect();
    void validateUpdate();
    void tapNotationUnreadable();
    void testGenerate_data();
    void testGenerate();

private:
    // Not a slot, so Qt Test does not take it for a test. It must be called while the library is
    // open, because it adds its question there.
    TContentQuestionPtr tapQuestion(int num, int drillType, const QList<TLibraryFixture::Link> &links, int assessType,
                                    const QList<int> &selectedParts);

    // Declared ahead of the session, which is handed its database, so on destruction the session
    // goes first.
    TLibraryFixture mFixture;
    TAppSession mSession;
    // Library numbers of the notation files, 0 until initTestCase has added them. Questions link
    // to these numbers, while messages quote the file names given with them.
    int mOnePart = 0;
    int mTwoParts = 0;
    int mUnstored = 0;
};

void TstGenericDrillInfoValidate::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    // The grouping texts are looked up in this data, so it has to be read before the beaming test
    // runs. A failure here keeps Qt Test from running the other tests.
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    // Guards the grouping constants: beams by beat in 4/4 must be four groups of two eighths.
    QCOMPARE(TTimeSigData::timeSig(FourFour).groupingTexts(Beats).beam, QStringLiteral("2,2,2,2"));

    mOnePart = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({Quarters}), QStringLiteral("one.kdml"));
    mTwoParts =
        mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({Quarters, Wholes}), QStringLiteral("two.kdml"));
    // Added with empty content, so that a question can link to a notation that is listed under a
    // name but cannot be loaded.
    mUnstored = mFixture.addFile(cmtNotation, QByteArray(), QStringLiteral("gone.kdml"), false);

    // The session's syllabus carries the drill options the test drill takes over.
    mSession.setDatabase(mFixture.database());
    // The static entry points receive a session and a question number but no drill options, so the
    // options are put where the session can supply them.
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
}

void TstGenericDrillInfoValidate::cleanupTestCase()
{
    mFixture.clear();
}

void TstGenericDrillInfoValidate::questionNotation_data()
{
    // The columns are the question type, the argument of validateQuestionNotation, the preparation
    // of the engine and the expected message. QString() as the message means that the settings are
    // accepted.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");

    // Takes a finished score, which is built together with the table and shared by copies of the
    // Setup. That suits scores that need no further work; the others go through withUpdate.
    const auto update = [](const QSharedPointer<TNotationScore> &score, const Setup &more = {}) {
        // Captured by value, since the Setup runs after this function has returned. An empty
        // std::function throws when it is called, hence the test of more before its use.
        return Setup([score, more](Engine &e) {
            e.engine.updateNotation = score;
            if (more)
                more(e);
        });
    };
    // Takes a function instead of a score, so the score is built when the row runs and a new one
    // comes with each run. The extra step follows the assignment and may therefore work on the
    // installed score.
    const auto withUpdate = [](const std::function<QSharedPointer<TNotationScore>()> &make, const Setup &more = {}) {
        return Setup([make, more](Engine &e) {
            e.engine.updateNotation = make();
            if (more)
                more(e);
        });
    };
    const auto oneEditable = [] {
        QSharedPointer<TNotationScore> score = notation({Quarters});
        editable(*score, 0, 0);
        return score;
    };

    // Whatever the type, a question needs a notation with bars.
    QTest::newRow("key signature: no notation needed") << int(Q::EnterKeySig) << true << Setup([](Engine &e) {
        // An empty name with no score loaded is the state of a notation not chosen. EnterKeySig is
        // accepted in this state, UpdateNotation in the next row is not.
        e.engine.state.updateFileName.clear();
    }) << QString();
    QTest::newRow("nothing selected") << int(Q::UpdateNotation) << true << Setup([](Engine &e) {
        e.engine.state.updateFileName.clear();
    }) << QStringLiteral("The notation for the question is not selected.");
    // The name is set and a score is present but holds no bars, which is reported differently from
    // a notation that was not chosen.
    QTest::newRow("no bars") << int(Q::UpdateNotation) << true << update(QSharedPointer<TNotationScore>::create())
                             << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any bars."));

    // Notating.
    QTest::newRow("notate: good") << int(Q::UpdateNotation) << true << withUpdate(oneEditable) << QString();
    // The fourth argument of editable() withholds the selection. A part with a name is reported by
    // it, in place of its number.
    QTest::newRow("notate: named part without a selection") << int(Q::UpdateNotation) << true << withUpdate([] {
        QSharedPointer<TNotationScore> score = notation({Quarters});
        editable(*score, 0, 0, false);
        score->Part(0)->partName = QStringLiteral("Soprano");
        return score;
    }) << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), part 'Soprano', voice 1 is marked "
                                    "editable, please select at least one item in the voice to be edited."));
    // Part 0 is in order, so one voice with a selection does not make up for another without.
    // Indexes 1 and 1 come out as part '2', voice 2, because messages count from one.
    QTest::newRow("notate: voice 2 of part 2 without a selection") << int(Q::UpdateNotation) << true << withUpdate([] {
        QSharedPointer<TNotationScore> score = notation({Quarters, Quarters}, 2);
        editable(*score, 0, 0);
        editable(*score, 1, 1, false);
        return score;
    }) << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), part '2', voice 2 is marked "
                                    "editable, please select at least one item in the voice to be edited."));
    // notation() shows the voice without making it editable, and a shown voice is not enough for
    // notating.
    QTest::newRow("notate: nothing editable") << int(Q::UpdateNotation) << true << withUpdate([] {
        return notation({Quarters});
    }) << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any voices marked editable."));
    // The question asks for figured chord entry while the score has no row of chord symbols. The
    // next row repeats the setup with strict off and gets no message.
    QTest::newRow("notate: figured entry without Roman numerals")
        << int(Q::UpdateNotation) << true
        << withUpdate(oneEditable, [](Engine &e) { e.question->enterChordSymbolType = TContentQuestion::EnterChordFigured; })
        << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any Roman numeral "
                                     "chord symbols."));
    QTest::newRow("notate: chord symbols are looked for only when strict")
        << int(Q::UpdateNotation) << false
        << withUpdate(oneEditable, [](Engine &e) { e.question->enterChordSymbolType = TContentQuestion::EnterChordFigured; })
        << QString();
    // The score does have chord symbols, but in a row below the notation, which is where Roman
    // numerals go. They must not be taken for jazz symbols; the later row that passes puts them
    // above.
    QTest::newRow("notate: jazz entry without jazz symbols")
        << int(Q::UpdateNotation) << true
        << withUpdate(
               [] {
                   QSharedPointer<TNotationScore> score = notation({Quarters});
                   editable(*score, 0, 0);
                   chordSymbols(*score, false, {1});
                   return score;
               },
               [](Engine &e) { e.question->enterChordSymbolType = TContentQuestion::EnterChordJazz; })
        << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any jazz chord symbols."));
    // Strict is false here, so this check runs in both modes. Its message names no file, which is
    // why it does not go through inQuestion().
    QTest::newRow("notate: pivots without editable chord symbols")
        << int(Q::UpdateNotation) << false
        << withUpdate(oneEditable, [](Engine &e) { e.engine.state.entryOptions.allowPivot = true; })
        << QStringLiteral("Enter pivot-allowed can only be used if chord symbols are editable.");
    // The counterpart of the row before: with figured entry turned on and Roman numerals present,
    // allowing pivots is accepted even when strict.
    QTest::newRow("notate: pivots with figured entry") << int(Q::UpdateNotation) << true << withUpdate(
        [] {
            QSharedPointer<TNotationScore> score = notation({Quarters});
            editable(*score, 0, 0);
            chordSymbols(*score, false, {1, 5});
            return score;
        },
        [](Engine &e) {
            e.question->enterChordSymbolType = TContentQuestion::EnterChordFigured;
            e.engine.state.entryOptions.allowPivot = true;
        }) << QString();

    // Four-part writing.
    const Setup fromBass = [](Engine &e) {
        // Changes the source of the exercise, and with it the demands on the score: figured bass
        // must be present, and so must a bass voice that is not editable.
        e.engine.state.entryOptions.fourPartSource = TFiguredChordsSelectionTypeNS::FromBass;
    };
    QTest::newRow("four-part: chords 100, 600 and 3000") << int(Q::FourPartWriting) << true << withUpdate([] {
        return chorale();
    }) << QString();
    // No assessment type is set, so the question's default applies. The chords 100 and 300 stand
    // in one bar each, and the message names the one that is refused.
    QTest::newRow("four-part: chord 300 assessed automatically") << int(Q::FourPartWriting) << true << withUpdate([] {
        return chorale({100, 300});
    }) << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), the 300 chord symbol is not "
                                    "supported for this question type."));
    // The same chords as in the row before pass once a teacher assesses, so the limit on chord
    // numbers belongs to automatic assessment.
    QTest::newRow("four-part: chord 300 assessed by the teacher")
        << int(Q::FourPartWriting) << true
        << withUpdate([] { return chorale({100, 300}); },
                      [](Engine &e) { e.question->assessType = TContentQuestion::AssessTeacher; })
        << QString();
    // The empty list makes chorale() leave out the chord row; the voices stay as they should be.
    QTest::newRow("four-part: no Roman numerals") << int(Q::FourPartWriting) << true << withUpdate([] {
        return chorale({});
    }) << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any Roman numeral "
                                    "chord symbols."));
    QTest::newRow("four-part: three voices") << int(Q::FourPartWriting) << true << withUpdate([] {
        QSharedPointer<TNotationScore> score = chorale();
        // Hides voice 2 of part 1, which leaves three of the four voices visible.
        score->Part(1)->VoiceOptions(1).active = false;
        return score;
    }) << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), there must be at least four "
                                    "voices visible."));
    // Roman numerals alone do not count as figured bass. This is the plain chorale that passed
    // above, with nothing changed but the source.
    QTest::newRow("four-part: from figured bass without figures")
        << int(Q::FourPartWriting) << true << withUpdate([] { return chorale(); }, fromBass)
        << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any figured bass "
                                     "chord symbols."));
    QTest::newRow("four-part: from figured bass, bass editable")
        << int(Q::FourPartWriting) << true
        << withUpdate(
               [] {
                   QSharedPointer<TNotationScore> score = chorale();
                   // The figures must be there in this row and the two that follow. Without them
                   // the expected message would be the one on figured bass symbols.
                   figuredBassLabel(*score);
                   editable(*score, 1, 1);
                   return score;
               },
               fromBass)
        << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), the bass voice must not be "
                                     "editable if four-part from figured bass is selected."));
    QTest::newRow("four-part: from figured bass without a bass clef")
        << int(Q::FourPartWriting) << true
        << withUpdate(
               [] {
                   QSharedPointer<TNotationScore> score = chorale();
                   figuredBassLabel(*score);
                   // With both parts in treble clef there is no voice 2 in a bass clef, although
                   // the voice itself is still shown and not editable.
                   score->Part(1)->clefType = TClefTypeNS::ctTreble;
                   return score;
               },
               fromBass)
        << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), voice 2 in a bass clef must be "
                                     "present and not editable if four-part from figured bass is selected."));
    QTest::newRow("four-part: from figured bass, good")
        << int(Q::FourPartWriting) << true
        << withUpdate(
               [] {
                   QSharedPointer<TNotationScore> score = chorale();
                   figuredBassLabel(*score);
                   return score;
               },
               fromBass)
        << QString();

    // Counterpoint.
    QTest::newRow("counterpoint: good") << int(Q::Counterpoint) << true << withUpdate([] { return counterpoint(); })
                                        << QString();
    // The third part is added after the change of metre, yet the expected message is the one about
    // the time signature. This fixes which of the two checks speaks first.
    QTest::newRow("counterpoint: 3/4 fails before the parts are counted") << int(Q::Counterpoint) << true << withUpdate([] {
        QSharedPointer<TNotationScore> score = counterpoint();
        // Number 7 is 3/4: the comparison table sets the same number and expects "3/4" in its
        // message.
        score->defaultMeter = 7;
        scoreBarsFill(*score, Quarters);
        return score;
    }) << inQuestion(QStringLiteral("The notation selected for the question ('%1') must have time signature 4/4, 2/2, "
                                    "Common or Cut Common."));
    QTest::newRow("counterpoint: three parts shown") << int(Q::Counterpoint) << true << withUpdate([] {
        QSharedPointer<TNotationScore> score = counterpoint();
        scoreBarsFill(*score, Wholes);
        // The rule is about visible parts, so voice 1 of the added part is shown explicitly, which
        // makes three.
        score->Part(2)->VoiceOptions(0).active = true;
        return score;
    }) << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), there must be two parts visible, "
                                    "and only one of them with an editable voice."));
    // The count of parts and of editable voices is right here, so the check goes on to the note
    // values of the part that is not editable.
    QTest::newRow("counterpoint: fixed part with halves") << int(Q::Counterpoint) << true << withUpdate([] {
        return counterpoint(Halves);
    }) << inQuestion(QStringLiteral("In the notation selected for the question ('%1'), there must be two parts visible - "
                                    "the part that is not editable must have only whole notes."));

    // Highlighting; the correct notation is a second load of the same extract.
    const auto highlight = [](bool markedForHighlight, bool selected, int correctParts) {
        // The captures are copies because the Setup outlives the arguments. With correctParts 2,
        // the selection goes to part 1 of the correct notation, the same part that is marked for
        // highlight in the question's notation; with 0 no correct notation is made.
        return Setup([=](Engine &e) {
            e.engine.updateNotation = notation({Quarters, Quarters});
            // Highlighting goes by the flag of the part. The voice flags that notating needs stay
            // untouched.
            e.engine.updateNotation->Part(1)->editable = markedForHighlight;
            if (correctParts > 0) {
                e.engine.correctNotation = notation(QList<QStringList>(correctParts, Quarters));
                e.engine.correctNotation->Part(correctParts - 1)->VoiceOptions(0).marked = selected;
            }
        });
    };
    QTest::newRow("highlight: good") << int(Q::HighlightNotation) << true << highlight(true, true, 2) << QString();
    QTest::newRow("highlight: no part marked") << int(Q::HighlightNotation) << true << highlight(false, true, 2)
                                               << inQuestion(QStringLiteral("The notation selected for the question ('%1') "
                                                                            "does not have any parts marked for highlight."));
    // Nothing is marked for highlight, as in the row before, but with HighlightBars this is no
    // reason for a refusal.
    QTest::newRow("highlight bars: every part counts") << int(Q::HighlightNotation) << true << Setup([=](Engine &e) {
        e.question->enterHighlightType = TContentQuestion::HighlightBars;
        highlight(false, true, 2)(e);
    }) << QString();
    // The numbers in the message are the two part counts, 2 for the question's notation and 0
    // because the correct notation was not set.
    QTest::newRow("highlight: no correct notation") << int(Q::HighlightNotation) << true << highlight(true, true, 0)
                                                    << inQuestion(QStringLiteral(
                                                           "The notation selected for the question ('%1') for highlight "
                                                           "does not have matching part counts when loaded for "
                                                           "assessment (2, 0)."));
    // The part is marked and the counts agree, so what remains to be reported is the selection in
    // the correct notation.
    QTest::newRow("highlight: nothing selected") << int(Q::HighlightNotation) << true << highlight(true, false, 2)
                                                 << inQuestion(QStringLiteral(
                                                        "In the notation selected for the question ('%1'), please "
                                                        "select at least one item in one of parts to be highlighted."));

    // Chord symbols.
    QTest::newRow("chord symbols: jazz without jazz symbols")
        << int(Q::EnterChordSymbols) << true
        << update(notation({Quarters}),
                  [](Engine &e) { e.question->enterChordSymbolType = TContentQuestion::EnterChordJazz; })
        << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any jazz chord symbols."));
    // Passing true puts the symbols in a row above the notation, where they count as jazz symbols.
    QTest::newRow("chord symbols: jazz") << int(Q::EnterChordSymbols) << true << withUpdate(
        [] {
            QSharedPointer<TNotationScore> score = notation({Quarters});
            chordSymbols(*score, true, {1});
            return score;
        },
        [](Engine &e) { e.question->enterChordSymbolType = TContentQuestion::EnterChordJazz; }) << QString();

    // Text in the notation; %1 is the question's name.
    const auto text = [](NT noteText, int widgets, const QStringList &items, const QStringList &entries,
                         bool optional = false, bool model = true) {
        // The note text type of the options and the widget type of the items are separate
        // arguments, so that a row can make them disagree. The items are the answers in the
        // correct notation; the entries are the list to choose from.
        return Setup([=](Engine &e) {
            e.engine.updateNotation = notation({Quarters});
            e.engine.correctNotation = textItems(widgets, items);
            // The call creates the text model where there is none, so with model false it must not
            // be made at all. An empty list of entries still leaves a model behind.
            if (model)
                e.engine.correctNotation->LibraryTextModelEnsure()->setStringList(entries);
            e.engine.state.entryOptions.noteTextType = noteText;
            e.engine.state.entryOptions.noteTextOptional = optional;
        });
    };
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    // The answers stand in the opposite order to the list, so membership counts and not position.
    QTest::newRow("text combos: good") << int(Q::EnterNotationText) << true
                                       << text(NT::Combo, bwtLibraryCombo, {QStringLiteral("B"), QStringLiteral("A")}, ab)
                                       << QString();
    QTest::newRow("text combos: no text model")
        << int(Q::EnterNotationText) << true
        << text(NT::Combo, bwtLibraryCombo, {QStringLiteral("A")}, ab, false, false)
        << QStringLiteral("The notation selected for the question 'Question 1' does not have a text model.");
    // Here the model exists and is empty, which has a message of its own, apart from the one for a
    // score without a model.
    QTest::newRow("text combos: no list entries")
        << int(Q::EnterNotationText) << true << text(NT::Combo, bwtLibraryCombo, {QStringLiteral("A")}, {})
        << QStringLiteral("The text question 'Question 1' does not have any List Entries to select from.");
    // The second answer is a lower-case "a" and the list holds "A", so the comparison is
    // case-sensitive. The item stands in bar index 1 and is reported as bar 2.
    QTest::newRow("text combos: answer missing from the list")
        << int(Q::EnterNotationText) << true
        << text(NT::Combo, bwtLibraryCombo, {QStringLiteral("A"), QStringLiteral("a")}, ab)
        << QStringLiteral("The notation selected for the question 'Question 1' has a text item in Modify Selections in "
                          "bar 2 that does not have a matching answer in List Entries.");
    // An empty answer passes when text is optional. The next row has one too, without the option,
    // and is refused.
    QTest::newRow("text combos: optional item without an answer")
        << int(Q::EnterNotationText) << true
        << text(NT::Combo, bwtLibraryCombo, {QStringLiteral("A"), QString()}, ab, true) << QString();
    QTest::newRow("text combos: item without an answer")
        << int(Q::EnterNotationText) << true << text(NT::Combo, bwtLibraryCombo, {QString(), QStringLiteral("A")}, ab)
        << QStringLiteral("The notation selected for the question 'Question 1' has a text item in Modify Selections in "
                          "bar 1 that does not have a matching answer in List Entries.");
    // Buttons are judged by their ticks, so an empty list of entries does no harm here, unlike
    // with combos.
    QTest::newRow("text radios: one ticked")
        << int(Q::EnterNotationText) << true << text(NT::Radio, bwtLibraryRadio, {QString(), QStringLiteral("x")}, {})
        << QString();
    QTest::newRow("text check boxes: none ticked")
        << int(Q::EnterNotationText) << true << text(NT::CheckBox, bwtLibraryCheckBox, {QString(), QString()}, {})
        << QStringLiteral("The notation selected for the question 'Question 1' has text button items and none of them "
                          "have been checked in Modify Selections.");
    // The options ask for text edits and the score has a ticked radio button. Items of another
    // type do not count, so the message is that none were added.
    QTest::newRow("text edits: items of another type")
        << int(Q::EnterNotationText) << true << text(NT::Edit, bwtLibraryRadio, {QStringLiteral("x")}, {})
        << QStringLiteral("The notation selected for the question 'Question 1' does not have any text items added in "
                          "Modify Selections.");
    // There are no items at all here, which strict checking would refuse; without strict the text
    // settings are not looked at.
    QTest::newRow("text: checked only when strict")
        << int(Q::EnterNotationText) << false << text(NT::Edit, bwtLibraryRadio, {}, {}) << QString();

    // Beaming and bar lines.
    QTest::newRow("beaming: no voice marked") << int(Q::EnterBeaming) << true << update(notation({Quarters}))
                                              << inQuestion(QStringLiteral("The notation selected for the question ('%1') "
                                                                           "does not have any voices marked for beaming."));
    // Both voices belong to one part, so voices are counted and not parts.
    QTest::newRow("beaming: two voices marked") << int(Q::EnterBeaming) << true << withUpdate([] {
        QSharedPointer<TNotationScore> score = notation({Quarters}, 1);
        editable(*score, 0, 0);
        editable(*score, 0, 1);
        return score;
    }) << inQuestion(QStringLiteral("The notation selected for the question ('%1') has more than one voice marked for beaming."));
    QTest::newRow("bar lines: one part") << int(Q::EnterBarLines) << true << update(notation({Quarters})) << QString();
    // The mere presence of a second shown part is enough; neither score for bar lines has an
    // editable voice.
    QTest::newRow("bar lines: two parts") << int(Q::EnterBarLines) << true << update(notation({Quarters, Quarters}))
                                          << inQuestion(QStringLiteral("The notation selected for the question ('%1') "
                                                                       "must only have one part shown for bar lines."));
}

void TstGenericDrillInfoValidate::questionNotation()
{
    QFETCH(int, type);
    QFETCH(bool, strict);
    QFETCH(Setup, setup);
    QFETCH(QString, message);

    // A new engine for each row, so neither options nor scores pass from one row to the next. The
    // setup has to run before the validation, which reads what it left.
    Engine e(type);
    setup(e);
    QCOMPARE(e.engine.validateQuestionNotation(strict), message);
}

void TstGenericDrillInfoValidate::compareNotation_data()
{
    QTest::addColumn<int>("type");
    // Passed to validateCompareNotation; it decides whether a question without its own notation is
    // refused or let through.
    QTest::addColumn<bool>("requireQuestionNotation");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");

    // Both notations of a compared question: two bars of one part, voice 1 editable.
    const auto both = [](const Setup &more = {}) {
        // The starting point is valid, as the row "good" shows, so a message can come only from
        // the extra step. The two scores are separate objects, and changing one leaves the other
        // as it was.
        return Setup([more](Engine &e) {
            e.question->assessType = TContentQuestion::AssessCompareNotation;
            e.engine.updateNotation = notation({Quarters});
            editable(*e.engine.updateNotation, 0, 0);
            e.engine.correctNotation = notation({Quarters});
            editable(*e.engine.correctNotation, 0, 0);
            if (more)
                more(e);
        });
    };
    // Two ways to lack a usable question notation: with named false the file name is cleared and
    // no score is set, with named true the name stays and the score has no bars.
    const auto noUpdate = [](bool named) {
        return Setup([named](Engine &e) {
            e.question->assessType = TContentQuestion::AssessCompareNotation;
            if (!named)
                e.engine.state.updateFileName.clear();
            else
                e.engine.updateNotation = QSharedPointer<TNotationScore>::create();
        });
    };
    // Adds a part of three bars to the correct notation, which takes its bar count from 2 to 3.
    // The added part is not made editable, so the number of voices to assess stays 1.
    const auto threeBars = [](Engine &e) { scoreBarsFill(*e.engine.correctNotation, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}); };
    const auto twoVoices = [](Engine &e) {
        TNotationScore &correct = *e.engine.correctNotation;
        // The limit is read when the step runs. A row that wants three bars calls threeBars first,
        // and then the second voice is filled in all of them.
        for (int b = 0; b < correct.BarCount(); ++b)
            voiceFromText(*correct.Part(0)->Measure(b)->Voice(1), QStringLiteral("1"));
        editable(correct, 0, 1);
    };
    // The lists are kept by value in the returned step. An empty list leaves that score without a
    // chord row, while figured entry is switched on in either case.
    const auto figured = [](const QList<int> &update, const QList<int> &correct) {
        return [update, correct](Engine &e) {
            e.question->enterChordSymbolType = TContentQuestion::EnterChordFigured;
            if (!update.isEmpty())
                chordSymbols(*e.engine.updateNotation, false, update);
            if (!correct.isEmpty())
                chordSymbols(*e.engine.correctNotation, false, correct);
        };
    };

    // The assessment type is not the comparing one, so the engine gets no scores and still has
    // nothing to report.
    QTest::newRow("assessed otherwise") << int(Q::UpdateNotation) << true << Setup([](Engine &) {}) << QString();
    QTest::newRow("good") << int(Q::UpdateNotation) << true << both() << QString();
    // Without a question notation to compare with, the check ends here. No correct notation is
    // loaded in this setup, and this goes unreported too.
    QTest::newRow("no question notation, not required") << int(Q::UpdateNotation) << false << noUpdate(false) << QString();
    QTest::newRow("no question notation, required") << int(Q::UpdateNotation) << true << noUpdate(false)
                                                    << QStringLiteral("The notation for the question is not selected.");
    // The notation is not required, but once chosen it must have bars.
    QTest::newRow("question notation without bars")
        << int(Q::UpdateNotation) << false << noUpdate(true)
        << inQuestion(QStringLiteral("The notation selected for the question ('%1') does not have any bars."));
    // Both the score and its name have to go, since the other helpers leave the name set. With the
    // name still there, an empty score gets the different message in the next row.
    QTest::newRow("no assessment notation") << int(Q::UpdateNotation) << true << both([](Engine &e) {
        e.engine.correctNotation.reset();
        e.engine.state.correctFileName.clear();
    }) << QStringLiteral("The notation for assessment is not selected.");
    QTest::newRow("assessment notation without bars") << int(Q::UpdateNotation) << true << both([](Engine &e) {
        e.engine.correctNotation = QSharedPointer<TNotationScore>::create();
    }) << QStringLiteral("The notation selected for assessment ('correct.kdml') does not have any bars.");
    QTest::newRow("bar counts differ")
        << int(Q::UpdateNotation) << true << both(threeBars)
        << QStringLiteral("The notation selected for assessment ('correct.kdml') has a different number of bars (3) than "
                          "the notation selected for the question ('update.kdml') with 2.")
            + Suffix;
    // Both scores still have two bars, so the check passes the bar count and comes to the metre.
    // Number 7 prints as 3/4.
    QTest::newRow("time signatures differ")
        << int(Q::UpdateNotation) << true << both([](Engine &e) { e.engine.correctNotation->defaultMeter = 7; })
        << QStringLiteral("The notation selected for assessment ('correct.kdml') has a different time signature 3/4 than "
                          "the notation selected for the question ('update.kdml') with 4/4.")
            + Suffix;
    // Scoring pitches only, with all pitches counted, drops two comparisons. The setup breaks both
    // at once, 3 bars against 2 and 3/4 against 4/4.
    QTest::newRow("pitches only: bars and metre not compared") << int(Q::UpdateNotation) << true << both([=](Engine &e) {
        threeBars(e);
        e.engine.correctNotation->defaultMeter = 7;
        e.engine.state.scoringMode = TNotationContentOptions::ScoringPitchOnly;
        e.engine.state.scoringAllPitches = true;
    }) << QString();
    // The relaxed scoring does not reach the voices: 2 in the correct notation against 1 editable
    // in the question's. The order matters, as twoVoices loops over the bars that threeBars has
    // added.
    QTest::newRow("pitches only: voices still compared") << int(Q::UpdateNotation) << true << both([=](Engine &e) {
        threeBars(e);
        twoVoices(e);
        e.engine.state.scoringMode = TNotationContentOptions::ScoringPitchOnly;
        e.engine.state.scoringAllPitches = true;
    }) << QStringLiteral("The notation selected for assessment ('correct.kdml') has a different number of voices for "
                         "assessing (2) than the notation selected for the question ('update.kdml') has voices marked "
                         "editable 1.")
            + Suffix;
    // Without scoringAllPitches the pitch-only mode is not enough to drop the comparison of bars.
    QTest::newRow("pitches only, not every pitch: bars compared")
        << int(Q::UpdateNotation) << true << both([=](Engine &e) {
               threeBars(e);
               e.engine.state.scoringMode = TNotationContentOptions::ScoringPitchOnly;
           })
        << QStringLiteral("The notation selected for assessment ('correct.kdml') has a different number of bars (3) than "
                          "the notation selected for the question ('update.kdml') with 2.")
            + Suffix;
    // The question's notation has one Roman numeral and the other has none, which is reported as a
    // lack and not as a count of 0.
    QTest::newRow("figured: assessment without Roman numerals")
        << int(Q::UpdateNotation) << true << both(figured({1}, {}))
        << QStringLiteral("The notation selected for assessment ('correct.kdml') does not have any Roman numeral chord "
                          "symbols.")
            + Suffix;
    QTest::newRow("figured: counts differ")
        << int(Q::UpdateNotation) << true << both(figured({1}, {1, 5}))
        << QStringLiteral("The notation selected for assessment ('correct.kdml') has a different number of Roman numeral "
                          "chord symbols 2 than the notation selected for the question ('update.kdml') with 1.")
            + Suffix;
    QTest::newRow("figured: counts agree") << int(Q::UpdateNotation) << true << both(figured({1, 5}, {1, 5})) << QString();
    // The chord rows differ here as well, but chord entry is not switched on, so they are not
    // compared.
    QTest::newRow("chord symbols not editable") << int(Q::UpdateNotation) << true << both([](Engine &e) {
        chordSymbols(*e.engine.updateNotation, false, {1});
    }) << QString();
    // The same chord rows that are refused for UpdateNotation above are accepted for this question
    // type.
    QTest::newRow("four-part: chord rows not compared") << int(Q::FourPartWriting) << true << both(figured({1}, {}))
                                                        << QString();
    // The voices differ, 2 against 1, and the expected message is still about the chord symbols, 1
    // against 2.
    QTest::newRow("jazz entry: voices not compared") << int(Q::EnterChordSymbols) << true << both([=](Engine &e) {
        twoVoices(e);
        e.question->enterChordSymbolType = TContentQuestion::EnterChordJazz;
        chordSymbols(*e.engine.updateNotation, true, {1, 2});
        chordSymbols(*e.engine.correctNotation, true, {1});
    }) << QStringLiteral("The notation selected for assessment ('correct.kdml') has a different number of jazz chord "
                         "symbols 1 than the notation selected for the question ('update.kdml') with 2.")
            + Suffix;
    // As with Roman numerals, a correct notation with no symbols has its own message, which gives
    // no counts.
    QTest::newRow("jazz entry: assessment without jazz symbols") << int(Q::EnterChordSymbols) << true << both([](Engine &e) {
        e.question->enterChordSymbolType = TContentQuestion::EnterChordJazz;
        chordSymbols(*e.engine.updateNotation, true, {1});
    }) << QStringLiteral("The notation selected for assessment ('correct.kdml') does not have any jazz chord symbols.")
            + Suffix;
}

void TstGenericDrillInfoValidate::compareNotation()
{
    QFETCH(int, type);
    QFETCH(bool, requireQuestionNotation);
    QFETCH(Setup, setup);
    QFETCH(QString, message);

    Engine e(type);
    setup(e);
    QCOMPARE(e.engine.validateCompareNotation(requireQuestionNotation), message);
}

void TstGenericDrillInfoValidate::beamingParts_data()
{
    QTest::addColumn<QStringList>("bars");
    QTest::addColumn<QList<int>>("groupings");
    // The beam-grouping texts of the kept parts, in order of the groupings.
    QTest::addColumn<QStringList>("kept");

    // A single full 4/4 bar in which the groupings give different beams: two groups of four, four
    // groups of two, or one of eight.
    const QStringList eighths{QStringLiteral("8 8 8 8 8 8 8 8")};
    QTest::newRow("eighths: three beamings") << eighths << QList<int>{HalfBars, Beats, WholeBar}
                                             << QStringList{QStringLiteral("4,4"), QStringLiteral("2,2,2,2"),
                                                            QStringLiteral("8")};
    QTest::newRow("eighths: one allowed grouping") << eighths << QList<int>{Beats} << QStringList{QStringLiteral("2,2,2,2")};
    // Each pair of eighths fills one beat and is cut off by quarters, so half bars, beats and the
    // whole bar beam it alike and one part is kept. Which grouping it carries is left open, so the
    // empty text stands for one entry of unspecified wording.
    QTest::newRow("pairs of eighths: one beaming for every grouping")
        << QStringList{QStringLiteral("4 8 8 4 8 8")} << QList<int>{HalfBars, Beats, WholeBar} << QStringList{QString()};
    // Quarter notes carry no beams, so nothing is kept, whatever groupings are allowed. The next
    // row reaches the same empty result from the other side, with notes that could be beamed and
    // no grouping allowed.
    QTest::newRow("quarters: no beams") << Quarters << QList<int>{HalfBars, Beats, WholeBar} << QStringList();
    QTest::newRow("no grouping allowed") << eighths << QList<int>() << QStringList();
}

void TstGenericDrillInfoValidate::beamingParts()
{
    QFETCH(QStringList, bars);
    QFETCH(QList<int>, groupings);
    QFETCH(QStringList, kept);

    Engine e(Q::EnterBeaming);
    // The groupings go into the options of the drill on which the engine was built, several under
    // the one time signature number.
    for (const int grouping : groupings)
        e.drill.options.groupings.insert(FourFour, grouping);
    e.engine.updateNotation = notation({bars});
    editable(*e.engine.updateNotation, 0, 0);
    // A part left from an earlier question goes.
    e.engine.state.beamingCorrectParts = QSharedPointer<TNotationPartList>::create();
    // If the list were added to instead of rebuilt, the count below would be one too high.
    e.engine.state.beamingCorrectParts->Append(e.engine.updateNotation->Part(0)->Clone(true, false, true));

    const QString message = e.engine.validateQuestionNotation(true);
    // Bound after the validation has run, so both names refer to the lists it has left in the
    // state.
    const TNotationPartList &parts = *e.engine.state.beamingCorrectParts;
    const QList<QPair<QString, QString>> &texts = e.engine.state.beamingGroupings;
    // Parts and texts are parallel lists: the text at i tells how the part at i was beamed. Both
    // counts are checked before the loop uses one index for both.
    QCOMPARE(parts.Count(), kept.size());
    QCOMPARE(texts.size(), kept.size());
    QCOMPARE(message, kept.isEmpty() ? inQuestion(QStringLiteral("The notation selected for the question ('%1') does "
                                                                 "not have any beams for the groupings allowed in its "
                                                                 "time signature."))
                                     : QString());
    QStringList beams;
    for (int i = 0; i < parts.Count(); ++i) {
        // Each kept part carries the grouping it was beamed by, and no two beam alike.
        const TGroupingPair pair = TTimeSigData::timeSig(FourFour).groupingTexts(
            TTimeSigData::timeSig(FourFour).findGroupingNum(texts.at(i).second, texts.at(i).first));
        // A round trip: the two stored texts are turned into a grouping number, and the beam text
        // of that number has to be the stored one again. A pair made up of texts from two
        // groupings would not hold.
        QCOMPARE(pair.beam, texts.at(i).first);
        QVERIFY(parts.Part(i)->VoiceHasBeams(0));
        TNotationPartList others;
        // Collects copies of the other parts and leaves the checked list as it is. With a single
        // kept part the collection stays empty, and the comparison after it must find no match.
        for (int j = 0; j < parts.Count(); ++j) {
            if (j != i)
                others.Append(parts.Part(j)->Clone(true, false, true));
        }
        QVERIFY2(!others.BeamCompareAny(parts.Part(i), 0), qPrintable(texts.at(i).first));
        beams.append(texts.at(i).first);
    }
    // Both sides are sorted before they are compared; kept is a fetched value, so a copy of it is
    // sorted.
    if (kept.size() > 1) {
        // The order is random; the set of beamings is not.
        beams.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(beams, expected);
    } else if (kept.size() == 1 && !kept.constFirst().isEmpty()) {
        // Reached with exactly one kept part whose text the row gives. For an empty text the
        // checks on count, beams and round trip have to do.
        QCOMPARE(beams, kept);
    }
}

TContentQuestionPtr TstGenericDrillInfoValidate::tapQuestion(int num, int drillType,
                                                             const QList<TLibraryFixture::Link> &links, int assessType,
                                                             const QList<int> &selectedParts)
{
    TContentQuestionPtr question = mFixture.addQuestion(num, Q::Tap, links);
    question->tapDrillType = drillType;
    question->assessType = assessType;
    // Without a link to a correct notation there is nothing to hold the options, and the rows
    // without such a link pass an empty selection.
    if (TQuestionExtractPtr correct = question->questionExtract(U::NotationCorrect)) {
        TNotationContentOptions options;
        options.partsUsage = TNotationContentOptions::PartsUsage::Edit;
        // Covers the two parts of two.kdml. Selected parts become editable, the others are merely
        // shown, so the number of editable parts equals the size of selectedParts.
        for (int p = 0; p < 2; ++p)
            options.partEntry(p).voice1 = selectedParts.contains(p) ? VU::Editable : VU::Active;
        // Options are kept with the link as text, so they must be complete before this line; later
        // changes to the object would not reach the question.
        correct->optionsText = options.toString();
    }
    return question;
}

void TstGenericDrillInfoValidate::validateCorrect_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("message");

    const int compare = TContentQuestion::AssessCompareNotation;
    const int afterPlay = Tapping::drillAfterPlay;
    const int noPlay = Tapping::drillNoPlay;
    // A question has to be added under num before row() is called, because row() uses the same
    // number and then moves on to the next.
    int num = 100;
    const auto row = [&num](const char *name, const QString &message) {
        QTest::newRow(name) << num++ << message;
    };

    // The second part is the selected one, so the assessed part need not be the first.
    tapQuestion(num, noPlay, {{U::NotationShow, mTwoParts}, {U::NotationCorrect, mTwoParts}}, compare, {1});
    row("tap: one part selected", QString());
    tapQuestion(num, noPlay, {{U::NotationShow, mTwoParts}, {U::NotationCorrect, mTwoParts}}, compare, {0, 1});
    row("tap: two parts selected", QStringLiteral("You must select only one part to be used to assess tapping.."));
    tapQuestion(num, noPlay, {{U::NotationShow, mTwoParts}, {U::NotationCorrect, mTwoParts}}, compare, {});
    row("tap: no part selected", QStringLiteral("You must select one part to be used to assess tapping."));
    // The 0 in the message is the number of the assessment type; the selection itself would be in
    // order.
    tapQuestion(num, noPlay, {{U::NotationShow, mTwoParts}, {U::NotationCorrect, mTwoParts}},
                TContentQuestion::AssessAuto, {1});
    row("tap: assessed automatically", QStringLiteral("Unexpected tapping assess type 0"));
    // No link to a correct notation at all. The later row on 8888 has the link but no extract
    // behind it, and the two messages differ in their last word, usage against extract.
    tapQuestion(num, noPlay, {{U::NotationShow, mTwoParts}}, compare, {});
    row("tap: no assessment link", QStringLiteral("validateCorrectTap: missing notation correct usage."));
    // When tapping follows playing, the notation for assessment has to be the played one. Here
    // one.kdml is played and two.kdml is assessed, so their library numbers appear in the message
    // in the order found, expected.
    tapQuestion(num, afterPlay, {{U::NotationShow, mTwoParts}, {U::NotationPlay, mOnePart}, {U::NotationCorrect, mTwoParts}},
                compare, {1});
    row("tap after play: assessed against the shown notation",
        QStringLiteral("Unexpected assess extract number %1, expected %2").arg(mTwoParts).arg(mOnePart));
    // No notation is shown here at all; it is enough that the played and the assessed one are the
    // same.
    tapQuestion(num, afterPlay, {{U::NotationPlay, mTwoParts}, {U::NotationCorrect, mTwoParts}}, compare, {0});
    row("tap after play: assessed against the played notation", QString());
    // The number 8888 is linked without any file having been added under it in this test.
    tapQuestion(num, noPlay, {{U::NotationShow, 8888}, {U::NotationCorrect, 8888}}, compare, {});
    row("tap: extract gone", QStringLiteral("validateCorrectTap: missing notation correct extract."));

    // A highlight question does not take part in the comparison of notations; the 4 in the message
    // is the number of its type.
    TContentQuestionPtr highlight = mFixture.addQuestion(num, Q::HighlightNotation,
                                                         {{U::NotationUpdate, mOnePart}, {U::NotationCorrect, mOnePart}});
    highlight->assessType = compare;
    row("highlight compared with a notation",
        QStringLiteral("validateCorrect: Unexpected question type 4 with compare notation."));
    // The link to two.kdml gets no options, so it has no voices to assess, while validateCorrect()
    // makes one voice of one.kdml editable: 0 against 1. Both files have two bars, so the bar
    // counts agree.
    TContentQuestionPtr notate = mFixture.addQuestion(num, Q::UpdateNotation,
                                                      {{U::NotationUpdate, mOnePart}, {U::NotationCorrect, mTwoParts}});
    notate->assessType = compare;
    row("notate: assessment notation of other voices",
        QStringLiteral("The notation selected for assessment ('two.kdml') has a different number of voices for assessing "
                       "(0) than the notation selected for the question ('one.kdml') has voices marked editable 1.")
            + Suffix);
    mFixture.addQuestion(num, Q::UpdateNotation, {{U::NotationUpdate, mOnePart}});
    row("notate: assessed automatically", QString());
    // No question was added under this number. The message takes num as an argument, before row()
    // advances it, so both refer to the same number.
    row("question missing", QStringLiteral("Question with internal id %1, not found!").arg(num));
}

void TstGenericDrillInfoValidate::validateCorrect()
{
    QFETCH(int, questionNum);
    QFETCH(QString, message);

    // The notation of an update question: every voice editable unless its options say so.
    if (TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionNum)) {
        // Touches only a link for the update notation whose options are still empty, so options
        // set by a row would be kept. A number without a question skips the whole block.
        if (TQuestionExtractPtr update = question->questionExtract(U::NotationUpdate); update && update->optionsText.isEmpty()) {
            TNotationContentOptions options;
            options.partsUsage = TNotationContentOptions::PartsUsage::Edit;
            // Voice 1 of the first part alone is made editable, which is the 1 in the message
            // about differing voices.
            options.partEntry(0).voice1 = VU::Editable;
            update->optionsText = options.toString();
        }
    }
    QCOMPARE(TGenericDrillInfo::validateCorrect(mSession, questionNum, false), message);
}

void TstGenericDrillInfoValidate::validateUpdate()
{
    // The update notation's options leave no voice editable; the check names its file.
    TContentQuestionPtr question = mFixture.addQuestion(200, Q::UpdateNotation, {{U::NotationUpdate, mTwoParts}});
    TNotationContentOptions options;
    options.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    // Active means shown but not editable, so both parts are visible and there is still nothing to
    // edit.
    options.partEntry(0).voice1 = VU::Active;
    options.partEntry(1).voice1 = VU::Active;
    question->questionExtract(U::NotationUpdate)->optionsText = options.toString();
    QCOMPARE(TGenericDrillInfo::validateUpdate(mSession, 200, true),
             QStringLiteral("The notation selected for the question ('two.kdml') does not have any voices marked editable."));

    // The link carries no options and both parts of two.kdml count as shown, so the rule of one
    // part for bar lines is broken. Question 202 differs in the file alone and passes.
    TContentQuestionPtr bars = mFixture.addQuestion(201, Q::EnterBarLines, {{U::NotationUpdate, mTwoParts}});
    QCOMPARE(TGenericDrillInfo::validateUpdate(mSession, 201, false),
             QStringLiteral("The notation selected for the question ('two.kdml') must only have one part shown for bar "
                            "lines."));
    mFixture.addQuestion(202, Q::EnterBarLines, {{U::NotationUpdate, mOnePart}});
    QCOMPARE(TGenericDrillInfo::validateUpdate(mSession, 202, false), QString());
}

void TstGenericDrillInfoValidate::tapNotationUnreadable()
{
    // Generation stops at the assessment notation first; the check on its own names the file.
    Engine e(Q::Tap);
    e.question->assessType = TContentQuestion::AssessCompareNotation;
    // Both links name the same file, so a difference between shown and assessed notation cannot be
    // what is reported.
    e.question->setQuestionExtract(U::NotationShow, mUnstored, QString());
    e.question->setQuestionExtract(U::NotationCorrect, mUnstored, QString());
    const QString text = e.engine.validateCorrectTap();
    const QString start = QStringLiteral("Unable to load the notation selected for tapping question assessment gone.kdml.  ");
    // After the fixed start comes the reason given by the loader. Its wording is not pinned down,
    // but it must not be empty.
    QVERIFY2(text.startsWith(start) && text.size() > start.size(), qPrintable(text));
}

void TstGenericDrillInfoValidate::testGenerate_data()
{
    QTest::addColumn<int>("questionNum");
    // The return value expected from testGenerate. It is checked beside the message, so a refusal
    // must show in both.
    QTest::addColumn<bool>("generated");
    QTest::addColumn<QString>("message");

    TContentQuestionPtr choices = mFixture.addQuestion(300, Q::MultipleChoice);
    TLibraryFixture::addChoice(choices, QStringLiteral("Yes"), true);
    TLibraryFixture::addChoice(choices, QStringLiteral("No"), false);
    QTest::newRow("choices") << 300 << true << QString();

    // One options object serves two questions. It is turned to text for 301 before the answer list
    // is set, and again for 303 afterwards, so 301 has no answers; moving the assignment up would
    // give it some.
    TNotationContentOptions textOptions;
    textOptions.textSingleLine = true;
    TContentQuestionPtr text = mFixture.addQuestion(301, Q::EnterText, {{U::NotationBlank, 0}});
    text->questionExtract(U::NotationBlank)->optionsText = textOptions.toString();
    textOptions.textSingleAssessList = QStringLiteral("C major");
    TContentQuestionPtr answered = mFixture.addQuestion(303, Q::EnterText, {{U::NotationBlank, 0}});
    answered->questionExtract(U::NotationBlank)->optionsText = textOptions.toString();
    QTest::newRow("single-line text with its answer") << 303 << true << QString();
    QTest::newRow("single-line text without answers")
        << 301 << false
        << QStringLiteral("You have selected single line of text entry with automatic assesssment, but have not entered "
                          "the text to compare to. (question id 301)");

    // Generation runs the setting checks of a notation question.
    TContentQuestionPtr notate = mFixture.addQuestion(302, Q::UpdateNotation, {{U::NotationUpdate, mTwoParts}});
    TNotationContentOptions shownOnly;
    shownOnly.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    shownOnly.partEntry(0).voice1 = VU::Active;
    shownOnly.partEntry(1).voice1 = VU::Active;
    notate->questionExtract(U::NotationUpdate)->optionsText = shownOnly.toString();
    // The message is the one validateUpdate gives for the same settings, followed by the
    // question's number in brackets.
    QTest::newRow("notate without an editable voice")
        << 302 << false
        << QStringLiteral("The notation selected for the question ('two.kdml') does not have any voices marked editable. "
                          "(question id 302)");
    // No question 399 is added. This message already contains the number, so nothing is appended
    // to it.
    QTest::newRow("question missing") << 399 << false << QStringLiteral("Question with internal id 399, not found!");
}

void TstGenericDrillInfoValidate::testGenerate()
{
    QFETCH(int, questionNum);
    QFETCH(bool, generated);
    QFETCH(QString, message);

    TTaskResult result;
    QCOMPARE(TGenericDrill::testGenerate(result, mSession, questionNum), generated);
    // An accepted result counts as an empty message whatever text it may hold, so the text is
    // compared only when the result reports a failure.
    QCOMPARE(result.isOk() ? QString() : result.message(), message);
}

// Supplies main() with an application object and runs the slots. The generated file is included
// below it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstGenericDrillInfoValidate)
#include "tst_generic_drill_info_validate.moc"
