#include "application/session/app_session.h"

#include "application/settings/program_settings.h"
#include "content/library/content_question_user_favourite.h"
#include "content/reports/report_type_list.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "core/guards/duration_logger.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>


namespace {

constexpr int DefaultSyllabusNum = 47;
// Tried when the default syllabus is missing.
constexpr int FallbackSyllabusNum = 15;
// Users are read with their row, classes, applications and key range numbers.
constexpr int UserLoadOptions = 15;

// Form ids the refresh after an administration form knows.
enum TAdminFormId {
    ADMIN_USER = 10,
    ADMIN_SECURITY = 11,
    ADMIN_CLASSES = 13,
    ADMIN_SYLLABUS = 15,
    ADMIN_LANG_TERM = 16,
    ADMIN_COURSE_FULL = 22,
    ADMIN_COURSE_COURSE = 23,
    ADMIN_COURSE_TEST = 24
};

// Applications 3 and 4 keep their courses under application 0.
int courseAppNum(int appNum)
{
    return appNum == 3 || appNum == 4 ? 0 : appNum;
}

} // namespace

bool TAppSession::reloadClasses(bool force)
{
    if (!force && !mClasses->isEmpty())
        return true;
    const TDurationLogger duration(QStringLiteral("Reading classes"), &lcAppSession());
    mTaskResult->clear();
    // A student sees the classes of his own class links; a signed-in student without any
    // sees his own class, not every class.
    QSet<int> filter;
    if (mCurrentUser->access == TUserAccessLevel::Student) {
        filter = mCurrentUser->classes;
        if (filter.isEmpty() && mCurrentUser->userNum > 0)
            filter.insert(mCurrentUser->classNum);
    }
    if (!mClasses->readDB(*mTaskResult, mDatabase, true, filter)) {
        mTaskResult->wrapError(tr("Reading classes"));
        return false;
    }
    if (!mCourses->isEmpty()) {
        qCDebug(lcAppSession) << "Reading class courses";
        TSqlQuery query(mDatabase);
        if (!mCourses->readRelatedClasses(*mTaskResult, query)) {
            mTaskResult->wrapError(tr("Reading class courses"));
            return false;
        }
    }
    emit classesReloaded();
    return true;
}

bool TAppSession::reloadCourses(bool force)
{
    if (!force && !mCourses->isEmpty()) {
        emit coursesReloaded();
        return true;
    }
    const TDurationLogger duration(QStringLiteral("Reading courses"), &lcAppSession());
    mTaskResult->clear();
    qCDebug(lcAppSession) << "Reading courses";
    const int appNum = courseAppNum(TProgramSettings::instance()->appNum());
    if (!mCourses->readDBAll(*mTaskResult, mDatabase, appNum, systemIso(), 0,
                             TCourseTypeEnumNS::TCourseType::ctCourse)) {
        mTaskResult->wrapError(tr("Reading courses"));
        return false;
    }
    qCDebug(lcAppSession) << "Reading course classes";
    TSqlQuery query(mDatabase);
    if (!mCourses->readRelatedClasses(*mTaskResult, query)) {
        mTaskResult->wrapError(tr("Reading course classes"));
        return false;
    }
    emit coursesReloaded();
    return true;
}

bool TAppSession::reloadSyllabi(bool force, bool fromMain)
{
    if (!force && !mSyllabi->isEmpty())
        return true;
    const TDurationLogger duration(QStringLiteral("Reading syllabi"), &lcAppSession());
    mTaskResult->clear();
    qCDebug(lcAppSession) << "Reading syllabi";
    // Without a connection of its own the local database is the main one.
    const QSqlDatabase source = fromMain || !mLocalDatabase.isValid() ? mDatabase : mLocalDatabase;
    bool ok = mSyllabi->reloadDB(*mTaskResult, source, mTopicManager, true);
    if (ok && (!fromMain || TProgramSettings::instance()->readBuiltInContentLocally()))
        ok = mSyllabi->readAdminHidden(*mTaskResult, mDatabase);
    if (ok)
        ok = mSyllabi->readOptions(*mTaskResult, mDatabase, true, 0);
    if (!ok) {
        mTaskResult->wrapError(tr("Reading syllabi"));
        return false;
    }
    emit syllabiReloaded();
    rebuildChordSymbolMap();
    emit chordsChanged();
    return true;
}

