// Test programs built in batches (kd_group_tests in cmake/KdHelpers.cmake): the sources of
// several tests compile as one translation unit, and each test's program holds the batch.
// Included before each source of a batch, after Qt Test's header, so that QTEST_MAIN and
// its variants register the test's entry point under its source file's name instead of
// defining main(); the program's main() runs the entry point named by the program's own
// file name (grouped_test_program.cpp). The entry point's body is Qt Test's own.
#pragma once

#include <QtTest/qtest.h>

using KdGroupedTestEntry = int (*)(int argc, char *argv[]);

// Records the entry point of the test whose main source is sourceFile (__FILE__); returns true.
bool kdRegisterGroupedTest(const char *sourceFile, KdGroupedTestEntry entry);

#define KD_GROUPED_TEST_ENTRY_NAMED(number, TestObject, ...) \
static int kdGroupedTestMain##number(int argc, char *argv[]) \
{ \
    TESTLIB_SELFCOVERAGE_START(#TestObject) \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
    __VA_ARGS__ \
    TestObject tc; \
    QTEST_SET_MAIN_SOURCE_PATH \
    return QTest::qExec(&tc, argc, argv); \
} \
[[maybe_unused]] static const bool kdGroupedTestRegistered##number = \
    kdRegisterGroupedTest(__FILE__, kdGroupedTestMain##number);
#define KD_GROUPED_TEST_ENTRY(number, TestObject, ...) \
    KD_GROUPED_TEST_ENTRY_NAMED(number, TestObject, __VA_ARGS__)

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) KD_GROUPED_TEST_ENTRY(__COUNTER__, TestObject, __VA_ARGS__)
