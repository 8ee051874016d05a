#pragma once

#include "content/course/course_enums.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_drill.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QIcon>

class QSqlDatabase;
class TSqlQuery;
class TTaskResult;

// One step of a course or test: a level drill, a library-question drill, a lesson, a
// nested test or a page of text; a row of G_COURSE_ENTRY. The two drill kinds own their
// drill settings, which are written right after the entry row, inside the caller's
// transaction.
class TCourseEntry : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TCourseEntry)

public:
    using TCourseEntryType = TCourseTypeEnumNS::TCourseEntryType;
    using TCourseTimerAlertType = TCourseTypeEnumNS::TCourseTimerAlertType;

    TCourseEntry() = default;
    // The copy starts unchanged and owns a copy of the drill settings.
    TCourseEntry(const TCourseEntry &other);
    TCourseEntry &operator=(const TCourseEntry &other);
    ~TCourseEntry() override;

    // Record.
    bool modified() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    QString keyString() const override;
    QString tableName() const override;
    void bindValues(TSqlQuery &query, bool keysOnly) const override;

    // A new key, marked inserted; the drill settings follow and write all their library
    // questions and figured chords again.
    void setKey(int courseNum, int entryNum);
    // Creates, revives or marks deleted the drill settings as the kind asks.
    void setEntryType(TCourseEntryType type);
    // The drill settings of a drill kind; null for other kinds, even while deleted
    // settings are still held.
    TCourseEntryDrillPtr drill() const;
    // The settings as held, deleted or not.
    TCourseEntryDrillPtr heldDrill() const { return mDrill; }
    // For readers: the settings of a drill entry as read.
    void setDrill(const TCourseEntryDrillPtr &drill) { mDrill = drill; }

    bool isDrill() const { return isDrillType(ENTRY_TYPE); }
    static bool isDrillType(TCourseEntryType type);
    bool hasTimeLimit() const;
    bool usesLibraryQuestions() const;
    // The first problem of the entry, empty when valid.
    QString checkEntry(bool libraryQuestionsRequired) const;

    // Texts, icons and colours of the kinds.
    static QString entryTypeText(TCourseEntryType type);
    static QString entryResultText(int result);
    static QString placeholderEntryTitle();
    bool needsAutoTitle() const;
    // The title, or the kind's automatic title (drillText for a level drill), with duration
    // tags spelled in the naming mode.
    QString displayTitle(int durationNaming, const QString &drillText) const;
    static QString translateEntryTitle(const QString &text);
    static int entryTitleMaxLength(const QSqlDatabase &database);
    static QIcon courseNavIcon(TCourseEntryType type);
    QIcon icon() const { return courseNavIcon(ENTRY_TYPE); }
    static QColor entryTypeColor(TCourseEntryType type);
    QColor color() const { return entryTypeColor(ENTRY_TYPE); }
    // The file name when the whole text is one, such as "intro.html"; else empty.
    static QString htmlPageName(const QString &text);
    bool hasHtmlPage() const { return !htmlPageName(DISPLAY_DESC).isEmpty(); }

    TCourseEntryType ENTRY_TYPE = TCourseEntryType::cetDisplay;
    int COURSE_NUM = 0;
    int ENTRY_NUM = 0;
    TTranslatedField<54> ENTRY_TITLE;
    bool ENTRY_TITLE_IS_AUTO = true;
    int ENTRY_INDENT = 0;
    int TIME_LIMIT_SECS = 0;
    int WARNING_TIME_SECS = 60;
    TCourseTimerAlertType TIMER_ALERT_TYPE = TCourseTimerAlertType::None;
    int LESSON_NUM = 0;
    bool LESSON_PLAYBACK_AUTO = false;
    int TEST_NUM = 0;
    bool TEST_PASS_REQUIRED = false;
    int TEST_PASS_PERCENTAGE = 50;
    bool TEST_USE_MAX_ATTEMPTS = false;
    int TEST_MAX_ATTEMPTS = 2;
    QString DISPLAY_DESC;

private:
    TCourseEntryDrillPtr mDrill;
};

using TCourseEntryPtr = QSharedPointer<TCourseEntry>;