bool TAppSession::reloadUsers(bool force, int selectNum)
{
    if (!force && !mUsers.isEmpty())
        return true;
    mTaskResult->clear();
    const TDurationLogger duration(QStringLiteral("Reading users"), &lcAppSession());
    qCDebug(lcAppSession) << "Reading users";
    if (!mUsers.readDB(*mTaskResult, mDatabase, TUser::LoadOptions(UserLoadOptions), 0, false, -1)) {
        mTaskResult->wrapError(tr("Reading users"));
        return false;
    }
    emit usersReloaded(selectNum);
    return true;
}

bool TAppSession::reloadHarmonyData(bool force)
{
    if (!force && !mHarmonyData->presets.isEmpty())
        return true;
    mTaskResult->clear();
    const TDurationLogger duration(QStringLiteral("Reading harmony data"), &lcAppSession());
    qCDebug(lcAppSession) << "Reading harmony data";
    if (!mHarmonyData->loadHarmonyData(*mTaskResult, mDatabase)) {
        mTaskResult->wrapError(tr("Reading harmony data"));
        return false;
    }
    return true;
}

bool TAppSession::reloadPartWritingRulesets(bool force)
{
    if (!force && !mPartWritingRulesets->isEmpty())
        return true;
    mTaskResult->clear();
    const TDurationLogger duration(QStringLiteral("Reading part writing rulesets"), &lcAppSession());
    qCDebug(lcAppSession) << "Reading part writing rulesets";
    if (!mPartWritingRulesets->loadRulesets(*mTaskResult, mDatabase)) {
        mTaskResult->wrapError(tr("Reading part writing rulesets"));
        return false;
    }
    return true;
}

bool TAppSession::reloadFavouriteQuestions()
{
    mFavouriteQuestionNums.clear();
    if (mCurrentUser->userNum > 0) {
        TContentQuestionUserFavouriteList favourites;
        if (!favourites.readDB(*mTaskResult, mDatabase, mCurrentUser->userNum, std::nullopt,
                               TProgramSettings::instance()->appNum()))
            return false;
        mFavouriteQuestionNums = favourites.questionNums();
    }
    return true;
}

bool TAppSession::reloadUserData()
{
    rebuildChordSymbolMap();
    return reloadFavouriteQuestions();
}

void TAppSession::chordsUpdated()
{
    rebuildChordSymbolMap();
    emit chordsChanged();
}

void TAppSession::signalQuestionsChanged(int questionNum, int fileNum, int extractNum)
{
    reloadFavouriteQuestions();
    emit questionsChanged(questionNum, fileNum, extractNum);
}

void TAppSession::rebuildChordSymbolMap()
{
    const TSyllabusPtr syllabus = syllabusOrDefault(0, 0);
    if (!syllabus)
        return;
    TChordSymbolOptions options;
    for (const TDrillOptions::SymbolEntry &entry : std::as_const(syllabus->drillOptions.jazzSymbols))
        options.setEnabled(entry.first, entry.second);
    const QMap<int, QString> texts = TChordData::instance()->randomSymbolTexts(options);
    QMap<QString, int> map;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        map.insert(it.value(), it.key());
    mChordSymbolMap = map;
}

QSharedPointer<const TChordSymbolMap> TAppSession::chordSymbolTexts() const
{
    auto texts = QSharedPointer<TChordSymbolMap>::create();
    for (auto it = mChordSymbolMap.cbegin(); it != mChordSymbolMap.cend(); ++it)
        texts->insert(it.value(), it.key());
    return texts;
}

bool TAppSession::reloadCourseExtraFields(const QSharedPointer<TCourse> &course)
{
    if (!course)
        return true;
    // A course that is not stored keeps its figures.
    bool found = false;
    int initialEntryCount = 0;
    int totalEntryTime = 0;
    if (!readCourseExtraFields(*mTaskResult, course->COURSE_NUM, found, initialEntryCount, totalEntryTime))
        return false;
    if (found) {
        course->initialEntryCount = initialEntryCount;
        course->totalEntryTime = totalEntryTime;
    }
    emit coursesReloaded();
    return true;
}

