/*
 * Prepares the generator: takes the settings, filters the harmony data set down to the chords,
 * sequences, cadences and phrases that fit them, then checks and prints the result. The setters
 * build on each other. setVocab reads the advanced flag stored by setParameters and fills
 * mWorkingChords; setCadences and setSequences keep entries whose chords all lie in that list, and
 * setSequences also depends on the key. setPhrases reads the time signature, anacrusis, length and
 * aural flag. Nothing is recomputed by itself, so after a change to one setting the setters that
 * read it must run again.
 */
#include "content/progression/har_progression.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"

// Keeps a reference, and the lists filled later hold pointers taken from the same data, so the
// data set must outlive this object.
THar_Progression::THar_Progression(const THarData &data)
    : mData(data)
{
}

bool THar_Progression::checkParameters(THar_ProgressionLog &log) const
{
    bool ok = true;
    // These three tests do not return early, so that one call reports everything that has not been
    // set; the two tests after them run only once these pass.
    if (mParams.timeSignature == TTimeSigNS::tsNone) {
        log.write(QStringLiteral("Please set a time signature before generating... call setParameters."));
        ok = false;
    }
    if (!mVocab) {
        log.write(QStringLiteral("Please set a vocab before generating... call setVocab."));
        ok = false;
    }
    if (mFinalCadences.isEmpty()) {
        log.write(QStringLiteral("You don't have any final cadences in your cadence list!  Ensure that you're calling "
                                 "setCadence or setCadences before generating"));
        ok = false;
    }
    if (!ok)
        return false;
    // A single cadence is the final one, so internal cadences are needed only from a count of 2.
    if (mParams.cadences >= 2 && mInternalCadences.isEmpty()) {
        log.write(QStringLiteral("You don't have any internal cadences in your cadence list, and you are wanting more "
                                 "than one cadence!  Ensure that you're calling setCadence or setCadences before generating"));
        return false;
    }
    // A cadence count the length cannot hold would keep the phrase layout drawing for ever.
    const int most = maxCadences(mParams.length, mParams.lengthInBars);
    if (mParams.cadences < 1 || mParams.cadences > most) {
        log.write(QStringLiteral("The number of cadences must be between 1 and %1 for this length.").arg(most));
        return false;
    }
    return true;
}

QString THar_Progression::chordNames(const THar_DBChordList &chords) const
{
    return chords.chordListText(mParams.labelOptions, tonality());
}

void THar_Progression::dumpParameters(THar_ProgressionLog &log) const
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    log.write(QStringLiteral("Parameters:"));
    log.write(QStringLiteral("  advanced     = ") + flag(mParams.advanced));
    log.write(QStringLiteral("  anacrusis    = ") + flag(mParams.anacrusis));
    log.write(QStringLiteral("  aural        = ") + flag(mParams.aural));
    log.write(QStringLiteral("  voiceleading = ") + flag(mParams.voiceLeading));
    log.write(QStringLiteral("  timesig      = ") + TTimeSigData::timeSigName(mParams.timeSignature));
    log.write(QStringLiteral("  length       = %1 %2")
                  .arg(mParams.length)
                  .arg(mParams.lengthInBars ? QStringLiteral("bars") : QStringLiteral("chords")));
    log.write(QStringLiteral("  cadences     = %1").arg(mParams.cadences));
    log.write(QStringLiteral("  keysig       = ") + mKey.name());
    log.write(QStringLiteral("  maxAlto<Tenor= %1").arg(mRules.maxAltoBelowTenor));
    log.write(QStringLiteral("  maxAltoSop   = %1").arg(mRules.maxAltoSop));
    log.write(QStringLiteral("  maxTenorAlto = %1").arg(mRules.maxTenorAlto));
    log.write(QStringLiteral("  maxBassTenor = %1").arg(mRules.maxBassTenor));
    log.write(QStringLiteral("  range          nice     max"));
    const char *names[] = {"  bass         = ", "  tenor        = ", "  alto         = ", "  soprano      = "};
    // Index 0 is the bass and 3 the soprano, in the rules' ranges as in names; counting down
    // prints the soprano first.
    for (int v = 3; v >= 0; --v) {
        log.write(QString::fromLatin1(names[v])
                  + QStringLiteral("%1:%2    %3:%4")
                        .arg(mRules.niceRange[size_t(v)].first.midiNote())
                        .arg(mRules.niceRange[size_t(v)].second.midiNote())
                        .arg(mRules.maxRange[size_t(v)].first.midiNote())
                        .arg(mRules.maxRange[size_t(v)].second.midiNote()));
    }
    if (mVocab)
        log.write(QStringLiteral("  vocab        = %1 %2").arg(mVocab->vocabNum).arg(chordNames(mVocabChords)));
    else
        log.write(QStringLiteral("  vocab        = NULL"));
    // Groups are numbered from 1 and the arrays from 0, so group 5 is read at index 4.
    for (int g = 1; g <= 5; ++g)
        log.write(QStringLiteral("  group[%1]     =       %2").arg(g).arg(chordNames(mGroupLists[size_t(g - 1)])));
    if (mParams.advanced) {
        log.write(QStringLiteral("  adv_chords   =       %1").arg(chordNames(mAdvancedChords)));
        for (int g = 1; g <= 5; ++g)
            log.write(QStringLiteral("  group[%1]     =       %2").arg(g).arg(chordNames(mAdvancedGroupLists[size_t(g - 1)])));
    }
    log.write(sequenceLines(mFinalCadences, QStringLiteral("  cad_finals    = num type chords"),
                            QStringLiteral("  cad_final[%1] = %2 %3 %4"), QStringLiteral("  cad_finals    = count 0")));
    log.write(sequenceLines(mInternalCadences, QStringLiteral("  cad_ints:     = num type chords"),
                            QStringLiteral("  cad_int[%1]   = %2 %3 %4"), QStringLiteral("  cad_ints      = count 0")));
}

