// The About box: product name, version, the maker's notice and contacts.
#pragma once

#include "platform/FixedDialog.h"

class QFrame;
class QLabel;

namespace km {

class TAboutBox : public FixedDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// "<first year>-<year> by <maker>"; years up to 2003 count as 2004.
    static QString CopyrightSpan(int year);

protected:
    void Shown() override;

private:
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
};

} // namespace km
