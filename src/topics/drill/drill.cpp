/*
 * Runs the life of a drill: it holds the levels a student works through, decides whether each
 * question comes from the question library or from the drill's own generator, checks answers and
 * keeps the score. A question is asked in order: useLibraryQuestion() picks the source,
 * newQuestion() resets the state and generates, getQuestion() fills the question and its assessor,
 * and then startAttempt(), checkAnswer() and countAttempt() run for a try. The flag
 * libraryQuestion is shared by these steps and sends each call either to the library engine in
 * genericInfo or to the drill's own method. Topics, classes and level records are reached through
 * the TDrillTopicAccess registry, and without it most calls fall back to empty results or an
 * error. The last part builds the settings for the on-screen instruments, the solfege ladder
 * included.
 */
#include "topics/drill/drill.h"

#include "content/music/duration.h"
#include "content/music/note_name.h"
#include "content/solfege/solfege_enums.h"
#include "content/reference/instrument.h"
#include "content/reference/instrument_data.h"
#include "content/reference/random_midi_instrument.h"
#include "content/drill_user_access.h"
#include "core/record_numbers.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "core/drill_settings.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_content_info.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_library_engine.h"
#include "topics/drill/drill_piano_params.h"
#include "topics/drill/drill_piano_roll_params.h"
#include "topics/drill/drill_solfege_note.h"
#include "topics/drill/drill_professor_options.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_topic_access.h"
#include "widget/message/message_routines.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

#include <utility>

Q_LOGGING_CATEGORY(lcDrill, "kd.topics.drill")

namespace {

// The factory lives inside the function so that it is built on first use, whatever order other
// units initialise in. It is empty until setLibraryEngineFactory() fills it, which is why
// useLibraryQuestion() tests it before the call.
TDrill::LibraryEngineFactory &libraryEngineFactory()
{
    static TDrill::LibraryEngineFactory factory;
    return factory;
}

// The topic drills whose levels cannot be tried out by generating sample questions.
const QSet<int> &uncheckedTopics()
{
    static const QSet<int> topics{157, 158, 213, 219, 231, 248, 249};
    return topics;
}

// The melody alteration topic, whose advice explains how its settings fight each other.
constexpr int MelodyAlterationTopic = 247;

// Gives default facts when there is no topic or no registry, so callers can read fields without
// testing either first.
TDrillTopicAccess::TopicFacts topicFacts(const TTopic *topic)
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (!topic || !access)
        return {};
    return access->topicFacts(*topic);
}

} // namespace

TDrill::TDrill(TTopic *topic, QObject *parent)
    : QObject(parent)
    , topic(topic)
{
}

TDrill::~TDrill()
{
    // Empty lists keep nothing from the previous owned levels, so the levels the drill owns are
    // released here, while levels lent to it by others are left alone.
    replaceTopicLevels({}, {}, false, -1);
}

// Lists the question types with their translated names, in the order they are added. With
// notationOnly the general types are left out and just those worked on a staff remain.
TIntTextList TDrill::questionTypeNames(int appNum, bool notationOnly)
{
    // The single-product application 1 records answers but has no written harmony.
    constexpr int recordingApp = 1;
    TIntTextList list;
    if (!notationOnly) {
        list.add(Question::MultipleChoice, QCoreApplication::translate("Question", "Multiple Choice"));
        list.add(Question::ExtendedChoices, QCoreApplication::translate("Question", "Extended Choices"));
        list.add(Question::EnterText, QCoreApplication::translate("Question", "Free Text"));
        list.add(Question::Tap, QCoreApplication::translate("Question", "Tapping"));
        // Recording is offered in application 1 alone; the test further down does the reverse for
        // the harmony and notation entry types.
        if (appNum == recordingApp)
            list.add(Question::Record, QCoreApplication::translate("Question", "Record"));
        list.add(Question::Presentation, QCoreApplication::translate("Question", "Presentation"));
    }
    list.add(Question::UpdateNotation, QCoreApplication::translate("Question", "Notate"));
    list.add(Question::HighlightNotation, QCoreApplication::translate("Question", "Highlight"));
    list.add(Question::EnterChordSymbols, QCoreApplication::translate("Question", "Chord Symbols"));
    if (appNum != recordingApp) {
        list.add(Question::FourPartWriting, QCoreApplication::translate("Question", "Four-Part Writing"));
        list.add(Question::Counterpoint, QCoreApplication::translate("Question", "Counterpoint"));
        list.add(Question::EnterBarLines, QCoreApplication::translate("Question", "Bar Lines"));
        list.add(Question::EnterBeaming, QCoreApplication::translate("Question", "Beaming"));
        list.add(Question::EnterKeySig, QCoreApplication::translate("Question", "Key Signature"));
    }
    // In a list of notation types the short word is clear enough; in the full list it has to be
    // told apart from "Free Text".
    list.add(Question::EnterNotationText, notationOnly ? QCoreApplication::translate("Question", "Text") : QCoreApplication::translate("Question", "Notation Text"));
    list.add(Question::Creative, QCoreApplication::translate("Question", "Creative"));
    return list;
}

void TDrill::setLibraryEngineFactory(LibraryEngineFactory factory)
{
    // Replaces the factory for the whole program. An engine that a drill has already made stays in
    // use, because useLibraryQuestion() calls the factory just when genericInfo is still null.
    libraryEngineFactory() = std::move(factory);
}

// A non-empty return is an error text to newQuestion(), so this default makes the question fail; a
// generator that succeeds returns an empty string.
QString TDrill::generateQuestion()
{
    return tr("generateQuestion not implemented.");
}

