#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The learning-platform data a launch link can carry, as the start response hands it to
// the program ("lti_data"): a task to run, attempts to grade or a task to view.
namespace TCloudPeerLaunchData {

// An attempt named by a grading or viewing launch.
struct Attempt
{
    int testNum = 0;
    int userNum = 0;
    int courseUserNum = 0;
    int courseAttemptNum = 0;
};

// Attempts written "test:user:course user:attempt", separated by commas; none (with the
// reason in error) when the text is not such a list of positive numbers.
std::optional<QList<Attempt>> parseAttempts(const QString &text, QString *error);

// Whether the text can be a task launch's resource link id as it is: one line of characters
// that the launch document, an XML document, can carry; false with the reason.
bool isResourceLinkId(const QString &text, QString *error);

// The launch of the task with the resource link id, from a platform ("Local platform", of
// type "LMS") that keeps its tasks in the context "Demo course".
QString taskLaunch(const QString &resourceLinkId);
// The launch that grades the attempts, or shows their grades only.
QString gradingLaunch(const QList<Attempt> &attempts, bool viewOnly);
// The launch that shows the attempts' tasks without grading.
QString viewLaunch(const QList<Attempt> &attempts);

} // namespace TCloudPeerLaunchData
