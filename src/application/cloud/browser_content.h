#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSet>

class TTaskResult;

// What a cloud school offers in a web browser, as the service publishes it in
// "browser_content_v6.json": the topics and library question types available there, and
// those that run only on the desktop. One object for the whole run, empty until a file
// has been parsed. GUI thread only.
class TBrowserContent
{
public:
    static TBrowserContent &instance();

    // Takes over the file's four arrays; a text that is not a JSON object leaves the
    // object as it was and reports why in result.
    bool parse(TTaskResult &result, const QByteArray &bytes);
    void clear();

    bool isLoaded() const { return mLoaded; }
    const QSet<int> &libraryQTypes() const { return mLibraryQTypes; }
    const QSet<int> &desktopOnlyLibraryQTypes() const { return mDesktopOnlyLibraryQTypes; }
    const QSet<int> &topics() const { return mTopics; }
    const QSet<int> &desktopOnlyTopics() const { return mDesktopOnlyTopics; }

private:
    TBrowserContent() = default;

    bool mLoaded = false;
    QSet<int> mLibraryQTypes;
    QSet<int> mDesktopOnlyLibraryQTypes;
    QSet<int> mTopics;
    QSet<int> mDesktopOnlyTopics;
};