QString TDrill::drillInfo()
{
    return {};
}

QString TDrill::isAnswerComplete()
{
    return {};
}

// checkAnswer() takes an empty text as a correct answer and any other text as feedback on a wrong
// one, so this default marks the answer wrong.
QString TDrill::isAnswerCorrect()
{
    return QStringLiteral("Unimplemented isAnswerCorrect.");
}

void TDrill::showDrillInformation(QWidget *parent)
{
    // A library question is described by its engine. If no engine could be made, the drill's own
    // text is shown, the same fallback as in generate().
    const QString text = (libraryQuestion && genericInfo) ? genericInfo->drillInfo() : drillInfo();
    if (!text.isEmpty())
        IMessageRoutines::informationBox(parent, tr("Drill Information"), text);
}

QWidget *TDrill::resultForm(QWidget *)
{
    return nullptr;
}

QSharedPointer<Tapping::Question> TDrill::tapQuestion()
{
    return {};
}

// Setting up

void TDrill::setSyllabus(const QSharedPointer<TSyllabus> &syllabus)
{
    if (TDrillTopicAccess *access = TDrillTopicAccess::instance(); access && syllabus)
        access->setSyllabus(*this, *syllabus);
}

void TDrill::setUser(const QSharedPointer<TUser> &newUser)
{
    user = newUser;
    // The allowance flag is copied at this moment, whereas other user facts are looked up again
    // when needed. If the user's settings change, this method has to run again for the copy to
    // follow.
    allowanceChecks = TDrillUserAccess::factsOf(user.get()).allowanceChecks;
}

// Works out the limits for this class in two layers: the class-wide values come first, then the
// row for this topic overrides some of them. The topic must already be known, as its number
// selects the row.
void TDrill::setClassTopic(const QSharedPointer<TClass> &cls)
{
    schoolClass = cls;
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (!cls || !access)
        return;
    const TDrillTopicAccess::ClassFacts facts = access->classFacts(*cls, topicFacts(topic).topicNum);
    // One try is the base value; a retry is possible only if the class has a row for this topic
    // that allows more.
    classTopic.numRetries = 1;
    classTopic.percUp = facts.percUp;
    classTopic.percDown = facts.percDown;
    classTopic.minAttempted = facts.minAttempted;
    if (topic && facts.hasTopicRow) {
        classTopic.numRetries = facts.topicNumRetries;
        // The retries of the topic row apply whenever the row exists, but its percentages and
        // minimum count only when the class uses the professor's settings and has not chosen the
        // general ones. Otherwise the class-wide values set above stand.
        if (facts.useProfessor && !facts.useGeneral) {
            classTopic.percUp = facts.topicPercUp;
            classTopic.percDown = facts.topicPercDown;
            classTopic.minAttempted = facts.topicMinAttempted;
        }
    }
}

void TDrill::setLevels(const QList<QSharedPointer<TLevel>> &newLevels)
{
    // Stores the level records only. The topic levels that questions are made from do not change
    // until readTopicLevel() is called.
    levels = newLevels;
}

int TDrill::loadSyllabusLevels(const QSharedPointer<TSyllabus> &syllabus)
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (!syllabus || !access) {
        levels.clear();
        return 0;
    }
    return access->loadSyllabusLevels(*this, *syllabus);
}

// The place where the level list, its owner list, its origin and the current index change
// together, so that they keep matching. Levels in list but not in owned belong to someone else and
// must outlive their use here. An index of -1 means no current level.
void TDrill::replaceTopicLevels(const QList<TTopicLevel *> &list, const QList<TTopicLevel *> &owned,
                                bool fromRecords, int currentIndex)
{
    // The old levels may be among the new ones (a level given again), so they go last.
    const QList<TTopicLevel *> previous = std::exchange(mOwnedLevels, owned);
    mTopicLevels = list;
    mTopicLevelsFromRecords = fromRecords;
    mCurrentLevelIndex = currentIndex;
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    // Only levels that leave the owned list are deleted. With A and B owned before and B and C
    // now, A is deleted and B lives on.
    for (TTopicLevel *level : previous) {
        if (access && !owned.contains(level))
            access->deleteLevel(level);
    }
}

// Reads the topic levels for the records in levels. On success the drill owns them and stands on
// the first; success with nothing read is possible and leaves no current level.
bool TDrill::readTopicLevel(TTaskResult &result, const QSqlDatabase &db)
{
    // The old levels go before reading starts, so a failed read leaves no level rather than the
    // one from before.
    replaceTopicLevels({}, {}, true, -1);
    fixedLevel = false;
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (!access) {
        result.setError(QStringLiteral("readTopicLevel: no topic registry"), TErrorTypeNS::etGeneralError);
        return false;
    }
    QList<TTopicLevel *> read;
    const bool ok = access->readTopicLevels(result, db, *this, read);
    // What was read before a failure is dropped with the failure, so that no half-read
    // level is ever asked.
    if (!ok) {
        for (TTopicLevel *level : std::as_const(read))
            access->deleteLevel(level);
        return false;
    }
    // The same list is passed twice because the drill owns every level it has just read.
    replaceTopicLevels(read, read, true, read.isEmpty() ? -1 : 0);
    return true;
}

