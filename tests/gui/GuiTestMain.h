// The main of every window test: the program's own application object, so
// every window test starts as the program does (title, style and UI face set
// before the first window is made), then the test object through QTest::qExec.
#pragma once

#include "planner/ui/KorviApplication.h"

#include <QTest>

namespace km::test {

/// Runs the test object's slots under the program's application object.
/// A test that starts its own program as a helper process sets `childMode` in
/// that process's environment: the program then runs `child` instead.
template <typename TestObject>
int RunGuiTest(int argc, char** argv, const char* childMode = nullptr, int (*child)() = nullptr)
{
    KorviApplication app(argc, argv);
    // Qt's default resolution is 96 dpi whatever the screen says: the style's
    // sizes and text measured without a screen or printer (a bare QFont's
    // metrics) take it. Widgets still draw text at their screen's own dpi: an
    // 8 pt face is 16 px on a 144 dpi screen, which the large-face test relies on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (childMode && child && qEnvironmentVariableIsSet(childMode))
        return child();
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace km::test

#define KM_GUI_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        return km::test::RunGuiTest<TestObject>(argc, argv);                                                 \
    }
