#pragma once

#include "core/int_text_list.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The choice lists of keys, key signatures and note names that combo boxes and the
// content search show. Texts are translated in the context "TKey".

// "none", "1 sharp", "3 flats", ... for a signed count (sharps above 0).
QString keySignatureText(int signedCount);
// The fifteen signatures from 7 sharps down to 7 flats, id = signed count.
TIntTextList keySignatureList();
TIntTextList keySignatureListFiltered(const QList<int> &signedCounts);
// The fifteen keys of a tonality (index = tonality - 1, 0..4) in alphabetical order of
// their tonics, id = signed count, text "Eb major" or "C# minor".
TIntTextList keyNameList(int tonalityIndex);
// The texts by which the content search recognises keys ("Ebmajor", "Eb major",
// "Cminor", "C minor"), id = key code of the major or harmonic minor key.
TIntTextList keyDictionaryList();
// The 21 spellings with at most one sharp or flat, id = note name.
TIntTextList noteNameChoiceList();