// Makes one level record the whole list, reads it and then asks the registry whether its settings
// make sense. A problem is reported as an error even though the read itself worked.
bool TDrill::loadLevel(TTaskResult &result, const QSqlDatabase &db, const QSharedPointer<TLevel> &level)
{
    levels = {level};
    if (!readTopicLevel(result, db))
        return false;
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    TTopicLevel *first = mTopicLevels.value(0);
    // A read that yields no topic level counts as success, so a caller that needs one must test
    // currentLevel().
    if (!first)
        return true;
    const QString problem = access->levelProblem(*first);
    if (problem.isEmpty())
        return true;
    const TDrillTopicAccess::LevelQuestions questions = access->levelQuestions(*first);
    const TDrillTopicAccess::TopicFacts facts = topicFacts(topic);
    const QString levelName = access->levelName(*first);
    const QString name = QStringLiteral("%1 - %2 - %3").arg(title, facts.name, levelName);
    // The level number decides who is blamed: a built-in number gives an error about supplied
    // content, any other an error about the user's own content. The registry's problem text goes
    // along as the detail.
    result.setError(tr("There is a problem with the level \"%1\" (#%2).").arg(name).arg(questions.levelNum),
                    isBuiltInNum(questions.levelNum) ? TErrorTypeNS::etInvalidContent
                                                      : TErrorTypeNS::etInvalidUserContent,
                    problem);
    return false;
}

// Uses a level that belongs to the caller, who must keep it alive while the drill refers to it.
// The question numbers become the level's sequence, which useLibraryQuestion() then steps through.
void TDrill::setSingleLevel(TTopicLevel *level, const QList<int> &questionNums)
{
    levels.clear();
    if (level) {
        if (TDrillTopicAccess *access = TDrillTopicAccess::instance())
            access->setLevelSequence(*level, questionNums);
    }
    // With a null level the index 0 points into an empty list, and currentLevel() still gives
    // null.
    replaceTopicLevels(level ? QList<TTopicLevel *>{level} : QList<TTopicLevel *>{}, {}, false, 0);
}

// Builds a level around the given questions. Unlike setSingleLevel(), the drill owns this level
// and deletes it when it is replaced.
void TDrill::setQuestionList(const QList<int> &questionNums)
{
    levels.clear();
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    TTopicLevel *level = access ? access->createQuestionListLevel(*this, questionNums, nullptr) : nullptr;
    replaceTopicLevels(level ? QList<TTopicLevel *>{level} : QList<TTopicLevel *>{},
                       level ? QList<TTopicLevel *>{level} : QList<TTopicLevel *>{}, true, 0);
    // A fixed level has no neighbours: hasNextLevel() and hasPreviousLevel() become false and the
    // professor's limits are not applied, until readTopicLevel() clears the flag.
    fixedLevel = true;
}

void TDrill::resetToCustomLevel()
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    TTopicLevel *level = access ? access->customLevel(*this) : nullptr;
    // The custom level comes from the registry and is not entered as owned, so replacing it later
    // does not delete it.
    replaceTopicLevels(level ? QList<TTopicLevel *>{level} : QList<TTopicLevel *>{}, {}, false, 0);
    fixedLevel = true;
}

bool TDrill::saveLevel(TTaskResult &result, const QSqlDatabase &db)
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    // Only the current level is saved, not the whole list.
    TTopicLevel *level = currentLevel();
    if (!access || !level) {
        result.setError(tr("There is no level to save."), TErrorTypeNS::etGeneralError);
        return false;
    }
    return access->saveLevel(result, db, *this, *level);
}

void TDrill::setTranspositions(const QList<Transpose::SelectedOption> &list)
{
    // Setting the same list again keeps the prepared and used transpositions, so progress through
    // them is not lost. A different list makes both meaningless, and they are cleared.
    if (list == transpositions)
        return;
    transpositions = list;
    transpositionsPrepared.clear();
    transpositionsUsed.clear();
}

// Levels

TTopicLevel *TDrill::currentLevel() const
{
    // value() gives null for an index outside the list, so -1 and an empty list need no test of
    // their own.
    return mTopicLevels.value(mCurrentLevelIndex);
}

// Moves to the level with this number. If none has it, the current level stays, so a caller that
// must know can ask hasLevel() first.
void TDrill::selectLevel(int levelDefNum)
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    for (qsizetype i = 0; access && i < mTopicLevels.size(); ++i) {
        if (access->levelQuestions(*mTopicLevels.at(i)).levelNum == levelDefNum) {
            mCurrentLevelIndex = int(i);
            return;
        }
    }
}

bool TDrill::hasLevel(int levelDefNum) const
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    for (const TTopicLevel *level : mTopicLevels) {
        if (access && access->levelQuestions(*level).levelNum == levelDefNum)
            return true;
    }
    return false;
}

void TDrill::nextLevel()
{
    if (hasNextLevel())
        ++mCurrentLevelIndex;
}

void TDrill::previousLevel()
{
    if (hasPreviousLevel())
        --mCurrentLevelIndex;
}

bool TDrill::hasNextLevel() const
{
    // Adding one to the index rather than subtracting from the size also covers the state without
    // a level: index -1 with an empty list gives 0 < 0, which is false. With three levels, index 2
    // is the last.
    return !fixedLevel && mCurrentLevelIndex + 1 < mTopicLevels.size();
}

bool TDrill::hasPreviousLevel() const
{
    // The second bound makes sure that the level before the current one really exists in the list,
    // not merely that the index is positive.
    return !fixedLevel && mCurrentLevelIndex > 0 && mCurrentLevelIndex - 1 < mTopicLevels.size();
}

QString TDrill::levelDescription(int i) const
{
    // The index counts the level records in levels, not the topic levels, and the two lists can
    // differ in length: a single level or a question list clears the records.
    if (i < 0 || i >= levels.size())
        return {};
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    return access ? TDuration::expandTags(access->levelRecordDescription(*levels.at(i)), options.isRhythmUS() ? 1 : 0)
                  : QString();
}

