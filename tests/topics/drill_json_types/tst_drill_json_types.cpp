#include "content/harmony/prepare_figured_params.h"
#include "core/json/json_registry.h"
#include "core/json/json_value.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_content_info.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_counterpoint_feedback.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_incorrect_notification.h"
#include "topics/drill/drill_null_feedback.h"
#include "topics/drill/drill_part_writing_feedback.h"
#include "topics/drill/drill_play_notation.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_options.h"
#include "topics/drill/web_video_metadata.h"
#include "widget/drill/tap_count.h"
#include "widget/drill/tap_item.h"
#include "widget/video/web_video_extract.h"

#include <QtTest/QtTest>

#include "../../notation/notation_voice/voice_text.h"
#include "notation/io/notation_score_json.h"
#include "notation/measure/notation_measure.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_singing_params.h"
#include "topics/drill/drill_text_entry_params.h"
#include "widget/drill/tapping_names.h"

namespace {

QStringList propertyNames(const QMetaObject *metaObject)
{
    QStringList names;
    for (int i = 0; i < metaObject->propertyCount(); ++i)
        names.append(QString::fromLatin1(metaObject->property(i).name()));
    return names;
}

QJsonObject parseObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "bad expected JSON" << error.errorString() << text;
    return document.object();
}

// A default-constructed value: QVariant(type) alone would be a null variant, which
// converts to nothing.
QVariant defaultValue(QMetaType type)
{
    void *value = type.create();
    QVariant variant(type, value);
    type.destroy(value);
    return variant;
}

