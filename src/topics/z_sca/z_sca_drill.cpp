#include "topics/z_sca/z_sca_drill.h"

#include "content/music/note_name.h"
#include "content/topics/class.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/note_compare_result.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_sca/z_sca_assessor.h"
#include "topics/z_sca/z_sca_level.h"
#include "topics/z_sca/z_sca_scale_notes.h"

#include <algorithm>

namespace {

constexpr int NoClef = 4;

// The accidental indexes of TNoteName: five spellings per letter.
constexpr int DoubleFlat = 0;
constexpr int Flat = 1;
constexpr int Natural = 2;
constexpr int Sharp = 3;
constexpr int DoubleSharp = 4;

// How far a planted wrong note moves from the right spelling, in accidentals.
int wrongNoteDelta(int noteName, const TKeySignature &signature)
{
    const bool busyKey = signature.accidentals >= 3;
    switch (noteNameAccidental(noteName)) {
    case DoubleFlat:
        return TRandom::randomBool() ? 1 : 2;
    case Flat:
        return busyKey && TRandom::randomPercent(20) ? -1 : 1;
    case Natural: {
        const int size = busyKey && TRandom::randomPercent(20) ? 2 : 1;
        bool lower;
        if (signature.accidentals > 0)
            lower = !signature.sharps;
        else
            lower = TRandom::randomBool();
        return lower ? -size : size;
    }
    case Sharp:
        return busyKey && TRandom::randomPercent(20) ? 1 : -1;
    case DoubleSharp:
        return TRandom::randomBool() ? -1 : -2;
    default:
        return 1;
    }
}

} // namespace

TZScaDrill::TZScaDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    resetQuestion();
}

TZScaDrill::~TZScaDrill() = default;

void TZScaDrill::resetQuestion()
{
    questionType = IdentifyQuestion;
    clef = 0;
    direction = 0;
    wrongNoteIndexes.clear();
    key = TKey(TTonalityNS::tonMajor, 0, true);
    wrongList.clear();
    instructions.clear();
    scale.reset();
    scaleName.clear();
    showKeySig = false;
    choiceScales.clear();
    correctIndex = -1;
    correctList.clear();
    answerIndex = -1;
    answerKey = TKeySignature();
    answerList.clear();
    chosenScale.reset();
    hideNotation = false;
    useSolfege = false;
}

QString TZScaDrill::firstNoteName(const TMidiPlayList &list) const
{
    return noteNameWords(ScaleNotes::firstPitch(list).noteName, false);
}

