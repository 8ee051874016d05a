#pragma once

class QWidget;

// Moves a dialog that is about to open over a drill window (the offer of another try, the
// box that says an answer is incomplete) to where it hides none of what the question is read
// from and the answer given with: everything the drill form that asks shows (the window,
// when the asking widget lies in no drill form) but its rows of commands (Submit, Clear My
// Answer and the like) - scores, pictures, texts, answer fields and choices of whatever
// kind. It goes below them in the window, else above them, else below, above or beside the
// window on its screen; where every place hides some, to the one that hides least. Of the
// places that hide as little of them, it takes one that hides none of the command buttons
// (in the window centred, or beside the commands), else the one that hides least of them.
// Without a shown window, or one without them, the dialog stays where it would open.
void placeClearOfTheAnswer(QWidget &dialog, const QWidget *asking);
