/*
 * Checks reading and atomic replacement of files on the real file system, in a fresh folder for
 * each test. A write is expected to build a temporary file beside the target and rename it into
 * place, so after success or failure the tests list the folder to see that nothing else remains.
 * Links, FIFOs, folders and protected files are put in the place of the target to see what is
 * followed and what is refused. For a write that dies half-way, KilledWrite lets the system kill a
 * child process, and the tests then check which leftovers later calls remove.
 */
#include "foundation/FileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FifoUnblocker.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // folders.
        Folder = fs::temp_directory_path() / ("kx-file-bytes-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename());
        // A directory is listed in no particular order. Sorting makes the lists comparable and
        // puts names with a leading dot before those that begin with a letter, which later tests
        // use to pick out the temporary file.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Folder;
};

TEST_F(FileBytes, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
    const fs::path file = Folder / "a.spc";
    const Bytes first = {0, 1, 2, 255};
    WriteFileAtomically(file, first);
    EXPECT_EQ(ReadFileBytes(file), first);

    // A longer and then an empty content follow on the same path, so a replacement that left old
    // bytes behind would show.
    const Bytes second(100000, 7);
    WriteFileAtomically(file, second);
    EXPECT_EQ(ReadFileBytes(file), second);

    WriteFileAtomically(file, Bytes{});
    EXPECT_EQ(ReadFileBytes(file), Bytes{});
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.spc"});
}

TEST_F(FileBytes, ReplacingKeepsThePermissionBits) {
    const fs::path file = Folder / "doc.sky";
    WriteFileAtomically(file, Bytes{1});
    // The target is replaced by a new file, so its permission bits survive only if they are
    // carried over to that file.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    WriteFileAtomically(file, Bytes{2});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileBytes, AFailedWriteLeavesTheOldTargetAndNoTemporaryFile) {
    // A folder in the place of the target: the final rename fails.
    const fs::path target = Folder / "busy";
    // The folder is not empty, so a rename cannot put a file in its place.
    fs::create_directories(target / "inside");
    EXPECT_THROW(WriteFileAtomically(target, Bytes{1, 2, 3}), EFileError);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"busy"});

    // A folder that does not exist: nothing is created anywhere.
    EXPECT_THROW(WriteFileAtomically(Folder / "missing" / "x.spc", Bytes{1}), EFileError);
    EXPECT_EQ(Entries(), std::vector<std::string>{"busy"});
}

TEST_F(FileBytes, ReadsAreBoundedAndFailuresNameTheFile) {
    const fs::path file = Folder / "big.spc";
    WriteFileAtomically(file, Bytes(1000, 1));
    // The bound is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
    EXPECT_EQ(ReadFileBytes(file, 1000).size(), 1000u);
    EXPECT_THROW(ReadFileBytes(file, 999), EFileError);

    try {
        ReadFileBytes(Folder / "none.spc");
        FAIL() << "no error for a missing file";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("none.spc"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ReadFileBytes(Folder), EFileError);
}

TEST_F(FileBytes, ADeviceWithoutEndStopsAtTheBound) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    // The device delivers zeros without end, so a read that just waited for the end of the file
    // would never return.
    EXPECT_THROW(ReadFileBytes("/dev/zero", 1 << 20), EFileError);
}

mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    // Uses lstat, so a symbolic link is reported as itself and not as the file behind it. A
    // missing file gives 0, which matches no file type.
    if (::lstat(file.c_str(), &info) != 0) return 0;
    return info.st_mode;
}

TEST_F(FileBytes, AReadRefusesAFifoWithoutWaitingForAWriter) {
    const fs::path fifo = Folder / "pipe.sky";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::TFifoUnblocker unblocker(fifo);
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and none
    // does here, so the refusal must come without such a wait.
    EXPECT_THROW(ReadFileBytes(fifo), ENotRegularFile);
    // An earlier test expects EFileError from this same call, so ENotRegularFile has to stay
    // derived from it.
    EXPECT_THROW(ReadFileBytes(Folder), ENotRegularFile);
}