QString TZScaDrill::generateQuestion()
{
    resetQuestion();
    mLevel = qobject_cast<TZScaLevel *>(currentLevel());
    if (!mLevel)
        return QStringLiteral("TZScaTopic.generateQuestion: No level.");
    TZScaLevel &level = *mLevel;

    questionType = randomEnabledIndexOf3(level.questionTypes, mQuestionTypeGenerator);
    if (questionType < 0) {
        questionType = IdentifyQuestion;
        return tr("TZScaTopic.generateQuestion: No question types selected.");
    }

    clef = instrumentClef();
    if (clef == NoClef)
        clef = level.clefs.chooseClef();
    if (clef == NoClef)
        return tr("TZScaTopic.generateQuestion: No clefs selected.");

    QString controllerInstruction;
    TLevelControllers::prepareQuestion(controllers, controllerInstruction, schoolClass.get(), level.controllers,
                                       false);

    const bool allowUpDown = !(questionType == NotateQuestion && controllers.enabled);
    scale = level.scales.chooseScale(direction, allowUpDown);
    if (!scale)
        return tr("TZScaTopic.generateQuestion: No scale selected.");
    scaleName = scale->displayName();
    scale->toNotation(correctList, direction);

    key.keyTonality = TTonality(scale->tonality);
    key.keySignature = level.keySigs.chooseKeySig();
    showKeySig = level.keySigs.showKeySignature;
    correctList.transpose(TKeySignature(0, true), key.keySignature, key.keyTonality);
    correctList.replaceDurations(ScaleNotes::WholeNoteCode);
    correctList.fitToClef(clef);

    switch (questionType) {
    case NotateQuestion: {
        controllers.entryEnabled = true;
        controllers.stickyKeys = true;
        const QString first = firstNoteName(correctList);
        QString scaleText;
        switch (direction) {
        case 0:
            scaleText = tr("%1 %2 ASCENDING.").arg(first, scaleName);
            break;
        case 1:
            scaleText = tr("%1 %2 DESCENDING.").arg(first, scaleName);
            break;
        case 2:
            scaleText = tr("%1 %2 ASCENDING, followed by DESCENDING.").arg(first, scaleName);
            break;
        default:
            return tr("TZScaTopic.generateQuestion: Unhandled direction %1 for notate question type.").arg(direction);
        }
        instructions = tr("Enter this scale: %1").arg(scaleText);
        if (!controllerInstruction.isEmpty() && controllers.disableOtherEntry)
            instructions = tr("Enter this scale on the %1: %2").arg(controllerInstruction, scaleText);
        break;
    }
    case FixQuestion:
        controllers.enabled = false;
        controllers.entryEnabled = false;
        controllers.stickyKeys = false;
        plantWrongNotes(level.wrongNoteCount);
        break;
    case IdentifyQuestion:
        controllers.entryEnabled = false;
        controllers.stickyKeys = false;
        if (controllers.enabled)
            hideNotation = level.identifyHideNotation;
        correctIndex = level.scales.chooseScaleChoices(choiceScales, direction, OtherChoiceCount, scale);
        instructions = tr("Identify this scale.");
        break;
    default:
        return tr("TZScaTopic.generateQuestion: Unhandled question type %1.").arg(questionType);
    }

    answerKey = key.keySignature;
    useSolfege = controllers.controllers[TLevelControllers::SolfegeLadder];
    const int span = correctList.octaveSpan();
    options.solfege.prepareForKey(key, ScaleNotes::firstPitch(correctList), direction != 1, span, span,
                                  scale->baseDegree());
    options.solfege.visible = useSolfege;
    return {};
}

void TZScaDrill::plantWrongNotes(int count)
{
    wrongList = correctList;
    wrongNoteIndexes.clear();
    const TNoteName tonic = ScaleNotes::firstPitch(correctList).noteName;
    QList<int> candidates;
    for (int i = 0; i < wrongList.size(); ++i) {
        if (wrongList.at(i).isNote() && wrongList.at(i).noteName != tonic)
            candidates.append(i);
    }
    int altered = count;
    if (count >= candidates.size())
        altered = int(candidates.size()) - 1;
    altered = std::min(altered, MaxWrongNotes);

    for (int k = 0; k < altered; ++k) {
        const int position = candidates.takeAt(TRandom::randomInt(int(candidates.size())));
        wrongNoteIndexes.append(position);
        TMidiPlayNote &note = wrongList[position];
        const int delta = wrongNoteDelta(note.noteName, key.keySignature);
        note.setNoteNameOctave(TNoteName(note.noteName + delta), note.octave, false);
    }

    const QString first = firstNoteName(correctList);
    switch (std::max(altered, 0)) {
    case 0:
        instructions = tr("Correct any wrong notes in this %1 %2 scale.").arg(first, scaleName);
        break;
    case 1:
        instructions = tr("Correct the wrong note in this %1 %2 scale.").arg(first, scaleName);
        break;
    case 2:
        instructions = tr("Correct the two wrong notes in this %1 %2 scale.").arg(first, scaleName);
        break;
    case 3:
        instructions = tr("Correct the three wrong notes in this %1 %2 scale.").arg(first, scaleName);
        break;
    case 4:
        instructions = tr("Correct the four wrong notes in this %1 %2 scale.").arg(first, scaleName);
        break;
    default:
        instructions = tr("Correct the five wrong notes in this %1 %2 scale.").arg(first, scaleName);
        break;
    }
}

