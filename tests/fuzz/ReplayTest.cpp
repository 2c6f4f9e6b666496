// Replays the fuzzer's seed corpus and the malformed files through the fuzz entry point and
// the parsers, so every build checks them (the fuzzer itself needs clang).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../unit/features/FeatureTestSupport.h"
#include "app/features/files/LightFile.h"
#include "app/features/files/LightTransfer.h"
#include "app/features/files/ProfileFile.h"
#include "app/features/files/ProfileTransfer.h"

// The same entry point the fuzzer drives; a failed round-trip check inside it calls abort, which
// ends the whole test binary instead of failing one test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace vekora {
namespace {

// Reads the whole file in binary mode, so the parsers see the bytes exactly as stored, with no
// newline translation.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keeps only regular files and sorts them, because directory_iterator gives no fixed order and a
// stable order makes a failing file reproducible between runs.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void RunEntry(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Both folders come from macros the build defines, so the tests find the data wherever the build
// tree lies.
const std::filesystem::path kCorpus = VEKORA_FUZZ_CORPUS_DIR;
const std::filesystem::path kMalformed = std::filesystem::path(VEKORA_TEST_DATA_DIR) / "malformed";

TEST(FuzzReplayTest, SeedCorpusParsesAndRoundTrips) {
    const auto files = FilesIn(kCorpus);
    // The lower bound keeps a wrong or empty folder from passing with zero iterations.
    ASSERT_GE(files.size(), 5u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = ReadFile(file);
        RunEntry(bytes);  // aborts on a broken round trip
        // Surviving the entry point is not enough: RunEntry also passes for a seed both parsers
        // reject, so each seed must parse as a profile file too.
        EXPECT_TRUE(ParseProfileFile(bytes).has_value());
    }
}

TEST(FuzzReplayTest, MalformedFilesAreRejectedByBothParsers) {
    const auto files = FilesIn(kMalformed);
    ASSERT_GE(files.size(), 8u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = ReadFile(file);
        RunEntry(bytes);
        // wrong-root.xml is the one exception: it parses, so the parsers return a value and only
        // the flags and the empty item list show that it is not one of these files.
        if (file.filename() == "wrong-root.xml") {
            // Well-formed, but neither a profile nor a light file.
            const auto profile = ParseProfileFile(bytes);
            ASSERT_TRUE(profile.has_value());
            EXPECT_FALSE(profile->hasProfileRoot);
            EXPECT_TRUE(profile->items.empty());
            EXPECT_FALSE(ParseLightFile(bytes)->isLightFile);
            continue;
        }
        // Every other malformed file must make both parsers return no value at all.
        EXPECT_FALSE(ParseProfileFile(bytes).has_value());
        EXPECT_FALSE(ParseLightFile(bytes).has_value());
    }
}

TEST(FuzzReplayTest, EveryTruncationOfAGoldenFileIsRejected) {
    for (const char* name : {"profile-a.xml", "light-1.xml"}) {
        const std::string bytes = ReadFile(kCorpus / name);
        // The last closing profile tag is looked up in both golden files, so the light file is
        // expected to be rooted at profile as well.
        const size_t end = bytes.rfind("</profile>");
        ASSERT_NE(end, std::string::npos);
        // Cuts run up to end + 9: "</profile>" is 10 characters, so the longest prefix stops just
        // before its final '>' and no prefix is a complete document. With end at 500, the last cut
        // is 509, which keeps "</profile" without '>'.
        for (size_t cut = 0; cut < end + 10; ++cut) {
            const std::string prefix = bytes.substr(0, cut);
            RunEntry(prefix);
            EXPECT_FALSE(ParseProfileFile(prefix).has_value()) << name << " cut at " << cut;
        }
    }
}

TEST(FuzzReplayTest, HugeAttributeValuesAndDeepNestingDoNotBreakTheParsers) {
    // Each attribute gets 3 MiB of 'x'; the entry point only has to finish without a crash or
    // abort, whatever the parsers make of it.
    const std::string huge(3 * 1024 * 1024, 'x');
    RunEntry("<profile><profileinfo name=\"" + huge + "\" profile=\"" + huge +
             "\"><keyitems><item profile=\"1\" key_value=\"" + huge +
             "\"/></keyitems>"
             "</profileinfo><leditems><item key_value=\"4\" key_rgb=\"" +
             huge + "\"/></leditems></profile>");
    // A profile attribute of 1000 nines does not fit a number, so the file still parses but has no
    // profile, while the 3 MiB name is kept at full length.
    const auto profile = ParseProfileFile("<profile><profileinfo name=\"" + huge + "\" profile=\"" +
                                          std::string(1000, '9') + "\"/></profile>");
    ASSERT_TRUE(profile.has_value());
    EXPECT_FALSE(profile->profile.has_value());
    EXPECT_EQ(profile->name.size(), huge.size());

    std::string deep;
    // 100000 nested profile elements, closed in reverse order, make a well-formed document that
    // must still parse.
    for (int i = 0; i < 100000; ++i) {
        deep += "<profile>";
    }
    for (int i = 0; i < 100000; ++i) {
        deep += "</profile>";
    }
    RunEntry(deep);
    EXPECT_TRUE(ParseProfileFile(deep).has_value());
    // Too large to be one of these files: refused before parsing.
    EXPECT_FALSE(ParseProfileFile("<a x=\"" + std::string(5 * 1024 * 1024, 'x') + "\"/>"));
}

// The full importers over a real store: a file that is not well-formed stores nothing.
class ImporterReplayTest : public ::testing::Test {
protected:
    // Stores one key assignment on profile 2 and loads the list, so the baseline snapshot is not
    // empty and a store that an import wiped would show.
    void SetUp() override {
        ASSERT_TRUE(store_.opened());
        KeyAssignment a{};
        a.profile = 2;
        a.key_code = 4;
        a.macro_type = 607;
        a.macro_value = 1;
        a.macro_desc = L"Disable";
        store_.db.SaveKeyAssignment(a);
        list_.Load(store_.db);
    }