// Fills out and returns true only when the professor's limits apply: a class is set, the level is
// not fixed, a minimum number of questions is set and the class uses them. On false, out is left
// untouched.
bool TDrill::getProfessorOptions(TDrill::ProfessorOptions &out) const
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (fixedLevel || !schoolClass || !access || classTopic.minAttempted == 0)
        return false;
    const TDrillTopicAccess::ClassFacts facts = access->classFacts(*schoolClass, topicFacts(topic).topicNum);
    if (!facts.useProfessor)
        return false;
    // The limits come from classTopic, where setClassTopic() has already chosen between class and
    // topic values. The flags are read afresh from the class.
    out.canIgnore = facts.ignoreProfessor;
    out.percUp = classTopic.percUp;
    out.percDown = classTopic.percDown;
    out.minAttempted = classTopic.minAttempted;
    return true;
}

int TDrill::classSyllabusNum() const
{
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (!schoolClass || !access)
        return TDrillTopicAccess::ClassFacts().syllabusNum;
    // The syllabus number belongs to the class as a whole, so no topic number is needed here.
    return access->classFacts(*schoolClass, 0).syllabusNum;
}

int TDrill::userNum() const
{
    return TDrillUserAccess::factsOf(user.get()).userNum;
}

// The question protocol

bool TDrill::useLibraryQuestion()
{
    // Decides the source of the coming question and must run before newQuestion(), since
    // generate() follows the flag set here. The choices are tried in order: a question under
    // review, no level at all, a fixed sequence, and last the share of library questions the level
    // asks for.
    TDrillTopicAccess *access = TDrillTopicAccess::instance();
    TTopicLevel *level = currentLevel();
    if (reviewQuestion) {
        // A review repeats the source of the original question: a positive number is a library
        // question, otherwise the drill had made it.
        libraryQuestion = reviewQuestionNum > 0;
    } else if (!level || !access) {
        libraryQuestion = false;
    } else {
        const TDrillTopicAccess::LevelQuestions questions = access->levelQuestions(*level);
        if (!questions.sequence.isEmpty()) {
            // The sequence is walked by the count of questions answered so far and starts over at
            // its end; an entry of 0 or less means a generated question. With the sequence 12, 0,
            // 7 and four questions counted, 4 % 3 gives 1, the entry 0, so the drill generates
            // this one. As countAttempt() moves the count, a question nobody has answered does not
            // advance it.
            libraryQuestion = questions.sequence.at(counters.que % questions.sequence.size()) > 0;
        } else if (questions.questions.isEmpty() || questions.contentPercentage <= 0) {
            libraryQuestion = false;
        } else if (topicFacts(topic).customTopic || questions.contentPercentage >= 100) {
            // A custom topic uses its library questions whatever the percentage, provided it is
            // above zero. For other topics a share below 100 is drawn by chance for each question.
            libraryQuestion = true;
        } else {
            libraryQuestion = TRandom::randomPercent(questions.contentPercentage);
        }
    }
    // The engine is made at the first library question and kept for later ones. Without a factory
    // it stays null, and generate() and the rest fall back to the drill's own methods although the
    // flag is true.
    if (libraryQuestion && !genericInfo && libraryEngineFactory())
        genericInfo = libraryEngineFactory()(this);
    return libraryQuestion;
}

QString TDrill::generate()
{
    return (libraryQuestion && genericInfo) ? genericInfo->generateQuestion() : generateQuestion();
}

