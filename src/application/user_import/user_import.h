#pragma once

#include "core/int_text_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QSqlDatabase;
class QWidget;
class TTaskResult;
class TUser;

// Students created at once from a comma-separated text file (a spreadsheet saved as text):
// a header line naming the columns, then one student a line. The caller gives it the
// school's classes, reads the file, lets the options form check the header and set the
// options, and runs the import. The students above the first line refused are written, in
// file order and committed a few at a time, each group in a transaction of its own: a stop
// keeps the students committed before it (writtenLines and the result name their lines),
// and importing the mended file again skips them as duplicates. Passwords appear in no text
// it makes.
class TUserImport
{
    Q_DECLARE_TR_FUNCTIONS(TUserImport)

public:
    enum Column {
        LoginName = 0,
        Password = 1,
        ClassName = 2,
        FirstName = 3,
        LastName = 4,
        Email = 5,
        Voice = 6,
        Yarvela = 7,
        Zentoria = 8,
        ExternalId = 9,
        ColumnCount = 10
    };

    TUserImport();

    // "?" outside 0 to 9.
    static const char *columnName(int index);
    // The columns that the users page names only in a cloud session.
    static bool columnOptional(int index);

    bool readFile(TTaskResult &result, const QString &fileName);
    // Maps the header line to the columns; the first problem found, empty when usable. The
    // student export's names CLASS_NAME and VOICE_NAME stand for CLASS and VOICE.
    QString readHeader();
    // One text for each student line whose class is not a class of the school, which puts
    // the student in the default class; empty when every class is known.
    QStringList unknownClasses() const;
    // One text for each student line that the import refuses (it stops at the first of
    // them), as the import tells it; the lengths are checked only once the import has read
    // them from the database. Empty when every line is fine.
    QStringList refusedLines() const;
    // The header name of every header field in file order, "?" for an unknown one.
    QStringList headerNames() const;
    // True when every line was handled; the counts say what became of them.
    bool importLines(TTaskResult &result, const QSqlDatabase &database);
    // True when the teacher pressed Import; the options are then the chosen ones.
    bool showOptionsDialog(QWidget *parent);

    TIntTextList classes;
    QList<int> columns;
    int defaultClass = 1;
    bool defaultYarvela = true;
    bool defaultZentoria = true;
    bool mustChangePassword = false;
    QStringList lines;
    bool useInstrumentForDrills = false;
    bool showCorrectFeedback = true;
    QList<int> maximumLengths;
    int duplicates = 0;
    int inserted = 0;
    // The line numbers (the header is line 1) of the students written, in file order.
    QList<int> writtenLines;

private:
    struct Student;

    bool readLine(TTaskResult &result, int lineIndex, Student &student) const;
    bool writeGroup(TTaskResult &result, const QSqlDatabase &database, const QList<Student> &students,
                    const QList<qsizetype> &group, const QList<int> &userNums);
    void buildStudent(const Student &student, int userNum, TUser &user) const;
};