bool TAppSession::refreshCurrentUser(int formId, bool emitSignals)
{
    TProgramSettings *settings = TProgramSettings::instance();
    bool rereadUser = false;
    bool rereadClass = false;
    switch (formId) {
    case ADMIN_USER:
        if (emitSignals) {
            qCDebug(lcAppSession) << "sessions.signalRefreshUsers: userNum" << -1;
            emit usersReloaded(-1);
        }
        rereadUser = true;
        rereadClass = true;
        break;
    case ADMIN_SECURITY:
        applySingleUserDefaults();
        break;
    case ADMIN_CLASSES:
        if (emitSignals)
            emit classesReloaded();
        rereadClass = true;
        break;
    case ADMIN_SYLLABUS:
        if (emitSignals)
            emit syllabiReloaded();
        rereadClass = true;
        break;
    case ADMIN_LANG_TERM:
        if (settings->isCloud()) {
            // The local copy of the school's settings is a convenience; failing to write it
            // changes nothing of the session.
            settings->copyCloudSettingsToLocal(*mTaskResult, mLocalDatabase);
            mTaskResult->clear();
        }
        break;
    case ADMIN_COURSE_FULL:
    case ADMIN_COURSE_COURSE:
    case ADMIN_COURSE_TEST:
        if (emitSignals)
            emit coursesReloaded();
        rereadClass = true;
        break;
    default:
        break;
    }

    TSqlQuery classQuery(mDatabase);
    if (rereadUser) {
        if (mCurrentUser->userNum < 1) {
            TUser user;
            user.access = TUserAccessLevel::SysAdmin;
            user.showFirstLoginScreen = false;
            user.classNum = 1;
            *mCurrentUser = user;
            applySingleUserDefaults();
        } else {
            if (!mCurrentUser->readUser(*mTaskResult, mDatabase, TUser::LoadOptions(UserLoadOptions), -1)) {
                mTaskResult->wrapError(tr("Unable to read current user details."));
                return false;
            }
            mCurrentUser->progressLoad(*mTaskResult, mDatabase);
            mTaskResult->clear();
        }
        settings->setCurrentUserIsStudent(mCurrentUser->access == TUserAccessLevel::Student);
    }

    if (rereadClass || mCurrentUser->classNum != mCurrentClass->classNum) {
        if (mCurrentUser->classNum < 1)
            mCurrentUser->classNum = 1;
        if (mCurrentUser->classNum != 1 && !mCurrentClass->readDB(*mTaskResult, classQuery, mCurrentUser->classNum)) {
            // A class that is gone leaves the user in the default class.
            mCurrentUser->classNum = 1;
            mTaskResult->clear();
        }
        if (mCurrentUser->classNum == 1 && !mCurrentClass->readDB(*mTaskResult, classQuery, 1)) {
            mTaskResult->wrapError(tr("Unable to read default class details."));
            return false;
        }
        mCurrentSyllabusNum = mCurrentClass->syllabusNum;
    }
    return true;
}

void TAppSession::applySingleUserDefaults()
{
    if (mCurrentUser->userNum > 0)
        return;
    const TProgramSettings *settings = TProgramSettings::instance();
    mCurrentUser->voiceType = settings->mUserSingleVoice;
    mCurrentUser->showCorrectFeedback = settings->mUserSingleShowCorrect;
}

QSharedPointer<TSyllabus> TAppSession::syllabusOrDefault(int syllabusNum, int classNum) const
{
    int number = syllabusNum;
    if (number <= 0) {
        if (classNum <= 0 && mCurrentClass && mCurrentClass->classNum > 0)
            number = mCurrentClass->syllabusNum;
        else if (const TClassPtr found = mClasses->findByNum(classNum))
            number = found->syllabusNum;
    }
    TSyllabusPtr syllabus = mSyllabi->findSyllabus(number);
    if (!syllabus && number != FallbackSyllabusNum && number != DefaultSyllabusNum) {
        qCDebug(lcAppSession) << "syllabusOrDefault: syllabusNum" << number << "not found, using default";
        number = DefaultSyllabusNum;
        syllabus = mSyllabi->findSyllabus(number);
    }
    if (!syllabus && number != FallbackSyllabusNum) {
        qCDebug(lcAppSession) << "syllabusOrDefault: syllabusNum" << number << "not found, using default v5";
        syllabus = mSyllabi->findSyllabus(FallbackSyllabusNum);
    }
    return syllabus;
}

