#pragma once

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TMel_RhythmFragList;

// Appends the fragments of c_melody_rhythm to the list and counts them; the texts are the
// reasons of a failed read, none on success. Time signatures are taken through the loaded
// time-signature data, so that is read first.
QStringList getMasterDB_rhythm(const QSqlDatabase &database, TMel_RhythmFragList &list, qint64 &count);
