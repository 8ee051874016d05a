/*
 * Holds one course step as a table row, together with optional drill settings kept in a second
 * record under the same two-part key. Changing the kind creates, revives or marks deleted those
 * settings in memory only; the database follows when writeDB() writes the entry row and then
 * brings the settings into line and writes them. The entry counts as modified as soon as either
 * record is. The remaining functions turn the kind, the stored title and the description into
 * texts, icons, colours and page names, without changing the record.
 */
#include "content/course/records/course_entry.h"

#include "content/music/duration.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "widget/skin/button_image_table.h"
#include "widget/skin/skinning.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <atomic>

namespace {

const QString entryTable = QStringLiteral("G_COURSE_ENTRY");

// Column lengths found in the schema once per run.
std::atomic<int> sTitleMaxLength{0};
std::atomic<int> sDisplayDescMaxLength{0};

using Type = TCourseTypeEnumNS::TCourseEntryType;

} // namespace

// The base is default-constructed and the members are filled by operator=, so both ways of copying
// share one list of fields.
TCourseEntry::TCourseEntry(const TCourseEntry &other)
    : TDataRecord()
{
    *this = other;
}

// Copies field by field, so a new column must be added here too, or the target silently keeps its
// old value. Self-assignment returns early, as it would otherwise clear the flags of a record with
// unsaved changes.
TCourseEntry &TCourseEntry::operator=(const TCourseEntry &other)
{
    if (this == &other)
        return *this;
    // A copy is a record of its own that has not been changed yet.
    setModified(false);
    setInserted(false);
    setDeleted(false);
    ENTRY_TYPE = other.ENTRY_TYPE;
    COURSE_NUM = other.COURSE_NUM;
    ENTRY_NUM = other.ENTRY_NUM;
    ENTRY_TITLE = other.ENTRY_TITLE;
    ENTRY_TITLE_IS_AUTO = other.ENTRY_TITLE_IS_AUTO;
    ENTRY_INDENT = other.ENTRY_INDENT;
    TIME_LIMIT_SECS = other.TIME_LIMIT_SECS;
    WARNING_TIME_SECS = other.WARNING_TIME_SECS;
    TIMER_ALERT_TYPE = other.TIMER_ALERT_TYPE;
    LESSON_NUM = other.LESSON_NUM;
    LESSON_PLAYBACK_AUTO = other.LESSON_PLAYBACK_AUTO;
    TEST_NUM = other.TEST_NUM;
    TEST_PASS_REQUIRED = other.TEST_PASS_REQUIRED;
    TEST_PASS_PERCENTAGE = other.TEST_PASS_PERCENTAGE;
    TEST_USE_MAX_ATTEMPTS = other.TEST_USE_MAX_ATTEMPTS;
    TEST_MAX_ATTEMPTS = other.TEST_MAX_ATTEMPTS;
    DISPLAY_DESC = other.DISPLAY_DESC;
    // The settings are cloned, not shared: with a shared pointer, editing the copy's drill would
    // also change the original's.
    mDrill = other.mDrill ? TCourseEntryDrillPtr::create(*other.mDrill) : TCourseEntryDrillPtr();
    return *this;
}

TCourseEntry::~TCourseEntry() = default;

bool TCourseEntry::modified() const
{
    return TDataRecord::modified() || (mDrill && mDrill->modified());
}