TChordLabelOptions TAppSession::defaultTerminology() const
{
    if (const TSyllabusPtr syllabus = syllabusOrDefault(0, 0))
        return syllabus->drillOptions.chordSymbolOptions();
    TDrillOptions options;
    options.figChordsSystem = 1;
    return options.chordSymbolOptions();
}

bool TAppSession::writeClasses()
{
    if (!mClasses->isModified())
        return true;
    const TClassPtr current = mClasses->findByNum(mCurrentClass->classNum);
    const bool currentChanged = current && current->modified();
    // Records written before a failure get their flags back, and deleted ones their place
    // in the list, when the transaction rolls back.
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!mClasses->writeDB(*mTaskResult, query) || !transaction.commit(*mTaskResult))
        return false;
    if (currentChanged)
        emit currentClassChanged();
    return true;
}

bool TAppSession::writeUsers()
{
    if (!mUsers.isModified())
        return true;
    // A user not signed in has no entry of his own, whatever the numbers of new users.
    const TUserPtr current = mCurrentUser->userNum > 0 ? mUsers.findUser(mCurrentUser->userNum) : TUserPtr();
    const bool currentChanged = current && current->modified();
    // The write empties the waiting password.
    const QString password = currentChanged ? current->newPassword() : QString();
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!mUsers.writeDB(*mTaskResult, query))
        return false;
    const bool stillListed = currentChanged && mUsers.contains(current);
    if (stillListed && !password.isEmpty()
        && !TProgramSettings::instance()->setAutoLoginPassword(*mTaskResult, mDatabase, password))
        return false;
    if (!transaction.commit(*mTaskResult))
        return false;
    if (stillListed) {
        *mCurrentUser = *current;
        emit currentUserChanged(false);
    }
    return true;
}

bool TAppSession::writeHarmonyData()
{
    return mHarmonyData->writeDB(*mTaskResult, mDatabase);
}

QSharedPointer<TCourse> TAppSession::newCourse(TCourseTypeEnumNS::TCourseType courseType, const QString &name,
                                               const QString &groupName, bool assignAllClasses)
{
    const int courseNum = TCourse::nextCourseNum(*mTaskResult, mDatabase);
    if (courseNum <= 0)
        return {};
    const TProgramSettings *settings = TProgramSettings::instance();
    auto course = QSharedPointer<TCourse>::create();
    course->COURSE_NUM = courseNum;
    course->COURSE_NAME.setText(name);
    course->GROUP_NAME.setText(groupName);
    course->setInserted();
    course->COURSE_TYPE = courseType;
    course->APP_NUM = courseAppNum(settings->appNum());
    if (courseType != TCourseTypeEnumNS::TCourseType::ctLessons) {
        if (assignAllClasses) {
            for (const TClassPtr &item : std::as_const(*mClasses))
                course->classNums.insert(item->classNum);
            course->classesModified = true;
        }
        course->TARGET_PLATFORM = settings->hasBrowserContent() ? TCourseTypeEnumNS::TCoursePlatform::Any
                                                                   : TCourseTypeEnumNS::TCoursePlatform::Desktop;
        course->adoptDrillOptions(newCourseDrillOptions());
    }
    mCourses->append(course);
    return course;
}

TDrillOptions TAppSession::newCourseDrillOptions() const
{
    TDrillOptions options;
    if (const TSyllabusPtr source = syllabusOrDefault(DefaultSyllabusNum, 0)) {
        options.jazzSymbols = source->drillOptions.jazzSymbols;
        options.groupings = source->drillOptions.groupings;
    }
    options.parwriRulesetNum = 1;
    const int rhythmNames = TProgramSettings::instance()->mLangRhythm;
    if (rhythmNames == 0)
        options.rhythmUK = true;
    if (rhythmNames == 1)
        options.rhythmUS = true;
    options.setAllChanged();
    return options;
}

void TAppSession::retranslateLists()
{
    mClasses->retranslate();
    mSyllabi->retranslate();
    mCourses->retranslate();
    if (mScoringBands)
        mScoringBands->retranslate();
    // The program-wide report types follow the language with the lists.
    reportTypes.retranslate();
}
