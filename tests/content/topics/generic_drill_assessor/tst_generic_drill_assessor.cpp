/*
 * Checks that a TGenericDrillAssessor starts with known defaults, survives being written to JSON
 * and read back, and behaves as expected when its notations are reset or marking is asked for. One
 * helper gives an assessor non-default values, another lists the class's own properties through
 * Qt's meta-object, and the round trip walks that list so that each declared property is covered
 * without being named. The other tests feed small JSON snippets or single settings to a new
 * assessor and look at the resulting state. Functions ending in _data supply the rows that the
 * test of the same name fetches by column name. No state is shared between tests, as each builds
 * its own assessor and scores.
 */
#include "../../../notation/notation_voice/voice_text.h"
#include "content/topics/generic_drill_assessor.h"
#include "core/json/json_value.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// Builds a score with one added part and puts the text into the first voice of its first measure,
// the same place sameScore() looks. The mode goes into documentMouseMode only, so a test can set
// mouseMode to something else and see whether it is restored.
QSharedPointer<TNotationScore> scoreOf(const QString &voice, int documentMode = 0)
{
    auto score = QSharedPointer<TNotationScore>::create();
    voiceFromText(*score->PartAdd(-1)->Measure(0)->Voice(0), voice);
    score->Relayout();
    score->documentMouseMode = documentMode;
    return score;
}

// Wraps the text in an array because a JSON document is expected to have an array or object at the
// top, then takes the element out again: "{}" is parsed as "[{}]" and yields the empty object.
// Text that doesn't parse gives an empty array, so the result is an undefined value.
QJsonValue parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

// Every stored property with a value other than its default.
void fill(TGenericDrillAssessor &assessor)
{
    // The round trip compares these three through their getters after its property loop, so they
    // need distinctive values like the rest.
    assessor.setQuestionType(TDrill::Question::Tap);
    assessor.setQuestionValue(4711);
    assessor.setChoice(1);

    // The two choices differ in what they carry: the first has a notation and a play extract, the
    // second only an image extract and a null notation. Both the set and the unset form of each
    // field therefore pass through the JSON.
    auto first = TGenericDrillChoicePtr::create();
    first->questionChoiceIndex = 2;
    first->drillLabel = QStringLiteral("A");
    first->drillNotation = scoreOf(QStringLiteral("4=C 4=E 2=G"));
    first->playExtractNum = 31;
    auto second = TGenericDrillChoicePtr::create();
    second->questionChoiceIndex = 0;
    second->drillLabel = QStringLiteral("B");
    second->imageExtractNum = 32;
    assessor.setDrillChoices({ first, second });

    Tapping::Options options;
    options.tempo = 72;
    options.allowedErrorTicks = 64;
    options.libraryDrillType = Tapping::drillDuringPlay;
    options.usingMetronome = false;
    options.drumNumberLeft = 37;
    assessor.setOptions(options);
    Tapping::TapItem tap;
    tap.time = 256;
    tap.key = Tapping::tkRight;
    assessor.setCorrectTimes({ tap });

    // The play list needs notes in it, since the round trip compares the note-on ticks of track 0
    // and two empty lists would match whatever was stored.
    auto smf = QSharedPointer<TSMF>::create();
    TMidiPlayList list;
    list.addNoteNum(60, 4, 0, true);
    list.addNoteNum(62, 4, 0, true);
    smf->setTimeSig(8);
    smf->setPlayList(list, 0);
    assessor.setQuestionSMF(smf);

    assessor.setJazzChordSymbols({ { 1, QStringLiteral("maj7") }, { 4, QStringLiteral("m7") } });
    assessor.setFiguredSystem(FiguredSystemNS::FiguredSystem::Cad64);
    assessor.setNotationCompare(scoreOf(QStringLiteral("2=D 2=F")));
    assessor.setOctavesSameStructure(true);
    assessor.setOctavesUseIntervals(true);
    assessor.setScoringAllPitches(true);
    assessor.setNoteTextAbove(true);
    assessor.setNoteTextOptional(true);
    assessor.setTextMaxChars(40);
    assessor.setRhythmOption(2);
    assessor.setNoteTextPalette(true);
    assessor.setNoteTextType(TNotationContentOptions::NoteTextType::Radio);
    assessor.setScoringMode(TNotationContentOptions::ScoringPitchBars);
    assessor.setDrillTitle(QStringLiteral("Cadences"));
    assessor.setBeamingAdvanced(true);
    assessor.setBeamingCorrect({ scoreOf(QStringLiteral("8=C 8=D 4=E 2=F")), scoreOf(QStringLiteral("4=C 4=D 2=E")) });
    assessor.setBeamingDrum(38);
    // The rulesets must not be empty: an empty byte array is left out of the JSON, and the filled
    // round trip expects each declared property to be present.
    assessor.setCounterpointRuleset(QByteArrayLiteral("{\"species\":1}"));
    assessor.setCounterpointSpecies(QStringLiteral("first"));
    assessor.setParwriRuleset(QByteArrayLiteral("{\"rules\":[]}"));
    // Set to false because this flag, like choproAssessInversions below, is true in a new
    // assessor.
    assessor.setShowDrillScore(false);
    assessor.setFiguredChordsEdit(true);
    assessor.setFiguredKeyEnter(true);
    assessor.setFiguredModsEnter(true);
    assessor.setChoproAssessInversions(false);

    LibraryDrill::AssessorExtendedAnswer slot;
    slot.choiceNums = { 5, 6, 7 };
    slot.correctNums = { 6 };
    // Score 2 and answer index 1 differ from the 1 and 0 a slot gets when its JSON lacks those
    // keys, so a value lost on the way doesn't come back looking right.
    slot.answerIndex = 1;
    slot.score = 2;
    LibraryDrill::AssessorExtendedQuestion question;
    question.text = QStringLiteral("The chord is |");
    question.delimiter = QStringLiteral("|");
    question.answers = { slot };
    LibraryDrill::AssessorExtendedQuestions extended;
    extended.answerCount = 2;
    extended.questions = { question };
    assessor.setExtended(extended);
    LibraryDrill::AssessorTextSingle text;
    text.allowed = QStringLiteral("Bach\nJ. S. Bach");
    text.caseInsensitive = true;
    text.stripInternal = true;
    assessor.setTextSingle(text);
    Transpose::Params transpose;
    transpose.octavesAdjust = -1;
    transpose.action = QStringLiteral("up");
    assessor.setAppliedTranspose(transpose);
}

