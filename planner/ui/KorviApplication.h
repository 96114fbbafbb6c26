// The program's application object: the program and its window tests make
// this one, so both start with the same title, style and face.
#pragma once

#include <QApplication>

namespace km {

/// QApplication that, once made, carries the application title, the
/// program's style and the UI face; make it before any window.
class KorviApplication : public QApplication {
public:
    KorviApplication(int& argc, char** argv);
};

} // namespace km
