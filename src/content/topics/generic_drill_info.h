#pragma once

#include <QtCore/QSharedPointer>

class TContentExtract;
class TNotationScore;
class TTaskResult;

// What the library drill needs to know of the content its questions use. Everything that
// loads a library question's notation for the drill, or for looking at what a question
// asks, goes through here, so that all of them cut and present it alike.
class TGenericDrillInfo
{
public:
    // Loads the extract's notation into the score, cut to the extract, and lays it out.
    // The score must carry the jazz chord-symbol map first: chord symbols read without it
    // would lose their spelling. False with the reason in result (etGeneralError).
    static bool loadExtractNotation(TTaskResult &result, const QSharedPointer<TContentExtract> &extract,
                                    TNotationScore &score);
};
