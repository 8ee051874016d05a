/*
 * Walks the children of the document root once, turns each into an Item and files it in a group by
 * kind, with flags for what the import may do with it. The kind of the root is checked first, then
 * the versions, then the whole document, and only after that are records read. A file that does
 * not belong here leaves a text in mReason and still counts as a finished analysis; a broken file
 * or a failed query is thrown as EXmlError and caught in analyse(). The per-kind methods share
 * mExpectedType, which tells a record the screen is meant to import from one that merely came
 * along. Groups and reason are not reset at the start, so each document needs an object of its
 * own.
 */
#include "application/xml_import_export/xml_analyse.h"

#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_error.h"
#include "content/course/records/course_list.h"
#include "core/record_numbers.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtXml/QDomElement>

#include <algorithm>

namespace {

// The oldest database version whose exports this program reads.
constexpr int OldestVersion = 721;

// Anything but a missing attribute, an empty one or exactly "0" counts as set, so "1" and "-1" are
// both true.
bool isFlagSet(const QDomElement &element, const QString &attribute)
{
    const QString value = element.attribute(attribute, QStringLiteral("0"));
    return !value.isEmpty() && value != QLatin1String("0");
}

// The fallback stands in only for a missing attribute. One that is present but empty or not a
// number gives 0: with the fallback "-1", a missing COURSE_TYPE reads as -1 and an empty one as 0.
int intAttribute(const QDomElement &element, const QString &attribute, const char *fallback = "0")
{
    return element.attribute(attribute, QLatin1String(fallback)).toInt();
}

} // namespace

TXmlAnalyse::TXmlAnalyse(const QSqlDatabase &database, int dbVersion, int contentVersion, QObject *parent)
    : TXmlImportBase(database, dbVersion, contentVersion, parent)
{
    // Gives each kind its group up front, so groups() also holds the kinds the file has no records
    // of, and each group knows its own type. The loop counts through the enum, so Course must stay
    // its first value and Other its last, without gaps.
    for (int type = TXmlImportExport::Course; type <= TXmlImportExport::Other; ++type)
        mGroups[type].type = TXmlImportExport::Type(type);
}

TXmlAnalyse::~TXmlAnalyse() = default;

// Empty means the versions fit; otherwise the text is appended to the general message in
// analyse().
QString TXmlAnalyse::versionReason() const
{
    const int local = dbVersion();
    if (local < OldestVersion)
        return tr("Current database version %1 is too old.").arg(local);
    // A file may be as old as OldestVersion but not newer than the local database: with a local
    // version of 730, files from 721 to 730 pass. A root without the DBVersion attribute reads as
    // 0 and is refused here.
    if (mFileDbVersion < OldestVersion || mFileDbVersion > local)
        return tr("File was exported from incompatible database version %1, expected %2.")
            .arg(mFileDbVersion)
            .arg(local);
    // Content versions are compared only between equal database versions. With a local 730 and
    // content 5, a file of 730 with content 6 is refused, while one of 729 with content 6 passes.
    if (mFileDbVersion == local && mFileContentVersion > contentVersion())
        return tr("File was exported from incompatible content version %1, expected %2 for database version %3.")
            .arg(mFileContentVersion)
            .arg(contentVersion())
            .arg(local);
    return QString();
}

