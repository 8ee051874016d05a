/*
 * Checks how TGenericDrillInfo transposes a question: which option it deals, what it does when a
 * notation cannot move, and what it leaves as state and warning. A test builds a question in the
 * shared library fixture, wraps it in a DrillRun and calls generateQuestion, then usually sets the
 * options and calls prepareTransposition itself; the dealing test sets them first and lets
 * generateQuestion do it all. The results are read from the engine's displayed scores,
 * appliedTranspose, lastTranspose and state.warning. Expected pitches start from one bar of C D E
 * F, so the first note alone, such as C5 becoming D5, shows whether a score moved.
 */
#include "../support/library_level_drill.h"

#include "content/music/key.h"
#include "content/music/pitch.h"
#include "content/music/tonality_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/random/random.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/transpose/transpose_operations.h"
#include "notation/transpose/transpose_selected_option.h"
#include "topics/drill/drill_question.h"

#include <QtTest/QTest>

#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;
using Option = Transpose::SelectedOption;
using Options = QList<Transpose::SelectedOption>;

namespace {

// The expected warnings are built on this text and compared by content, so a change of wording in
// the engine has to be made here too.
const QString Prefix = QStringLiteral("Showing original key & clef: ");

Option byInterval(TIntervalName interval, bool up = true)
{
    Option option;
    option.type = Transpose::Type::Interval;
    option.direction = up ? Transpose::Direction::Up : Transpose::Direction::Down;
    option.interval = interval;
    option.clef = TClefTypeNS::ctPercussion;
    return option;
}

// With Closest the direction follows from the key. From C major to E flat major, for example, the
// startNote rows expect E to become G.
Option toKey(const TKey &key)
{
    Option option;
    option.type = Transpose::Type::Key;
    option.direction = Transpose::Direction::Closest;
    option.key = key;
    option.clef = TClefTypeNS::ctPercussion;
    return option;
}

// Only the type is set, since there is no interval or key to give. Such an option still counts as
// dealt and applied, but with required false.
Option original()
{
    Option option;
    option.type = Transpose::Type::Original;
    return option;
}

// Positive numbers count sharps and negative ones flats: major(2) is D major, major(-3) is E flat
// major.
TKey major(int signedAccidentals)
{
    return TKey::fromSignedAccidentals(signedAccidentals, TTonalityNS::tonMajor);
}

// The same count as for major(), but for the minor key with that signature: minor(0) is A minor,
// minor(2) is B minor.
TKey minor(int signedAccidentals)
{
    return TKey::fromSignedAccidentals(signedAccidentals, TTonalityNS::tonHarmonicMinor);
}

// One bar of quarter notes C D E F in the key and the octave.
QByteArray scaleNotation(const TKey &key, int octave)
{
    TNotationScore score;
    // The notes are the same for every key passed in, so the C major and A minor files differ in
    // their key and not in their notes.
    scoreBarsFill(score, {QStringLiteral("4=C 4=D 4=E 4=F")});
    score.KeySet(key);
    TNotationVoice *voice = score.Part(0)->Measure(0)->Voice(0);
    for (int e = 0; e < voice->Count(); ++e) {
        TNotationNote *note = voice->Event(e)->NoteAt(0);
        // The note keeps the name it was filled with and gets the given octave; octave 5 makes the
        // first note read C5 in firstPitch, octave 9 makes it C9.
        note->PitchSet(TPitch(TNoteName(note->noteName), octave));
    }
    return score.SaveData(false);
}

// A jazz chord symbol above the staff.
struct JazzSymbol
{
    // The degrees count from the tonic of the symbols' key. In C, degree 7 with accidental -1 is
    // Bb, and a slash degree of 5 puts G in the bass. A slash degree of 0 means no bass note.
    int chordNum = 0;
    int rootDegree = 1;
    int rootAcc = 0;
    int slashDegree = 0;
};

// One bar in C major with the symbol above it; the symbols' key is the score's key unless
// jazzKey is set, which gives C as a jazz key of their own.
QByteArray jazzNotation(const JazzSymbol &symbol, bool jazzKey)
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("1=C")});
    score.jazzKeyUse = jazzKey;
    // Zero stands for C here, so the symbol has the same root with or without its own jazz key,
    // and the test can expect "G" for degree 5 in either case.
    score.jazzKeyValue = 0;
    // The row above the staff has to exist before widgetAdd can place the symbol in it; both calls
    // name row 0 and the same widget type.
    score.RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // The cast relies on the widget type asked for: a bwtChordSymbol widget is a
    // TNotationBarChord.
    auto *chord =
        static_cast<TNotationBarChord *>(widgetAdd(score, 0, 0, true, 0, TNotationBarWidgetTypeNS::bwtChordSymbol));
    chord->chordNum = symbol.chordNum;
    chord->jazzRootDegree = symbol.rootDegree;
    chord->jazzRootAcc = symbol.rootAcc;
    chord->jazzSlashDegree = symbol.slashDegree;
    return score.SaveData(false);
}