void THar_Progression::dumpSequences(THar_ProgressionLog &log) const
{
    log.write(sequenceLines(mSequences, QStringLiteral("  sequences    = num type chords"),
                            QStringLiteral("  sequence[%1] = %2 %3 %4"), QStringLiteral("  sequences    = count 0")));
}

// In bars, lengths up to 3 give 1, 4 and 5 give 2, 6 and 7 give 3, and 8 or more give 4; a length
// in chords gives 1 however long it is. checkParameters uses this as its upper limit, so a higher
// number here lets that many cadences through to the phrase layout.
int THar_Progression::maxCadences(int length, bool inBars)
{
    if (!inBars)
        return 1;
    if (length > 7)
        return 4;
    if (length >= 6)
        return 3;
    if (length >= 4)
        return 2;
    return 1;
}

// Empties the settings and the lists built from them, so the setters must run again afterwards;
// mRules, mVLCounter and mElapsed keep their values. Clearing mPlaced destroys the phrases it
// owns, and pointers to them end here.
void THar_Progression::reset()
{
    mPlaced.clear();
    mBars.clear();
    mParams = THar_ProgressionParams();
    mKey = TKey();
    mVocab = nullptr;
    mVocabChords.clear();
    mAdvancedChords.clear();
    mWorkingChords.clear();
    mChordGroups.fill(false);
    for (THar_DBChordList &list : mGroupLists)
        list.clear();
    for (THar_DBChordList &list : mAdvancedGroupLists)
        list.clear();
    mSequences.clear();
    mInternalCadences.clear();
    mFinalCadences.clear();
    mStandalonePhrases.clear();
    mStartingPhrases.clear();
    mInternalPhrases.clear();
}

QString THar_Progression::sequenceLines(const THar_DBSequenceList &list, const QString &heading, const QString &line,
                                        const QString &none) const
{
    if (list.isEmpty())
        return none;
    QStringList lines{heading};
    for (qsizetype i = 0; i < list.size(); ++i) {
        const THar_DBSequence *sequence = list.at(i);
        // Each arg call fills the lowest-numbered marker still left, so the values must come in
        // this order. The chord names go last, so that a percent sign in them cannot be taken for
        // a marker.
        lines.append(line.arg(i + 1, 2)
                         .arg(sequence->sequenceNum, 3)
                         .arg(sequence->cadence, 4)
                         .arg(chordNames(sequence->chords)));
    }
    return lines.join(QLatin1Char('\n'));
}

