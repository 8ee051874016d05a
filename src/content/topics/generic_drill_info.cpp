#include "content/topics/generic_drill_info.h"

#include "content/files/content_extract.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"

namespace {

// The margins a loaded notation starts with, whatever the document kept.
constexpr int LoadedSystemMargin = 10;

} // namespace

bool TGenericDrillInfo::loadExtractNotation(TTaskResult &result, const QSharedPointer<TContentExtract> &extract,
                                            TNotationScore &score)
{
    if (score.jazzSymbolMap.isEmpty()) {
        result.setError(QStringLiteral("loadExtractNotation: jazz symbols are empty."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!extract) {
        result.setError(QStringLiteral("loadExtractNotation: extract is null."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QByteArray bytes = extract->loadBlob(result);
    if (!result.isOk())
        return false;
    // Native documents, plain or compressed, and MusicXML, plain or compressed.
    const QString error = score.LoadData(bytes);
    if (!error.isEmpty()) {
        result.setError(error, TErrorTypeNS::etGeneralError);
        return false;
    }
    score.ExtractApply(extract->startPos, extract->endPos, extract->startBeat, extract->endAfterBeat, false);
    score.CursorReset(0, 0);
    score.systemMarginTop = LoadedSystemMargin;
    score.systemMarginBottom = LoadedSystemMargin;
    score.Relayout();
    return true;
}
