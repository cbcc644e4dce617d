// The session bus connected to ahead of the first window: the program does
// not wait for it, the connection made is the one the accessibility bridge
// takes later (no second connection is made), the thread that asks stays
// the one Qt takes for the main thread, and where no bus can be had the bus
// library is given an address that refuses at once.
#include "FreshProcess.h"
#include "shell/Program.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A bus at a socket that takes connections and never answers them: a client
// that waits for it waits until the bus lets the connection go, which it does
// `holdFor` after it was started. Every connection made to it is counted.
class SilentBus {
public:
    SilentBus(const QString& path, std::chrono::milliseconds holdFor) : started_(Clock::now()), holdFor_(holdFor) {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray p = path.toLocal8Bit();
        if (listener_ < 0 || p.size() >= static_cast<int>(sizeof address.sun_path)) return;
        std::memcpy(address.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0)
            return;
        listening_ = true;
        serving_ = std::thread([this] { serve(); });
    }
    ~SilentBus() {
        stop_ = true;
        if (serving_.joinable()) serving_.join();
        if (listener_ >= 0) close(listener_);
    }
    bool listening() const { return listening_; }
    int connections() const { return connections_; }
    // Waits up to `limit` for the first connection.
    bool waitForAConnection(std::chrono::milliseconds limit) const {
        const auto until = Clock::now() + limit;
        while (connections_ == 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return connections_ > 0;
    }

private:
    void serve() {
        std::vector<int> held;
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 10) == 1) {
                const int c = accept(listener_, nullptr, nullptr);
                if (c >= 0) {
                    held.push_back(c);
                    ++connections_;
                }
            }
            if (Clock::now() - started_ >= holdFor_) {
                for (int c : held) close(c);
                held.clear();
            }
        }
        for (int c : held) close(c);
    }

    Clock::time_point started_;
    std::chrono::milliseconds holdFor_;
    int listener_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread serving_;
};

// Runs in a process of its own (the session bus is connected to once per
// process): 0 when the connection was made ahead without waiting and taken
// over later, otherwise a message and 1.
int connectAheadToASilentBus() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bus"));
    constexpr std::chrono::milliseconds holdFor(2000);
    SilentBus bus(path, holdFor);
    if (!bus.listening()) {
        std::fprintf(stderr, "the bus's socket could not be made\n");
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path.toLocal8Bit());
    const auto before = Clock::now();
    shell::connectSessionBusAhead();
    const auto waited = Clock::now() - before;
    if (waited >= holdFor / 2) {
        std::fprintf(stderr, "the caller waited for the bus\n");
        return 1;
    }
    if (!bus.waitForAConnection(std::chrono::milliseconds(1500))) {
        std::fprintf(stderr, "nothing connected to the bus named\n");
        return 1;
    }
    // The connection Qt hands out is the one made ahead: it ends as the bus
    // lets it go, and no other is made.
    if (QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "a bus that never answered is taken as connected\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (bus.connections() != 1) {
        std::fprintf(stderr, "%d connections were made to the bus\n", bus.connections());
        return 1;
    }
    return 0;
}

TEST(SessionBusAheadTest, TheConnectionIsMadeWithoutWaitingAndTakenOverLater) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(connectAheadToASilentBus()), testing::ExitedWithCode(0), "");
}

