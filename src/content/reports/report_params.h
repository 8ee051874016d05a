#pragma once

#include "content/reports/report_enums.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;
class TSyllabusList;
class TTaskResult;

Q_DECLARE_LOGGING_CATEGORY(lcReports)

// Everything one report run needs: the report type and sub-type and the choices of the
// reports page or of a calling screen, and, filled by buildQuery, the statement, the report
// definition, the named parameters of the report headings and the column hints of the data
// source, the CSV export and the results grid. Callers reset the defaults, set their
// choices and build; building twice without a reset appends the hints twice. GUI thread.
//
// Statements are filled from templates in one pass (fillSql), so that a "%" in a value is
// never read as a marker. Only numbers, flags, dates, the country code and the program's
// own translated texts go into them; texts go in as SQL literals (sqlText), never row data.
class TReportParams : public QObject
{
    Q_OBJECT

public:
    // The three values as the session holds them: its syllabus list, the country code of
    // the system locale and the version of the connected database.
    TReportParams(const QSharedPointer<TSyllabusList> &syllabusList, const QString &countryCode, int dbVersion,
                  QObject *parent = nullptr);
    ~TReportParams() override;

    // Every choice back to its default, every output cleared; selectList is kept.
    void resetDefaults();
    // The course attempts: mode 0 last, 1 all, 2 combined, 3 the given attempt; any other
    // mode clears all four.
    void setAttemptsMode(int mode, int attempt);
    // The test attempts by Reports::AttemptType, and whether percentages are detailed.
    void setCompletedMode(int mode, int attempt, bool detailed);
    // Fills the outputs for type and subType; false with "Unknown report type %1" when the
    // type is not in reportTypes (OverallSummaryScreen builds without a row).
    bool buildQuery(TTaskResult &result);
    // The statement and its hints alone, for a query the program runs for its own screens
    // and readers: no stored report definition is needed, and reportXml is left as it is.
    // False with "Unknown report type %1", nothing changed, when no statement is built for
    // the type.
    bool buildStatement(TTaskResult &result);
    // Builds the report and shows it in the preview window.
    bool preview(TTaskResult &result, QWidget *parent);

    // Captions of the report headings.
    QString courseAttemptCaption() const;
    QString dateRangeCaption() const;
    QString percentCaption() const;
    QString testAttemptCaption() const;
    QString testResultsCaption() const;

    // SQL fragments: a date as a quoted ISO literal, NULL for an invalid date.
    QString dateFromSql() const;
    QString dateToSql() const;
    // Today, the UTC date when utc is set, else the local date.
    static QString todaySql(bool utc);
    // The ORDER BY terms of user names, each column behind the prefix.
    QString nameOrderSql(const QString &prefix) const;
    // The name order handed to the database's procedures: nameOrder, or 0 on a database
    // of version 709 or older unless nameOrder is 1.
    int nameOrderNumber() const;

    // Template filling. fillSql replaces the markers %1, %2 ... of the statement with the
    // values in one pass; the values are written by the helpers below.
    template<typename... Values>
    static QString fillSql(const QString &statement, const Values &...values)
    {
        return statement.arg(values...);
    }
    static QString sqlInt(int value) { return QString::number(value); }
    static QString sqlFlag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
    // The text as an SQL string literal, quotes included (every single quote doubled).
    static QString sqlText(const QString &text);
    // The two name placeholders as SQL string literals.
    QString firstNamePlaceholderSql() const { return sqlText(firstNamePlaceholder); }
    QString lastNamePlaceholderSql() const { return sqlText(lastNamePlaceholder); }