// Clears what the last question left behind and then generates. The resets come before generate()
// so that the generator can set these values itself; a reset afterwards would wipe out its
// choices.
bool TDrill::newQuestion(TTaskResult &result)
{
    const TDrillTopicAccess::TopicFacts facts = topicFacts(topic);
    expandForm = facts.expandDrillForm;
    expandResultForm = facts.expandResultForm;
    attempts = 0;
    evaluateLater = false;
    triesCounted = 0;
    complexExpected = complexCorrect = complexIncorrect = 0;
    // In a review the counts of plays used were restored by copyFromReviewQuestion() and must
    // survive.
    if (!reviewQuestion) {
        plays.used = 0;
        plays2.used = 0;
    }
    // A random instrument is drawn once for the question and kept, so that getQuestion() gives the
    // assessor and the MIDI files the same one.
    instrument = options.randomInstrument ? randomMidiInstrument() : options.instrumentNumber;
    // The generator switches on the instruments it wants, and leftovers from the question before
    // would otherwise stay on offer. The index -1 means no default, as buildControllerParams()
    // finds no name for it.
    controllers.controllers.fill(false);
    controllers.defaultIndex = -1;
    const QString error = generate();
    if (!error.isEmpty()) {
        result.setError(error, TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}

// Turns the generated state into a question and its assessor, so newQuestion() must have succeeded
// first. The content is filled in the middle: values it may change are set before it, and gaps it
// may leave are closed after it.
bool TDrill::getQuestion(TDrill::Question &question, TDrillAssessor &assessor, TTaskResult &result,
                         int drillQuestionNum, int levelDefNum, bool giveFeedback, int taskEntryNum,
                         const QUuid &taskAttemptId)
{
    question.id = QUuid::createUuid();
    question.title = tr("Question %1").arg(drillQuestionNum);
    question.playAutomatically = playAutomatically;

    assessor.setLevelDefNum(levelDefNum);
    assessor.setTaskAttemptId(taskAttemptId);
    assessor.setTaskEntryNum(taskEntryNum);
    assessor.setGiveFeedback(giveFeedback);
    assessor.setDrillQuestionNum(drillQuestionNum);
    assessor.setEvaluateAnswerLater(evaluateLater);
    assessor.setNoFeedbackOrScore(noFeedbackOrScore);
    assessor.setAllowedRetries(classTopic.numRetries);
    assessor.setIsTest(isTest);
    assessor.setInstrument(instrument);
    const TDrillUserAccess::Facts userFacts = TDrillUserAccess::factsOf(user.get());
    const bool sendXml = userFacts.sendNotationXml;
    assessor.setSendNotationXml(sendXml);

    ProfessorOptions professor;
    // The options are attached only when they apply, so a question without them is one without
    // professor limits.
    if (getProfessorOptions(professor))
        question.professor = professor;

    const TDrillTopicAccess::TopicFacts facts = topicFacts(topic);
    if (topic) {
        question.topicCode = facts.code;
        assessor.setTopicCode(facts.code);
    } else {
        assessor.setTopicNum(-1);
    }

    if (libraryQuestion && genericInfo) {
        // The drill's own topic number is not used for a library question. It is set before the
        // engine runs, so an engine that knows a better number can still set it.
        assessor.setTopicNum(-1);
        if (!genericInfo->getQuestion(question, assessor, result)) {
            // The engine's error type and detail are kept; just the message is replaced by a
            // general one.
            result.setError(QStringLiteral("Could not get library question"), result.errorType(), result.detail());
            return false;
        }
    } else {
        if (topic)
            assessor.setTopicNum(facts.topicNum);
        if (!fillQuestion(question, &assessor)) {
            result.setError(QStringLiteral("Could not get level question"), TErrorTypeNS::etGeneralError);
            return false;
        }
    }

    // This can only switch the option on, so a question that has already allowed it is not
    // overruled by the user's setting.
    if (userFacts.allowPlayPause)
        question.allowPlayPause = true;
    // A tempo of 0 means not set. The question's tempo must be settled first, because the assessor
    // takes it over just below.
    if (question.tempo == 0)
        question.deriveTempo();
    // Tempo, tempo note and compound flag are copied together, so the assessor never mixes its own
    // tempo with the question's beat.
    if (assessor.tempo() == 0) {
        assessor.setTempo(question.tempo);
        assessor.setTempoNote(question.tempoNote);
        assessor.setTimeSigCompound(question.timeSigCompound);
    }
    for (const QSharedPointer<Choices> &choices : {question.choices, question.choices2}) {
        if (choices)
            choices->applyDefaultColumns();
    }
    for (const QSharedPointer<TSMF> &smf : {question.playSMF, question.prePlaySMF, question.previewStartSMF}) {
        if (!smf)
            continue;
        smf->ensureProgramChanges(instrument);
        // With the metronome off, track 10 is dropped from each file. The files are changed in
        // place through shared pointers, so other holders of them see the change too.
        if (!useMetronome)
            smf->removeTrack(10);
    }
    // Done last, so that the notation is taken from the question after all its parts have been
    // filled.
    if (sendXml)
        question.fillNotationXml();
    return true;
}

// Begins one more try at the same question. The plays start at zero again, so each try has the
// full allowance, while triesCounted stays, and countAttempt() therefore still knows the question
// has been counted.
void TDrill::startAttempt()
{
    ++attempts;
    complexExpected = complexCorrect = complexIncorrect = 0;
    plays.used = 0;
    plays2.used = 0;
    evaluateLater = false;
}

QString TDrill::checkAnswerComplete()
{
    return (libraryQuestion && genericInfo) ? genericInfo->isAnswerComplete() : isAnswerComplete();
}

void TDrill::checkAnswer()
{
    // The results of the last check are cleared first, because the check may set them: a detailed
    // score, later evaluation or no feedback. A drill that sets none of them gets plain right or
    // wrong scoring.
    complexExpected = complexCorrect = complexIncorrect = 0;
    evaluateLater = false;
    noFeedbackOrScore = false;
    presentation = false;
    feedbackText = (libraryQuestion && genericInfo) ? genericInfo->isAnswerCorrect() : isAnswerCorrect();
    // This must come before the text is cleared below. Otherwise "Incorrect." would turn into an
    // empty text and the wrong answer would count as correct.
    correct = feedbackText.isEmpty();
    // The form words a plain wrong answer itself.
    if (feedbackText == QLatin1String("Incorrect."))
        feedbackText.clear();
}

// No second try is given when the answer was right, is judged later or is not scored. The limit
// counts all tries, the first included: with 1 the first startAttempt() makes attempts 1, and 1 <
// 1 allows no retry; with 3 two more tries are possible.
bool TDrill::canRetry() const
{
    if (noFeedbackOrScore || evaluateLater || correct)
        return false;
    return attempts < classTopic.numRetries;
}

// Adds the checked try to the running totals, so it belongs after checkAnswer(). A question
// answered wrongly and then rightly, without a detailed score, adds 1 to que, 2 to att, 1 to cor,
// 2 to cxexp, 1 to cxinc and 1 to cxcor.
void TDrill::countAttempt(const QSharedPointer<TCourseEntryDrill> &entry)
{
    if (triesCounted++ == 0)
        ++counters.que;
    ++counters.att;
    // An unscored try still counts as asked and attempted, but leaves the marks and the detailed
    // score alone.
    if (noFeedbackOrScore)
        return;
    if (correct)
        ++counters.cor;
    const TDrillTopicAccess::EntryMarks marks = entry ? TDrillTopicAccess::entryMarks() : nullptr;
    // Without a detailed score the answer counts as one item. An answer to be judged later raises
    // only the expected items, neither the right nor the wrong ones, until someone has judged it.
    if (complexExpected <= 0) {
        ++counters.cxexp;
        if (correct) {
            ++counters.cxcor;
            // Marks are computed only for a course entry and only if a marks function is
            // registered. A plain right answer is passed as one correct item with none expected
            // and none wrong; a plain wrong one adds no marks.
            if (marks)
                counters.cxmarks += marks(*entry, 0, 1, 0);
        } else if (!evaluateLater) {
            ++counters.cxinc;
        }
    } else {
        counters.cxinc += complexIncorrect;
        counters.cxexp += complexExpected;
        counters.cxcor += complexCorrect;
        if (marks)
            counters.cxmarks += marks(*entry, complexExpected, complexCorrect, complexIncorrect);
    }
}

// The form is known here only as a widget, so the space key setting travels as a dynamic property
// that the form can read by name. A null form means the drill has none and is passed on.
QWidget *TDrill::createResultForm(QWidget *parent)
{
    QWidget *form = (libraryQuestion && genericInfo) ? genericInfo->resultForm(parent) : resultForm(parent);
    if (form)
        form->setProperty("spaceIsAnswerKey", spaceIsAnswerKey);
    return form;
}

// Stores the state of the runner in the question's record. The score fields take the running
// totals and are skipped for a question not yet attempted, while plays, recordings and time are
// stored in either case.
void TDrill::copyScoreToResult(TDrill::ContentInfo &record) const
{
    if (record.state != ContentInfo::qsNotAttempted) {
        record.expectedItems = counters.cxexp;
        record.correctItems = counters.cxcor;
        record.incorrectItems = counters.cxinc;
        record.marks = counters.cxmarks;
        record.evaluateLater = evaluateLater;
        record.noFeedbackOrScore = noFeedbackOrScore;
    }
    record.playsUsed = plays.used;
    record.plays2Used = plays2.used;
    record.recordsUsed = records.used;
    // Adds the time since runnerTime but does not move that start, so this should run once per
    // showing: calls after 10 and 15 seconds would add 25 seconds. Without a valid start no time
    // is added.
    if (record.runnerTime.isValid())
        record.timeSpentMsecs += int(record.runnerTime.msecsTo(QDateTime::currentDateTime()));
}

// Puts the drill into review of a recorded question, or ends the review when record is null. While
// reviewQuestion is set, useLibraryQuestion() goes by the recorded number and newQuestion() keeps
// the play counts restored here.
void TDrill::copyFromReviewQuestion(TDrill::ContentInfo *record)
{
    if (!record) {
        reviewQuestionNum = 0;
        reviewQuestion.clear();
        reviewAssessor.clear();
        reviewAnswer.clear();
        return;
    }
    qCDebug(lcDrill) << "copyFromReviewQuestion: questionNum" << record->id << "state" << record->state
                     << "hasQuestion" << !record->question.isNull() << "hasAssessor" << !record->assessor.isNull()
                     << "hasAnswer" << !record->answer.isNull();
    reviewQuestionNum = record->id;
    reviewQuestion = record->question;
    reviewAssessor = record->assessor;
    reviewAnswer = record->answer;
    plays.used = record->playsUsed;
    plays2.used = record->plays2Used;
    records.used = record->recordsUsed;
    // The time spent on the question grows by this showing only, not by the time since the
    // question was first shown.
    record->runnerTime = QDateTime::currentDateTime();
}

QSharedPointer<Tapping::Question> TDrill::currentTapQuestion()
{
    return (libraryQuestion && genericInfo) ? genericInfo->tapQuestion() : tapQuestion();
}

QSharedPointer<TDrill::UserAnswer> TDrill::answerRecord()
{
    return {};
}

QSharedPointer<TDrill::UserAnswer> TDrill::currentAnswerRecord()
{
    // The engine keeps the answer to a library question. The drill's own answerRecord() gives null
    // by default, so callers must expect no record.
    return (libraryQuestion && genericInfo) ? genericInfo->userAnswer() : answerRecord();
}

// Other operations

QString TDrill::drillTitle() const
{
    if (!topic)
        return tr("Custom Question");
    // The formatted name doubles an ampersand for the labels that take it as a mnemonic;
    // a window title shows it once.
    QString name = topicFacts(topic).formattedName;
    // A caret in the formatted name stands for a space, so "Scales^and^Modes && Keys" becomes
    // "Scales and Modes & Keys".
    return name.replace(QLatin1Char('^'), QLatin1Char(' ')).replace(QLatin1String("&&"), QLatin1String("&"));
}

// Gives the clef of the user's instrument only when the user wants it used in drills and its key
// range is found; in the other cases the result is ClefNone.
int TDrill::instrumentClef() const
{
    const TDrillUserAccess::Facts facts = TDrillUserAccess::factsOf(user.get());
    if (!facts.useInstrumentForDrills || facts.instrumentKeyRangeNum <= 0)
        return TInstrumentKeyRange::ClefNone;
    const QSharedPointer<TInstrumentKeyRange> range = TInstrumentData::instance().findKeyRange(facts.instrumentKeyRangeNum);
    return range ? range->defaultClef() : int(TInstrumentKeyRange::ClefNone);
}

bool TDrill::isMixerAvailable() const
{
    // A question without a topic has nothing to forbid the mixer, so the option alone decides.
    return options.mixerAvailable != 0 && (!topic || topicFacts(topic).libraryMidiMixer);
}

// The score display setting chooses the form: 0 gives a plain sentence, 1 a table with questions
// and detailed score, and other values a table with the attempts and the score. Setting 1 also
// falls back to the sentence for a topic without detailed scoring, where the second row would add
// nothing.
QString TDrill::resultsSummaryHtml() const
{
    const int display = TDrillSettings::current().scoreDisplay;
    // The total shown is the judged items, right plus wrong, not the expected ones. With 6 right
    // and 2 wrong out of 10 expected, the table reads 6 / 8.
    const int complexTotal = counters.cxcor + counters.cxinc;
    if (display == 0 || (display == 1 && topic && !topicFacts(topic).usesComplexScoring))
        return tr("You answered %1 out of %2 question(s) correctly.").arg(counters.cor).arg(counters.att);
    if (display == 1) {
        // The placeholders are filled in number order, and the call with two arguments fills %4
        // and %5 together. A new cell in the middle means renumbering the ones after it.
        return QStringLiteral("<html><body><table><tr><td width=140>%1</td><td align=\"right\">%2 / %3 = </td><td "
                              "align=\"right\">%4%</td></tr><tr><td>%5</td><td align=\"right\">%6 / %7 = </td><td "
                              "align=\"right\">%8%</td></tr></table></body></html>")
            .arg(tr("Questions"))
            .arg(counters.cor)
            .arg(counters.att)
            .arg(counters.correctPercentText(false), tr("Detailed Score"))
            .arg(counters.cxcor)
            .arg(complexTotal)
            .arg(counters.complexPercentText(false));
    }
    return QStringLiteral("<html><body><table><tr><td width=140>%1</td><td align=\"right\">%2 </td></tr><tr><td>%3"
                          "</td><td align=\"right\">%4 / %5 = </td><td align=\"right\">%6%</td></tr></table></body>"
                          "</html>")
        .arg(tr("Questions"))
        .arg(counters.att)
        .arg(tr("Score"))
        .arg(counters.cxcor)
        .arg(complexTotal)
        .arg(counters.complexPercentText(false));
}

// Tries out the current level by generating sample questions and reports an error if any of them
// fails. A topic on the unchecked list passes at once, even without a level.
bool TDrill::checkLevelGenerates(TTaskResult &result, const QString &programName)
{
    const int topicNum = topicFacts(topic).topicNum;
    if (uncheckedTopics().contains(topicNum))
        return true;
    if (!currentLevel()) {
        result.setError(tr("There is no level to check."), TErrorTypeNS::etGeneralError);
        return false;
    }
    // The source is chosen once, so all the samples are of the same kind.
    useLibraryQuestion();
    constexpr int sampleQuestions = 5;
    QStringList errors;
    for (int i = 0; i < sampleQuestions; ++i) {
        // Calls generate() directly, so the resets in newQuestion() do not run between samples.
        // Repeated errors are kept once: five failures with the same text give one line of detail.
        const QString error = generate();
        if (!error.isEmpty() && !errors.contains(error))
            errors.append(error);
    }
    if (errors.isEmpty())
        return true;
    QString message = tr("%1 is having problems reliably generating a question with the settings that you have "
                         "applied in this topic.")
                          .arg(programName)
                      + QStringLiteral("\n\n");
    if (topicNum == MelodyAlterationTopic) {
        message += tr("For example, you may have asked for melodies of 1 bar, with 5 alterations.  Depending on the "
                      "rhythmic values used to create the melody, the single bar may not even contain 5 different "
                      "rhythmic values, and hence the requested number of alterations cannot be made.")
                   + QStringLiteral("\n\n") + tr("To solve this issue, please try:") + QLatin1Char('\n')
                   + tr("- Increasing the 'Number of Bars' of the extract") + QLatin1Char('\n')
                   + tr("- Decreasing the number of 'Alterations per Melody'") + QLatin1Char('\n')
                   + tr("- Increasing the 'Rhythm Difficulty' setting for the selected meters.");
    } else {
        message += tr("You may need to adjust the settings.");
    }
    // The user reads the advice; the generator's own texts go into the detail, one per line.
    result.setError(message, TErrorTypeNS::etGeneralError, errors.join(QLatin1Char('\n')));
    return false;
}

namespace {

// The names a note string gives the note, with its octave: "O5F#".
QString octaveNoteText(int noteName, int octave)
{
    return QStringLiteral("O%1%2").arg(octave).arg(noteNameQString(noteName));
}

// The solfege ladder from the top down: the top do when the ladder spans more than one
// octave, then every degree with its sharp, natural and flat where the key has them.
QList<TDrill::SolfegeNote> solfegeLadder(const TSolfegeOptions &solfege)
{
    // Note names are numbered with five to a letter, so seven letters take up 0 to 34 and 35 is
    // the first number that is no note. Dividing a natural's number by five and adding one gives
    // its letter from 1 to 7: 10 gives letter 3.
    constexpr int notesPerLetter = 5;
    constexpr int lettersPerOctave = 7;
    constexpr int noNote = 35;
    QList<TDrill::SolfegeNote> notes;
    int letter = int(noteNameNatural(solfege.doNoteName)) / notesPerLetter + 1;
    // The walk begins at the top do and goes down. With a base octave of 4 and one octave, it
    // starts in 5 and ends on the do in 4.
    int octave = solfege.octaveBase + solfege.octaveCount;
    auto add = [&](int degree, int column) {
        // The table holds a fixed number of slots for each degree, one per column, with degrees
        // counted from 1. A slot outside 0 to 34 has no note in this key, and the row is left out.
        const int noteName = solfege.degreeTable.at(size_t((degree - 1) * TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE + column));
        if (noteName < 0 || noteName >= noNote)
            return;
        TDrill::SolfegeNote note;
        note.text = solfege.syllable(degree, column);
        if (column == TSolfegeEnumNS::ssSharp)
            note.style = QStringLiteral("sharp");
        else if (column == TSolfegeEnumNS::ssFlat)
            note.style = QStringLiteral("flat");
        else
            note.style = (degree == 1 || degree == 4) ? QStringLiteral("single") : QStringLiteral("middle");
        note.pitch = octaveNoteText(noteName, octave);
        note.midi = noteNameToMidi(noteName, octave);
        notes.append(note);
    };
    // Added before the walk moves letter or octave, so it gets the highest octave. With two
    // octaves the ladder has at most 1 + 2 * 7 * 3 = 43 rows.
    if (solfege.octaveCount > 1)
        add(1, TSolfegeEnumNS::ssBase);
    for (int round = 0; round < solfege.octaveCount; ++round) {
        for (int degree = lettersPerOctave; degree >= 1; --degree) {
            // The octave falls when the letter steps below 1, not when the degree passes do. With
            // do on letter 3 and a start in octave 5, degrees 7 and 6 use letters 2 and 1 in
            // octave 5, and degree 5 wraps to letter 7 in octave 4. The letter carries on across
            // rounds.
            if (--letter < 1) {
                letter = lettersPerOctave;
                --octave;
            }
            add(degree, TSolfegeEnumNS::ssSharp);
            add(degree, TSolfegeEnumNS::ssBase);
            add(degree, TSolfegeEnumNS::ssFlat);
        }
    }
    return notes;
}

} // namespace

// Describes the instruments for a question from the flags the generator set after newQuestion()
// cleared them. The piano and guitar have a flag of their own, while the piano roll and the ladder
// are on offer when their data is filled.
void TDrill::buildControllerParams(TDrill::ControllerParams &out, TMidiPlayList &notes, bool sharpsHint,
                                   bool showFirstNote) const
{
    out = ControllerParams();
    out.enabled = controllers.entryEnabled;
    out.sticky = controllers.stickyKeys;
    out.disableOther = controllers.disableOtherEntry;
    out.guitar = controllers.controllers[TLevelControllers::Guitar];
    // The default is named even if that instrument's own flag is off; an index not listed, such as
    // -1, leaves the name empty.
    switch (controllers.defaultIndex) {
    case TLevelControllers::Keyboard:
        out.defaultController = QStringLiteral("piano");
        break;
    case TLevelControllers::Guitar:
        out.defaultController = QStringLiteral("guitar");
        break;
    case TLevelControllers::SolfegeLadder:
        out.defaultController = QStringLiteral("solfege");
        break;
    case TLevelControllers::PianoRoll:
        out.defaultController = QStringLiteral("pianoroll");
        break;
    default:
        break;
    }
    if (controllers.controllers[TLevelControllers::Keyboard]) {
        out.piano = true;
        PianoParams piano;
        piano.octaveAdjustDisplay = options.pianoRollOctaveAdjust();
        piano.keyboardNamesOnWhite = ControllerOptions::NamesOnKeys(options.keyboardLabels);
        out.pianoParams = piano;
    }
    if (controllers.controllers[TLevelControllers::PianoRoll]) {
        PianoRollParams roll;
        roll.numBars = 1;
        roll.octaveAdjustDisplay = options.pianoRollOctaveAdjust();
        roll.keyboardNamesOnWhite = ControllerOptions::NamesOnKeys(options.pianoRollLabels);
        out.pianoRoll = roll;
    }
    if (controllers.controllers[TLevelControllers::SolfegeLadder])
        out.solfege = solfegeLadder(options.solfege);
    out.showFirstNote = showFirstNote;
    out.treatAsSharp = notes.prefersSharps(sharpsHint);
    QStringList expected;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        // Rests and callback entries sound no note the student could play, so they are not
        // expected.
        if (!note.rest && !note.callBack)
            expected.append(octaveNoteText(note.noteName, note.octave));
    }
    // The names are joined by commas and encoded as base64: "O5F#,O4F#" becomes "TzVGIyxPNEYj".
    // Without notes the result is an empty string.
    out.expectedNotesV2 = QString::fromLatin1(expected.join(QLatin1Char(',')).toLatin1().toBase64());
}

void TDrill::callShowDrillInformation(QWidget *parent)
{
    showDrillInformation(parent);
}

// Called by a check to give a detailed score in place of plain right or wrong; countAttempt() uses
// it when expected is above zero. Mind the order: incorrect comes before correct here, while the
// marks function takes correct first.
void TDrill::setComplexResult(int expected, int incorrect, int correct)
{
    complexExpected = expected;
    complexIncorrect = incorrect;
    complexCorrect = correct;
}

QString TDrill::tapHint()
{
    return tr("Use your spacebar or MIDI keyboard.  When you have finished just stop and wait.");
}

QString TDrill::tapHintKeyboard()
{
    return tr("Use your computer keyboard or MIDI keyboard.  When you have finished just stop and wait.");
}

QString TDrill::tapHintTwoHands()
{
    return tr("Use 'F' for the left hand and 'J' for the right hand.\nOn a MIDI keyboard, use a key below middle C "
              "for the left hand and a key above middle C for the right hand.");
}

int TDrill::remainingCount(const UseLimit &limit)
{
    // A negative limit means unlimited and is returned as -1. Otherwise the rest never falls below
    // zero: a limit of 3 with 5 used gives 0.
    return limit.limit < 0 ? -1 : qMax(limit.limit - limit.used, 0);
}

// Takes one use if the limit allows it; a refusal leaves the count unchanged. Uses are counted
// without a limit too, because copyScoreToResult() stores how many there were.
bool TDrill::consumeUse(UseLimit &limit)
{
    if (limit.limit >= 0 && limit.used >= limit.limit)
        return false;
    ++limit.used;
    return true;
}