// Sets (or, with nullopt, unsets) an environment variable for a scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~ScopedVariable() {
        if (wasSet_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

TEST(SessionBusAheadTest, TheBusIsOutOfReachOnlyWhereNothingCouldGiveOne) {
    QTemporaryDir runtimeWithBus, emptyRuntime, programs;
    QFile bus(runtimeWithBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
    bus.close();
    const QString launcher = programs.filePath(QStringLiteral("dbus-launch"));
    QFile l(launcher);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.close();
    ASSERT_TRUE(l.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString missing = programs.filePath(QStringLiteral("missing"));
    const std::optional<QByteArray> unset;
    const QByteArray empty = emptyRuntime.path().toLocal8Bit(), withBus = runtimeWithBus.path().toLocal8Bit();
    const QByteArray display(":87");
    struct Case {
        const char* what;
        std::optional<QByteArray> address, runtime, display;
        QString launcher;
        bool outOfReach;
    };
    const Case cases[] = {
        {"nothing at all", unset, empty, display, missing, true},
        {"no runtime folder named", unset, unset, display, missing, true},
        {"a bus named", QByteArray("unix:path=/run/user/0/bus"), empty, display, missing, false},
        // The bus library takes an empty address for none: it would start a
        // bus for the display as where no address is set.
        {"an empty address named", QByteArray(""), empty, display, missing, true},
        {"an empty address and a user's bus", QByteArray(""), withBus, display, missing, false},
        {"an empty address and a launcher", QByteArray(""), empty, display, launcher, false},
        {"an empty address and no display", QByteArray(""), empty, unset, missing, false},
        {"a user's bus", unset, withBus, display, missing, false},
        {"a launcher", unset, empty, display, launcher, false},
        {"no display", unset, empty, unset, missing, false},
        {"an empty display", unset, empty, QByteArray(""), missing, false},
    };
    for (const Case& c : cases) {
        ScopedVariable busVariable("DBUS_SESSION_BUS_ADDRESS", c.address),
            runtimeVariable("XDG_RUNTIME_DIR", c.runtime), displayVariable("DISPLAY", c.display);
        EXPECT_EQ(shell::sessionBusIsOutOfReach(c.launcher), c.outOfReach) << c.what;
    }
}

// Runs in a process of its own: 0 when, with no bus to be had, the address
// that refuses is named and the connection is refused within moments.
int connectAheadWithNoBus() {
    QTemporaryDir emptyRuntime;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", emptyRuntime.path().toLocal8Bit());
    qputenv("DISPLAY", ":87");
    shell::connectSessionBusAhead();
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS") != shell::kNoSessionBus) {
        std::fprintf(stderr, "the refusing address was not named\n");
        return 1;
    }
    const auto before = Clock::now();
    if (QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "connected to a bus that is not there\n");
        return 1;
    }
    if (Clock::now() - before > std::chrono::seconds(2)) {
        std::fprintf(stderr, "the refusal took seconds\n");
        return 1;
    }
    return 0;
}

TEST(SessionBusAheadTest, WithNoBusToBeHadTheConnectionIsRefusedAtOnce) {
    if (QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable())
        GTEST_SKIP() << "this machine has the launcher that starts a bus for the display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(connectAheadWithNoBus()), testing::ExitedWithCode(0), "");
}

// In a process where nothing of Qt exists yet, as at the start of main():
// the connection's thread has made its Qt objects and still waits for the
// bus when the application object is made on the calling thread, which must
// still be the thread Qt takes for the main one (Qt warns where it is not;
// the first thread Qt meets is taken for it).
VERANDEL_FRESH_CASE(connectAheadBeforeTheApplication) {
    static std::atomic<bool> warned{false};
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.contains(QLatin1String("main() thread"))) warned = true;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bus"));
    SilentBus bus(path, std::chrono::milliseconds(1500));
    if (!bus.listening()) return 1;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path.toLocal8Bit());
    shell::connectSessionBusAhead();
    if (!bus.waitForAConnection(std::chrono::milliseconds(1000))) {
        std::fprintf(stderr, "nothing connected to the bus named\n");
        return 1;
    }
    int argc = 1;
    char name[] = "fresh";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    if (warned) {
        std::fprintf(stderr, "the application object is not on the main thread\n");
        return 1;
    }
    return 0;
}

TEST(SessionBusAheadTest, TheCallingThreadStaysTheMainThread) {
    QByteArray output;
    EXPECT_EQ(testsupport::runFreshCase("connectAheadBeforeTheApplication", &output), 0) << output.constData();
}

}  // namespace