QByteArray compact(const QJsonValue &value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

template<class T>
QJsonValue toJson(const T &value)
{
    return variantToJson(QVariant::fromValue(value));
}

template<class T>
T fromJson(const QByteArray &text)
{
    return jsonToValue<T>(QJsonValue(parseObject(text)));
}

// A question with something in every kind of member: pointers, optionals, lists,
// enumerations and nested records.
TDrill::Question sampleQuestion()
{
    TDrill::Question question;
    question.id = QUuid::fromString(QStringLiteral("{6f3c2a1e-8b4d-4c2e-9a7f-1d2e3f4a5b6c}"));
    question.questionType = TDrill::Question::MultipleChoice;
    question.choices = QSharedPointer<TDrill::Choices>::create();
    question.choices->list = { TDrill::Choice(QStringLiteral("Major")), TDrill::Choice(QStringLiteral("Minor")) };
    question.choices->answerIndex = 1;
    question.choices->labelOption = TDrill::Question::ShowLabelAbove;
    question.instructions = QStringLiteral("Name the chord.");
    TDrill::Image image;
    image.url = QStringLiteral("images:chord.png");
    image.alignment = TDrill::Image::AlignCenter;
    question.image = image;
    question.notationXml = QStringLiteral("PHNjb3JlLz4=");
    question.playVideo = TWebVideo::Extract{ TWebVideo::Id{ TWebVideo::Source::YouTube, QStringLiteral("abc123") }, 1.5f, std::nullopt };
    question.tempo = 72;
    question.figuredChordsPalette = { 1, 4, 5 };
    question.jazzChordSymbols = { { 1, QStringLiteral("Cmaj7") }, { 5, QStringLiteral("G7") } };
    question.creativeEditModes.add(3, QStringLiteral("Notes"));
    TDrill::ControllerParams controllers;
    controllers.piano = true;
    controllers.pianoParams = TDrill::PianoParams{ ControllerOptions::NamesOnKeys::NameOctave, 0 };
    controllers.duplicates = TDrill::ControllerParams::Duplicates::CheckFirst;
    question.controllerParams = controllers;
    question.show2Position = TDrill::Question::Show2Position::beforeInstructions2;
    MidiMixer::Params mixer;
    mixer.mode = MidiMixer::Params::Mode::SingleMute;
    mixer.channels = { MidiMixer::Channel{ 2, QStringLiteral("Alto"), 90, false } };
    question.mixerParams = mixer;
    question.warning = QString();
    return question;
}

// One track of four quarter notes, at 96 ticks per quarter note.
QSharedPointer<TSMF> midiSequence()
{
    QByteArray events;
    for (const int key : {60, 64, 67, 72}) {
        events += QByteArray::fromHex("0090") + char(key) + char(100);
        events += QByteArray::fromHex("60") + char(0x80) + char(key) + char(64);
    }
    events += QByteArray::fromHex("00ff2f00");
    QByteArray bytes = QByteArray::fromHex("4d546864000000060000000100604d54726b");
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((events.size() >> shift) & 0xFF);
    bytes += events;
    auto smf = QSharedPointer<TSMF>::create();
    const QString error = smf->loadFromBlob(bytes, -1);
    if (!error.isEmpty())
        qWarning() << "test sequence does not load" << error;
    return smf;
}

// One part, one bar: C E G C quarters. Reading a score completes it with its defaults
// (the palette), so the score is taken once through its JSON form: what is compared below
// is the records' part of the round trip.
QSharedPointer<TNotationScore> score()
{
    auto value = QSharedPointer<TNotationScore>::create();
    voiceFromText(*value->PartAdd(-1)->Measure(0)->Voice(0), QStringLiteral("4=C 4=E 4=G 4=C"));
    value->Relayout();
    return scoreFromJson(scoreToJson(value));
}

Tapping::Options tappingOptions()
{
    Tapping::Options options;
    options.bothHands = true;
    options.saveRightSeparate = true;
    options.tempo = 72;
    options.allowedErrorTicks = Tapping::accuracyTicks(Tapping::accuracySemi, 0);
    options.ticksPerBar = 768;
    options.ticksPerPulse = 256;
    options.stopDelayTicks = 1280;
    options.libraryDrillType = Tapping::drillDuringPlay;
    options.usingMetronome = false;
    options.drumNumberLeft = 38;
    options.drumNumberRight = 42;
    return options;
}

QSharedPointer<TNotationCreativeOptions> creativeOptions()
{
    auto options = QSharedPointer<TNotationCreativeOptions>::create();
    options->forceSetupAtStart = true;
    options->timeSigChangesAllowed = TNotationCreativeOptions::OverrideExtractWithSelected;
    options->barsMax = 8;
    options->selectedTimeSigs = {8, 5};
    return options;
}

TDrill::Choices scoredChoices()
{
    TDrill::Choices choices;
    for (int i = 0; i < 3; ++i) {
        TDrill::Choice choice(QStringLiteral("Version %1").arg(i + 1));
        choice.notation = score();
        choice.smf = midiSequence();
        choice.image = TDrill::Image();
        choices.list.append(choice);
    }
    choices.answerIndex = 2;
    choices.fixed = 3;
    return choices;
}

// A question with every member that this record adds: scores, choices with scores, MIDI
// sequences, tapping and creative options and each parameter record.
TDrill::Question filledQuestion()
{
    TDrill::Question question = sampleQuestion();
    question.questionType = TDrill::Question::Tap;
    question.notation = score();
    question.notationShow = score();
    question.choices = QSharedPointer<TDrill::Choices>::create(scoredChoices());
    question.choices2 = QSharedPointer<TDrill::Choices>::create(scoredChoices());
    question.choiceSets = QSharedPointer<TDrill::ChoiceSets>::create();
    question.choiceSets->answerCount = 2;
    question.choiceSets->rows = {TDrill::ChoiceSetRow{QStringLiteral("Bar 1"), {scoredChoices()}}};
    question.playSMF = midiSequence();
    question.metronomeSMF = midiSequence();
    question.playVideoProperties = TDrill::Video{TDrill::Video::Size::Large};
    question.tapping = tappingOptions();
    question.creativeOptions = creativeOptions();
    question.textEntry = TDrill::TextEntryParams();
    question.textEntry->charLimit = 200;
    question.professor = TDrill::ProfessorOptions();
    question.professor->percUp = 90;
    question.recordParams = TDrill::RecordParams();
    question.recordParams->drillType = TDrill::RecordParams::DrillType::AfterPlay;
    question.singingParams = TDrill::SingingParams();
    question.singingParams->duplicates = TDrill::SingingParams::Duplicates::CheckFirst;
    question.singingParams->delayAfterStopMsecs = 1500;
    question.spacing = TDrill::Spacing{0.5, 0, 1.25, 0};
    TDrill::PlayNotationParams play;
    play.metronome = TMetronomeOptions();
    play.aChoCom = TDrill::PlayNotationAChoCom{true, 2};
    question.playAnswer = play;
    question.figuredParams = PrepareFiguredParams();
    return question;
}

TDrill::UserAnswer filledAnswer()
{
    TDrill::UserAnswer answer;
    answer.notation = score();
    answer.tapping = {Tapping::TapItem{0, Tapping::tkLeft, false, Tapping::Tap_OnTime, 0, 12}};
    answer.tappingRight = {Tapping::TapItem{256, Tapping::tkRight, false, Tapping::Tap_Early, 1, 0}};
    answer.value = 7;
    return answer;
}

TDrill::Feedback filledFeedback()
{
    TDrill::Feedback feedback;
    feedback.correct = true;
    feedback.questionNotation = score();
    feedback.questionSMF = midiSequence();
    feedback.answerNotation = score();
    feedback.answerNotationSMF = midiSequence();
    feedback.tappingOptions = tappingOptions();
    feedback.tappingResults = {Tapping::TapItem{0, Tapping::tkLeft, true, Tapping::Tap_OnTime, 0, 0}};
    Tapping::TapCounts counts;
    counts.counts[Tapping::Tap_OnTime] = 3;
    counts.counts[Tapping::Tap_Late] = 1;
    feedback.tappingCounts = counts.toTapCounts();
    auto section = QSharedPointer<TDrill::FeedbackSection>::create();
    section->notation = score();
    section->playSMF = midiSequence();
    // A check's group: the heading and icon of other kinds are worked out from the kind,
    // which is not stored (see readOnlyKeysAreNotRead).
    feedback.inCheckAnswer = true;
    feedback.addResultSection(section);
    feedback.counterpoint = QSharedPointer<TDrill::CounterpointFeedback>::create();
    feedback.counterpoint->generalItems = {TCounterpoint::RuleFeedbackItem()};
    return feedback;
}

TDrill::PlayNotationRequest filledPlayRequest()
{
    TDrill::PlayNotationRequest request;
    request.notation = score();
    request.params = TDrill::PlayNotationParams();
    request.params->mixer = MidiMixer::Params();
    return request;
}

TDrill::PlayNotationResponse filledPlayResponse()
{
    TDrill::PlayNotationResponse response;
    response.playSMF = midiSequence();
    response.mixerParams = MidiMixer::Params();
    return response;
}

// The member at a path of keys and array indexes joined by "/".
QJsonValue memberAt(const QJsonValue &root, const QString &path)
{
    QJsonValue value = root;
    for (const QString &step : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

} // namespace

class tst_DrillJsonTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordDefaults_data();
    void recordDefaults();
    void defaultQuestionLeavesOutAbsentMembers();
    void questionRoundTrip();
    void questionText();
    void answerRoundTrip();
    void feedbackReadOnlyMembers();
    void feedbackSectionsThroughPointers();
    void sectionGroupHeadings_data();
    void sectionGroupHeadings();
    void partWritingColoursAreWrittenOnly();
    void singingDuplicatesTravelAsNumber();
    void webVideoText();
    void tapEqualityIgnoresResult();
    void contentInfoStateHasKeys();
    void filledRoundTrip_data();
    void filledRoundTrip();
    void filledQuestionReadsBack();
    void readOnlyKeysAreNotRead_data();
    void readOnlyKeysAreNotRead();
};

// Property names in the order of the record tables, and the default object as those
// tables give it (members that are null, empty optionals and null pointers, are absent).
void tst_DrillJsonTypes::recordDefaults_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QByteArray>("defaultJson");

    auto row = [](const char *name, QMetaType type, const char *properties, const char *json) {
        QTest::newRow(name) << type.id() << QString::fromLatin1(properties) << QByteArray(json);
    };

    row("Image", QMetaType::fromType<TDrill::Image>(), "extractNum url width height alignment zoom shrink",
        R"({"extractNum":0,"url":"","width":0,"height":0,"alignment":"AlignLeft","zoom":100,"shrink":true})");
    row("Video", QMetaType::fromType<TDrill::Video>(), "size", R"({"size":"Small"})");
    row("Spacing", QMetaType::fromType<TDrill::Spacing>(), "displayBelow display2Below instructionsBelow instructions2Below",
        R"({"displayBelow":0,"display2Below":0,"instructionsBelow":0,"instructions2Below":0})");
    row("TextEntryParams", QMetaType::fromType<TDrill::TextEntryParams>(),
        "singleLine singleAllowedChars singleMWidth singlePre singlePost charLimit wordLimit phonetic phoneticHidden hideCounts",
        R"({"singleLine":false,"singleAllowedChars":"","singleMWidth":0,"singlePre":"","singlePost":"","charLimit":0,
            "wordLimit":0,"phonetic":false,"phoneticHidden":"","hideCounts":false})");
    row("ProfessorOptions", QMetaType::fromType<TDrill::ProfessorOptions>(), "canIgnore percUp percDown minAttempted",
        R"({"canIgnore":false,"percUp":80,"percDown":30,"minAttempted":15})");
    row("RecordParams", QMetaType::fromType<TDrill::RecordParams>(),
        "drillType allowReview allowPlayBeforeRecording playMetronomeWhileRecording",
        R"({"drillType":"NoPlay","allowReview":false,"allowPlayBeforeRecording":false,"playMetronomeWhileRecording":false})");
    row("SingingParams", QMetaType::fromType<TDrill::SingingParams>(),
        "whatToSing numberOfNotes rangeTop rangeBottom duplicates startNote showProgress delayAfterStopMsecs",
        R"({"whatToSing":"","numberOfNotes":0,"rangeTop":0,"rangeBottom":0,"duplicates":1,"startNote":0,
            "showProgress":true,"delayAfterStopMsecs":1000})");
    row("PianoParams", QMetaType::fromType<TDrill::PianoParams>(), "octaveAdjustDisplay keyboardNamesOnWhite",
        R"({"octaveAdjustDisplay":-1,"keyboardNamesOnWhite":"Hide"})");
    row("PianoRollParams", QMetaType::fromType<TDrill::PianoRollParams>(), "numBars octaveAdjustDisplay keyboardNamesOnWhite",
        R"({"numBars":1,"octaveAdjustDisplay":-1,"keyboardNamesOnWhite":"Hide"})");
    row("SolfegeNote", QMetaType::fromType<TDrill::SolfegeNote>(), "text style pitch midi",
        R"({"text":"","style":"","pitch":"","midi":0})");
    row("ControllerParams", QMetaType::fromType<TDrill::ControllerParams>(),
        "piano pianoParams pianoRoll guitar solfege enabled sticky disableOther showFirstNote treatAsSharp hideNotation "
        "retryClearAnswer expectedNotesV2 defaultController duplicates",
        R"({"piano":false,"guitar":false,"solfege":[],"enabled":false,"sticky":false,"disableOther":false,
            "showFirstNote":false,"treatAsSharp":false,"hideNotation":false,"retryClearAnswer":false,
            "expectedNotesV2":"","defaultController":"","duplicates":"NoCheck"})");
    row("PlayNotationAChoCom", QMetaType::fromType<TDrill::PlayNotationAChoCom>(), "melodic duration",
        R"({"melodic":false,"duration":1})");
    row("PlayNotationParams", QMetaType::fromType<TDrill::PlayNotationParams>(), "metronome mixer aChoCom", "{}");
    row("PlayNotationRequest", QMetaType::fromType<TDrill::PlayNotationRequest>(), "notation params", "{}");
    row("PlayNotationResponse", QMetaType::fromType<TDrill::PlayNotationResponse>(), "playSMF mixerParams", "{}");
    row("PrepareFiguredParams", QMetaType::fromType<PrepareFiguredParams>(),
        "allowDirect allowPivot symbolsEdit assessInversions startKeyAction modsAction majorChords minorChords",
        R"({"allowDirect":false,"allowPivot":false,"symbolsEdit":true,"assessInversions":true,"startKeyAction":"Show",
            "modsAction":"Show","majorChords":[],"minorChords":[]})");
    row("Choice", QMetaType::fromType<TDrill::Choice>(),
        "text notation notationXml image audioExtractNum audio midiExtractNum midi smf spacingBelow",
        R"({"text":"","audioExtractNum":0,"audio":"","midiExtractNum":0,"midi":"","spacingBelow":0})");
    row("Choices", QMetaType::fromType<TDrill::Choices>(), "list fill labelOption fixed wordWrap title answerIndex",
        R"({"list":[],"fill":"AcrossThenDown","labelOption":"ShowLabelLeft","fixed":0,"wordWrap":false,"title":"",
            "answerIndex":0})");
    row("ChoiceSetRow", QMetaType::fromType<TDrill::ChoiceSetRow>(), "rowLabel choices", R"({"rowLabel":"","choices":[]})");
    row("ChoiceSets", QMetaType::fromType<TDrill::ChoiceSets>(), "answerCount labelOption rows",
        R"({"answerCount":0,"labelOption":"ShowLabelLeft","rows":[]})");
    row("UserAnswer", QMetaType::fromType<TDrill::UserAnswer>(),
        "elapsed choice choice2 value text notation tapping tappingRight taskDrillAction usedPlays usedPlays2 usedRecords "
        "choiceIndexes checkAnswerRemaining recordingDuration attachmentLocation singingNotes",
        R"({"elapsed":0,"choice":-1,"choice2":-1,"value":-2147483648,"text":"","tapping":[],"tappingRight":[],
            "taskDrillAction":"cdaContinue","usedPlays":0,"usedPlays2":0,"usedRecords":0,"choiceIndexes":[],
            "checkAnswerRemaining":0,"recordingDuration":0,"attachmentLocation":"","singingNotes":[]})");
    row("Feedback", QMetaType::fromType<TDrill::Feedback>(),
        "correct evaluatedLater mayRetry hasFeedback message questionCaption questionFeedbackText questionImage "
        "questionNotation questionNotationXml questionNotationSMF questionPlayCaption questionPlayAudioUrl "
        "questionPlayMidiUrl questionSMF questionPlayVideo useSectionGroups sectionGroups answerCaption "
        "answerFeedbackText answerImage answerNotation answerNotationXml answerNotationSMF answerPlayCaption "
        "answerPlayAudioUrl answerPlayMidiUrl answerSMF complexExpected complexIncorrect complexCorrect topicCode "
        "continueLabel tappingOptions tappingResults tappingResultsRight tappingCounts tempo tempoNote timeSigCompound "
        "answerComplete bandText bandScore entryScoreValue entryScoreTotal partWriting counterpoint inCheckAnswer "
        "showPlaySinging",
        R"({"correct":false,"evaluatedLater":false,"mayRetry":false,"hasFeedback":true,"message":"","questionCaption":"",
            "questionFeedbackText":"","questionPlayCaption":"","questionPlayAudioUrl":"","questionPlayMidiUrl":"",
            "useSectionGroups":false,"sectionGroups":[],"answerCaption":"","answerFeedbackText":"","answerPlayCaption":"",
            "answerPlayAudioUrl":"","answerPlayMidiUrl":"","complexExpected":0,"complexIncorrect":0,"complexCorrect":0,
            "topicCode":"","continueLabel":"Continue","tappingResults":[],"tappingResultsRight":[],"tappingCounts":[],
            "tempo":0,"tempoNote":0,"timeSigCompound":false,"answerComplete":true,"bandText":"","bandScore":"",
            "entryScoreValue":-1,"entryScoreTotal":-1,"inCheckAnswer":false,"showPlaySinging":false})");
    row("FeedbackSectionGroup", QMetaType::fromType<TDrill::FeedbackSectionGroup>(), "heading icon sections",
        R"({"heading":"","icon":"","sections":[]})");
    row("FeedbackSection", QMetaType::fromType<TDrill::FeedbackSection>(),
        "caption feedbackText image notation notationXml notationSMF image2 notation2 notation2Xml notation2SMF "
        "playCaption playAudioExtractNum playAudioUrl playMidiExtractNum playMidiUrl playSMF",
        R"({"caption":"","feedbackText":"","playCaption":"","playAudioExtractNum":0,"playAudioUrl":"",
            "playMidiExtractNum":0,"playMidiUrl":""})");
    row("IncorrectNotification", QMetaType::fromType<TDrill::IncorrectNotification>(),
        "correct mayRetry hasFeedback answerComplete retryText",
        R"({"correct":false,"mayRetry":true,"hasFeedback":false,"answerComplete":true,"retryText":""})");
    row("NullFeedback", QMetaType::fromType<TDrill::NullFeedback>(),
        "mayRetry hasFeedback answerComplete entryScoreValue entryScoreTotal",
        R"({"mayRetry":false,"hasFeedback":false,"answerComplete":true,"entryScoreValue":-1,"entryScoreTotal":-1})");
    row("PartWritingFeedback", QMetaType::fromType<TDrill::PartWritingFeedback>(),
        "items showDetail showPosition showScore showType spellingErrors voiceLeadingErrors numRomanErrors "
        "showRomanErrors tipHeading tipHeadingColor tipMessage tipMessageColor tip2Heading tip2HeadingColor "
        "tip2Message tip2MessageColor",
        R"({"items":[],"showDetail":false,"showPosition":false,"showScore":false,"showType":false,"spellingErrors":0,
            "voiceLeadingErrors":0,"numRomanErrors":0,"showRomanErrors":false,"tipHeading":"","tipHeadingColor":"#000000",
            "tipMessage":"","tipMessageColor":"#000000","tip2Heading":"","tip2HeadingColor":"#000000","tip2Message":"",
            "tip2MessageColor":"#000000"})");
    row("CounterpointFeedback", QMetaType::fromType<TDrill::CounterpointFeedback>(),
        "items generalItems showDetail showPosition showScore showType spellingErrors voiceLeadingErrors",
        R"({"items":[],"generalItems":[],"showDetail":true,"showPosition":false,"showScore":false,"showType":false,
            "spellingErrors":0,"voiceLeadingErrors":0})");
    row("Tapping::Options", QMetaType::fromType<Tapping::Options>(),
        "saveRightSeparate bothHands tempo allowedErrorTicks anacrusisTicks firstTapTicksAdjust firstTapTicksFactor "
        "ticksPerBar ticksPerPulse shortestNoteTicks stopDelayTicks expectedTicks libraryDrillType usingMetronome "
        "drumNumberLeft drumNumberRight",
        R"({"saveRightSeparate":false,"bothHands":false,"tempo":90,"allowedErrorTicks":0,"anacrusisTicks":0,
            "firstTapTicksAdjust":0,"firstTapTicksFactor":0,"ticksPerBar":0,"ticksPerPulse":0,"shortestNoteTicks":0,
            "stopDelayTicks":0,"expectedTicks":0,"libraryDrillType":"drillNotSet","usingMetronome":true,
            "drumNumberLeft":0,"drumNumberRight":0})");
    row("Tapping::TapItem", QMetaType::fromType<Tapping::TapItem>(), "time key question result drawBarIndex drawBarOffset",
        R"({"time":0,"key":"tkLeft","question":false,"result":"Tap_Unknown","drawBarIndex":0,"drawBarOffset":0})");
    row("Tapping::TapCount", QMetaType::fromType<Tapping::TapCount>(), "result text", R"({"result":"Tap_Unknown","text":""})");
    row("TWebVideo::Id", QMetaType::fromType<TWebVideo::Id>(), "source id", R"({"source":"Unknown","id":""})");
    row("TWebVideo::Extract", QMetaType::fromType<TWebVideo::Extract>(), "id startTime endTime",
        R"({"id":{"source":"Unknown","id":""}})");
    row("TWebVideo::Metadata", QMetaType::fromType<TWebVideo::Metadata>(), "id duration title embeddable hasGeoRestrictions",
        R"({"id":{"source":"Unknown","id":""},"duration":0,"title":"","embeddable":false,"hasGeoRestrictions":false})");
}

