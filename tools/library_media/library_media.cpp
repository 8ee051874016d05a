// Reads a MusicXML score with the program's own reader and writes it in the compressed
// native notation form the library stores, as the library's import of MusicXML does. The
// time signatures come from a built database (any metre but 4/4 and 2/2 needs them), opened
// by the embedded engine.
//     kd_library_media <database file> <MusicXML file> <output file>

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "notation/model/notation_score.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kd_library_media <database file> <MusicXML file> <output file>\n");
        return 2;
    }
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("library-media"), QString(),
                                                                 QString::fromLocal8Bit(argv[1]),
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        TTaskResult result;
        if (!database.open() || !TTimeSigData::readDB(result, database)) {
            std::fprintf(stderr, "%s: %s\n", argv[1],
                         qPrintable(database.isOpen() ? result.fullMessage() : database.lastError().text()));
            return 1;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("library-media"));
    QFile input(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(input.errorString()));
        return 1;
    }
    TNotationScore score;
    QString topName;
    const QString error = score.LoadData(input.readAll(), &topName);
    if (!error.isEmpty() || topName != QLatin1String("score-partwise")) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(error.isEmpty() ? QStringLiteral("not MusicXML") : error));
        return 1;
    }
    const QByteArray native = score.SaveData(true);
    QFile output(QString::fromLocal8Bit(argv[3]));
    if (native.isEmpty() || !output.open(QIODevice::WriteOnly) || output.write(native) != native.size()) {
        std::fprintf(stderr, "%s: %s\n", argv[3], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