// Starts at propertyOffset(), which skips properties inherited from base classes. A property added
// to the assessor joins the round trip by itself: it then needs a non-default value in fill(), and
// an entry in nullByDefault if a new assessor leaves it null.
QList<QMetaProperty> ownProperties()
{
    QList<QMetaProperty> list;
    const QMetaObject &meta = TGenericDrillAssessor::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        list.append(meta.property(i));
    return list;
}

// Compares shape, not content: the number of bars and the number of entries in the first voice of
// the first measure. A score that isn't null must have a first part, as it is read without a
// further check.
bool sameScore(const QSharedPointer<TNotationScore> &a, const QSharedPointer<TNotationScore> &b)
{
    // Two null pointers count as the same and one null as different. Returning here also keeps the
    // lines below from dereferencing null.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a->BarCount() == b->BarCount() && a->Part(0)->Measure(0)->Voice(0)->Count()
        == b->Part(0)->Measure(0)->Voice(0)->Count();
}

} // namespace

// Qt Test runs the private slots in the order declared, calling the matching _data slot before a
// test and then the test once for each row. A new data slot must have its test's exact name plus
// _data to be found.
class TGenericDrillAssessorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void readingRules_data();
    void readingRules();
    void enumerationKeys_data();
    void enumerationKeys();
    void creativeOptionsPointer();
    void resetAttachedNotations();
    void tapsDuringPlay_data();
    void tapsDuringPlay();
    void markingNeedsTheLibraryQuestion();
};

