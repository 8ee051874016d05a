/*
 * Answers questions about instruments and their key ranges: names, clefs, pitch ranges,
 * transposition and recorded sounds, and draws filtered or random selections from an instrument
 * list. Range texts stay strings and are parsed each time a pitch is asked for. The selections
 * share one filter helper and copy shared pointers, so a selected instrument is the same object as
 * in the source list. Sounds come from a resource file that is mapped at the first valid request
 * and shared by all instruments.
 */
#include "content/reference/instrument.h"

#include "content/music/note_name.h"
#include "core/random/random.h"
#include "core/resources/resource_file_mapping.h"
#include "core/text/thread_collator.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>

namespace {

const QString instrumentResourceFile = QStringLiteral("instruments:instruments.rcc");

// Mapped on the first sound asked for and registered until the program ends.
TResourceFileMapping &instrumentResources()
{
    static TResourceFileMapping mapping;
    return mapping;
}

template<class Test>
void select(const TInstrumentList &list, TInstrumentList &result, Test test)
{
    // The result is emptied before the list is walked, so it must be a different list from the one
    // being filtered.
    result.clear();
    for (const auto &instrument : list) {
        if (test(*instrument))
            result.append(instrument);
    }
}

template<class Test>
bool anyKeyRange(const TInstrument &instrument, Test test)
{
    // An instrument without key ranges gives false, whatever the test.
    return std::any_of(instrument.keyRanges.cbegin(), instrument.keyRanges.cend(),
                       [&test](const QSharedPointer<TInstrumentKeyRange> &range) { return test(*range); });
}

} // namespace

int TInstrumentKeyRange::defaultClef() const
{
    if (clefTreble)
        return ClefTreble;
    if (clefBass)
        return ClefBass;
    if (clefAlto)
        return ClefAlto;
    if (clefTenor)
        return ClefTenor;
    return ClefTreble;
}

int TInstrumentKeyRange::randomClef() const
{
    QList<int> clefs;
    if (clefTreble)
        clefs.append(ClefTreble);
    if (clefAlto)
        clefs.append(ClefAlto);
    if (clefTenor)
        clefs.append(ClefTenor);
    if (clefBass)
        clefs.append(ClefBass);
    // With no clef allowed there is nothing to draw from, so this check has to precede the random
    // index.
    if (clefs.isEmpty())
        return ClefNone;
    return clefs.at(qsizetype(TRandom::randomInt64(clefs.size())));
}

TPitch TInstrumentKeyRange::parseRangeText(const QString &text)
{
    // For "Bb3" the last character gives 3 + 1 = octave 4, and chopping it leaves the name "Bb".
    // An empty text skips that step and keeps octave 1.
    int octave = 1;
    QString name = text;
    if (!text.isEmpty()) {
        const QChar last = text.back();
        octave = (last.isDigit() ? last.digitValue() : 0) + 1;
        name.chop(1);
    }
    TNoteName noteName = TNoteNameNS::nnNone;
    // Setting the name again on failure makes the result independent of whatever the lookup left
    // in noteName.
    if (!noteNameFromText(name, noteName))
        noteName = TNoteNameNS::nnNone;
    return TPitch(noteName, octave);
}

TPitchRange TInstrumentKeyRange::pitchRange(bool professional) const
{
    return TPitchRange(rangePitch(professional, true), rangePitch(professional, false));
}

TPitch TInstrumentKeyRange::rangePitch(bool professional, bool start) const
{
    if (professional)
        return parseRangeText(start ? rangeProStart : rangeProFinish);
    return parseRangeText(start ? rangeRegStart : rangeRegFinish);
}

int TInstrumentKeyRange::rangeMidiNote(bool professional, bool start) const
{
    const TPitch pitch = rangePitch(professional, start);
    // A pitch without a note is caught first, so midiNote() is asked only of a real note.
    return pitch.isNone() ? 0 : pitch.midiNote();
}

bool TInstrumentKeyRange::rangesEqual() const
{
    // The texts are compared, not the pitches, so two spellings of the same sound count as
    // different ranges.
    return rangeProStart == rangeRegStart && rangeProFinish == rangeRegFinish;
}

