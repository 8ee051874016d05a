#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <cstdint>
#include <optional>

// The launch of a session by a learning management system (LMS), as the cloud service
// describes it in its answer to the sign-in: the attributes of an XML element "lti" and
// its "grade_exam" elements. The settings hold one record for the run; it is filled once,
// at sign-in, and only read afterwards.
class TLtiLaunch
{
public:
    // An attempt the launch names for grading or viewing.
    struct GradeExam
    {
        int32_t userNum = 0;
        int32_t testNum = 0;
        int32_t courseUserNum = 0;
        int32_t courseAttemptNum = 0;

        bool operator==(const GradeExam &) const = default;
    };

    // Fills the record from the launch text. Attributes that are absent leave their fields
    // as they are, "grade_exam" entries are appended, and a text that is not an "lti"
    // document changes nothing but the validity, which is worked out from the fields.
    static void parse(TLtiLaunch &launch, const QString &xml);

    bool isValid() const { return mIsValid; }
    bool resourceGlobal() const { return mResourceGlobal; }
    bool resourceTask() const { return mResourceTask; }
    bool resourceTaskView() const { return mResourceTaskView; }
    bool resourceGrading() const { return mResourceGrading; }
    bool hasResultSourcedId() const { return mHasResultSourcedId; }
    bool editClasses() const { return mEditClasses; }
    bool partnerFlag() const { return mPartnerFlag; }
    bool gradingViewOnly() const { return mGradingViewOnly; }
    bool attemptLimits() const { return mAttemptLimits; }
    bool accessGlobalAllowTasks() const { return mAccessGlobalAllowTasks; }
    bool taskStartImmediately() const { return mTaskStartImmediately; }
    bool hideTaskDetails() const { return mHideTaskDetails; }
    bool editTaskClasses() const { return mEditTaskClasses; }
    bool editTaskTimeslots() const { return mEditTaskTimeslots; }
    bool lmsHasTasks() const { return mLmsHasTasks; }
    bool expireAfterLogin() const { return mExpireAfterLogin; }
    std::optional<uint32_t> randomSeed() const { return mRandomSeed; }
    std::optional<int32_t> lmsMarks() const { return mLmsMarks; }
    std::optional<int32_t> viewSyllabus() const { return mViewSyllabus; }
    std::optional<bool> allowResume() const { return mAllowResume; }
    const QList<GradeExam> &gradeExams() const { return mGradeExams; }
    const QString &resourceLinkId() const { return mResourceLinkId; }
    const QString &resourceLinkTitle() const { return mResourceLinkTitle; }
    const QString &contextTitle() const { return mContextTitle; }
    const QString &lmsName() const { return mLmsName; }
    const QString &lmsTypeName() const { return mLmsTypeName; }
    const QString &roleName() const { return mRoleName; }
    // Opened in the web browser when the program closes: only a web address is kept, so
    // a launch cannot have the program open a file or run a script.
    const QUrl &returnUrl() const { return mReturnUrl; }

private:
    bool mIsValid = false;
    bool mResourceGlobal = true;
    bool mResourceTask = false;
    bool mResourceTaskView = false;
    bool mResourceGrading = false;
    bool mHasResultSourcedId = false;
    bool mEditClasses = false;
    bool mPartnerFlag = false;
    bool mGradingViewOnly = false;
    bool mAttemptLimits = true;
    bool mAccessGlobalAllowTasks = true;
    bool mTaskStartImmediately = false;
    bool mHideTaskDetails = false;
    bool mEditTaskClasses = false;
    bool mEditTaskTimeslots = false;
    bool mLmsHasTasks = false;
    bool mExpireAfterLogin = false;
    std::optional<uint32_t> mRandomSeed;
    std::optional<int32_t> mLmsMarks;
    std::optional<int32_t> mViewSyllabus;
    std::optional<bool> mAllowResume;
    QList<GradeExam> mGradeExams;
    QString mResourceLinkId;
    QString mResourceLinkTitle;
    QString mContextTitle;
    QString mLmsName;
    QString mLmsTypeName;
    QString mRoleName;
    QUrl mReturnUrl;
};