// The first note of the score as "D5"; "none" without a score.
QString firstPitch(const QSharedPointer<TNotationScore> &score)
{
    if (!score || score->PartCount() == 0)
        return QStringLiteral("none");
    // Beyond the part count nothing is checked, so the score must have a note as the first event
    // of its first voice.
    const TNotationNote *note = score->Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0)->NoteAt(0);
    return TPitch(TNoteName(note->noteName), note->octave).toString();
}

// Searches the bars from left to right and gives the first chord with a jazz symbol, or null. The
// pointer still belongs to the score and must not outlive it.
TNotationBarChord *firstJazzChord(const QSharedPointer<TNotationScore> &score)
{
    if (!score)
        return nullptr;
    for (int b = 0; b < score->BarCount(); ++b) {
        TNotationBar *bar = score->BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            // A bar can hold widgets of several kinds, so the cast picks out the chords, and
            // IsJazz then leaves out chords that are not jazz symbols.
            if (auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(i)); chord && chord->IsJazz())
                return chord;
        }
    }
    return nullptr;
}

// A library drill on one question, its questions generated without transposition until
// the test gives the options.
struct DrillRun : TLibraryLevelDrill
{
    explicit DrillRun(int questionNum)
        : TLibraryLevelDrill({questionNum})
    {
        // The base class is built first, so drill already exists when the engine takes its
        // address.
        engine = std::make_unique<TGenericDrillInfo>(&drill);
    }

    // The question generated without transposition, then transposed with the options.
    void generateThenTranspose(const Options &options, bool preview)
    {
        QCOMPARE(engine->generateQuestion(), QString());
        // The options come after generateQuestion, so the notations are loaded in their own key
        // and prepareTransposition is the one call that meets the options.
        drill.setTranspositions(options);
        drill.previewMode = preview;
        engine->prepareTransposition();
    }

    // As a member of the derived struct, the engine is destroyed before the base's drill that it
    // points to.
    std::unique_ptr<TGenericDrillInfo> engine;
};

// How the notations of a roll-back question are arranged.
enum class Layout {
    // Shown notation and a second shown notation.
    TwoShown,
    // Shown notation and text choices each with a feedback notation.
    Feedback,
    // Shown notation and notation choices each with a second feedback notation.
    ChoiceNotations,
    // Shown notation and an extended-choices cell whose last choice has a feedback notation.
    Extended
};

} // namespace

// QtTest runs the private slots as tests, initTestCase first and cleanupTestCase last, and uses a
// slot ending in _data to supply the rows for the test of the same name. The fixture is shared, so
// what one test adds stays there until cleanupTestCase.
class TstGenericDrillInfoTranspose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void dealing_data();
    void dealing();
    void rollBack_data();
    void rollBack();
    void correctFeedbackLeads_data();
    void correctFeedbackLeads();
    void withoutNotationsNothingChanges();
    void storedTransposition_data();
    void storedTransposition();
    void audioOrVideoStaysInKey_data();
    void audioOrVideoStaysInKey();
    void warnings_data();
    void warnings();
    void startNote_data();
    void startNote();
    void jazzChordsShowNewRoot_data();
    void jazzChordsShowNewRoot();

private:
    // A shown2 of 0 means there is no second notation.
    TContentQuestionPtr shownQuestion(int shown, int shown2 = 0);
    TContentQuestionPtr layoutQuestion(Layout layout, bool high);

    TLibraryFixture mFixture;
    // Raised before each use, so the first question is 701. Every question needs its own number
    // because all of them live in the one fixture.
    int mNextQuestion = 700;
    // The numbers addFile gave to the stored notations, used as extract numbers in the links of
    // the questions. They are 0 until initTestCase has run.
    int mMajor = 0;
    int mMinor = 0;
    int mMajorHigh = 0;
};

void TstGenericDrillInfoTranspose::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    // Which keys are minor comes from the tonalities of the database.
    TTaskResult result;
    // Needs the fixture to be open, as it reads from the fixture's database, and has to run before
    // a test depends on the mode of a key.
    QVERIFY2(TTonalityData::instance().readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    mMajor = mFixture.addFile(cmtNotation, scaleNotation(major(0), 5), QStringLiteral("c-major.kdml"));
    mMinor = mFixture.addFile(cmtNotation, scaleNotation(minor(0), 5), QStringLiteral("a-minor.kdml"));
    // No note a perfect octave up has a name.
    mMajorHigh = mFixture.addFile(cmtNotation, scaleNotation(major(0), 9), QStringLiteral("c-major-high.kdml"));
}

void TstGenericDrillInfoTranspose::cleanupTestCase()
{
    mFixture.clear();
}

// A presentation that shows the notation, and the second one when given.
TContentQuestionPtr TstGenericDrillInfoTranspose::shownQuestion(int shown, int shown2)
{
    // A link alone names the file; the question's show type, set below, says that it is shown. The
    // two are set together for each notation.
    QList<TLibraryFixture::Link> links{{U::NotationShow, shown}};
    if (shown2 > 0)
        links.append({U::NotationShow2, shown2});
    TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::Presentation, links);
    question->promptShowType = U::NotationShow;
    if (shown2 > 0)
        question->promptShow2Type = U::NotationShow2;
    return question;
}

