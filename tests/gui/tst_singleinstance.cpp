#include "GuiTestMain.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using km::SingleInstance;

namespace {

const QString kKey = QStringLiteral("KorviMavren"); // the program's own key

/// The real program as a second start, meeting us in folder.
std::unique_ptr<QProcess> StartProgram(const QString& folder)
{
    auto second = std::make_unique<QProcess>();
    second->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/KorviMavren"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    second->setProcessEnvironment(env);
    second->start();
    return second;
}

/// Ends a second start that did not end by itself.
void Stop(QProcess& p)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
    }
}

/// Binds a socket at path and closes it without removing the name, as a copy
/// that died does.
void LeaveStaleSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, name.constData(), sizeof addr.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

/// Names the folder in which this test program, started by itself, acts as
/// one start of the program (see StartAsCopy).
constexpr char kStartIn[] = "KM_TEST_START_IN";

/// The program's start from the rendezvous on. Between its two steps, where
/// the program makes its main window, it waits for the end of stdin, which
/// all starts share, so that they take over the name at the same instant.
/// Ends with 0 on handing over; says "stays" and runs on as the copy.
int StartAsCopy()
{
    SingleInstance start(kKey, qEnvironmentVariable(kStartIn));
    if (start.activateRunningCopy())
        return 0;
    QWidget window;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char go = 0;
    while (::read(STDIN_FILENO, &go, 1) > 0) { }
    if (!start.listen(&window) && start.activateRunningCopy())
        return 0;
    std::fputs("stays\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

/// The process at the other end of a connection to the name, or -1.
qint64 ServingProcess(const QString& name)
{
    QLocalSocket s;
    s.connectToServer(name);
    if (!s.waitForConnected(5000))
        return -1;
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(s.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return -1;
    return cred.pid;
}

mode_t ModeOf(const QString& path)
{
    struct stat st { };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

/// The real program, as a second process, must find `first` and end at once.
/// Waits while answering: blocking here would make this a busy copy.
void SecondStartHandsOver(SingleInstance& first, const QString& folder)
{
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    auto second = StartProgram(folder);
    QVERIFY(second->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 30000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStartRaisesTheFirstAndEnds();
    void secondStartEndsBesideABusyFirstCopy();
    void busyCopyKeepsItsName();
    void staleNameIsTakenOver_data();
    void staleNameIsTakenOver();
    void manyStartsAfterACrashLeaveOneCopy();
    void noRunningCopyMeansNoAnswer();
    void anotherUsersServerIsNotOurCopy();
    void rendezvousFolderIsPrivate_data();
    void rendezvousFolderIsPrivate();

private:
    std::unique_ptr<QTemporaryDir> m_dir; // private (0700), so never shared with other runs
};

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSingleInstance::secondStartRaisesTheFirstAndEnds()
{
    QWidget window;
    window.show();
    SingleInstance first(kKey, m_dir->path());
    QVERIFY(first.listen(&window));
    SecondStartHandsOver(first, m_dir->path());
}

void TestSingleInstance::secondStartEndsBesideABusyFirstCopy()
{
    QWidget window;
    window.show();
    SingleInstance first(kKey, m_dir->path());
    QVERIFY(first.listen(&window));
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    // This copy is busy: it dispatches nothing until the second start ends.
    auto second = StartProgram(m_dir->path());
    const bool ended = second->waitForFinished(60000);
    Stop(*second);
    QVERIFY2(ended, "the second start ran on beside a busy first copy");
    QCOMPARE(second->exitCode(), 0);
    // The request waited for us and is answered once we are free again.
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 10000);
    QVERIFY(QFileInfo::exists(first.serverName()));
}

void TestSingleInstance::busyCopyKeepsItsName()
{
    QWidget window;
    SingleInstance first(kKey, m_dir->path());
    QVERIFY(first.listen(&window));
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    // In one thread the first copy cannot answer while the second waits.
    SingleInstance second(kKey, m_dir->path());
    QVERIFY(second.activateRunningCopy());
    QVERIFY(!second.listen(nullptr));
    QTRY_COMPARE(raised.count(), 1);

    QLocalSocket probe;
    probe.connectToServer(first.serverName());
    QVERIFY(probe.waitForConnected(5000));
}

void TestSingleInstance::staleNameIsTakenOver_data()
{
    QTest::addColumn<bool>("lockBlocked"); // a folder stands where the take-over lock goes

    QTest::newRow("lock can be made") << false;
    QTest::newRow("lock cannot be made") << true;
}

void TestSingleInstance::staleNameIsTakenOver()
{
    QFETCH(bool, lockBlocked);
    const QString name = m_dir->filePath(kKey);
    LeaveStaleSocket(name);
    QVERIFY(QFileInfo::exists(name));
    if (lockBlocked)
        QVERIFY(QDir().mkdir(name + QStringLiteral(".lock")));

    QWidget window;
    SingleInstance start(kKey, m_dir->path());
    QVERIFY(!start.activateRunningCopy());
    QVERIFY(start.listen(&window));
    QCOMPARE(ServingProcess(name), QCoreApplication::applicationPid());

    // The real program, started next, hands over to us.
    SecondStartHandsOver(start, m_dir->path());
}

void TestSingleInstance::manyStartsAfterACrashLeaveOneCopy()
{
    constexpr int kStarts = 24;
    const QString name = m_dir->filePath(kKey);
    LeaveStaleSocket(name);
    // The starts' common stdin: closing our end lets them all go at once.
    const QString go = m_dir->filePath(QStringLiteral("go"));
    QCOMPARE(::mkfifo(QFile::encodeName(go).constData(), 0600), 0);

    // Each round ends by killing the copy, which leaves its name behind for
    // the next round's starts.
    for (int round = 1; round <= 6; ++round) {
        int release = ::open(QFile::encodeName(go).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(release >= 0);
        const auto closeRelease = qScopeGuard([&release] {
            if (release >= 0)
                ::close(release);
        });
        std::vector<std::unique_ptr<QProcess>> starts;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kStartIn), m_dir->path());
        for (int i = 0; i < kStarts; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->setStandardInputFile(go);
            p->start(QCoreApplication::applicationFilePath(), {});
            starts.push_back(std::move(p));
        }
        const auto all = [&starts](auto&& pred) {
            return std::all_of(starts.begin(), starts.end(), [&](const auto& p) { return pred(*p); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(all([](QProcess& p) { return p.canReadLine(); }), 60000);
        ::close(std::exchange(release, -1));
        for (auto& p : starts)
            QCOMPARE(p->readLine(), QByteArray("ready\n"));

        // Every start either hands over and ends, or says it stays.
        QTRY_VERIFY_WITH_TIMEOUT(
            all([](QProcess& p) { return p.state() == QProcess::NotRunning || p.canReadLine(); }), 60000);
        std::vector<QProcess*> stayed;
        for (auto& p : starts) {
            if (p->state() == QProcess::NotRunning) {
                QCOMPARE(p->exitStatus(), QProcess::NormalExit);
                QCOMPARE(p->exitCode(), 0);
            } else {
                QCOMPARE(p->readLine(), QByteArray("stays\n"));
                stayed.push_back(p.get());
            }
        }
        QVERIFY2(stayed.size() == 1,
            qPrintable(QStringLiteral("round %1: %2 copies stayed").arg(round).arg(stayed.size())));
        // The copy that stayed is the one every later start reaches.
        QCOMPARE(ServingProcess(name), stayed.front()->processId());
        stayed.front()->kill(); // a crash: the name stays behind
        QVERIFY(stayed.front()->waitForFinished(10000));
    }
}

void TestSingleInstance::noRunningCopyMeansNoAnswer()
{
    SingleInstance probe(QStringLiteral("KorviMavrenTestNobody"), m_dir->path());
    QVERIFY(!probe.activateRunningCopy());
}

void TestSingleInstance::anotherUsersServerIsNotOurCopy()
{
    if (::geteuid() != 0)
        QSKIP("needs root to serve as another user");
    const QString name = m_dir->filePath(kKey);
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    // A stranger's server that answers every request with "ok".
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 8) != 0)
            ::_exit(1);
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) {
                char buf[16];
                (void)!::read(c, buf, sizeof buf);
                ::send(c, "ok\n", 3, MSG_NOSIGNAL);
                ::close(c);
            }
        }
    }
    ::close(fd);
    QVERIFY(child > 0);
    // The child listens once its credentials are those of the other user.
    const auto serving = [&name] {
        QLocalSocket s;
        s.connectToServer(name);
        return s.waitForConnected(100);
    };
    QTRY_VERIFY(serving());

    SingleInstance start(kKey, m_dir->path());
    const bool answered = start.activateRunningCopy();
    QWidget window;
    const bool listened = start.listen(&window);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    QVERIFY2(!answered, "another user's answer ended the program");
    QVERIFY2(!listened, "a live name was taken over");
}

void TestSingleInstance::rendezvousFolderIsPrivate_data()
{
    QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR: "none", "private", "open"
    QTest::addColumn<QString>(
        "planted"); // what already holds korvimavren-<uid>: "none", "open", "link", "other"
    QTest::addColumn<QString>("expected"); // "runtime", "own", "none"

    QTest::newRow("private runtime folder") << "private"
                                            << "none"
                                            << "runtime";
    QTest::newRow("no runtime folder") << "none"
                                       << "none"
                                       << "own";
    QTest::newRow("runtime folder open to others") << "open"
                                                   << "none"
                                                   << "own";
    QTest::newRow("own folder made open to others") << "none"
                                                    << "open"
                                                    << "none";
    QTest::newRow("own folder is a link") << "none"
                                          << "link"
                                          << "none";
    QTest::newRow("own folder of another user") << "none"
                                                << "other"
                                                << "none";
}

void TestSingleInstance::rendezvousFolderIsPrivate()
{
    QFETCH(QString, runtime);
    QFETCH(QString, planted);
    QFETCH(QString, expected);
    if (planted == QLatin1String("other") && ::geteuid() != 0)
        QSKIP("needs root to give a folder to another user");

    const QString tmp = m_dir->filePath(QStringLiteral("tmp"));
    const QString xdg = m_dir->filePath(QStringLiteral("xdg"));
    const QString own = tmp + QStringLiteral("/korvimavren-") + QString::number(::geteuid());
    QVERIFY(QDir().mkpath(tmp));
    QVERIFY(QDir().mkpath(xdg));
    ::chmod(QFile::encodeName(tmp).constData(), 01777);
    ::chmod(QFile::encodeName(xdg).constData(), runtime == QLatin1String("open") ? 0777 : 0700);
    if (planted == QLatin1String("open")) {
        QVERIFY(QDir().mkpath(own));
        ::chmod(QFile::encodeName(own).constData(), 0777);
    } else if (planted == QLatin1String("link")) {
        QVERIFY(QFile::link(xdg, own));
    } else if (planted == QLatin1String("other")) {
        QVERIFY(QDir().mkpath(own));
        ::chmod(QFile::encodeName(own).constData(), 0700);
        QCOMPARE(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    }

    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    if (runtime == QLatin1String("none"))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
    const mode_t oldMask = ::umask(0277); // a mask that would leave a folder unusable
    const QString folder = km::RendezvousFolder();
    const QString name = SingleInstance(kKey).serverName();
    ::umask(oldMask);
    qputenv("TMPDIR", oldTmp);
    if (hadRuntime)
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    else
        qunsetenv("XDG_RUNTIME_DIR");

    if (expected == QLatin1String("runtime")) {
        QCOMPARE(folder, xdg);
    } else if (expected == QLatin1String("own")) {
        QCOMPARE(folder, own);
        QCOMPARE(ModeOf(own), mode_t(0700));
    } else {
        QVERIFY2(folder.isEmpty(), qPrintable(folder));
        QVERIFY(name.isEmpty());
        return;
    }
    QCOMPARE(name, folder + QStringLiteral("/") + kKey);
}

// Started by itself with kStartIn set, this program is one start of many.
int main(int argc, char** argv)
{
    return km::test::RunGuiTest<TestSingleInstance>(argc, argv, kStartIn, StartAsCopy);
}
#include "tst_singleinstance.moc"
