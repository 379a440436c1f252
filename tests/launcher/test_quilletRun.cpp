// Runs the real quillet against installation directories made here, with SDL's
// dummy or disk audio driver and Qt's offscreen platform. The program's test
// hook reports the notice window's named controls and why the program ended.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <ostream>
#include <vector>

#include "tests/launcher/expectedNotice.h"

namespace {

// A mono 16-bit PCM wave of a 440 Hz tone.
void waveWrite(const QString& path, double seconds) {
    // Mono 16-bit at 22050 samples a second, so the byte rate is 44100, each frame is 2 bytes, and
    // 0.3 s gives 6615 samples.
    const quint32 rate = 22050;
    const auto samples = static_cast<quint32>(seconds * rate);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after it: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, plus 2 bytes per sample, so 0.3 s gives 36 + 13230 = 13266.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // A 16-byte fmt chunk: PCM format 1, one channel, the rate, the byte rate, a block align of 2
    // and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i) {
        // An amplitude of 8000 keeps the samples inside the 16-bit range and mostly nonzero, which
        // the disk-driver check depends on.
        out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    }
}

// Permissions are set after the file is closed; the default leaves it readable and writable by the
// owner but not executable.
void fileWrite(const QString& path, const QByteArray& bytes,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

// Owner read, write and execute, enough for the shell-script installers to run.
const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The defaults describe a run that never ended: a crash status and exit code -1 until run fills
// them in.
struct RunResult {
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    std::vector<QJsonObject> report;

    // Returns the first report line with that event name, or nullptr; the pointer points into
    // report and lasts only as long as this RunResult.
    const QJsonObject* event(const QString& name) const {
        for (const auto& line : report) {
            if (line[QStringLiteral("event")].toString() == name) return &line;
        }
        return nullptr;
    }
};

// When no control has the name, an empty object comes back, so later field reads give false, 0 or
// an empty string and the expectations fail rather than crash.
QJsonObject controlFind(const QJsonObject& shown, const QString& name) {
    for (const auto& value : shown[QStringLiteral("controls")].toArray()) {
        if (value.toObject()[QStringLiteral("name")].toString() == name) return value.toObject();
    }
    return {};
}

enum class Sound { Short, Long, Missing, NotAWave };
enum class Installer { Absent, Present };

class QuilletRun : public testing::Test {
  protected:
    // Every file a test makes lives under this temporary directory, which is removed with the
    // fixture, so tests share no installation, report or audio output.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    QString path(const QString& name) const { return tmp.filePath(name); }

    // An installation directory holding (or lacking) the test sound.
    QString installationMake(Sound sound) {
        const QString dir = path(QStringLiteral("install"));
        // The wave folder is made even for Sound::Missing, so that case lacks only the file.
        EXPECT_TRUE(QDir().mkpath(dir + QStringLiteral("/wave")));
        const QString wave = dir + QStringLiteral("/wave/nameGet.wav");
        switch (sound) {
            case Sound::Short:
                // The short tone lets the run end as heard, while the long one, per the notice
                // cases, leads to the notice.
                waveWrite(wave, 0.3);
                break;
            case Sound::Long:
                waveWrite(wave, 3.0);
                break;
            case Sound::Missing:
                break;
            case Sound::NotAWave:
                // Sixteen bytes, with an explicit length so the embedded zero bytes are kept.
                fileWrite(wave, QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));
                break;
        }
        return dir;
    }

    // A copy of quillet in a folder of its own, beside which an installer may lie.
    QString binaryPlace() {
        const QString dir = path(QStringLiteral("bin"));
        EXPECT_TRUE(QDir().mkpath(dir));
        // QUILLET_BINARY is the built program's path; copying it lets a test place nsplay.exe
        // beside the copy without touching the build folder.
        const QString copy = dir + QStringLiteral("/quillet");
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLET_BINARY), copy));
        return copy;
    }

    RunResult run(const QString& binary, const QString& argument, const QString& click = {},
                  const QString& audioDriver = QStringLiteral("dummy")) {
        // The child inherits this environment, with offscreen Qt, the chosen SDL driver, the disk
        // driver's output file and the report path added.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), audioDriver);
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), path(QStringLiteral("mixed.raw")));
        env.insert(QStringLiteral("QUILLET_TEST_REPORT"), path(QStringLiteral("report.jsonl")));
        // Removed first so that a click inherited from the outer environment cannot drive a run
        // that should get none.
        env.remove(QStringLiteral("QUILLET_TEST_CLICK"));
        if (!click.isEmpty()) env.insert(QStringLiteral("QUILLET_TEST_CLICK"), click);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The directory goes as one argv entry, leading blank included.
        process.start(binary, {argument});
        RunResult result;
        // A guard against a hang, not a measure of speed.
        result.finished = process.waitForFinished(30000);
        if (!result.finished) {
            // After the kill, the process is waited for again so its exit status is settled before
            // it is read.
            process.kill();
            process.waitForFinished();
        }
        result.exitStatus = process.exitStatus();
        result.exitCode = process.exitCode();
        // One JSON object per line; empty lines, such as the one after the final newline, are
        // skipped.
        QFile report(path(QStringLiteral("report.jsonl")));
        if (report.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : report.readAll().split('\n')) {
                if (!line.isEmpty())
                    result.report.push_back(QJsonDocument::fromJson(line).object());
            }
        }
        return result;
    }

    // Checks for a normal exit with code 0 and an end event whose reason and windowShown match; an
    // ASSERT failing here ends only this helper, not the calling test.
    static void expectCleanEnd(const RunResult& result, const char* reason, bool windowShown) {
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(result.exitCode, 0);
        const QJsonObject* end = result.event(QStringLiteral("end"));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ((*end)[QStringLiteral("reason")].toString(), QLatin1String(reason));
        EXPECT_EQ((*end)[QStringLiteral("windowShown")].toBool(), windowShown);
    }

    QTemporaryDir tmp;
};

