/*
 * Stores each received document as a numbered file, from several threads if need be. keep draws a
 * number from the shared counter mNext and claims it by creating the file, going on to the next
 * number when the file is already there. nextFromFolder sets the counter at first use and again
 * after a long run of taken numbers.
 */
#include "cloud_peer_lti_results.h"

#include "core/task_result.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

namespace {

QString cannotKeep()
{
    return QStringLiteral("The LTI result could not be kept.");
}

} // namespace

TCloudPeerLtiResults::TCloudPeerLtiResults(const QString &folder)
    : mFolder(folder)
{
}

int TCloudPeerLtiResults::nextFromFolder() const
{
    // Gaps are not filled: 1.xml and 7.xml give 8. A name that is not a number counts as 0, so an
    // empty folder gives 1.
    int highest = 0;
    const QStringList names = QDir(mFolder).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString &name : names)
        highest = std::max(highest, QStringView(name).chopped(4).toInt());
    return highest + 1;
}

bool TCloudPeerLtiResults::keep(TTaskResult &result, const QByteArray &document, QString *fileName)
{
    const QDir folder(mFolder);
    if (!folder.mkpath(QStringLiteral("."))) {
        qCWarning(lcCloudPeer) << "the LTI results folder cannot be made:" << mFolder;
        result.setError(cannotKeep(), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Numbers start at 1, so 0 marks a counter not set yet. Of several threads arriving here at
    // once, one sets it and the others keep that value.
    if (int unknown = 0; mNext.load() == unknown)
        mNext.compare_exchange_strong(unknown, nextFromFolder());
    // A number taken by another (a file put there by hand, or another service's worker) is
    // passed over; the folder is listed again after many taken numbers in a row.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int number = attempt == 500 ? nextFromFolder() : mNext.fetch_add(1);
        if (attempt == 500)
            mNext.store(number + 1);
        QFile file(folder.filePath(QStringLiteral("%1.xml").arg(number)));
        // NewOnly makes creation and the test for an existing file one step, so two writers cannot
        // both get the number.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing file means the number is taken; a failure without one, such as a missing
            // right, would repeat with each number.
            if (file.exists())
                continue;
            qCWarning(lcCloudPeer) << "an LTI result cannot be kept:" << file.fileName() << file.errorString();
            break;
        }
        // Flushing brings out a write error, such as a full disk, while the file can still be
        // removed.
        if (file.write(document) != document.size() || !file.flush()) {
            qCWarning(lcCloudPeer) << "an LTI result could not be written:" << file.fileName() << file.errorString();
            file.close();
            file.remove();
            break;
        }
        file.close();
        if (file.error() != QFileDevice::NoError) {
            qCWarning(lcCloudPeer) << "an LTI result could not be written:" << file.fileName() << file.errorString();
            file.remove();
            break;
        }
        if (fileName)
            *fileName = file.fileName();
        return true;
    }
    result.setError(cannotKeep(), TErrorTypeNS::etGeneralError);
    return false;
}
