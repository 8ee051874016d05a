#include "notation/model/notation_logging.h"

Q_LOGGING_CATEGORY(lcNotationBarWidget, "kd.notation.barwidget", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationEditor, "kd.notation.editor", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationFeedback, "kd.notation.feedback", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationFiguredGrid, "kd.notation.figured_grid", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationNoteIndexes, "kd.notation.noteindexes", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationPart, "kd.notation.part", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationRange, "kd.notation.range", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationScore, "kd.notation.score", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNotationSymbol, "kd.notation.symbol", QtDebugMsg)