TEST_F(QuilletRun, HeardSoundEndsAtOnceShowingNothing) {
    const QString dir = installationMake(Sound::Short);
    // The disk driver writes whatever was mixed to mixed.raw, the path set in run.
    const RunResult result =
        run(QStringLiteral(QUILLET_BINARY), QStringLiteral("/") + dir, {}, QStringLiteral("disk"));
    expectCleanEnd(result, "heard", false);
    EXPECT_EQ(result.event(QStringLiteral("shown")), nullptr);
    // The disk driver's output proves the tone was really mixed.
    QFile mixed(path(QStringLiteral("mixed.raw")));
    ASSERT_TRUE(mixed.open(QIODevice::ReadOnly));
    const QByteArray bytes = mixed.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    // Any nonzero byte shows that something other than silence was written.
    EXPECT_LT(bytes.count('\0'), bytes.size()) << "only silence was mixed";
}

TEST_F(QuilletRun, LeadingBlankBeforeTheSwitchFindsTheSameDirectory) {
    const QString dir = installationMake(Sound::Short);
    // The blank makes the launcher drop " /" instead of "/", and the extra slash put before the
    // absolute directory yields the same path as the plain switch.
    expectCleanEnd(run(QStringLiteral(QUILLET_BINARY), QStringLiteral(" /") + dir), "heard", false);
}

struct NoticeCase {
    Sound sound;
    Installer installer;
};
void PrintTo(const NoticeCase& c, std::ostream* os) {
    // Indexed by the Sound value, so its order has to follow the enum's.
    static const char* const sounds[] = {"short", "long", "missing", "not a wave"};
    *os << sounds[static_cast<int>(c.sound)] << " sound, installer "
        << (c.installer == Installer::Present ? "present" : "absent");
}

class QuilletNotice : public QuilletRun, public testing::WithParamInterface<NoticeCase> {};