void tst_DrillJsonTypes::recordDefaults()
{
    QFETCH(int, typeId);
    QFETCH(QString, properties);
    QFETCH(QByteArray, defaultJson);

    const QMetaType type(typeId);
    QVERIFY(type.metaObject());
    QCOMPARE(propertyNames(type.metaObject()), properties.split(QLatin1Char(' ')));

    // The record itself, or behind a shared pointer for sections, which have no
    // converter of their own.
    QJsonValue written;
    if (type == QMetaType::fromType<TDrill::FeedbackSection>())
        written = toJson(QSharedPointer<TDrill::FeedbackSection>::create());
    else
        written = variantToJson(defaultValue(type));
    QCOMPARE(written.toObject(), parseObject(defaultJson));

    // What is read back writes the same object again.
    if (type != QMetaType::fromType<TDrill::FeedbackSection>()) {
        QVariant readBack = QVariant::fromValue(written);
        QVERIFY(readBack.convert(type));
        QCOMPARE(variantToJson(readBack).toObject(), written.toObject());
    }
}

void tst_DrillJsonTypes::defaultQuestionLeavesOutAbsentMembers()
{
    const TDrill::Question question;
    const QJsonObject object = toJson(question).toObject();
    QCOMPARE(object.value(QStringLiteral("questionType")).toString(), QStringLiteral("Unset"));
    QCOMPARE(object.value(QStringLiteral("playAutomatically")).toBool(), true);
    QCOMPARE(object.value(QStringLiteral("timeSigBeatType")).toInt(), 4);
    QCOMPARE(object.value(QStringLiteral("submitLabel")).toString(), QStringLiteral("Submit"));
    QCOMPARE(object.value(QStringLiteral("replayLabel")).toString(), QStringLiteral("Replay"));
    // The identity is null until the drill gives one.
    QCOMPARE(object.value(QStringLiteral("id")).toString(), QStringLiteral("00000000-0000-0000-0000-000000000000"));

    const QStringList absent = { "choices", "choices2", "choiceSets", "image", "image2", "notation", "notationShow",
                                 "notationShow2", "notationXml", "notationShowXml", "notationShow2Xml", "metronomeSMF",
                                 "playSMF", "playVideo", "playVideoProperties", "previewStartSMF", "previewTempoSMF",
                                 "prePlaySMF", "tapping", "indicator1SMF", "indicator2SMF", "textEntry", "creativeOptions",
                                 "mixerParams", "professor", "recordParams", "singingParams", "controllerParams",
                                 "show2Position", "spacing", "playAnswer", "figuredParams", "warning" };
    for (const QString &name : absent)
        QVERIFY2(!object.contains(name), qPrintable(name));

    // 72 properties; the one unnamed sequence beside playSMF is not one of them.
    QCOMPARE(TDrill::Question::staticMetaObject.propertyCount(), 72);
    QVERIFY(TDrill::Question::staticMetaObject.indexOfProperty("playSMF2") < 0);

    // Reading it back leaves them absent.
    const TDrill::Question readBack = jsonToValue<TDrill::Question>(QJsonValue(object));
    QVERIFY(!readBack.choices);
    QVERIFY(!readBack.controllerParams);
    QVERIFY(!readBack.warning);
    QCOMPARE(readBack.questionType, TDrill::Question::Unset);
}

