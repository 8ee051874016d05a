/*
 * Asks for the key of an instrument and offers up to seven keys as answers. generateQuestion()
 * picks one of the level's question types, draws an instrument and leaves the texts, answer slots
 * and right index in members that the other methods read. An empty return means a question is
 * ready, any other text is an error. fillQuestion() copies that state into a question and its
 * assessor, and isAnswerCorrect() marks chosenIndex against it.
 */
#include "topics/z_inskey/z_inskey_drill.h"

#include "content/music/note_desc.h"
#include "core/random/random.h"
#include "database/translated/translated_name_format.h"
#include "forms/results/result_form.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_inskey/z_inskey_assessor.h"
#include "topics/z_inskey/z_inskey_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>

namespace {

// The instrument needs at least one key range, since the drawn number is used directly as an
// index.
QSharedPointer<TInstrumentKeyRange> randomKeyRange(const TInstrument &instrument)
{
    return instrument.keyRanges.at(qsizetype(TRandom::randomInt64(instrument.keyRanges.size())));
}

// A key's text looked up once more in the drill's own translations.
QString drillKeyText(const TKey &key)
{
    return QCoreApplication::translate("TZInsKeyDrill", key.tonicText().toUtf8().constData());
}

} // namespace

const std::array<TNoteName, TZInsKeyDrill::SlotCount> &TZInsKeyDrill::answerKeys()
{
    static const std::array<TNoteName, SlotCount> keys{TNoteNameNS::nnC, TNoteNameNS::nnD,   TNoteNameNS::nnEfl,
                                                       TNoteNameNS::nnF, TNoteNameNS::nnG,   TNoteNameNS::nnA,
                                                       TNoteNameNS::nnBfl};
    return keys;
}

TZInsKeyDrill::TZInsKeyDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    clearQuestion();
}

TZInsKeyDrill::~TZInsKeyDrill() = default;

// Puts back the state before a question: both indexes at -1 and no filled slot. cachedInstruments
// is left alone, so its lists survive from one question to the next.
void TZInsKeyDrill::clearQuestion()
{
    instrument.reset();
    shownKeyRange.reset();
    answerKeyRange.reset();
    questionText.clear();
    correctMessage.clear();
    questionType = 0;
    correctIndex = -1;
    answerSlots.fill(Slot());
    chosenIndex = -1;
}

