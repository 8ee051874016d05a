/*
 * Decides whether a content file and its extracts meet the terms of a search, and records the
 * numbers of those that do. A term can be met by the file's own fields, by its default extract or
 * by the extract being tried. What the file and its default extract meet is worked out first as
 * one list of hits, in the order of mTerms, so that the extracts are tested only for the remaining
 * terms. The search text must be parsed into mTerms before any of this runs.
 */
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_media_type.h"
#include "content/music/key.h"
#include "content/music/time_sig.h"
#include "content/search/content_search.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <utility>

namespace {

bool containsTerm(const TContentSearch::SearchTerm &term, const QString &text)
{
    return term.matcher.indexIn(text) >= 0;
}

// Four-four and common time stand for each other, as do two-two and cut common time.
bool sameTimeSig(int searched, int extractTimeSig)
{
    using namespace TTimeSigNS;
    // Both codes are folded onto one of the pair before they are compared: a search for tsC
    // against an extract in ts44 compares ts44 with ts44. Other codes stand only for themselves.
    const auto pairOf = [](int code) { return code == tsC ? int(ts44) : code == tsCC ? int(ts22) : code; };
    return pairOf(searched) == pairOf(extractTimeSig);
}

// The question link usages through which a file of the content type is played.
bool playsThrough(int contentType, int usage)
{
    switch (contentType) {
    case cmtAudio:
        return usage == 1 || usage == 20 || usage == 28;
    case cmtNotation:
        return usage == 3 || usage == 23 || usage == 27;
    case cmtMidi:
        return usage == 4 || usage == 29 || usage == 30;
    default:
        return false;
    }
}

// The meta-information item of an extract that a word type names.
int metaKey(TContentSearch::WordType wordType)
{
    switch (wordType) {
    case TContentSearch::Genre:
        return TContentExtract::mtGenre;
    case TContentSearch::Period:
        return TContentExtract::mtPeriod;
    case TContentSearch::Ensemble:
        return TContentExtract::mtEnsemble;
    default:
        return TContentExtract::mtTempoTerm;
    }
}

} // namespace

// An empty list counts as all hit, which is what lets a search without terms accept a file or
// question.
bool TContentSearch::allHit(const Hits &hits)
{
    return std::all_of(hits.cbegin(), hits.cend(), [](bool hit) { return hit; });
}

bool TContentSearch::extractHit(const SearchTerm &term, const TContentExtract &extract, const TContentFile &file,
                                int usage) const
{
    if (containsTerm(term, extract.name.text()) || containsTerm(term, extract.description.text()) ||
        containsTerm(term, extract.tags.text()))
        return true;
    // Modes and the like are named in the key text ("D Dorian"); major and minor are
    // found through the dictionary.
    if (extract.startTonality > 5 && containsTerm(term, extract.keyText()))
        return true;
    // Key, tempo, bar count and time signature are disregarded for images; the meta-information
    // and the extract number still count.
    const bool image = file.mediaType == cmtImage;
    for (const WordMatch &match : term.matches) {
        bool hit = false;
        switch (match.wordType) {
        case ObjectNum:
            hit = match.value == extract.extractNum;
            break;
        case Tonality:
            hit = !image && match.value == extract.startTonality;
            break;
        case KeyName:
            hit = !image && match.value == TKey::fromSignedAccidentals(extract.startKeySig,
                                                                       TTonality(extract.startTonality))
                                                   .toCode();
            break;
        case Tempo:
            hit = !image && match.value == extract.startTempo;
            break;
        case BarCount:
            hit = !image && match.value == extract.barCount();
            break;
        case TimeSig:
            hit = !image && sameTimeSig(match.value, extract.startTimeSig);
            break;
        case Genre:
        case Period:
        case Ensemble:
        case TempoName:
            hit = match.value == extract.metaInfoInt(metaKey(match.wordType), 0);
            break;
        case PlaybackType:
            // The word's value is a content type, so the file must be of that type and the link
            // must play it: a cmtMidi word hits a MIDI file linked with usage 29, but not with
            // usage 3. File searches pass usage 0 and so get no hit here.
            hit = usage != 0 && match.value == file.mediaType && playsThrough(file.mediaType, usage);
            break;
        default:
            break;
        }
        if (hit)
            return true;
    }
    return false;
}

