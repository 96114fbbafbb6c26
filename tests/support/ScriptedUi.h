// Test double for the dialog seam: answers boxes from a script and records
// every box, input box and beep the windows asked for.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace km {

class ScriptedUi final : public UiBackend {
public:
    struct Asked {
        enum Kind { Message, Input, Beep } kind;
        QString caption;
        QString text;
        MsgDlgType type = MsgDlgType::Custom;
        unsigned buttons = 0;
        unsigned beep = 0;
        QString inputValue; // the value offered to an input box
        QString reason; // the line an input box shows above its prompt (text)
    };

    ScriptedUi() { SetUiBackend(this); }
    ~ScriptedUi() override { SetUiBackend(nullptr); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    /// Next message box answers with this ModalResult.
    void answerMessage(int result) { m_messageAnswers.push_back(result); }
    /// Next input box answers OK with this text, or Cancel with std::nullopt.
    void answerInput(std::optional<QString> text) { m_inputAnswers.push_back(std::move(text)); }
    /// Called inside each message box before it answers (e.g. to inspect the window).
    void onMessage(std::function<void(const Asked&)> hook) { m_hook = std::move(hook); }

    const std::vector<Asked>& asked() const { return m_asked; }
    std::vector<Asked> messages() const { return filter(Asked::Message); }
    std::vector<Asked> inputs() const { return filter(Asked::Input); }
    std::vector<unsigned> beeps() const
    {
        std::vector<unsigned> b;
        for (const auto& a : m_asked)
            if (a.kind == Asked::Beep)
                b.push_back(a.beep);
        return b;
    }
    void clear() { m_asked.clear(); }
    bool scriptUsedUp() const { return m_messageAnswers.empty() && m_inputAnswers.empty(); }

    int messageDlg(QWidget*, const QString& caption, const QString& text, MsgDlgType type, unsigned buttons,
        unsigned) override
    {
        Asked a { Asked::Message, caption, text, type, buttons, 0, {}, {} };
        m_asked.push_back(a);
        if (m_hook)
            m_hook(a);
        if (!m_messageAnswers.empty()) {
            int r = m_messageAnswers.front();
            m_messageAnswers.pop_front();
            return r;
        }
        // Unscripted: the first button of the set, as a user pressing Enter would.
        if (buttons & mbYes)
            return mrYes;
        if (buttons & mbOK)
            return mrOk;
        return mrCancel;
    }

    bool inputQuery(QWidget*, const QString& caption, const QString& reason, const QString& prompt,
        QString& value) override
    {
        m_asked.push_back(Asked { Asked::Input, caption, prompt, MsgDlgType::Custom, 0, 0, value, reason });
        if (m_inputAnswers.empty())
            return false;
        auto ans = m_inputAnswers.front();
        m_inputAnswers.pop_front();
        if (!ans)
            return false;
        value = *ans;
        return true;
    }

    void messageBeep(unsigned kind) override
    {
        m_asked.push_back(Asked { Asked::Beep, {}, {}, MsgDlgType::Custom, 0, kind, {}, {} });
    }

private:
    std::vector<Asked> filter(Asked::Kind k) const
    {
        std::vector<Asked> r;
        for (const auto& a : m_asked)
            if (a.kind == k)
                r.push_back(a);
        return r;
    }

    std::deque<int> m_messageAnswers;
    std::deque<std::optional<QString>> m_inputAnswers;
    std::function<void(const Asked&)> m_hook;
    std::vector<Asked> m_asked;
};

} // namespace km