QString TZInsKeyDrill::generateQuestion()
{
    clearQuestion();
    QList<TNoteName> choices(answerKeys().cbegin(), answerKeys().cend());
    const auto *level = qobject_cast<const TZInsKeyLevel *>(currentLevel());
    questionType = level ? randomEnabledIndexOf2(level->questions, TRandom::defaultGenerator()) : -1;
    // A level that is null or of another type also gives -1, so level is not null past this check.
    // questionType goes back to 0 to stay a valid index into the cached lists.
    if (questionType < 0) {
        questionType = 0;
        return QStringLiteral("TZInsKeyTopic.generateQuestion: No question types selected.");
    }
    TInstrumentList &cached = cachedInstruments[size_t(questionType)];
    if (cached.isEmpty()) {
        if (questionType == 0)
            level->instruments.instruments.withCommonKeyRange(cached);
        else
            level->instruments.instruments.withSeveralKeyRanges(cached);
    }
    if (cached.isEmpty()) {
        return questionType == 0 ? QStringLiteral("TZInsKeyDrill.generateQuestion: Available most common list is empty")
                                 : QStringLiteral("TZInsKeyDrill.generateQuestion: Available multiple list is empty");
    }
    instrument = cached.randomInstrument();

    if (questionType == 0) {
        shownKeyRange = answerKeyRange = instrument->commonKeyRange();
        questionText = tr("What key is the common %1 in?").arg(instrument->name.text());
        correctMessage =
            formatWithTranslatedName(tr("The common %1 is in the key of %2."), instrument->name, answerKeyRange->key.tonicText())
                .toHtmlEscaped();
    } else {
        const QSharedPointer<TInstrumentKeyRange> common = instrument->commonKeyRange();
        // Without a common range the question starts from a random one, and its text leaves out
        // the word common.
        shownKeyRange = common ? common : randomKeyRange(*instrument);
        const QString keyText = drillKeyText(shownKeyRange->key);
        questionText = formatWithTranslatedName(
            common ? tr("The common %1 is in the key of %2.\nWhich of these keys is it also found in?")
                   : tr("The %1 is found in the key of %2.\nWhich of these keys is it also found in?"),
            instrument->name, keyText);
        // A uniform draw among the instrument's other key ranges (it has one at least).
        QList<QSharedPointer<TInstrumentKeyRange>> others = instrument->keyRanges;
        others.removeAll(shownKeyRange);
        answerKeyRange = others.at(qsizetype(TRandom::randomInt64(others.size())));
        // The instrument's other keys are either shown already or would be right answers too, so
        // they are taken off the offer. With ranges in B flat (shown), A and C, and C drawn as the
        // answer, B flat and A go; C, D, E flat, F and G remain, with C at index 0.
        for (const auto &range : std::as_const(instrument->keyRanges)) {
            if (range != answerKeyRange)
                choices.removeOne(range->key.tonicNoteName());
        }
        // The answer is one of the instrument's other keys, never its common one, so the
        // message names the instrument alone, with or without a common key.
        correctMessage = formatWithTranslatedName(tr("The %1 is also in the key of %2."), instrument->name,
                                                  drillKeyText(answerKeyRange->key))
                             .toHtmlEscaped();
    }

    const TNoteName answer = answerKeyRange->key.tonicNoteName();
    // Slots are filled without gaps in the order of answerKeys(). A common key question keeps all
    // seven, so B flat is then at index 6.
    for (int i = 0; i < int(choices.size()) && i < SlotCount; ++i) {
        answerSlots[size_t(i)] = {choices.at(i), TNoteDesc::name(choices.at(i))};
        if (choices.at(i) == answer)
            correctIndex = i;
    }
    // Reached when the answer's tonic is not among the keys left, such as F sharp, which is not
    // offered at all.
    if (correctIndex < 0)
        return QStringLiteral("TZInsKeyDrill.generateQuestion: Correct answer not found for instrument ")
               + instrument->name.text();
    return {};
}

// Empty slots come after the filled ones, so an index into this list is also an index into
// answerSlots; correctIndex and chosenIndex rely on that.
QStringList TZInsKeyDrill::slotTexts() const
{
    QStringList texts;
    for (const Slot &slot : answerSlots) {
        if (slot.noteName != TNoteNameNS::nnNone)
            texts.append(slot.text);
    }
    return texts;
}

bool TZInsKeyDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = questionText;
    question.submitEnabled = true;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->addTexts(slotTexts());
    question.choices = list;
    // The assessor gets the same list and index as the question, so it can mark the answer without
    // this drill.
    if (assessor) {
        assessor->setQuestionType(questionType);
        assessor->setChoices(list);
        assessor->setChoice(correctIndex);
        if (auto *own = qobject_cast<TZInsKeyAssessor *>(assessor))
            own->setCorrectMessage(correctMessage);
    }
    return true;
}

QString TZInsKeyDrill::isAnswerCorrect()
{
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    if (chosenIndex == correctIndex)
        return {};
    const QString chosen = chosenIndex < SlotCount ? answerSlots.at(size_t(chosenIndex)).text : QString();
    // QString::arg() fills the lowest-numbered marker, so the lone %2 takes the chosen text.
    // correctMessage is already escaped and is joined as it stands.
    return correctMessage + QStringLiteral("<br><br>") + tr("You chose %2.").arg(chosen.toHtmlEscaped());
}

QString TZInsKeyDrill::drillInfo()
{
    const QString right = correctIndex >= 0 ? answerSlots.at(size_t(correctIndex)).text : QString();
    return QStringLiteral("correct answer = %1").arg(right);
}

QWidget *TZInsKeyDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showMessagePage(correct ? correctMessage : feedbackText, Qt::AlignHCenter | Qt::AlignVCenter);
    return page;
}