TEST_P(QuilletNotice, ShowsTheNoticeAndEndsOnOk) {
    const QString dir = installationMake(GetParam().sound);
    QString binary = QStringLiteral(QUILLET_BINARY);
    const bool installer = GetParam().installer == Installer::Present;
    // Only with an installer does the copied binary run, so the script lies beside it; otherwise
    // the built binary runs from its own folder.
    if (installer) {
        binary = binaryPlace();
        fileWrite(QFileInfo(binary).dir().filePath(QStringLiteral("nsplay.exe")),
                  "#!/bin/sh\nexit 0\n", executable);
    }
    // The named control is the one the program is asked to press, which should end the run with
    // the reason ok.
    const RunResult result =
        run(binary, QStringLiteral("/") + dir, QStringLiteral("cmd_corvaleOK"));
    expectCleanEnd(result, "ok", true);

    const QJsonObject* shown = result.event(QStringLiteral("shown"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)[QStringLiteral("window")].toString(), QStringLiteral("frm_testSound"));
    EXPECT_TRUE((*shown)[QStringLiteral("visible")].toBool());

    const QJsonObject notice = controlFind(*shown, QStringLiteral("lbl_corvale"));
    EXPECT_EQ(notice[QStringLiteral("text")].toString(),
              QString::fromLatin1(installer ? expected::noticeWithInstaller
                                            : expected::noticeWithoutInstaller));
    EXPECT_TRUE(notice[QStringLiteral("visible")].toBool());
    EXPECT_TRUE(notice[QStringLiteral("fontBold")].toBool());
    // The notice label is expected in bold at 10.2 points, with the family checked below as the
    // first one listed.
    EXPECT_DOUBLE_EQ(notice[QStringLiteral("fontPointSize")].toDouble(), 10.2);
    EXPECT_EQ(notice[QStringLiteral("fontFamilies")].toArray().first().toString(),
              QStringLiteral("Times New Roman"));

    EXPECT_TRUE(
        controlFind(*shown, QStringLiteral("pic_corvale"))[QStringLiteral("visible")].toBool());
    const QJsonObject ok = controlFind(*shown, QStringLiteral("cmd_corvaleOK"));
    EXPECT_EQ(ok[QStringLiteral("text")].toString(), QStringLiteral("OK"));
    EXPECT_TRUE(ok[QStringLiteral("visible")].toBool());
    const QJsonObject install = controlFind(*shown, QStringLiteral("cmd_installNetShow"));
    EXPECT_EQ(install[QStringLiteral("text")].toString(), QStringLiteral("Install NetShow"));
    // The install control is always reported, but it is visible only when an installer was placed.
    EXPECT_EQ(install[QStringLiteral("visible")].toBool(), installer);

    const QJsonObject mark0 = controlFind(*shown, QStringLiteral("lbl_trademark(0)"));
    EXPECT_EQ(mark0[QStringLiteral("text")].toString(),
              QString::fromLatin1(expected::trademarkNetShow));
    EXPECT_TRUE(mark0[QStringLiteral("fontItalic")].toBool());
    const QJsonObject mark1 = controlFind(*shown, QStringLiteral("lbl_trademark(1)"));
    EXPECT_TRUE(mark1[QStringLiteral("text")].toString().contains(QStringLiteral("Corvale")));
    EXPECT_TRUE(mark1[QStringLiteral("fontItalic")].toBool());
}

// Each pairing is expected to end at the notice after OK is pressed.
INSTANTIATE_TEST_SUITE_P(Cases, QuilletNotice,
                         testing::Values(NoticeCase{Sound::Missing, Installer::Absent},
                                         NoticeCase{Sound::Missing, Installer::Present},
                                         NoticeCase{Sound::Long, Installer::Absent},
                                         NoticeCase{Sound::Long, Installer::Present},
                                         NoticeCase{Sound::NotAWave, Installer::Absent}));

TEST_F(QuilletRun, InstallNetShowWaitsForTheInstallerThenEnds) {
    const QString dir = installationMake(Sound::Missing);
    const QString binary = binaryPlace();
    const QString installer = QFileInfo(binary).dir().filePath(QStringLiteral("nsplay.exe"));
    const QString seen = path(QStringLiteral("installer.seen"));
    // The installer script writes seen when it starts and done only after sleeping, so done exists
    // only if the run outlasted the script.
    const QString done = path(QStringLiteral("installer.done"));
    // Records how it was started, takes a while, then leaves its mark.
    fileWrite(installer,
              QStringLiteral("#!/bin/sh\necho \"$0 $#\" > '%1'\nsleep 1\necho finished > '%2'\n")
                  .arg(seen, done)
                  .toLocal8Bit(),
              executable);
    const RunResult result =
        run(binary, QStringLiteral("/") + dir, QStringLiteral("cmd_installNetShow"));
    expectCleanEnd(result, "installer finished", true);
    // Had Quillet not waited, it would have ended before the installer's mark.
    EXPECT_TRUE(QFileInfo::exists(done));
    // The script wrote "$0 $#", its path and argument count, so the expected line is the installer
    // path followed by 0: it must be started with no arguments.
    QFile seenFile(seen);
    ASSERT_TRUE(seenFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(seenFile.readAll().trimmed(), (installer + QStringLiteral(" 0")).toLocal8Bit());
}

// The installer is written with the default owner read-write permissions and no execute bit, so
// starting it fails.
TEST_F(QuilletRun, InstallerThatCannotStartEndsAtOnce) {
    const QString dir = installationMake(Sound::Missing);
    const QString binary = binaryPlace();
    // Present, so the button is offered, but not runnable.
    fileWrite(QFileInfo(binary).dir().filePath(QStringLiteral("nsplay.exe")),
              "#!/bin/sh\nexit 0\n");
    const RunResult result =
        run(binary, QStringLiteral("/") + dir, QStringLiteral("cmd_installNetShow"));
    expectCleanEnd(result, "installer failed to start", true);
}

}  // namespace
