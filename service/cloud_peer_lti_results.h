#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>

class TTaskResult;

// The folder of the learning-platform results the service receives, one lti_result
// document a file, numbered from 1 in the order received. A number is taken by creating its
// file exclusively, so that no result ever replaces another, also when files were removed
// or when several workers keep results at once; the next number is remembered, so that the
// folder is listed only the first time.
class TCloudPeerLtiResults
{
public:
    explicit TCloudPeerLtiResults(const QString &folder);

    // Keeps the document under the next free number; false with the error when it could
    // not be kept whole (nothing of it is left then).
    bool keep(TTaskResult &result, const QByteArray &document, QString *fileName = nullptr);

private:
    // One past the highest number in the folder.
    int nextFromFolder() const;

    QString mFolder;
    std::atomic<int> mNext{0};
};
