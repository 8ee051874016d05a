/*
 * Stores the score's spacing, key, edit flags, margin and zoom, and converts between pixels and
 * score units. The written key is kept as a tonality plus a signature split into a count and a
 * kind, which KeySigGet and KeySigSet translate to and from a single value. ZoomIn and ZoomOut go
 * through ZoomSet, which lays the score out again; the other setters only store, so their callers
 * decide when to call Relayout.
 */
#include "notation/model/notation_key_sig.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_value_helpers.h"

#include <cmath>
#include <limits>

bool TNotationScore::BarSpacingSet(float a, float b)
{
    // A zero base would divide by zero; the spacing stays as it was.
    if (a == 0.0f)
        return false;
    // Ticks 16 and 64 give 64 / 16 * 24 = 96.
    const float spacing = b / a * 6.0f * 4.0f;
    // Converting a float outside the range of int is undefined. The upper limit itself rounds up
    // to 2^31 as a float, hence >= rather than >.
    if (!std::isfinite(spacing) || spacing >= float(std::numeric_limits<int>::max())
        || spacing <= float(std::numeric_limits<int>::min()))
        return false;
    barSpacing = int(spacing);
    return true;
}

bool TNotationScore::TapScaleSet(int shortestNoteTicks, int barTicks)
{
    return BarSpacingSet(float(shortestNoteTicks), float(barTicks));
}

bool TNotationScore::EditOption(int bit) const
{
    return flagTest(editOptions, bit);
}

void TNotationScore::EditOptionSet(int bit, bool on)
{
    flagSet(editOptions, bit, on);
}

TKey TNotationScore::JazzKeyGet() const
{
    if (!jazzKeyUse)
        return KeyGet();
    // The sign moves into the last argument: -3 gives 3 and false, 0 gives 0 and true.
    return TKey(TTonality(keyTonality), std::abs(jazzKeyValue), jazzKeyValue >= 0);
}

TKey TNotationScore::KeyGet() const
{
    return TKey(TTonality(keyTonality), KeySigGet());
}

void TNotationScore::KeySet(const TKey &key)
{
    keyTonality = key.keyTonality;
    KeySigSet(key.keySignature);
}

TKeySignature TNotationScore::KeySigGet() const
{
    return keySigValue(keySigCount, keySigKind);
}

void TNotationScore::KeySigSet(const TKeySignature &value)
{
    int count = 0;
    int kind = 0;
    keySigValueSplit(value, count, kind);
    keySigCount = count;
    keySigKind = kind;
}

bool TNotationScore::KeySigSetSigned(int n)
{
    // No key gets kind 2 directly; a value keySigFromSigned refuses leaves the old signature in
    // place.
    if (n == 0) {
        keySigCount = 0;
        keySigKind = 2;
        return true;
    }
    int count = 0;
    int kind = 0;
    if (!keySigFromSigned(n, count, kind))
        return false;
    keySigCount = count;
    keySigKind = kind;
    return true;
}

int TNotationScore::KeySigSigned() const
{
    return keySigSigned(keySigCount, keySigKind);
}

void TNotationScore::MarginSet(int pixels)
{
    pageMargin = pixels;
}

int TNotationScore::PixelsToUnits(int pixels) const
{
    // 150 pixels at zoom 200 and scale factor 1 give 75 units. The cast drops the fraction, so a
    // round trip through UnitsToPixels can lose a unit.
    return int(double(pixels) * 100.0 / double(ZoomPercent()) / scaleFactor);
}

void TNotationScore::Relayout()
{
    layoutValid = true;
    int height = 0;
    int width = 0;
    Layout(height, width);
    Update();
}

bool TNotationScore::SizeToContentsSet(bool on)
{
    if (sizeToContents == on)
        return false;
    sizeToContents = on;
    return true;
}

int TNotationScore::UnitsToPixels(int units) const
{
    return int(double(units) * double(ZoomPercent()) * scaleFactor / 100.0);
}

void TNotationScore::ZoomIn()
{
    ZoomSet(zoomStepIn(ZoomPercent()));
}

void TNotationScore::ZoomOut()
{
    ZoomSet(zoomStepOut(ZoomPercent()));
}

void TNotationScore::ZoomSet(int percent)
{
    // Switched off even when the percentage turns out unchanged, because a zoom set by hand ends
    // the fitting.
    zoomToFit = false;
    if (percent == 0)
        percent = 100;
    if (percent == zoom)
        return;
    zoom = percent;
    Relayout();
}
