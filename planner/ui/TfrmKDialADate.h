// Dial-A-Date: the user picks a debt-free month, as a month in a list, on a
// track bar or by stepping with an up-down; the three stay in step.
#pragma once

#include "platform/FixedDialog.h"

#include <QComboBox>
#include <QSlider>
#include <QString>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace km {

/// A horizontal track bar with tick marks placed by the owner along its top.
class KTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit KTrackBar(QWidget* parent = nullptr);
    void SetTick(int position);
    void ClearTicks() { m_ticks.clear(); }
    const std::vector<int>& Ticks() const { return m_ticks; }
    /// The x pixel of a position along the groove (for the tick marks).
    int PixelOf(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> m_ticks;
};

/// A horizontal up-down: two arrow buttons stepping a position by one within a range.
class KUpDown : public QWidget {
    Q_OBJECT
public:
    explicit KUpDown(QWidget* parent = nullptr);
    void SetRange(int min, int max);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    /// Sets the position (kept in range) without a click.
    void SetPosition(int position);
    QToolButton* LeftButton() const { return m_left; }
    QToolButton* RightButton() const { return m_right; }

signals:
    /// A button stepped the position.
    void Click();

private:
    void Step(int delta);
    QToolButton* m_left;
    QToolButton* m_right;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};

/// A drop-down list of up to 12,000 months, sized from the entries that can
/// be the widest rather than by measuring every entry.
class KMonthList : public QComboBox {
    Q_OBJECT
public:
    explicit KMonthList(QWidget* parent = nullptr);
    /// Replaces the entries; the widest of them is among those at the given positions.
    void SetEntries(const QStringList& entries, const std::vector<int>& widestAmong);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize m_hint;
    QSize m_minimumHint;
};

struct DialADateInput {
    int ZeroPledgeMonths = 1; // the longest plan offered
    int AccelMonths = 1; // the plan on the screen
    int PlanStartMonth = 1;
    int PlanStartYear = 2000;
};

class TfrmKDialADate : public FixedDialog {
    Q_OBJECT
public:
    TfrmKDialADate(const DialADateInput& input, QWidget* parent = nullptr);

    /// The months handed in, and after OK the months chosen.
    int DialMonths = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    KMonthList* ComboBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    KTrackBar* TrackBar1 = nullptr;
    KUpDown* UpDown1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    /// The list entry of plan month n (1-based) for a plan starting in the
    /// given month: "mmm yyyy" in the locale's short month names and the suffix.
    static QString MonthEntry(int n, int startMonth, int startYear);

    void FillMonthList();
    void reject() override;

private:
    void FirstShow() override { FormShow(); }
    void FormShow();
    void TrackBar1Change();
    void ComboBox1Change(int index);
    void UpDown1Click();
    void BitBtn1Click();

    DialADateInput m_in;
};

/// Shows the dialog; modalResult becomes 1 for OK, 2 for Cancel, Esc or the
/// close box; months becomes the months chosen after OK, else stays.
void DialADate(int& months, int& modalResult, const DialADateInput& input, QWidget* parent = nullptr);

} // namespace km