void THar_Progression::setCadences(const QList<int> &internalNums, const QList<int> &finalNums)
{
    // Walks the data set rather than the numbers, so the result keeps the data set's order and a
    // number given twice adds its sequence once. A sequence with a chord outside mWorkingChords is
    // dropped without a log line.
    const auto pick = [this](const QList<int> &numbers, THar_DBSequenceList &out) {
        out.clear();
        for (THar_DBSequence *sequence : mData.sequences) {
            if (numbers.contains(sequence->sequenceNum) && mWorkingChords.containsAllChords(sequence->chords))
                out.append(sequence);
        }
    };
    pick(internalNums, mInternalCadences);
    pick(finalNums, mFinalCadences);
}

void THar_Progression::setParameters(const THar_ProgressionParams &params)
{
    mParams = params;
    // The voice rules hold their own copy of this limit, and it is the only one of their values
    // that the parameters set here.
    mRules.maxAltoBelowTenor = params.maxAltoBelowTenor;
}

bool THar_Progression::setPhrases(THar_ProgressionLog &log)
{
    if (log.verbose)
        log.write(QStringLiteral("setPhrases"));
    // Cleared before any test, so that a failed or short run leaves no phrases from earlier
    // settings.
    mStandalonePhrases.clear();
    mStartingPhrases.clear();
    mInternalPhrases.clear();
    const int signature = mParams.timeSignature;
    // Short means fewer than 3 bars or fewer than 11 chords: 10 chords need a standalone phrase
    // only, while 11 need both a starting and an internal one.
    const bool shortExercise = mParams.lengthInBars ? mParams.length < 3 : mParams.length < 11;
    if (shortExercise) {
        mData.phrases.standalonePhrases(signature, mParams.anacrusis, mStandalonePhrases);
        if (mStandalonePhrases.isEmpty()) {
            log.lines.append(QStringLiteral("You don't have any standalone phrases in your phrase list!"));
            return false;
        }
        return true;
    }
    mData.phrases.startingPhrases(signature, mParams.anacrusis, mStartingPhrases);
    if (mStartingPhrases.isEmpty()) {
        log.lines.append(QStringLiteral("You don't have any starting phrases in your phrase list!"));
        return false;
    }
    mData.phrases.internalPhrases(signature, mParams.anacrusis, mParams.aural, mInternalPhrases);
    if (mInternalPhrases.isEmpty()) {
        log.lines.append(QStringLiteral("You don't have any internal phrases in your phrase list!"));
        return false;
    }
    return true;
}

void THar_Progression::setSequences(THar_ProgressionLog &log)
{
    if (log.verbose)
        log.write(QStringLiteral("setSequences"));
    mSequences.clear();
    for (THar_DBSequence *sequence : mData.sequences) {
        // The tonality is tested here but not in setCadences, so a change of key calls for this
        // method again.
        if (sequence->isActive(tonality()) && mWorkingChords.containsAllChords(sequence->chords))
            mSequences.append(sequence);
    }
}

// A null vocab is accepted and leaves its chord list empty; checkParameters reports it later.
void THar_Progression::setVocab(const THar_DBVocab *vocab, const QList<int> &chordNums)
{
    mVocab = vocab;
    mVocabChords = vocab ? vocab->chords : THar_DBChordList();
    mWorkingChords = mVocabChords;
    mAdvancedChords.clear();
    // Without the advanced flag chordNums is ignored, so setParameters has to come first.
    if (mParams.advanced) {
        for (THar_DBChord *chord : mData.chords) {
            if (chordNums.contains(chord->chordNum))
                mAdvancedChords.append(chord);
        }
        mWorkingChords.appendAll(mAdvancedChords);
    }
    // Taken after the advanced chords are appended, so that their groups can count too.
    mChordGroups = mWorkingChords.activeGroups();
    const auto fill = [](const THar_DBChordList &chords, int group, THar_DBChordList &out) {
        out.clear();
        for (THar_DBChord *chord : chords) {
            // A chord that can neither stand alone nor start a sequence is kept out of the draw
            // but stays in mWorkingChords, where sequences can still use it. A chord with group
            // numbers 2 and 4 enters both lists, at index 1 and 3.
            if ((chord->standalone || chord->sequenceStart) && (chord->groupNums[0] == group || chord->groupNums[1] == group))
                out.append(chord);
        }
    };
    for (int g = 1; g <= 5; ++g) {
        fill(mVocabChords, g, mGroupLists[size_t(g - 1)]);
        fill(mAdvancedChords, g, mAdvancedGroupLists[size_t(g - 1)]);
    }
}
