#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>

class TDrillAssessor;
class TTaskResult;

// The stored choices of a multiple-choice question as its assessor reads them, when they
// hold the stored right index (choice) and the answer's choice: null otherwise, with the
// error in result ("Invalid answer data" for stored data that cannot be read, "Invalid user
// answer" for an answer that names none of the choices).
QSharedPointer<TDrill::Choices> storedChoicesFor(const TDrillAssessor &assessor, const TDrill::UserAnswer &answer,
                                                 TTaskResult &result);