QString TZScaDrill::drillInfo()
{
    return QStringLiteral("Index %1;  MP %2").arg(correctIndex).arg(correctList.toNoteString(false));
}

QSharedPointer<TNotationScore> TZScaDrill::questionScore() const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingle;
    score->defaultClefValue = clef;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(clef);
    part->MeasureAdd(0);
    if (showKeySig && questionType != FixQuestion)
        part->KeySigApply(key.keySignature, -1);
    score->BarAdd(0);
    // The whole scale stands in the one measure.
    part->MeasureAt(0)->VoicePlayNotesLoad(correctList, 0, TNotationStemDirectionNS::StemEither);
    score->Relayout();
    return score;
}

bool TZScaDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto *scaleAssessor = qobject_cast<TZScaAssessor *>(assessor);
    if (assessor)
        assessor->setQuestionType(questionType);
    if (scaleAssessor) {
        scaleAssessor->setQuestionDirection(direction);
        scaleAssessor->setQuestionShowKeySig(showKeySig);
    }
    question.instructions = instructions;

    if (controllers.usesScreenControllers()) {
        TDrill::ControllerParams params;
        TMidiPlayList notes = correctList;
        buildControllerParams(params, notes, key.prefersSharps(), questionType == NotateQuestion);
        params.duplicates = TDrill::ControllerParams::Duplicates::CheckFirst;
        question.controllerParams = params;
    }
    if (scaleAssessor && useSolfege)
        scaleAssessor->setSolfege(options.solfege);

    const QSharedPointer<TNotationScore> score = questionScore();
    if (assessor) {
        assessor->setNotation(score);
        assessor->setQuestionValue(scale ? scale->scaleNum : -1);
    }

    switch (questionType) {
    case IdentifyQuestion: {
        if (!(question.controllerParams && hideNotation))
            question.notation = score;
        auto list = QSharedPointer<TDrill::Choices>::create();
        QList<int> values;
        for (const QSharedPointer<TScale> &offered : std::as_const(choiceScales)) {
            list->list.append(TDrill::Choice(offered->displayName()));
            values.append(offered->scaleNum);
        }
        question.choices = list;
        if (assessor) {
            assessor->setChoice(correctIndex);
            assessor->setChoices(list);
            assessor->setValues(values);
        }
        break;
    }
    case FixQuestion: {
        QSharedPointer<TNotationScore> fix(score->Clone(false, false, true));
        TNotationPart *part = fix->Part(0);
        part->MeasureAt(0)->VoicesClear();
        part->MeasureAt(0)->VoicePlayNotesLoad(wrongList, 0, TNotationStemDirectionNS::StemEither);
        part->editable = true;
        part->EditableSet(true);
        fix->justified = TNotationJustifyNS::JustifySingle;
        fix->editOptions = 0;
        fix->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        question.notation = fix;
        break;
    }
    default: {
        QSharedPointer<TNotationScore> entry(score->Clone(false, false, true));
        TNotationPart *part = entry->Part(0);
        TMidiPlayList given;
        given.addPitch(ScaleNotes::firstPitch(correctList), ScaleNotes::WholeNoteCode);
        part->MeasureAt(0)->VoicesClear();
        part->MeasureAt(0)->VoicePlayNotesLoad(given, 0, TNotationStemDirectionNS::StemEither);
        part->editable = true;
        part->EditableSet(true);
        if (question.controllerParams && controllers.disableOtherEntry) {
            question.controllerParams->hideNotation = true;
            entry->justified = TNotationJustifyNS::JustifySingle;
            entry->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        } else {
            entry->justified = TNotationJustifyNS::JustifySingleLeft;
            entry->editOptions = TNotationEditOptionNS::AllowDelete | TNotationEditOptionNS::AllowInsert;
            entry->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        }
        question.notation = entry;
        break;
    }
    }

    if (question.notation)
        question.notation->Relayout();
    question.submitEnabled = true;
    question.clearLabel = tr("Clear My Answer");
    return true;
}

