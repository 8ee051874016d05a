#pragma once

class TAppSession;
class TContentQuestion;

// Whether the session's user may change, or discard, a library question: the question is
// editable and no course, test or level uses it, and the user is an administrator where
// access levels are in force.
bool questionEditableByUser(const TAppSession &session, const TContentQuestion &question);
