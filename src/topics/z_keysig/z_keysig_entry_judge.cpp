/*
 * Compares an entered signature with a key's and, if it is wrong, looks for the key it would
 * belong to.
 */
#include "topics/z_keysig/z_keysig_entry_judge.h"

#include "notation/symbols/notation_key_sig.h"
#include "topics/z_keysig/z_keysig_drill.h"

namespace {

using ZKeySig::SharpKind;
using ZKeySig::FlatKind;

} // namespace

TZKeySigEntryJudgement judgeKeySigEntry(TNotationKeySig &entered, const TKey &key)
{
    TZKeySigEntryJudgement judgement;
    judgement.correct = entered.assess(key.keySignature, judgement.expected, judgement.incorrect);
    if (judgement.correct)
        return judgement;
    // A negative count means no match. Two sharps entered for F major give 2 and so D major.
    for (const int kind : {SharpKind, FlatKind}) {
        const int count = entered.matchesKind(kind);
        if (count >= 0) {
            judgement.matched = TKey(key.keyTonality, count, kind == SharpKind);
            break;
        }
    }
    return judgement;
}
