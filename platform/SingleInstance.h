// Single-instance rendezvous: a per-user local socket takes the place of the
// search for the running copy's main window.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace km {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// key: the rendezvous name; a per-user one is derived from it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Asks a running copy to come to the foreground. True when one answered.
    bool activateRunningCopy();
    /// Starts listening; each later start raises and activates window.
    bool listen(QWidget* window);

    QString serverName() const { return m_name; }

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
    QWidget* m_window = nullptr;
};

} // namespace km
