#pragma once

class QWidget;

// Moves a dialog that is about to open over a drill window (the offer of another try, the
// box that says an answer is incomplete) to where it hides none of what the question is read
// from and the answer given with: the window's scores, answer fields (line and text edits),
// choices (radio buttons, check boxes and chord symbol frames) and the tool buttons an
// answer is entered with (a key signature's sharps and flats). It goes below them in the window, else above them,
// else below, above or beside the window on its screen; where every place hides some, to
// the one that hides least. Without a shown window, or one without them, the dialog stays
// where it would open.
void placeClearOfTheAnswer(QWidget &dialog, const QWidget *asking);
