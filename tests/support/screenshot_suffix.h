#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtTest/QTest>

// The suffix of the screenshots a test saves beside its program: KD_SCREENSHOT_SUFFIX, set
// by the test's runs on an X server, empty on the offscreen platform.
//
// A test whose X server runs (kd_add_scaled_screenshot_runs in cmake/KdHelpers.cmake) run
// only its screenshot functions has their names in KD_SCREENSHOT_FUNCTIONS (comma-separated)
// on every run. Reading the suffix in any other function fails the test there, so that a
// function that takes screenshots cannot be left out of those runs unnoticed.
inline QString kdScreenshotSuffix()
{
    if (qEnvironmentVariableIsSet("KD_SCREENSHOT_FUNCTIONS")) {
        const QByteArray function = QTest::currentTestFunction();
        const QList<QByteArray> declared = qgetenv("KD_SCREENSHOT_FUNCTIONS").split(',');
        if (!declared.contains(function)) {
            const QByteArray message = "the function " + function
                                       + " takes screenshots but is not among the screenshot functions (\""
                                       + qgetenv("KD_SCREENSHOT_FUNCTIONS")
                                       + "\") that kd_add_scaled_screenshot_runs names for this test";
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        }
    }
    return qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
}
