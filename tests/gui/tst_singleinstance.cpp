#include "platform/SingleInstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using km::SingleInstance;

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartRaisesTheFirstAndEnds();
    void noRunningCopyMeansNoAnswer();
};

void TestSingleInstance::secondStartRaisesTheFirstAndEnds()
{
    QWidget window;
    window.show();
    SingleInstance first(QStringLiteral("KorviMavren")); // the program's own key
    QVERIFY(first.listen(&window));
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    // The real program, as a second process, must find us and end at once.
    QProcess second;
    second.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/KorviMavren"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start();
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 10000);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
}

void TestSingleInstance::noRunningCopyMeansNoAnswer()
{
    SingleInstance probe(QStringLiteral("KorviMavrenTestNobody"));
    QVERIFY(!probe.activateRunningCopy());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
