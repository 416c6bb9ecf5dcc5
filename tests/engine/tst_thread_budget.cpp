// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "ThreadBudget.h"

#include "support/EnvGuard.h"
#include "support/OnCpus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>


using namespace quintor::engine;


// Checks how many threads a build may use, from three sides: the CPU quota read from control
// groups, the cap read from a text, and both together with the process's affinity mask. Qt Test
// runs each test once per row of the function with the same name ending in _data. The quota and
// cap rows bring their own texts and files, so their results do not depend on the machine. The
// last test works on the real process and skips where the machine offers too little.
class TestThreadBudget : public QObject {
    Q_OBJECT

private slots:
    void quotaOfTheControlGroups_data();
    void quotaOfTheControlGroups();
    void capFromTheVariable_data();
    void capFromTheVariable();
    void threadsUnderAnAffinityMask_data();
    void threadsUnderAnAffinityMask();
};

using Files = QList<QPair<QString, QByteArray>>;

void TestThreadBudget::quotaOfTheControlGroups_data()
{
    QTest::addColumn<QByteArray>("ownGroups");  // /proc/self/cgroup
    QTest::addColumn<QByteArray>("mounts");     // /proc/self/mountinfo
    QTest::addColumn<Files>("files");
    // Zero means no limit was found. Otherwise it is the quota divided by the period, rounded up:
    // 250000 / 100000 = 2.5 gives 3, and 20000 / 100000 = 0.2 gives 1.
    QTest::addColumn<unsigned>("cpus");

    // In a mountinfo line the fourth field is the mounted folder within its file system, the fifth
    // is the mount point, and the type follows the lone dash.
    const QByteArray v2Mount = "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
    // The tmpfs and cpuset lines have to be passed over: the quota files lie under the mount whose
    // options name cpu.
    const QByteArray v1Mounts = "36 27 0:32 / /sys/fs/cgroup rw - tmpfs tmpfs rw,mode=755\n"
                                "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime - cgroup cgroup rw,cpu,cpuacct\n"
                                "38 36 0:34 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n";
    QTest::newRow("v2, two and a half CPUs are three threads")
        << QByteArray("0::/user.slice/game.scope\n") << v2Mount
        << Files{{"sys/fs/cgroup/user.slice/game.scope/cpu.max", "250000 100000\n"}} << 3u;
    QTest::newRow("v2, no quota") << QByteArray("0::/user.slice\n") << v2Mount
                                  << Files{{"sys/fs/cgroup/user.slice/cpu.max", "max 100000\n"}} << 0u;
    // A parent's limit binds the groups inside it, so the path is followed upwards: 3 for the
    // group itself, 1 for its parent, and the lower counts.
    QTest::newRow("v2, the parent's quota is the lower")
        << QByteArray("0::/box/game\n") << v2Mount
        << Files{{"sys/fs/cgroup/box/game/cpu.max", "300000 100000\n"},
                 {"sys/fs/cgroup/box/cpu.max", "100000 100000\n"}}
        << 1u;
    QTest::newRow("v2, a quota below one CPU is one thread")
        << QByteArray("0::/slow\n") << v2Mount << Files{{"sys/fs/cgroup/slow/cpu.max", "20000 100000\n"}} << 1u;
    // The cpuset line comes first, so a controller must match as a whole name in the comma list,
    // not by its first letters. Version 1 keeps quota and period in two files.
    QTest::newRow("v1, cpu with cpuacct")
        << QByteArray("5:cpuset:/\n4:cpu,cpuacct:/docker/abc\n") << v1Mounts
        << Files{{"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "200000\n"},
                 {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}}
        << 2u;
    QTest::newRow("v1, no quota")
        << QByteArray("4:cpu,cpuacct:/\n") << v1Mounts
        << Files{{"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
                 {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}}
        << 0u;
    // Inside a container the group's own folder is the mount's root.
    QTest::newRow("v1, mounted from the group's own folder")
        << QByteArray("4:cpu,cpuacct:/docker/abc\n")
        << QByteArray("37 36 0:33 /docker/abc /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu,cpuacct\n")
        << Files{{"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "400000\n"},
                 {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}}
        << 4u;
    // Version 1 allows 600000 / 100000 = 6 and version 2 allows 5, so stopping at the first
    // version found would give the wrong answer.
    QTest::newRow("both versions, the lower wins")
        << QByteArray("4:cpu,cpuacct:/\n0::/game\n") << v1Mounts + "46 36 0:42 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"
        << Files{{"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "600000\n"},
                 {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"},
                 {"sys/fs/cgroup/unified/game/cpu.max", "500000 100000\n"}}
        << 5u;
    // The kernel writes a space in a mount point as the octal escape \040, which has to be decoded
    // before the folder "cg root" can be found.
    QTest::newRow("a space in the mount point")
        << QByteArray("0::/g\n") << QByteArray("30 23 0:26 / /cg\\040root rw - cgroup2 cgroup2 rw\n")
        << Files{{"cg root/g/cpu.max", "700000 100000\n"}} << 7u;
    // Reading just the leading digits would give 12 / 100000, rounded up to one thread; a damaged
    // number must count as no limit instead.
    QTest::newRow("damaged quota file") << QByteArray("0::/g\n") << v2Mount
                                        << Files{{"sys/fs/cgroup/g/cpu.max", "12x 100000\n"}} << 0u;
    QTest::newRow("period of zero") << QByteArray("0::/g\n") << v2Mount
                                    << Files{{"sys/fs/cgroup/g/cpu.max", "100000 0\n"}} << 0u;
    QTest::newRow("no cpu controller mounted")
        << QByteArray("4:cpu,cpuacct:/\n") << QByteArray("38 36 0:34 / /sys/fs/cgroup/cpuset rw - cgroup cgroup rw,cpuset\n")
        << Files{} << 0u;
    QTest::newRow("empty texts") << QByteArray() << QByteArray() << Files{} << 0u;
    QTest::newRow("lines without fields") << QByteArray("junk\n::\n0:\n") << QByteArray("- - -\n\n") << Files{} << 0u;
}

// A build in a container limited to a few CPUs started a thread for every
// core of the host, whose threads then took turns on those CPUs.
void TestThreadBudget::quotaOfTheControlGroups()
{
    QFETCH(QByteArray, ownGroups);
    QFETCH(QByteArray, mounts);
    QFETCH(Files, files);
    QFETCH(unsigned, cpus);
    QTemporaryDir root;
    for (const auto& [path, content] : files) {
        const QString full = root.filePath(path);
        // QFile creates no folders when it opens a file, so the group's folders have to exist
        // first.
        QVERIFY(QDir().mkpath(QFileInfo(full).path()));
        QFile file(full);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The data may still sit in the file's buffer here; the file closes at the end of each
        // pass, before the quota is read.
        file.write(content);
    }
    // The temporary folder takes the place of the root directory. The rows' paths have no leading
    // slash, so the same files are found under this prefix.
    QCOMPARE(cgroupCpuQuota(ownGroups.toStdString(), mounts.toStdString(), root.path().toStdString() + "/"), cpus);
}

void TestThreadBudget::capFromTheVariable_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<unsigned>("cap");
    QTest::newRow("four") << QByteArray("4") << 4u;
    QTest::newRow("one") << QByteArray("1") << 1u;
    QTest::newRow("empty") << QByteArray("") << 0u;
    QTest::newRow("zero") << QByteArray("0") << 0u;
    // A C conversion such as strtoul would accept the minus sign and wrap to a huge count, and
    // would also skip the space in the row " 3".
    QTest::newRow("negative") << QByteArray("-2") << 0u;
    QTest::newRow("with a unit") << QByteArray("2x") << 0u;
    QTest::newRow("with a space") << QByteArray(" 3") << 0u;
    QTest::newRow("a fraction") << QByteArray("1.5") << 0u;
}

void TestThreadBudget::capFromTheVariable()
{
    QFETCH(QByteArray, text);
    QFETCH(unsigned, cap);
    QCOMPARE(threadsCap(text.constData()), cap);
    // A null pointer is what getenv returns for an unset variable, and it has to mean no cap just
    // as an empty text does.
    QCOMPARE(threadsCap(nullptr), 0u);
}

void TestThreadBudget::threadsUnderAnAffinityMask_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<unsigned>("foreground");
    QTest::addColumn<unsigned>("background");
    // These rows assume two usable CPUs. Without a valid cap the background build gets 2 - 1 = 1;
    // with one, both uses get the lower of cap and CPUs, so 8 gives 2 and 2.
    QTest::newRow("no variable: the window keeps one CPU") << QByteArray() << 2u << 1u;
    QTest::newRow("a cap below the CPUs") << QByteArray("1") << 1u << 1u;
    QTest::newRow("a cap above the CPUs raises nothing") << QByteArray("8") << 2u << 2u;
    QTest::newRow("the CPUs named: the window shares them") << QByteArray("2") << 2u << 2u;
    QTest::newRow("a damaged variable is no cap") << QByteArray("two") << 2u << 1u;
}

// Under taskset -c 0,1 a build started a thread for every core of the machine.
void TestThreadBudget::threadsUnderAnAffinityMask()
{
    QFETCH(QByteArray, variable);
    QFETCH(unsigned, foreground);
    QFETCH(unsigned, background);
    // Both guards are named so that they live to the end of the test; an unnamed temporary would
    // be gone before the threads are counted.
    const EnvGuard cap(kThreadsVariable, variable);
    const OnCpus two(2);
    if (!two.set())
        QSKIP("fewer than two CPUs to run on");
    QCOMPARE(affinityCpus(), 2u);
    // A quota of one would turn the expected twos into ones. Zero is no limit, and two or more
    // does not lower a count of two.
    if (const unsigned quota = cgroupCpuQuota(); quota == 1)
        QSKIP("this machine's CPU quota allows one thread");
    QCOMPARE(buildThreads(BuildUse::Foreground), foreground);
    QCOMPARE(buildThreads(BuildUse::Background), background);
}

QTEST_GUILESS_MAIN(TestThreadBudget)
#include "tst_thread_budget.moc"