void tst_DrillJsonTypes::questionRoundTrip()
{
    const TDrill::Question question = sampleQuestion();
    const QJsonObject written = toJson(question).toObject();
    const TDrill::Question readBack = jsonToValue<TDrill::Question>(QJsonValue(written));

    QCOMPARE(readBack.id, question.id);
    QCOMPARE(readBack.questionType, TDrill::Question::MultipleChoice);
    QVERIFY(readBack.choices);
    QVERIFY(readBack.choices != question.choices);
    QCOMPARE(readBack.choices->list.size(), 2);
    QCOMPARE(readBack.choices->list.at(1).text, QStringLiteral("Minor"));
    QCOMPARE(readBack.choices->answerIndex, 1);
    QCOMPARE(readBack.choices->labelOption, TDrill::Question::ShowLabelAbove);
    QVERIFY(!readBack.choices2);
    QCOMPARE(readBack.image, question.image);
    QCOMPARE(readBack.notationXml, question.notationXml);
    QCOMPARE(readBack.playVideo, question.playVideo);
    QCOMPARE(readBack.tempo, 72);
    QCOMPARE(readBack.figuredChordsPalette, question.figuredChordsPalette);
    QCOMPARE(readBack.jazzChordSymbols, question.jazzChordSymbols);
    QCOMPARE(readBack.creativeEditModes, question.creativeEditModes);
    QCOMPARE(readBack.controllerParams, question.controllerParams);
    QCOMPARE(readBack.show2Position, question.show2Position);
    QCOMPARE(readBack.mixerParams, question.mixerParams);
    // An empty text is a value, not an absence.
    QVERIFY(readBack.warning.has_value());
    QCOMPARE(*readBack.warning, QString());

    QCOMPARE(toJson(readBack).toObject(), written);
}