// The settings are written whenever they are held, not only for drill kinds, because settings
// marked deleted by setEntryType() need this call to have their row removed. A failure in either
// record returns false and leaves undoing the entry row to the caller's transaction.
bool TCourseEntry::writeDB(TTaskResult &result, TSqlQuery &query)
{
    if (!TDataRecord::writeDB(result, query))
        return false;
    if (!mDrill)
        return true;
    // After a renumbering the settings follow their entry.
    if (mDrill->COURSE_NUM != COURSE_NUM) {
        mDrill->COURSE_NUM = COURSE_NUM;
        mDrill->setModified();
    }
    if (mDrill->ENTRY_NUM != ENTRY_NUM) {
        mDrill->ENTRY_NUM = ENTRY_NUM;
        mDrill->setModified();
    }
    // Only library entries keep library questions, and only level drills a level: a level
    // drill turned into a library drill would otherwise keep the level it drilled, under
    // whose topic and level its results were then reported.
    if (ENTRY_TYPE != Type::cetDrillLibrary)
        mDrill->contentQuestions.clear();
    else if (mDrill->LEVEL_DEF_NUM != 0) {
        mDrill->LEVEL_DEF_NUM = 0;
        mDrill->SYLLABUS_NUM = 0;
        mDrill->TOPIC_NUM = 0;
        mDrill->setModified();
    }
    return mDrill->writeDB(result, query);
}

QString TCourseEntry::keyString() const
{
    return QStringLiteral("%1,%2").arg(COURSE_NUM).arg(ENTRY_NUM);
}

QString TCourseEntry::tableName() const
{
    return entryTable;
}

void TCourseEntry::bindValues(TSqlQuery &query, bool keysOnly) const
{
    query.bindInt(QStringLiteral(":COURSE_NUM"), COURSE_NUM);
    query.bindInt(QStringLiteral(":ENTRY_NUM"), ENTRY_NUM);
    if (keysOnly)
        return;
    query.bindInt(QStringLiteral(":ENTRY_TYPE"), int(ENTRY_TYPE));
    // Supplied titles are stored untranslated.
    query.bindString(QStringLiteral(":ENTRY_TITLE"), ENTRY_TITLE.source());
    query.bindBool(QStringLiteral(":ENTRY_TITLE_IS_AUTO"), ENTRY_TITLE_IS_AUTO);
    query.bindInt(QStringLiteral(":ENTRY_INDENT"), ENTRY_INDENT);
    query.bindInt(QStringLiteral(":TIME_LIMIT_SECS"), TIME_LIMIT_SECS);
    query.bindInt(QStringLiteral(":WARNING_TIME_SECS"), WARNING_TIME_SECS);
    query.bindInt(QStringLiteral(":TIMER_ALERT_TYPE"), int(TIMER_ALERT_TYPE));
    // A lesson number left from an earlier kind does not count.
    if (ENTRY_TYPE == Type::cetLesson)
        query.bindInt(QStringLiteral(":LESSON_NUM"), LESSON_NUM);
    else
        query.bindValue(QStringLiteral(":LESSON_NUM"), QVariant());
    query.bindBool(QStringLiteral(":LESSON_PLAYBACK_AUTO"), LESSON_PLAYBACK_AUTO);
    query.bindInt(QStringLiteral(":TEST_NUM"), TEST_NUM, TSqlQuery::nmEmptyIsNull, 0);
    query.bindBool(QStringLiteral(":TEST_PASS_REQUIRED"), TEST_PASS_REQUIRED);
    query.bindInt(QStringLiteral(":TEST_PASS_PERCENTAGE"), TEST_PASS_PERCENTAGE);
    query.bindBool(QStringLiteral(":TEST_USE_MAX_ATTEMPTS"), TEST_USE_MAX_ATTEMPTS);
    query.bindInt(QStringLiteral(":TEST_MAX_ATTEMPTS"), TEST_MAX_ATTEMPTS);
    // Exactly one of the two columns carries the text.
    const int maxLength = TReferenceColumns::cachedFieldLength(sDisplayDescMaxLength, query.connection(), entryTable,
                                                               QStringLiteral("DISPLAY_DESC"), true);
    // With a column length of 100, a text of 100 characters goes to DISPLAY_DESC and one of 101 to
    // the blob. The other column is set to null so that a text that grew or shrank leaves no old
    // version behind.
    if (DISPLAY_DESC.length() > maxLength) {
        query.bindString(QStringLiteral(":DISPLAY_DESC_BLOB"), DISPLAY_DESC);
        query.bindValue(QStringLiteral(":DISPLAY_DESC"), QVariant());
    } else {
        query.bindString(QStringLiteral(":DISPLAY_DESC"), DISPLAY_DESC);
        query.bindValue(QStringLiteral(":DISPLAY_DESC_BLOB"), QVariant());
    }
}