    // Inputs. The comments give the defaults of resetDefaults where they are not zero,
    // false or empty.
    QString selectList; // "*"; a reader that uses only some columns may name them, before buildQuery
    int type = 0;       // a Reports::Type
    int subType = 0;    // a Reports::SubType
    int latestActivityCount = 20;
    QDate dateFrom;
    QDate dateTo;
    bool hideTopicsWithoutResults = false;
    int viewerAccess = 5; // program access level of the viewer, 0 student to 5 system administrator
    bool studentView = false;
    // Above this percentage when positive, below its absolute value when negative.
    int percent = 0;
    bool percentDetailed = true;
    // 1 no practice results, 2 no test results, 3 no course results, 4 never logged in.
    int inactiveKind = 0;
    int appNum = 0; // the program's application; 3 and 4 are 0 (no filter)
    int userNum = 0;
    int classNum = 0;
    int topicNum = 0;
    int syllabusNum = 0;
    bool syllabusDetails = false;
    int testNum = 0;
    bool testResultsRegular = true;
    bool testResultsCompletedOnly = false;
    bool testResultsCourse = false;
    bool testAttemptLast = true;
    bool testAttemptAll = false;
    bool testAttemptCombined = false;
    bool testAttemptBest = false;
    bool testAttemptWorst = false;
    bool testAttemptSingle = false;
    int testAttemptNumber = 0;
    int testIncompleteUse = int(Reports::IncompleteTotal::UseTotal);
    bool includeNotAttempted = false;
    bool testEntriesHideDisplays = true;
    bool hideHiddenTests = false;
    int courseNum = 0;
    int courseEntryNum = 0;
    bool courseAttemptLast = true;
    bool courseAttemptAll = false;
    bool courseAttemptCombined = false;
    bool courseAttemptSingle = false;
    int courseAttemptNumber = 0;
    bool courseEntriesHideLessons = true;
    bool hideHiddenCourses = false;
    QString userCaption;     // "All"
    QString classCaption;    // "All"
    QString topicCaption;    // "All"
    QString syllabusCaption; // "All"
    QString testCaption;     // "All"
    QString courseCaption;   // "All"
    QString percentageWarning;
    // Output: columns whose 1 and 0 read as yes and no.
    QStringList booleanColumns;
    QString countryCode; // the constructor's country code
    // Output: display format of date and date-time columns.
    QMap<QString, QString> dateFormats;
    QString firstNamePlaceholder; // "< First Name >"
    QString lastNamePlaceholder;  // "< Last Name >"
    // Output: the named parameters of the report definition.
    QMap<QString, QString> reportParameters;
    // Output: columns the CSV export leaves out.
    QStringList csvExcludedColumns;
    int nameOrder = 0; // 0 to 4; 1 orders by login name
    // Output: columns whose texts hold duration tags.
    QStringList durationColumns;
    // Output: per syllabus number, whether it names rhythms the American way.
    QMap<int, bool> syllabusRhythmUs;
    // Output: column to translated-field number.
    QMap<QString, int> translatedColumns;
    QList<int> translatedCourseNums;
    QList<int> translatedSyllabusNums;
    bool formatDateColumns = true;
    // Outputs: the statement and the report definition.
    QString sql;
    QString reportXml;
    QSharedPointer<TSyllabusList> syllabusList;
    QString countryIso;
    int dbVersion = 0;

private:
    // Adds the START_/END_ date and time formats when formatDateColumns is set.
    void addDateFormats();
    // Runs the builder of type; false, nothing written, when the type has none.
    bool runBuilder();
    // The syllabus hints of every build, and the built statement in the debug log.
    void finishBuild();
    // The headings of the practice reports: date range, student and class, then the topic
    // and the syllabus where the report names them, and the percentage cut-off.
    void insertPractiseCaptions(bool withTopic, bool withSyllabus);
    // The headings of the test reports, with the course where the report names it.
    void insertTestCaptions(bool withCourse);

    // Builders, one per report type; each writes sql and appends its hints.
    void buildUserList();
    void buildClassSettings();
    void buildClassLevels();
    void buildTestList();
    void buildTestEntries();
    void buildSyllabusList();
    void buildClassTopics();
    void buildCourseList();
    void buildCourseEntries();
    void buildCourseDetailed();
    void buildCourseStatus();
    void buildCourseOverall();
    void buildPractiseOverall();
    void buildPractiseBySyllabus();
    void buildPractiseByTopic();
    void buildPractiseDetailed();
    void buildTestDetailed();
    void buildTestStatus();
    void buildTestOverall();
    void buildNoActivity();
    void buildActivitySummary();
    void buildActivityByDate();
};
