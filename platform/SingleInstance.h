// Single-instance rendezvous: a per-user local socket takes the place of the
// search for the running copy's main window. The socket lies in a folder only
// this user can write, so no other user can answer in our copy's place.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace km {

/// The folder that holds this user's rendezvous sockets: XDG_RUNTIME_DIR when
/// it is set and private to this user, else "korvimavren-<uid>" in the
/// temporary folder, created 0700. Empty when neither can be trusted (owned by
/// someone else, open to others, or a link): the program then runs without
/// the single-instance test rather than talk to a stranger.
QString RendezvousFolder();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// key: the rendezvous name inside folder; an empty folder means
    /// RendezvousFolder().
    explicit SingleInstance(const QString& key, const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Asks a running copy to come to the foreground. True when one of this
    /// user's copies accepted the request, even if it is too busy to answer
    /// now: it comes forward once it is free, and this start is to end.
    bool activateRunningCopy();
    /// Starts listening; each later start raises and activates window. A name
    /// left by a copy that died is taken over, by one start only when several
    /// find it at once; false when a live copy holds it.
    bool listen(QWidget* window);

    /// Full path of the socket; empty without a trustworthy folder.
    QString serverName() const { return m_name; }

signals:
    void activationRequested();

private:
    enum class Probe { Nobody, OurCopy, Stranger };
    Probe probe(bool sendRaise);

    QString m_name;
    QLocalServer* m_server = nullptr;
    QWidget* m_window = nullptr;
};

} // namespace km
