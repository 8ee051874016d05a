#pragma once

class INotationWriter;
class TNotationScore;

// The writers of the three blocks inside the score's "palette" element, in the order it
// writes them. Each writes nothing when it has nothing to hold.

// Some chord symbol's figure is the answer or its figure entry is open.
bool barsExtraNeeded(const TNotationScore &score);
// One "bar-extra" per bar, holding a "chord-extra" per chord symbol that needs one.
void barsExtraWrite(const TNotationScore &score, INotationWriter &writer);
void feedbackItemsWrite(const TNotationScore &score, INotationWriter &writer);
// The notes the writer collected while the parts were written.
void courtesyAccsWrite(INotationWriter &writer);
