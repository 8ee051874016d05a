/*
 * Creates the Qt application, shows a main window titled with the identity's name and runs the
 * event loop until the program ends.
 */
#include "application/program_main.h"

#include "application/program_identity.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int runProgram(int &argc, char **argv, const TProgramIdentity &identity)
{
    // Qt takes this policy only before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    QMainWindow window;
    window.setWindowTitle(identity.appName);
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
