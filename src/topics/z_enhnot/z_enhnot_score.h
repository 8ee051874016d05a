#pragma once

#include "content/music/pitch.h"

class TNotationScore;

// The topic's question types and the note values of its staffs.
constexpr int EnhNotChooseType = 1;
constexpr int EnhNotEnterType = 2;
constexpr int EnhNotWholeNoteCode = 1;
constexpr int EnhNotHalfNoteCode = 2;

// The staffs that show an enharmonic answer, for the drill's result page and the
// assessor's feedback alike, laid out on the given score (in its clef of new parts):
// part 0 "Question" with the question note; part 1 the right spelling (type 1, labelled
// "Answer", next to the question pitch) or the spellings that sound like the question
// note where the student wrote (type 2: the entered one and those the level allows, two
// of them as half notes set apart); and, when the answer was wrong, part 2 "Your answer"
// with the chosen (type 1) or entered (type 2) note. Every note is a whole note unless
// said otherwise.
void buildEnharmonicScore(TNotationScore &score, int questionType, const TPitch &questionPitch, bool allowDoubleFlats,
                          bool allowDoubleSharps, bool correct, TNoteName answerNote, TNoteName chosenNote,
                          const TPitch &enteredPitch);

// Whether a spelling may be offered as an answer: a double flat or double sharp only when
// the level allows it, any spelling when the question note is D, G or A natural.
bool enharmonicSpellingAllowed(TNoteName spelling, TNoteName questionNote, bool allowDoubleFlats,
                               bool allowDoubleSharps);
