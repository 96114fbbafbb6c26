// QTEST_MAIN with the program's own start-up font: the UI face is the
// application's font before the first window of a test is made.
#pragma once

#include "platform/UiFont.h"

#include <QTest>

#define KM_GUI_TEST_MAIN(TestObject)                                                                         \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() km::UseUiFontForApplication();)
