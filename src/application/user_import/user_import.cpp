#include "application/user_import/user_import.h"

#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "core/text/csv.h"
#include "core/text/text_helpers.h"
#include "database/sql/sql_query.h"
#include "database/database/database.h"
#include "database/sql/sql_transaction.h"
#include "database/user_password/user_password.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>

#include <vector>

Q_LOGGING_CATEGORY(lcUserImport, "kd.application.user_import")

namespace {

const char *const ColumnNames[TUserImport::ColumnCount] = {"LOGIN_NAME", "PASSWORD", "CLASS", "FIRST_NAME",
                                                          "LAST_NAME", "EMAIL", "VOICE", "YARVELA",
                                                          "ZENTORIA", "EXTERNAL_ID"};

// The names the student export gives two of the columns, read as those columns.
const struct {
    const char *name;
    int column;
} ColumnAliases[] = {{"CLASS_NAME", TUserImport::ClassName}, {"VOICE_NAME", TUserImport::Voice}};

constexpr int YarvelaApp = 1;
constexpr int ZentoriaApp = 2;
constexpr int AltoVoice = 2;
// The students committed together: enough for the cloud service to hash their passwords
// on several cores at once, few enough that a commit is answered well within the
// connection's time-out on one core.
constexpr qsizetype StudentsPerCommit = 16;

// Line numbers as a reader takes them: runs of consecutive numbers as "2-5".
QString lineList(const QList<int> &numbers)
{
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype last = i;
        while (last + 1 < numbers.size() && numbers.at(last + 1) == numbers.at(last) + 1)
            ++last;
        parts << (last == i ? QString::number(numbers.at(i))
                            : QStringLiteral("%1-%2").arg(numbers.at(i)).arg(numbers.at(last)));
        i = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

bool fail(TTaskResult &result, const QString &message)
{
    result.setError(message, TErrorTypeNS::etGeneralError);
    return false;
}

} // namespace

// What one student line says, once checked.
struct TUserImport::Student
{
    QString values[ColumnCount];
    bool yarvela = true;
    bool zentoria = true;
    // The password's stored form, made beforehand; empty when the database makes it.
    QString passwordHash;
};

TUserImport::TUserImport()
    : maximumLengths(ColumnCount, 0)
{
}

const char *TUserImport::columnName(int index)
{
    return index >= 0 && index < ColumnCount ? ColumnNames[index] : "?";
}

bool TUserImport::columnOptional(int index)
{
    return index == Email || index == Yarvela || index == Zentoria;
}

QStringList TUserImport::headerNames() const
{
    QStringList names;
    for (const int column : columns)
        names << QString::fromLatin1(columnName(column));
    return names;
}

bool TUserImport::readFile(TTaskResult &result, const QString &fileName)
{
    // A line that does not decode is named without its content: it may hold a password.
    const QString error = readUtf8File(fileName, lines, true, false);
    if (!error.isEmpty())
        return fail(result, error);
    if (lines.isEmpty())
        return fail(result, tr("The file is empty"));
    return true;
}

QString TUserImport::readHeader()
{
    columns.clear();
    if (lines.isEmpty())
        return tr("File is empty.");
    QString problem;
    for (const QString &field : parseCsvLine(lines.constFirst())) {
        const QString name = field.trimmed().toUpper();
        int found = -1;
        for (int index = 0; index < ColumnCount && found < 0; ++index) {
            if (name == QLatin1String(ColumnNames[index]))
                found = index;
        }
        for (const auto &alias : ColumnAliases) {
            if (found < 0 && name == QLatin1String(alias.name))
                found = alias.column;
        }
        columns.append(found);
        if (found < 0 && problem.isEmpty())
            problem = tr("Unknown column header '%1'.").arg(field);
    }
    if (!problem.isEmpty())
        return problem;
    if (!columns.contains(LoginName))
        return tr("You must include the column header %1.").arg(QLatin1String(ColumnNames[LoginName]));
    if (!columns.contains(Password))
        return tr("You must include the column header %1.").arg(QLatin1String(ColumnNames[Password]));
    return QString();
}

bool TUserImport::importLines(TTaskResult &result, const QSqlDatabase &database)
{
    maximumLengths = QList<int>(ColumnCount, 0);
    maximumLengths[LoginName] = TUser::loginNameMaxLength(database);
    maximumLengths[Password] = TUser::passwordMaxLength();
    maximumLengths[ClassName] = TClass::nameMaxLength(database);
    maximumLengths[FirstName] = TUser::firstNameMaxLength(database);
    maximumLengths[LastName] = TUser::lastNameMaxLength(database);
    maximumLengths[Email] = TUser::emailMaxLength(database);
    maximumLengths[ExternalId] = TUser::externalIdMaxLength(database);
    duplicates = 0;
    inserted = 0;
    writtenLines.clear();

    // The columns come from the header; a file whose header is unusable imports nothing.
    const QString headerProblem = readHeader();
    if (!headerProblem.isEmpty())
        return fail(result, headerProblem);

    // The students are committed a group at a time (see writeGroup); a stop keeps the
    // groups committed before it, and the result says which lines they are.
    const auto stopAt = [&](int lineNumber) {
        if (writtenLines.size() == 1)
            result.wrapError(tr("The student of line %1 was imported; line %2 and the lines after it were not.")
                                 .arg(QString::number(writtenLines.constFirst()), QString::number(lineNumber)));
        else if (!writtenLines.isEmpty())
            result.wrapError(tr("The students of lines %1 were imported; line %2 and the lines after it were not.")
                                 .arg(lineList(writtenLines), QString::number(lineNumber)));
        return false;
    };
    // The lines are read up to the first that is refused; the students above it are written
    // and the refusal then ends the import, as when each line is read and written in turn.
    QList<Student> students;
    QList<int> studentLines;
    TTaskResult refusedLine;
    int refusedAt = 0;
    for (int index = 1; index < lines.size(); ++index) {
        if (lines.at(index).trimmed().isEmpty())
            continue;
        Student student;
        if (!readLine(refusedLine, index, student)) {
            refusedAt = index + 1;
            break;
        }
        students.append(student);
        studentLines.append(index + 1);
    }
    // The passwords' hashes (nearly all of an import's time) are made on a pool of threads,
    // one a core; the cloud service makes its own, those of a group side by side.
    if (!TDatabase::isHttpDriver(database)) {
        const TUserPassword::Local hasher;
        const QStringList hashes = QtConcurrent::blockingMapped<QStringList>(
            students, [&hasher](const Student &student) { return hasher.encode(student.values[Password]); });
        // A hash that could not be made is tried again, and told, at its student's write.
        for (qsizetype i = 0; i < students.size(); ++i)
            students[i].passwordHash = hashes.at(i);
    }

    // Login names are looked up, and numbers taken, before a group's transaction begins, so
    // that no read waits on its writes; a name that an earlier line of the file takes is a
    // duplicate as well.
    QSet<QString> taken;
    qsizetype next = 0;
    while (next < students.size()) {
        QList<qsizetype> group;
        QList<int> userNums;
        while (next < students.size() && group.size() < StudentsPerCommit) {
            const qsizetype index = next++;
            const QString &login = students.at(index).values[LoginName];
            const int lineNumber = studentLines.at(index);
            const int stopLine = group.isEmpty() ? lineNumber : studentLines.at(group.constFirst());
            const bool inUse = taken.contains(login) || TUser::loginNameInUse(result, database, login, 0);
            if (!result.isOk())
                return stopAt(stopLine);
            if (inUse) {
                ++duplicates;
                continue;
            }
            const int key = TUser::getNewKey(result, database);
            if (key < 1) {
                if (result.isOk())
                    fail(result, tr("No new user number could be had."));
                return stopAt(stopLine);
            }
            taken.insert(login);
            group.append(index);
            userNums.append(key);
        }
        if (group.isEmpty())
            continue;
        if (!writeGroup(result, database, students, group, userNums))
            return stopAt(studentLines.at(group.constFirst()));
        inserted += int(group.size());
        for (const qsizetype index : std::as_const(group))
            writtenLines.append(studentLines.at(index));
    }
    if (!refusedLine.isOk()) {
        result = refusedLine;
        return stopAt(refusedAt);
    }
    qCInfo(lcUserImport).noquote() << QStringLiteral("Imported %1 users, %2 duplicates skipped").arg(inserted).arg(duplicates);
    return true;
}

QStringList TUserImport::unknownClasses() const
{
    QStringList unknown;
    const qsizetype position = columns.lastIndexOf(ClassName);
    if (position < 0)
        return unknown;
    for (int index = 1; index < lines.size(); ++index) {
        if (lines.at(index).trimmed().isEmpty())
            continue;
        const QStringList fields = parseCsvLine(lines.at(index).trimmed());
        const QString className = fields.value(position).trimmed();
        if (!className.isEmpty() && classes.indexOfText(className) < 0)
            unknown << tr("Line %1:  there is no class \"%2\"; the student joins the default class.")
                           .arg(QString::number(index + 1), className);
    }
    return unknown;
}

QStringList TUserImport::refusedLines() const
{
    QStringList refused;
    for (int index = 1; index < lines.size(); ++index) {
        if (lines.at(index).trimmed().isEmpty())
            continue;
        TTaskResult result;
        Student student;
        if (!readLine(result, index, student))
            refused << result.message();
    }
    return refused;
}

// Steps 2 to 5 of a line: its fields, their lengths, the two mandatory values and the
// password rules. No text names the password.
bool TUserImport::readLine(TTaskResult &result, int lineIndex, Student &student) const
{
    const int lineNumber = lineIndex + 1;
    const QStringList fields = parseCsvLine(lines.at(lineIndex).trimmed());
    if (fields.size() != columns.size()) {
        QString message = tr("Line %1:  Expected %2 columns, found %3.")
                              .arg(lineNumber)
                              .arg(columns.size())
                              .arg(fields.size());
        // Spreadsheets of some languages save their text with semicolons between the fields.
        if (fields.size() < columns.size() && lines.at(lineIndex).contains(QLatin1Char(';')))
            message += QLatin1Char(' ') + tr("Fields are separated by commas; this line has semicolons.");
        return fail(result, message);
    }

    bool hasYarvela = false;
    bool hasZentoria = false;
    for (int position = 0; position < fields.size(); ++position) {
        const int column = columns.at(position);
        if (column < 0)
            continue;
        const QString value = fields.at(position).trimmed();
        const int maximum = maximumLengths.value(column);
        if (maximum > 0 && value.size() > maximum) {
            const QString name = QLatin1String(ColumnNames[column]);
            if (column == Password)
                return fail(result, tr("Line %1:  %2 length %3 is longer than the maximum allowed %4.")
                                        .arg(lineNumber)
                                        .arg(name)
                                        .arg(value.size())
                                        .arg(maximum));
            return fail(result, tr("Line %1:  %2 \"%5\" length %3 is longer than the maximum allowed %4.")
                                    .arg(QString::number(lineNumber), name, QString::number(value.size()),
                                         QString::number(maximum), value));
        }
        if (column == Yarvela) {
            hasYarvela = true;
            student.yarvela = textToBool(value);
        } else if (column == Zentoria) {
            hasZentoria = true;
            student.zentoria = textToBool(value);
        }
        student.values[column] = column == LoginName || column == Voice ? value.toUpper() : value;
    }
    if (!hasYarvela)
        student.yarvela = defaultYarvela;
    if (!hasZentoria)
        student.zentoria = defaultZentoria;

    const QString &login = student.values[LoginName];
    if (login.isEmpty() || student.values[Password].isEmpty())
        return fail(result, tr("Line %1:  %2 or %3 value is empty.")
                                .arg(QString::number(lineNumber), QLatin1String(ColumnNames[LoginName]),
                                     QLatin1String(ColumnNames[Password])));

    const QStringList broken = TUser::checkPassword(student.values[Password], TUserAccessLevel::Student,
                                                    *TProgramSettings::instance(), false);
    if (!broken.isEmpty())
        return fail(result, tr("Line %1:  the password for %2 is not strong enough:\n%3")
                                .arg(QString::number(lineNumber), login, broken.join(QLatin1Char('\n'))));
    return true;
}

// The students of a group in one transaction, committed before the next group is written:
// the writer of users runs within its caller's transaction, and a user whose row went in
// without its password must never stay. A cloud commit carries the group's passwords
// together, which the service hashes side by side.
bool TUserImport::writeGroup(TTaskResult &result, const QSqlDatabase &database, const QList<Student> &students,
                             const QList<qsizetype> &group, const QList<int> &userNums)
{
    // The users outlive the transaction, whose rollback puts their marks back.
    std::vector<TUser> users(size_t(group.size()));
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    for (qsizetype i = 0; i < group.size(); ++i) {
        TUser &user = users[size_t(i)];
        buildStudent(students.at(group.at(i)), userNums.at(i), user);
        if (!user.writeDB(result, query))
            return false;
    }
    return transaction.commit(result);
}

// The new user of a student line, as the options and the school's classes make it.
void TUserImport::buildStudent(const Student &student, int userNum, TUser &user) const
{
    user.loginName = student.values[LoginName];
    user.firstName = student.values[FirstName];
    user.lastName = student.values[LastName];
    user.email = student.values[Email];
    user.externalId = student.values[ExternalId];

    int classNum = defaultClass;
    const QString &className = student.values[ClassName];
    if (!className.isEmpty()) {
        const qsizetype found = classes.indexOfText(className);
        if (found >= 0)
            classNum = classes.at(found).value;
    }
    user.setClasses({classNum}, classNum);
    user.setClassesChanged();

    const QString &voice = student.values[Voice];
    user.voiceType = voice.isEmpty() ? AltoVoice : TUser::voiceTypeValues(true).valueOfText(voice, AltoVoice);
    user.mustChangePassword = mustChangePassword;
    user.useInstrumentForDrills = useInstrumentForDrills;
    user.showCorrectFeedback = showCorrectFeedback;

    QSet<int> applications;
    if (student.yarvela)
        applications.insert(YarvelaApp);
    if (student.zentoria)
        applications.insert(ZentoriaApp);
    user.applications = applications;
    user.setApplicationsChanged();

    user.userNum = userNum;
    user.setInserted();
    user.setModified();
    user.setNewPassword(student.values[Password], QString(), student.passwordHash);
}