    // Everything an import could change, as text.
    std::string Snapshot() {
        // The current profile is part of the snapshot because ImportProfile switches it on
        // success; a bad file that changed it would show.
        std::string out = "profile " + std::to_string(profile_) + "\n";
        // Profiles 1 to 5 are read one by one, since LoadKeyAssignments fills the rows of a single
        // profile.
        for (int p = 1; p <= 5; ++p) {
            std::vector<KeyAssignment> rows;
            store_.db.LoadKeyAssignments(p, rows);
            for (const auto& r : rows) {
                out += "key " + std::to_string(r.profile) + " " + std::to_string(r.key_code) + " " +
                       std::to_string(r.macro_type) + " " + std::to_string(r.macro_value) + "\n";
            }
        }
        std::vector<UserLight> lights;
        store_.db.LoadUserLights(lights);
        for (const auto& l : lights) {
            std::vector<KeyColour> colours;
            // For each user light, its id and the value LoadKeyColours returns for it.
            out += "light " + std::to_string(l.light_id) + " " +
                   std::to_string(store_.db.LoadKeyColours(l.light_id, colours)) + "\n";
        }
        // The in-memory list is counted too, since LightTransfer imports into it as well as into
        // the store.
        out += "list " + std::to_string(list_.Items().size()) + "\n";
        return out;
    }

    // Imports as the application core does, which makes the file's profile current.
    ProfileImportResult ImportProfile(const std::filesystem::path& path) {
        // A new ProfileTransfer on each call picks up profile_ as the previous import left it.
        ProfileTransfer transfer(DeviceModel::K61, profile_, store_.db, chooser_, text_.Lookup());
        const ProfileImportResult result = transfer.ImportFile(path);
        // Only an import that reports a profile moves profile_; one without a profile leaves it as
        // it was.
        if (result.profile) {
            profile_ = *result.profile;
        }
        return result;
    }

    void ImportBoth(const std::filesystem::path& path) {
        ImportProfile(path);
        // Every file goes through both importers, as a file may carry key assignments, colours or
        // neither.
        lights_.ImportFile(path);
    }

    // Members are built in declaration order, so store_, chooser_ and text_ exist before list_ and
    // lights_ take them in their initialisers.
    testing::TempDatabase store_;
    testing::TempFolder scratch_;
    int profile_ = 2;
    testing::ScriptedChooser chooser_;
    testing::TextTable text_;
    UserLightList list_{text_.Lookup()};
    LightTransfer lights_{store_.db, chooser_, list_, text_.Lookup()};
};

TEST_F(ImporterReplayTest, MalformedFilesStoreNothing) {
    const std::string before = Snapshot();
    for (const auto& file : FilesIn(kMalformed)) {
        // Skipped here because it is the one malformed file that parses.
        if (file.filename() == "wrong-root.xml") {
            continue;
        }
        SCOPED_TRACE(file.filename().string());
        ImportBoth(file);
        // Compared after each file, so the trace names the first file that stored anything.
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ImporterReplayTest, TruncatedAndOversizedFilesStoreNothing) {
    const std::string before = Snapshot();
    const auto path = scratch_.path() / "cut.xml";
    for (const char* name : {"profile-a.xml", "light-1.xml"}) {
        const std::string bytes = ReadFile(kCorpus / name);
        const size_t end = bytes.rfind("</profile>");
        // Every seventh cut keeps the number of imports down while still covering offsets up to
        // and into the closing tag.
        for (size_t cut = 0; cut < end + 10; cut += 7) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, cut);
            ImportBoth(path);
        }
    }
    // Then one file over the size limit, whose profile 1 would move profile_ away from 2 if it
    // were imported.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "<profile><profileinfo name=\"" << std::string(5 * 1024 * 1024, 'x')
        << "\" profile=\"1\"/></profile>";
    ImportBoth(path);
    // A single comparison at the end covers every cut and the oversized file, since anything
    // stored stays in the store.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImporterReplayTest, TheSeedCorpusImportsWithoutTrouble) {
    for (const auto& file : FilesIn(kCorpus)) {
        SCOPED_TRACE(file.filename().string());
        // Each seed must load, and the current profile it leaves must be valid.
        EXPECT_TRUE(ImportProfile(file).loaded);
        lights_.ImportFile(file);
        EXPECT_TRUE(IsValidProfile(profile_));
    }
    std::vector<KeyAssignment> rows;
    // SetUp stored rows only on profile 2, so rows on profile 1 can only have come from the
    // corpus.
    store_.db.LoadKeyAssignments(1, rows);
    EXPECT_FALSE(rows.empty());
}

}  // namespace
}  // namespace vekora
