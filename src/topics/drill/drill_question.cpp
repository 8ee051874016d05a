/*
 * Prepares a question for answering, storing and playing. Resetting the mouse modes and writing
 * the XML both visit the question's three scores and its two groups of choices, passing over null
 * ones. Tempo and metre are taken together from the first source that has a tempo. The helpers for
 * choices fill the list and then pick a column count from its size.
 */
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"

#include "content/music/time_sig_data.h"
#include "notation/bar/notation_bar.h"

#include <QtCore/QCoreApplication>

namespace {

constexpr int FallbackTempo = 90;
constexpr int FallbackTimeSig = 8; // 4/4

// Without a score the text is left as it was, not cleared. Base64 is pure ASCII, so fromLatin1
// loses nothing.
void fillXml(const QSharedPointer<TNotationScore> &score, std::optional<QString> &xml)
{
    if (score)
        xml = QString::fromLatin1(score->MusicXmlData().toBase64());
}

void fillChoiceXml(const QSharedPointer<TDrill::Choices> &choices)
{
    if (!choices)
        return;
    // Writes into the shared list, so every copy of the question that holds the same choices sees
    // the texts.
    for (TDrill::Choice &choice : choices->list)
        fillXml(choice.notation, choice.notationXml);
}

} // namespace

// The labels are translated at construction, so a later change of language does not reach an
// existing question.
TDrill::Question::Question()
    : submitLabel(QCoreApplication::translate("Question", "Submit"))
    , replayLabel(QCoreApplication::translate("Question", "Replay"))
{
}

void TDrill::Question::resetMouseModes()
{
    resetMouseMode(notation);
    resetMouseMode(notationShow);
    resetMouseMode(notationShow2);
    if (choices)
        choices->resetMouseModes();
    if (choices2)
        choices2->resetMouseModes();
}

void TDrill::Question::resetMouseMode(const QSharedPointer<TNotationScore> &score)
{
    if (score)
        score->MouseModeSet(score->documentMouseMode, false);
}

void TDrill::Question::fillNotationXml()
{
    fillXml(notation, notationXml);
    fillXml(notationShow, notationShowXml);
    fillXml(notationShow2, notationShow2Xml);
    fillChoiceXml(choices);
    fillChoiceXml(choices2);
}

void TDrill::Question::deriveTempo()
{
    tempo = FallbackTempo;
    int timeSig = FallbackTimeSig;
    bool found = false;
    // The order is the priority. If playSMF has tempo 0 and metronomeSMF has 72, the result is 72
    // with the metronome's metre, never a mix of two sequences.
    for (const QSharedPointer<TSMF> &smf : {playSMF, metronomeSMF, prePlaySMF}) {
        if (smf && smf->tempo() > 0) {
            tempo = smf->tempo();
            timeSig = smf->timeSig();
            found = true;
            break;
        }
    }
    // The score counts only when no sequence had a tempo and its own is flagged as coming from the
    // score. Its first bar then gives the metre, or NoTimeSig when it has no bars.
    if (!found && notation && notation->tempoFromScore && notation->playTempo > 0) {
        tempo = notation->playTempo;
        timeSig = notation->BarCount() > 0 ? notation->BarAt(0)->meterCode : int(TSMF::NoTimeSig);
    }
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    tempoNote = item.beatNoteValue;
    timeSigCompound = item.compound;
    timeSigBeatType = item.beatType;
}

// Answers the index of the new choice: 0 for the first one added to an empty list.
qsizetype TDrill::Choices::addText(const QString &text)
{
    list.append(Choice(text));
    return list.size() - 1;
}

void TDrill::Choices::resetMouseModes() const
{
    for (const Choice &choice : list)
        Question::resetMouseMode(choice.notation);
}

void TDrill::Choices::addTexts(const QStringList &texts)
{
    for (const QString &text : texts)
        list.append(Choice(text));
}

// Call it once the list is filled, as the count decides: 5 choices give 1, 8 give 2 and 9 give 3.
// A value already above 0 is kept, so a second call changes nothing.
void TDrill::Choices::applyDefaultColumns()
{
    if (fixed > 0 || fill != AcrossThenDown)
        return;
    const qsizetype count = list.size();
    fixed = count <= 5 ? 1 : count <= 8 ? 2 : 3;
}