TEST_F(FileBytes, AWriteThroughASymbolicLinkReplacesTheFileItPointsTo) {
    fs::create_directories(Folder / "real");
    const fs::path real = Folder / "real" / "doc.sky";
    WriteFileAtomically(real, Bytes{1});
    // A link to a relative link in another folder.
    fs::create_directories(Folder / "links");
    // A relative link counts from the folder that holds it, not from the current one. chain.sky
    // leads to links/link.sky, and from links the path ../real/doc.sky leads to the file.
    fs::create_symlink("../real/doc.sky", Folder / "links" / "link.sky");
    fs::create_symlink("links/link.sky", Folder / "chain.sky");

    WriteFileAtomically(Folder / "chain.sky", Bytes{2, 3});
    EXPECT_TRUE(fs::is_symlink(Folder / "chain.sky"));
    EXPECT_TRUE(fs::is_symlink(Folder / "links" / "link.sky"));
    EXPECT_EQ(ReadFileBytes(real), (Bytes{2, 3}));

    // A dangling link: the file it names is created.
    fs::create_symlink("real/new.sky", Folder / "dangling.sky");
    // The write has to follow the link by its text, since there is no file yet that could be
    // looked up behind it.
    WriteFileAtomically(Folder / "dangling.sky", Bytes{4});
    EXPECT_TRUE(fs::is_symlink(Folder / "dangling.sky"));
    EXPECT_EQ(ReadFileBytes(Folder / "real" / "new.sky"), Bytes{4});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"chain.sky", "dangling.sky", "links", "real"}));

    // A loop of links is refused.
    fs::create_symlink("loop-b", Folder / "loop-a");
    fs::create_symlink("loop-a", Folder / "loop-b");
    EXPECT_THROW(WriteFileAtomically(Folder / "loop-a", Bytes{5}), EFileError);
}

