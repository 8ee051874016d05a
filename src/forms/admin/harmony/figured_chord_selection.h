#pragma once

#include "content/library/content_question.h"

#include <QtCore/QCoreApplication>

class QWidget;
class TAppSession;

// The chords a library question's chord palette offers beyond those its notations require,
// chosen in the chord selection and kept in the options of the question's entry link.
class TFiguredChordSelection
{
    Q_DECLARE_TR_FUNCTIONS(TFiguredChordSelection)

public:
    // Runs the chord selection modally on the question (read-only when it is not editable);
    // true when the chosen chords changed and were written into the entry link, which is
    // then marked modified. Without an entry link, or when the required chords cannot be
    // read, an error box says so and nothing changes.
    static bool editFiguredChordSelection(const TContentQuestionPtr &question, TAppSession *session, QWidget *parent);
};