// Members by name, their values by type: enumerations as key names, optional members
// only when present, a list of choices as an array of objects.
void tst_DrillJsonTypes::questionText()
{
    TDrill::Choices choices;
    choices.list = { TDrill::Choice(QStringLiteral("C")) };
    QCOMPARE(compact(toJson(choices)),
             QByteArray(R"({"answerIndex":0,"fill":"AcrossThenDown","fixed":0,"labelOption":"ShowLabelLeft",)"
                        R"("list":[{"audio":"","audioExtractNum":0,"midi":"","midiExtractNum":0,"spacingBelow":0,"text":"C"}],)"
                        R"("title":"","wordWrap":false})"));

    TDrill::PianoRollParams roll;
    roll.numBars = 4;
    QCOMPARE(compact(toJson(roll)), QByteArray(R"({"keyboardNamesOnWhite":"Hide","numBars":4,"octaveAdjustDisplay":-1})"));

    TDrill::PlayNotationParams params;
    params.aChoCom = TDrill::PlayNotationAChoCom{ true, 2 };
    QCOMPARE(compact(toJson(params)), QByteArray(R"({"aChoCom":{"duration":2,"melodic":true}})"));
}

void tst_DrillJsonTypes::answerRoundTrip()
{
    TDrill::UserAnswer answer;
    answer.choice = 2;
    answer.text = QStringLiteral("dominant");
    answer.tapping = { Tapping::TapItem{ 256, Tapping::tkRight, false, Tapping::Tap_Late, 1, 0 } };
    answer.taskDrillAction = TCourseEnumsNS::cdaRepeatDrill;
    answer.choiceIndexes = { 0, 3 };
    answer.recordingDuration = 5000000000LL;
    answer.singingNotes = { 60, 62 };

    const QJsonObject written = toJson(answer).toObject();
    QCOMPARE(written.value(QStringLiteral("taskDrillAction")).toString(), QStringLiteral("cdaRepeatDrill"));
    QCOMPARE(written.value(QStringLiteral("tapping")).toArray().at(0).toObject().value(QStringLiteral("result")).toString(),
             QStringLiteral("Tap_Late"));

    const TDrill::UserAnswer readBack = jsonToValue<TDrill::UserAnswer>(QJsonValue(written));
    QCOMPARE(readBack.choice, 2);
    QCOMPARE(readBack.choice2, -1);
    QCOMPARE(readBack.value, TDrill::UserAnswer::NoValue);
    QCOMPARE(readBack.text, answer.text);
    QCOMPARE(readBack.tapping.size(), 1);
    QCOMPARE(readBack.tapping.at(0).result, Tapping::Tap_Late);
    QCOMPARE(readBack.tapping.at(0).drawBarIndex, 1);
    QCOMPARE(readBack.taskDrillAction, TCourseEnumsNS::cdaRepeatDrill);
    QCOMPARE(readBack.choiceIndexes, answer.choiceIndexes);
    QCOMPARE(readBack.recordingDuration, answer.recordingDuration);
    QCOMPARE(readBack.singingNotes, answer.singingNotes);
}

