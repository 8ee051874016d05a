/*
 * Checks that time signatures have an enabled grouping and adds groupings to a multimap in the
 * order they arrive.
 */
#include "content/music/time_sig_options.h"

#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"

QString TTimeSigOptions::check() const
{
    for (int code = 0; code < TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED; ++code) {
        const QString message = checkTimeSig(code);
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

QString TTimeSigOptions::checkTimeSig(int code) const
{
    // None and mixed need no grouping of their own, so they pass here even when asked about
    // directly; check stops before reaching them.
    if (code == TTimeSigNS::tsNone || code == TTimeSigNS::tsMixed || groupings.contains(code))
        return QString();
    return tr("You must enable at least one grouping for the %1 time signature!").arg(TTimeSigData::timeSigName(code));
}

void TTimeSigOptions::appendGrouping(QMultiMap<int, int> &map, int code, int groupingNum)
{
    // The hint is the first entry past the code's: the new one goes just before it.
    map.insert(map.upperBound(code), code, groupingNum);
}