bool TInstrumentKeyRange::hasAllRanges() const
{
    return !rangeProStart.isEmpty() && !rangeProFinish.isEmpty() && !rangeRegStart.isEmpty()
        && !rangeRegFinish.isEmpty();
}

TKey TInstrumentKeyRange::transposeKey(const TKey &concertKey) const
{
    // The direction is fixed to up because the written part lies above the sound by
    // transposeInterval.
    return concertKey.transpose(transposeInterval, TDirectionNS::dirUp, TTonalityNS::tonNone);
}

QString TInstrument::keyRangeName(const QSharedPointer<TInstrumentKeyRange> &range) const
{
    // A null range is accepted and gives the plain name. The numbered placeholders below let a
    // translation put name and key in another order.
    if (!range || !range->addKeyToName)
        return name.text();
    return tr("%1 in %2", "instrument in keyname").arg(name.text(), range->key.tonicText());
}

QString TInstrument::keyRangeNameKeyFirst(const QSharedPointer<TInstrumentKeyRange> &range) const
{
    if (!range || !range->addKeyToName)
        return name.text();
    return range->key.tonicText() + QLatin1Char(' ') + name.text();
}

int TInstrument::defaultKeyRangeNum() const
{
    if (const auto common = commonKeyRange())
        return common->number;
    return keyRanges.isEmpty() ? 0 : keyRanges.constFirst()->number;
}

QSharedPointer<TInstrumentKeyRange> TInstrument::commonKeyRange() const
{
    for (const auto &range : keyRanges) {
        if (range->common)
            return range;
    }
    return {};
}

QSharedPointer<TInstrumentKeyRange> TInstrument::findKeyRange(int rangeNum) const
{
    for (const auto &range : keyRanges) {
        if (range->number == rangeNum)
            return range;
    }
    return {};
}

QSharedPointer<TInstrumentKeyRange> TInstrument::rangeKeyRange() const
{
    const auto common = commonKeyRange();
    // A common range with even one of its four texts empty is passed over. The choice then becomes
    // random and can differ from call to call, so a caller that needs the range twice should keep
    // the returned pointer.
    if (common && common->hasAllRanges())
        return common;
    QList<QSharedPointer<TInstrumentKeyRange>> complete;
    for (const auto &range : keyRanges) {
        if (range->hasAllRanges())
            complete.append(range);
    }
    if (complete.isEmpty())
        return {};
    return complete.at(qsizetype(TRandom::randomInt64(complete.size())));
}

bool TInstrument::hasKnowledge() const
{
    // Answers are positions from 0, so 0 is a real answer; -1, the initial value of each entry,
    // means none.
    return std::any_of(knowledgeAnswers.cbegin(), knowledgeAnswers.cend(), [](int answer) { return answer >= 0; });
}

int TInstrument::randomSoundNumber() const
{
    return numberWaveFiles <= 0 ? 0 : TRandom::randomRange(1, numberWaveFiles);
}

bool TInstrument::soundData(int soundNumber, QByteArray &data) const
{
    // The number is checked before the resource is touched, so a bad one neither triggers the
    // mapping nor logs a warning.
    if (soundNumber < 1 || soundNumber > numberWaveFiles)
        return false;
    TResourceFileMapping &mapping = instrumentResources();
    // Loading is attempted only while the mapping is not loaded; later calls go straight to the
    // file.
    if (!mapping.isLoaded() && !mapping.load(instrumentResourceFile)) {
        qWarning() << "Can't register instrument resource" << QFile(instrumentResourceFile).fileName();
        return false;
    }
    // Prefix "flute" and sound 2 give ":/topics/instruments/flute2.ogg"; the path resolves only
    // once the resource is registered.
    const QString fileName = QStringLiteral(":/topics/instruments/%1%2.ogg").arg(waveFilePrefix).arg(soundNumber);
    qDebug() << "opening" << fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Instrument resource registered but couldn't open the file in the resource" << fileName;
        return false;
    }
    // The caller's data is written only here, so each failing return above leaves it unchanged.
    data = file.readAll();
    return true;
}

