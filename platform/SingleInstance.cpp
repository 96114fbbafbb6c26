#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km {

namespace {

    constexpr char kRaise[] = "raise\n";
    constexpr int kConnectWaitMs = 2000;
    // How long a second start waits for a running copy's answer. A copy that
    // is busy (opening a long plan) answers later; the request waits for it in
    // the socket, so this start may end without the answer.
    constexpr int kAnswerWaitMs = 3000;
    // How long a start waits for others that are taking over a dead name; each
    // holds the lock for one check of the name (kConnectWaitMs at most) and a
    // listen. A start that waits longer hands over or runs on alone.
    constexpr int kTakeOverWaitMs = 10000;

    /// A folder in which only this user can create names.
    bool IsPrivateFolder(const QByteArray& path)
    {
        struct stat st { };
        if (path.isEmpty() || ::lstat(path.constData(), &st) != 0)
            return false;
        return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    }

    /// The user id at the other end of a connected local socket, or -1.
    long PeerUser(const QLocalSocket& socket)
    {
        ucred cred {};
        socklen_t len = sizeof cred;
        const int fd = int(socket.socketDescriptor());
        if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
            return -1;
        return long(cred.uid);
    }

    bool IsOurUser(const QLocalSocket& socket)
    {
        return PeerUser(socket) == long(::geteuid());
    }

    /// An exclusive lock on a file beside the rendezvous name, held by one
    /// start at a time while it takes over a dead name. The kernel drops it
    /// when its holder dies, so a start killed meanwhile blocks nobody; the
    /// file itself stays, as removing it would let two starts lock two files.
    class TakeOverLock {
    public:
        explicit TakeOverLock(const QString& path)
            : m_fd(
                ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
        {
            QElapsedTimer waited;
            waited.start();
            while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
                const bool othersHoldIt = errno == EWOULDBLOCK || errno == EINTR;
                if (!othersHoldIt || waited.elapsed() > kTakeOverWaitMs) {
                    m_timedOut = othersHoldIt;
                    ::close(m_fd);
                    m_fd = -1;
                } else {
                    ::usleep(5000);
                }
            }
        }
        ~TakeOverLock()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        TakeOverLock(const TakeOverLock&) = delete;
        TakeOverLock& operator=(const TakeOverLock&) = delete;

        /// Others held the lock for longer than a take-over lasts; false
        /// when it is held, or cannot be had at all.
        bool timedOut() const { return m_timedOut; }

    private:
        int m_fd;
        bool m_timedOut = false;
    };

} // namespace

QString RendezvousFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime))
        return QString::fromLocal8Bit(runtime);

    const QString own = QDir::tempPath() + QStringLiteral("/korvimavren-") + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(own);
    if (::mkdir(path.constData(), 0700) == 0)
        ::chmod(path.constData(), 0700); // whatever the umask took away
    return IsPrivateFolder(path) ? own : QString();
}

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent)
{
    const QString base = folder.isEmpty() ? RendezvousFolder() : folder;
    if (!base.isEmpty())
        m_name = base + QStringLiteral("/") + key;
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Probe SingleInstance::probe(bool sendRaise)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectWaitMs)) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
        case QLocalSocket::ConnectionRefusedError:
            return Probe::Nobody; // no name, or one left by a copy that died
        case QLocalSocket::SocketTimeoutError:
            return Probe::OurCopy; // a live copy with a full queue of starts
        default:
            return Probe::Stranger;
        }
    }
    if (!IsOurUser(socket))
        return Probe::Stranger;
    if (!sendRaise) {
        socket.disconnectFromServer();
        return Probe::OurCopy;
    }

    socket.write(kRaise);
    socket.waitForBytesWritten(kConnectWaitMs);
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    while (!answer.contains('\n') && waited.elapsed() < kAnswerWaitMs) {
        if (socket.waitForReadyRead(int(kAnswerWaitMs - waited.elapsed())))
            answer += socket.readAll();
        else if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    answer += socket.readAll();
    const bool gone = !answer.startsWith("ok") && socket.state() != QLocalSocket::ConnectedState;
    socket.disconnectFromServer();
    // A copy that closed the connection without an answer was ending.
    return gone ? Probe::Nobody : Probe::OurCopy;
}

bool SingleInstance::activateRunningCopy()
{
    return !m_name.isEmpty() && probe(true) == Probe::OurCopy;
}

bool SingleInstance::listen(QWidget* window)
{
    m_window = window;
    if (m_name.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    if (!m_server->listen(m_name)) {
        // Only a name that nobody accepts on is stale; a busy copy keeps its own.
        if (m_server->serverError() != QAbstractSocket::AddressInUseError || probe(false) != Probe::Nobody)
            return false;
        // Others may have found the same dead name: one at a time, each looks
        // again, so only the first removes it and the rest find its copy.
        // Where the lock cannot be made at all, each start still looks again
        // without it, rather than leave the name dead for good.
        const TakeOverLock lock(m_name + QStringLiteral(".lock"));
        if (lock.timedOut() || probe(false) != Probe::Nobody)
            return false;
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (!IsOurUser(*s)) {
                s->abort();
                continue;
            }
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (!s->readAll().startsWith("raise"))
                    return;
                s->write("ok\n");
                s->flush();
                if (m_window) {
                    if (m_window->isMinimized())
                        m_window->showNormal();
                    m_window->raise();
                    m_window->activateWindow();
                }
                emit activationRequested();
            });
        }
    });
    return true;
}

} // namespace km