QString TZScaDrill::checkNotationAnswer()
{
    TNoteCompareResult compared;
    compared.byNoteNumber = scale && scale->enharmonicEntry;
    const bool right = correctList.comparePitches(answerList, compared);
    int expected = compared.expected;
    int rightCount = compared.correct;
    if (expected > 0 && rightCount > 0) {
        --expected;
        --rightCount;
    }
    complexExpected = expected;
    complexCorrect = rightCount;
    complexIncorrect = compared.extra + expected - rightCount;
    if (right)
        return {};
    QString text = tr("The scale was %1.").arg(scaleName);
    if (compared.soundsCorrect())
        text += QLatin1Char('\n')
            + tr("The scale you clicked in would sound correct, but the notes on the staff weren't correct.");
    return text;
}

QString TZScaDrill::isAnswerCorrect()
{
    switch (questionType) {
    case NotateQuestion:
    case FixQuestion:
        return checkNotationAnswer();
    case IdentifyQuestion: {
        if (answerIndex < 0)
            return tr("Answer not selected.");
        if (answerIndex == correctIndex)
            return {};
        chosenScale = choiceScales.value(answerIndex);
        if (!chosenScale)
            return tr("Answer not selected.");
        answerKey = ScaleNotes::onStartPitch(*chosenScale, direction, ScaleNotes::firstPitch(correctList), answerList);
        answerList.replaceDurations(ScaleNotes::QuarterNoteCode);
        return tr("The correct scale was %1.  You chose %2").arg(scaleName, chosenScale->displayName());
    }
    default:
        return tr("TZScaTopic.isAnswerCorrect: Unhandled question type %1.").arg(questionType);
    }
}

QWidget *TZScaDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();

    QString bottom = QStringLiteral("Your Answer");
    if (questionType == IdentifyQuestion && !correct && chosenScale)
        bottom = tr("Your answer - %1 %2").arg(firstNoteName(answerList), chosenScale->displayName());
    else if (questionType != IdentifyQuestion && correct && answerList.toNoteString(false) != correctList.toNoteString(false))
        bottom = tr("Your answer - enharmonically correct");
    page->setScoreTwoCaptions(tr("Correct answer - %1 %2").arg(firstNoteName(correctList), scaleName), bottom);

    TMidiPlayList upper = correctList;
    TMidiPlayList lower = answerList;
    upper.replaceDurations(ScaleNotes::WholeNoteCode);
    lower.replaceDurations(ScaleNotes::WholeNoteCode);
    page->setScoreTwoPartNotes(true, upper, clef, showKeySig ? key.keySignature : TKeySignature(),
                               TNotationJustifyNS::JustifySingle);
    page->setScoreTwoPartNotes(false, lower, clef, showKeySig ? answerKey : TKeySignature(),
                               TNotationJustifyNS::JustifySingle);
    if (useSolfege) {
        for (TNotation *view : {page->scoreTwoTop(), page->scoreTwoBottom()}) {
            if (view && view->PartCount() > 0) {
                view->Part(0)->solfegeOptions = options.solfege;
                view->Relayout();
            }
        }
    }
    page->setScoreTwoBottomMarks(!correct, !correct);

    upper.replaceDurations(ScaleNotes::QuarterNoteCode);
    lower.replaceDurations(ScaleNotes::QuarterNoteCode);
    page->setPlayNotes(correct ? nullptr : &lower, &upper, nullptr);
    page->setQuestionPlayback(page->scoreTwoTop(), 0);
    page->setUserAnswerPlayback(correct ? nullptr : page->scoreTwoBottom(), 0);
    return page;
}
