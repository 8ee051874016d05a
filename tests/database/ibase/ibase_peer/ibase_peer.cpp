// Reads or writes the cross-check rows with Qt's own QIBASE driver.
// ibase_peer read|write <database> <host> <port> <user> <password> <first id>
// "read" prints one canonical line per row on standard output.

#include "peer_values.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtSql/QSqlError>

// The exit code tells the calling process how it went: 0 for success, 1 when opening, reading or
// writing failed, 2 for a wrong argument count. Failure texts go to standard error, so standard
// output holds nothing but rows.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream err(stderr);
    // Seven parameters and the program name at index 0 make eight.
    if (arguments.size() != 8) {
        err << "usage: ibase_peer read|write <database> <host> <port> <user> <password> <first id>\n";
        return 2;
    }
    const QString mode = arguments.at(1);
    const int firstId = arguments.at(7).toInt();

    // The inner block ends the life of the QSqlDatabase handle before removeDatabase runs; with a
    // handle still alive, Qt warns that the connection is in use.
    int result = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("peer"));
        db.setDatabaseName(arguments.at(2));
        db.setHostName(arguments.at(3));
        db.setPort(arguments.at(4).toInt());
        db.setUserName(arguments.at(5));
        db.setPassword(arguments.at(6));
        if (!db.open()) {
            err << "open: " << db.lastError().text() << '\n';
            return 1;
        }
        QString error;
        if (mode == QLatin1String("write")) {
            if (!PeerValues::writeRows(db, firstId, &error))
                result = 1;
        } else {
            // Lines read before an error are still printed; the exit code marks them as
            // incomplete.
            const QStringList lines = PeerValues::readRows(db, firstId, &error);
            QTextStream out(stdout);
            out.setEncoding(QStringConverter::Utf8);
            for (const QString &line : lines)
                out << line << '\n';
            if (!error.isEmpty())
                result = 1;
        }
        if (!error.isEmpty())
            err << error << '\n';
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peer"));
    return result;
}