TEST_F(FileBytes, AWriteRefusesATargetThatIsNoRegularFile) {
    const fs::path fifo = Folder / "pipe.sky";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("pipe.sky", Folder / "to-pipe.sky");
    // The link is tried as well as the FIFO itself, because following it must not get round the
    // check of the file type.
    for (const fs::path& target : {fifo, Folder / "to-pipe.sky"}) {
        try {
            WriteFileAtomically(target, Bytes{1});
            ADD_FAILURE() << "no error for " << target;
        } catch (const EFileError& e) {
            // Searching backwards from position 0 tests whether the message begins with this text.
            // It must name the path the caller gave, even when that is a link.
            EXPECT_EQ(std::string(e.what()).rfind("Could not create file " + target.string(), 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_TRUE(fs::is_symlink(Folder / "to-pipe.sky"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"pipe.sky", "to-pipe.sky"}));
}

TEST_F(FileBytes, AWriteProtectedTargetIsLeftAlone) {
    const fs::path file = Folder / "protected.sky";
    WriteFileAtomically(file, Bytes{1, 2});
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // A rename needs write permission for the folder, not for the file it replaces, so the
    // protection holds only if the write checks it separately.
    EXPECT_THROW(WriteFileAtomically(file, Bytes{3}), EFileError);
    EXPECT_EQ(ReadFileBytes(file), (Bytes{1, 2}));
    EXPECT_EQ(ModeOf(file) & 07777, 0444u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"protected.sky"});
}

// Runs WriteFileAtomically of `size` bytes in a child process that the
// system kills (SIGXFSZ) once it has written `limit` bytes: a save killed
// half-way. Returns the child's process id, which is gone on return.
pid_t KilledWrite(const fs::path& target, std::size_t size, rlim_t limit) {
    // The limits are set in the child alone, so the test process can go on writing. `size` must be
    // larger than `limit`; otherwise the child ends normally and the check of its status fails.
    const pid_t child = ::fork();
    if (child == 0) {
        // Being killed by this signal would normally write a core file, which a limit of 0
        // prevents.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit fileSize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        // With the default action the signal ends the process at once, so no cleanup code runs. If
        // it were ignored, the write would return an error and the temporary file could be removed
        // in the usual way.
        std::signal(SIGXFSZ, SIG_DFL);
        // Neither an exception nor a normal return may leave the child's branch, or a second copy
        // of the test program would go on running the tests.
        try {
            WriteFileAtomically(target, Bytes(size, 9));
        } catch (...) {
        }
        ::_exit(0);
    }
    // Waiting also releases the process id. Until then the dead child would still count as an
    // existing process, and its leftover could not be told from that of a running one.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the write was not killed";
    return child;
}

TEST_F(FileBytes, AKilledWriteLeavesAPrivateTemporaryFileThatTheNextWriteRemoves) {
    const fs::path file = Folder / "private.sky";
    WriteFileAtomically(file, Bytes{1});
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // With this mask a file created with the usual mode 0666 would get 0644, so finding 0600 shows
    // that the target's permissions were applied. The child inherits the mask, so it is set before
    // the fork.
    const mode_t oldMask = ::umask(022);
    KilledWrite(file, 1 << 20, 4096);
    ::umask(oldMask);

    // The leftover is found by its name and has the target's permissions.
    std::vector<std::string> names = Entries();
    ASSERT_EQ(names.size(), 2u);
    const fs::path leftover = Folder / names[0];
    EXPECT_EQ(names[0].rfind(".private.sky.", 0), 0u) << names[0];
    EXPECT_EQ(ModeOf(leftover) & 0777, 0600u);
    // The file stops exactly at the limit of 4096 bytes, well short of the 1 MiB asked for.
    EXPECT_EQ(fs::file_size(leftover), 4096u);

    // Leftovers of other targets and of running processes (pid 1) stay.
    const std::string live = ".private.sky.1-0.tmp";
    // Takes over the ending with the dead process's id, so the name of the target is the one thing
    // that protects this file.
    const std::string other = ".other.sky." + names[0].substr(std::string(".private.sky.").size());
    std::ofstream(Folder / live) << "x";
    std::ofstream(Folder / other) << "x";

    WriteFileAtomically(file, Bytes{2});
    EXPECT_EQ(ReadFileBytes(file), Bytes{2});
    EXPECT_EQ(Entries(), (std::vector<std::string>{other, live, "private.sky"}));
}

TEST_F(FileBytes, StaleTemporaryFilesOfAnyTargetAreFoundByTheirSuffix) {
    const pid_t gone = KilledWrite(Folder / "T.db", 1 << 20, 1024);
    // Builds names as the dead process would have left them; with the id of a running process they
    // would have to stay.
    const std::string id = std::to_string(gone) + "-0";
    for (const std::string& name :
         {".A.db." + id + ".part", ".A.db." + id + ".part-journal", ".B.db." + id + ".part", "A.db." + id + ".part"})
        std::ofstream(Folder / name) << "x";
    // The journal beside a ".part" file goes with it, although its name does not end in the
    // suffix.
    RemoveStaleTemporaryFiles(Folder, "", ".part");
    // Only the killed write's own ".tmp" and the name without a leading dot stay.
    std::vector<std::string> names = Entries();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind(".T.db.", 0), 0u) << names[0];
    EXPECT_EQ(names[1], "A.db." + id + ".part");
}

TEST_F(FileBytes, RenameWithoutReplacingKeepsAnExistingTarget) {
    WriteFileAtomically(Folder / "a", Bytes{1});
    WriteFileAtomically(Folder / "b", Bytes{2});
    // An existing target is an expected outcome and gives false, with both files unchanged; a
    // plain rename would silently replace it. A missing source is an error and raises.
    EXPECT_FALSE(RenameWithoutReplacing(Folder / "a", Folder / "b"));
    EXPECT_EQ(ReadFileBytes(Folder / "b"), Bytes{2});
    EXPECT_EQ(ReadFileBytes(Folder / "a"), Bytes{1});
    EXPECT_TRUE(RenameWithoutReplacing(Folder / "a", Folder / "c"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"b", "c"}));
    EXPECT_THROW(RenameWithoutReplacing(Folder / "none", Folder / "d"), EFileError);
}

}  // namespace
}  // namespace kestrane
