/*
 * Turns the launch XML into a TLtiLaunch record in two stages. The reader loop collects the root's
 * attributes and the exam entries in locals, and the record is touched only once the document has
 * been read to its end without an error and its root is "lti". Small converters in front of parse
 * fix how each kind of text becomes a switch, a number or an address. Validity is worked out last
 * from the fields, whether or not the text was taken over.
 */
#include "content/lti/lti_launch.h"

#include <QtCore/QXmlStreamAttributes>
#include <QtCore/QXmlStreamReader>

namespace {

// A switch is on when its value reads as a signed decimal other than 0; words read as 0.
bool switchValue(QStringView text)
{
    // toInt gives 0 for whatever it cannot convert, so "2" and "-1" switch on, while "0", "true"
    // and an empty text switch off.
    return text.toInt() != 0;
}

int32_t decimalValue(QStringView text)
{
    // An attribute that is missing arrives here as an empty view and becomes 0, as does a number
    // too large for 32 bits.
    return text.toInt();
}

// Values the launch gives as unsigned decimals; a text that is not one reads as 0.
uint32_t unsignedValue(QStringView text)
{
    return text.toUInt();
}

// Only web addresses are opened when the program closes; anything else is dropped.
QUrl webUrl(const QString &text)
{
    const QUrl url(text);
    // A text without a scheme is parsed as a relative path and has no host, so it is dropped here,
    // before the scheme is looked at.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    return url;
}

} // namespace

void TLtiLaunch::parse(TLtiLaunch &launch, const QString &xml)
{
    launch.mIsValid = false;

    // The whole document is read before anything is taken over, so a text that breaks
    // off half-way changes no field.
    QXmlStreamReader reader(xml);
    // The reader's attributes belong to the current element, so the root's are copied to be at
    // hand after the loop.
    QXmlStreamAttributes root;
    QList<GradeExam> gradeExams;
    bool isLti = false;
    // Number of elements open at the moment. The root is 1, and exam entries count at any depth
    // below it: one inside a wrapper element, at depth 3, is collected too.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                isLti = reader.qualifiedName() == QLatin1String("lti");
                root = reader.attributes();
            } else if (reader.qualifiedName() == QLatin1String("grade_exam")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                GradeExam exam;
                exam.userNum = decimalValue(attributes.value(QLatin1String("user_num")));
                exam.testNum = decimalValue(attributes.value(QLatin1String("test_num")));
                exam.courseUserNum = decimalValue(attributes.value(QLatin1String("course_user_num")));
                exam.courseAttemptNum = decimalValue(attributes.value(QLatin1String("course_attempt_num")));
                gradeExams.append(exam);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }

    if (!reader.hasError() && isLti) {
        // The presence test tells an absent attribute from an empty one: absent keeps the field's
        // earlier value, empty overwrites it. So custom_resource_global stays true when left out,
        // but turns false when given as "".
        const auto text = [&root](const char *name, QString &field) {
            if (root.hasAttribute(QLatin1String(name)))
                field = root.value(QLatin1String(name)).toString();
        };
        const auto flag = [&root](const char *name, bool &field) {
            if (root.hasAttribute(QLatin1String(name)))
                field = switchValue(root.value(QLatin1String(name)));
        };
        const auto has = [&root](const char *name) { return root.hasAttribute(QLatin1String(name)); };
        const auto value = [&root](const char *name) { return root.value(QLatin1String(name)); };

        // A line per attribute, each of its own field: the helpers above are the one way a kind
        // of value is read.
        text("resource_link_id", launch.mResourceLinkId);
        text("resource_link_title", launch.mResourceLinkTitle);
        text("context_title", launch.mContextTitle);
        flag("custom_resource_global", launch.mResourceGlobal);
        flag("custom_resource_task", launch.mResourceTask);
        flag("custom_resource_task_view", launch.mResourceTaskView);
        flag("custom_resource_grading", launch.mResourceGrading);
        flag("custom_grading_view_only", launch.mGradingViewOnly);
        text("custom_lms_name", launch.mLmsName);
        text("custom_lms_type_name", launch.mLmsTypeName);
        text("custom_role_name", launch.mRoleName);
        // The optional stays unset without the attribute, so "not given" and a given 0 remain
        // apart.
        if (has("custom_random_seed"))
            launch.mRandomSeed = unsignedValue(value("custom_random_seed"));
        // Reading goes through the unsigned form, so "4294967295" ends as -1, whereas "-1" is not
        // an unsigned decimal and ends as 0.
        if (has("custom_lms_marks"))
            launch.mLmsMarks = int32_t(unsignedValue(value("custom_lms_marks")));
        if (has("custom_view_syllabus"))
            launch.mViewSyllabus = int32_t(unsignedValue(value("custom_view_syllabus")));
        if (has("custom_allow_resume"))
            launch.mAllowResume = unsignedValue(value("custom_allow_resume")) != 0;
        // Presence alone counts here; the value itself is not kept.
        if (has("lis_result_sourcedid"))
            launch.mHasResultSourcedId = true;
        flag("custom_edit_classes", launch.mEditClasses);
        flag("custom_quillpath", launch.mPartnerFlag);
        flag("custom_attempt_limits", launch.mAttemptLimits);
        // A given address that webUrl refuses replaces an earlier one with an empty QUrl.
        if (has("launch_presentation_return_url"))
            launch.mReturnUrl = webUrl(value("launch_presentation_return_url").toString());
        flag("custom_access_global_allow_tasks", launch.mAccessGlobalAllowTasks);
        flag("custom_task_start_immediately", launch.mTaskStartImmediately);
        flag("custom_hide_task_details", launch.mHideTaskDetails);
        flag("custom_edit_task_classes", launch.mEditTaskClasses);
        flag("custom_edit_task_timeslots", launch.mEditTaskTimeslots);
        flag("custom_lms_has_tasks", launch.mLmsHasTasks);
        flag("custom_expire_after_login", launch.mExpireAfterLogin);
        launch.mGradeExams.append(gradeExams);
    }

    // Any one of the four is enough. With no link id, custom_resource_global="0" and neither
    // grading nor task view set, the launch is invalid; custom_resource_task has no say in it.
    launch.mIsValid = !launch.mResourceLinkId.isEmpty() || launch.mResourceGlobal || launch.mResourceGrading
                      || launch.mResourceTaskView;
}
