// The per-user device lock: exclusive between holders, nesting within one, and never using a
// folder or file someone else could have planted when there is no private runtime folder.
#include "app/core/DeviceLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "CoreFixture.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryHome;

// Fixture state lives in TemporaryHome, and error_ collects the text from each failed Acquire.
class Lock : public ::testing::Test {
protected:
    // Without XDG_RUNTIME_DIR the lock lives in the user's folder below TMPDIR.
    fs::path WithoutRuntimeFolder() {
        // Returns the path the lock folder is expected to take, "vekora-<uid>" under a fresh
        // TMPDIR. It does not create that folder, so each test can set it up or plant something
        // there first.
        home_.Set("XDG_RUNTIME_DIR", std::nullopt);
        home_.Set("TMPDIR", (home_.Root() / "tmp").string());
        fs::create_directories(home_.Root() / "tmp");
        return home_.Root() / "tmp" / ("vekora-" + std::to_string(getuid()));
    }
    // lstat reports on a symlink itself, not on its target. The mask keeps the permission and
    // special bits, and if lstat fails the zeroed struct makes the result 0.
    static mode_t ModeOf(const fs::path& path) {
        struct stat st {};
        lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    TemporaryHome home_;
    std::string error_;
};

// first acquires twice, so it needs two Release calls before second can get in; once second holds
// the lock, first's TryAcquire fails in turn.
TEST_F(Lock, IsExclusiveBetweenHoldersAndNestsWithinOne) {
    DeviceLock first, second;
    ASSERT_EQ(first.Acquire(std::chrono::milliseconds(0), error_), LockResult::Taken) << error_;
    EXPECT_EQ(first.Acquire(std::chrono::milliseconds(0), error_), LockResult::Taken);
    EXPECT_EQ(second.Acquire(std::chrono::milliseconds(0), error_), LockResult::Busy);
    first.Release();
    EXPECT_FALSE(second.TryAcquire());  // one hold is left
    first.Release();
    EXPECT_TRUE(second.TryAcquire());
    EXPECT_FALSE(first.TryAcquire());
    EXPECT_TRUE(fs::exists(home_.Root() / "run" / "vekora-device.lock"));
    EXPECT_EQ(ModeOf(home_.Root() / "run" / "vekora-device.lock"), 0600u);
}

// Without a runtime folder, the lock creates the user's folder with mode 0700 and puts a regular
// lock file inside it.
TEST_F(Lock, WithoutARuntimeFolderUsesAPrivateFolderOfTheUser) {
    const fs::path folder = WithoutRuntimeFolder();
    DeviceLock lock;
    ASSERT_EQ(lock.Acquire(std::chrono::milliseconds(0), error_), LockResult::Taken) << error_;
    EXPECT_TRUE(fs::is_regular_file(folder / "vekora-device.lock"));
    EXPECT_EQ(ModeOf(folder), 0700u);
}

// The folder already exists with mode 0777; acquiring still succeeds and sets it back to 0700.
TEST_F(Lock, AnOpenedUpFolderOfTheUserIsClosedAgain) {
    const fs::path folder = WithoutRuntimeFolder();
    fs::create_directory(folder);
    chmod(folder.c_str(), 0777);
    DeviceLock lock;
    EXPECT_EQ(lock.Acquire(std::chrono::milliseconds(0), error_), LockResult::Taken) << error_;
    EXPECT_EQ(ModeOf(folder), 0700u);
}

// A symlink is tried first as the folder and then as the lock file. Both attempts are refused, and
// the file target is never created through the link.
TEST_F(Lock, APlantedLinkIsNeverFollowed) {
    const fs::path folder = WithoutRuntimeFolder();
    const fs::path target = home_.Root() / "victim";
    // In place of the folder, and in place of the lock file.
    fs::create_directory_symlink(home_.Root(), folder);
    DeviceLock viaFolder;
    EXPECT_EQ(viaFolder.Acquire(std::chrono::milliseconds(0), error_), LockResult::Unavailable);
    EXPECT_NE(error_.find("not a folder"), std::string::npos) << error_;
    fs::remove(folder);
    fs::create_directory(folder);
    chmod(folder.c_str(), 0700);
    fs::create_symlink(target, folder / "vekora-device.lock");
    DeviceLock viaFile;
    EXPECT_EQ(viaFile.Acquire(std::chrono::milliseconds(0), error_), LockResult::Unavailable);
    EXPECT_FALSE(fs::exists(target));
}

// Changing a folder's owner to uid and gid 65534 needs root, so the test skips under any other
// user.
TEST_F(Lock, AFolderOfAnotherUserIsRefused) {
    if (getuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    const fs::path folder = WithoutRuntimeFolder();
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    DeviceLock lock;
    EXPECT_EQ(lock.Acquire(std::chrono::milliseconds(0), error_), LockResult::Unavailable);
    EXPECT_NE(error_.find("another user"), std::string::npos) << error_;
    EXPECT_FALSE(fs::exists(folder / "vekora-device.lock"));
}

}  // namespace
}  // namespace vekora
