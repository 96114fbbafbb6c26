// QTEST_MAIN with the program's own application object, so every window test
// starts as the program does: title, style and UI face set before the first
// window is made.
#pragma once

#include "planner/ui/KorviApplication.h"

#include <QTest>

/// The application set-up of KM_GUI_TEST_MAIN, for a test with a main of its own.
#define KM_GUI_TEST_MAIN_SETUP() QTEST_QAPP_SETUP(km::KorviApplication) QTEST_DISABLE_KEYPAD_NAVIGATION

#define KM_GUI_TEST_MAIN(TestObject) QTEST_MAIN_WRAPPER(TestObject, KM_GUI_TEST_MAIN_SETUP())