bool TXmlAnalyse::analyse(TXmlImportExport::Type expectedType)
{
    // The helpers below report trouble by throwing, so this try is the one place where their
    // errors become a failed result.
    try {
        Q_EMIT message(tr("Analyzing..."));
        const QDomElement root = document().documentElement();
        const QString expectedGroup = TXmlImportExport::groupNames().value(expectedType);
        // Names, kind and versions are stored ahead of the checks, so the accessors describe the
        // file even when it is refused.
        mExpectedName = groupTitle(expectedGroup);
        mFileKindName = groupTitle(root.nodeName());
        mExpectedType = expectedType;
        mFileDbVersion = intAttribute(root, QStringLiteral("DBVersion"));
        mFileContentVersion = intAttribute(root, QStringLiteral("ContentVersion"));

        if (root.nodeName() != expectedGroup) {
            mReason = tr("That file cannot be imported here, it doesn't contain a valid '%1'.").arg(mExpectedName)
                + QStringLiteral("\n\n")
                + tr("It looks like it contains a '%1' - please import on the appropriate screen.").arg(mFileKindName);
            // A refusal returns true with the groups still empty; callers must look at reason()
            // and not only at the return value.
            return true;
        }
        const QString version = versionReason();
        if (!version.isEmpty()) {
            mReason = tr("The file that you are trying to import was created with a different database version to "
                         "your own.  Please ensure that you are running the latest version - it is available for "
                         "download from %1.")
                          .arg(TProgramSettings::instance()->mSupportAddress)
                + QStringLiteral("\n\n")
                + tr("If you continue to receive this error, ensure that the person who has exported the file has "
                     "also updated to the latest version.")
                + QStringLiteral("\n\n") + version;
            return true;
        }

        // Every name the import would put in a statement, before anything is listed.
        checkDocument();

        Q_EMIT progressShow();
        const QDomNodeList children = root.childNodes();
        const int count = children.count();
        for (int i = 0; i < count; ++i) {
            Q_EMIT progressValue(i, count);
            const QDomElement element = children.at(i).toElement();
            Item item;
            item.table = element.nodeName();
            item.uuid = QUuid::fromString(element.attribute(QStringLiteral("UUID")));
            if (item.table == QLatin1String("C_CONTENT_QUESTION")) {
                analyseLibraryQuestion(element, item);
            } else if (item.table == QLatin1String("C_CONTENT_FILE")) {
                analyseLibraryFile(element, item);
            } else if (item.table == QLatin1String("G_COURSE")) {
                analyseCourse(element, item);
            } else if (item.table == QLatin1String("G_SYLLABUS")) {
                analyseSyllabus(element, item);
            } else {
                // Any other table is handled by its table description. Without a key column the id
                // stays 0 and the record is dropped below; with one, the item stays in the group
                // Other and may be added only while no local record has its UUID.
                const TableInfo info = tableInfo(item.table);
                if (!info.keyColumn.isEmpty()) {
                    item.id = intAttribute(element, info.keyColumn);
                    item.existingNum = findUuid(element);
                    if (!info.nameColumn.isEmpty()) {
                        item.name = element.attribute(info.nameColumn);
                        item.existingName = keyExists(element);
                    }
                    item.canAddCopy = item.existingNum == 0;
                }
            }
            // A key that is missing, zero or not a number keeps the record out of the lists. A
            // record whose analysis set mReason is still listed, and the walk goes on, so the last
            // reason set is the one that stands.
            if (item.id > 0)
                mGroups[item.type].items.append(item);
        }
        Q_EMIT progressHide();
        for (Group &group : mGroups) {
            // All three comparisons run downwards, and ids are compared as text to break ties: of
            // the ids 9 and 10 with the same table and name, 9 comes first because "9" is greater
            // than "10".
            std::sort(group.items.begin(), group.items.end(), [](const Item &a, const Item &b) {
                if (a.table != b.table)
                    return a.table > b.table;
                if (a.name != b.name)
                    return a.name > b.name;
                return QString::number(a.id) > QString::number(b.id);
            });
        }
        Q_EMIT message(QString());
        return true;
    } catch (const EXmlError &error) {
        // Also reached when checkDocument() throws, before the progress was shown.
        Q_EMIT progressHide();
        const QString text = error.message().isEmpty() ? tr("Unknown exception analysing file.") : error.message();
        // An error already in the result is the more exact cause, so it is wrapped and not
        // replaced. When the exception has no message, the result keeps its error as it is.
        if (result().isOk())
            result().setError(text, TErrorTypeNS::etGeneralError);
        else if (!error.message().isEmpty())
            result().wrapError(text);
        return false;
    }
}