// These are the baseline values that fill() has to move away from.
void TGenericDrillAssessorTest::defaults()
{
    TGenericDrillAssessor assessor;
    QCOMPARE(assessor.options(), Tapping::Options());
    QCOMPARE(assessor.options().libraryDrillType, Tapping::drillNotSet);
    QCOMPARE(assessor.figuredSystem(), FiguredSystemNS::FiguredSystem::Unknown);
    QCOMPARE(assessor.noteTextType(), TNotationContentOptions::NoteTextType::Edit);
    // Compared as int because the getter returns the mode as a number, unlike noteTextType()
    // above.
    QCOMPARE(assessor.scoringMode(), int(TNotationContentOptions::ScoringBoth));
    QVERIFY(assessor.showDrillScore());
    QVERIFY(assessor.choproAssessInversions());
    // The three optionals must hold no value at all, which is not the same as holding an empty
    // one; readingRules() checks that difference for textSingle.
    QVERIFY(!assessor.extended().has_value());
    QVERIFY(!assessor.textSingle().has_value());
    QVERIFY(!assessor.appliedTranspose().has_value());
    QVERIFY(assessor.questionSMF().isNull());
    QVERIFY(assessor.notationCompare().isNull());
}

void TGenericDrillAssessorTest::jsonRoundTrip_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("default") << false;
    QTest::newRow("filled") << true;
}

// The state kept with a question's result, read back into a new assessor for review.
void TGenericDrillAssessorTest::jsonRoundTrip()
{
    QFETCH(bool, filled);

    TGenericDrillAssessor assessor;
    if (filled)
        fill(assessor);
    // The excluded names can't include a property the assessor itself declares, since the filled
    // row requires each of those in the object.
    const QJsonObject object = qobjectToJson(&assessor, jsonExcludedNames()).toObject();

    // Absent and null values (empty byte arrays too) are left out; everything else is
    // written under its name.
    static const QStringList nullByDefault{ "questionSMF", "notationCompare", "extended", "textSingle",
                                            "appliedTranspose", "counterpointRuleset", "parwriRuleset" };
    for (const QMetaProperty &property : ownProperties()) {
        const QString name = QString::fromLatin1(property.name());
        // Tests both directions. When filled, each name must be present; by default textMaxChars
        // must be present while questionSMF, being in the list, must be absent.
        QVERIFY2(object.contains(name) == (filled || !nullByDefault.contains(name)), property.name());
    }
    // Enumerations are stored by key and not by number, so renaming an enumerator changes the
    // stored form.
    if (filled) {
        QCOMPARE(object.value(QStringLiteral("figuredSystem")).toString(), QStringLiteral("Cad64"));
        QCOMPARE(object.value(QStringLiteral("noteTextType")).toString(), QStringLiteral("Radio"));
        QCOMPARE(object.value(QStringLiteral("drillChoices")).toArray().size(), 2);
        QCOMPARE(object.value(QStringLiteral("extended")).toObject().value(QStringLiteral("answerCount")).toInt(), 2);
    }

    TGenericDrillAssessor restored;
    QVERIFY(qobjectFromJson(object, &restored));
    for (const QMetaProperty &property : ownProperties()) {
        const QString name = QString::fromLatin1(property.name());
        // The list holds shared pointers, which compare by address, and reading creates new choice
        // objects. Comparing the property values would fail on equal content, so the fields are
        // compared one by one; the score properties below have their own branches for the same
        // reason.
        if (name == QLatin1String("drillChoices")) {
            const TGenericDrillChoiceList original = assessor.drillChoices();
            const TGenericDrillChoiceList copy = restored.drillChoices();
            // A failed QCOMPARE leaves the function, so the size check keeps at(i) in range.
            QCOMPARE(copy.size(), original.size());
            for (int i = 0; i < copy.size(); ++i) {
                QCOMPARE(copy.at(i)->questionChoiceIndex, original.at(i)->questionChoiceIndex);
                QCOMPARE(copy.at(i)->drillLabel, original.at(i)->drillLabel);
                QCOMPARE(copy.at(i)->playExtractNum, original.at(i)->playExtractNum);
                QCOMPARE(copy.at(i)->imageExtractNum, original.at(i)->imageExtractNum);
                QVERIFY(sameScore(copy.at(i)->drillNotation, original.at(i)->drillNotation));
            }
        } else if (name == QLatin1String("questionSMF")) {
            // A default assessor stores no SMF and must read back null; the ticks are compared
            // only when filled, when there is an object to dereference.
            QCOMPARE(restored.questionSMF().isNull(), !filled);
            if (filled)
                QCOMPARE(restored.questionSMF()->noteOnTicks(0), assessor.questionSMF()->noteOnTicks(0));
        } else if (name == QLatin1String("notationCompare")) {
            QVERIFY(sameScore(restored.notationCompare(), assessor.notationCompare()));
        } else if (name == QLatin1String("beamingCorrect")) {
            QCOMPARE(restored.beamingCorrect().size(), assessor.beamingCorrect().size());
            for (int i = 0; i < restored.beamingCorrect().size(); ++i)
                QVERIFY(sameScore(restored.beamingCorrect().at(i), assessor.beamingCorrect().at(i)));
        } else {
            // Relies on the property's type being comparable inside a QVariant. A new property
            // that holds pointers needs a branch of its own above.
            QVERIFY2(property.read(&restored) == property.read(&assessor), property.name());
        }
    }
    QCOMPARE(restored.questionType(), assessor.questionType());
    QCOMPARE(restored.questionValue(), assessor.questionValue());
    QCOMPARE(restored.choice(), assessor.choice());
}

