// The main window: creditor table, plan header, menus and preferences.
#pragma once

#include <QMainWindow>

namespace km {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;
};

} // namespace km