void tst_DrillJsonTypes::feedbackReadOnlyMembers()
{
    TDrill::Feedback feedback;
    feedback.correct = true;
    feedback.entryScoreValue = 7;
    QJsonObject written = toJson(feedback).toObject();
    QCOMPARE(written.value(QStringLiteral("mayRetry")).toBool(), false);
    QCOMPARE(written.value(QStringLiteral("hasFeedback")).toBool(), true);

    // Other values given for them change nothing, and do not stop the reading.
    written.insert(QStringLiteral("mayRetry"), true);
    written.insert(QStringLiteral("hasFeedback"), false);
    const TDrill::Feedback readBack = jsonToValue<TDrill::Feedback>(QJsonValue(written));
    QVERIFY(readBack.correct);
    QCOMPARE(readBack.entryScoreValue, 7);
    QCOMPARE(readBack.continueLabel, QStringLiteral("Continue"));
    QVERIFY(!readBack.mayRetry());
    QVERIFY(readBack.hasFeedback());
    // Members after the read-only ones in key order are still read.
    QVERIFY(readBack.answerComplete);

    QCOMPARE(toJson(TDrill::IncorrectNotification()).toObject().value(QStringLiteral("mayRetry")).toBool(), true);
}

void tst_DrillJsonTypes::feedbackSectionsThroughPointers()
{
    const QMetaType section = QMetaType::fromType<TDrill::FeedbackSection>();
    QVERIFY(!QMetaType::hasRegisteredConverterFunction(section, QMetaType::fromType<QJsonValue>()));
    QCOMPARE(toJson(QSharedPointer<TDrill::FeedbackSection>()), QJsonValue());

    auto first = QSharedPointer<TDrill::FeedbackSection>::create();
    first->caption = QStringLiteral("Bar 2");
    first->playMidiExtractNum = 4;
    TDrill::FeedbackSectionGroup group;
    group.kind = TDrill::FeedbackSectionGroup::MissedAnswer;
    group.sections = { first, QSharedPointer<TDrill::FeedbackSection>() };
    TDrill::Feedback feedback;
    feedback.useSectionGroups = true;
    feedback.sectionGroups = { group };
    auto partWriting = QSharedPointer<TDrill::PartWritingFeedback>::create();
    partWriting->spellingErrors = 2;
    feedback.partWriting = partWriting;

    const QJsonObject written = toJson(feedback).toObject();
    const QJsonObject groupObject = written.value(QStringLiteral("sectionGroups")).toArray().at(0).toObject();
    QCOMPARE(groupObject.value(QStringLiteral("heading")).toString(), QStringLiteral("Missed answers"));
    QCOMPARE(groupObject.value(QStringLiteral("icon")).toString(), QStringLiteral("missed"));
    const QJsonArray sections = groupObject.value(QStringLiteral("sections")).toArray();
    QCOMPARE(sections.size(), 2);
    QVERIFY(sections.at(1).isNull());

    const TDrill::Feedback readBack = jsonToValue<TDrill::Feedback>(QJsonValue(written));
    QCOMPARE(readBack.sectionGroups.size(), 1);
    const TDrill::FeedbackSectionGroup &readGroup = readBack.sectionGroups.at(0);
    // Only the sections come back: the kind, and with it the heading, is not stored.
    QCOMPARE(readGroup.kind, int(TDrill::FeedbackSectionGroup::Custom));
    QCOMPARE(readGroup.heading(), QString());
    QCOMPARE(readGroup.sections.size(), 2);
    QVERIFY(readGroup.sections.at(0));
    QCOMPARE(readGroup.sections.at(0)->caption, QStringLiteral("Bar 2"));
    QCOMPARE(readGroup.sections.at(0)->playMidiExtractNum, 4);
    QVERIFY(!readGroup.sections.at(1));
    QVERIFY(readBack.partWriting);
    QCOMPARE(readBack.partWriting->spellingErrors, 2);
    QVERIFY(!readBack.counterpoint);
}

void tst_DrillJsonTypes::sectionGroupHeadings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sectionCount");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("icon");

    QTest::newRow("custom") << 0 << 2 << "Given" << "given-icon";
    QTest::newRow("question") << 1 << 1 << "Question" << "";
    QTest::newRow("questions") << 1 << 2 << "Questions" << "";
    QTest::newRow("correct") << 2 << 0 << "Correct answer" << "correct";
    QTest::newRow("incorrect") << 3 << 3 << "Incorrect answers" << "incorrect";
    QTest::newRow("yours") << 4 << 2 << "Your answers" << "incorrect";
    QTest::newRow("missed") << 5 << 1 << "Missed answer" << "missed";
    QTest::newRow("original") << 6 << 1 << "Original" << "";
    QTest::newRow("modified") << 7 << 2 << "Modifieds" << "";
    QTest::newRow("unknown") << 9 << 1 << "" << "";
}

void tst_DrillJsonTypes::sectionGroupHeadings()
{
    QFETCH(int, kind);
    QFETCH(int, sectionCount);
    QFETCH(QString, heading);
    QFETCH(QString, icon);

    TDrill::FeedbackSectionGroup group;
    group.kind = kind;
    group.headingText = QStringLiteral("Given");
    group.iconText = QStringLiteral("given-icon");
    for (int i = 0; i < sectionCount; ++i)
        group.sections.append(QSharedPointer<TDrill::FeedbackSection>::create());
    QCOMPARE(group.heading(), heading);
    QCOMPARE(group.icon(), icon);
}