void TGenericDrillAssessorTest::readingRules_data()
{
    QTest::addColumn<QString>("json");
    // The first word chooses what readingRules() inspects and how it formats it; the rest must
    // match that text exactly.
    QTest::addColumn<QString>("read"); // what the state reads back as

    // The fields are index, label, play extract, image extract and notation. The JSON has no
    // imageExtractNum, so -1 stands in fourth place.
    QTest::newRow("choice without notation")
        << R"({"drillChoices":[{"questionChoiceIndex":3,"drillLabel":"x","playExtractNum":9}]})"
        << "choices 3/x/9/-1/no-notation";
    QTest::newRow("choice with only its index") << R"({"drillChoices":[{"questionChoiceIndex":1}]})"
                                                << "choices 1//-1/-1/no-notation";
    // A slot without a score reads as worth 1, and without an answer index as 0.
    QTest::newRow("answer slot without score")
        << R"({"extended":{"answerCount":1,"questions":[{"text":"t","answers":[{"choiceNums":[4],"correctNums":[4]}]}]}})"
        << "extended 1 t score 1 index 0";
    // Null leaves the optional without a value, while the empty object in the next row creates one
    // with empty text and both flags off.
    QTest::newRow("text check null") << R"({"textSingle":null})" << "text absent";
    QTest::newRow("text check empty object") << R"({"textSingle":{}})" << "text present '' 0 0";
    // In the raw string \n is a JSON escape, and in the expected text it is a real newline; they
    // agree once the JSON is parsed. The unknown key inside the object is skipped without losing
    // its neighbours.
    QTest::newRow("text check") << R"({"textSingle":{"allowed":"a\nb","caseInsensitive":true,"unknown":1}})"
                                << "text present 'a\nb' 1 0";
    QTest::newRow("unknown keys are ignored") << R"({"noSuchProperty":5,"textMaxChars":12})" << "chars 12";
}

