#pragma once

#include "notation/model/notation_enums.h"
#include "notation/model/notation_note_indexes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtGui/QColor>

// One mark that an assessment puts on a student's score: a line between two notes, a
// coloured note, a short line beside a note, a dot above a note or a coloured label under
// a bar. Marks address notes by index rather than by pointer, so that they can be stored,
// sent and drawn on any copy of the score.
struct TNotationFeedbackItem
{
    // By kind, then start address, then (for kinds that use it) end address: the
    // difference of the first that differs, this minus other.
    int compare(const TNotationFeedbackItem &other) const;

    QString id;
    QList<qint32> failureIds;
    TNotationFeedbackKindNS::TNotationFeedbackKind itemType = TNotationFeedbackKindNS::KindLineBetweenNotes;
    TNotationLineStyleNS::TNotationLineStyle lineType = TNotationLineStyleNS::LineSolid;
    TNotationFeedbackEndsNS::TNotationFeedbackEnds arrowsType = TNotationFeedbackEndsNS::EndsNone;
    TNotationNoteIndexes start;
    TNotationNoteIndexes end;
    QColor color;
    bool drawFirst = false;
    QString annotation;
    // Kept and copied with the mark; nothing draws it.
    qint32 lineBend = 0;
    qint32 thickness = 2;
    // The bar (1-based) and beat of the start and end notes, as the assessment that made
    // the mark counted them; -1 when not given. Not stored and not drawn.
    qint32 startBar = -1;
    qint32 startBeat = -1;
    qint32 endBar = -1;
    qint32 endBeat = -1;
    // The text the assessment gave the mark when making it (the rule ids go in annotation).
    QString text;
};

using TNotationFeedbackItemList = QList<TNotationFeedbackItem>;

// A coloured note and a dot above a note belong to one note only.
bool feedbackItemUsesEnd(int kind);

// Names of the kinds, line styles and arrow ends; an empty text outside the tables. The
// parsers take exact names only and leave the value alone otherwise.
QString feedbackLineStyleName(int style);
bool feedbackEndsFromName(QStringView text, TNotationFeedbackEndsNS::TNotationFeedbackEnds &ends);
bool feedbackKindFromName(QStringView text, TNotationFeedbackKindNS::TNotationFeedbackKind &kind);
bool feedbackLineStyleFromName(QStringView text, TNotationLineStyleNS::TNotationLineStyle &style);