void TCourseEntry::setKey(int courseNum, int entryNum)
{
    COURSE_NUM = courseNum;
    ENTRY_NUM = entryNum;
    setInserted();
    if (isDrill() && mDrill) {
        mDrill->COURSE_NUM = courseNum;
        mDrill->ENTRY_NUM = entryNum;
        mDrill->setInserted();
        // None of the questions and figured chords is stored under the new key yet.
        mDrill->storedContentQuestions.clear();
        // An emptied stored copy differs from any filled list, so modified() and writeDB() see
        // that list as unsaved; a list that is empty itself still matches and is not written.
        mDrill->storedMajorFiguredChords.clear();
        mDrill->storedMinorFiguredChords.clear();
    }
}

// Setting the present kind again does nothing, not even mark the record. Leaving a drill kind only
// marks the settings, so switching from drill to lesson and back before a save brings back the
// same settings.
void TCourseEntry::setEntryType(TCourseEntryType type)
{
    if (type == ENTRY_TYPE)
        return;
    const bool wasDrill = isDrill();
    ENTRY_TYPE = type;
    if (!isDrillType(type)) {
        if (mDrill)
            mDrill->setDeleted();
    } else if (wasDrill && mDrill) {
        // One drill kind for the other: the settings stay as they are.
    } else if (mDrill && mDrill->deletedFlag()) {
        // The deletion has not been carried out yet, so withdrawing the mark is enough.
        mDrill->setDeleted(false);
    } else if (mDrill) {
        // Its row was deleted by an earlier save: it goes in again, with its lists.
        mDrill->COURSE_NUM = COURSE_NUM;
        mDrill->ENTRY_NUM = ENTRY_NUM;
        mDrill->setInserted();
        mDrill->storedContentQuestions.clear();
        mDrill->storedMajorFiguredChords.clear();
        mDrill->storedMinorFiguredChords.clear();
    } else {
        mDrill = TCourseEntryDrillPtr::create(TCourseEntryDrill::defaults());
        mDrill->COURSE_NUM = COURSE_NUM;
        mDrill->ENTRY_NUM = ENTRY_NUM;
        mDrill->setInserted();
    }
    setModified();
}

TCourseEntryDrillPtr TCourseEntry::drill() const
{
    return isDrill() ? mDrill : TCourseEntryDrillPtr();
}

bool TCourseEntry::isDrillType(TCourseEntryType type)
{
    return type == Type::cetDrillLevel || type == Type::cetDrillLibrary;
}

// A limit of 0 or less means none, and lessons and text pages never have one, even with a number
// left in TIME_LIMIT_SECS from an earlier kind.
bool TCourseEntry::hasTimeLimit() const
{
    return (ENTRY_TYPE == Type::cetDrillLevel || ENTRY_TYPE == Type::cetTest || ENTRY_TYPE == Type::cetDrillLibrary)
        && TIME_LIMIT_SECS >= 1;
}

bool TCourseEntry::usesLibraryQuestions() const
{
    if (ENTRY_TYPE == Type::cetDrillLibrary)
        return true;
    return ENTRY_TYPE == Type::cetDrillLevel && mDrill && mDrill->USE_CONTENT_PERCENTAGE > 0;
}

QString TCourseEntry::checkEntry(bool libraryQuestionsRequired) const
{
    const TCourseEntryDrillPtr settings = drill();
    return settings ? settings->check(ENTRY_TYPE, libraryQuestionsRequired) : QString();
}

QString TCourseEntry::entryTypeText(TCourseEntryType type)
{
    switch (type) {
    case Type::cetDrillLevel:
        return tr("Drill");
    case Type::cetLesson:
        return tr("Lesson");
    case Type::cetTest:
        return tr("Test");
    case Type::cetDisplay:
        return tr("Display");
    case Type::cetDrillLibrary:
        return tr("Library");
    }
    return QString();
}

