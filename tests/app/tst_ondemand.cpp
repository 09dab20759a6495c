// The program's calls into what it loads on first use, as the executable makes them: through the module
// beside the executable (built with it in one folder) or, in a folder without it, failing with the
// loader's reason as each call's own kind of failure.
#include "TestRegistry.h"
#include "platform/SecretStore.h"
#include "sync/DavTransport.h"
#include "sync/ICalendarFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class OnDemandTest : public QObject {
    Q_OBJECT
private slots:
    void calendarFile() {
        QTemporaryDir dir;
        Task task;
        task.Text = QStringLiteral("Call Bob");
        const QString path = dir.filePath(QStringLiteral("home.ics"));
        const MaybeFailure written =
            WriteICalendarFile(path, QStringLiteral("Home"), {task}, QDateTime::currentDateTime());
        const ICalendarTasks read = ReadICalendarFile(path);
#if DZ_EXPECT_MODULE
        QVERIFY(!written);
        QVERIFY(!read.Damaged);
        QCOMPARE(read.Tasks.size(), size_t(1));
        QCOMPARE(read.Tasks.front().Text, task.Text);
#else
        QVERIFY(written);
        QCOMPARE(written->Code, ErrorCode::FileNotFound);
        QVERIFY2(written->Description.contains(QLatin1String("devuzud-irir-ondemand")),
                 qPrintable(written->Description));
        QVERIFY(!QFile::exists(path));
        QVERIFY(read.Damaged);
        QVERIFY(read.Tasks.empty());
#endif
    }

    // A port where nothing listens: with the module the network refuses the connection; without it the
    // transport says why it cannot connect. Either answers later, from the event loop.
    void networkRequest() {
        const auto transport = MakeNetworkTransport(QStringLiteral("alice"), QStringLiteral("secret"));
        std::optional<DavResponse> answer;
        transport->send({"PROPFIND", QUrl(QStringLiteral("http://127.0.0.1:9/")), {}, {}},
                        [&answer](const DavResponse& r) { answer = r; });
        QVERIFY(!answer);
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
        QVERIFY(answer->Error);
        QCOMPARE(answer->Error->What, DavError::Kind::Unreachable);
#if !DZ_EXPECT_MODULE
        QVERIFY2(answer->Error->Detail.contains(QLatin1String("devuzud-irir-ondemand")),
                 qPrintable(answer->Error->Detail));
#endif
    }

    // The store is made at the first question; without the module there is no store and the password
    // is asked for instead.
    void secretStore() {
        const auto store = DesktopSecretStore(QStringLiteral("Devuzud Irir test"));
        std::optional<SecretStore::Answer> answer;
        store->read(QStringLiteral("alice@127.0.0.1"),
                    [&answer](SecretStore::Answer a, const QString&) { answer = a; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
#if !DZ_EXPECT_MODULE
        QCOMPARE(*answer, SecretStore::Answer::NoStore);
#endif
    }
};

DZ_TEST(OnDemandTest)
#include "tst_ondemand.moc"
