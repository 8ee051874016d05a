#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>

class TTaskResult;

// Brings a school's rows from its database, made by an earlier build, into a fresh copy of
// the packaged database, matching tables and columns by name, in one transaction of the
// fresh database. The supplied content (the C_ tables but the school's names of chords, the
// level tables and the levels, syllabi and courses) follows the build: a row that belongs to a supplied record (number
// below 1000000) the build holds stays as the build has it, with the school's values of
// the few columns a school may change on a supplied row; the rows of the school's own
// records, and those the build does not hold, come over, in tables with and without a
// primary key. Every other table is the school's own: its rows replace any the fresh
// database holds with the same key (all of them in a table without one); the scoring bands,
// which make one whole, replace the build's bands altogether (a set an earlier build
// supplied is then brought up to date by the build), and supplied rows that an earlier build
// got wrong and the school still holds as supplied are mended again by the build. The
// version table is the build's. Columns the engine stamps with the time of the insert tell
// no row apart. The program's local database and the cloud service's schools follow a new
// build this way.
class TSchoolCopy
{
public:
    // Told after each table: the tables done, and how many there are.
    using Progress = std::function<void(int done, int total)>;

    // Copies the rows and moves key generators forward to the school's values; what was
    // copied and what had no place in the fresh database is added to report, a line each.
    // withoutPlace names the tables ("TABLE") and columns ("TABLE.COLUMN") the fresh
    // database lacks where the school holds values, each also told in a warning of the log:
    // the school's file is then to be kept.
    static bool copy(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh, QStringList &report,
                     QStringList &withoutPlace, const Progress &progress = {});
    // Whether the school's database holds anything the fresh one would not: a row that the
    // copy brings over and that differs from every row of its table there (compared on the
    // columns both have, stamps left out), a school's change to a supplied row, a value in a
    // column or a table the fresh database lacks. Only a database that holds
    // nothing of its own may simply be replaced by the fresh one. The tables passed over
    // are not compared.
    static bool holdsRowsOfItsOwn(TTaskResult &result, const QSqlDatabase &school, const QSqlDatabase &fresh,
                                  bool &holds, const Progress &progress = {},
                                  const QStringList &passedOver = {});
};