// Handles courses and tests, which share the table G_COURSE. An early return leaves the three
// can-flags at false, so the item is listed with nothing allowed for it.
void TXmlAnalyse::analyseCourse(const QDomElement &element, Item &item)
{
    item.id = intAttribute(element, QStringLiteral("COURSE_NUM"));
    item.name = element.attribute(QStringLiteral("COURSE_NAME"));
    // Only type 1 is a test; a missing type reads as -1 and so counts as a course.
    const bool test = intAttribute(element, QStringLiteral("COURSE_TYPE"), "-1") == 1;
    item.type = test ? TXmlImportExport::Test : TXmlImportExport::Course;
    // True when the record is of the kind this screen imports. A test inside a course file gives
    // false and is then judged as a record brought along.
    const bool screenKind = (test && mExpectedType == TXmlImportExport::Test)
        || (!test && mExpectedType == TXmlImportExport::Course);

    const TProgramSettings *settings = TProgramSettings::instance();
    const int appNum = settings->appNum();
    // Programs numbered 1 and 2 take only records of their own number; under other numbers the
    // record's APP_NUM is not looked at. A missing APP_NUM reads as -1 and is refused in these
    // two.
    if (appNum == 1 || appNum == 2) {
        bool isNumber = false;
        const int fileApp = element.attribute(QStringLiteral("APP_NUM"), QStringLiteral("-1")).toInt(&isNumber);
        if (!isNumber || fileApp != appNum) {
            mReason = (test ? tr("Test uses topics from %2, which are not in this program %1.  Please import it using %2.")
                            : tr("Course uses topics from %2, which are not in this program %1.  Please import it "
                                 "using %2."))
                          .arg(settings->appName(), TProgramSettings::appNameFor(fileApp));
            return;
        }
    }

    // Supplied records are matched by number and not by UUID, so the number in the file is also
    // the local one. They can only be skipped, and only when they came along with something else;
    // as the subject of the import they are refused.
    if (isBuiltInNum(item.id)) {
        item.existingName = keyExists(element);
        if (item.existingName.isEmpty()) {
            mReason = (test ? tr("Supplied test does not exist with name '%2' (imported id %1)")
                            : tr("Supplied course does not exist with name '%2' (imported id %1)"))
                          .arg(item.id)
                          .arg(item.name);
        } else if (screenKind) {
            mReason = test ? tr("Supplied test cannot be imported.") : tr("Supplied course cannot be imported.");
        } else {
            item.existingNum = item.id;
            item.canSkip = true;
        }
        return;
    }

    // A custom course can be added as a copy even when its UUID is already here. A match adds
    // skipping, and replacing as long as the local course has no results.
    item.canAddCopy = true;
    item.existingNum = findUuid(element);
    item.canReplace = item.existingNum > 0;
    if (item.existingNum > 0) {
        // The list is read at the first matched course and kept for the rest of the walk. The flag
        // marks it as read, since an empty set is also a valid answer.
        if (!mCoursesWithResultsRead) {
            if (!TCourseList::readHasResults(result(), query(), mCoursesWithResults))
                throw EXmlError(tr("Unable to get courses with results."));
            mCoursesWithResultsRead = true;
        }
        // If the match is course 5012 and the set holds 5012, the item offers copy and skip but
        // not replace.
        item.hasResults = mCoursesWithResults.contains(item.existingNum);
        item.canReplace = !item.hasResults;
        item.canSkip = true;
    }
}