void TGenericDrillAssessorTest::readingRules()
{
    QFETCH(QString, json);
    QFETCH(QString, read);

    TGenericDrillAssessor assessor;
    qobjectFromJson(QJsonDocument::fromJson(json.toUtf8()).object(), &assessor);
    QString actual;
    if (read.startsWith(QLatin1String("choices"))) {
        QStringList items;
        for (const TGenericDrillChoicePtr &choice : assessor.drillChoices())
            items << QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(choice->questionChoiceIndex)
                         .arg(choice->drillLabel)
                         .arg(choice->playExtractNum)
                         .arg(choice->imageExtractNum)
                         .arg(choice->drillNotation ? QStringLiteral("notation") : QStringLiteral("no-notation"));
        actual = QStringLiteral("choices ") + items.join(u' ');
        // No row's JSON names these members, so reading must leave them at their initial values.
        for (const TGenericDrillChoicePtr &choice : assessor.drillChoices()) {
            QVERIFY(choice->libraryChoice.isNull());
            QVERIFY(choice->imageData.isEmpty());
            QCOMPARE(choice->imageProperties, TContentImageProperties());
        }
    } else if (read.startsWith(QLatin1String("extended"))) {
        QVERIFY(assessor.extended().has_value());
        // Kept in a local because slot below is a reference into it.
        const LibraryDrill::AssessorExtendedQuestions extended = *assessor.extended();
        QCOMPARE(extended.questions.size(), 1);
        QCOMPARE(extended.questions.at(0).answers.size(), 1);
        const LibraryDrill::AssessorExtendedAnswer &slot = extended.questions.at(0).answers.at(0);
        QCOMPARE(slot.choiceNums, QList<int>{ 4 });
        actual = QStringLiteral("extended %1 %2 score %3 index %4")
                     .arg(extended.answerCount)
                     .arg(extended.questions.at(0).text)
                     .arg(slot.score)
                     .arg(slot.answerIndex);
    } else if (read.startsWith(QLatin1String("text"))) {
        if (!assessor.textSingle())
            actual = QStringLiteral("text absent");
        else
            actual = QStringLiteral("text present '%1' %2 %3")
                         .arg(assessor.textSingle()->allowed)
                         .arg(int(assessor.textSingle()->caseInsensitive))
                         .arg(int(assessor.textSingle()->stripInternal));
    } else {
        actual = QStringLiteral("chars %1").arg(assessor.textMaxChars());
    }
    QCOMPARE(actual, read);
}

void TGenericDrillAssessorTest::enumerationKeys_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    // True if the key names an enumerator. Such rows are also written back to JSON; unknown keys
    // read as -1, which has no key to write.
    QTest::addColumn<bool>("known");

    QTest::newRow("selections highlight") << "selections" << "SelectionsHighlight" << 5 << true;
    QTest::newRow("selections unknown") << "selections" << "Highlight" << -1 << false;
    QTest::newRow("scoring pitch bars") << "scoring" << "ScoringPitchBars" << 3 << true;
    // Keys are matched with regard to case: the same letters in lower case give -1, not 3.
    QTest::newRow("scoring unknown") << "scoring" << "scoringpitchbars" << -1 << false;
    QTest::newRow("figured key edit") << "figuredKey" << "Edit" << 3 << true;
    QTest::newRow("figured key unknown") << "figuredKey" << "Show2" << -1 << false;
}

void TGenericDrillAssessorTest::enumerationKeys()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(bool, known);

    const QJsonValue json(key);
    if (type == QLatin1String("selections")) {
        QCOMPARE(int(jsonToValue<TNotationContentOptions::SelectionsAction>(json)), value);
        if (known)
            QCOMPARE(variantToJson(QVariant::fromValue(TNotationContentOptions::SelectionsAction(value))), json);
    } else if (type == QLatin1String("scoring")) {
        QCOMPARE(int(jsonToValue<TNotationContentOptions::TScoringMode>(json)), value);
        if (known)
            QCOMPARE(variantToJson(QVariant::fromValue(TNotationContentOptions::TScoringMode(value))), json);
    } else {
        // Reached for any type text other than the two above, so a new enumeration needs its own
        // branch.
        QCOMPARE(int(jsonToValue<TFiguredChordsSelectionTypeNS::FiguredKeyAction>(json)), value);
        if (known)
            QCOMPARE(variantToJson(QVariant::fromValue(TFiguredChordsSelectionTypeNS::FiguredKeyAction(value))), json);
    }
}

