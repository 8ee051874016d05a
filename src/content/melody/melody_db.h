#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TMel_NoteSetList;
class TMel_RhythmFragList;

// Replaces the process-wide rhythm fragments and note sets with those of the database; the
// texts say what went wrong, none on success. count is the number of fragments, note sets
// and note-set degrees read.
QStringList loadMelodyData(const QSqlDatabase &database, qint64 &count);

// Appends the fragments of c_melody_rhythm to the list and counts them; the texts are the
// reasons of a failed read, none on success. Time signatures are taken through the loaded
// time-signature data, so that is read first.
QStringList getMasterDB_rhythm(const QSqlDatabase &database, TMel_RhythmFragList &list, qint64 &count);

// Appends the note sets with their degrees and counts both. The text names the reason of a
// failed read or the sets left without degrees (which stay loaded); empty on success.
QString getMasterDBNotesets(const QSqlDatabase &database, TMel_NoteSetList &list, qint64 &count);
