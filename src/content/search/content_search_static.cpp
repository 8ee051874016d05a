/*
 * Builds and keeps the word list that turns search text into meanings, each word paired with its
 * type and value. The fixed words are filled in once, on the first build, and the composers are
 * put after them whenever they are marked stale. Other code reaches the one list through
 * instance() and must call buildDictionary before reading words().
 */
#include "content/search/content_search_static.h"

#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/music/key_lists.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/composer.h"
#include "core/guards/duration_logger.h"
#include "core/int_text_list.h"

namespace {

// Room for the fixed blocks and a usual composer list.
constexpr qsizetype reservedWords = 400;

} // namespace

bool TContentSearchStatic::Word::passes(const QString &searchText) const
{
    switch (wordType) {
    case TContentSearch::KeyName:
        return text.startsWith(searchText, Qt::CaseInsensitive);
    case TContentSearch::TimeSig:
        return text.compare(searchText, Qt::CaseInsensitive) == 0;
    default:
        return text.contains(searchText, Qt::CaseInsensitive);
    }
}

TContentSearchStatic &TContentSearchStatic::instance()
{
    static TContentSearchStatic dictionary;
    return dictionary;
}

void TContentSearchStatic::addWords(const TIntTextList &list, TContentSearch::WordType wordType)
{
    for (const TIntText &entry : list)
        mWords.append(Word{entry.text, wordType, entry.value});
}

void TContentSearchStatic::buildDictionary(const QSharedPointer<TContentFileData> &fileData)
{
    const TDurationLogger timer(QStringLiteral("buildDictionary"), &lcContentSearch());
    // The fixed words include some that do not come from any data, so after the first build the
    // list is not empty and this block is not entered again.
    if (mWords.isEmpty()) {
        mWords.reserve(reservedWords);
        if (fileData) {
            fillFixedBlocks(*fileData);
        } else {
            // Without file data a default-constructed object supplies the lists, so that the other
            // blocks are filled all the same.
            const TContentFileData noFiles;
            fillFixedBlocks(noFiles);
        }
        // The first build has no composers yet, so it asks for them through the same path as a
        // later renewal.
        mComposersStale = true;
    }
    if (mComposersStale) {
        mComposersStale = false;
        appendComposers();
    }
}

void TContentSearchStatic::fillFixedBlocks(const TContentFileData &fileData)
{
    addWords(TContentFile::mediaTypeList(false), TContentSearch::ContentType);
    addWords(fileData.ensembleList(), TContentSearch::Ensemble);
    addWords(fileData.periodList(), TContentSearch::Period);
    addWords(fileData.genreList(), TContentSearch::Genre);
    addWords(TTonalityData::instance().tonalityList(), TContentSearch::Tonality);
    addWords(keyDictionaryList(), TContentSearch::KeyName);
    addWords(TTimeSigData::tempoRangeList(), TContentSearch::TempoName);
    TIntTextList timeSigs = TTimeSigData::timeSigListWithMixed();
    // "Cut common" would be found by "common" too; only the one word names cut time.
    timeSigs.setText(TTimeSigNS::tsCC, tr("cut-common"));
    addWords(timeSigs, TContentSearch::TimeSig);
    // questionHit compares these numbers with a question's questionType, so the two must agree.
    addWords({{12, tr("enterkeysig")},
              {8, tr("notation text")},
              {7, tr("chord symbols")},
              {11, tr("bar lines")},
              {10, tr("beaming")},
              {3, tr("notate")},
              {4, tr("highlight")},
              {0, tr("multiple choice")},
              {16, tr("extended choices")},
              {13, tr("creative")},
              {17, tr("counterpoint")},
              {14, tr("four part writing")},
              {9, tr("tapping")},
              {18, tr("presentation")}},
             TContentSearch::QuestionType);
    // The values are the content types of the played files.
    addWords({{cmtAudio, tr("audio playback")}, {cmtMidi, tr("midi playback")}, {cmtNotation, tr("notation playback")}},
             TContentSearch::PlaybackType);
}

void TContentSearchStatic::appendComposers()
{
    // Works only while the composers form the last block: removal goes from the end and stops at
    // the first word of another type. Words added after them would leave old composers in the
    // list.
    while (!mWords.isEmpty() && mWords.constLast().wordType == TContentSearch::Composer)
        mWords.removeLast();
    addWords(TComposerData::instance()->values(true, false), TContentSearch::Composer);
}