bool TContentSearch::fileHit(const SearchTerm &term, const TContentFile &file) const
{
    // A file can be found by the beginning of its id, but only when the text starts with the
    // brace: "{1a" finds the files whose id begins with 1a.
    if (term.text.startsWith(QLatin1Char('{')) &&
        file.uuid.toString(QUuid::WithBraces).startsWith(term.text, Qt::CaseInsensitive))
        return true;
    return std::any_of(term.matches.cbegin(), term.matches.cend(), [&file](const WordMatch &match) {
        return (match.wordType == Composer && match.value == file.composerNum) ||
               (match.wordType == ContentType && match.value == file.mediaType) ||
               (match.wordType == ObjectNum && match.value == file.fileNum);
    });
}

TContentSearch::Hits TContentSearch::fileLevelHits(const TContentFile &file,
                                                   const TContentExtract *defaultExtract) const
{
    Hits hits;
    hits.reserve(mTerms.size());
    for (const SearchTerm &term : mTerms)
        hits.append(fileHit(term, file) || (defaultExtract && extractHit(term, *defaultExtract, file, 0)));
    return hits;
}

TContentSearch::Hits TContentSearch::fileLevelHitsOf(const TContentFile &file) const
{
    // The cache is keyed by the file's address and its hits hold for the present mTerms only, so
    // it must not outlive one search or the files. Without a cache the hits are worked out anew at
    // each call.
    if (mFileHits) {
        const auto cached = mFileHits->constFind(&file);
        if (cached != mFileHits->cend())
            return *cached;
    }
    const auto defaultExtract = std::find_if(file.extracts.cbegin(), file.extracts.cend(),
                                             [](const TContentExtractPtr &extract) { return extract->isDefault; });
    Hits hits = fileLevelHits(file, defaultExtract == file.extracts.cend() ? nullptr : defaultExtract->get());
    if (mFileHits)
        mFileHits->insert(&file, hits);
    return hits;
}

bool TContentSearch::matchFileExtract(const Hits &fileHits, const TContentExtract &extract,
                                      const TContentFile &file) const
{
    for (qsizetype i = 0; i < mTerms.size(); ++i) {
        if (!fileHits.at(i) && !extractHit(mTerms.at(i), extract, file, 0))
            return false;
    }
    return true;
}

bool TContentSearch::matchExtracts(const TContentFile &file, const TContentExtract &defaultExtract,
                                   const QSet<int> *usedExtracts, Result &result) const
{
    // Without terms every extract meets them all and no text is tested.
    const bool anyTerm = !mTerms.isEmpty();
    const Hits fileHits = anyTerm ? fileLevelHitsOf(file) : Hits();
    bool found = false;
    for (const TContentExtractPtr &extract : file.extracts) {
        // Given a set, the extracts in it are skipped and the default extract is tried like the
        // others; without one, the default is skipped here and kept for the fallback below. With
        // extracts 500 (default), 501 and 502, a set of {501} leaves 500 and 502 to try, no set
        // leaves 501 and 502.
        if (usedExtracts ? usedExtracts->contains(extract->extractNum) : extract.get() == &defaultExtract)
            continue;
        if (extract->hidden || extract->deprecated)
            continue;
        if (!anyTerm || matchFileExtract(fileHits, *extract, file)) {
            result.add(0, extract->extractNum, file.fileNum);
            found = true;
        }
    }
    if (found)
        return true;
    // When no extract was recorded, the default one stands for the file if the file level alone
    // meets each term. Without terms fileHits is empty and passes.
    if (!allHit(fileHits))
        return false;
    result.add(0, defaultExtract.extractNum, file.fileNum);
    return true;
}

bool TContentSearch::matchFile(const TContentFile &file, Result &result) const
{
    const TContentExtractPtr defaultExtract = file.defaultExtract();
    if (!defaultExtract)
        return false;
    return matchExtracts(file, *defaultExtract, nullptr, result);
}

bool TContentSearch::matchFileUnusedExtracts(const TContentFile &file, Result &result, const UsedContent &used) const
{
    const bool anyUnused = std::any_of(file.extracts.cbegin(), file.extracts.cend(), [&used](const TContentExtractPtr &extract) {
        return !used.appExtracts.contains(extract->extractNum);
    });
    // Must come before the fallback in matchExtracts, which would otherwise list a fully used file
    // through its default extract.
    if (!anyUnused)
        return false;
    const TContentExtractPtr defaultExtract = file.defaultExtract();
    if (!defaultExtract)
        return false;
    return matchExtracts(file, *defaultExtract, &used.appExtracts, result);
}