// Checks the extracts and counts them as supplied, matched or new, then decides about the item
// itself. For example, a supplied item with two supplied extracts and one custom extract whose
// UUID is known here ends with 2 supplied, 1 matched and 0 new.
void TXmlAnalyse::analyseLibraryFile(const QDomElement &element, Item &item)
{
    item.type = TXmlImportExport::LibraryFile;
    item.id = intAttribute(element, QStringLiteral("FILE_NUM"));
    const QString fileNum = element.attribute(QStringLiteral("FILE_NUM"));
    const bool supplied = isBuiltInNum(item.id);
    bool hasDefault = false;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement extract = node.toElement();
        // Nothing but extracts may stand below an item; a text or comment node is refused too, as
        // it is not an element.
        if (extract.isNull() || extract.tagName() != QLatin1String("C_CONTENT_EXTRACT"))
            raiseUnexpectedSubNode(node);
        const QString extractNum = extract.attribute(QStringLiteral("EXTRACT_NUM"), QStringLiteral("0"));
        const bool isDefault = isFlagSet(extract, QStringLiteral("IS_DEFAULT"));
        // The item takes its name from its default extract, so there must be exactly one: a second
        // throws here, and none at all throws after the loop, which also catches an item without
        // extracts.
        if (isDefault) {
            if (hasDefault)
                throw EXmlError(QStringLiteral("inputLibraryFile: Item file_num %1 has multiple default extracts %2.")
                                    .arg(fileNum, extractNum));
            hasDefault = true;
            item.name = extract.attribute(QStringLiteral("EXTRACT_NAME"));
        }
        // Supplied extracts may occur only in supplied items. The reverse is allowed, a custom
        // extract in a supplied item, as long as it is not the default.
        if (isBuiltInNum(extractNum.toInt())) {
            if (!supplied)
                throw EXmlError(QStringLiteral("inputLibraryFile: Custom item file_num %1 has supplied extract %2.")
                                    .arg(fileNum, extractNum));
            ++item.suppliedExtracts;
        } else if (supplied && isDefault) {
            throw EXmlError(
                QStringLiteral("inputLibraryFile: Koldar item file_num %1 has custom extract %2 with is_default = %3.")
                    .arg(fileNum, extractNum, extract.attribute(QStringLiteral("IS_DEFAULT"))));
        } else if (findUuid(extract) > 0) {
            ++item.matchedExtracts;
        } else {
            ++item.newExtracts;
        }
        if (extract.hasChildNodes())
            throw EXmlError(QStringLiteral("Element '%1' has unexpected sub-nodes").arg(extract.nodeName()));
    }
    if (!hasDefault)
        throw EXmlError(QStringLiteral("inputLibraryFile: Item file_num %1 missing a default extract.").arg(fileNum));

    // The counts and the name are complete by now, so the messages below can use the name.
    if (supplied) {
        item.existingName = keyExists(element);
        if (item.existingName.isEmpty())
            mReason = tr("Supplied library item does not exist with name '%2' (imported id %1)")
                          .arg(item.id)
                          .arg(item.name);
        else if (mExpectedType == TXmlImportExport::LibraryFile)
            mReason = tr("Supplied library item cannot be imported.");
        else {
            item.existingNum = item.id;
            item.canSkip = true;
        }
        return;
    }
    // A custom item is never offered for replacement. When it is already here it is refused on its
    // own screen; brought along, it keeps its flags off and existingNum alone points to the local
    // one.
    item.existingNum = findUuid(element);
    if (item.existingNum > 0) {
        if (mExpectedType == TXmlImportExport::LibraryFile)
            mReason = tr("Custom library item has already been imported, and cannot be replaced.");
    } else {
        item.canAddCopy = true;
    }
}

// Follows the same pattern as library files, without extracts: supplied questions are matched by
// number, custom ones by UUID.
void TXmlAnalyse::analyseLibraryQuestion(const QDomElement &element, Item &item)
{
    item.type = TXmlImportExport::LibraryQuestion;
    item.id = intAttribute(element, QStringLiteral("QUESTION_NUM"));
    item.name = element.attribute(QStringLiteral("QUESTION_NAME"));
    if (isBuiltInNum(item.id)) {
        item.existingName = keyExists(element);
        if (item.existingName.isEmpty()) {
            // A missing supplied question is noted in the item's status and not in mReason, so it
            // does not refuse the whole file as a missing supplied course or syllabus does.
            item.status = tr("Supplied library question does not exist with name '%2' (imported id %1).")
                              .arg(item.id)
                              .arg(item.name);
        } else if (mExpectedType == TXmlImportExport::LibraryQuestion) {
            mReason = tr("Supplied library question cannot be imported.");
        } else {
            item.existingNum = item.id;
            item.canSkip = true;
        }
        return;
    }
    item.existingNum = findUuid(element);
    if (item.existingNum > 0) {
        if (mExpectedType == TXmlImportExport::LibraryQuestion)
            mReason = tr("Custom library question has already been imported, and cannot be replaced.");
    } else {
        item.canAddCopy = true;
    }
}

