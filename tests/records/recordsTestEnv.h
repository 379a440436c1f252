#pragma once
// A private installation, data folder and settings file for each test.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <vector>

namespace corvale::testenv {

// Sets environment variables for one test and restores them afterwards.
class EnvGuard {
  public:
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }

  private:
    void remember(const char* name) {
        for (const auto& entry : saved_)
            if (entry.first == name) return;
        saved_.emplace_back(QByteArray(name),
                            qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    std::vector<std::pair<QByteArray, QByteArray>> saved_;
};

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        QDir().mkpath(userDir());
        QDir().mkpath(installDir());
        env_.set("CORVALE_DATA_DIR", userDir().toUtf8());
        env_.set("CORVALE_INSTALL_DIR", installDir().toUtf8());
        env_.set("CORVALE_SETTINGS_FILE", (root_.path() + "/settings.ini").toUtf8());
    }

    QString userDir() const { return root_.path() + "/user"; }
    QString installDir() const { return root_.path() + "/install"; }
    QString userFile(const QString& relative) const { return userDir() + "/" + relative; }
    QString installFile(const QString& relative) const { return installDir() + "/" + relative; }

    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray readBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    QTemporaryDir root_;
    EnvGuard env_;
};

// GCC says AddressSanitizer by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(CORVALE_UNDER_ASAN)
#define CORVALE_UNDER_ASAN 1
#endif
#endif

// Runs `body` in a child process, so a hang or a runaway read cannot take the
// test run down with it: the child is stopped after `seconds` and, when
// `memoryBytes` is given, cannot grow beyond it (not under AddressSanitizer,
// which reserves far more address space up front). True when the child
// finished normally with exit status 0.
inline bool finishesInChild(const std::function<void()>& body, unsigned seconds,
                            rlim_t memoryBytes = 0) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
#if !defined(__SANITIZE_ADDRESS__) && !defined(CORVALE_UNDER_ASAN)
        if (memoryBytes > 0) {
            const rlimit limit{memoryBytes, memoryBytes};
            setrlimit(RLIMIT_AS, &limit);
        }
#else
        (void)memoryBytes;
#endif
        try {
            body();
        } catch (...) {  // never let the child go on running tests
            _exit(99);
        }
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts `body` in a child process, lets it run for `microseconds` and kills
// it with SIGKILL (or reaps it when it finished first).
inline void killedInChild(const std::function<void()>& body, useconds_t microseconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
            _exit(99);
        }
        _exit(0);
    }
    if (pid < 0) return;
    usleep(microseconds);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace corvale::testenv