// The shown notation first; with high, the notation gathered last cannot go an octave up.
TContentQuestionPtr TstGenericDrillInfoTranspose::layoutQuestion(Layout layout, bool high)
{
    // The one notation that differs between the rows that fit and the rows that fail. Everything
    // else in the layout uses mMajor, which can go up an octave.
    const int last = high ? mMajorHigh : mMajor;
    if (layout == Layout::TwoShown)
        return shownQuestion(mMajor, last);
    if (layout == Layout::Extended) {
        TContentQuestionPtr question =
            mFixture.addQuestion(++mNextQuestion, Q::ExtendedChoices, {{U::NotationShow, mMajor}});
        question->promptShowType = U::NotationShow;
        TLibraryFixture::addExtendedCell(question, 1, 1, 1, QStringLiteral("Key"),
                                         {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
        // The last choice added is the wrong one, "G", so here the feedback of a choice that is
        // not correct decides whether the transposition fits.
        const TQuestionChoicePtr &choice = question->choices.last();
        // The cell is given only texts and correct flags, so the link from the choice to its
        // notation is made by hand, with the numbers of both question and choice.
        auto link = TQuestionExtractPtr::create();
        link->questionNum = question->questionNum;
        link->choiceNum = choice->choiceNum;
        link->extractUsage = U::ChoiceResultNotationShow;
        link->extractNum = last;
        // The key of the map, the usage in the link and the result show type below all name the
        // same usage, so that the choice's setting leads to this extract.
        choice->extracts.insert(U::ChoiceResultNotationShow, link);
        choice->resultShowType = U::ChoiceResultNotationShow;
        return question;
    }
    TContentQuestionPtr question =
        mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice, {{U::NotationShow, mMajor}});
    question->promptShowType = U::NotationShow;
    if (layout == Layout::Feedback) {
        // The correct choice has a notation that fits; with high it is the wrong choice "B" that
        // holds back the whole question.
        for (const auto &[text, correct, extract] : {std::tuple{QStringLiteral("A"), true, mMajor},
                                                     std::tuple{QStringLiteral("B"), false, last}}) {
            TQuestionChoicePtr choice =
                TLibraryFixture::addChoice(question, text, correct, {{U::ChoiceResultNotationShow, extract}});
            choice->resultShowType = U::ChoiceResultNotationShow;
        }
    } else {
        question->choiceExtractType = U::ChoiceDrillNotation;
        // Both choices show mMajor as their own notation, so the expected pitches are equal
        // whichever order the choices come in. Only the second feedback notation differs, and with
        // high it sits on the correct choice "B".
        for (const auto &[text, correct, extract] : {std::tuple{QStringLiteral("A"), false, mMajor},
                                                     std::tuple{QStringLiteral("B"), true, last}}) {
            TQuestionChoicePtr choice = TLibraryFixture::addChoice(
                question, text, correct, {{U::ChoiceDrillNotation, mMajor}, {U::ChoiceResultNotationShow2, extract}});
            choice->resultShow2Type = U::ChoiceResultNotationShow2;
        }
    }
    return question;
}

// Dealing

void TstGenericDrillInfoTranspose::dealing_data()
{
    QTest::addColumn<bool>("minorQuestion");
    QTest::addColumn<Options>("options");
    // The key each option shows the question in; no key for an option never dealt.
    QTest::addColumn<QList<TKey>>("shownKeys");

    // A key that isValid() rejects, used as a marker: dealing() takes the options with a valid key
    // as the ones that may be dealt.
    const TKey never = TKey(TTonalityNS::tonNone, 0, true);
    QTest::newRow("three major keys") << false << Options{toKey(major(2)), toKey(major(-1)), toKey(major(-2))}
                                      << QList<TKey>{major(2), major(-1), major(-2)};
    // Two options are the smallest deck here and the case in which dealing() expects a repeat
    // across a refill.
    QTest::newRow("two major keys") << false << Options{toKey(major(2)), toKey(major(1))}
                                    << QList<TKey>{major(2), major(1)};
    // Leaves the indexes 0, 2 and 4 to be dealt, with the minor options in between to show that
    // they are skipped and not merely last.
    QTest::newRow("minor keys left out of a major question")
        << false << Options{toKey(major(2)), toKey(minor(1)), toKey(major(-1)), toKey(minor(2)), toKey(major(1))}
        << QList<TKey>{major(2), never, major(-1), never, major(1)};
    QTest::newRow("major keys left out of a minor question")
        << true << Options{toKey(major(2)), toKey(minor(1)), toKey(major(-1)), toKey(minor(2))}
        << QList<TKey>{never, minor(1), never, minor(2)};
    // An original or an interval fits a question in either mode. From A minor, a major 2nd up is B
    // minor with two sharps, and a minor 3rd down is F sharp minor with three.
    QTest::newRow("original and intervals in either mode")
        << true
        << Options{original(), byInterval(TIntervalNameNS::intMaj2), byInterval(TIntervalNameNS::intMin3, false),
                           toKey(minor(-1))}
        << QList<TKey>{minor(0), minor(2), minor(3), minor(-1)};
}

void TstGenericDrillInfoTranspose::dealing()
{
    QFETCH(bool, minorQuestion);
    QFETCH(Options, options);
    QFETCH(QList<TKey>, shownKeys);

    // Built in ascending order, so that it can be compared directly with the sorted first round
    // further down.
    QList<int> available;
    for (int i = 0; i < shownKeys.size(); ++i) {
        if (shownKeys.at(i).isValid())
            available.append(i);
    }
    const qsizetype n = available.size();
    DrillRun run(shownQuestion(minorQuestion ? mMinor : mMajor)->questionNum);
    run.drill.setTranspositions(options);
    // A fixed seed makes every run deal the same sequence. The check for a repeat with two options
    // needs this, as it expects one to turn up.
    TRandom::seed(20261228);
    QList<int> dealt;
    // Forty rounds of the available options: 120 questions for three options, 80 for two. That
    // gives many refills, which is where a repeat could occur.
    for (int q = 0; q < 40 * n; ++q) {
        QCOMPARE(run.engine->generateQuestion(), QString());
        QVERIFY(run.engine->lastTranspose);
        // An option that is not in the list gives -1, which the next check rejects before the
        // index is used to read shownKeys.
        const int index = int(options.indexOf(*run.engine->lastTranspose));
        QVERIFY2(available.contains(index), qPrintable(run.engine->lastTranspose->toText()));
        // The question is shown in the option dealt to it.
        QCOMPARE(run.engine->displayNotation->KeyGet().toCode(), shownKeys.at(index).toCode());
        QVERIFY(run.engine->appliedTranspose);
        // The original is recorded as applied too; required tells it apart from an option that
        // moves the notes.
        QCOMPARE(run.engine->appliedTranspose->required, options.at(index).type != Transpose::Type::Original);
        dealt.append(index);
    }
    // The first round deals every option once.
    QList<int> firstRound = dealt.mid(0, n);
    // The order of the first round is random, so only its content is checked: for available 0, 2,
    // 4 any order passes, but a missing or doubled index does not.
    std::sort(firstRound.begin(), firstRound.end());
    QCOMPARE(firstRound, available);
    // An option never comes twice in a row, unless a refill of two options starts with the
    // one just used.
    bool repeated = false;
    // With two options a round of 0, 1 followed by a refill dealt as 1, 0 gives 1 twice in a row.
    // With three or more no such pair may appear.
    for (qsizetype i = 1; i < dealt.size(); ++i)
        repeated = repeated || dealt.at(i) == dealt.at(i - 1);
    QCOMPARE(repeated, n == 2);
    // Only the other mode's list is left alone.
    QVERIFY((minorQuestion ? run.drill.transpositionsPrepared : run.drill.transpositionsUsed).isEmpty());
}

// Roll-back

void TstGenericDrillInfoTranspose::rollBack_data()
{
    // The layout travels as an int and is cast back to Layout in rollBack().
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("high");
    QTest::addColumn<Options>("options");
    // The first notes of the shown notation, then of the second shown notation or of the
    // choice notations in choice order.
    QTest::addColumn<QStringList>("pitches");
    QTest::addColumn<bool>("applied");

    const Option second = byInterval(TIntervalNameNS::intMaj2);
    const Option octave = byInterval(TIntervalNameNS::intPer8);
    const auto two = int(Layout::TwoShown);
    const auto feedback = int(Layout::Feedback);
    const auto choices = int(Layout::ChoiceNotations);
    QTest::newRow("every notation moves") << two << false << Options{octave} << QStringList{"C6", "C6"} << true;
    // The first notation could have moved to C6 but is expected back at C5: either all notations
    // of a question move or none does.
    QTest::newRow("the second shown notation fails")
        << two << true << Options{octave} << QStringList{"C5", "C9"} << false;
    // The order of the two options is random, yet the result is the same. If the octave is tried
    // first, its change must be undone before the 2nd is applied, or the first notation would end
    // at D6 and not at D5.
    QTest::newRow("a failed option, then one from the original state")
        << two << true << Options{octave, second} << QStringList{"D5", "D9"} << true;
    // Feedback notations are not among the pitches read, so these rows list the shown notation
    // alone.
    QTest::newRow("feedback notations that fit") << feedback << false << Options{octave} << QStringList{"C6"} << true;
    QTest::newRow("a feedback notation fails") << feedback << true << Options{octave} << QStringList{"C5"} << false;
    // Three pitches: the shown notation and then the two choices' own notations.
    QTest::newRow("choice notations that fit")
        << choices << false << Options{octave} << QStringList{"C6", "C6", "C6"} << true;
    QTest::newRow("choice notations roll back with the rest")
        << choices << true << Options{octave} << QStringList{"C5", "C5", "C5"} << false;
    QTest::newRow("an extended choice's feedback that fits")
        << int(Layout::Extended) << false << Options{octave} << QStringList{"C6"} << true;
    QTest::newRow("an extended choice's feedback fails")
        << int(Layout::Extended) << true << Options{octave} << QStringList{"C5"} << false;
}

void TstGenericDrillInfoTranspose::rollBack()
{
    QFETCH(int, layout);
    QFETCH(bool, high);
    QFETCH(Options, options);
    QFETCH(QStringList, pitches);
    QFETCH(bool, applied);

    DrillRun run(layoutQuestion(Layout(layout), high)->questionNum);
    // Without preview no warning is expected, even in the rows where the option fails, which the
    // last check of this test relies on.
    run.generateThenTranspose(options, false);
    QStringList shown{firstPitch(run.engine->displayNotation)};
    if (Layout(layout) == Layout::TwoShown)
        shown.append(firstPitch(run.engine->display2Notation));
    // choiceOrder holds indexes into the engine's choices in the order they are shown. Choices
    // without a notation of their own add nothing to the list.
    for (const int index : std::as_const(run.engine->state.choiceOrder)) {
        if (const QSharedPointer<TNotationScore> &notation = run.engine->choices.at(index)->drillNotation)
            shown.append(firstPitch(notation));
    }
    QCOMPARE(shown, pitches);
    QCOMPARE(bool(run.engine->appliedTranspose), applied);
    QCOMPARE(bool(run.engine->lastTranspose), applied);
    // With two options this shows only that one of them was kept; the pitches above settle which
    // one.
    if (applied)
        QVERIFY(options.contains(*run.engine->lastTranspose));
    QCOMPARE(run.engine->state.warning, QString());
}

// With no notation of its own, the correct choice's feedback notation decides the mode.
void TstGenericDrillInfoTranspose::correctFeedbackLeads_data()
{
    QTest::addColumn<bool>("minorCorrect");
    QTest::addColumn<TKey>("dealt");

    // Both options have two sharps, D major and B minor, so the mode is all that separates them.
    QTest::newRow("correct choice in a major key") << false << major(2);
    QTest::newRow("correct choice in a minor key") << true << minor(2);
}

void TstGenericDrillInfoTranspose::correctFeedbackLeads()
{
    QFETCH(bool, minorCorrect);
    QFETCH(TKey, dealt);

    TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    for (const auto &[text, extract] :
         {std::pair{QStringLiteral("major"), mMajor}, std::pair{QStringLiteral("minor"), mMinor}}) {
        // Makes exactly one choice correct. With minorCorrect false, the major choice gives false
        // == false, so it is correct, and the minor one gives true == false, so it is not.
        const bool correct = (extract == mMinor) == minorCorrect;
        TQuestionChoicePtr choice =
            TLibraryFixture::addChoice(question, text, correct, {{U::ChoiceResultNotationShow, extract}});
        choice->resultShowType = U::ChoiceResultNotationShow;
    }
    DrillRun run(question->questionNum);
    // The minor option comes first in the list, so simply taking the first one would fail the row
    // with a major correct choice.
    run.generateThenTranspose({toKey(minor(2)), toKey(major(2))}, false);
    QVERIFY(run.engine->lastTranspose);
    QCOMPARE(run.engine->lastTranspose->key, dealt);
    QVERIFY(run.engine->appliedTranspose);
}

void TstGenericDrillInfoTranspose::withoutNotationsNothingChanges()
{
    TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    TLibraryFixture::addChoice(question, QStringLiteral("A"), true);
    TLibraryFixture::addChoice(question, QStringLiteral("B"), false);
    DrillRun run(question->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    const Option previous = toKey(major(1));
    // Put there to see that it survives. A question with nothing to transpose leaves the last
    // option alone, whereas warnings() expects it to be cleared when a notation is there and no
    // option works.
    run.engine->lastTranspose = previous;
    run.drill.setTranspositions({byInterval(TIntervalNameNS::intMaj2), toKey(major(2))});
    // Preview is on so that a warning, if one were written, would show up in the last check.
    run.drill.previewMode = true;
    run.engine->prepareTransposition();
    QVERIFY(!run.engine->appliedTranspose);
    QCOMPARE(run.engine->lastTranspose, std::optional<Option>(previous));
    QVERIFY(run.drill.transpositionsPrepared.isEmpty());
    QCOMPARE(run.engine->state.warning, QString());
}

// A stored question is shown again

void TstGenericDrillInfoTranspose::storedTransposition_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("high");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("pitches");
    QTest::addColumn<bool>("warned");

    QTest::newRow("a stored interval") << true << true << int(TIntervalNameNS::intMaj2) << false << false
                                       << QStringList{"D5", "D5"} << false;
    // The interval is filled in here as well, so the row shows that required being false is enough
    // to keep the notes where they are.
    QTest::newRow("the stored original") << true << false << int(TIntervalNameNS::intMaj2) << false << false
                                         << QStringList{"C5", "C5"} << false;
    QTest::newRow("nothing stored") << false << true << int(TIntervalNameNS::intMaj2) << false << true
                                    << QStringList{"C5", "C5"} << false;
    // The first notation would fit an octave up, but the second, at C9, does not, so both stay.
    // The preview then says why.
    QTest::newRow("a stored transposition that no longer fits")
        << true << true << int(TIntervalNameNS::intPer8) << true << true << QStringList{"C5", "C9"} << true;
    QTest::newRow("no longer fits, outside preview")
        << true << true << int(TIntervalNameNS::intPer8) << true << false << QStringList{"C5", "C9"} << false;
}

void TstGenericDrillInfoTranspose::storedTransposition()
{
    QFETCH(bool, stored);
    QFETCH(bool, required);
    QFETCH(int, interval);
    QFETCH(bool, high);
    QFETCH(bool, preview);
    QFETCH(QStringList, pitches);
    QFETCH(bool, warned);

    DrillRun run(shownQuestion(mMajor, high ? mMajorHigh : mMajor)->questionNum);
    std::optional<Transpose::Params> params;
    if (stored) {
        params.emplace();
        params->required = required;
        params->interval = TTranspositionInterval(TIntervalName(interval), TDirectionNS::dirUp);
        // The key follows from the interval, as it would for a C major question: a major 2nd gives
        // D major. The action text is that key's name.
        params->key = Transpose::transposeKey(major(0), params->interval);
        params->action = params->key.name();
    }
    auto assessor = QSharedPointer<TGenericDrillAssessor>::create();
    assessor->setAppliedTranspose(params);
    QCOMPARE(run.engine->generateQuestion(), QString());
    // Set after generateQuestion, so the stored transposition comes into play in
    // prepareTransposition, on notations still in their own key.
    run.drill.reviewAssessor = assessor;
    // The drill's own options are not dealt for a stored question.
    run.drill.setTranspositions({toKey(major(-3))});
    run.drill.previewMode = preview;
    run.engine->prepareTransposition();

    QCOMPARE((QStringList{firstPitch(run.engine->displayNotation), firstPitch(run.engine->display2Notation)}), pitches);
    // What was stored is kept as it was, even when it no longer fits and the notes have not moved.
    // With nothing stored, both sides are empty.
    QCOMPARE(run.engine->appliedTranspose, params);
    QVERIFY(!run.engine->lastTranspose);
    QVERIFY(run.drill.transpositionsPrepared.isEmpty());
    // The start of the warning is enough here; its full wording is compared in warnings().
    if (warned)
        QVERIFY2(run.engine->state.warning.startsWith(Prefix + QStringLiteral("Cannot transpose note C")),
                 qPrintable(run.engine->state.warning));
    else
        QCOMPARE(run.engine->state.warning, QString());
}

// Questions with audio or video

void TstGenericDrillInfoTranspose::audioOrVideoStaysInKey_data()
{
    QTest::addColumn<int>("promptPlayType");
    QTest::addColumn<int>("choiceExtractType");
    QTest::addColumn<int>("startingType");
    QTest::addColumn<int>("choiceResultPlayType");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("earlierWarning");
    QTest::addColumn<QString>("warning");

    const QString audio = Prefix + QStringLiteral("Question uses audio or video extracts.");
    // Zero leaves the setting in question empty, so each row switches on one source of audio or
    // video and shows that it is enough by itself.
    const int none = 0;
    const int audioStart = TContentQuestion::StartingAudio;
    QTest::newRow("audio prompt, preview") << int(U::DrillAudio) << none << none << none << true << QString() << audio;
    QTest::newRow("audio prompt") << int(U::DrillAudio) << none << none << none << false << QString() << QString();
    QTest::newRow("video prompt, preview") << int(U::DrillVideo) << none << none << none << true << QString() << audio;
    QTest::newRow("video prompt") << int(U::DrillVideo) << none << none << none << false << QString() << QString();
    QTest::newRow("audio choices") << none << int(U::ChoiceDrillAudio) << none << none << false << QString()
                                   << QString();
    QTest::newRow("audio choices, preview") << none << int(U::ChoiceDrillAudio) << none << none << true << QString()
                                            << audio;
    QTest::newRow("audio starting pitch") << none << none << audioStart << none << false << QString() << QString();
    QTest::newRow("audio in a choice's result") << none << none << none << int(U::ChoiceResultAudio) << true
                                                << QString() << audio;
    // A warning that is already there wins: the reason for not transposing neither replaces it nor
    // is added to it.
    QTest::newRow("an earlier warning stays") << int(U::DrillVideo) << none << none << none << true
                                              << QStringLiteral("Earlier.") << QStringLiteral("Earlier.");
}

void TstGenericDrillInfoTranspose::audioOrVideoStaysInKey()
{
    QFETCH(int, promptPlayType);
    QFETCH(int, choiceExtractType);
    QFETCH(int, startingType);
    QFETCH(int, choiceResultPlayType);
    QFETCH(bool, preview);
    QFETCH(QString, earlierWarning);
    QFETCH(QString, warning);

    TContentQuestionPtr question =
        mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice, {{U::NotationShow, mMajor}});
    question->promptShowType = U::NotationShow;
    TQuestionChoicePtr right = TLibraryFixture::addChoice(question, QStringLiteral("A"), true);
    TLibraryFixture::addChoice(question, QStringLiteral("B"), false);
    DrillRun run(question->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    // What the question plays is not loaded here: only its settings count.
    question->promptPlayType = promptPlayType;
    // The changes are made on the question and choice objects held by the test, and they take
    // effect because the engine reads its settings from the same objects.
    question->choiceExtractType = choiceExtractType;
    question->startingType = startingType;
    right->resultPlayType = choiceResultPlayType;
    run.engine->state.warning = earlierWarning;
    // A major 2nd would fit this notation and give D5, so the C5 expected below can only come from
    // the audio or video setting.
    run.drill.setTranspositions({byInterval(TIntervalNameNS::intMaj2)});
    run.drill.previewMode = preview;
    run.engine->prepareTransposition();

    QCOMPARE(firstPitch(run.engine->displayNotation), QStringLiteral("C5"));
    QVERIFY(!run.engine->appliedTranspose);
    QVERIFY(!run.engine->lastTranspose);
    QCOMPARE(run.engine->state.warning, warning);
}

// The preview warning

void TstGenericDrillInfoTranspose::warnings_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("earlierWarning");
    // The warning, or any one of them where the order of the attempts decides.
    QTest::addColumn<QStringList>("warnings");

    const Option octave = byInterval(TIntervalNameNS::intPer8);
    // An augmented 2nd above C major is D sharp major, which would need nine sharps, so this
    // option fails at the key, before range matters.
    const Option noKey = byInterval(TIntervalNameNS::intAug2);
    const QString range = Prefix + QStringLiteral("Cannot transpose note C by Perfect Octave Up.");
    const QString keyMissing = Prefix + QStringLiteral("Cannot transpose starting key C Major by Augmented 2nd Up.");
    QTest::newRow("a note out of range") << Options{octave} << true << QString() << QStringList{range};
    QTest::newRow("out of range, outside preview") << Options{octave} << false << QString() << QStringList{QString()};
    QTest::newRow("an earlier warning stays")
        << Options{octave} << true << QStringLiteral("Earlier.") << QStringList{QStringLiteral("Earlier.")};
    QTest::newRow("a key that does not exist") << Options{noKey} << true << QString() << QStringList{keyMissing};
    QTest::newRow("no key exists, outside preview") << Options{noKey} << false << QString() << QStringList{QString()};
    // Only the last attempt's reason is written.
    QTest::newRow("two options that fail") << Options{octave, noKey} << true << QString()
                                           << QStringList{range, keyMissing};
    // The question is in a major key, so neither option is tried and there is no reason to write,
    // even in preview.
    QTest::newRow("only keys of the other mode: nothing tried")
        << Options{toKey(minor(1)), toKey(minor(-1))} << true << QString() << QStringList{QString()};
}