// A supplied syllabus has its levels compared by LEVEL_DEF_NUM, a custom one by UUID. The first
// comparison only informs the user, the second sets heldWhole.
void TXmlAnalyse::analyseSyllabus(const QDomElement &element, Item &item)
{
    item.type = TXmlImportExport::Syllabus;
    item.id = intAttribute(element, QStringLiteral("SYLLABUS_NUM"));
    item.name = element.attribute(QStringLiteral("SYLLABUS_NAME"));
    if (isBuiltInNum(item.id)) {
        item.existingName = keyExists(element);
        if (item.existingName.isEmpty()) {
            mReason = tr("Supplied syllabus does not exist with name '%2' (imported id %1)").arg(item.id).arg(item.name);
        } else if (mExpectedType == TXmlImportExport::Syllabus) {
            mReason = tr("Supplied syllabus cannot be imported.");
        } else {
            item.existingNum = item.id;
            QList<int> levels;
            if (!query().readIntList(result(), QStringLiteral("G_LEVEL"), QStringLiteral("SYLLABUS_NUM"), item.id,
                                     QStringLiteral("LEVEL_DEF_NUM"), levels))
                throw EXmlError(QStringLiteral("Unable to execute select syllabus level_def_nums"));
            const QSet<int> local(levels.cbegin(), levels.cend());
            for (QDomElement level = element.firstChildElement(QStringLiteral("G_LEVEL")); !level.isNull();
                 level = level.nextSiblingElement(QStringLiteral("G_LEVEL"))) {
                // One missing level is enough for the note. With levels 1, 2 and 3 here and 2 and
                // 4 in the file, level 4 sets the status; the syllabus can still be skipped.
                if (!local.contains(intAttribute(level, QStringLiteral("LEVEL_DEF_NUM")))) {
                    item.status = tr("Levels in syllabus %1 are missing. This is typically caused by Koldar Software "
                                     "syllabus changes and is not a problem.")
                                      .arg(item.name);
                    break;
                }
            }
            item.canSkip = true;
        }
        return;
    }
    // A copy is possible with or without a match; replacing and skipping need a local syllabus to
    // refer to.
    item.canAddCopy = true;
    item.existingNum = findUuid(element);
    item.canReplace = item.existingNum > 0;
    item.canSkip = item.existingNum > 0;
    // Asked only for a syllabus that came along with another record. On the syllabus screen
    // heldWhole stays false.
    if (item.existingNum > 0 && mExpectedType != TXmlImportExport::Syllabus)
        item.heldWhole = holdsEveryLevel(element, item.existingNum);
}

// The test goes one way: each level of the file must be here, while extra local levels do not
// matter. A file syllabus without levels therefore gives true.
bool TXmlAnalyse::holdsEveryLevel(const QDomElement &syllabus, int localSyllabus)
{
    TSqlQuery &levels = query();
    if (!levels.prepare(result(), QStringLiteral("select UUID from G_LEVEL where SYLLABUS_NUM = :SYLLABUS_NUM")))
        throw EXmlError(QStringLiteral("Unable to prepare select syllabus level uuids"));
    levels.bindInt(QStringLiteral(":SYLLABUS_NUM"), localSyllabus);
    if (!levels.exec(result()))
        throw EXmlError(QStringLiteral("Unable to execute select syllabus level uuids"));
    QSet<QUuid> local;
    while (levels.next())
        local.insert(QUuid::fromString(levels.valueStringAt(0).trimmed()));
    // Tells the end of the rows from a failed fetch. Without it, a read that broke off would pass
    // for a syllabus with fewer levels.
    if (!levels.fetchEnded(result()))
        throw EXmlError(QStringLiteral("Unable to execute select syllabus level uuids"));
    // An empty or malformed UUID parses to the null UUID on both sides. Were it left in the set, a
    // level of the file without a UUID would match any local level without one.
    local.remove(QUuid());
    for (QDomElement level = syllabus.firstChildElement(QStringLiteral("G_LEVEL")); !level.isNull();
         level = level.nextSiblingElement(QStringLiteral("G_LEVEL"))) {
        if (!local.contains(QUuid::fromString(level.attribute(QStringLiteral("UUID")).trimmed())))
            return false;
    }
    return true;
}
