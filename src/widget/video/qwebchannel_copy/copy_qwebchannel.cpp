// Build tool: writes Qt's web channel client script, which the WebChannel library holds in
// its resources, to the file named on the command line.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtWebChannel/QWebChannel>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_copy_qwebchannel <output file>\n");
        return 2;
    }
    // A channel object keeps the library, and with it its resources, in the program.
    QWebChannel channel;
    QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kd_copy_qwebchannel: the WebChannel library holds no qwebchannel.js\n");
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(script.readAll()) < 0 || !output.commit()) {
        std::fprintf(stderr, "kd_copy_qwebchannel: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
