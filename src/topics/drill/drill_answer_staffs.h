#pragma once

class TNotationScore;

// The drill forms whose score holds the question staff first and the answer staffs below
// it: the student clicks one of the offered staffs, or writes on the one answer staff.

// A click on such a score: the clicked answer staff (0 for the first below the question,
// fewer than count) becomes the chosen one and is highlighted, and the one chosen before is
// no longer; a click elsewhere, or on the chosen staff, changes nothing.
void chooseClickedAnswerStaff(TNotationScore &score, int count, int &chosen);

// Empties the answer staff below the question staff, where there is one, and lays the
// score out.
void clearAnswerStaff(TNotationScore &score);