QSharedPointer<TInstrument> TInstrumentList::findByNum(int number) const
{
    const int index = indexOfNum(number);
    return index < 0 ? QSharedPointer<TInstrument>() : at(index);
}

int TInstrumentList::indexOfNum(int number) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->number == number)
            return int(i);
    }
    return -1;
}

QList<int> TInstrumentList::numbers() const
{
    QList<int> result;
    result.reserve(size());
    for (const auto &instrument : *this)
        result.append(instrument->number);
    return result;
}

TInstrumentList TInstrumentList::sorted() const
{
    // Sorting works on a copy, which keeps this list in its reading order; the instruments
    // themselves are shared, not duplicated.
    TInstrumentList list = *this;
    sortByCollatedText(list, [](const QSharedPointer<TInstrument> &instrument) { return instrument->name.text(); });
    return list;
}

void TInstrumentList::inGroup(int groupNum, TInstrumentList &result) const
{
    select(*this, result, [groupNum](const TInstrument &instrument) {
        // Only the first group counts: an instrument with groups 4 and 7 is found under 4 but not
        // under 7. The empty check must come first because constFirst() needs an element.
        return !instrument.groups.isEmpty() && instrument.groups.constFirst() == groupNum;
    });
}

void TInstrumentList::withCommonKeyRange(TInstrumentList &result) const
{
    select(*this, result, [](const TInstrument &instrument) { return bool(instrument.commonKeyRange()); });
}

void TInstrumentList::transposing(TInstrumentList &result) const
{
    // One matching key range is enough, and an octave other than 0 qualifies an instrument even
    // when none of its keys has accidentals above 0.
    select(*this, result, [](const TInstrument &instrument) {
        return anyKeyRange(instrument, [](const TInstrumentKeyRange &range) { return range.key.keySignature.accidentals > 0; })
            || anyKeyRange(instrument, [](const TInstrumentKeyRange &range) { return range.octave != 0; });
    });
}

void TInstrumentList::withKeyRanges(TInstrumentList &result) const
{
    select(*this, result, [](const TInstrument &instrument) { return !instrument.keyRanges.isEmpty(); });
}

void TInstrumentList::withKnowledge(TInstrumentList &result) const
{
    select(*this, result, [](const TInstrument &instrument) { return instrument.hasKnowledge(); });
}

void TInstrumentList::withSeveralKeyRanges(TInstrumentList &result) const
{
    select(*this, result, [](const TInstrument &instrument) { return instrument.keyRanges.size() > 1; });
}

void TInstrumentList::withRanges(TInstrumentList &result) const
{
    // This uses the same completeness test as rangeKeyRange(), so that method finds a range for
    // every instrument selected here.
    select(*this, result, [](const TInstrument &instrument) {
        return anyKeyRange(instrument, [](const TInstrumentKeyRange &range) { return range.hasAllRanges(); });
    });
}

void TInstrumentList::withSounds(TInstrumentList &result) const
{
    // The condition mirrors randomSoundNumber(), which returns a number from 1 up for exactly
    // these instruments.
    select(*this, result, [](const TInstrument &instrument) { return instrument.numberWaveFiles > 0; });
}

QSharedPointer<TInstrument> TInstrumentList::randomInstrument() const
{
    if (isEmpty())
        return {};
    return at(qsizetype(TRandom::randomInt64(size())));
}

QSharedPointer<TInstrument> TInstrumentList::randomInstrumentWithAnswer(int questionIndex) const
{
    // The index is checked up front because at() on the array throws when it is out of range.
    if (questionIndex < 0 || questionIndex >= TInstrument::KnowledgeQuestionCount)
        return {};
    TInstrumentList answering;
    select(*this, answering, [questionIndex](const TInstrument &instrument) {
        return instrument.knowledgeAnswers.at(size_t(questionIndex)) != -1;
    });
    // When no instrument answers the question the selection is empty, and randomInstrument() turns
    // that into null.
    return answering.randomInstrument();
}

int indexOfGroupNum(const QList<QSharedPointer<TInstrumentGroup>> &groups, int number)
{
    // Entries are dereferenced without a check, so the list must not hold null groups. With
    // duplicate numbers the earliest position wins.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i)->number == number)
            return int(i);
    }
    return -1;
}