void tst_DrillJsonTypes::partWritingColoursAreWrittenOnly()
{
    TDrill::PartWritingFeedback feedback;
    feedback.tipHeading = QStringLiteral("Tip");
    feedback.tipHeadingColor = QColor(Qt::red);
    feedback.items = { TPartWriting::RuleFeedbackItem() };
    feedback.items[0].ruleCode = QStringLiteral("4P10.01");
    feedback.items[0].errorTypeColor = QColor(0, 128, 255);

    const QJsonObject written = toJson(feedback).toObject();
    QCOMPARE(written.value(QStringLiteral("tipHeadingColor")).toString(), QStringLiteral("#ff0000"));
    const QJsonObject item = written.value(QStringLiteral("items")).toArray().at(0).toObject();
    QCOMPARE(item.value(QStringLiteral("errorTypeColor")).toString(), QStringLiteral("#0080ff"));

    const TDrill::PartWritingFeedback readBack = jsonToValue<TDrill::PartWritingFeedback>(QJsonValue(written));
    QCOMPARE(readBack.tipHeading, QStringLiteral("Tip"));
    QVERIFY(!readBack.tipHeadingColor.isValid());
    QCOMPARE(readBack.items.size(), 1);
    QCOMPARE(readBack.items.at(0).ruleCode, QStringLiteral("4P10.01"));
    QCOMPARE(readBack.items.at(0).errorTypeColor, QColor(0, 128, 255));
}

void tst_DrillJsonTypes::singingDuplicatesTravelAsNumber()
{
    using Duplicates = TDrill::SingingParams::Duplicates;
    QVERIFY(!QMetaType::hasRegisteredConverterFunction(QMetaType::fromType<Duplicates>(), QMetaType::fromType<QJsonValue>()));

    TDrill::SingingParams params;
    params.duplicates = Duplicates::CheckExceptLast;
    const QJsonObject written = toJson(params).toObject();
    QCOMPARE(written.value(QStringLiteral("duplicates")), QJsonValue(2));
    QCOMPARE(jsonToValue<TDrill::SingingParams>(QJsonValue(written)).duplicates, Duplicates::CheckExceptLast);

    // Absent, the default stays.
    QCOMPARE(fromJson<TDrill::SingingParams>(R"({"numberOfNotes":3})").duplicates, Duplicates::CheckAny);
    // The controllers' check of the same name is another type and travels by key.
    TDrill::ControllerParams controllers;
    controllers.duplicates = TDrill::ControllerParams::Duplicates::CheckFirst;
    QCOMPARE(toJson(controllers).toObject().value(QStringLiteral("duplicates")).toString(), QStringLiteral("CheckFirst"));
}

void tst_DrillJsonTypes::webVideoText()
{
    const TWebVideo::Id id{ TWebVideo::Source::YouTube, QStringLiteral("dQw4w9WgXcQ") };
    QCOMPARE(compact(toJson(id)), QByteArray(R"({"id":"dQw4w9WgXcQ","source":"YouTube"})"));

    const TWebVideo::Extract extract{ id, 12.5f, 30.0f };
    QCOMPARE(compact(toJson(extract)),
             QByteArray(R"({"endTime":30,"id":{"id":"dQw4w9WgXcQ","source":"YouTube"},"startTime":12.5})"));
    QCOMPARE(fromJson<TWebVideo::Extract>(compact(toJson(extract))), extract);
}

void tst_DrillJsonTypes::tapEqualityIgnoresResult()
{
    const Tapping::TapItem expected{ 512, Tapping::tkLeft, true, Tapping::Tap_Unknown, 0, 0 };
    Tapping::TapItem judged = expected;
    judged.result = Tapping::Tap_Early;
    judged.drawBarIndex = 3;
    QCOMPARE(judged, expected);
    judged.question = false;
    QVERIFY(!(judged == expected));

    TDrill::SolfegeNote doNote{ QStringLiteral("do"), QString(), QStringLiteral("C5"), 60 };
    TDrill::SolfegeNote renamed = doNote;
    renamed.text = QStringLiteral("Do");
    QCOMPARE(renamed, doNote);
}

void tst_DrillJsonTypes::contentInfoStateHasKeys()
{
    const QVariant state = QVariant::fromValue(TDrill::ContentInfo::qsAttempted);
    QCOMPARE(variantToJson(state), QJsonValue(QStringLiteral("qsAttempted")));
    QCOMPARE(jsonToValue<TDrill::ContentInfo::QuestionState>(QJsonValue(QStringLiteral("questionStateMax"))),
             TDrill::ContentInfo::qsCompleted);
    QCOMPARE(variantToJson(QVariant::fromValue(TDrill::Question::Show2Position::defaultPosition)),
             QJsonValue(QStringLiteral("afterInstructions2")));
}

void tst_DrillJsonTypes::filledRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<QStringList>("sequences");

    QTest::newRow("question") << QVariant::fromValue(filledQuestion())
                              << QStringList{"notation", "notationShow", "choices/list/0/notation", "choices2/list/2/notation",
                                             "choiceSets/rows/0/choices/0/list/1/notation", "tapping", "creativeOptions",
                                             "singingParams", "professor", "recordParams", "textEntry", "playAnswer/aChoCom",
                                             "playAnswer/metronome", "spacing", "playVideoProperties", "figuredParams"}
                              << QStringList{"playSMF", "metronomeSMF", "choices/list/0/smf", "choices2/list/1/smf"};
    QTest::newRow("answer") << QVariant::fromValue(filledAnswer()) << QStringList{"notation", "tapping/0", "tappingRight/0"}
                            << QStringList();
    QTest::newRow("feedback") << QVariant::fromValue(filledFeedback())
                              << QStringList{"questionNotation", "answerNotation", "tappingOptions", "tappingResults/0",
                                             "tappingCounts/1", "sectionGroups/0/sections/0/notation", "counterpoint",
                                             "counterpoint/generalItems/0"}
                              << QStringList{"questionSMF", "answerNotationSMF", "sectionGroups/0/sections/0/playSMF"};
    QTest::newRow("play request") << QVariant::fromValue(filledPlayRequest()) << QStringList{"notation", "params/mixer"}
                                  << QStringList();
    QTest::newRow("play response") << QVariant::fromValue(filledPlayResponse()) << QStringList{"mixerParams"}
                                   << QStringList{"playSMF"};
    QTest::newRow("creative options") << QVariant::fromValue(*creativeOptions()) << QStringList() << QStringList();
    QTest::newRow("tapping options") << QVariant::fromValue(tappingOptions()) << QStringList() << QStringList();
}