void TGenericDrillAssessorTest::creativeOptionsPointer()
{
    using Pointer = QSharedPointer<TNotationCreativeOptions>;
    // A null pointer and JSON null stand for each other, whereas an empty object gives a real
    // options object holding the defaults.
    QVERIFY(variantToJson(QVariant::fromValue(Pointer())).isNull());
    QVERIFY(jsonToValue<Pointer>(QJsonValue(QJsonValue::Null)).isNull());

    const Pointer empty = jsonToValue<Pointer>(parse("{}"));
    QVERIFY(empty);
    // Checked by name because the comparison with a default-constructed object below would still
    // hold if these defaults changed.
    QVERIFY(empty->hideIfNotRequired);
    QVERIFY(empty->textAboveAllowed);
    QVERIFY(empty->textBelowAllowed);
    QCOMPARE(*empty, TNotationCreativeOptions());

    auto options = Pointer::create();
    options->barsMax = 8;
    options->keyChangesAllowed = TNotationCreativeOptions::AllowAnyValue;
    const Pointer back = jsonToValue<Pointer>(variantToJson(QVariant::fromValue(options)));
    QVERIFY(back);
    // Compares the objects and not the pointers, as reading creates a new one.
    QCOMPARE(*back, *options);
}

// Gives each of the four places that can hold a score its own document mode, 2, 3, 1 and 4, so a
// score that is missed or given another's mode shows up.
void TGenericDrillAssessorTest::resetAttachedNotations()
{
    TGenericDrillAssessor assessor;
    const auto compare = scoreOf(QStringLiteral("1=C"), 2);
    const auto beaming = scoreOf(QStringLiteral("1=C"), 3);
    auto choice = TGenericDrillChoicePtr::create();
    choice->drillNotation = scoreOf(QStringLiteral("1=C"), 1);
    const auto notation = scoreOf(QStringLiteral("1=C"), 4);
    assessor.setNotationCompare(compare);
    assessor.setBeamingCorrect({ beaming });
    // The second choice has no notation, so the reset must cope with a null score in the list.
    assessor.setDrillChoices({ choice, TGenericDrillChoicePtr::create() });
    assessor.setNotation(notation);
    // Cleared after the setters have run, so the modes checked below can only come from the reset.
    // The checks use the local pointers, which means the assessor must work on these same objects
    // and not on copies.
    for (const auto &score : { compare, beaming, choice->drillNotation, notation })
        score->mouseMode = 0;
    assessor.resetAttachedNotations();
    QCOMPARE(compare->mouseMode, 2);
    QCOMPARE(beaming->mouseMode, 3);
    QCOMPARE(choice->drillNotation->mouseMode, 1);
    QCOMPARE(notation->mouseMode, 4);
}

// Both conditions are needed: a Tap question and the during-play drill type. The second and third
// rows each break one of them.
void TGenericDrillAssessorTest::tapsDuringPlay_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("drillType");
    QTest::addColumn<bool>("during");

    QTest::newRow("tap during play") << int(TDrill::Question::Tap) << int(Tapping::drillDuringPlay) << true;
    QTest::newRow("tap after play") << int(TDrill::Question::Tap) << int(Tapping::drillAfterPlay) << false;
    QTest::newRow("other type") << int(TDrill::Question::MultipleChoice) << int(Tapping::drillDuringPlay) << false;
}

void TGenericDrillAssessorTest::tapsDuringPlay()
{
    QFETCH(int, questionType);
    QFETCH(int, drillType);
    QFETCH(bool, during);

    TGenericDrillAssessor assessor;
    assessor.setQuestionType(questionType);
    Tapping::Options options;
    options.libraryDrillType = Tapping::DrillType(drillType);
    assessor.setOptions(options);
    QCOMPARE(assessor.tapsDuringPlay(), during);
}

void TGenericDrillAssessorTest::markingNeedsTheLibraryQuestion()
{
    // A stored assessor whose question is not in the library marks nothing.
    TGenericDrillAssessor assessor;
    // Filled first, so the refusal comes from the failed question lookup and not from an assessor
    // that has nothing set.
    fill(assessor);
    TDrill::UserAnswer answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    // The message is compared word for word, so rewording it in the assessor means changing it
    // here too.
    QCOMPARE(result.message(), QStringLiteral("assessAnswer: Unable to find question."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    // Feedback must stay empty when marking is refused.
    QVERIFY(feedback.sectionGroups.isEmpty());
}

// Supplies main(), which creates the application object and runs the slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in a .cpp file, and it must follow the
// class definition.
QTEST_MAIN(TGenericDrillAssessorTest)
#include "tst_generic_drill_assessor.moc"