QString TCourseEntry::entryResultText(int result)
{
    switch (result) {
    case TCourseEnumsNS::cerUserQuit:
        return tr("User quit");
    case TCourseEnumsNS::cerCompletedButFailed:
        return tr("Not passed");
    case TCourseEnumsNS::cerCompletedAndPassed:
        return tr("Completed");
    case TCourseEnumsNS::cerCourseExpired:
        return tr("Test expired");
    case TCourseEnumsNS::cerEntryExpired:
        return tr("Entry expired");
    default:
        return QString();
    }
}

QString TCourseEntry::placeholderEntryTitle()
{
    return tr("< NEW ENTRY >");
}

// The placeholder is compared in its translated form, so a title still reading as the placeholder
// counts as no title even with the automatic flag off.
bool TCourseEntry::needsAutoTitle() const
{
    const QString title = ENTRY_TITLE.text();
    return ENTRY_TITLE_IS_AUTO || title.isEmpty() || title == placeholderEntryTitle();
}

// The automatic title is worked out on each call and not stored, so it follows a change of kind.
// drillText matters only for a level drill; tags in it are expanded like those in a typed title.
QString TCourseEntry::displayTitle(int durationNaming, const QString &drillText) const
{
    QString title = ENTRY_TITLE.text();
    if (needsAutoTitle()) {
        switch (ENTRY_TYPE) {
        case Type::cetDrillLevel:
            title = drillText;
            break;
        case Type::cetLesson:
            title = tr("Lesson");
            break;
        case Type::cetTest:
            title = tr("Test");
            break;
        case Type::cetDisplay:
            title = tr("Text");
            break;
        case Type::cetDrillLibrary:
            title = tr("Library");
            break;
        }
    }
    return TDuration::expandTags(title, durationNaming);
}

// The number has to match the template argument of ENTRY_TITLE in the header, so that loose texts
// are translated like the field itself.
QString TCourseEntry::translateEntryTitle(const QString &text)
{
    return translateField(54, text);
}

int TCourseEntry::entryTitleMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sTitleMaxLength, database, entryTable, QStringLiteral("ENTRY_TITLE"),
                                                true);
}

// The icons are looked up once, at the first call, and shared after that; both drill kinds use the
// same image. A kind not in the table gives a null icon.
QIcon TCourseEntry::courseNavIcon(TCourseEntryType type)
{
    static const QHash<int, QIcon> icons = [] {
        const TButtonImageTable *table = TButtonImageTable::instance();
        return QHash<int, QIcon>{
            {int(Type::cetDrillLevel), table->buttonIcon(QStringLiteral("coursenav_drill"))},
            {int(Type::cetLesson), table->buttonIcon(QStringLiteral("coursenav_lesson"))},
            {int(Type::cetTest), table->buttonIcon(QStringLiteral("coursenav_test"))},
            {int(Type::cetDisplay), table->buttonIcon(QStringLiteral("coursenav_display"))},
            {int(Type::cetDrillLibrary), table->buttonIcon(QStringLiteral("coursenav_drill"))},
        };
    }();
    return icons.value(int(type));
}

QColor TCourseEntry::entryTypeColor(TCourseEntryType type)
{
    // Lessons, tests and pages have roles of their own; drills and anything else share one.
    const int value = int(type);
    // Values 1, 2 and 3 give roles 35, 36 and 37; 0, 4 and everything else give 34.
    return TSkinning::color(value >= 1 && value <= 3 ? 34 + value : 34);
}

// The anchors demand that the whole text is the name: "intro.html" and "INTRO.HTM" match, while
// "see intro.html" and "my-page.html" do not, since a space or hyphen is no word character.
QString TCourseEntry::htmlPageName(const QString &text)
{
    static const QRegularExpression page(QStringLiteral("(^\\w+\\.html?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = page.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}