// Written, read back into a default record and written again, a filled record gives the
// same JSON: nothing is lost or changed on the way, whatever the member's kind.
void tst_DrillJsonTypes::filledRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, objects);
    QFETCH(QStringList, sequences);

    const QJsonValue written = variantToJson(value);
    QVERIFY(written.isObject());
    for (const QString &path : objects)
        QVERIFY2(memberAt(written, path).isObject(), qPrintable(path));
    for (const QString &path : sequences) {
        const QString text = memberAt(written, path).toString();
        QVERIFY2(text.startsWith(QLatin1String("data:audio/midi;base64,")), qPrintable(path + QLatin1String(": ") + text.left(40)));
        QVERIFY2(text.size() > 40, qPrintable(path));
    }

    QVariant readBack = QVariant::fromValue(written);
    QVERIFY(readBack.convert(value.metaType()));
    QCOMPARE(variantToJson(readBack).toObject(), written.toObject());
}

void tst_DrillJsonTypes::filledQuestionReadsBack()
{
    const TDrill::Question question = filledQuestion();
    const TDrill::Question readBack = jsonToValue<TDrill::Question>(toJson(question));

    QVERIFY(readBack.notation && readBack.notation != question.notation);
    QCOMPARE(readBack.notation->SaveData(true), question.notation->SaveData(true));
    QVERIFY(readBack.choices && readBack.choices->list.size() == 3);
    QVERIFY(readBack.choices->list.at(1).notation);
    QCOMPARE(readBack.choices->list.at(1).notation->SaveData(true), question.choices->list.at(1).notation->SaveData(true));
    QCOMPARE(readBack.choices->answerIndex, 2);
    QVERIFY(readBack.playSMF);
    QCOMPARE(readBack.playSMF->toBytes(), question.playSMF->toBytes());
    QCOMPARE(readBack.tapping, question.tapping);
    QVERIFY(readBack.creativeOptions && readBack.creativeOptions != question.creativeOptions);
    QCOMPARE(*readBack.creativeOptions, *question.creativeOptions);
    QCOMPARE(memberAt(toJson(question), QStringLiteral("creativeOptions/timeSigChangesAllowed")),
             QJsonValue(QStringLiteral("OverrideExtractWithSelected")));
    QCOMPARE(readBack.singingParams, question.singingParams);
    QCOMPARE(readBack.recordParams, question.recordParams);
    QCOMPARE(readBack.professor, question.professor);
    QCOMPARE(readBack.textEntry, question.textEntry);
    QCOMPARE(readBack.playAnswer, question.playAnswer);
    QCOMPARE(readBack.spacing, question.spacing);
    QCOMPARE(readBack.choiceSets->rows.at(0).rowLabel, QStringLiteral("Bar 1"));
    // The second play sequence is not part of the stored form.
    TDrill::Question withSecond = question;
    withSecond.playSMF2 = midiSequence();
    QCOMPARE(toJson(withSecond).toObject(), toJson(question).toObject());
    QVERIFY(!jsonToValue<TDrill::Question>(toJson(withSecond)).playSMF2);
}

void tst_DrillJsonTypes::readOnlyKeysAreNotRead_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("written");
    QTest::addColumn<QJsonValue>("offered");

    QTest::newRow("feedback may retry") << QVariant::fromValue(TDrill::Feedback()) << "mayRetry" << QJsonValue(false)
                                        << QJsonValue(true);
    QTest::newRow("feedback has feedback") << QVariant::fromValue(TDrill::Feedback()) << "hasFeedback" << QJsonValue(true)
                                           << QJsonValue(false);
    QTest::newRow("incorrect may retry") << QVariant::fromValue(TDrill::IncorrectNotification()) << "mayRetry"
                                         << QJsonValue(true) << QJsonValue(false);
    QTest::newRow("incorrect has feedback") << QVariant::fromValue(TDrill::IncorrectNotification()) << "hasFeedback"
                                            << QJsonValue(false) << QJsonValue(true);
    QTest::newRow("null may retry") << QVariant::fromValue(TDrill::NullFeedback()) << "mayRetry" << QJsonValue(false)
                                    << QJsonValue(true);
    QTest::newRow("null has feedback") << QVariant::fromValue(TDrill::NullFeedback()) << "hasFeedback" << QJsonValue(false)
                                       << QJsonValue(true);
    TDrill::FeedbackSectionGroup group;
    group.kind = TDrill::FeedbackSectionGroup::CorrectAnswer;
    QTest::newRow("group heading") << QVariant::fromValue(group) << "heading" << QJsonValue(QStringLiteral("Correct answer"))
                                   << QJsonValue(QStringLiteral("Forged"));
    QTest::newRow("group icon") << QVariant::fromValue(group) << "icon" << QJsonValue(QStringLiteral("correct"))
                                << QJsonValue(QStringLiteral("forged"));
    TDrill::PartWritingFeedback partWriting;
    partWriting.tip2MessageColor = QColor(0, 0, 255);
    QTest::newRow("part-writing colour") << QVariant::fromValue(partWriting) << "tip2MessageColor"
                                         << QJsonValue(QStringLiteral("#0000ff")) << QJsonValue(QStringLiteral("#ff0000"));
}

// A read-only key is written with its worked-out value; a value offered for it when
// reading changes nothing and does not stop the rest from being read.
void tst_DrillJsonTypes::readOnlyKeysAreNotRead()
{
    QFETCH(QVariant, value);
    QFETCH(QString, key);
    QFETCH(QJsonValue, written);
    QFETCH(QJsonValue, offered);

    QJsonObject object = variantToJson(value).toObject();
    QCOMPARE(object.value(key), written);
    object.insert(key, offered);
    QVariant readBack = QVariant::fromValue(QJsonValue(object));
    QVERIFY(readBack.convert(value.metaType()));
    QJsonObject rewritten = variantToJson(readBack).toObject();
    QVERIFY(rewritten.value(key) != offered);

    // Every writable member still comes back; the read-only ones are worked out again
    // (for a group from its kind, which is not stored; colours are not read at all).
    const QMetaObject *metaObject = value.metaType().metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        if (!metaObject->property(i).isWritable()) {
            object.remove(QString::fromLatin1(metaObject->property(i).name()));
            rewritten.remove(QString::fromLatin1(metaObject->property(i).name()));
        }
    }
    QCOMPARE(rewritten, object);
}

QTEST_GUILESS_MAIN(tst_DrillJsonTypes)
#include "tst_drill_json_types.moc"
