// The main of every window test: the program's own application object, so
// every window test starts as the program does (title, style and UI face set
// before the first window is made), then the test object through QTest::qExec.
#pragma once

#include "planner/ui/KorviApplication.h"

#include <QTest>

namespace km::test {

/// What every window test sets on its application before the first window:
/// layouts in pixels come out the same whatever the screen's resolution.
inline void PrepareTestApplication(QApplication& app)
{
    app.setAttribute(Qt::AA_Use96Dpi, true);
}

/// Runs the test object's slots under the program's application object.
template <typename TestObject> int RunGuiTest(int argc, char** argv)
{
    KorviApplication app(argc, argv);
    PrepareTestApplication(app);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace km::test

#define KM_GUI_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        return km::test::RunGuiTest<TestObject>(argc, argv);                                                 \
    }
