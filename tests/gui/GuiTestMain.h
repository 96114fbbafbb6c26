// QTEST_MAIN with the program's own application object, so every window test
// starts as the program does: title, style and UI face set before the first
// window is made.
#pragma once

#include "planner/ui/KorviApplication.h"

#include <QTest>

#define KM_GUI_TEST_MAIN(TestObject)                                                                         \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(km::KorviApplication) QTEST_DISABLE_KEYPAD_NAVIGATION)
