/*
 * Draws the instruments of a recognition question, picks the one to be played and judges the
 * answer. generateQuestion must succeed before fillQuestion or isAnswerCorrect is of use, since
 * they rely on correctIndex, choices and answerText. The drill form writes answerIndex and
 * answerInstrument in between, while fillQuestion hands the same question to an assessor as names,
 * addresses and pictures. An index always refers to the sorted choices.
 */
#include "topics/z_insrec/z_insrec_drill.h"

#include "content/files/content_file.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "topics/z_insrec/z_insrec_assessor.h"
#include "topics/z_insrec/z_insrec_level.h"

namespace {

// The public address of a content file; empty, with the store's error in result, when the
// store gives none.
QString publicUrlOf(const QUuid &uuid, TTaskResult &result)
{
    TContentFile file;
    file.uuid = uuid;
    return file.publicUrl(result, 0, 0);
}

} // namespace

TZInsRecDrill::TZInsRecDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    resetQuestion();
}

TZInsRecDrill::~TZInsRecDrill() = default;

void TZInsRecDrill::resetQuestion()
{
    answerIndex = -1;
    answerInstrument.reset();
    answerSound.clear();
    choices.clear();
    correctIndex = -1;
    questionInstrument.reset();
    answerText.clear();
    questionSound.clear();
    questionRecordingNum = -1;
}

QString TZInsRecDrill::generateQuestion()
{
    // Resetting first means that a failed attempt leaves correctIndex at -1, which fillQuestion
    // refuses.
    resetQuestion();
    const auto *level = qobject_cast<const TZInsRecLevel *>(currentLevel());
    TInstrumentList available;
    if (level)
        level->instruments.instruments.withSounds(available);
    // A missing or foreign level also ends here, with an empty list. A text returned means
    // failure; the empty string at the end means success.
    if (available.isEmpty())
        return QStringLiteral("TZInsRecDrill.generateQuestion: Available list is empty");

    TInstrumentList drawn;
    // takeAt removes what it draws, so no entry is drawn twice. Nine available instruments give
    // six choices, and four give four, as the loop stops when the list runs out.
    for (int round = 0; round < MaxChoices && !available.isEmpty(); ++round)
        drawn.append(available.takeAt(qsizetype(TRandom::randomInt64(available.size()))));
    choices = drawn.sorted();

    // The position is drawn after sorting; drawn earlier, it could point at another instrument
    // once the order changes.
    correctIndex = mAnswerPosition.generate(0, int(choices.size()) - 1);
    questionInstrument = choices.at(correctIndex);
    // Recordings are numbered from 1. The max keeps the upper bound from falling below the lower
    // one: three files give 1 to 3, and a count of 0 gives 1 to 1.
    questionRecordingNum = mRecording.generate(1, std::max(questionInstrument->numberWaveFiles, 1));
    answerText = tr("The instrument was %1.").arg(questionInstrument->name.text().toHtmlEscaped());
    instructions = tr("Identify the instrument");
    return {};
}

QString TZInsRecDrill::drillInfo()
{
    return answerText;
}

bool TZInsRecDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto *own = qobject_cast<TZInsRecAssessor *>(assessor);
    if (!own || correctIndex < 0)
        return false;
    QStringList urls;
    // Every address is fetched before question or assessor is written, so a failure here leaves
    // both unchanged. The addresses stay in the order of choices, which lets correctIndex and i
    // select from them below. The recording is drawn anew here, independent of
    // questionRecordingNum.
    for (const auto &instrument : std::as_const(choices)) {
        const int number = instrument->randomSoundNumber();
        // Number 3 is item 2 of the list. An index outside the list yields a null id, which fails
        // the whole question.
        const QUuid uuid = instrument->soundItems.value(number - 1);
        if (uuid.isNull())
            return false;
        TTaskResult result;
        const QString url = publicUrlOf(uuid, result);
        if (!result.isOk())
            return false;
        urls.append(url);
    }

    question.instructions = tr("Which instrument is playing?");
    question.submitEnabled = true;
    question.replayEnabled = true;
    question.playAudio = urls.value(correctIndex);
    question.choices = QSharedPointer<TDrill::Choices>::create();
    auto stored = QSharedPointer<TDrill::Choices>::create();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const auto &instrument = choices.at(i);
        TDrill::Choice choice(instrument->name.text());
        // Appended while it holds just the name: the recording and picture are set afterwards and
        // go to the assessor's list, so the question does not tie a recording to a name.
        question.choices->list.append(choice);
        choice.audio = urls.at(i);
        if (!instrument->imageUuid.isNull()) {
            // Each picture asks the store on its own: one that fails drops only its picture.
            TTaskResult pictureResult;
            TDrill::Image image;
            image.url = publicUrlOf(instrument->imageUuid, pictureResult);
            image.zoom = 100;
            image.alignment = TDrill::Image::AlignCenter;
            image.setSize(QSize(400, 0));
            image.shrink = true;
            if (pictureResult.isOk())
                choice.image = image;
        }
        stored->list.append(choice);
    }
    own->setChoices(stored);
    own->setChoice(int(correctIndex));
    return true;
}

// An empty text means a right answer; anything else is the message to show.
QString TZInsRecDrill::isAnswerCorrect()
{
    if (answerIndex < 0)
        return tr("Answer not selected.");
    if (answerIndex == correctIndex)
        return {};
    const QString chosen = answerInstrument ? answerInstrument->name.text().toHtmlEscaped() : QString();
    // arg replaces the lowest numbered marker present, so the lone %2 takes the name. A missing
    // answerInstrument leaves the name blank.
    return answerText + QStringLiteral("  ") + tr("You chose %2.").arg(chosen);
}
