#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// One yes/no flag per field of a kind of record (users, classes, courses and tests, library
// questions, syllabi), named after the field, so that a set of fields can travel as a JSON
// object of flags (the JSON value registry converts each type). The program gives the flags
// no meaning of its own: that is settled with the peer that produces or reads the JSON.
namespace TUserPermissions {

// The fields of a user.
class UserFields
{
    Q_GADGET
    Q_PROPERTY(bool access MEMBER access)
    Q_PROPERTY(bool allowances MEMBER allowances)
    Q_PROPERTY(bool apps MEMBER apps)
    Q_PROPERTY(bool assignments MEMBER assignments)
    Q_PROPERTY(bool classes MEMBER classes)
    Q_PROPERTY(bool created MEMBER created)
    Q_PROPERTY(bool defaultClass MEMBER defaultClass)
    Q_PROPERTY(bool drillOptions MEMBER drillOptions)
    Q_PROPERTY(bool email MEMBER email)
    Q_PROPERTY(bool externalId MEMBER externalId)
    Q_PROPERTY(bool extraAttempts MEMBER extraAttempts)
    Q_PROPERTY(bool loginName MEMBER loginName)
    Q_PROPERTY(bool mustChangePassword MEMBER mustChangePassword)
    Q_PROPERTY(bool name MEMBER name)
    Q_PROPERTY(bool password MEMBER password)
    Q_PROPERTY(bool showCorrectFeedback MEMBER showCorrectFeedback)
    Q_PROPERTY(bool timeslots MEMBER timeslots)
    Q_PROPERTY(bool voicetype MEMBER voicetype)

public:
    bool access = false;
    bool allowances = false;
    bool apps = false;
    bool assignments = false;
    bool classes = false;
    bool created = false;
    bool defaultClass = false;
    bool drillOptions = false;
    bool email = false;
    bool externalId = false;
    bool extraAttempts = false;
    bool loginName = false;
    bool mustChangePassword = false;
    bool name = false;
    bool password = false;
    bool showCorrectFeedback = false;
    bool timeslots = false;
    bool voicetype = false;
};

// The fields of a class.
class ClassFields
{
    Q_GADGET
    Q_PROPERTY(bool courses MEMBER courses)
    Q_PROPERTY(bool hidden MEMBER hidden)
    Q_PROPERTY(bool name MEMBER name)
    Q_PROPERTY(bool syllabi MEMBER syllabi)
    Q_PROPERTY(bool teacher MEMBER teacher)
    Q_PROPERTY(bool tests MEMBER tests)
    Q_PROPERTY(bool users MEMBER users)

public:
    bool courses = false;
    bool hidden = false;
    bool name = false;
    bool syllabi = false;
    bool teacher = false;
    bool tests = false;
    bool users = false;
};

// The fields of a course or test. Whether its entries and time limit are set is kept as
// counts (1 in a default value), so those two flags read true only when the count is 0
// and are not written by the JSON reader.
class CourseFields
{
    Q_GADGET
    Q_PROPERTY(bool adminHidden MEMBER adminHidden)
    Q_PROPERTY(bool allowancesEnabled MEMBER allowancesEnabled)
    Q_PROPERTY(bool allowReview MEMBER allowReview)
    Q_PROPERTY(bool app MEMBER app)
    Q_PROPERTY(bool assignments MEMBER assignments)
    Q_PROPERTY(bool attemptLimit MEMBER attemptLimit)
    Q_PROPERTY(bool changeTempo MEMBER changeTempo)
    Q_PROPERTY(bool classes MEMBER classes)
    Q_PROPERTY(bool copyright MEMBER copyright)
    Q_PROPERTY(bool counterpointOptions MEMBER counterpointOptions)
    Q_PROPERTY(bool created MEMBER created)
    Q_PROPERTY(bool description MEMBER description)
    Q_PROPERTY(bool entryZeroMarks MEMBER entryZeroMarks)
    Q_PROPERTY(bool entries READ entries STORED true)
    Q_PROPERTY(bool externalId MEMBER externalId)
    Q_PROPERTY(bool extraAttempts MEMBER extraAttempts)
    Q_PROPERTY(bool group MEMBER group)
    Q_PROPERTY(bool name MEMBER name)
    Q_PROPERTY(bool partWritingOptions MEMBER partWritingOptions)
    Q_PROPERTY(bool platform MEMBER platform)
    Q_PROPERTY(bool showFeedback MEMBER showFeedback)
    Q_PROPERTY(bool showNavigator MEMBER showNavigator)
    Q_PROPERTY(bool showReview MEMBER showReview)
    Q_PROPERTY(bool showScore MEMBER showScore)
    Q_PROPERTY(bool timelimit READ timelimit STORED true)
    Q_PROPERTY(bool timeslots MEMBER timeslots)
    Q_PROPERTY(bool transpose MEMBER transpose)

public:
    bool entries() const { return entriesCount == 0; }
    bool timelimit() const { return timelimitCount == 0; }

    bool adminHidden = false;
    bool allowancesEnabled = false;
    bool allowReview = false;
    bool app = false;
    bool assignments = false;
    bool attemptLimit = false;
    bool changeTempo = false;
    bool classes = false;
    bool copyright = false;
    bool counterpointOptions = false;
    bool created = false;
    bool description = false;
    bool entryZeroMarks = false;
    bool externalId = false;
    bool extraAttempts = false;
    bool group = false;
    bool name = false;
    bool partWritingOptions = false;
    bool platform = false;
    bool showFeedback = false;
    bool showNavigator = false;
    bool showReview = false;
    bool showScore = false;
    bool timeslots = false;
    bool transpose = false;
    int entriesCount = 1;
    int timelimitCount = 1;
};

// The school's tags of a library question.
class QuestionFields
{
    Q_GADGET
    Q_PROPERTY(bool tags MEMBER tags)
    Q_PROPERTY(bool customTags MEMBER customTags)

public:
    bool tags = false;
    bool customTags = false;
};

// The fields of a syllabus.
class SyllabusFields
{
    Q_GADGET
    Q_PROPERTY(bool name MEMBER name)
    Q_PROPERTY(bool created MEMBER created)
    Q_PROPERTY(bool description MEMBER description)
    Q_PROPERTY(bool partWritingOptions MEMBER partWritingOptions)
    Q_PROPERTY(bool counterpointOptions MEMBER counterpointOptions)

public:
    bool name = false;
    bool created = false;
    bool description = false;
    bool partWritingOptions = false;
    bool counterpointOptions = false;
};

} // namespace TUserPermissions

// Registers the five types under their full names and their JSON converters; runs once
// while the application object is constructed.
void registerUserPermissionTypes();

Q_DECLARE_METATYPE(TUserPermissions::UserFields)
Q_DECLARE_METATYPE(TUserPermissions::ClassFields)
Q_DECLARE_METATYPE(TUserPermissions::CourseFields)
Q_DECLARE_METATYPE(TUserPermissions::QuestionFields)
Q_DECLARE_METATYPE(TUserPermissions::SyllabusFields)