void TstGenericDrillInfoTranspose::warnings()
{
    QFETCH(Options, options);
    QFETCH(bool, preview);
    QFETCH(QString, earlierWarning);
    QFETCH(QStringList, warnings);

    // The notation starts at C9, so an octave up fails for every note in it.
    DrillRun run(shownQuestion(mMajorHigh)->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    run.engine->state.warning = earlierWarning;
    // The option of the last question is forgotten when none works.
    run.engine->lastTranspose = original();
    run.drill.setTranspositions(options);
    run.drill.previewMode = preview;
    run.engine->prepareTransposition();

    // After a failure the notation must be back at its own pitch, whatever was tried.
    QCOMPARE(firstPitch(run.engine->displayNotation), QStringLiteral("C9"));
    QVERIFY(!run.engine->appliedTranspose);
    QVERIFY(!run.engine->lastTranspose);
    QVERIFY2(warnings.contains(run.engine->state.warning), qPrintable(run.engine->state.warning));
}

// The starting note

void TstGenericDrillInfoTranspose::startNote_data()
{
    QTest::addColumn<int>("startNote");
    QTest::addColumn<Option>("option");
    QTest::addColumn<int>("moved");

    const Option second = byInterval(TIntervalNameNS::intMaj2);
    QTest::newRow("C up a major 2nd") << int(TNoteNameNS::nnC) << second << int(TNoteNameNS::nnD);
    // An interval down is counted down from the starting note itself: F sharp less a minor 3rd is
    // D sharp.
    QTest::newRow("F# down a minor 3rd") << int(TNoteNameNS::nnFsh) << byInterval(TIntervalNameNS::intMin3, false)
                                         << int(TNoteNameNS::nnDsh);
    // E is the third of C major, and G is the third of E flat major.
    QTest::newRow("to a key") << int(TNoteNameNS::nnE) << toKey(major(-3)) << int(TNoteNameNS::nnG);
    QTest::newRow("no starting note") << int(TNoteNameNS::nnNone) << second << int(TNoteNameNS::nnNone);
    // The result would be a C with three sharps, which has no name. The starting note then stays
    // as it was, but the notation still moves and the option still counts as applied.
    QTest::newRow("no note a major 2nd above B double sharp")
        << int(TNoteNameNS::nnBshsh) << second << int(TNoteNameNS::nnBshsh);
    QTest::newRow("original") << int(TNoteNameNS::nnA) << original() << int(TNoteNameNS::nnA);
}

void TstGenericDrillInfoTranspose::startNote()
{
    QFETCH(int, startNote);
    QFETCH(Option, option);
    QFETCH(int, moved);

    DrillRun run(shownQuestion(mMajor)->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    // Set by hand once the question is generated, so each row decides the note that
    // prepareTransposition finds.
    run.engine->startNoteName = startNote;
    run.drill.setTranspositions({option});
    run.engine->prepareTransposition();
    // Holds for every row, including the one without a starting note and the original: the
    // starting note has no say in whether an option is applied.
    QVERIFY(run.engine->appliedTranspose);
    QCOMPARE(TNoteName(run.engine->startNoteName), TNoteName(moved));
}

// Jazz chord symbols of the chord library

void TstGenericDrillInfoTranspose::jazzChordsShowNewRoot_data()
{
    // Each row uses another chord of the library, by its index among those with symbols, together
    // with the root before and after the move.
    QTest::addColumn<int>("chordIndex");
    QTest::addColumn<int>("rootDegree");
    QTest::addColumn<int>("rootAcc");
    QTest::addColumn<int>("slashDegree");
    QTest::addColumn<bool>("jazzKey");
    QTest::addColumn<Option>("option");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("newRoot");
    QTest::addColumn<QString>("newBass");

    QTest::newRow("second degree to D major") << 0 << 2 << 0 << 0 << false << toKey(major(2)) << "D" << "E" << "";
    // Covers an altered root: the flat seventh of C is Bb, and a minor 3rd above it is Db.
    QTest::newRow("flat seventh up a minor 3rd")
        << 1 << 7 << -1 << 0 << false << byInterval(TIntervalNameNS::intMin3) << "Bb" << "Db" << "";
    // Root and bass move together: C over G becomes A over E.
    QTest::newRow("over the fifth, down to A major")
        << 2 << 1 << 0 << 5 << false << toKey(major(3)) << "C" << "A" << "E";
    // Here the score gives the symbols a jazz key of their own. Degree 5 of C is G, and after the
    // move to F major it has to read C.
    QTest::newRow("the jazz key of the score moves")
        << 3 << 5 << 0 << 0 << true << toKey(major(-1)) << "G" << "C" << "";
    QTest::newRow("fourth degree to Eb major") << 4 << 4 << 0 << 0 << false << toKey(major(-3)) << "F" << "Ab" << "";
}

void TstGenericDrillInfoTranspose::jazzChordsShowNewRoot()
{
    QFETCH(int, chordIndex);
    QFETCH(int, rootDegree);
    QFETCH(int, rootAcc);
    QFETCH(int, slashDegree);
    QFETCH(bool, jazzKey);
    QFETCH(Option, option);
    QFETCH(QString, root);
    QFETCH(QString, newRoot);
    QFETCH(QString, newBass);

    // The chords of the library that have jazz symbols, one a row.
    const TIntTextList symbolChords = TChordData::instance()->symbolChordValues();
    // Makes sure the row's index exists before at() is called with it.
    QVERIFY(symbolChords.size() > chordIndex);
    JazzSymbol symbol;
    symbol.chordNum = symbolChords.at(chordIndex).value;
    symbol.rootDegree = rootDegree;
    symbol.rootAcc = rootAcc;
    symbol.slashDegree = slashDegree;
    const int file = mFixture.addFile(cmtNotation, jazzNotation(symbol, jazzKey), QStringLiteral("jazz.kdml"));
    DrillRun run(shownQuestion(file)->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    TNotationBarChord *chord = firstJazzChord(run.engine->displayNotation);
    QVERIFY(chord);
    // Called with the score before the text is first read. After the transposition the text is
    // read again without a second call.
    chord->EditorUpdate(run.engine->displayNotation.data());
    const QString before = chord->Text();
    // What follows the root does not change in a transposition, so it is cut out here and reused
    // in the expected text. No row has to spell out a library symbol.
    QString quality = before.mid(root.size());
    // Takes the part after the last slash, and only when the row has a bass note, so a slash
    // belonging to the symbol itself would stay in quality. For C over G this is "/G", and chop
    // then removes those two characters.
    const QString oldBass = slashDegree > 0 ? QStringLiteral("/") + quality.section(QLatin1Char('/'), -1) : QString();
    quality.chop(oldBass.size());
    // The root once: the library's symbol, written on C, gives only what follows it.
    QVERIFY2(before.startsWith(root) && !quality.startsWith(QLatin1Char('C')), qPrintable(before));

    run.drill.setTranspositions({option});
    run.engine->prepareTransposition();
    QVERIFY(run.engine->appliedTranspose);
    // The pointer was taken before the transposition, so the test relies on the displayed score
    // being changed in place and not replaced. For the A major row the text is "A", the unchanged
    // quality and "/E".
    QCOMPARE(chord->Text(), newRoot + quality + (newBass.isEmpty() ? QString() : QStringLiteral("/") + newBass));
}

// Supplies main() for the test program. The .moc include after it is needed because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstGenericDrillInfoTranspose)

#include "tst_generic_drill_info_transpose.moc"
