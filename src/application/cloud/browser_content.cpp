/*
 * Turns the published JSON into four sets of numbers held by one shared object. parse checks the
 * whole text before it touches a set, then replaces all four and marks the object loaded; clear
 * undoes both. A loaded object may still have empty sets, so isLoaded is what tells "nothing
 * offered" from "not read yet".
 */
#include "application/cloud/browser_content.h"

#include "core/task_result.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>
#include <limits>

namespace {

// A missing member or one that is not an array gives no elements; an element that is not
// an integral number counts as 0.
void fillSet(QSet<int> &set, const QJsonObject &object, const QString &key)
{
    set.clear();
    const QJsonArray elements = object.value(key).toArray();
    for (const QJsonValue &element : elements) {
        const double number = element.toDouble(0.0);
        // The range is tested before the cast, since converting a double outside int is undefined.
        // So 12 gives 12, while 12.5, "12" and 3000000000 each give 0; several such elements leave
        // a single 0 in the set.
        const bool integral = element.isDouble() && std::floor(number) == number
                              && number >= double(std::numeric_limits<int>::min())
                              && number <= double(std::numeric_limits<int>::max());
        set.insert(integral ? int(number) : 0);
    }
}

} // namespace

TBrowserContent &TBrowserContent::instance()
{
    static TBrowserContent content;
    return content;
}

bool TBrowserContent::parse(TTaskResult &result, const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Returning here and below keeps the sets of an earlier successful parse.
    if (error.error != QJsonParseError::NoError) {
        result.setError(QStringLiteral("Error loading browser content at offset %1.").arg(error.offset),
                        TErrorTypeNS::etGeneralError, error.errorString(), 0);
        return false;
    }
    if (!document.isObject()) {
        result.setError(QStringLiteral("Browser content is not an object."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QJsonObject object = document.object();
    fillSet(mLibraryQTypes, object, QStringLiteral("libraryQTypes"));
    fillSet(mDesktopOnlyLibraryQTypes, object, QStringLiteral("desktopOnlyLibraryQTypes"));
    fillSet(mTopics, object, QStringLiteral("topics"));
    fillSet(mDesktopOnlyTopics, object, QStringLiteral("desktopOnlyTopics"));
    mLoaded = true;
    return true;
}

void TBrowserContent::clear()
{
    mLoaded = false;
    mLibraryQTypes.clear();
    mDesktopOnlyLibraryQTypes.clear();
    mTopics.clear();
    mDesktopOnlyTopics.clear();
}
