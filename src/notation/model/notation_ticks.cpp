/*
 * Converts between tick lengths and dotted note values, and derives bar and beat lengths from the
 * time-signature table. durationFromTicks() halves a length while stepping the code alongside it,
 * so nextShorterCode() must name a value half as long at each step.
 */
#include "notation/model/notation_ticks.h"

#include "content/music/duration.h"
#include "content/music/time_sig_data.h"

namespace {

// Note-value codes from the longest: breve, whole ... thirty-second.
int nextShorterCode(int code)
{
    if (code == 5)
        return 1;
    if (code >= 32)
        return 0;
    return code * 2;
}

bool atLeast(int code, int other)
{
    // By number the breve's 5 would sort between quarter and eighth, so it ranks as 0, ahead of
    // the whole note.
    const auto rank = [](int c) { return c == 5 ? 0 : c; };
    return rank(code) <= rank(other);
}

} // namespace

bool durationFromTicks(int ticks, int &code, int &dots)
{
    int length = 2 * NotationWholeTicks;
    int found = 5;
    // Stops at the longest plain value not above ticks: 3600 stops at 2400 with code 4 and then
    // matches one dot. Below 300 no code is left.
    while (ticks < length) {
        found = nextShorterCode(found);
        if (found == 0)
            return false;
        length /= 2;
    }
    if (ticks == length) {
        code = found;
        dots = 0;
        return true;
    }
    if (ticks == length * 3 / 2 && atLeast(found, 16)) {
        code = found;
        dots = 1;
        return true;
    }
    if (ticks == length * 7 / 4 && atLeast(found, 8)) {
        code = found;
        dots = 2;
        return true;
    }
    return false;
}

int durationToTicks(int code, int dots, int wholeTicks)
{
    return noteValueTicks(code, dots, wholeTicks);
}

int meterBarTicks(int timeSigNum)
{
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    // A count of 6 over type 8 gives 6 × 9600 / 8 = 7200; type 0 gives 0 instead of dividing by
    // zero.
    return item.beatType > 0 ? item.beatCount * NotationWholeTicks / item.beatType : 0;
}

int meterBeatTicks(int timeSigNum)
{
    const int unit = meterBeatUnit(timeSigNum);
    return unit > 0 ? NotationWholeTicks / unit : 0;
}

int meterBeatUnit(int timeSigNum)
{
    return TTimeSigData::timeSig(timeSigNum).beatType;
}

int meterBeats(int timeSigNum)
{
    return TTimeSigData::timeSig(timeSigNum).beatCount;
}
