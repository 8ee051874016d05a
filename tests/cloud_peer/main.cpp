// The local stand-in of the cloud service.

#include "cloud_peer_options.h"
#include "cloud_peer_server.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <cstdio>

// Exits with 2 for arguments that do not parse and with 1 when it cannot listen or write the port
// file.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cloud_peer"));

    TCloudPeerOptions options;
    QString error;
    if (!options.parse(QCoreApplication::arguments(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    TCloudPeerServer server(options);
    if (!server.listen(&error)) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    // Written only after listening has succeeded, and before the announcement, so whoever reads
    // that line finds the file complete; QSaveFile puts it in place as a whole on commit.
    if (!options.portFile.isEmpty()) {
        QSaveFile portFile(options.portFile);
        if (!portFile.open(QIODevice::WriteOnly)
            || portFile.write(QByteArray::number(server.entryPoint().port()) + '\n') < 0 || !portFile.commit()) {
            std::fprintf(stderr, "cloud_peer: unable to write %s\n", qPrintable(options.portFile));
            return 1;
        }
    }
    std::printf("cloud_peer listening on %s\n", qPrintable(server.entryPoint().toString()));
    // Output to a pipe is buffered, so without the flush a parent waiting for this line would not
    // get it while the event loop runs.
    std::fflush(stdout);
    return application.exec();
}
